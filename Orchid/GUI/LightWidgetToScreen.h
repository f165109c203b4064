// Screen positions of windowless widgets, through the native widget that hosts them.
#pragma once

#include "Orchid/CoreUtilities/2DPoint.h"

namespace Orchid {
namespace GUI {

class ILightWidget;

// The point, given in the light widget's coordinates, in screen coordinates; unchanged when
// the widget has no host.
Core::C2DPoint LightWidgetToScreen(Core::C2DPoint const& point, ILightWidget& widget);
Core::C2DPoint LightWidgetScreenPosition(ILightWidget& widget);

}  // namespace GUI
}  // namespace Orchid
