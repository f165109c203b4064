/*
 * Equalises two channels with a pair of one-channel equalisers, blended into and out of mid/side
 * as the mode asks. Process takes one of three roads: a packed pass for static parameters, a
 * chunked pass for ramps, and the base class for blocks without two usable streams. The packed
 * pass keeps the filter history in m_packed between blocks; while m_packedValid is set, that copy
 * is the current one. The other roads, and the calls here that set up, change or reset the filter,
 * therefore go through UnpackState first.
 */
#include "PluginsFilters/DualHalyardEQ.h"

#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"

namespace PluginsFilters {

using namespace Orchid::Audio::DSP;

IConstFilterProductInfo const& CDualHalyardEQ::GetProductInfo() const
{
  static const CFilterProductInfo info("Morvel's Halyard EQ (Dual)", "2.0", "Copyright (c) Morvel",
                                       "Dual Channel 3 bands equalizer", 7, nullptr);
  return info;
}

void CDualHalyardEQ::UnpackState()
{
  // Calling it again costs nothing: without a packed pair the equalisers already hold the live
  // history.
  if (!m_packedValid)
    return;
  m_packedValid = false;
  // Only the history goes back; PrepareStatic starts afresh from the two chains when it packs
  // again.
  Filters::UnpackChainPairHistory(m_packed, m_inner.GetFirstFilter().GetChain(), m_inner.GetSecondFilter().GetChain());
}

void CDualHalyardEQ::SetupProcessing(double sampleRate, CProcessingSetup const& setup)
{
  UnpackState();
  Base::SetupProcessing(sampleRate, setup);
  // Each channel's window is prepared here for the highest order the setup announces, ahead of the
  // blocks that use it.
  for (CFilterPropertiesVariationsAdapter& ramps : m_channelRamps)
    ramps.PreallocateOrders(setup.maxVariationOrder);
}

void CDualHalyardEQ::ReleaseProcessing()
{
  UnpackState();
  Base::ReleaseProcessing();
}

void CDualHalyardEQ::SetFilterProperties(IConstFilterProperties const& properties)
{
  // Dropping the packed pair also makes the next static block gather the new settings.
  UnpackState();
  Base::SetFilterProperties(properties);
}

bool CDualHalyardEQ::ProcessSilent(CProcessingBlock const& block)
{
  UnpackState();
  return Base::ProcessSilent(block);
}

void CDualHalyardEQ::Reset()
{
  // The pair is unpacked before the base resets; the other way round, a later unpack would write
  // the old history over the cleared one.
  UnpackState();
  Base::Reset();
}

// Inline: at small blocks the call and the hand-over of the samples would be much of the cost.
ORCHID_KERNEL_INLINE void CDualHalyardEQ::PrepareStatic()
{
  // A run of static blocks packs once, at its first block.
  if (!m_packedValid) {
    CHalyardEQ& firstEqualiser = m_inner.GetFirstFilter();
    CHalyardEQ& secondEqualiser = m_inner.GetSecondFilter();
    Filters::PackChainPair(firstEqualiser.GetChain(), secondEqualiser.GetChain(), m_packed);
    m_packedValid = true;
  }
  const double mode = GetModeCoefficient(0);
  // Written as a negated equality so that the initial NaN counts as different and the first static
  // block, also of a fresh copy, works the blend out.
  if (!(mode == m_blendMode)) {
    const float m = Detail::ModeFactor(mode);
    Filters::CPairBlend blend;
    // A factor of 0 gives p = q = g = 1; a factor of 1 gives p = 2, q = 0 and g = 0.5.
    blend.p = 1.0f + m;
    blend.q = 1.0f - m;
    blend.g = 1.0f / (m * m + 1.0f);
    m_blend.Prepare(blend);
    m_blendMode = mode;
  }
}

ORCHID_KERNEL_INLINE void CDualHalyardEQ::ProcessStatic(Filters::CStridedSamples const& first,
                                                        Filters::CStridedSamples const& second,
                                                        std::int32_t sampleCount)
{
  PrepareStatic();
  Filters::ProcessPackedChainPair(m_packed, first, second, sampleCount, m_blend);
  // This road bypasses the equalisers' own Process, so their silent counts are restarted from
  // here.
  CHalyardEQ::RestartSilentCounts(m_inner.GetFirstFilter(), m_inner.GetSecondFilter());
}

ORCHID_KERNEL_INLINE void CDualHalyardEQ::ProcessStaticFrame(float const* first, float const* second,
                                                             float* firstOutput, float* secondOutput)
{
  PrepareStatic();
  const Filters::CPairFrame out = Filters::ProcessPackedChainPairFrame(m_packed, *first, *second, m_blend);
  *firstOutput = out.first;
  *secondOutput = out.second;
  CHalyardEQ::RestartSilentCounts(m_inner.GetFirstFilter(), m_inner.GetSecondFilter());
}

void CDualHalyardEQ::Process(CProcessingBlock const& block)
{
  // Stream records are read directly: at small blocks this is most of the cost of a block.
  if (block.variations == nullptr) {
    CAudioStreams const* inputs = AsAudioStreams(block.inputs);
    CAudioStreams* outputs = AsAudioStreams(block.outputs);
    // This road uses the first two streams; with fewer, the block falls through to
    // ProcessThroughInterfaces, which hands it to the base.
    if (inputs != nullptr && outputs != nullptr && inputs->Count() >= 2 && outputs->Count() >= 2) {
      CAudioStream& out0 = outputs->Stream(0);
      CAudioStream& out1 = outputs->Stream(1);
      float* data0 = out0.GetData();
      float* data1 = out1.GetData();
      if (data0 != nullptr && data1 != nullptr) {
        CAudioStream const& in0 = inputs->Stream(0);
        CAudioStream const& in1 = inputs->Stream(1);
        if (block.sampleCount == 1) {
          ProcessStaticFrame(in0.GetConstData(), in1.GetConstData(), data0, data1);
          return;
        }
        ProcessStatic(Filters::CStridedSamples{in0.GetConstData(), in0.GetStride(), data0, out0.GetStride()},
                      Filters::CStridedSamples{in1.GetConstData(), in1.GetStride(), data1, out1.GetStride()},
                      block.sampleCount);
        return;
      }
    }
  }
  ProcessThroughInterfaces(block);
}

void CDualHalyardEQ::ProcessThroughInterfaces(CProcessingBlock const& block)
{
  IAudioStream* out0 = nullptr;
  IAudioStream* out1 = nullptr;
  float* data0 = nullptr;
  float* data1 = nullptr;
  if (block.inputs != nullptr && block.outputs != nullptr && block.inputs->GetCount() >= 2 &&
      block.outputs->GetCount() >= 2) {
    out0 = block.outputs->GetAt(0);
    out1 = block.outputs->GetAt(1);
    data0 = out0->GetData();
    data1 = out1->GetData();
  }
  // Fewer than two streams end here too, since the pointers then keep their null.
  if (data0 == nullptr || data1 == nullptr) {
    UnpackState();
    Base::Process(block);
    return;
  }
  if (block.variations != nullptr) {
    UnpackState();
    ProcessRamped(block);
    return;
  }
  IAudioStream const& in0 = *block.inputs->GetAt(0);
  IAudioStream const& in1 = *block.inputs->GetAt(1);
  ProcessStatic(Filters::CStridedSamples{in0.GetConstData(), in0.GetStride(), data0, out0->GetStride()},
                Filters::CStridedSamples{in1.GetConstData(), in1.GetStride(), data1, out1->GetStride()},
                block.sampleCount);
}

}  // namespace PluginsFilters

