// The display's screens as the window manager reports them: the metrics of the screen, the work
// area that the desktop's panels leave free (_NET_WORKAREA on the root window, set here as a
// desktop would), and menus and message boxes kept inside it.
#include "tests/platform/x11/X11Fixture.h"

#include "win32/Menus.h"

#include <X11/Xatom.h>

#include <cstdlib>

using namespace x11test;

namespace {

// Publishes work areas on the root window and checks what the Win32 calls then report and where
// popups come to lie. The fixture takes the display's size once per test, and the expected
// rectangles are computed from it, so nothing depends on a particular resolution. Both root
// properties are cleared before and after each test of the fixture, and SetWorkAreas replaces them
// in between. The fresh process test stands outside the fixture because it needs a process whose
// first question is the screen's size.
class ScreensX11 : public X11Test
{
protected:
  void SetUp() override
  {
    X11Test::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so without this
    // check the lines below could use a display that was never opened.
    if (IsSkipped() || HasFatalFailure())
      return;
    RemoveWorkAreas();
    width_ = DisplayWidth(display(), DefaultScreen(display()));
    height_ = DisplayHeight(display(), DefaultScreen(display()));
  }
  void TearDown() override
  {
    // TearDown also runs after a skipped SetUp, when there may be no display. Properties on the
    // root window outlive the test that set them, so a leftover work area would reach the next
    // one.
    if (display() != nullptr)
      RemoveWorkAreas();
    X11Test::TearDown();
  }
  void RemoveWorkAreas()
  {
    XDeleteProperty(display(), DefaultRootWindow(display()), XInternAtom(display(), "_NET_WORKAREA", False));
    XDeleteProperty(display(), DefaultRootWindow(display()), XInternAtom(display(), "_NET_CURRENT_DESKTOP", False));
    // Xlib buffers requests; the round trip makes sure the server has carried out the deletions
    // before the test goes on.
    XSync(display(), False);
  }
  // The desktop's work areas, one per desktop, and the current desktop.
  void SetWorkAreas(const std::vector<RECT>& areas, long current)
  {
    // Xlib takes format 32 data as an array of long, even where a long has 64 bits.
    std::vector<long> values;
    // The property holds x, y, width and height, not edges: {60, 0, 1920, 1080} becomes 60, 0,
    // 1860, 1080. Desktop n starts at value 4 * n.
    for (const RECT& r : areas)
      values.insert(values.end(), {r.left, r.top, r.right - r.left, r.bottom - r.top});
    Window root = DefaultRootWindow(display());
    // The last argument counts values, not bytes: two desktops give 8.
    XChangeProperty(display(), root, XInternAtom(display(), "_NET_WORKAREA", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(values.data()), static_cast<int>(values.size()));
    XChangeProperty(display(), root, XInternAtom(display(), "_NET_CURRENT_DESKTOP", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<unsigned char*>(&current), 1);
    XSync(display(), False);
  }
  // cbSize has to be set before the call. A failed call is recorded, but the test carries on with
  // whatever info holds.
  static MONITORINFO Info(HMONITOR monitor)
  {
    MONITORINFO info{};
    info.cbSize = sizeof info;
    EXPECT_TRUE(GetMonitorInfoA(monitor, &info));
    return info;
  }
  // The window manager's close.
  static void Close(Display* display, Window window) { AskToClose(display, window); }
  // Right and bottom are exclusive, so touching an edge is still inside: y 1000 with height 40
  // fits a bottom of 1040.
  static bool Inside(int x, int y, int width, int height, const RECT& area)
  {
    return x >= area.left && y >= area.top && x + width <= area.right && y + height <= area.bottom;
  }

  int width_ = 0;
  int height_ = 0;
};

// The first question a process asks: no window has been shown yet. It runs in a process of its
// own, so that nothing in this one has opened the display before.
TEST(ScreensX11FreshProcess, TheScreenSizeIsTheDisplaysBeforeAnyWindowIsShown)
{
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr || std::getenv("ORCHID_HEADLESS") != nullptr)
    ORCHID_SKIP_WITHOUT_DISPLAY("no X display");
  const int width = DisplayWidth(display, DefaultScreen(display));
  const int height = DisplayHeight(display, DefaultScreen(display));
  XCloseDisplay(display);
  // In this style the child starts the test program anew instead of continuing from a fork, so it
  // inherits no state of this process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child's comparison comes back as its exit code: 0 only if both metrics match.
  EXPECT_EXIT(std::exit(GetSystemMetrics(SM_CXSCREEN) == width && GetSystemMetrics(SM_CYSCREEN) == height ? 0 : 1),
              testing::ExitedWithCode(0), "");
}

TEST_F(ScreensX11, TheMetricsAndTheOnlyMonitorAreTheDisplaysScreen)
{
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), width_);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), height_);
  EXPECT_EQ(GetSystemMetrics(SM_CXVIRTUALSCREEN), width_);
  EXPECT_EQ(GetSystemMetrics(SM_CMONITORS), 1);
  const MONITORINFO info = Info(MonitorFromPoint(POINT{10, 10}, MONITOR_DEFAULTTONULL));
  const RECT whole{0, 0, width_, height_};
  EXPECT_TRUE(EqualRect(&info.rcMonitor, &whole));
  EXPECT_TRUE(EqualRect(&info.rcWork, &whole)) << "no desktop, no panels";
  // Columns run from 0 to width_ - 1, so x = width_ is the first one off the screen, and
  // DEFAULTTONULL then gives no monitor.
  EXPECT_EQ(MonitorFromPoint(POINT{width_, 10}, MONITOR_DEFAULTTONULL), nullptr);
}

