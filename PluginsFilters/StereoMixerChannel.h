// A two-channel channel strip: gain, stereo spread and pan with per-sample ramps, peak meters
// (peak, peak hold, remembered maximum per side) and three flat gain curves.
#pragma once

#include "Orchid/Audio/DSP/Algorithm/PeakEnvelopeFollower.h"
#include "Orchid/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orchid/Audio/DSP/Filters/ChannelCursors.h"
#include "Orchid/Audio/DSP/ParamsValues.h"
#include "Orchid/Math/Constant.h"

#include <cstdint>

namespace PluginsFilters {

// Inputs "Gain" (dB), "Spread" (%), "Pan" (%), "Reset Max" (two-state); outputs "Peak(L)",
// "Peak Hold(L)", "Max Peak(L)" and the same for R, in dB; curves "Frequency Response (Gain)",
// "... 1" (left) and "... 2" (right), linear gains.
class CStereoMixerChannel : public Orchid::Audio::DSP::CBaseCoreDSPFilter
{
public:
  using IFilter = Orchid::Audio::DSP::IFilter;
  using IAudioStream = Orchid::Audio::DSP::IAudioStream;

  static constexpr std::int32_t kParamCount = 4;
  static constexpr std::int32_t kMeterCount = 6;
  static constexpr std::int32_t kCurveCount = 3;

  CStereoMixerChannel();
  // Meters and ramps are copied with their state; the curves are the copy's own.
  CStereoMixerChannel(CStereoMixerChannel const& other);
  CStereoMixerChannel& operator=(CStereoMixerChannel const&) = delete;

  IFilter* Clone() const override { return new CStereoMixerChannel(*this); }
  Orchid::Audio::DSP::IConstFilterProductInfo const& GetProductInfo() const override;
  Orchid::Audio::DSP::IProcessInfo const& GetProcessInfo() const override;
  std::int32_t GetTailLength() const override;
  void UpdateOutputObjects() override;
  Orchid::Containers::IConstValueVector<double> const& GetOutputParamsValues() const override { return m_meters; }
  Orchid::Containers::IConstValueVector<Orchid::Math::IFunction const&> const& GetOutputCurves() const override
  {
    return m_curves;
  }
  Orchid::Containers::IVector<Orchid::Core::IDirty>& GetOutputCurvesDirty() override { return m_curvesDirty; }

  float GetNormalisedGain() const { return m_normalisedGain; }
  Orchid::Audio::DSP::Algorithm::TMemPeakEnvelopeFollower<float> const& GetPeakFollower() const { return m_peak; }
  Orchid::Audio::DSP::Algorithm::TPeakEnvelopeFollower<float> const& GetPeakHoldFollower() const { return m_peakHold; }

protected:
  void OnParamsChanged(Orchid::Containers::IConstValueVector<double> const& values) override;
  void ComputeOutputParams() override;
  void OnSetup(Orchid::Audio::DSP::CProcessingSetup const& setup) override;
  void ResetState() override;
  void ProcessStreams(Orchid::Containers::IConstVector<IAudioStream> const& inputs,
                      Orchid::Containers::IVector<IAudioStream>& outputs, std::int32_t sampleCount,
                      Orchid::Audio::DSP::IConstFilterPropertiesVariations const* variations) override;

private:
  // Slot 0: current gain (linear), spread and pan (fractions); slots 1 and 2: first and second
  // order of their change per sample (gain as a factor).
  struct CRamp
  {
    double gain = 1.0;
    double spread = 0.0;
    double pan = 0.0;
  };

  void ApplyToSlot(Orchid::Containers::IConstValueVector<double> const& values, std::int32_t slot);
  void UpdateNormalisedGain();
  void ProcessFrame(float* frame);
  void BindCurves();

  CRamp m_ramp[3];
  bool m_maxResetState = false;
  float m_normalisedGain = 1.0f;
  Orchid::Audio::DSP::Algorithm::TMemPeakEnvelopeFollower<float> m_peak;
  Orchid::Audio::DSP::Algorithm::TPeakEnvelopeFollower<float> m_peakHold;
  Orchid::Math::CConstantFunction m_curveFunctions[kCurveCount];
  Orchid::Containers::TPointersValueVector<Orchid::Math::IFunction> m_curves;
  Orchid::Audio::DSP::CDirtyFlags m_curvesDirty;
  Orchid::Audio::DSP::CParamsValues m_meters;
  Orchid::Audio::DSP::Filters::CChannelCursors m_cursors;
};

}  // namespace PluginsFilters
