/*
 * Turns the filter interface into a few hooks that derived filters override. Process and
 * ProcessSilent share one counter of silent samples: real input clears it, and silent blocks raise
 * it until the tail has been rendered, after which blocks are cleared instead of computed. Setup
 * stores the rate, runs its hook, optionally applies defaults, then resets state. Outputs that a
 * filter does not publish come from one shared set of empty collections.
 */
#include "Orchid/Audio/DSP/BaseCoreDSPFilter.h"

#include "Orchid/Audio/DSP/ParamsValues.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Audio/DSP/StreamOperations.h"

#include <limits>

namespace Orchid {
namespace Audio {
namespace DSP {

namespace {

// Shared empty outputs of filters that publish nothing of a kind.
struct CEmptyOutputs
{
  CParamsValues params{0};
  Containers::TValueVector<char const*, char const*> strings{0};
  Containers::TPointersValueVector<IFunction> curves{0};
  Containers::TPointersValueVector<IBinaryFunction> surfaces{0};
  Containers::TPointersValueVector<IDynamicPropertyValue> customProperties{0};
  CDirtyFlags flags;
};

// Built on the first call and then shared by all filters. The one flags object serves strings,
// curves, surfaces and custom properties alike, so a filter that publishes one of these must
// override its values getter and its dirty getter together.
CEmptyOutputs& EmptyOutputs()
{
  static CEmptyOutputs empty;
  return empty;
}

}  // namespace

CBaseCoreDSPFilter::CBaseCoreDSPFilter(CBaseCoreDSPFilter const& other)
    : IFilter(), m_sampleRate(other.m_sampleRate), m_tailLength(other.m_tailLength), m_latency(other.m_latency),
      m_inputParams(other.m_inputParams), m_inputStrings(other.m_inputStrings), m_inputCurves(other.m_inputCurves),
      m_inputSurfaces(other.m_inputSurfaces), m_inputCustomProperties(other.m_inputCustomProperties),
      m_outputParams(other.m_outputParams), m_outputStrings(other.m_outputStrings),
      m_outputCurves(other.m_outputCurves), m_outputSurfaces(other.m_outputSurfaces),
      m_outputCustomProperties(other.m_outputCustomProperties), m_silentSamples(other.m_silentSamples)
{
}

void CBaseCoreDSPFilter::SetupProcessing(double sampleRate, CProcessingSetup const& setup)
{
  // The rate is stored before the hook runs, so OnSetup and the parameter changes after it can
  // already use it.
  m_sampleRate = sampleRate;
  OnSetup(setup);
  if (setup.applyDefaultValues) {
    CFilterProperties defaults;
    defaults.SetupFromFilter(*this);
    IFilter& self = *this;
    // The call is virtual, so the defaults reach the derived filter's own handling of properties.
    self.SetFilterProperties(defaults);
  }
  // State is cleared last, so nothing left by the setup hook or the defaults carries into the
  // first block.
  ResetState();
  m_silentSamples = 0;
}

void CBaseCoreDSPFilter::SetFilterProperties(IConstFilterProperties const& properties)
{
  // Only changed parameters lead to a hook here; a filter that takes strings, curves, surfaces or
  // custom properties has to pick them up in an override.
  if (AreParamsDirty(properties))
    OnParamsChanged(properties.GetParamsValues());
}

void CBaseCoreDSPFilter::Process(CProcessingBlock const& block)
{
  // Any block with input starts the tail afresh for the silence that follows it.
  m_silentSamples = 0;
  if (block.inputs != nullptr && block.outputs != nullptr)
    ProcessStreams(*block.inputs, *block.outputs, block.sampleCount, block.variations);
  // Runs even when a stream vector is null, and after ProcessStreams when both are present.
  ProcessBlock(block);
}

bool CBaseCoreDSPFilter::ProcessSilent(CProcessingBlock const& block)
{
  if (block.outputs == nullptr)
    return false;
  IFilter& self = *this;
  // Asked through the virtual getter, since a derived filter may compute its tail. With a tail of
  // 1000 and blocks of 512, the counter goes 0, 512, 1024: two silent blocks are rendered and the
  // third is cleared.
  const std::int64_t tail = self.GetTailLength();
  if (m_silentSamples < tail) {
    m_silentSamples += block.sampleCount;
    const CEmptyStreams empty(GetInputChannelCount(self.GetProcessInfo()), block.sampleCount);
    ProcessStreams(empty, *block.outputs, block.sampleCount, block.variations);
    // The block is copied so that ProcessBlock sees the same silent input as ProcessStreams while
    // the caller's block stays unchanged.
    CProcessingBlock silentBlock = block;
    silentBlock.inputs = &empty;
    ProcessBlock(silentBlock);
    return true;
  }
  // No rendering hook runs on this path, so the start and end properties are applied here, around
  // OnSilence; otherwise parameter changes made during silence would be lost.
  if (block.variations != nullptr)
    self.SetFilterProperties(block.variations->GetStartProperties());
  OnSilence(block.sampleCount);
  ClearStreams(*block.outputs);
  // Saturates just below the largest 64-bit value.
  if (m_silentSamples < std::numeric_limits<std::int64_t>::max() - block.sampleCount)
    m_silentSamples += block.sampleCount;
  if (block.variations != nullptr)
    self.SetFilterProperties(block.variations->GetEndProperties());
  return false;
}

void CBaseCoreDSPFilter::UpdateOutputParams()
{
  // Preparation comes first, so ComputeOutputParams can rely on what it set up.
  PrepareOutputParams();
  ComputeOutputParams();
}

IConstValueVector<double> const& CBaseCoreDSPFilter::GetOutputParamsValues() const { return EmptyOutputs().params; }

IConstValueVector<char const*> const& CBaseCoreDSPFilter::GetOutputStringsValues() const
{
  return EmptyOutputs().strings;
}

IVector<IDirty>& CBaseCoreDSPFilter::GetOutputStringsDirty() { return EmptyOutputs().flags; }

IConstValueVector<IFunction const&> const& CBaseCoreDSPFilter::GetOutputCurves() const { return EmptyOutputs().curves; }

IVector<IDirty>& CBaseCoreDSPFilter::GetOutputCurvesDirty() { return EmptyOutputs().flags; }

IConstValueVector<IBinaryFunction const&> const& CBaseCoreDSPFilter::GetOutputSurfaces() const
{
  return EmptyOutputs().surfaces;
}

IVector<IDirty>& CBaseCoreDSPFilter::GetOutputSurfacesDirty() { return EmptyOutputs().flags; }

IConstValueVector<IDynamicPropertyValue const&> const& CBaseCoreDSPFilter::GetOutputCustomPropertiesValues() const
{
  return EmptyOutputs().customProperties;
}

IVector<IDirty>& CBaseCoreDSPFilter::GetOutputCustomPropertiesDirty() { return EmptyOutputs().flags; }

void CBaseCoreDSPFilter::OnParamsChanged(IConstValueVector<double> const&) {}

void CBaseCoreDSPFilter::OnSilence(std::int32_t) {}

void CBaseCoreDSPFilter::OnSetup(CProcessingSetup const&) {}

void CBaseCoreDSPFilter::ProcessBlock(CProcessingBlock const&) {}

void CBaseCoreDSPFilter::ProcessStreams(IConstVector<IAudioStream> const&, IVector<IAudioStream>&, std::int32_t,
                                        IConstFilterPropertiesVariations const*)
{
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
