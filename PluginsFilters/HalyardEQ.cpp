/*
 * Runs one channel through a pre-gain and three biquad bands, and publishes six curves that
 * describe the result. MapValues and MapFlags translate the shared parameters into what each stage
 * takes, on a change through OnParamsChanged or for a ramped block through BuildStageVariations.
 * Static blocks run through a chain that points at the bands' own coefficients and history, so
 * chain and bands share one state. Corner frequencies depend on the sample rate that
 * SetupProcessing stores. ComputeOutputParams and UpdateOutputObjects later bring the curves and
 * their changed flags up to date.
 */
#include "PluginsFilters/HalyardEQ.h"

#include "Orchid/Audio/DSP/Filters/BandFrequency.h"
#include "Orchid/Audio/DSP/Filters/FilterDescriptions.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Math/Function.h"
#include "PluginsFilters/HalyardEQDescriptions.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace PluginsFilters {

using namespace Orchid;
using namespace Orchid::Audio::DSP;
using Filters::ClampBandFrequency;

namespace {

// Indexed by EStage, and each count has to match the slots MapValues fills: the 3 is the middle
// band's frequency, bandwidth and kMidParam.
constexpr std::int32_t kStageParamCounts[] = {1, 3, 2, 2};

Filters::CStridedSamples Samples(IAudioStream const& input, IAudioStream& output)
{
  return Filters::CStridedSamples{input.GetConstData(), input.GetStride(), output.GetData(), output.GetStride()};
}

bool Flag(Containers::IConstVector<Core::IDirty> const& flags, std::int32_t index)
{
  // An index past the end reads as unchanged, so a shorter flag vector is acceptable.
  return index < flags.GetCount() && flags.GetAt(index)->IsDirty();
}

}  // namespace

CHalyardEQ::CHalyardEQ()
    : m_preGain(1), m_lowShelf(1), m_midPeak(1), m_highShelf(1), m_curveFunctions(6), m_totalGain(4, 0),
      m_totalGaindB(2, 0), m_totalPhase(4, 0), m_outputCurvesDirty(6)
{
  m_mapped.SetSize(3, false);
  Filters::LoadDescriptions(m_inputParams, GetHalyardEQParamsInfo());
  Filters::LoadDescriptions(m_outputCurves, GetHalyardEQCurvesInfo());
  WireCurves();
  BindChain();
}

// The curve functions and the chain point into the object's own members, so they are wired afresh
// rather than copied; copied pointers would lead into the source. The changed flags do come
// across, so a pending update is not lost.
CHalyardEQ::CHalyardEQ(CHalyardEQ const& other)
    : IFilter(), CBaseCoreDSPFilter(other), m_preGain(other.m_preGain), m_lowShelf(other.m_lowShelf),
      m_midPeak(other.m_midPeak), m_highShelf(other.m_highShelf), m_curveFunctions(6), m_totalGain(4, 0),
      m_totalGaindB(2, 0), m_totalPhase(4, 0), m_outputCurvesDirty(other.m_outputCurvesDirty),
      m_paramsChanged(other.m_paramsChanged)
{
  m_mapped.SetSize(3, false);
  WireCurves();
  BindChain();
}

void CHalyardEQ::BindChain()
{
  m_chain.gain = m_preGain.GetFactor();
  // Slot 0 is the middle band, although the curves list the low shelf first; coefficients and
  // history have to stay paired by index.
  m_chain.coefficients[0] = &m_midPeak.GetCoefficients();
  m_chain.history[0] = &m_midPeak.GetHistory(0);
  m_chain.coefficients[1] = &m_lowShelf.GetCoefficients();
  m_chain.history[1] = &m_lowShelf.GetHistory(0);
  m_chain.coefficients[2] = &m_highShelf.GetCoefficients();
  m_chain.history[2] = &m_highShelf.GetHistory(0);
}

IConstFilterProductInfo const& CHalyardEQ::GetProductInfo() const { return GetHalyardEQProductInfo(); }

IProcessInfo const& CHalyardEQ::GetProcessInfo() const
{
  static const CProcessInfo info(1, 1);
  return info;
}

void CHalyardEQ::WireCurves()
{
  // The decibel curve refers to m_totalGain itself, so rewiring the gain's operands in
  // WireOperands reaches it without another step.
  m_totalGaindB.SetFunction(0, &m_totalGain);
  m_totalGaindB.SetFunction(1, Math::TFunction<&Math::FunctionsLibrary::TodB>::GetSharedInstance());
  Core::TDynamicVector<IFunction const*>& curves = m_curveFunctions.GetStorage();
  // This order fixes the indices of the curves, and UpdateOutputObjects marks its flags by the
  // same six slots.
  curves[0] = &m_totalGain;
  curves[1] = &m_totalGaindB;
  curves[2] = &m_lowShelf.GetOutputCurves().GetAt(1);
  curves[3] = &m_midPeak.GetOutputCurves().GetAt(1);
  curves[4] = &m_highShelf.GetOutputCurves().GetAt(1);
  curves[5] = &m_totalPhase;
  WireOperands();
}

