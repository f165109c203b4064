// The presenter's one connection to the X server: the display, its visuals and atoms, the table of
// shown windows, the events waiting for each thread, and the reader thread that fills them. The
// first thread that asks whether the presenter is active opens it; the reader thread runs from
// then until exit. Any thread that calls the presenter uses it, taking `mutex` for the tables;
// Xlib serialises the requests itself (XInitThreads). Includes Xlib: include it after the
// platform's headers.
#pragma once

#include "win32/Windows.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "X11Library.h"

namespace platform {
namespace present {

using XWindow = ::Window;

// One top-level window shown on the display.
struct Shown
{
  HWND handle = nullptr;
  DWORD thread = 0;
  XWindow xid = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colormap = 0;  // made for a 32-bit visual; 0 for the default one
  GC gc = nullptr;
  XIC ic = nullptr;
  bool decorated = false;  // managed, with the window manager's frame: the X window is the client area
  bool overrideRedirect = false;
  bool argb = false;   // 32-bit visual with alpha (layered windows)
  bool modal = false;  // shown while its owner was disabled (or a modal frame): modal to the window manager
  bool mapped = false;
  bool viewable = false;
  bool reparented = false;
  // Where the X window is (root coordinates), as last asked for or reported.
  int x = 0, y = 0, width = 0, height = 0;
  // The geometries last asked of the server, oldest first, which its answers echo, and the serial
  // of the request that asked the last of them.
  std::deque<XRectangle> asked;
  unsigned long askedSerial = 0;
  // Its content does not follow a resize: the size hints hold it and other sizes are refused.
  bool fixed = false;
  int refusals = 0;         // sizes refused since the last echo (a window manager may insist)
  bool positioned = false;  // the size hints carry the position (PPosition)
  std::string title;
  Atom windowType = 0;    // _NET_WM_WINDOW_TYPE as set
  std::string classHint;  // WM_CLASS as set: instance name, a zero, class
  XWindow transientFor = 0;
  HCURSOR cursor = nullptr;
  bool cursorSet = false;
  // The image updates are put from, of the X window's size.
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
  bool shmAttached = false;
  bool full = true;           // the whole window must be put
  std::vector<RECT> exposed;  // X window coordinates
};

struct Connection
{
  // Set while the connection opens, read-only afterwards.
  Display* display = nullptr;
  int screen = 0;
  XWindow root = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Visual* argbVisual = nullptr;
  XIM im = nullptr;
  XWindow sentinel = 0;  // receives the presenter's own client messages
  Atom wmProtocols = 0, wmDelete = 0, netWmPing = 0, netWmName = 0, utf8String = 0, netWmType = 0;
  Atom typeNormal = 0, typeDialog = 0, typeUtility = 0, typeMenu = 0, typeTooltip = 0, typeCombo = 0;
  Atom netWmState = 0, stateModal = 0;
  Atom windowRole = 0;
  Atom netActiveWindow = 0, netSupportingWmCheck = 0;
  Atom stateFullscreen = 0, stateMaximizedVert = 0, stateMaximizedHorz = 0, motifHints = 0;
  Atom frameExtents = 0, requestFrameExtents = 0;
  Atom syncAtom = 0;
  ::Cursor blank = 0;  // shown for SetCursor(nullptr)

  // The server takes shared memory; cleared, under the lock, once it refuses a segment.
  bool shmAllowed = false;
  std::atomic<bool> useShm{true};

  // The input method's filter list and contexts: the reader walks the display's filters in
  // XFilterEvent while a window's thread makes or destroys its context, and Xlib's removal of a
  // filter takes no lock. Taken before the display's lock; the reader holds it only around
  // XFilterEvent.
  std::mutex inputMethod;

  std::mutex mutex;  // everything below; never held while the window manager's lock is taken
  std::condition_variable synced;
  long sentSync = 0, seenSync = 0;
  std::unordered_map<HWND, std::unique_ptr<Shown>> byHandle;
  std::unordered_map<XWindow, HWND> byXid;
  std::unordered_map<DWORD, std::deque<XEvent>> pending;
  std::unordered_map<HCURSOR, ::Cursor> cursors;
  XWindow grabbed = 0;
  // The server time of the last key or button press on our windows (0: none yet).
  std::atomic<unsigned long> lastUserTime{0};
};

// Lives until exit, with its reader thread.
Connection& TheConnection();

// Holds the input method for a window's thread: `inputMethod`, then the display, so that the
// reader reads no event (an input method's reply among them) until the context call is done.
class InputMethodLock
{
public:
  explicit InputMethodLock(Connection& c) : m_c(c), m_guard(c.inputMethod) { XLockDisplay(c.display); }
  ~InputMethodLock() { XUnlockDisplay(m_c.display); }
  InputMethodLock(const InputMethodLock&) = delete;
  InputMethodLock& operator=(const InputMethodLock&) = delete;

private:
  Connection& m_c;
  std::lock_guard<std::mutex> m_guard;
};

// True once the connection is open and its reader runs.
bool Running();

// Opens the display and takes its screen and visuals; false when there is none.
bool OpenDisplay(Connection& c);
void InternAtoms(Connection& c);
void MakeSentinel(Connection& c);
// Waits until the server has had every request so far and starts the reader thread.
void StartReader(Connection& c);

// Under the lock.
Shown* FindShown(Connection& c, HWND window);
// Drops the events waiting for a window that goes away; under the lock.
void DropEvents(Connection& c, const Shown& shown);
// Takes the calling thread's next event, the last of a run of motions over one window for the
// run; false when none waits. Takes the lock.
bool TakeEvent(Connection& c, XEvent* event);
// True when events wait for the calling thread. Takes the lock.
bool EventsWaiting(Connection& c);
// Waits, at most the time-out, until the reader has handed on every event sent before the call.
// Takes the lock.
bool Sync(Connection& c, DWORD milliseconds);

}  // namespace present
}  // namespace platform
