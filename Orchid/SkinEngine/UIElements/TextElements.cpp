/*
 * Opens the text elements and the tooltip elements of a skin. The text handlers follow one path:
 * push the element's font and colour, create the widget, bind it to its string or parameter, set
 * up the drawer, measure the text and place the widget. That order matters, because the measured
 * size depends on the bound text, the font and the layout flags. The tooltip handlers take no
 * place in the layout: they hand the tip to the owner, set its look and queue its window for
 * opening. The GetRows methods describe what the Open methods read, so the two must change
 * together.
 */
#include "Orchid/SkinEngine/UIElements/TextElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIParamTextControl.h"
#include "Orchid/DataModel/GUIWidgets/GUISysTooltips.h"
#include "Orchid/DataModel/GUIWidgets/GUITextWidgets.h"
#include "Orchid/GUI/LightWidgets/TextLightWidget.h"
#include "Orchid/GUI/Tooltip.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/TextDrawer.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/UIElements/StateImages.h"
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

SAttributeRow const kMultilineRow{"multiline", K::kWord, "false", "true",
                                  "true lets the text run over several lines; else it keeps to one"};
SAttributeRow const kWordBreakRow{"word_break", K::kWord, "false", "true",
                                  "breaks the lines between words to fit the width (with a width given)"};
SAttributeRow const kTextHAlignRow{"text_h_align", K::kWord, "center", "left, right; any other word is center",
                                   "where the text lies across the widget"};
SAttributeRow const kTextVAlignRow{"text_v_align", K::kWord, "center", "top, bottom; any other word is center",
                                   "where the text lies down the widget"};
SAttributeRow const* const kTextRows[] = {&kMultilineRow, &kWordBreakRow, &kTextHAlignRow, &kTextVAlignRow};
SAttributeGroup const kTextGroup = MakeAttributeGroup("text", "How a text widget lays out its text.", kTextRows);

SAttributeRow const kTextWidthRow{"width", K::kInteger, "-1: the text's own width, on one line's breaks", "",
                                  "the width of the widget"};
SAttributeRow const kTextHeightRow{"height", K::kInteger, "-1: the text's own height", "", "the height of the widget"};
SAttributeRow const* const kTextSizeRows[] = {&kTextWidthRow, &kTextHeightRow};
SAttributeGroup const kTextSizeGroup = MakeAttributeGroup(
    "text size", "The size of a text widget, measured from its text where not given.", kTextSizeRows);

SAttributeRow const kTipStyleRow{"tip_style", K::kWord, "plain", "balloon; any other word is plain",
                                 "balloon draws the tip as a balloon"};
SAttributeRow const kBackgroundColorRow{"background_color", K::kColour, "the system's tooltip colour",
                                        "\"#RRGGBB\"; without '#' the default", "the tip's background"};
SAttributeRow const kTipTextColorRow{"text_color", K::kColour, "the system's tooltip text colour",
                                     "\"#RRGGBB\"; without '#' the default", "the colour of the tip's text"};
SAttributeRow const kDelayRow{"delay_ms", K::kInteger, "-1: the system's", "below -1 is -1",
                              "how long the pointer rests on the widget before the tip shows, in milliseconds"};
SAttributeRow const kShowTimeRow{"show_time_ms", K::kInteger, "-1: the system's", "below -1 is -1",
                                 "how long the tip stays, in milliseconds"};
SAttributeRow const kShowOnClickRow{"show_on_click", K::kWord, "false", "true", "shows the tip on a click too"};
SAttributeRow const* const kTooltipRows[] = {&kTipStyleRow, &kBackgroundColorRow, &kTipTextColorRow,
                                             &kDelayRow,    &kShowTimeRow,        &kShowOnClickRow};
SAttributeGroup const kTooltipGroup =
    MakeAttributeGroup("tooltip", "The look and timing of a tip; its font starts from the system's.", kTooltipRows);

SAttributeRow const kValueRow{"value", K::kText, "empty", "", "the text shown when string_id is not given"};
SAttributeRow const kTipTextRow{"text", K::kText, "empty", "", "the tip's text when string_id is not given"};
// The defaults of the state colours form a chain from normal to hover to focus to pushed, with
// disabled taken from normal. CParamTextControlHandler::Open carries the chain out, so a default
// changed here has to change there too.
SAttributeRow const kTextColorDisabledRow{"text_color_disabled", K::kColour, "text_color",
                                          "\"#RRGGBB\"; without '#' the default", "the text colour while disabled"};
