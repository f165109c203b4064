/*
 * Sends window messages straight to test widgets and checks what the widgets make of them: clicks,
 * capture, focus, keys, hit tests, timers, cursors and reflected notifications. A recording widget
 * appends a word to its log for the calls that reach its targets, so one string shows both the
 * events and their order. Create must come before Send, which needs the window's handle.
 * SendMessageA returns after the message is handled, so most checks follow without pumping.
 */
#include "Orchid/GUI/Widgets/WindowFunctions.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/TestWidgets.h"

#include "Orchid/GUI/Cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace Orchid {
namespace GUI {
namespace {

using Testing::CHostWindow;
using Testing::CTestWidget;
using Testing::PumpMessages;

class WidgetInputTest : public ::testing::Test
{
protected:
  void Create(CTestWidget& widget)
  {
    widget.SetPosition(Core::C2DPoint(10, 10));
    widget.SetSize(Core::C2DSize(50, 40));
    ASSERT_TRUE(widget.Create(host.GetWidget()));
    // Creation itself writes to the log; clearing it lets a test compare input alone.
    widget.targets.log.clear();
  }
  // The default lParam is the client point (5, 6), which lies inside the 50 by 40 widget.
  static LRESULT Send(CTestWidget& widget, UINT message, WPARAM wParam = 0, LPARAM lParam = MAKELONG(5, 6))
  {
    return SendMessageA(widget.GetHandle(), message, wParam, lParam);
  }

