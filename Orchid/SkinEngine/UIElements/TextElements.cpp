#include "Orchid/SkinEngine/UIElements/TextElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIParamTextControl.h"
#include "Orchid/DataModel/GUIWidgets/GUISysTooltips.h"
#include "Orchid/DataModel/GUIWidgets/GUITextWidgets.h"
#include "Orchid/GUI/LightWidgets/TextLightWidget.h"
#include "Orchid/GUI/Tooltip.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/TextDrawer.h"
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelAttributeLists.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/LayoutElements.h"
#include "Orchid/SkinEngine/UIElements/ViewerElementReaders.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/Window/ISkinUI.h"

#include <memory>
#include <utility>

namespace Orchid {
namespace SkinEngine {

namespace {

using namespace DataModel::GUIWidgets;
using K = EAttributeKind;

std::vector<SElementAttribute> TextAttributes()
{
  return {{"multiline", K::kWord}, {"word_break", K::kWord}, {"text_h_align", K::kWord}, {"text_v_align", K::kWord}};
}

std::vector<SElementAttribute> TooltipAttributes()
{
  std::vector<SElementAttribute> all = {{"tip_style", K::kWord},       {"background_color", K::kColour},
                                        {"text_color", K::kColour},    {"delay_ms", K::kInteger},
                                        {"show_time_ms", K::kInteger}, {"show_on_click", K::kWord}};
  for (auto const& font : FontAndColourAttributes())
    if (font.name != "text_color")
      all.push_back(font);
  return all;
}

// The text's size: "width" and "height" where given, the measured text elsewhere (without a
// width the text keeps to one line's breaks); the drawer re-measures itself along the unset
// dimensions.
struct STextSize
{
  Core::C2DSize size;
  bool widthGiven;
};

STextSize SizeText(Attributes const& attributes, Graphics::CTextDrawer& drawer, char const* text)
{
  const int width = ReadIntAttribute(attributes, "width", -1);
  const int height = ReadIntAttribute(attributes, "height", -1);
  if (width == -1) {
    Graphics::CTextOptions options = drawer.GetTextOptions();
    options.flags &= static_cast<unsigned char>(~Graphics::CTextOptions::kWordWrap);
    drawer.SetTextOptions(options);
  }
  const Core::C2DSize measured =
      Graphics::MeasureText(text, drawer.GetTextOptions(), width == -1 ? 0 : width, &drawer.GetFont());
  STextSize result{Core::C2DSize(width == -1 ? measured.width : width, height == -1 ? measured.height : height),
                   width != -1};
  drawer.SetSize(result.size);
  drawer.SetAutoSize(width == -1, height == -1);
  return result;
}

SPlacement TextPlacement(Core::C2DSize const& size, bool mouseDefault, bool applySize)
{
  SPlacement placement;
  placement.mouseDefault = mouseDefault;
  placement.size = size;
  placement.widthUnset = false;
  placement.heightUnset = false;
  placement.applySize = applySize;
  return placement;
}

int ReadDelay(Attributes const& attributes, char const* name)
{
  const int delay = ReadIntAttribute(attributes, name, -1);
  return delay < -1 ? -1 : delay;
}

}  // namespace

bool ReadTextAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes, Graphics::CTextDrawer& drawer)
{
  drawer.SetFont(Graphics::CFont(handler.GetCurrentFont()));
  drawer.SetColor(CurrentTextColour(handler));
  drawer.SetTransparent(true);
  unsigned char flags = AttributeEquals(attributes, "multiline", "true") ? 0 : Graphics::CTextOptions::kSingleLine;
  if (AttributeEquals(attributes, "word_break", "true"))
    flags |= Graphics::CTextOptions::kWordWrap;
  const int horizontal = AttributeEquals(attributes, "text_h_align", "left")    ? 0
                         : AttributeEquals(attributes, "text_h_align", "right") ? 2
                                                                                : 1;
  const int vertical = AttributeEquals(attributes, "text_v_align", "top")      ? 0
                       : AttributeEquals(attributes, "text_v_align", "bottom") ? 2
                                                                               : 1;
  drawer.SetTextOptions(Graphics::CTextOptions(flags, vertical, horizontal));
  return true;
}

void ReadTooltipAttributes(CSkinUIElementsHandler& handler, GUI::Widgets::CTooltipBase& tooltip,
                           Attributes const& attributes)
{
  tooltip.SetBackgroundColor(
      ReadColour(attributes, "background_color", Graphics::CRGBColor::FromColorRef(GetSysColor(COLOR_INFOBK))));
  tooltip.SetTextColor(
      ReadColour(attributes, "text_color", Graphics::CRGBColor::FromColorRef(GetSysColor(COLOR_INFOTEXT))));
  tooltip.SetInitialDelay(ReadDelay(attributes, "delay_ms"));
  tooltip.SetAutoPopDelay(ReadDelay(attributes, "show_time_ms"));
  tooltip.SetShowOnClick(AttributeEquals(attributes, "show_on_click", "true"));
  std::unique_ptr<Graphics::IFont> font(handler.GetDefaultTooltipFont().Clone());
  ReadFontAttributes(*font, attributes);
  tooltip.SetFont(*font);
}

// ---- TEXT

std::vector<SElementAttribute> CTextHandler::GetAttributes() const
{
  return WidgetElementAttributesOf({{{"string_id", K::kIdentifier}, {"value", K::kText}}, TextAttributes()});
}

bool CTextHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  std::unique_ptr<GUI::ILightWidget> widget;
  Graphics::CTextDrawer* drawer = nullptr;
  char const* text = nullptr;
  if (attributes.GetAttribute("string_id")) {
    auto viewer = std::make_unique<CGUIStringViewer>(handler.GetSkinModel().GetMissingString());
    BindConstString(handler, viewer->GetStringViewer(), attributes);
    drawer = &viewer->GetTextDrawer();
    text = viewer->GetStringViewer().GetValue();
    widget = std::move(viewer);
  } else {
    auto label = std::make_unique<GUI::LightWidgets::CTextLightWidget>(true);
    char const* value = attributes.GetAttribute("value");
    label->GetText().SetValue(value ? value : "");
    drawer = &label->GetDrawer();
    text = label->GetText().GetValue();
    widget = std::move(label);
  }
  ReadTextAttributes(handler, attributes, *drawer);
  const STextSize size = SizeText(attributes, *drawer, text);
  return PlaceWidget(handler, attributes, std::move(widget), TextPlacement(size.size, false, true));
}

