/*
 * Types into a real edit control and follows the text between its window and the text value it
 * edits. The fixture puts "12" into the source before creating the box, and the tests then click,
 * type and move the focus as a user would. Gaining the focus begins a capture on the source, and
 * Return or losing the focus ends it, which CRecordingText makes countable. Further tests cover
 * value changes from outside, colours, selection and calls made without a window.
 */
#include "Orchid/DataModel/Objects/CaptureText.h"
#include "Orchid/GUI/Widgets/TextEditBoxBase.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/TestWidgets.h"

#include "win32/Controls.h"

#include <gtest/gtest.h>

#include <string>

namespace Orchid {
namespace GUI {
namespace Widgets {
namespace {

using Testing::CCountingCommand;
using Testing::CHostWindow;
using Testing::PumpMessages;

// A text value that counts its captures and can refuse texts by rewriting them.
class CRecordingText : public DataModel::CCaptureText
{
public:
  // Counts the call and still forwards it, so the value behaves as its base class does.
  void BeginCapture() override
  {
    ++begins;
    DataModel::CCaptureText::BeginCapture();
  }
  void EndCapture() override
  {
    ++ends;
    DataModel::CCaptureText::EndCapture();
  }
  int begins = 0;
  int ends = 0;
};

class TextEditBoxTest : public Testing::CHostWindowTest
{
protected:
  void SetUp() override
  {
    CHostWindowTest::SetUp();
    source.SetValue("12");
    box.SetPosition(Core::C2DPoint(10, 10));
    ASSERT_TRUE(box.Create(host.GetWidget()));
    PumpMessages();
  }
  static void Type(char const* text)
  {
    // The cast to unsigned char keeps characters above 127 from turning into negative numbers
    // where char is signed.
    for (char const* c = text; *c; ++c)
      PlatformTypeCharacter(static_cast<unsigned char>(*c));
    PumpMessages();
  }
  // Gives the box the focus with the caret after the text.
  void ClickAtTheEnd()
  {
    RECT rect;
    GetWindowRect(box.GetHandle(), &rect);
    // Four pixels in from the right edge is beyond the short text, so the edit control puts the
    // caret after the last character.
    PlatformMouseClick(PlatformLeftButton, rect.right - 4, (rect.top + rect.bottom) / 2);
    PumpMessages();
  }
  std::string WindowText()
  {
    // Holds at most 63 characters and the terminator; a longer text would be cut off.
    char buffer[64] = {};
    GetWindowTextA(box.GetHandle(), buffer, sizeof buffer);
    return buffer;
  }

