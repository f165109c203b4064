/*
 * Builds native edit boxes bound to a model string or parameter. Each Open pushes the element's
 * font and colour, creates the box on a missing-object placeholder, binds its control, then gives
 * the box to SetUpEditBox, which applies the shared look, reads the size and places it. The font
 * and colour must be pushed first, because SetUpEditBox reads the current ones from the handler.
 * Both then register the control with the owner skin UI as a capture source.
 */
#include "Orchid/SkinEngine/UIElements/EditBoxElements.h"

#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/DataModel/GUIWidgets/GUISysStringEditBox.h"
#include "Orchid/GUI/Widgets/TextEditBoxBase.h"
#include "Orchid/SkinEngine/UIElements/ElementAttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/LayoutCells.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"

#include <cstring>
#include <memory>
#include <utility>

namespace Orchid {
namespace SkinEngine {

using namespace DataModel::GUIWidgets;

namespace {

using K = EAttributeKind;

char const kExtentLimits[] = "-32767 to 32767, beyond is a warning and the nearer end";

SAttributeRow const kBackgroundColorRow{"background_color", K::kColour, "the box's own",
                                        "\"#RRGGBB\"; without '#' the default", "the colour behind the text"};
SAttributeRow const kBackgroundEditColorRow{"background_edit_color", K::kColour, "background_color",
                                            "\"#RRGGBB\"; without '#' the default",
                                            "the colour behind the text while it is typed"};
SAttributeRow const kShowEdgesRow{"show_edges", K::kWord, "true", "false", "false draws the box without its edge"};
SAttributeRow const kChangeOnTypeRow{"change_on_type", K::kWord, "false", "true",
                                     "true sets the value at every key typed, not only when the text is done"};
SAttributeRow const kBoxWidthRow{"width", K::kInteger, "100", kExtentLimits, "the width of the box"};
SAttributeRow const kBoxHeightRow{"height", K::kInteger, "20", kExtentLimits, "the height of the box"};
SAttributeRow const* const kEditBoxRows[] = {
    &kBackgroundColorRow, &kBackgroundEditColorRow, &kShowEdgesRow, &kChangeOnTypeRow, &kBoxWidthRow, &kBoxHeightRow};
SAttributeGroup const kEditBoxGroup =
    MakeAttributeGroup("edit box", "The look and the size of a box the text is typed in.", kEditBoxRows);

// own, the groups, the box's, then those of a widget with a window of its own.
SElementRows EditBoxRows(std::vector<SAttributeRow> own, std::vector<SGroupUse> const& groups)
{
  SElementRows rows{std::move(own), groups};
  return rows.Add({{&kEditBoxGroup, ""}}).Add(NativeWidgetGroups());
}

// Tells a given colour from none, by the same '#' test that ReadColourAttribute uses. The value
// alone could not: "#000000" reads as 0, which is also the fallback passed below.
bool HasColour(Attributes const& attributes, char const* name)
{
  char const* text = attributes.GetAttribute(name);
  return text && std::strchr(text, '#');
}

}  // namespace

bool SetUpEditBox(CSkinUIElementsHandler& handler, std::unique_ptr<GUI::Widgets::CTextEditBoxBase> box,
                  Attributes const& attributes)
{
  box->SetTextColor(Graphics::CRGBColor::FromColorRef(handler.GetCurrentTextColour()));
  const bool background = HasColour(attributes, kBackgroundColorRow.name);
  const COLORREF backgroundColour = ReadColourAttribute(attributes, kBackgroundColorRow.name, 0);
  if (background)
    box->SetBackgroundColor(Graphics::CRGBColor::FromColorRef(backgroundColour));
  // While typing: the edit colour, else the background colour, else the box's own.
  if (HasColour(attributes, kBackgroundEditColorRow.name))
    box->SetTextBackgroundColor(
        Graphics::CRGBColor::FromColorRef(ReadColourAttribute(attributes, kBackgroundEditColorRow.name, 0)));
  else if (background)
    box->SetTextBackgroundColor(Graphics::CRGBColor::FromColorRef(backgroundColour));
  // A missing attribute or another word keeps the edge.
  box->SetClientEdge(!kShowEdgesRow.Is(attributes, "false"));
  box->SetFont(handler.GetCurrentFont());
  box->SetUpdateTextOnChange(kChangeOnTypeRow.Is(attributes, "true"));
  // Kept for the return value instead of returning early, so the box is sized and placed even when
  // a common attribute failed.
  const bool common = ReadWidgetAttributes(*box, handler, attributes);
  // With neither attribute given the box is 100 by 20; the same size goes to the box and to its
  // layout cell.
  const Core::C2DSize size(ReadExtentAttribute(&handler, attributes, kBoxWidthRow.name, 100),
                           ReadExtentAttribute(&handler, attributes, kBoxHeightRow.name, 20));
  box->SetSize(size);
  return PlaceNativeWidget(false, false, handler, std::move(box), attributes, size) && common;
}

SElementRows CTextEditBoxHandler::GetRows() const { return EditBoxRows({kStringIdRow}, {}); }

bool CTextEditBoxHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto box = std::make_unique<CGUISysStringEditBox>(handler.GetSkinModel().GetMissingString());
  // The reference is taken while box still owns the widget; after the move below box is null, yet
  // the control is still needed for AddCaptureSource.
  DataModel::Controls::CStringControl& control = box->GetStringControl();
  BindString(handler, control, attributes);
  const bool result = SetUpEditBox(handler, std::move(box), attributes);
  handler.GetOwner().AddCaptureSource(&control);
  return result;
}

SElementRows CParamTextEditBoxHandler::GetRows() const
{
  return EditBoxRows({kParamIdRow}, {{&kValueFormatGroup, ""}});
}

bool CParamTextEditBoxHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto box = std::make_unique<CGUISysParamTextEditBox>(handler.GetSkinModel().GetMissingParam());
  // Same order as in CTextEditBoxHandler::Open: the control is reached before box is moved from.
  auto& control = box->GetTextControl();
  BindParam(handler, control, attributes);
  // The formatter belongs to the control, so its text format is set before the box is handed over.
  ReadValueTextAttributes(handler, attributes, control.GetFormatter());
  const bool result = SetUpEditBox(handler, std::move(box), attributes);
  handler.GetOwner().AddCaptureSource(&control);
  return result;
}

}  // namespace SkinEngine
}  // namespace Orchid
