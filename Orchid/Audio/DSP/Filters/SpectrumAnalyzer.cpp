/*
 * Measures audio without altering it: each channel's samples go into its own FFT analyser, and the
 * resulting spectrum and peak tables are published as curves. Parameter values are turned into
 * analyser settings in OnParamsChanged, and ProcessStreams then feeds the samples. Publishing
 * takes two steps: ComputeOutputParams asks the analysers for new results and flags the channels
 * that have them, then UpdateOutputObjects copies the tables of the flagged channels and marks
 * their curves dirty. The m_changed flags link the two.
 */
#include "Orchid/Audio/DSP/Filters/SpectrumAnalyzer.h"

#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/Filters/FilterDescriptions.h"
#include "Orchid/CoreUtilities/NumberConversion.h"
#include "Orchid/CoreUtilities/Random.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

namespace {

using CParamTable = CoreUtilities::TCollection<CParamInfo, IConstParamInfo, IConstVector<IConstParamInfo>>;

constexpr int kInteger = 1;
constexpr int kReal = 2;
constexpr std::int32_t kMaxSizeExponent = 12;

IConstVector<IConstParamInfo> const& AnalyzerParams()
{
  // The order is a contract: OnParamsChanged reads the values by these positions. A new entry also
  // needs kParamCount raised, since the table takes its length from there.
  static const CParamInfo params[] = {
      CParamInfo(kInteger, "FFT Size", nullptr, nullptr, 0.0, kMaxSizeExponent, 7.0),
      CParamInfo(kReal, "Overlap", nullptr, nullptr, 0.0, 1000.0, 0.0),
      CParamInfo(kReal, "Attack", "ms", nullptr, 0.0, 5000.0, 10.0),
      CParamInfo(kReal, "Release", "ms", nullptr, 0.0, 10000.0, 300.0),
      CParamInfo(kReal, "Peak Fall", "dB/s", nullptr, 0.0, 200.0, 20.0),
      CParamInfo(kReal, "Threshold", "dB", nullptr, -200.0, 0.0, -120.0),
      CParamInfo(kReal, "Auto Range", "%", nullptr, 0.0, 100.0, 0.0),
  };
  static const CParamTable table(CSpectrumAnalyzer::kParamCount, params);
  return table;
}

CCurveInfo LevelCurve(char const* name)
{
  const CParamInfo x(kReal, "Frequency", "Hz", nullptr, 20.0, 22000.0, 20.0);
  const CParamInfo y(kReal, "Level", "dB", nullptr, -200.0, 0.0, -200.0);
  return CCurveInfo(name, x, y);
}

// Truncation of a double already known to lie well inside the int range.
std::int32_t BoundedTruncate(double value, double lowest, double highest)
{
  return CoreUtilities::TruncateToInt(std::min(std::max(value, lowest), highest));
}

}  // namespace

// A negative channel count becomes zero. The other containers take their sizes from m_analyzers
// and m_curveFunctions, so those two must stay declared ahead of them in the class. The process
// info gets zero as its second count because nothing is output.
CSpectrumAnalyzer::CSpectrumAnalyzer(std::int32_t channelCount)
    : m_processInfo(std::max(channelCount, 0), 0), m_analyzers(std::size_t(std::max(channelCount, 0))),
      m_curveFunctions(2 * m_analyzers.size()), m_curves(std::int32_t(m_curveFunctions.size())),
      m_curvesDirty(std::int32_t(m_curveFunctions.size())), m_changed(m_analyzers.size(), 0)
{
  LoadDescriptions(m_inputParams, AnalyzerParams());
  m_outputCurves.SetSize(std::int32_t(m_curveFunctions.size()));
  for (std::int32_t c = 0; c < GetChannelCount(); ++c) {
    const std::string suffix = c == 0 ? std::string() : " " + std::to_string(c + 1);
    m_outputCurves.GetItem(2 * c) = LevelCurve(("Spectrum" + suffix).c_str());
    m_outputCurves.GetItem(2 * c + 1) = LevelCurve(("Spectrum Peak" + suffix).c_str());
  }
  BindCurves();
}

// m_curves is built anew rather than copied, because it holds pointers to curve functions and must
// refer to this object's own. Copying m_changed carries over results that the source had computed
// but not yet published.
CSpectrumAnalyzer::CSpectrumAnalyzer(CSpectrumAnalyzer const& other)
    : IFilter(), CBaseCoreDSPFilter(other), m_processInfo(other.m_processInfo), m_analyzers(other.m_analyzers),
      m_curveFunctions(other.m_curveFunctions), m_curves(std::int32_t(m_curveFunctions.size())),
      m_curvesDirty(other.m_curvesDirty), m_changed(other.m_changed), m_gain(other.m_gain), m_tilt(other.m_tilt)
{
  for (Algorithm::CFFTAnalyzer& analyzer : m_analyzers) {
    analyzer.SetReleaseMemory(false);
    analyzer.SetFloorDb(-200.0);
  }
  // Copies start their frames at different offsets so that the transforms of several
  // analysers fall into different blocks.
  Math::SeedRandom();
  SetPhase(double(Math::RandomNumber()) / Math::kRandomMaximum);
  BindCurves();
}

// The stored addresses stay valid only while m_curveFunctions keeps its size; resizing that vector
// would require binding again.
void CSpectrumAnalyzer::BindCurves()
{
  for (std::size_t i = 0; i < m_curveFunctions.size(); ++i)
    m_curves.SetPointer(std::int32_t(i), &m_curveFunctions[i]);
}

