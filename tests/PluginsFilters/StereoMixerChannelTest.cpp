/*
 * Feeds constant or sine blocks into the stereo channel and checks its output gains, peak meters,
 * response curves and copies. Helpers set the sample rate, run a constant block and read a meter,
 * while parameters and meters are addressed by their index. Each test builds its own channel and
 * gives it a sample rate before applying parameters, except where the missing rate is the point of
 * the test. Followers keep their envelopes and maxima between blocks, so several tests build on
 * what an earlier block left behind.
 */
#include "PluginsFilters/StereoMixerChannel.h"

#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/FilterRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

using namespace OrchidTest;
using PluginsFilters::CStereoMixerChannel;

namespace {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

enum
{
  kGain,
  kSpread,
  kPan,
  kResetMax
};

// Indices of the output meters. The right side repeats the order of the left from 3 on, ending
// with its maximum at 5.
enum
{
  kPeakL,
  kPeakHoldL,
  kMaxPeakL,
  kPeakR
};

void SetUpAt44100(CStereoMixerChannel& channel) { channel.SetupProcessing(kRate, CProcessingSetup{true, -1, 2}); }

// Runs n frames of constant (l, r) and returns the last output frame.
std::pair<float, float> RunConstant(CStereoMixerChannel& channel, float l, float r, int n = 4)
{
  CInterleaved in(2, n), out(2, n);
  for (int i = 0; i < n; ++i) {
    in.At(i, 0) = l;
    in.At(i, 1) = r;
  }
  // Only the last frame is returned, but every frame passes through the peak followers and changes
  // later meter readings.
  RunBlock(channel, in, out, n);
  return {out.At(n - 1, 0), out.At(n - 1, 1)};
}

double Meter(CStereoMixerChannel& channel, int index)
{
  // Meter values are published on request, so they must be refreshed before the read.
  channel.UpdateOutputParams();
  return channel.GetOutputParamsValues().GetAt(index);
}

TEST(StereoMixerChannel, GainSpreadAndPan)
{
  struct Case
  {
    char const* name;
    double gain, spread, pan;
    float l, r;
    float expectedL, expectedR;
  };
  // -6 dB as a factor: 10^(-6/20) = 10^-0.3, about 0.501.
  const float g6 = float(std::pow(10.0, -0.3));
  // Pan weights are divided by the larger of the two, so the favoured side keeps its level. At pan
  // 50 the weights are 0.5 and 1.5, which become 1/3 and 1, and an input of 0.3 gives 0.1 on the
  // left and 0.3 on the right. At full spread equal inputs cancel, as only their difference is
  // left.
  const Case cases[] = {
      {"-6 dB on both sides", -6.0, 0.0, 0.0, 0.5f, -0.25f, 0.5f * g6, -0.25f * g6},
      {"pan right silences the left", 0.0, 0.0, 100.0, 0.5f, 0.25f, 0.0f, 0.25f},
      {"pan left silences the right", 0.0, 0.0, -100.0, 0.5f, 0.25f, 0.5f, 0.0f},
      {"full spread keeps only the side signal", 0.0, 100.0, 0.0, 0.5f, 0.5f, 0.0f, 0.0f},
      {"negative spread is mono, normalised", 0.0, -100.0, 0.0, 0.5f, 0.5f, 0.5f, 0.5f},
      {"half pan right", 0.0, 0.0, 50.0, 0.3f, 0.3f, 0.5f / 1.5f * 0.3f, 0.3f},
  };
  for (Case const& c : cases) {
    // A new channel for each case keeps settings from leaking into the next one.
    CStereoMixerChannel channel;
    SetUpAt44100(channel);
    ApplyParams(channel, {{kGain, c.gain}, {kSpread, c.spread}, {kPan, c.pan}});
    const auto out = RunConstant(channel, c.l, c.r);
    EXPECT_NEAR(out.first, c.expectedL, 1e-6f) << c.name;
    EXPECT_NEAR(out.second, c.expectedR, 1e-6f) << c.name;
  }
}

// Without a sample rate the channel drops the change, so the gain stays at unity. Callers have to
// set up processing first and send parameters afterwards.
TEST(StereoMixerChannel, ParametersBeforeTheSampleRateAreIgnored)
{
  CStereoMixerChannel channel;
  ApplyParams(channel, {{kGain, -20.0}});
  EXPECT_EQ(channel.GetNormalisedGain(), 1.0f);
}

TEST(StereoMixerChannel, MetersFollowThePeaks)
{
  CStereoMixerChannel channel;
  SetUpAt44100(channel);
  const int n = 1000;
  CInterleaved in(2, n), out(2, n);
  for (int i = 0; i < n; ++i)
    in.At(i, 0) = float(std::sin(2.0 * kPi * 441.0 * i / kRate));
  RunBlock(channel, in, out, n);
  EXPECT_NEAR(Meter(channel, kMaxPeakL), 0.0, 0.01);
  EXPECT_NEAR(Meter(channel, kPeakHoldL), 0.0, 0.01);
  EXPECT_GT(Meter(channel, kPeakL), -1.0);
  // The right input is silent, and -60 dB is the lowest value the meter shows.
  EXPECT_EQ(Meter(channel, kPeakR), -60.0);

  RunConstant(channel, 2.0f, 0.0f);
  // An input of 2 is about +6.02 dB. The maximum reports it in full, while the running peak meter
  // stops at 0 dB and the clip flag is raised.
  EXPECT_NEAR(Meter(channel, kMaxPeakL), 20.0 * std::log10(2.0), 0.01);
  EXPECT_EQ(Meter(channel, kPeakL), 0.0);
  EXPECT_TRUE(channel.GetPeakFollower().IsClipped(0));
}

TEST(StereoMixerChannel, ResetMaxClearsTheMaximaOnEitherEdge)
{
  CStereoMixerChannel channel;
  SetUpAt44100(channel);
  // The control acts on a change in either direction: 0 to 1 in the first round, 1 to 0 in the
  // second. The maxima are filled again each time so that the clearing can be seen.
  for (double control : {1.0, 0.0}) {
    RunConstant(channel, 0.8f, 0.4f);
    EXPECT_EQ(channel.GetPeakFollower().GetMemory(0), 0.8f);
    ApplyParams(channel, {{kResetMax, control}});
    EXPECT_EQ(channel.GetPeakFollower().GetMemory(0), 0.0f) << control;
    EXPECT_EQ(channel.GetPeakFollower().GetMemory(1), 0.0f) << control;
  }
  // The same state again keeps them.
  RunConstant(channel, 0.8f, 0.4f);
  ApplyParams(channel, {{kResetMax, 0.0}});
  EXPECT_EQ(channel.GetPeakFollower().GetMemory(0), 0.8f);
}

TEST(StereoMixerChannel, PeakHoldHoldsOneAndAHalfSeconds)
{
  CStereoMixerChannel channel;
  SetUpAt44100(channel);
  // The tail is 4.3 seconds: 4.3 * 44100 = 189630 samples, well beyond the hold time.
  EXPECT_EQ(channel.GetTailLength(), 189630);
  RunConstant(channel, 1.0f, 1.0f, 1);
  const float held = channel.GetPeakHoldFollower().GetEnvelope(0);
  // The hold follower sees the peak follower's envelope, which starts falling at once.
  CInterleaved in(2, 66150), out(2, 66150);
  RunBlock(channel, in, out, 66150);
  EXPECT_EQ(channel.GetPeakHoldFollower().GetEnvelope(0), held);
  RunBlock(channel, in, out, 1);
  EXPECT_LT(channel.GetPeakHoldFollower().GetEnvelope(0), held);
  EXPECT_LT(channel.GetPeakFollower().GetEnvelope(0), 0.01f);
}

// The gain moves in equal decibel steps per sample, which is a geometric curve in amplitude.
TEST(StereoMixerChannel, GainRampsLinearlyInDecibelsAndEndsOnTheTarget)
{
  CStereoMixerChannel channel;
  SetUpAt44100(channel);
  CFilterPropertiesVariations variations;
  variations.Setup(channel);
  const int n = 100;
  // Only the end of the range is changed and flagged, so the ramp runs from the unity default to
  // -20 dB. This has to happen before the variations are computed.
  variations.GetEnd().GetParams().SetAt(kGain, -20.0);
  variations.GetEnd().SetDirty(kParamsKind, kGain);
  variations.ComputeVariations(n);
  CInterleaved in(2, n), out(2, n);
  for (int i = 0; i < n; ++i)
    in.At(i, 0) = in.At(i, 1) = 0.5f;
  RunBlock(channel, in, out, n, &variations);
  variations.EndBlock();
  // The first frame still has the start gain. Frame i is at -20 * i / 100 dB, so frame 50 is at
  // -10 dB and frame 99 at -19.8 dB.
  EXPECT_EQ(out.At(0, 0), 0.5f);
  for (int i : {1, 50, 99})
    EXPECT_NEAR(out.At(i, 0), 0.5 * std::pow(10.0, -20.0 * i / n / 20.0), 1e-6) << i;
  // The target itself is reached on the first frame of the following block: 0.5 * 0.1 = 0.05.
  const auto next = RunConstant(channel, 0.5f, 0.5f, 1);
  EXPECT_FLOAT_EQ(next.first, 0.05f);
}

// Curve 0 shows the gain alone, and curves 1 and 2 add the pan weight of the left and right sides.
// Their values are linear factors, not decibels.
TEST(StereoMixerChannel, CurvesDescribeTheGainAndRaiseFlagsOnlyOnChange)
{
  CStereoMixerChannel channel;
  SetUpAt44100(channel);
  ApplyParams(channel, {{kGain, 6.0}, {kPan, 50.0}});
  channel.UpdateOutputObjects();
  const double g = std::pow(10.0, 0.3);
  auto const& curves = channel.GetOutputCurves();
  ASSERT_EQ(curves.GetCount(), 3);
  EXPECT_DOUBLE_EQ(curves.GetAt(0).Evaluate(1000.0), g);
  EXPECT_NEAR(curves.GetAt(1).Evaluate(1000.0), 0.5 / 1.5 * g, 1e-7);
  EXPECT_NEAR(curves.GetAt(2).Evaluate(1000.0), 1.5 / 1.5 * g, 1e-7);
  auto& dirty = channel.GetOutputCurvesDirty();
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(dirty.GetAt(i)->IsDirty());
    // Flags stay up until the reader clears them, so they are lowered here to make the next update
    // observable.
    dirty.GetAt(i)->ClearDirty();
  }
  // Gain and pan are sent again unchanged and only the spread differs. The curves do not depend on
  // it, so no flag may rise.
  ApplyParams(channel, {{kGain, 6.0}, {kPan, 50.0}, {kSpread, 20.0}});
  channel.UpdateOutputObjects();
  for (int i = 0; i < 3; ++i)
    EXPECT_FALSE(dirty.GetAt(i)->IsDirty());
}

