// What the window manager is told of a shown window: its protocols (close, ping), class, input
// hint, type (normal, dialog, utility, menu, tooltip, drop-down list), modal state, title, size
// and position, and the window it is transient for. Called under the connection's lock on the
// thread that changed the window. Includes Xlib: include it after the platform's headers.
#pragma once

#include "X11Windows.h"

#include <string>

namespace platform {
namespace present {

// Every hint of a window just made.
void SetWindowManagerHints(Connection& c, Shown& shown, const WindowState& state);
void SetTitle(Connection& c, Shown& shown, const std::string& text);
// _NET_WM_STATE_MODAL on a window about to be mapped that is modal (ShownModal), none otherwise.
void SetModalState(Connection& c, Shown& shown, const WindowState& state);
// WM_CLASS: the kind of window and its program (PlatformSetWindowClassHint), when it changed.
void SetClassHint(Connection& c, Shown& shown, const WindowState& state);
// Where the window is (unless the window manager is to place it), its gravity, and its size
// fixed when its content does not follow a resize; then the function hints.
void SetSizeHints(Connection& c, Shown& shown, const WindowState& state);
// What the window manager may do to the window (_MOTIF_WM_HINTS): move and close it, minimise it
// with a minimise box, resize and maximise it only when its size is not fixed.
void SetFunctionHints(Connection& c, Shown& shown, const WindowState& state);
// Transient for its owner's X window while the owner is shown.
void ApplyOwner(Connection& c, Shown& shown, HWND owner);

}  // namespace present
}  // namespace platform
