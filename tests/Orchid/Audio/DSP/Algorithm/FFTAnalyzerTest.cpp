/*
 * Feeds synthetic signals to CFFTAnalyzer and checks the decibel tables that come out. A test
 * calls Setup first, pushes samples through ProcessSample until a frame is full, then calls
 * ComputeOutputs, which turns that frame into the spectrum and peak tables read back by index. The
 * tones sit exactly on a bin, so their levels can be worked out by hand.
 */
#include "Orchid/Audio/DSP/Algorithm/FFTAnalyzer.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Orchid::Audio::DSP::Algorithm;

namespace {

constexpr double kPi = 3.14159265358979323846;

TEST(NearestPowerOfTwo, PicksTheNearerPowerAboveTheMiddle)
{
  struct Case
  {
    std::int32_t v, expected;
  };
  // A tie goes to the lower power: 3 gives 2 and 3072 gives 2048, while 3073 is past the middle
  // and gives 4096. Zero and negative values give 0.
  const Case cases[] = {{0, 0}, {1, 1},       {2, 2},       {3, 2},       {5, 4},       {6, 4},
                        {7, 8}, {2048, 2048}, {2229, 2048}, {3072, 2048}, {3073, 4096}, {-5, 0}};
  for (Case const& c : cases)
    EXPECT_EQ(NearestPowerOfTwo(c.v), c.expected) << c.v;
}

TEST(FFTAnalyzer, SizesItsTablesFromTheSampleRate)
{
  struct Case
  {
    double sampleRate;
    std::int32_t points;
  };
  // Both tables end just under 22050: 1023 * 44100 / 2047 is about 22039 and 940 * 48000 / 2047
  // about 22042. The higher rate has wider bins, so it needs fewer points.
  for (Case const& c : {Case{44100.0, 1023}, Case{48000.0, 940}}) {
    CFFTAnalyzer analyzer;
    analyzer.Setup(1, c.sampleRate, 0.0, 0.0, 2048);
    EXPECT_EQ(analyzer.GetFFTSize(), 2048);
    EXPECT_EQ(analyzer.GetPointCount(), c.points);
    EXPECT_DOUBLE_EQ(analyzer.GetSpectrumTable().GetMax(), c.points * c.sampleRate / 2047.0);
    EXPECT_EQ(analyzer.GetSpectrumTable().GetSample(10), -200.0);
    EXPECT_EQ(analyzer.GetPeakTable().GetCount(), c.points);
  }

  // Sizes from outside are bounded.
  CFFTAnalyzer analyzer;
  analyzer.Setup(1, 1.0, 0.0, 0.0, 1 << 30);
  EXPECT_EQ(analyzer.GetFFTSize(), CFFTAnalyzer::kMaxFFTSize);
  EXPECT_LE(analyzer.GetPointCount(), 2 * CFFTAnalyzer::kMaxFFTSize + 1);
  analyzer.Setup(1, 44100.0, 0.0, 0.0, 0);
  EXPECT_EQ(analyzer.GetFFTSize(), CFFTAnalyzer::kMinFFTSize);
}

TEST(FFTAnalyzer, FramesAreStaggeredAndWaitForTheirStart)
{
  CFFTAnalyzer analyzer;
  analyzer.Setup(4, 44100.0, 0.0, 0.0, 64);
  EXPECT_EQ(analyzer.GetFramePosition(0), 0);
  // Four frames of 64 samples start 64 / 4 = 16 apart, so frame 3 still waits for 3 * 16 = 48
  // samples. A negative position counts that wait.
  EXPECT_EQ(analyzer.GetFramePosition(3), -48);
  analyzer.SetPhase(0.5);
  analyzer.Reset();
  // A phase of 0.5 delays the frames by a further half frame, 32 samples, and keeps the spacing of
  // 16. The 40 samples below then bring -32 to 8 and -48 to -8.
  EXPECT_EQ(analyzer.GetFramePosition(0), -32);
  EXPECT_EQ(analyzer.GetFramePosition(1), -48);
  for (int i = 0; i < 40; ++i)
    analyzer.ProcessSample(1.0);
  EXPECT_EQ(analyzer.GetFramePosition(0), 8);
  EXPECT_EQ(analyzer.GetFramePosition(1), -8);
}

TEST(FFTAnalyzer, FullScaleSineOnABinReadsMinusSixDecibels)
{
  const std::int32_t n = 2048, bin = 100;
  CFFTAnalyzer analyzer;
  analyzer.Setup(1, 44100.0, 0.0, 0.0, n);
  for (std::int32_t j = 0; j < n; ++j)
    analyzer.ProcessSample(std::sin(2.0 * kPi * bin * j / n));
  // The first call finds a full frame. The second finds no new samples since then and has to
  // report that nothing changed.
  ASSERT_TRUE(analyzer.ComputeOutputs());
  EXPECT_FALSE(analyzer.ComputeOutputs());
  const double level = analyzer.GetSpectrumTable().GetSample(bin);
  // A sine of amplitude 1 puts half its amplitude in the bin, hence a power of 0.25 or -6.02 dB.
  EXPECT_NEAR(level, 10.0 * std::log10(0.25), 0.01);
  for (std::int32_t k : {0, 50, 98, 102, 500})
    EXPECT_LT(analyzer.GetSpectrumTable().GetSample(k), level - 40.0) << k;
  // The peak table follows a rising level at once.
  EXPECT_EQ(analyzer.GetPeakTable().GetSample(bin), level);
}

TEST(FFTAnalyzer, SilenceAfterAToneFallsToTheFloor)
{
  const std::int32_t n = 256, bin = 16;
  const double rate = 44100.0;
  CFFTAnalyzer analyzer;
  // The release is 0.01 * 44100 = 441 samples per 20 dB, so one frame of 256 lowers the level by
  // about 11.6 dB. The peak falls by 0.02 dB per sample, 5.12 dB per frame.
  analyzer.Setup(1, rate, 0.0, 0.01 * rate, n);
  analyzer.SetPeakDecay(0.02);
  analyzer.SetThresholdPower(1e-12, true);
  for (std::int32_t j = 0; j < n; ++j)
    analyzer.ProcessSample(std::sin(2.0 * kPi * bin * j / n));
  analyzer.ComputeOutputs();
  const double toneLevel = analyzer.GetSpectrumTable().GetSample(bin);

  for (std::int32_t j = 0; j < n; ++j)
    analyzer.ProcessSample(0.0);
  analyzer.ComputeOutputs();
  const double level = analyzer.GetSpectrumTable().GetSample(bin);
  const double peak = analyzer.GetPeakTable().GetSample(bin);
  // One frame of release: 20 dB per (K R / N) frames.
  EXPECT_NEAR(level, toneLevel - 20.0 * n / (0.01 * rate), 1e-3);
  EXPECT_NEAR(peak, toneLevel - 0.02 * n, 1e-9);

  for (int frame = 0; frame < 400; ++frame) {
    for (std::int32_t j = 0; j < n; ++j)
      analyzer.ProcessSample(0.0);
    analyzer.ComputeOutputs();
  }
  EXPECT_EQ(analyzer.GetSpectrumTable().GetSample(bin), -200.0);
  EXPECT_EQ(analyzer.GetPeakTable().GetSample(bin), -200.0);
  // The slower fall decides: 200 / 0.02 = 10000 samples for the peak against about 4410 for the
  // release. Two frames of 256 are added, giving 10512.
  EXPECT_EQ(analyzer.GetTailLength(), std::max(int(0.01 * rate * 200 * 0.05), int(200 / 0.02)) + 2 * n);
}

TEST(FFTAnalyzer, AutoRangeRaisesTheThresholdTowardsTheLoudestBin)
{
  const std::int32_t n = 256;
  CFFTAnalyzer analyzer;
  analyzer.Setup(1, 44100.0, 0.0, 0.0, n);
  analyzer.SetFloorDb(-100.0);
  // Half way between the floor and the top (-6 dB) is -53 dB.
  analyzer.SetAutoRange(0.5, true);
  for (std::int32_t j = 0; j < n; ++j)
    analyzer.ProcessSample(std::sin(2.0 * kPi * 8 * j / n) + 0.001 * std::sin(2.0 * kPi * 40 * j / n));
  analyzer.ComputeOutputs();
  EXPECT_NEAR(analyzer.GetSpectrumTable().GetSample(8), -6.02, 0.05);
  // The small tone lies at about -66 dB, below the adaptive threshold.
  EXPECT_EQ(analyzer.GetSpectrumTable().GetSample(40), -100.0);
  analyzer.SetAutoRange(0.5, false);
  // No samples were added, so the frame already analysed must be turned into levels again with the
  // new setting. The small tone is then back at -6.02 - 60 dB.
  analyzer.ComputeOutputs();
  EXPECT_NEAR(analyzer.GetSpectrumTable().GetSample(40), -66.02, 0.2);
}

}  // namespace
