// Commands that count their runs and deletions, and a clock the tests move by hand.
#pragma once

#include "Orchid/Core/Command.h"
#include "win32/Time.h"

#include <atomic>

namespace GUITest {

struct CommandCounts
{
  std::atomic<int> runs{0};
  std::atomic<int> deletions{0};
};

class CCountingCommand : public Orchid::Core::ICommand
{
public:
  explicit CCountingCommand(CommandCounts& counts) : m_counts(counts) {}
  ~CCountingCommand() override { ++m_counts.deletions; }
  void Execute() override { ++m_counts.runs; }

private:
  CommandCounts& m_counts;
};

// Replaces the monotonic clock while it lives.
class CManualClock
{
public:
  CManualClock()
  {
    Ticks().store(1000000000000LL);
    PlatformSetClockSource(&CManualClock::Read);
  }
  ~CManualClock() { PlatformSetClockSource(nullptr); }
  void AdvanceMs(long long ms) { Ticks().fetch_add(ms * 1000000LL); }

private:
  static std::atomic<long long>& Ticks()
  {
    static std::atomic<long long> ticks{0};
    return ticks;
  }
  static LONGLONG Read() { return Ticks().load(); }
};

}  // namespace GUITest
