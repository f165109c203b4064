// The knob in a headless window: the frame it shows, what drags, the wheel and keys write, the
// resets, the fine-edit dialog, and one balanced gesture in every way a gesture can end.
#include "Orchid/DataModel/GUIWidgets/GUIImageParamKnob.h"
#include "Orchid/DataModel/Objects/ParamKind.h"
#include "Orchid/GUI/LightWidgetToScreen.h"
#include "ParamWidgetTestSupport.h"
#include "tests/Support/GUI/TestEvents.h"

#include <functional>

namespace {

using namespace ParamWidgetsTest;
using namespace Orchid::DataModel::GUIWidgets;
using Orchid::DataModel::Objects::Integer;

constexpr int kFrame = 32;  // frames are kFrame x kFrame; the centre is (16, 16)

// Fixture for a knob hosted in a window and bound to the inherited recording parameter. Make
// builds and hosts the knob, Start sets a value and empties the log, injected mouse and key events
// act on the knob, and the checks read the parameter's value and its log of begins, values and
// ends. Table tests reset the adapter after each case so that the next Make starts with a new
// window.
class KnobTest : public CHostedWidgetTest
{
public:
  // A knob of `frames` frames; continuous drops the positions count that the frames set.
  void Make(int frames, bool continuous = false, int stripFrames = 0)
  {
    knob = new CGUIImageParamKnob(&param);
    knob->GetKnobGraphics().SetFramesCount(frames);
    // Has to come after SetFramesCount, which sets the positions count itself and would undo the
    // -1.
    if (continuous)
      knob->GetControl().SetPositionsCount(-1);
    // The strips must be in the catalog before FitSizeToImages, which takes the knob's size from
    // them. stripFrames lets a strip hold another number of frames than the knob is told.
    strips.Fill(knob->GetKnobGraphics().GetCatalog(), C2DSize(kFrame, kFrame), stripFrames > 0 ? stripFrames : frames);
    knob->GetKnobGraphics().FitSizeToImages();
    Host(knob);
    Away();
  }
  // The mouse where it touches nothing, so the knob shows its normal look.
  void Away() { Input().MoveTo(290, 5); }
  C2DPoint Centre() const { return At(16, 16); }
  // Sets the value without logging it.
  void Start(double value)
  {
    // Cleared after the write, so the log starts empty and Begins() counts only what the test
    // itself causes.
    param.SetValue(value);
    param.Clear();
  }
  // An open gesture and no value written by it yet count as neither balanced nor done.
  void ExpectOneBalancedGesture(char const* what)
  {
    // Balance alone is not enough, since an empty log is balanced too and two separate gestures
    // would also pass.
    EXPECT_EQ(param.Begins(), 1) << what << ": " << param.Joined();
    EXPECT_TRUE(param.IsBalanced()) << what << ": " << param.Joined();
  }

