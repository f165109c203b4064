// The parameters read off another object: CURVE_VALUE_PARAM (a curve at the position of an x
// parameter) and SURFACE_VALUE_PARAM (a surface at x and y). They do not record persistence;
// the pre-parse still makes a kept id needed.
#pragma once

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementHandler.h"

namespace Orchid {
namespace SkinEngine {

class CCurveValueParamHandler final : public CModelObjectHandler
{
public:
  CCurveValueParamHandler() : CModelObjectHandler("curve", kParamExposure) {}
  char const* GetName() const override { return "CURVE_VALUE_PARAM"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

class CSurfaceValueParamHandler final : public CModelObjectHandler
{
public:
  CSurfaceValueParamHandler() : CModelObjectHandler("surface", kParamExposure) {}
  char const* GetName() const override { return "SURFACE_VALUE_PARAM"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
