// A timer provider with its own timer thread whose commands run on a given target thread.
#pragma once

#include "Orchid/Core/Enable.h"
#include "Orchid/System/MTEventProvider.h"
#include "Orchid/System/MessageLoop.h"
#include "Orchid/System/TimerWithThreadSynchronization.h"

namespace Orchid {
namespace System {

// Starts disabled: no timer fires before the first SetEnabled (true). Registered timers
// survive a stop and tick again after the next start.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IConstEnable, public virtual Core::IEnable
{
public:
  explicit CThreadedTimer(IThreadInvoker* target);
  // Stops the timer thread before the timers are destroyed.
  ~CThreadedTimer() override;

  void AddTimer(int milliseconds, Core::ICommand* command) override;
  void RemoveTimer(Core::ICommand*& command, bool destroy) override;

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_changeEvents; }
  // Starts (true) or stops (false) the timer thread.
  void SetEnabled(bool enabled) override;

private:
  CMessageLoop m_loop;
  CTimerWithThreadSynchronization m_timer;
  bool m_enabled;
  mutable CMTEventProvider m_changeEvents;
};

}  // namespace System
}  // namespace Orchid
