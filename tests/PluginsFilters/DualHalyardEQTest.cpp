#include "PluginsFilters/DualHalyardEQ.h"

#include "Orchid/Audio/DSP/FilterBypassManager.h"
#include "Orchid/Audio/DSP/FilterRig.h"
#include "PluginsFilters/HalyardEQDescriptions.h"
#include "Support/DSP/EqualiserRoads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Orchid::Audio::DSP;
using namespace PluginsFilters;
using OrchidTest::ApplyParams;
using OrchidTest::CInterleaved;
using OrchidTest::RunBlock;

namespace {

constexpr double kRate = 44100.0;
constexpr int kN = kHalyardEQParamCount;

CProcessingSetup Defaults() { return CProcessingSetup{true, -1, 2}; }

// Index of an equaliser parameter of channel 1 or 2 in the two-channel list.
int Param(int channel, int index) { return 1 + (channel - 1) * kN + index; }

void FillStereo(CInterleaved& in, int frames)
{
  for (int i = 0; i < frames; ++i) {
    in.At(i, 0) = std::sin(0.031f * i) * 0.8f;
    in.At(i, 1) = std::cos(0.017f * i) * 0.6f - 0.1f;
  }
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(DualHalyardEQ, LayoutOfParametersCurvesAndNames)
{
  CDualHalyardEQ dual;
  auto const& params = dual.GetInputParamsInfo();
  ASSERT_EQ(params.GetCount(), 2 * kN + 1);
  EXPECT_STREQ(params.GetAt(0)->GetName(), "Stereo Mode");
  EXPECT_STREQ(params.GetAt(0)->GetComment(), "Left-Right or Mid-Side");
  EXPECT_STREQ(params.GetAt(1)->GetName(), "Gain (1)");
  EXPECT_STREQ(params.GetAt(kN)->GetName(), "High (1)");
  EXPECT_STREQ(params.GetAt(kN + 1)->GetName(), "Gain (2)");
  EXPECT_STREQ(params.GetAt(2 * kN)->GetName(), "High (2)");
  char* text = nullptr;
  params.GetAt(0)->GetValueToText()->ValueToText(1.0, text);
  EXPECT_STREQ(text, "Mid-Side");
  delete[] text;
  auto const& curves = dual.GetOutputCurvesInfo();
  ASSERT_EQ(curves.GetCount(), 12);
  EXPECT_STREQ(curves.GetAt(0)->GetName(), "Frequency Response (Gain) (1)");
  EXPECT_STREQ(curves.GetAt(6)->GetName(), "Frequency Response (Gain) (2)");
  EXPECT_STREQ(curves.GetAt(11)->GetName(), "Frequency Response (Phase) (2)");
  EXPECT_EQ(dual.GetOutputCurves().GetCount(), 12);
  EXPECT_EQ(dual.GetOutputCurvesDirty().GetCount(), 12);
  EXPECT_EQ(GetInputChannelCount(dual.GetProcessInfo()), 2);
  EXPECT_EQ(GetOutputChannelCount(dual.GetProcessInfo()), 2);
  EXPECT_STREQ(dual.GetProductInfo().GetName(), "Morvel's Halyard EQ (Dual)");
  CDualHalyardEQ other;
  EXPECT_EQ(&dual.GetProductInfo(), &other.GetProductInfo());
}

TEST(DualHalyardEQ, ParametersReachTheirOwnChannel)
{
  CDualHalyardEQ dual;
  dual.SetupProcessing(kRate, Defaults());
  ApplyParams(dual, {{Param(2, kHighParam), 9.0}});
  dual.UpdateOutputObjects();
  auto const& curves = dual.GetOutputCurves();
  EXPECT_NEAR(curves.GetAt(4).Evaluate(15000.0), 0.0, 1e-6);
  EXPECT_NEAR(curves.GetAt(6 + 4).Evaluate(15000.0), 9.0, 0.05);
}

// The tests that process run on every road of the equaliser's kernels.
class DualHalyardEQOnRoads : public testing_support::EqualiserRoadTest
{};
ORCHID_ON_EVERY_EQUALISER_ROAD(DualHalyardEQOnRoads);

// Neutral equalisers: forward then inverse conversion is the identity within float precision.
TEST_P(DualHalyardEQOnRoads, ConversionRoundTripsForEveryMode)
{
  for (double mode : {0.0, 0.5, 1.0}) {
    CDualHalyardEQ dual;
    dual.SetupProcessing(kRate, Defaults());
    ApplyParams(dual, {{0, mode}});
    EXPECT_EQ(dual.GetModeCoefficient(0), mode - 1.0);
    const int n = 512;
    CInterleaved in(2, n), out(2, n);
    FillStereo(in, n);
    RunBlock(dual, in, out, n);
    for (int i = 0; i < n; ++i) {
      EXPECT_NEAR(out.At(i, 0), in.At(i, 0), 2e-7f) << mode << " " << i;
      EXPECT_NEAR(out.At(i, 1), in.At(i, 1), 2e-7f) << mode << " " << i;
    }
  }
}

TEST_P(DualHalyardEQOnRoads, MidSideBoostOfTheSideLeavesMonoUnchanged)
{
  CDualHalyardEQ dual;
  dual.SetupProcessing(kRate, Defaults());
  ApplyParams(dual, {{0, 1.0}, {Param(2, kPreGainParam), 12.0}});
  CInterleaved in(2, 256), out(2, 256);
  for (int i = 0; i < 256; ++i)
    in.At(i, 0) = in.At(i, 1) = std::sin(0.1f * i) * 0.5f;
  RunBlock(dual, in, out, 256);
  for (int i = 0; i < 256; ++i) {
    EXPECT_NEAR(out.At(i, 0), in.At(i, 0), 1e-6f);
    EXPECT_NEAR(out.At(i, 1), in.At(i, 1), 1e-6f);
  }
  in.At(0, 0) = 1.0f;
  in.At(0, 1) = 0.0f;
  RunBlock(dual, in, out, 1);
  // Left only: mid and side 0.5 each; the side is boosted by 12 dB.
  const float side = 0.5f * static_cast<float>(std::pow(10.0, 0.6));
  EXPECT_NEAR(out.At(0, 0), 0.5f + side, 1e-5f);
  EXPECT_NEAR(out.At(0, 1), 0.5f - side, 1e-5f);
}

TEST_P(DualHalyardEQOnRoads, ModeRampEndsExactly)
{
  CDualHalyardEQ dual;
  dual.SetupProcessing(kRate, Defaults());
  CFilterPropertiesVariations v;
  v.Setup(dual);
  v.GetEnd().GetParams().SetAt(0, 1.0);
  v.GetEnd().SetDirty(kParamsKind, 0);
  v.ComputeVariations(100);
  CInterleaved in(2, 100), out(2, 100);
  FillStereo(in, 100);
  RunBlock(dual, in, out, 100, &v);
  EXPECT_EQ(dual.GetModeCoefficient(0), 0.0);
  for (int i = 0; i < 100; ++i) {
    EXPECT_NEAR(out.At(i, 0), in.At(i, 0), 2e-7f) << i;
    EXPECT_NEAR(out.At(i, 1), in.At(i, 1), 2e-7f) << i;
  }
}

// With static parameters both equalisers run side by side; ramps go stage by stage. Both give
// the same output as two one-channel equalisers run separately.
TEST_P(DualHalyardEQOnRoads, ChannelsMatchSeparateEqualisers)
{
  CDualHalyardEQ dual;
  dual.SetupProcessing(kRate, Defaults());
  ApplyParams(dual, {{Param(1, kMidParam), 9.0},
                     {Param(1, kFrequencyParam), 300.0},
                     {Param(2, kLowParam), -6.0},
                     {Param(2, kHighParam), 7.0}});
  CHalyardEQ left, right;
  left.SetupProcessing(kRate, Defaults());
  right.SetupProcessing(kRate, Defaults());
  ApplyParams(left, {{kMidParam, 9.0}, {kFrequencyParam, 300.0}});
  ApplyParams(right, {{kLowParam, -6.0}, {kHighParam, 7.0}});
  const int n = 1024;
  CInterleaved in(2, n), out(2, n), monoIn(1, n), monoOutL(1, n), monoOutR(1, n);
  FillStereo(in, n);
  RunBlock(dual, in, out, n);
  for (int i = 0; i < n; ++i)
    monoIn.At(i, 0) = in.At(i, 0);
  RunBlock(left, monoIn, monoOutL, n);
  for (int i = 0; i < n; ++i)
    monoIn.At(i, 0) = in.At(i, 1);
  RunBlock(right, monoIn, monoOutR, n);
  for (int i = 0; i < n; ++i) {
    ASSERT_TRUE(SameBits(out.At(i, 0), monoOutL.At(i, 0))) << i;
    ASSERT_TRUE(SameBits(out.At(i, 1), monoOutR.At(i, 0))) << i;
  }
}

// Static blocks take the one-pass road; a block whose variations move nothing takes the road
// of separate passes, stage by stage. Both give the same bits in every mode.
TEST_P(DualHalyardEQOnRoads, OnePassRoadIsBitIdenticalToSeparatePasses)
{
  for (double mode : {0.0, 0.5, 1.0}) {
    CDualHalyardEQ onePass;
    onePass.SetupProcessing(kRate, Defaults());
    const std::vector<std::pair<int, double>> values = {{0, mode},
                                                        {Param(1, kMidParam), 9.0},
                                                        {Param(1, kPreGainParam), -3.0},
                                                        {Param(2, kLowParam), -6.0},
                                                        {Param(2, kHighParam), 7.0},
                                                        {Param(2, kFrequencyParam), 900.0}};
    ApplyParams(onePass, values);
    std::unique_ptr<IFilter> separate(onePass.Clone());
    // Both sets hold the values in force, no flag raised, no order.
    CFilterPropertiesVariations still;
    still.Setup(*separate);
    for (auto const& v : values) {
      still.GetStart().GetParams().SetAt(v.first, v.second);
      still.GetEnd().GetParams().SetAt(v.first, v.second);
    }
    still.GetStart().ClearAllDirty();
    const int n = 700;
    CInterleaved in(2, n), a(2, n), b(2, n);
    FillStereo(in, n);
    in.At(300, 0) = 1.0f;
    RunBlock(onePass, in, a, n);
    RunBlock(*separate, in, b, n, &still);
    for (int i = 0; i < n; ++i) {
      ASSERT_TRUE(SameBits(a.At(i, 0), b.At(i, 0))) << mode << " " << i;
      ASSERT_TRUE(SameBits(a.At(i, 1), b.At(i, 1))) << mode << " " << i;
    }
  }
}

// Blocks of one frame (their samples handed to the kernels in registers) give the bits of one
// long block, for the two-channel equaliser in every kind of blend and for a one-channel one,
// the input overwritten in place.
TEST_P(DualHalyardEQOnRoads, BlocksOfOneFrameGiveTheBitsOfOneBlock)
{
  const int n = 300;
  for (double mode : {0.0, 0.5, 1.0}) {
    CDualHalyardEQ frames;
    frames.SetupProcessing(kRate, Defaults());
    ApplyParams(frames, {{0, mode}, {Param(1, kMidParam), 9.0}, {Param(2, kLowParam), -6.0}});
    std::unique_ptr<IFilter> whole(frames.Clone());
    CInterleaved in(2, n), a(2, n);
    FillStereo(in, n);
    in.At(40, 0) = 1.0f;
    CInterleaved inPlace(2, n);
    inPlace.samples = in.samples;
    RunBlock(*whole, in, a, n);
    for (int i = 0; i < n; ++i) {
      CInterleaved frame(2, 1);
      for (int c = 0; c < 2; ++c)
        frame.streams[c].Set(inPlace.samples.data() + 2 * i, c, 2, 2);
      RunBlock(frames, frame, frame, 1);
    }
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < 2; ++c)
        ASSERT_TRUE(SameBits(inPlace.At(i, c), a.At(i, c))) << mode << " " << i << " " << c;
  }
  CHalyardEQ frames;
  frames.SetupProcessing(kRate, Defaults());
  ApplyParams(frames, {{kMidParam, 9.0}, {kHighParam, 5.0}});
  std::unique_ptr<IFilter> whole(frames.Clone());
  CInterleaved in(1, n), a(1, n);
  for (int i = 0; i < n; ++i)
    in.At(i, 0) = std::sin(0.029f * i) * 0.7f;
  RunBlock(*whole, in, a, n);
  for (int i = 0; i < n; ++i) {
    CInterleaved frame(1, 1);
    frame.streams[0].Set(in.samples.data() + i, 0, 1, 1);
    RunBlock(frames, frame, frame, 1);
    ASSERT_TRUE(SameBits(in.At(i, 0), a.At(i, 0))) << i;
  }
}

// A sequence of small static blocks, a parameter change, a ramp, a silent block and a clone: in
// "Stereo" the two channels equal two one-channel equalisers run separately, bit for bit.
TEST_P(DualHalyardEQOnRoads, StateCarriesAcrossEveryRoad)
{
  CDualHalyardEQ dual;
  dual.SetupProcessing(kRate, Defaults());
  CHalyardEQ left, right;
  left.SetupProcessing(kRate, Defaults());
  right.SetupProcessing(kRate, Defaults());
  ApplyParams(dual, {{Param(1, kMidParam), 9.0}, {Param(2, kLowParam), -6.0}});
  ApplyParams(left, {{kMidParam, 9.0}});
  ApplyParams(right, {{kLowParam, -6.0}});

  const int total = 600;
  CInterleaved in(2, total);
  FillStereo(in, total);
  std::vector<float> dualOut(2 * total), leftOut(total), rightOut(total);
  std::unique_ptr<IFilter> clone;
  int frame = 0;
  auto step = [&](int count, int road) {
    CAudioStream ins[2], outs[2], monoIn[2], monoOut[2];
    for (int c = 0; c < 2; ++c) {
      ins[c].Set(in.samples.data() + 2 * frame, c, 2 * count, 2);
      outs[c].Set(dualOut.data() + 2 * frame, c, 2 * count, 2);
      monoIn[c].Set(in.samples.data() + 2 * frame, c, 2 * count, 2);
    }
    monoOut[0].Set(leftOut.data() + frame, 0, count, 1);
    monoOut[1].Set(rightOut.data() + frame, 0, count, 1);
    CAudioStreams inputs(ins, 2), outputs(outs, 2);
    CAudioStreamToStreams li(&monoIn[0]), ri(&monoIn[1]), lo(&monoOut[0]), ro(&monoOut[1]);
    CProcessingBlock d{&inputs, &outputs, count, nullptr, 0};
    CProcessingBlock l{&li, &lo, count, nullptr, 0};
    CProcessingBlock r{&ri, &ro, count, nullptr, 0};
    if (road == 1) {
      // Every value of both channels ramps towards other settings.
      CFilterPropertiesVariations dv, lv, rv;
      dv.Setup(dual);
      lv.Setup(left);
      rv.Setup(right);
      for (int i = 0; i < kN; ++i) {
        const double target = i == kFrequencyParam ? 1500.0 : i == kBandwidthParam ? 2.0 : 3.0;
        dv.GetStart().GetParams().SetAt(Param(1, i),
                                        i == kMidParam ? 9.0 : dv.GetStart().GetParams().GetAt(Param(1, i)));
        dv.GetStart().GetParams().SetAt(Param(2, i),
                                        i == kLowParam ? -6.0 : dv.GetStart().GetParams().GetAt(Param(2, i)));
        lv.GetStart().GetParams().SetAt(i, i == kMidParam ? 9.0 : lv.GetStart().GetParams().GetAt(i));
        rv.GetStart().GetParams().SetAt(i, i == kLowParam ? -6.0 : rv.GetStart().GetParams().GetAt(i));
        dv.GetEnd().GetParams().SetAt(Param(1, i), target);
        dv.GetEnd().GetParams().SetAt(Param(2, i), target);
        lv.GetEnd().GetParams().SetAt(i, target);
        rv.GetEnd().GetParams().SetAt(i, target);
        dv.GetEnd().SetDirty(kParamsKind, Param(1, i));
        dv.GetEnd().SetDirty(kParamsKind, Param(2, i));
        lv.GetEnd().SetDirty(kParamsKind, i);
        rv.GetEnd().SetDirty(kParamsKind, i);
      }
      dv.GetStart().ClearAllDirty();
      lv.GetStart().ClearAllDirty();
      rv.GetStart().ClearAllDirty();
      dv.ComputeVariations(count);
      lv.ComputeVariations(count);
      rv.ComputeVariations(count);
      d.variations = &dv;
      l.variations = &lv;
      r.variations = &rv;
      dual.Process(d);
      left.Process(l);
      right.Process(r);
    } else if (road == 2) {
      d.inputs = nullptr;
      l.inputs = nullptr;
      r.inputs = nullptr;
      dual.ProcessSilent(d);
      left.ProcessSilent(l);
      right.ProcessSilent(r);
    } else {
      (clone ? *clone : static_cast<IFilter&>(dual)).Process(d);
      left.Process(l);
      right.Process(r);
    }
    frame += count;
  };
  for (int k = 0; k < 100; ++k)
    step(1, 0);
  step(64, 0);
  ApplyParams(dual, {{Param(1, kMidParam), 9.0}, {Param(2, kLowParam), -6.0}, {Param(2, kPreGainParam), 4.0}});
  ApplyParams(right, {{kLowParam, -6.0}, {kPreGainParam, 4.0}});
  step(3, 0);
  step(100, 1);
  step(50, 0);
  step(30, 2);
  step(20, 0);
  clone.reset(dual.Clone());
  step(233, 0);
  ASSERT_EQ(frame, total);
  for (int i = 0; i < total; ++i) {
    ASSERT_TRUE(SameBits(dualOut[2 * i], leftOut[i])) << i;
    ASSERT_TRUE(SameBits(dualOut[2 * i + 1], rightOut[i])) << i;
  }
}

// Ramped blocks of many sizes (a last chunk shorter than 32 samples, blocks of one chunk or less),
// each channel moving parameters of its own, so that sections move in one lane and hold still in
// the other, or in both: in "Stereo" the channels equal two one-channel equalisers run
// separately, bit for bit.
void RunRampedBlocksAgainstSeparateEqualisers()
{
  CDualHalyardEQ dual;
  dual.SetupProcessing(kRate, Defaults());
  CHalyardEQ single[2];
  for (CHalyardEQ& eq : single)
    eq.SetupProcessing(kRate, Defaults());
  CFilterPropertiesVariations dualRamps, singleRamps[2];
  dualRamps.Setup(dual);
  for (int c = 0; c < 2; ++c)
    singleRamps[c].Setup(single[c]);
  constexpr unsigned kAll = (1u << kN) - 1;
  constexpr unsigned kMid = 1u << kMidParam, kLow = 1u << kLowParam, kHigh = 1u << kHighParam;
  constexpr unsigned kPlace = (1u << kFrequencyParam) | (1u << kBandwidthParam);
  struct CBlock
  {
    int n;
    unsigned moves[2];
  };
  const CBlock blocks[] = {{33, {kAll, kAll}},
                           {1, {kMid, kLow}},
                           {64, {kHigh, 0}},
                           {31, {0, kPlace}},
                           {100, {kLow | kMid, kHigh}},
                           {32, {kAll, kMid}},
                           {65, {1u << kPreGainParam, kAll}},
                           {7, {kAll, 0}},
                           {250, {kMid | kHigh, kLow}},
                           {40, {kPlace | kLow, kAll}}};
  const std::vector<double> targets[] = {{-4.0, 2000.0, 2.5, 6.0, -9.0, 8.0}, {3.0, 400.0, 0.7, -5.0, 7.0, -6.0}};
  int total = 0;
  for (CBlock const& b : blocks)
    total += b.n;
  CInterleaved in(2, total);
  FillStereo(in, total);
  in.At(5, 0) = 1.0f;
  int frame = 0;
  int flip = 0;
  for (CBlock const& b : blocks) {
    const int n = b.n;
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < kN; ++i) {
        if ((b.moves[c] >> i & 1u) == 0)
          continue;
        const double target = targets[(flip + c + i) % 2][static_cast<std::size_t>(i)];
        dualRamps.GetEnd().GetParams().SetAt(Param(c + 1, i), target);
        dualRamps.GetEnd().SetDirty(kParamsKind, Param(c + 1, i));
        singleRamps[c].GetEnd().GetParams().SetAt(i, target);
        singleRamps[c].GetEnd().SetDirty(kParamsKind, i);
      }
    }
    ++flip;
    dualRamps.ComputeVariations(n);
    CInterleaved blockIn(2, n), blockOut(2, n), monoIn(1, n), monoOut[] = {CInterleaved(1, n), CInterleaved(1, n)};
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < 2; ++c)
        blockIn.At(i, c) = in.At(frame + i, c);
    RunBlock(dual, blockIn, blockOut, n, &dualRamps);
    dualRamps.EndBlock();
    for (int c = 0; c < 2; ++c) {
      singleRamps[c].ComputeVariations(n);
      for (int i = 0; i < n; ++i)
        monoIn.At(i, 0) = blockIn.At(i, c);
      RunBlock(single[c], monoIn, monoOut[c], n, &singleRamps[c]);
      singleRamps[c].EndBlock();
    }
    for (int i = 0; i < n; ++i)
      for (int c = 0; c < 2; ++c)
        ASSERT_TRUE(SameBits(blockOut.At(i, c), monoOut[c].At(i, 0)))
            << "channel " << c << ", sample " << i << " of the block of " << n << " at " << frame;
    frame += n;
  }
  // The ramps reach their ends: a static block afterwards agrees too.
  CInterleaved blockOut(2, total), monoIn(1, total), monoOut(1, total);
  RunBlock(dual, in, blockOut, total);
  for (int c = 0; c < 2; ++c) {
    for (int i = 0; i < total; ++i)
      monoIn.At(i, 0) = in.At(i, c);
    RunBlock(single[c], monoIn, monoOut, total);
    for (int i = 0; i < total; ++i)
      ASSERT_TRUE(SameBits(blockOut.At(i, c), monoOut.At(i, 0))) << "channel " << c << ", static sample " << i;
  }
}

