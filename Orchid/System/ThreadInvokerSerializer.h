// An invoker that batches posted commands and runs them, in posting order, on the ticks of a
// timer provider (for the skin window: on the GUI thread).
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/System/CriticalSection.h"
#include "Orchid/System/RefreshTime.h"
#include "Orchid/System/ThreadInvoker.h"
#include "Orchid/System/TimerProvider.h"

#include <atomic>
#include <deque>

namespace Orchid {
namespace System {

class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 public virtual Core::ICommand,
                                 public virtual Core::IRefreshTime
{
public:
  CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* provider);
  // Deletes queued commands without running them; unregister first.
  ~CThreadInvokerSerializer() override;
  CThreadInvokerSerializer(const CThreadInvokerSerializer&) = delete;
  CThreadInvokerSerializer& operator=(const CThreadInvokerSerializer&) = delete;

  // Forwarded to the target invoker.
  bool SendCommand(Core::ICommand* command, bool owned) override;
  // Queued until the next tick.
  bool PostCommand(Core::ICommand* command, bool owned) override;

  // The tick: runs queued commands until the queue is empty or the serializer is unregistered.
  void Execute() override;

  void Register();
  void Unregister();
  bool IsRegistered() const { return m_registered.load(std::memory_order_relaxed); }

  // A change while registered registers again with the new period.
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_refreshTime; }

  void DeleteCommands();

private:
  std::deque<Core::TOwnership<Core::ICommand>> m_queue;
  ITimerProvider* m_provider;
  IThreadInvoker* m_target;
  CCriticalSection m_queueLock;
  CCriticalSection m_runLock;
  int m_refreshTime;  // ms
  std::atomic<bool> m_registered;
};

}  // namespace System
}  // namespace Orchid
