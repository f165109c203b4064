// A message box on the screen: the text, a row of buttons, and a modal loop that keeps the
// owner disabled until a button is chosen.
#pragma once

#include "win32/Windows.h"

namespace platform {
namespace dialogs {

// The answer: the chosen button's IDOK, IDCANCEL, IDYES or IDNO. Return takes the focused
// (else the first) button, Escape and the close button take Cancel (OK in an MB_OK box; a
// Yes/No box has neither), Tab and the arrows move between buttons, a mnemonic chooses.
int ShowMessageBoxWindow(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

}  // namespace dialogs
}  // namespace platform
