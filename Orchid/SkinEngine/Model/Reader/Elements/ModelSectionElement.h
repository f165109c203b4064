// MODEL, the section element: it names the model and sets refresh periods when it opens, and
// links everything the section built when it closes.
#pragma once

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CModelSectionHandler final : public CModelElementHandler
{
public:
  char const* GetName() const override { return "MODEL"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  // Main pass only; the pre-parse skips the section element.
  unsigned GetSteps() const override { return kOpenStep | kCloseStep; }
  bool Open(CSkinModelFactory& factory, Attributes const& attributes) const override;
  bool Close(CSkinModelFactory& factory) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
