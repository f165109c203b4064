// The display's input focus and pointer grab kept in step with the platform's activation and
// capture. WindowActivated and CaptureChanged (Presenter.h) are here and run on the thread that
// activated or captured, under the connection's lock; FocusArrived and FocusLeft run on the
// thread that owns the window, as it pumps the focus events, and call window procedures without
// that lock. Includes Xlib: include it after the platform's headers.
#pragma once

#include "X11Connection.h"

namespace platform {
namespace present {

// The display's focus came to a window: it is activated (and the display asked nothing more), or,
// when it is disabled (under a modal dialog), the modal window it owns on the calling thread
// (else another visible enabled window it owns), which the display's focus and the window
// manager's activation are then asked to follow.
void FocusArrived(HWND handle);
// The display's focus left a window: when it went to another program's window (or to none), the
// window is deactivated as a window of a program that loses the foreground is. A move to another
// of our windows is left to the FocusIn that follows.
void FocusLeft(Connection& c, HWND handle);

}  // namespace present
}  // namespace platform
