// Second-order recursive filter in direct form I with double-precision state, one set of
// coefficients for every channel, publishing its magnitude, magnitude in dB and phase curves.
#pragma once

#include "Orchid/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"
#include "Orchid/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orchid/Audio/DSP/Filters/BandFrequency.h"
#include "Orchid/Audio/DSP/Filters/BiquadKernel.h"
#include "Orchid/Audio/DSP/Filters/ChannelCursors.h"
#include "Orchid/Audio/DSP/Filters/EqualiserRoads.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Math/FunctionsComposition.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

struct CRampSectionPlan;

// What BandOmega clamps with at a rate, in scalars or in the lanes of the compiler's vectors.
template <class V>
struct TBandOmegaRange
{
  V rate;
  V top;
  V topOmega;
  V lowestOmega;
};

inline TBandOmegaRange<double> BandOmegaRange(double sampleRate, double samplePeriod)
{
  const double top = MaxBandFrequency(sampleRate);
  return TBandOmegaRange<double>{sampleRate, top, top * samplePeriod * kTwoPi,
                                 ClampBandFrequency(0.0, sampleRate) * samplePeriod * kTwoPi};
}

// omega clamped to the section's range.
inline double ClampBandOmega(double omega, TBandOmegaRange<double> const& range)
{
  // Frequencies above the section's range would make it unstable.
  const double frequency = omega * range.rate * (1.0 / kTwoPi);
  if (frequency > range.top)
    return range.topOmega;
  if (!(omega > 0.0))
    return range.lowestOmega;
  return omega;
}

// The same lane by lane, with the same operations.
template <class V>
inline V ClampBandOmega(V omega, TBandOmegaRange<V> const& range)
{
  const V frequency = omega * range.rate * (1.0 / kTwoPi);
  const V kept = omega > V{} ? omega : range.lowestOmega;
  return frequency > range.top ? range.topOmega : kept;
}

class CBiquadFilter : public CBaseCoreDSPFilter
{
public:
  IProcessInfo const& GetProcessInfo() const override { return m_processInfo; }
  void UpdateOutputObjects() override;
  IConstValueVector<IFunction const&> const& GetOutputCurves() const override { return m_curves; }
  IVector<IDirty>& GetOutputCurvesDirty() override { return m_curvesDirty; }

  CBiquadCoefficients const& GetCoefficients() const { return m_coefficients; }
  // The coefficients in use, written by the ramped road of a composite (see BeginRamp).
  CBiquadCoefficients& GetRampedCoefficients() { return m_coefficients; }
  CBiquadHistory& GetHistory(std::int32_t channel) { return m_history[channel]; }
  CBiquadHistory const& GetHistory(std::int32_t channel) const { return m_history[channel]; }
  std::int32_t GetChannelCount() const { return m_channelCount; }
  double GetSamplePeriod() const { return m_samplePeriod; }
  TBandOmegaRange<double> GetBandOmegaRange() const { return BandOmegaRange(m_sampleRate, m_samplePeriod); }
  // Ends a block run through the bands' BeginRamp and PlanRampValues.
  void EndRamp(IConstFilterPropertiesVariations const* variations, std::int32_t orders, std::int32_t n);
  // Slot 0 of the lane: the coefficients in use.
  void StartRampPlan(std::int32_t lane, std::int32_t lanes, CRampSectionPlan& plan) const;
  // The coefficients in use for the samples of a planned chunk that do not update them: every
  // sample when the band holds still (orders == 0), those off the update mask otherwise.
  void HoldRampPlan(std::int32_t first, std::int32_t count, std::int32_t orders, std::int32_t lane, std::int32_t lanes,
                    CRampSectionPlan& plan) const;

  // The response functions hold their own copies of the coefficients, refreshed by
  // UpdateOutputObjects.
  Algorithm::CBiquadGain const& GetGainResponse() const { return m_gain; }
  Algorithm::CBiquadPhaseShift const& GetPhaseResponse() const { return m_phase; }

protected:
  explicit CBiquadFilter(std::int32_t channelCount);
  CBiquadFilter(CBiquadFilter const& other);

  void OnSetup(CProcessingSetup const& setup) override;
  void OnSilence(std::int32_t sampleCount) override;
  void ResetState() override;

  // Runs the block with ramps: TRamp gives SetOrders(variations, n), Advance(n) and
  // Recompute() for the derived parameters of the band. The steps take the arithmetic of the
  // equaliser's road (EqualiserRoads.h), chosen once for the block.
  template <class TRamp>
  void RunBlock(CProcessingBlock const& block, TRamp& ramp)
  {
    if (IsFusedRoad(GetEqualiserRoad()))
      RunBlockOf<true>(block, ramp);
    else
      RunBlockOf<false>(block, ramp);
  }
  template <bool kFused, class TRamp>
  void RunBlockOf(CProcessingBlock const& block, TRamp& ramp);

  // RunBlock on one channel in two passes, for composites that run their stages side by side:
  // BeginRamp before the block (it gives the number of orders followed), then for each chunk of
  // samples the band's PlanRampValues (which advances the ramp over the chunk and writes its band
  // values into one lane of a CRampBandValues), StartRampPlan, the coefficients planned from the
  // values (PlanPeakCoefficients, PlanShelfCoefficients), HoldRampPlan, then the samples
  // (RunRampedChain); EndRamp after the block.
  template <class TRamp>
  std::int32_t BeginRamp(IConstFilterPropertiesVariations const* variations, TRamp& ramp);

