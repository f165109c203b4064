/*
 * Exercises a tooltip attached to one static control, with time under the test's control. Nothing
 * waits in real time: Relay passes the tooltip a mouse message as its tool's window would, Wait
 * moves the manual clock and pumps so that due timers fire, and Shown asks whether a tool is
 * current. The usual sequence is therefore Relay, Wait, then a check. SetUp registers the tool
 * that the tests later update, show or delete through records built by Info.
 */
#include "ControlsTestSupport.h"
#include "../user/WindowTestSupport.h"
#include "win32/GdiText.h"

#include <gtest/gtest.h>

using namespace ControlsTest;

namespace {

class TooltipControl : public ::testing::Test
{
protected:
  void SetUp() override
  {
    tool = parent.MakeControl(WC_STATICA, SS_NOTIFY, 20, 20, 100, 30, "tool");
    tip = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX, 0, 0, 0, 0, tool, nullptr, nullptr,
                          nullptr);
    ASSERT_NE(tip, nullptr);
    TOOLINFOA info = Info("No text");
    ASSERT_TRUE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&info)));
  }
  void TearDown() override { DestroyWindow(tip); }

  // The tool's own window handle serves as its id, as TTF_IDISHWND requires, so records built here
  // name the same tool whatever their text. The record borrows the text pointer: input for add and
  // update, but the buffer to fill when Text uses it.
  TOOLINFOA Info(const char* text)
  {
    TOOLINFOA info{};
    info.cbSize = sizeof info;
    info.uFlags = TTF_IDISHWND | TTF_TRANSPARENT;
    info.hwnd = tool;
    info.uId = reinterpret_cast<UINT_PTR>(tool);
    info.lpszText = const_cast<LPSTR>(text);
    return info;
  }
  // The message carries no position. The placement test moves the real pointer with SetCursorPos
  // instead.
  void Relay(UINT message)
  {
    MSG relayed{tool, message, 0, 0, 0, POINT{0, 0}};
    SendMessageA(tip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&relayed));
  }
  // Lets ms pass on the clock and handles the timers that came due.
  void Wait(ULONGLONG ms)
  {
    clock.Advance(ms);
    Pump();
  }
  bool Shown() { return SendMessageA(tip, TTM_GETCURRENTTOOLA, 0, 0) != 0; }
  std::string Text()
  {
    char buffer[80] = {};
    TOOLINFOA info = Info(buffer);
    SendMessageA(tip, TTM_GETTEXTA, sizeof buffer, reinterpret_cast<LPARAM>(&info));
    return buffer;
  }

  // Declared before the parent, so the clock is in place before any window is made and outlives
  // them all.
  WindowTest::ManualClock clock;
  Parent parent;
  HWND tool = nullptr;
  HWND tip = nullptr;
};

}  // namespace

TEST_F(TooltipControl, ShowsAfterTheInitialDelayAndPopsAfterTheAutoPopDelay)
{
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_INITIAL, 300);
  SendMessageA(tip, TTM_SETDELAYTIME, TTDT_AUTOPOP, 2000);
  EXPECT_EQ(SendMessageA(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 300);
  Relay(WM_MOUSEMOVE);
  // 200 of the 300 ms have passed, so the tip must still be hidden; the next wait makes it 350.
  Wait(200);
  EXPECT_FALSE(Shown());
  Wait(150);
  EXPECT_TRUE(Shown());
  EXPECT_TRUE(IsWindowVisible(tip));
  RECT rect;
  GetWindowRect(tip, &rect);
  EXPECT_GT(rect.right - rect.left, 0);

  // Longer than the 2000 ms the tip may stay up.
  Wait(2100);
  EXPECT_FALSE(Shown());
  EXPECT_FALSE(IsWindowVisible(tip));
  // Further moves over the same tool do not bring it back until it is re-armed.
  Relay(WM_MOUSEMOVE);
  // Long enough for the initial delay of 300 ms, so a tip that was still armed would show.
  Wait(400);
  EXPECT_FALSE(Shown());
  // Switching the tooltip off and on is what re-arms it for the same tool.
  SendMessageA(tip, TTM_ACTIVATE, FALSE, 0);
  SendMessageA(tip, TTM_ACTIVATE, TRUE, 0);
  Relay(WM_MOUSEMOVE);
  Wait(400);
  EXPECT_TRUE(Shown());
}

