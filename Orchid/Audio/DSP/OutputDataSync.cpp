/*
 * Decides when output is due for publication by comparing a running sample count with the samples
 * in one refresh period. SetRefreshRate and SetSampleRate both recompute that threshold,
 * AddSamples advances the count and Restart sets it back to zero. The mux forwards the same calls
 * to the syncs of two filters, looking the syncs up again at each call and passing over null
 * filters.
 */
#include "Orchid/Audio/DSP/OutputDataSync.h"

#include "Orchid/Audio/DSP/Filter.h"

#include <cmath>
#include <limits>

namespace Orchid {
namespace Audio {
namespace DSP {

std::int32_t COutputDataSync::ComputeThreshold() const
{
  // A threshold of 0 is met by a count of 0, so a zero rate means no limiting.
  if (m_refreshRate == 0.0)
    return 0;
  // Whole samples per period: 44100 / 64 = 689.06 gives 689.
  const double samples = std::trunc(m_sampleRate / m_refreshRate);
  // NaN fails both range tests below, and casting it to an integer is undefined, so it needs its
  // own exit.
  if (std::isnan(samples))
    return std::numeric_limits<std::int32_t>::min();
  if (samples >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
    return std::numeric_limits<std::int32_t>::max();
  if (samples <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
    return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(samples);
}

void COutputDataSync::SetRefreshRate(double rate)
{
  m_refreshRate = rate;
  m_threshold = ComputeThreshold();
}

void COutputDataSync::SetSampleRate(double sampleRate)
{
  m_sampleRate = sampleRate;
  m_threshold = ComputeThreshold();
  m_counter = m_threshold;
}

void COutputDataSync::AddSamples(std::int32_t n)
{
  // Saturates instead of wrapping when publication never restarts the count.
  if (n > 0 && m_counter > std::numeric_limits<std::int32_t>::max() - n)
    m_counter = std::numeric_limits<std::int32_t>::max();
  else
    m_counter += n;
}

bool COutputDataSyncMux::IsDue() const
{
  IOutputDataSync* a = m_first != nullptr ? m_first->GetOutputDataSync() : nullptr;
  IOutputDataSync* b = m_second != nullptr ? m_second->GetOutputDataSync() : nullptr;
  return (a != nullptr && a->IsDue()) || (b != nullptr && b->IsDue());
}

void COutputDataSyncMux::Restart()
{
  for (IFilter* f : {m_first, m_second}) {
    if (IOutputDataSync* s = f != nullptr ? f->GetOutputDataSync() : nullptr)
      s->Restart();
  }
}

void COutputDataSyncMux::SetRefreshRate(double rate)
{
  for (IFilter* f : {m_first, m_second}) {
    if (IOutputDataSync* s = f != nullptr ? f->GetOutputDataSync() : nullptr)
      s->SetRefreshRate(rate);
  }
}

double COutputDataSyncMux::GetRefreshRate() const
{
  // Stays 0.0 when neither filter has a sync; rates of 30 and 60 give 60.
  double rate = 0.0;
  for (IFilter* f : {m_first, m_second}) {
    if (IOutputDataSync* s = f != nullptr ? f->GetOutputDataSync() : nullptr)
      rate = s->GetRefreshRate() > rate ? s->GetRefreshRate() : rate;
  }
  return rate;
}

IOutputDataSync* COutputDataSyncMux::GetSync()
{
  if (m_first != nullptr && m_first->GetOutputDataSync() != nullptr)
    return this;
  if (m_second != nullptr && m_second->GetOutputDataSync() != nullptr)
    return this;
  return nullptr;
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
