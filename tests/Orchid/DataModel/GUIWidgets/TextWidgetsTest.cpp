// The parameter text control (edited like a knob, coloured by its state), the parameter text
// that lets clicks through, and the string views, one of which opens the string fine-edit
// dialog: in a headless window with injected input.
#include "Orchid/DataModel/GUIWidgets/GUIParamTextControl.h"
#include "Orchid/DataModel/GUIWidgets/GUITextWidgets.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "ParamWidgetTestSupport.h"

namespace {

using namespace ParamWidgetsTest;
using namespace Orchid::DataModel::GUIWidgets;
using Orchid::Graphics::CRGBColor;

// The tests compare with the colours the system reports, so they do not depend on one fixed theme.
CRGBColor SystemColor(int index) { return CRGBColor::FromColorRef(GetSysColor(index)); }

class ParamTextControlTest : public CHostedWidgetTest
{
public:
  CGUIParamTextControl* Make(bool transparent = false)
  {
    // Set before the control is built, so each test starts from the text of 0 and has the whole
    // range above it.
    param.SetValue(0.0);
    control = new CGUIParamTextControl(&param, transparent);
    Host(control);
    // Parks the pointer away from the control, which therefore starts out without hover.
    Input().MoveTo(290, 5);
    return control;
  }
  C2DPoint Inside() const { return At(3, 3); }

