// One X event of a shown window turned into what the platform makes of it: exposed parts kept
// for the next Present, pointer buttons, wheel, motion and crossing as mouse input, keys and
// focus changes (X11Keys, X11Focus), moves and resizes by the window manager applied to the
// window, its close request posted and its ping answered. Runs on the thread that owns the
// window, one event at a time as that thread pumps; the connection's lock is held only to read
// and update the window's record, never while window procedures run. Includes Xlib: include it
// after the platform's headers.
#pragma once

#include "X11Connection.h"

namespace platform {
namespace present {

void ConvertEvent(Connection& c, XEvent& event);

}  // namespace present
}  // namespace platform
