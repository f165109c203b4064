// Small operations over native window handles that widgets and windows share.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/CoreUtilities/2DRectangle.h"
#include "Orchid/Graphics/RGBColor.h"
#include "win32/Cursors.h"
#include "win32/Input.h"
#include "win32/Windows.h"

namespace Orchid {
namespace GUI {

class IWidget;

// The toolkit widget registered on window, or null.
IWidget* GetWidgetOfHandle(HWND window);
// The first ancestor (or window itself) that is not a child window.
HWND GetTopLevelOfHandle(HWND window);

void SetHandleVisible(HWND window, bool visible);
void SetHandleEnabled(HWND window, bool enabled);
void SetHandleFocus(HWND window);
// Skips a null handle.
void DestroyHandle(HWND window);
// IsWindowVisible answers exactly 1.
bool IsHandleVisible(HWND window);

bool HasStyleBits(HWND window, LONG bits);
void SetStyleBits(HWND window, LONG bits, bool set);
bool IsChildHandle(HWND window);
void SetHandleLayered(HWND window, bool layered);

Core::C2DSize GetHandleClientSize(HWND window);
// A child window's outer size; a top-level window's client size.
Core::C2DSize GetHandleSize(HWND window);
// The outer corner in screen coordinates, plus the client corner for a child window.
Core::C2DPoint GetHandleCorner(HWND window);
// A child window's corner relative to its parent's corner; (0, 0) otherwise.
Core::C2DPoint GetHandlePositionInParent(HWND window);
Core::C2DPoint ClientPointToScreen(HWND window, Core::C2DPoint const& point);
Core::C2DPoint ScreenPointToClient(HWND window, Core::C2DPoint const& point);
// A top-level window grows by its frame so that its client area gets size.
void SetHandleClientSize(HWND window, Core::C2DSize const& size);
Core::CCharString GetHandleText(HWND window);

// 0 window text, 1 and 2 window background, others black.
Graphics::CRGBColor GetSystemColor(int colour);
HCURSOR LoadCursorFile(char const* path);
Core::C2DPoint GetCursorPosition();
// SetCursor unless cursor is already current.
void MakeCursorCurrent(HCURSOR cursor);

// lParam of a point as WM_NCHITTEST and the mouse messages carry it.
LPARAM PointToLParam(Core::C2DPoint const& point);
Core::C2DPoint LParamToPoint(LPARAM value);

}  // namespace GUI
}  // namespace Orchid