  CHostWindow host;
};

TEST_F(WidgetInputTest, ClicksNeedTheirButtonDownAndCaptureFollowsTheButtons)
{
  CTestWidget widget(nullptr, true);
  Create(widget);
  Send(widget, WM_LBUTTONUP);
  EXPECT_EQ("up ", widget.targets.log) << "a button-up without button-down raises no click";

  widget.targets.log.clear();
  Send(widget, WM_LBUTTONDOWN, MK_LBUTTON);
  EXPECT_EQ(widget.GetHandle(), GetCapture());
  EXPECT_TRUE(widget.HasFocus());
  // Capture has to last while a button is down. Releasing the left one leaves the right one
  // pressed, so the mouse stays captured until the second release.
  Send(widget, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON);
  Send(widget, WM_LBUTTONUP, MK_RBUTTON);
  EXPECT_EQ(widget.GetHandle(), GetCapture()) << "the right button is still down";
  Send(widget, WM_RBUTTONUP);
  EXPECT_EQ(nullptr, GetCapture()) << "the last button-up releases the capture";
  EXPECT_EQ("down up click rclick ", widget.targets.log);
}

TEST_F(WidgetInputTest, WithoutFocusOnPressAPressLeavesTheFocusWhereItWas)
{
  CTestWidget widget(nullptr, true);
  Create(widget);
  EXPECT_TRUE(widget.GetFocusOnPress()) << "on by default";
  widget.SetFocusOnPress(false);
  // The focus starts on the host, so it would be seen to move if the press took it.
  SetFocus(host.GetHandle());
  Send(widget, WM_LBUTTONDOWN, MK_LBUTTON);
  Send(widget, WM_LBUTTONUP);
  EXPECT_FALSE(widget.HasFocus());
  EXPECT_EQ("down up click ", widget.targets.log) << "the press itself still arrives";
  widget.SetFocusOnPress(true);
  Send(widget, WM_LBUTTONDOWN, MK_LBUTTON);
  EXPECT_TRUE(widget.HasFocus());
}

TEST_F(WidgetInputTest, OwnMouseTargetNeverCaptures)
{
  // Constructed without input recording, the widget answers with its built-in mouse target, and
  // the press takes no capture.
  CTestWidget widget;
  Create(widget);
  Send(widget, WM_LBUTTONDOWN, MK_LBUTTON);
  EXPECT_EQ(nullptr, GetCapture());
  Send(widget, WM_LBUTTONUP);
}

TEST_F(WidgetInputTest, MouseOverEntersOnceDragsWithAButtonAndLeaves)
{
  CTestWidget widget(nullptr, true);
  Create(widget);
  int changes = 0;
  Testing::CCountingCommand counter(changes);
  widget.GetMouseOverChangedEvents().AddListener(&counter);
  // The second move must add nothing to the log: the mouse is already over the widget.
  Send(widget, WM_MOUSEMOVE);
  Send(widget, WM_MOUSEMOVE);
  EXPECT_TRUE(widget.IsMouseOver());
  Send(widget, WM_LBUTTONDOWN, MK_LBUTTON);
  Send(widget, WM_MOUSEMOVE, MK_LBUTTON);
  Send(widget, WM_LBUTTONUP);
  Send(widget, WM_MOUSELEAVE);
  EXPECT_FALSE(widget.IsMouseOver());
  EXPECT_EQ("enter down drag up click leave ", widget.targets.log);
  // One change on entering and one on leaving; moves and buttons in between do not count.
  EXPECT_EQ(2, changes);
  widget.GetMouseOverChangedEvents().RemoveListener(&counter);
}

TEST_F(WidgetInputTest, KeysTheWidgetDoesNotWantGoToTheParent)
{
  CTestWidget widget(nullptr, true);
  Create(widget);
  std::string parentLog;
  struct CLog : Core::TIArgCommand<IEvent const&>
  {
    std::string& log;
    explicit CLog(std::string& text) : log(text) {}
    void Execute(IEvent const& event) override
    {
      // Other messages reach the host too, so the log keeps key presses alone, written as key
      // codes.
      if (event.GetNativeEvent().GetMessage() == WM_KEYDOWN)
        log += std::to_string(event.GetNativeEvent().GetWParam()) + " ";
    }
  } listener(parentLog);
  host.GetWidget().GetInputEvents().AddListener(&listener);
  // The recording target refuses Tab and accepts other keys. Tab is key code 9, so the parent logs
  // "9 " while 'A' stays with the widget.
  Send(widget, WM_KEYDOWN, VK_TAB, 1);
  Send(widget, WM_KEYDOWN, 'A', 1);
  PumpMessages();
  EXPECT_EQ("key ", widget.targets.log);
  EXPECT_EQ("9 ", parentLog);
  EXPECT_EQ(DLGC_WANTALLKEYS, Send(widget, WM_GETDLGCODE)) << "a widget with its own keyboard target takes all keys";
  // The listener is a local that dies before the host, so it must not stay registered.
  host.GetWidget().GetInputEvents().RemoveListener(&listener);
}

TEST_F(WidgetInputTest, HitTestFollowsTheHitTestableFlag)
{
  CTestWidget widget;
  Create(widget);
  Core::C2DPoint const inside = ClientPointToScreen(widget.GetHandle(), Core::C2DPoint(3, 3));
  EXPECT_TRUE(widget.HitTest(inside));
  widget.SetHitTestable(false);
  EXPECT_FALSE(widget.HitTest(inside));
  // HTTRANSPARENT makes Windows look for another window of the same thread beneath this one.
  EXPECT_EQ(HTTRANSPARENT, SendMessageA(widget.GetHandle(), WM_NCHITTEST, 0, PointToLParam(inside)));
}

TEST_F(WidgetInputTest, MessagesReachTheInputEventsAfterHandling)
{
  CTestWidget widget;
  Create(widget);
  int inputs = 0;
  struct CCount : Core::TIArgCommand<IEvent const&>
  {
    int& n;
    explicit CCount(int& count) : n(count) {}
    void Execute(IEvent const&) override { ++n; }
  } listener(inputs);
  widget.GetInputEvents().AddListener(&listener);
  // A message with no meaning to the widget is reported like the mouse move, which makes two.
  Send(widget, WM_USER + 5);
  Send(widget, WM_MOUSEMOVE);
  EXPECT_EQ(2, inputs);
  widget.GetInputEvents().RemoveListener(&listener);
}

TEST_F(WidgetInputTest, TimerMessagesRunTheirCommand)
{
  CTestWidget widget;
  int ticks = 0;
  Testing::CCountingCommand tick(ticks);
  // Added before the window exists, so the provider has to keep the timer until creation.
  widget.GetTimerProvider().AddTimer(50, &tick);
  Create(widget);
  // The timer message carries the command's address as its id. The cast to ICommand gives the
  // pointer that AddTimer received.
  Send(widget, WM_TIMER, reinterpret_cast<WPARAM>(static_cast<Core::ICommand*>(&tick)), 0);
  EXPECT_EQ(1, ticks);
  Core::ICommand* command = &tick;
  widget.GetTimerProvider().RemoveTimer(command, false);
  // The same message after removal must run nothing, so the count stays at 1.
  Send(widget, WM_TIMER, reinterpret_cast<WPARAM>(static_cast<Core::ICommand*>(&tick)), 0);
  EXPECT_EQ(1, ticks);
}

// Records the messages its window receives.
class CMessageLogWidget : public CTestWidget
{
public:
  void OnMessage(INativeEvent& event) override
  {
    messages.push_back(event.GetMessage());
    // Messages from 0xBC00 to 0xBFFF are answered with 42 and go no further. A parent that returns
    // 42 has therefore passed on its control's answer.
    if (event.GetMessage() >= 0xBC00 && event.GetMessage() < 0xC000) {
      event.SetResult(42);
      return;
    }
    CTestWidget::OnMessage(event);
  }
  std::vector<UINT> messages;
};

TEST_F(WidgetInputTest, NotificationsAreReflectedToTheControlThatSentThem)
{
  CTestWidget parent;
  CMessageLogWidget control;
  Create(parent);
  ASSERT_TRUE(control.Create(parent));
  HWND const handle = control.GetHandle();
  LPARAM const controlParam = reinterpret_cast<LPARAM>(handle);
  EXPECT_EQ(42, SendMessageA(parent.GetHandle(), WM_CTLCOLOREDIT, 0, controlParam));
  EXPECT_EQ(42, SendMessageA(parent.GetHandle(), WM_CTLCOLORSTATIC, 0, controlParam));
  SendMessageA(parent.GetHandle(), WM_COMMAND, MAKEWPARAM(7, 0), controlParam);
  // Laid out like the start of a WM_NOTIFY header: the sender's window, its id and the code. The
  // parent finds the control through the first member.
  struct
  {
    HWND from;
    UINT_PTR id;
    UINT code;
  } header = {handle, 7, 0};
  SendMessageA(parent.GetHandle(), WM_NOTIFY, 7, reinterpret_cast<LPARAM>(&header));
  // Creation logged messages too, so the last four are taken. Each is the original number plus
  // 0xBC00: WM_COMMAND is 0x111 and arrives as 0xBD11.
  std::vector<UINT> const reflected(control.messages.end() - 4, control.messages.end());
  EXPECT_EQ((std::vector<UINT>{0xBD33, 0xBD38, 0xBD11, 0xBC4E}), reflected);

  control.messages.clear();
  SendMessageA(handle, WM_CTLCOLOREDIT, 0, controlParam);
  EXPECT_EQ((std::vector<UINT>{WM_CTLCOLOREDIT}), control.messages)
      << "a control's own colour message is not reflected";
}

TEST_F(WidgetInputTest, AHandOverWithAForeignCheckValueIsAnOrdinaryMessage)
{
  CMessageLogWidget widget;
  Create(widget);
  int runs = 0;
  Testing::CCountingCommand command(runs);
  EXPECT_TRUE(widget.GetThreadInvoker().SendCommand(&command, false));
  // The count is checked without pumping, so the command has to run within SendCommand.
  EXPECT_EQ(1, runs);
  EXPECT_TRUE(std::find(widget.messages.begin(), widget.messages.end(), WM_APP + 1u) == widget.messages.end())
      << "a record that ran goes no further";
  // The same message number with made-up parameters must reach OnMessage and not be taken for a
  // command to run.
  SendMessageA(widget.GetHandle(), WM_APP + 1, 0, 1234);
  EXPECT_EQ(WM_APP + 1u, widget.messages.back());
}

TEST_F(WidgetInputTest, TheWidgetsCursorIsShownOverIt)
{
  CTestWidget widget;
  Create(widget);
  ASSERT_NE(nullptr, widget.GetCursor()) << "a widget starts with the arrow";
  CCursor cross(GetSystemCursorHandle(kCursorCross));
  widget.SetCursor(&cross);
  ASSERT_NE(nullptr, widget.GetCursor());
  EXPECT_EQ(cross.GetHandle(), widget.GetCursor()->GetHandle());
  // Sets a different cursor first, so finding the cross afterwards shows that WM_SETCURSOR put it
  // there.
  SetCursor(GetSystemCursorHandle(kCursorNormal));
  EXPECT_EQ(1, SendMessageA(widget.GetHandle(), WM_SETCURSOR, reinterpret_cast<WPARAM>(widget.GetHandle()), HTCLIENT));
  EXPECT_EQ(cross.GetHandle(), GetCursor());
  // The cross is destroyed before the widget, so it is taken off first. Null is accepted and
  // leaves the widget without a cursor.
  widget.SetCursor(nullptr);
  EXPECT_EQ(nullptr, widget.GetCursor());
}

TEST_F(WidgetInputTest, FocusFollowsTheMouseWhenAsked)
{
  CTestWidget widget;
  Create(widget);
  SetActiveWindow(host.GetHandle());
  SetFocus(host.GetHandle());
  // With the option still off, a mouse move leaves the focus on the host; the same move takes it
  // once the option is on.
  Send(widget, WM_MOUSEMOVE);
  EXPECT_FALSE(widget.HasFocus());
  EXPECT_FALSE(widget.GetAutoFocus()) << "off by default";
  widget.SetAutoFocus(true);
  Send(widget, WM_MOUSEMOVE);
  EXPECT_TRUE(widget.HasFocus());
  widget.SetFocus(false);
  EXPECT_FALSE(widget.HasFocus());
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