IConstFilterProductInfo const& CSpectrumAnalyzer::GetProductInfo() const
{
  static const CFilterProductInfo info("Spectrum Analyzer", "1.0", "Copyright (c) 2010 Morvel", "Spectrum Analyzer", 7,
                                       "");
  return info;
}

// The first analyser can answer for all, since OnParamsChanged gives every channel the same setup.
std::int32_t CSpectrumAnalyzer::GetTailLength() const
{
  return m_analyzers.empty() ? 0 : m_analyzers.front().GetTailLength();
}

void CSpectrumAnalyzer::SetPhase(double phase)
{
  for (Algorithm::CFFTAnalyzer& analyzer : m_analyzers)
    analyzer.SetPhase(phase);
}

void CSpectrumAnalyzer::SetWeighting(double gain, double tilt)
{
  m_gain = gain;
  m_tilt = tilt;
  for (Algorithm::CFFTAnalyzer& analyzer : m_analyzers) {
    analyzer.SetGain(gain);
    analyzer.SetTilt(tilt);
  }
}

void CSpectrumAnalyzer::OnParamsChanged(IConstValueVector<double> const& values)
{
  const double sr = m_sampleRate;
  // The sample rate is a divisor below, and a shorter vector would be read past its end.
  if (sr == 0.0 || values.GetCount() < kParamCount)
    return;
  const double exponent = std::min(std::max(values.GetAt(0), 0.0), double(kMaxSizeExponent));
  // The size scales with the sample rate so that frequency resolution stays about the same.
  // Exponent 7 gives 2^11 = 2048 at 44100 Hz; at 96000 Hz the scaled value is 4458, and the
  // nearest power of two is 4096.
  const std::int32_t fftSize =
      Algorithm::NearestPowerOfTwo(BoundedTruncate(std::pow(2.0, exponent + 4.0) * sr / 44100.0 + 0.5, 0.0, 1 << 24));
  // Negative times would make the smoothing diverge: they count as no smoothing.
  const double attack = std::max(values.GetAt(2), 0.0) * sr * 0.001;
  const double release = std::max(values.GetAt(3), 0.0) * sr * 0.001;
  // With 2048 points at 44100 Hz, an overlap of 0 gives 0.046, raised to 1, while 1000 gives 2048
  // * 96 / 44100 = 4.46, rounded to 4.
  const double frames = std::max(1.0, fftSize * (1.0 + 0.095 * values.GetAt(1)) / sr);
  const std::int32_t frameCount = BoundedTruncate(frames + 0.5, 1.0, 1 << 20);
  // From dB per second to dB per sample.
  const double peakDecay = values.GetAt(4) / sr;
  for (Algorithm::CFFTAnalyzer& analyzer : m_analyzers) {
    analyzer.Setup(frameCount, sr, attack, release, fftSize);
    analyzer.SetPeakDecay(peakDecay);
    // The threshold is a power, hence a tenth of the dB value as exponent: -120 dB becomes 1e-12.
    analyzer.SetThresholdPower(std::pow(10.0, values.GetAt(5) * 0.1), true);
    analyzer.SetAutoRange(values.GetAt(6) * 0.01, true);
  }
}

void CSpectrumAnalyzer::ProcessStreams(IConstVector<IAudioStream> const& inputs, IVector<IAudioStream>&,
                                       std::int32_t sampleCount, IConstFilterPropertiesVariations const* variations)
{
  const std::int32_t channels = GetChannelCount();
  if (inputs.GetCount() < channels)
    return;
  IFilter& self = *this;
  // Parameter ramps are not followed within a block: all its samples are analysed with the start
  // values, and the end values take over afterwards for the next block.
  if (variations != nullptr)
    self.SetFilterProperties(variations->GetStartProperties());
  for (std::int32_t c = 0; c < channels; ++c) {
    IAudioStream const& stream = *inputs.GetAt(c);
    float const* data = stream.GetConstData();
    const std::ptrdiff_t stride = stream.GetStride();
    Algorithm::CFFTAnalyzer& analyzer = m_analyzers[std::size_t(c)];
    for (std::int32_t i = 0; i < sampleCount; ++i)
      analyzer.ProcessSample(data[i * stride]);
  }
  if (variations != nullptr)
    self.SetFilterProperties(variations->GetEndProperties());
}

// A flag is only ever set here, so a result stays pending until UpdateOutputObjects takes it, even
// if later calls find nothing new.
void CSpectrumAnalyzer::ComputeOutputParams()
{
  for (std::size_t c = 0; c < m_analyzers.size(); ++c) {
    if (m_analyzers[c].ComputeOutputs())
      m_changed[c] = 1;
  }
}

void CSpectrumAnalyzer::UpdateOutputObjects()
{
  for (std::size_t c = 0; c < m_analyzers.size(); ++c) {
    if (!m_changed[c])
      continue;
    m_changed[c] = 0;
    m_curveFunctions[2 * c].GetTable() = m_analyzers[c].GetSpectrumTable();
    m_curveFunctions[2 * c + 1].GetTable() = m_analyzers[c].GetPeakTable();
    // Marked after the tables are copied, so a dirty curve already holds the new data.
    m_curvesDirty.GetItem(std::int32_t(2 * c)).SetDirty();
    m_curvesDirty.GetItem(std::int32_t(2 * c + 1)).SetDirty();
  }
}

void CSpectrumAnalyzer::ResetState()
{
  for (Algorithm::CFFTAnalyzer& analyzer : m_analyzers)
    analyzer.Reset();
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
