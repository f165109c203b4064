// The placement step every element that builds a windowless widget ends with: inside its
// enclosing light widget, or in a native window of its own (an adapter), with the common widget
// attributes, its layout cell, its widget parent pair and its mouse sensitivity.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/CoreUtilities/2DRectangle.h"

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
};

// The widget goes to the owner skin UI, or to the adapter hosting it. True when the common
// attributes and the layout cell succeeded.
bool PlaceWidget(CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes,
                 std::unique_ptr<GUI::ILightWidget> widget, SPlacement const& placement);

}  // namespace SkinEngine
}  // namespace Orchid
