/*
 * Checks how values snap by parameter kind and how linear and logarithmic mappers turn them into
 * positions and back. Snapping is tested on its own first because the mappers build on it: a value
 * snaps before it becomes a position, and a position's result snaps after mapping. Most cases sit
 * in tables whose first field names the row in a failure message. Nothing clamps to the range, so
 * callers have to expect positions below 0 or above 1.
 */
#include "Orchid/DataModel/Objects/LinearPositionMapper.h"
#include "Orchid/DataModel/Objects/LogPositionMapper.h"
#include "Orchid/DataModel/Objects/ParamKind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Orchid::DataModel::Objects;

namespace {

struct SnapCase
{
  char const* what;
  // A plain int, so that kinds outside the enumeration can be tried too.
  int kind;
  // The range serves only the two-valued kinds, which return one of its ends. An integer ignores
  // it: 12.2 in 0 to 10 gives 12.
  double value, min, max;
  double expected;
};

// The halves matter: 2.5 must give 3, where rounding to even would give 2.
SnapCase const kSnapCases[] = {
    {"boolean below half gives min", Boolean, 0.4, 0, 1, 0},
    {"boolean exactly half gives min", Boolean, 0.5, 0, 1, 0},
    {"boolean above half gives max", Boolean, 0.51, 0, 1, 1},
    {"boolean is not clamped to the range", Boolean, 7, 2, 4, 4},
    {"trigger behaves as boolean", Trigger, 0.9, 0, 1, 1},
    {"integer rounds halves away from zero", Integer, 2.5, 0, 10, 3},
    {"integer rounds negative halves away from zero", Integer, -2.5, -10, 10, -3},
    {"integer rounds down below half", Integer, 2.49, 0, 10, 2},
    {"integer is not clamped", Integer, 12.2, 0, 10, 12},
    {"integer zero", Integer, 0, 0, 10, 0},
    {"real is unchanged", Real, 2.49, 0, 10, 2.49},
    {"unknown kind behaves as real", 17, 2.49, 0, 10, 2.49},
    {"negative kind behaves as real", -1, 0.7, 0, 1, 0.7},
};

TEST(ParamKind, SnapsValuesByKind)
{
  for (SnapCase const& c : kSnapCases)
    EXPECT_DOUBLE_EQ(SnapParamValue(c.kind, c.value, c.min, c.max), c.expected) << c.what;
}

TEST(ParamKind, DefaultFormatByKind)
{
  EXPECT_STREQ(DefaultNumberFormat(Boolean), "%.0f");
  EXPECT_STREQ(DefaultNumberFormat(Integer), "%.0f");
  EXPECT_STREQ(DefaultNumberFormat(Real), "%.2f");
  EXPECT_STREQ(DefaultNumberFormat(Trigger), "%.0f");
  // Unknown kinds differ by side here: -5 prints without decimals and 4 with two, although
  // SnapParamValue treats unknown kinds as real.
  EXPECT_STREQ(DefaultNumberFormat(-5), "%.0f");
  EXPECT_STREQ(DefaultNumberFormat(4), "%.2f");
}

struct LinearCase
{
  char const* what;
  int kind;
  double min, max;
  // Input in the first table and expected result in the second, with position in the opposite
  // role.
  double value;
  double position;
};

// The integer row snaps 2.6 to 3 and so gives 0.3, not 0.26. In the inverted row both differences
// are negative: -7.5 / -10 = 0.75.
LinearCase const kValueToPosition[] = {
    {"range start", Real, 20, 16000, 20, 0},
    {"range end", Real, 20, 16000, 16000, 1},
    {"beyond the range is not clamped", Real, 20, 16000, 32000, (32000.0 - 20) / 15980},
    {"empty range uses reciprocal 1", Real, 0, 0, 0, 0},
    {"empty range away from min", Real, 3, 3, 5, 2},
    {"integer value is snapped first", Integer, 0, 10, 2.6, 0.3},
    {"boolean value is snapped first", Boolean, 0, 1, 0.7, 1},
    {"inverted range", Real, 10, 0, 2.5, 0.75},
};

TEST(LinearPositionMapper, MapsValuesToPositions)
{
  for (LinearCase const& c : kValueToPosition) {
    CLinearPositionMapper mapper(c.kind, c.min, c.max);
    EXPECT_NEAR(mapper.ValueToPosition(c.value), c.position, 1e-12) << c.what;
  }
}

// Position 0.26 on 0 to 10 is 2.6, which rounds to 3. A boolean needs more than half, so exactly
// 0.5 still gives the minimum.
LinearCase const kPositionToValue[] = {
    {"boolean half position gives min", Boolean, 0, 1, 0, 0.5},
    {"boolean just above half gives max", Boolean, 0, 1, 1, 0.51},
    {"integer positions round", Integer, 0, 10, 3, 0.26},
    {"real middle", Real, -12, 12, 0, 0.5},
    {"real beyond one is not clamped", Real, 0, 10, 20, 2},
};

TEST(LinearPositionMapper, MapsPositionsToValues)
{
  for (LinearCase const& c : kPositionToValue) {
    CLinearPositionMapper mapper(c.kind, c.min, c.max);
    EXPECT_NEAR(mapper.PositionToValue(c.position), c.value, 1e-12) << c.what;
  }
}

TEST(LinearPositionMapper, RangeSettersKeepTheReciprocal)
{
  CLinearPositionMapper mapper(Real, 0, 4);
  EXPECT_DOUBLE_EQ(mapper.GetReciprocal(), 0.25);
  // The range is empty for a moment, and the reciprocal becomes 1 instead of dividing by zero. The
  // new minimum then makes the width 2 and the reciprocal 0.5.
  mapper.SetMax(0);
  EXPECT_DOUBLE_EQ(mapper.GetReciprocal(), 1);
  mapper.SetMin(-2);
  EXPECT_DOUBLE_EQ(mapper.GetReciprocal(), 0.5);
  EXPECT_DOUBLE_EQ(mapper.ValueToPosition(-1), 0.5);
}

TEST(LinearPositionMapper, CloneKeepsTheSettings)
{
  CLinearPositionMapper mapper(Integer, 0, 10);
  std::unique_ptr<IParamPositionMapper> clone(mapper.Clone());
  // The clone keeps a maximum of 10 and rounds 2.6 to 3, while the original now gives 26.
  mapper.SetMax(100);
  EXPECT_DOUBLE_EQ(clone->PositionToValue(0.26), 3);
  EXPECT_DOUBLE_EQ(mapper.PositionToValue(0.26), 26);
}

TEST(LogPositionMapper, DefaultCoversTheAudibleRange)
{
  CLogPositionMapper mapper;
  EXPECT_EQ(mapper.GetType(), Real);
  EXPECT_NEAR(mapper.PositionToValue(0), 20, 1e-9);
  EXPECT_NEAR(mapper.PositionToValue(1), 22000, 1e-9);
  EXPECT_NEAR(mapper.PositionToValue(0.5), std::sqrt(20.0 * 22000.0), 1e-9);
  EXPECT_NEAR(mapper.ValueToPosition(std::sqrt(20.0 * 22000.0)), 0.5, 1e-12);
  EXPECT_NEAR(mapper.ValueToPosition(20), 0, 1e-12);
  EXPECT_NEAR(mapper.ValueToPosition(22000), 1, 1e-12);
  // Below the range the position goes negative: nothing clamps.
  EXPECT_LT(mapper.ValueToPosition(10), 0);
}

TEST(LogPositionMapper, RoundTripsPositionsAndValues)
{
  CLogPositionMapper mapper;
  // The step is a sixteenth, which a double holds exactly, so the sum reaches 1.0 and the end of
  // the range is tested too.
  for (double p = 0; p <= 1.0; p += 0.0625)
    EXPECT_NEAR(mapper.ValueToPosition(mapper.PositionToValue(p)), p, 1e-12) << p;
  // The tolerance grows with the value, because rounding errors do so on a logarithmic scale.
  for (double v : {20.0, 50.0, 440.0, 1000.0, 8000.0, 22000.0})
    EXPECT_NEAR(mapper.PositionToValue(mapper.ValueToPosition(v)), v, 1e-9 * v) << v;
}

TEST(LogPositionMapper, IntegerKindSnapsBothWays)
{
  CLogPositionMapper mapper(Integer, 1, 1000);
  EXPECT_DOUBLE_EQ(mapper.PositionToValue(0.5), 32);  // sqrt(1000) = 31.62
  // 31.6 snaps to 32 before the logarithm is taken.
  EXPECT_NEAR(mapper.ValueToPosition(31.6), std::log(32.0) / std::log(1000.0), 1e-12);
  // Snapping on the way back removes the rounding error, so whole numbers return exactly.
  for (double v : {1.0, 2.0, 10.0, 999.0})
    EXPECT_DOUBLE_EQ(mapper.PositionToValue(mapper.ValueToPosition(v)), v) << v;
}

TEST(LogPositionMapper, ZeroMinimumMapsOnlyTheMaximum)
{
  // No finite logarithm exists for a ratio to zero, so the mapping becomes a step: the maximum
  // gives 1 and even 99.9 gives 0.
  CLogPositionMapper mapper(Real, 0, 100);
  EXPECT_EQ(mapper.ValueToPosition(100), 1);
  EXPECT_EQ(mapper.ValueToPosition(99.9), 0);
  EXPECT_EQ(mapper.ValueToPosition(0), 0);
}

TEST(LogPositionMapper, CloneMapsTheSame)
{
  CLogPositionMapper mapper;
  std::unique_ptr<IParamPositionMapper> clone(mapper.Clone());
  // Compared in both directions, since a clone has to carry over everything either one uses.
  EXPECT_DOUBLE_EQ(clone->PositionToValue(0.3), mapper.PositionToValue(0.3));
  EXPECT_DOUBLE_EQ(clone->ValueToPosition(1234), mapper.ValueToPosition(1234));
}

}  // namespace