// Flat bands pass the signal through wherever they move (the carry's bound of a state that
// cancels to almost nothing must not come out negative), in both lanes.
TEST_P(DualHalyardEQOnRoads, FlatBandsThatMoveLetBothChannelsThrough)
{
  {
    CDualHalyardEQ dual;
    dual.SetupProcessing(kRate, Defaults());
    const int n = 512;
    CInterleaved in(2, n), out(2, n);
    unsigned noise = 7u;
    for (int block = 0; block < 100; ++block) {
      CFilterPropertiesVariations v;
      v.Setup(dual);
      for (int channel = 1; channel <= 2; ++channel) {
        v.GetEnd().GetParams().SetAt(Param(channel, kFrequencyParam), 650.0 + 5.0 * channel * (block + 1));
        v.GetEnd().SetDirty(kParamsKind, Param(channel, kFrequencyParam));
        v.GetEnd().GetParams().SetAt(Param(channel, kBandwidthParam), 1.0 + 0.02 * channel * (block + 1));
        v.GetEnd().SetDirty(kParamsKind, Param(channel, kBandwidthParam));
      }
      v.ComputeVariations(n);
      for (int i = 0; i < n; ++i) {
        for (int c = 0; c < 2; ++c) {
          noise = noise * 1664525u + 1013904223u;
          in.At(i, c) = static_cast<float>(static_cast<int>(noise >> 8) % 20001 - 10000) * 1e-4f;
        }
      }
      RunBlock(dual, in, out, n, &v);
      v.EndBlock();
      for (int c = 0; c < 2; ++c)
        for (int i = 0; i < n; ++i)
          ASSERT_NEAR(out.At(i, c), in.At(i, c), 1e-5) << "channel " << c << ", block " << block << ", sample " << i;
    }
  }
}

