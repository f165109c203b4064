// The placement step every element that builds a windowless widget ends with: inside its
// enclosing light widget, or in a native window of its own (an adapter), with the common widget
// attributes, its layout cell, its widget parent pair and its mouse sensitivity.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/CoreUtilities/2DRectangle.h"

#include <functional>
#include <memory>

namespace Orchid {
namespace GUI {
class ILightWidget;
}
namespace SkinEngine {

class CSkinUIElementsHandler;

struct SPlacement
{
  // true: mouse input unless "mouse_sensitive" is "false"; false: only when it is "true".
  bool mouseDefault = true;
  Core::C2DSize size;
  bool widthUnset = false;
  bool heightUnset = false;
  bool applySize = true;
  // Units of work (CSkinParser::ChargeWork) the widget costs beyond kWidgetUnits.
  long long extraUnits = 0;
  // For a widget that draws its whole area: the units of the area it is laid out to, charged
  // again once the page is laid out where the layout may stretch it (a side unset).
  std::function<long long(Core::C2DSize const&)> drawnUnits;
};

// What building, laying out and painting one widget costs of a run's work budget, and one more
// unit for so many pixels of a widget that draws its whole area itself (graphs, grids, scales).
constexpr long long kWidgetUnits = 32;
constexpr long long kDrawnPixelsPerUnit = 80;
// The units of drawing an area of that size, the area taken at most as large as the largest page.
long long DrawnAreaUnits(Core::C2DSize const& size);

// The widget goes to the owner skin UI, or to the adapter hosting it, and its units of work are
// charged to the run. True when the common attributes and the layout cell succeeded and the
// work budget held.
bool PlaceWidget(CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes,
                 std::unique_ptr<GUI::ILightWidget> widget, SPlacement const& placement);

}  // namespace SkinEngine
}  // namespace Orchid
