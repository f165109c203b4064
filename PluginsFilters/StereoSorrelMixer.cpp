/*
 * Joins the multiband core, a master channel strip and a spectrum analyser into one chain and
 * selects what each shows outside. Both constructors finish with Compose, which adds this object's
 * own members, so a copy does not refer to the source's filters. The order of the calls in Compose
 * sets the order of the exposed parameters and curves, so moving them renumbers these for callers.
 */
#include "PluginsFilters/StereoSorrelMixer.h"

#include "Orchid/Audio/DSP/FilterProductInfo.h"

#include <algorithm>

namespace PluginsFilters {

using namespace Orchid::Audio::DSP;

CStereoSorrelMixer::CStereoSorrelMixer(std::int32_t maxBands, std::int32_t maxOrder)
    : IFilter(), CFilterChain(), m_core(CStereoMixerChannel(), maxBands, maxOrder), m_analyzer(2)
{
  Compose();
}

CStereoSorrelMixer::CStereoSorrelMixer(CStereoSorrelMixer const& other)
    : IFilter(), CFilterChain(), m_core(other.m_core), m_master(), m_analyzer(other.m_analyzer)
{
  Compose();
}

void CStereoSorrelMixer::Compose()
{
  static const CFilterProductInfo info("Sorrel Mixer", "1.0", "Copyright (c) 2011 Morvel", "Pallantis", 7, "");
  SetProductInfo(info);
  AddFilter(&m_core);
  ExposeAllInputParams();
  ExposeAllOutputParams();
  ExposeAllOutputCurves();
  AddFilter(&m_master);
  // Of the master's inputs, index 2, its pan, stays unexposed.
  ExposeInputParam(0);
  // The master can only narrow the image towards mono.
  const CParamInfo spread(2, "Spread", "%", nullptr, -100.0, 0.0, 0.0);
  ExposeInputParam(1, &spread);
  ExposeInputParam(3);
  ExposeAllOutputParams();
  AddFilter(&m_analyzer);
  AddAnalysisSwitch();
  ExposeOutputCurve(0);
  ExposeOutputCurve(2);
}

std::int32_t CStereoSorrelMixer::GetTailLength() const
{
  std::int32_t tail = 0;
  for (std::int32_t i = 0; i < GetItemCount(); ++i)
    tail = std::max(tail, GetItemFilter(i)->GetTailLength());
  return tail;
}

}  // namespace PluginsFilters
