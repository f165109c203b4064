/*
 * Injects keys, mouse events and timer ticks into the window layer and checks which messages come
 * out, for which window and with which parameters. Injected input waits in the queue until
 * PlatformProcessMessages or PeekMessageA takes it out, and the windows' procedures then record
 * what they receive in the log that the tests query. Where elapsed time matters, a ManualClock
 * replaces waiting. The log, the capture, the message box answer and the observer outlast a single
 * step, so tests clear or reset them around the part they count.
 */
#include "WindowTestSupport.h"

#include "win32/Cursors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace WindowTest;

namespace {

class MessagesTest : public ::testing::Test
{
protected:
  // Held for the whole test: windows of "TestWindow" and "TestPlain" are created below without a
  // registration of their own.
  Classes classes;
  Log& log = TheLog();
};

TEST_F(MessagesTest, TimersFireWhenDueOnTheInjectedClockWithoutPilingUp)
{
  // Time moves only through Advance, so the checks can sit one millisecond either side of a
  // deadline.
  ManualClock clock;
  HWND window = MakeTopLevel(0, 0, 10, 10, WS_POPUP);
  ASSERT_EQ(SetTimer(window, 77, 50, nullptr), 77u);
  MSG message{};
  // 49 of the 50 ms have passed, so the timer must not be due yet.
  clock.Advance(49);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  clock.Advance(500);  // ten periods late: one WM_TIMER
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(message.hwnd, window);
  EXPECT_EQ(message.wParam, 77u);
  // The missed periods are not made up for: taking the one late message leaves nothing behind.
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  clock.Advance(50);
  // PM_NOREMOVE leaves the timer due, so the next two lines show that KillTimer also withdraws a
  // tick that was already waiting.
  EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_TRUE(KillTimer(window, 77));
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_FALSE(KillTimer(window, 77));
  // Destroying the window stops its timers.
  SetTimer(window, 1, 10, nullptr);
  DestroyWindow(window);
  clock.Advance(20);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
}

// A timer procedure gets no context pointer, so the count has to live outside the test, which
// zeroes it before use.
int timerCalls = 0;
void CALLBACK CountTimer(HWND, UINT, UINT_PTR, DWORD) { ++timerCalls; }

TEST_F(MessagesTest, TimerProceduresRunFromDispatchAndThreadTimersGetFreshIds)
{
  ManualClock clock;
  timerCalls = 0;
  // Without a window the requested id does not count: the call picks one, and the returned value
  // is the only way to kill the timer later.
  const UINT_PTR first = SetTimer(nullptr, 0, 10, &CountTimer);
  const UINT_PTR second = SetTimer(nullptr, 0, 10, &CountTimer);
  EXPECT_NE(first, 0u);
  EXPECT_NE(first, second);
  clock.Advance(10);
  // Both timers fall due on the same tick, which makes two messages, and dispatching each one
  // calls the procedure.
  EXPECT_EQ(PlatformProcessMessages(), 2);
  EXPECT_EQ(timerCalls, 2);
  // These timers belong to no window, so no DestroyWindow would stop them for the tests that
  // follow.
  KillTimer(nullptr, first);
  KillTimer(nullptr, second);
}

TEST_F(MessagesTest, TranslateMessageTypesCharactersWithTheShiftState)
{
  struct Case
  {
    int key;
    bool shift;
    WORD character;  // 0: no WM_CHAR
  };
  // Shift turns 7 into '&', as on a US keyboard. Arrow and function keys type nothing, with or
  // without shift, but still have to deliver WM_KEYDOWN.
  const Case cases[] = {{'A', false, 'a'},      {'A', true, 'A'},    {'7', true, '&'}, {VK_RETURN, false, '\r'},
                        {VK_ESCAPE, false, 27}, {VK_LEFT, false, 0}, {VK_F1, true, 0}};
  HWND window = MakeTopLevel(0, 0, 10, 10);
  // Keys go to the window with the focus; without it the log would stay empty and the cases would
  // mean nothing.
  ASSERT_EQ(GetFocus(), window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    log.entries.clear();
    if (c.shift)
      PlatformKeyDown(VK_LSHIFT);
    PlatformKeyPress(c.key);
    if (c.shift)
      PlatformKeyUp(VK_LSHIFT);
    // Press and release of shift are both queued by now, so the physical key is already up. 'A'
    // can only come out if translation uses the shift state as of the message being taken, not the
    // current one.
    PlatformProcessMessages();
    const Logged* typed = log.Last(window, WM_CHAR);
    if (c.character == 0) {
      EXPECT_EQ(typed, nullptr);
    } else {
      ASSERT_NE(typed, nullptr);
      EXPECT_EQ(typed->wParam, c.character);
    }
    ASSERT_NE(log.Last(window, WM_KEYDOWN), nullptr);
    // With shift held the log also has a WM_KEYDOWN for shift itself, but that one came earlier,
    // so the last entry is the tested key.
    EXPECT_EQ(log.Last(window, WM_KEYDOWN)->wParam, static_cast<WPARAM>(c.key));
  }
  // GetKeyState follows the keyboard messages taken out of the queue.
  PlatformKeyDown(VK_RSHIFT);
  // The press is still in the queue: GetKeyState does not know of it yet, while GetAsyncKeyState
  // already does.
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
  EXPECT_TRUE(GetAsyncKeyState(VK_SHIFT) & 0x8000);
  PlatformProcessMessages();
  EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
  EXPECT_TRUE(GetKeyState(VK_RSHIFT) & 0x8000);
  EXPECT_FALSE(GetKeyState(VK_LSHIFT) & 0x8000);
  PlatformKeyUp(VK_RSHIFT);
  PlatformKeyDown(VK_LSHIFT);
  PlatformProcessMessages();
  // The right key's release comes out before the left key's press, so the common VK_SHIFT ends up
  // down and only the side changes.
  EXPECT_TRUE(GetKeyState(VK_SHIFT) & 0x8000);
  EXPECT_TRUE(GetKeyState(VK_LSHIFT) & 0x8000);
  EXPECT_FALSE(GetKeyState(VK_RSHIFT) & 0x8000);
  PlatformKeyUp(VK_LSHIFT);
  PlatformProcessMessages();
  EXPECT_FALSE(GetKeyState(VK_SHIFT) & 0x8000);
  DestroyWindow(window);
}

TEST_F(MessagesTest, MouseGoesToTheDeepestWindowUnlessTransparentOrCaptured)
{
  HWND top = MakeTopLevel(100, 100, 100, 100);
  // Child positions are relative to the parent's client area, so this child covers 110 to 159 on
  // the screen in both directions.
  HWND child = MakeChild(top, 10, 10, 50, 50);
  PlatformProcessMessages();
  log.entries.clear();
  PlatformMouseClick(PlatformLeftButton, 115, 120);
  PlatformProcessMessages();
  const Logged* down = log.Last(child, WM_LBUTTONDOWN);
  ASSERT_NE(down, nullptr);
  // Button messages carry client coordinates: 115 - 110 = 5 across and 120 - 110 = 10 down.
  EXPECT_EQ(GET_X_LPARAM(down->lParam), 5);
  EXPECT_EQ(GET_Y_LPARAM(down->lParam), 10);
  EXPECT_EQ(down->wParam, MK_LBUTTON);
  // A click is a press and a release, and each asks for the cursor once.
  EXPECT_EQ(log.Count(child, WM_SETCURSOR), 2);
  EXPECT_EQ(log.Count(top, WM_LBUTTONDOWN), 0);

  // A transparent child lets the mouse through to the window below it.
  log.hitTestResult = HTTRANSPARENT;
  log.entries.clear();
  PlatformMouseMove(115, 120);
  PlatformProcessMessages();
  EXPECT_EQ(log.Count(child, WM_MOUSEMOVE), 0);
  EXPECT_EQ(log.Count(top, WM_MOUSEMOVE), 0);  // the top window is transparent as well
  // Put back before going on, or the later mouse steps would run with the forced hit-test result
  // too.
  log.hitTestResult = 0;

  SetCapture(child);
  log.entries.clear();
  // This point is outside both windows, so only the capture can bring the move to the child.
  PlatformMouseMove(300, 300);
  PlatformProcessMessages();
  const Logged* moved = log.Last(child, WM_MOUSEMOVE);
  ASSERT_NE(moved, nullptr);
  // Coordinates stay relative to the capturing window even far outside it: 190 here.
  EXPECT_EQ(GET_X_LPARAM(moved->lParam), 300 - 110);
  EXPECT_EQ(log.Count(child, WM_SETCURSOR), 0);
  ReleaseCapture();
  // No messages are processed after ReleaseCapture, so the notification has to be sent during the
  // call and not queued.
  EXPECT_EQ(log.Count(child, WM_CAPTURECHANGED), 1);
  EXPECT_EQ(GetCapture(), nullptr);

  // Disabled windows take no mouse input.
  EnableWindow(child, FALSE);
  log.entries.clear();
  PlatformMouseClick(PlatformLeftButton, 115, 120);
  PlatformProcessMessages();
  EXPECT_EQ(log.Count(child, WM_LBUTTONDOWN), 0);
  DestroyWindow(top);
}

TEST_F(MessagesTest, DoubleClicksNeedTheClassStyleTimeAndPlace)
{
  ManualClock clock;
  HWND withStyle = MakeTopLevel(0, 0, 50, 50, WS_POPUP | WS_VISIBLE, "TestWindow");
  HWND without = MakeTopLevel(100, 0, 50, 50, WS_POPUP | WS_VISIBLE, "TestPlain");
  struct Case
  {
    const char* what;
    HWND window;
    int x2;
    ULONGLONG pause;
    bool doubled;
  };
  // The first case meets all the conditions; each of the others breaks exactly one of them.
  const Case cases[] = {{"quick, same place", withStyle, 10, 100, true},
                        {"too slow", withStyle, 10, 600, false},
                        {"too far", withStyle, 15, 100, false},
                        {"class without CS_DBLCLKS", without, 110, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The long gap keeps the last click of one case from pairing with the first click of the next.
    clock.Advance(1000);
    log.entries.clear();
    const int x1 = c.window == without ? 110 : 10;
    PlatformMouseClick(PlatformLeftButton, x1, 10);
    clock.Advance(c.pause);
    PlatformMouseClick(PlatformLeftButton, c.x2, 10);
    // Both clicks are still queued here, so the pause has to count between the injections, not
    // between the moments the messages are handled.
    PlatformProcessMessages();
    EXPECT_EQ(log.Count(c.window, WM_LBUTTONDBLCLK), c.doubled ? 1 : 0);
    // WM_LBUTTONDBLCLK takes the place of the second WM_LBUTTONDOWN: one of each for a double
    // click, two plain presses otherwise.
    EXPECT_EQ(log.Count(c.window, WM_LBUTTONDOWN), c.doubled ? 1 : 2);
  }
  DestroyWindow(withStyle);
  DestroyWindow(without);
}

TEST_F(MessagesTest, TrackingReportsLeavingAndHoveringOnce)
{
  ManualClock clock;
  HWND left = MakeTopLevel(0, 0, 50, 50);
  HWND right = MakeTopLevel(50, 0, 50, 50);
  // The mouse has to be over the window before tracking starts, since a request for a window it is
  // not over ends at once with a leave.
  PlatformMouseMove(10, 10);
  TRACKMOUSEEVENT track{sizeof track, TME_LEAVE | TME_HOVER, left, 100};
  ASSERT_TRUE(TrackMouseEvent(&track));
  PlatformProcessMessages();
  log.entries.clear();
  clock.Advance(100);
  PlatformProcessMessages();
  // The hover time given in the request is 100 ms, and the mouse has rested for exactly that long.
  EXPECT_EQ(log.Count(left, WM_MOUSEHOVER), 1);
  clock.Advance(100);
  PlatformProcessMessages();
  // Another 100 ms at rest adds nothing, because a hover is reported once per request. The leave
  // half of the request stays active.
  EXPECT_EQ(log.Count(left, WM_MOUSEHOVER), 1);
  PlatformMouseMove(60, 10);
  PlatformProcessMessages();
  EXPECT_EQ(log.Count(left, WM_MOUSELEAVE), 1);
  PlatformMouseMove(10, 10);
  PlatformMouseMove(60, 10);
  PlatformProcessMessages();
  EXPECT_EQ(log.Count(left, WM_MOUSELEAVE), 1);  // tracking ended with the first leave
  // Tracking a window the mouse is not over reports leaving at once.
  track.hwndTrack = left;
  track.dwFlags = TME_LEAVE;
  TrackMouseEvent(&track);
  PlatformProcessMessages();
  // The log has not been cleared since the first leave, so this one makes two.
  EXPECT_EQ(log.Count(left, WM_MOUSELEAVE), 2);
  DestroyWindow(left);
  DestroyWindow(right);
}

TEST_F(MessagesTest, QueuedMessagesForADestroyedWindowAreDropped)
{
  HWND window = MakeTopLevel(0, 0, 10, 10, WS_POPUP);
  // Left in the queue on purpose, so that the destruction finds a message still waiting.
  PostMessageA(window, WM_USER, 1, 2);
  DestroyWindow(window);
  MSG message{};
  EXPECT_FALSE(PeekMessageA(&message, window, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessageA(window, WM_USER, 1, 2));
  EXPECT_EQ(SendMessageA(window, WM_USER, 1, 2), 0);
}

TEST_F(MessagesTest, MessageBoxesAreRecordedAndAnswered)
{
  // No one is there to press a button: without a set answer the call returns at once, with IDOK
  // here and IDYES for a yes/no box.
  EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_ICONERROR), IDOK);
  PlatformMessageBoxRecord record{};
  PlatformGetLastMessageBox(&record);
  EXPECT_STREQ(record.text, "text");
  EXPECT_STREQ(record.caption, "caption");
  EXPECT_EQ(record.type, MB_ICONERROR);
  EXPECT_EQ(MessageBoxA(nullptr, "?", "", MB_YESNO), IDYES);
  PlatformSetMessageBoxAnswer(IDNO);
  EXPECT_EQ(MessageBoxA(nullptr, "?", "", MB_YESNO), IDNO);
  // A set answer stays in force for later boxes, so it is withdrawn before other tests run.
  PlatformSetMessageBoxAnswer(0);
}

TEST_F(MessagesTest, AnObserverSeesEveryMessageBoxInOrder)
{
  std::vector<std::string> seen;
  // The lambda captures nothing, which lets it convert to a plain function pointer; the vector
  // reaches it through the context argument.
  PlatformSetMessageBoxObserver(
      [](void* context, HWND, LPCSTR text, LPCSTR caption, UINT type) {
        static_cast<std::vector<std::string>*>(context)->push_back(std::string(caption) + ": " + text +
                                                                   (type & MB_ICONERROR ? " (error)" : ""));
      },
      &seen);
  PlatformSetMessageBoxAnswer(IDNO);
  // The set answer is returned even though a box of this type has no No button.
  EXPECT_EQ(MessageBoxA(nullptr, "first", "Error", MB_ICONERROR), IDNO) << "the answer is unchanged";
  MessageBoxA(nullptr, "second", "Information", MB_ICONINFORMATION);
  PlatformSetMessageBoxAnswer(0);
  // The observer holds a pointer to the local vector, so it has to be removed before the vector
  // goes out of scope.
  PlatformSetMessageBoxObserver(nullptr, nullptr);
  MessageBoxA(nullptr, "unseen", "", MB_OK);
  EXPECT_EQ(seen, (std::vector<std::string>{"Error: first (error)", "Information: second"}));
}

}  // namespace

