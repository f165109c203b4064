// Elements held by value in a growable vector and exposed as interface pointers.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/DynamicVector.h"
#include "Orchid/CoreUtilities/Collection.h"

#include <cstdint>

namespace Orchid {
namespace CoreUtilities {

// Storage is a TDynamicVector<C> (copyable collections) or a TNCDynamicVector<C> (classes
// that are never copied; such a collection is sized once).
template <class C, class Storage>
class TDynamicCollectionItems
{
public:
  // Members of a template are compiled only when used, so a C that cannot be copied works here as
  // long as SetSize, Append and AssignFrom are not called on the collection.
  explicit TDynamicCollectionItems(std::int32_t n = 0) : storage(n) {}

  std::int32_t GetCount() const { return storage.GetCount(); }
  C& GetItem(std::int32_t index) { return storage[index]; }
  C const& GetItem(std::int32_t index) const { return storage[index]; }
  Storage& GetStorage() { return storage; }
  Storage const& GetStorage() const { return storage; }

  // New elements start as default-constructed ones, never as stale slots.
  void SetSize(std::int32_t n)
  {
    // The old count marks where new elements begin: going from 3 to 5 resets indexes 3 and 4,
    // while shrinking resets none. C must be default-constructible and assignable.
    std::int32_t const old = storage.GetCount();
    storage.SetSize(n, true);
    for (std::int32_t i = old; i < storage.GetCount(); ++i) {
      storage[i] = C();
    }
  }
  C& Append(C const& value)
  {
    storage.Append(value);
    // Returns the stored element, not the argument, so the caller can go on to modify it in place.
    return storage[storage.GetCount() - 1];
  }
  void Clear() { storage.SetSize(0, true); }

  template <class I2, class V2>
  void AssignFrom(TCollection<C, I2, V2> const& source)
  {
    // Slots need no reset to C() as in SetSize, since each one is overwritten straight away. The
    // source must hold no null items, because GetItem dereferences them.
    std::int32_t const n = source.GetCount();
    storage.SetSize(n, true);
    for (std::int32_t i = 0; i < n; ++i) {
      storage[i] = source.GetItem(i);
    }
  }

private:
  Storage storage;
};

// V selects the interface as in TCollection, and Storage decides how the elements are held.
template <class C, class I = C, class V = Containers::IVector<I>, class Storage = Core::TDynamicVector<C>>
class TDynamicCollection;

template <class C, class I, class Storage>
class TDynamicCollection<C, I, Containers::IVector<I>, Storage> : public virtual Containers::IVector<I>,
                                                                  public TDynamicCollectionItems<C, Storage>
{
  using Items = TDynamicCollectionItems<C, Storage>;

public:
  explicit TDynamicCollection(std::int32_t n = 0) : Items(n) {}

  // Replaces the contents with copies of the source's elements.
  template <class I2, class V2>
  TDynamicCollection& operator=(TCollection<C, I2, V2> const& source)
  {
    Items::AssignFrom(source);
    return *this;
  }

  // Both bases declare GetCount, and this override joins them. The Items:: qualifier is essential:
  // without it the call would recurse into this function.
  std::int32_t GetCount() const override { return Items::GetCount(); }
  I const* GetAt(std::int32_t index) const override { return &Items::GetItem(index); }
  // This is the address of an element inside the storage, not of a separate allocation as in
  // TCollection, so do not keep it across calls that resize or replace the contents.
  I* GetAt(std::int32_t index) override { return &Items::GetItem(index); }
};

template <class C, class I, class Storage>
class TDynamicCollection<C, I, Containers::IConstVector<I>, Storage> : public virtual Containers::IConstVector<I>,
                                                                       public TDynamicCollectionItems<C, Storage>
{
  using Items = TDynamicCollectionItems<C, Storage>;

public:
  explicit TDynamicCollection(std::int32_t n = 0) : Items(n) {}

  template <class I2, class V2>
  TDynamicCollection& operator=(TCollection<C, I2, V2> const& source)
  {
    // Only the elements are taken over; the source keeps its own objects, and later changes on
    // either side do not reach the other.
    Items::AssignFrom(source);
    return *this;
  }

  std::int32_t GetCount() const override { return Items::GetCount(); }
  I const* GetAt(std::int32_t index) const override { return &Items::GetItem(index); }
};

}  // namespace CoreUtilities
}  // namespace Orchid