void CHalyardEQ::WireOperands()
{
  // The bands contribute their curve 0 to the gain and curve 2 to the phase, whereas the pre-gain
  // has its phase operand at 1.
  m_totalGain.SetFunction(0, &m_preGain.GetOutputCurves().GetAt(0));
  m_totalGain.SetFunction(1, &m_lowShelf.GetOutputCurves().GetAt(0));
  m_totalGain.SetFunction(2, &m_midPeak.GetOutputCurves().GetAt(0));
  m_totalGain.SetFunction(3, &m_highShelf.GetOutputCurves().GetAt(0));
  m_totalPhase.SetFunction(0, &m_preGain.GetOutputCurves().GetAt(1));
  m_totalPhase.SetFunction(1, &m_lowShelf.GetOutputCurves().GetAt(2));
  m_totalPhase.SetFunction(2, &m_midPeak.GetOutputCurves().GetAt(2));
  m_totalPhase.SetFunction(3, &m_highShelf.GetOutputCurves().GetAt(2));
}

// Writes only the slots of the given stage, so the target must already have that stage's parameter
// count.
void CHalyardEQ::MapValues(EStage stage, Containers::IConstValueVector<double> const& values,
                           CDynamicParamsValues& target) const
{
  const double rate = m_sampleRate;
  const double frequency = values.GetAt(kFrequencyParam);
  const double bandwidth = values.GetAt(kBandwidthParam);
  switch (stage) {
  case kPreGainStage: target.SetAt(0, values.GetAt(kPreGainParam)); break;
  case kMidStage:
    target.SetAt(0, ClampBandFrequency(frequency, rate));
    target.SetAt(1, bandwidth);
    target.SetAt(2, values.GetAt(kMidParam));
    break;
  case kLowStage:
    // The shelf corners sit half the bandwidth below and above the centre, in octaves: 1000 Hz
    // with a bandwidth of 2 gives 500 and 2000 Hz.
    target.SetAt(0, ClampBandFrequency(frequency * std::pow(2.0, -bandwidth / 2.0), rate));
    target.SetAt(1, values.GetAt(kLowParam));
    break;
  case kHighStage:
  {
    double f = frequency * std::pow(2.0, bandwidth / 2.0);
    // A corner beyond half the sample rate is pulled to 20 Hz under it: at a rate of 44100, 16000
    // Hz with a bandwidth of 2 gives 32000, which becomes 22030 before the clamp.
    if (f > rate / 2.0)
      f = rate / 2.0 - 20.0;
    target.SetAt(0, ClampBandFrequency(f, rate));
    target.SetAt(1, values.GetAt(kHighParam));
    break;
  }
  }
}

void CHalyardEQ::MapFlags(EStage stage, Containers::IConstVector<Core::IDirty> const& flags,
                          CTempFilterProperties& target) const
{
  // Either value moves both shelf corners, so a change of bandwidth alone marks slot 0 of the
  // shelves but slot 1 of the middle band.
  const bool placement = Flag(flags, kFrequencyParam) || Flag(flags, kBandwidthParam);
  switch (stage) {
  case kPreGainStage: target.SetDirty(kParamsKind, 0, Flag(flags, kPreGainParam)); break;
  case kMidStage:
    target.SetDirty(kParamsKind, 0, Flag(flags, kFrequencyParam));
    target.SetDirty(kParamsKind, 1, Flag(flags, kBandwidthParam));
    target.SetDirty(kParamsKind, 2, Flag(flags, kMidParam));
    break;
  case kLowStage:
    target.SetDirty(kParamsKind, 0, placement);
    target.SetDirty(kParamsKind, 1, Flag(flags, kLowParam));
    break;
  case kHighStage:
    target.SetDirty(kParamsKind, 0, placement);
    target.SetDirty(kParamsKind, 1, Flag(flags, kHighParam));
    break;
  }
}

void CHalyardEQ::OnParamsChanged(Containers::IConstValueVector<double> const& values)
{
  // Set ahead of the count check, so even a short vector leads to an output update, though no
  // stage gets new values.
  m_paramsChanged = true;
  if (values.GetCount() < kHalyardEQParamCount)
    return;
  // One scratch vector serves the four stages, so each has to apply its values before the next
  // mapping overwrites them.
  m_mapped.SetSize(kStageParamCounts[kPreGainStage], false);
  MapValues(kPreGainStage, values, m_mapped);
  m_preGain.ApplyParamsValues(m_mapped);
  m_mapped.SetSize(kStageParamCounts[kMidStage], false);
  MapValues(kMidStage, values, m_mapped);
  m_midPeak.ApplyParamsValues(m_mapped);
  m_mapped.SetSize(kStageParamCounts[kLowStage], false);
  MapValues(kLowStage, values, m_mapped);
  m_lowShelf.ApplyParamsValues(m_mapped);
  m_mapped.SetSize(kStageParamCounts[kHighStage], false);
  MapValues(kHighStage, values, m_mapped);
  m_highShelf.ApplyParamsValues(m_mapped);
}

