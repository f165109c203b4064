/*
 * Runs commands of different periods from one provider timer whose period divides all of theirs.
 * Adding or removing an entry works out this base period again and, when it changes, registers
 * anew; each base tick then advances the counters of the entries.
 */
#include "Orchid/System/TimerSerializer.h"

namespace Orchid {
namespace System {

namespace {

// Euclid's algorithm: (30, 50) goes through (50, 30), (30, 20), (20, 10) and (10, 0), giving 10.
int GreatestCommonDivisor(int a, int b)
{
  while (b != 0) {
    const int rest = a % b;
    a = b;
    b = rest;
  }
  return a;
}

}  // namespace

CTimerSerializer::CTimerSerializer(ITimerProvider* provider) : m_basePeriod(-1), m_provider(provider), m_enabled(true)
{
}

CTimerSerializer::~CTimerSerializer() {}

int CTimerSerializer::RoundPeriod(int milliseconds)
{
  if (milliseconds < 10)
    milliseconds = 10;
  if (milliseconds > 2147483640)
    milliseconds = 2147483640;
  return (milliseconds + 9) / 10 * 10;
}

void CTimerSerializer::Register()
{
  if (m_provider)
    m_provider->AddTimer(m_basePeriod, this);
}

void CTimerSerializer::Unregister()
{
  if (!m_provider)
    return;
  Core::ICommand* self = this;
  m_provider->RemoveTimer(self, false);
}

void CTimerSerializer::ChangeBase(int basePeriod)
{
  if (basePeriod == m_basePeriod)
    return;
  m_basePeriod = basePeriod;
  // Switching off and on replaces the provider's timer with one of the new period; listeners hear
  // both changes.
  if (m_enabled) {
    SetEnabled(false);
    SetEnabled(true);
  }
}

void CTimerSerializer::Execute()
{
  for (CEntry& entry : m_entries) {
    // With periods 20 and 50 the base is 10, so the entries run at every second and every fifth
    // tick.
    entry.counter += m_basePeriod;
    if (entry.counter >= entry.period) {
      entry.counter = 0;
      entry.command->Execute();
    }
  }
}

void CTimerSerializer::AddTimer(int milliseconds, Core::ICommand* command)
{
  if (!command)
    return;
  const int rounded = RoundPeriod(milliseconds);
  m_entries.push_back(CEntry{command, 0, rounded});
  int base = m_basePeriod == -1 ? rounded : GreatestCommonDivisor(m_basePeriod, rounded);
  if (base == 0)
    base = 10;
  ChangeBase(base);
}

void CTimerSerializer::RemoveTimer(Core::ICommand*& command, bool destroy)
{
  for (auto it = m_entries.begin(); it != m_entries.end(); ++it) {
    if (it->command != command)
      continue;
    m_entries.erase(it);
    break;
  }
  if (destroy)
    delete command;
  if (m_entries.empty()) {
    // m_enabled keeps its value, and with the base at -1 the next AddTimer starts from its own
    // period.
    Unregister();
    m_basePeriod = -1;
    return;
  }
  // Computed from scratch because the base may grow: without 30, the periods 20 and 30 go from
  // base 10 to 20.
  int base = m_entries.front().period;
  for (const CEntry& entry : m_entries)
    base = GreatestCommonDivisor(base, entry.period);
  if (base < 10)
    base = 10;
  ChangeBase(base);
}

void CTimerSerializer::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  m_enabled = enabled;
  if (enabled && m_basePeriod != -1)
    Register();
  else
    Unregister();
  m_changeEvents.Notify();
}

void CTimerSerializer::SetTimerProvider(ITimerProvider* provider)
{
  // Done while m_provider still names the old provider, so the timer is removed there.
  SetEnabled(false);
  m_provider = provider;
  SetEnabled(true);
}

}  // namespace System
}  // namespace Orchid
