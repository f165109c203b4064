#include "Presenter.h"

#include "../user/Desktop.h"
#include "DisplayErrors.h"

#include "win32/Threads.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Hints.h"
#include "X11Images.h"
#include "X11Keys.h"
#include "X11Windows.h"

namespace platform {
namespace present {
namespace {

// WS_CAPTION is two bits, WS_BORDER and WS_DLGFRAME, so both must be set; a window with a plain
// border only is not decorated.
bool IsDecorated(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The X geometry that shows the window: the client area of a decorated window, else all of it.
RECT DisplayRect(const WindowState& state)
{
  RECT r = state.rect;
  // With a rect of 100,100 to 500,400 and insets of 4, 23, 4, 4 the X window covers 104,123 to
  // 496,396; WindowConfigured adds the same insets back.
  if (IsDecorated(state.style)) {
    r.left += state.insets.left;
    r.top += state.insets.top;
    r.right -= state.insets.right;
    r.bottom -= state.insets.bottom;
  }
  // Insets larger than the window would turn the rect inside out. It becomes empty instead, and
  // WindowChanged then keeps the window off the screen.
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

// Notes the geometry the next request asks for. A program may ask several times before the window
// manager has answered once.
void Remember(Connection& c, Shown& shown)
{
  constexpr std::size_t kKept = 16;
  shown.askedSerial = NextRequest(c.display);
  shown.asked.push_back(XRectangle{static_cast<short>(shown.x), static_cast<short>(shown.y),
                                   static_cast<unsigned short>(shown.width),
                                   static_cast<unsigned short>(shown.height)});
  while (shown.asked.size() > kKept)
    shown.asked.pop_front();
}

std::unique_ptr<Shown> MakeShown(Connection& c, HWND handle, const WindowState& state, const RECT& area)
{
  auto shown = std::make_unique<Shown>();
  shown->handle = handle;
  shown->thread = state.thread;
  shown->decorated = IsDecorated(state.style);
  shown->overrideRedirect = !shown->decorated && (state.style & WS_POPUP) != 0;
  shown->argb = (state.exStyle & WS_EX_LAYERED) != 0 && c.argbVisual != nullptr;
  shown->visual = shown->argb ? c.argbVisual : c.visual;
  shown->depth = shown->argb ? 32 : c.depth;
  shown->x = area.left;
  shown->y = area.top;
  shown->width = std::max<int>(1, area.right - area.left);
  shown->height = std::max<int>(1, area.bottom - area.top);
  shown->fixed = state.fixed;

  XSetWindowAttributes attributes{};
  unsigned long mask = CWBackPixmap | CWBorderPixel | CWEventMask | CWOverrideRedirect | CWBitGravity;
  attributes.background_pixmap = 0;  // nothing: the surface is put right after
  attributes.border_pixel = 0;
  attributes.bit_gravity = NorthWestGravity;
  attributes.override_redirect = shown->overrideRedirect ? True : False;
  attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                          EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask |
                          PropertyChangeMask;
  if (shown->argb) {
    shown->colormap = XCreateColormap(c.display, c.root, shown->visual, AllocNone);
    attributes.colormap = shown->colormap;
    mask |= CWColormap;
  }
  shown->xid = XCreateWindow(c.display, c.root, shown->x, shown->y, static_cast<unsigned>(shown->width),
                             static_cast<unsigned>(shown->height), 0, shown->depth, InputOutput, shown->visual, mask,
                             &attributes);
  AddOwnWindow(shown->xid);
  shown->gc = XCreateGC(c.display, shown->xid, 0, nullptr);
  Remember(c, *shown);
  SetWindowManagerHints(c, *shown, state);
  MakeInputContext(c, *shown, attributes.event_mask);
  return shown;
}

// Gives back what the X window holds, then the window itself. The entry in byHandle is left to the
// caller, because it owns `shown`, which is used here to the last line.
void DestroyShown(Connection& c, Shown& shown)
{
  if (c.grabbed == shown.xid) {
    XUngrabPointer(c.display, CurrentTime);
    c.grabbed = 0;
  }
  FreeImage(c, shown);
  // The input context refers to the window, so it goes first, under the input method's own lock.
  if (shown.ic != nullptr) {
    InputMethodLock lock(c);
    XDestroyIC(shown.ic);
  }
  if (shown.gc != nullptr)
    XFreeGC(c.display, shown.gc);
  XDestroyWindow(c.display, shown.xid);
  if (shown.colormap != 0)
    XFreeColormap(c.display, shown.colormap);
  XFlush(c.display);
  c.byXid.erase(shown.xid);
  DropEvents(c, shown);
}

// A window with a sizing border whose procedure gives it one size to track (WM_GETMINMAXINFO)
// has a fixed size all the same. Asked only on the window's own thread.
bool TracksOneSize(HWND handle)
{
  MINMAXINFO info{};
  // Starts with an upper limit that no procedure is likely to pick, so silence does not look like
  // an answer. If only a minimum of 640x480 is set, the maximum stays 32767 and the window is
  // sizable; minimum and maximum both 640x480 make it fixed.
  info.ptMaxTrackSize = POINT{0x7FFF, 0x7FFF};
  SendMessageA(handle, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
  return info.ptMinTrackSize.x > 0 && info.ptMinTrackSize.y > 0 && info.ptMinTrackSize.x == info.ptMaxTrackSize.x &&
         info.ptMinTrackSize.y == info.ptMaxTrackSize.y;
}

}  // namespace

// Copies everything while the lock is held, so the result stays usable after the window changes or
// goes. An unknown handle gives the defaults, with `exists` false.
WindowState StateOf(HWND handle)
{
  WindowState state;
  user::Guard guard = user::Lock();
  user::Window* window = user::Find(handle);
  if (window == nullptr)
    return state;
  state.exists = true;
  state.topLevel = window->parent == nullptr;
  state.visible = (window->style & WS_VISIBLE) != 0 && !window->destroying;
  state.thread = window->thread;
  state.style = window->style;
  state.exStyle = window->exStyle;
  state.rect = window->rect;
  state.insets = user::FrameInsets(window->style, window->exStyle);
  state.owner = window->owner;
  if (user::Window* owner = user::Find(window->owner))
    state.ownerDisabled = (owner->style & WS_DISABLED) != 0;
  state.text = window->text;
  state.className = window->windowClass->name;
  state.hintKind = window->hintKind;
  // Climbs from the window through its owners and stops at the first that has a name or a module;
  // on the same window the name wins. The limit of 64 ends the walk should the owners form a
  // circle.
  int depth = 0;
  for (user::Window* w = window; w != nullptr && depth < 64; w = user::Find(w->owner), ++depth) {
    if (!w->hintProgram.empty()) {
      state.hintProgram = w->hintProgram;
      break;
    }
    if (w->windowClass->info.hInstance != nullptr) {
      state.programModule = w->windowClass->info.hInstance;
      break;
    }
  }
  state.defaultPosition = window->defaultPosition;
  state.fixed = !(window->style & WS_THICKFRAME);
  return state;
}

void WindowChanged(HWND handle)
{
  if (!Running() && !Active())
    return;
  if (!Running())
    return;
  Connection& c = TheConnection();
  WindowState state = StateOf(handle);
  if (state.exists && state.topLevel && !state.fixed && state.thread == GetCurrentThreadId())
    state.fixed = TracksOneSize(handle);
  const RECT area = DisplayRect(state);
  const bool wanted =
      state.exists && state.topLevel && state.visible && area.right > area.left && area.bottom > area.top;
  std::lock_guard<std::mutex> guard(c.mutex);
  Shown* shown = FindShown(c, handle);
  if (!wanted) {
    if (shown == nullptr)
      return;
    if (state.exists && state.topLevel) {
      if (shown->mapped) {
        if (shown->overrideRedirect)
          XUnmapWindow(c.display, shown->xid);
        else
          XWithdrawWindow(c.display, shown->xid, c.screen);
        shown->mapped = false;
        shown->viewable = false;
        XFlush(c.display);
      }
      return;
    }
    DestroyShown(c, *shown);
    c.byHandle.erase(handle);
    return;
  }
  const bool made = shown == nullptr;
  if (made) {
    std::unique_ptr<Shown> fresh = MakeShown(c, handle, state, area);
    shown = fresh.get();
    c.byXid[fresh->xid] = handle;
    c.byHandle[handle] = std::move(fresh);
  }
  ApplyOwner(c, *shown, state.owner);
  SetClassHint(c, *shown, state);
  if (shown->title != state.text)
    SetTitle(c, *shown, state.text);
  if (state.thread != GetCurrentThreadId())
    state.fixed = shown->fixed;  // as its own thread last found it
  const int width = area.right - area.left, height = area.bottom - area.top;
  const bool moved = shown->x != area.left || shown->y != area.top;
  const bool sized = shown->width != width || shown->height != height;
  if (moved || sized || shown->fixed != state.fixed || shown->positioned == state.defaultPosition) {
    if (sized)
      shown->full = true;
    shown->x = area.left;
    shown->y = area.top;
    shown->width = width;
    shown->height = height;
    shown->fixed = state.fixed;
    SetSizeHints(c, *shown, state);
  }
  if (moved || sized) {
    Remember(c, *shown);
    // Only what changed: a resize leaves the place to the window manager, which may not have
    // told where it put the window yet.
    if (moved)
      XMoveResizeWindow(c.display, shown->xid, shown->x, shown->y, static_cast<unsigned>(width),
                        static_cast<unsigned>(height));
    else
      XResizeWindow(c.display, shown->xid, static_cast<unsigned>(width), static_cast<unsigned>(height));
  }
  if (!shown->mapped) {
    if (!made)
      SetModalState(c, *shown, state);
    if (shown->overrideRedirect)
      XMapRaised(c.display, shown->xid);
    else
      XMapWindow(c.display, shown->xid);
    shown->mapped = true;
    shown->full = true;
    // Shown means shown: the server has had the map request when ShowWindow returns (a window
    // manager may still be framing a managed window).
    XSync(c.display, False);
  } else if (shown->overrideRedirect && (state.exStyle & WS_EX_TOPMOST)) {
    XRaiseWindow(c.display, shown->xid);
    XFlush(c.display);
  } else {
    XFlush(c.display);
  }
}

void WindowConfigured(Connection& c, HWND handle, const XConfigureEvent& configure)
{
  bool fixed = false, askAgain = false, answered = false;
  int x = configure.x, y = configure.y;
  bool reparented = false;
  XWindow xid = 0;
  {
    std::lock_guard<std::mutex> guard(c.mutex);
    Shown* shown = FindShown(c, handle);
    if (shown == nullptr)
      return;
    reparented = shown->reparented;
    xid = shown->xid;
  }
  // Inside a frame a real event tells the place in the frame; the server tells the one on the root.
  if (!configure.send_event && reparented) {
    XWindow child = 0;
    XTranslateCoordinates(c.display, xid, c.root, 0, 0, &x, &y, &child);
  }
  {
    std::lock_guard<std::mutex> guard(c.mutex);
    Shown* shown = FindShown(c, handle);
    if (shown == nullptr)
      return;
    const auto echoes = [&](const XRectangle& r) {
      return r.width == configure.width && r.height == configure.height && r.x == x && r.y == y;
    };
    auto echo = std::find_if(shown->asked.begin(), shown->asked.end(), echoes);
    if (echo != shown->asked.end()) {
      // An answer to a request: the model has it already, or has moved on since (a later
      // request is still to be answered). An answer to the last one is where the window is, also
      // when a report in between had the model elsewhere.
      const bool latest = echo + 1 == shown->asked.end();
      shown->asked.erase(shown->asked.begin(), echo + 1);
      if (!latest)
        return;
      shown->refusals = 0;
      if (shown->x == x && shown->y == y && shown->width == configure.width && shown->height == configure.height)
        return;
      answered = true;
    } else if (!shown->asked.empty() && configure.serial < shown->askedSerial) {
      // Sent before the server had the last request, which the window manager answers next (a
      // window manager may report a change twice, by the server and in an event of its own).
      return;
    }
    fixed = shown->fixed;
    const bool resized = shown->width != configure.width || shown->height != configure.height;
    if (resized)
      shown->full = true;
    shown->x = x;
    shown->y = y;
    shown->width = configure.width;
    shown->height = configure.height;
    // A fixed window asks for its size again, a few times at most against a window manager that
    // insists.
    askAgain = !answered && fixed && resized && shown->refusals < 3;
    if (askAgain)
      ++shown->refusals;
  }
  const WindowState state = StateOf(handle);
  if (!state.exists)
    return;
  RECT wanted{x, y, x + configure.width, y + configure.height};
  if (IsDecorated(state.style)) {
    wanted.left -= state.insets.left;
    wanted.top -= state.insets.top;
    wanted.right += state.insets.right;
    wanted.bottom += state.insets.bottom;
  }
  if (fixed) {
    wanted.right = wanted.left + (state.rect.right - state.rect.left);
    wanted.bottom = wanted.top + (state.rect.bottom - state.rect.top);
  }
  if (!EqualRect(&wanted, &state.rect))
    SetWindowPos(handle, nullptr, wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  else if (askAgain)
    WindowChanged(handle);
}

void WindowPropertyChanged(Connection& c, HWND handle, const XPropertyEvent& property)
{
  // A deleted property holds no state that would have to be undone.
  if (property.atom != c.netWmState || property.state != PropertyNewValue)
    return;
  XWindow xid = 0;
  {
    std::lock_guard<std::mutex> guard(c.mutex);
    Shown* shown = FindShown(c, handle);
    if (shown == nullptr || !shown->fixed)
      return;
    xid = shown->xid;
  }
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(c.display, xid, c.netWmState, 0, 32, False, XA_ATOM, &type, &format, &count, &after, &data) !=
          Success ||
      data == nullptr)
    return;
  // Items of format 32 arrive as longs, which is the size of an Atom, so the data can be read as
  // Atoms directly.
  std::vector<Atom> states(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + count);
  XFree(data);
  // Each state that would give the window another size is taken away again (_NET_WM_STATE_REMOVE).
  for (Atom refused : {c.stateFullscreen, c.stateMaximizedVert, c.stateMaximizedHorz}) {
    if (std::find(states.begin(), states.end(), refused) == states.end())
      continue;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = xid;
    event.xclient.message_type = c.netWmState;
    event.xclient.format = 32;
    event.xclient.data.l[0] = 0;
    event.xclient.data.l[1] = static_cast<long>(refused);
    event.xclient.data.l[3] = 1;  // from a normal application
    // The request goes to the root, where the window manager listens with these masks; for a
    // mapped window the state is the manager's to change, not the client's.
    XSendEvent(c.display, c.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &event);
  }
  XFlush(c.display);
}

}  // namespace present
}  // namespace platform