SAttributeRow const kTextColorHoverRow{"text_color_hover", K::kColour, "text_color",
                                       "\"#RRGGBB\"; without '#' the default",
                                       "the text colour while the pointer is over the text"};
SAttributeRow const kTextColorFocusRow{"text_color_focus", K::kColour, "text_color_hover",
                                       "\"#RRGGBB\"; without '#' the default",
                                       "the text colour while the text has the keyboard focus"};
SAttributeRow const kTextColorPushedRow{"text_color_pushed", K::kColour, "text_color_focus",
                                        "\"#RRGGBB\"; without '#' the default", "the text colour while dragged"};

std::vector<SGroupUse> TextGroups() { return {{&kTextGroup, ""}, {&kTextSizeGroup, ""}}; }

// The font group belongs here because ReadTooltipAttributes reads the font from the tip's own
// attributes.
std::vector<SGroupUse> TooltipGroups() { return {{&kTooltipGroup, ""}, {&kFontGroup, ""}}; }

// The text's size: "width" and "height" where given, the measured text elsewhere (without a
// width the text keeps to one line's breaks); the drawer re-measures itself along the unset
// dimensions.
struct STextSize
{
  Core::C2DSize size;
  // Tells a written width from a measured one, which the size alone cannot show. The parameter
  // texts pass it on as applySize.
  bool widthGiven;
};

// With a width of "120" and no height, the text is measured at 120 wide and the result is 120 by
// the measured height. With a height of "20" alone, it is the measured width by 20. The value -1
// is the one that counts as not given.
STextSize SizeText(Attributes const& attributes, Graphics::CTextDrawer& drawer, char const* text)
{
  const int width = kTextWidthRow.Int(attributes, -1);
  const int height = kTextHeightRow.Int(attributes, -1);
  if (width == -1) {
    // Without a width there is nothing to wrap at, so the wrap flag is taken out before measuring.
    // It stays out in the drawer as well, even when word_break is "true", so that drawing and
    // measuring agree.
    Graphics::CTextOptions options = drawer.GetTextOptions();
    options.flags &= static_cast<unsigned char>(~Graphics::CTextOptions::kWordWrap);
    drawer.SetTextOptions(options);
  }
  // Measures with the drawer's own options and font, so ReadTextAttributes must have run on the
  // drawer before.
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
  // SizeText has already put the measured size in place of a missing width or height, so the
  // layout is told that both dimensions are set.
  placement.widthUnset = false;
  placement.heightUnset = false;
  placement.applySize = applySize;
  return placement;
}

// "-7" gives -1, which leaves the time to the system, while "0" stays 0 and is a time of its own.
int ReadDelay(Attributes const& attributes, SAttributeRow const& row)
{
  const int delay = row.Int(attributes, -1);
  return delay < -1 ? -1 : delay;
}

}  // namespace

bool ReadTextAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes, Graphics::CTextDrawer& drawer)
{
  // Font and colour come from the handler's current state, not from the attributes.
  // PushElementFontAndColor must have been called first, or the text would take those of the
  // surrounding element.
  drawer.SetFont(Graphics::CFont(handler.GetCurrentFont()));
  drawer.SetColor(CurrentTextColour(handler));
  drawer.SetTransparent(true);
  // The two words set separate bits. With neither given the text is single-line, with word_break
  // alone both bits are set, and with both "true" word wrap stands alone.
  unsigned char flags = kMultilineRow.Is(attributes, "true") ? 0 : Graphics::CTextOptions::kSingleLine;
  if (kWordBreakRow.Is(attributes, "true"))
    flags |= Graphics::CTextOptions::kWordWrap;
  // 0 is left or top, 1 the centre and 2 right or bottom. The tests end at 1, so a missing or
  // unknown word is centred.
  const int horizontal = kTextHAlignRow.Is(attributes, "left") ? 0 : kTextHAlignRow.Is(attributes, "right") ? 2 : 1;
  const int vertical = kTextVAlignRow.Is(attributes, "top") ? 0 : kTextVAlignRow.Is(attributes, "bottom") ? 2 : 1;
  // The vertical alignment goes before the horizontal one. Both are int, so a swap would compile
  // and turn "left" into "top".
  drawer.SetTextOptions(Graphics::CTextOptions(flags, vertical, horizontal));
  return true;
}

