// Step buttons and momentary switches in a headless window: what each click, key, drag out and
// back and every interrupted press writes, always inside balanced gestures, and what they show.
#include "Orchid/DataModel/GUIWidgets/GUIParamButtons.h"
#include "Orchid/DataModel/Objects/ParamKind.h"
#include "ParamWidgetTestSupport.h"

#include <functional>

namespace {

using namespace ParamWidgetsTest;
using namespace Orchid::DataModel::GUIWidgets;
using Orchid::DataModel::Objects::Boolean;
using Orchid::DataModel::Objects::Real;

// Runs scripted clicks, keys and interruptions against a hosted button or switch bound to the
// fixture's recording parameter, then compares the recorded gesture log with an expected string.
// The table tests repeat one cycle: prepare the parameter, make and host the widget, act, compare,
// tear the widget down. Parameter, widget and adapter are shared by the whole fixture, so anything
// a case changes on the parameter lasts into the next one unless it is put back. The remaining
// tests check what the log cannot tell: the push state, the painted image, the size and the focus.
constexpr int kSize = 24;  // widgets are kSize x kSize; (12, 12) is inside, (60, 12) outside

class ParamButtonsTest : public CHostedWidgetTest
{
public:
  // A two-state parameter 0..1 with the default 1.
  void TwoState(double value)
  {
    // The type set here outlasts the case, and Unit() does not touch it. The table loops therefore
    // put Real back after every case.
    param.info.SetType(Boolean);
    param.info.SetMaxValue(1.0);
    param.info.SetDefaultValue(1.0);
    param.SetValue(value);
  }
  // A real parameter 0..1 with the default 0.25.
  void Unit(double value)
  {
    // With this range and five positions a step is 1 / (5 - 1) = 0.25, so 0.5 goes to 0.75.
    param.info.SetMaxValue(1.0);
    param.info.SetDefaultValue(0.25);
    param.SetValue(value);
  }
  // Expects the parameter to be prepared already, since the widget is built on it. Use it for
  // widgets that need no images; the image tests host theirs by hand because the catalog has to be
  // filled first.
  template <class W>
  W* Make()
  {
    W* widget = new W(&param);
    widget->SetSize(C2DSize(kSize, kSize));
    Host(widget);
    // Parks the pointer off the widget, so that a later move inside counts as entering it and no
    // hover state shows at the start.
    Away();
    // Comes last, so the log starts empty and holds nothing from the preparation or the hosting.
    param.Clear();
    return widget;
  }
  void Away() { Input().MoveTo(290, 5); }
  void ClickInside()
  {
    // Moving first lets the widget see the pointer enter before the button goes down; entering
    // also gives it the focus in an active window.
    Input().MoveTo(At(12, 12).x, At(12, 12).y);
    Input().Click(At(12, 12).x, At(12, 12).y);
  }
  // The button stays down along the whole path: (12, 12), out to (60, 12), and with comeBack in
  // again to (10, 10). Leaving closes the gesture and returning opens a second one, which is why
  // such cases expect two begins.
  void PressDragOutAndRelease(bool comeBack)
  {
    CInjectedInput input = Input();
    input.MoveTo(At(12, 12).x, At(12, 12).y);
    input.Press(At(12, 12).x, At(12, 12).y);
    input.MoveTo(At(60, 12).x, At(60, 12).y);
    if (comeBack)
      input.MoveTo(At(10, 10).x, At(10, 10).y);
    // The release has to be where the last move ended: (10, 10) after coming back, otherwise (60,
    // 12).
    input.Release(At(comeBack ? 10 : 60, 12).x, At(12, comeBack ? 10 : 12).y);
  }
  void Focus()
  {
    hosted->SetFocus(true);
    PumpMessages();
  }
  // Leaves the key down. Pair it with LetGoKey() even when the widget has lost the focus or is
  // gone, because the table loops do not reset the keyboard between cases.
  void HoldKey(int key)
  {
    Focus();
    PlatformKeyDown(key);
    PumpMessages();
  }
  void LetGoKey(int key)
  {
    PlatformKeyUp(key);
    PumpMessages();
  }
};

// One row of a table test. The widget does not exist yet in setUp, so settings of the widget
// itself, such as the loop or the positions count, belong in act.
struct Case
{
  char const* what;
  std::function<void(ParamButtonsTest&)> setUp;  // before the widget is made
  std::function<void(ParamButtonsTest&)> act;
  char const* log;  // what the parameter saw
};

// A press opens the gesture, and the step is written on a release inside, just before the gesture
// closes. A press that cannot step, or is cut short, still leaves "begin, end".
TEST_F(ParamButtonsTest, ButtonStepsOnceForEachCompletedClick)
{
  const Case cases[] = {
      {"two states at 0: a click writes 1", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) { t.ClickInside(); }, "begin, value 1, end"},
      {"two states at 1 with loop: back to 0", [](ParamButtonsTest& t) { t.TwoState(1.0); },
       [](ParamButtonsTest& t) { t.ClickInside(); }, "begin, value 0, end"},
      {"two states at 1 without loop: nothing written", [](ParamButtonsTest& t) { t.TwoState(1.0); },
       [](ParamButtonsTest& t) {
         // Looping is on unless switched off, as the row before shows by wrapping from 1 to 0.
         dynamic_cast<CGUIInvisibleParamButton*>(t.hosted)->SetLoop(false);
         t.ClickInside();
       },
       "begin, end"},
      {"five positions at 0.5: 0.75", [](ParamButtonsTest& t) { t.Unit(0.5); },
       [](ParamButtonsTest& t) {
         dynamic_cast<CGUIInvisibleParamButton*>(t.hosted)->GetControl().SetPositionsCount(5);
         t.ClickInside();
       },
       "begin, value 0.75, end"},
      {"five positions at 1 with loop: 0", [](ParamButtonsTest& t) { t.Unit(1.0); },
       [](ParamButtonsTest& t) {
         dynamic_cast<CGUIInvisibleParamButton*>(t.hosted)->GetControl().SetPositionsCount(5);
         t.ClickInside();
       },
       "begin, value 0, end"},
      {"a continuous parameter never steps", [](ParamButtonsTest& t) { t.Unit(0.5); },
       [](ParamButtonsTest& t) { t.ClickInside(); }, "begin, end"},
      {"released outside: nothing", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) { t.PressDragOutAndRelease(false); }, "begin, end"},
      {"out and back in: one step, two gestures", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) { t.PressDragOutAndRelease(true); }, "begin, end, begin, value 1, end"},
      {"a double click steps twice", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) { t.Input().DoubleClick(t.At(12, 12).x, t.At(12, 12).y); },
       "begin, value 1, end, begin, value 0, end"},
      {"Alt-click resets", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         // Alt has to be down for both the press and the release, so the click stays within this
         // object's scope.
         CHeldKey alt(VK_MENU);
         t.ClickInside();
       },
       "begin, value 1, end"},
      {"a right click resets", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) { t.Input().Click(t.At(12, 12).x, t.At(12, 12).y, PlatformRightButton); },
       "begin, value 1, end"},
      {"a right click during a press: the release steps inside the press's gesture",
       [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         CInjectedInput input = t.Input();
         const C2DPoint in = t.At(12, 12);
         input.MoveTo(in.x, in.y);
         input.Press(in.x, in.y);
         // The reset writes the default 1 within the gesture already open, and the left release
         // then steps from 1 and wraps to 0. The nested reset must not add a begin or an end of
         // its own.
         input.Click(in.x, in.y, PlatformRightButton);
         input.Release(in.x, in.y);
       },
       "begin, value 1, value 0, end"},
      {"d resets as one gesture", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.Focus();
         t.Input().Type("d");
       },
       "begin, value 1, end"},
      {"Return held: one gesture, the step on release", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.HoldKey(VK_RETURN);
         // A second key-down with no key-up between must neither open another gesture nor step.
         PlatformKeyDown(VK_RETURN);  // the key repeats
         PumpMessages();
         t.LetGoKey(VK_RETURN);
       },
       "begin, value 1, end"},
      {"an arrow key steps", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.Focus();
         t.Input().PressKey(VK_DOWN);
       },
       "begin, value 1, end"},
      {"Space does nothing", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.Focus();
         t.Input().PressKey(VK_SPACE);
       },
       ""},
      {"a key released without its press does nothing", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.Focus();
         t.LetGoKey(VK_RETURN);
       },
       ""},
      {"the focus goes with Return held: closed, no step", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.HoldKey(VK_RETURN);
         // The platform call moves the focus to the host window while Return is down. That cancels
         // the press, so the later key-up must not step.
         SetFocus(t.HostHandle());
         PumpMessages();
         t.LetGoKey(VK_RETURN);
       },
       "begin, end"},
      {"the capture goes while pressed: closed, no step", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.Input().Press(t.At(12, 12).x, t.At(12, 12).y);
         // Takes the mouse capture away without a button release. The release that follows is
         // inside the widget, yet must not count as a click.
         ReleaseCapture();
         PumpMessages();
         t.Input().Release(t.At(12, 12).x, t.At(12, 12).y);
       },
       "begin, end"},
      {"destroyed while pressed: closed", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.Input().Press(t.At(12, 12).x, t.At(12, 12).y);
         t.DestroyHosted();
         t.Input().Release(t.At(12, 12).x, t.At(12, 12).y);
       },
       "begin, end"},
  };
  for (auto const& c : cases) {
    c.setUp(*this);
    // Must follow setUp, so that the widget is built for the parameter's type and range.
    Make<CGUIInvisibleParamButton>();
    c.act(*this);
    // Compared while the widget is still hosted: a gesture that only the teardown below would
    // close shows up here as unfinished.
    EXPECT_EQ(param.Joined(), c.log) << c.what;
    EXPECT_TRUE(param.IsBalanced()) << c.what;
    // The row that destroys the widget leaves none to ask for its state.
    if (hosted != nullptr) {
      EXPECT_FALSE(dynamic_cast<CGUIParamButtonBase*>(hosted)->GetState().IsPushed()) << c.what;
    }
    adapter.reset();
    // Without this, a Unit() row after a TwoState() row would run on a Boolean parameter, and "a
    // continuous parameter never steps" would test the wrong kind.
    param.info.SetType(Real);
  }
}

