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

void CDualHalyardEQ::ProcessInner(CProcessingBlock const& inner)
{
  if (inner.variations != nullptr || inner.inputs == nullptr || inner.outputs == nullptr ||
      inner.inputs->GetCount() < 2 || inner.outputs->GetCount() < 2 || inner.outputs->GetAt(0)->GetData() == nullptr ||
      inner.outputs->GetAt(1)->GetData() == nullptr)
  {
    Base::ProcessInner(inner);
    return;
  }
  CHalyardEQ::ProcessPair(m_inner.GetFirstFilter(), *inner.inputs->GetAt(0), *inner.outputs->GetAt(0),
                          m_inner.GetSecondFilter(), *inner.inputs->GetAt(1), *inner.outputs->GetAt(1),
                          inner.sampleCount);
}

}  // namespace PluginsFilters
