// The X cursors of the platform's cursors: a system cursor from the desktop's cursor theme (else
// the core cursor font), any other from its image as an alpha cursor, and a blank one for a
// hidden cursor; each made on first use and kept until the platform destroys the cursor.
// CursorChanged and CursorDestroyed (Presenter.h) are here and run on the thread that set or
// destroyed the cursor, under the connection's lock (a cursor's image is read before it, under
// the cursors' own lock). Includes Xlib: include it after the platform's headers.
#pragma once

#include "X11Connection.h"

namespace platform {
namespace present {

// While the connection opens.
void MakeBlankCursor(Connection& c);

}  // namespace present
}  // namespace platform
