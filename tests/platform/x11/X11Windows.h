// What a second client of the X server sees of the windows and how it asks one to close, for
// the tests and benchmarks that drive real windows. Xlib only.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace x11test {

// The mapped top-level windows of the server whose _NET_WM_WINDOW_TYPE is the named one, top
// first.
inline std::vector<Window> WindowsOfType(Display* display, const char* typeName)
{
  std::vector<Window> found;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    return found;
  const Atom property = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom wanted = XInternAtom(display, typeName, False);
  for (unsigned i = count; i-- > 0;) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
      continue;
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, children[i], property, 0, 1, False, XA_ATOM, &actual, &format, &items, &after,
                           &data) == Success &&
        data != nullptr) {
      if (items == 1 && *reinterpret_cast<Atom*>(data) == wanted)
        found.push_back(children[i]);
      XFree(data);
    }
  }
  XFree(children);
  return found;
}

// Whether a window manager runs on the display: the window that _NET_SUPPORTING_WM_CHECK on the
// root names names itself.
inline bool WindowManagerRuns(Display* display)
{
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  auto named = [&](Window window) {
    Window found = 0;
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, check, 0, 1, False, XA_WINDOW, &actual, &format, &items, &after, &data) ==
            Success &&
        data != nullptr) {
      if (items == 1)
        found = *reinterpret_cast<Window*>(data);
      XFree(data);
    }
    return found;
  };
  const Window manager = named(DefaultRootWindow(display));
  return manager != 0 && named(manager) == manager;
}

// The atoms of a window's property of type ATOM (_NET_WM_STATE, _NET_WM_WINDOW_TYPE).
inline std::vector<Atom> PropertyAtoms(Display* display, Window window, const char* property)
{
  std::vector<Atom> atoms;
  Atom actual = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, property, False), 0, 32, False, XA_ATOM, &actual,
                         &format, &items, &after, &data) == Success &&
      data != nullptr) {
    atoms.assign(reinterpret_cast<Atom*>(data), reinterpret_cast<Atom*>(data) + items);
    XFree(data);
  }
  return atoms;
}

// The platform's window class of one of its X windows, as the window's role (WM_WINDOW_ROLE)
// gives it; empty when it has none.
inline std::string RoleOf(Display* display, Window window)
{
  std::string role;
  Atom actual = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, window, XInternAtom(display, "WM_WINDOW_ROLE", False), 0, 64, False, XA_STRING,
                         &actual, &format, &items, &after, &data) == Success &&
      data != nullptr) {
    role.assign(reinterpret_cast<const char*>(data), items);
    XFree(data);
  }
  return role;
}

// The window manager's close, as its close button sends it: WM_DELETE_WINDOW through
// WM_PROTOCOLS, synced to the server.
inline void AskToClose(Display* display, Window window)
{
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display, window, False, NoEventMask, &event);
  XSync(display, False);
}

}  // namespace x11test
