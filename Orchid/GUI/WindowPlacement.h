// Placement helpers for menus and dialogs: client and screen points, the root window,
// centring a window on its owner, and repainting translucent widgets that overlap an area.
#pragma once

#include "Orchid/CoreUtilities/2DRectangle.h"
#include "win32/Windows.h"

namespace Orchid {
namespace GUI {

class IObject;
class IWidget;

// Converts point in place between the widget's client coordinates and the screen.
void ClientToScreen(IWidget& widget, Core::C2DPoint& point);
void ScreenToClient(IWidget& widget, Core::C2DPoint& point);
// The first window, from the widget's own upwards, that is not a child window; null if none.
HWND GetRootWindow(IWidget& widget);
// The widget's root window is the active window.
bool IsInActiveWindow(IWidget& widget);
// The window carries a toolkit widget.
bool IsWidgetWindow(HWND window);
// Centres the window on its owner window, or on the screen without one; never at negative
// coordinates.
void CenterOnOwner(IObject& window);
// rect is in the widget's coordinates. Every translucent toolkit widget whose window lies
// above the widget's window and overlaps rect repaints the overlap.
void InvalidateOverlappingWidgets(IWidget& widget, Core::C2DRectangle const& rect);

}  // namespace GUI
}  // namespace Orchid
