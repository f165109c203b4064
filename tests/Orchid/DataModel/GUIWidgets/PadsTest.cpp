// The scratch pad and the joystick in a headless window: drags write both parameters (a tenth
// with Shift), the wheel and "+" / "-" move z, the keys step x and y, resets touch all three,
// the joystick's thumb follows the pointer, dialogs open only for a z parameter, and every way a
// gesture ends balances it.
#include "Orchid/DataModel/GUIWidgets/GUIImageParamJoystick.h"
#include "Orchid/DataModel/GUIWidgets/ParamScratchPad.h"
#include "ParamWidgetTestSupport.h"
#include "tests/Support/GUI/TestEvents.h"

#include <functional>

namespace {

using namespace ParamWidgetsTest;
using namespace Orchid::DataModel::GUIWidgets;

class PadTest : public CHostedWidgetTest
{
public:
  void MakeScratchPad(C2DSize size = C2DSize(100, 80))
  {
    pad = new CParamScratchPad(&param, &y, &z);
    pad->SetSize(size);
    Host(pad);
    Away();
  }
  void MakeJoystick(int margin)
  {
    joystick = new CGUIImageParamJoystick(&param, &y, &z);
    for (int slot = 0; slot < CImageJoystickGraphics::kStateSlots; ++slot) {
      thumbs.push_back(SolidImage(C2DSize(10, 10), 0xFF00FF00u));
      joystick->GetJoystickGraphics().GetCatalog().SetNormalImage(slot, thumbs.back().get(), nullptr);
    }
    joystick->GetJoystickGraphics().SetHMargin(margin);
    joystick->GetJoystickGraphics().SetVMargin(margin);
    joystick->SetSize(C2DSize(120, 120));
    Host(joystick);
    Away();
  }
  void Away() { Input().MoveTo(290, 5); }
  void Clear()
  {
    for (CRecordingParam* p : {&param, &y, &z})
      p->Clear();
  }
  bool AllBalanced() const { return param.IsBalanced() && y.IsBalanced() && z.IsBalanced(); }
  std::string Logs() const { return "x: " + param.Joined() + " | y: " + y.Joined() + " | z: " + z.Joined(); }

