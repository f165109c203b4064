// The platform's top-level windows on a real X server: geometry, painting, input and closing.
#include "tests/platform/x11/X11Fixture.h"

#include "win32/Shell.h"

#include <X11/Xatom.h>
#include <X11/keysym.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <map>

using namespace x11test;

namespace {

// Compares the platform's windows with what the X server holds for them. RecordingProc notes
// selected messages and paints each window in its own colour. Tests act either through the window
// calls, then Settle and query the server, or on the server through the fixture's connection, then
// pump until the expected message or state arrives. The record, colours, paint count and capture
// switch are shared by all windows and reset by SetUp before each test.
std::vector<Seen> g_seen;
std::map<HWND, COLORREF> g_fill;  // the colour each window paints its client area with
// Counts WM_PAINT over all windows, so tests compare it with an earlier reading.
int g_paints = 0;
// When set, RecordingProc takes the mouse capture on a left press, as a control that can be
// dragged would.
bool g_captureOnPress = false;

// RecordingProc records only these. A test that counts any other message would find none until it
// is added here.
const UINT kRecorded[] = {WM_LBUTTONDOWN, WM_LBUTTONUP,  WM_LBUTTONDBLCLK, WM_RBUTTONDOWN, WM_RBUTTONUP,
                          WM_MBUTTONDOWN, WM_MOUSEMOVE,  WM_MOUSEWHEEL,    WM_MOUSEHWHEEL, WM_KEYDOWN,
                          WM_KEYUP,       WM_CHAR,       WM_CLOSE,         WM_SIZE,        WM_MOVE,
                          WM_ACTIVATE,    WM_MOUSELEAVE, WM_NCACTIVATE};

// Records first and handles afterwards, so a message shows up in g_seen even where it is answered
// here. WM_CLOSE goes on to DefWindowProcA, which destroys the window; the closing tests rely on
// that.
LRESULT CALLBACK RecordingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (std::find(std::begin(kRecorded), std::end(kRecorded), message) != std::end(kRecorded))
    g_seen.push_back(Seen{window, message, wParam, lParam});
  switch (message) {
  case WM_PAINT:
  {
    ++g_paints;
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint run even for a window without a colour: they validate the damaged
    // region, and without them WM_PAINT would keep coming.
    HDC dc = BeginPaint(window, &paint);
    auto found = g_fill.find(window);
    if (found != g_fill.end()) {
      HBRUSH brush = CreateSolidBrush(found->second);
      RECT client;
      GetClientRect(window, &client);
      FillRect(dc, &client, brush);
      DeleteObject(brush);
    }
    EndPaint(window, &paint);
    return 0;
  }
  // Claims the background is erased, so WM_PAINT alone decides the colour.
  case WM_ERASEBKGND: return 1;
  case WM_LBUTTONDOWN:
    if (g_captureOnPress)
      SetCapture(window);
    return 0;
  case WM_LBUTTONUP:
    // Only the window that holds the capture gives it up.
    if (GetCapture() == window)
      ReleaseCapture();
    return 0;
  default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

const char kClass[] = "PresenterX11TestWindow";

// Registers the class once for the whole run. CS_DBLCLKS is needed for a quick second press to
// arrive as WM_LBUTTONDBLCLK.
void RegisterOnce()
{
  static bool done = false;
  if (done)
    return;
  WNDCLASSA info{};
  info.style = CS_DBLCLKS;
  info.lpfnWndProc = &RecordingProc;
  info.lpszClassName = kClass;
  RegisterClassA(&info);
  done = true;
}

// Counts since the record was last cleared; a null window counts the message for all windows.
int CountOf(HWND window, UINT message)
{
  return static_cast<int>(std::count_if(g_seen.begin(), g_seen.end(), [&](const Seen& s) {
    return (window == nullptr || s.window == window) && s.message == message;
  }));
}

// Searches from the end for the newest match, or returns null. The pointer goes into g_seen, so it
// may dangle once another message is recorded or the record is cleared: read it before pumping
// again.
const Seen* LastOf(HWND window, UINT message)
{
  for (auto it = g_seen.rbegin(); it != g_seen.rend(); ++it)
    if (it->window == window && it->message == message)
      return &*it;
  return nullptr;
}

// Starts each test with an empty record and gives it frames and children that are already settled
// when they are returned.
class PresenterX11 : public X11Test
{
protected:
  void SetUp() override
  {
    X11Test::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    RegisterOnce();
    g_seen.clear();
    g_fill.clear();
    g_paints = 0;
    g_captureOnPress = false;
  }

  // A frame window whose client area is width x height at (x, y) on the screen.
  HWND Frame(int x, int y, int width, int height, COLORREF fill)
  {
    // Grows the wanted client area to the outer rectangle that CreateWindowExA expects, so that
    // tests can reckon in client coordinates on the screen.
    RECT r{x, y, x + width, y + height};
    AdjustWindowRectEx(&r, WS_OVERLAPPEDWINDOW, FALSE, 0);
    HWND window = Keep(CreateWindowExA(0, kClass, "Frame", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, r.left, r.top,
                                       r.right - r.left, r.bottom - r.top, nullptr, nullptr, nullptr, nullptr));
    // Set before the window is shown, so that its first paint already has the colour.
    g_fill[window] = fill;
    ShowWindow(window, SW_SHOW);
    Settle();
    return window;
  }

  // Makes a visible child whose position is relative to the parent's client area. It is not passed
  // to Keep, since it is destroyed along with its parent.
  HWND Child(HWND parent, int x, int y, int width, int height, COLORREF fill)
  {
    HWND window =
        CreateWindowExA(0, kClass, "", WS_CHILD | WS_VISIBLE, x, y, width, height, parent, nullptr, nullptr, nullptr);
    // In time for the first paint, which comes with the messages that Settle lets through.
    g_fill[window] = fill;
    Settle();
    return window;
  }
};

TEST_F(PresenterX11, TopLevelWindowsAppearAsXWindowsOfTheirSizeAndPlace)
{
  struct Case
  {
    const char* what;
    DWORD style;
    DWORD exStyle;
    bool managed;  // decorated by the window manager: the X window is the client area
  };
  // A caption decides which kind a window is here: those with one are left to the window manager,
  // and a bare or merely bordered pop-up is placed by the platform itself.
  const Case cases[] = {
      {"frame window", WS_OVERLAPPEDWINDOW, 0, true},
      {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME, true},
      {"tool window", WS_POPUP | WS_CAPTION, WS_EX_TOOLWINDOW, true},
      {"pop-up", WS_POPUP, WS_EX_TOPMOST | WS_EX_TOOLWINDOW, false},
      {"bordered pop-up", WS_POPUP | WS_BORDER, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    HWND window = Keep(
        CreateWindowExA(c.exStyle, kClass, c.what, c.style, 130, 90, 300, 200, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(PlatformGetDisplayWindow(window), 0u) << "hidden windows have no X window";
    ShowWindow(window, SW_SHOWNA);
    Settle();
    const unsigned long xid = PlatformGetDisplayWindow(window);
    ASSERT_NE(xid, 0u);
    const XWindowAttributes a = Attributes(xid);
    EXPECT_EQ(a.map_state, IsViewable);
    // Override-redirect is how an X window tells the window manager to leave it alone.
    EXPECT_EQ(a.override_redirect != 0, !c.managed);
    RECT client{};
    GetClientRect(window, &client);
    POINT corner{0, 0};
    ClientToScreen(window, &corner);
    // For a managed window the manager draws the frame, so the X window must match the client
    // area. An unmanaged one covers the whole 300 by 200 rectangle, border included.
    if (c.managed) {
      EXPECT_EQ(a.width, client.right);
      EXPECT_EQ(a.height, client.bottom);
      EXPECT_EQ(a.x, corner.x);
      EXPECT_EQ(a.y, corner.y);
    } else {
      EXPECT_EQ(a.width, 300);
      EXPECT_EQ(a.height, 200);
      EXPECT_EQ(a.x, 130);
      EXPECT_EQ(a.y, 90);
    }
    // Moving and resizing the window moves its X window along; hiding unmaps it.
    SetWindowPos(window, nullptr, 200, 150, 260, 180, SWP_NOZORDER | SWP_NOACTIVATE);
    Settle();
    // The same X window is looked up as before: moving must change it rather than replace it.
    const XWindowAttributes moved = Attributes(xid);
    RECT inner{};
    GetClientRect(window, &inner);
    EXPECT_EQ(moved.width, c.managed ? inner.right : 260);
    EXPECT_EQ(moved.height, c.managed ? inner.bottom : 180);
    ShowWindow(window, SW_HIDE);
    Settle();
    // Attributes can still be read here, so hiding leaves the X window in existence, merely
    // unmapped.
    EXPECT_NE(Attributes(xid).map_state, IsViewable);
    DestroyWindow(window);
    Settle();
    // The handle is used after its window is gone and must give 0, not the old X window.
    EXPECT_EQ(PlatformGetDisplayWindow(window), 0u);
  }
  // Child windows stay inside their top-level window's X window.
  HWND frame = Frame(100, 100, 200, 150, RGB(0, 0, 0));
  HWND child = Child(frame, 10, 10, 50, 50, RGB(255, 255, 255));
  EXPECT_EQ(PlatformGetDisplayWindow(child), 0u);
  EXPECT_NE(PlatformGetDisplayWindow(frame), 0u);
}

TEST_F(PresenterX11, TitleFollowsTheWindowText)
{
  HWND frame = Frame(120, 120, 200, 100, RGB(0, 0, 0));
  SetWindowTextA(frame, "Équaliseur 3 bandes");
  Settle();
  Atom name = XInternAtom(display(), "_NET_WM_NAME", False);
  Atom utf8 = XInternAtom(display(), "UTF8_STRING", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length of 256 counts units of four bytes, so up to 1024 bytes are read.
  ASSERT_EQ(XGetWindowProperty(display(), PlatformGetDisplayWindow(frame), name, 0, 256, False, utf8, &type, &format,
                               &count, &after, &data),
            Success);
  ASSERT_NE(data, nullptr);
  // Compared by length in bytes: the 19 characters take 20 bytes in UTF-8, as É needs two.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(data), count), "Équaliseur 3 bandes");
  XFree(data);
}

// The parameter says whether pixels reach the server through shared memory; both ways must give
// the same picture.
class PresenterX11Painting : public PresenterX11, public ::testing::WithParamInterface<bool>
{};

TEST_P(PresenterX11Painting, PaintedPixelsReadBackFromTheServerDamageOnly)
{
  PlatformSetPresenterSharedMemory(GetParam() ? TRUE : FALSE);
  // A server can refuse shared memory, for instance over a network; the case is then skipped
  // rather than run a second time without it.
  if (GetParam() && !PlatformPresenterSharedMemory())
    GTEST_SKIP() << "the server refuses shared memory";
  HWND frame = Frame(150, 120, 240, 160, RGB(255, 0, 0));
  HWND child = Child(frame, 20, 30, 40, 40, RGB(0, 0, 255));
  const unsigned long xid = PlatformGetDisplayWindow(frame);
  // The points are near the first corner, the very last pixel of the 240 by 160 client area, and
  // five pixels inside the child at (20, 30).
  EXPECT_EQ(ServerPixel(xid, 5, 5), 0xFF0000u);
  EXPECT_EQ(ServerPixel(xid, 239, 159), 0xFF0000u);
  EXPECT_EQ(ServerPixel(xid, 25, 35), 0x0000FFu);
  // Only what is painted again travels: a pixel changed behind the platform's back on the
  // server stays as it is outside the damage.
  GC gc = XCreateGC(display(), xid, 0, nullptr);
  XSetForeground(display(), gc, 0x00FF00);
  // The green patch covers (200, 100) to (209, 109), well clear of the child, which ends at (59,
  // 69).
  XFillRectangle(display(), xid, gc, 200, 100, 10, 10);
  XFreeGC(display(), gc);
  XSync(display(), False);
  g_fill[child] = RGB(255, 255, 0);
  // Only the child is damaged. Were the whole frame sent again, the green patch would turn red.
  InvalidateRect(child, nullptr, TRUE);
  Settle();
  EXPECT_EQ(ServerPixel(xid, 25, 35), 0xFFFF00u);
  EXPECT_EQ(ServerPixel(xid, 205, 105), 0x00FF00u) << "an undamaged part was put again";
  EXPECT_EQ(ServerPixel(xid, 5, 5), 0xFF0000u);
  // The switch holds for the whole platform, so later tests get shared memory back.
  PlatformSetPresenterSharedMemory(TRUE);
}

INSTANTIATE_TEST_SUITE_P(SharedMemoryOrNot, PresenterX11Painting, ::testing::Values(false, true));

TEST_F(PresenterX11, ExposedPartsComeFromTheSurfaceWithoutPainting)
{
  HWND frame = Frame(150, 150, 200, 120, RGB(0, 128, 255));
  const unsigned long xid = PlatformGetDisplayWindow(frame);
  // Read after the frame has settled, so that its first paints are not counted against the
  // exposure.
  const int paints = g_paints;
  // Another client's window covers part of it and goes away again.
  XSetWindowAttributes attributes{};
  // Keeps a window manager from framing or moving the cover, which has to lie exactly over the
  // frame.
  attributes.override_redirect = True;
  attributes.background_pixel = 0x000000;
  // On the frame's client area the cover spans (10, 10) to (89, 69), so the pixel read at (30, 30)
  // was hidden and then exposed.
  Window cover = XCreateWindow(display(), DefaultRootWindow(display()), 160, 160, 80, 60, 0, CopyFromParent,
                               InputOutput, CopyFromParent, CWOverrideRedirect | CWBackPixel, &attributes);
  XMapRaised(display(), cover);
  XSync(display(), False);
  XDestroyWindow(display(), cover);
  XSync(display(), False);
  Settle();
  EXPECT_EQ(ServerPixel(xid, 30, 30), 0x0080FFu);
  EXPECT_EQ(g_paints, paints) << "exposure repainted the widgets";
}

TEST_F(PresenterX11, ClicksAndDoubleClicksReachTheWindowUnderThePointer)
{
  HWND frame = Frame(100, 100, 300, 200, RGB(0, 0, 0));
  HWND child = Child(frame, 50, 40, 100, 80, RGB(255, 255, 255));
  // On the screen this is 100 + 50 + 60 = 210 and 100 + 40 + 50 = 190; the message must bring it
  // back as (60, 50).
  POINT inChild{60, 50};  // client coordinates of the child
  ClientToScreen(child, &inChild);
  Click(Button1, inChild.x, inChild.y);
  // The release is the last event of a click, so once it has arrived the press is in the record
  // too.
  ASSERT_TRUE(PumpUntil([&] { return CountOf(child, WM_LBUTTONUP) == 1; }));
  const Seen* down = LastOf(child, WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  EXPECT_EQ(GET_X_LPARAM(down->lParam), 60);
  EXPECT_EQ(GET_Y_LPARAM(down->lParam), 50);
  EXPECT_EQ(CountOf(frame, WM_LBUTTONDOWN), 0);
  // A second press soon after is a double click (CS_DBLCLKS).
  Click(Button1, inChild.x, inChild.y);
  ASSERT_TRUE(PumpUntil([&] { return CountOf(child, WM_LBUTTONUP) == 2; }));
  // The second press arrives as WM_LBUTTONDBLCLK, while its release is an ordinary WM_LBUTTONUP.
  EXPECT_EQ(CountOf(child, WM_LBUTTONDBLCLK), 1);
  // Right and middle buttons, and the wheel with screen coordinates.
  POINT inFrame{10, 10};
  ClientToScreen(frame, &inFrame);
  Click(Button3, inFrame.x, inFrame.y);
  Click(Button2, inFrame.x, inFrame.y);
  // X reports the wheel as buttons 4 for up and 5 for down, so these two clicks become a positive
  // and a negative WM_MOUSEWHEEL.
  Click(Button4, inFrame.x, inFrame.y);
  Click(Button5, inFrame.x, inFrame.y);
  // The wheel clicks were sent last, so when both are in, the right and middle buttons have been
  // handled.
  ASSERT_TRUE(PumpUntil([&] { return CountOf(frame, WM_MOUSEWHEEL) == 2; }));
  EXPECT_EQ(CountOf(frame, WM_RBUTTONDOWN), 1);
  EXPECT_EQ(CountOf(frame, WM_RBUTTONUP), 1);
  EXPECT_EQ(CountOf(frame, WM_MBUTTONDOWN), 1);
  std::vector<int> deltas;
  for (const Seen& s : g_seen)
    if (s.message == WM_MOUSEWHEEL) {
      deltas.push_back(GET_WHEEL_DELTA_WPARAM(s.wParam));
      // Unlike the button messages, the wheel carries screen coordinates, so they are compared
      // without conversion.
      EXPECT_EQ(GET_X_LPARAM(s.lParam), inFrame.x);
      EXPECT_EQ(GET_Y_LPARAM(s.lParam), inFrame.y);
    }
  EXPECT_EQ(deltas, (std::vector<int>{WHEEL_DELTA, -WHEEL_DELTA}));
}

TEST_F(PresenterX11, DragWithCaptureFollowsThePointerOutsideTheWindow)
{
  HWND frame = Frame(200, 200, 200, 150, RGB(0, 0, 0));
  HWND child = Child(frame, 20, 20, 60, 60, RGB(255, 255, 255));
  g_captureOnPress = true;
  POINT start{30, 30};
  ClientToScreen(child, &start);
  MovePointer(start.x, start.y);
  Button(Button1, true);
  // The capture must be in place before the pointer leaves, or the moves outside would not reach
  // the child.
  ASSERT_TRUE(PumpUntil([&] { return GetCapture() == child; }));
  // Out of the child, out of the frame, to the left of the screen's window.
  MovePointer(start.x + 100, start.y + 10);
  // The drag starts at (250, 250). The first move, to (350, 260), leaves the child but not the
  // frame; this one, to (100, 130), leaves the frame as well.
  MovePointer(start.x - 150, start.y - 120);
  ASSERT_TRUE(PumpUntil([&] {
    const Seen* move = LastOf(child, WM_MOUSEMOVE);
    // Coordinates outside the child are negative, here -120. GET_X_LPARAM keeps the sign, where
    // LOWORD would give 65416.
    return move != nullptr && GET_X_LPARAM(move->lParam) == 30 - 150;
  }));
  const Seen* move = LastOf(child, WM_MOUSEMOVE);
  EXPECT_EQ(GET_Y_LPARAM(move->lParam), 30 - 120);
  EXPECT_TRUE(move->wParam & MK_LBUTTON);
  Button(Button1, false);
  ASSERT_TRUE(PumpUntil([&] { return CountOf(child, WM_LBUTTONUP) == 1; }));
  // RecordingProc let go of the capture on the release.
  EXPECT_EQ(GetCapture(), nullptr);
  const Seen* up = LastOf(child, WM_LBUTTONUP);
  EXPECT_EQ(GET_X_LPARAM(up->lParam), 30 - 150);
}

TEST_F(PresenterX11, LeavingTheWindowEndsMouseTracking)
{
  HWND frame = Frame(300, 300, 120, 90, RGB(0, 0, 0));
  POINT inside{20, 20};
  ClientToScreen(frame, &inside);
  MovePointer(inside.x, inside.y);
  // Tracking is asked for only once the pointer is known to be inside: for a pointer outside, the
  // leave message would come at once.
  ASSERT_TRUE(PumpUntil([&] { return CountOf(frame, WM_MOUSEMOVE) > 0; }));
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, frame, HOVER_DEFAULT};
  ASSERT_TRUE(TrackMouseEvent(&track));
  MovePointer(5, 5);
  EXPECT_TRUE(PumpUntil([&] { return CountOf(frame, WM_MOUSELEAVE) == 1; }));
}

TEST_F(PresenterX11, KeysArriveWithVirtualKeysAndCharacters)
{
  HWND frame = Frame(120, 120, 200, 100, RGB(0, 0, 0));
  // Keys go to the window with the focus, not to the one under the pointer.
  SetFocus(frame);
  Settle();
  struct Case
  {
    KeySym key;
    bool shift;
    WPARAM virtualKey;
    WPARAM character;  // 0: none
  };
  // Letters report the same virtual key with and without shift, and only the character differs.
  // Arrow and function keys produce no character; Return, Backspace and Escape produce control
  // characters.
  const Case cases[] = {
      {XK_a, false, 'A', 'a'},           {XK_a, true, 'A', 'A'},
      {XK_7, false, '7', '7'},           {XK_Return, false, VK_RETURN, '\r'},
      {XK_Left, false, VK_LEFT, 0},      {XK_F5, false, VK_F5, 0},
      {XK_space, false, VK_SPACE, ' '},  {XK_BackSpace, false, VK_BACK, 8},
      {XK_Escape, false, VK_ESCAPE, 27},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "keysym " << c.key << (c.shift ? " with shift" : ""));
    // Each case starts from an empty record, or the wait below could be met by the previous key's
    // release.
    g_seen.clear();
    if (c.shift)
      Key(XK_Shift_L, true);
    Tap(c.key);
    if (c.shift)
      Key(XK_Shift_L, false);
    // The release to wait for is the last one sent: Shift goes up after the key when it was held.
    const WPARAM lastUp = c.shift ? VK_SHIFT : c.virtualKey;
    ASSERT_TRUE(PumpUntil([&] { return LastOf(frame, WM_KEYUP) && LastOf(frame, WM_KEYUP)->wParam == lastUp; }));
    std::vector<WPARAM> downs, chars;
    for (const Seen& s : g_seen) {
      // Shift's own press is left out, so exactly one key-down must remain.
      if (s.message == WM_KEYDOWN && s.wParam != VK_SHIFT)
        downs.push_back(s.wParam);
      if (s.message == WM_CHAR)
        chars.push_back(s.wParam);
    }
    EXPECT_EQ(downs, std::vector<WPARAM>{c.virtualKey});
    EXPECT_EQ(chars, c.character ? std::vector<WPARAM>{c.character} : std::vector<WPARAM>{});
  }
}

TEST_F(PresenterX11, TheWindowManagersCloseMessageClosesTheWindow)
{
  HWND frame = Frame(140, 140, 160, 100, RGB(0, 0, 0));
  AskToClose(display(), PlatformGetDisplayWindow(frame));
  // The default handling of WM_CLOSE destroys the window, so its disappearance shows that the
  // message came through.
  ASSERT_TRUE(PumpUntil([&] { return !IsWindow(frame); }));
  EXPECT_EQ(CountOf(frame, WM_CLOSE), 1);
  // The X window went with it.
  XSync(display(), False);
  EXPECT_EQ(PlatformGetDisplayWindow(frame), 0u);
}

// Requests on it after it went fail, as expected: no display error is shown for them.
TEST_F(PresenterX11, AWindowDestroyedByAnotherClientIsClosed)
{
  HWND frame = Frame(140, 140, 160, 100, RGB(0, 0, 0));
  // Capture begins before the X window is destroyed, so that errors from the following requests
  // land in it.
  testing::internal::CaptureStderr();
  XDestroyWindow(display(), PlatformGetDisplayWindow(frame));
  XSync(display(), False);
  // Sends a request for an X window that no longer exists, before the test has pumped the news of
  // its destruction.
  SetWindowTextA(frame, "Gone");
  const bool closed = PumpUntil([&] { return !IsWindow(frame); });
  Settle();
  // Taken before any ASSERT, which would leave the test with stderr still captured.
  const std::string errors = testing::internal::GetCapturedStderr();
  ASSERT_TRUE(closed);
  // Losing the X window is reported as a close request, just as if the user had closed the window.
  EXPECT_EQ(CountOf(frame, WM_CLOSE), 1);
  EXPECT_EQ(errors.find("display error"), std::string::npos) << errors;
}

TEST_F(PresenterX11, MovesAndResizesFromOutsideReachTheWindow)
{
  HWND frame = Frame(100, 100, 200, 100, RGB(0, 0, 0));
  const unsigned long xid = PlatformGetDisplayWindow(frame);
  // As a window manager would: the client area goes elsewhere with another size.
  XMoveResizeWindow(display(), xid, 250, 260, 320, 240);
  ASSERT_TRUE(PumpUntil([&] {
    RECT client{};
    GetClientRect(frame, &client);
    // The size is waited for first; position and WM_SIZE are checked once it has arrived.
    return client.right == 320 && client.bottom == 240;
  }));
  POINT corner{0, 0};
  ClientToScreen(frame, &corner);
  EXPECT_EQ(corner.x, 250);
  EXPECT_EQ(corner.y, 260);
  const Seen* size = LastOf(frame, WM_SIZE);
  ASSERT_NE(size, nullptr);
  EXPECT_EQ(LOWORD(size->lParam), 320);
  EXPECT_EQ(HIWORD(size->lParam), 240);
  // The larger surface is painted and put whole.
  Settle();
  // The point lies outside the old 200 by 100 area, so it can only come from the enlarged surface.
  EXPECT_EQ(ServerPixel(xid, 310, 230), 0x000000u);
}

TEST_F(PresenterX11, FocusFromTheDisplayActivatesTheWindow)
{
  HWND first = Frame(100, 100, 150, 100, RGB(0, 0, 0));
  HWND second = Frame(300, 100, 150, 100, RGB(0, 0, 0));
  // The window shown last is the active one, so the focus change below has something to alter.
  EXPECT_EQ(GetActiveWindow(), second);
  XSetInputFocus(display(), PlatformGetDisplayWindow(first), RevertToParent, CurrentTime);
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == first; }));
  // And activation by the platform moves the display's focus.
  SetActiveWindow(second);
  Settle();
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display(), &focus, &revert);
  EXPECT_EQ(focus, PlatformGetDisplayWindow(second));
}

TEST_F(PresenterX11, FocusGoingToAnotherProgramDeactivatesTheWindow)
{
  HWND frame = Frame(100, 100, 150, 100, RGB(0, 0, 0));
  ASSERT_EQ(GetActiveWindow(), frame);
  Settle();
  // The test's own connection stands for another program with a window of its own.
  const Window other = XCreateSimpleWindow(display(), DefaultRootWindow(display()), 400, 100, 60, 60, 0, 0, 0);
  XMapWindow(display(), other);
  XSync(display(), False);
  // A window manager maps it when it has framed it; only a viewable window takes the focus.
  ASSERT_TRUE(PumpUntil([&] { return Attributes(other).map_state == IsViewable; }));
  XSetInputFocus(display(), other, RevertToParent, CurrentTime);
  XSync(display(), False);
  // Kept in a variable rather than asserted at once, so that the focus is given back and the other
  // window destroyed before a check can end the test.
  const bool deactivated = PumpUntil([&] { return GetActiveWindow() == nullptr; });
  const Seen* activation = LastOf(frame, WM_ACTIVATE);
  const Seen* caption = LastOf(frame, WM_NCACTIVATE);
  // Copied out now, because returning the focus records new messages, which could overwrite the
  // answer or move the record. If no message came, the fallback values are the active ones and
  // fail the checks.
  const WPARAM activationState = activation != nullptr ? LOWORD(activation->wParam) : WA_ACTIVE;
  const WPARAM captionState = caption != nullptr ? caption->wParam : TRUE;
  // Back to the window: active again.
  XSetInputFocus(display(), PlatformGetDisplayWindow(frame), RevertToParent, CurrentTime);
  const bool reactivated = PumpUntil([&] { return GetActiveWindow() == frame; });
  XDestroyWindow(display(), other);
  XSync(display(), False);
  EXPECT_TRUE(deactivated);
  EXPECT_EQ(activationState, static_cast<WPARAM>(WA_INACTIVE));
  EXPECT_EQ(captionState, static_cast<WPARAM>(FALSE));
  EXPECT_TRUE(reactivated);
  // Looked up anew: the earlier pointer may no longer be valid, and the newest message is now the
  // activation.
  activation = LastOf(frame, WM_ACTIVATE);
  ASSERT_NE(activation, nullptr);
  EXPECT_EQ(LOWORD(activation->wParam), WA_ACTIVE);
}

// A window first shown while its owner is disabled (as a modal loop shows its dialog) is a modal
// dialog to the window manager, transient for its owner; one shown before (a tool window left
// open) stays a modeless tool window. Activating the disabled owner, as a window manager or a
// click does, hands the activation and the display's focus to the modal one.
TEST_F(PresenterX11, AWindowShownWhileItsOwnerIsDisabledIsModalToItAndTakesItsActivation)
{
  HWND owner = Frame(100, 100, 400, 300, RGB(0, 0, 0));
  HWND tool = Keep(CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "Tool", WS_POPUP | WS_CAPTION | WS_SYSMENU, 600, 100, 150,
                                   100, owner, nullptr, nullptr, nullptr));
  // Shown while the owner is still enabled, which is what keeps it modeless.
  ShowWindow(tool, SW_SHOW);
  Settle();
  // The order matters: whether the owner is enabled when a window is first shown decides how that
  // window is announced.
  EnableWindow(owner, FALSE);
  HWND dialog = Keep(CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "Dialog", WS_OVERLAPPEDWINDOW, 150, 150, 200, 120, owner,
                                     nullptr, nullptr, nullptr));
  ShowWindow(dialog, SW_SHOW);
  Settle();
  const unsigned long ownerXid = PlatformGetDisplayWindow(owner), toolXid = PlatformGetDisplayWindow(tool),
                      dialogXid = PlatformGetDisplayWindow(dialog);
  ASSERT_NE(dialogXid, 0u);
  const Atom modal = XInternAtom(display(), "_NET_WM_STATE_MODAL", False);
  // _NET_WM_STATE holds a list of atoms, so the modal one is searched for anywhere in it.
  const auto isModal = [&](unsigned long xid) {
    const std::vector<Atom> state = PropertyAtoms(display(), xid, "_NET_WM_STATE");
    return std::find(state.begin(), state.end(), modal) != state.end();
  };
  const auto typeOf = [&](unsigned long xid) {
    const std::vector<Atom> type = PropertyAtoms(display(), xid, "_NET_WM_WINDOW_TYPE");
    // The property lists types in order of preference; the first counts, and 0 stands for a window
    // without one.
    return type.empty() ? 0 : type.front();
  };
  const auto transientFor = [&](unsigned long xid) {
    // Stays 0 when the window has no such hint, which differs from any owner.
    Window to = 0;
    XGetTransientForHint(display(), xid, &to);
    return to;
  };
  EXPECT_TRUE(isModal(dialogXid));
  EXPECT_EQ(transientFor(dialogXid), ownerXid);
  EXPECT_EQ(typeOf(dialogXid), XInternAtom(display(), "_NET_WM_WINDOW_TYPE_DIALOG", False));
  EXPECT_FALSE(isModal(toolXid));
  EXPECT_EQ(transientFor(toolXid), ownerXid);
  EXPECT_EQ(typeOf(toolXid), XInternAtom(display(), "_NET_WM_WINDOW_TYPE_UTILITY", False));

  // The tool window is above the dialog; the dialog is the one that takes the activation.
  SetWindowPos(tool, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  ASSERT_TRUE(PumpUntil([&] { return GetActiveWindow() == dialog; }));
  const auto focusIs = [&](unsigned long xid) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(display(), &focus, &revert);
    return focus == xid;
  };
  // Puts the focus straight on the disabled owner; the platform has to notice and pass it on.
  XSetInputFocus(display(), ownerXid, RevertToParent, CurrentTime);
  XSync(display(), False);
  EXPECT_TRUE(PumpUntil([&] { return focusIs(dialogXid); })) << "the display's focus stays on the owner";
  EXPECT_EQ(GetActiveWindow(), dialog);
  // Without a window manager nobody answers _NET_ACTIVE_WINDOW requests, so this part is left out.
  if (!WindowManagerName(display()).empty()) {
    // Asked to activate the owner (as a taskbar asks), the window manager ends on the dialog.
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = ownerXid;
    request.xclient.message_type = XInternAtom(display(), "_NET_ACTIVE_WINDOW", False);
    request.xclient.format = 32;
    // Marks the request as coming from a taskbar or pager, acting for the user, rather than from
    // an ordinary application.
    request.xclient.data.l[0] = 2;
    // Window managers listen for such requests on the root window with these two event masks, not
    // on the window concerned.
    XSendEvent(display(), DefaultRootWindow(display()), False, SubstructureNotifyMask | SubstructureRedirectMask,
               &request);
    XSync(display(), False);
    const Atom active = XInternAtom(display(), "_NET_ACTIVE_WINDOW", False);
    EXPECT_TRUE(PumpUntil([&] {
      Atom type = 0;
      int format = 0;
      unsigned long items = 0, after = 0;
      unsigned char* data = nullptr;
      Window now = 0;
      if (XGetWindowProperty(display(), DefaultRootWindow(display()), active, 0, 1, False, XA_WINDOW, &type, &format,
                             &items, &after, &data) == Success &&
          data != nullptr) {
        // Xlib returns items of format 32 as longs, which is why the data can be read as a Window.
        if (items == 1)
          now = *reinterpret_cast<Window*>(data);
        XFree(data);
      }
      // Both must hold together: the manager names the dialog as active, and the keyboard focus is
      // really there.
      return now == dialogXid && focusIs(dialogXid);
    })) << "the window manager does not show the dialog active";
  }
  EnableWindow(owner, TRUE);
}

