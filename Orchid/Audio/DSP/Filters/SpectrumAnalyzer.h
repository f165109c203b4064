// An analysis-only filter: per input channel, the smoothed power spectrum in dB and its peak
// hold, published as two curves over frequency.
#pragma once

#include "Orchid/Audio/DSP/Algorithm/FFTAnalyzer.h"
#include "Orchid/Audio/DSP/BaseCoreDSPFilter.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Math/LUTFunction.h"

#include <cstdint>
#include <vector>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

// Parameters, in order: "FFT Size" e (size 2^(e + 4) at 44100 Hz, 0..12), "Overlap" (frames
// K = N (1 + 0.095 p) / sample rate, 0..1000), "Attack" and "Release" (ms), "Peak Fall" (dB per
// second), "Threshold" (dB) and "Auto Range" (%). Curves, per channel c: the spectrum at 2c and
// its peak hold at 2c + 1, levels in dB over frequency in Hz. The channels are read, never
// written: the filter has no audio outputs.
class CSpectrumAnalyzer : public CBaseCoreDSPFilter
{
public:
  static constexpr std::int32_t kParamCount = 7;

  explicit CSpectrumAnalyzer(std::int32_t channelCount = 2);
  // The copy keeps its memory between resizes, floors at -200 dB and starts its frames at one
  // random phase drawn from the framework's generator.
  CSpectrumAnalyzer(CSpectrumAnalyzer const& other);
  CSpectrumAnalyzer& operator=(CSpectrumAnalyzer const&) = delete;

  IFilter* Clone() const override { return new CSpectrumAnalyzer(*this); }
  IConstFilterProductInfo const& GetProductInfo() const override;
  IProcessInfo const& GetProcessInfo() const override { return m_processInfo; }
  std::int32_t GetTailLength() const override;
  void UpdateOutputObjects() override;
  IConstValueVector<IFunction const&> const& GetOutputCurves() const override { return m_curves; }
  IVector<IDirty>& GetOutputCurvesDirty() override { return m_curvesDirty; }

  std::int32_t GetChannelCount() const { return std::int32_t(m_analyzers.size()); }
  Algorithm::CFFTAnalyzer const& GetAnalyzer(std::int32_t channel) const { return m_analyzers[std::size_t(channel)]; }
  // Frame start offset of every channel, a fraction of the FFT size; applies at the next reset.
  void SetPhase(double phase);
  // Weighting of the powers: v = gain * power * i^tilt at point i > 0.
  void SetWeighting(double gain, double tilt);

protected:
  void OnParamsChanged(IConstValueVector<double> const& values) override;
  void ComputeOutputParams() override;
  void ResetState() override;
  void ProcessStreams(IConstVector<IAudioStream> const& inputs, IVector<IAudioStream>& outputs,
                      std::int32_t sampleCount, IConstFilterPropertiesVariations const* variations) override;

private:
  using CCurveFunction = Math::TLUTFunction<Algorithm::CSpectrumTable>;

  void BindCurves();

  CProcessInfo m_processInfo;
  std::vector<Algorithm::CFFTAnalyzer> m_analyzers;
  // Spectrum and peak of channel c at 2c and 2c + 1.
  std::vector<CCurveFunction> m_curveFunctions;
  Containers::TPointersValueVector<IFunction> m_curves;
  CDirtyFlags m_curvesDirty;
  std::vector<char> m_changed;
  double m_gain = 1.0;
  double m_tilt = 0.0;
};

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
