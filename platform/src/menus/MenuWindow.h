// A popup menu on the screen: a window per open level and the modal loop that tracks it.
#pragma once

#include "win32/Menus.h"

namespace platform {
namespace menus {

// Shows the menu at the screen point for owner and runs until an item is chosen (true, with
// the choice) or the menu is dismissed (false): by Escape, a click outside, the owner's end
// or WM_QUIT (which is posted again). Keyboard: the arrows move and open submenus, Return and
// Space choose, a letter chooses the item whose mnemonic (&) or first letter it is.
bool TrackMenuWindow(HMENU menu, UINT flags, int x, int y, HWND owner, PLATFORMMENUCHOICE* choice);

}  // namespace menus
}  // namespace platform
