// The frames the window manager draws around decorated windows, learnt when the connection
// opens. Includes Xlib: include it after the platform's headers.
#pragma once

#include "X11Connection.h"

namespace platform {
namespace present {

// Asks the window manager, if one runs and answers _NET_REQUEST_FRAME_EXTENTS, for the frame of
// each kind of decorated window (tool window or not, sizing border or not), through unmapped
// windows with the hints of that kind; waits a second at most. Before the reader starts.
void LearnFrames(Connection& c);

}  // namespace present
}  // namespace platform
