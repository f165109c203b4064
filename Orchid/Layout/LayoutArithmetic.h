// Integer arithmetic of the layout: pixel sums saturate at the int range instead of
// overflowing (sizes and offsets come from skins), and float results are truncated toward zero
// with saturation, NaN giving the minimum int.
#pragma once

#include <cstdint>
#include <limits>

namespace Orchid {
namespace Layout {
namespace Arithmetic {

inline int Saturate(std::int64_t value)
{
  if (value > std::numeric_limits<int>::max())
    return std::numeric_limits<int>::max();
  if (value < std::numeric_limits<int>::min())
    return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

inline int Add(std::int64_t a, std::int64_t b) { return Saturate(a + b); }
inline int Sub(std::int64_t a, std::int64_t b) { return Saturate(a - b); }

inline int Truncate(float value)
{
  if (value != value)
    return std::numeric_limits<int>::min();
  if (value >= 2147483648.0f)
    return std::numeric_limits<int>::max();
  if (value <= -2147483648.0f)
    return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

// Half of a difference, truncated toward zero, without overflow.
inline int HalfOf(std::int64_t value) { return Saturate(value / 2); }

}  // namespace Arithmetic
}  // namespace Layout
}  // namespace Orchid
