/*
 * Execute only raises a flag; a separate tick command, registered with the provider, lowers it and
 * runs the owned command, so several requests between two ticks give one run.
 */
#include "Orchid/System/TimerCommandAdapter.h"

namespace Orchid {
namespace System {

CTimerCommandAdapter::CTimerCommandAdapter(ITimerProvider* provider, Core::ICommand* command)
    : m_pending(false), m_provider(provider), m_command(command, 1), m_tick(nullptr), m_active(true), m_period(50)
{
  RegisterTick();
}

CTimerCommandAdapter::~CTimerCommandAdapter() { UnregisterTick(); }

void CTimerCommandAdapter::RegisterTick()
{
  m_tick = new Core::TCommand<CTimerCommandAdapter>(this, &CTimerCommandAdapter::OnTimer);
  if (m_provider)
    m_provider->AddTimer(m_period, m_tick);
}

void CTimerCommandAdapter::UnregisterTick()
{
  if (!m_tick)
    return;
  // RemoveTimer gets a copy of the pointer, so m_tick still names the tick to delete. The provider
  // must let go of it first.
  Core::ICommand* tick = m_tick;
  if (m_provider)
    m_provider->RemoveTimer(tick, false);
  delete m_tick;
  m_tick = nullptr;
}

void CTimerCommandAdapter::Execute() { m_pending.store(true, std::memory_order_relaxed); }

void CTimerCommandAdapter::OnTimer()
{
  // Leaves m_pending as it is, so a request made while inactive runs at the first tick after
  // reactivation.
  if (!m_active.load(std::memory_order_relaxed))
    return;
  if (!m_pending.exchange(false, std::memory_order_relaxed))
    return;
  if (m_command)
    m_command->Execute();
}

void CTimerCommandAdapter::SetRefreshTime(int milliseconds)
{
  UnregisterTick();
  m_period = milliseconds;
  RegisterTick();
}

}  // namespace System
}  // namespace Orchid
