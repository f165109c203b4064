// The presenter puts the platform's top-level windows on a display. It is active when the
// process has a display (DISPLAY) that opens, the X libraries load, and it has not asked for
// headless mode (ORCHID_HEADLESS set to anything but "0" or empty); everything here does nothing
// when it is not. The window manager calls it without holding its own lock.
#pragma once

#include "win32/Windows.h"

#include <vector>

namespace platform {
namespace present {

// Decided once, on first use.
bool Active();
// Brings the display's window of a top-level window in line with it: made and mapped when the
// window is shown, moved, resized and retitled along with it, unmapped when it is hidden, and
// destroyed once the window is gone or became a child.
void WindowChanged(HWND window);
// The platform activated a top-level window of the calling thread; the keyboard focus follows.
void WindowActivated(HWND window);
// The calling thread's capture moved to window (null: released); the pointer is grabbed along.
void CaptureChanged(HWND window);
// The calling thread chose the cursor shown over its windows (null hides it).
void CursorChanged(HCURSOR cursor);
void CursorDestroyed(HCURSOR cursor);
// Turns the next display event for the calling thread's windows into its messages; false when
// none waits. Input is converted as the thread asks for messages, one event at a time, so that a
// key goes to the window that has the focus by the time the key's turn comes.
bool PumpOne();
// Converts every waiting event.
void PumpInput();
// True when display events wait for the calling thread.
bool InputWaiting();
// Puts what was drawn on the calling thread's top-level windows since the last call on the
// display.
void Present();
// One screen of the display and the part of it that the desktop's panels leave free.
struct ScreenArea
{
  RECT monitor;
  RECT work;
};
// The display's screens, first screen first; false when there is no display.
bool ScreenAreas(std::vector<ScreenArea>* areas);
// The frame (left, top, right, bottom widths) that the display's window manager draws around a
// top-level window with a caption of this style; false when no window manager told it (none runs
// and in headless mode), and the platform's own frame sizes stand.
bool ManagerFrame(DWORD style, DWORD exStyle, RECT* frame);

}  // namespace present
}  // namespace platform