TEST_F(ScreensX11, TheWorkAreaIsTheCurrentDesktopsWithinTheScreen)
{
  // On a 1920 x 1080 screen this is {0, 32, 1920, 1040}: 32 rows go to the upper panel, 40 to the
  // lower.
  const RECT first{0, 32, width_, height_ - 40};
  const RECT second{60, 0, width_, height_};
  const struct
  {
    const char* what;
    std::vector<RECT> areas;
    long current;
    RECT expected;
  } cases[] = {
      {"a panel above and one below", {first}, 0, first},
      {"the second desktop's", {first, second}, 1, second},
      {"a work area larger than the screen is cut to it",
       {{-10, -10, width_ + 50, height_ + 50}},
       0,
       {0, 0, width_, height_}},
      {"a desktop without a work area: the screen", {first}, 3, {0, 0, width_, height_}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Both properties are replaced in each round, so no case sees the areas of the one before.
    SetWorkAreas(c.areas, c.current);
    const MONITORINFO info = Info(MonitorFromPoint(POINT{width_ / 2, height_ / 2}, MONITOR_DEFAULTTONULL));
    EXPECT_TRUE(EqualRect(&info.rcWork, &c.expected))
        << info.rcWork.left << "," << info.rcWork.top << "," << info.rcWork.right << "," << info.rcWork.bottom;
    // The same area is asked for through the second call that reports it; the two must agree.
    RECT work{};
    ASSERT_TRUE(SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0));
    EXPECT_TRUE(EqualRect(&work, &c.expected));
  }
}

TEST_F(ScreensX11, MenusAndMessageBoxesStayInsideTheWorkArea)
{
  const RECT work{0, 32, width_, height_ - 40};
  SetWorkAreas({work}, 0);
  HMENU menu = CreatePopupMenu();
  for (UINT id = 1; id <= 6; ++id) {
    MENUITEMINFOA item{};
    item.cbSize = sizeof item;
    item.fMask = MIIM_ID | MIIM_STRING;
    item.wID = id;
    item.dwTypeData = const_cast<char*>("An item of the menu");
    // By position, an index past the last item appends, which keeps the items in the order of
    // their ids.
    InsertMenuItemA(menu, 0xFFFF, TRUE, &item);
  }
  WNDCLASSA info{};
  info.lpfnWndProc = &DefWindowProcA;
  info.lpszClassName = "ScreensX11Owner";
  RegisterClassA(&info);
  HWND owner = Keep(CreateWindowExA(0, "ScreensX11Owner", "Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 200, 100,
                                    nullptr, nullptr, nullptr, nullptr));
  ASSERT_NE(owner, nullptr);
  Settle();
  {
    // Opened at the screen's bottom right corner, below the lower panel.
    User user("_NET_WM_WINDOW_TYPE_POPUP_MENU", 1,
              [&](Display* display, const std::vector<Window>&) { Press(display, XK_Escape); });
    // Does not return until the menu is dismissed, so the User that presses Escape has to exist
    // beforehand. At a height of 1080 the menu is asked for at y 1075, below the work area's end
    // at 1040.
    TrackPopupMenu(menu, TPM_RETURNCMD, width_ - 5, height_ - 5, 0, owner, nullptr);
    user.Join();
    ASSERT_EQ(user.seen(), 1);
    EXPECT_TRUE(Inside(user.x(), user.y(), user.width(), user.height(), work))
        << user.x() << "," << user.y() << " " << user.width() << "x" << user.height();
    // The menu moves up only as far as it must: its lower edge rests on the lower panel.
    EXPECT_EQ(user.y() + user.height(), work.bottom);
  }
  DestroyMenu(menu);
  {
    // A box without an owner: in the middle of the work area.
    User user("_NET_WM_WINDOW_TYPE_DIALOG", 1,
              [&](Display* display, const std::vector<Window>& boxes) { Close(display, boxes.front()); });
    MessageBoxA(nullptr, "Without an owner.", "Halyard", MB_OK);
    user.Join();
    ASSERT_EQ(user.seen(), 1);
    EXPECT_TRUE(Inside(user.x(), user.y(), user.width(), user.height(), work));
    // Both centres are halved as integers, so a few pixels of difference are allowed. Only the
    // horizontal centre is compared.
    EXPECT_NEAR(user.x() + user.width() / 2, (work.left + work.right) / 2, 4);
  }
  {
    // A box whose owner lies at the bottom edge stays above the lower panel.
    SetWindowPos(owner, nullptr, 300, height_ - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Settle();
    User user("_NET_WM_WINDOW_TYPE_DIALOG", 1,
              [&](Display* display, const std::vector<Window>& boxes) { Close(display, boxes.front()); });
    MessageBoxA(owner, "At the bottom.", "Halyard", MB_OK);
    user.Join();
    ASSERT_EQ(user.seen(), 1);
    EXPECT_TRUE(Inside(user.x(), user.y(), user.width(), user.height(), work))
        << user.x() << "," << user.y() << " " << user.width() << "x" << user.height();
  }
}

}  // namespace
