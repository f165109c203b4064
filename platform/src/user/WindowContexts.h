// Window device contexts, made by the window manager for GetDC and ReleaseDC.
#pragma once

#include "win32/Gdi.h"

namespace platform {
namespace user {

// Null for a window that does not exist.
HDC GetWindowContext(HWND window, bool wholeWindow);
int ReleaseWindowContext(HWND window, HDC dc);

}  // namespace user
}  // namespace platform
