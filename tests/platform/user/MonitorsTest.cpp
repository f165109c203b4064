// The monitors the window manager reports: one headless screen, and the tests' own screens with
// the parts their panels take, found by point, rectangle and window.
#include "WindowTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace WindowTest;

namespace {

// Two screens side by side, the second one higher up, with a panel along the first one's bottom
// and the second one's top.
const RECT kScreens[] = {{0, 0, 1280, 1024}, {1280, -200, 3200, 880}};
// Each panel takes 30 pixels: the first screen's bottom moves from 1024 up to 994, the second
// one's top from -200 down to -170.
const RECT kWork[] = {{0, 0, 1280, 994}, {1280, -170, 3200, 880}};

class MonitorsTest : public ::testing::Test
{
protected:
  // The screens are global state. Null with a count of 0 brings the headless screen back, so no
  // test inherits another's layout.
  void TearDown() override { PlatformSetMonitors(nullptr, nullptr, 0); }
  static MONITORINFO Info(HMONITOR monitor)
  {
    MONITORINFO info{};
    // GetMonitorInfoA refuses a structure whose size is not filled in.
    info.cbSize = sizeof info;
    // An ASSERT cannot be used in a function that returns a value, so after a failure the caller
    // gets the structure as it stands.
    EXPECT_TRUE(GetMonitorInfoA(monitor, &info));
    return info;
  }
  // 0 for the first screen, 1 for the second, -1 for none.
  static int Which(HMONITOR monitor)
  {
    if (monitor == nullptr)
      return -1;
    const RECT r = Info(monitor).rcMonitor;
    // Handles have no order to rely on, so a screen is recognised by its rectangle. 99 stands for
    // one that matches neither and can never equal an expected value.
    return EqualRect(&r, &kScreens[0]) ? 0 : EqualRect(&r, &kScreens[1]) ? 1 : 99;
  }
  Classes classes;
};

TEST_F(MonitorsTest, WithoutADisplayThereIsOneScreenOfTheHeadlessSize)
{
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1920);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1080);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
  // The point is far outside the screen; the nearest flag still has to give the only one there is.
  const HMONITOR only = MonitorFromPoint(POINT{5000, 5000}, MONITOR_DEFAULTTONEAREST);
  const MONITORINFO info = Info(only);
  const RECT whole{0, 0, 1920, 1080};
  EXPECT_TRUE(EqualRect(&info.rcMonitor, &whole));
  // With no panels the work area is the whole screen.
  EXPECT_TRUE(EqualRect(&info.rcWork, &whole));
  EXPECT_EQ(info.dwFlags, MONITORINFOF_PRIMARY);
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  EXPECT_TRUE(EqualRect(&work, &whole));
}

