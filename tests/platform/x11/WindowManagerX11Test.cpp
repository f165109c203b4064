// The platform's top-level windows under a window manager that frames and places them: the client
// area stays where it was asked for, also over resizes of its own and reports that come late; a
// window whose size is fixed says so and keeps its size; a window at the default position is
// placed by the window manager. The hints are read back on a bare server too.
#include "tests/platform/x11/X11Fixture.h"

#include <X11/Xatom.h>

#include <string>

using namespace x11test;

namespace {

LRESULT CALLBACK PlainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_GETMINMAXINFO && GetPropA(window, "fits") != nullptr) {
    // As a toolkit window that fits its content: one size to track.
    auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
    RECT r{};
    GetWindowRect(window, &r);
    info->ptMinTrackSize = info->ptMaxTrackSize = POINT{r.right - r.left, r.bottom - r.top};
    return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

const char kClass[] = "WindowManagerX11TestWindow";

void RegisterOnce()
{
  static bool done = false;
  if (done)
    return;
  WNDCLASSA info{};
  info.lpfnWndProc = &PlainProc;
  info.lpszClassName = kClass;
  info.hbrBackground = GetSysColorBrush(COLOR_BTNFACE);
  RegisterClassA(&info);
  done = true;
}

struct SizeHints
{
  bool read = false;
  long flags = 0;
  int minWidth = 0, minHeight = 0, maxWidth = 0, maxHeight = 0, gravity = 0;
};

class WindowManagerX11 : public X11Test
{
protected:
  void SetUp() override
  {
    X11Test::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    RegisterOnce();
  }

  // A shown window whose client area is width x height at (x, y); CW_USEDEFAULT for x leaves the
  // place to the display.
  HWND Show(DWORD style, DWORD exStyle, int x, int y, int width, int height, bool fits = false)
  {
    RECT r{0, 0, width, height};
    AdjustWindowRectEx(&r, style, FALSE, exStyle);
    const int left = x == CW_USEDEFAULT ? CW_USEDEFAULT : x + r.left;
    const int top = x == CW_USEDEFAULT ? CW_USEDEFAULT : y + r.top;
    HWND window = Keep(CreateWindowExA(exStyle, kClass, "Window", style, left, top, r.right - r.left, r.bottom - r.top,
                                       nullptr, nullptr, nullptr, nullptr));
    if (fits)
      SetPropA(window, "fits", reinterpret_cast<HANDLE>(1));
    ShowWindow(window, SW_SHOW);
    Settle();
    return window;
  }

  POINT ClientOnRoot(HWND window)
  {
    const XWindowAttributes a = Attributes(PlatformGetDisplayWindow(window));
    return POINT{a.x, a.y};
  }

  // Waits until the client area is at (x, y) on the screen and the platform has it there too.
  bool LandsAt(HWND window, int x, int y)
  {
    return PumpUntil(
        [&] {
          const POINT shown = ClientOnRoot(window);
          POINT corner{0, 0};
          ClientToScreen(window, &corner);
          return shown.x == x && shown.y == y && corner.x == x && corner.y == y;
        },
        2000);
  }

  SizeHints HintsOf(HWND window)
  {
    SizeHints read;
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display(), PlatformGetDisplayWindow(window), &hints, &supplied)) {
      read.read = true;
      read.flags = hints.flags;
      read.minWidth = hints.min_width;
      read.minHeight = hints.min_height;
      read.maxWidth = hints.max_width;
      read.maxHeight = hints.max_height;
      read.gravity = hints.win_gravity;
    }
    return read;
  }
};

constexpr DWORD kDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kSizable = WS_OVERLAPPEDWINDOW;

