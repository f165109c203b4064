/*
 * Handles one X event in two stages. Under the connection's lock, ConvertEvent finds the window's
 * record from the event's X window, finishes the events that only change that record, and copies
 * what it still needs into a Target. The lock is then released and the event is dispatched from
 * the copy, so that windows can react without it being held. Pointer events have their positions
 * moved to screen coordinates by ScreenPoint, and buttons and motion first bring the modifier keys
 * up to date.
 */
#include "Presenter.h"

#include "../user/Desktop.h"

#include "win32/Input.h"

#include <mutex>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Focus.h"
#include "X11Input.h"
#include "X11Keys.h"
#include "X11Windows.h"

namespace platform {
namespace present {
namespace {

// The screen point of a position in the X window of a top-level window.
POINT ScreenPoint(HWND handle, bool decorated, int x, int y)
{
  // X counts from the corner of the X window, which is the client area's corner when decorated and
  // the whole window's otherwise. With that corner at (100, 50), an event at (5, 7) gives (105,
  // 57).
  POINT origin{0, 0};
  if (decorated) {
    ClientToScreen(handle, &origin);
  } else {
    RECT rect{};
    GetWindowRect(handle, &rect);
    origin = POINT{rect.left, rect.top};
  }
  return POINT{origin.x + x, origin.y + y};
}

// Takes Shift, Control and Mod1 (by custom Alt) from the mask that X attaches to pointer events,
// so a modifier changed while another window had the keyboard is still noticed.
void SyncModifiers(unsigned state)
{
  user::SyncModifiers((state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0);
}

// What the calling thread needs to know of a shown window to convert its events.
struct Target
{
  HWND handle = nullptr;
  bool decorated = false;
  bool reparented = false;
  XIC ic = nullptr;
  XWindow xid = 0;
};

}  // namespace

void ConvertEvent(Connection& c, XEvent& event)
{
  Target target;
  {
    std::lock_guard<std::mutex> guard(c.mutex);
    auto found = c.byXid.find(event.xany.window);
    if (found == c.byXid.end())
      return;
    Shown* shown = FindShown(c, found->second);
    if (shown == nullptr)
      return;
    target.handle = shown->handle;
    target.decorated = shown->decorated;
    target.reparented = shown->reparented;
    target.ic = shown->ic;
    target.xid = shown->xid;
    // Expose, unmap and reparent end here; map and destroy go on, as they also need work outside
    // the lock.
    switch (event.type) {
    case Expose:
      // X gives a corner and a size, a RECT its edges: x 10 with width 20 becomes left 10, right
      // 30.
      shown->exposed.push_back(RECT{event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                                    event.xexpose.y + event.xexpose.height});
      return;
    case MapNotify: shown->viewable = true; break;
    case UnmapNotify: shown->viewable = false; return;
    case ReparentNotify: shown->reparented = event.xreparent.parent != c.root; return;
    case DestroyNotify: shown->viewable = false; break;
    default: break;
    }
  }
  const HWND h = target.handle;
  if (event.type == KeyPress || event.type == ButtonPress)
    c.lastUserTime.store(event.type == KeyPress ? event.xkey.time : event.xbutton.time, std::memory_order_relaxed);
  switch (event.type) {
  case MapNotify:
    // Activation can come before the map, when X would still refuse the window the input focus.
    if (GetActiveWindow() == h)
      WindowActivated(h);
    return;
  case ConfigureNotify: WindowConfigured(c, h, event.xconfigure); return;
  case PropertyNotify: WindowPropertyChanged(c, h, event.xproperty); return;
  case DestroyNotify:
    // Another client destroyed the window (ours leave byXid before they go): it is closed, as
    // its close button would close it.
    PostMessageA(h, WM_CLOSE, 0, 0);
    return;
  case ButtonPress:
  case ButtonRelease:
  {
    const XButtonEvent& b = event.xbutton;
    SyncModifiers(b.state);
    const POINT point = ScreenPoint(h, target.decorated, b.x, b.y);
    const bool down = event.type == ButtonPress;
    switch (b.button) {
    case Button1: user::MouseButtonIn(h, PlatformLeftButton, down, point); break;
    case Button2: user::MouseButtonIn(h, PlatformMiddleButton, down, point); break;
    case Button3: user::MouseButtonIn(h, PlatformRightButton, down, point); break;
    // A wheel notch arrives as a press and a release of button 4 (up) or 5 (down). Only the press
    // counts, or each notch would scroll twice.
    case Button4:
    case Button5:
      if (down)
        user::MouseWheelIn(h, b.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA, false, point);
      break;
    case 6:
    case 7:
      if (down)
        user::MouseWheelIn(h, b.button == 7 ? WHEEL_DELTA : -WHEEL_DELTA, true, point);
      break;
    default: break;
    }
    return;
  }
  case MotionNotify:
    SyncModifiers(event.xmotion.state);
    user::MouseMoveIn(h, ScreenPoint(h, target.decorated, event.xmotion.x, event.xmotion.y));
    return;
  case EnterNotify:
    if (event.xcrossing.mode == NotifyNormal)
      user::MouseMoveIn(h, ScreenPoint(h, target.decorated, event.xcrossing.x, event.xcrossing.y));
    return;
  case LeaveNotify:
    // NotifyInferior means that the pointer went into a child window and so is still inside.
    if (event.xcrossing.mode == NotifyNormal && event.xcrossing.detail != NotifyInferior)
      user::MouseLeftRoot(h);
    return;
  case KeyPress:
  case KeyRelease: ConvertKey(event.xkey, target.ic); return;
  case FocusIn:
    if (target.ic != nullptr) {
      InputMethodLock lock(c);
      XSetICFocus(target.ic);
    }
    // Grabs shift the focus only for a while, and NotifyPointer merely concerns the window under
    // the pointer, so neither counts as an arrival.
    if (event.xfocus.mode != NotifyGrab && event.xfocus.mode != NotifyUngrab && event.xfocus.detail != NotifyPointer)
      FocusArrived(h);
    return;
  case FocusOut:
    if (target.ic != nullptr) {
      InputMethodLock lock(c);
      XUnsetICFocus(target.ic);
    }
    if (event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyInferior &&
        event.xfocus.detail != NotifyPointer)
      FocusLeft(c, h);
    return;
  case ClientMessage:
    if (event.xclient.message_type != c.wmProtocols)
      return;
    if (static_cast<Atom>(event.xclient.data.l[0]) == c.wmDelete) {
      PostMessageA(h, WM_CLOSE, 0, 0);
    } else if (static_cast<Atom>(event.xclient.data.l[0]) == c.netWmPing) {
      // The answer is the same message with only its window changed, which keeps the data the
      // window manager matches it by. The flush keeps it from waiting in the output buffer.
      XEvent reply = event;
      reply.xclient.window = c.root;
      XSendEvent(c.display, c.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
      XFlush(c.display);
    }
    return;
  default: return;
  }
}

}  // namespace present
}  // namespace platform