// WM_CLASS names the kind of window and its program, the same at every run: as the program named
// them, else by type and by the module whose class it is (or its owner's, or the process's);
// the role names the window class without the module's address.
TEST_F(PresenterX11, WindowsCarryAStableClassOfTheirKindAndProgram)
{
  HMODULE platformModule = nullptr;
  // Finds the module that contains CreateWindowExA. The reference count stays unchanged, so no
  // FreeLibrary is due.
  ASSERT_TRUE(GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                                 reinterpret_cast<LPCSTR>(&CreateWindowExA), &platformModule));
  char address[32];
  // Builds a class name that starts with the module's address, which can differ from run to run.
  // The role expected below is only the part after the colons.
  std::snprintf(address, sizeof address, "%p::ModuleWindow", static_cast<void*>(platformModule));
  WNDCLASSA moduleClass{};
  moduleClass.lpfnWndProc = &RecordingProc;
  moduleClass.hInstance = platformModule;
  moduleClass.lpszClassName = address;
  RegisterClassA(&moduleClass);

  HWND named = Keep(
      CreateWindowExA(0, kClass, "Named", WS_OVERLAPPEDWINDOW, 100, 100, 200, 100, nullptr, nullptr, nullptr, nullptr));
  // Given before the window is shown, as a hidden window has no X window yet.
  PlatformSetWindowClassHint(named, "halyard-editor", "HalyardDual");
  ShowWindow(named, SW_SHOW);
  const struct
  {
    const char* what;
    HWND window;
    const char* name;
    const char* program;
    const char* role;
  } rows[] = {
      {"named by the program", named, "halyard-editor", "HalyardDual", kClass},
      {"a dialog it owns",
       Keep(CreateWindowExA(0, kClass, "Owned", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 150, 150, 200, 100, named, nullptr,
                            nullptr, nullptr)),
       "dialog", "HalyardDual", kClass},
      {"a window of its own",
       Keep(CreateWindowExA(0, kClass, "Plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 400, 100, 200, 100, nullptr, nullptr,
                            nullptr, nullptr)),
       "window", program_invocation_short_name, kClass},
      {"a pop-up menu",
       Keep(CreateWindowExA(WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, kClass, "", WS_POPUP | WS_VISIBLE, 400, 300, 50, 50,
                            nullptr, nullptr, nullptr, nullptr)),
       "menu", program_invocation_short_name, kClass},
      {"a class of a module",
       Keep(CreateWindowExA(0, address, "Module", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 400, 200, 100, nullptr,
                            nullptr, nullptr, nullptr)),
       "window", "liborchid_os", "ModuleWindow"},
  };
  Settle();
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    const unsigned long xid = PlatformGetDisplayWindow(row.window);
    ASSERT_NE(xid, 0u);
    XClassHint hint{};
    ASSERT_TRUE(XGetClassHint(display(), xid, &hint));
    EXPECT_STREQ(hint.res_name, row.name);
    EXPECT_STREQ(hint.res_class, row.program);
    // XGetClassHint allocates the two strings separately, and the caller frees both.
    XFree(hint.res_name);
    XFree(hint.res_class);
    EXPECT_EQ(RoleOf(display(), xid), row.role);
  }
  // All windows go first, since a class cannot be unregistered while a window of it exists.
  for (const auto& row : rows)
    DestroyWindow(row.window);
  UnregisterClassA(address, platformModule);
}

