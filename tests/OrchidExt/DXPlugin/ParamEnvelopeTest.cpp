/*
 * Checks the envelope of one parameter: AddSegments stores segments, EvaluateAt moves to a time,
 * and the getters then give the value there and its first and second difference per sample. Times
 * count units of 100 ns; AddSegments takes samples per such unit, EvaluateAt samples per second.
 * Single curves are compared with values worked out by hand. Long random lists are compared with
 * CScannedEnvelope, which must get the same batches and times in the same order.
 */
#include "ParamsFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {

using namespace DXPluginTest;

constexpr double kRate = 44100.0;
constexpr REFERENCE_TIME kTenth = UNITS / 10;  // 4410 samples at 44.1 kHz

TEST(ParamEnvelope, EachCurveAtStartMiddleEndAndAfter)
{
  struct Case
  {
    char const* what;
    MP_CURVE_TYPE curve;
    float start, middle, end;
    // Step from this sample k = n/2 to the next. Square is 0.2 + 0.4·(k/n)², so the step is
    // 0.4·(2k + 1)/n² = 0.4·(1 + 1/n)/n; inverse square gives 0.4·(1 - 1/n)/n. The sine row's 0.0
    // is never compared.
    double middleFirst;  // first difference half way, per sample
  };
  const double n = 4410.0;
  const Case cases[] = {
      {"jump holds the start value until the end", MP_CURVE_JUMP, 0.2f, 0.2f, 0.6f, 0.0},
      {"linear", MP_CURVE_LINEAR, 0.2f, 0.4f, 0.6f, 0.4 / n},
      {"square", MP_CURVE_SQUARE, 0.2f, 0.3f, 0.6f, 0.4 * (1.0 + 1.0 / n) / n},
      {"inverse square", MP_CURVE_INVSQUARE, 0.2f, 0.5f, 0.6f, -0.4 * (-1.0 + 1.0 / n) / n},
      {"sine", MP_CURVE_SINE, 0.2f, 0.4f, 0.6f, 0.0},
  };
  for (Case const& c : cases) {
    CParamEnvelope envelope;
    MP_ENVELOPE_SEGMENT s = Segment(0, kTenth, 0.2f, 0.6f, c.curve);
    ASSERT_EQ(envelope.AddSegments(1, &s, kRate * 1e-7), S_OK);
    envelope.EvaluateAt(0, kRate);
    EXPECT_NEAR(envelope.GetEffectiveValue(), c.start, 1e-6) << c.what;
    EXPECT_FALSE(envelope.IsHeld()) << c.what;
    envelope.EvaluateAt(kTenth / 2, kRate);
    EXPECT_NEAR(envelope.GetEffectiveValue(), c.middle, 1e-6) << c.what;
    // A sine has no constant second difference, so IsPolynomialValid must be false and the first
    // difference stays unchecked.
    if (c.curve != MP_CURVE_SINE) {
      EXPECT_NEAR(envelope.GetFirstDifference(), c.middleFirst, 1e-10) << c.what;
    }
    EXPECT_EQ(envelope.IsPolynomialValid(), c.curve != MP_CURVE_SINE) << c.what;
    envelope.EvaluateAt(kTenth, kRate);
    EXPECT_NEAR(envelope.GetEffectiveValue(), c.end, 1e-6) << c.what;
    EXPECT_EQ(envelope.GetFirstDifference(), 0.0) << c.what << ": at the end";
    EXPECT_EQ(envelope.GetSecondDifference(), 0.0) << c.what << ": at the end";
    envelope.EvaluateAt(kTenth * 3, kRate);
    EXPECT_NEAR(envelope.GetEffectiveValue(), 0.6f, 1e-6) << c.what << ": after the end";
    EXPECT_EQ(envelope.GetFirstDifference(), 0.0) << c.what;
    EXPECT_EQ(envelope.GetLastEvaluatedTime(), kTenth * 3) << c.what;
  }
}

