// The lists of identifiers kept apart: PERSISTENT_PARAMS and PERSISTENT_OBJECTS (saved with the
// plug-in's state) and EXPOSED_OBJECTS (made known to the model's users). Applied at link time;
// the pre-parse needs every listed name.
#pragma once

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementHandler.h"

namespace Orchid {
namespace SkinEngine {

// "param_ids", else "object_ids".
class CPersistentListHandler final : public CModelElementHandler
{
public:
  explicit CPersistentListHandler(char const* name) : m_name(name) {}
  char const* GetName() const override { return m_name; }
  std::vector<SElementAttribute> GetAttributes() const override;
  bool Open(CSkinModelFactory& factory, Attributes const& attributes) const override;

private:
  char const* m_name;
};

class CExposedListHandler final : public CModelElementHandler
{
public:
  char const* GetName() const override { return "EXPOSED_OBJECTS"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  bool Open(CSkinModelFactory& factory, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