  CRecordingParam y{0.0, 10.0, 5.0, 0.0};
  CRecordingParam z{0.0, 10.0, 7.5, 0.0};
  CParamScratchPad* pad = nullptr;
  CGUIImageParamJoystick* joystick = nullptr;
  std::vector<std::unique_ptr<Orchid::Graphics::ISharedImage>> thumbs;
};

TEST_F(PadTest, ScratchPadDragMovesXAndYOverTheirPixelRanges)
{
  struct Case
  {
    char const* name;
    bool shift;
    double expected;
  } const cases[] = {{"40 px right and up: the whole ranges", false, 10.0}, {"with Shift: a tenth", true, 1.0}};
  for (Case const& c : cases) {
    MakeScratchPad();
    {
      std::unique_ptr<CHeldKey> shift(c.shift ? new CHeldKey(VK_SHIFT) : nullptr);
      Input().Drag(At(20, 60), At(60, 20), 4);
    }
    EXPECT_NEAR(param.GetValue(), c.expected, 1e-9) << c.name;
    EXPECT_NEAR(y.GetValue(), c.expected, 1e-9) << c.name;
    EXPECT_EQ(param.Begins(), 1) << c.name;
    EXPECT_EQ(y.Begins(), 1) << c.name;
    EXPECT_EQ(z.Begins(), 0) << c.name;
    EXPECT_TRUE(AllBalanced()) << Logs();
    adapter.reset();
    param.SetValue(0.0);
    y.SetValue(0.0);
    Clear();
  }
}

TEST_F(PadTest, ScratchPadWheelKeysAndResets)
{
  MakeScratchPad();
  CInjectedInput input = Input();
  input.Click(At(50, 40).x, At(50, 40).y);  // takes the focus, moves nothing
  ASSERT_TRUE(pad->HasFocus());
  EXPECT_DOUBLE_EQ(param.GetValue(), 0.0);
  Clear();
  struct Step
  {
    char const* name;
    std::function<void()> act;
    double x, y, z;
  } const steps[] = {
      {"wheel notch: z by 1/40", [&] { input.Wheel(At(50, 40).x, At(50, 40).y, 1); }, 0.0, 0.0, 0.25},
      {"right arrow: x by 1/40", [&] { input.PressKey(VK_RIGHT); }, 0.25, 0.0, 0.25},
      {"up arrow: y by 1/40", [&] { input.PressKey(VK_UP); }, 0.25, 0.25, 0.25},
      {"page up: y by five steps", [&] { input.PressKey(VK_PRIOR); }, 0.25, 1.5, 0.25},
      {"plus: z up",
       [&] {
         input.Type("+");
         pad->GetKeyboardTarget()->OnKeyUp(CTestKeyEvent::Character('+'));  // a typed key has no release
       },
       0.25, 1.5, 0.5},
      {"right click resets all three", [&] { input.Click(At(50, 40).x, At(50, 40).y, PlatformRightButton); }, 2.5, 5.0,
       7.5},
  };
  for (Step const& step : steps) {
    step.act();
    EXPECT_NEAR(param.GetValue(), step.x, 1e-9) << step.name;
    EXPECT_NEAR(y.GetValue(), step.y, 1e-9) << step.name;
    EXPECT_NEAR(z.GetValue(), step.z, 1e-9) << step.name;
    EXPECT_TRUE(AllBalanced()) << step.name << ": " << Logs();
  }
  // "+" follows a reversed z's displayed direction: its position goes down, the value up.
  pad->GetZControl().SetReverse(true);
  const double before = pad->GetZControl().GetPosition();
  input.Type("+");
  pad->GetKeyboardTarget()->OnKeyUp(CTestKeyEvent::Character('+'));
  EXPECT_NEAR(pad->GetZControl().GetPosition(), before - 0.025, 1e-9);
  EXPECT_NEAR(z.GetValue(), 7.75, 1e-9);
  EXPECT_TRUE(AllBalanced()) << Logs();
}

// Shift reaches the pad as it reaches the knob: a key with Shift takes a fine step, and Shift's
// own release leaves the fine mode (a positions count it refined goes back) and ends a key
// gesture, as the release of any key the pad wants does.
TEST_F(PadTest, ShiftGivesFineKeyStepsAndItsReleaseEndsThem)
{
  struct Case
  {
    char const* name;
    int yPositions;  // 0: continuous
    std::function<void(PadTest&)> run;
    double x, y;
  } const cases[] = {
      {"Shift + Right: a tenth of a step on x", 0, [](PadTest& t) { t.Input().PressKey(VK_RIGHT, {VK_SHIFT}); }, 0.025,
       0.0},
      {"Shift + Up, y of 11 positions: one of its 101 fine ones", 11,
       [](PadTest& t) { t.Input().PressKey(VK_UP, {VK_SHIFT}); }, 0.0, 0.1},
      {"Right held, Shift pressed and released: the gesture ends with Shift", 0,
       [](PadTest& t) {
         PlatformKeyDown(VK_RIGHT);
         PumpMessages();
         PlatformKeyDown(VK_SHIFT);
         PlatformKeyUp(VK_SHIFT);
         PumpMessages();
         EXPECT_EQ(t.param.Ends(), 1) << "Right is still down";
         PlatformKeyUp(VK_RIGHT);
         PumpMessages();
       },
       0.25, 0.0},
  };
  for (Case const& c : cases) {
    MakeScratchPad();
    if (c.yPositions > 0)
      pad->GetYControl().SetPositionsCount(c.yPositions);
    const int yCount = pad->GetYControl().GetPositionsCount();
    pad->SetFocus(true);
    PumpMessages();
    c.run(*this);
    EXPECT_NEAR(param.GetValue(), c.x, 1e-9) << c.name;
    EXPECT_NEAR(y.GetValue(), c.y, 1e-9) << c.name;
    for (Orchid::DataModel::Controls::CParamControl* axis :
         {&pad->GetXControl(), &pad->GetYControl(), &pad->GetZControl()})
      EXPECT_FALSE(axis->IsFineMode()) << c.name;
    EXPECT_EQ(pad->GetYControl().GetPositionsCount(), yCount) << c.name;
    EXPECT_EQ(param.Begins() + y.Begins(), 1) << c.name << ": " << Logs();
    EXPECT_TRUE(AllBalanced()) << c.name << ": " << Logs();
    PlatformResetInput();
    adapter.reset();
    param.SetValue(0.0);
    y.SetValue(0.0);
    Clear();
  }
}

// As on the knob, a typed character has no release that names it: each typed step of z and each
// reset is a closed gesture, and "d" writes every axis inside one.
TEST_F(PadTest, TypedStepsAndResetsAreClosedGesturesEach)
{
  MakeScratchPad();
  pad->SetFocus(true);
  Input().Type("++-d");
  EXPECT_EQ(z.Joined(), "begin, value 0.25, end, begin, value 0.5, end, begin, value 0.25, end, begin, value 7.5, end");
  EXPECT_EQ(param.Joined(), "begin, value 2.5, end");
  EXPECT_EQ(y.Joined(), "begin, value 5, end");
  for (Orchid::DataModel::Controls::CParamControl* axis :
       {&pad->GetXControl(), &pad->GetYControl(), &pad->GetZControl()})
    EXPECT_EQ(axis->GetGestureHolds(), 0);
}

// A drag and a held key that overlap share each axis's capture, whichever ends first: no write
// falls outside it, and it ends with the last of them.
TEST_F(PadTest, ADragAndAHeldKeyShareTheCapture)
{
  struct Case
  {
    char const* name;
    bool keyEndsFirst;
  } const cases[] = {{"Right released mid-drag", true}, {"the drag ends while Right is held", false}};
  for (Case const& c : cases) {
    MakeScratchPad();
    pad->SetFocus(true);
    PumpMessages();
    CInjectedInput input = Input();
    PlatformKeyDown(VK_RIGHT);
    PumpMessages();
    input.Press(At(20, 60).x, At(20, 60).y);
    input.MoveTo(At(30, 50).x, At(30, 50).y);
    if (c.keyEndsFirst) {
      PlatformKeyUp(VK_RIGHT);
      PumpMessages();
    }
    input.MoveTo(At(40, 40).x, At(40, 40).y);
    input.Release(At(40, 40).x, At(40, 40).y);
    if (!c.keyEndsFirst) {
      EXPECT_TRUE(param.IsCaptured()) << c.name << ": the key still holds x";
      PlatformKeyDown(VK_RIGHT);  // a repeat
      PumpMessages();
      PlatformKeyUp(VK_RIGHT);
      PumpMessages();
    }
    EXPECT_EQ(param.WritesOutsideGestures(), 0) << c.name << ": " << Logs();
    EXPECT_EQ(y.WritesOutsideGestures(), 0) << c.name << ": " << Logs();
    EXPECT_EQ(param.Begins(), 1) << c.name << ": " << Logs();
    EXPECT_TRUE(AllBalanced()) << c.name << ": " << Logs();
    PlatformResetInput();
    adapter.reset();
    param.SetValue(0.0);
    y.SetValue(0.0);
    Clear();
  }
}

TEST_F(PadTest, DialogsOpenOnlyForAZParameter)
{
  MakeScratchPad();
  CInjectedInput input = Input();
  input.DoubleClick(At(50, 40).x, At(50, 40).y);
  EXPECT_NE(pad->GetMouseControl().GetDialog(), nullptr);
  adapter.reset();

  MakeScratchPad();
  pad->DisableDialogs();
  input = Input();
  input.DoubleClick(At(50, 40).x, At(50, 40).y);
  input.Type("e");
  EXPECT_EQ(pad->GetMouseControl().GetDialog(), nullptr);
  EXPECT_EQ(pad->GetKeyboardControl().GetDialog(), nullptr);
  EXPECT_TRUE(AllBalanced()) << Logs();
}

TEST_F(PadTest, EveryWayAGestureEndsBalancesIt)
{
  struct Case
  {
    char const* name;
    std::function<void(PadTest&)> run;
  } const cases[] = {
      {"destroyed mid-drag",
       [](PadTest& t) {
         t.Input().Press(t.At(20, 20).x, t.At(20, 20).y);
         t.Input().MoveTo(t.At(30, 30).x, t.At(30, 30).y);
         t.DestroyHosted();
         t.Input().Release(t.At(30, 30).x, t.At(30, 30).y);
       }},
      {"destroyed during a right reset",
       [](PadTest& t) {
         t.Input().Press(t.At(20, 20).x, t.At(20, 20).y, PlatformRightButton);
         t.DestroyHosted();
         t.Input().Release(t.At(20, 20).x, t.At(20, 20).y, PlatformRightButton);
       }},
      {"capture released mid-drag",
       [](PadTest& t) {
         t.Input().Press(t.At(20, 20).x, t.At(20, 20).y);
         t.Input().MoveTo(t.At(30, 30).x, t.At(30, 30).y);
         ReleaseCapture();
         PumpMessages();
         t.Input().Release(t.At(30, 30).x, t.At(30, 30).y);
       }},
      {"focus lost with a key held",
       [](PadTest& t) {
         t.pad->SetFocus(true);
         PlatformKeyDown(VK_RIGHT);
         PumpMessages();
         EXPECT_EQ(t.param.Begins(), 1);
         SetFocus(t.HostHandle());
         PumpMessages();
         PlatformKeyUp(VK_RIGHT);
         PumpMessages();
       }},
      {"destroyed with a key held",
       [](PadTest& t) {
         t.pad->SetFocus(true);
         PlatformKeyDown(VK_UP);
         PumpMessages();
         t.DestroyHosted();
         PlatformKeyUp(VK_UP);
         PumpMessages();
       }},
  };
  for (Case const& c : cases) {
    MakeScratchPad();
    c.run(*this);
    EXPECT_GE(param.Begins() + y.Begins() + z.Begins(), 1) << c.name << ": " << Logs();
    EXPECT_TRUE(AllBalanced()) << c.name << ": " << Logs();
    PlatformResetInput();
    adapter.reset();
    Clear();
  }
}

TEST_F(PadTest, JoystickThumbStandsAtThePointInsideTheMargins)
{
  MakeJoystick(10);
  param.SetValue(5.0);
  y.SetValue(10.0);
  const C2DRectangle thumb = joystick->GetJoystickGraphics().GetThumbRectangle();
  // Hot spot (5, 5) of the 10 x 10 thumb: x 0.5 -> 60, y 1 -> 10 from the top.
  EXPECT_EQ(thumb.left + 5, 60);
  EXPECT_EQ(thumb.top + 5, 10);
  EXPECT_EQ(Pixel(60, 10), RGB(0, 255, 0));
  EXPECT_EQ(Pixel(60, 60), kBackground);
  // The pixel ranges follow the pad less its margins: a drag moves the hot spot with the pointer.
  EXPECT_EQ(joystick->GetMouseControl().GetPixelRangeX(), 100);
  Input().Drag(At(60, 10), At(80, 40), 5);
  const C2DRectangle moved = joystick->GetJoystickGraphics().GetThumbRectangle();
  EXPECT_EQ(moved.left + 5, 80);
  EXPECT_EQ(moved.top + 5, 40);
  EXPECT_NEAR(param.GetValue(), 7.0, 1e-9);
  EXPECT_NEAR(y.GetValue(), 7.0, 1e-9);
  EXPECT_FALSE(joystick->GetState().IsPushed());
  EXPECT_TRUE(AllBalanced()) << Logs();
}

}  // namespace