// The pushed look follows the pointer while the button is held, whereas a press with Alt is a
// reset and leaves the look alone.
TEST_F(ParamButtonsTest, APressedButtonLooksPushedAndAnAltClickNever)
{
  TwoState(0.0);
  auto* button = Make<CGUIInvisibleParamButton>();
  CInjectedInput input = Input();
  input.MoveTo(At(12, 12).x, At(12, 12).y);
  input.Press(At(12, 12).x, At(12, 12).y);
  EXPECT_EQ(button->GetState().GetValue(), PushableWidget::Pushed);
  input.MoveTo(At(60, 12).x, At(60, 12).y);
  EXPECT_NE(button->GetState().GetValue(), PushableWidget::Pushed) << "normal on leaving";
  input.MoveTo(At(12, 12).x, At(12, 12).y);
  EXPECT_EQ(button->GetState().GetValue(), PushableWidget::Pushed) << "pushed again on coming back";
  input.Release(At(12, 12).x, At(12, 12).y);

  // Created after the first release so that the earlier press is a plain one; Alt then stays down
  // to the end of the test.
  CHeldKey alt(VK_MENU);
  input.Press(At(12, 12).x, At(12, 12).y);
  EXPECT_NE(button->GetState().GetValue(), PushableWidget::Pushed);
  input.Release(At(12, 12).x, At(12, 12).y);
}

