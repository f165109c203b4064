#include "Orchid/GUI/Widgets/WindowFunctions.h"
#include "tests/Orchid/GUI/Widgets/HostWindow.h"
#include "tests/Orchid/GUI/Widgets/TestWidget.h"

#include <gtest/gtest.h>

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
    widget.targets.log.clear();
  }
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
  Send(widget, WM_RBUTTONDOWN, MK_LBUTTON | MK_RBUTTON);
  Send(widget, WM_LBUTTONUP, MK_RBUTTON);
  EXPECT_EQ(widget.GetHandle(), GetCapture()) << "the right button is still down";
  Send(widget, WM_RBUTTONUP);
  EXPECT_EQ(nullptr, GetCapture()) << "the last button-up releases the capture";
  EXPECT_EQ("down up click rclick ", widget.targets.log);
}

TEST_F(WidgetInputTest, OwnMouseTargetNeverCaptures)
{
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
  Send(widget, WM_MOUSEMOVE);
  Send(widget, WM_MOUSEMOVE);
  EXPECT_TRUE(widget.IsMouseOver());
  Send(widget, WM_LBUTTONDOWN, MK_LBUTTON);
  Send(widget, WM_MOUSEMOVE, MK_LBUTTON);
  Send(widget, WM_LBUTTONUP);
  Send(widget, WM_MOUSELEAVE);
  EXPECT_FALSE(widget.IsMouseOver());
  EXPECT_EQ("enter down drag up click leave ", widget.targets.log);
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
      if (event.GetNativeEvent().GetMessage() == WM_KEYDOWN)
        log += std::to_string(event.GetNativeEvent().GetWParam()) + " ";
    }
  } listener(parentLog);
  host.GetWidget().GetInputEvents().AddListener(&listener);
  Send(widget, WM_KEYDOWN, VK_TAB, 1);
  Send(widget, WM_KEYDOWN, 'A', 1);
  PumpMessages();
  EXPECT_EQ("key ", widget.targets.log);
  EXPECT_EQ("9 ", parentLog);
  EXPECT_EQ(DLGC_WANTALLKEYS, Send(widget, WM_GETDLGCODE)) << "a widget with its own keyboard target takes all keys";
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
  widget.GetTimerProvider().AddTimer(50, &tick);
  Create(widget);
  Send(widget, WM_TIMER, reinterpret_cast<WPARAM>(static_cast<Core::ICommand*>(&tick)), 0);
  EXPECT_EQ(1, ticks);
  Core::ICommand* command = &tick;
  widget.GetTimerProvider().RemoveTimer(command, false);
  Send(widget, WM_TIMER, reinterpret_cast<WPARAM>(static_cast<Core::ICommand*>(&tick)), 0);
  EXPECT_EQ(1, ticks);
}

}  // namespace
}  // namespace GUI
}  // namespace Orchid
