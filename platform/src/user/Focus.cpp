/*
 * Keeps the calling thread's focus, active and capture windows and sends the messages that go with
 * a change. The functions change the state under the lock, release it and then send, because a
 * window procedure may call straight back into them. After a message the state may therefore
 * differ, and it is read again where the next step depends on it. SetFocus activates the window's
 * root first, and SetActiveWindow stores the outgoing focus in lastFocus, from which
 * FocusOnActivation later restores it.
 */
#include "../present/Presenter.h"
#include "Desktop.h"

#include "win32/Errors.h"
#include "win32/Threads.h"

using namespace platform::user;

namespace {

// A window counts as inside itself. Only parent links are followed, so an owned window is not
// inside its owner. Call with the lock held.
bool Inside(HWND window, HWND tree)
{
  for (Window* w = Find(window); w != nullptr; w = Find(w->parent))
    if (w->handle == tree)
      return true;
  return false;
}

}  // namespace

namespace platform {
namespace user {

void Activate(HWND window, bool) { SetActiveWindow(window); }

HWND FocusOnActivation(HWND window)
{
  Guard guard = Lock();
  Window* root = Find(window);
  if (root == nullptr)
    return nullptr;
  Window* last = Find(root->lastFocus);
  // lastFocus is just a remembered handle: since then the window may have been destroyed, hidden,
  // disabled or moved to another tree, so all of this is checked anew.
  if (last != nullptr && last != root && Inside(last->handle, window) && VisibleChain(*last) && EnabledChain(*last))
    return last->handle;
  return window;
}

void ReleaseInputState(HWND window, Leaving how)
{
  const bool destroying = how == Leaving::Destroyed;
  HWND focus = nullptr, capture = nullptr, active = nullptr, tracked = nullptr, owner = nullptr;
  {
    // Everything to give up is collected here in one pass; the messages follow once the lock is
    // released.
    Guard guard = Lock();
    ThreadState& state = OwnState();
    if (state.focus && Inside(state.focus, window))
      focus = state.focus;
    if (state.capture && Inside(state.capture, window))
      capture = state.capture;
    // The active window is a root, so an exact match is enough. Disabling a window leaves it
    // active.
    if (state.active == window && how != Leaving::Disabled) {
      active = window;
      if (Window* w = Find(window))
        owner = w->owner;
    }
    if (state.tracking.window && Inside(state.tracking.window, window)) {
      tracked = state.tracking.window;
      state.tracking = MouseTracking{};
    }
  }
  if (capture != nullptr)
    ReleaseCapture();
  if (focus != nullptr) {
    {
      Guard guard = Lock();
      // Cleared before the message, so a WM_KILLFOCUS handler that calls GetFocus already sees
      // null.
      OwnState().focus = nullptr;
    }
    SendMessageA(focus, WM_KILLFOCUS, 0, 0);
  }
  if (active != nullptr) {
    {
      Guard guard = Lock();
      // With no active window recorded, the SetActiveWindow call for the owner below does not send
      // this window a second deactivation.
      OwnState().active = nullptr;
    }
    if (!destroying)
      SendMessageA(active, WM_ACTIVATE, WA_INACTIVE, 0);
    if (owner != nullptr && IsWindowVisible(owner))
      SetActiveWindow(owner);
  }
  (void)tracked;
}

}  // namespace user
}  // namespace platform