TEST_P(DualHalyardEQOnRoads, RampedBlocksOfEverySizeMatchSeparateEqualisers)
{
  RunRampedBlocksAgainstSeparateEqualisers();
}

// Stream records are read directly, other vectors through the interfaces: both give the same
// bits, block after block, and a block of one channel is left alone either way.
TEST_P(DualHalyardEQOnRoads, StreamsOfAnyKindGiveTheSameOutput)
{
  CDualHalyardEQ direct;
  direct.SetupProcessing(kRate, Defaults());
  ApplyParams(direct, {{0, 0.5}, {Param(1, kMidParam), 9.0}, {Param(2, kLowParam), -6.0}});
  std::unique_ptr<IFilter> forwarded(direct.Clone());
  const int n = 80;
  CInterleaved in(2, n), a(2, n), b(2, n);
  FillStereo(in, n);
  int start = 0;
  for (int size : {1, 2, 4, 5, 64, 1, 3}) {
    CInterleaved blockIn(2, size), blockA(2, size), blockB(2, size);
    for (int i = 0; i < size; ++i)
      for (int c = 0; c < 2; ++c)
        blockIn.At(i, c) = in.At(start + i, c);
    RunBlock(direct, blockIn, blockA, size);
    OrchidTest::RunForwardedBlock(*forwarded, blockIn, blockB, size);
    for (int i = 0; i < size; ++i)
      for (int c = 0; c < 2; ++c)
        ASSERT_TRUE(SameBits(blockA.At(i, c), blockB.At(i, c))) << size << " " << i << " " << c;
    EXPECT_NE(blockA.At(size - 1, 0), 0.0f);
    start += size;
  }
  CInterleaved mono(1, 4), untouched(1, 4);
  untouched.At(2, 0) = 3.0f;
  OrchidTest::RunForwardedBlock(direct, mono, untouched, 4);
  EXPECT_EQ(untouched.At(2, 0), 3.0f);
}