void ReadTooltipAttributes(CSkinUIElementsHandler& handler, GUI::Widgets::CTooltipBase& tooltip,
                           Attributes const& attributes)
{
  // The system colour is fetched while the element is read and serves as the fallback.
  tooltip.SetBackgroundColor(
      ReadColour(attributes, kBackgroundColorRow.name, Graphics::CRGBColor::FromColorRef(GetSysColor(COLOR_INFOBK))));
  tooltip.SetTextColor(
      ReadColour(attributes, kTipTextColorRow.name, Graphics::CRGBColor::FromColorRef(GetSysColor(COLOR_INFOTEXT))));
  tooltip.SetInitialDelay(ReadDelay(attributes, kDelayRow));
  tooltip.SetAutoPopDelay(ReadDelay(attributes, kShowTimeRow));
  tooltip.SetShowOnClick(kShowOnClickRow.Is(attributes, "true"));
  // A clone, so that the tip's font attributes do not change the default font that other tips
  // start from. The tip starts from this default and not from the current font of the skin, which
  // is why the tooltip handlers push no font.
  std::unique_ptr<Graphics::IFont> font(handler.GetDefaultTooltipFont().Clone());
  ReadFontAttributes(*font, attributes);
  tooltip.SetFont(*font);
}

// ---- TEXT

SElementRows CTextHandler::GetRows() const
{
  SElementRows rows{{kStringIdRow, kValueRow}, TextGroups()};
  return rows.Add(WidgetGroups());
}

bool CTextHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  std::unique_ptr<GUI::ILightWidget> widget;
  // The drawer and the text point into the widget made below. Moving the unique_ptr does not move
  // the widget itself, so they stay good until it is handed to PlaceWidget.
  Graphics::CTextDrawer* drawer = nullptr;
  char const* text = nullptr;
  // A given string_id wins: the "value" attribute is then not looked at.
  if (kStringIdRow.Given(attributes)) {
    auto viewer = std::make_unique<CGUIStringViewer>(handler.GetSkinModel().GetMissingString());
    // Bound before the value is fetched, so that the size is measured from the bound string and
    // not from the missing-string stand-by.
    BindConstString(handler, viewer->GetStringViewer(), attributes);
    drawer = &viewer->GetTextDrawer();
    text = viewer->GetStringViewer().GetValue();
    widget = std::move(viewer);
  } else {
    auto label = std::make_unique<GUI::LightWidgets::CTextLightWidget>(true);
    char const* value = kValueRow.Get(attributes);
    // The attribute may be missing, which gives null; the label then shows an empty text.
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

SElementRows CTextFieldHandler::GetRows() const
{
  SElementRows rows{{kStringIdRow}, TextGroups()};
  return rows.Add(WidgetGroups());
}

bool CTextFieldHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto field = std::make_unique<CGUIStringEditableViewer>(handler.GetSkinModel().GetMissingString());
  BindString(handler, field->GetStringControl(), attributes);
  Graphics::CTextDrawer& drawer = field->GetTextDrawer();
  ReadTextAttributes(handler, attributes, drawer);
  const STextSize size = SizeText(attributes, drawer, field->GetStringControl().GetValue());
  // Taken while field still owns the widget: after the move below field is null, and the control
  // is needed once more for the capture source.
  DataModel::Controls::CStringControl& control = field->GetStringControl();
  const bool placed = PlaceWidget(handler, attributes, std::move(field), TextPlacement(size.size, true, true));
  handler.GetOwner().AddCaptureSource(&control);
  return placed;
}

// ---- PARAM_TEXT

SElementRows CParamTextHandler::GetRows() const
{
  SElementRows rows{{kParamIdRow}, TextGroups()};
  return rows.Add({{&kValueFormatGroup, ""}}).Add(WidgetGroups());
}

bool CParamTextHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto widget = std::make_unique<CGUIParamTextWidget>(handler.GetSkinModel().GetMissingParam());
  BindConstParam(handler, widget->GetTextViewer(), attributes);
  Graphics::CTextDrawer& drawer = widget->GetTextDrawer();
  bool result = ReadTextAttributes(handler, attributes, drawer);
  result = ParseValueFormat(handler.GetModelFactory(), widget->GetTextViewer().GetFormatter(), attributes) && result;
  // The text has to be written anew with the format just read before it is measured; otherwise the
  // size would fit the text in the former format.
  widget->GetTextViewer().Update();
  const STextSize size = SizeText(attributes, drawer, widget->GetTextViewer().GetValue());
  // PlaceWidget stands on the left of the && so that it runs even when an earlier step failed. The
  // widget is then still placed, and the failure shows in the return value alone.
  return PlaceWidget(handler, attributes, std::move(widget), TextPlacement(size.size, false, size.widthGiven)) &&
         result;
}

// ---- PARAM_TEXT_CONTROL

