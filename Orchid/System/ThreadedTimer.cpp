/*
 * Ties a message loop, the source of ticks, to a timer that hands each run to the target thread.
 */
#include "Orchid/System/ThreadedTimer.h"

namespace Orchid {
namespace System {

CThreadedTimer::CThreadedTimer(IThreadInvoker* target) : m_timer(&m_loop, target), m_enabled(false) {}

// m_timer is declared after m_loop and so destroyed before it; a loop still running then would
// tick into deleted adapters.
CThreadedTimer::~CThreadedTimer() { m_loop.Stop(); }

void CThreadedTimer::AddTimer(int milliseconds, Core::ICommand* command) { m_timer.AddTimer(milliseconds, command); }

void CThreadedTimer::RemoveTimer(Core::ICommand*& command, bool destroy) { m_timer.RemoveTimer(command, destroy); }

void CThreadedTimer::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  if (!enabled)
    m_loop.Stop();
  else if (!m_loop.IsInLoop())
    m_loop.Start();
  m_changeEvents.Notify();
}

}  // namespace System
}  // namespace Orchid
