// IMAGE_ACTION_BUTTON and INVISIBLE_ACTION_BUTTON: buttons that run a model action ("action",
// else "action_id") when clicked.
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CImageActionButtonHandler final : public CUIElementHandler
{
public:
  CImageActionButtonHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "IMAGE_ACTION_BUTTON"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

class CInvisibleActionButtonHandler final : public CUIElementHandler
{
public:
  CInvisibleActionButtonHandler() : CUIElementHandler(ECloseKind::kWidget) {}
  char const* GetName() const override { return "INVISIBLE_ACTION_BUTTON"; }
  SElementRows GetRows() const override;
  bool Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
