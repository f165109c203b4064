/*
 * Adds the widget's absolute position to the point, which gives client coordinates of the host,
 * and lets ClientToScreen do the rest.
 */
#include "Orchid/GUI/LightWidgetToScreen.h"

#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/GUI/IWidget.h"
#include "win32/Windows.h"

namespace Orchid {
namespace GUI {

Core::C2DPoint LightWidgetToScreen(Core::C2DPoint const& point, ILightWidget& widget)
{
  IWidget* host = widget.GetHost();
  if (host == nullptr)
    return point;
  const Core::C2DPoint absolute = widget.GetAbsolutePosition();
  // Point (3, 4) in a widget at absolute (10, 20) becomes (13, 24).
  POINT screen{point.GetX() + absolute.GetX(), point.GetY() + absolute.GetY()};
  ClientToScreen(host->GetHandle(), &screen);
  return Core::C2DPoint(screen.x, screen.y);
}

Core::C2DPoint LightWidgetScreenPosition(ILightWidget& widget)
{
  return LightWidgetToScreen(Core::C2DPoint(0, 0), widget);
}

}  // namespace GUI
}  // namespace Orchid
