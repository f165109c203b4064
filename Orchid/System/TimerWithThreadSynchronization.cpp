/*
 * Carries ticks from the provider's thread to the target thread. Each command has an adapter that
 * the provider ticks; the adapter posts a CPostedRun, which on the target thread looks the command
 * up again, marks the adapter ready and executes the command.
 */
#include "Orchid/System/TimerWithThreadSynchronization.h"

namespace Orchid {
namespace System {

// The run posted to the target thread for one tick of one registered command.
class CTimerWithThreadSynchronization::CPostedRun : public virtual Core::ICommand
{
public:
  CPostedRun(std::shared_ptr<CLife> life, Core::ICommand* command) : m_life(std::move(life)), m_command(command) {}

  void Execute() override
  {
    if (m_life->timer)
      m_life->timer->RunOnTarget(m_command);
  }

private:
  std::shared_ptr<CLife> m_life;
  Core::ICommand* m_command;  // not owned
};

CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::CThreadSyncCommandAdapter(
    Core::ICommand* command, CTimerWithThreadSynchronization* timer)
    : m_command(command), m_timer(timer), m_ready(true), m_skippedTicks(0)
{
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::Execute()
{
  {
    CAutoLock lock(&m_lock);
    // While a run is outstanding the counter climbs from 0 to 16 over sixteen dropped ticks, and
    // the seventeenth posts again.
    if (!m_ready && m_skippedTicks <= kMaxSkippedTicks) {
      ++m_skippedTicks;
      return;
    }
    m_ready = false;
    m_skippedTicks = 0;
  }
  // Posted after the lock is released. The run carries the command, not the adapter, which
  // RemoveTimer may have deleted by then.
  m_timer->m_target->PostCommand(new CPostedRun(m_timer->m_life, m_command), true);
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::SetReady()
{
  CAutoLock lock(&m_lock);
  m_ready = true;
}

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* provider, IThreadInvoker* target)
    : m_provider(provider), m_target(target), m_life(std::make_shared<CLife>(CLife{this}))
{
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
  m_life->timer = nullptr;
  for (auto& entry : m_adapters)
    delete entry.second;
}

void CTimerWithThreadSynchronization::AddTimer(int milliseconds, Core::ICommand* command)
{
  if (!command)
    return;
  // A new command gets a null slot that is filled below; a known one keeps its adapter, so the
  // provider sees a repeated registration and changes the period.
  CThreadSyncCommandAdapter*& adapter = m_adapters[command];
  if (!adapter)
    adapter = new CThreadSyncCommandAdapter(command, this);
  m_provider->AddTimer(milliseconds, adapter);
}

void CTimerWithThreadSynchronization::RemoveTimer(Core::ICommand*& command, bool destroy)
{
  auto found = m_adapters.find(command);
  if (found != m_adapters.end()) {
    Core::ICommand* adapter = found->second;
    m_adapters.erase(found);
    // True because the adapter belongs to this class; the caller's destroy flag concerns only the
    // command.
    m_provider->RemoveTimer(adapter, true);
  }
  if (destroy && command) {
    delete command;
    command = nullptr;
  }
}

void CTimerWithThreadSynchronization::RunOnTarget(Core::ICommand* command)
{
  // A command removed since the post is no longer in the map, so its pointer, possibly deleted, is
  // not dereferenced.
  auto found = m_adapters.find(command);
  if (found == m_adapters.end())
    return;
  found->second->SetReady();
  command->Execute();
}

}  // namespace System
}  // namespace Orchid
