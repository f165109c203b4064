// Running a window as a modal dialog on the GUI thread.
#pragma once

namespace Orchid {
namespace GUI {

class IWindow;

// Dispatches the thread's messages until the window's native window is gone; the owner is
// disabled meanwhile and gets back its enabled state and the focus afterwards. A WM_QUIT, or a
// WM_CLOSE posted to the owner, destroys the window (the dialog is cancelled) and is posted again
// once the loop is over, for the loop around it to act on.
void RunModalLoop(IWindow& window);

}  // namespace GUI
}  // namespace Orchid
