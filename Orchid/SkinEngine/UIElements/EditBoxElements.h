// TEXT_EDIT_BOX (a model string) and PARAM_TEXT_EDIT_BOX (a parameter typed as text): native edit
// controls with their own layout cell, coloured and set in the element's font.
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

#include <memory>

namespace Orchid {
namespace GUI {
namespace Widgets {
class CTextEditBoxBase;
}
}  // namespace GUI
namespace SkinEngine {

// Colours, edges, font, change_on_type, the common native attributes and the layout cell
// ("width" 100 and "height" 20 by default); true when the common attributes and the cell
// succeeded. The box goes to the owner skin UI.
bool SetUpEditBox(CSkinUIElementsHandler& handler, std::unique_ptr<GUI::Widgets::CTextEditBoxBase> box,
                  Containers::IConstNamedAttributes const& attributes);

class CTextEditBoxHandler final : public CUIElementHandler
{
public:
  CTextEditBoxHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "TEXT_EDIT_BOX"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CParamTextEditBoxHandler final : public CUIElementHandler
{
public:
  CParamTextEditBoxHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "PARAM_TEXT_EDIT_BOX"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
