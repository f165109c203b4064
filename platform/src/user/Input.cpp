/*
 * Turns raw mouse and keyboard events into window messages and keeps the key, cursor, tracking and
 * double-click state behind them. A mouse event stores the cursor, finds its target and, except
 * for the wheel, updates tracking and sends WM_SETCURSOR before its message is posted. Two key
 * tables are kept: `keys` changes as soon as an event comes in, while `syncKeys` follows keyboard
 * keys only when their message is retrieved, or at once when no window can receive it. Mouse
 * buttons change both tables together. The lock is held in short scopes and released before a
 * message is sent or posted.
 */
#include "Desktop.h"

#include "win32/Errors.h"
#include "win32/Threads.h"

#include <cstdlib>

using namespace platform::user;

namespace {

// Both arrays are indexed by PlatformButton, so their entries must stay in the same order as each
// other and as that enum.
const UINT kDownMessages[3] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
const int kButtonKeys[3] = {VK_LBUTTON, VK_RBUTTON, VK_MBUTTON};

// Under the lock.
WPARAM MouseKeys()
{
  // Bit 0x80 of an entry means the key is held. The live table is read, so the flags describe the
  // moment the event came in.
  const BYTE* keys = TheDesktop().keys;
  WPARAM flags = 0;
  if (keys[VK_LBUTTON] & 0x80)
    flags |= MK_LBUTTON;
  if (keys[VK_RBUTTON] & 0x80)
    flags |= MK_RBUTTON;
  if (keys[VK_MBUTTON] & 0x80)
    flags |= MK_MBUTTON;
  if (keys[VK_SHIFT] & 0x80)
    flags |= MK_SHIFT;
  if (keys[VK_CONTROL] & 0x80)
    flags |= MK_CONTROL;
  return flags;
}

// Bit 0x80 is "held" and bit 0x01 is the toggle, which flips only on a fresh press, so auto-repeat
// leaves it alone. From 0x00, a press gives 0x81, a repeat keeps 0x81, a release gives 0x01, the
// next press 0x80 and its release 0x00.
void SetKeyIn(BYTE* keys, int key, bool down)
{
  BYTE& state = keys[key & 0xFF];
  if (down && !(state & 0x80))
    state ^= 0x01;
  state = static_cast<BYTE>(down ? (state | 0x80) : (state & ~0x80));
}

void SetKey(int key, bool down) { SetKeyIn(TheDesktop().keys, key, down); }

// Left and right modifier keys also move the generic key, and the generic key the left one.
void SetKeyWithSides(BYTE* keys, int key, bool down)
{
  // This hides the file's two-argument SetKey, which writes to the live table; without it the
  // switch below would ignore `keys` when the caller passes syncKeys.
  auto SetKey = [keys](int k, bool d) { SetKeyIn(keys, k, d); };
  SetKey(key, down);
  switch (key) {
  case VK_LSHIFT:
  case VK_RSHIFT: SetKey(VK_SHIFT, down); break;
  case VK_LCONTROL:
  case VK_RCONTROL: SetKey(VK_CONTROL, down); break;
  case VK_LMENU:
  case VK_RMENU: SetKey(VK_MENU, down); break;
  case VK_SHIFT: SetKey(VK_LSHIFT, down); break;
  case VK_CONTROL: SetKey(VK_LCONTROL, down); break;
  case VK_MENU: SetKey(VK_LMENU, down); break;
  default: break;
  }
}

// Keyboard messages carry which side a modifier was on: scan code 0x36 for the right shift,
// the extended-key bit for the right control and alt keys.
LPARAM SideBits(int key)
{
  // Bits 16 to 23 hold the scan code and bit 24 the extended-key flag. Other keys put their own
  // key code in the scan code's place. A left control therefore has bit 24 clear, which is how
  // SidedKey tells it from the right one.
  switch (key) {
  case VK_LSHIFT: return LPARAM(0x2A) << 16;
  case VK_RSHIFT: return LPARAM(0x36) << 16;
  case VK_RCONTROL:
  case VK_RMENU: return LPARAM(1) << 24;
  default: return LPARAM(key & 0xFF) << 16;
  }
}

// Undoes GenericKey and SideBits: a right shift is posted as VK_SHIFT with 0x36 in bits 16 to 23
// and comes back as VK_RSHIFT. The '6' key also has 0x36 there, but its wParam is not VK_SHIFT, so
// it takes the default branch.
int SidedKey(WPARAM key, LPARAM flags)
{
  switch (key) {
  case VK_SHIFT: return ((flags >> 16) & 0xFF) == 0x36 ? VK_RSHIFT : VK_LSHIFT;
  case VK_CONTROL: return (flags & (LPARAM(1) << 24)) ? VK_RCONTROL : VK_LCONTROL;
  case VK_MENU: return (flags & (LPARAM(1) << 24)) ? VK_RMENU : VK_LMENU;
  default: return static_cast<int>(key & 0xFF);
  }
}

// Key messages name only the generic modifier in wParam; the side travels in lParam through
// SideBits.
int GenericKey(int key)
{
  switch (key) {
  case VK_LSHIFT:
  case VK_RSHIFT: return VK_SHIFT;
  case VK_LCONTROL:
  case VK_RCONTROL: return VK_CONTROL;
  case VK_LMENU:
  case VK_RMENU: return VK_MENU;
  default: return key;
  }
}

// Where a mouse message at the screen point goes, and its hit-test code: the capture window,
// else the window under the point among the thread's top-level windows (only inside `root`
// when one is given).
HWND MouseTarget(HWND root, POINT point, LRESULT* hit)
{
  // Handles are gathered under the lock, and the hit test runs on this copy once the lock is
  // released.
  std::vector<HWND> roots;
  {
    Guard guard = Lock();
    // Capture wins over `root` and over the hit test: the result is HTCLIENT even when the point
    // lies outside the capturing window.
    if (HWND capture = OwnState().capture) {
      *hit = HTCLIENT;
      return capture;
    }
    for (HWND h : TheDesktop().topLevels) {
      Window* w = Find(h);
      if (w != nullptr && w->thread == GetCurrentThreadId() && (root == nullptr || h == root))
        roots.push_back(h);
    }
  }
  *hit = HTNOWHERE;
  return WindowAt(roots, point, hit);
}

// The casts through SHORT keep negative coordinates, which occur when a capturing window gets a
// point to its left or above it: -5 is packed as 0xFFFB and reads back as -5 when taken as a
// signed 16-bit value.
LPARAM ClientPoint(HWND window, POINT screen)
{
  POINT point = screen;
  ScreenToClient(window, &point);
  return MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(point.x)), static_cast<WORD>(static_cast<SHORT>(point.y)));
}

