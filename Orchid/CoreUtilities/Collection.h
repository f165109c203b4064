// Elements allocated one by one, owned through an array of pointers and exposed as
// interface pointers. Static description tables are built this way over a source array.
#pragma once

#include "Orchid/Containers/Vectors.h"

#include <cstdint>
#include <utility>

namespace Orchid {
namespace CoreUtilities {

// Storage shared by both forms of TCollection.
template <class C>
class TCollectionItems
{
public:
  // n items, each copy-constructed from source[i], or default-constructed without a source.
  explicit TCollectionItems(std::int32_t n = 0, C const* source = nullptr) : items(nullptr), count(0)
  {
    if (n <= 0) {
      return;
    }
    // The array starts with null pointers, and count rises only after an item is stored, so count
    // never includes a slot that is still to be filled.
    items = new C*[static_cast<std::size_t>(n)]();
    for (; count < n; ++count) {
      items[count] = source != nullptr ? new C(source[count]) : new C();
    }
  }
  TCollectionItems(TCollectionItems const& other) : items(nullptr), count(0)
  {
    if (other.count <= 0) {
      return;
    }
    items = new C*[static_cast<std::size_t>(other.count)]();
    for (; count < other.count; ++count) {
      // Copies are deep: each object is cloned through the copy constructor of C, and a null slot
      // stays null.
      items[count] = other.items[count] != nullptr ? new C(*other.items[count]) : nullptr;
    }
  }
  TCollectionItems& operator=(TCollectionItems const& other)
  {
    if (this != &other) {
      // The copy is complete before anything here changes, so a throwing copy leaves this object
      // as it was. After the swaps, copy holds the old items and frees them when it goes out of
      // scope.
      TCollectionItems copy(other);
      std::swap(items, copy.items);
      std::swap(count, copy.count);
    }
    return *this;
  }
  ~TCollectionItems()
  {
    for (std::int32_t i = 0; i < count; ++i) {
      delete items[i];
    }
    delete[] items;
  }

  std::int32_t GetCount() const { return count; }
  // The index is not checked. The pointer is writable even from a const object; TCollection adds
  // const where its callers need it.
  C* GetItem(std::int32_t index) const { return items[index]; }

private:
  C** items;
  std::int32_t count;
};

// V selects the interface: IConstVector hands out const elements, IVector writable ones too. The
// general template is only declared, so any other V fails to compile.
template <class C, class I = C, class V = Containers::IConstVector<I>>
class TCollection;

template <class C, class I>
class TCollection<C, I, Containers::IConstVector<I>> : public virtual Containers::IConstVector<I>
{
public:
  explicit TCollection(std::int32_t n = 0, C const* source = nullptr) : items(n, source) {}

  std::int32_t GetCount() const override { return items.GetCount(); }
  I const* GetAt(std::int32_t index) const override { return items.GetItem(index); }

  C const& GetItem(std::int32_t index) const { return *items.GetItem(index); }
  C& GetItem(std::int32_t index) { return *items.GetItem(index); }

private:
  TCollectionItems<C> items;
};

template <class C, class I>
class TCollection<C, I, Containers::IVector<I>> : public virtual Containers::IVector<I>
{
public:
  explicit TCollection(std::int32_t n = 0, C const* source = nullptr) : items(n, source) {}

  std::int32_t GetCount() const override { return items.GetCount(); }
  I const* GetAt(std::int32_t index) const override { return items.GetItem(index); }
  // Each element has its own allocation, so the pointer stays good until the collection is
  // assigned to or destroyed.
  I* GetAt(std::int32_t index) override { return items.GetItem(index); }

  C const& GetItem(std::int32_t index) const { return *items.GetItem(index); }
  C& GetItem(std::int32_t index) { return *items.GetItem(index); }

private:
  TCollectionItems<C> items;
};

}  // namespace CoreUtilities
}  // namespace Orchid
