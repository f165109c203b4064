// An observable enabled flag.
#pragma once

#include "Orchid/Core/EventProvider.h"

namespace Orchid {
namespace Core {

class IConstEnable
{
public:
  virtual bool IsEnabled() const = 0;
  virtual IEventProvider* GetEnableChangedEvents() const = 0;
  virtual ~IConstEnable() = default;
};

class IEnable : public virtual IConstEnable
{
public:
  virtual void SetEnabled(bool enabled) = 0;
};

// Notifies only when the flag changes. Enabled unless constructed otherwise.
class CEnable : public virtual IEnable
{
public:
  explicit CEnable(bool enabled = true) : m_enabled(enabled) {}
  // Copies the flag but no listeners, since m_events is default-constructed.
  CEnable(CEnable const& other) : IConstEnable(), IEnable(), m_enabled(other.m_enabled) {}
  CEnable& operator=(CEnable const& other)
  {
    // Going through SetEnabled keeps this object's own listeners and tells them when the
    // assignment flips the flag.
    SetEnabled(other.m_enabled);
    return *this;
  }

  bool IsEnabled() const override { return m_enabled; }
  IEventProvider* GetEnableChangedEvents() const override { return &m_events; }

  void SetEnabled(bool enabled) override
  {
    if (enabled == m_enabled)
      return;
    // Stored before notifying, because listeners get no argument and must read the new value
    // through IsEnabled.
    m_enabled = enabled;
    m_events.Notify();
  }

private:
  bool m_enabled;
  // Mutable so that the const getter can hand out a non-const provider for registering listeners.
  mutable CEventProvider m_events;
};

}  // namespace Core
}  // namespace Orchid