void CHalyardEQ::OnSilence(std::int32_t sampleCount)
{
  // The pre-gain is left out: it gives the chain a factor but no history that silence could let
  // decay.
  m_lowShelf.ApplySilence(sampleCount);
  m_midPeak.ApplySilence(sampleCount);
  m_highShelf.ApplySilence(sampleCount);
}

void CHalyardEQ::ComputeOutputParams()
{
  // Several parameter changes between two calls cost one update.
  if (!m_paramsChanged)
    return;
  m_paramsChanged = false;
  m_preGain.UpdateOutputParams();
  m_lowShelf.UpdateOutputParams();
  m_midPeak.UpdateOutputParams();
  m_highShelf.UpdateOutputParams();
}

void CHalyardEQ::SetupProcessing(double sampleRate, CProcessingSetup const& setup)
{
  // Stored first because MapValues places the corners by it.
  m_sampleRate = sampleRate;
  m_preGain.SetupProcessing(sampleRate, setup);
  m_lowShelf.SetupProcessing(sampleRate, setup);
  m_midPeak.SetupProcessing(sampleRate, setup);
  m_highShelf.SetupProcessing(sampleRate, setup);
  // The middle band takes the most parameters, so sets sized for it also hold those of the other
  // stages.
  for (CTempFilterPropertiesVariations& variations : m_stageVariations)
    variations.Presize(m_midPeak, setup.maxVariationOrder);
  CBaseCoreDSPFilter::SetupProcessing(sampleRate, setup);
}

// Translates the block's variations for one stage: mapped start and end values, their flags, and
// one vector for each order. The result lives in m_stageVariations and lasts until the next call
// for the same stage.
IConstFilterPropertiesVariations const*
CHalyardEQ::BuildStageVariations(EStage stage, IConstFilterPropertiesVariations const& block, std::int32_t sampleCount)
{
  const std::int32_t count = kStageParamCounts[stage];
  CTempFilterPropertiesVariations& variations = m_stageVariations[stage];
  CTempFilterProperties& start = variations.GetStart();
  CTempFilterProperties& end = variations.GetEnd();
  start.SetParamCount(count);
  end.SetParamCount(count);
  MapValues(stage, block.GetStartProperties().GetParamsValues(), start.GetParams());
  MapValues(stage, block.GetEndProperties().GetParamsValues(), end.GetParams());
  MapFlags(stage, block.GetStartProperties().GetDirtyFlags(kParamsKind), start);
  MapFlags(stage, block.GetEndProperties().GetDirtyFlags(kParamsKind), end);

  COrderVectors const& source = block.GetVariations(kParamsKind);
  const std::int32_t orderCount = source.GetCount();
  COrderCollection& orders = variations.GetOrders(kParamsKind);
  orders.GetStorage().SetSize(orderCount, false);
  for (std::int32_t k = 0; k < orderCount; ++k) {
    Containers::IConstValueVector<double> const& c = *source.GetAt(k);
    CDynamicParamsValues& order = orders.GetStorage()[k];
    order.SetSize(count, false);
    switch (stage) {
    case kPreGainStage: order.SetAt(0, c.GetAt(kPreGainParam)); break;
    case kMidStage:
      order.SetAt(0, c.GetAt(kFrequencyParam));
      order.SetAt(1, c.GetAt(kBandwidthParam));
      order.SetAt(2, c.GetAt(kMidParam));
      break;
    case kLowStage:
    case kHighStage:
    {
      // The corner depends on two values through an exponential: it moves in a straight line
      // from its start to its end value across the block.
      double slope = 0.0;
      // Only the first order carries the straight line; higher ones keep 0. From 500 to 740 Hz
      // over 480 samples the slope is 0.5 Hz per sample, and an empty block skips the division.
      if (k == 0 && sampleCount > 0)
        slope = (end.GetParams().GetAt(0) - start.GetParams().GetAt(0)) / sampleCount;
      order.SetAt(0, slope);
      order.SetAt(1, c.GetAt(stage == kLowStage ? kLowParam : kHighParam));
      break;
    }
    }
  }
  // A second order that moves only the frequency leaves a shelf with zeros, so trimming is done
  // per stage, after the copy.
  TrimVariationOrders(orders);
  return &variations;
}

