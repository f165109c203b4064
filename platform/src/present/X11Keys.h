// The keyboard of the display: detectable auto-repeat, the input method and each window's input
// context, and key events turned into the platform's key messages and typed characters. A key
// event is converted on the thread that owns its window, as that thread pumps, without the
// connection's lock. Includes Xlib: include it after the platform's headers.
#pragma once

#include "X11Connection.h"

namespace platform {
namespace present {

// While the connection opens: held keys repeat as presses only, and the input method of the
// locale is opened when there is one.
void OpenInputMethod(Connection& c);
// The input context of a window just made, whose events the input method then also selects;
// under the lock.
void MakeInputContext(Connection& c, Shown& shown, long eventMask);
// A key press or release of a window with the input context ic (may be null).
void ConvertKey(XKeyEvent& key, XIC ic);

}  // namespace present
}  // namespace platform
