// SKIN, the root element of every skin file: it configures the skin window, makes the skin's
// background and root layout cell (and, in light mode, the root windowless widget), publishes
// "window.opacity" and "window.loaded" when the skin refers to them, and builds the widgets
// when it closes. Registered by the skin UI factory for the main pass only.
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CSkinRootHandler final : public CUIElementHandler
{
public:
  CSkinRootHandler() : CUIElementHandler(ECloseKind::kNone) {}
  char const* GetName() const override { return "SKIN"; }
  SElementRows GetRows() const override;
  // The MODEL section's attributes are the skin's too.
  char const* GetModelElement() const override { return "MODEL"; }
  unsigned GetSteps() const override { return kOpenStep | kCloseStep; }
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
  // Pops what the opening pushed, then BuildWidgets: the linking result.
  bool Close(CSkinUIElementsHandler& handler) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
