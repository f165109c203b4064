#include "OrchidExt/DXPlugin/ParamEnvelope.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace OrchidExt {
namespace DXPlugin {

namespace {

bool SameBytes(MP_ENVELOPE_SEGMENT const& a, MP_ENVELOPE_SEGMENT const& b)
{
  return std::memcmp(&a, &b, sizeof a) == 0;
}

// The start snapped down to the sample grid and back to 100 ns units; unchanged without a rate.
double SnapToSampleGrid(REFERENCE_TIME start, double samplesPer100ns)
{
  if (!(samplesPer100ns > 0.0))
    return static_cast<double>(start);
  return std::trunc(std::trunc(static_cast<double>(start) * samplesPer100ns) * (1.0 / samplesPer100ns) + 0.5);
}

constexpr double kPi = 3.14159265358979323846;

}  // namespace

void CParamEnvelope::InitFromRecord(ParamInfoRecord const& record)
{
  CAutoLock lock(this);
  m_record = record;
  m_value.store(record.info.mpdNeutralValue, std::memory_order_relaxed);
  if (m_segments.empty() && !IsHeld() && !IsCaptured()) {
    m_held.store(1, std::memory_order_relaxed);
    m_heldValue.store(record.info.mpdNeutralValue, std::memory_order_relaxed);
  }
  CountChange();
}

std::int32_t CParamEnvelope::FindSegmentInForce(REFERENCE_TIME t, std::size_t count) const
{
  // The first `count` segments are in start order: the last one starting at or before t is the
  // one before the first that starts after it.
  auto const begin = m_segments.begin();
  auto const after =
      std::upper_bound(begin, begin + static_cast<std::ptrdiff_t>(count), t,
                       [](REFERENCE_TIME time, MP_ENVELOPE_SEGMENT const& s) { return time < s.rtStart; });
  return static_cast<std::int32_t>(after - begin) - 1;
}

void CParamEnvelope::UpdateEnds()
{
  m_ends.clear();
  for (MP_ENVELOPE_SEGMENT const& segment : m_segments)
    m_ends.push_back(segment.rtEnd);
  std::sort(m_ends.begin(), m_ends.end());
}

HRESULT CParamEnvelope::AddSegments(DWORD count, MP_ENVELOPE_SEGMENT const* segments, double samplesPer100ns)
{
  if (count == 0)
    return S_OK;
  if (!segments)
    return E_POINTER;
  CAutoLock lock(this);
  const std::size_t stored = m_segments.size();
  double smallest = 0.0;
  for (DWORD i = 0; i < count; ++i) {
    m_segments.push_back(segments[i]);
    const double snapped = SnapToSampleGrid(segments[i].rtStart, samplesPer100ns);
    if (i == 0 || snapped < smallest)
      smallest = snapped;
  }
  // New segments that start before what was already evaluated replace the older ones there. The
  // segment in force is the last in list order starting at or before the smallest start: among
  // the new ones (in the order given) if one does, else among the stored ones (in start order).
  const REFERENCE_TIME smallestStart = static_cast<REFERENCE_TIME>(smallest);
  std::int32_t inForce = -1;
  for (std::size_t i = m_segments.size(); i > stored && inForce < 0; --i)
    if (m_segments[i - 1].rtStart <= smallestStart)
      inForce = static_cast<std::int32_t>(i - 1);
  if (inForce < 0)
    inForce = FindSegmentInForce(smallestStart, stored);
  if (inForce >= 1 && smallestStart < m_lastTime)
    m_segments.erase(m_segments.begin(), m_segments.begin() + inForce);
  std::stable_sort(m_segments.begin(), m_segments.end(),
                   [](MP_ENVELOPE_SEGMENT const& a, MP_ENVELOPE_SEGMENT const& b) { return a.rtStart < b.rtStart; });
  m_segments.erase(std::unique(m_segments.begin(), m_segments.end(), SameBytes), m_segments.end());
  UpdateEnds();
  m_segmentCount.store(static_cast<std::int32_t>(m_segments.size()), std::memory_order_relaxed);
  CountChange();
  return S_OK;
}

HRESULT CParamEnvelope::FlushSegments(REFERENCE_TIME start, REFERENCE_TIME end)
{
  CAutoLock lock(this);
  m_segments.erase(std::remove_if(m_segments.begin(), m_segments.end(),
                                  [&](MP_ENVELOPE_SEGMENT const& s) { return s.rtEnd > start && s.rtStart < end; }),
                   m_segments.end());
  UpdateEnds();
  m_segmentCount.store(static_cast<std::int32_t>(m_segments.size()), std::memory_order_relaxed);
  m_lastTime = 0;
  if (m_segments.empty() && !IsHeld() && !IsCaptured()) {
    m_heldValue.store(m_value.load(std::memory_order_relaxed), std::memory_order_relaxed);
    m_held.store(1, std::memory_order_relaxed);
  }
  CountChange();
  return S_OK;
}

HRESULT CParamEnvelope::EvaluateAt(REFERENCE_TIME t, double sampleRate)
{
  if (!HasSegments())
    return S_OK;
  CAutoLock lock(this);
  if (m_segments.empty())
    return S_OK;
  m_polynomialValid.store(1, std::memory_order_relaxed);
  const std::int32_t index = FindSegmentInForce(t);
  if (index < 0) {
    m_first.store(0.0, std::memory_order_relaxed);
    m_second.store(0.0, std::memory_order_relaxed);
    m_rampLimit.store(m_value.load(std::memory_order_relaxed), std::memory_order_relaxed);
  } else {
    MP_ENVELOPE_SEGMENT const& s = m_segments[static_cast<std::size_t>(index)];
    double value = s.valEnd;
    double first = 0.0;
    double second = 0.0;
    if (t <= s.rtEnd) {
      // Automation takes over from a directly set value; a running capture still wins.
      if (m_held.load(std::memory_order_relaxed) != 0) {
        m_held.store(0, std::memory_order_relaxed);
        CountChange();
      }
      // The block is split at the sample that holds the end: from there on the end value holds,
      // even where that sample lies a hair before the end time.
      const bool atEnd =
          t >= s.rtEnd || (sampleRate > 0.0 && SampleAtTime(t, sampleRate) >= SampleAtTime(s.rtEnd, sampleRate));
      if (!atEnd)
        EvaluateInside(s, t, sampleRate, &value, &first, &second);
    }
    m_value.store(static_cast<float>(value), std::memory_order_relaxed);
    m_first.store(first, std::memory_order_relaxed);
    m_second.store(second, std::memory_order_relaxed);
    m_rampLimit.store(first != 0.0 || second != 0.0 ? s.valEnd : static_cast<float>(value), std::memory_order_relaxed);
  }
  m_lastTime = std::max(m_lastTime, t);
  return S_OK;
}

void CParamEnvelope::EvaluateInside(MP_ENVELOPE_SEGMENT const& s, REFERENCE_TIME t, double sampleRate, double* value,
                                    double* first, double* second)
{
  const double duration = static_cast<double>(s.rtEnd - s.rtStart);
  *value = s.valStart;
  const double n = sampleRate * duration * 1e-7;
  if (duration > 0.0 && n < 1.0 && s.iCurve != MP_CURVE_JUMP) {
    // Over before the next sample: the segment's end value holds from this sample on, as
    // differences per sample would run far past it.
    *value = s.valEnd;
    return;
  }
  if (!(duration > 0.0))
    return;
  const double d = static_cast<double>(s.valEnd) - static_cast<double>(s.valStart);
  const double x = static_cast<double>(t - s.rtStart) / duration;
  // Differences per sample only make sense over a segment at least one sample long.
  const double invN = n > 0.0 ? 1.0 / n : 0.0;
  switch (s.iCurve) {
  case MP_CURVE_JUMP: break;
  case MP_CURVE_LINEAR:
    *value = s.valStart + x * d;
    *first = d * invN;
    break;
  case MP_CURVE_SQUARE:
    *value = s.valStart + d * x * x;
    *first = d * (2.0 * x + invN) * invN;
    *second = 2.0 * d * invN * invN;
    break;
  case MP_CURVE_INVSQUARE:
  {
    const double x1 = x - 1.0;
    *value = s.valEnd - d * x1 * x1;
    *first = -d * (2.0 * x1 + invN) * invN;
    *second = -2.0 * d * invN * invN;
    break;
  }
  default:
    *value = s.valStart + d * (std::sin((x - 0.5) * kPi) + 1.0) / 2.0;
    m_polynomialValid.store(0, std::memory_order_relaxed);
    break;
  }
}

void CParamEnvelope::SetHeldValue(float value)
{
  m_heldValue.store(value, std::memory_order_relaxed);
  m_value.store(value, std::memory_order_relaxed);
  m_first.store(0.0, std::memory_order_relaxed);
  m_second.store(0.0, std::memory_order_relaxed);
  m_held.store(1, std::memory_order_relaxed);
  CountChange();
}

std::vector<MP_ENVELOPE_SEGMENT> CParamEnvelope::GetSegments()
{
  CAutoLock lock(this);
  return m_segments;
}

}  // namespace DXPlugin
}  // namespace OrchidExt
