// Time links, animators and connections, stepped with the injectable clock and a timer that
// ticks when the test says so.
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureParamAnimation.h"
#include "Orchid/DataModel/Objects/CaptureParamConnection.h"
#include "Orchid/DataModel/Objects/CaptureParamTimeLink.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/MappingFunctions.h"
#include "Orchid/System/ThreadInvoker.h"

#include "CountingListener.h"
#include "tests/Orchid/System/FakeTimerProvider.h"
#include "win32/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <vector>

using namespace Orchid::DataModel;
using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using testing_support::CFakeTimerProvider;

namespace {

// The clock source is a plain function pointer and cannot carry state, so the current time sits at
// namespace scope, counted in nanoseconds.
std::atomic<LONGLONG> fakeNow{0};
LONGLONG FakeClock() { return fakeNow.load(); }

// Puts the fake clock in place before a test body creates anything and takes it out afterwards.
// Time stands still unless a test advances it, so the expected values are exact. The timer
// provider belongs to the fixture and therefore outlives the links and animators that tests create
// on it.
struct ClockFixture : ::testing::Test
{
  ClockFixture()
  {
    fakeNow = 1000000;
    PlatformSetClockSource(&FakeClock);
  }
  ~ClockFixture() override { PlatformSetClockSource(nullptr); }

  // The counter runs at nanoseconds.
  void Advance(int milliseconds) { fakeNow += static_cast<LONGLONG>(milliseconds) * 1000000; }
  void AdvanceAndTick(int milliseconds)
  {
    // The clock moves before the timers tick, because the tick works out its position from the
    // current time; the other way round, each step would lag by one interval.
    Advance(milliseconds);
    timers.TickAll();
  }