// ---- TEXT_FIELD

std::vector<SElementAttribute> CTextFieldHandler::GetAttributes() const
{
  return WidgetElementAttributesOf({{{"string_id", K::kIdentifier}}, TextAttributes()});
}

bool CTextFieldHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto field = std::make_unique<CGUIStringEditableViewer>(handler.GetSkinModel().GetMissingString());
  BindString(handler, field->GetStringControl(), attributes);
  Graphics::CTextDrawer& drawer = field->GetTextDrawer();
  ReadTextAttributes(handler, attributes, drawer);
  const STextSize size = SizeText(attributes, drawer, field->GetStringControl().GetValue());
  DataModel::Controls::CStringControl& control = field->GetStringControl();
  const bool placed = PlaceWidget(handler, attributes, std::move(field), TextPlacement(size.size, true, true));
  handler.GetOwner().AddCaptureSource(&control);
  return placed;
}

// ---- PARAM_TEXT

std::vector<SElementAttribute> CParamTextHandler::GetAttributes() const
{
  return WidgetElementAttributesOf({{{"param_id", K::kIdentifier}}, TextAttributes(), ValueFormatAttributes()});
}

bool CParamTextHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto widget = std::make_unique<CGUIParamTextWidget>(handler.GetSkinModel().GetMissingParam());
  BindConstParam(handler, widget->GetTextViewer(), attributes);
  Graphics::CTextDrawer& drawer = widget->GetTextDrawer();
  bool result = ReadTextAttributes(handler, attributes, drawer);
  result = ParseValueFormat(handler.GetModelFactory(), widget->GetTextViewer().GetFormatter(), attributes) && result;
  widget->GetTextViewer().Update();
  const STextSize size = SizeText(attributes, drawer, widget->GetTextViewer().GetValue());
  return PlaceWidget(handler, attributes, std::move(widget), TextPlacement(size.size, false, size.widthGiven)) &&
         result;
}

// ---- PARAM_TEXT_CONTROL

std::vector<SElementAttribute> CParamTextControlHandler::GetAttributes() const
{
  return WidgetElementAttributesOf({{{"param_id", K::kIdentifier}},
                                    TextAttributes(),
                                    ValueFormatAttributes(),
                                    {{"text_color_disabled", K::kColour},
                                     {"text_color_hover", K::kColour},
                                     {"text_color_focus", K::kColour},
                                     {"text_color_pushed", K::kColour},
                                     {"pixel_range", K::kInteger},
                                     {"orientation", K::kWord},
                                     {"fine_ratio", K::kInteger}},
                                    ViewerConfigAttributes("")});
}

