// The link elements that join two named objects (PARAM_LINK, PARAM_TO_STRING_LINK, CURVE_LINK,
// STRING_LINK, PARAM_ANIMATED_LINK) and the two-way PARAM_CONNECTION. The model keeps each
// link without an identifier; its ends are bound by deferred commands, so they may be declared
// anywhere in the section. The pre-parse needs both ends.
#pragma once

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementHandler.h"

namespace Orchid {
namespace SkinEngine {

// "from" and "to" are required (an error names the missing end, in both passes).
class CSingleLinkHandler : public CModelElementHandler
{
public:
  bool PreParse(CSkinModelFactory& factory, Attributes const& attributes) const override;
  bool Open(CSkinModelFactory& factory, Attributes const& attributes) const final;

protected:
  virtual bool CreateLink(CSkinModelFactory& factory, Attributes const& attributes, Core::CCharString const& from,
                          Core::CCharString const& to) const = 0;
};

class CParamLinkHandler final : public CSingleLinkHandler
{
public:
  char const* GetName() const override { return "PARAM_LINK"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool CreateLink(CSkinModelFactory& factory, Attributes const& attributes, Core::CCharString const& from,
                  Core::CCharString const& to) const override;
};

class CParamToStringLinkHandler final : public CSingleLinkHandler
{
public:
  char const* GetName() const override { return "PARAM_TO_STRING_LINK"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool CreateLink(CSkinModelFactory& factory, Attributes const& attributes, Core::CCharString const& from,
                  Core::CCharString const& to) const override;
};

class CCurveLinkHandler final : public CSingleLinkHandler
{
public:
  char const* GetName() const override { return "CURVE_LINK"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool CreateLink(CSkinModelFactory& factory, Attributes const& attributes, Core::CCharString const& from,
                  Core::CCharString const& to) const override;
};

class CStringLinkHandler final : public CSingleLinkHandler
{
public:
  char const* GetName() const override { return "STRING_LINK"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool CreateLink(CSkinModelFactory& factory, Attributes const& attributes, Core::CCharString const& from,
                  Core::CCharString const& to) const override;
};

class CParamAnimatedLinkHandler final : public CSingleLinkHandler
{
public:
  char const* GetName() const override { return "PARAM_ANIMATED_LINK"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool CreateLink(CSkinModelFactory& factory, Attributes const& attributes, Core::CCharString const& from,
                  Core::CCharString const& to) const override;
};

// "id1" and "id2" are required.
class CParamConnectionHandler final : public CModelElementHandler
{
public:
  char const* GetName() const override { return "PARAM_CONNECTION"; }
  std::vector<SElementAttribute> GetAttributes() const override;
  bool PreParse(CSkinModelFactory& factory, Attributes const& attributes) const override;
  bool Open(CSkinModelFactory& factory, Attributes const& attributes) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
