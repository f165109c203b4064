// The framework's worker thread: a command queue and a set of periodic timers served by one
// thread that sleeps until the next command or the next due timer.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/System/CommandThread.h"
#include "Orchid/System/CriticalSection.h"
#include "Orchid/System/Event.h"
#include "Orchid/System/PreciseCPUWatch.h"
#include "Orchid/System/ThreadInvoker.h"
#include "Orchid/System/TimerProvider.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <unordered_map>

namespace Orchid {
namespace System {

class CTimerSerializer;

// Any thread may send, post, add and remove timers. Commands and timer commands run without the
// queue or timer lock held, so they may post, add and remove timers themselves. Posted commands
// run in arrival order; a pass of the loop runs at most one command and one due timer.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider
{
public:
  CMessageLoop();
  // Stops the loop and waits for its thread; deletes queued commands that are owned. Timer
  // commands are not deleted.
  ~CMessageLoop() override;
  CMessageLoop(const CMessageLoop&) = delete;
  CMessageLoop& operator=(const CMessageLoop&) = delete;

  // Starts the worker thread and returns once the loop runs; nothing when it runs already.
  void Start();
  // Ends the loop after the command that is executing. From another thread it waits until the
  // loop thread has ended; on the loop thread it returns at once.
  void Stop();
  bool IsInLoop() const { return m_inLoop.load(std::memory_order_acquire); }
  bool IsLoopThread() const;

  // On the loop thread the command runs at once; otherwise the caller waits, without time-out,
  // until the loop ran it (also while the loop is stopped, until it runs again).
  bool SendCommand(Core::ICommand* command, bool owned) override;
  bool PostCommand(Core::ICommand* command, bool owned) override;

  // The period counts from the moment the command last started. Adding a command again gives
  // its entry the new period and restarts its count.
  void AddTimer(int milliseconds, Core::ICommand* command) override;
  // Once this returns the command is not running (unless called from the command itself on
  // the loop thread) and does not run again. Never waits while holding the timer lock.
  void RemoveTimer(Core::ICommand*& command, bool destroy) override;

  // Many timers multiplexed on one timer of this loop.
  CTimerSerializer& GetTimerSerializer() { return *m_timerSerializer; }

  // Milliseconds the loop waits next (-1: no time-out); for tests.
  int GetTimeout() const;

private:
  struct CQueuedEntry
  {
    Core::TOwnership<Core::ICommand> command;
    CEvent* completion;  // null for posted commands
  };

  struct CTimerEntry
  {
    CPreciseCPUWatch watch;
    std::int64_t period;  // counter ticks
    Core::ICommand* command;
    CCriticalSection lock;  // held while the command runs
    std::atomic<bool> removed{false};
    bool due = false;
  };
  using CTimerEntryPointer = std::shared_ptr<CTimerEntry>;

  void LoopFunction();
  bool RunNextCommand();
  bool RunNextTimer();
  void Schedule();
  std::int64_t PeriodInTicks(int milliseconds) const;

  CCriticalSection m_queueLock;
  std::deque<std::unique_ptr<CQueuedEntry>> m_queue;
  // Entries are shared with the loop while their command runs, so removal never frees an
  // entry under a running command.
  std::unordered_map<Core::ICommand*, CTimerEntryPointer> m_timers;
  std::deque<CTimerEntryPointer> m_due;
  mutable CCriticalSection m_timerLock;
  std::atomic<bool> m_running;
  std::atomic<bool> m_inLoop;
  CWaitableEvent m_wake;
  CEvent m_started;
  std::unique_ptr<CCommandThread> m_worker;
  int m_timeout;  // guarded by the timer lock
  std::unique_ptr<CTimerSerializer> m_timerSerializer;
  std::atomic<DWORD> m_loopThreadId;
  std::int64_t m_frequency;
};

}  // namespace System
}  // namespace Orchid