namespace {

// Leaves everything to DefWindowProcA, so any cursor change seen below comes from the default
// WM_SETCURSOR handling.
LRESULT CALLBACK HandCursorWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST_F(MessagesTest, TheDefaultSetCursorShowsTheClassCursorInTheClientArea)
{
  HCURSOR hand = LoadCursorA(nullptr, IDC_HAND);
  ASSERT_NE(hand, nullptr);
  WNDCLASSA withCursor{0, HandCursorWindow, 0, 0, nullptr, nullptr, hand, nullptr, nullptr, "HandCursorWindow"};
  RegisterClassA(&withCursor);
  HWND window = CreateWindowExA(0, "HandCursorWindow", "", WS_POPUP | WS_VISIBLE, 300, 300, 20, 20, nullptr, nullptr,
                                nullptr, nullptr);
  HCURSOR cross = LoadCursorA(nullptr, IDC_CROSS);
  WNDCLASSA childClass{0, HandCursorWindow, 0, 0, nullptr, nullptr, cross, nullptr, nullptr, "CrossCursorWindow"};
  RegisterClassA(&childClass);
  CreateWindowExA(0, "CrossCursorWindow", "", WS_CHILD | WS_VISIBLE, 10, 0, 10, 10, window, nullptr, nullptr, nullptr);
  // Starts from a third cursor, so that finding the hand or the cross proves a change.
  SetCursor(LoadCursorA(nullptr, IDC_ARROW));
  PlatformMouseMove(305, 305);
  // The cursor is expected to be right after the move alone, without a call to
  // PlatformProcessMessages in between.
  EXPECT_EQ(GetCursor(), hand);
  // Over the child its own class cursor wins over the parent's.
  PlatformMouseMove(315, 305);
  EXPECT_EQ(GetCursor(), cross);
  // The windows go first, the child along with its parent, because a class cannot be unregistered
  // while a window of it exists.
  DestroyWindow(window);
  UnregisterClassA("CrossCursorWindow", nullptr);
  UnregisterClassA("HandCursorWindow", nullptr);
}

}  // namespace

namespace {

TEST_F(MessagesTest, WheelGoesToTheWindowUnderTheMouseAndUpToItsParent)
{
  HWND top = MakeTopLevel(0, 0, 100, 100);
  HWND child = MakeChild(top, 10, 10, 20, 20);
  PlatformMouseWheel(-2 * WHEEL_DELTA, 15, 15);
  PlatformProcessMessages();
  const Logged* wheel = log.Last(child, WM_MOUSEWHEEL);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel->wParam), -2 * WHEEL_DELTA);
  EXPECT_EQ(GET_X_LPARAM(wheel->lParam), 15);  // screen coordinates
  // The recording child passes the message on, so the parent sees the same turn once.
  EXPECT_EQ(log.Count(top, WM_MOUSEWHEEL), 1);
  DestroyWindow(top);
}

}  // namespace
