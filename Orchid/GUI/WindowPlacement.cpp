#include "Orchid/GUI/WindowPlacement.h"

#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/Widgets/WindowFunctions.h"

namespace Orchid {
namespace GUI {

void ClientToScreen(IWidget& widget, Core::C2DPoint& point)
{
  POINT p{point.x, point.y};
  if (::ClientToScreen(widget.GetHandle(), &p))
    point = Core::C2DPoint(p.x, p.y);
}

void ScreenToClient(IWidget& widget, Core::C2DPoint& point)
{
  POINT p{point.x, point.y};
  if (::ScreenToClient(widget.GetHandle(), &p))
    point = Core::C2DPoint(p.x, p.y);
}

HWND GetRootWindow(IWidget& widget)
{
  HWND window = widget.GetHandle();
  // Bounded: a parent chain never loops, but a foreign one is not trusted to end.
  for (int depth = 0; window && depth < 4096; ++depth) {
    if (!(::GetWindowLongA(window, GWL_STYLE) & WS_CHILD))
      return window;
    window = ::GetParent(window);
  }
  return nullptr;
}

bool IsInActiveWindow(IWidget& widget)
{
  HWND const root = GetRootWindow(widget);
  return root && root == ::GetActiveWindow();
}

bool IsWidgetWindow(HWND window) { return GetWidgetOfHandle(window) != nullptr; }

void CenterOnOwner(IObject& window)
{
  Core::C2DSize const size = window.GetSize();
  std::int64_t x;
  std::int64_t y;
  RECT owner;
  HWND const ownerWindow = window.GetRootHandle();
  if (ownerWindow && ::GetWindowRect(ownerWindow, &owner)) {
    x = owner.left + (std::int64_t(owner.right) - owner.left - size.width) / 2;
    y = owner.top + (std::int64_t(owner.bottom) - owner.top - size.height) / 2;
  } else {
    x = (std::int64_t(::GetSystemMetrics(SM_CXSCREEN)) - size.width) / 2;
    y = (std::int64_t(::GetSystemMetrics(SM_CYSCREEN)) - size.height) / 2;
  }
  auto const place = [](std::int64_t value) { return value < 0 ? 0 : value > 0x7FFFFFFF ? 0x7FFFFFFF : int(value); };
  window.SetPosition(Core::C2DPoint(place(x), place(y)));
}

void InvalidateOverlappingWidgets(IWidget& widget, Core::C2DRectangle const& rect)
{
  Core::C2DPoint const origin = widget.GetScreenPosition();
  RECT const area{origin.x + rect.left, origin.y + rect.top, origin.x + rect.left + rect.width,
                  origin.y + rect.top + rect.height};
  HWND above = widget.GetHandle();
  while (above && (above = ::GetWindow(above, GW_HWNDPREV)) != nullptr) {
    if (!::IsWindow(above) || !::IsWindowVisible(above))
      continue;
    IWidget* overlapping = GetWidgetOfHandle(above);
    RECT bounds;
    RECT overlap;
    if (!overlapping || !::GetWindowRect(above, &bounds) || !::IntersectRect(&overlap, &area, &bounds))
      continue;
    if (!overlapping->IsTranslucent())
      continue;
    Core::C2DPoint const corner = overlapping->GetScreenPosition();
    overlapping->InvalidateWindow(Core::C2DRectangle(overlap.left - corner.x, overlap.top - corner.y,
                                                     overlap.right - overlap.left, overlap.bottom - overlap.top),
                                  false);
  }
}

}  // namespace GUI
}  // namespace Orchid