TEST_F(PresenterX11, LayeredWindowsUseA32BitVisualWithTheirTransparency)
{
  HWND window = Keep(CreateWindowExA(WS_EX_LAYERED | WS_EX_TOPMOST, kClass, "", WS_POPUP, 100, 100, 80, 60, nullptr,
                                     nullptr, nullptr, nullptr));
  // LWA_ALPHA alone is set, so the colour passed here is not used as a key; 128 applies to the
  // whole window.
  SetLayeredWindowAttributes(window, RGB(255, 0, 255), 128, LWA_ALPHA);
  g_fill[window] = RGB(200, 100, 50);
  ShowWindow(window, SW_SHOWNA);
  Settle();
  const unsigned long xid = PlatformGetDisplayWindow(window);
  ASSERT_NE(xid, 0u);
  XVisualInfo info{};
  // Without a 32-bit visual the server has nowhere to keep the alpha, so there is nothing to
  // compare.
  if (!XMatchVisualInfo(display(), DefaultScreen(display()), 32, TrueColor, &info))
    GTEST_SKIP() << "the server has no 32-bit visual";
  EXPECT_EQ(Attributes(xid).depth, 32);
  XImage* image = XGetImage(display(), xid, 10, 10, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(image, nullptr);
  const std::uint32_t pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0));
  XDestroyImage(image);
  // Premultiplied by half: 200, 100, 50 become 100, 50, 25 under alpha 128.
  EXPECT_EQ(pixel >> 24, 128u);
  // 200 * 128 / 255 is 100.4, and the others come to 50.2 and 25.1, so a tolerance of 1 covers
  // either way of rounding.
  EXPECT_NEAR(static_cast<int>((pixel >> 16) & 0xFF), 100, 1);
  EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 50, 1);
  EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 25, 1);
}

}  // namespace

