// The elements that show text: a fixed text or a string object's, an editable string, a
// parameter's value as text and as a text the user drags, and the native tooltips over the
// widget they are nested in, with a fixed text, a string object's or a parameter's value.
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace Graphics {
class CTextDrawer;
}
namespace GUI {
namespace Widgets {
class CTooltipBase;
}
}  // namespace GUI
namespace SkinEngine {

using Attributes = Containers::IConstNamedAttributes;

// The drawer takes the element's font and text colour over a transparent background, and
// "multiline", "word_break", "text_h_align", "text_v_align"; true.
bool ReadTextAttributes(CSkinUIElementsHandler& handler, Attributes const& attributes, Graphics::CTextDrawer& drawer);
// "background_color", "text_color", "delay_ms", "show_time_ms", "show_on_click" and the font
// attributes over a copy of the handler's default tooltip font.
void ReadTooltipAttributes(CSkinUIElementsHandler& handler, GUI::Widgets::CTooltipBase& tooltip,
                           Attributes const& attributes);

class CTextHandler final : public CUIElementHandler
{
public:
  CTextHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "TEXT"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CTextFieldHandler final : public CUIElementHandler
{
public:
  CTextFieldHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "TEXT_FIELD"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CParamTextHandler final : public CUIElementHandler
{
public:
  CParamTextHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "PARAM_TEXT"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CParamTextControlHandler final : public CUIElementHandler
{
public:
  CParamTextControlHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "PARAM_TEXT_CONTROL"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CTooltipHandler final : public CUIElementHandler
{
public:
  CTooltipHandler() : CUIElementHandler(ECloseKind::kTooltip) {}
  char const* GetName() const override { return "TOOLTIP"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CParamTooltipHandler final : public CUIElementHandler
{
public:
  CParamTooltipHandler() : CUIElementHandler(ECloseKind::kTooltip) {}
  char const* GetName() const override { return "PARAM_TOOLTIP"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
