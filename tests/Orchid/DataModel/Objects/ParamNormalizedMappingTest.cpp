/*
 * Checks the conversion between a normalized x and a parameter value when a setting adds a curve
 * and a sub-range. Going forward, the curve bends x, the result is spread over the positions
 * between the setting's min and max, and the parameter's mapper turns that position into a value.
 * The way back undoes these steps and clamps to 0 to 1.
 */
#include "Orchid/DataModel/Objects/LogPositionMapper.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/ParamNormalizedMapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Orchid::DataModel::Objects;

namespace {

// The setting shape the helpers read: a curve and a sub-range.
struct CSetting
{
  // 6 is linear, 8 squares x and 4 takes its square root.
  int curve;
  // min may exceed max, which reverses the direction: from 24 down to -24, x = 0.25 gives 12.
  double min, max;
  int GetCurve() const { return curve; }
  double GetMin() const { return min; }
  double GetMax() const { return max; }
};

struct MappingCase
{
  char const* what;
  CSetting setting;
  double x;
  double value;
};

TEST(ParamNormalizedMapping, LinearParameter)
{
  CParamInfo gain(Real, "Gain", "dB", "", -24, 24, 0);
  MappingCase const cases[] = {
      {"full range", {6, -24, 24}, 0.5, 0},
      {"sub-range", {6, 0, 12}, 0.5, 6},
      {"inverted range", {6, 24, -24}, 0.25, 12},
      {"square curve", {8, -24, 24}, 0.5, -12},
      {"square root curve", {4, 0, 24}, 0.25, 12},
      {"unknown curve is linear", {42, -24, 24}, 0.75, 12},
      {"negative curve is linear", {-1, -24, 24}, 0.75, 12},
  };
  // Each row is checked in both directions, so its value must belong to a single x.
  for (MappingCase const& c : cases) {
    EXPECT_NEAR(ParamNormalizedToValue(gain, c.setting, c.x), c.value, 1e-9) << c.what;
    EXPECT_NEAR(ParamValueToNormalized(gain, c.setting, c.value), c.x, 1e-9) << c.what;
  }
}

TEST(ParamNormalizedMapping, LogarithmicParameterRoundTrips)
{
  CParamInfo frequency(Real, "Frequency", "Hz", "", 20, 22000, 1000, nullptr, new CLogPositionMapper());
  CSetting const setting{6, 20, 22000};
  // The middle of a logarithmic range is the geometric mean, about 663 Hz, not the arithmetic one.
  EXPECT_NEAR(ParamNormalizedToValue(frequency, setting, 0.5), std::sqrt(20.0 * 22000.0), 1e-6);
  for (int curve = 0; curve <= 12; ++curve) {
    CSetting const bent{curve, 20, 22000};
    for (double x : {0.0, 0.1, 0.5, 0.9, 1.0}) {
      double const value = ParamNormalizedToValue(frequency, bent, x);
      EXPECT_NEAR(ParamValueToNormalized(frequency, bent, value), x, 1e-9) << curve << " " << x;
    }
  }
}

TEST(ParamNormalizedMapping, ValuesOutsideTheRangeClamp)
{
  CParamInfo gain(Real, "Gain", "dB", "", -24, 24, 0);
  // The limits lie at positions 0.25 and 0.75 of the full range, so x = 1.5 reaches 0.25 + 1.5 *
  // 0.5 = 1, which is 24.
  CSetting const setting{6, -12, 12};
  EXPECT_EQ(ParamValueToNormalized(gain, setting, 20), 1);
  EXPECT_EQ(ParamValueToNormalized(gain, setting, -20), 0);
  EXPECT_EQ(ParamValueToNormalized(gain, setting, std::nan("")), 0);
  // The forward direction does not clamp.
  EXPECT_NEAR(ParamNormalizedToValue(gain, setting, 1.5), 24, 1e-9);
}

TEST(ParamNormalizedMapping, EmptySubRangeDoesNotDivide)
{
  CParamInfo gain(Real, "Gain", "dB", "", 0, 10, 0);
  CSetting const setting{6, 5, 5};
  // With no width the plain distance between positions remains: 0.6 - 0.5 = 0.1.
  EXPECT_NEAR(ParamValueToNormalized(gain, setting, 6), 0.1, 1e-12);
  EXPECT_EQ(ParamNormalizedToValue(gain, setting, 0.7), 5);
}

TEST(ParamNormalizedMapping, BooleanParameterSnaps)
{
  CParamInfo bypass(Boolean, "Bypass", "", "", 0, 1, 0);
  CSetting const setting{6, 0, 1};
  EXPECT_EQ(ParamNormalizedToValue(bypass, setting, 0.4), 0);
  EXPECT_EQ(ParamNormalizedToValue(bypass, setting, 0.6), 1);
  // The value snaps to 1 before it is mapped.
  EXPECT_EQ(ParamValueToNormalized(bypass, setting, 0.6), 1);
}

}  // namespace
