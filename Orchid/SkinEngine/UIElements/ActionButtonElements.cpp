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

std::vector<SElementAttribute> ActionAttributes()
{
  return {{"action", EAttributeKind::kIdentifier}, {"action_id", EAttributeKind::kIdentifier}};
}

}  // namespace

std::vector<SElementAttribute> CImageActionButtonHandler::GetAttributes() const
{
  return ParamWidgetAttributes(ActionAttributes(), {StateImageAttributes("image", nullptr, 5)});
}

bool CImageActionButtonHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto button = std::make_unique<CGUIImageActionButton>(handler.GetSkinModel().GetMissingAction());
  BindAction(handler, button->GetAction(), attributes);
  bool result = ReadStateImages(handler, attributes, button->GetButtonGraphics());
  result = PublishPushed(attributes, button->GetState(), handler) && result;
  SPlacement placement;
  placement.size = button->GetButtonGraphics().GetSize();
  return PlaceWidget(handler, attributes, std::move(button), placement) && result;
}

std::vector<SElementAttribute> CInvisibleActionButtonHandler::GetAttributes() const
{
  return ParamWidgetAttributes(ActionAttributes(),
                               {{{"width", EAttributeKind::kInteger}, {"height", EAttributeKind::kInteger}}});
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