SElementRows CParamTextControlHandler::GetRows() const
{
  SElementRows rows{{kTextColorDisabledRow, kTextColorHoverRow, kTextColorFocusRow, kTextColorPushedRow}, TextGroups()};
  return rows.Add({{&kValueFormatGroup, ""}, {&kDragGroup, ""}}).Add(ControlGroups("")).Add(WidgetGroups());
}

bool CParamTextControlHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto widget = std::make_unique<CGUIParamTextControl>(handler.GetSkinModel().GetMissingParam(), true);
  // The control changes the parameter and the viewer shows it. Both are bound from the same
  // attributes, so that the text follows the value being dragged.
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
  // The missing colours are resolved in the order of the fallbacks, each from the one read before.
  // If text_color_hover is "#FF0000" and no other state colour is given, hover, focus and pushed
  // are red, while normal and disabled keep the element's text colour.
  const Graphics::CRGBColor hover = ReadColour(attributes, kTextColorHoverRow.name, normal);
  const Graphics::CRGBColor focus = ReadColour(attributes, kTextColorFocusRow.name, hover);
  graphics.SetStateTextColor(1, normal);
  // Disabled branches off from normal and takes no part in the hover chain.
  graphics.SetStateTextColor(0, ReadColour(attributes, kTextColorDisabledRow.name, normal));
  graphics.SetStateTextColor(3, hover);
  graphics.SetStateTextColor(2, focus);
  graphics.SetStateTextColor(4, ReadColour(attributes, kTextColorPushedRow.name, focus));

  ReadDrag(attributes, *widget);
  // The call comes before "&& result", so the control's attributes are read even after a failed
  // value format.
  result = ReadParamControlAttributes(handler, attributes, "", widget->GetControl()) && result;
  // This text takes the mouse by default, unlike PARAM_TEXT, because it is dragged to change the
  // value. As there, the widget is placed even if an earlier step failed.
  return PlaceWidget(handler, attributes, std::move(widget), TextPlacement(size.size, true, size.widthGiven)) && result;
}

// ---- TOOLTIP, PARAM_TOOLTIP

SElementRows CTooltipHandler::GetRows() const { return SElementRows{{kStringIdRow, kTipTextRow}, TooltipGroups()}; }

bool CTooltipHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  const int style = kTipStyleRow.Is(attributes, "balloon") ? GUI::Widgets::CTooltipBase::kBalloon
                                                           : GUI::Widgets::CTooltipBase::kPlain;
  std::unique_ptr<GUI::Widgets::CTooltipBase> owned;
  if (kStringIdRow.Given(attributes)) {
    auto tip = std::make_unique<CGUISysStringTooltip>(handler.GetSkinModel().GetMissingString());
    BindConstString(handler, tip->GetStringViewer(), attributes);
    owned = std::move(tip);
  } else {
    auto tip = std::make_unique<GUI::Widgets::CTooltip>(style);
    char const* text = kTipTextRow.Get(attributes);
    tip->SetText(text ? text : "");
    owned = std::move(tip);
  }
  // Kept because owned is empty after the move. From AddWidget on the tip belongs to the owner,
  // and this pointer is used to finish it.
  GUI::Widgets::CTooltipBase* tooltip = owned.get();
  handler.GetOwner().AddWidget(std::move(owned));
  ReadTooltipAttributes(handler, *tooltip, attributes);
  // Queued last, when text, colours, font and delays are set, so that the window is opened for a
  // finished tip.
  handler.QueueWindowOpen(tooltip);
  return true;
}

SElementRows CParamTooltipHandler::GetRows() const
{
  SElementRows rows{{kParamIdRow}, TooltipGroups()};
  return rows.Add({{&kValueFormatGroup, ""}});
}

bool CParamTooltipHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  const bool balloon = kTipStyleRow.Is(attributes, "balloon");
  auto owned = std::make_unique<CGUISysParamTooltip>(handler.GetSkinModel().GetMissingParam(), balloon);
  // Taken before the move, since the attributes and the format are still to be set after the owner
  // has the tip.
  CGUISysParamTooltip* tooltip = owned.get();
  BindConstParam(handler, tooltip->GetTextViewer(), attributes);
  handler.GetOwner().AddWidget(std::move(owned));
  ReadTooltipAttributes(handler, *tooltip, attributes);
  // The outcome is kept and returned at the end, so a failed format does not keep the tip from
  // being queued.
  const bool result = ParseValueFormat(handler.GetModelFactory(), tooltip->GetTextViewer().GetFormatter(), attributes);
  handler.QueueWindowOpen(tooltip);
  return result;
}

}  // namespace SkinEngine
}  // namespace Orchid