HWND SetFocus(HWND window)
{
  HWND previous = nullptr;
  HWND root = nullptr;
  {
    Guard guard = Lock();
    ThreadState& state = OwnState();
    previous = state.focus;
    if (window != nullptr) {
      Window* found = FindOwn(window);
      if (found == nullptr)
        return nullptr;
      root = RootOf(found)->handle;
    }
  }
  // The focus belongs in the active tree, so another root is activated first.
  if (root != nullptr && GetActiveWindow() != root) {
    SetActiveWindow(root);
    // Activation may have moved the focus already (the default WM_ACTIVATE focuses the window).
    Guard guard = Lock();
    if (OwnState().focus == window)
      return previous;
    // The activation messages may have destroyed the window.
    if (!Find(window))
      return nullptr;
    // Read again, as WM_KILLFOCUS must go to the window that holds the focus now, not the one from
    // before the activation.
    previous = OwnState().focus;
  }
  if (previous == window)
    return previous;
  {
    Guard guard = Lock();
    OwnState().focus = window;
  }
  if (previous != nullptr)
    SendMessageA(previous, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
  // The WM_KILLFOCUS handler may have moved the focus on; then this window must not be told it has
  // it.
  if (window != nullptr && GetFocus() == window)
    SendMessageA(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(previous), 0);
  return previous;
}

HWND GetFocus()
{
  Guard guard = Lock();
  return OwnState().focus;
}

HWND SetActiveWindow(HWND window)
{
  HWND previous = nullptr;
  HWND focus = nullptr;
  {
    Guard guard = Lock();
    ThreadState& state = OwnState();
    previous = state.active;
    if (window != nullptr) {
      Window* found = FindOwn(window);
      if (found == nullptr)
        return nullptr;
      window = RootOf(found)->handle;
    }
    if (previous == window)
      return previous;
    // Set before any message, so a handler that activates the same window again returns at the
    // check above instead of recursing.
    state.active = window;
    if (state.focus != nullptr && previous != nullptr && Inside(state.focus, previous)) {
      focus = state.focus;
      Find(previous)->lastFocus = focus;
    }
  }
  if (previous != nullptr) {
    SendMessageA(previous, WM_NCACTIVATE, FALSE, 0);
    SendMessageA(previous, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), reinterpret_cast<LPARAM>(window));
  }
  if (focus != nullptr) {
    {
      Guard guard = Lock();
      // A deactivation handler may already have chosen another focus window, which must be kept.
      if (OwnState().focus == focus)
        OwnState().focus = nullptr;
    }
    SendMessageA(focus, WM_KILLFOCUS, 0, 0);
  }
  if (window != nullptr) {
    platform::present::WindowActivated(window);
    SendMessageA(window, WM_NCACTIVATE, TRUE, 0);
    SendMessageA(window, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 0), reinterpret_cast<LPARAM>(previous));
  }
  return previous;
}

HWND GetActiveWindow()
{
  Guard guard = Lock();
  return OwnState().active;
}

HWND GetForegroundWindow() { return GetActiveWindow(); }

// SetActiveWindow returns null both on failure and when no window was active before; the second
// test tells the two apart.
BOOL SetForegroundWindow(HWND window) { return SetActiveWindow(window) != nullptr || GetActiveWindow() == window; }

BOOL BringWindowToTop(HWND window) { return SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

HWND SetCapture(HWND window)
{
  HWND previous = nullptr;
  {
    Guard guard = Lock();
    if (window != nullptr && FindOwn(window) == nullptr)
      return nullptr;
    ThreadState& state = OwnState();
    previous = state.capture;
    state.capture = window;
  }
  platform::present::CaptureChanged(window);
  // Capturing again with the same window sends no message, since it loses nothing.
  if (previous != nullptr && previous != window)
    SendMessageA(previous, WM_CAPTURECHANGED, 0, reinterpret_cast<LPARAM>(window));
  return previous;
}

BOOL ReleaseCapture()
{
  HWND previous = nullptr;
  {
    Guard guard = Lock();
    ThreadState& state = OwnState();
    previous = state.capture;
    state.capture = nullptr;
  }
  // Without a capture there is nobody to tell, and the call still succeeds.
  if (previous != nullptr) {
    platform::present::CaptureChanged(nullptr);
    SendMessageA(previous, WM_CAPTURECHANGED, 0, 0);
  }
  return TRUE;
}

HWND GetCapture()
{
  Guard guard = Lock();
  return OwnState().capture;
}
