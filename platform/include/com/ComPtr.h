// Holds one reference to a COM object and releases it when it goes out of scope, is reset or
// is given another object: no Release() to write by hand, and none to forget on an early return.
#pragma once

#include "com/Unknown.h"

#include <cstddef>
#include <utility>

template <class T>
class TComPtr
{
public:
  TComPtr() = default;
  TComPtr(std::nullptr_t) {}
  TComPtr(TComPtr const& other) : m_object(other.m_object)
  {
    if (m_object)
      m_object->AddRef();
  }
  TComPtr(TComPtr&& other) noexcept : m_object(other.m_object) { other.m_object = nullptr; }
  ~TComPtr() { Reset(); }

  TComPtr& operator=(TComPtr other) noexcept
  {
    std::swap(m_object, other.m_object);
    return *this;
  }

  // Takes over a reference the caller owns (what a Create or CreateInstance returned).
  static TComPtr Adopt(T* object)
  {
    TComPtr result;
    result.m_object = object;
    return result;
  }
  // Adds a reference of its own to an object that someone else keeps.
  static TComPtr Share(T* object)
  {
    if (object)
      object->AddRef();
    return Adopt(object);
  }

  T* Get() const { return m_object; }
  T* operator->() const { return m_object; }
  T& operator*() const { return *m_object; }
  explicit operator bool() const { return m_object != nullptr; }

  // Releases what is held.
  void Reset()
  {
    T* object = m_object;
    m_object = nullptr;
    if (object)
      object->Release();
  }
  // Gives the reference back to the caller, who releases it.
  T* Detach()
  {
    T* object = m_object;
    m_object = nullptr;
    return object;
  }
  // For out-parameters that hand over a reference (FindPin, QueryInterface …): releases what is
  // held and returns the place to write the new object to.
  T** Receive()
  {
    Reset();
    return &m_object;
  }
  void** ReceiveVoid() { return reinterpret_cast<void**>(Receive()); }

  // The object's interface `iid` (one reference of its own), or an empty pointer.
  template <class I>
  TComPtr<I> Query(REFIID iid) const;

private:
  T* m_object = nullptr;
};

// Interface `iid` of any object (one reference of its own), or an empty pointer.
template <class I>
TComPtr<I> QueryInterfaceOf(IUnknown* object, REFIID iid)
{
  TComPtr<I> result;
  if (object && FAILED(object->QueryInterface(iid, result.ReceiveVoid())))
    result.Reset();
  return result;
}

template <class T>
template <class I>
TComPtr<I> TComPtr<T>::Query(REFIID iid) const
{
  return QueryInterfaceOf<I>(m_object, iid);
}
