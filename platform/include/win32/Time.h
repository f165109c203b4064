// The monotonic high-resolution clock; tests may replace its source to make time deterministic.
#pragma once

#include "win32/LargeInteger.h"

// Ticks of the counter; the frequency is fixed for the life of the process (nanoseconds).
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// Milliseconds of the same clock, wrapping at 2^32.
DWORD GetTickCount();
ULONGLONG GetTickCount64();

// Replaces the source of the counter (ticks at the frequency above); null restores the real
// clock. The source may be called from any thread at any time.
typedef LONGLONG (*PlatformClockSource)();
void PlatformSetClockSource(PlatformClockSource source);
