#include "PluginsFilters/DualHalyardEQ.h"

#include "Orchid/Audio/DSP/FilterProductInfo.h"

namespace PluginsFilters {

using namespace Orchid::Audio::DSP;

IConstFilterProductInfo const& CDualHalyardEQ::GetProductInfo() const
{
  static const CFilterProductInfo info("Morvel's Halyard EQ (Dual)", "2.0", "Copyright (c) Morvel",
                                       "Dual Channel 3 bands equalizer", 7, nullptr);
  return info;
}

void CDualHalyardEQ::Process(CProcessingBlock const& block)
{
  if (block.variations != nullptr || block.inputs == nullptr || block.outputs == nullptr ||
      block.inputs->GetCount() < 2 || block.outputs->GetCount() < 2)
  {
    Base::Process(block);
    return;
  }
  IAudioStream& out0 = *block.outputs->GetAt(0);
  IAudioStream& out1 = *block.outputs->GetAt(1);
  if (out0.GetData() == nullptr || out1.GetData() == nullptr)
  {
    Base::Process(block);
    return;
  }
  const float m = Detail::ModeFactor(m_mode[0]);
  Filters::CPairBlend blend;
  blend.p = 1.0f + m;
  blend.q = 1.0f - m;
  blend.g = 1.0f / (m * m + 1.0f);
  CHalyardEQ::ProcessPair(m_inner.GetFirstFilter(), *block.inputs->GetAt(0), out0, m_inner.GetSecondFilter(),
                          *block.inputs->GetAt(1), out1, block.sampleCount, &blend);
}

}  // namespace PluginsFilters
