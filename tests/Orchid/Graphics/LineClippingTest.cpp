/*
 * Checks the integer and float line clippers against a closed box passed as x minimum, x maximum,
 * y minimum, y maximum. Both clip the end points in place and return whether any of the line is
 * left. One table of cases drives both; separate tests cover fractions, values that are not
 * finite, and coordinates whose differences do not fit an int.
 */
#include "Orchid/Graphics/LineClipping.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

using Orchid::Graphics::ClipLineToRect;
using Orchid::Graphics::ClipLineToRectF;

namespace {

// Box [0, 10] x [0, 5].
struct ClipCase
{
  const char* name;
  int x0, y0, x1, y1;
  bool accepted;
  // Expected end points after clipping; rejected cases hold zeros that are not compared.
  int cx0, cy0, cx1, cy1;
};

// "misses a corner" reaches y = 0 only at x = 12, past the right edge. "truncates toward zero"
// meets x = 10 at y = 7 * 10 / 20 = 3.5, stored as 3.
const ClipCase kCases[] = {
    {"inside", 1, 1, 9, 4, true, 1, 1, 9, 4},
    {"on the closed edges", 0, 0, 10, 5, true, 0, 0, 10, 5},
    {"left of the box", -5, 1, -1, 4, false, 0, 0, 0, 0},
    {"below the box", 1, 6, 9, 8, false, 0, 0, 0, 0},
    {"crosses left and right", -10, 2, 20, 2, true, 0, 2, 10, 2},
    {"crosses top and bottom", 3, -10, 3, 10, true, 3, 0, 3, 5},
    {"diagonal from outside", -2, -1, 12, 6, true, 0, 0, 10, 5},
    {"misses a corner", 8, -4, 14, 2, false, 0, 0, 0, 0},
    {"truncates toward zero", 0, 0, 20, 7, true, 0, 0, 10, 3},
    {"second end outside", 5, 2, 5, 9, true, 5, 2, 5, 5},
};

}  // namespace

TEST(LineClipping, IntegerTable)
{
  for (const ClipCase& c : kCases) {
    int x0 = c.x0, y0 = c.y0, x1 = c.x1, y1 = c.y1;
    ASSERT_EQ(ClipLineToRect(x0, y0, x1, y1, 0, 10, 0, 5), c.accepted) << c.name;
    if (!c.accepted)
      continue;
    EXPECT_EQ(x0, c.cx0) << c.name;
    EXPECT_EQ(y0, c.cy0) << c.name;
    EXPECT_EQ(x1, c.cx1) << c.name;
    EXPECT_EQ(y1, c.cy1) << c.name;
  }
}

TEST(LineClipping, FloatTableAgreesWhereTheArithmeticIsExact)
{
  for (const ClipCase& c : kCases) {
    float x0 = float(c.x0), y0 = float(c.y0), x1 = float(c.x1), y1 = float(c.y1);
    // Only acceptance is compared over the table, because the float clipper keeps the 3.5 that the
    // integer one cuts to 3.
    ASSERT_EQ(ClipLineToRectF(x0, y0, x1, y1, 0.0f, 10.0f, 0.0f, 5.0f), c.accepted) << c.name;
  }
  float x0 = 0, y0 = 0, x1 = 20, y1 = 7;
  ASSERT_TRUE(ClipLineToRectF(x0, y0, x1, y1, 0.0f, 10.0f, 0.0f, 5.0f));
  EXPECT_FLOAT_EQ(x1, 10.0f);
  EXPECT_NEAR(y1, 3.5f, 1e-5f);
  x0 = -1.5f, y0 = 2.5f, x1 = 3.0f, y1 = 2.5f;
  ASSERT_TRUE(ClipLineToRectF(x0, y0, x1, y1, 0.0f, 10.0f, 0.0f, 5.0f));
  EXPECT_FLOAT_EQ(x0, 0.0f);
  EXPECT_FLOAT_EQ(y0, 2.5f);
}

TEST(LineClipping, FloatRejectsCoordinatesThatAreNotFinite)
{
  float x0 = NAN, y0 = 1, x1 = 3, y1 = 1;
  EXPECT_FALSE(ClipLineToRectF(x0, y0, x1, y1, 0.0f, 10.0f, 0.0f, 5.0f));
  x0 = 1, x1 = INFINITY;
  EXPECT_FALSE(ClipLineToRectF(x0, y0, x1, y1, 0.0f, 10.0f, 0.0f, 5.0f));
}

TEST(LineClipping, LargeCoordinatesDoNotOverflow)
{
  // The x span is 4,000,000,000, more than an int holds.
  int x0 = -2000000000, y0 = -2000000000, x1 = 2000000000, y1 = 2000000000;
  ASSERT_TRUE(ClipLineToRect(x0, y0, x1, y1, 0, 10, 0, 10));
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(y0, 0);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y1, 10);
}

TEST(LineClipping, ExtremeIntegerEndPoints)
{
  int x0 = INT_MIN, y0 = INT_MIN, x1 = INT_MAX, y1 = INT_MAX;
  ASSERT_TRUE(ClipLineToRect(x0, y0, x1, y1, 0, 10, 0, 10));
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(y0, 0);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y1, 10);
  // y = -1 - x passes just below the box.
  x0 = INT_MIN, y0 = INT_MAX, x1 = INT_MAX, y1 = INT_MIN;
  EXPECT_FALSE(ClipLineToRect(x0, y0, x1, y1, 0, 10, 0, 10));
  x0 = INT_MIN, y0 = 5, x1 = INT_MAX, y1 = 5;
  ASSERT_TRUE(ClipLineToRect(x0, y0, x1, y1, 0, 10, 0, 10));
  EXPECT_EQ(x0, 0);
  EXPECT_EQ(x1, 10);
  EXPECT_EQ(y0, 5);
}