TEST(DualHalyardEQ, BlocksWithOneChannelAreLeftAlone)
{
  CDualHalyardEQ dual;
  dual.SetupProcessing(kRate, Defaults());
  CInterleaved in(1, 16), out(1, 16);
  for (int i = 0; i < 16; ++i) {
    in.At(i, 0) = 0.5f;
    out.At(i, 0) = 3.0f;
  }
  RunBlock(dual, in, out, 16);
  EXPECT_EQ(out.At(7, 0), 3.0f);
  CProcessingBlock silent{nullptr, &out.vector, 16, nullptr, 0};
  EXPECT_FALSE(dual.ProcessSilent(silent));
}

TEST(DualHalyardEQ, WorkStreamsFollowSetupAndRelease)
{
  CDualHalyardEQ dual;
  dual.SetupProcessing(kRate, CProcessingSetup{true, 512, 2});
  EXPECT_EQ(dual.GetWorkStreamLength(), 512);
  dual.ReleaseProcessing();
  EXPECT_EQ(dual.GetWorkStreamLength(), 0);
}

TEST(DualHalyardEQ, CloneIsIndependent)
{
  CDualHalyardEQ dual;
  dual.SetupProcessing(kRate, Defaults());
  ApplyParams(dual, {{0, 1.0}, {Param(1, kMidParam), 6.0}});
  std::unique_ptr<IFilter> clone(dual.Clone());
  ApplyParams(*clone, {{Param(1, kMidParam), -6.0}});
  dual.UpdateOutputObjects();
  clone->UpdateOutputObjects();
  EXPECT_NEAR(dual.GetOutputCurves().GetAt(3).Evaluate(650.0), 6.0, 1e-6);
  EXPECT_NEAR(clone->GetOutputCurves().GetAt(3).Evaluate(650.0), -6.0, 1e-6);
  EXPECT_STREQ(clone->GetInputParamsInfo().GetAt(1)->GetName(), "Gain (1)");
}

