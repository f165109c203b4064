// VIEW_3D's references before the skin is built: with a non-empty "id" and
// persistent_viewpoint "true", the six view-point names it publishes.
#pragma once

#include "Orchid/SkinEngine/UIElements/UIElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CView3DReferenceCollector : public CUIElementHandler
{
public:
  CView3DReferenceCollector() : CUIElementHandler(ECloseKind::kNone) {}
  char const* GetName() const override { return "VIEW_3D"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  unsigned GetSteps() const override { return kPreParseOpenStep; }
  bool PreParse(CSkinUIElementsHandler& handler, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
