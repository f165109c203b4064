// Coalesces run requests from any thread into at most one run per period on a provider's thread.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Ownership.h"
#include "Orchid/System/RefreshTime.h"
#include "Orchid/System/TimerProvider.h"

#include <atomic>

namespace Orchid {
namespace System {

class CTimerCommandAdapter : public virtual Core::ICommand, public virtual Core::IRefreshTime
{
public:
  // Owns the command; registers its tick with the provider at 50 ms.
  CTimerCommandAdapter(ITimerProvider* provider, Core::ICommand* command);
  // Unregisters the tick, then deletes the command.
  ~CTimerCommandAdapter() override;
  CTimerCommandAdapter(const CTimerCommandAdapter&) = delete;
  CTimerCommandAdapter& operator=(const CTimerCommandAdapter&) = delete;

  // From any thread: asks for one run at the next tick.
  void Execute() override;
  // The tick, on the provider's thread: runs the command once when asked since the last run.
  // A request that arrives while the command runs is kept for the next tick.
  virtual void OnTimer();

  // Re-registers the tick with the new period (also when unchanged).
  void SetRefreshTime(int milliseconds) override;
  int GetRefreshTime() const override { return m_period; }

  void SetActive(bool active) { m_active.store(active, std::memory_order_relaxed); }

private:
  void RegisterTick();
  void UnregisterTick();

  std::atomic<bool> m_pending;
  ITimerProvider* m_provider;
  Core::TOwnership<Core::ICommand> m_command;
  Core::ICommand* m_tick;  // owned; registered with the provider
  std::atomic<bool> m_active;
  int m_period;  // ms
};

}  // namespace System
}  // namespace Orchid
