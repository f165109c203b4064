// A member function of an object turned into a named action that menus and skins run: at once
// (TActionWrapper) or posted to another thread (TConstAsyncActionWrapper), with its enabled state
// read from the object and its changes told through the object's own event.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/System/ThreadInvoker.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

namespace ActionWrapperDetail {

// Relays the object's enabled-state event to the action's own, for the action's lifetime; with
// an invoker, on the invoker's thread, whatever thread the object told it on.
template <class T>
class TEnabledRelay
{
public:
  using EventsGetter = Core::IEventProvider* (T::*)();

  TEnabledRelay(T* object, EventsGetter events, Core::CEventProvider& target, System::IThreadInvoker* invoker = nullptr)
      : m_source(object && events ? (object->*events)() : nullptr), m_target(target), m_invoker(invoker)
  {
    if (m_source)
      m_source->AddListener(&m_relay);
  }
  ~TEnabledRelay()
  {
    if (m_source)
      m_source->RemoveListener(&m_relay);
  }
  TEnabledRelay(TEnabledRelay const&) = delete;
  TEnabledRelay& operator=(TEnabledRelay const&) = delete;

  bool HasSource() const { return m_source != nullptr; }

private:
  void Relay()
  {
    if (m_invoker)
      m_invoker->PostCommand(&m_notify, false);
    else
      m_target.Notify();
  }
  void Notify() { m_target.Notify(); }

  Core::IEventProvider* m_source;
  Core::CEventProvider& m_target;
  System::IThreadInvoker* m_invoker;
  Core::TCommand<TEnabledRelay> m_relay{this, &TEnabledRelay::Relay};
  Core::TCommand<TEnabledRelay> m_notify{this, &TEnabledRelay::Notify};
};

}  // namespace ActionWrapperDetail

// Runs the member on the caller's thread. The object outlives the action.
template <class T>
class TActionWrapper : public virtual IAction
{
public:
  using Member = void (T::*)();
  using EnabledGetter = bool (T::*)() const;
  using EnabledSetter = void (T::*)(bool);
  using EventsGetter = Core::IEventProvider* (T::*)();

  TActionWrapper(T* object, Member run, EnabledGetter isEnabled = nullptr, EnabledSetter setEnabled = nullptr,
                 EventsGetter enabledEvents = nullptr)
      : m_object(object), m_run(run), m_isEnabled(isEnabled), m_setEnabled(setEnabled),
        m_relay(object, enabledEvents, m_enabledEvents)
  {
  }
  TActionWrapper(TActionWrapper const&) = delete;
  TActionWrapper& operator=(TActionWrapper const&) = delete;

  void Execute() override
  {
    if (m_object && m_run)
      (m_object->*m_run)();
  }
  // The object's answer when it has a getter (kept as the action's own flag), else the flag.
  bool IsEnabled() const override
  {
    if (m_object && m_isEnabled)
      m_enabled = (m_object->*m_isEnabled)();
    return m_enabled;
  }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enabledEvents; }
  // A change is stored, passed to the object's setter, and told here unless the object tells
  // it through its own event.
  void SetEnabled(bool enabled) override
  {
    if (enabled == m_enabled)
      return;
    m_enabled = enabled;
    if (m_object && m_setEnabled)
      (m_object->*m_setEnabled)(enabled);
    if (!(m_setEnabled && m_relay.HasSource()))
      m_enabledEvents.Notify();
  }
  IConstActionInfo const* GetInfo() const override { return &info; }

  // The name shown in menus and listed to skins.
  CActionInfo info;

private:
  T* m_object;
  Member m_run;
  EnabledGetter m_isEnabled;
  EnabledSetter m_setEnabled;
  mutable bool m_enabled = true;
  mutable Core::CEventProvider m_enabledEvents;
  ActionWrapperDetail::TEnabledRelay<T> m_relay;
};

// Execute only posts the member to the invoker's thread and returns; it may be called from any
// thread, and the enabled-changed event fires on the invoker's thread too. The object outlives
// the action and every run still queued (the invoker drops what is posted to a window that is
// gone).
template <class T>
class TConstAsyncActionWrapper : public virtual IConstAction
{
public:
  using Member = void (T::*)();
  using EnabledGetter = bool (T::*)() const;
  using EventsGetter = Core::IEventProvider* (T::*)();

  TConstAsyncActionWrapper(System::IThreadInvoker* invoker, T* object, Member run, EnabledGetter isEnabled = nullptr,
                           EventsGetter enabledEvents = nullptr)
      : m_invoker(invoker), m_object(object), m_isEnabled(isEnabled), m_command(object, run),
        m_relay(object, enabledEvents, m_enabledEvents, invoker)
  {
  }
  TConstAsyncActionWrapper(TConstAsyncActionWrapper const&) = delete;
  TConstAsyncActionWrapper& operator=(TConstAsyncActionWrapper const&) = delete;

  void Execute() override
  {
    if (m_invoker && m_object)
      m_invoker->PostCommand(&m_command, false);
  }
  bool IsEnabled() const override { return m_object && m_isEnabled ? (m_object->*m_isEnabled)() : true; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enabledEvents; }
  IConstActionInfo const* GetInfo() const override { return &info; }

  CActionInfo info;

private:
  System::IThreadInvoker* m_invoker;
  T* m_object;
  EnabledGetter m_isEnabled;
  Core::TCommand<T> m_command;
  mutable Core::CEventProvider m_enabledEvents;
  ActionWrapperDetail::TEnabledRelay<T> m_relay;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
