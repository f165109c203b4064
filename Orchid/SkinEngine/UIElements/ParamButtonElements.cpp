/*
 * Turns five skin elements that act on one parameter into widgets: two toggle switches, a button
 * and two menus. Each Open pushes the element's font and colour, makes the widget on the skin
 * model's missing parameter, reads the control settings and binds the parameter the element names.
 * It then takes a placement from the images or the given size, publishes the pushed state and
 * hands the widget over. The matching GetRows describes the element's attributes. A failed step is
 * kept in the result but does not stop the later ones, so one load can report several problems.
 */
#include "Orchid/SkinEngine/UIElements/ParamButtonElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIParamButtons.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamDropDownLists.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/UIElements/WidgetPlacement.h"

#include <cstdio>
#include <memory>
#include <utility>

namespace Orchid {
namespace SkinEngine {

using namespace DataModel::GUIWidgets;

namespace {

// What a menu does with the positions of its parameter, beside the viewer settings that count them.
SAttributeRow const kMenuPositionsRow{"positions_count", EAttributeKind::kInteger, "the parameter's own",
                                      "a menu lists at most 1000 entries, spread over the positions; more positions "
                                      "are a warning",
                                      "how many entries the menu lists"};

// The groups every element here names: the control's and, after the element's own, the widget's.
SElementRows ButtonRows(std::vector<SAttributeRow> own, std::vector<SGroupUse> const& groups)
{
  SElementRows rows{std::move(own), ControlGroups("")};
  return rows.Add(groups).Add(WidgetGroups());
}

// Pushed publication and placement, the last two steps of every element here.
bool PublishAndPlace(CSkinUIElementsHandler& handler, Attributes const& attributes,
                     std::unique_ptr<GUI::ILightWidget> widget, CPushableWidgetState& state,
                     SPlacement const& placement)
{
  // Publishing comes first because state is part of the widget, which PlaceWidget takes over; the
  // reference must not be used after that. PlaceWidget stands left of the &&, so the widget is
  // placed even when publishing failed, and the failure still reaches the caller.
  const bool pushed = PublishPushed(attributes, state, handler);
  return PlaceWidget(handler, attributes, std::move(widget), placement) && pushed;
}

SPlacement InvisiblePlacement(CSkinUIElementsHandler& handler, Attributes const& attributes)
{
  // The size comes from the attributes alone, and reading it adds nothing to the result of Open.
  SPlacement placement;
  ReadInvisibleSize(attributes, placement, &handler);
  return placement;
}

SPlacement GraphicsPlacement(CPushableImageWidgetGraphics& graphics)
{
  // Call this after ReadStateImages: the size is that of the graphics, which have no pictures to
  // take it from earlier.
  SPlacement placement;
  placement.size = graphics.GetSize();
  return placement;
}

// A menu lists at most CDropDownListButtonAction::kMaxEntries of the positions the element asks
// for; the skin author hears of it at load.
void WarnOfMenuEntries(CSkinUIElementsHandler& handler, CDropDownListButtonAction const& list)
{
  // The menus call this before BindParam, while the list still works on the missing parameter, so
  // the count reflects what the attributes set.
  const int positions = list.GetControl().GetPositionsCount();
  if (positions <= CDropDownListButtonAction::kMaxEntries)
    return;
  // The fixed words and three integers of at most 11 characters each stay well below 160; snprintf
  // would cut a longer text, not overrun. With a limit of 1000, a count of 1500 is reported as
  // 1500 positions of which 1000 are listed, while a count of exactly 1000 passes in silence.
  char text[160];
  std::snprintf(text, sizeof text, ", %d positions are beyond %d menu entries, the menu lists %d of them", positions,
                CDropDownListButtonAction::kMaxEntries, CDropDownListButtonAction::kMaxEntries);
  WarnAtElement(handler, text);
}

}  // namespace

SElementRows CImageParamToggleSwitchHandler::GetRows() const
{
  return ButtonRows({}, StateImageGroups(kPushableImages));
}

bool CImageParamToggleSwitchHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  // The missing parameter stands in until BindParam, so the control has a parameter to work on
  // while its attributes are read.
  auto toggle = std::make_unique<CGUIImageParamToggleSwitch>(handler.GetSkinModel().GetMissingParam());
  bool result = ReadParamControlAttributes(handler, attributes, "", toggle->GetControl());
  BindParam(handler, toggle->GetControl(), attributes);
  // The call stands left of the && so that the images are read even after a control attribute
  // failed; the other way round they would be skipped.
  result = ReadStateImages(handler, attributes, toggle->GetSwitchGraphics()) && result;
  const SPlacement placement = GraphicsPlacement(toggle->GetSwitchGraphics());
  // Taken before the widget is moved. In one argument list the move could be evaluated before
  // toggle->GetState(), which would then go through a null pointer. The move passes on only the
  // pointer, so the widget stays at its address and the reference holds.
  CPushableWidgetState& state = toggle->GetState();
  return PublishAndPlace(handler, attributes, std::move(toggle), state, placement) && result;
}

SElementRows CInvisibleParamToggleSwitchHandler::GetRows() const
{
  return ButtonRows({}, {{&kInvisibleSizeGroup, ""}});
}

bool CInvisibleParamToggleSwitchHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto toggle = std::make_unique<CGUIInvisibleParamToggleSwitch>(handler.GetSkinModel().GetMissingParam());
  const bool result = ReadParamControlAttributes(handler, attributes, "", toggle->GetControl());
  BindParam(handler, toggle->GetControl(), attributes);
  const SPlacement placement = InvisiblePlacement(handler, attributes);
  CPushableWidgetState& state = toggle->GetState();
  return PublishAndPlace(handler, attributes, std::move(toggle), state, placement) && result;
}