// Samples that are not finite: a NaN or an infinity in one channel of a run of many blocks.
enum class ERoad
{
  kStatic,      // stream records, static parameters
  kInterfaces,  // other stream vectors, static parameters
  kStill,       // variations that move nothing: the road of separate passes
  kRamped       // every block ramps the equalisers' values, and the mode from `mode` to `modeTo`
};

struct CBadRun
{
  char const* what;
  ERoad road;
  int block;
  double mode;
  double modeTo;
};

constexpr int kBadFrames = 1500;
constexpr int kBadFrame = 100;

// The settings of the run at frame t (of kBadFrames): both equalisers far from neutral; on the
// ramped road they move all along and the mode moves over the first 512 frames.
std::vector<std::pair<int, double>> BadRunSettings(CBadRun const& run, int t)
{
  const double u = run.road == ERoad::kRamped ? static_cast<double>(t) / kBadFrames : 0.0;
  const double w = run.road == ERoad::kRamped ? std::min(1.0, t / 512.0) : 0.0;
  return {{0, run.mode + (run.modeTo - run.mode) * w},    {Param(1, kMidParam), 9.0 - 6.0 * u},
          {Param(1, kFrequencyParam), 300.0 + 600.0 * u}, {Param(1, kHighParam), -4.0},
          {Param(2, kLowParam), -6.0 + 8.0 * u},          {Param(2, kHighParam), 7.0},
          {Param(2, kPreGainParam), 3.0 - 5.0 * u}};
}

