// Defined conversions from double to int: never undefined behaviour.
#pragma once

#include <climits>
#include <cmath>

namespace Orchid {
namespace CoreUtilities {

// Truncates toward zero. NaN and values whose truncation lies outside the int range give
// INT_MIN, the value the processor's own conversion produces.
inline int TruncateToInt(double value)
{
  if (!(value > -2147483649.0 && value < 2147483648.0)) {
    return INT_MIN;
  }
  return static_cast<int>(value);
}

}  // namespace CoreUtilities
}  // namespace Orchid