TEST_F(WindowManagerX11, TheClientAreaLandsWhereAskedAndStaysOverItsOwnResizes)
{
  X11_NEED_WINDOW_MANAGER(display());
  struct Case
  {
    const char* what;
    DWORD style;
    DWORD exStyle;
  };
  const Case cases[] = {
      {"dialog", kDialogStyle, WS_EX_DLGMODALFRAME},
      {"sizable frame", kSizable, 0},
      {"tool window", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_TOOLWINDOW},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND window = Show(c.style, c.exStyle, 300, 200, 320, 180);
    POINT at = ClientOnRoot(window);
    EXPECT_EQ(at.x, 300);
    EXPECT_EQ(at.y, 200);
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    EXPECT_EQ(corner.x, 300);
    EXPECT_EQ(corner.y, 200);
    // Ten resizes of its own, as a dialog whose page changes: the client area stays put.
    for (int i = 0; i < 10; ++i) {
      RECT r{0, 0, 320 + 10 * (i % 3), 180 + 15 * (i % 4)};
      AdjustWindowRectEx(&r, c.style, FALSE, c.exStyle);
      SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
      Settle();
    }
    at = ClientOnRoot(window);
    EXPECT_EQ(at.x, 300);
    EXPECT_EQ(at.y, 200);
    corner = POINT{0, 0};
    ClientToScreen(window, &corner);
    EXPECT_EQ(corner.x, 300);
    EXPECT_EQ(corner.y, 200);
    // A move of its own goes where asked too.
    RECT outer{};
    GetWindowRect(window, &outer);
    SetWindowPos(window, nullptr, outer.left + 40, outer.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_TRUE(LandsAt(window, 340, 230));
    DestroyWindow(window);
    Settle();
  }
}

// A window manager reports a resize twice, through the server and in an event of its own. When
// the second report comes after the program has asked for a move, the move still holds.
TEST_F(WindowManagerX11, AReportOfAResizeThatComesAfterAMoveDoesNotUndoIt)
{
  HWND window = Show(kSizable, 0, 300, 200, 320, 180);
  RECT outer{};
  GetWindowRect(window, &outer);
  SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left + 10, outer.bottom - outer.top + 15,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  XEvent report{};
  report.xconfigure.type = ConfigureNotify;
  report.xconfigure.event = report.xconfigure.window = PlatformGetDisplayWindow(window);
  report.xconfigure.x = 300;
  report.xconfigure.y = 200;
  report.xconfigure.width = 330;
  report.xconfigure.height = 195;
  XSendEvent(display(), report.xconfigure.window, False, StructureNotifyMask, &report);
  XSync(display(), False);
  SetWindowPos(window, nullptr, outer.left + 40, outer.top + 30, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(LandsAt(window, 340, 230));
  RECT client{};
  GetClientRect(window, &client);
  EXPECT_EQ(client.right, 330);
  EXPECT_EQ(client.bottom, 195);
}

TEST_F(WindowManagerX11, TheWindowRectangleIsTheFrameTheWindowManagerDraws)
{
  X11_NEED_WINDOW_MANAGER(display());
  HWND window = Show(kDialogStyle, WS_EX_DLGMODALFRAME, 300, 200, 320, 180);
  const Atom extents = XInternAtom(display(), "_NET_FRAME_EXTENTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  ASSERT_EQ(XGetWindowProperty(display(), PlatformGetDisplayWindow(window), extents, 0, 4, False, XA_CARDINAL, &type,
                               &format, &count, &after, &data),
            Success);
  ASSERT_NE(data, nullptr);
  ASSERT_EQ(count, 4u);
  const long* v = reinterpret_cast<const long*>(data);
  RECT outer{};
  GetWindowRect(window, &outer);
  EXPECT_EQ(outer.left, 300 - v[0]);
  EXPECT_EQ(outer.right, 300 + 320 + v[1]);
  EXPECT_EQ(outer.top, 200 - v[2]);
  EXPECT_EQ(outer.bottom, 200 + 180 + v[3]);
  XFree(data);
}

TEST_F(WindowManagerX11, FixedSizeWindowsSaySoAndKeepTheirSize)
{
  struct Case
  {
    const char* what;
    DWORD style;
    bool fits;  // tracks one size through WM_GETMINMAXINFO
    bool fixed;
  };
  const Case cases[] = {
      {"dialog without a sizing border", kDialogStyle | WS_MINIMIZEBOX, false, true},
      {"sizable window that fits its content", kSizable, true, true},
      {"sizable window", kSizable, false, false},
  };
  constexpr long kResize = 2, kMaximize = 16, kMinimize = 8, kClose = 32;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND window = Show(c.style, 0, 250, 220, 300, 160, c.fits);
    const SizeHints hints = HintsOf(window);
    ASSERT_TRUE(hints.read);
    EXPECT_EQ((hints.flags & PMinSize) != 0, c.fixed);
    EXPECT_EQ((hints.flags & PMaxSize) != 0, c.fixed);
    if (c.fixed) {
      EXPECT_EQ(hints.minWidth, 300);
      EXPECT_EQ(hints.maxWidth, 300);
      EXPECT_EQ(hints.minHeight, 160);
      EXPECT_EQ(hints.maxHeight, 160);
    }
    const long functions = MotifFunctions(display(), PlatformGetDisplayWindow(window));
    ASSERT_NE(functions, -1);
    EXPECT_EQ((functions & kResize) != 0, !c.fixed);
    EXPECT_EQ((functions & kMaximize) != 0, !c.fixed);
    EXPECT_NE(functions & kMinimize, 0);
    EXPECT_NE(functions & kClose, 0);
    if (!c.fixed)
      continue;
    // Another size from outside (as a window manager's full screen or a user's drag) is
    // answered by asking for its own size again.
    const unsigned long xid = PlatformGetDisplayWindow(window);
    XResizeWindow(display(), xid, 700, 500);
    XSync(display(), False);
    EXPECT_TRUE(PumpUntil([&] {
      const XWindowAttributes a = Attributes(xid);
      RECT client{};
      GetClientRect(window, &client);
      return a.width == 300 && a.height == 160 && client.right == 300 && client.bottom == 160;
    })) << Attributes(xid).width
        << " x " << Attributes(xid).height;
    DestroyWindow(window);
    Settle();
  }
}