// The outputs of a two-channel equaliser over `input` (two channels interleaved), block by block
// along the run's road; with `bypass`, a bypass manager around it is switched to bypass before the
// first block.
std::vector<float> RunDual(std::vector<float> const& input, CBadRun const& run, bool bypass = false)
{
  CDualHalyardEQ dual;
  dual.SetupProcessing(kRate, Defaults());
  ApplyParams(dual, BadRunSettings(run, 0));
  CFilterBypassManager manager;
  manager.SetSampleRate(kRate);
  manager.SetFadeTime(10.0);
  manager.PrepareStreams(2, run.block);
  if (bypass)
    manager.SetBypass(true);
  const int frames = static_cast<int>(input.size() / 2);
  std::vector<float> in = input;
  std::vector<float> out(input.size());
  CFilterPropertiesVariations ramps;
  ramps.Setup(dual);
  for (int frame = 0; frame < frames; frame += run.block) {
    const int count = std::min(run.block, frames - frame);
    CAudioStream ins[2], outs[2];
    for (int c = 0; c < 2; ++c) {
      ins[c].Set(in.data() + 2 * frame, c, 2 * count, 2);
      outs[c].Set(out.data() + 2 * frame, c, 2 * count, 2);
    }
    CAudioStreams inputs(ins, 2), outputs(outs, 2);
    OrchidTest::CForwardedStreams forwardedInputs(inputs), forwardedOutputs(outputs);
    CProcessingBlock block{&inputs, &outputs, count, nullptr, 0};
    if (run.road == ERoad::kInterfaces) {
      block.inputs = &forwardedInputs;
      block.outputs = &forwardedOutputs;
    }
    if (run.road == ERoad::kStill || run.road == ERoad::kRamped) {
      for (auto const& v : BadRunSettings(run, frame))
        ramps.GetStart().GetParams().SetAt(v.first, v.second);
      for (auto const& v : BadRunSettings(run, frame + count)) {
        ramps.GetEnd().GetParams().SetAt(v.first, v.second);
        if (run.road == ERoad::kRamped)
          ramps.GetEnd().SetDirty(kParamsKind, v.first);
      }
      ramps.GetStart().ClearAllDirty();
      if (run.road == ERoad::kRamped)
        ramps.ComputeVariations(count);
      block.variations = &ramps;
    }
    manager.Process(dual, block);
    if (block.variations != nullptr)
      ramps.EndBlock();
  }
  return out;
}

