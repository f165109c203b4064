/*
 * Runs a stereo pair through spread, pan and gain, one frame at a time, and meters the result.
 * Parameter values are converted into ramp slot 0, from which a single normalised gain is derived;
 * the slot and that gain must be updated together, because ProcessFrame reads both. During a block
 * with variations, slots 1 and 2 advance slot 0 after each frame. The output feeds the peak
 * follower, whose envelope feeds the hold follower, and ComputeOutputParams converts both to dB by
 * table. The gain curves are computed separately from slot 0.
 */
#include "PluginsFilters/StereoMixerChannel.h"

#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/Filters/FilterDescriptions.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/CoreUtilities/NumberConversion.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"
#include "Orchid/Math/LookupTable.h"

#include <algorithm>
#include <cmath>

namespace PluginsFilters {

using namespace Orchid;
using namespace Orchid::Audio::DSP;
using DataModel::Objects::CParamValueToText;

namespace {

using CParamTable = CoreUtilities::TCollection<CParamInfo, IConstParamInfo, IConstVector<IConstParamInfo>>;
using CCurveTable = CoreUtilities::TCollection<CCurveInfo, IConstCurveInfo, IConstVector<IConstCurveInfo>>;
using CMeterTable = Math::TLookupTable<double, Math::TLinearInterpolator<double, double>>;

constexpr int kReal = 2;
constexpr int kTrigger = 3;
// 0.01 as the single-precision constant the ramps use.
constexpr double kPercent = double(0.01f);

// The format prints an explicit sign and one decimal, so 3 appears as +3.0.
CParamInfo SignedParam(char const* name, char const* unit, double minimum, double maximum, double def)
{
  return CParamInfo(kReal, name, unit, nullptr, minimum, maximum, def, new CParamValueToText("%+.1f", "{value}"));
}

IConstVector<IConstParamInfo> const& InputParams()
{
  static const CParamInfo params[] = {
      SignedParam("Gain", "dB", -60.0, 60.0, 0.0),
      SignedParam("Spread", "%", -100.0, 100.0, 0.0),
      SignedParam("Pan", "%", -100.0, 100.0, 0.0),
      CParamInfo(kTrigger, "Reset Max", nullptr, nullptr, 0.0, 1.0, 0.0),
  };
  // The count must match the array and kParamCount. ApplyToSlot and OnParamsChanged read values by
  // these positions: 0 gain, 1 spread, 2 pan, 3 reset.
  static const CParamTable table(4, params);
  return table;
}

IConstVector<IConstParamInfo> const& OutputParams()
{
  static const CParamInfo params[] = {
      SignedParam("Peak(L)", "dB", -60.0, 0.0, 0.0),      SignedParam("Peak Hold(L)", "dB", -60.0, 0.0, 0.0),
      SignedParam("Max Peak(L)", "dB", -60.0, 10.0, 0.0), SignedParam("Peak(R)", "dB", -60.0, 0.0, 0.0),
      SignedParam("Peak Hold(R)", "dB", -60.0, 0.0, 0.0), SignedParam("Max Peak(R)", "dB", -60.0, 10.0, 0.0),
  };
  // Three entries per side, left first; ComputeOutputParams writes the meters by this layout.
  static const CParamTable table(6, params);
  return table;
}

IConstVector<IConstCurveInfo> const& OutputCurves()
{
  static const CParamInfo x = SignedParam("Frequency", "Hz", 20.0, 22000.0, 20.0);
  static const CParamInfo y = SignedParam("Gain", "dB", std::pow(10.0, -60.0 / 20.0), std::pow(10.0, 60.0 / 20.0), 1.0);
  static const CCurveInfo curves[] = {
      CCurveInfo("Frequency Response (Gain)", x, y),
      CCurveInfo("Frequency Response (Gain) 1", x, y),
      CCurveInfo("Frequency Response (Gain) 2", x, y),
  };
  static const CCurveTable table(3, curves);
  return table;
}

double ToDecibels(double x) { return 20.0 * std::log10(x); }

// 2048 samples of 20 log10(x): A over [10^-3, 1] (-60 to 0 dB), B over [1, 10^0.5] (0 to +10 dB).
CMeterTable const& MeterTableA()
{
  static const CMeterTable table(2048, &ToDecibels, 0.001, 1.0);
  return table;
}

CMeterTable const& MeterTableB()
{
  static const CMeterTable table(2048, &ToDecibels, 1.0, std::pow(10.0, 0.5));
  return table;
}

// Hold time plus 3.5 times the release time, in samples: a hold of 72000 and a release of 38400
// give 72000 + 134400 = 206400. The sum is formed in 64 bits and clamped to 0..INT32_MAX, so a
// long hold and release cannot wrap around.
std::int32_t FollowerTail(std::int32_t holdSamples, std::int32_t releaseSamples)
{
  const std::int64_t fall = releaseSamples != 0 ? CoreUtilities::TruncateToInt(70.0 * releaseSamples * 0.05) : 0;
  const std::int64_t tail = std::int64_t(holdSamples) + fall;
  return std::int32_t(std::min<std::int64_t>(std::max<std::int64_t>(tail, 0), INT32_MAX));
}

}  // namespace

CStereoMixerChannel::CStereoMixerChannel()
    : m_curves(kCurveCount), m_curvesDirty(kCurveCount), m_meters(kMeterCount), m_cursors(2, 2)
{
  Filters::LoadDescriptions(m_inputParams, InputParams());
  Filters::LoadDescriptions(m_outputParams, OutputParams());
  Filters::LoadDescriptions(m_outputCurves, OutputCurves());
  // These calls build the static tables now, so the first ComputeOutputParams does not have to
  // compute them.
  MeterTableA();
  MeterTableB();
  BindCurves();
}

CStereoMixerChannel::CStereoMixerChannel(CStereoMixerChannel const& other)
    : IFilter(), CBaseCoreDSPFilter(other), m_maxResetState(other.m_maxResetState),
      m_normalisedGain(other.m_normalisedGain), m_peak(other.m_peak), m_peakHold(other.m_peakHold),
      m_curves(kCurveCount), m_curvesDirty(other.m_curvesDirty), m_meters(other.m_meters), m_cursors(other.m_cursors)
{
  for (int s = 0; s < 3; ++s)
    m_ramp[s] = other.m_ramp[s];
  // Points the curve vector at this object's own functions; pointers taken from the source would
  // dangle once it is destroyed. The function values are not copied, and UpdateOutputObjects fills
  // them in from the copied ramp.
  BindCurves();
}

void CStereoMixerChannel::BindCurves()
{
  for (std::int32_t i = 0; i < kCurveCount; ++i)
    m_curves.SetPointer(i, &m_curveFunctions[i]);
}

IConstFilterProductInfo const& CStereoMixerChannel::GetProductInfo() const
{
  static const CFilterProductInfo info("Mixer Channel", "1", "Copyright (c) 2011 Morvel", nullptr, 7, nullptr);
  return info;
}

IProcessInfo const& CStereoMixerChannel::GetProcessInfo() const
{
  static const CProcessInfo info(2, 2);
  return info;
}

std::int32_t CStereoMixerChannel::GetTailLength() const
{
  // The audio path keeps no past samples, so the tail comes from the meters alone.
  return std::max(FollowerTail(m_peak.GetHoldSamples(), m_peak.GetReleaseSamples()),
                  FollowerTail(m_peakHold.GetHoldSamples(), m_peakHold.GetReleaseSamples()));
}

// Slot 0 receives settings, slots 1 and 2 changes per sample. A dB change becomes a factor, since
// adding dB multiplies gains: +0.01 dB per sample is about 1.00115. A vector of the wrong length
// leaves the slot as it was.
void CStereoMixerChannel::ApplyToSlot(IConstValueVector<double> const& values, std::int32_t slot)
{
  if (values.GetCount() != kParamCount)
    return;
  m_ramp[slot].gain = std::pow(10.0, values.GetAt(0) * 0.05);
  // With the single-precision constant, 100 % becomes about 0.99999998, so a full pan leaves a
  // factor near 2e-8 on the far side, not exactly zero.
  m_ramp[slot].pan = values.GetAt(2) * kPercent;
  m_ramp[slot].spread = values.GetAt(1) * kPercent;
}

// Divides the gain by (1 + |pan|)(1 + |spread|), which keeps the louder side from exceeding the
// set gain. With gain 1, spread 0 and pan 0.5 this gives 0.667, and ProcessFrame then scales left
// by 0.333 and right by 1.0.
void CStereoMixerChannel::UpdateNormalisedGain()
{
  const float panPart = float(1.0 / (1.0 + std::fabs(m_ramp[0].pan)));
  const float spreadPart = float(1.0 / (1.0 + std::fabs(m_ramp[0].spread)));
  m_normalisedGain = float(double(panPart) * double(spreadPart) * m_ramp[0].gain);
}

void CStereoMixerChannel::OnParamsChanged(IConstValueVector<double> const& values)
{
  // Until a sample rate is set, new values change neither the ramp nor the reset state.
  if (m_sampleRate == 0.0 || values.GetCount() != kParamCount)
    return;
  ApplyToSlot(values, 0);
  const bool resetMax = values.GetAt(3) > 0.5;
  if (resetMax != m_maxResetState) {
    // Either edge of the control clears the maxima.
    m_maxResetState = resetMax;
    m_peak.ResetMemory();
  }
  UpdateNormalisedGain();
}

void CStereoMixerChannel::OnSetup(CProcessingSetup const&)
{
  const double fs = m_sampleRate;
  // Adding 0.5 before truncating rounds the 1.5 s hold to the nearest sample: at 11025 Hz, 16537.5
  // becomes 16538.
  m_peakHold.Setup(CoreUtilities::TruncateToInt(fs * 1.5 + 0.5), fs * 0.8);
  m_peak.Setup(0, fs * 0.6);
}

void CStereoMixerChannel::ResetState()
{
  m_peak.Reset();
  m_peakHold.Reset();
}

void CStereoMixerChannel::ProcessFrame(float* frame)
{
  // Both inputs are saved first because the frame is overwritten in place and each side needs the
  // other. A spread of -1 makes both sides left + right, which is mono; positive values subtract
  // the opposite side.
  const float left = frame[0];
  const float right = frame[1];
  const double spread = m_ramp[0].spread;
  const double pan = m_ramp[0].pan;
  const float l1 = float(left - right * spread);
  const float r1 = float(right - left * spread);
  frame[0] = float((1.0 - pan) * m_normalisedGain * l1);
  frame[1] = float((1.0 + pan) * m_normalisedGain * r1);
  // Must follow the writes above, as the meters show the output. The hold follower then takes the
  // new peak envelopes, not the samples.
  m_peak.Process(frame);
  const float envelopes[2] = {m_peak.GetEnvelope(0), m_peak.GetEnvelope(1)};
  m_peakHold.Process(envelopes);
}

void CStereoMixerChannel::ProcessStreams(IConstVector<IAudioStream> const& inputs, IVector<IAudioStream>& outputs,
                                         std::int32_t sampleCount, IConstFilterPropertiesVariations const* variations)
{
  if (inputs.GetCount() < 2 || outputs.GetCount() < 2)
    return;
  IFilter& self = *this;
  std::int32_t orders = 0;
  if (variations != nullptr) {
    self.SetFilterProperties(variations->GetStartProperties());
    COrderVectors const& v = variations->GetVariations(kParamsKind);
    // The ramp holds two orders; further ones are ignored.
    orders = std::min(v.GetCount(), 2);
    // Both slots return to neutral, factor 1 and change 0, so an order absent from this block does
    // not reuse the previous block's change.
    for (std::int32_t i = 0; i < 2; ++i) {
      m_ramp[i + 1] = CRamp();
      if (i < orders)
        ApplyToSlot(*v.GetAt(i), i + 1);
    }
  }
  m_cursors.Bind(inputs, outputs);
  float* frame = m_cursors.Frame();
  for (std::int32_t i = 0; i < sampleCount; ++i) {
    m_cursors.ReadFrame();
    ProcessFrame(frame);
    m_cursors.WriteFrame();
    m_cursors.Advance();
    if (variations != nullptr) {
      // Runs downwards so that slot 0 takes the already advanced slot 1. With pan 0, first order
      // 0.1 and second order 0.01, pan becomes 0.11 and then 0.23. The step follows the write, so
      // the first frame uses the start values.
      for (std::int32_t s = 1; s >= 0; --s) {
        m_ramp[s].gain *= m_ramp[s + 1].gain;
        m_ramp[s].spread += m_ramp[s + 1].spread;
        m_ramp[s].pan += m_ramp[s + 1].pan;
      }
      UpdateNormalisedGain();
    }
  }
  // Finishes with the given end properties instead of the values accumulated sample by sample.
  if (variations != nullptr)
    self.SetFilterProperties(variations->GetEndProperties());
}

void CStereoMixerChannel::ComputeOutputParams()
{
  CMeterTable const& a = MeterTableA();
  CMeterTable const& b = MeterTableB();
  for (std::int32_t c = 0; c < 2; ++c) {
    const std::int32_t base = 3 * c;
    m_meters.SetAt(base, a.Lookup(m_peak.GetEnvelope(c)));
    m_meters.SetAt(base + 1, a.Lookup(m_peakHold.GetEnvelope(c)));
    // The remembered maximum may exceed full scale, so values above 1.0 use the second table,
    // which reaches +10 dB.
    const float memory = m_peak.GetMemory(c);
    m_meters.SetAt(base + 2, memory <= 1.0f ? a.Lookup(memory) : b.Lookup(memory));
  }
}

// Curve 0 is the gain alone; curves 1 and 2 add the pan law for left and right, so gain 1 and pan
// 0.5 give 1, 0.333 and 1. Spread is not included. Only a curve whose value differs is marked
// dirty, which spares its users needless updates.
void CStereoMixerChannel::UpdateOutputObjects()
{
  const double gain = m_ramp[0].gain;
  const double pan = m_ramp[0].pan;
  const double p = 1.0 / (1.0 + std::fabs(pan));
  const double values[kCurveCount] = {gain, (1.0 - pan) * p * gain, (1.0 + pan) * p * gain};
  for (std::int32_t i = 0; i < kCurveCount; ++i) {
    if (m_curveFunctions[i].GetValue() != values[i]) {
      m_curveFunctions[i].SetValue(values[i]);
      m_curvesDirty.GetItem(i).SetDirty();
    }
  }
}

}  // namespace PluginsFilters