  CGUIParamTextControl* control = nullptr;
};

TEST_F(ParamTextControlTest, DragsLikeAKnobOverItsPixelRange)
{
  const struct
  {
    int pixelRange;  // 0: the default
    int dy;
    // The change is the pixels moved up over the pixel range, times the value range of 10. By
    // default 60 pixels cover it, so 30 give 5; with a range of 100, 60 pixels give 6.
    double expected;
  } cases[] = {{0, -60, 10.0}, {0, -30, 5.0}, {100, -60, 6.0}, {100, -100, 10.0}};
  for (auto const& c : cases) {
    Make();
    if (c.pixelRange != 0)
      control->SetPixelRange(c.pixelRange);
    Input().Drag(Inside(), C2DPoint(Inside().x, Inside().y + c.dy), 5);
    EXPECT_NEAR(param.GetValue(), c.expected, 1e-9) << c.pixelRange << " " << c.dy;
    EXPECT_EQ(param.Begins(), 1);
    EXPECT_TRUE(param.IsBalanced()) << param.Joined();
    // The pixel range also sets the number of arrow steps, so a key step and a pixel of drag are
    // worth the same.
    EXPECT_EQ(control->GetKeyboardControl().GetStepsPerRange(),
              c.pixelRange != 0 ? c.pixelRange : CParamKnobKeyboardControl::kDefaultStepsPerRange);
    // Drops this control's host, so that the next case's Make builds a new control.
    adapter.reset();
  }
}

TEST_F(ParamTextControlTest, KeysStepItsContinuousRange)
{
  Make();
  param.SetValue(5.0);
  param.Clear();
  control->SetFocus(true);
  Input().PressKey(VK_UP);
  // The continuous range has 60 steps, so an arrow key moves 10 / 60, about 0.167.
  EXPECT_NEAR(param.GetValue(), 5.0 + 10.0 / 60, 1e-9);
  // Page Down goes back five of those steps, 50 / 60.
  Input().PressKey(VK_NEXT);
  EXPECT_NEAR(param.GetValue(), 5.0 + 10.0 / 60 - 50.0 / 60, 1e-9);
  // The letter d restores the default, 2.5.
  Input().Type("d");
  EXPECT_EQ(param.GetValue(), 2.5);
  EXPECT_TRUE(param.IsBalanced()) << param.Joined();
}

TEST_F(ParamTextControlTest, ShowsTheValueAndFollowsIt)
{
  Make();
  EXPECT_STREQ(control->GetTextViewer().GetValue(), "0.00 ");
  // A copy, taken while the text is still "0.00 ", to compare with the wider "10.00 ".
  const C2DSize small = control->GetSize();
  param.SetValue(10.0);
  EXPECT_STREQ(control->GetTextViewer().GetValue(), "10.00 ");
  EXPECT_GT(control->GetSize().width, small.width) << "sized to its text";
  // The control takes its size from the drawer, so the two must agree after the text has changed.
  EXPECT_EQ(control->GetSize(), control->GetTextGraphics().GetTextDrawer().GetSize());
  // Opaque in a dialog: the window colour behind the text.
  EXPECT_EQ(Pixel(0, 0), SystemColor(COLOR_WINDOW).ToColorRef());
}

TEST_F(ParamTextControlTest, TheColourIsTheWindowTextUntilTheFirstStateChangeThenTheStates)
{
  Make();
  CTextControlGraphics& graphics = control->GetTextGraphics();
  EXPECT_EQ(graphics.GetTextDrawer().GetColor(), SystemColor(COLOR_WINDOWTEXT));
  // The pointer is elsewhere, so this is not the current state's colour and must not show until
  // the hover below.
  graphics.SetStateTextColor(PushableWidget::Hover, CRGBColor(200, 0, 0));
  EXPECT_EQ(graphics.GetTextDrawer().GetColor(), SystemColor(COLOR_WINDOWTEXT))
      << "another state's colour changes nothing on screen";
  Input().MoveTo(Inside().x, Inside().y);
  EXPECT_EQ(graphics.GetTextDrawer().GetColor(), CRGBColor(200, 0, 0)) << "hover";
  Input().MoveTo(290, 5);
  // The first state change gives up the window text colour for good: going back to the normal
  // state shows that state's own colour, which nobody has set yet.
  EXPECT_EQ(graphics.GetTextDrawer().GetColor(), CRGBColor(0, 0, 0)) << "unset states are black";

  // One distinct colour a state, so that a wrong state shows up as a wrong colour.
  const CRGBColor colours[] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}};
  for (int s = 0; s < CTextControlGraphics::kStateCount; ++s)
    graphics.SetStateTextColor(s, colours[s]);
  // No pointer move comes between: setting the colour of the current state applies at once.
  EXPECT_EQ(graphics.GetTextDrawer().GetColor(), colours[PushableWidget::Normal]);
  Input().MoveTo(Inside().x, Inside().y);
  Input().Press(Inside().x, Inside().y);
  // One pixel up with the button down turns the press into a drag.
  Input().MoveTo(Inside().x, Inside().y - 1);
  EXPECT_EQ(graphics.GetTextDrawer().GetColor(), colours[PushableWidget::Pushed]) << "dragging";
  Input().Release(Inside().x, Inside().y - 1);
  EXPECT_EQ(graphics.GetTextDrawer().GetColor(), colours[PushableWidget::Hover]);
  Input().MoveTo(290, 5);
  // The press gave the control the focus, so when the pointer leaves, the state is Focus and not
  // Normal again.
  EXPECT_EQ(graphics.GetTextDrawer().GetColor(), colours[PushableWidget::Focus]);
  control->SetEnabled(false);
  EXPECT_EQ(graphics.GetTextDrawer().GetColor(), colours[PushableWidget::Disabled]);
}

TEST_F(ParamTextControlTest, DoubleClickOpensTheFineEditDialog)
{
  Make();
  Input().MoveTo(Inside().x, Inside().y);
  Input().DoubleClick(Inside().x, Inside().y);
  CGUISysParamFineEditDialog* dialog = control->GetMouseControl().GetDialog();
  ASSERT_NE(dialog, nullptr);
  // The keys typed below go to the window with the focus, so the test stops here if that is not
  // the dialog's box.
  ASSERT_EQ(GetFocus(), dialog->GetEditBox().GetHandle());
  SendMessageA(dialog->GetEditBox().GetHandle(), EM_SETSEL, 0, -1);
  Input().Type("7.25");
  Input().PressKey(VK_RETURN);
  EXPECT_EQ(param.GetValue(), 7.25);
  // Enter closes the window only; the dialog object is still there to be asked.
  EXPECT_FALSE(dialog->HasNativeWindow());
  EXPECT_TRUE(param.IsBalanced()) << param.Joined();
}

