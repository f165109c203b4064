#include "Orchid/Audio/DSP/Filters/BandFilters.h"
#include "Orchid/Audio/DSP/Filters/Gain.h"

#include "Orchid/Audio/DSP/FilterRig.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>

using namespace Orchid::Audio::DSP;
using namespace Orchid::Audio::DSP::Filters;
using OrchidTest::ApplyParams;
using OrchidTest::CInterleaved;
using OrchidTest::RunBlock;

namespace {

constexpr double kRate = 44100.0;

CProcessingSetup Defaults() { return CProcessingSetup{true, -1, 2}; }

double OmegaOf(double frequency) { return frequency * (1.0 / kRate) * kTwoPi; }

TEST(BandFilters, LinearRampEndsExactlyAtTheEndValue)
{
  CPeakFilter peak;
  peak.SetupProcessing(kRate, Defaults());
  CFilterPropertiesVariations v;
  v.Setup(peak);
  v.GetEnd().GetParams().SetAt(0, 1000.0);
  v.GetEnd().SetDirty(kParamsKind, 0);
  v.ComputeVariations(100);
  EXPECT_DOUBLE_EQ(v.GetVariations(kParamsKind).GetAt(0)->GetAt(0), 5.0);
  CInterleaved in(1, 100), out(1, 100);
  in.At(0, 0) = 1.0f;
  RunBlock(peak, in, out, 100, &v);
  EXPECT_EQ(peak.GetOmega(), OmegaOf(1000.0));
}

// Start and end flags clear: the row follows the running differences and keeps its value.
TEST(BandFilters, RunningDifferencesAtMidBlock)
{
  struct Case
  {
    const char* what;
    double slope;
    double second;
    int samples;
  };
  const Case cases[] = {
      {"order 1 only", 3.0, 0.0, 7},
      {"orders 1 and 2", 2.0, 0.5, 9},
      {"second order alone", 0.0, 0.25, 12},
  };
  for (Case const& c : cases) {
    CPeakFilter peak;
    peak.SetupProcessing(kRate, Defaults());
    CFilterPropertiesVariations v;
    v.Setup(peak);
    v.SetOrderCount(kParamsKind, 2);
    CDynamicParamsValues& o1 = v.GetOrders(kParamsKind).GetStorage()[0];
    CDynamicParamsValues& o2 = v.GetOrders(kParamsKind).GetStorage()[1];
    o1.SetSize(3, false);
    o2.SetSize(3, false);
    for (int i = 0; i < 3; ++i) {
      o1.SetAt(i, 0.0);
      o2.SetAt(i, 0.0);
    }
    o1.SetAt(0, c.slope);
    o2.SetAt(0, c.second);
    CInterleaved in(1, c.samples), out(1, c.samples);
    const double start = peak.GetOmega();
    RunBlock(peak, in, out, c.samples, &v);
    const double n = c.samples;
    const double expected = start + OmegaOf(c.slope) * n + OmegaOf(c.second) * n * (n + 1.0) / 2.0;
    EXPECT_NEAR(peak.GetOmega(), expected, 1e-12) << c.what;
  }
}

TEST(BandFilters, AFrequencyAboveHalfTheRateStaysFinite)
{
  CPeakFilter peak;
  CLowShelfFilter low;
  CHighShelfFilter high;
  IFilter* filters[] = {&peak, &low, &high};
  for (IFilter* f : filters) {
    f->SetupProcessing(22050.0, Defaults());
    ApplyParams(*f, {{0, 16000.0}});
    if (f == &peak)
      ApplyParams(*f, {{0, 16000.0}, {2, 12.0}});
    else
      ApplyParams(*f, {{0, 22000.0}, {1, 12.0}});
    CInterleaved in(1, 4096), out(1, 4096);
    for (int i = 0; i < 4096; ++i)
      in.At(i, 0) = (i % 7 == 0) ? 1.0f : -0.25f;
    RunBlock(*f, in, out, 4096);
    for (int i = 0; i < 4096; ++i)
      ASSERT_TRUE(std::isfinite(out.At(i, 0))) << i;
  }
}

// Frequency jumps (new values between blocks) and fast linear ramps of a +40 dB band, among
// 20 Hz, the top of the range and mid frequencies: whatever the history, the output stays within
// what the static settings reach (100 times the input, +40 dB) with 6 dB for transients, where
// it used to grow without bound near 0 and near half the rate.
TEST(BandFilters, FastAutomationOfALoudNarrowBandStaysWithinTheStaticReach)
{
  struct Case
  {
    const char* what;
    bool peak;
    double bandwidth;
    bool ramp;
  };
  const Case cases[] = {
      {"peak 0.2 octave, jumps", true, 0.2, false}, {"peak 0.01 octave, jumps", true, 0.01, false},
      {"peak 0.2 octave, ramps", true, 0.2, true},  {"peak 0.01 octave, ramps", true, 0.01, true},
      {"low shelf, jumps", false, 0.0, false},      {"low shelf, ramps", false, 0.0, true},
  };
  const double frequencies[] = {20.0, 22030.0, 1000.0, 22030.0, 9000.0, 20.0, 150.0};
  const int block = 64;
  const double amplitude = 0.5;
  for (Case const& c : cases) {
    std::unique_ptr<IFilter> filter;
    if (c.peak)
      filter = std::make_unique<CPeakFilter>();
    else
      filter = std::make_unique<CLowShelfFilter>();
    filter->SetupProcessing(kRate, Defaults());
    auto apply = [&](double frequency) {
      if (c.peak)
        ApplyParams(*filter, {{0, frequency}, {1, c.bandwidth}, {2, 40.0}});
      else
        ApplyParams(*filter, {{0, frequency}, {1, 40.0}});
    };
    apply(1000.0);
    std::uint32_t seed = 12345;
    double peak = 0.0;
    for (int b = 0; b < 400; ++b) {
      CInterleaved in(1, block), out(1, block);
      for (int i = 0; i < block; ++i) {
        seed = seed * 1664525u + 1013904223u;
        in.At(i, 0) = static_cast<float>(amplitude * (static_cast<double>(seed >> 8) / 8388608.0 - 1.0));
      }
      const double target = frequencies[b % 7];
      if (c.ramp) {
        // From the last target to this one, the other values held.
        CFilterPropertiesVariations v;
        v.Setup(*filter);
        for (CFilterProperties* p : {&v.GetStart(), &v.GetEnd()}) {
          p->GetParams().SetAt(0, p == &v.GetStart() ? frequencies[(b + 6) % 7] : target);
          p->GetParams().SetAt(c.peak ? 2 : 1, 40.0);
          if (c.peak)
            p->GetParams().SetAt(1, c.bandwidth);
        }
        v.GetEnd().SetDirty(kParamsKind, 0);
        v.ComputeVariations(block);
        RunBlock(*filter, in, out, block, &v);
      } else {
        apply(target);
        RunBlock(*filter, in, out, block);
      }
      for (int i = 0; i < block; ++i)
        peak = std::isfinite(out.At(i, 0)) ? std::max(peak, std::fabs(static_cast<double>(out.At(i, 0)))) : HUGE_VAL;
    }
    EXPECT_LE(peak, 2.0 * 100.0 * amplitude) << c.what;
    EXPECT_GT(peak, amplitude) << c.what << ": the band boosts";
  }
}

TEST(BandFilters, CurveFlagsRiseOnlyWhenTheCoefficientsChange)
{
  CLowShelfFilter low;
  low.SetupProcessing(kRate, Defaults());
  low.UpdateOutputObjects();
  IVector<IDirty>& flags = low.GetOutputCurvesDirty();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(flags.GetAt(i)->IsDirty()) << i;
    flags.GetAt(i)->ClearDirty();
  }
  ApplyParams(low, {});
  low.UpdateOutputObjects();
  low.UpdateOutputObjects();
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(flags.GetAt(i)->IsDirty()) << i;
  ApplyParams(low, {{1, 6.0}});
  low.UpdateOutputObjects();
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(flags.GetAt(i)->IsDirty()) << i;
  // The curves evaluate the new setting: +6 dB towards DC.
  EXPECT_NEAR(low.GetOutputCurves().GetAt(1).Evaluate(1.0), 6.0, 1e-3);
}

