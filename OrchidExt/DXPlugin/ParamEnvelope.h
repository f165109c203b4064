// The automation of one media parameter: the host's curve segments, evaluated at sample
// positions, and the value set directly by the host or the editor that overrides them.
#pragma once

#include "dshow/CritSec.h"
#include "dxmedia/MediaParams.h"

#include <atomic>
#include <cmath>
#include <cstdint>
#include <vector>

namespace OrchidExt {
namespace DXPlugin {

// The host's parameter description, and an optional comma-separated enumeration text.
struct ParamInfoRecord
{
  MP_PARAMINFO info;
  WCHAR const* enumText;
};

// The sample that holds time t (100 ns) at `sampleRate`, rounded half up: where a segment's start
// or end splits a block.
inline std::int64_t SampleAtTime(REFERENCE_TIME t, double sampleRate)
{
  return static_cast<std::int64_t>(std::trunc(static_cast<double>(t) * sampleRate * 1e-7 + 0.5));
}

// Segment lists and evaluation run under the envelope's own lock. The value, the differences and
// the flags are also read and written without it (host and editor set values, the audio thread
// reads them at block boundaries), so they are relaxed atomics.
class CParamEnvelope : public CCritSec
{
public:
  CParamEnvelope() = default;

  // Copies the record; the value becomes its neutral value, held when no segment is stored.
  void InitFromRecord(ParamInfoRecord const& record);
  ParamInfoRecord const& GetRecord() const { return m_record; }

  // `samplesPer100ns` snaps segment starts to the sample grid when older segments are dropped.
  HRESULT AddSegments(DWORD count, MP_ENVELOPE_SEGMENT const* segments, double samplesPer100ns);
  // Removes every segment that overlaps [start, end).
  HRESULT FlushSegments(REFERENCE_TIME start, REFERENCE_TIME end);
  // Evaluates at time t (100 ns) for a stream at `sampleRate`. From the sample that holds a
  // segment's end on, its end value holds with differences 0.
  HRESULT EvaluateAt(REFERENCE_TIME t, double sampleRate);

  // Sets the value directly: held, differences 0. Takes no lock.
  void SetHeldValue(float value);
  float GetEffectiveValue() const
  {
    if (IsHeld() || IsCaptured())
      return m_heldValue.load(std::memory_order_relaxed);
    return m_value.load(std::memory_order_relaxed);
  }
  float GetEnvelopeValue() const { return m_value.load(std::memory_order_relaxed); }
  double GetFirstDifference() const { return m_first.load(std::memory_order_relaxed); }
  double GetSecondDifference() const { return m_second.load(std::memory_order_relaxed); }
  // The value a ramp from here must not pass: the end value of the segment being ramped, else
  // the value itself.
  float GetRampLimit() const { return m_rampLimit.load(std::memory_order_relaxed); }
  bool IsPolynomialValid() const { return m_polynomialValid.load(std::memory_order_relaxed) != 0; }
  bool IsHeld() const { return m_held.load(std::memory_order_relaxed) != 0; }
  bool IsCaptured() const { return m_captured.load(std::memory_order_relaxed) != 0; }
  void SetCaptured(bool captured)
  {
    m_captured.store(captured ? 1 : 0, std::memory_order_relaxed);
    CountChange();
  }
  void SetNeutralValue(float value) { m_record.info.mpdNeutralValue = value; }
  REFERENCE_TIME GetLastEvaluatedTime() const { return m_lastTime; }

  // Whether any segment is stored, read without the lock: the audio thread skips the lock and
  // the evaluation of envelopes that hold no segment.
  bool HasSegments() const { return m_segmentCount.load(std::memory_order_relaxed) != 0; }
  // The counter moved after every change of the segment count or of the held and captured flags,
  // so that a reader of several envelopes can tell whether what it found still holds.
  void SetChangeCounter(std::atomic<std::uint32_t>* counter) { m_changes = counter; }
  // A copy of the segments in start order (taken under the lock).
  std::vector<MP_ENVELOPE_SEGMENT> GetSegments();
  // The segments themselves, in start order, and their end times in ascending order; the caller
  // holds the envelope's lock.
  std::vector<MP_ENVELOPE_SEGMENT> const& SegmentsUnlocked() const { return m_segments; }
  std::vector<REFERENCE_TIME> const& EndsUnlocked() const { return m_ends; }

private:
  void CountChange()
  {
    if (m_changes)
      m_changes->fetch_add(1, std::memory_order_release);
  }
  // Index of the last of the first `count` segments (in start order) starting at or before t,
  // -1 when none; in logarithmic time.
  std::int32_t FindSegmentInForce(REFERENCE_TIME t, std::size_t count) const;
  std::int32_t FindSegmentInForce(REFERENCE_TIME t) const { return FindSegmentInForce(t, m_segments.size()); }
  // Refills the end times from the segments; never allocates when the list did not grow.
  void UpdateEnds();
  // The value and differences at t before the end of segment s.
  void EvaluateInside(MP_ENVELOPE_SEGMENT const& s, REFERENCE_TIME t, double sampleRate, double* value, double* first,
                      double* second);

  ParamInfoRecord m_record{};
  std::vector<MP_ENVELOPE_SEGMENT> m_segments;
  std::vector<REFERENCE_TIME> m_ends;
  std::atomic<float> m_value{0.0f};
  std::atomic<double> m_first{0.0};
  std::atomic<double> m_second{0.0};
  std::atomic<float> m_rampLimit{0.0f};
  std::atomic<std::int32_t> m_segmentCount{0};
  std::atomic<std::int32_t> m_polynomialValid{1};
  std::atomic<std::int32_t> m_held{0};
  std::atomic<std::int32_t> m_captured{0};
  std::atomic<float> m_heldValue{0.0f};
  REFERENCE_TIME m_lastTime = 0;
  std::atomic<std::uint32_t>* m_changes = nullptr;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