// Shift divides each of the four steps between five positions into ten, giving 4 * 10 + 1 = 41
// positions. A click from 0.5 thus lands on 0.525, where a plain one gives 0.75.
TEST_F(ParamButtonsTest, ShiftStepsOneFinePosition)
{
  Unit(0.5);
  auto* button = Make<CGUIInvisibleParamButton>();
  button->GetControl().SetPositionsCount(5);
  CHeldKey shift(VK_SHIFT);
  ClickInside();
  EXPECT_EQ(param.Joined(), "begin, value 0.525, end") << "41 fine positions: one step is 1/40";
}

TEST_F(ParamButtonsTest, TheImageButtonShowsTheFrameOfItsPosition)
{
  TwoState(0.0);
  auto* button = new CGUIImageParamButton(&param);
  CStrips strips;
  // Two frames, one for each position of the two-state parameter. They must be in the catalog
  // before the size is fitted, as the widget gets no SetSize() here.
  strips.Fill(button->GetButtonGraphics().GetCatalog(), C2DSize(kSize, kSize), 2);
  button->GetButtonGraphics().FitSizeToImages();
  Host(button);
  Away();
  EXPECT_EQ(button->GetSize(), C2DSize(kSize, kSize));
  EXPECT_EQ(Pixel(12, 12), FrameColour(0, PushableWidget::Normal));
  ClickInside();
  Away();
  EXPECT_EQ(param.GetValue(), 1.0);
  // Value 1 is the second position, hence frame 1. The pointer has left but the click's focus
  // remains, so the focus image shows; with the pointer still inside it would be the hover one.
  EXPECT_EQ(Pixel(12, 12), FrameColour(1, PushableWidget::Focus));
}

