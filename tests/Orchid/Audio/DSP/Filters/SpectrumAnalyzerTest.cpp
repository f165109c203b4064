/*
 * Drives a spectrum analyser through whole blocks and checks what it publishes: curve values,
 * dirty flags and the settings derived from its parameters. Data goes in through RunBlock and
 * becomes readable as curves after UpdateOutputParams and then UpdateOutputObjects, so the first
 * test feeds before it updates and reads. Curves come in pairs per channel, which puts channel c's
 * spectrum at index 2c. The other tests cover parameter limits and what a clone takes from its
 * source.
 */
#include "Orchid/Audio/DSP/Filters/SpectrumAnalyzer.h"

#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/FilterRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace OrchidTest;
using Orchid::Audio::DSP::Filters::CSpectrumAnalyzer;

namespace {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

void Feed(CSpectrumAnalyzer& analyzer, CInterleaved& in, int frames)
{
  // The analyser has no output streams, so one frame is enough here even when thousands are fed.
  CInterleaved none(2, 1);
  RunBlock(analyzer, in, none, frames);
}

TEST(SpectrumAnalyzer, SinePeaksAtItsBinInTheSpectrumCurve)
{
  CSpectrumAnalyzer analyzer(2);
  // With a fixed phase, the position of the analysis frame does not vary between runs.
  analyzer.SetPhase(0.0);
  analyzer.SetupProcessing(kRate, CProcessingSetup{true, -1, 2});
  // These assertions stop the test on failure because the block length and curve step below are
  // built on 2048 and 1023.
  ASSERT_EQ(analyzer.GetAnalyzer(0).GetFFTSize(), 2048);
  ASSERT_EQ(analyzer.GetAnalyzer(0).GetPointCount(), 1023);
  ASSERT_EQ(analyzer.GetAnalyzer(0).GetFrameCount(), 1);

  // The sine completes exactly 100 periods in 2048 samples, so its energy centres on one bin.
  const int bin = 100, n = 2048;
  CInterleaved in(2, n);
  for (int i = 0; i < n; ++i)
    in.At(i, 1) = float(std::sin(2.0 * kPi * bin * i / n));
  Feed(analyzer, in, n);
  analyzer.UpdateOutputParams();
  analyzer.UpdateOutputObjects();
  auto& dirty = analyzer.GetOutputCurvesDirty();
  for (int i = 0; i < 4; ++i)
    EXPECT_TRUE(dirty.GetAt(i)->IsDirty()) << i;

  // Channel 1's spectrum is curve 2; point k sits at k * max / (points - 1).
  auto const& spectrum = analyzer.GetOutputCurves().GetAt(2);
  const double step = 1023.0 * kRate / 2047.0 / 1022.0;
  int loudest = 0;
  for (int k = 1; k < 1023; ++k) {
    // The strict comparison keeps the lowest index on a tie.
    if (spectrum.Evaluate(k * step) > spectrum.Evaluate(loudest * step))
      loudest = k;
  }
  EXPECT_EQ(loudest, bin);
  // A full-scale sine has half its amplitude in the positive bin: 0.5 squared is 0.25, about -6.02
  // dB.
  EXPECT_NEAR(spectrum.Evaluate(bin * step), 10.0 * std::log10(0.25), 0.05);
  // The silent left channel reads the threshold's floor.
  EXPECT_EQ(analyzer.GetOutputCurves().GetAt(0).Evaluate(bin * step), -200.0);

  // Nothing new: no new flags.
  for (int i = 0; i < 4; ++i)
    dirty.GetAt(i)->ClearDirty();
  analyzer.UpdateOutputParams();
  analyzer.UpdateOutputObjects();
  EXPECT_FALSE(dirty.GetAt(2)->IsDirty());
}

TEST(SpectrumAnalyzer, ConfiguresFromItsParameters)
{
  CSpectrumAnalyzer analyzer(1);
  ApplyParams(analyzer, {{0, 5.0}});
  EXPECT_EQ(analyzer.GetAnalyzer(0).GetFFTSize(), 0);  // no sample rate yet

  analyzer.SetupProcessing(48000.0, CProcessingSetup{true, -1, 2});
  ApplyParams(analyzer, {{0, 7.0}, {1, 1000.0}, {2, 0.0}, {4, 48.0}});
  // Held by reference, so the checks after the later ApplyParams see the reconfigured analyser.
  Orchid::Audio::DSP::Algorithm::CFFTAnalyzer const& a = analyzer.GetAnalyzer(0);
  EXPECT_EQ(a.GetFFTSize(), 2048);
  EXPECT_EQ(a.GetPointCount(), 940);
  // K = 2048 * (1 + 95) / 48000 = 4.096, rounded.
  EXPECT_EQ(a.GetFrameCount(), 4);
  EXPECT_EQ(a.GetAttackCoefficient(), 0.0f);
  EXPECT_DOUBLE_EQ(a.GetPeakDecay(), 0.001);

  // Values from outside stay within the analyser's limits.
  ApplyParams(analyzer, {{0, 1e9}, {1, -1e9}, {3, -50.0}});
  EXPECT_LE(a.GetFFTSize(), Orchid::Audio::DSP::Algorithm::CFFTAnalyzer::kMaxFFTSize);
  EXPECT_EQ(a.GetFrameCount(), 1);
  EXPECT_EQ(a.GetReleaseCoefficient(), 0.0f);
}

TEST(SpectrumAnalyzer, CopiesDrawARandomPhaseAndFloorAtMinus200)
{
  CSpectrumAnalyzer source(2);
  source.SetupProcessing(kRate, CProcessingSetup{true, -1, 2});
  std::unique_ptr<Orchid::Audio::DSP::IFilter> copy(source.Clone());
  auto& typed = dynamic_cast<CSpectrumAnalyzer&>(*copy);
  const double phase = typed.GetAnalyzer(0).GetPhase();
  // The phase is random, so only its range and its equality across channels can be checked.
  EXPECT_GE(phase, 0.0);
  EXPECT_LE(phase, 1.0);
  EXPECT_EQ(typed.GetAnalyzer(1).GetPhase(), phase);
  EXPECT_EQ(typed.GetAnalyzer(0).GetFloorDb(), -200.0);
  EXPECT_EQ(typed.GetProcessInfo().GetInputsInfo().GetCount(), 2);
  EXPECT_EQ(typed.GetProcessInfo().GetOutputsInfo().GetCount(), 0);
  EXPECT_STREQ(typed.GetProductInfo().GetName(), "Spectrum Analyzer");
  EXPECT_EQ(typed.GetOutputCurvesInfo().GetCount(), 4);
  // Different addresses show that the clone has curves of its own.
  EXPECT_NE(&typed.GetOutputCurves().GetAt(0), &source.GetOutputCurves().GetAt(0));
  EXPECT_EQ(typed.GetTailLength(), source.GetTailLength());

  // Fewer inputs than channels: nothing is fed.
  CInterleaved one(1, 64);
  for (int i = 0; i < 64; ++i)
    one.At(i, 0) = 1.0f;
  CInterleaved none(1, 1);
  RunBlock(typed, one, none, 64);
  // The source has processed no block, so its position is the reference for an unfed analyser.
  EXPECT_EQ(typed.GetAnalyzer(0).GetFramePosition(0), source.GetAnalyzer(0).GetFramePosition(0));
}

}  // namespace
