// Holders that record whether they own what they point to, and free only what they own.
#pragma once

#include "Orchid/Core/Destroy.h"

#include <cstdint>
#include <type_traits>

namespace Orchid {
namespace Core {

// A pointer plus an owned flag (1: the holder deletes the object). An empty holder is
// (null, 0). Not copyable; moving hands the object and the flag over.
template <class T>
class TOwnership : public virtual IVoid
{
public:
  TOwnership() = default;
  TOwnership(T* pointer, std::int32_t owned) : m_pointer(pointer), m_owned(owned) {}

  TOwnership(TOwnership const&) = delete;
  TOwnership& operator=(TOwnership const&) = delete;

  TOwnership(TOwnership&& other) noexcept : m_pointer(other.m_pointer), m_owned(other.m_owned)
  {
    other.m_pointer = nullptr;
    other.m_owned = 0;
  }

  TOwnership& operator=(TOwnership&& other) noexcept
  {
    if (this != &other) {
      Set(other.m_pointer, other.m_owned);
      other.m_pointer = nullptr;
      other.m_owned = 0;
    }
    return *this;
  }

  ~TOwnership() override
  {
    DeleteOwned();
    m_pointer = nullptr;
    m_owned = 1;
  }

  void const* GetPointer() const override { return m_pointer; }
  void* GetPointer() override { return const_cast<std::remove_const_t<T>*>(m_pointer); }

  T* Get() const { return m_pointer; }
  T* operator->() const { return m_pointer; }
  T& operator*() const { return *m_pointer; }
  explicit operator bool() const { return m_pointer != nullptr; }

  std::int32_t GetOwned() const { return m_owned; }
  bool IsOwned() const { return m_owned == 1; }
  // Changes the flag only, e.g. to hand the object back to someone else.
  void SetOwned(std::int32_t owned) { m_owned = owned; }

  // Deletes the current object when owned (unless it is the same pointer), then holds the new one.
  void Set(T* pointer, std::int32_t owned)
  {
    if (pointer != m_pointer)
      DeleteOwned();
    m_pointer = pointer;
    m_owned = owned;
  }

  // Gives up the object without deleting it: the holder becomes (null, 0).
  T* Release()
  {
    T* pointer = m_pointer;
    m_pointer = nullptr;
    m_owned = 0;
    return pointer;
  }

protected:
  void DeleteOwned()
  {
    if (m_owned == 1 && m_pointer)
      delete m_pointer;
  }

  T* m_pointer = nullptr;
  std::int32_t m_owned = 0;
};

// A TOwnership whose copies own a clone of the source's object (the object's Clone operation),
// whether or not the source owned it. A null source gives (null, 1).
template <class T>
class TOwnershipWithClone : public TOwnership<T>
{
public:
  TOwnershipWithClone() = default;
  TOwnershipWithClone(T* pointer, std::int32_t owned) : TOwnership<T>(pointer, owned) {}

  TOwnershipWithClone(TOwnershipWithClone const& other)
      : TOwnership<T>(other.m_pointer ? other.m_pointer->Clone() : nullptr, 1)
  {
  }

  TOwnershipWithClone& operator=(TOwnershipWithClone const& other)
  {
    if (this != &other)
      this->Set(other.m_pointer ? other.m_pointer->Clone() : nullptr, 1);
    return *this;
  }

  TOwnershipWithClone(TOwnershipWithClone&&) noexcept = default;
  TOwnershipWithClone& operator=(TOwnershipWithClone&&) noexcept = default;
};

}  // namespace Core
}  // namespace Orchid
