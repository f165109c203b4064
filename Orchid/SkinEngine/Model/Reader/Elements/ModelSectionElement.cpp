#include "Orchid/SkinEngine/Model/Reader/Elements/ModelSectionElement.h"

#include "Orchid/SkinEngine/Model/Reader/SkinModelFactory.h"

namespace Orchid {
namespace SkinEngine {

std::vector<SElementAttribute> CModelSectionHandler::GetAttributes() const
{
  // Besides these, "<object id>_refresh_time" sets the period of one object.
  return {{"id", EAttributeKind::kText}, {"refresh_time_ms", EAttributeKind::kInteger}};
}

bool CModelSectionHandler::Open(CSkinModelFactory& factory, Attributes const& attributes) const
{
  return factory.OpenModelElement(attributes);
}

bool CModelSectionHandler::Close(CSkinModelFactory& factory) const { return factory.LinkObjects(); }

}  // namespace SkinEngine
}  // namespace Orchid
