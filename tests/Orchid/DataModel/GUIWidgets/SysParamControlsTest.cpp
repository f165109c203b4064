// The parameter in standard controls: check box, text edit box, drop-down list, the value and
// string tooltips and the string edit box, driven by the platform's test input.
#include "Orchid/DataModel/GUIWidgets/GUIImageParamKnob.h"
#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/DataModel/GUIWidgets/GUISysStringEditBox.h"
#include "Orchid/DataModel/GUIWidgets/GUISysTooltips.h"
#include "Orchid/DataModel/Objects/CaptureString.h"
#include "Orchid/GUI/Tooltip.h"
#include "Orchid/GUI/TooltipFont.h"
#include "Orchid/Graphics/IFont.h"
#include "ParamWidgetTestSupport.h"
#include "tests/Support/GUI/ManualClock.h"

#include <memory>

namespace {

using namespace ParamWidgetsTest;
using namespace Orchid::DataModel::GUIWidgets;

class SysControlsTest : public CHostWindowTest
{
public:
  SysControlsTest() : CHostWindowTest(300, 200) {}
  void SetUp() override
  {
    CHostWindowTest::SetUp();
    // With values in 0..1 a value equals its position in the range, so the tests below can write
    // positions directly.
    param.info.SetMaxValue(1.0);
    param.info.SetDefaultValue(0.5);
  }
  // Clicks the middle of a native widget.
  void ClickOn(HWND window)
  {
    RECT rect;
    GetWindowRect(window, &rect);
    // GetWindowRect gives screen coordinates, and the click is injected in the same ones. The pump
    // then delivers it before the caller looks at the result.
    PlatformMouseClick(PlatformLeftButton, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    PumpMessages();
  }
  static std::string WindowText(HWND window)
  {
    char buffer[64] = {};
    // At most 63 characters and the terminator fit; a longer text would come back cut.
    GetWindowTextA(window, buffer, sizeof buffer);
    return buffer;
  }
  static void Keys(std::initializer_list<int> keys)
  {
    for (int key : keys)
      PlatformKeyPress(key);
    // Pumped once, after the whole sequence has been injected.
    PumpMessages();
  }

  CRecordingParam param;
};

TEST_F(SysControlsTest, CheckBoxIsCheckedStrictlyAboveTheMiddle)
{
  CGUISysParamCheckBox box(&param);
  ASSERT_TRUE(box.Create(host.GetWidget()));
  const struct
  {
    double value;
    bool checked;
  } cases[] = {{0.0, false}, {0.5, false}, {0.5000001, true}, {1.0, true}, {0.2, false}};
  for (auto const& c : cases) {
    // There is no pump between the write and the check: the box has to follow within SetValue
    // itself.
    param.SetValue(c.value);
    EXPECT_EQ(box.IsChecked(), c.checked) << c.value;
  }
}

TEST_F(SysControlsTest, ACheckBoxClickWritesItsStartThenTheNewStateInOneGesture)
{
  CGUISysParamCheckBox box(&param);
  box.SetSize(Orchid::Core::C2DSize(60, 25));
  ASSERT_TRUE(box.Create(host.GetWidget()));
  param.SetValue(0.25);
  param.Clear();
  ClickOn(box.GetHandle());
  // The value held before the click is written first, as the gesture's start. 0.25 is below the
  // middle, so the box was unchecked and the click goes to 1.
  EXPECT_EQ(param.Joined(), "begin, value 0.25, value 1, end");
  param.Clear();
  ClickOn(box.GetHandle());
  EXPECT_EQ(param.Joined(), "begin, value 1, value 0, end");
  // Only the control is disabled, not the native box, so the click still opens and closes a
  // gesture while both writes drop out.
  box.GetControl().SetEnabled(false);
  param.Clear();
  ClickOn(box.GetHandle());
  EXPECT_EQ(param.Joined(), "begin, end") << "a disabled control writes nothing";
}

TEST_F(SysControlsTest, TheDropDownListSelectsTheNearestEntry)
{
  CGUISysParamDropDownList list(&param);
  ASSERT_TRUE(list.Create(host.GetWidget()));
  // Five entries stand at 0, 0.25, 0.5, 0.75 and 1. The entry is the value times 4, rounded: 0.374
  // gives 1.496 and entry 1, while 0.375 gives 1.5 and goes up to entry 2.
  for (char const* entry : {"a", "b", "c", "d", "e"})
    list.AddItem(entry);
  const struct
  {
    double value;
    int entry;
  } cases[] = {{0.5, 2}, {0.374, 1}, {0.375, 2}, {1.0, 4}, {0.0, 0}};
  for (auto const& c : cases) {
    param.SetValue(c.value);
    EXPECT_EQ(list.GetSelectedItem(), c.entry) << c.value;
  }
}

TEST_F(SysControlsTest, ChoosingAnEntryWritesItsPositionInAGestureOfItsOwn)
{
  const struct
  {
    char const* what;
    int entries;
    double start;
    std::initializer_list<int> keys;
    // An entry writes index / (entries - 1): one step down from entry 2 is 3 / 4 = 0.75. Return
    // adds no second write, and Escape does not take back what an arrow key has written.
    char const* log;
  } cases[] = {
      {"the fourth of five", 5, 0.5, {VK_DOWN, VK_RETURN}, "begin, value 0.75, end"},
      {"each entry passed writes in its own gesture",
       5,
       0.0,
       {VK_DOWN, VK_DOWN, VK_RETURN},
       "begin, value 0.25, end, begin, value 0.5, end"},
      {"a change then a cancel", 5, 0.0, {VK_DOWN, VK_ESCAPE}, "begin, value 0.25, end"},
  };
  for (auto const& c : cases) {
    CGUISysParamDropDownList list(&param);
    list.SetPosition(Orchid::Core::C2DPoint(10, 10));
    list.SetSize(Orchid::Core::C2DSize(120, 24));
    ASSERT_TRUE(list.Create(host.GetWidget()));
    for (int i = 0; i < c.entries; ++i)
      list.AddItem("entry");
    param.SetValue(c.start);
    // Refreshed now that the entries are in, so that the keys start from the entry of c.start. The
    // log is cleared last, which leaves the setup out of it.
    list.InvalidateAll();
    param.Clear();
    ClickOn(list.GetHandle());
    Keys(c.keys);
    EXPECT_EQ(param.Joined(), c.log) << c.what;
    EXPECT_TRUE(param.IsBalanced()) << c.what;
    // A list left captured would keep a gesture open after the drop-down has closed.
    EXPECT_FALSE(list.GetControl().IsCaptured()) << c.what;
  }
}

TEST_F(SysControlsTest, ASelectionOfTheOnlyEntryWritesPositionZero)
{
  CGUISysParamDropDownList list(&param);
  ASSERT_TRUE(list.Create(host.GetWidget()));
  // With one entry index / (entries - 1) would be 0 / 0, so this case needs its own answer:
  // position 0.
  list.AddItem("only");
  param.SetValue(1.0);
  param.Clear();
  // The handler is called directly, acceptance first and the change after it. The two together
  // must still make one gesture, with the write inside.
  list.GetEventsHandler()->OnSelectionAccepted();
  list.GetEventsHandler()->OnSelectionChanged(0);
  EXPECT_EQ(param.Joined(), "begin, value 0, end");
  param.Clear();
  CGUISysParamDropDownList empty(&param);
  ASSERT_TRUE(empty.Create(host.GetWidget()));
  empty.InvalidateAll();
  EXPECT_EQ(empty.GetSelectedItem(), -1) << "nothing to select";
  // The gesture is opened by hand here, to show that a selection change ends it even when there is
  // no entry to write.
  empty.GetControl().BeginCapture();
  empty.GetEventsHandler()->OnSelectionChanged(0);
  EXPECT_EQ(param.Joined(), "begin, end") << "no entries: nothing written, the gesture ends";
}

class TextEditBoxTest : public SysControlsTest
{
public:
  void SetUp() override
  {
    SysControlsTest::SetUp();
    param.info.SetMaxValue(10.0);
    param.SetValue(3.0);
    // Held by pointer so that a test can destroy the box while it has the focus. The log is
    // cleared once the box exists, so the tests see only what they cause.
    box.reset(new CGUISysParamTextEditBox(&param));
    box->SetSize(Orchid::Core::C2DSize(100, 20));
    ASSERT_TRUE(box->Create(host.GetWidget()));
    PumpMessages();
    param.Clear();
  }
  void TypeAndEnter(char const* text)
  {
    // Selects the whole text, so that the first character typed replaces it instead of adding to
    // it.
    SendMessageA(box->GetHandle(), EM_SETSEL, 0, -1);
    // The cast keeps a character above 127 from turning negative where char is signed.
    for (char const* c = text; *c; ++c)
      PlatformTypeCharacter(static_cast<unsigned char>(*c));
    PlatformTypeCharacter(VK_RETURN);
    PumpMessages();
  }

