#include "Presenter.h"

#include "../user/Desktop.h"
#include "DisplayErrors.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Hints.h"
#include "X11Images.h"
#include "X11Keys.h"
#include "X11Windows.h"

namespace platform {
namespace present {
namespace {

bool IsDecorated(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The X geometry that shows the window: the client area of a decorated window, else all of it.
RECT DisplayRect(const WindowState& state)
{
  RECT r = state.rect;
  if (IsDecorated(state.style)) {
    r.left += state.insets.left;
    r.top += state.insets.top;
    r.right -= state.insets.right;
    r.bottom -= state.insets.bottom;
  }
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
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

  XSetWindowAttributes attributes{};
  unsigned long mask = CWBackPixmap | CWBorderPixel | CWEventMask | CWOverrideRedirect | CWBitGravity;
  attributes.background_pixmap = 0;  // nothing: the surface is put right after
  attributes.border_pixel = 0;
  attributes.bit_gravity = NorthWestGravity;
  attributes.override_redirect = shown->overrideRedirect ? True : False;
  attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                          EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask;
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
  SetWindowManagerHints(c, *shown, state);
  MakeInputContext(c, *shown, attributes.event_mask);
  return shown;
}

void DestroyShown(Connection& c, Shown& shown)
{
  if (c.grabbed == shown.xid) {
    XUngrabPointer(c.display, CurrentTime);
    c.grabbed = 0;
  }
  FreeImage(c, shown);
  if (shown.ic != nullptr)
    XDestroyIC(shown.ic);
  if (shown.gc != nullptr)
    XFreeGC(c.display, shown.gc);
  XDestroyWindow(c.display, shown.xid);
  if (shown.colormap != 0)
    XFreeColormap(c.display, shown.colormap);
  XFlush(c.display);
  c.byXid.erase(shown.xid);
  DropEvents(c, shown);
}

}  // namespace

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
  return state;
}

void WindowChanged(HWND handle)
{
  if (!Running() && !Active())
    return;
  if (!Running())
    return;
  Connection& c = TheConnection();
  const WindowState state = StateOf(handle);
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
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (shown->x != area.left || shown->y != area.top || shown->width != width || shown->height != height) {
    if (shown->width != width || shown->height != height)
      shown->full = true;
    shown->x = area.left;
    shown->y = area.top;
    shown->width = width;
    shown->height = height;
    SetSizeHints(c, *shown, state);
    XMoveResizeWindow(c.display, shown->xid, shown->x, shown->y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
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

}  // namespace present
}  // namespace platform