// Mouse tracking: leaving the tracked window sends WM_MOUSELEAVE; moving inside restarts the
// hover time once the mouse leaves the hover rectangle.
void TrackMovement(HWND target, POINT point)
{
  HWND left = nullptr;
  {
    Guard guard = Lock();
    MouseTracking& tracking = OwnState().tracking;
    if (tracking.window == nullptr)
      return;
    // A null target also counts as leaving, so moving onto empty screen ends the tracking. The
    // whole record is reset, pending hover included, and the window has to call TrackMouseEvent
    // again to hear of the next leave.
    if (tracking.window != target) {
      if (tracking.flags & TME_LEAVE)
        left = tracking.window;
      tracking = MouseTracking{};
    } else if (std::abs(point.x - tracking.hoverPoint.x) > 2 || std::abs(point.y - tracking.hoverPoint.y) > 2) {
      // The hover rectangle reaches 2 pixels each way from hoverPoint. With hoverPoint.x at 100, a
      // move to 102 lets the time run on, while 103 makes the new point the centre and starts the
      // time again.
      tracking.hoverPoint = point;
      tracking.hoverStart = Now();
    }
  }
  if (left != nullptr)
    PostMessageA(left, WM_MOUSELEAVE, 0, 0);
}

// Sends WM_SETCURSOR when no window captures the mouse; false when the target is disabled.
bool PrepareMouse(HWND target, LRESULT hit, UINT message)
{
  bool captured = false, enabled = true;
  {
    Guard guard = Lock();
    captured = OwnState().capture == target;
    if (Window* w = Find(target))
      enabled = EnabledChain(*w);
  }
  if (!captured)
    SendMessageA(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target), MAKELPARAM(static_cast<WORD>(hit), message));
  // A capturing window gets the message even when it is disabled. For other windows a hit outside
  // the client area is refused as well, which is why MouseButtonIn looks at scroll bar hits
  // separately after a false result.
  return captured || (enabled && hit == HTCLIENT);
}