void CHalyardEQ::Process(CProcessingBlock const& block)
{
  if (block.variations == nullptr) {
    CAudioStreams const* inputs = AsAudioStreams(block.inputs);
    CAudioStreams* outputs = AsAudioStreams(block.outputs);
    if (inputs != nullptr && outputs != nullptr && inputs->Count() >= 1 && outputs->Count() >= 1) {
      CAudioStream const& input = inputs->Stream(0);
      CAudioStream& output = outputs->Stream(0);
      float* data = output.GetData();
      if (data != nullptr) {
        // This road skips the base class, so it restarts the silent count itself.
        RestartSilentCount();
        if (block.sampleCount == 1) {
          *data = Filters::ProcessEqualiserChainFrame(Chain(), *input.GetConstData());
          return;
        }
        Filters::ProcessEqualiserChain(
            Chain(), Filters::CStridedSamples{input.GetConstData(), input.GetStride(), data, output.GetStride()},
            block.sampleCount);
        return;
      }
    }
  }
  // Any other kind of vector, through the interfaces.
  CBaseCoreDSPFilter::Process(block);
}

void CHalyardEQ::ProcessStreams(Containers::IConstVector<IAudioStream> const& inputs,
                                Containers::IVector<IAudioStream>& outputs, std::int32_t sampleCount,
                                IConstFilterPropertiesVariations const* variations)
{
  if (variations == nullptr) {
    // Static parameters: the stages run sample-interleaved, with the same arithmetic.
    if (inputs.GetCount() < 1 || outputs.GetCount() < 1)
      return;
    // Each stream is asked for once: these are calls through interfaces.
    IAudioStream& output = *outputs.GetAt(0);
    float* data = output.GetData();
    // Without output data nothing runs, and the filter history stays as it was.
    if (data != nullptr) {
      IAudioStream const& input = *inputs.GetAt(0);
      const Filters::CStridedSamples samples{input.GetConstData(), input.GetStride(), data, output.GetStride()};
      Filters::ProcessEqualiserChain(Chain(), samples, sampleCount);
    }
    return;
  }
  ProcessRampedStreams(inputs, outputs, sampleCount, *variations);
}

void CHalyardEQ::ProcessPair(CHalyardEQ& first, IAudioStream const& firstInput, IAudioStream& firstOutput,
                             CHalyardEQ& second, IAudioStream const& secondInput, IAudioStream& secondOutput,
                             std::int32_t sampleCount, Filters::CPairBlend const* blend)
{
  first.RestartSilentCount();
  second.RestartSilentCount();
  // The chains are held by value, but their history entries are pointers, so the state of both
  // filters still advances in place.
  const Filters::CEqualiserChain a = first.GetChain();
  const Filters::CEqualiserChain b = second.GetChain();
  Filters::ProcessEqualiserChainPair(a, Samples(firstInput, firstOutput), b, Samples(secondInput, secondOutput),
                                     sampleCount, blend);
}

void CHalyardEQ::UpdateOutputObjects()
{
  m_preGain.UpdateOutputObjects();
  m_lowShelf.UpdateOutputObjects();
  m_midPeak.UpdateOutputObjects();
  m_highShelf.UpdateOutputObjects();
  WireOperands();

  Core::TDynamicVector<Core::CDirty>& flags = m_outputCurvesDirty.GetStorage();
  bool changed = false;
  Containers::IVector<Core::IDirty>& preFlags = m_preGain.GetOutputCurvesDirty();
  if (preFlags.GetAt(0)->IsDirty()) {
    // Each stage flag is consumed here and passed on as flags of the combined curves.
    preFlags.GetAt(0)->ClearDirty();
    changed = true;
  }
  // The order has to match curves 2 to 4, because flag 2 + b is derived from it: a change of the
  // middle band marks 3, 0 and 1.
  Filters::CBiquadFilter* bands[] = {&m_lowShelf, &m_midPeak, &m_highShelf};
  for (int b = 0; b < 3; ++b) {
    Core::IDirty* flag = bands[b]->GetOutputCurvesDirty().GetAt(1);
    if (flag->IsDirty()) {
      flags[2 + b].SetDirty();
      flag->ClearDirty();
      changed = true;
    }
  }
  if (changed) {
    flags[0].SetDirty();
    flags[1].SetDirty();
  }
  bool phase = false;
  // There is no early exit: stopping at the first hit would leave the other bands' flags set for
  // the next call.
  for (Filters::CBiquadFilter* band : bands) {
    Core::IDirty* flag = band->GetOutputCurvesDirty().GetAt(2);
    if (flag->IsDirty()) {
      flag->ClearDirty();
      phase = true;
    }
  }
  if (phase)
    flags[5].SetDirty();
}

}  // namespace PluginsFilters
