// A thread-safe capture-object factory as the plug-in core offers it: the value and the copy
// operation are guarded by a borrowed lock; the events are thread-safe providers; SetValue
// notifies after the lock is released, on the caller's thread.
#pragma once

#include "Orchid/Core/ValueFactory.h"
#include "Orchid/DataModel/Objects/CaptureInterfaces.h"
#include "Orchid/System/Lock.h"
#include "Orchid/System/MTEventProvider.h"

#include <atomic>

namespace DataModelTest {

template <class T, class InfoInterface, class Info>
class TThreadSafeFactoryDouble : public virtual Orchid::DataModel::TICaptureObjectFactory<T, InfoInterface>,
                                 public virtual Orchid::System::ILock
{
public:
  typedef typename Orchid::Core::TIConstValueFactory<T>::ValueCopy ValueCopy;

  explicit TThreadSafeFactoryDouble(Orchid::System::ILock* lock = nullptr) : m_lock(lock) {}

  void Lock() override
  {
    if (m_lock)
      m_lock->Lock();
  }
  void Unlock() override
  {
    if (m_lock)
      m_lock->Unlock();
  }

  ValueCopy CreateValue() const override
  {
    auto* self = const_cast<TThreadSafeFactoryDouble*>(this);
    self->Lock();
    ValueCopy copy = m_value.CreateValue();
    self->Unlock();
    copies.fetch_add(1, std::memory_order_relaxed);
    return copy;
  }

  void SetValue(T value) override
  {
    Lock();
    m_value.SetValue(value);
    changed = true;
    Unlock();
    m_valueChangedEvents.Notify();
  }

  // What the audio thread does after it copied a value that did not change: notify anyway.
  void NotifyChanged() { m_valueChangedEvents.Notify(); }

  Orchid::Core::IEventProvider* GetValueChangedEvents() const override { return &m_valueChangedEvents; }
  Orchid::Core::IEventProvider* GetBeginCaptureEvents() const override { return &m_beginEvents; }
  Orchid::Core::IEventProvider* GetEndCaptureEvents() const override { return &m_endEvents; }
  bool IsCaptured() const override { return m_captured.load(std::memory_order_relaxed); }

  void BeginCapture() override
  {
    if (m_captured.exchange(true))
      return;
    m_beginEvents.Notify();
  }
  void EndCapture() override
  {
    if (!m_captured.exchange(false))
      return;
    m_endEvents.Notify();
  }

  InfoInterface const* GetInfo() const override { return &info; }
  InfoInterface const* GetInfo() override { return &info; }

  Info info;
  bool changed = true;
  mutable std::atomic<int> copies{0};

private:
  Orchid::Core::TValueFactory<T, Orchid::Core::CEventProvider> m_value;
  std::atomic<bool> m_captured{false};
  Orchid::System::ILock* m_lock;
  mutable Orchid::System::CMTEventProvider m_valueChangedEvents;
  mutable Orchid::System::CMTEventProvider m_beginEvents;
  mutable Orchid::System::CMTEventProvider m_endEvents;
};

}  // namespace DataModelTest
