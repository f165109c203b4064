/*
 * Checks how a viewer turns a parameter's value into a position and how a control writes positions
 * back. Zoom, offset, direction and number of positions form the mapping between the two; a write
 * passes through it into the parameter, and the viewer side reports a change only when the
 * resulting position differs. Gestures bracket writes with BeginCapture and EndCapture, or with
 * counted holds that share one capture. CRawParamDouble records each write as it arrives, which
 * shows the limits that the control itself applies. Further tests cover fine mode, rebinding to
 * another parameter and what destruction leaves behind.
 */
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/Controls/ParamViewer.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"

#include "tests/Orchid/DataModel/Objects/CountingListener.h"
#include "tests/Orchid/DataModel/Objects/RawParamDouble.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::DataModel::Controls::CParamControl;
using Orchid::DataModel::Controls::CParamViewer;

namespace {

// A parameter from 0 to 10 of the given kind, with a default of 2.5 and the value 5.
struct CParam : CCaptureParam
{
  explicit CParam(int type = Real, double value = 5.0)
  {
    info.SetType(type);
    info.SetMaxValue(10.0);
    info.SetDefaultValue(2.5);
    // The value goes in last, because the parameter limits it to the range described at that
    // moment.
    SetValue(value);
  }
};

TEST(ParamViewer, PositionFollowsTheValue)
{
  CParam param;
  CParamViewer viewer(param);
  EXPECT_DOUBLE_EQ(0.5, viewer.GetPosition());
  CCountingListener moved(viewer.GetPositionChangedEvents());

  param.SetValue(8.0);
  EXPECT_DOUBLE_EQ(0.8, viewer.GetPosition());
  EXPECT_EQ(1, moved.count);

  param.SetValue(20.0);  // stored as 10
  param.SetValue(10.0);  // no change of the value
  EXPECT_EQ(1.0, viewer.GetPosition());
  // One event for the move to 8 and one for the move to 10; the repeated 10 adds none.
  EXPECT_EQ(2, moved.count);
}

TEST(ParamViewer, MappingChangesMoveThePositionOnlyWhenItChanges)
{
  CParam param(Real, 10.0);
  CParamViewer viewer(param);
  CCountingListener moved(viewer.GetPositionChangedEvents());

  viewer.SetZoom(2.0);  // the top end stays at the clamped 1
  EXPECT_EQ(1.0, viewer.GetPosition());
  EXPECT_EQ(0, moved.count);

  // At zoom 2, offset 1 moves the window to the upper half, 5..10. The value 10 is now exactly on
  // its end instead of beyond it, so the clamped position is still 1 and no event goes out.
  viewer.SetOffset(1.0);
  EXPECT_EQ(1.0, viewer.GetPosition());
  EXPECT_EQ(0, moved.count);

  // The direction flips the whole range before the window applies. On the flipped scale 10 becomes
  // 0, which lies below the window of 0.5 to 1 and is clamped to 0.
  viewer.SetReverse(true);
  EXPECT_EQ(0.0, viewer.GetPosition());
  EXPECT_EQ(1, moved.count);

  param.info.SetMaxValue(20.0);  // a description change reaches the position too
  EXPECT_EQ(1, moved.count);     // reversed, 10 of 0..20 sits at the window's start
  viewer.SetReverse(false);
  EXPECT_EQ(0.0, viewer.GetPosition());  // the window shows the upper half of the range
  // With the maximum back at 10 the value is at the top of the window again, and this move from 0
  // to 1 is the second event.
  param.info.SetMaxValue(10.0);
  EXPECT_EQ(1.0, viewer.GetPosition());
  EXPECT_EQ(2, moved.count);
}

TEST(ParamViewer, ParamCaptureMirrorsWhoeverCapturesTheParameter)
{
  CParam param;
  CParamViewer viewer(param);
  CCountingListener begun(viewer.GetParamCapture()->GetBeginCaptureEvents());
  param.BeginCapture();
  EXPECT_TRUE(viewer.GetParamCapture()->IsCaptured());
  EXPECT_FALSE(viewer.IsCaptured());  // a viewer never opens a gesture of its own
  param.EndCapture();
  EXPECT_FALSE(viewer.GetParamCapture()->IsCaptured());
  EXPECT_EQ(1, begun.count);
}

TEST(ParamViewer, ConnectMovesTheListeners)
{
  CParam first;
  CParam second(Integer, 3.0);
  // The capture opens before the viewer connects, so Connect has to read the present state; no
  // begin event will come later to report it.
  second.BeginCapture();
  CParamViewer viewer(first);
  CCountingListener moved(viewer.GetPositionChangedEvents());

  viewer.Connect(&second);
  EXPECT_EQ(&second, viewer.GetParam());
  EXPECT_EQ(second.GetInfo(), viewer.GetParamInfo());
  EXPECT_DOUBLE_EQ(0.3, viewer.GetPosition());
  // The whole numbers from 0 to 10 make 11 positions.
  EXPECT_EQ(11, viewer.GetPositionsCount());
  EXPECT_TRUE(viewer.GetParamCapture()->IsCaptured());
  // How many events Connect itself sends is not fixed, so the checks below count from here.
  const int afterConnect = moved.count;

  first.SetValue(9.0);
  EXPECT_EQ(afterConnect, moved.count);
  second.SetValue(4.0);
  EXPECT_EQ(afterConnect + 1, moved.count);

  // Connecting null is ignored and the present parameter stays.
  viewer.Connect(static_cast<Orchid::DataModel::TIConstCaptureObject<double, IConstParamInfo>*>(nullptr));
  EXPECT_EQ(&second, viewer.GetParam());
}

TEST(ParamControl, SetPositionClampsAndHonoursTheEnabledFlag)
{
  // Positions outside 0..1 go to the nearer end, so 1.7 writes 10, and a NaN goes to the start and
  // writes 0. The disabled row keeps the initial 5 because nothing is written.
  const struct
  {
    char const* what;
    double position;
    bool enabled;
    double value;
  } cases[] = {
      {"inside", 0.3, true, 3.0},      {"above one", 1.7, true, 10.0},
      {"below zero", -0.2, true, 0.0}, {"not a number", std::nan(""), true, 0.0},
      {"disabled", 0.9, false, 5.0},
  };
  for (auto const& c : cases) {
    CParam param;
    CParamControl control(&param);
    control.SetEnabled(c.enabled);
    control.SetPosition(c.position);
    EXPECT_DOUBLE_EQ(c.value, param.GetValue()) << c.what;
    // A plain write must not leave a capture open on the parameter.
    EXPECT_FALSE(param.IsCaptured()) << c.what;
  }
}

// A mapping whose window lies beyond the range (an offset outside 0..1, a reversed zoom) maps
// positions past the parameter's ends; a parameter that keeps what it is given gets the ends.
TEST(ParamControl, SetPositionWritesOnlyValuesOfTheParametersRange)
{
  // The window is 1 / zoom wide and starts at offset * (1 - 1 / zoom) of the range. Zoom 2 with
  // offset 0.5 starts at 0.25, so position 1 means 0.75 and writes 7.5. Offset 3 starts at 1.5, so
  // even position 0 would mean 15 and is cut to 10. The reversed row starts at 9 * 0.75 = 6.75 on
  // the flipped scale, which is -5.75 of the range, and writes 0.
  const struct
  {
    char const* what;
    double zoom, offset;
    bool reverse;
    double position;
    double written;
  } cases[] = {
      {"inside", 2.0, 0.5, false, 1.0, 7.5},       {"above the top", 2.0, 3.0, false, 1.0, 10.0},
      {"above, at 0", 2.0, 3.0, false, 0.0, 10.0}, {"below the bottom", 2.0, -3.0, false, 1.0, 0.0},
      {"reversed", 4.0, 9.0, true, 0.0, 0.0},
  };
  for (auto const& c : cases) {
    DataModelTest::CRawParamDouble param(0.0, 10.0, 5.0);
    CParamControl control(&param);
    control.SetZoom(c.zoom);
    control.SetOffset(c.offset);
    control.SetReverse(c.reverse);
    control.SetPosition(c.position);
    ASSERT_EQ(param.writes.size(), 1u) << c.what;
    EXPECT_DOUBLE_EQ(param.writes[0], c.written) << c.what;
  }
  // A description whose minimum lies above its maximum bounds the same way.
  DataModelTest::CRawParamDouble reversed(10.0, 0.0, 5.0);
  CParamControl control(&reversed);
  control.SetZoom(2.0);
  control.SetOffset(-3.0);
  control.SetPosition(1.0);
  ASSERT_EQ(reversed.writes.size(), 1u);
  // With a minimum of 10 and a maximum of 0 the limits have to be put in order first, since
  // clamping to them as given would describe an interval with nothing in it.
  EXPECT_GE(reversed.writes[0], 0.0);
  EXPECT_LE(reversed.writes[0], 10.0);
}

// Over a window of 2.5..7.5, a value beyond it keeps its own position and a write beyond the
// window reaches the value there, up to where the parameter's range ends.
TEST(ParamControl, UnclampedPositionsReachBeyondTheView)
{
  // The window starts at 2.5 and is 5 wide, so position -0.3 means 2.5 - 1.5 = 1 and 1.3 means 2.5
  // + 6.5 = 9. Reversed, positions run down from 7.5, so -0.3 means 7.5 + 1.5 = 9.
  const struct
  {
    char const* what;
    bool reverse;
    double position;
    double written;
  } cases[] = {
      {"below the window", false, -0.3, 1.0},          {"above the window", false, 1.3, 9.0},
      {"beyond the range's start", false, -5.0, 0.0},  {"beyond the range's end", false, 5.0, 10.0},
      {"reversed, below the window", true, -0.3, 9.0},
  };
  for (auto const& c : cases) {
    DataModelTest::CRawParamDouble param(0.0, 10.0, 5.0);
    CParamControl control(&param);
    control.SetZoom(2.0);
    control.SetOffset(0.5);
    control.SetReverse(c.reverse);
    control.SetUnclampedPosition(c.position);
    ASSERT_EQ(param.writes.size(), 1u) << c.what;
    EXPECT_NEAR(param.writes[0], c.written, 1e-12) << c.what;
    // Seen from the window, the ends of the range lie at (0 - 2.5) / 5 = -0.5 and (10 - 2.5) / 5 =
    // 1.5, so a position read back can't go past them.
    EXPECT_NEAR(control.GetUnclampedPosition(), std::min(std::max(c.position, -0.5), 1.5), 1e-12) << c.what;
    EXPECT_EQ(control.GetPosition(), std::min(std::max(c.position, 0.0), 1.0)) << c.what;
  }
}

// The beyond-view events tell a value going past an edge of the window and coming back, which
// the clamped position does not.
TEST(ParamViewer, BeyondViewFollowsTheValueAcrossTheEdges)
{
  CParam param(Real, 5.0);
  CParamViewer viewer(param);
  viewer.SetZoom(2.0);
  viewer.SetOffset(0.5);
  CCountingListener crossed(viewer.GetBeyondViewChangedEvents());
  CCountingListener moved(viewer.GetPositionChangedEvents());
  // An edge still belongs to the window, so this write moves the position to 0 without counting as
  // a crossing.
  param.SetValue(2.5);  // on the window's start
  EXPECT_EQ(viewer.GetBeyondView(), 0);
  param.SetValue(1.0);
  EXPECT_EQ(viewer.GetBeyondView(), -1);
  EXPECT_EQ(crossed.count, 1);
  EXPECT_EQ(moved.count, 1) << "the clamped position stayed at 0";
  // Going from below the window to above it in one write is one crossing, not two. With the
  // earlier drop to 1 and the return to 7 that makes three.
  param.SetValue(9.0);
  EXPECT_EQ(viewer.GetBeyondView(), 1);
  param.SetValue(7.0);
  EXPECT_EQ(viewer.GetBeyondView(), 0);
  EXPECT_EQ(crossed.count, 3);
}

TEST(ParamControl, ResetToDefaultWritesTheExactDefault)
{
  CParam param(Real, 9.0);
  CParamControl control(&param);
  control.SetPositionsCount(3);  // 2.5 lies between the positions 0 and 5
  // The reset has to write the value itself: sent through a position, it would snap to 0 or 5.
  control.ResetToDefault();
  EXPECT_EQ(2.5, param.GetValue());

  param.SetValue(9.0);
  control.SetEnabled(false);
  // A disabled control refuses the reset just as it refuses a position.
  control.ResetToDefault();
  EXPECT_EQ(9.0, param.GetValue());
}

TEST(ParamControl, GestureIsIdempotentAndReachesTheParameterLast)
{
  CParam param;
  CParamControl control(&param);
  std::vector<std::string> order;
  // The four listeners append to one list, which fixes the order across both objects: at either
  // end of the gesture the control reports first and the parameter second.
  CCountingListener controlBegin(control.GetBeginCaptureEvents(), [&] { order.push_back("control begin"); });
  CCountingListener paramBegin(param.GetBeginCaptureEvents(), [&] { order.push_back("param begin"); });
  CCountingListener controlEnd(control.GetEndCaptureEvents(), [&] { order.push_back("control end"); });
  CCountingListener paramEnd(param.GetEndCaptureEvents(), [&] { order.push_back("param end"); });

  control.EndCapture();  // nothing open
  control.BeginCapture();
  // Begin and end calls don't nest. The repeated begin adds nothing, the first end closes the
  // gesture and the second end finds nothing to close.
  control.BeginCapture();
  EXPECT_TRUE(control.IsCaptured());
  EXPECT_TRUE(control.GetParamCapture()->IsCaptured());
  control.SetPosition(0.2);
  control.EndCapture();
  control.EndCapture();
  EXPECT_FALSE(control.IsCaptured());
  EXPECT_FALSE(control.GetParamCapture()->IsCaptured());
  EXPECT_EQ((std::vector<std::string>{"control begin", "param begin", "control end", "param end"}), order);
  EXPECT_DOUBLE_EQ(2.0, param.GetValue());
}

TEST(ParamControl, DisabledControlStillOpensAndClosesGestures)
{
  CParam param;
  CParamControl control(&param);
  CCountingListener enabledChanged(control.GetEnableChangedEvents());
  control.SetEnabled(false);
  control.SetEnabled(false);
  EXPECT_EQ(1, enabledChanged.count);
  // The enabled flag blocks writes but not gestures, so a begin and its end can't be separated by
  // a control being disabled in between.
  control.BeginCapture();
  EXPECT_TRUE(param.IsCaptured());
  control.EndCapture();
  EXPECT_FALSE(param.IsCaptured());
}

TEST(ParamControl, RelayCaptureLeavesTheParameterAlone)
{
  CParam param;
  CParamControl control(&param);
  // The relay opens only the capture object the control shows for its parameter; the parameter
  // itself sees no gesture.
  control.BeginRelayCapture();
  EXPECT_TRUE(control.GetParamCapture()->IsCaptured());
  EXPECT_FALSE(param.IsCaptured());
  control.BeginRelayCaptureAgain();
  EXPECT_TRUE(control.GetParamCapture()->IsCaptured());
  // Only the parameter's own end of capture closes the relay.
  param.BeginCapture();
  param.EndCapture();
  EXPECT_FALSE(control.GetParamCapture()->IsCaptured());
}

// One row of the fine mode table: a parameter kind with its position count, and the count and mode
// expected after fine mode is requested.
struct FineCase
{
  char const* what;
  int type;
  int count;  // 0: leave the natural count
  // -1 means a continuous control without separate positions.
  int fineCount;
  bool fineMode;
};

TEST(ParamControl, FineModeMultipliesThePositions)
{
  // Fine mode multiplies steps, not positions: 11 positions are 10 steps, ten times finer they are
  // 100 steps, so 101 positions. An integer with 2 positions has one step and reaches all 11 whole
  // numbers. An integer already at its natural count can't get finer, so the mode stays off.
  const FineCase cases[] = {
      {"continuous with 11 positions", Real, 11, 101, true},
      {"continuous without positions", Real, 0, -1, true},
      {"integer capped by its natural count", Integer, 0, 11, false},
      {"integer below its natural count", Integer, 2, 11, true},
  };
  for (auto const& c : cases) {
    CParam param(c.type);
    CParamControl control(&param);
    if (c.count)
      control.SetPositionsCount(c.count);
    // Read after the optional count was set, so leaving fine mode has to bring back this count and
    // not the natural one.
    const int before = control.GetPositionsCount();
    control.SetFineMode(true);
    EXPECT_EQ(c.fineCount, control.GetPositionsCount()) << c.what;
    EXPECT_EQ(c.fineMode, control.IsFineMode()) << c.what;

    // Created only now, so it watches just the way back from fine mode, which must restore the
    // count without a changed event.
    CCountingListener changed(control.GetChangedEvents());
    control.SetFineMode(false);
    EXPECT_EQ(before, control.GetPositionsCount()) << c.what;
    EXPECT_FALSE(control.IsFineMode()) << c.what;
    EXPECT_EQ(0, changed.count) << c.what;
  }
}

TEST(ParamControl, RefusedFineModeOverAZoomedWindowKeepsTheCount)
{
  CParam param;
  CParamControl control(&param);
  control.SetPositionsCount(11);
  control.SetZoomPositions(false);
  control.SetZoom(2.0);
  control.SetFineMode(true);
  EXPECT_FALSE(control.IsFineMode());
  // The reported count scales with the zoom, 10 steps times 2 plus 1 = 21, while the stored one
  // stays 11. Writing the scaled count back during the refused request would make the number of
  // positions grow.
  EXPECT_EQ(11, control.GetStoredPositionsCount());
  EXPECT_EQ(21, control.GetPositionsCount());
}

TEST(ParamControl, FineModeWritesFinerSteps)
{
  CParam param;
  CParamControl control(&param);
  control.SetPositionsCount(11);
  // Eleven positions are 0.1 apart, so 0.33 snaps to 0.3 and writes 3.
  control.SetPosition(0.33);
  EXPECT_DOUBLE_EQ(3.0, param.GetValue());
  control.SetFineMode(true);
  // With 101 positions the step is 0.01, so 0.33 is a position of its own and writes 3.3.
  control.SetPosition(0.33);
  EXPECT_DOUBLE_EQ(3.3, param.GetValue());
}

TEST(ParamControl, FineFactorIsAtLeastOneAndReappliesFineMode)
{
  CParam param;
  CParamControl control(&param);
  // Zero is raised to 1, since multiplying by it would leave the control no steps at all.
  control.SetFineFactor(0);
  EXPECT_EQ(1, control.GetFineFactor());

  control.SetFineFactor(10);
  control.SetPositionsCount(11);
  control.SetFineMode(true);
  // A new factor during fine mode starts from the coarse 11 positions: 10 steps times 5 make 51
  // positions. Applied on top of the fine 101 it would give 501.
  control.SetFineFactor(5);
  EXPECT_EQ(5, control.GetFineFactor());
  EXPECT_TRUE(control.IsFineMode());
  EXPECT_EQ(51, control.GetPositionsCount());
  // The coarse count has to survive the change of factor, or leaving fine mode could not return to
  // 11.
  control.SetFineMode(false);
  EXPECT_EQ(11, control.GetPositionsCount());
  EXPECT_EQ(5.0, control.GetPageFactor());
}

TEST(ParamControl, ConnectRebindsWritesAndGestures)
{
  CParam first;
  CParam second(Real, 1.0);
  CParamControl control(&first);
  control.Connect(&second);
  EXPECT_EQ(&second, control.GetWritableParam());
  // The second parameter holds 1 of 0..10, so the control takes over that position and doesn't
  // carry the first one's 0.5 across.
  EXPECT_DOUBLE_EQ(0.1, control.GetPosition());
  control.BeginCapture();
  control.SetPosition(0.6);
  control.EndCapture();
  EXPECT_DOUBLE_EQ(6.0, second.GetValue());
  EXPECT_DOUBLE_EQ(5.0, first.GetValue());

  // Null is refused here as well, and the control goes on writing to the second parameter.
  control.Connect(static_cast<Orchid::DataModel::TICaptureObject<double, IConstParamInfo>*>(nullptr));
  EXPECT_EQ(&second, control.GetWritableParam());
}

TEST(ParamControl, ConnectEndsAGestureOpenOnTheOldParameter)
{
  CParam first;
  CParam second;
  CParamControl control(&first);
  control.BeginCapture();
  // Connect ends the open capture on the first parameter and begins none on the second. Only a
  // gesture taken with HoldGesture moves along to the new parameter.
  control.Connect(&second);
  EXPECT_FALSE(first.IsCaptured()) << "the old parameter is not left touched";
  EXPECT_FALSE(control.IsCaptured());
  EXPECT_FALSE(second.IsCaptured());
  control.BeginCapture();
  control.Connect(&second);  // the same parameter: the gesture goes on
  EXPECT_TRUE(second.IsCaptured());
  control.EndCapture();
}

// Held gestures overlap: the capture begins with the first hold and ends with the last release,
// whatever order the inputs end in.
TEST(ParamControl, HeldGesturesShareOneCaptureUntilTheLastRelease)
{
  CParam param;
  CParamControl control(&param);
  // These count what the parameter itself sees, however many holds the control has in between.
  int begins = 0, ends = 0;
  CCountingListener paramBegin(param.GetBeginCaptureEvents(), [&] { ++begins; });
  CCountingListener paramEnd(param.GetEndCaptureEvents(), [&] { ++ends; });
  control.ReleaseGesture();  // nothing held
  EXPECT_EQ(0, ends);
  control.HoldGesture();     // a key
  control.HoldGesture();     // a drag
  control.ReleaseGesture();  // the key goes first
  // One of the two holds is left, so the capture has to stay open; ended here, the drag's next
  // write would fall outside it.
  EXPECT_TRUE(param.IsCaptured());
  EXPECT_EQ(1, control.GetGestureHolds());
  control.SetPosition(0.4);
  control.ReleaseGesture();
  control.ReleaseGesture();  // once more: nothing
  EXPECT_FALSE(param.IsCaptured());
  EXPECT_EQ(1, begins);
  EXPECT_EQ(1, ends);
  EXPECT_DOUBLE_EQ(4.0, param.GetValue());
}

// Someone ends the capture while an input holds its gesture: the next write opens it again, and
// the last release ends that one.
TEST(ParamControl, AHeldGestureKeepsItsWritesInsideACapture)
{
  CParam param;
  CParamControl control(&param);
  control.HoldGesture();
  // EndCapture closes the capture but leaves the hold in place, and the remaining hold is what
  // makes the next write open a capture again.
  control.EndCapture();
  EXPECT_FALSE(param.IsCaptured());
  control.SetPosition(0.3);
  EXPECT_TRUE(param.IsCaptured()) << "the write is inside a capture";
  control.EndCapture();
  // A reset is a write like SetPosition, so under a hold it reopens the capture too.
  control.ResetToDefault();
  EXPECT_TRUE(param.IsCaptured());
  control.ReleaseGesture();
  EXPECT_FALSE(param.IsCaptured());
  control.SetPosition(0.8);
  EXPECT_FALSE(param.IsCaptured()) << "a plain write opens nothing";
}

// A gesture held through a rebinding ends on the old parameter and goes on on the new one.
TEST(ParamControl, AHeldGestureMovesToTheNewParameter)
{
  CParam first;
  CParam second;
  CParamControl control(&first);
  control.HoldGesture();
  // The capture ends on the old parameter and begins on the new one while the hold is kept, so the
  // single release below is enough to close it.
  control.Connect(&second);
  EXPECT_FALSE(first.IsCaptured());
  EXPECT_TRUE(second.IsCaptured());
  control.ReleaseGesture();
  EXPECT_FALSE(second.IsCaptured());
}

TEST(ParamControl, DestructionLeavesTheParameter)
{
  CParam param;
  // The cast reaches the concrete provider for its listener count, and the assertion stops the
  // test if the events are of another class.
  auto* valueEvents = dynamic_cast<Orchid::Core::CEventProvider*>(param.GetValueChangedEvents());
  ASSERT_NE(nullptr, valueEvents);
  // Taken before the control exists, so an equal count afterwards shows that the control took its
  // own listeners off the value events.
  const int before = valueEvents->CountListeners();
  {
    CParamControl control(&param);
    control.BeginCapture();  // left open: destruction does not end it
  }
  EXPECT_EQ(before, valueEvents->CountListeners());
  // The listeners go but the capture stays, so the parameter's user has to end it, as the last
  // line does.
  EXPECT_TRUE(param.IsCaptured());
  // A listener left behind would make this write call into a destroyed control.
  param.SetValue(1.0);
  param.EndCapture();
}

}  // namespace
