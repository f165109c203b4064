// The presenter over Xlib, put together from its parts: the connection and its reader thread
// (X11Connection), the windows and what the window manager is told of them (X11Windows,
// X11Hints, X11Frames), the images that updates travel through (X11Images), input (X11Input, X11Keys,
// X11Focus) and cursors (X11Cursors). Here: whether it is active, the opening of the
// connection, the pumping of a thread's events, the screens (X11Screens) and the platform's own
// presenter calls (win32/Presenter.h).
#include "Presenter.h"

#include "X11Screens.h"

#include "../user/Desktop.h"

#include "win32/Presenter.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Connection.h"
#include "X11Cursors.h"
#include "X11Frames.h"
#include "X11Images.h"
#include "X11Input.h"
#include "X11Keys.h"

namespace platform {
namespace present {
namespace {

bool Headless()
{
  const char* headless = std::getenv("ORCHID_HEADLESS");
  if (headless != nullptr && headless[0] != '\0' && std::strcmp(headless, "0") != 0)
    return true;
  const char* display = std::getenv("DISPLAY");
  return display == nullptr || display[0] == '\0';
}

bool Start()
{
  if (Headless() || !LoadX11())
    return false;
  Connection& c = TheConnection();
  if (!OpenDisplay(c))
    return false;
  ProbeSharedMemory(c);
  OpenInputMethod(c);
  InternAtoms(c);
  MakeSentinel(c);
  MakeBlankCursor(c);
  LearnFrames(c);
  StartReader(c);
  return true;
}

}  // namespace

bool Active()
{
  static std::once_flag once;
  static bool active = false;
  std::call_once(once, [] { active = Start(); });
  return active;
}

bool InputWaiting()
{
  if (!Running())
    return false;
  return EventsWaiting(TheConnection());
}

bool PumpOne()
{
  if (!Running())
    return false;
  Connection& c = TheConnection();
  XEvent event;
  if (!TakeEvent(c, &event))
    return false;
  // Converting may call window procedures, which may pump again.
  ConvertEvent(c, event);
  return true;
}

void PumpInput()
{
  while (PumpOne()) {
  }
}

bool ScreenAreas(std::vector<ScreenArea>* areas)
{
  if (!Active())
    return false;
  Connection& c = TheConnection();
  std::lock_guard<std::mutex> guard(c.mutex);
  ReadScreenAreas(c.display, c.screen, areas);
  return true;
}

}  // namespace present
}  // namespace platform

using namespace platform::present;

BOOL PlatformPresenterActive() { return Active() ? TRUE : FALSE; }

unsigned long PlatformGetDisplayWindow(HWND window)
{
  if (!Running())
    return 0;
  Connection& c = TheConnection();
  std::lock_guard<std::mutex> guard(c.mutex);
  Shown* shown = FindShown(c, window);
  return shown != nullptr ? shown->xid : 0;
}

void PlatformSetWindowClassHint(HWND window, LPCSTR kind, LPCSTR program)
{
  {
    platform::user::Guard guard = platform::user::Lock();
    platform::user::Window* found = platform::user::Find(window);
    if (found == nullptr)
      return;
    found->hintKind = kind != nullptr ? kind : "";
    found->hintProgram = program != nullptr ? program : "";
  }
  WindowChanged(window);
}

BOOL PlatformPresenterSync(DWORD milliseconds)
{
  if (!Active())
    return FALSE;
  return Sync(TheConnection(), milliseconds) ? TRUE : FALSE;
}

void PlatformPresentNow()
{
  if (!Running())
    return;
  // Present syncs after shared-memory puts; otherwise the server is caught up here.
  Present();
  Connection& c = TheConnection();
  std::lock_guard<std::mutex> guard(c.mutex);
  if (!(c.shmAllowed && c.useShm))
    XSync(c.display, False);
}

BOOL PlatformPresenterSharedMemory()
{
  if (!Active())
    return FALSE;
  Connection& c = TheConnection();
  std::lock_guard<std::mutex> guard(c.mutex);
  return c.shmAllowed && c.useShm ? TRUE : FALSE;
}

void PlatformSetPresenterSharedMemory(BOOL use)
{
  if (!Active())
    return;
  Connection& c = TheConnection();
  std::lock_guard<std::mutex> guard(c.mutex);
  c.useShm = use != FALSE;
}
