/*
 * Checks a conversion from double to int over ordinary, borderline and undefined inputs.
 */
#include "Orchid/CoreUtilities/NumberConversion.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

using Orchid::CoreUtilities::TruncateToInt;

TEST(TruncateToInt, TruncatesTowardZeroAndGivesMinimumWhenUndefined)
{
  // The range applies after truncation: 2147483647.9 drops to INT_MAX and fits, while 2147483648.0
  // is one too large and gives INT_MIN.
  struct Case
  {
    double value;
    int expected;
  } const cases[] = {
      {2.7, 2},
      {-2.7, -2},
      {-0.0, 0},
      {2147483647.9, INT_MAX},
      {-2147483648.9, INT_MIN},
      {2147483648.0, INT_MIN},
      {3e9, INT_MIN},
      {-3e9, INT_MIN},
      {std::numeric_limits<double>::infinity(), INT_MIN},
      {-std::numeric_limits<double>::infinity(), INT_MIN},
      {std::nan(""), INT_MIN},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(TruncateToInt(c.value), c.expected);
  }
}