bool Finite(float x) { return std::isfinite(x); }

// A NaN or an infinity in one channel, in every mode, on every road, in blocks of many sizes: the
// other channel gives the bits of a run whose sample is the zero of its sign, which is what the
// blend makes of it. Its own channel is not finite at that frame and finite again from the next
// block on; where the blend mixes the channels, the bad sample never reaches the equalisers and
// that channel too gives the same bits everywhere else.
TEST_P(DualHalyardEQOnRoads, ASampleThatIsNotFiniteStaysInItsOwnChannel)
{
  const CBadRun runs[] = {
      {"stereo, blocks of 512", ERoad::kStatic, 512, 0.0, 0.0},
      {"stereo, blocks of 1", ERoad::kStatic, 1, 0.0, 0.0},
      {"stereo, blocks of 3", ERoad::kStatic, 3, 0.0, 0.0},
      {"stereo, other streams", ERoad::kInterfaces, 64, 0.0, 0.0},
      {"stereo, separate passes", ERoad::kStill, 200, 0.0, 0.0},
      {"stereo, ramped", ERoad::kRamped, 160, 0.0, 0.0},
      {"mid/side, blocks of 512", ERoad::kStatic, 512, 1.0, 1.0},
      {"mid/side, blocks of 1", ERoad::kStatic, 1, 1.0, 1.0},
      {"mid/side, blocks of 3", ERoad::kStatic, 3, 1.0, 1.0},
      {"mid/side, other streams", ERoad::kInterfaces, 64, 1.0, 1.0},
      {"mid/side, separate passes", ERoad::kStill, 200, 1.0, 1.0},
      {"mid/side, ramped", ERoad::kRamped, 160, 1.0, 1.0},
      {"halfway, blocks of 512", ERoad::kStatic, 512, 0.5, 0.5},
      {"mode ramp from stereo to mid/side", ERoad::kRamped, 300, 0.0, 1.0},
  };
  const float bads[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                        -std::numeric_limits<float>::infinity()};
  CInterleaved clean(2, kBadFrames);
  FillStereo(clean, kBadFrames);
  for (CBadRun const& run : runs) {
    for (float bad : bads) {
      for (int channel = 0; channel < 2; ++channel) {
        SCOPED_TRACE(std::string(run.what) + ", " + std::to_string(bad) + " in channel " + std::to_string(channel));
        std::vector<float> input = clean.samples;
        std::vector<float> zeroed = clean.samples;
        input[2 * kBadFrame + channel] = bad;
        zeroed[2 * kBadFrame + channel] = std::copysign(0.0f, bad);
        const std::vector<float> out = RunDual(input, run);
        const std::vector<float> expected = RunDual(zeroed, run);
        const bool mixes = run.mode != 0.0 || run.modeTo != 0.0;
        const int nextBlock = (kBadFrame / run.block + 1) * run.block;
        for (int i = 0; i < kBadFrames; ++i) {
          ASSERT_TRUE(SameBits(out[2 * i + 1 - channel], expected[2 * i + 1 - channel])) << "other channel, " << i;
          const float own = out[2 * i + channel];
          if (i == kBadFrame) {
            ASSERT_FALSE(Finite(own));
          } else if (i < kBadFrame || mixes) {
            ASSERT_TRUE(SameBits(own, expected[2 * i + channel])) << "own channel, " << i;
          } else if (i >= nextBlock) {
            ASSERT_TRUE(Finite(own)) << "own channel, " << i;
          }
        }
        // A blend that mixes gives the sample itself back.
        if (mixes) {
          EXPECT_EQ(std::memcmp(&out[2 * kBadFrame + channel], &bad, sizeof bad), 0);
        }
      }
    }
  }
}