  CFakeTimerProvider timers;
};

void SetRange(CCaptureParam& param, double min, double max)
{
  param.info.SetMinValue(min);
  param.info.SetMaxValue(max);
}

using TimeLinkTest = ClockFixture;

TEST_F(TimeLinkTest, MovesTheTargetInAStraightLineAndLandsOnTheEnd)
{
  CCaptureParam source, target;
  SetRange(source, 0, 20);
  SetRange(target, 0, 10);
  CCaptureParamTimeLink link(&timers);
  EXPECT_EQ(link.GetRefreshTime(), 50);
  link.SetEnabled(true);
  link.SetSource(&source);
  link.SetTarget(&target);

  std::vector<double> steps;
  // Attached after the set-up, so that only animated steps are recorded.
  CCountingListener moved(target.GetValueChangedEvents(), [&] { steps.push_back(target.GetValue()); });
  source.SetValue(15);  // beyond the target's range: the end is its maximum
  EXPECT_TRUE(link.IsRunning());
  EXPECT_EQ(link.GetEndValue(), 10.0);
  // One tick more than needed: a run takes 250 ms by default, so each 50 ms covers a fifth of the
  // way from 0 to 10, which is 2. The sixth tick must add no step.
  for (int i = 0; i < 6; ++i)
    AdvanceAndTick(50);
  EXPECT_EQ(steps, (std::vector<double>{2, 4, 6, 8, 10}));
  EXPECT_FALSE(link.IsRunning());
}

TEST_F(TimeLinkTest, LateTicksJumpToWhereTheElapsedTimeSays)
{
  CCaptureParam source, target;
  SetRange(source, 0, 10);
  SetRange(target, 0, 10);
  CCaptureParamTimeLink link(&timers);
  link.SetEnabled(true);
  link.SetSource(&source);
  link.SetTarget(&target);
  source.SetValue(10);
  // A single tick stands for four missed ones: 200 of 250 ms gives 0.8 of the way, so 8. At 700 ms
  // in total the fraction is held at the end, and the target does not run past 10.
  AdvanceAndTick(200);
  EXPECT_DOUBLE_EQ(target.GetValue(), 8.0);
  AdvanceAndTick(500);
  EXPECT_DOUBLE_EQ(target.GetValue(), 10.0);
}

TEST_F(TimeLinkTest, ADurationOfZeroJumpsAtOnceAndAnEqualTargetDoesNotRun)
{
  CCaptureParam source, target;
  SetRange(source, 0, 10);
  SetRange(target, 0, 10);
  CCaptureParamTimeLink link(&timers);
  link.SetDuration(0);
  link.SetEnabled(true);
  link.SetSource(&source);
  link.SetTarget(&target);
  source.SetValue(7);
  EXPECT_EQ(target.GetValue(), 7.0);
  EXPECT_FALSE(link.IsRunning());

  link.SetDuration(250);
  // Moves the target directly, without the link, so that the source's next value is one the target
  // already has.
  target.SetValue(3);
  source.SetValue(3);
  EXPECT_FALSE(link.IsRunning()) << "nothing to animate";
}

TEST_F(TimeLinkTest, TheTargetsCaptureEndsAfterTheLastStep)
{
  CCaptureParam source, target;
  SetRange(source, 0, 10);
  SetRange(target, 0, 10);
  CCaptureParamTimeLink link(&timers);
  link.SetEnabled(true);
  link.SetSource(&source);
  link.SetTarget(&target);
  source.BeginCapture();
  EXPECT_TRUE(target.IsCaptured());
  source.SetValue(10);
  source.EndCapture();
  // The source's end is held back while the animation runs, so the target's later steps still
  // belong to the gesture.
  EXPECT_TRUE(target.IsCaptured()) << "still moving";
  AdvanceAndTick(100);
  EXPECT_TRUE(target.IsCaptured());
  // Now 300 ms have passed in all, which is beyond the 250 ms run: the last step is made and the
  // waiting end is passed on.
  AdvanceAndTick(200);
  EXPECT_FALSE(target.IsCaptured());
  EXPECT_EQ(target.GetValue(), 10.0);

  // A gesture without any change ends at once: no animation would end it later.
  source.BeginCapture();
  EXPECT_TRUE(target.IsCaptured());
  source.EndCapture();
  EXPECT_FALSE(target.IsCaptured());
}

TEST_F(TimeLinkTest, RefreshTimeReplacesTheRegisteredTick)
{
  CCaptureParamTimeLink link(&timers);
  // The link registers its tick on construction, before it has a source or target.
  ASSERT_EQ(timers.periods.size(), 1u);
  link.SetRefreshTime(20);
  // Still one entry: the old registration has to go, or the link would be ticked at both rates.
  ASSERT_EQ(timers.periods.size(), 1u);
  EXPECT_EQ(timers.periods.begin()->second, 20);
  link.SetRefreshTime(0);
  // A period of 0 is raised to 1.
  EXPECT_EQ(timers.periods.begin()->second, 1);
}

using AnimationTest = ClockFixture;

TEST_F(AnimationTest, WritingTheAnimatorMovesTheConnectedParameterOverTime)
{
  CCaptureParam param;
  SetRange(param, 0, 10);
  param.SetValue(1);
  CCaptureParamAnimation animator(&timers);
  // Connecting takes over the parameter's value and its range without moving it.
  animator.Connect(&param);
  EXPECT_EQ(animator.GetValue(), 1.0);
  EXPECT_EQ(animator.GetInfo()->GetMaxValue(), 10.0);

  animator.SetValue(5);
  EXPECT_EQ(animator.GetValue(), 5.0) << "the animator already reads the new value";
  EXPECT_EQ(param.GetValue(), 1.0);
  // Half of the 250 ms run: 1 + (5 - 1) * 0.5 = 3. The animator keeps showing the goal of 5 while
  // the parameter is on its way.
  AdvanceAndTick(125);
  EXPECT_DOUBLE_EQ(param.GetValue(), 3.0);
  AdvanceAndTick(125);
  EXPECT_DOUBLE_EQ(param.GetValue(), 5.0);
  EXPECT_EQ(animator.GetValue(), 5.0);

  animator.SetValue(50);
  EXPECT_EQ(animator.GetValue(), 10.0) << "clamped to the connected parameter's range";
}

TEST_F(AnimationTest, AChangeFromElsewhereIsFollowedWithoutMoving)
{
  CCaptureParam param;
  SetRange(param, 0, 10);
  CCaptureParamAnimation animator(&timers);
  animator.Connect(&param);
  param.SetValue(8);
  EXPECT_EQ(animator.GetValue(), 8.0);
  // Longer than a whole run, so an animation started by mistake would have moved the parameter by
  // now.
  AdvanceAndTick(300);
  EXPECT_EQ(param.GetValue(), 8.0);

  animator.SetEnabled(false);
  // With the animator disabled, the value reaches the parameter within the call, without a tick.
  animator.SetValue(2);
  EXPECT_EQ(param.GetValue(), 2.0) << "a disabled animator is immediate";

  param.info.SetMaxValue(4);
  EXPECT_EQ(animator.GetInfo()->GetMaxValue(), 4.0) << "the description follows";
}

using ConnectionTest = ClockFixture;

TEST_F(ConnectionTest, NormalisedConnectionMapsBothWays)
{
  CCaptureParam first, second;
  SetRange(first, 0, 10);
  SetRange(second, 0, 100);
  CCaptureParamConnection connection;
  connection.SetNormalized(true);
  connection.SetEnabled(true);
  connection.SetFirst(&first);
  connection.SetSecond(&second);
  // 5 is half of 0..10 and becomes 50 of 0..100. Going back, 20 is a fifth of the second range and
  // becomes 2. The echo of either write must not disturb the side that was written.
  first.SetValue(5);
  EXPECT_DOUBLE_EQ(second.GetValue(), 50);
  second.SetValue(20);
  EXPECT_DOUBLE_EQ(first.GetValue(), 2);
}

TEST_F(ConnectionTest, AResponseCurveMapsForwardAndItsInverseBack)
{
  CCaptureParam first, second;
  SetRange(first, 0, 1);
  SetRange(second, 0, 1);
  CCaptureParamConnection connection;
  connection.SetNormalized(true);
  connection.SetResponseCurve(Orchid::Math::eParamValueCurveLog);
  connection.SetFirst(&first);
  connection.SetSecond(&second);
  connection.SetEnabled(true);
  Orchid::Math::IFunction* curve = nullptr;
  Orchid::Math::IFunction* inverse = nullptr;
  Orchid::Math::GetMappingFunctions(Orchid::Math::eParamValueCurveLog, curve, inverse);
  first.SetValue(0.3);
  // Both ranges are 0..1, so normalising changes nothing and the second parameter holds exactly
  // what the curve returns. The way back is compared with a tolerance to allow for rounding.
  EXPECT_DOUBLE_EQ(second.GetValue(), curve->Evaluate(0.3));
  second.SetValue(0.6);
  EXPECT_NEAR(first.GetValue(), inverse->Evaluate(0.6), 1e-12);
}

TEST_F(ConnectionTest, AConstraintPullsTheFirstBackToWhatTheSecondAccepted)
{
  CCaptureParam first, second;
  SetRange(first, 0, 10);
  SetRange(second, 0, 5);
  CCaptureParamConnection connection;
  connection.SetConstraint(true);
  connection.SetFirst(&first);
  connection.SetSecond(&second);
  connection.SetEnabled(true);
  // The second parameter limits 8 to its maximum of 5. Under the constraint this result is sent
  // back, so the first ends at 5 as well and the two stay equal.
  first.SetValue(8);
  EXPECT_EQ(second.GetValue(), 5.0);
  EXPECT_EQ(first.GetValue(), 5.0);
}

// A side that never takes a value as given, as when the two mappings are not exact inverses:
// every echo changes the other side again.
class CShiftingParam : public CCaptureParam
{
public:
  void SetValue(double value) override
  {
    ++sets;
    // Adding 1 means that the stored value differs from the one passed in, so each echo looks like
    // a new change to the connection.
    CCaptureParam::SetValue(value + 1.0);
  }
  int sets = 0;
};

TEST_F(ConnectionTest, AnEchoThatNeverSettlesIsCutAtTheDepthCap)
{
  for (bool diff : {false, true}) {
    CShiftingParam first, second;
    // The ranges are far wider than the echoes can reach; otherwise limiting would settle both
    // values, and the test would pass without the depth cap.
    SetRange(first, 0, 1e9);
    SetRange(second, 0, 1e9);
    CCaptureParamConnection connection;
    connection.SetConstraint(true);
    connection.SetDiffMode(diff);
    connection.SetFirst(&first);
    connection.SetSecond(&second);
    connection.SetEnabled(true);
    // Connecting and enabling may already have written values, so counting restarts just before
    // the write under test.
    first.sets = second.sets = 0;
    first.SetValue(3);  // recursed without end before the cap
    // The cap bounds the writes on both sides together; the extra one allows for the test's own
    // call. The lower bound below makes sure that the first value was passed on at all.
    EXPECT_LE(first.sets + second.sets, CCaptureParamConnection::kMaxConstraintDepth + 1) << diff;
    EXPECT_GE(second.sets, 1) << diff;
  }
}

TEST_F(ConnectionTest, CapturesAreForwardedBothWaysAndEndWhenDisabled)
{
  CCaptureParam first, second;
  CCaptureParamConnection connection;
  connection.SetFirst(&first);
  connection.SetSecond(&second);
  connection.SetEnabled(true);
  first.BeginCapture();
  EXPECT_TRUE(second.IsCaptured());
  first.EndCapture();
  EXPECT_FALSE(second.IsCaptured());
  second.BeginCapture();
  EXPECT_TRUE(first.IsCaptured());
  // The first parameter is captured only because the connection forwarded the second's gesture, so
  // disabling must end that capture; no later event would do it.
  connection.SetEnabled(false);
  EXPECT_FALSE(first.IsCaptured());

  {
    // The inner block destroys this connection while the first parameter's gesture is still open.
    // The outer connection is disabled by now and forwards nothing.
    CCaptureParamConnection scoped;
    scoped.SetFirst(&first);
    scoped.SetSecond(&second);
    scoped.SetEnabled(true);
    first.BeginCapture();
    EXPECT_TRUE(second.IsCaptured());
  }
  EXPECT_FALSE(second.IsCaptured()) << "destruction ends the forwarded capture";
  first.SetValue(1.0);  // no longer subscribed
}

TEST_F(ConnectionTest, DiffModeMovesTheSecondByTheMappedStep)
{
  CCaptureParam first, second;
  SetRange(first, 0, 10);
  SetRange(second, 0, 100);
  second.SetValue(40);
  CCaptureParamConnection connection;
  connection.SetDiffMode(true);
  connection.SetFirst(&first);
  connection.SetSecond(&second);
  connection.SetEnabled(true);
  // The first moves from 0 to 3, and that step is added to the second's 40, giving 43. Without
  // normalising, the ten times wider range does not scale the step.
  first.SetValue(3);
  EXPECT_DOUBLE_EQ(second.GetValue(), 43);
}

}  // namespace
