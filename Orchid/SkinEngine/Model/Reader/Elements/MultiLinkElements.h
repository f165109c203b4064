// The links from and to lists of named objects: PARAM_MULTI_LINK, CURVE_MULTI_LINK and
// STRING_MULTI_LINK. "from" and "to" hold ";"-separated identifiers; the pre-parse needs each.
#pragma once

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CMultiLinkHandler : public CModelElementHandler
{
public:
  bool PreParse(CSkinModelFactory& factory, Attributes const& attributes) const override;
};

class CParamMultiLinkHandler final : public CMultiLinkHandler
{
public:
  char const* GetName() const override { return "PARAM_MULTI_LINK"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  bool Open(CSkinModelFactory& factory, Attributes const& attributes) const override;
};

class CCurveMultiLinkHandler final : public CMultiLinkHandler
{
public:
  char const* GetName() const override { return "CURVE_MULTI_LINK"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  bool Open(CSkinModelFactory& factory, Attributes const& attributes) const override;
};

class CStringMultiLinkHandler final : public CMultiLinkHandler
{
public:
  char const* GetName() const override { return "STRING_MULTI_LINK"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  bool Open(CSkinModelFactory& factory, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
