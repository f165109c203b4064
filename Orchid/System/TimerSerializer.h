// Many periods multiplexed on one base tick of another timer provider. No lock: adding,
// removing, enabling and the tick come from the provider's thread.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Core/Enable.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/System/TimerProvider.h"

#include <list>

namespace Orchid {
namespace System {

class CTimerSerializer : public virtual Core::ICommand,
                         public virtual ITimerProvider,
                         public virtual Core::IConstEnable,
                         public virtual Core::IEnable
{
public:
  // Enabled, with no entry and not registered.
  explicit CTimerSerializer(ITimerProvider* provider);
  // Does not unregister: the owner disables it, or stops the provider, first.
  ~CTimerSerializer() override;
  CTimerSerializer(const CTimerSerializer&) = delete;
  CTimerSerializer& operator=(const CTimerSerializer&) = delete;

  // The base tick: every entry counts the base period and runs when its own period is reached.
  void Execute() override;

  // Periods are rounded up to a multiple of 10 ms (at least 10). The same command may be added
  // more than once; each entry runs.
  void AddTimer(int milliseconds, Core::ICommand* command) override;
  // Removes the first entry of the command; with destroy the command is deleted (the caller's
  // pointer is left as it was).
  void RemoveTimer(Core::ICommand*& command, bool destroy) override;

  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_changeEvents; }
  // Registered with the provider exactly while enabled with at least one entry.
  void SetEnabled(bool enabled) override;

  // Moves to another provider; ends enabled.
  void SetTimerProvider(ITimerProvider* provider);
  ITimerProvider* GetTimerProvider() const { return m_provider; }

  int GetBasePeriod() const { return m_basePeriod; }

  static int RoundPeriod(int milliseconds);

private:
  struct CEntry
  {
    Core::ICommand* command;
    int counter;  // ms
    int period;   // ms
  };

  void Register();
  void Unregister();
  void ChangeBase(int basePeriod);

  std::list<CEntry> m_entries;
  int m_basePeriod;  // -1 without entries
  ITimerProvider* m_provider;
  bool m_enabled;
  mutable Core::CEventProvider m_changeEvents;
};

}  // namespace System
}  // namespace Orchid
