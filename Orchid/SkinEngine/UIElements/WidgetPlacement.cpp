/*
 * Ends the building of a windowless widget by choosing between two hosts. With a light parent, in
 * light mode and without the system widget attribute, the widget becomes a child of that parent;
 * otherwise a new adapter hosts it. Both paths hand ownership over before the mouse setting and
 * the work accounting, which still use the widget through a raw pointer.
 */
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"

#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"
#include "Orchid/GUI/LightWidgets/LightWidgetLayoutCell.h"
#include "Orchid/SkinEngine/UIElements/LayoutCells.h"
#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/Window/GUISkinWindow.h"
#include "Orchid/SkinEngine/Window/ISkinUI.h"

#include <algorithm>
#include <utility>

namespace Orchid {
namespace SkinEngine {

bool PlaceWidget(CSkinUIElementsHandler& handler, Containers::IConstNamedAttributes const& attributes,
                 std::unique_ptr<GUI::ILightWidget> owned, SPlacement const& placement)
{
  // Taken first, since either branch empties owned.
  GUI::ILightWidget* widget = owned.get();
  GUI::ILightWidget* parent = handler.GetCurrentLightParent();
  const bool light = parent && handler.IsLightMode() && !kSystemWidgetRow.Is(attributes, "true");
  bool result = false;
  if (light) {
    const bool common = ReadLightWidgetAttributes(*widget, handler, attributes);
    const bool cell =
        CreateLightLayoutCellFromAttributes(handler, widget, attributes, placement.size, placement.widthUnset,
                                            placement.heightUnset, placement.applySize) != nullptr;
    parent->AddChild(widget, 0);
    handler.GetOwner().AddLightWidget(std::move(owned));
    handler.PushWidgetParent(nullptr, widget);
    result = common && cell;
  } else {
    // The adapter owns the widget it hosts.
    auto* adapter = new GUI::CLightWidgetAdapter(owned.release());
    handler.GetOwner().AddWidget(std::unique_ptr<GUI::ICreatableWidget>(adapter));
    const bool common = ReadWidgetAttributes(*adapter, handler, attributes);
    const bool cell = PlaceAdaptedWidget(adapter, placement.applySize, handler, attributes, placement.size,
                                         placement.widthUnset, placement.heightUnset);
    result = common && cell;
  }
  // An absent or unrecognised value keeps the default: only "false" turns a true default off, only
  // "true" turns a false one on.
  const bool sensitive =
      placement.mouseDefault ? !kMouseSensitiveRow.Is(attributes, "false") : kMouseSensitiveRow.Is(attributes, "true");
  widget->SetHitTestable(sensitive);
  if (placement.drawnUnits && (placement.widthUnset || placement.heightUnset)) {
    // Copied because the callback may outlive placement. It returns only the difference: an area
    // of 50 units with 10 already charged gives 40.
    const auto units = placement.drawnUnits;
    const long long charged = placement.extraUnits;
    handler.GetParser().NoteLaidOutWork([widget, units, charged] { return units(widget->GetSize()) - charged; });
  }
  // ChargeWork stands first so that a widget whose attributes or cell failed is still charged.
  return handler.GetParser().ChargeWork(kWidgetUnits + placement.extraUnits) && result;
}

long long DrawnAreaUnits(Core::C2DSize const& size)
{
  // Clamped before multiplying, as two negative sides would give a positive area. Below the page
  // cap, 100 x 40 is 4000 pixels, so 50 units; under 80 pixels the division gives 0.
  const long long width = std::max<long long>(size.width, 0);
  const long long height = std::max<long long>(size.height, 0);
  return std::min(width * height, CGUISkinWindow::kMaxPagePixels) / kDrawnPixelsPerUnit;
}

}  // namespace SkinEngine
}  // namespace Orchid