// The sample that holds a segment's end is where the block is split; from it on the end value
// holds, also where that sample lies a hair before the end time. Before it, the ramp runs with
// the segment's end value as its limit.
TEST(ParamEnvelope, FromTheSampleHoldingTheEndTheEndValueHolds)
{
  struct Case
  {
    char const* what;
    double endSample;
  } const cases[] = {
      {"end on a sample", 4410.0}, {"end 0.3 samples after one", 4410.3}, {"end 0.7 samples after one", 4410.7}};
  for (Case const& c : cases) {
    for (MP_CURVE_TYPE curve : {MP_CURVE_JUMP, MP_CURVE_LINEAR, MP_CURVE_SQUARE, MP_CURVE_INVSQUARE, MP_CURVE_SINE}) {
      CParamEnvelope envelope;
      const REFERENCE_TIME end = static_cast<REFERENCE_TIME>(c.endSample * UNITS / kRate + 0.5);
      MP_ENVELOPE_SEGMENT s = Segment(0, end, 0.2f, 0.6f, curve);
      ASSERT_EQ(envelope.AddSegments(1, &s, kRate * 1e-7), S_OK);
      const std::int64_t endSample = SampleAtTime(end, kRate);
      // Rounds a sample to the nearest time unit: 4409 becomes 999773, 4410 becomes 1000000.
      auto timeOf = [](std::int64_t sample) {
        return static_cast<REFERENCE_TIME>(std::floor(static_cast<double>(sample) / (kRate * 1e-7) + 0.5));
      };
      envelope.EvaluateAt(timeOf(endSample - 1), kRate);
      EXPECT_LE(envelope.GetEffectiveValue(), 0.6f) << c.what << ", curve " << curve << ": the sample before";
      // A jump is flat until its end and a sine is no polynomial; the other three must still be
      // rising here.
      if (curve != MP_CURVE_JUMP && curve != MP_CURVE_SINE) {
        EXPECT_GT(envelope.GetFirstDifference(), 0.0) << c.what << ", curve " << curve;
        EXPECT_EQ(envelope.GetRampLimit(), 0.6f) << c.what << ", curve " << curve;
      }
      envelope.EvaluateAt(timeOf(endSample), kRate);
      // Not held although the value stands still: a finished segment that is still in the list
      // goes on supplying it.
      EXPECT_FALSE(envelope.IsHeld()) << c.what << ", curve " << curve;
      EXPECT_EQ(envelope.GetEffectiveValue(), 0.6f) << c.what << ", curve " << curve;
      EXPECT_EQ(envelope.GetFirstDifference(), 0.0) << c.what << ", curve " << curve;
      EXPECT_EQ(envelope.GetSecondDifference(), 0.0) << c.what << ", curve " << curve;
      EXPECT_EQ(envelope.GetRampLimit(), 0.6f) << c.what << ", curve " << curve;
    }
  }
}

TEST(ParamEnvelope, LinearHalfWayHasTheSlopePerSample)
{
  CParamEnvelope envelope;
  MP_ENVELOPE_SEGMENT s = Segment(0, kTenth, 0.0f, 1.0f, MP_CURVE_LINEAR);
  envelope.AddSegments(1, &s, kRate * 1e-7);
  envelope.EvaluateAt(kTenth / 2, kRate);
  EXPECT_FLOAT_EQ(envelope.GetEnvelopeValue(), 0.5f);
  EXPECT_DOUBLE_EQ(envelope.GetFirstDifference(), 1.0 / 4410.0);
  EXPECT_EQ(envelope.GetSecondDifference(), 0.0);
}

// The neutral value 0.3 in a range of 0 to 1 is also 0.3 normalised, and it stays until a
// segment's start is reached.
TEST(ParamEnvelope, BeforeTheFirstSegmentTheValueStays)
{
  CParamEnvelope envelope;
  ParamInfoRecord record{};
  record.info.mpdMaxValue = 1.0f;
  record.info.mpdNeutralValue = 0.3f;
  envelope.InitFromRecord(record);
  EXPECT_TRUE(envelope.IsHeld());
  MP_ENVELOPE_SEGMENT s = Segment(kTenth, 2 * kTenth, 0.0f, 1.0f, MP_CURVE_LINEAR);
  envelope.AddSegments(1, &s, kRate * 1e-7);
  envelope.EvaluateAt(0, kRate);
  EXPECT_FLOAT_EQ(envelope.GetEffectiveValue(), 0.3f);
  EXPECT_TRUE(envelope.IsHeld());
}

TEST(ParamEnvelope, DuplicateSegmentsAreKeptOnceAndSorted)
{
  CParamEnvelope envelope;
  MP_ENVELOPE_SEGMENT segments[] = {Segment(kTenth, 2 * kTenth, 0.5f, 1.0f, MP_CURVE_LINEAR),
                                    Segment(0, kTenth, 0.0f, 0.5f, MP_CURVE_LINEAR)};
  envelope.AddSegments(2, segments, kRate * 1e-7);
  envelope.AddSegments(2, segments, kRate * 1e-7);
  auto stored = envelope.GetSegments();
  ASSERT_EQ(stored.size(), 2u);
  EXPECT_EQ(stored[0].rtStart, 0);
  EXPECT_EQ(stored[1].rtStart, kTenth);
}

