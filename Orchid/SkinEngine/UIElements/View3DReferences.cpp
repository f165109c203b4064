/*
 * Adds the six view-point names of a persistent 3-D view to the skin's exposure during the
 * pre-parse step; every other element passes through unchanged.
 */
#include "Orchid/SkinEngine/UIElements/View3DReferences.h"

#include "Orchid/SkinEngine/Parser/AttributeReaders.h"

namespace Orchid {
namespace SkinEngine {

std::vector<SElementAttribute> CView3DReferenceCollector::GetAttributes() const
{
  return {{"id", EAttributeKind::kText}, {"persistent_viewpoint", EAttributeKind::kWord}};
}

bool CView3DReferenceCollector::PreParse(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  char const* id = attributes.GetAttribute("id");
  ISkinModelExposure* exposure = handler.GetExposure();
  // Having nothing to expose is not a failure, so these cases still return true.
  if (!id || !*id || !exposure || !AttributeEquals(attributes, "persistent_viewpoint", "true"))
    return true;
  for (char const* suffix :
       {".transform.tx", ".transform.ty", ".transform.tz", ".transform.rx", ".transform.ry", ".transform.rz"}) {
    // AppendString extends the name in place, so each pass starts again from the id: "view" gives
    // "view.transform.tx".
    Core::CCharString name(id);
    name.AppendString(suffix);
    exposure->AddExposedName(name.CStr());
  }
  return true;
}

}  // namespace SkinEngine
}  // namespace Orchid