namespace PluginsFilters {

void CDualHalyardEQ::ProcessRamped(CProcessingBlock const& block)
{
  // As the mid/side filter and the pair of equalisers do, block by block: the forward blend into
  // the work streams, each equaliser on its own window of the variations, the inverse blend.
  const std::int32_t n = block.sampleCount;
  SizeWorkStreams(n, false);
  CDynamicAudioStreams& work = GetWorkStreams();
  Convert(*block.inputs->GetAt(0), *block.inputs->GetAt(1), *work.GetAt(0), *work.GetAt(1), n, block.variations, false);
  IConstFilterPropertiesVariations const* inner = InnerVariations(block.variations);
  CHalyardEQ& first = m_inner.GetFirstFilter();
  CHalyardEQ& second = m_inner.GetSecondFilter();
  for (int c = 0; c < 2; ++c) {
    m_channelRamps[c].SetSource(*inner);
    m_channelRamps[c].SelectChannel(first, c);
  }
  CHalyardEQ::RestartSilentCounts(first, second);
  // BeginRamp and EndRamp bracket the chunks with the same orders and the full block length, not
  // the chunk's.
  const CHalyardEQ::CRampOrders firstOrders = first.BeginRamp(m_channelRamps[0], n);
  const CHalyardEQ::CRampOrders secondOrders = second.BeginRamp(m_channelRamps[1], n);
  const Filters::CRampedChain firstChain = first.GetRampedChain();
  const Filters::CRampedChain secondChain = second.GetRampedChain();
  IAudioStream const& in0 = *work.GetAt(0);
  IAudioStream const& in1 = *work.GetAt(1);
  IAudioStream& out0 = *block.outputs->GetAt(0);
  IAudioStream& out1 = *block.outputs->GetAt(1);
  // The first equaliser's plan serves both channels, since PlanRampPair fills one plan for the
  // pair.
  Filters::CRampPlan& plan = first.GetRampPlan();
  for (std::int32_t start = 0; start < n; start += Filters::kRampChunk) {
    // The last chunk is whatever remains, and a block shorter than a chunk takes one round.
    const std::int32_t count = std::min(Filters::kRampChunk, n - start);
    CHalyardEQ::PlanRampPair(first, firstOrders, second, secondOrders, start, count, plan);
    // Strides count floats, so with a stride of 2 a chunk starting at sample 10 begins at element
    // 20.
    const Filters::CStridedSamples a{in0.GetConstData() + start * in0.GetStride(), in0.GetStride(),
                                     out0.GetData() + start * out0.GetStride(), out0.GetStride()};
    const Filters::CStridedSamples b{in1.GetConstData() + start * in1.GetStride(), in1.GetStride(),
                                     out1.GetData() + start * out1.GetStride(), out1.GetStride()};
    Filters::RunRampedChainPair(firstChain, a, secondChain, b, plan, count);
  }
  first.EndRamp(firstOrders, n);
  second.EndRamp(secondOrders, n);
  FinishBlock(block, 2);
}

}  // namespace PluginsFilters
