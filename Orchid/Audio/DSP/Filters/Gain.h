// A plain gain in dB on any number of channels, following ramps of up to order 3.
#pragma once

#include "Orchid/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orchid/Audio/DSP/Filters/ChannelCursors.h"
#include "Orchid/Math/Constant.h"

#include <cstdint>
#include <cstring>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

// Parameter: "Gain" (dB). Curves: "Frequency Response (Gain)" (a constant, the linear factor)
// and "Frequency Response (Phase)" (0).
class CGain : public CBaseCoreDSPFilter
{
public:
  explicit CGain(std::int32_t channelCount = 1);
  // A copy processes exactly like its source: the factors in use are copied too.
  CGain(CGain const& other);

  IFilter* Clone() const override { return new CGain(*this); }
  IConstFilterProductInfo const& GetProductInfo() const override;
  IProcessInfo const& GetProcessInfo() const override;
  void UpdateOutputObjects() override;
  IConstValueVector<IFunction const&> const& GetOutputCurves() const override { return m_curves; }
  IVector<IDirty>& GetOutputCurvesDirty() override { return m_curvesDirty; }

  // The linear factor in use.
  float GetFactor() const { return m_factors[0]; }

  // ProcessBlock on one channel in two passes, for composites that run their stages side by
  // side: BeginRamp before the block (the number of orders followed), PlanRamp writes the
  // factors the next `count` samples are multiplied by, EndRamp after the block.
  std::int32_t BeginRamp(IConstFilterPropertiesVariations const* variations);
  void PlanRamp(std::int32_t count, std::int32_t orders, float* factors)
  {
    // On a copy: the stores into `factors` could otherwise alias the members.
    float f[4];
    std::memcpy(f, m_factors, sizeof f);
    for (std::int32_t k = 0; k < count; ++k) {
      factors[k] = f[0];
      for (std::int32_t r = orders - 1; r >= 0; --r)
        f[r] *= f[r + 1];
    }
    std::memcpy(m_factors, f, sizeof f);
  }
  void EndRamp(IConstFilterPropertiesVariations const* variations);
  // The factors PlanRamp follows, for a composite that plans several stages side by side.
  float (&GetRampFactors())[4] { return m_factors; }

protected:
  void OnParamsChanged(IConstValueVector<double> const& values) override;
  void ProcessBlock(CProcessingBlock const& block) override;

private:
  CChannelCursors m_cursors;
  // The factor in use, then the per-sample factors of orders 1 to 3.
  float m_factors[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  Math::CConstantFunction m_gainCurve;
  Math::CConstantFunction m_phaseCurve;
  Containers::TPointersValueVector<IFunction> m_curves;
  CDirtyFlags m_curvesDirty;
};

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
