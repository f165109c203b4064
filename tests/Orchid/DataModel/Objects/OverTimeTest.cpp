// Values over time and values read off curves and surfaces.
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/CaptureCurveValueParam.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "Orchid/DataModel/Objects/CaptureSurfaceFromCurveOverTime.h"
#include "Orchid/DataModel/Objects/CurveFromParamOverTime.h"
#include "Orchid/DataModel/Objects/OverTimeHistory.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/Function.h"
#include "Orchid/System/ThreadInvoker.h"

#include "CountingListener.h"
#include "tests/Orchid/System/FakeTimerProvider.h"
#include "win32/Time.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Orchid::DataModel;
using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using testing_support::CFakeTimerProvider;

namespace {

// Nanoseconds at namespace scope, because the clock source is a plain function that cannot capture
// the fixture.
std::atomic<LONGLONG> fakeNow{0};
LONGLONG FakeClock() { return fakeNow.load(); }

struct OverTimeFixture : ::testing::Test
{
  OverTimeFixture()
  {
    // Reset before the clock is installed, so no test starts at the time the previous one reached.
    fakeNow = 0;
    PlatformSetClockSource(&FakeClock);
    param.info.SetMaxValue(10.0);
    param.info.SetDefaultValue(4.0);
  }
  ~OverTimeFixture() override { PlatformSetClockSource(nullptr); }
  void AdvanceAndTick(int milliseconds)
  {
    // Time moves before the timers fire, so the sample taken in a tick belongs to the new moment.
    // 50 ms adds 50,000,000 ns.
    fakeNow += static_cast<LONGLONG>(milliseconds) * 1000000;
    timers.TickAll();
  }