TEST_F(TooltipControl, TheTipStaysInsideTheWorkAreaOfThePointersScreen)
{
  const RECT screens[] = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}};
  // The work areas end 30 pixels above the bottom of their screens, as if a panel lay there.
  const RECT work[] = {{0, 0, 1280, 994}, {1280, 0, 2560, 994}};
  PlatformSetMonitors(screens, work, 2);
  TOOLINFOA info = Info("A tip long enough to need room");
  SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&info));
  const struct
  {
    const char* what;
    POINT cursor;
    RECT area;
  } cases[] = {
      {"below the pointer", {200, 300}, work[0]},
      {"at the first screen's right edge", {1275, 300}, work[0]},
      {"above the panel", {200, 990}, work[0]},
      {"on the second screen's corner", {2555, 1000}, work[1]},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SetCursorPos(c.cursor.x, c.cursor.y);
    // Hides the tip left from the case before and re-arms it, so it is placed anew for this
    // pointer position.
    SendMessageA(tip, TTM_ACTIVATE, FALSE, 0);
    SendMessageA(tip, TTM_ACTIVATE, TRUE, 0);
    Relay(WM_MOUSEMOVE);
    Wait(1000);
    ASSERT_TRUE(Shown());
    RECT rect;
    GetWindowRect(tip, &rect);
    EXPECT_GE(rect.left, c.area.left);
    EXPECT_LE(rect.right, c.area.right);
    EXPECT_GE(rect.top, c.area.top);
    EXPECT_LE(rect.bottom, c.area.bottom);
    // The tip has to lie wholly above or wholly below the pointer's row. At (200, 990) only 4
    // pixels remain down to 994, so a taller tip has to go above and end at 990 or higher.
    EXPECT_TRUE(rect.top >= c.cursor.y || rect.bottom <= c.cursor.y) << "never over the pointer";
  }
  PlatformSetMonitors(nullptr, nullptr, 0);
}

