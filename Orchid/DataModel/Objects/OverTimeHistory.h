// Bounds shared by the capture objects that sample a source into a history on a timer.
#pragma once

#include <cstdint>

namespace Orchid {
namespace DataModel {
namespace Objects {

// The sampling period is at least 1 ms, and a history never holds more than this many points,
// whatever duration and period a skin asks for.
inline constexpr int kMinOverTimePeriodMs = 1;
inline constexpr std::int32_t kMaxOverTimeCapacity = 65536;

inline std::int32_t ClampOverTimeCapacity(double points)
{
  if (!(points > 0.0))
    return 0;
  if (points >= static_cast<double>(kMaxOverTimeCapacity))
    return kMaxOverTimeCapacity;
  return static_cast<std::int32_t>(points);
}

// The number of points that `durationSeconds` holds at one point per `periodMs`:
// trunc(duration x 1000) / period in integers.
inline std::int32_t OverTimeCapacity(double durationSeconds, int periodMs)
{
  const double ms = durationSeconds * 1000.0;
  if (!(ms > 0.0))
    return 0;
  if (ms >= 4.0e18)
    return kMaxOverTimeCapacity;
  const std::int64_t points = static_cast<std::int64_t>(ms) / (periodMs < 1 ? 1 : periodMs);
  return ClampOverTimeCapacity(static_cast<double>(points));
}

// Seconds since the stopwatch started, from its ticks (ticks x 1000 in 64-bit, then divided).
inline double OverTimeSeconds(std::int64_t elapsedTicks, std::int64_t frequency)
{
  return static_cast<double>(elapsedTicks * 1000) / static_cast<double>(frequency) * 0.001;
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