// A press activates the window's top-level window, unless that one does not activate.
void ActivateRootOf(HWND target)
{
  HWND root = GetAncestor(target, GA_ROOT);
  bool noActivate = false;
  {
    Guard guard = Lock();
    if (Window* w = Find(root))
      noActivate = (w->exStyle & WS_EX_NOACTIVATE) != 0;
  }
  // Pressing again inside the window that is already active must not activate it a second time.
  if (!noActivate && root != GetActiveWindow())
    SetActiveWindow(root);
}

HWND KeyboardTarget()
{
  // The active window stands in when no window has the focus. With neither, the result is null,
  // and the key functions then update syncKeys themselves, since no message will be retrieved to
  // do it.
  Guard guard = Lock();
  ThreadState& state = OwnState();
  return state.focus != nullptr ? state.focus : state.active;
}

}  // namespace

namespace platform {
namespace user {

// Moves syncKeys on by one key message. Posting a key changes only `keys`, so GetKeyState keeps
// matching the messages the program has taken so far, even when more input is already waiting.
// Messages other than key presses and releases are ignored.
void KeyboardMessageRetrieved(const MSG& message)
{
  const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
  const bool up = message.message == WM_KEYUP || message.message == WM_SYSKEYUP;
  if (!down && !up)
    return;
  Guard guard = Lock();
  SetKeyWithSides(TheDesktop().syncKeys, SidedKey(message.wParam, message.lParam), down);
}

}  // namespace user
}  // namespace platform

