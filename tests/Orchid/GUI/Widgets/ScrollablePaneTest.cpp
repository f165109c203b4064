/*
 * Drives a real pane inside a 300 by 250 host window and checks its scrolling from outside,
 * through GetScrollInfo, the place of the content's window and the pixels on screen. The fixture
 * creates the pane before the content because the pane is the content's parent, and then hands the
 * content over with SetContent. The tests resize the content or send wheel, key and scroll
 * messages, pump the queue where input is posted, and compare the bar's position with the
 * content's offset.
 */
#include "Orchid/GUI/Widgets/ScrollablePane.h"
#include "tests/Support/GUI/HostWindow.h"
#include "tests/Support/GUI/TestWidgets.h"
#include "win32/Input.h"

#include <gtest/gtest.h>

namespace Orchid {
namespace GUI {
namespace Widgets {
namespace {

using Testing::CHostWindow;
using Testing::CTestWidget;
using Testing::PumpMessages;

class ScrollablePaneTest : public Testing::CHostWindowTest
{
protected:
  ScrollablePaneTest() : CHostWindowTest(300, 250) {}
  void SetUp() override
  {
    CHostWindowTest::SetUp();
    pane.SetPosition(Core::C2DPoint(0, 0));
    pane.SetSize(Core::C2DSize(100, 100));
    ASSERT_TRUE(pane.Create(host.GetWidget()));
    pane.ShowVerticalScrollBar();
    content.SetSize(Core::C2DSize(80, 100));
    ASSERT_TRUE(content.Create(pane));
    pane.SetContent(&content);
    PumpMessages();
  }
  void TearDown() override
  {
    // Members are destroyed in reverse order, so content dies before pane. The pane has to let go
    // of its pointer first.
    pane.SetContent(nullptr);
    CHostWindowTest::TearDown();
  }
  SCROLLINFO Bar(int bar)
  {
    SCROLLINFO info{sizeof(SCROLLINFO), SIF_ALL, 0, 0, 0, 0, 0};
    GetScrollInfo(pane.GetHandle(), bar, &info);
    return info;
  }
  // The content's top edge in the pane's client coordinates.
  int ContentTop()
  {
    POINT origin{0, 0};
    // Maps the content's own (0, 0) into the pane, so a pane scrolled down by 20 gives -20.
    MapWindowPoints(content.GetHandle(), pane.GetHandle(), &origin, 1);
    return origin.y;
  }

  CScrollablePane pane;
  CTestWidget content;
};

TEST_F(ScrollablePaneTest, WhatTheContentLeavesShowsTheWindowColour)
{
  // 0xRRGGBB of the system window colour (a COLORREF is 0xBBGGRR).
  const DWORD colour = GetSysColor(COLOR_WINDOW);
  // Swaps red and blue and leaves green in place: 0x112233 becomes 0x332211.
  const DWORD window = ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
  auto pixel = [&](int x, int y) { return PlatformGetWindowPixel(pane.GetHandle(), x, y) & 0xFFFFFFu; };
  content.SetSize(Core::C2DSize(40, 30));
  InvalidateRect(pane.GetHandle(), nullptr, TRUE);
  PumpMessages();
  EXPECT_EQ(pixel(60, 10), window) << "right of the content";
  EXPECT_EQ(pixel(10, 60), window) << "below the content";
}

TEST_F(ScrollablePaneTest, RangesFollowTheContentSize)
{
  EXPECT_EQ(Bar(SB_VERT).nMax, 100);
  content.SetSize(Core::C2DSize(80, 300));
  PumpMessages();
  SCROLLINFO const vertical = Bar(SB_VERT);
  EXPECT_EQ(vertical.nMin, 0);
  EXPECT_EQ(vertical.nMax, 300);
  EXPECT_EQ(static_cast<int>(vertical.nPage), pane.GetClientSize().height);
  EXPECT_EQ(Bar(SB_HORZ).nMax, 80);

  // No pumping follows, so the bar has to be brought up to date within the call.
  pane.SetContent(nullptr);
  EXPECT_EQ(Bar(SB_VERT).nMax, 0) << "an empty pane has nothing to scroll";
}

TEST_F(ScrollablePaneTest, WheelStepsPagesAndLimits)
{
  content.SetSize(Core::C2DSize(80, 300));
  pane.SetVerticalStep(20);
  PumpMessages();
  int const page = static_cast<int>(Bar(SB_VERT).nPage);
  // Keys go to the window with the focus, so the pane must have it before the first key press.
  SetFocus(pane.GetHandle());
  PumpMessages();

  // A negative delta turns the wheel towards the user, and one notch moves by one vertical step,
  // here 20.
  PlatformMouseWheel(-WHEEL_DELTA, 50, 50);
  PumpMessages();
  EXPECT_EQ(Bar(SB_VERT).nPos, 20);
  EXPECT_EQ(ContentTop(), -20);

  PlatformKeyPress(VK_NEXT);
  PumpMessages();
  EXPECT_EQ(Bar(SB_VERT).nPos, 20 + page);
  EXPECT_EQ(ContentTop(), -(20 + page));

  // Far past the end: the position stops at the last page.
  pane.ScrollVertically(100);
  // The range 0 to 300 is inclusive, so Windows lets the position reach nMax - nPage + 1; a page
  // of 100 would give 201.
  int const last = 300 - page + 1;
  EXPECT_EQ(Bar(SB_VERT).nPos, last);
  EXPECT_EQ(ContentTop(), -last);
  pane.ScrollPage(false);
  EXPECT_EQ(Bar(SB_VERT).nPos, last - page);

  SendMessageA(pane.GetHandle(), WM_VSCROLL, SB_TOP, 0);
  EXPECT_EQ(Bar(SB_VERT).nPos, 0);
  EXPECT_EQ(ContentTop(), 0);
  PlatformKeyPress(VK_UP);
  PumpMessages();
  EXPECT_EQ(Bar(SB_VERT).nPos, 0) << "nothing above the top";

  // Without the horizontal bar Left and Right are not the pane's.
  EXPECT_FALSE(pane.HasHorizontalScrollBar());
  PlatformKeyPress(VK_RIGHT);
  PumpMessages();
  EXPECT_EQ(Bar(SB_HORZ).nPos, 0);
}

}  // namespace
}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