  // Declared before box, which is constructed with it, and therefore destroyed after it.
  CRecordingText source;
  CTextEditBoxBase box{source};
};

TEST_F(TextEditBoxTest, CreationShowsTheValueWithTheEditStyles)
{
  EXPECT_EQ(WindowText(), "12");
  EXPECT_STREQ(box.GetText(), "12");
  DWORD const style = static_cast<DWORD>(GetWindowLongA(box.GetHandle(), GWL_STYLE));
  EXPECT_EQ(style & (WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL), WS_CHILD | WS_TABSTOP | ES_AUTOHSCROLL);
  EXPECT_TRUE(GetWindowLongA(box.GetHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
  EXPECT_TRUE(box.IsTabStop());
  RECT rect;
  GetWindowRect(box.GetHandle(), &rect);
  // No size was set in the fixture, so 75 by 23 is the box's default.
  EXPECT_EQ(rect.right - rect.left, 75);
  EXPECT_EQ(rect.bottom - rect.top, 23);
}

TEST_F(TextEditBoxTest, TypedTextReachesTheSourceOnEveryChangeOrOnlyOnReturn)
{
  ClickAtTheEnd();
  EXPECT_EQ(source.begins, 1);
  Type("3");
  EXPECT_STREQ(source.GetValue(), "123");

  // From here typing changes the window's text alone; the source has to wait for Return or the
  // loss of focus.
  box.SetUpdateTextOnChange(false);
  Type("4");
  EXPECT_STREQ(source.GetValue(), "123");
  EXPECT_EQ(WindowText(), "1234");

  int entered = 0;
  CCountingCommand counter(entered);
  // The counter is a local and the box belongs to the fixture, so the listener has to be removed
  // before the test ends.
  box.GetEnteredEvents().AddListener(&counter);
  // Both keys are sent before the checks, so the single count shows that Return raises the event
  // and Tab does not.
  PlatformTypeCharacter(VK_RETURN);
  PlatformTypeCharacter(VK_TAB);
  PumpMessages();
  EXPECT_STREQ(source.GetValue(), "1234");
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(source.ends, 1) << "Return ends the capture";
  EXPECT_EQ(source.begins, 2) << "and starts the next one";
  EXPECT_EQ(WindowText(), "1234") << "neither Return nor Tab types a character";

  Type("5");
  SetFocus(nullptr);
  PumpMessages();
  EXPECT_STREQ(source.GetValue(), "12345") << "losing the focus stores the text";
  EXPECT_EQ(source.ends, 2);
  box.GetEnteredEvents().RemoveListener(&counter);
}

TEST_F(TextEditBoxTest, ValueChangesWhileTypingOverwriteOnlyADifferentText)
{
  ClickAtTheEnd();
  Type("3");
  // Puts the caret after the "1". If setting the same value rewrote the window's text, the caret
  // would be lost and "x" would not land between "1" and "2".
  SendMessageA(box.GetHandle(), EM_SETSEL, 1, 1);
  source.SetValue("123");  // the same text: the caret stays where the user put it
  Type("x");
  EXPECT_EQ(WindowText(), "1x23");
  source.SetValue("7");
  EXPECT_EQ(WindowText(), "7");

  source.SetValue(nullptr);  // the value reads as "" and the box follows
  EXPECT_EQ(WindowText(), "");
}

TEST_F(TextEditBoxTest, ColoursAnswerTheControlColourRequest)
{
  box.SetTextColor(Graphics::CRGBColor(10, 20, 30));
  box.SetTextBackgroundColor(Graphics::CRGBColor(40, 50, 60));
  box.SetBackgroundColor(Graphics::CRGBColor(255, 0, 0));
  HDC dc = GetDC(box.GetHandle());
  // An edit control asks its parent for colours, so the request goes to the host. The answer is a
  // brush, together with the two text colours set on the device context.
  LRESULT brush = SendMessageA(host.GetHandle(), WM_CTLCOLOREDIT, reinterpret_cast<WPARAM>(dc),
                               reinterpret_cast<LPARAM>(box.GetHandle()));
  EXPECT_NE(brush, 0);
  EXPECT_EQ(GetTextColor(dc), RGB(10, 20, 30));
  EXPECT_EQ(GetBkColor(dc), RGB(40, 50, 60));
  ReleaseDC(box.GetHandle(), dc);
  // A request about another window is not the box's.
  EXPECT_EQ(SendMessageA(box.GetHandle(), WM_CTLCOLOREDIT + 0xBC00, 0, reinterpret_cast<LPARAM>(host.GetHandle())), 0);

  InvalidateRect(box.GetHandle(), nullptr, TRUE);
  PumpMessages();
  // The point lies to the right of the two characters, where the box's background shows and not
  // the text background.
  EXPECT_EQ(PlatformGetWindowPixel(box.GetHandle(), 68, 3) & 0xFFFFFF, 0xFF0000u);
}

TEST_F(TextEditBoxTest, SelectAllCoversTheValueAndNoWindowMeansNoEffect)
{
  box.SelectAll();
  // Starting at 9 keeps an unanswered request from passing as a selection that begins at 0.
  DWORD start = 9, end = 9;
  SendMessageA(box.GetHandle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 2u);

  CRecordingText other;
  CTextEditBoxBase windowless(other);
  // Without a window there is nowhere to put the text, so it is dropped and not kept for a later
  // creation.
  windowless.SetText("abc");
  EXPECT_STREQ(windowless.GetText(), "");
  windowless.SetClientEdge(false);
  ASSERT_TRUE(windowless.Create(host.GetWidget()));
  EXPECT_FALSE(GetWindowLongA(windowless.GetHandle(), GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
}

}  // namespace
}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