  // The histories are locals of the test bodies, so the timers and the parameter they point to
  // outlive them.
  CFakeTimerProvider timers;
  CCaptureParam param;
};

using CurveFromParamOverTimeTest = OverTimeFixture;

TEST_F(CurveFromParamOverTimeTest, DefaultsGiveCapacityAndTimeAxis)
{
  // Ten seconds at one point per 50 ms, the step these tests tick by, need 200 points, and 256 is
  // the next power of two.
  CCurveFromParamOverTime history(&param, &timers);
  EXPECT_EQ(history.GetHistory().GetCapacity(), 256);
  IConstParamInfo const* x = history.GetInfo()->GetXInfo();
  EXPECT_STREQ(x->GetName(), "time");
  EXPECT_STREQ(x->GetUnit(), "s");
  EXPECT_DOUBLE_EQ(x->GetMinValue(), -10.0);
  EXPECT_DOUBLE_EQ(x->GetMaxValue(), 0.0);
  EXPECT_DOUBLE_EQ(history.GetInfo()->GetYInfo()->GetMaxValue(), 10.0);
  EXPECT_FALSE(history.IsCaptured());

  // Half the duration needs 100 points, which round up to 128, and the start of the time axis
  // moves along to -5 s.
  history.SetDuration(5000);
  EXPECT_EQ(history.GetHistory().GetCapacity(), 128);
  EXPECT_DOUBLE_EQ(history.GetInfo()->GetXInfo()->GetMinValue(), -5.0);
  // The duration is returned as it was set and not stretched to what the rounded ring could hold.
  history.SetDuration(1234);
  EXPECT_EQ(history.GetDuration(), 1234);
}

TEST_F(CurveFromParamOverTimeTest, PeriodsAndCapacitiesAreBounded)
{
  CCurveFromParamOverTime history(&param, &timers);
  struct Case
  {
    int period;
    int durationMs;
    // The period expected both at the timer provider and from GetRefreshTime: 0 and -5 are both
    // raised to 1 ms.
    int registered;
    int capacity;
  } const cases[] = {
      {0, 10000, 1, 16384},                                 // 10000 points, rounded up by the history
      {-5, 10000, 1, 16384},       {1, 3600000, 1, 65536},  // an hour at 1 ms: held at the maximum
      {50, 2000000000, 50, 65536}, {50, -5000, 50, 1},      // no points asked: the history's smallest ring
  };
  for (Case const& c : cases) {
    // One history runs through all rows, so each starts from the state the last one left. Capacity
    // depends on duration and period together and is checked only once both are set.
    history.SetDuration(c.durationMs);
    history.SetRefreshTime(c.period);
    // A new period must replace the old timer and not add a second one. The lookups through
    // begin() rely on there being exactly one.
    ASSERT_EQ(timers.periods.size(), 1u);
    EXPECT_EQ(timers.periods.begin()->second, c.registered) << c.period;
    EXPECT_EQ(history.GetRefreshTime(), c.registered) << c.period;
    EXPECT_EQ(history.GetHistory().GetCapacity(), c.capacity) << c.period << " " << c.durationMs;
  }
  // Converting a double this large to an integer is undefined, so the bound has to be applied
  // while the number is still a double.
  EXPECT_EQ(ClampOverTimeCapacity(1e300), kMaxOverTimeCapacity);
}

TEST_F(CurveFromParamOverTimeTest, SamplesOnTicksAndPausesWithoutStoppingTheClock)
{
  CCurveFromParamOverTime history(&param, &timers);
  CCountingListener changed(history.GetValueChangedEvents());
  // Setting the parameter raises no event on the history. The two notifications counted below come
  // from the two ticks.
  param.SetValue(1.0);
  AdvanceAndTick(50);
  param.SetValue(3.0);
  AdvanceAndTick(50);
  EXPECT_EQ(history.GetHistory().GetPointsCount(), 2);
  EXPECT_EQ(changed.count, 2);
  EXPECT_DOUBLE_EQ(history.GetValue().Evaluate(0.0), 3.0);
  // Halfway between the samples 1.0 at -0.05 s and 3.0 at 0 s, so linear interpolation gives 2.0.
  EXPECT_NEAR(history.GetValue().Evaluate(-0.025), 2.0, 1e-6);

  // A paused tick neither stores a point nor notifies, yet the clock runs on. The next sample
  // therefore lies 100 ms after the last, and -0.05 s falls midway between 3.0 and 5.0. Had the
  // pause stopped time, that spot would read 3.0.
  history.SetPaused(true);
  AdvanceAndTick(50);
  EXPECT_EQ(history.GetHistory().GetPointsCount(), 2);
  EXPECT_EQ(changed.count, 2);
  history.SetPaused(false);
  param.SetValue(5.0);
  AdvanceAndTick(50);
  EXPECT_EQ(history.GetHistory().GetPointsCount(), 3);
  EXPECT_NEAR(history.GetValue().Evaluate(-0.05), 4.0, 1e-6) << "the paused gap stays in the history";

  // Disconnecting stops the sampling but keeps the three points. The value before the oldest point
  // is now 0.0 and not the parameter's default of 4.0.
  history.Disconnect();
  AdvanceAndTick(50);
  EXPECT_EQ(history.GetHistory().GetPointsCount(), 3);
  EXPECT_DOUBLE_EQ(history.GetValue().Evaluate(-100.0), 0.0) << "before the oldest point: the new default";
}

using SurfaceOverTimeTest = OverTimeFixture;

TEST_F(SurfaceOverTimeTest, SamplesCurvesAndDescribesItsAxes)
{
  CCaptureCurve curve;
  // Time takes the surface's x axis, so the curve's x description moves to y and its y description
  // to z.
  curve.info.XInfo().SetMaxValue(20.0);
  curve.info.YInfo().SetMaxValue(30.0);
  curve.info.YInfo().SetDefaultValue(7.0);
  CCaptureSurfaceFromCurveOverTime history(&curve, &timers);
  EXPECT_EQ(history.GetHistory().GetCapacity(), 128);
  EXPECT_EQ(history.GetInfo()->GetYInfo()->GetMaxValue(), 20.0);
  EXPECT_EQ(history.GetInfo()->GetZInfo()->GetMaxValue(), 30.0);
  EXPECT_DOUBLE_EQ(history.GetValue().Evaluate(-1.0, 3.0), 7.0) << "empty history: the y default";

  curve.SetValue(Orchid::Math::CConstantFunction(2.0));
  AdvanceAndTick(100);
  AdvanceAndTick(100);
  EXPECT_EQ(history.GetHistory().GetPointsCount(), 2);
  // The first argument is time, with 0.0 as the newest sample, and the second is the x of the
  // sampled curve.
  EXPECT_DOUBLE_EQ(history.GetValue().Evaluate(0.0, 5.0), 2.0);

  history.SetRefreshTime(0);
  EXPECT_EQ(history.GetRefreshTime(), 1);
  EXPECT_EQ(timers.periods.begin()->second, 1);
}

TEST(CaptureCurveValueParamTest, ReadsTheCurveAtXAndBracketsCaptures)
{
  CCaptureCurve curve;
  curve.SetValue(Orchid::Math::TFunction<&Orchid::Math::FunctionsLibrary::Square>());
  curve.info.YInfo().SetName("level");
  curve.info.YInfo().SetDefaultValue(-1.0);
  CCaptureParam x;
  x.info.SetMaxValue(10.0);
  // The value is the curve taken at x, so the square of 3 gives 9. Its name comes from the curve's
  // y axis.
  x.SetValue(3.0);
  CCaptureCurveValueParam value(&curve, &x);
  EXPECT_DOUBLE_EQ(value.GetValue(), 9.0);
  EXPECT_STREQ(value.GetInfo()->GetName(), "level");

  CCountingListener changed(value.GetValueChangedEvents());
  x.SetValue(2.0);
  EXPECT_EQ(changed.count, 1);
  EXPECT_DOUBLE_EQ(value.GetValue(), 4.0);

  CCountingListener begun(value.GetBeginCaptureEvents());
  CCountingListener ended(value.GetEndCaptureEvents());
  // The two captures overlap on purpose. The value counts as captured from the first begin to the
  // last end, so it raises one begin and one end event although two sources were captured.
  x.BeginCapture();
  curve.BeginCapture();
  x.EndCapture();
  EXPECT_TRUE(value.IsCaptured());
  curve.EndCapture();
  EXPECT_EQ(begun.count, 1);
  EXPECT_EQ(ended.count, 1);
  EXPECT_FALSE(value.IsCaptured());

  // The description follows the curve's y axis live, so a later rename shows through.
  curve.info.YInfo().SetName("renamed");
  EXPECT_STREQ(value.GetInfo()->GetName(), "renamed");
  // Without a curve the value falls back to -1.0, the y default of the curve just removed.
  value.SetCurve(nullptr);
  EXPECT_DOUBLE_EQ(value.GetValue(), -1.0);
}

TEST(CaptureSurfaceValueParamTest, ReadsTheSurfaceAtXAndY)
{
  CCaptureSurface surface;  // the average of x and y
  CCaptureParam x, y;
  x.info.SetMaxValue(10.0);
  y.info.SetMaxValue(10.0);
  x.SetValue(2.0);
  y.SetValue(6.0);
  CCaptureSurfaceValueParam value(&surface, &x, &y);
  EXPECT_DOUBLE_EQ(value.GetValue(), 4.0);
  CCountingListener changed(value.GetValueChangedEvents());
  // Either source notifies once. The constant surface then ignores x and y, so the value is 1.0
  // whatever y holds.
  y.SetValue(8.0);
  surface.SetValue(Orchid::Math::CConstantBinaryFunction(1.0));
  EXPECT_EQ(changed.count, 2);
  EXPECT_DOUBLE_EQ(value.GetValue(), 1.0);
  value.Disconnect();
  EXPECT_DOUBLE_EQ(value.GetValue(), 0.0);
}

TEST(CaptureSurfaceValueParamTest, OneParameterBoundToBothArguments)
{
  CCaptureSurface surface;
  CCaptureParam xy, other;
  xy.info.SetMaxValue(10.0);
  other.info.SetMaxValue(10.0);
  CCaptureSurfaceValueParam value(&surface, &xy, &xy);
  CCountingListener changed(value.GetValueChangedEvents());
  // Moving x to another parameter must drop only x's link to xy. Removing every link to it would
  // leave y deaf to the change below. With other at 0 and xy at 4 the average is 2.
  value.SetX(&other);
  xy.SetValue(4.0);
  EXPECT_EQ(changed.count, 1) << "y still follows the shared parameter";
  EXPECT_DOUBLE_EQ(value.GetValue(), 2.0);
}

}  // namespace
