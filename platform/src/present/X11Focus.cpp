#include "Presenter.h"

#include "../user/Desktop.h"
#include "DisplayErrors.h"

#include "win32/Threads.h"

#include <mutex>
#include <vector>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Focus.h"

namespace platform {
namespace present {

namespace {

// The activation the display just gave: the platform follows it and asks the display nothing.
thread_local HWND t_activatedByDisplay = nullptr;

// The window a disabled window hands its activation to: of the visible enabled windows it owns
// on the calling thread, the modal one on top, else the one on top; null when it owns none.
HWND HandedTo(Connection& c, HWND disabled)
{
  std::vector<HWND> owned;
  {
    user::Guard guard = user::Lock();
    for (HWND h : user::TheDesktop().topLevels) {
      user::Window* w = user::Find(h);
      if (w != nullptr && w->owner == disabled && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
          w->thread == GetCurrentThreadId())
        owned.push_back(h);
    }
  }
  std::lock_guard<std::mutex> guard(c.mutex);
  for (HWND h : owned) {
    Shown* shown = FindShown(c, h);
    if (shown != nullptr && shown->modal)
      return h;
  }
  return owned.empty() ? nullptr : owned.front();
}

// Whether a window manager runs: the window that _NET_SUPPORTING_WM_CHECK on the root names
// names itself (a stale one, left by a manager that ended, is gone or names none).
bool ManagerRunning(Connection& c)
{
  auto checkOf = [&](XWindow window) {
    XWindow named = 0;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(c.display, window, c.netSupportingWmCheck, 0, 1, False, XA_WINDOW, &type, &format, &items,
                           &after, &data) == Success &&
        data != nullptr) {
      if (items == 1 && format == 32)
        named = *reinterpret_cast<XWindow*>(data);
      XFree(data);
    }
    return named;
  };
  const XWindow check = checkOf(c.root);
  if (check == 0)
    return false;
  BeginErrorProbe();
  const bool running = checkOf(check) == check;
  XSync(c.display, False);
  return !EndErrorProbe() && running;
}

// The display's focus, and a window manager's activation, for a window that took over the
// activation of the one the user chose: a window manager is asked as a program asks it (EWMH:
// source 1, the time of the user's last press), so that it also shows that window active.
void AskForActivation(Connection& c, HWND handle)
{
  std::lock_guard<std::mutex> guard(c.mutex);
  Shown* shown = FindShown(c, handle);
  if (shown == nullptr || !shown->mapped || !shown->viewable || shown->overrideRedirect)
    return;
  XSetInputFocus(c.display, shown->xid, RevertToParent, CurrentTime);
  if (ManagerRunning(c)) {
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = shown->xid;
    request.xclient.message_type = c.netActiveWindow;
    request.xclient.format = 32;
    request.xclient.data.l[0] = 1;
    request.xclient.data.l[1] = static_cast<long>(c.lastUserTime.load(std::memory_order_relaxed));
    XSendEvent(c.display, c.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
  }
  XFlush(c.display);
}

}  // namespace

void FocusArrived(HWND handle)
{
  Connection& c = TheConnection();
  HWND target = handle;
  // A window under a modal dialog gives its activation to the dialog (and on, when that dialog is
  // under one of its own).
  for (int depth = 0; depth < 8 && target != nullptr && !IsWindowEnabled(target); ++depth)
    target = HandedTo(c, target);
  if (target == nullptr)
    return;
  if (target == handle) {
    if (GetActiveWindow() == handle)
      return;
    t_activatedByDisplay = handle;
    SetActiveWindow(handle);
    t_activatedByDisplay = nullptr;
    return;
  }
  if (GetActiveWindow() != target)
    SetActiveWindow(target);
  AskForActivation(c, target);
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
  if (!Running() || handle == t_activatedByDisplay)
    return;
  Connection& c = TheConnection();
  std::lock_guard<std::mutex> guard(c.mutex);
  Shown* shown = FindShown(c, handle);
  // Focus on a window not viewable yet (a window manager maps it a moment later) would fail: the
  // MapNotify that makes it viewable comes back here.
  if (shown == nullptr || !shown->mapped || !shown->viewable)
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