  // Refers to the knob of the latest Make and is stale once the hosted knob has been destroyed, so
  // the tests that destroy it read only param afterwards.
  CGUIImageParamKnob* knob = nullptr;
  CStrips strips;
};

// Values run from 0 to 10, so with 128 frames the value 10k/127 is position k/127 and must show
// frame k: 630/127 gives 63 and 640/127 gives 64. Halves go up: 5.0 with 64 frames is 31.5 of 63
// steps and shows frame 32, and with two frames 5.0 is where the second one begins.
TEST_F(KnobTest, ShowsTheFrameOfThePosition)
{
  const struct
  {
    int frames;
    double value;
    int frame;
  } cases[] = {
      {2, 4.9, 0},
      {2, 5.0, 1},
      {64, 5.0, 32},
      {128, 0.0, 0},
      {128, 10.0 / 127, 1},
      {128, 630.0 / 127, 63},
      {128, 640.0 / 127, 64},
      {128, 10.0, 127},
  };
  for (auto const& c : cases) {
    Make(c.frames);
    param.SetValue(c.value);
    EXPECT_EQ(knob->GetKnobGraphics().GetFrame(), c.frame) << c.frames << " frames at " << c.value;
    // The frame number alone would not show that the right part of the strip is painted, so the
    // pixel is compared as well.
    EXPECT_EQ(Pixel(16, 16), FrameColour(c.frame)) << c.frames << " frames at " << c.value;
    EXPECT_EQ(knob->GetSize(), C2DSize(kFrame, kFrame));
    // Takes the window down before the next Make hosts another knob in its place.
    adapter.reset();
  }
}

TEST_F(KnobTest, AFramesCountBelowOneCountsAsOne)
{
  for (int frames : {0, -5}) {
    // The strip holds three frames while the count is corrected to one, so the single frame is 3 *
    // 32 = 96 pixels high.
    Make(frames, false, 3);
    EXPECT_EQ(knob->GetKnobGraphics().GetFramesCount(), 1) << frames;
    EXPECT_EQ(knob->GetControl().GetPositionsCount(), 1) << frames;
    // One frame: the whole strip, frame 0 at the top.
    EXPECT_EQ(knob->GetSize(), C2DSize(kFrame, 3 * kFrame)) << frames;
    // The top of the range would pick the last frame if the strip's three frames were counted;
    // with one frame it stays at 0.
    param.SetValue(10.0);
    EXPECT_EQ(knob->GetKnobGraphics().GetFrame(), 0) << frames;
    EXPECT_EQ(Pixel(16, 16), FrameColour(0)) << frames;
    adapter.reset();
  }
}

// The position changes by pixels over the pixel range, and the value is ten times that: 30 of 60
// pixels give 5.0, and 60 of 100 give 6.0. Shift makes the range ten times longer, so 60 of 600
// pixels give 1.0. From 5.0, 90 pixels up would reach 20 and stop at 10.
TEST_F(KnobTest, DragMovesByPixelsOverThePixelRange)
{
  const struct
  {
    char const* what;
    int pixelRange;  // 0: the default 60
    bool horizontal;
    bool shift;
    double start;
    int dx, dy;
    double expected;
  } cases[] = {
      {"60 px up: the whole range", 0, false, false, 0.0, 0, -60, 10.0},
      {"30 px up: half of it", 0, false, false, 0.0, 0, -30, 5.0},
      {"30 px down from the middle", 0, false, false, 5.0, 0, 30, 0.0},
      {"overshoot clamps", 0, false, false, 5.0, 0, -90, 10.0},
      {"Shift: a tenth", 0, false, true, 0.0, 0, -60, 1.0},
      {"pixel range 100", 100, false, false, 0.0, 0, -60, 6.0},
      {"horizontal: right increases", 0, true, false, 0.0, 30, 0, 5.0},
      {"horizontal ignores vertical moves", 0, true, false, 0.0, 0, -30, 0.0},
  };
  for (auto const& c : cases) {
    Make(128, true);
    if (c.pixelRange != 0)
      knob->SetPixelRange(c.pixelRange);
    knob->SetHorizontalDrag(c.horizontal);
    Start(c.start);
    {
      // The key is held only within this block, which covers the press, the moves and the release,
      // and is up again before the checks.
      std::unique_ptr<CHeldKey> shift(c.shift ? new CHeldKey(VK_SHIFT) : nullptr);
      Input().Drag(Centre(), C2DPoint(Centre().x + c.dx, Centre().y + c.dy), 6);
    }
    EXPECT_NEAR(param.GetValue(), c.expected, 1e-9) << c.what;
    // Holds for the ignored vertical move as well: the press opens a gesture and the release
    // closes it even when no value changes.
    ExpectOneBalancedGesture(c.what);
    EXPECT_FALSE(knob->GetState().IsPushed()) << c.what;
    adapter.reset();
  }
}

TEST_F(KnobTest, APixelRangeOfZeroDragsNothing)
{
  Make(128, true);
  // Zero is the divisor of the drag distance, so it needs a case of its own. The log must show the
  // gesture opening and closing with no value in between.
  knob->SetPixelRange(0);
  Start(5.0);
  Input().Drag(Centre(), C2DPoint(Centre().x, Centre().y - 40));
  EXPECT_EQ(param.Joined(), "begin, end");
}

TEST_F(KnobTest, PressingShiftMidDragGoesOnFromWhereTheValueIs)
{
  Make(128, true);
  CInjectedInput input = Input();
  const C2DPoint c = Centre();
  input.MoveTo(c.x, c.y);
  input.Press(c.x, c.y);
  // 30 of the default 60 pixels is half the range, so the value goes from its start at 0 to 5.0
  // only if it started there; the later steps add to this point.
  input.MoveTo(c.x, c.y - 30);
  EXPECT_NEAR(param.GetValue(), 5.0, 1e-9);
  {
    CHeldKey shift(VK_SHIFT);
    input.MoveTo(c.x, c.y - 31);  // the new segment starts at the last point, not at the press
    input.MoveTo(c.x, c.y - 60);
    EXPECT_NEAR(param.GetValue(), 5.5, 1e-9) << "30 px at a tenth of the speed";
  }
  // Six more pixels at full speed are 6/60 of the range, adding 1.0 to 5.5. Measuring from the
  // press instead would give 66/60 and clamp to 10.
  input.MoveTo(c.x, c.y - 66);
  EXPECT_NEAR(param.GetValue(), 6.5, 1e-9) << "full speed again";
  input.Release(c.x, c.y - 66);
  ExpectOneBalancedGesture("shift mid-drag");
  // With one begin and a balanced log, an end in last place means that the values written after
  // Shift went up were still inside the drag's gesture.
  EXPECT_EQ(param.Log().back(), "end") << "letting Shift go did not end the drag's gesture: " << param.Joined();
}

TEST_F(KnobTest, TheDialogFollowsTheControlToAnotherParameter)
{
  Make(128, true);
  knob->SetFocus(true);
  Input().Type("e");
  CGUISysParamFineEditDialog* dialog = knob->GetKeyboardControl().GetDialog();
  ASSERT_NE(dialog, nullptr);
  // The wider range makes the two parameters easy to tell apart: 64 fits here, while the knob's
  // first parameter would clamp it to 10.
  CRecordingParam other(0.0, 100.0, 50.0, 20.0);
  knob->GetControl().Connect(&other);
  EXPECT_EQ(dialog->GetEditBox().GetTextControl().GetWritableParam(), &other);
  HWND box = dialog->GetEditBox().GetHandle();
  // Selects the whole text of the edit box, so that the typed number replaces it instead of being
  // inserted into it.
  SendMessageA(box, EM_SETSEL, 0, -1);
  Input().Type("64");
  Input().PressKey(VK_RETURN);
  EXPECT_EQ(other.GetValue(), 64.0);
  EXPECT_NE(param.GetValue(), 64.0);
  EXPECT_EQ(other.Log().front(), "begin") << "the value is written inside a gesture: " << other.Joined();
  EXPECT_TRUE(other.IsBalanced()) << other.Joined();
  // Opening the dialog began a gesture on the first parameter, and that one must be closed when
  // the control moves to the other.
  EXPECT_TRUE(param.IsBalanced()) << param.Joined();
  // The other parameter is a local and dies at the end of this test, before the fixture does, so
  // the control must let go of it first.
  knob->GetControl().Connect(&param);
}

// The frame stays 0 throughout, because two pixels are too short a move to reach the second one.
// Only the look varies, so each colour shows which strip was painted.
TEST_F(KnobTest, ThePushedStripShowsWhileDragging)
{
  Make(2);
  CInjectedInput input = Input();
  const C2DPoint c = Centre();
  input.MoveTo(c.x, c.y);
  EXPECT_EQ(Pixel(16, 16), FrameColour(0, PushableWidget::Hover));
  input.Press(c.x, c.y);
  input.MoveTo(c.x, c.y - 2);
  EXPECT_EQ(Pixel(16, 16), FrameColour(0, PushableWidget::Pushed));
  input.Release(c.x, c.y - 2);
  EXPECT_EQ(Pixel(16, 16), FrameColour(0, PushableWidget::Hover));
  Away();
  EXPECT_EQ(Pixel(16, 16), FrameColour(0, PushableWidget::Focus)) << "the press gave it the focus";
}

// A key event whose repeat count is given.
class CRepeatedKey : public CTestKeyEvent
{
public:
  CRepeatedKey(EKeyCode key, int repeat) : CTestKeyEvent(key), m_repeat(repeat) {}
  int GetRepeatCount() const override { return m_repeat; }

private:
  int m_repeat;
};

// A step is one interval between positions: 64 positions have 63 intervals, and Shift splits each
// into ten, giving 630. A continuous knob counts as 60 intervals, or 600 with Shift. A page is
// five steps, so a page-down event with a repeat count of 3 moves by 15/63.
TEST_F(KnobTest, WheelAndKeysStepByPositions)
{
  enum EInput
  {
    kWheelUp,
    kWheelDown,
    kShiftWheel,
    kUp,
    kShiftUp,
    kLeft,
    kPageUp,
    kPageDownTimesThree,
    kPlus,
    kMinus
  };
  const struct
  {
    char const* what;
    int frames;
    bool continuous;
    bool integer;
    EInput input;
    double step;  // the position change
  } cases[] = {
      {"64 frames: a notch is a frame", 64, false, false, kWheelUp, 1.0 / 63},
      {"64 frames: a notch down", 64, false, false, kWheelDown, -1.0 / 63},
      {"64 frames: Shift notch, 631 fine positions", 64, false, false, kShiftWheel, 1.0 / 630},
      {"64 frames: an arrow is a frame", 64, false, false, kUp, 1.0 / 63},
      {"64 frames: Shift arrow", 64, false, false, kShiftUp, 1.0 / 630},
      {"64 frames: left arrow", 64, false, false, kLeft, -1.0 / 63},
      {"64 frames: page up", 64, false, false, kPageUp, 5.0 / 63},
      {"64 frames: page down three times", 64, false, false, kPageDownTimesThree, -15.0 / 63},
      {"continuous: a notch is 1/60", 64, true, false, kWheelUp, 1.0 / 60},
      {"continuous: Shift notch", 64, true, false, kShiftWheel, 1.0 / 600},
      {"continuous: an arrow is 1/60", 64, true, false, kUp, 1.0 / 60},
      {"continuous: page up 5/60", 64, true, false, kPageUp, 5.0 / 60},
      {"continuous: plus", 64, true, false, kPlus, 1.0 / 60},
      {"continuous: minus", 64, true, false, kMinus, -1.0 / 60},
      {"11 integer positions: a notch is 0.1", 11, false, true, kWheelUp, 0.1},
  };
  for (auto const& c : cases) {
    // Set before Make, so that the knob is already built on an integer parameter.
    if (c.integer)
      param.info.SetType(Integer);
    Make(c.frames, c.continuous);
    // On a position of the 64 (and of the 631 fine ones), so that a step starts from the value.
    Start(c.frames == 64 ? 10.0 * 32 / 63 : 5.0);
    // Key events go to the window that has the focus, so the knob needs it before any key is sent.
    knob->SetFocus(true);
    PumpMessages();
    // The expected steps are changes of position, so the starting point is read back and not
    // assumed. From 32/63 even the longest step, down by 15/63, stays clear of the ends and is not
    // cut short.
    const double before = knob->GetControl().GetPosition();
    CInjectedInput input = Input();
    const C2DPoint at = Centre();
    switch (c.input) {
    case kWheelUp: input.Wheel(at.x, at.y, 1); break;
    case kWheelDown: input.Wheel(at.x, at.y, -1); break;
    case kShiftWheel:
    {
      CHeldKey shift(VK_SHIFT);
      input.Wheel(at.x, at.y, 1);
      break;
    }
    case kUp: input.PressKey(VK_UP); break;
    case kShiftUp: input.PressKey(VK_UP, {VK_SHIFT}); break;
    case kLeft: input.PressKey(VK_LEFT); break;
    case kPageUp: input.PressKey(VK_PRIOR); break;
    case kPageDownTimesThree:
    {
      // The repeat count comes in a single event passed straight to the knob's keyboard target, so
      // three pages must be made from one key-down.
      CRepeatedKey key(CTestKeyEvent::kPageDown, 3);
      knob->GetKeyboardTarget()->OnKeyDown(key);
      knob->GetKeyboardTarget()->OnKeyUp(key);
      break;
    }
    case kPlus: input.Type("+"); break;
    case kMinus: input.Type("-"); break;
    }
    if (c.input == kPlus || c.input == kMinus)
      knob->GetKeyboardTarget()->OnKeyUp(CTestKeyEvent::Character('+'));  // a typed key has no release of its own
    EXPECT_NEAR(knob->GetControl().GetPosition() - before, c.step, 1e-9) << c.what;
    ExpectOneBalancedGesture(c.what);
    // Fine mode must not outlast Shift, or the next plain step would be a tenth of its size.
    EXPECT_FALSE(knob->GetControl().IsFineMode()) << c.what;
    adapter.reset();
    // The parameter is shared by all cases, so the type is put back for the next one.
    param.info.SetType(Orchid::DataModel::Objects::Real);
  }
}

// A typed character has no release of its own that names it: each typed step or reset is a
// closed gesture, and none stays open after it.
TEST_F(KnobTest, TypedStepsAndResetsAreClosedGesturesEach)
{
  Make(11);
  Start(5.0);
  knob->SetFocus(true);
  // The 11 positions lie 1.0 apart in value, so the steps write 6, 7 and 6. The reset then writes
  // 2.5, which is on none of these positions: the default is not rounded to the grid.
  Input().Type("++-d");
  EXPECT_EQ(param.Joined(), "begin, value 6, end, begin, value 7, end, begin, value 6, end, begin, value 2.5, end");
  // A balanced log could still hide an input that never gave up its hold, so the count of holds is
  // read too.
  EXPECT_EQ(knob->GetControl().GetGestureHolds(), 0);
}

// Reversed, the position is one minus the value's share of the range. From 0.5, plus raises the
// value and so lowers the position to 0.4, Up raises the position back to 0.5, and minus takes it
// to 0.6, which is value 4.0.
TEST_F(KnobTest, PlusAndMinusFollowTheDisplayedDirectionArrowsDoNot)
{
  Make(11);
  knob->GetControl().SetReverse(true);
  Start(5.0);
  knob->SetFocus(true);
  CInjectedInput input = Input();
  const double middle = knob->GetControl().GetPosition();
  input.Type("+");
  EXPECT_NEAR(knob->GetControl().GetPosition(), middle - 0.1, 1e-9) << "+ lowers a reversed position";
  input.PressKey(VK_UP);
  EXPECT_NEAR(knob->GetControl().GetPosition(), middle, 1e-9) << "Up raises it";
  input.Type("-");
  EXPECT_NEAR(knob->GetControl().GetPosition(), middle + 0.1, 1e-9);
  EXPECT_NEAR(param.GetValue(), 4.0, 1e-9) << "a higher reversed position is a lower value";
  input.PressKey(VK_UP);
  EXPECT_TRUE(param.IsBalanced()) << param.Joined();
}

TEST_F(KnobTest, ResetGesturesWriteTheDefault)
{
  const struct
  {
    char const* what;
    // The actions reach the fixture through a KnobTest reference. A test class derived from it
    // could not use protected members that way, which is why KnobTest declares its members public.
    std::function<void(KnobTest&)> act;
    int gestures;
  } cases[] = {
      {"Alt and a left click",
       [](KnobTest& t) {
         CHeldKey alt(VK_MENU);
         t.Input().Click(t.Centre().x, t.Centre().y);
       },
       1},
      {"a right click", [](KnobTest& t) { t.Input().Click(t.Centre().x, t.Centre().y, PlatformRightButton); }, 1},
      {"typing d",
       [](KnobTest& t) {
         t.knob->SetFocus(true);
         t.Input().Type("d");
       },
       1},
      {"typing D",
       [](KnobTest& t) {
         t.knob->SetFocus(true);
         t.Input().Type("D");
       },
       1},
  };
  for (auto const& c : cases) {
    Make(128, true);
    // Start away from the default of 2.5, so that a reset that did nothing would be noticed.
    Start(8.0);
    c.act(*this);
    EXPECT_EQ(param.GetValue(), 2.5) << c.what;
    EXPECT_EQ(param.Begins(), c.gestures) << c.what << ": " << param.Joined();
    EXPECT_TRUE(param.IsBalanced()) << c.what << ": " << param.Joined();
    // Alt with the left button must reset instead of starting a drag, and nothing may stay pressed
    // afterwards.
    EXPECT_FALSE(knob->GetMouseControl().IsDragging()) << c.what;
    EXPECT_FALSE(knob->GetState().IsPushed()) << c.what;
    adapter.reset();
  }
}

TEST_F(KnobTest, EveryWayAGestureEndsBalancesIt)
{
  const struct
  {
    char const* what;
    std::function<void(KnobTest&)> act;
  } cases[] = {
      {"release", [](KnobTest& t) { t.Input().Drag(t.Centre(), C2DPoint(t.Centre().x, t.Centre().y - 20)); }},
      {"capture released",
       [](KnobTest& t) {
         t.Input().Press(t.Centre().x, t.Centre().y);
         t.Input().MoveTo(t.Centre().x, t.Centre().y - 20);
         // Windows tells the window that it has lost the capture, and that must end the gesture
         // while the button is still down. The later release must not add a second end.
         ReleaseCapture();
         PumpMessages();
         EXPECT_FALSE(t.knob->GetState().IsPushed());
         t.Input().Release(t.Centre().x, t.Centre().y - 20);
       }},
      {"capture taken by another window",
       [](KnobTest& t) {
         t.Input().Press(t.Centre().x, t.Centre().y);
         t.Input().MoveTo(t.Centre().x, t.Centre().y - 20);
         // Giving the capture to the host takes it from the knob's window, which is the same loss
         // coming from another window.
         SetCapture(t.HostHandle());
         PumpMessages();
         ReleaseCapture();
         t.Input().Release(t.Centre().x, t.Centre().y - 20);
       }},
      {"focus lost with a key held",
       [](KnobTest& t) {
         t.knob->SetFocus(true);
         // The key goes down without coming up, so its gesture is still open when the focus
         // leaves. The key-up then goes to the host's window and cannot be what ends the gesture.
         PlatformKeyDown(VK_UP);
         PumpMessages();
         EXPECT_EQ(t.param.Begins(), 1);
         SetFocus(t.HostHandle());
         PumpMessages();
         PlatformKeyUp(VK_UP);
         PumpMessages();
       }},
      {"knob destroyed during a drag",
       [](KnobTest& t) {
         t.Input().Press(t.Centre().x, t.Centre().y);
         t.Input().MoveTo(t.Centre().x, t.Centre().y - 20);
         // The button is still down, so destroying the knob has to close the gesture; the release
         // after it finds no knob.
         t.DestroyHosted();
         t.Input().Release(t.Centre().x, t.Centre().y - 20);
       }},
      {"knob destroyed during a right-button reset",
       [](KnobTest& t) {
         // The right button's gesture lasts from press to release, so here too the knob goes away
         // with one open.
         t.Input().Press(t.Centre().x, t.Centre().y, PlatformRightButton);
         t.DestroyHosted();
         t.Input().Release(t.Centre().x, t.Centre().y, PlatformRightButton);
       }},
      {"knob destroyed with a key held",
       [](KnobTest& t) {
         t.knob->SetFocus(true);
         PlatformKeyDown(VK_UP);
         PumpMessages();
         t.DestroyHosted();
         PlatformKeyUp(VK_UP);
         PumpMessages();
       }},
      {"knob destroyed with its dialog open",
       [](KnobTest& t) {
         t.knob->SetFocus(true);
         t.Input().Type("e");
         ASSERT_NE(t.knob->GetKeyboardControl().GetDialog(), nullptr);
         // Makes sure that the dialog is really on screen, otherwise the case would only destroy
         // an idle knob.
         EXPECT_TRUE(t.knob->GetKeyboardControl().GetDialog()->HasNativeWindow());
         t.DestroyHosted();
       }},
      {"window destroyed during a drag",
       [](KnobTest& t) {
         t.Input().Press(t.Centre().x, t.Centre().y);
         t.Input().MoveTo(t.Centre().x, t.Centre().y - 20);
         t.adapter.reset();
         PumpMessages();
         // This case never releases the button, so the injected input is reset to keep it from
         // reaching the next case.
         PlatformResetInput();
       }},
  };
  for (auto const& c : cases) {
    Make(128, true);
    Start(5.0);
    c.act(*this);
    // Requires that a gesture was opened at all, since an empty log would count as balanced. Only
    // the parameter is read here, because several of the actions have destroyed the knob.
    EXPECT_GE(param.Begins(), 1) << c.what << ": " << param.Joined();
    EXPECT_TRUE(param.IsBalanced()) << c.what << ": " << param.Joined();
    adapter.reset();
    PumpMessages();
  }
}

// Gestures that overlap: each input holds its own, so the capture lasts until the last of them
// ends and every write reaches the parameter inside one.
TEST_F(KnobTest, OverlappingGesturesLeaveNoWriteOutside)
{
  // Down and up are separate, so that a key can be held across other input. Pumping after each one
  // makes the knob handle it before the next event is sent.
  auto keyDown = [](int key) {
    PlatformKeyDown(key);
    PumpMessages();
  };
  auto keyUp = [](int key) {
    PlatformKeyUp(key);
    PumpMessages();
  };
  const struct
  {
    char const* what;
    std::function<void(KnobTest&)> act;
  } cases[] = {
      {"a drag started while an arrow key is held, the key released first",
       [&](KnobTest& t) {
         t.knob->SetFocus(true);
         keyDown(VK_UP);
         const C2DPoint c = t.Centre();
         t.Input().Press(c.x, c.y);
         t.Input().MoveTo(c.x, c.y - 5);
         // This drops the key's hold only. The two moves after it still write, so the drag's own
         // hold has to keep the gesture open.
         keyUp(VK_UP);
         t.Input().MoveTo(c.x, c.y - 15);
         t.Input().MoveTo(c.x, c.y - 25);
         t.Input().Release(c.x, c.y - 25);
       }},
      {"an arrow key pressed and released during a drag",
       [&](KnobTest& t) {
         const C2DPoint c = t.Centre();
         t.Input().Press(c.x, c.y);
         t.Input().MoveTo(c.x, c.y - 5);
         keyDown(VK_UP);
         // The key starts and ends inside the drag; its release must not close what the drag still
         // needs for the next move.
         keyUp(VK_UP);
         t.Input().MoveTo(c.x, c.y - 15);
         t.Input().Release(c.x, c.y - 15);
       }},
      {"a right-button reset during a drag",
       [&](KnobTest& t) {
         const C2DPoint c = t.Centre();
         t.Input().Press(c.x, c.y);
         t.Input().MoveTo(c.x, c.y - 5);
         t.Input().Press(c.x, c.y - 5, PlatformRightButton);
         // The reset writes the default in the middle of the drag, and its release must leave the
         // drag's hold in place for the moves that follow.
         t.Input().Release(c.x, c.y - 5, PlatformRightButton);
         t.Input().MoveTo(c.x, c.y - 15);
         t.Input().Release(c.x, c.y - 15);
       }},
      {"a drag started during a right-button reset, the right button released first",
       [&](KnobTest& t) {
         const C2DPoint c = t.Centre();
         t.Input().Press(c.x, c.y, PlatformRightButton);
         t.Input().Press(c.x, c.y);
         t.Input().MoveTo(c.x, c.y - 5);
         // The button that opened the gesture goes up first, so from here on the drag alone keeps
         // it open.
         t.Input().Release(c.x, c.y - 5, PlatformRightButton);
         t.Input().MoveTo(c.x, c.y - 15);
         t.Input().Release(c.x, c.y - 15);
       }},
      {"an arrow key held through a right-button reset",
       [&](KnobTest& t) {
         t.knob->SetFocus(true);
         keyDown(VK_UP);
         const C2DPoint c = t.Centre();
         t.Input().Press(c.x, c.y, PlatformRightButton);
         // Here the reset's button is the last to let go. The Down key afterwards starts from no
         // holds and must open a gesture of its own.
         keyUp(VK_UP);
         t.Input().Release(c.x, c.y, PlatformRightButton);
         keyDown(VK_DOWN);
         keyUp(VK_DOWN);
       }},
      {"wheel notches and a typed reset while an arrow key is held",
       [&](KnobTest& t) {
         t.knob->SetFocus(true);
         keyDown(VK_UP);
         t.Input().Wheel(t.Centre().x, t.Centre().y, 1);
         t.Input().Type("d");
         // A second key-down without a release is what auto-repeat sends. It writes again after
         // the wheel and the typed reset have ended their own gestures, so the key's hold must
         // have survived both.
         keyDown(VK_UP);
         keyUp(VK_UP);
       }},
      {"a drag while the fine-edit dialog is open, the dialog closing first",
       [&](KnobTest& t) {
         t.knob->SetFocus(true);
         t.Input().Type("e");
         CGUISysParamFineEditDialog* dialog = t.knob->GetKeyboardControl().GetDialog();
         ASSERT_NE(dialog, nullptr);
         // Off the knob, which it would cover.
         SetWindowPos(dialog->GetHandle(), nullptr, 600, 600, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
         const C2DPoint c = t.Centre();
         t.Input().Press(c.x, c.y);  // the dialog loses the focus and closes
         PumpMessages();
         EXPECT_FALSE(t.knob->GetKeyboardControl().GetDialog()->HasNativeWindow());
         // The dialog's gesture has ended by now, so these moves are covered by the drag's hold
         // alone.
         t.Input().MoveTo(c.x, c.y - 10);
         t.Input().MoveTo(c.x, c.y - 20);
         t.Input().Release(c.x, c.y - 20);
       }},
  };
  for (auto const& c : cases) {
    Make(128, true);
    Start(5.0);
    c.act(*this);
    PumpMessages();
    // With fewer than two writes the inputs would not have overlapped in any way that matters, and
    // the checks below would prove little.
    EXPECT_GE(param.Values().size(), 2u) << c.what << ": " << param.Joined();
    EXPECT_EQ(param.WritesOutsideGestures(), 0) << c.what << ": " << param.Joined();
    EXPECT_TRUE(param.IsBalanced()) << c.what << ": " << param.Joined();
    // Each input must give back its hold; one left over would keep the next gesture from ever
    // ending.
    EXPECT_EQ(knob->GetControl().GetGestureHolds(), 0) << c.what;
    adapter.reset();
    PumpMessages();
  }
}

TEST_F(KnobTest, DoubleClickOpensTheFineEditDialogAtThePointer)
{
  // Set before the dialog opens, which takes its title from the parameter's name.
  param.info.SetName("Low Gain");
  Make(128, true);
  Start(5.0);
  CInjectedInput input = Input();
  const C2DPoint c = Centre();
  input.MoveTo(c.x, c.y);
  input.DoubleClick(c.x, c.y);
  CGUISysParamFineEditDialog* dialog = knob->GetMouseControl().GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->HasNativeWindow());
  EXPECT_STREQ(dialog->GetTitle(), "Low Gain");
  // The dialog is a window of its own, so its position is in screen coordinates and the click
  // point has to be converted.
  EXPECT_EQ(dialog->GetPosition(), input.ToScreen(c.x, c.y));
  EXPECT_TRUE(dialog->IsGestureOpen());
  EXPECT_EQ(param.GetValue(), 5.0) << "the clicks before the double click changed nothing";
}

// Opened from the keyboard there is no click point, so the dialog goes to the knob's own corner on
// the screen. The capital letter must work like the small one used in the other tests.
TEST_F(KnobTest, TheKeyEOpensTheDialogAtTheTopLeftCorner)
{
  Make(128, true);
  knob->SetFocus(true);
  Input().Type("E");
  CGUISysParamFineEditDialog* dialog = knob->GetKeyboardControl().GetDialog();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(dialog->HasNativeWindow());
  EXPECT_EQ(dialog->GetPosition(), Orchid::GUI::LightWidgetScreenPosition(*knob));
}

// Enter and losing the focus both commit, while Escape drops the text. 42 is clamped to the
// range's end at 10, but text that is no finite number is refused and leaves the starting 5.0.
TEST_F(KnobTest, TheDialogCommitsOnEnterRefusesNanAndCancelsOnEscape)
{
  const struct
  {
    char const* what;
    char const* typed;
    int finalKey;  // 0: the focus goes to the host
    double expected;
  } cases[] = {
      {"3.5 and Enter", "3.5", VK_RETURN, 3.5},      {"above the range and Enter", "42", VK_RETURN, 10.0},
      {"nan and Enter", "nan", VK_RETURN, 5.0},      {"inf and Enter", "inf", VK_RETURN, 5.0},
      {"letters and Enter", "loud", VK_RETURN, 5.0}, {"7 and Escape", "7", VK_ESCAPE, 5.0},
      {"7 and the focus elsewhere", "7", 0, 7.0},
  };
  for (auto const& c : cases) {
    Make(128, true);
    Start(5.0);
    knob->SetFocus(true);
    CInjectedInput input = Input();
    input.Type("e");
    CGUISysParamFineEditDialog* dialog = knob->GetKeyboardControl().GetDialog();
    ASSERT_NE(dialog, nullptr) << c.what;
    HWND box = dialog->GetEditBox().GetHandle();
    // Typed characters go to the focused window, so without this the digits might never reach the
    // edit box.
    ASSERT_EQ(GetFocus(), box) << c.what;
    SendMessageA(box, EM_SETSEL, 0, -1);
    input.Type(c.typed);
    if (c.finalKey != 0)
      input.PressKey(c.finalKey);
    else {
      SetFocus(host.GetHandle());
      PumpMessages();
    }
    PumpMessages();
    EXPECT_NEAR(param.GetValue(), c.expected, 1e-9) << c.what << ": " << param.Joined();
    // The dialog object outlives its native window, which is why it can still be asked after
    // closing.
    EXPECT_FALSE(dialog->HasNativeWindow()) << c.what;
    EXPECT_FALSE(dialog->IsGestureOpen()) << c.what;
    EXPECT_TRUE(param.IsBalanced()) << c.what << ": " << param.Joined();
    // Looks through all logged writes, because a NaN or infinity that was written and then
    // replaced would not show in the final value.
    for (double v : param.Values())
      EXPECT_TRUE(std::isfinite(v)) << c.what;
    adapter.reset();
  }
}

TEST_F(KnobTest, OpeningASecondDialogReplacesTheFirst)
{
  Make(128, true);
  knob->SetFocus(true);
  CInjectedInput input = Input();
  input.Type("e");
  CGUISysParamFineEditDialog* first = knob->GetKeyboardControl().GetDialog();
  ASSERT_NE(first, nullptr);
  // Sent straight to the knob's keyboard target, since typing would put the letter into the first
  // dialog's box. The first dialog is not touched again after this.
  knob->GetKeyboardTarget()->OnKeyDown(CTestKeyEvent::Character('e'));  // the focus is in the first box
  PumpMessages();
  CGUISysParamFineEditDialog* second = knob->GetKeyboardControl().GetDialog();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->HasNativeWindow());
  EXPECT_TRUE(second->IsGestureOpen());
  // An open dialog accounts for two gestures, so a first dialog that had not closed its own would
  // make this 4.
  EXPECT_EQ(param.Begins() - param.Ends(), 2) << "the open dialog's gesture and its box's: " << param.Joined();
  // Losing the focus closes the second dialog, and with it both gestures that were still open.
  SetFocus(host.GetHandle());
  PumpMessages();
  EXPECT_FALSE(second->HasNativeWindow());
  EXPECT_TRUE(param.IsBalanced()) << param.Joined();
}

}  // namespace
