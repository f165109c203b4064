// Running a window as a modal dialog on the GUI thread.
#pragma once

namespace Orchid {
namespace GUI {

class IWindow;

// Dispatches the thread's messages until the window's native window is gone; the owner is
// disabled meanwhile and gets back its enabled state and the focus afterwards. WM_QUIT does
// not end the loop.
void RunModalLoop(IWindow& window);

}  // namespace GUI
}  // namespace Orchid
