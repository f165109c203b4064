/*
 * Learns the thickness of the window manager's frames once and answers from memory afterwards.
 * LearnFrames first checks that a manager claims the request, then makes a probe window for each
 * kind, sends the requests together and collects the answers, which come as property changes, into
 * g_frames. ManagerFrame finds a window's entry there from its styles through KindOf. A kind that
 * got no answer in time stays unknown, and its lookup fails.
 */
#include "Presenter.h"

#include <poll.h>

#include <array>
#include <atomic>
#include <chrono>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Frames.h"
#include "X11Hints.h"

namespace platform {
namespace present {
namespace {

// One kind of decorated window: WS_EX_TOOLWINDOW or not, WS_THICKFRAME or not.
int KindOf(DWORD style, DWORD exStyle)
{
  // Bit 0 is the tool window and bit 1 the sizing border, so a sizable tool window is 1 + 2 = 3.
  // LearnFrames takes the same bits apart to style its probes, so the two must change together.
  return ((exStyle & WS_EX_TOOLWINDOW) ? 1 : 0) + ((style & WS_THICKFRAME) ? 2 : 0);
}

struct Learnt
{
  // Publishes the frame to readers that take no lock: one that sees true also sees the finished
  // RECT.
  std::atomic<bool> known{false};
  RECT frame{};  // written before `known`
};
std::array<Learnt, 4> g_frames;

// The window manager that has the screen claims _NET_REQUEST_FRAME_EXTENTS.
bool ManagerAnswers(Connection& c)
{
  const Atom check = XInternAtom(c.display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(c.display, c.root, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) !=
          Success ||
      data == nullptr)
    return false;
  const bool managed = count == 1;
  XFree(data);
  if (!managed)
    return false;
  const Atom supported = XInternAtom(c.display, "_NET_SUPPORTED", False);
  data = nullptr;
  if (XGetWindowProperty(c.display, c.root, supported, 0, 4096, False, XA_ATOM, &type, &format, &count, &after,
                         &data) != Success ||
      data == nullptr)
    return false;
  bool answers = false;
  // Xlib hands over 32-bit items as longs, and an Atom is an unsigned long, so the data is read as
  // an array of them.
  const Atom* atoms = reinterpret_cast<const Atom*>(data);
  for (unsigned long i = 0; i < count && !answers; ++i)
    answers = atoms[i] == c.requestFrameExtents;
  XFree(data);
  return answers;
}

bool ReadExtents(Connection& c, XWindow xid, RECT* frame)
{
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(c.display, xid, c.frameExtents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) != Success ||
      data == nullptr)
    return false;
  const long* v = reinterpret_cast<const long*>(data);
  const bool read = type == XA_CARDINAL && format == 32 && count == 4;
  // The property's order is left, right, top, bottom, while a RECT's is left, top, right, bottom:
  // 1, 2, 30, 4 becomes left 1, top 30, right 2, bottom 4.
  if (read)
    *frame = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[2]), static_cast<LONG>(v[1]), static_cast<LONG>(v[3])};
  XFree(data);
  return read;
}

}  // namespace

void LearnFrames(Connection& c)
{
  if (!ManagerAnswers(c))
    return;
  std::array<Shown, 4> probes;
  for (int kind = 0; kind < 4; ++kind) {
    Shown& probe = probes[kind];
    probe.decorated = true;
    probe.width = 200;
    probe.height = 100;
    XSetWindowAttributes attributes{};
    // The answer is a property set on the probe; without this mask no PropertyNotify would report
    // it.
    attributes.event_mask = PropertyChangeMask;
    probe.xid = XCreateWindow(c.display, c.root, 0, 0, 200, 100, 0, CopyFromParent, InputOutput, CopyFromParent,
                              CWEventMask, &attributes);
    WindowState state;
    state.style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | ((kind & 2) ? WS_THICKFRAME : 0);
    state.exStyle = (kind & 1) ? WS_EX_TOOLWINDOW : 0;
    state.fixed = !(kind & 2);
    state.className = "frame";
    SetWindowManagerHints(c, probe, state);
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = probe.xid;
    request.xclient.message_type = c.requestFrameExtents;
    request.xclient.format = 32;
    XSendEvent(c.display, c.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &request);
  }
  XFlush(c.display);
  int answered = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
  while (answered < 4 && std::chrono::steady_clock::now() < deadline) {
    if (XPending(c.display) == 0) {
      // The short wait brings the loop back to its deadline even when the display sends nothing.
      pollfd ready{ConnectionNumber(c.display), POLLIN, 0};
      poll(&ready, 1, 20);
      continue;
    }
    XEvent event;
    XNextEvent(c.display, &event);
    // Any other event is taken off the queue and lost here.
    if (event.type != PropertyNotify || event.xproperty.atom != c.frameExtents)
      continue;
    for (int kind = 0; kind < 4; ++kind) {
      Learnt& learnt = g_frames[kind];
      // Only the first answer of a kind counts; a second one would raise the count to four while
      // another kind was still unanswered.
      if (probes[kind].xid != event.xproperty.window || learnt.known)
        continue;
      if (ReadExtents(c, probes[kind].xid, &learnt.frame)) {
        learnt.known = true;
        ++answered;
      }
    }
  }
  for (Shown& probe : probes)
    XDestroyWindow(c.display, probe.xid);
  XSync(c.display, False);
}

bool ManagerFrame(DWORD style, DWORD exStyle, RECT* frame)
{
  if (!Active())
    return false;
  const Learnt& learnt = g_frames[KindOf(style, exStyle)];
  if (!learnt.known)
    return false;
  *frame = learnt.frame;
  return true;
}

}  // namespace present
}  // namespace platform
