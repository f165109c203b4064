// A monotonic clock that tests move by hand, so timers, hover and animations run without sleeps.
#pragma once

#include "win32/Time.h"

#include <atomic>

namespace Orchid {
namespace GUI {
namespace Testing {

// Replaces the platform's monotonic clock while it lives.
class CManualClock
{
public:
  CManualClock()
  {
    Ticks().store(1000000000000LL);
    PlatformSetClockSource(&CManualClock::Read);
  }
  ~CManualClock() { PlatformSetClockSource(nullptr); }
  CManualClock(CManualClock const&) = delete;
  CManualClock& operator=(CManualClock const&) = delete;

  void AdvanceMs(long long ms) { Ticks().fetch_add(ms * 1000000LL); }

private:
  static std::atomic<long long>& Ticks()
  {
    static std::atomic<long long> ticks{0};
    return ticks;
  }
  static LONGLONG Read() { return Ticks().load(); }
};

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
