// Automation streamed through the filter: after a segment's end the DSP holds the end value from
// the end sample on, and inside a segment a ramp never passes the end value, at any block size.
#include "FilterFixture.h"
#include "ParamsFixture.h"
#include "RampProbe.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace DXPluginTest;

constexpr double kRate = 44100.0;
constexpr int kFrames = 8192;

// Media parameter 1 is the probe's "Level", 2 its "Frequency".
struct CProbeRun
{
  explicit CProbeRun(int block) : f(new CRampProbe(&received))
  {
    for (auto& list : received)
      list.reserve(kFrames);
    EXPECT_EQ(f.Connect(Wave(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), nullptr, block * 8), S_OK);
  }

  double Plain(DWORD index, float normalized)
  {
    double plain = 0;
    IDXParamValues* values = f.filter;
    EXPECT_EQ(values->NormalizedToPlain(index, normalized, &plain), S_OK);
    return plain;
  }

  void Stream(int block)
  {
    ASSERT_EQ(f.Start(), S_OK);
    std::vector<float> data(2 * kFrames, 0.25f);
    for (int start = 0; start < kFrames; start += block) {
      const int n = std::min(block, kFrames - start);
      REFERENCE_TIME t = static_cast<REFERENCE_TIME>(start) * UNITS / 44100;
      ASSERT_EQ(f.source->Deliver(data.data() + 2 * start, n * 8, &t, nullptr, start == 0), S_OK);
    }
    ASSERT_EQ(received[0].size(), static_cast<std::size_t>(kFrames));
  }

  std::vector<double> received[CRampProbe::kParams];
  CFilterFixture f;
};

REFERENCE_TIME AtSample(double sample) { return static_cast<REFERENCE_TIME>(std::llround(sample * UNITS / kRate)); }

// The normalised value of each curve at fraction x of a segment from a to b.
double CurveAt(MP_CURVE_TYPE curve, double a, double b, double x)
{
  const double d = b - a;
  switch (curve) {
  case MP_CURVE_JUMP: return a;
  case MP_CURVE_LINEAR: return a + d * x;
  case MP_CURVE_SQUARE: return a + d * x * x;
  case MP_CURVE_INVSQUARE: return b - d * (x - 1.0) * (x - 1.0);
  default: return a + d * (std::sin((x - 0.5) * 3.14159265358979323846) + 1.0) / 2.0;
  }
}

TEST(AutomationSegmentEnd, TheDSPHoldsTheEndValueFromTheEndSampleOnAtEveryBlockSize)
{
  struct Curve
  {
    char const* name;
    MP_CURVE_TYPE curve;
  } const curves[] = {{"jump", MP_CURVE_JUMP},
                      {"linear", MP_CURVE_LINEAR},
                      {"square", MP_CURVE_SQUARE},
                      {"inverse square", MP_CURVE_INVSQUARE},
                      {"sine", MP_CURVE_SINE}};
  // The end on the sample grid, a little after a sample (the end sample lies a hair before the
  // end time) and past the middle between two samples (the end sample lies after it).
  const double endOffsets[] = {0.0, 0.3, 0.7};
  const double start = 882.0;  // 0.02 s
  for (int block : {1, 512, 4096}) {
    for (Curve const& c : curves) {
      for (double offset : endOffsets) {
        const std::string what = std::string(c.name) + ", block " + std::to_string(block) + ", end at sample 1323 + " +
                                 std::to_string(offset);
        CProbeRun run(block);
        const double end = 1323.0 + offset;  // 0.03 s
        const std::int64_t endSample = SampleAtTime(AtSample(end), kRate);
        // "Level" rises by half its range, then falls back after a gap; "Frequency" falls from
        // 5 kHz to 500 Hz on its logarithmic scale.
        float high = 0, low = 0;
        IDXParamValues* values = run.f.filter;
        ASSERT_EQ(values->PlainToNormalized(2, 5000.0, &high), S_OK);
        ASSERT_EQ(values->PlainToNormalized(2, 500.0, &low), S_OK);
        MP_ENVELOPE_SEGMENT level[] = {Segment(AtSample(start), AtSample(end), 0.25f, 0.75f, c.curve),
                                       Segment(AtSample(2205), AtSample(2646), 0.75f, 0.5f, MP_CURVE_LINEAR)};
        MP_ENVELOPE_SEGMENT frequency = Segment(AtSample(start), AtSample(end), high, low, c.curve);
        CMediaParams* params = run.f.filter->GetMediaParams();
        ASSERT_EQ(params->AddEnvelope(1, 2, level), S_OK);
        ASSERT_EQ(params->AddEnvelope(2, 1, &frequency), S_OK);
        run.Stream(block);
        if (HasFatalFailure())
          return;

        const double levelEnd = run.Plain(1, 0.75f);
        const double frequencyEnd = run.Plain(2, low);
        const std::vector<double>& l = run.received[0];
        const std::vector<double>& fr = run.received[1];
        for (std::int64_t k = endSample; k < 2205; ++k) {
          ASSERT_EQ(l[k], levelEnd) << what << ": level at sample " << k;
          ASSERT_EQ(fr[k], frequencyEnd) << what << ": frequency at sample " << k;
        }
        for (std::int64_t k = 2646; k < kFrames; ++k) {
          ASSERT_EQ(l[k], run.Plain(1, 0.5f)) << what << ": level after the second segment, sample " << k;
          ASSERT_EQ(fr[k], frequencyEnd) << what << ": frequency at sample " << k;
        }
        // Inside the segment the ramp never passes the end value, and where the curve is
        // followed sample by sample (polynomial curves, or every sample its own block) the DSP
        // gets the curve's value.
        const bool followed = c.curve != MP_CURVE_SINE || block == 1;
        for (std::int64_t k = static_cast<std::int64_t>(start); k < endSample; ++k) {
          ASSERT_LE(l[k], levelEnd + 1e-12) << what << ": level at sample " << k;
          ASSERT_GE(fr[k], frequencyEnd * (1.0 - 1e-12)) << what << ": frequency at sample " << k;
          if (followed) {
            const double x = (static_cast<double>(k) - start) / (end - start);
            ASSERT_NEAR(l[k], CurveAt(c.curve, 0.25, 0.75, x), 1e-4) << what << ": level at sample " << k;
          }
        }
      }
    }
  }
}

}  // namespace