// A press writes the displayed top and whatever ends the hold writes the bottom, inside the same
// gesture. Unlike the step button, an interrupted hold therefore still writes a value, so the
// parameter is not left at the top. The value from before the press is not restored: a continuous
// 0.5 ends at 0.
TEST_F(ParamButtonsTest, ToggleSwitchHoldsTheTopOnlyWhileHeld)
{
  const Case cases[] = {
      {"press and release", [](ParamButtonsTest& t) { t.TwoState(0.0); }, [](ParamButtonsTest& t) { t.ClickInside(); },
       "begin, value 1, value 0, end"},
      {"also from the top", [](ParamButtonsTest& t) { t.TwoState(1.0); }, [](ParamButtonsTest& t) { t.ClickInside(); },
       "begin, value 1, value 0, end"},
      {"out and back in", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) { t.PressDragOutAndRelease(true); },
       "begin, value 1, value 0, end, begin, value 1, value 0, end"},
      {"a continuous parameter: its two ends", [](ParamButtonsTest& t) { t.Unit(0.5); },
       [](ParamButtonsTest& t) { t.ClickInside(); }, "begin, value 1, value 0, end"},
      {"reversed: the ends swap", [](ParamButtonsTest& t) { t.Unit(0.5); },
       [](ParamButtonsTest& t) {
         // Reversing swaps which end counts as the top, so the press writes 0 and the release 1.
         dynamic_cast<CGUIInvisibleParamToggleSwitch*>(t.hosted)->GetControl().SetReverse(true);
         t.ClickInside();
       },
       "begin, value 0, value 1, end"},
      {"Return held", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.HoldKey(VK_RETURN);
         PlatformKeyDown(VK_RETURN);
         PumpMessages();
         t.LetGoKey(VK_RETURN);
       },
       "begin, value 1, value 0, end"},
      {"a double click adds nothing", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) { t.Input().DoubleClick(t.At(12, 12).x, t.At(12, 12).y); },
       "begin, value 1, value 0, end"},
      {"no reset gestures", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.Input().Click(t.At(12, 12).x, t.At(12, 12).y, PlatformRightButton);
         t.Input().Type("d");
       },
       ""},
      {"the focus goes with a key held", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.HoldKey(VK_UP);
         SetFocus(t.HostHandle());
         PumpMessages();
         t.LetGoKey(VK_UP);
       },
       "begin, value 1, value 0, end"},
      {"the capture goes while held", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.Input().Press(t.At(12, 12).x, t.At(12, 12).y);
         // Here another window takes the capture, where the button's case merely releases it. The
         // switch must write its bottom value at this moment, not at the later release.
         SetCapture(t.HostHandle());
         PumpMessages();
         // Frees the host's capture again, so that it does not carry over into the next row.
         ReleaseCapture();
         t.Input().Release(t.At(12, 12).x, t.At(12, 12).y);
       },
       "begin, value 1, value 0, end"},
      {"destroyed while held", [](ParamButtonsTest& t) { t.TwoState(0.0); },
       [](ParamButtonsTest& t) {
         t.Input().Press(t.At(12, 12).x, t.At(12, 12).y);
         t.DestroyHosted();
         t.Input().Release(t.At(12, 12).x, t.At(12, 12).y);
       },
       "begin, value 1, value 0, end"},
  };
  for (auto const& c : cases) {
    c.setUp(*this);
    Make<CGUIInvisibleParamToggleSwitch>();
    c.act(*this);
    EXPECT_EQ(param.Joined(), c.log) << c.what;
    EXPECT_TRUE(param.IsBalanced()) << c.what;
    adapter.reset();
    param.info.SetType(Real);
  }
}

