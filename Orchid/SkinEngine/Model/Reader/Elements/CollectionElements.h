// COLLECTION and FOREACH in the MODEL section: their openings record the element's content and
// create the collection, queuing its count and its sources for the linking phases; their
// closings hand the recorded content to the collection, which replays it once per item. The
// pre-parse replays the content once with "[*]" item names, so that the names it uses are
// exposed for every item.
#pragma once

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CCollectionElementHandler : public CModelElementHandler
{
public:
  unsigned GetSteps() const override { return kPreParseOpenStep | kPreParseCloseStep | kOpenStep | kCloseStep; }
  bool PreParse(CSkinModelFactory& factory, Attributes const& attributes) const override;
  bool EndPreParse(CSkinModelFactory& factory) const override;
};

class CCollectionHandler final : public CCollectionElementHandler
{
public:
  char const* GetName() const override { return "COLLECTION"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  bool Open(CSkinModelFactory& factory, Attributes const& attributes) const override;
  bool Close(CSkinModelFactory& factory) const override;
};

class CForEachHandler final : public CCollectionElementHandler
{
public:
  char const* GetName() const override { return "FOREACH"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  bool Open(CSkinModelFactory& factory, Attributes const& attributes) const override;
  bool Close(CSkinModelFactory& factory) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
