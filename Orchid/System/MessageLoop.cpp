/*
 * Runs queued commands and periodic timers on one worker thread. Sending and posting append to the
 * queue under its lock and set the wake event; the loop then alternates between commands and due
 * timers until neither is left, and Schedule collects expired timers and works out the next wait.
 * The timer map, the due list and the timeout share the timer lock, while a lock in each entry is
 * held as its command runs. Commands queued while the loop is stopped stay queued until it starts
 * again or is destroyed.
 */
#include "Orchid/System/MessageLoop.h"

#include "Orchid/System/TimerSerializer.h"

#include "win32/Threads.h"

#include <climits>

namespace Orchid {
namespace System {

CMessageLoop::CMessageLoop()
    : m_running(false), m_inLoop(false),
      m_worker(new CCommandThread(new Core::TCommand<CMessageLoop>(this, &CMessageLoop::LoopFunction))), m_timeout(-1),
      m_loopThreadId(0), m_frequency(CPreciseCPUWatch().GetFrequency())
{
  m_timerSerializer.reset(new CTimerSerializer(this));
}

CMessageLoop::~CMessageLoop()
{
  Stop();
  // The thread may still be on its way out after a Stop from the loop thread itself.
  if (m_worker->GetHandle() && !IsLoopThread())
    m_worker->Wait(-1);
  m_queue.clear();
  m_due.clear();
  m_timers.clear();
  m_timerSerializer.reset();
  m_worker.reset();
}

bool CMessageLoop::IsLoopThread() const
{
  const DWORD id = m_loopThreadId.load(std::memory_order_acquire);
  return id != 0 && id == GetCurrentThreadId();
}

void CMessageLoop::Start()
{
  if (IsInLoop())
    return;
  // After a Stop on the loop thread the old thread may still be on its way out; waiting keeps two
  // runs from overlapping.
  if (m_worker->GetHandle() && !IsLoopThread())
    m_worker->Wait(-1);
  m_running.store(true, std::memory_order_release);
  m_worker->Start();
  m_started.Wait();
}

void CMessageLoop::Stop()
{
  if (!IsInLoop())
    return;
  m_running.store(false, std::memory_order_release);
  m_wake.Set();
  if (IsLoopThread())
    return;
  WaitForThreadExit(m_loopThreadId.load(std::memory_order_acquire));
}

bool CMessageLoop::SendCommand(Core::ICommand* command, bool owned)
{
  // Queueing here would make the loop thread wait for itself.
  if (IsLoopThread()) {
    Core::TOwnership<Core::ICommand> holder(command, owned ? 1 : 0);
    if (command)
      command->Execute();
    return true;
  }
  CEvent completion;
  {
    std::unique_ptr<CQueuedEntry> entry(
        new CQueuedEntry{Core::TOwnership<Core::ICommand>(command, owned ? 1 : 0), &completion});
    CAutoLock lock(&m_queueLock);
    m_queue.push_back(std::move(entry));
  }
  m_wake.Set();
  completion.Wait();
  return true;
}

bool CMessageLoop::PostCommand(Core::ICommand* command, bool owned)
{
  {
    std::unique_ptr<CQueuedEntry> entry(
        new CQueuedEntry{Core::TOwnership<Core::ICommand>(command, owned ? 1 : 0), nullptr});
    CAutoLock lock(&m_queueLock);
    m_queue.push_back(std::move(entry));
  }
  m_wake.Set();
  return true;
}

std::int64_t CMessageLoop::PeriodInTicks(int milliseconds) const
{
  if (milliseconds < 0)
    milliseconds = 0;
  // Multiplies before dividing to keep fractions of a second: 50 ms at 10,000,000 ticks per second
  // give 500,000 ticks.
  return m_frequency * static_cast<std::int64_t>(milliseconds) / 1000;
}

void CMessageLoop::AddTimer(int milliseconds, Core::ICommand* command)
{
  if (!command)
    return;
  CTimerEntryPointer entry = std::make_shared<CTimerEntry>();
  entry->watch.Start();
  entry->period = PeriodInTicks(milliseconds);
  entry->command = command;
  {
    CAutoLock lock(&m_timerLock);
    auto inserted = m_timers.emplace(command, entry);
    if (!inserted.second) {
      CTimerEntry& existing = *inserted.first->second;
      existing.period = entry->period;
      existing.watch.Start();
      // A due entry leaves the due list, or it would run at once instead of after the new period.
      if (existing.due) {
        for (auto it = m_due.begin(); it != m_due.end(); ++it)
          if (it->get() == &existing) {
            m_due.erase(it);
            break;
          }
        existing.due = false;
      }
    }
  }
  // The loop may be sleeping longer than the new period, or without time-out, so it must work out
  // its wait again.
  m_wake.Set();
}

void CMessageLoop::RemoveTimer(Core::ICommand*& command, bool destroy)
{
  CTimerEntryPointer entry;
  {
    CAutoLock lock(&m_timerLock);
    auto found = m_timers.find(command);
    if (found != m_timers.end()) {
      entry = found->second;
      m_timers.erase(found);
      if (entry->due) {
        for (auto it = m_due.begin(); it != m_due.end(); ++it)
          if (*it == entry) {
            m_due.erase(it);
            break;
          }
        entry->due = false;
      }
      entry->removed.store(true, std::memory_order_release);
    }
  }
  // Outside the timer lock: a command that is running finishes first. The loop checks the
  // removed flag under the entry lock, so it cannot start the command after this.
  if (entry && !IsLoopThread()) {
    entry->lock.Lock();
    entry->lock.Unlock();
  }
  entry.reset();
  if (destroy && command) {
    delete command;
    command = nullptr;
  }
}

int CMessageLoop::GetTimeout() const
{
  CAutoLock lock(&m_timerLock);
  return m_timeout;
}

bool CMessageLoop::RunNextCommand()
{
  std::unique_ptr<CQueuedEntry> entry;
  {
    CAutoLock lock(&m_queueLock);
    if (m_queue.empty())
      return false;
    entry = std::move(m_queue.front());
    m_queue.pop_front();
  }
  if (entry->command)
    entry->command->Execute();
  CEvent* completion = entry->completion;
  entry.reset();  // deletes an owned command before the sender is released
  if (completion) {
    // A sender sees a schedule that accounts for every timer change made before its send.
    Schedule();
    // The event lives on the sender's stack and may be gone once it is set, so it must not be used
    // afterwards.
    completion->Set();
  }
  return true;
}

// The watch restarts before the command runs, so a 50 ms timer whose command takes 70 ms is due
// again at the next Schedule. Missed periods are not made up: an entry is in the due list at most
// once.
bool CMessageLoop::RunNextTimer()
{
  CTimerEntryPointer entry;
  {
    CAutoLock lock(&m_timerLock);
    if (m_due.empty())
      return false;
    entry = m_due.front();
    m_due.pop_front();
    entry->due = false;
    // The next period is counted from now.
    entry->watch.Start();
  }
  CAutoLock running(&entry->lock);
  if (!entry->removed.load(std::memory_order_acquire))
    entry->command->Execute();
  return true;
}

void CMessageLoop::Schedule()
{
  CPreciseCPUWatch scan;
  scan.Start();
  CAutoLock lock(&m_timerLock);
  if (m_timers.empty()) {
    m_timeout = -1;
    return;
  }
  std::int64_t smallest = INT64_MAX;
  for (auto& timer : m_timers) {
    CTimerEntry& entry = *timer.second;
    std::int64_t remaining = entry.period - entry.watch.Elapsed();
    if (remaining <= 0) {
      // Held at zero so that it is not found due again while it waits.
      entry.watch.ResetAndHold();
      // A period of 0 counts as expired even while held, so this flag is what prevents a second
      // entry in the list.
      if (!entry.due) {
        entry.due = true;
        m_due.push_back(timer.second);
      }
      remaining = 0;
    }
    // Counted from the start of the scan, so that timers read at different moments compare fairly;
    // the scan's own time is taken off at the end.
    std::int64_t candidate = scan.Elapsed() + remaining;
    if (candidate < 0)
      candidate = 0;
    if (candidate < smallest)
      smallest = candidate;
  }
  // A timer already waiting in the list is held at zero and looks a full period away, so the wait
  // is forced to 0.
  if (!m_due.empty())
    smallest = 0;
  std::int64_t ticks = smallest - scan.Elapsed();
  if (ticks < 0)
    ticks = 0;
  // Adding 0.5 rounds to the nearest millisecond: 300,000 ticks at 10,000,000 per second give
  // 30.5, cut to 30.
  const double milliseconds = static_cast<double>(ticks) * 1000.0 / static_cast<double>(m_frequency) + 0.5;
  m_timeout = milliseconds >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(milliseconds);
  if (m_timeout < 0)
    m_timeout = 0;
}

void CMessageLoop::LoopFunction()
{
  m_loopThreadId.store(GetCurrentThreadId(), std::memory_order_release);
  m_inLoop.store(true, std::memory_order_release);
  m_started.Set();
  while (m_running.load(std::memory_order_acquire)) {
    // Time-out and wake are treated alike. After a time-out the due list is usually still empty:
    // Schedule fills it and sets the timeout to 0, and the next round runs the timer.
    m_wake.Wait(GetTimeout());
    bool leave = false;
    for (;;) {
      if (!m_running.load(std::memory_order_acquire)) {
        leave = true;
        break;
      }
      const bool ranCommand = RunNextCommand();
      const bool ranTimer = RunNextTimer();
      if (!ranCommand && !ranTimer)
        break;
    }
    if (leave || !m_running.load(std::memory_order_acquire))
      break;
    Schedule();
  }
  // Reset before m_inLoop is cleared, so a new Start cannot take the signal of the ending run for
  // its own.
  m_started.Reset();
  m_inLoop.store(false, std::memory_order_release);
}

}  // namespace System
}  // namespace Orchid
