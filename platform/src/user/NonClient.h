// Drawing of the parts of a window outside its client area.
#pragma once

#include "win32/Windows.h"

namespace platform {
namespace user {

// Draws the window's border, client edge and scroll bars (from its scroll information) into its
// surface; nothing for captioned top-level windows, whose frame the display's window manager
// draws. Takes the window manager's lock itself: call it without.
void PaintNonClient(HWND window);

// The parts of a window's scroll bar, in window coordinates (from the window rectangle's corner).
struct ScrollBarParts
{
  RECT first{}, second{}, track{}, thumb{};
  bool scrolls = false;     // the range is larger than the page
  bool hasThumb = false;    // the track is long enough for one
  long long positions = 1;  // positions the thumb's start can take
};

// False when the window has no such bar (SB_VERT or SB_HORZ). Takes the lock itself.
bool ScrollBarPartsOf(HWND window, int which, ScrollBarParts& parts);

// A left press on the window's scroll bar at the screen point, as the window's default
// procedure takes it: the arrows scroll a line and the track a page (again and again while the
// button stays down on them), the thumb is dragged (SB_THUMBTRACK with the track position, then
// SB_THUMBPOSITION); SB_ENDSCROLL ends every press. Runs its own message loop until the release.
void TrackScrollBar(HWND window, int which, POINT screen);

}  // namespace user
}  // namespace platform
