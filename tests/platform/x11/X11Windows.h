// What a second client of the X server sees of the windows and how it asks one to close, for
// the tests and benchmarks that drive real windows; whether a window manager runs, and the
// client windows inside its frames. Xlib only.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <poll.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace x11test {

// The window manager that has the screen (_NET_SUPPORTING_WM_CHECK on the root, naming a window
// that names itself), by its _NET_WM_NAME; empty when none runs.
inline std::string WindowManagerName(Display* display)
{
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  const auto windowOf = [&](Window on) {
    Window named = 0;
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, on, check, 0, 1, False, XA_WINDOW, &type, &format, &items, &after, &data) ==
            Success &&
        data != nullptr) {
      if (items == 1 && format == 32)
        named = *reinterpret_cast<Window*>(data);
      XFree(data);
    }
    return named;
  };
  const Window supporting = windowOf(DefaultRootWindow(display));
  if (supporting == 0 || windowOf(supporting) != supporting)
    return std::string();
  std::string name = "unnamed";
  Atom type = 0;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(display, supporting, XInternAtom(display, "_NET_WM_NAME", False), 0, 64, False,
                         XInternAtom(display, "UTF8_STRING", False), &type, &format, &items, &after,
                         &data) == Success &&
      data != nullptr) {
    if (items > 0)
      name.assign(reinterpret_cast<char*>(data), items);
    XFree(data);
  }
  return name;
}

// The window manager the run was started under (ORCHID_TEST_WM, which scripts/with-xvfb --wm
// sets); empty when the run asked for none.
inline std::string ExpectedWindowManager()
{
  const char* name = std::getenv("ORCHID_TEST_WM");
  return name != nullptr ? std::string(name) : std::string();
}

// Why a test that needs a window manager cannot run; empty when one runs.
inline std::string WhyNoWindowManager(Display* display)
{
  if (!WindowManagerName(display).empty())
    return std::string();
  const std::string expected = ExpectedWindowManager();
  return expected.empty() ? std::string("no window manager runs (scripts/with-xvfb --wm openbox starts one)")
                          : "the run was started under " + expected + " but no window manager has the screen";
}

// In a test body: skips without a window manager, and fails when the run was started under one
// (ORCHID_TEST_WM) that is not there.
#define X11_NEED_WINDOW_MANAGER(display)                                                                               \
  do {                                                                                                                 \
    const std::string why_ = ::x11test::WhyNoWindowManager(display);                                                   \
    if (!why_.empty()) {                                                                                               \
      if (::x11test::ExpectedWindowManager().empty())                                                                  \
        GTEST_SKIP() << why_;                                                                                          \
      FAIL() << why_;                                                                                                  \
    }                                                                                                                  \
  } while (false)

inline bool HasProperty(Display* display, Window window, Atom property)
{
  int count = 0;
  Atom* atoms = XListProperties(display, window, &count);
  bool found = false;
  for (int i = 0; i < count && !found; ++i)
    found = atoms[i] == property;
  if (atoms != nullptr)
    XFree(atoms);
  return found;
}

// The client window in a top-level window of the root: under a window manager the one with
// WM_STATE inside its frame; the window itself when none has it (a bare server, override-redirect
// windows).
inline Window ClientOf(Display* display, Window top)
{
  const Atom state = XInternAtom(display, "WM_STATE", False);
  std::vector<Window> level{top};
  for (int depth = 0; depth < 4 && !level.empty(); ++depth) {
    std::vector<Window> next;
    for (Window w : level) {
      if (HasProperty(display, w, state))
        return w;
      Window root = 0, parent = 0, *children = nullptr;
      unsigned count = 0;
      if (!XQueryTree(display, w, &root, &parent, &children, &count))
        continue;
      next.insert(next.end(), children, children + count);
      if (children != nullptr)
        XFree(children);
    }
    level.swap(next);
  }
  return top;
}