// A value beyond a zoomed view: the thumb waits at the edge, and a drag moves the value from
// where it really is, by the pointer's movement. An axis the pointer did not move along keeps its
// value; a press and a release with a wobble in between changes nothing.
TEST_F(PadTest, JoystickDragsAValueBeyondTheViewFromWhereItIs)
{
  struct Case
  {
    char const* name;
    bool xZoomed;  // x shows 0..5 of 0..10, else y 2.5..7.5
    double x0, y0;
    std::vector<C2DPoint> path;  // pointer moves after the press, from the thumb
    double x, y;
  } const cases[] = {
      {"a wobble and back", false, 5.0, 9.0, {C2DPoint(2, 0), C2DPoint(0, 1), C2DPoint(0, 0)}, 5.0, 9.0},
      {"10 px sideways: x only", false, 5.0, 9.0, {C2DPoint(5, 0), C2DPoint(10, 0)}, 6.0, 9.0},
      {"10 px down: y from 9, half a range per 100 px", false, 5.0, 9.0, {C2DPoint(0, 5), C2DPoint(0, 10)}, 5.0, 8.5},
      {"x beyond the right end, 10 px left", true, 8.0, 5.0, {C2DPoint(-10, 0)}, 7.5, 5.0},
  };
  for (Case const& c : cases) {
    MakeJoystick(10);
    Orchid::DataModel::Controls::CParamControl& zoomed = c.xZoomed ? joystick->GetXControl() : joystick->GetYControl();
    zoomed.SetZoom(2.0);
    zoomed.SetOffset(c.xZoomed ? 0.0 : 0.5);
    param.SetValue(c.x0);
    y.SetValue(c.y0);
    Clear();
    const C2DRectangle thumb = joystick->GetJoystickGraphics().GetThumbRectangle();
    const C2DPoint grab = At(thumb.left + 5, thumb.top + 5);
    // The thumb waits at the edge the value lies beyond.
    if (c.xZoomed)
      EXPECT_EQ(thumb.left + 5, 110) << c.name;
    else
      EXPECT_EQ(thumb.top + 5, 10) << c.name;
    EXPECT_EQ(zoomed.GetBeyondView(), 1) << c.name;
    CInjectedInput input = Input();
    input.Press(grab.x, grab.y);
    C2DPoint last = grab;
    for (C2DPoint const& d : c.path) {
      last = C2DPoint(grab.x + d.x, grab.y + d.y);
      input.MoveTo(last.x, last.y);
    }
    input.Release(last.x, last.y);
    EXPECT_NEAR(param.GetValue(), c.x, 1e-9) << c.name << ": " << Logs();
    EXPECT_NEAR(y.GetValue(), c.y, 1e-9) << c.name << ": " << Logs();
    EXPECT_TRUE(AllBalanced()) << c.name << ": " << Logs();
    adapter.reset();
  }
}