TEST_F(ParamTextControlTest, TheFineEditDialogStaysOnTheScreenThatHoldsTheControl)
{
  // Two screens; the host window sits at the first one's bottom right corner, so that a dialog
  // at the pointer would reach past the screen and its panel.
  const RECT screens[] = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}};
  // The work areas end 30 pixels above the bottom of each screen, which leaves room for the panel.
  const RECT work[] = {{0, 0, 1280, 994}, {1280, 0, 2560, 994}};
  PlatformSetMonitors(screens, work, 2);
  // Puts the window's top left corner at (980, 864), so the space below the pointer down to 994 is
  // short while the space to the right is not.
  SetWindowPos(host.GetHandle(), nullptr, 1280 - 300, 1024 - 160, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  Make();
  Input().MoveTo(Inside().x, Inside().y);
  Input().DoubleClick(Inside().x, Inside().y);
  CGUISysParamFineEditDialog* dialog = control->GetMouseControl().GetDialog();
  ASSERT_NE(dialog, nullptr);
  RECT rect{};
  GetWindowRect(dialog->GetHandle(), &rect);
  EXPECT_GE(rect.left, 0);
  EXPECT_LE(rect.right, 1280) << "not across to the second screen";
  EXPECT_LE(rect.bottom, 994) << "above the panel";
  // Only the vertical position needs correcting, so the left edge must stay at the pointer,
  // compared here in screen coordinates.
  EXPECT_EQ(rect.left, Input().ToScreen(Inside().x, Inside().y).x) << "at the pointer where it fits";
  Input().PressKey(VK_ESCAPE);
  // The monitor layout belongs to the platform and not to the fixture, so it is cleared here to
  // keep it out of later tests.
  PlatformSetMonitors(nullptr, nullptr, 0);
}

// ---- parameter text and string views

class TextViewsTest : public CHostedWidgetTest
{
public:
  // A string counting its gestures.
  class CRecordingString : public Orchid::DataModel::Objects::CCaptureString
  {
  public:
    // Counts and then passes the call on, so IsCaptured still reflects the real capture beside the
    // two counts.
    void BeginCapture() override
    {
      ++begins;
      CCaptureString::BeginCapture();
    }
    void EndCapture() override
    {
      ++ends;
      CCaptureString::EndCapture();
    }
    int begins = 0;
    int ends = 0;
  };

  TextViewsTest()
  {
    text.info.SetName("Title");
    // Differs from the value set next, so a restored default can be told from an untouched string.
    text.info.SetDefaultValue("Untitled");
    text.SetValue("Mix");
  }

  CRecordingString text;
};

TEST_F(TextViewsTest, TheParameterTextLetsClicksThroughAndGrowsWithItsText)
{
  auto* below = new CGUIParamTextControl(&param, false);
  auto* shown = new CGUIParamTextWidget(&param);
  Host(shown);
  // Both widgets share one place, and the text is brought to the front, so a click there meets the
  // text first.
  below->SetPosition(At(0, 0));
  root->AddChild(below, 1);
  shown->BringToFront();
  PumpMessages();
  param.SetValue(9.0);
  // 9 and 10 differ by one digit in the shown text, which is enough to change the width.
  const C2DSize nine = shown->GetSize();
  param.SetValue(10.0);
  EXPECT_GT(shown->GetSize().width, nine.width);
  param.SetValue(9.0);
  EXPECT_EQ(shown->GetSize(), nine) << "and shrinks";
  EXPECT_EQ(Pixel(0, 0), SystemColor(COLOR_WINDOW).ToColorRef()) << "opaque: the window colour";

  param.Clear();
  // A right click restores the default, 2.5, on the control. That this lands in the log shows the
  // click passed through the text above.
  Input().Click(At(2, 2).x, At(2, 2).y, PlatformRightButton);
  EXPECT_EQ(param.Joined(), "begin, value 2.5, end") << "the control beneath took the click";
  EXPECT_FALSE(shown->IsHitTestable());
}

TEST_F(TextViewsTest, TheStringViewShowsTheStringTransparently)
{
  auto* view = new CGUIStringViewer(&text);
  Host(view);
  EXPECT_STREQ(view->GetStringViewer().GetValue(), "Mix");
  const C2DSize before = view->GetSize();
  text.SetValue("A longer title");
  EXPECT_GT(view->GetSize().width, before.width);
  EXPECT_TRUE(view->GetTextDrawer().IsTransparent());
  // The opposite of the parameter text, which fills the same corner with the window colour.
  EXPECT_EQ(Pixel(0, 0), kBackground) << "the background shows through";
}

