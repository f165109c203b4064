/*
 * Holds posted commands in a queue and runs them from Execute, which the timer provider calls once
 * Register has added the serializer to it. A run holds m_runLock throughout but m_queueLock only
 * while it takes an entry out, so posting hardly waits for running commands.
 */
#include "Orchid/System/ThreadInvokerSerializer.h"

namespace Orchid {
namespace System {

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* provider)
    : m_provider(provider), m_target(target), m_refreshTime(50), m_registered(false)
{
}

CThreadInvokerSerializer::~CThreadInvokerSerializer() { DeleteCommands(); }

bool CThreadInvokerSerializer::SendCommand(Core::ICommand* command, bool owned)
{
  return m_target ? m_target->SendCommand(command, owned) : false;
}

bool CThreadInvokerSerializer::PostCommand(Core::ICommand* command, bool owned)
{
  CAutoLock lock(&m_queueLock);
  m_queue.emplace_back(command, owned ? 1 : 0);
  return true;
}

void CThreadInvokerSerializer::Execute()
{
  CAutoLock running(&m_runLock);
  while (IsRegistered()) {
    // Moved out under the queue lock and run after its release, so a command can post further
    // ones; they run in this same loop.
    Core::TOwnership<Core::ICommand> entry;
    {
      CAutoLock lock(&m_queueLock);
      if (m_queue.empty())
        return;
      entry = std::move(m_queue.front());
      m_queue.pop_front();
    }
    if (entry)
      entry->Execute();
  }
}

void CThreadInvokerSerializer::Register()
{
  m_registered.store(true, std::memory_order_relaxed);
  if (m_provider)
    m_provider->AddTimer(m_refreshTime, this);
}

void CThreadInvokerSerializer::Unregister()
{
  m_registered.store(false, std::memory_order_relaxed);
  // RemoveTimer takes a reference to a pointer, which this cannot bind to.
  Core::ICommand* self = this;
  if (m_provider)
    m_provider->RemoveTimer(self, false);
}

void CThreadInvokerSerializer::SetRefreshTime(int milliseconds)
{
  if (milliseconds == m_refreshTime)
    return;
  m_refreshTime = milliseconds;
  if (IsRegistered()) {
    Unregister();
    Register();
  }
}

void CThreadInvokerSerializer::DeleteCommands()
{
  // Locks in the same order as Execute, and waits for a run on another thread to end.
  CAutoLock running(&m_runLock);
  CAutoLock lock(&m_queueLock);
  m_queue.clear();
}

}  // namespace System
}  // namespace Orchid
