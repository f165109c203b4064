// The layout cells of skin elements: attaching a new cell to the current parent cell with its
// layout options, the attributes every group cell reads and publishes (margins, internal
// alignment, display, size, offset; a group's layout type and spacing), and the cells that
// place a native or a windowless widget.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/CoreUtilities/2DRectangle.h"
#include "Orchid/SkinEngine/Parser/AttributeRows.h"

#include <memory>

namespace Orchid {
namespace GUI {
class CLightWidgetAdapter;
class CLightWidgetLayoutCell;
class CWidgetLayoutCell;
class ICreatableWidget;
class ILightWidget;
class IWidget;
}  // namespace GUI
namespace Layout {
class CGroupLayoutCell;
class IGroupLayoutCell;
}  // namespace Layout
namespace SkinEngine {

class CSkinUIElementsHandler;
using Attributes = Containers::IConstNamedAttributes;

// What every cell reads (ReadCellSpacing, ReadLayoutCellAttributes), what a group cell reads
// besides (ReadGroupCellAttributes), and the layout type of a cell that takes it from the skin.
extern SAttributeGroup const kCellGroup;
extern SAttributeGroup const kGroupCellGroup;
extern SAttributeRow const kLayoutTypeRow;
extern SAttributeGroup const kLayoutTypeGroup;
extern SAttributeRow const kSpacingRow;

// Adds cell to the current parent cell (owned) with layout options from the attributes, hands
// it to the owner skin UI as a root cell when that parent is the root state's, and pushes it as
// the parent cell in every case. The options reader's answer (true without parent).
bool CreateLayoutOptions(CSkinUIElementsHandler& handler, Layout::IGroupLayoutCell* cell, Attributes const& attributes);

// internal_h_align, internal_v_align, display, h_offset, v_offset; publishes "<id>.h_margin",
// v_margin, internal_h_align, internal_v_align, display, width, height, h_offset, v_offset.
bool ReadLayoutCellAttributes(Layout::IGroupLayoutCell& cell, CSkinUIElementsHandler& handler,
                              Attributes const& attributes);
// The above, then "<id>.layout_type" and "<id>.spacing".
bool ReadGroupCellAttributes(CSkinUIElementsHandler& handler, Layout::CGroupLayoutCell& cell,
                             Attributes const& attributes);

// "margin", "h_margin", "v_margin" (default the margin) and "spacing" of a cell.
struct SCellSpacing
{
  int hMargin;
  int vMargin;
  int spacing;
};
SCellSpacing ReadCellSpacing(Attributes const& attributes);
// "layout_type": "row" 0, "layer_stack" 2, anything else 1.
int ReadLayoutType(Attributes const& attributes);

// The cell that places widget, attached and pushed as the parent cell; publishes "<id>.visible".
// Null when a publication failed (the cell stays attached and pushed).
GUI::CWidgetLayoutCell* CreateLayoutCellFromAttributes(Attributes const& attributes, CSkinUIElementsHandler& handler,
                                                       GUI::IWidget* widget, Core::C2DSize const& size, bool widthUnset,
                                                       bool heightUnset, bool applySize);
GUI::CLightWidgetLayoutCell* CreateLightLayoutCellFromAttributes(CSkinUIElementsHandler& handler,
                                                                 GUI::ILightWidget* widget,
                                                                 Attributes const& attributes,
                                                                 Core::C2DSize const& size, bool widthUnset,
                                                                 bool heightUnset, bool applySize);

// A native widget's hand-over to the owner skin UI, its cell, its open command and its widget
// parent pair; whether a cell was made.
bool PlaceNativeWidget(bool heightUnset, bool widthUnset, CSkinUIElementsHandler& handler,
                       std::unique_ptr<GUI::ICreatableWidget> widget, Attributes const& attributes,
                       Core::C2DSize const& size);
// The same for the native window that hosts a windowless widget; the adapter was handed over
// already, and the pushed pair carries the hosted widget.
bool PlaceAdaptedWidget(GUI::CLightWidgetAdapter* adapter, bool applySize, CSkinUIElementsHandler& handler,
                        Attributes const& attributes, Core::C2DSize const& size, bool widthUnset, bool heightUnset);

}  // namespace SkinEngine
}  // namespace Orchid