TEST(ParamEnvelope, SegmentsStartingBeforeWhatWasEvaluatedReplaceOlderOnes)
{
  CParamEnvelope envelope;
  MP_ENVELOPE_SEGMENT first[] = {Segment(0, kTenth, 0.0f, 0.5f, MP_CURVE_LINEAR),
                                 Segment(kTenth, 2 * kTenth, 0.5f, 1.0f, MP_CURVE_LINEAR)};
  envelope.AddSegments(2, first, kRate * 1e-7);
  envelope.EvaluateAt(kTenth + kTenth / 2, kRate);
  // Starts 1000 units after kTenth, which is before the evaluated time. The second segment is in
  // force there and stays, since it still covers the time up to the new start; the one before it
  // goes.
  MP_ENVELOPE_SEGMENT replacement = Segment(kTenth + 1000, 3 * kTenth, 0.9f, 0.1f, MP_CURVE_LINEAR);
  envelope.AddSegments(1, &replacement, kRate * 1e-7);
  auto stored = envelope.GetSegments();
  ASSERT_EQ(stored.size(), 2u) << "the segment before the one in force is dropped";
  EXPECT_EQ(stored[0].rtStart, kTenth);
  EXPECT_EQ(stored[1].rtStart, kTenth + 1000);
}

// The list kept by a plain scan over every segment, as a reference for the lookups.
struct CScannedEnvelope
{
  std::vector<MP_ENVELOPE_SEGMENT> segments;
  // Latest time evaluated, never moved back; Add drops old segments just when a batch starts
  // before it.
  REFERENCE_TIME last = 0;

  // Cuts a start down to a whole sample and turns that back into a time: 1001000 is 4414.41
  // samples, cut to 4414, which is 1000907. The result can lie before the start itself, so InForce
  // may then find the preceding segment.
  static double Snap(REFERENCE_TIME start)
  {
    return std::trunc(std::trunc(start * kRate * 1e-7) / (kRate * 1e-7) + 0.5);
  }
  // Index of the last segment in the list that starts at or before t, or -1. The scan runs to the
  // end, so among shared starts the last one wins and the list need not be sorted, which Add
  // relies on.
  std::int32_t InForce(REFERENCE_TIME t) const
  {
    std::int32_t found = -1;
    for (std::size_t i = 0; i < segments.size(); ++i)
      if (segments[i].rtStart <= t)
        found = static_cast<std::int32_t>(i);
    return found;
  }
  void Add(std::vector<MP_ENVELOPE_SEGMENT> const& added)
  {
    double smallest = 0;
    for (std::size_t i = 0; i < added.size(); ++i) {
      segments.push_back(added[i]);
      if (i == 0 || Snap(added[i].rtStart) < smallest)
        smallest = Snap(added[i].rtStart);
    }
    // Looked up before the sort, while the new segments are still at the back in the order they
    // came. If a new one starts by the snapped time, everything ahead of it goes; sorting first
    // could change what is dropped.
    const std::int32_t inForce = InForce(static_cast<REFERENCE_TIME>(smallest));
    if (inForce >= 1 && static_cast<REFERENCE_TIME>(smallest) < last)
      segments.erase(segments.begin(), segments.begin() + inForce);
    // Stable, so segments with the same start keep the order they were added in and the newest is
    // in force.
    std::stable_sort(segments.begin(), segments.end(),
                     [](auto const& a, auto const& b) { return a.rtStart < b.rtStart; });
    // Removes neighbours that are equal byte for byte. Two equal segments with a different one of
    // the same start between them both stay.
    segments.erase(std::unique(segments.begin(), segments.end(),
                               [](auto const& a, auto const& b) { return std::memcmp(&a, &b, sizeof a) == 0; }),
                   segments.end());
  }
  // The value of a list of linear segments at t, as the envelope evaluates it.
  float ValueAt(REFERENCE_TIME t, float before)
  {
    last = std::max(last, t);
    const std::int32_t i = InForce(t);
    if (i < 0)
      return before;
    MP_ENVELOPE_SEGMENT const& s = segments[static_cast<std::size_t>(i)];
    // From the sample that holds the end on, the end value.
    auto sample = [](REFERENCE_TIME time) { return std::trunc(static_cast<double>(time) * kRate * 1e-7 + 0.5); };
    // An end at 1000068 rounds to sample 4410, so time 1000000 already gives the end value. Beyond
    // this check t is at least rtStart and below rtEnd, so the length divided by is above 0.
    if (t >= s.rtEnd || sample(t) >= sample(s.rtEnd))
      return s.valEnd;
    const double x = static_cast<double>(t - s.rtStart) / static_cast<double>(s.rtEnd - s.rtStart);
    return static_cast<float>(s.valStart + x * (static_cast<double>(s.valEnd) - s.valStart));
  }
};

