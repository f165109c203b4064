/*
 * Tests the mapping between a control position, 0 to 1, and a parameter value, with the settings
 * that shape it: step count, zoom and offset, direction, response curve and log scale. A
 * configuration is built on a parameter description and listens to it, so the tests declare the
 * description first and let it outlive the configuration. Counting listeners check which changes
 * notify, and in what order the specific and general events arrive. The mapping cases use ranges
 * small enough to work out by hand.
 */
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Math/MappingFunctions.h"

#include "tests/Orchid/DataModel/Objects/CountingListener.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::DataModel::Controls::CParamViewerConfig;

namespace {

// Some ranges used here, such as 5..6, exclude the default value of 0; the tests that use them do
// not ask for a default position.
CParamInfo MakeInfo(int type, double min, double max, double defaultValue = 0.0)
{
  return CParamInfo(type, "p", nullptr, nullptr, min, max, defaultValue);
}

// An expected count of -1 stands for a continuous parameter, which has no steps.
struct NaturalCountCase
{
  char const* what;
  int type;
  double min, max;
  int expected;
};

TEST(ParamViewerConfig, FreshCountFollowsTheKind)
{
  // An integer range counts both ends, max - min + 1, so -2..2 gives 5. For 0..1e12 the result
  // does not fit an int, and converting such a double is undefined, so the count must stop at the
  // largest int.
  const NaturalCountCase cases[] = {
      {"continuous", Real, 0, 1, -1},
      {"integer 0..10", Integer, 0, 10, 11},
      {"integer -2..2", Integer, -2, 2, 5},
      {"boolean", Boolean, 0, 1, 2},
      {"trigger", Trigger, 0, 1, 2},
      {"unknown kind", 7, 0, 10, -1},
      {"integer with a huge range saturates", Integer, 0, 1e12, std::numeric_limits<int>::max()},
  };
  for (auto const& c : cases) {
    CParamInfo info = MakeInfo(c.type, c.min, c.max);
    CParamViewerConfig config(info);
    EXPECT_EQ(c.expected, config.GetPositionsCount()) << c.what;
  }
}

// The minimum is 0 in all cases. An event is expected when the stored count differs from the one
// the configuration started with, whatever was requested.
struct SetCountCase
{
  char const* what;
  int type;
  double max;
  int request;
  int stored;
  int changedEvents;
};

TEST(ParamViewerConfig, SetPositionsCountIsLimitedByTheKind)
{
  // Requests are limited first and compared afterwards. For integer 0..10, both -5 and 100 end at
  // 11, which is already stored, so no event follows. Zero on a continuous parameter becomes 1,
  // which differs from -1 and notifies once.
  const SetCountCase cases[] = {
      {"zero stores one", Real, 1, 0, 1, 1},
      {"negative on integer gives the natural count", Integer, 10, -5, 11, 0},
      {"above the natural count is capped", Integer, 10, 100, 11, 0},
      {"below the natural count is kept", Integer, 10, 5, 5, 1},
      {"continuous takes any count", Real, 1, 100, 100, 1},
      {"continuous negative is -1", Real, 1, -5, -1, 0},
      {"two-state caps at 2", Boolean, 1, 3, 2, 0},
      {"unknown kind is always continuous", 9, 10, 4, -1, 0},
  };
  for (auto const& c : cases) {
    CParamInfo info = MakeInfo(c.type, 0, c.max);
    CParamViewerConfig config(info);
    CCountingListener changed(config.GetChangedEvents());
    config.SetPositionsCount(c.request);
    EXPECT_EQ(c.stored, config.GetPositionsCount()) << c.what;
    EXPECT_EQ(c.changedEvents, changed.count) << c.what;
  }
}

TEST(ParamViewerConfig, ZoomBelowOneBecomesOneAndStillNotifies)
{
  CParamInfo info = MakeInfo(Real, 0, 1);
  CParamViewerConfig config(info);
  std::vector<std::string> order;
  // Both callbacks write to one list, which fixes the order: the specific event comes before the
  // general one.
  CCountingListener zoom(config.GetZoomChangedEvents(), [&] { order.push_back("zoom"); });
  CCountingListener changed(config.GetChangedEvents(), [&] { order.push_back("changed"); });

  config.SetZoom(0.5);
  EXPECT_EQ(1.0, config.GetZoom());
  EXPECT_EQ((std::vector<std::string>{"zoom", "changed"}), order);

  // The request is compared before it is raised to 1.0, so repeating 0.5 notifies again, while
  // asking for 1.0 itself is silent.
  config.SetZoom(0.5);  // differs from the stored 1.0
  EXPECT_EQ(2, zoom.count);
  config.SetZoom(1.0);
  EXPECT_EQ(2, zoom.count);

  // Neither NaN nor infinity may end up as the stored zoom. The visible window is 1/zoom wide, so
  // infinity would shrink it to nothing.
  config.SetZoom(std::nan(""));
  EXPECT_EQ(1.0, config.GetZoom());
  config.SetZoom(std::numeric_limits<double>::infinity());
  EXPECT_EQ(1.0, config.GetZoom());
}

TEST(ParamViewerConfig, OffsetIgnoresRepeatsAndNonFiniteValues)
{
  CParamInfo info = MakeInfo(Real, 0, 1);
  CParamViewerConfig config(info);
  CCountingListener offset(config.GetOffsetChangedEvents());
  CCountingListener changed(config.GetChangedEvents());
  config.SetOffset(0.5);
  config.SetOffset(0.5);
  // NaN compares unequal even to itself, so a check for repeats alone would let it through.
  config.SetOffset(std::nan(""));
  config.SetOffset(-std::numeric_limits<double>::infinity());
  EXPECT_EQ(0.5, config.GetOffset());
  EXPECT_EQ(1, offset.count);
  EXPECT_EQ(1, changed.count);
}

TEST(ParamViewerConfig, ZoomWindowMapsBothWays)
{
  CParamInfo info = MakeInfo(Real, 0, 1);
  CParamViewerConfig config(info);
  // Zoom 2 shows half of the range, here 0.25 to 0.75. A raw position is (value - 0.25) / 0.5, so
  // value 0 gives -0.5 and value 1 gives 1.5.
  config.SetZoom(2.0);
  config.SetOffset(0.5);
  EXPECT_DOUBLE_EQ(0.25, config.PositionToValue(0.0));
  EXPECT_DOUBLE_EQ(0.75, config.PositionToValue(1.0));
  EXPECT_DOUBLE_EQ(0.0, config.ValueToPosition(0.25, false));
  EXPECT_DOUBLE_EQ(1.0, config.ValueToPosition(0.75, false));
  // Outside the window: raw positions leave [0, 1], clamped ones do not.
  EXPECT_DOUBLE_EQ(-0.5, config.ValueToPosition(0.0, false));
  EXPECT_DOUBLE_EQ(1.5, config.ValueToPosition(1.0, false));
  EXPECT_EQ(0.0, config.ValueToPosition(0.0, true));
  EXPECT_EQ(1.0, config.ValueToPosition(1.0, true));
}

TEST(ParamViewerConfig, PositionsOverTheVisibleWindow)
{
  CParamInfo info = MakeInfo(Real, 0, 1);
  CParamViewerConfig config(info);
  config.SetPositionsCount(11);
  // With this off, the 11 steps apply to the visible window and the whole range gets more of them:
  // (11 - 1) * 2 + 1 = 21.
  config.SetZoomPositions(false);
  config.SetZoom(2.0);
  EXPECT_EQ(21, config.GetPositionsCount());
  EXPECT_DOUBLE_EQ(11.0, config.GetVisiblePositions());

  // Now the 11 steps span the whole range, and the window at zoom 2 holds (11 - 1) / 2 + 1 = 6 of
  // them.
  config.SetZoomPositions(true);
  EXPECT_EQ(11, config.GetPositionsCount());
  EXPECT_DOUBLE_EQ(6.0, config.GetVisiblePositions());

  // A continuous parameter has no steps to scale, so the negative marker must survive the zoom
  // instead of being multiplied into a count.
  CParamViewerConfig continuous(info);
  continuous.SetZoomPositions(false);
  continuous.SetZoom(2.0);
  EXPECT_LT(continuous.GetPositionsCount(), 0);
  EXPECT_EQ(-1.0, continuous.GetVisiblePositions());
}

TEST(ParamViewerConfig, ReversedIntegerRunsFromMaxToMin)
{
  CParamInfo info = MakeInfo(Integer, 0, 10);
  CParamViewerConfig config(info);
  std::vector<std::string> order;
  CCountingListener reversed(config.GetReverseChangedEvents(), [&] { order.push_back("reverse"); });
  CCountingListener changed(config.GetChangedEvents(), [&] { order.push_back("changed"); });
  config.SetReverse(true);
  // The repeated call changes nothing and must stay silent; the list below holds one pair of
  // events, not two.
  config.SetReverse(true);
  EXPECT_TRUE(config.IsReverse());
  EXPECT_EQ((std::vector<std::string>{"reverse", "changed"}), order);

  EXPECT_EQ(10.0, config.PositionToValue(0.0));
  EXPECT_EQ(0.0, config.PositionToValue(1.0));
  // Reversed, the value is 10 - 0.3 * 10 = 7, and the way back is (10 - 7) / 10 = 0.3.
  EXPECT_EQ(7.0, config.PositionToValue(0.3));
  // The low and high ends here are ends of the control, not of the value: they stay at 0 and 1
  // although position 0 now gives the maximum.
  EXPECT_EQ(0.0, config.GetLowEndPosition(true));
  EXPECT_EQ(1.0, config.GetHighEndPosition(true));
  EXPECT_DOUBLE_EQ(0.3, config.ValueToPosition(7.0, true));
}

TEST(ParamViewerConfig, PositionsSnapToTheNearestStep)
{
  CParamInfo info = MakeInfo(Real, 0, 1);
  CParamViewerConfig config(info);
  // Five positions leave four gaps. 0.3 / 0.25 = 1.2 rounds to step 1, 0.4 / 0.25 = 1.6 to step 2,
  // and 0.7 / 0.25 = 2.8 to step 3.
  config.SetPositionsCount(5);  // steps of 0.25
  EXPECT_DOUBLE_EQ(0.25, config.PositionToValue(0.3));
  EXPECT_DOUBLE_EQ(0.5, config.PositionToValue(0.4));
  EXPECT_DOUBLE_EQ(0.75, config.ValueToPosition(0.7, true));

  // One position leaves no gap, so a step width of 1 / (count - 1) would divide by zero.
  // Everything maps to the start instead.
  config.SetPositionsCount(1);
  EXPECT_EQ(0.0, config.PositionToValue(0.9));
  EXPECT_EQ(0.0, config.ValueToPosition(0.9, true));
}

TEST(ParamViewerConfig, TwoStateSwitchesAtHalfway)
{
  CParamInfo info = MakeInfo(Boolean, 0, 1);
  CParamViewerConfig config(info);
  // Exactly 0.5 belongs to the upper state.
  const struct
  {
    double position;
    double value;
  } cases[] = {{0.0, 0}, {0.3, 0}, {0.49, 0}, {0.5, 1}, {0.8, 1}, {1.0, 1}};
  for (auto const& c : cases)
    EXPECT_EQ(c.value, config.PositionToValue(c.position)) << c.position;
}

TEST(ParamViewerConfig, TwoStateRangesOffZeroSnapAboutTheirMiddle)
{
  // The two positions give min or max; snapping about the middle of the range keeps them there
  // (about half the span, 5..6 read 6 everywhere and -1..1 read -1 at the top).
  const struct
  {
    int type;
    double min, max;
    double position;
    double expected;
  } cases[] = {
      {Boolean, 5, 6, 0.0, 5},   {Boolean, 5, 6, 0.4, 5},  {Boolean, 5, 6, 0.6, 6},   {Boolean, 5, 6, 1.0, 6},
      {Boolean, -1, 1, 0.0, -1}, {Boolean, -1, 1, 1.0, 1}, {Trigger, -1, 1, 0.4, -1}, {Trigger, -1, 1, 0.6, 1},
      {Boolean, 0, 1, 0.4, 0},   {Boolean, 0, 1, 0.6, 1},
  };
  for (auto const& c : cases) {
    CParamInfo info = MakeInfo(c.type, c.min, c.max);
    CParamViewerConfig config(info);
    // Turns to the linear mapping, where the range matters: 5..6 at 0.4 reads 5.4, below the
    // middle of 5.5, and so gives 5.
    config.SetUseParameterCurve(false);
    EXPECT_EQ(c.expected, config.PositionToValue(c.position)) << c.min << ".." << c.max << " at " << c.position;
  }
}

TEST(ParamViewerConfig, IntegerValuesRoundHalfAwayFromZero)
{
  // Position 0.5 bent by the square response reads a quarter of the range: a half-way value.
  const struct
  {
    double min, max;
    // A quarter of -5..5 is -2.5 and must give -3; rounding half up would give -2. For 0..10 the
    // value is 2.5 and gives 3, where rounding half to even would give 2.
    double expected;
  } cases[] = {{-5, 5, -3}, {0, 10, 3}};
  for (auto const& c : cases) {
    CParamInfo info = MakeInfo(Integer, c.min, c.max);
    CParamViewerConfig config(info);
    config.SetUseParameterCurve(false);
    config.SetResponseCurve(Orchid::Math::eParamValueCurveSquare);
    EXPECT_EQ(c.expected, config.PositionToValue(0.5)) << c.min;
  }
}

TEST(ParamViewerConfig, ResponseCurvesBendBothDirections)
{
  CParamInfo info = MakeInfo(Real, 0, 1);
  CParamViewerConfig config(info);
  CCountingListener changed(config.GetChangedEvents());

  // The curve is applied from position to value and its inverse on the way back: the root of 0.25
  // is 0.5, and 0.5 returns to 0.25.
  config.SetResponseCurve(Orchid::Math::eParamValueCurveSquareRoot);
  EXPECT_DOUBLE_EQ(0.5, config.PositionToValue(0.25));
  EXPECT_DOUBLE_EQ(0.25, config.ValueToPosition(0.5, true));

  config.SetResponseCurve(Orchid::Math::eParamValueCurveSquare);
  EXPECT_DOUBLE_EQ(0.25, config.PositionToValue(0.5));
  EXPECT_DOUBLE_EQ(0.5, config.ValueToPosition(0.25, true));

  // The curve is log2(1 + position), which keeps 0 at 0 and 1 at 1.
  config.SetResponseCurve(Orchid::Math::eParamValueCurveLog);
  EXPECT_DOUBLE_EQ(std::log2(1.5), config.PositionToValue(0.5));

  // These indices all give a straight response, so 0.3 passes through unchanged; the missing
  // functions set below behave the same way.
  for (int index : {3, 6, 9, 13, -1}) {
    config.SetResponseCurve(index);
    EXPECT_DOUBLE_EQ(0.3, config.PositionToValue(0.3)) << index;
  }
  config.SetResponseFunctions(nullptr, nullptr);
  EXPECT_DOUBLE_EQ(0.3, config.ValueToPosition(0.3, true));
  // Three named curves, five indices and one pair of null functions make 9, even though the last
  // six settings give the same straight response.
  EXPECT_EQ(9, changed.count);  // every call notifies, without comparing
}

TEST(ParamViewerConfig, RangeMappingPrecedence)
{
  // A mapper that is not linear tells the parameter curve apart from the linear mapping.
  CParamInfo info = MakeInfo(Real, 1, 100);
  // The formulas are written for the range 1..100 and are inverses of each other. The mapper has
  // no state, so a new object is a full copy.
  struct CSquareMapper : IParamPositionMapper
  {
    double ValueToPosition(double v) const override { return std::sqrt((v - 1) / 99); }
    double PositionToValue(double p) const override { return 1 + 99 * p * p; }
    IParamPositionMapper* Clone() const override { return new CSquareMapper; }
  };
  info.SetPositionMapper(new CSquareMapper, true);
  CParamViewerConfig config(info);
  EXPECT_DOUBLE_EQ(1 + 99 * 0.25, config.PositionToValue(0.5));

  // Without the parameter's mapper the range is linear: 1 + 99 * 0.5 = 50.5, against 25.75 through
  // the mapper.
  config.SetUseParameterCurve(false);
  EXPECT_DOUBLE_EQ(50.5, config.PositionToValue(0.5));

  config.SetUseParameterCurve(true);
  // On a log scale the middle of 1..100 is the geometric mean, sqrt(1 * 100) = 10.
  config.SetLogScale(true);  // wins over the parameter curve
  EXPECT_DOUBLE_EQ(10.0, config.PositionToValue(0.5));
  EXPECT_DOUBLE_EQ(0.5, config.ValueToPosition(10.0, true));
}

TEST(ParamViewerConfig, DegenerateLogRangesGiveTheStart)
{
  // A log scale needs both ends above zero and apart. A minimum of 0 has no finite logarithm, a
  // negative one has none at all, and 5..5 would divide by log(5/5) = 0.
  const struct
  {
    char const* what;
    double min, max;
  } cases[] = {{"min 0", 0, 10}, {"crossing zero", -1, 1}, {"empty", 5, 5}};
  for (auto const& c : cases) {
    CParamInfo info = MakeInfo(Real, c.min, c.max);
    CParamViewerConfig config(info);
    config.SetLogScale(true);
    for (double v : {c.min, c.max, 0.5 * (c.min + c.max)}) {
      // Asks for the raw position, so the 0 must come from the mapping itself and not from
      // clamping a bad result.
      const double p = config.ValueToPosition(v, false);
      EXPECT_EQ(0.0, p) << c.what << " at " << v;
    }
    EXPECT_FALSE(std::isnan(config.PositionToValue(0.5))) << c.what;
  }
}

TEST(ParamViewerConfig, EmptyLinearRangeStaysFinite)
{
  CParamInfo info = MakeInfo(Real, 3, 3);
  CParamViewerConfig config(info);
  // The linear inverse would be (3 - 3) / (3 - 3), which is NaN, so an empty range needs its own
  // answer of 0.
  config.SetUseParameterCurve(false);
  EXPECT_EQ(3.0, config.PositionToValue(0.7));
  EXPECT_EQ(0.0, config.ValueToPosition(3.0, true));
}

TEST(ParamViewerConfig, ClampTurnsNaNIntoTheStart)
{
  CParamInfo info = MakeInfo(Real, 0, 1);
  CParamViewerConfig config(info);
  config.SetUseParameterCurve(false);
  // Every ordered comparison with NaN is false, so a clamp that just tests for below 0 and above 1
  // would return NaN.
  EXPECT_EQ(0.0, config.ValueToPosition(std::nan(""), true));
}

TEST(ParamViewerConfig, FollowsChangesOfTheDescription)
{
  CParamInfo info = MakeInfo(Integer, 0, 10);
  CParamViewerConfig config(info);
  CCountingListener changed(config.GetChangedEvents());

  info.SetMaxValue(4);  // the stored 11 exceeds the new natural count
  EXPECT_EQ(5, config.GetPositionsCount());
  // Lowering the count from 11 to 5 and the change of range are reported together as one event.
  EXPECT_EQ(1, changed.count);
  EXPECT_DOUBLE_EQ(0.5, config.ValueToPosition(2.0, true));

  // A count below the natural one is a chosen setting. Widening the range to 21 values leaves it
  // at 3.
  config.SetPositionsCount(3);
  info.SetMaxValue(20);
  EXPECT_EQ(3, config.GetPositionsCount());
}

TEST(ParamViewerConfig, ConnectFollowsAnotherDescriptionAndKeepsTheSettings)
{
  CParamInfo first = MakeInfo(Real, 0, 1);
  CParamInfo second = MakeInfo(Integer, 0, 4, 2);
  CParamViewerConfig config(first);
  config.SetZoom(2.0);
  config.SetReverse(true);
  CCountingListener infoChanged(config.GetParamInfoChangedEvents());

  config.Connect(second);
  EXPECT_EQ(&second, config.GetParamInfo());
  EXPECT_EQ(1, infoChanged.count);
  // The count is taken from the new kind, 0..4 giving 5 in place of the continuous -1, while zoom
  // and direction carry over.
  EXPECT_EQ(5, config.GetPositionsCount());
  EXPECT_EQ(2.0, config.GetZoom());
  EXPECT_TRUE(config.IsReverse());

  CCountingListener changed(config.GetChangedEvents());
  first.SetMaxValue(7);  // no longer followed
  EXPECT_EQ(0, changed.count);
  // The natural count rises to 7 but the stored 5 is not raised with it. The event is still due
  // because the mapping has a new range.
  second.SetMaxValue(6);  // the stored 5 stays within the new natural count
  EXPECT_EQ(1, changed.count);
  EXPECT_EQ(5, config.GetPositionsCount());
}

TEST(ParamViewerConfig, ResetAndDefaultPositions)
{
  CParamInfo info = MakeInfo(Integer, 0, 10, 5);
  CParamViewerConfig config(info);
  config.SetPositionsCount(3);
  // Drops the chosen 3 and returns to the natural count of the range.
  config.ResetPositionsCount();
  EXPECT_EQ(11, config.GetPositionsCount());
  EXPECT_DOUBLE_EQ(0.5, config.GetDefaultPosition(true));
}

TEST(ParamViewerConfig, DestructionLeavesTheDescription)
{
  CParamInfo info = MakeInfo(Real, 0, 1);
  // The listener count is read from the concrete event provider, so the interface pointer has to
  // be cast; the assertion guards the calls that follow.
  auto* events = dynamic_cast<Orchid::Core::CEventProvider*>(info.GetChangedEvents());
  ASSERT_NE(nullptr, events);
  // Counts are compared with this starting number, so the test does not depend on how many
  // listeners a description has of its own.
  const int before = events->CountListeners();
  {
    CParamViewerConfig config(info);
    EXPECT_EQ(before + 1, events->CountListeners());
  }
  EXPECT_EQ(before, events->CountListeners());
  info.SetMaxValue(2);  // would reach a destroyed listener
}

}  // namespace