// The arrow keys step a value beyond the view from where it is too.
TEST_F(PadTest, JoystickKeysStepAValueBeyondTheViewFromWhereItIs)
{
  MakeJoystick(10);
  joystick->GetYControl().SetZoom(2.0);
  joystick->GetYControl().SetOffset(0.5);
  y.SetValue(9.0);
  joystick->SetFocus(true);
  PumpMessages();
  Input().PressKey(VK_DOWN);  // one of the 100 steps of the window: 0.05
  EXPECT_NEAR(y.GetValue(), 8.95, 1e-9) << Logs();
  EXPECT_TRUE(AllBalanced()) << Logs();
}

// Held inside, the thumb of a value at an edge (or beyond it) stays whole inside the travel
// area; a value beyond the view carries an arrow pointing where it lies.
TEST_F(PadTest, JoystickThumbStaysInsideAndMarksAValueBeyondTheView)
{
  MakeJoystick(10);
  CImageJoystickGraphics& graphics = joystick->GetJoystickGraphics();
  graphics.SetThumbInside(true);
  graphics.SetBeyondMark(Orchid::Graphics::CRGBColor(0xFF, 0, 0));
  joystick->GetYControl().SetZoom(2.0);
  joystick->GetYControl().SetOffset(0.5);  // 2.5 .. 7.5 shown
  param.SetValue(0.0);                     // the left edge
  y.SetValue(7.5);                         // the top edge, inside the view
  C2DRectangle thumb = graphics.GetThumbRectangle();
  EXPECT_EQ(thumb.left, 10) << "held in: the thumb starts at the margin";
  EXPECT_EQ(thumb.top, 10);
  const COLORREF red = RGB(0xFF, 0, 0);
  EXPECT_NE(Pixel(thumb.left + 5, thumb.top + 5), red) << "no mark inside the view";
  y.SetValue(9.0);  // above the view
  thumb = graphics.GetThumbRectangle();
  EXPECT_EQ(thumb.top, 10);
  // An arrow up: its point row above its base row, on the thumb's centre column.
  EXPECT_EQ(Pixel(thumb.left + 5, thumb.top + 3), red);
  EXPECT_EQ(Pixel(thumb.left + 2, thumb.top + 6), red);
  EXPECT_NE(Pixel(thumb.left + 2, thumb.top + 3), red);
  // x beyond the right end of its view, y back inside: an arrow to the right, the thumb ending
  // on the last column of the travel area.
  joystick->GetXControl().SetZoom(2.0);
  param.SetValue(8.0);
  y.SetValue(5.0);
  thumb = graphics.GetThumbRectangle();
  EXPECT_EQ(thumb.left + thumb.width, 110 + 1);
  EXPECT_EQ(Pixel(thumb.left + 7, thumb.top + 5), red);
  EXPECT_EQ(Pixel(thumb.left + 4, thumb.top + 2), red);
  EXPECT_NE(Pixel(thumb.left + 7, thumb.top + 2), red);
}

