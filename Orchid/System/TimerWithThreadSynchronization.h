// A timer that ticks on one thread and runs its commands on another without piling up work:
// at most one run per timer is queued on the target thread at a time.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/System/CriticalSection.h"
#include "Orchid/System/ThreadInvoker.h"
#include "Orchid/System/TimerProvider.h"

#include <memory>
#include <unordered_map>

namespace Orchid {
namespace System {

// Timers are added and removed on the target thread, which is where the posted runs look
// them up; the timer is destroyed there too, after its provider stopped ticking.
class CTimerWithThreadSynchronization : public virtual ITimerProvider
{
public:
  CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* target);
  // Deletes the remaining adapters without unregistering them.
  ~CTimerWithThreadSynchronization() override;
  CTimerWithThreadSynchronization(const CTimerWithThreadSynchronization&) = delete;
  CTimerWithThreadSynchronization& operator=(const CTimerWithThreadSynchronization&) = delete;

  void AddTimer(int milliseconds, Core::ICommand* command) override;
  void RemoveTimer(Core::ICommand*& command, bool destroy) override;

  // Ticks dropped in a row before a tick posts again although a run is still queued.
  static const int kMaxSkippedTicks = 15;

  // Runs on the provider's thread at each tick.
  class CThreadSyncCommandAdapter : public virtual Core::ICommand
  {
  public:
    CThreadSyncCommandAdapter(Core::ICommand* command, CTimerWithThreadSynchronization* timer);
    void Execute() override;
    // On the target thread, before the command runs: the next tick may post again.
    void SetReady();

  private:
    Core::ICommand* m_command;
    CTimerWithThreadSynchronization* m_timer;
    bool m_ready;
    CCriticalSection m_lock;
    int m_skippedTicks;
  };

private:
  // Cleared when the timer is destroyed, so that runs still queued on the target thread do
  // nothing.
  struct CLife
  {
    CTimerWithThreadSynchronization* timer;
  };
  class CPostedRun;

  void RunOnTarget(Core::ICommand* command);

  ITimerProvider* m_provider;
  IThreadInvoker* m_target;
  std::unordered_map<Core::ICommand*, CThreadSyncCommandAdapter*> m_adapters;
  std::shared_ptr<CLife> m_life;
};

}  // namespace System
}  // namespace Orchid