TEST_F(TextViewsTest, AClickOnTheEditableViewOpensItsEditorAtThePointer)
{
  text.SetValue("Mix of the two bands");  // wide enough for two clicks apart
  auto* view = new CGUIStringEditableViewer(&text);
  Host(view);
  CInjectedInput input = Input();
  input.MoveTo(At(20, 10).x, At(20, 10).y);
  input.Click(At(20, 10).x, At(20, 10).y);
  CGUISysStringFineEditDialog* first = view->GetEditor();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->HasNativeWindow());
  // The title is the string's name as set in the fixture, not its value.
  EXPECT_STREQ(first->GetTitle(), "Title");
  // The dialog is a window of its own, so its position is in screen coordinates and the point in
  // the view has to be converted.
  EXPECT_EQ(first->GetPosition(), input.ToScreen(At(20, 10).x, At(20, 10).y));

  // A second click (above and left of the dialog, which opened at the pointer) replaces it with a
  // new one at the new place.
  input.Click(At(2, 2).x, At(2, 2).y);
  // Asked for again after the click; the first pointer is not used past this point, since its
  // dialog has been replaced.
  CGUISysStringFineEditDialog* second = view->GetEditor();
  ASSERT_NE(second, nullptr);
  EXPECT_TRUE(second->HasNativeWindow());
  EXPECT_EQ(second->GetPosition(), input.ToScreen(At(2, 2).x, At(2, 2).y));

  HWND box = second->GetEditBox().GetHandle();
  ASSERT_EQ(GetFocus(), box);
  SendMessageA(box, EM_SETSEL, 0, -1);
  input.Type("Dub");
  // Checked before Enter, so the write can only come from the typing.
  EXPECT_STREQ(text.GetValue(), "Dub") << "the dialog's box writes at every change";
  input.PressKey(VK_RETURN);
  EXPECT_FALSE(second->HasNativeWindow());
  EXPECT_STREQ(text.GetValue(), "Dub");
  EXPECT_STREQ(view->GetStringControl().GetValue(), "Dub");
  // Covers both dialogs: the one that was replaced must have ended its gesture as well.
  EXPECT_EQ(text.begins, text.ends);
  EXPECT_FALSE(text.IsCaptured());
}

TEST_F(TextViewsTest, ARightPressRestoresTheDefaultInOneGesture)
{
  auto* view = new CGUIStringEditableViewer(&text);
  Host(view);
  // The right button goes straight to the default, with one begin and one end and no dialog in
  // between.
  Input().Click(At(2, 2).x, At(2, 2).y, PlatformRightButton);
  EXPECT_STREQ(text.GetValue(), "Untitled");
  EXPECT_EQ(text.begins, 1);
  EXPECT_EQ(text.ends, 1);
  EXPECT_EQ(view->GetEditor(), nullptr) << "no editor";
}

TEST_F(TextViewsTest, WithoutMouseInputTheEditorNeverOpens)
{
  auto* view = new CGUIStringEditableViewer(&text);
  Host(view);
  // Turned off after hosting, so the view is in place and shown but the click finds nothing to
  // hit.
  view->SetHitTestable(false);
  Input().Click(At(2, 2).x, At(2, 2).y);
  EXPECT_EQ(view->GetEditor(), nullptr);
}

TEST_F(TextViewsTest, DestroyingTheViewWithItsEditorOpenEndsTheGesture)
{
  auto* view = new CGUIStringEditableViewer(&text);
  Host(view);
  Input().Click(At(2, 2).x, At(2, 2).y);
  ASSERT_NE(view->GetEditor(), nullptr);
  // The open editor holds the gesture, so the check after the destruction has something to prove.
  EXPECT_TRUE(text.IsCaptured());
  // The editor has to go with its view and end its gesture on the way. The string belongs to the
  // fixture and outlives both, so it can still be checked.
  DestroyHosted();
  EXPECT_FALSE(text.IsCaptured());
  EXPECT_EQ(text.begins, text.ends);
}

}  // namespace