// While a drag lasts the values are written beside the thumb, inside the travel area, on the
// readout's colour; the release takes them away.
TEST_F(PadTest, JoystickReadoutShowsTheValuesWhileDragged)
{
  MakeJoystick(10);
  CImageJoystickGraphics& graphics = joystick->GetJoystickGraphics();
  graphics.SetReadout("{x} {y}");
  graphics.SetReadoutColors(Orchid::Graphics::CRGBColor(0xFF, 0xFF, 0xFF), Orchid::Graphics::CRGBColor(0, 0, 0xC0),
                            true);
  param.info.SetUnit("Hz");
  param.SetValue(9.0);  // near the right edge: the readout goes to the thumb's left
  y.SetValue(5.0);
  auto readoutPixels = [&] {
    int n = 0;
    for (int py = 0; py < 120; ++py)
      for (int px = 0; px < 120; ++px)
        n += Pixel(px, py) == RGB(0, 0, 0xC0) ? 1 : 0;
    return n;
  };
  EXPECT_EQ(readoutPixels(), 0) << "nothing before a drag";
  const C2DRectangle thumb = graphics.GetThumbRectangle();
  const C2DPoint grab = At(thumb.left + 5, thumb.top + 5);
  CInjectedInput input = Input();
  input.Press(grab.x, grab.y);
  input.MoveTo(grab.x, grab.y - 10);
  EXPECT_EQ(std::string(graphics.ReadoutText().CStr()), "9.00 Hz 6.00 ");
  const C2DRectangle box = graphics.GetReadoutRectangle();
  EXPECT_GT(readoutPixels(), 50);
  const C2DRectangle moved = graphics.GetThumbRectangle();
  EXPECT_LE(box.left + box.width, moved.left) << "left of the thumb";
  EXPECT_GE(box.left, 10) << "inside the travel area";
  EXPECT_LE(std::abs((box.top + box.height / 2) - (moved.top + moved.height / 2)), 1) << "level with the thumb";
  input.Release(grab.x, grab.y - 10);
  EXPECT_EQ(readoutPixels(), 0) << "gone with the release";
  EXPECT_TRUE(AllBalanced()) << Logs();
}
