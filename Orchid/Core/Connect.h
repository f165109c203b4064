// Rebinding an object to another source.
#pragma once

#include "Orchid/Core/EventProvider.h"

namespace Orchid {
namespace Core {

// Connect (null disconnects).
template <class T>
class TIConnect
{
public:
  virtual void Connect(T* source) = 0;
  virtual ~TIConnect() = default;
};

// A borrowed pointer that tells before and after it changes, so that owners can move their own
// listeners from the old object to the new one.
template <class T>
class TConnectablePointer : public virtual TIConnect<T>
{
public:
  TConnectablePointer() = default;
  explicit TConnectablePointer(T* pointer) : m_pointer(pointer) {}
  TConnectablePointer(TConnectablePointer const&) = delete;
  TConnectablePointer& operator=(TConnectablePointer const&) = delete;

  // Notifies before-change, stores the pointer, notifies after-change (also when it is the same).
  void Connect(T* pointer) override
  {
    m_beforeChangeEvents.Notify();
    m_pointer = pointer;
    m_afterChangeEvents.Notify();
  }

  T* Get() const { return m_pointer; }
  T* operator->() const { return m_pointer; }
  explicit operator bool() const { return m_pointer != nullptr; }

  IEventProvider* GetBeforeChangeEvents() const { return &m_beforeChangeEvents; }
  IEventProvider* GetAfterChangeEvents() const { return &m_afterChangeEvents; }

private:
  T* m_pointer = nullptr;
  mutable CEventProvider m_beforeChangeEvents;
  mutable CEventProvider m_afterChangeEvents;
};

}  // namespace Core
}  // namespace Orchid
