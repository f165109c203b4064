/*
 * Builds the two buttons that run a model action on a click. Both Open methods take the same path:
 * push the element's font and colour, create the button on the model's missing-action placeholder,
 * bind it to the named action, publish the pushed state and hand the button to PlaceWidget. They
 * differ in where the size comes from: the loaded state images or the element's own size
 * attributes.
 */
#include "Orchid/SkinEngine/UIElements/ActionButtonElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIActionButtons.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"

#include <memory>
#include <utility>

namespace Orchid {
namespace SkinEngine {

using namespace DataModel::GUIWidgets;

namespace {

// BindAction's rows.
std::vector<SAttributeRow> ActionRows() { return {kActionRow, kActionIdRow}; }

}  // namespace

SElementRows CImageActionButtonHandler::GetRows() const
{
  SElementRows rows{ActionRows(), StateImageGroups(kPushableImages)};
  return rows.Add(WidgetGroups());
}

bool CImageActionButtonHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto button = std::make_unique<CGUIImageActionButton>(handler.GetSkinModel().GetMissingAction());
  BindAction(handler, button->GetAction(), attributes);
  bool result = ReadStateImages(handler, attributes, button->GetButtonGraphics());
  // The call stands first, so the pushed state is published even when an image failed to load.
  result = PublishPushed(attributes, button->GetState(), handler) && result;
  SPlacement placement;
  // Known only once ReadStateImages has filled the graphics.
  placement.size = button->GetButtonGraphics().GetSize();
  // PlaceWidget runs whatever result holds: after a failed image the button is still placed, and
  // Open reports the failure.
  return PlaceWidget(handler, attributes, std::move(button), placement) && result;
}

SElementRows CInvisibleActionButtonHandler::GetRows() const
{
  SElementRows rows{ActionRows(), {{&kInvisibleSizeGroup, ""}}};
  return rows.Add(WidgetGroups());
}

bool CInvisibleActionButtonHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto button = std::make_unique<CGUIInvisibleActionButton>(handler.GetSkinModel().GetMissingAction());
  BindAction(handler, button->GetAction(), attributes);
  SPlacement placement;
  ReadInvisibleSize(attributes, placement, &handler);
  const bool pushed = PublishPushed(attributes, button->GetState(), handler);
  return PlaceWidget(handler, attributes, std::move(button), placement) && pushed;
}

}  // namespace SkinEngine
}  // namespace Orchid