TEST_F(WindowManagerX11, AFixedWindowLeavesTheFullScreenStateAWindowManagerGaveIt)
{
  X11_NEED_WINDOW_MANAGER(display());
  HWND window = Show(kDialogStyle, 0, 250, 220, 300, 160);
  const unsigned long xid = PlatformGetDisplayWindow(window);
  const Atom state = XInternAtom(display(), "_NET_WM_STATE", False);
  const Atom fullscreen = XInternAtom(display(), "_NET_WM_STATE_FULLSCREEN", False);
  // A pager's or a key binding's request: _NET_WM_STATE_ADD.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = xid;
  event.xclient.message_type = state;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 1;
  event.xclient.data.l[1] = static_cast<long>(fullscreen);
  event.xclient.data.l[3] = 2;
  XSendEvent(display(), DefaultRootWindow(display()), False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
  XSync(display(), False);
  const auto inState = [&] {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool found = false;
    if (XGetWindowProperty(display(), xid, state, 0, 32, False, XA_ATOM, &type, &format, &count, &after, &data) ==
            Success &&
        data != nullptr) {
      for (unsigned long i = 0; i < count; ++i)
        found = found || reinterpret_cast<Atom*>(data)[i] == fullscreen;
      XFree(data);
    }
    return found;
  };
  EXPECT_TRUE(PumpUntil([&] {
    const XWindowAttributes a = Attributes(xid);
    RECT client{};
    GetClientRect(window, &client);
    return !inState() && a.width == 300 && a.height == 160 && client.right == 300 && client.bottom == 160;
  })) << Attributes(xid).width
      << " x " << Attributes(xid).height << (inState() ? ", full screen" : "");
}

TEST_F(WindowManagerX11, WindowsAtTheDefaultPositionArePlacedByTheWindowManager)
{
  HWND first = Show(kSizable, 0, CW_USEDEFAULT, 0, 300, 200);
  HWND placed = Show(kSizable, 0, 400, 300, 300, 200);
  // Only a position the program chose is claimed as one (PPosition), never as the user's.
  const SizeHints defaulted = HintsOf(first), chosen = HintsOf(placed);
  EXPECT_EQ(chosen.flags & PPosition, PPosition);
  EXPECT_EQ(chosen.flags & USPosition, 0);
  EXPECT_EQ(chosen.gravity, StaticGravity);
  EXPECT_EQ(defaulted.flags & USPosition, 0);
  if (WindowManagerName(display()).empty()) {
    // A bare server places nothing: the platform's default place.
    RECT r{};
    GetWindowRect(first, &r);
    EXPECT_EQ(r.left, 100);
    EXPECT_EQ(r.top, 100);
    X11_NEED_WINDOW_MANAGER(display());
  }
  HWND second = Show(kSizable, 0, CW_USEDEFAULT, 0, 300, 200);
  // The manager's placement ran: neither frame stands at the platform's own default place. Where
  // it puts them is its policy (openbox puts the second beside the first, xfwm4 centres both).
  for (HWND window : {first, second}) {
    RECT r{};
    GetWindowRect(window, &r);
    EXPECT_FALSE(r.left == 100 && r.top == 100) << "the platform's default place";
  }
  // The platform knows where the window manager put them.
  for (HWND window : {first, second}) {
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    const POINT on = ClientOnRoot(window);
    EXPECT_EQ(corner.x, on.x);
    EXPECT_EQ(corner.y, on.y);
  }
}

}  // namespace
