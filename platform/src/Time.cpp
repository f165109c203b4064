/*
 * Serves the performance counter and the tick counts from one nanosecond clock, which is the
 * monotonic system clock unless PlatformSetClockSource has installed another.
 */
#include "win32/Time.h"

#include <time.h>

#include <atomic>

namespace {

constexpr LONGLONG kTicksPerSecond = 1000000000;

std::atomic<PlatformClockSource> clockSource{nullptr};

LONGLONG Now()
{
  // An installed source must count nanoseconds too, since its result is not rescaled.
  if (PlatformClockSource source = clockSource.load(std::memory_order_acquire))
    return source();
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<LONGLONG>(now.tv_sec) * kTicksPerSecond + now.tv_nsec;
}

}  // namespace

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
  if (!count)
    return FALSE;
  count->QuadPart = Now();
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
  if (!frequency)
    return FALSE;
  frequency->QuadPart = kTicksPerSecond;
  return TRUE;
}

ULONGLONG GetTickCount64() { return static_cast<ULONGLONG>(Now() / (kTicksPerSecond / 1000)); }

// Keeps the low 32 bits, so it wraps to 0 after about 49.7 days.
DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void PlatformSetClockSource(PlatformClockSource source) { clockSource.store(source, std::memory_order_release); }