TEST(StereoMixerChannel, DescriptionsAndCopies)
{
  CStereoMixerChannel channel;
  EXPECT_STREQ(channel.GetProductInfo().GetName(), "Mixer Channel");
  EXPECT_EQ(channel.GetProductInfo().GetProductKind(), 7);
  ASSERT_EQ(channel.GetInputParamsInfo().GetCount(), 4);
  EXPECT_STREQ(channel.GetInputParamsInfo().GetAt(3)->GetName(), "Reset Max");
  EXPECT_EQ(channel.GetInputParamsInfo().GetAt(1)->GetMinValue(), -100.0);
  ASSERT_EQ(channel.GetOutputParamsInfo().GetCount(), 6);
  EXPECT_STREQ(channel.GetOutputParamsInfo().GetAt(5)->GetName(), "Max Peak(R)");
  EXPECT_EQ(channel.GetOutputCurvesInfo().GetCount(), 3);
  EXPECT_STREQ(channel.GetOutputCurvesInfo().GetAt(2)->GetName(), "Frequency Response (Gain) 2");

  SetUpAt44100(channel);
  ApplyParams(channel, {{kGain, -6.0}});
  RunConstant(channel, 0.9f, 0.0f);
  // The caller owns the clone. It takes over the gain and the recorded maxima, but later changes
  // to it must leave the source alone.
  std::unique_ptr<IFilter> copy(channel.Clone());
  auto& typed = dynamic_cast<CStereoMixerChannel&>(*copy);
  EXPECT_EQ(typed.GetPeakFollower().GetMemory(0), channel.GetPeakFollower().GetMemory(0));
  EXPECT_EQ(typed.GetNormalisedGain(), channel.GetNormalisedGain());
  ApplyParams(typed, {{kGain, 0.0}});
  EXPECT_NE(typed.GetNormalisedGain(), channel.GetNormalisedGain());
  // The copy has its own curve objects, and they read zero because no curves have been published
  // on it yet.
  EXPECT_EQ(typed.GetOutputCurves().GetAt(0).Evaluate(0.0), 0.0);
  EXPECT_NE(&typed.GetOutputCurves().GetAt(0), &channel.GetOutputCurves().GetAt(0));
}

}  // namespace
