// The time-driven elements: PARAM_ANIMATOR, which drives another parameter over time, and the
// recorders of a parameter (CURVE_FROM_PARAM_OVER_TIME) or a curve
// (SURFACE_FROM_CURVE_OVER_TIME) over time. They run on the model's time service; until linking
// binds their inputs they read the model's placeholder objects.
#pragma once

#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementHandler.h"

namespace Orchid {
namespace SkinEngine {

// "param_id" is required with "id".
class CParamAnimatorHandler final : public CModelObjectHandler
{
public:
  CParamAnimatorHandler() : CModelObjectHandler("parameter animator", kParamExposure) {}
  char const* GetName() const override { return "PARAM_ANIMATOR"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  std::vector<char const*> GetRequiredAttributes() const override { return {"param_id"}; }
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

class CCurveFromParamOverTimeHandler final : public CModelObjectHandler
{
public:
  CCurveFromParamOverTimeHandler() : CModelObjectHandler("curve", kCurveExposure) {}
  char const* GetName() const override { return "CURVE_FROM_PARAM_OVER_TIME"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

// Refuses an element without id without a message of its own.
class CSurfaceFromCurveOverTimeHandler final : public CModelObjectHandler
{
public:
  CSurfaceFromCurveOverTimeHandler() : CModelObjectHandler("surface", kSurfaceExposure, false) {}
  char const* GetName() const override { return "SURFACE_FROM_CURVE_OVER_TIME"; }
  std::vector<SElementAttribute> GetAttributes() const override;

private:
  bool Create(CSkinModelFactory& factory, Attributes const& attributes, char const* id, int flags) const override;
};

}  // namespace SkinEngine
}  // namespace Orchid
