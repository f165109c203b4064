// Drawing of the parts of a window outside its client area.
#pragma once

#include "win32/Windows.h"

namespace platform {
namespace user {

// Draws the window's border, client edge and scroll bars (from its scroll information) into its
// surface; nothing for captioned top-level windows, whose frame the display's window manager
// draws. Takes the window manager's lock itself: call it without.
void PaintNonClient(HWND window);

}  // namespace user
}  // namespace platform
