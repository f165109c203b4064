#include "Orchid/GUI/WindowPlacement.h"

#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/Widgets/WindowFunctions.h"

#include <algorithm>
#include <cstdint>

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

namespace {

Core::C2DRectangle AsRectangle(RECT const& r)
{
  return Core::C2DRectangle(r.left, r.top, r.right - r.left, r.bottom - r.top);
}

Core::C2DRectangle WorkAreaOfMonitor(HMONITOR monitor)
{
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (!::GetMonitorInfoA(monitor, &info))
    return Core::C2DRectangle(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
  return AsRectangle(info.rcWork);
}

int Clamp(std::int64_t value)
{
  return value < INT32_MIN ? INT32_MIN : value > INT32_MAX ? INT32_MAX : static_cast<int>(value);
}

}  // namespace

Core::C2DRectangle GetWorkArea(HWND window)
{
  return WorkAreaOfMonitor(::MonitorFromWindow(window, window ? MONITOR_DEFAULTTONEAREST : MONITOR_DEFAULTTOPRIMARY));
}

Core::C2DPoint KeepInside(Core::C2DPoint const& position, Core::C2DSize const& size, Core::C2DRectangle const& area)
{
  auto const fit = [](std::int64_t at, std::int64_t length, std::int64_t start, std::int64_t span) {
    at = std::min(at, start + span - length);
    return Clamp(std::max(at, start));
  };
  return Core::C2DPoint(fit(position.x, size.width, area.left, area.width),
                        fit(position.y, size.height, area.top, area.height));
}

void CenterOnOwner(IObject& window)
{
  Core::C2DSize const size = window.GetSize();
  std::int64_t x;
  std::int64_t y;
  RECT owner;
  HWND const ownerWindow = window.GetRootHandle();
  Core::C2DRectangle const area = GetWorkArea(ownerWindow);
  if (ownerWindow && ::GetWindowRect(ownerWindow, &owner)) {
    x = owner.left + (std::int64_t(owner.right) - owner.left - size.width) / 2;
    y = owner.top + (std::int64_t(owner.bottom) - owner.top - size.height) / 2;
  } else {
    x = area.left + (std::int64_t(area.width) - size.width) / 2;
    y = area.top + (std::int64_t(area.height) - size.height) / 2;
  }
  window.SetPosition(KeepInside(Core::C2DPoint(Clamp(x), Clamp(y)), size, area));
}

void PlaceAt(IObject& window, Core::C2DPoint const& point, HWND reference)
{
  POINT const at{point.x, point.y};
  Core::C2DRectangle const area =
      reference ? GetWorkArea(reference) : WorkAreaOfMonitor(::MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST));
  window.SetPosition(KeepInside(point, window.GetSize(), area));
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