SElementRows CInvisibleParamButtonHandler::GetRows() const
{
  return ButtonRows({kLoopRow}, {{&kInvisibleSizeGroup, ""}});
}

bool CInvisibleParamButtonHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto button = std::make_unique<CGUIInvisibleParamButton>(handler.GetSkinModel().GetMissingParam());
  BindParam(handler, button->GetControl(), attributes);
  // The button loops unless the attribute says "false"; leaving it out, or writing some other
  // word, keeps looping on.
  button->SetLoop(!kLoopRow.Is(attributes, "false"));
  const bool result = ReadParamControlAttributes(handler, attributes, "", button->GetControl());
  const SPlacement placement = InvisiblePlacement(handler, attributes);
  CPushableWidgetState& state = button->GetState();
  return PublishAndPlace(handler, attributes, std::move(button), state, placement) && result;
}

SElementRows CImageParamMenuButtonHandler::GetRows() const
{
  // ButtonRows takes a single list of groups, so the value format and the image groups are joined
  // into one here.
  std::vector<SGroupUse> groups{{&kValueFormatGroup, ""}};
  for (SGroupUse const& use : StateImageGroups(kPushableImages))
    groups.push_back(use);
  return ButtonRows({kMenuPositionsRow}, groups);
}

bool CImageParamMenuButtonHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto menu = std::make_unique<CGUIImageParamDropDownList>(handler.GetSkinModel().GetMissingParam());
  // A reference into the menu: the control and the entry texts are set up through it, while the
  // button's pictures go into separate graphics of the menu.
  CDropDownListButtonAction& list = menu->GetListAction();
  bool result = ReadParamControlAttributes(handler, attributes, "", list.GetControl());
  result = ReadValueTextAttributes(handler, attributes, list.GetEntryText().GetFormatter()) && result;
  WarnOfMenuEntries(handler, list);
  BindParam(handler, list.GetControl(), attributes);
  result = ReadStateImages(handler, attributes, menu->GetButtonGraphics()) && result;
  const SPlacement placement = GraphicsPlacement(menu->GetButtonGraphics());
  CPushableWidgetState& state = menu->GetState();
  return PublishAndPlace(handler, attributes, std::move(menu), state, placement) && result;
}

SElementRows CInvisibleParamMenuButtonHandler::GetRows() const
{
  return ButtonRows({kMenuPositionsRow}, {{&kValueFormatGroup, ""}, {&kInvisibleSizeGroup, ""}});
}

bool CInvisibleParamMenuButtonHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto menu = std::make_unique<CGUIInvisibleParamDropDownList>(handler.GetSkinModel().GetMissingParam());
  CDropDownListButtonAction& list = menu->GetListAction();
  bool result = ReadParamControlAttributes(handler, attributes, "", list.GetControl());
  result = ReadValueTextAttributes(handler, attributes, list.GetEntryText().GetFormatter()) && result;
  // The order is that of the image menu: attributes, warning, binding. A count taken after the
  // binding could be the parameter's own and no longer the one the element asked for.
  WarnOfMenuEntries(handler, list);
  BindParam(handler, list.GetControl(), attributes);
  const SPlacement placement = InvisiblePlacement(handler, attributes);
  // Reference first, move second, as for the other widgets, since menu is null once moved from.
  CPushableWidgetState& state = menu->GetState();
  return PublishAndPlace(handler, attributes, std::move(menu), state, placement) && result;
}

}  // namespace SkinEngine
}  // namespace Orchid