  // omega of a frequency, clamped to the section's range at the rate.
  static double BandOmega(double omega, double sampleRate, double samplePeriod)
  {
    return ClampBandOmega(omega, BandOmegaRange(sampleRate, samplePeriod));
  }
  double BandOmega(double omega) const { return BandOmega(omega, m_sampleRate, m_samplePeriod); }
  template <bool kFused>
  void ProcessFrame();
  // After the coefficients changed from `previous`: adapts every channel's history to them.
  void CarryHistories(CBiquadCoefficients const& previous);
  // Every channel's history that is no longer finite starts again from silence; a block ends
  // with it, so that a bad sample spoils no more than the rest of its own block.
  void RestartNonFiniteHistories()
  {
    for (std::int32_t j = 0; j < m_channelCount; ++j)
      RestartIfNotFinite(m_history[j]);
  }

  CChannelCursors m_cursors;
  CProcessInfo m_processInfo;
  CBiquadCoefficients m_coefficients;
  Core::TDynamicVector<CBiquadHistory> m_history;
  std::int32_t m_channelCount;
  double m_samplePeriod = 0.0;
  Algorithm::CBiquadGain m_gain;
  Math::CFunctionsComposition m_gaindB;
  Algorithm::CBiquadPhaseShift m_phase;
  bool m_coefficientsChanged = false;
  CDirtyFlags m_curvesDirty;
  Containers::TPointersValueVector<IFunction> m_curves;

private:
  void WireCurves();
};

inline void CBiquadFilter::CarryHistories(CBiquadCoefficients const& previous)
{
  for (std::int32_t j = 0; j < m_channelCount; ++j)
    CarryHistory(previous, m_coefficients, m_history[j]);
}

template <bool kFused>
inline void CBiquadFilter::ProcessFrame()
{
  float* frame = m_cursors.Frame();
  for (std::int32_t j = 0; j < m_channelCount; ++j)
    frame[j] = BiquadStepOf<kFused>(m_coefficients, m_history[j], frame[j]);
}

template <bool kFused, class TRamp>
void CBiquadFilter::RunBlockOf(CProcessingBlock const& block, TRamp& ramp)
{
  if (block.inputs == nullptr || block.outputs == nullptr)
    return;
  if (block.inputs->GetCount() < m_cursors.GetInputCount() || block.outputs->GetCount() < m_cursors.GetOutputCount())
    return;
  IFilter& self = *this;
  std::int32_t orders = 0;
  if (block.variations != nullptr) {
    self.SetFilterProperties(block.variations->GetStartProperties());
    orders = ramp.SetOrders(*block.variations);
  }
  const std::int32_t n = block.sampleCount;
  const std::int32_t mask = m_cursors.GetUpdateMask();
  if (m_channelCount == 1 && m_cursors.GetInputCount() == 1 && m_cursors.GetOutputCount() == 1) {
    // One channel: the same steps without the frame.
    IAudioStream const& input = *block.inputs->GetAt(0);
    IAudioStream& output = *block.outputs->GetAt(0);
    float const* in = input.GetConstData();
    float* out = output.GetData();
    const std::ptrdiff_t inStride = input.GetStride();
    const std::ptrdiff_t outStride = output.GetStride();
    CBiquadHistory& history = m_history[0];
    for (std::int32_t i = 0; i < n; ++i) {
      out[i * outStride] = BiquadStepOf<kFused>(m_coefficients, history, in[i * inStride]);
      if (orders > 0) {
        ramp.Advance(orders);
        if ((i & mask) == 0) {
          const CBiquadCoefficients previous = m_coefficients;
          ramp.Recompute();
          CarryRampHistory<kFused>(previous, m_coefficients, history);
        }
      }
    }
    if (orders > 0 && n > 0)
      m_coefficientsChanged = true;
  } else {
    m_cursors.Bind(*block.inputs, *block.outputs);
    for (std::int32_t i = 0; i < n; ++i) {
      m_cursors.ReadFrame();
      ProcessFrame<kFused>();
      m_cursors.WriteFrame();
      m_cursors.Advance();
      if (orders > 0) {
        ramp.Advance(orders);
        if ((i & mask) == 0) {
          const CBiquadCoefficients previous = m_coefficients;
          ramp.Recompute();
          for (std::int32_t j = 0; j < m_channelCount; ++j)
            CarryRampHistory<kFused>(previous, m_coefficients, m_history[j]);
          m_coefficientsChanged = true;
        }
      }
    }
  }
  if (block.variations != nullptr)
    self.SetFilterProperties(block.variations->GetEndProperties());
  RestartNonFiniteHistories();
}

template <class TRamp>
std::int32_t CBiquadFilter::BeginRamp(IConstFilterPropertiesVariations const* variations, TRamp& ramp)
{
  if (variations == nullptr)
    return 0;
  IFilter& self = *this;
  self.SetFilterProperties(variations->GetStartProperties());
  return ramp.SetOrders(*variations);
}

inline void CBiquadFilter::EndRamp(IConstFilterPropertiesVariations const* variations, std::int32_t orders,
                                   std::int32_t n)
{
  if (orders > 0 && n > 0)
    m_coefficientsChanged = true;
  if (variations != nullptr) {
    IFilter& self = *this;
    self.SetFilterProperties(variations->GetEndProperties());
  }
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