// Many overlapping segments (shared starts among them) added in batches between evaluations:
// the list and every value match a plain scan over all segments.
TEST(ParamEnvelope, LookupsMatchAScanOverEverySegment)
{
  std::uint64_t state = 12345;
  auto next = [&](std::uint64_t n) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    // The low bits of such a generator repeat after few steps, so the upper 31 are used.
    return (state >> 33) % n;
  };
  CParamEnvelope envelope;
  CScannedEnvelope reference;
  REFERENCE_TIME t = 0;
  for (int batch = 0; batch < 6; ++batch) {
    std::vector<MP_ENVELOPE_SEGMENT> added;
    for (int i = 0; i < 300; ++i) {
      // About half of the starts fall exactly on one of 40 points 2000 units apart, which produces
      // the shared starts.
      const REFERENCE_TIME start = static_cast<REFERENCE_TIME>(next(40) * 2000 + next(2) * next(2000));
      const REFERENCE_TIME length = static_cast<REFERENCE_TIME>(1000 + next(20000));
      added.push_back(Segment(start, start + length, static_cast<float>(next(1000)) / 1000.0f,
                              static_cast<float>(next(1000)) / 1000.0f, MP_CURVE_LINEAR));
    }
    ASSERT_EQ(envelope.AddSegments(static_cast<DWORD>(added.size()), added.data(), kRate * 1e-7), S_OK);
    reference.Add(added);
    const auto stored = envelope.GetSegments();
    ASSERT_EQ(stored.size(), reference.segments.size()) << "batch " << batch;
    for (std::size_t i = 0; i < stored.size(); ++i)
      ASSERT_EQ(std::memcmp(&stored[i], &reference.segments[i], sizeof stored[i]), 0) << "batch " << batch << " #" << i;
    for (int step = 0; step < 200; ++step) {
      // Half of the times are exactly where a segment starts or ends.
      REFERENCE_TIME boundary = -1;
      for (MP_ENVELOPE_SEGMENT const& segment : reference.segments)
        for (REFERENCE_TIME time : {segment.rtStart, segment.rtEnd})
          if (time > t && (boundary < 0 || time < boundary))
            boundary = time;
      // Time never goes back, so later batches with starts near 0 reach behind it and put the
      // dropping of segments to the test.
      t = next(2) == 0 && boundary >= 0 ? boundary : t + static_cast<REFERENCE_TIME>(next(250));
      // Read before EvaluateAt replaces it: the reference keeps no value of its own for times
      // ahead of the first segment.
      const float before = envelope.GetEnvelopeValue();
      ASSERT_EQ(envelope.EvaluateAt(t, kRate), S_OK);
      EXPECT_NEAR(envelope.GetEnvelopeValue(), reference.ValueAt(t, before), 1e-6) << "batch " << batch << " t " << t;
    }
  }
}

TEST(ParamEnvelope, FlushingEverythingHoldsTheCurrentValue)
{
  CParamEnvelope envelope;
  MP_ENVELOPE_SEGMENT s = Segment(0, kTenth, 0.0f, 1.0f, MP_CURVE_LINEAR);
  envelope.AddSegments(1, &s, kRate * 1e-7);
  // A quarter of the segment is 1102.5 samples, yet 0.25 is expected below, so the value goes by
  // time, not by whole samples.
  envelope.EvaluateAt(kTenth / 4, kRate);
  ASSERT_FALSE(envelope.IsHeld());
  envelope.FlushSegments(0, 0x7FFFFFFFFFFFFFFFLL);
  EXPECT_TRUE(envelope.GetSegments().empty());
  EXPECT_TRUE(envelope.IsHeld());
  EXPECT_FLOAT_EQ(envelope.GetEffectiveValue(), 0.25f);
  // The evaluated time goes back to 0 along with the list.
  EXPECT_EQ(envelope.GetLastEvaluatedTime(), 0);
}

TEST(ParamEnvelope, ZeroSampleRateGivesNoDivisionByZero)
{
  CParamEnvelope envelope;
  MP_ENVELOPE_SEGMENT s = Segment(100, kTenth, 0.0f, 1.0f, MP_CURVE_SQUARE);
  // At rate 0 a start snapped the way Snap does it would be 0/0, and that NaN could spread to the
  // value.
  ASSERT_EQ(envelope.AddSegments(1, &s, 0.0), S_OK);
  envelope.EvaluateAt(kTenth / 2, 0.0);
  EXPECT_TRUE(std::isfinite(envelope.GetEnvelopeValue()));
  EXPECT_EQ(envelope.GetFirstDifference(), 0.0);
  EXPECT_EQ(envelope.GetSecondDifference(), 0.0);
}

}  // namespace