TEST_F(MonitorsTest, ScreensAreFoundByPointRectangleAndWindowWithTheFlagsForNone)
{
  PlatformSetMonitors(kScreens, kWork, 2);
  const struct
  {
    const char* what;
    POINT point;
    DWORD flags;
    int expected;
  } points[] = {
      {"inside the first", {10, 10}, MONITOR_DEFAULTTONULL, 0},
      {"the first's last column", {1279, 500}, MONITOR_DEFAULTTONULL, 0},
      {"the second's first column", {1280, 500}, MONITOR_DEFAULTTONULL, 1},
      {"above the first, beside the second's top", {100, -100}, MONITOR_DEFAULTTONULL, -1},
      {"the same, primary", {100, -100}, MONITOR_DEFAULTTOPRIMARY, 0},
      {"the same, nearest", {100, -100}, MONITOR_DEFAULTTONEAREST, 0},
      {"far right, nearest", {9000, 0}, MONITOR_DEFAULTTONEAREST, 1},
      {"below the second, nearest", {2000, 950}, MONITOR_DEFAULTTONEAREST, 1},
  };
  // Right and bottom edges are exclusive, so x 1279 is on the first screen and 1280 on the second.
  // For (2000, 950) the second screen is about 70 pixels up, while the first is over 700 to the
  // left.
  for (const auto& c : points)
    EXPECT_EQ(Which(MonitorFromPoint(c.point, c.flags)), c.expected) << c.what;

  const struct
  {
    const char* what;
    RECT rect;
    DWORD flags;
    int expected;
  } rects[] = {
      {"mostly on the first", {1000, 100, 1400, 300}, MONITOR_DEFAULTTONULL, 0},
      {"mostly on the second", {1200, 100, 1600, 300}, MONITOR_DEFAULTTONULL, 1},
      {"on neither", {0, -500, 100, -400}, MONITOR_DEFAULTTONULL, -1},
      {"on neither, nearest", {0, -500, 100, -400}, MONITOR_DEFAULTTONEAREST, 0},
  };
  // The larger overlap decides. From 1000 to 1400 the first screen gets 280 columns and the second
  // 120; from 1200 to 1600 it is 80 against 320.
  for (const auto& c : rects)
    EXPECT_EQ(Which(MonitorFromRect(&c.rect, c.flags)), c.expected) << c.what;

  // The window is never shown: its rectangle alone decides the screen.
  HWND window = CreateWindowExA(0, "TestWindow", "", WS_POPUP, 2000, 300, 400, 300, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Which(MonitorFromWindow(window, MONITOR_DEFAULTTONULL)), 1);
  // SWP_NOSIZE makes the zero width and height ignored, so only the position changes.
  SetWindowPos(window, nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  EXPECT_EQ(Which(MonitorFromWindow(window, MONITOR_DEFAULTTONULL)), 0);
  DestroyWindow(window);
  EXPECT_EQ(Which(MonitorFromWindow(nullptr, MONITOR_DEFAULTTOPRIMARY)), 0);
  EXPECT_EQ(MonitorFromWindow(nullptr, MONITOR_DEFAULTTONULL), nullptr);
}

TEST_F(MonitorsTest, EachScreenHasItsWorkAreaAndTheMetricsSpanThemAll)
{
  PlatformSetMonitors(kScreens, kWork, 2);
  for (int i = 0; i < 2; ++i) {
    // The points are (1, 1023) and (1281, 879). The first lies in the panel's strip below 994, so
    // the lookup must go by the whole screen and not by its work area.
    const MONITORINFO info = Info(MonitorFromPoint(POINT{kScreens[i].left + 1, kScreens[i].bottom - 1}, 0));
    EXPECT_TRUE(EqualRect(&info.rcMonitor, &kScreens[i])) << i;
    EXPECT_TRUE(EqualRect(&info.rcWork, &kWork[i])) << i;
    EXPECT_EQ(info.dwFlags, i == 0 ? MONITORINFOF_PRIMARY : 0u) << i;
  }
  RECT work{};
  ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
  // This query names no monitor and answers for the primary one.
  EXPECT_TRUE(EqualRect(&work, &kWork[0]));
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 1280);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 1024);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 2);
  EXPECT_EQ(GetSystemMetrics(SM_XVIRTUALSCREEN), 0);
  EXPECT_EQ(GetSystemMetrics(SM_YVIRTUALSCREEN), -200);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 3200);
  // The virtual screen is the box around both: from -200 to 1024 is 1224 high, and from 0 to 3200
  // is its width.
  EXPECT_EQ(GetSystemMetrics(SM_CYVIRTUALSCREEN), 1224);

  // Handles the screens do not have, and a short structure, are refused.
  MONITORINFO info{};
  info.cbSize = sizeof info;
  EXPECT_FALSE(GetMonitorInfoA(nullptr, &info));
  EXPECT_FALSE(GetMonitorInfoA(reinterpret_cast<HMONITOR>(static_cast<std::uintptr_t>(3)), &info));
  // One byte short is enough to be refused, even with a valid monitor.
  info.cbSize = sizeof info - 1;
  EXPECT_FALSE(GetMonitorInfoA(MonitorFromPoint(POINT{1, 1}, 0), &info));
  // Of the system parameters these tests ask for, only the work area is answered; this other
  // action fails.
  EXPECT_FALSE(SystemParametersInfoA(0x0001, 0, &work, 0));

  // Back to the headless screen.
  PlatformSetMonitors(nullptr, nullptr, 0);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), 1920);
}

}  // namespace
