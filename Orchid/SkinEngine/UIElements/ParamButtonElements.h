// The switch, button and menu elements of one parameter: IMAGE_PARAM_TOGGLE_SWITCH,
// INVISIBLE_PARAM_TOGGLE_SWITCH, INVISIBLE_PARAM_BUTTON, IMAGE_PARAM_MENU_BUTTON and
// INVISIBLE_PARAM_MENU_BUTTON. The invisible ones draw nothing and take their size from
// "width" and "height".
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

// Takes its size from its switch images once they are read. The handler has no fields of its own
// and Open is const, so what one element reads lives in the widget, not here.
class CImageParamToggleSwitchHandler final : public CUIElementHandler
{
public:
  // The close kind tells the base class how the element ends; no handler here overrides Close
  // itself.
  CImageParamToggleSwitchHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "IMAGE_PARAM_TOGGLE_SWITCH"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

// The image switch without graphics: its control attributes and binding are handled the same way,
// and only the source of the size differs.
class CInvisibleParamToggleSwitchHandler final : public CUIElementHandler
{
public:
  CInvisibleParamToggleSwitchHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "INVISIBLE_PARAM_TOGGLE_SWITCH"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

// The one handler here that reads the loop attribute, which is on by default.
class CInvisibleParamButtonHandler final : public CUIElementHandler
{
public:
  CInvisibleParamButtonHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "INVISIBLE_PARAM_BUTTON"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

// Adds the value format of the menu entries and a warning when more positions are asked for than a
// menu can list.
class CImageParamMenuButtonHandler final : public CUIElementHandler
{
public:
  CImageParamMenuButtonHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "IMAGE_PARAM_MENU_BUTTON"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

// Has the entries, format and warning of the image menu, with the size taken from attributes.
class CInvisibleParamMenuButtonHandler final : public CUIElementHandler
{
public:
  CInvisibleParamMenuButtonHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "INVISIBLE_PARAM_MENU_BUTTON"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