TEST_F(ParamButtonsTest, TheInvisibleSwitchPaintsNothingButTakesClicksOverItsWholeArea)
{
  TwoState(0.0);
  auto* toggle = Make<CGUIInvisibleParamToggleSwitch>();
  // The count comes from the two-state parameter; nothing here sets it.
  EXPECT_EQ(toggle->GetControl().GetPositionsCount(), 2);
  EXPECT_EQ(Pixel(12, 12), kBackground);
  EXPECT_EQ(Pixel(1, 1), kBackground);
  // Opposite corners and the centre; kSize - 1 = 23 is the last pixel inside.
  for (C2DPoint p : {C2DPoint(1, 1), C2DPoint(kSize - 1, kSize - 1), C2DPoint(12, 12)}) {
    param.Clear();
    Input().Click(At(p.x, p.y).x, At(p.x, p.y).y);
    EXPECT_EQ(param.Joined(), "begin, value 1, value 0, end") << p.x << "," << p.y;
  }
}

TEST_F(ParamButtonsTest, TheImageSwitchShowsItsPushedImageWhileHeld)
{
  TwoState(0.0);
  auto* toggle = new CGUIImageParamToggleSwitch(&param);
  CStrips strips;
  // A single frame is enough: the switch shows its state, not its position, so the frame index
  // stays 0 even while the value is 1.
  strips.Fill(toggle->GetSwitchGraphics().GetCatalog(), C2DSize(kSize, kSize), 1);
  toggle->GetSwitchGraphics().FitSizeToImage();
  Host(toggle);
  Away();
  EXPECT_EQ(Pixel(12, 12), FrameColour(0, PushableWidget::Normal));
  CInjectedInput input = Input();
  input.MoveTo(At(12, 12).x, At(12, 12).y);
  input.Press(At(12, 12).x, At(12, 12).y);
  EXPECT_EQ(Pixel(12, 12), FrameColour(0, PushableWidget::Pushed));
  EXPECT_EQ(param.GetValue(), 1.0);
  input.Release(At(12, 12).x, At(12, 12).y);
  // The pointer is still over the switch, so hover shows even though entering gave it the focus.
  EXPECT_EQ(Pixel(12, 12), FrameColour(0, PushableWidget::Hover));
  EXPECT_EQ(param.GetValue(), 0.0);
}

TEST_F(ParamButtonsTest, EnteringTakesTheFocusWhileTheWindowIsActive)
{
  TwoState(0.0);
  auto* button = Make<CGUIInvisibleParamButton>();
  // Holds because Make() parks the pointer outside; the move below is then a real entry, with no
  // click involved.
  EXPECT_FALSE(button->HasFocus());
  Input().MoveTo(At(12, 12).x, At(12, 12).y);
  EXPECT_TRUE(button->HasFocus());
}

}  // namespace
