#include "Orchid/SkinEngine/UIElements/EditBoxElements.h"

#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/DataModel/GUIWidgets/GUISysStringEditBox.h"
#include "Orchid/GUI/Widgets/TextEditBoxBase.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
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

std::vector<SElementAttribute> EditBoxAttributes(std::vector<SElementAttribute> own)
{
  for (char const* name : {"background_color", "background_edit_color"})
    own.push_back({name, EAttributeKind::kColour});
  for (char const* name : {"show_edges", "change_on_type"})
    own.push_back({name, EAttributeKind::kWord});
  own.push_back({"width", EAttributeKind::kInteger});
  own.push_back({"height", EAttributeKind::kInteger});
  return ParamWidgetAttributes(own, {});
}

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
  const bool background = HasColour(attributes, "background_color");
  const COLORREF backgroundColour = ReadColourAttribute(attributes, "background_color", 0);
  if (background)
    box->SetBackgroundColor(Graphics::CRGBColor::FromColorRef(backgroundColour));
  // While typing: the edit colour, else the background colour, else the box's own.
  if (HasColour(attributes, "background_edit_color"))
    box->SetTextBackgroundColor(
        Graphics::CRGBColor::FromColorRef(ReadColourAttribute(attributes, "background_edit_color", 0)));
  else if (background)
    box->SetTextBackgroundColor(Graphics::CRGBColor::FromColorRef(backgroundColour));
  box->SetClientEdge(!AttributeEquals(attributes, "show_edges", "false"));
  box->SetFont(handler.GetCurrentFont());
  box->SetUpdateTextOnChange(AttributeEquals(attributes, "change_on_type", "true"));
  const bool common = ReadWidgetAttributes(*box, handler, attributes);
  const Core::C2DSize size(ReadExtentAttribute(&handler, attributes, "width", 100),
                           ReadExtentAttribute(&handler, attributes, "height", 20));
  box->SetSize(size);
  return PlaceNativeWidget(false, false, handler, std::move(box), attributes, size) && common;
}

std::vector<SElementAttribute> CTextEditBoxHandler::GetAttributes() const
{
  return EditBoxAttributes({{"string_id", EAttributeKind::kIdentifier}});
}

bool CTextEditBoxHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto box = std::make_unique<CGUISysStringEditBox>(handler.GetSkinModel().GetMissingString());
  DataModel::Controls::CStringControl& control = box->GetStringControl();
  BindString(handler, control, attributes);
  const bool result = SetUpEditBox(handler, std::move(box), attributes);
  handler.GetOwner().AddCaptureSource(&control);
  return result;
}

std::vector<SElementAttribute> CParamTextEditBoxHandler::GetAttributes() const
{
  return EditBoxAttributes({{"param_id", EAttributeKind::kIdentifier},
                            {"value_format", EAttributeKind::kText},
                            {"content", EAttributeKind::kText},
                            {"value_suffix", EAttributeKind::kWord},
                            {"significant_digits", EAttributeKind::kInteger}});
}

bool CParamTextEditBoxHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto box = std::make_unique<CGUISysParamTextEditBox>(handler.GetSkinModel().GetMissingParam());
  auto& control = box->GetTextControl();
  BindParam(handler, control, attributes);
  ReadValueTextAttributes(handler, attributes, control.GetFormatter());
  const bool result = SetUpEditBox(handler, std::move(box), attributes);
  handler.GetOwner().AddCaptureSource(&control);
  return result;
}

}  // namespace SkinEngine
}  // namespace Orchid