SHORT GetKeyState(int virtualKey)
{
  Guard guard = Lock();
  // The held bit moves to the sign bit, so callers can test for a negative result; the toggle
  // stays in bit 0. An entry of 0x81 gives 0x8001.
  const BYTE state = TheDesktop().syncKeys[virtualKey & 0xFF];
  return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

SHORT GetAsyncKeyState(int virtualKey)
{
  Guard guard = Lock();
  // Reads the live table, so a key counts as held before its message has been retrieved. The
  // toggle bit is not reported.
  return static_cast<SHORT>((TheDesktop().keys[virtualKey & 0xFF] & 0x80) ? 0x8000 : 0);
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track)
{
  if (track == nullptr || track->cbSize != sizeof(TRACKMOUSEEVENT)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  HWND leaveNow = nullptr;
  {
    Guard guard = Lock();
    MouseTracking& tracking = OwnState().tracking;
    // A query comes before the window check, so it works whatever hwndTrack holds, and it
    // overwrites the caller's structure with the calling thread's tracking.
    if (track->dwFlags & TME_QUERY) {
      track->dwFlags = tracking.flags;
      track->hwndTrack = tracking.window;
      track->dwHoverTime = tracking.hoverTime;
      return TRUE;
    }
    Window* window = FindOwn(track->hwndTrack);
    if (window == nullptr)
      return FALSE;
    const DWORD asked = track->dwFlags & (TME_HOVER | TME_LEAVE);
    if (track->dwFlags & TME_CANCEL) {
      // Cancelling drops only the kinds asked for: cancelling TME_HOVER leaves a TME_LEAVE request
      // alive. The record is cleared once no kind is left. Cancelling for a window that is not the
      // tracked one changes nothing and still succeeds.
      if (tracking.window == track->hwndTrack) {
        tracking.flags &= ~asked;
        if (tracking.flags == 0)
          tracking = MouseTracking{};
      }
      return TRUE;
    }
    // Tracking a window the mouse is not over ends at once with WM_MOUSELEAVE.
    const RECT rect = ScreenRect(*window);
    const POINT cursor = TheDesktop().cursor;
    const bool over = VisibleChain(*window) && cursor.x >= rect.left && cursor.x < rect.right && cursor.y >= rect.top &&
                      cursor.y < rect.bottom;
    // Nothing is recorded in this case, so a hover request made while the mouse is elsewhere is
    // dropped, though the call returns TRUE.
    if (!over) {
      if (asked & TME_LEAVE)
        leaveNow = track->hwndTrack;
    } else {
      // A thread tracks one window at a time, so a request for another window replaces the old
      // one. For the same window the kinds add up: TME_LEAVE followed by TME_HOVER leaves both
      // set.
      if (tracking.window != track->hwndTrack)
        tracking = MouseTracking{};
      tracking.window = track->hwndTrack;
      tracking.flags |= asked;
      if (asked & TME_HOVER) {
        // HOVER_DEFAULT stands for 400 milliseconds here. A new hover request also restarts the
        // time and centres the hover rectangle on the cursor.
        tracking.hoverTime = track->dwHoverTime == HOVER_DEFAULT ? 400 : track->dwHoverTime;
        tracking.hoverStart = Now();
        tracking.hoverPoint = cursor;
      }
    }
  }
  if (leaveNow != nullptr)
    PostMessageA(leaveNow, WM_MOUSELEAVE, 0, 0);
  return TRUE;
}

BOOL GetCursorPos(LPPOINT point)
{
  if (point == nullptr)
    return FALSE;
  Guard guard = Lock();
  *point = TheDesktop().cursor;
  return TRUE;
}

BOOL SetCursorPos(int x, int y)
{
  // Only the stored position changes; no mouse message is posted.
  Guard guard = Lock();
  TheDesktop().cursor = POINT{x, y};
  return TRUE;
}

namespace platform {
namespace user {

// With a null `root`, all top-level windows of the calling thread are candidates. Tracking is
// updated before the target is checked, so that the window just left still gets WM_MOUSELEAVE when
// nothing lies under the point.
void MouseMoveIn(HWND root, POINT point)
{
  SetCursorPos(point.x, point.y);
  LRESULT hit = HTNOWHERE;
  HWND target = MouseTarget(root, point, &hit);
  TrackMovement(target, point);
  if (target == nullptr || !PrepareMouse(target, hit, WM_MOUSEMOVE))
    return;
  WPARAM keys = 0;
  {
    Guard guard = Lock();
    keys = MouseKeys();
  }
  PostMessageA(target, WM_MOUSEMOVE, keys, ClientPoint(target, point));
}

void MouseButtonIn(HWND root, PlatformButton button, bool down, POINT point)
{
  SetCursorPos(point.x, point.y);
  LRESULT hit = HTNOWHERE;
  HWND target = MouseTarget(root, point, &hit);
  TrackMovement(target, point);
  {
    Guard guard = Lock();
    // The tables change before the target is checked, so a release over empty screen still clears
    // the button. It also comes before MouseKeys is read below: a left press carries MK_LBUTTON
    // and its release does not.
    SetKey(kButtonKeys[button], down);
    SetKeyIn(TheDesktop().syncKeys, kButtonKeys[button], down);
  }
  const UINT downMessage = kDownMessages[button];
  // Windows numbers each button's messages in a row, press, release, double click: for the left
  // button 0x201, 0x202 and 0x203. Hence + 1 here and + 2 for the double click below.
  UINT message = down ? downMessage : downMessage + 1;
  if (target == nullptr)
    return;
  if (!PrepareMouse(target, hit, message)) {
    // A left press on a scroll bar goes to the window as a non-client press.
    if (down && button == PlatformLeftButton && (hit == HTVSCROLL || hit == HTHSCROLL) && IsWindowEnabled(target)) {
      ActivateRootOf(target);
      PostMessageA(
          target, WM_NCLBUTTONDOWN, static_cast<WPARAM>(hit),
          MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(point.x)), static_cast<WORD>(static_cast<SHORT>(point.y))));
    }
    return;
  }
  if (down) {
    ActivateRootOf(target);
    Guard guard = Lock();
    // The target is looked up again after the activation, and the press is not posted if it has
    // gone by then.
    Window* window = Find(target);
    if (window == nullptr)
      return;
    ThreadState& state = OwnState();
    const ULONGLONG now = Now();
    // A double click needs a class with CS_DBLCLKS and an earlier press of the same button in the
    // same window, near enough in time and place. The double-click size is a full width, so it is
    // halved: a width of 4 allows 2 pixels to either side.
    const bool twice = (window->windowClass->info.style & CS_DBLCLKS) && state.lastClickWindow == target &&
                       state.lastClickMessage == downMessage && now - state.lastClickTime <= GetDoubleClickTime() &&
                       std::abs(point.x - state.lastClickPoint.x) <= GetSystemMetrics(SM_CXDOUBLECLK) / 2 &&
                       std::abs(point.y - state.lastClickPoint.y) <= GetSystemMetrics(SM_CYDOUBLECLK) / 2;
    if (twice) {
      message = downMessage + 2;
      // Forgetting the window makes the next press start a new pair: four quick presses give
      // press, double click, press, double click.
      state.lastClickWindow = nullptr;
    } else {
      state.lastClickWindow = target;
      state.lastClickMessage = downMessage;
      state.lastClickTime = now;
      state.lastClickPoint = point;
    }
  }
  WPARAM keys = 0;
  {
    Guard guard = Lock();
    keys = MouseKeys();
  }
  PostMessageA(target, message, keys, ClientPoint(target, point));
}

void MouseWheelIn(HWND root, int delta, bool horizontal, POINT point)
{
  // The wheel leaves tracking alone and skips PrepareMouse, so neither the hit code nor the
  // enabled state is looked at here. The signed delta goes into the high word of wParam: -120 is
  // stored as 0xFF88.
  SetCursorPos(point.x, point.y);
  LRESULT hit = HTNOWHERE;
  HWND target = MouseTarget(root, point, &hit);
  if (target == nullptr)
    return;
  WPARAM keys = 0;
  {
    Guard guard = Lock();
    keys = MouseKeys();
  }
  // Wheel messages carry screen coordinates.
  PostMessageA(
      target, horizontal ? WM_MOUSEHWHEEL : WM_MOUSEWHEEL,
      MAKEWPARAM(keys, static_cast<WORD>(static_cast<SHORT>(delta))),
      MAKELPARAM(static_cast<WORD>(static_cast<SHORT>(point.x)), static_cast<WORD>(static_cast<SHORT>(point.y))));
}

void MouseLeftRoot(HWND root)
{
  HWND left = nullptr;
  {
    Guard guard = Lock();
    ThreadState& state = OwnState();
    // While a window holds the capture it goes on receiving mouse messages from outside the root,
    // so its tracking is kept.
    if (state.capture != nullptr || state.tracking.window == nullptr)
      return;
    Window* tracked = RootOf(Find(state.tracking.window));
    // Tracking that already belongs to another top-level window is left as it is.
    if (tracked == nullptr || tracked->handle != root)
      return;
    if (state.tracking.flags & TME_LEAVE)
      left = state.tracking.window;
    state.tracking = MouseTracking{};
  }
  if (left != nullptr)
    PostMessageA(left, WM_MOUSELEAVE, 0, 0);
}

void SyncModifiers(bool shift, bool control, bool alt)
{
  Guard guard = Lock();
  Desktop& desktop = TheDesktop();
  const int keys[3][3] = {
      {VK_SHIFT, VK_LSHIFT, VK_RSHIFT}, {VK_CONTROL, VK_LCONTROL, VK_RCONTROL}, {VK_MENU, VK_LMENU, VK_RMENU}};
  const bool wanted[3] = {shift, control, alt};
  for (int i = 0; i < 3; ++i) {
    // Modifiers that already match are skipped, so a right shift being held is not recorded as a
    // left one too. No key messages are posted for the changes made here.
    if (((desktop.keys[keys[i][0]] & 0x80) != 0) == wanted[i])
      continue;
    for (BYTE* table : {desktop.keys, desktop.syncKeys}) {
      if (wanted[i]) {
        // Only "held" is known, not which side, so the press goes through the generic key and also
        // marks the left one. A release clears the generic key and both sides.
        SetKeyWithSides(table, keys[i][0], true);
      } else {
        for (int k : keys[i])
          SetKeyIn(table, k, false);
      }
    }
  }
}

}  // namespace user
}  // namespace platform