namespace {

// Windows made and destroyed while the display's events pour in: the reader filters each event
// through the input method while the windows' input contexts come and go.
TEST_F(PresenterX11, WindowsComeAndGoWhileEventsPourIn)
{
  HWND target = Frame(60, 60, 120, 80, RGB(10, 20, 30));
  const unsigned long xid = PlatformGetDisplayWindow(target);
  ASSERT_NE(xid, 0u);
  std::atomic<bool> stop{false};
  // Floods from a thread and connection of its own, so that events keep arriving while the main
  // thread makes and destroys windows.
  std::thread flood([&] {
    Display* other = XOpenDisplay(nullptr);
    if (other == nullptr)
      return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xid;
    event.xclient.format = 32;
    event.xclient.message_type = XInternAtom(other, "_ORCHID_TEST_NOISE", False);
    // At most 400 bursts of 50, or 20000 events; the stop flag ends it sooner once the windows are
    // done.
    for (int burst = 0; burst < 400 && !stop; ++burst) {
      // With an empty event mask the server delivers the event to the client that created the
      // window, here the platform's connection.
      for (int i = 0; i < 50; ++i)
        XSendEvent(other, xid, False, 0, &event);
      // Waits for the server after each burst, so that events do not just pile up in this
      // connection's buffer.
      XSync(other, False);
    }
    XCloseDisplay(other);
  });
  for (int round = 0; round < 600; ++round) {
    // Created, shown, presented and destroyed in each round, so that the window's whole life falls
    // within the flood; the position moves through 200 to 249.
    HWND popup = CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "", WS_POPUP, 200 + round % 50, 200, 40, 30, nullptr,
                                 nullptr, nullptr, nullptr);
    ShowWindow(popup, SW_SHOWNA);
    PlatformPresentNow();
    DestroyWindow(popup);
    PlatformProcessMessages();
  }
  stop = true;
  // The thread uses stop and xid by reference, so it has to end before the test returns; no ASSERT
  // stands between its start and here.
  flood.join();
  Settle();
  // Getting this far already shows that nothing crashed or hung; the flooded window must also have
  // survived.
  EXPECT_TRUE(IsWindow(target));
}

}  // namespace
