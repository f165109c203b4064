/*
 * Sets up the X connection and moves its events from one reader thread to the threads that own the
 * windows. OpenDisplay comes first, then the atoms and the sentinel, and StartReader last, because
 * the reader uses all of them. The reader looks up an event's window, appends the event to the
 * queue of that window's thread and wakes it; the thread collects it with TakeEvent. Sync sends a
 * numbered message through the same path to learn how far the reader has come.
 */
#include "../MessageQueue.h"
#include "DisplayErrors.h"

#include "win32/Threads.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Connection.h"

namespace platform {
namespace present {
namespace {

std::atomic<bool> g_running{false};

// No error ends the process; those the presenter does not expect are shown (DisplayErrors.h).
// The handler is the process's: errors of other connections (a host's own) are theirs to judge.
// Runs on whichever thread read the error, without Xlib's lock; it makes no request.
int OnError(Display* display, XErrorEvent* error)
{
  if (display != TheConnection().display)
    return 0;
  DisplayError noted;
  noted.code = error->error_code;
  noted.request = error->request_code;
  noted.minor = error->minor_code;
  noted.resource = error->resourceid;
  char text[160] = {};
  XGetErrorText(display, error->error_code, text, sizeof text);
  noted.codeName = text;
  // The error database is keyed by the major opcode in decimal, such as "42". A request it does
  // not list gives the empty default, and the line then shows the number alone.
  const std::string request = std::to_string(error->request_code);
  text[0] = '\0';
  XGetErrorDatabaseText(display, "XRequest", request.c_str(), "", text, sizeof text);
  noted.requestName = text;
  const std::string line = NoteDisplayError(noted);
  if (!line.empty())
    std::fprintf(stderr, "%s\n", line.c_str());
  return 0;
}

// Hands each event to the thread of its window and wakes that thread. The input method's
// events, keyboard mapping changes and the answers to Sync end here.
void ReaderLoop(Connection& c)
{
  for (;;) {
    XEvent event;
    // Blocks with neither mutex held, so that other threads can use the tables and the input
    // method while no event comes.
    XNextEvent(c.display, &event);
    bool filtered = false;
    {
      std::lock_guard<std::mutex> guard(c.inputMethod);
      // Window 0 makes Xlib apply the filters of the event's own window.
      filtered = XFilterEvent(&event, 0);
    }
    if (filtered)
      continue;  // the input method's
    if (event.type == MappingNotify) {
      // Renews Xlib's cached key tables, so that later key lookups follow the new layout.
      XRefreshKeyboardMapping(&event.xmapping);
      continue;
    }
    DWORD thread = 0;
    {
      std::lock_guard<std::mutex> guard(c.mutex);
      if (event.type == ClientMessage && event.xclient.window == c.sentinel &&
          event.xclient.message_type == c.syncAtom) {
        // The sentinel has no entry in byXid, so its message must be caught before the lookup
        // below would drop it.
        c.seenSync = std::max(c.seenSync, event.xclient.data.l[0]);
        c.synced.notify_all();
        continue;
      }
      // Events can still arrive for a window that has left the tables; they are dropped.
      auto found = c.byXid.find(event.xany.window);
      if (found == c.byXid.end())
        continue;
      auto shown = c.byHandle.find(found->second);
      if (shown == c.byHandle.end())
        continue;
      // Copied under the lock, since the Shown may be destroyed once it is released. The wake-up
      // comes after the release, so that no other lock is taken inside this one.
      thread = shown->second->thread;
      c.pending[thread].push_back(event);
    }
    WakeThread(thread);
  }
}

}  // namespace

Connection& TheConnection()
{
  static Connection* connection = new Connection;
  return *connection;
}

bool Running() { return g_running; }

bool OpenDisplay(Connection& c)
{
  // Must come before any other Xlib call for Xlib's own locking to work.
  XInitThreads();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return false;
  // Xlib's default handler would end the process on the first error.
  XSetErrorHandler(&OnError);
  c.display = display;
  c.screen = DefaultScreen(display);
  c.root = RootWindow(display, c.screen);
  c.visual = DefaultVisual(display, c.screen);
  c.depth = DefaultDepth(display, c.screen);
  XVisualInfo info{};
  // Without a 32-bit TrueColor visual argbVisual stays null.
  if (XMatchVisualInfo(display, c.screen, 32, TrueColor, &info))
    c.argbVisual = info.visual;
  return true;
}

void InternAtoms(Connection& c)
{
  // False makes the server create a name it does not know yet, so a missing window manager does
  // not leave the atom 0.
  auto atom = [&](const char* name) { return XInternAtom(c.display, name, False); };
  c.wmProtocols = atom("WM_PROTOCOLS");
  c.wmDelete = atom("WM_DELETE_WINDOW");
  c.netWmPing = atom("_NET_WM_PING");
  c.netWmName = atom("_NET_WM_NAME");
  c.utf8String = atom("UTF8_STRING");
  c.netWmType = atom("_NET_WM_WINDOW_TYPE");
  c.typeNormal = atom("_NET_WM_WINDOW_TYPE_NORMAL");
  c.typeDialog = atom("_NET_WM_WINDOW_TYPE_DIALOG");
  c.typeUtility = atom("_NET_WM_WINDOW_TYPE_UTILITY");
  c.typeMenu = atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
  c.typeTooltip = atom("_NET_WM_WINDOW_TYPE_TOOLTIP");
  c.typeCombo = atom("_NET_WM_WINDOW_TYPE_COMBO");
  c.netWmState = atom("_NET_WM_STATE");
  c.stateModal = atom("_NET_WM_STATE_MODAL");
  c.windowRole = atom("WM_WINDOW_ROLE");
  c.netActiveWindow = atom("_NET_ACTIVE_WINDOW");
  c.netSupportingWmCheck = atom("_NET_SUPPORTING_WM_CHECK");
  c.stateFullscreen = atom("_NET_WM_STATE_FULLSCREEN");
  c.stateMaximizedVert = atom("_NET_WM_STATE_MAXIMIZED_VERT");
  c.stateMaximizedHorz = atom("_NET_WM_STATE_MAXIMIZED_HORZ");
  c.motifHints = atom("_MOTIF_WM_HINTS");
  c.frameExtents = atom("_NET_FRAME_EXTENTS");
  c.requestFrameExtents = atom("_NET_REQUEST_FRAME_EXTENTS");
  c.syncAtom = atom("_ORCHID_PRESENTER_SYNC");
}

void MakeSentinel(Connection& c)
{
  // An input-only window outside the screen that is not mapped here; it only serves as an address
  // for client messages.
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  c.sentinel = XCreateWindow(c.display, c.root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWOverrideRedirect,
                             &attributes);
}

void StartReader(Connection& c)
{
  // Errors of the setup requests are delivered here, before the reader exists. False keeps the
  // events already received in the queue for it.
  XSync(c.display, False);
  std::thread(ReaderLoop, std::ref(c)).detach();
  g_running = true;
}

Shown* FindShown(Connection& c, HWND window)
{
  // The table owns the Shown, so the pointer must not be kept past the lock.
  auto found = c.byHandle.find(window);
  return found == c.byHandle.end() ? nullptr : found->second.get();
}

void DropEvents(Connection& c, const Shown& shown)
{
  // The reader files events under the window's thread, so only that queue can hold any; other
  // windows' events keep their order.
  auto queue = c.pending.find(shown.thread);
  if (queue != c.pending.end()) {
    const XWindow xid = shown.xid;
    queue->second.erase(std::remove_if(queue->second.begin(), queue->second.end(),
                                       [xid](const XEvent& e) { return e.xany.window == xid; }),
                        queue->second.end());
  }
}

bool TakeEvent(Connection& c, XEvent* event)
{
  std::lock_guard<std::mutex> guard(c.mutex);
  auto found = c.pending.find(GetCurrentThreadId());
  if (found == c.pending.end() || found->second.empty())
    return false;
  // With motions 1, 2 and 3 over one window and then a button press, 1 and 2 are discarded and 3
  // is returned. The press ends the run and comes out next, still after the motion that preceded
  // it.
  std::deque<XEvent>& queue = found->second;
  // Of a run of motions over one window only the last one counts.
  while (queue.size() > 1 && queue[0].type == MotionNotify && queue[1].type == MotionNotify &&
         queue[0].xany.window == queue[1].xany.window)
    queue.pop_front();
  *event = queue.front();
  queue.pop_front();
  return true;
}

bool EventsWaiting(Connection& c)
{
  std::lock_guard<std::mutex> guard(c.mutex);
  auto found = c.pending.find(GetCurrentThreadId());
  return found != c.pending.end() && !found->second.empty();
}

bool Sync(Connection& c, DWORD milliseconds)
{
  long number = 0;
  {
    std::lock_guard<std::mutex> guard(c.mutex);
    // Numbering and sending under one lock keeps the numbers in the order of the requests.
    number = ++c.sentSync;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = c.sentinel;
    event.xclient.message_type = c.syncAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = number;
    // An empty event mask sends the message to the client that created the window, which is this
    // connection. Events arrive in order, so once the reader sees the number it has dealt with
    // everything the server sent earlier.
    XSendEvent(c.display, c.sentinel, False, 0, &event);
    XFlush(c.display);
  }
  std::unique_lock<std::mutex> lock(c.mutex);
  // The wait releases the mutex so that the reader can record the answer, and the condition is
  // tested first, so an answer that came before the wait is not lost. If seenSync is 5, callers
  // waiting for 4 and 5 both succeed; a time-out gives false. The reader itself must not call
  // this, as it would wait for its own progress.
  return c.synced.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return c.seenSync >= number; });
}

}  // namespace present
}  // namespace platform