void PlatformMouseMove(int screenX, int screenY) { MouseMoveIn(nullptr, POINT{screenX, screenY}); }

void PlatformMouseButton(PlatformButton button, bool down, int screenX, int screenY)
{
  MouseButtonIn(nullptr, button, down, POINT{screenX, screenY});
}

void PlatformMouseClick(PlatformButton button, int screenX, int screenY)
{
  PlatformMouseButton(button, true, screenX, screenY);
  PlatformMouseButton(button, false, screenX, screenY);
}

void PlatformMouseWheel(int delta, int screenX, int screenY)
{
  MouseWheelIn(nullptr, delta, false, POINT{screenX, screenY});
}

namespace {

void KeyDown(int virtualKey, LPARAM extra)
{
  bool repeat = false, alt = false;
  {
    Guard guard = Lock();
    // The old state has to be read before the key is set, or the first press would look like a
    // repeat. Alt is read afterwards, so that pressing alt itself gives WM_SYSKEYDOWN.
    repeat = (TheDesktop().keys[virtualKey & 0xFF] & 0x80) != 0;
    SetKeyWithSides(TheDesktop().keys, virtualKey, true);
    alt = (TheDesktop().keys[VK_MENU] & 0x80) != 0;
  }
  HWND target = KeyboardTarget();
  if (target == nullptr) {
    // Without a window to receive the key, its state changes at once.
    Guard guard = Lock();
    SetKeyWithSides(TheDesktop().syncKeys, virtualKey, true);
    return;
  }
  // Bit 0 is a repeat count of 1 and bit 30 says the key was already down. For the 'A' key (0x41)
  // the first press has 0x00410001 and a repeat 0x40410001, before `extra` is added.
  const LPARAM flags = 1 | SideBits(virtualKey) | (repeat ? (LPARAM(1) << 30) : 0) | extra;
  PostMessageA(target, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, static_cast<WPARAM>(GenericKey(virtualKey)), flags);
}

}  // namespace