TEST_F(TooltipControl, PressesDeactivationAndPopHideTheTip)
{
  struct Case
  {
    const char* name;
    int action;  // 0: relayed press, 1: TTM_ACTIVATE (FALSE), 2: TTM_POP
  };
  const Case cases[] = {{"a relayed press", 0}, {"deactivation", 1}, {"TTM_POP", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Needed after the deactivation case, which leaves the tooltip off; the TTM_POP case could not
    // show a tip otherwise.
    SendMessageA(tip, TTM_ACTIVATE, TRUE, 0);
    Relay(WM_MOUSEMOVE);
    Wait(600);
    ASSERT_TRUE(Shown());
    if (c.action == 0)
      Relay(WM_LBUTTONDOWN);
    if (c.action == 1)
      SendMessageA(tip, TTM_ACTIVATE, FALSE, 0);
    if (c.action == 2)
      SendMessageA(tip, TTM_POP, 0, 0);
    // Nothing is pumped between the action and this check, so hiding has to happen within the
    // message itself.
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(IsWindowVisible(tip));
  }
  // An inactive tooltip shows nothing.
  SendMessageA(tip, TTM_ACTIVATE, FALSE, 0);
  Relay(WM_MOUSEMOVE);
  Wait(600);
  EXPECT_FALSE(Shown());
}

TEST_F(TooltipControl, TextColoursWidthAndToolRecords)
{
  EXPECT_EQ(Text(), "No text");
  TOOLINFOA update = Info("Gain: 3 dB");
  SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&update));
  EXPECT_EQ(Text(), "Gain: 3 dB");

  Relay(WM_MOUSEMOVE);
  Wait(600);
  ASSERT_TRUE(Shown());
  RECT before;
  GetWindowRect(tip, &before);
  TOOLINFOA longer = Info("Gain: 3 dB, frequency 1000 Hz");
  SendMessageA(tip, TTM_UPDATETIPTEXTA, 0, reinterpret_cast<LPARAM>(&longer));
  RECT after;
  GetWindowRect(tip, &after);
  // Measured without pumping: the update message resizes a visible tip directly.
  EXPECT_GT(after.right - after.left, before.right - before.left);  // the shown tip follows its text

  EXPECT_EQ(SendMessageA(tip, TTM_GETTIPBKCOLOR, 0, 0), static_cast<LRESULT>(GetSysColor(COLOR_INFOBK)));
  SendMessageA(tip, TTM_SETTIPBKCOLOR, RGB(1, 2, 3), 0);
  SendMessageA(tip, TTM_SETTIPTEXTCOLOR, RGB(4, 5, 6), 0);
  EXPECT_EQ(SendMessageA(tip, TTM_GETTIPBKCOLOR, 0, 0), static_cast<LRESULT>(RGB(1, 2, 3)));
  EXPECT_EQ(SendMessageA(tip, TTM_GETTIPTEXTCOLOR, 0, 0), static_cast<LRESULT>(RGB(4, 5, 6)));
  // The answer is the former width; -1 means that no maximum was set.
  EXPECT_EQ(SendMessageA(tip, TTM_SETMAXTIPWIDTH, 0, 4096), -1);
  EXPECT_EQ(SendMessageA(tip, TTM_GETMAXTIPWIDTH, 0, 0), 4096);

  // Tool records: a second add of the same tool and a record too small are refused.
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 1);
  TOOLINFOA again = Info("again");
  // Same window and id as the tool from SetUp, so the different text does not make it a new tool.
  EXPECT_FALSE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&again)));
  TOOLINFOA tiny = Info("tiny");
  tiny.cbSize = 8;
  // A new id rules out a duplicate, leaving the small size as the reason for the refusal.
  tiny.uId = 99;
  EXPECT_FALSE(SendMessageA(tip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tiny)));
  EXPECT_FALSE(SendMessageA(tip, TTM_ADDTOOLA, 0, 0));
  // The tool is found by window and id, so the record that was refused above still removes the one
  // from SetUp. Its visible tip goes with it.
  SendMessageA(tip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&again));
  EXPECT_EQ(SendMessageA(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
  EXPECT_FALSE(Shown());
}

TEST_F(TooltipControl, FontAndBalloonStyle)
{
  EXPECT_EQ(reinterpret_cast<HGDIOBJ>(SendMessageA(tip, WM_GETFONT, 0, 0)), GetStockObject(DEFAULT_GUI_FONT));
  LOGFONTA description{};
  // A negative height asks for a character height of 20 rather than a cell height.
  description.lfHeight = -20;
  HFONT font = CreateFontIndirectA(&description);
  SendMessageA(tip, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(tip, WM_GETFONT, 0, 0)), font);

  HWND balloon = CreateWindowExA(0, TOOLTIPS_CLASSA, nullptr, TTS_ALWAYSTIP | TTS_NOPREFIX | TTS_BALLOON, 0, 0, 0, 0,
                                 tool, nullptr, nullptr, nullptr);
  // The low style byte combines TTS_ALWAYSTIP (0x01), TTS_NOPREFIX (0x02) and TTS_BALLOON (0x40).
  EXPECT_EQ(GetWindowLongA(balloon, GWL_STYLE) & 0xFF, 0x43);
  DestroyWindow(balloon);
  // The tip is destroyed before the font it uses. Clearing the handle keeps TearDown from passing
  // on a window that no longer exists.
  DestroyWindow(tip);
  tip = nullptr;
  DeleteObject(font);
}