TEST(BandFilters, SilenceClearsTheHistory)
{
  CPeakFilter peak;
  peak.SetupProcessing(kRate, Defaults());
  ApplyParams(peak, {{2, 12.0}});
  CInterleaved in(1, 16), out(1, 16);
  in.At(0, 0) = 1.0f;
  RunBlock(peak, in, out, 16);
  EXPECT_NE(peak.GetHistory(0).y1, 0.0);
  CProcessingBlock block{nullptr, &out.vector, 16, nullptr, 0};
  EXPECT_FALSE(peak.ProcessSilent(block));
  EXPECT_EQ(peak.GetHistory(0).y1, 0.0);
  EXPECT_EQ(peak.GetHistory(0).x1, 0.0);
  EXPECT_EQ(out.At(3, 0), 0.0f);
}

TEST(Gain, MultipliesAndACloneProcessesLikeItsSource)
{
  CGain gain;
  EXPECT_EQ(gain.GetFactor(), 1.0f);
  gain.SetupProcessing(kRate, Defaults());
  ApplyParams(gain, {{0, -60.0}});
  EXPECT_EQ(gain.GetFactor(), static_cast<float>(0.001));
  std::unique_ptr<IFilter> clone(gain.Clone());
  CInterleaved in(1, 4), outA(1, 4), outB(1, 4);
  for (int i = 0; i < 4; ++i)
    in.At(i, 0) = 0.5f * (i + 1);
  RunBlock(gain, in, outA, 4);
  RunBlock(*clone, in, outB, 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(outA.At(i, 0), outB.At(i, 0));
  EXPECT_EQ(outA.At(1, 0), 1.0f * static_cast<float>(0.001));
}

TEST(BandFilters, BlocksWithTooFewStreamsAreSkipped)
{
  CPeakFilter peak;
  peak.SetupProcessing(kRate, Defaults());
  CInterleaved in(1, 4);
  in.At(0, 0) = 1.0f;
  CAudioStreams none(nullptr, 0);
  CProcessingBlock block{&in.vector, &none, 4, nullptr, 0};
  peak.Process(block);
  EXPECT_EQ(peak.GetHistory(0).x1, 0.0);
}

}  // namespace
