// The images that the windows' surfaces reach the display through: in shared memory (MIT-SHM)
// where the server takes it, else in the process's own memory, each of its window's size, and
// the copy of the drawn and exposed parts into them (the alpha and colour key of layered windows
// applied). Present (Presenter.h) is here: it runs on the thread that owns the windows, takes
// each window's surface and geometry under the window manager's lock, then copies and puts the
// pixels under the connection's. Includes Xlib: include it after the platform's headers.
#pragma once

#include "X11Connection.h"

namespace platform {
namespace present {

// Decides, while the connection opens, whether updates may travel through shared memory: the
// server takes a segment and ORCHID_X11_NO_SHM does not turn it off.
void ProbeSharedMemory(Connection& c);
// Lets go of a window's image; under the lock.
void FreeImage(Connection& c, Shown& shown);

}  // namespace present
}  // namespace platform
