/*
 * Checks ramps that take a parameter across a number of samples, either as a parabola through
 * three points or as a straight line. Slope counts per sample and curvature per sample squared, so
 * the value after k samples is start + slope·k + curvature·k². Advance adds up single steps to
 * show that they meet the same points.
 */
#include "OrchidExt/DXPlugin/ParamRamp.h"

#include <gtest/gtest.h>

namespace {

using namespace OrchidExt::DXPlugin;

// Advances a ramp as the filters do and returns the value after `samples` samples.
double Advance(ParamRamp const& ramp, int samples)
{
  double value = ramp.start;
  double order1 = ramp.FirstOrder();
  for (int k = 1; k <= samples; ++k) {
    // Order 1 is raised before it is used, so step k is FirstOrder + k·SecondOrder. This fits the
    // parabola when FirstOrder is slope - curvature and SecondOrder is 2·curvature.
    order1 += ramp.SecondOrder();
    value += order1;
  }
  return value;
}

TEST(ParamRamp, ThroughThreePointsMeetsEachOfThem)
{
  struct Case
  {
    char const* what;
    double start, middle, end;
    double slope, curvature;
  };
  const double n = 400.0;
  const Case cases[] = {
      {"straight", 0.25, 0.5, 0.75, 0.5 / n, 0.0},
      {"bending up", 0.0, 0.25, 1.0, 0.0, 1.0 / (n * n)},
      {"bending down", 1.0, 0.25, 0.0, -2.0 / n, 1.0 / (n * n)},
      {"flat", 3.0, 3.0, 3.0, 0.0, 0.0},
  };
  for (Case const& c : cases) {
    const ParamRamp ramp = RampThroughThreePoints(c.start, c.middle, c.end, n);
    EXPECT_NEAR(ramp.slope, c.slope, 1e-15) << c.what;
    EXPECT_NEAR(ramp.curvature, c.curvature, 1e-18) << c.what;
    EXPECT_EQ(ramp.start, c.start) << c.what;
    EXPECT_EQ(ramp.end, c.end) << c.what;
    EXPECT_NEAR(Advance(ramp, 200), c.middle, 1e-12) << c.what;
    EXPECT_NEAR(Advance(ramp, 400), c.end, 1e-12) << c.what;
  }
}

TEST(ParamRamp, EnvelopeValueAfterFollowsTheForwardDifferences)
{
  // value += first, first += second: after 3 samples 1 + 0.5·3 + 0.25·3 = 3.25.
  EXPECT_DOUBLE_EQ(EnvelopeValueAfter(1.0, 0.5, 0.25, 3.0), 3.25);
  EXPECT_DOUBLE_EQ(EnvelopeValueAfter(1.0, 0.5, 0.25, 0.0), 1.0);
}

TEST(ParamRamp, TurningOutsideTheRangeOrPastTheSegmentEnd)
{
  const double n = 100.0;
  RampBounds bounds;
  bounds.lowest = 0.0;
  bounds.highest = 10.0;
  bounds.segmentEnd = 10.0;
  struct Case
  {
    char const* what;
    double start, middle, end, segmentEnd;
    // From 0 through 0.8 to 1 the parabola peaks at about 1.008 near sample 91.7, past a segment
    // end of 1. With 0.75 in the middle it peaks at exactly 1 on sample 100, and with 0.6 only at
    // sample 175, after the piece; neither counts.
    bool outside;
  };
  const Case cases[] = {
      {"straight never turns", 1.0, 2.0, 3.0, 10.0, false},
      {"turns inside the range", 2.0, 5.0, 2.0, 10.0, false},
      {"turns above the range", 8.0, 11.0, 8.0, 12.0, true},
      {"turns below the range", 2.0, -1.0, 2.0, 10.0, true},
      {"turns past the segment's end while rising", 0.0, 0.8, 1.0, 1.0, true},
      {"turns past the segment's end while falling", 1.0, 0.2, 0.0, 0.0, true},
      {"turns at the segment's end exactly", 0.0, 0.75, 1.0, 1.0, false},
      {"turns after the piece", 0.0, 0.6, 1.0, 1.0, false},
  };
  for (Case const& c : cases) {
    bounds.segmentEnd = c.segmentEnd;
    const ParamRamp ramp = RampThroughThreePoints(c.start, c.middle, c.end, n);
    EXPECT_EQ(TurnsOutside(ramp, n, bounds), c.outside) << c.what;
  }
  const ParamRamp straight = StraightRamp(2.0, 4.0, n);
  EXPECT_DOUBLE_EQ(straight.slope, 0.02);
  EXPECT_EQ(straight.curvature, 0.0);
  // The segment end is still 1.0 from the last case and this line runs beyond it, but without a
  // turn the answer is false.
  EXPECT_FALSE(TurnsOutside(straight, n, bounds));
}

}  // namespace
