// Vectors of pointers to polymorphic objects (function objects, property values) seen as
// vectors of references.
#pragma once

#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/DynamicVector.h"

#include <vector>

namespace Orchid {
namespace Containers {

// Borrows its objects; the owner fills the pointer array. Every slot must point to an
// object before it is read.
template <class T>
class TPointersValueVector : public virtual IConstValueVector<T const&>
{
public:
  explicit TPointersValueVector(std::int32_t count = 0) : pointers(count)
  {
    for (std::int32_t i = 0; i < count; ++i) {
      pointers[i] = nullptr;
    }
  }
  TPointersValueVector(TPointersValueVector const& other) = default;
  TPointersValueVector& operator=(TPointersValueVector const& other) = default;

  std::int32_t GetCount() const override { return pointers.GetCount(); }
  T const& GetAt(std::int32_t index) const override { return *pointers[index]; }

  void SetPointer(std::int32_t index, T* object) { pointers[index] = object; }
  void SetCount(std::int32_t count)
  {
    std::int32_t const old = pointers.GetCount();
    pointers.SetSize(count, true);
    for (std::int32_t i = old; i < count; ++i) {
      pointers[i] = nullptr;
    }
  }
  Core::TDynamicVector<T*>& GetStorage() { return pointers; }

private:
  Core::TDynamicVector<T*> pointers;
};

// Owns its objects: SetAt stores a clone of the given object (its Clone operation) and then
// deletes the object it replaces. Every slot must be set before it is read.
template <class T>
class TOwnedPointersValueVector : public virtual IValueVector<T const&>
{
public:
  explicit TOwnedPointersValueVector(std::int32_t count = 0) : pointers(count)
  {
    for (std::int32_t i = 0; i < count; ++i) {
      pointers[i] = nullptr;
    }
  }
  TOwnedPointersValueVector(TOwnedPointersValueVector const&) = delete;
  TOwnedPointersValueVector& operator=(TOwnedPointersValueVector const&) = delete;
  ~TOwnedPointersValueVector() override
  {
    for (std::int32_t i = 0; i < pointers.GetCount(); ++i) {
      delete pointers[i];
    }
  }

  std::int32_t GetCount() const override { return pointers.GetCount(); }
  T const& GetAt(std::int32_t index) const override { return *pointers[index]; }
  void SetAt(std::int32_t index, T const& value) override
  {
    T* clone = value.Clone();
    T* replaced = pointers[index];
    pointers[index] = clone;
    delete replaced;
  }

  // Null when the slot was never set.
  T const* GetPointer(std::int32_t index) const { return pointers[index]; }

  // Keeps the objects that still fit, deletes the others; new slots are empty.
  void SetCount(std::int32_t count)
  {
    if (count < 0) {
      count = 0;
    }
    std::int32_t const old = pointers.GetCount();
    std::vector<T*> kept;
    for (std::int32_t i = 0; i < old; ++i) {
      if (i < count) {
        kept.push_back(pointers[i]);
      } else {
        delete pointers[i];
      }
    }
    pointers.SetSize(count, true);
    for (std::int32_t i = 0; i < count; ++i) {
      pointers[i] = i < old ? kept[static_cast<std::size_t>(i)] : nullptr;
    }
  }

private:
  Core::TNCDynamicVector<T*> pointers;
};

}  // namespace Containers
}  // namespace Orchid
