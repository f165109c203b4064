// The ring bookkeeping shared by the swept values and the swept curves: capacity rounding,
// appending in strictly increasing time order, the interval search of an evaluation, and the
// consistency check of a stored history.
#pragma once

#include "Orchid/Core/DynamicVector.h"

#include <cstdint>

namespace Orchid {
namespace Math {
namespace SweptHistory {

// The largest ring a history keeps (requests above it are held there).
inline constexpr std::int32_t kMaxCapacity = 1 << 20;

// n taken as unsigned: a power of two from 2 upwards is kept; anything else becomes 2 raised
// to the number of significant bits of n (0 gives 1, 1 gives 2, 5 gives 8). At most kMaxCapacity.
std::int32_t RoundCapacity(std::int32_t n);

// The ring state of one history. Valid points are the last `pointsCount` slots ending at
// `currentIndex`, going backwards modulo the capacity; their times increase strictly.
struct CRing
{
  Core::TDynamicVector<double, Core::CStepGrowthStrategy, Core::TMemoryCopier> times;
  std::int32_t currentIndex = -1;
  std::int32_t mask = 0;
  std::int32_t pointsCount = 0;
  double pointsPerSecond = 0.0;

  std::int32_t GetCapacity() const { return times.GetCount(); }
  std::int32_t Slot(std::int32_t unmaskedIndex) const
  {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(unmaskedIndex) & static_cast<std::uint32_t>(mask));
  }
  double TimeAt(std::int32_t unmaskedIndex) const { return times[Slot(unmaskedIndex)]; }

  // Empties the ring and sizes it for `capacity` points (times 0).
  void Reset(std::int32_t capacity);

  // The slot that a point at `time` goes to, or -1 when the ring has no capacity or the time is
  // not later than the newest point's (or is NaN); then nothing changes. On success the time is
  // stored, the count and the measured rate are updated.
  std::int32_t Append(double time);

  // What an evaluation at time offset x (x < 0, at least two points) reads: the default
  // (returns false), or the points i and i + 1 (unmasked) with the blend fraction.
  bool FindInterval(double x, std::int32_t& i, double& fraction) const;

  // True when the stored indices fit the ring: capacity = mask + 1, a power of two from 2, both
  // rings that size, currentIndex and pointsCount inside the ring.
  bool IsConsistent(std::int32_t otherRingSize) const;
};

}  // namespace SweptHistory
}  // namespace Math
}  // namespace Orchid