bool CParamTextControlHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto widget = std::make_unique<CGUIParamTextControl>(handler.GetSkinModel().GetMissingParam(), true);
  BindParam(handler, widget->GetControl(), attributes);
  BindConstParam(handler, widget->GetTextViewer(), attributes);
  CTextControlGraphics& graphics = widget->GetTextGraphics();
  Graphics::CTextDrawer& drawer = graphics.GetTextDrawer();
  bool result = ReadTextAttributes(handler, attributes, drawer);
  result = ParseValueFormat(handler.GetModelFactory(), widget->GetTextViewer().GetFormatter(), attributes) && result;
  widget->GetTextViewer().Update();
  const STextSize size = SizeText(attributes, drawer, widget->GetTextViewer().GetValue());

  // States: 0 disabled, 1 normal, 2 focus, 3 hover, 4 pushed; each missing colour follows the
  // one before it in this order.
  const Graphics::CRGBColor normal = CurrentTextColour(handler);
  const Graphics::CRGBColor hover = ReadColour(attributes, "text_color_hover", normal);
  const Graphics::CRGBColor focus = ReadColour(attributes, "text_color_focus", hover);
  graphics.SetStateTextColor(1, normal);
  graphics.SetStateTextColor(0, ReadColour(attributes, "text_color_disabled", normal));
  graphics.SetStateTextColor(3, hover);
  graphics.SetStateTextColor(2, focus);
  graphics.SetStateTextColor(4, ReadColour(attributes, "text_color_pushed", focus));

  const int pixels = ReadIntAttribute(attributes, "pixel_range", -1);
  if (pixels != -1)
    widget->SetPixelRange(pixels);
  widget->SetHorizontalDrag(AttributeEquals(attributes, "orientation", "horizontal"));
  result = ReadParamControlAttributes(handler, attributes, "", widget->GetControl()) && result;
  return PlaceWidget(handler, attributes, std::move(widget), TextPlacement(size.size, true, size.widthGiven)) && result;
}

// ---- TOOLTIP, PARAM_TOOLTIP

std::vector<SElementAttribute> CTooltipHandler::GetAttributes() const
{
  std::vector<SElementAttribute> all = {{"string_id", K::kIdentifier}, {"text", K::kText}};
  for (auto const& attribute : TooltipAttributes())
    all.push_back(attribute);
  return all;
}

bool CTooltipHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  const int style = AttributeEquals(attributes, "tip_style", "balloon") ? GUI::Widgets::CTooltipBase::kBalloon
                                                                        : GUI::Widgets::CTooltipBase::kPlain;
  std::unique_ptr<GUI::Widgets::CTooltipBase> owned;
  if (attributes.GetAttribute("string_id")) {
    auto tip = std::make_unique<CGUISysStringTooltip>(handler.GetSkinModel().GetMissingString());
    BindConstString(handler, tip->GetStringViewer(), attributes);
    owned = std::move(tip);
  } else {
    auto tip = std::make_unique<GUI::Widgets::CTooltip>(style);
    char const* text = attributes.GetAttribute("text");
    tip->SetText(text ? text : "");
    owned = std::move(tip);
  }
  GUI::Widgets::CTooltipBase* tooltip = owned.get();
  handler.GetOwner().AddWidget(std::move(owned));
  ReadTooltipAttributes(handler, *tooltip, attributes);
  handler.QueueWindowOpen(tooltip);
  return true;
}

std::vector<SElementAttribute> CParamTooltipHandler::GetAttributes() const
{
  std::vector<SElementAttribute> all = {{"param_id", K::kIdentifier}};
  for (auto const& group : {TooltipAttributes(), ValueFormatAttributes()})
    all.insert(all.end(), group.begin(), group.end());
  return all;
}

bool CParamTooltipHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  const bool balloon = AttributeEquals(attributes, "tip_style", "balloon");
  auto owned = std::make_unique<CGUISysParamTooltip>(handler.GetSkinModel().GetMissingParam(), balloon);
  CGUISysParamTooltip* tooltip = owned.get();
  BindConstParam(handler, tooltip->GetTextViewer(), attributes);
  handler.GetOwner().AddWidget(std::move(owned));
  ReadTooltipAttributes(handler, *tooltip, attributes);
  const bool result = ParseValueFormat(handler.GetModelFactory(), tooltip->GetTextViewer().GetFormatter(), attributes);
  handler.QueueWindowOpen(tooltip);
  return result;
}

}  // namespace SkinEngine
}  // namespace Orchid
