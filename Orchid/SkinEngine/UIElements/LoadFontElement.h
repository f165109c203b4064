// LOAD_FONT: a font file of the skin made available to this process while the skin is loaded.
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

// "file" below the skin's folders; the font counts once more in the process-wide private font
// registry, and the skin UI counts it down again when the skin is cleared.
class CLoadFontHandler final : public CUIElementHandler
{
public:
  CLoadFontHandler() : CUIElementHandler(ECloseKind::kNone) {}
  char const* GetName() const override { return "LOAD_FONT"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