  std::unique_ptr<CGUISysParamTextEditBox> box;
};

TEST_F(TextEditBoxTest, EnterWritesTheParsedClampedValueAndShowsItsText)
{
  ClickOn(box->GetHandle());
  const struct
  {
    // The rows depend on their order. "42" is clamped to 10, and the four after it are refused, so
    // 10 stays. "-inf" tells refusal from clamping, which would have given the minimum.
    char const* typed;
    double value;
  } cases[] = {{"7", 7.0}, {"42", 10.0}, {"loud", 10.0}, {"nan", 10.0}, {"inf", 10.0}, {"-inf", 10.0}, {"2.5", 2.5}};
  for (auto const& c : cases) {
    TypeAndEnter(c.typed);
    EXPECT_EQ(param.GetValue(), c.value) << c.typed;
    // After "42" the box must show the text of 10, not what was typed.
    EXPECT_EQ(WindowText(box->GetHandle()), box->GetTextControl().GetValue()) << c.typed << ": the value's own text";
    EXPECT_EQ(GetFocus(), box->GetHandle()) << "the box keeps the focus";
  }
  for (double v : param.Values())
    EXPECT_TRUE(std::isfinite(v));
  // Enter leaves a new gesture open because the box keeps the focus; only moving the focus away
  // ends the last one.
  SetFocus(host.GetHandle());
  PumpMessages();
  EXPECT_TRUE(param.IsBalanced()) << param.Joined();
  EXPECT_EQ(param.Begins(), 1 + 7) << "the focus opened one, each Enter ended one and opened the next";
}

TEST_F(TextEditBoxTest, NothingIsWrittenWhileTypingUnlessAskedTo)
{
  ClickOn(box->GetHandle());
  SendMessageA(box->GetHandle(), EM_SETSEL, 0, -1);
  // No Enter follows, so the 6 stays in the box and the parameter keeps its 3.
  PlatformTypeCharacter('6');
  PumpMessages();
  EXPECT_EQ(param.GetValue(), 3.0);
  box->SetUpdateTextOnChange(true);
  SendMessageA(box->GetHandle(), EM_SETSEL, 0, -1);
  PlatformTypeCharacter('7');
  PumpMessages();
  EXPECT_EQ(param.GetValue(), 7.0) << "the keystroke wrote the value";
  EXPECT_EQ(WindowText(box->GetHandle()), box->GetTextControl().GetValue()) << "and the box shows its text";
  for (char typed : {'-', 'x'}) {
    // Selected anew each time, because the box holds the formatted text of the value after a
    // write.
    SendMessageA(box->GetHandle(), EM_SETSEL, 0, -1);
    PlatformTypeCharacter(static_cast<unsigned char>(typed));
    PumpMessages();
    EXPECT_EQ(param.GetValue(), 7.0) << typed << " parses to nothing";
  }
}

TEST_F(TextEditBoxTest, DestroyedWithTheFocusItEndsItsGesture)
{
  ClickOn(box->GetHandle());
  EXPECT_TRUE(param.IsCaptured());
  // No focus change comes first, so the destruction itself has to end the gesture that the click
  // opened.
  box.reset();
  EXPECT_TRUE(param.IsBalanced()) << param.Joined();
}

TEST_F(SysControlsTest, TheStringEditBoxWritesAtEveryChangeUnlessToldOtherwise)
{
  Orchid::DataModel::Objects::CCaptureString text;
  text.SetValue("Mix");
  for (bool onChange : {true, false}) {
    CGUISysStringEditBox box(&text);
    box.SetUpdateTextOnChange(onChange);
    box.SetSize(Orchid::Core::C2DSize(100, 20));
    ASSERT_TRUE(box.Create(host.GetWidget()));
    ClickOn(box.GetHandle());
    EXPECT_TRUE(text.IsCaptured());
    SendMessageA(box.GetHandle(), EM_SETSEL, 0, -1);
    PlatformTypeCharacter('D');
    PumpMessages();
    EXPECT_STREQ(text.GetValue(), onChange ? "D" : "Mix") << onChange;
    // In the first pass the value is already "D" and Enter changes nothing; in the second, Enter
    // is what writes it.
    PlatformTypeCharacter(VK_RETURN);
    PumpMessages();
    EXPECT_STREQ(text.GetValue(), "D") << onChange;
    // The click's gesture lasts as long as the focus, so the focus has to leave before the capture
    // is checked.
    SetFocus(host.GetHandle());
    PumpMessages();
    EXPECT_FALSE(text.IsCaptured());
    // Puts the start text back, so that the second pass can tell an unwritten value from a written
    // one.
    text.SetValue("Mix");
  }
}

TEST_F(SysControlsTest, AValueTooltipOnAKnobFollowsTheValue)
{
  CManualClock clock;
  auto* knob = new CGUIImageParamKnob(&param);
  // 101 frames have 100 intervals between them, which makes one arrow step 0.01 of the range: 0.25
  // goes to 0.26 below.
  knob->GetKnobGraphics().SetFramesCount(101);
  knob->SetSize(Orchid::Core::C2DSize(40, 40));
  knob->SetPosition(Orchid::Core::C2DPoint(10, 10));
  auto* root = new CTestLightWidget(Orchid::Core::C2DSize(300, 200));
  // The root covers the whole adapter, so it is taken out of hit testing and leaves the knob to
  // receive the pointer.
  root->SetHitTestable(false);
  root->AddChild(knob, 1);
  Orchid::GUI::CLightWidgetAdapter adapter(root);
  ASSERT_TRUE(adapter.Create(host.GetWidget()));
  CGUISysParamTooltip tip(&param, true);
  EXPECT_EQ(tip.GetStyle(), Orchid::GUI::Widgets::CTooltipBase::kBalloon);
  ASSERT_TRUE(tip.CreateOverLight(*knob));
  auto text = [&] {
    char buffer[80] = {};
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    // The knob has no window of its own. The tool is found under the adapter's handle, given both
    // as its window and as its id.
    info.hwnd = adapter.GetHandle();
    info.uId = reinterpret_cast<UINT_PTR>(adapter.GetHandle());
    info.lpszText = buffer;
    // The buffer's size goes along as the limit on the characters copied.
    SendMessageA(tip.GetHandle(), TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&info));
    return std::string(buffer);
  };
  param.SetValue(0.25);
  EXPECT_EQ(text(), tip.GetTextViewer().GetValue());
  knob->SetFocus(true);  // the wheel goes to the focused widget
  CInjectedInput input(adapter.GetHandle());
  // The middle of the knob: position 10 plus half of its 40 pixels, on both axes.
  input.MoveTo(30, 30);
  clock.AdvanceMs(600);
  PumpMessages();
  input.PressKey(VK_UP);  // the knob has the focus
  EXPECT_EQ(param.GetValue(), 0.26);
  EXPECT_EQ(text(), tip.GetTextViewer().GetValue()) << "turning the knob updates the tip in place";
  // Taken down while the adapter and the knob that it is attached to still exist.
  tip.DestroyNativeWindow();
}

TEST_F(SysControlsTest, AStringTooltipIsNeverABalloon)
{
  Orchid::DataModel::Objects::CCaptureString text;
  text.SetValue("Low band");
  CGUISysStringTooltip tip(&text);
  EXPECT_EQ(tip.GetStyle(), Orchid::GUI::Widgets::CTooltipBase::kPlain);
  EXPECT_STREQ(tip.GetStringViewer().GetValue(), "Low band");
}

TEST_F(SysControlsTest, TheSystemTooltipFontIsTheOneANewTooltipGets)
{
  std::unique_ptr<Orchid::Graphics::IFont> font(Orchid::GUI::CreateSystemTooltipFont());
  // Asserted rather than expected, since the comparison below goes through the pointer.
  ASSERT_NE(font, nullptr);
  Orchid::GUI::Widgets::CTooltip tip;
  ASSERT_TRUE(tip.Create(host.GetWidget()));
  // The height is the one property compared; the face and weight are not checked.
  EXPECT_EQ(font->GetHeight(), tip.GetFont().GetHeight());
}

}  // namespace
