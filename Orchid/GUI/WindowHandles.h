// Operations over native window handles that may or may not carry a toolkit window, and the
// module's message boxes.
#pragma once

#include "win32/Windows.h"

namespace Orchid {
namespace GUI {

class IWindow;

// The toolkit window on the handle, or null.
IWindow* GetWindowOfHandle(HWND window);
// A toolkit window: not translucent; any other window: WS_EX_LAYERED is not set.
bool IsHandleOpaque(HWND window);
void SetHandleOpacity(HWND window, float opacity);
// Two toolkit widgets: the child's SetParentWidget; otherwise SetParent for a WS_CHILD window.
void SetParentOfHandle(HWND child, HWND parent);

void ShowErrorMessage(HWND owner, char const* text, char const* caption);
void ShowInformationMessage(HWND owner, char const* text, char const* caption);
void ShowSkinParsingWarning(HWND owner, char const* text);

}  // namespace GUI
}  // namespace Orchid