// With "Stereo", a bad sample reaches its own equaliser as it reaches a one-channel equaliser:
// the channels still equal two one-channel equalisers, bit for bit.
TEST_P(DualHalyardEQOnRoads, InStereoABadSampleReachesItsOwnEqualiserAlone)
{
  CDualHalyardEQ dual;
  dual.SetupProcessing(kRate, Defaults());
  ApplyParams(dual, {{Param(1, kMidParam), 9.0}, {Param(2, kLowParam), -6.0}});
  CHalyardEQ left, right;
  left.SetupProcessing(kRate, Defaults());
  right.SetupProcessing(kRate, Defaults());
  ApplyParams(left, {{kMidParam, 9.0}});
  ApplyParams(right, {{kLowParam, -6.0}});
  const int n = 64;
  CInterleaved in(2, n), out(2, n), monoIn(1, n), monoOut(1, n);
  for (int block = 0; block < 4; ++block) {
    FillStereo(in, n);
    if (block == 1)
      in.At(10, 0) = std::numeric_limits<float>::infinity();
    RunBlock(dual, in, out, n);
    for (int c = 0; c < 2; ++c) {
      for (int i = 0; i < n; ++i)
        monoIn.At(i, 0) = in.At(i, c);
      RunBlock(c == 0 ? left : right, monoIn, monoOut, n);
      for (int i = 0; i < n; ++i) {
        const float a = out.At(i, c);
        const float b = monoOut.At(i, 0);
        ASSERT_TRUE(SameBits(a, b) || (std::isnan(a) && std::isnan(b))) << block << " " << c << " " << i;
        // Not finite from the bad sample to the end of its block, finite again after it.
        EXPECT_EQ(std::isfinite(a), block != 1 || c != 0 || i < 10) << block << " " << c << " " << i;
      }
    }
  }
}

// With the bypass switched on as the run starts, the cross-fade takes the equalisers' output for
// its first 441 samples: the other channel gives the bits of the run without the bad sample, and
// the bad sample's own channel is finite again from the next block on.
TEST_P(DualHalyardEQOnRoads, ABadSampleDuringTheBypassFadeStaysInItsOwnChannel)
{
  CInterleaved clean(2, kBadFrames);
  FillStereo(clean, kBadFrames);
  for (double mode : {0.0, 1.0}) {
    const CBadRun run{"bypass", ERoad::kStatic, 512, mode, mode};
    std::vector<float> input = clean.samples;
    std::vector<float> zeroed = clean.samples;
    input[2 * kBadFrame] = std::numeric_limits<float>::quiet_NaN();
    zeroed[2 * kBadFrame] = 0.0f;
    const std::vector<float> out = RunDual(input, run, true);
    const std::vector<float> expected = RunDual(zeroed, run, true);
    for (int i = 0; i < kBadFrames; ++i) {
      ASSERT_TRUE(SameBits(out[2 * i + 1], expected[2 * i + 1])) << mode << " " << i;
      if (i < kBadFrame || i >= 512) {
        ASSERT_TRUE(SameBits(out[2 * i], expected[2 * i])) << mode << " " << i;
      }
    }
    EXPECT_TRUE(std::isnan(out[2 * kBadFrame]));
  }
}

}  // namespace