// The client windows of the mapped top-level windows of the server, top first.
inline std::vector<Window> ClientWindows(Display* display)
{
  std::vector<Window> found;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    return found;
  for (unsigned i = count; i-- > 0;) {
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, children[i], &attributes) || attributes.map_state != IsViewable)
      continue;
    const Window client = ClientOf(display, children[i]);
    XWindowAttributes own{};
    if (client == children[i] || (XGetWindowAttributes(display, client, &own) && own.map_state == IsViewable))
      found.push_back(client);
  }
  XFree(children);
  return found;
}

// The _MOTIF_WM_HINTS functions, -1 when there are none.
inline long MotifFunctions(Display* display, Window window)
{
  const Atom motif = XInternAtom(display, "_MOTIF_WM_HINTS", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  long functions = -1;
  if (XGetWindowProperty(display, window, motif, 0, 5, False, AnyPropertyType, &type, &format, &count, &after, &data) ==
          Success &&
      data != nullptr) {
    const long* v = reinterpret_cast<const long*>(data);
    if (count >= 2 && (v[0] & 1))
      functions = v[1];
    XFree(data);
  }
  return functions;
}

// The one size a window's normal hints pin (minimum = maximum), {0, 0} when they pin none.
inline std::pair<int, int> PinnedSize(Display* display, Window window)
{
  XSizeHints hints{};
  long supplied = 0;
  if (!XGetWMNormalHints(display, window, &hints, &supplied) || !(hints.flags & PMinSize) ||
      !(hints.flags & PMaxSize) || hints.min_width != hints.max_width || hints.min_height != hints.max_height)
    return {0, 0};
  return {hints.min_width, hints.min_height};
}

// The window's attributes with x and y on the root (inside a frame they are the frame's).
inline XWindowAttributes RootAttributes(Display* display, Window window)
{
  XWindowAttributes a{};
  if (!XGetWindowAttributes(display, window, &a))
    return a;
  Window child = 0;
  int x = 0, y = 0;
  if (XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &x, &y, &child)) {
    a.x = x;
    a.y = y;
  }
  return a;
}

// The mapped top-level (client) windows of the server whose _NET_WM_WINDOW_TYPE is the named
// one, top first.
inline std::vector<Window> WindowsOfType(Display* display, const char* typeName)
{
  std::vector<Window> found;
  const Atom property = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
  const Atom wanted = XInternAtom(display, typeName, False);
  for (Window window : ClientWindows(display)) {
    Atom actual = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1, False, XA_ATOM, &actual, &format, &items, &after, &data) ==
            Success &&
        data != nullptr) {
      if (items == 1 && *reinterpret_cast<Atom*>(data) == wanted)
        found.push_back(window);
      XFree(data);
    }
  }
  return found;
}

// Waits, at most the time given, until the window manager (when one runs) has handled every event
// the server had for it before the call: it answers a request for a window's frame extents
// (_NET_REQUEST_FRAME_EXTENTS) in its turn. A window manager that focuses a window on a click
// holds the click and passes it on only then, so keys typed after a click wait for this.
inline bool WaitForWindowManager(Display* display, int milliseconds = 2000)
{
  if (WindowManagerName(display).empty())
    return true;
  const Window root = DefaultRootWindow(display);
  const Window probe = XCreateSimpleWindow(display, root, -10, -10, 1, 1, 0, 0, 0);
  XSelectInput(display, probe, PropertyChangeMask);
  const Atom extents = XInternAtom(display, "_NET_FRAME_EXTENTS", False);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = probe;
  request.xclient.message_type = XInternAtom(display, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(display, root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
  XSync(display, False);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  bool answered = false;
  while (!answered && std::chrono::steady_clock::now() < deadline) {
    XEvent event{};
    if (XCheckTypedWindowEvent(display, probe, PropertyNotify, &event)) {
      answered = event.xproperty.atom == extents;
      continue;
    }
    pollfd ready{ConnectionNumber(display), POLLIN, 0};
    poll(&ready, 1, 10);
  }
  XDestroyWindow(display, probe);
  XSync(display, False);
  return answered;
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
