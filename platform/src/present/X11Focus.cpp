#include "Presenter.h"

#include "../user/Desktop.h"

#include "win32/Threads.h"

#include <mutex>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Focus.h"

namespace platform {
namespace present {

void FocusArrived(HWND handle)
{
  if (GetActiveWindow() == handle)
    return;
  if (IsWindowEnabled(handle)) {
    SetActiveWindow(handle);
    return;
  }
  HWND owned = nullptr;
  {
    user::Guard guard = user::Lock();
    for (HWND h : user::TheDesktop().topLevels) {
      user::Window* w = user::Find(h);
      if (w != nullptr && w->owner == handle && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
          w->thread == GetCurrentThreadId()) {
        owned = h;
        break;
      }
    }
  }
  if (owned != nullptr)
    SetActiveWindow(owned);
}

void FocusLeft(Connection& c, HWND handle)
{
  if (GetActiveWindow() != handle)
    return;
  XWindow focus = 0;
  int revert = 0;
  XGetInputFocus(c.display, &focus, &revert);
  {
    std::lock_guard<std::mutex> guard(c.mutex);
    if (c.byXid.count(focus) != 0)
      return;
  }
  SetActiveWindow(nullptr);
}

void WindowActivated(HWND handle)
{
  if (!Running())
    return;
  Connection& c = TheConnection();
  std::lock_guard<std::mutex> guard(c.mutex);
  Shown* shown = FindShown(c, handle);
  if (shown == nullptr || !shown->mapped)
    return;
  XSetInputFocus(c.display, shown->xid, RevertToParent, CurrentTime);
  XFlush(c.display);
}

void CaptureChanged(HWND window)
{
  if (!Running())
    return;
  HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
  Connection& c = TheConnection();
  std::lock_guard<std::mutex> guard(c.mutex);
  Shown* shown = root != nullptr ? FindShown(c, root) : nullptr;
  if (shown != nullptr && shown->mapped) {
    if (c.grabbed == shown->xid)
      return;
    const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    if (XGrabPointer(c.display, shown->xid, True, mask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime) == GrabSuccess)
      c.grabbed = shown->xid;
  } else if (c.grabbed != 0) {
    XUngrabPointer(c.display, CurrentTime);
    c.grabbed = 0;
  }
  XFlush(c.display);
}

}  // namespace present
}  // namespace platform
