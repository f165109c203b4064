// The elements that hold a value of their own: PARAM, CURVE and STRING.
#pragma once

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementHandler.h"

namespace Orchid {
namespace SkinEngine {

// A writable parameter starting at its description's default.
class CParamHandler final : public CModelObjectHandler
{
public:
  CParamHandler() : CModelObjectHandler("parameter", kParamExposure) {}
  char const* GetName() const override { return "PARAM"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

// A writable curve, constant at the y description's default.
class CCurveHandler final : public CModelObjectHandler
{
public:
  CCurveHandler() : CModelObjectHandler("curve", kCurveExposure) {}
  char const* GetName() const override { return "CURVE"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

// A writable text starting at its "default".
class CStringHandler final : public CModelObjectHandler
{
public:
  CStringHandler() : CModelObjectHandler("string", kObjectExposure) {}
  char const* GetName() const override { return "STRING"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
