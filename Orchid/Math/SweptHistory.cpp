#include "Orchid/Math/SweptHistory.h"

#include <cmath>
#include <climits>

namespace Orchid {
namespace Math {
namespace SweptHistory {

namespace {

// Truncation toward zero that saturates; NaN gives the minimum int.
std::int32_t SaturatingTruncate(double v)
{
  if (std::isnan(v))
    return INT_MIN;
  if (v >= 2147483647.0)
    return INT_MAX;
  if (v <= -2147483648.0)
    return INT_MIN;
  return static_cast<std::int32_t>(v);
}

}  // namespace

std::int32_t RoundCapacity(std::int32_t n)
{
  const std::uint32_t u = static_cast<std::uint32_t>(n);
  std::uint64_t capacity = u;
  if (u < 2 || (u & (u - 1)) != 0) {
    int bits = 0;
    for (std::uint32_t v = u; v != 0; v >>= 1)
      ++bits;
    capacity = std::uint64_t(1) << bits;
  }
  return capacity > std::uint64_t(kMaxCapacity) ? kMaxCapacity : static_cast<std::int32_t>(capacity);
}

void CRing::Reset(std::int32_t capacity)
{
  times.SetSize(0, true);
  times.SetSize(capacity, true);
  for (std::int32_t i = 0; i < capacity; ++i)
    times[i] = 0.0;
  mask = capacity - 1;
  currentIndex = -1;
  pointsCount = 0;
}

std::int32_t CRing::Append(double time)
{
  const std::int32_t capacity = GetCapacity();
  if (capacity < 1 || std::isnan(time))
    return -1;
  if (currentIndex != -1 && !(time > times[Slot(currentIndex)]))
    return -1;
  currentIndex = Slot(currentIndex + 1);
  if (pointsCount < capacity)
    ++pointsCount;
  times[currentIndex] = time;
  if (pointsCount > 1) {
    const double oldest = TimeAt(currentIndex - pointsCount + 1);
    pointsPerSecond = static_cast<double>(pointsCount - 1) / (time - oldest);
  }
  return currentIndex;
}

bool CRing::FindInterval(double x, std::int32_t& i, double& fraction) const
{
  const std::int32_t cur = currentIndex;
  const std::int32_t c = pointsCount;
  const std::int32_t oldest = cur - c + 1;
  const double t = TimeAt(cur) + x;

  // The guess from the measured rate; the scans below find the interval from any start, the
  // bounds only keep a wild stored rate from sending them far.
  const std::int32_t step = SaturatingTruncate(pointsPerSecond * x + 0.5);
  i = step < oldest - cur ? oldest : (step > 0 ? cur : cur + step);
  while (i < cur - 1 && t > TimeAt(i))
    ++i;
  while (i > cur - c && TimeAt(i) >= t)
    --i;
  if (i == cur - c)
    return false;
  // Only times out of order (never appended, but possible in a stored history) stop the scans
  // at the newest point; the interval must end inside the valid points.
  if (i > cur - 1)
    i = cur - 1;
  const double t0 = TimeAt(i);
  const double t1 = TimeAt(i + 1);
  fraction = (t - t0) / (t1 - t0);
  return true;
}

bool CRing::IsConsistent(std::int32_t otherRingSize) const
{
  const std::int32_t capacity = mask + 1;
  if (mask < 1 || mask >= kMaxCapacity || (capacity & mask) != 0)
    return false;
  if (GetCapacity() != capacity || otherRingSize != capacity)
    return false;
  if (pointsCount < 0 || pointsCount > capacity)
    return false;
  if (currentIndex == -1)
    return pointsCount == 0;
  return currentIndex >= 0 && currentIndex < capacity;
}

}  // namespace SweptHistory
}  // namespace Math
}  // namespace Orchid
