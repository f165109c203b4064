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
// Centres the window on its owner window, or on the first screen without one, and keeps it
// inside the work area of the screen that holds the owner.
void CenterOnOwner(IObject& window);
// The work area (the part that the desktop's panels leave free) of the screen that holds most of
// the window, the nearest screen when none does, the first screen for no window; in screen
// coordinates.
Core::C2DRectangle GetWorkArea(HWND window);
// The position nearest to `position` at which a rectangle of the size lies inside the area; one
// larger than the area keeps its left or top edge at the area's.
Core::C2DPoint KeepInside(Core::C2DPoint const& position, Core::C2DSize const& size, Core::C2DRectangle const& area);
// Puts the window's corner at the screen point, kept inside the work area of the screen that
// holds `reference` (the window it opens from), or the point's screen without one.
void PlaceAt(IObject& window, Core::C2DPoint const& point, HWND reference);
// rect is in the widget's coordinates. Every translucent toolkit widget whose window lies
// above the widget's window and overlaps rect repaints the overlap.
void InvalidateOverlappingWidgets(IWidget& widget, Core::C2DRectangle const& rect);

}  // namespace GUI
}  // namespace Orchid