namespace platform {
namespace user {

void KeyFromDisplay(int virtualKey, bool down, std::uint32_t character)
{
  if (!down) {
    PlatformKeyUp(virtualKey);
    return;
  }
  // The character sits above the low 32 bits, which needs a 64-bit LPARAM, and its 21 bits cover
  // the whole Unicode range. The flag is set even for character 0, so that TranslateMessage types
  // nothing instead of falling back to the US layout.
  KeyDown(virtualKey, kDisplayTextFlag | (LPARAM(character & 0x1FFFFF) << 32));
}

}  // namespace user
}  // namespace platform

void PlatformKeyDown(int virtualKey) { KeyDown(virtualKey, 0); }

void PlatformKeyUp(int virtualKey)
{
  bool alt = false;
  {
    Guard guard = Lock();
    SetKeyWithSides(TheDesktop().keys, virtualKey, false);
    alt = (TheDesktop().keys[VK_MENU] & 0x80) != 0;
  }
  HWND target = KeyboardTarget();
  if (target == nullptr) {
    Guard guard = Lock();
    SetKeyWithSides(TheDesktop().syncKeys, virtualKey, false);
    return;
  }
  // A release always has bit 30 (was down) and bit 31 (going up) set.
  const LPARAM flags = 1 | SideBits(virtualKey) | (LPARAM(1) << 30) | (LPARAM(1) << 31);
  PostMessageA(target, alt ? WM_SYSKEYUP : WM_KEYUP, static_cast<WPARAM>(GenericKey(virtualKey)), flags);
}

void PlatformKeyPress(int virtualKey)
{
  PlatformKeyDown(virtualKey);
  PlatformKeyUp(virtualKey);
}

void PlatformTypeCharacter(WORD character)
{
  // Posts the character alone: no key goes down and neither key table changes. Without a focused
  // or active window it is dropped.
  HWND target = KeyboardTarget();
  if (target != nullptr)
    PostMessageA(target, WM_CHAR, character, 1);
}

int PlatformProcessMessages()
{
  int count = 0;
  MSG message{};
  // A bound keeps a window that never validates itself from looping for ever.
  while (count < 100000 && PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    // WM_QUIT is taken off the queue and ends the loop without being dispatched or counted.
    if (message.message == WM_QUIT)
      break;
    TranslateMessage(&message);
    DispatchMessageA(&message);
    ++count;
  }
  return count;
}

void PlatformResetInput()
{
  // The capture is noted under the lock and released after it. Clearing lastClickWindow is enough
  // to stop the next press from completing a double click. The cursor keeps its position.
  HWND capture = nullptr;
  {
    Guard guard = Lock();
    for (BYTE& key : TheDesktop().keys)
      key = 0;
    for (BYTE& key : TheDesktop().syncKeys)
      key = 0;
    ThreadState& state = OwnState();
    capture = state.capture;
    state.tracking = MouseTracking{};
    state.lastClickWindow = nullptr;
  }
  if (capture != nullptr)
    ReleaseCapture();
}
