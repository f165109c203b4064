#include "ParamsFixture.h"

#include <gtest/gtest.h>

#include <cmath>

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
      auto timeOf = [](std::int64_t sample) {
        return static_cast<REFERENCE_TIME>(std::floor(static_cast<double>(sample) / (kRate * 1e-7) + 0.5));
      };
      envelope.EvaluateAt(timeOf(endSample - 1), kRate);
      EXPECT_LE(envelope.GetEffectiveValue(), 0.6f) << c.what << ", curve " << curve << ": the sample before";
      if (curve != MP_CURVE_JUMP && curve != MP_CURVE_SINE) {
        EXPECT_GT(envelope.GetFirstDifference(), 0.0) << c.what << ", curve " << curve;
        EXPECT_EQ(envelope.GetRampLimit(), 0.6f) << c.what << ", curve " << curve;
      }
      envelope.EvaluateAt(timeOf(endSample), kRate);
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
  MP_ENVELOPE_SEGMENT replacement = Segment(kTenth + 1000, 3 * kTenth, 0.9f, 0.1f, MP_CURVE_LINEAR);
  envelope.AddSegments(1, &replacement, kRate * 1e-7);
  auto stored = envelope.GetSegments();
  ASSERT_EQ(stored.size(), 2u) << "the segment before the one in force is dropped";
  EXPECT_EQ(stored[0].rtStart, kTenth);
  EXPECT_EQ(stored[1].rtStart, kTenth + 1000);
}

TEST(ParamEnvelope, FlushingEverythingHoldsTheCurrentValue)
{
  CParamEnvelope envelope;
  MP_ENVELOPE_SEGMENT s = Segment(0, kTenth, 0.0f, 1.0f, MP_CURVE_LINEAR);
  envelope.AddSegments(1, &s, kRate * 1e-7);
  envelope.EvaluateAt(kTenth / 4, kRate);
  ASSERT_FALSE(envelope.IsHeld());
  envelope.FlushSegments(0, 0x7FFFFFFFFFFFFFFFLL);
  EXPECT_TRUE(envelope.GetSegments().empty());
  EXPECT_TRUE(envelope.IsHeld());
  EXPECT_FLOAT_EQ(envelope.GetEffectiveValue(), 0.25f);
  EXPECT_EQ(envelope.GetLastEvaluatedTime(), 0);
}

TEST(ParamEnvelope, ZeroSampleRateGivesNoDivisionByZero)
{
  CParamEnvelope envelope;
  MP_ENVELOPE_SEGMENT s = Segment(100, kTenth, 0.0f, 1.0f, MP_CURVE_SQUARE);
  ASSERT_EQ(envelope.AddSegments(1, &s, 0.0), S_OK);
  envelope.EvaluateAt(kTenth / 2, 0.0);
  EXPECT_TRUE(std::isfinite(envelope.GetEnvelopeValue()));
  EXPECT_EQ(envelope.GetFirstDifference(), 0.0);
  EXPECT_EQ(envelope.GetSecondDifference(), 0.0);
}

}  // namespace
