/*
 * Checks a three-band equaliser, a pre-gain followed by a peak and two shelves, through its
 * settings, response curves, audio output, ramps and descriptions. Tests set up processing first,
 * then move parameters either at once or through a variation set that lasts one block, and run
 * blocks whose filter history carries over to the next. Many results are compared bit for bit with
 * a second path that must agree: separate stages, a clone, a freshly set equaliser or each stage's
 * own ramp planning. Curves are read after UpdateOutputObjects, which brings them up to date with
 * the parameters.
 */
#include "PluginsFilters/HalyardEQ.h"

#include "Orchid/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"
#include "Orchid/Audio/DSP/FilterRig.h"
#include "Orchid/Audio/DSP/Filters/BandFrequency.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Runtime/ObjectsFactory.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"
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
using namespace Orchid::Audio::DSP::Filters;
using namespace PluginsFilters;
using OrchidTest::ApplyParams;
using OrchidTest::CInterleaved;
using OrchidTest::RunBlock;

namespace {

constexpr double kRate = 44100.0;

// The last field is 2 here; the planning test, whose ramps have three orders, passes 3 instead.
CProcessingSetup Defaults() { return CProcessingSetup{true, -1, 2}; }

// Radians per sample: 1000 Hz at 44100 gives about 0.1425. Multiplying by the reciprocal of the
// rate rounds differently from dividing by it, which matters to comparisons this tight.
double OmegaOf(double frequency, double rate = kRate) { return frequency * (1.0 / rate) * kTwoPi; }

// Repeatable noise from -1 to 1 in steps of 1e-4: the unsigned product wraps, the shift leaves a
// value that fits an int without a sign, and the remainder of 20001 less 10000 lies from -10000 to
// 10000. The same seed gives the same samples, so a longer run begins with the shorter one.
std::vector<float> Noise(int n, unsigned seed)
{
  std::vector<float> v(static_cast<size_t>(n));
  unsigned r = seed;
  for (float& x : v) {
    r = r * 1664525u + 1013904223u;
    x = static_cast<float>(static_cast<int>(r >> 8) % 20001 - 10000) * 1e-4f;
  }
  return v;
}

// Stricter than ==, as it tells -0 from +0, and it also accepts two NaNs when their bits agree.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(HalyardEQ, DefaultsAreFlatAndPlaceTheShelves)
{
  CHalyardEQ eq;
  eq.SetupProcessing(kRate, Defaults());
  eq.UpdateOutputObjects();
  auto const& curves = eq.GetOutputCurves();
  ASSERT_EQ(curves.GetCount(), 6);
  for (double f = 20.0; f <= 22000.0; f *= 1.5) {
    // Curve 0 is the overall response as a factor and curve 1 the same in decibels, so flat means
    // 1 and 0.
    EXPECT_NEAR(curves.GetAt(0).Evaluate(f), 1.0, 1e-9) << f;
    EXPECT_NEAR(curves.GetAt(1).Evaluate(f), 0.0, 1e-7) << f;
  }
  // Half the bandwidth lies on either side of the centre: the defaults of 650 Hz and one octave
  // put the shelves at about 459.6 and 919.2 Hz.
  EXPECT_DOUBLE_EQ(eq.GetLowShelf().GetOmega(), OmegaOf(650.0 * std::pow(2.0, -0.5)));
  EXPECT_DOUBLE_EQ(eq.GetHighShelf().GetOmega(), OmegaOf(650.0 * std::pow(2.0, 0.5)));
  EXPECT_EQ(eq.GetLatency(), 0);
  EXPECT_EQ(eq.GetTailLength(), 0);
}

struct CMappingCase
{
  const char* what;
  double rate;
  double frequency;
  double bandwidth;
  // The expected corners are in hertz and are turned into radians per sample at the case's own
  // rate.
  double low;
  double mid;
  double high;
};

TEST(HalyardEQ, BandPlacementAndLimits)
{
  // The shelves sit at frequency * 2^(-bandwidth / 2) and 2^(+bandwidth / 2), then are limited.
  // 20000 * sqrt(2) is about 28284 Hz, past half of 44100, so it comes down to 22030; 16000 *
  // sqrt(2) is about 22627, below half of 48000, and stays. At 22050 even the low corner, about
  // 15556, exceeds 11025, so all three bands meet at the limit.
  const CMappingCase cases[] = {
      {"octave each side", 44100.0, 1000.0, 2.0, 500.0, 1000.0, 2000.0},
      {"high corner pulled below half the rate", 44100.0, 20000.0, 1.0, 20000.0 / std::sqrt(2.0), 20000.0, 22030.0},
      {"high corner below half the rate is kept", 48000.0, 16000.0, 1.0, 16000.0 / std::sqrt(2.0), 16000.0,
       16000.0 * std::sqrt(2.0)},
      {"every band limited at a low rate", 22050.0, 22000.0, 1.0, MaxBandFrequency(22050.0), MaxBandFrequency(22050.0),
       MaxBandFrequency(22050.0)},
  };
  for (CMappingCase const& c : cases) {
    CHalyardEQ eq;
    eq.SetupProcessing(c.rate, Defaults());
    ApplyParams(eq, {{kFrequencyParam, c.frequency}, {kBandwidthParam, c.bandwidth}});
    EXPECT_NEAR(eq.GetLowShelf().GetOmega(), OmegaOf(c.low, c.rate), 1e-12) << c.what;
    EXPECT_NEAR(eq.GetMidPeak().GetOmega(), OmegaOf(c.mid, c.rate), 1e-12) << c.what;
    EXPECT_NEAR(eq.GetHighShelf().GetOmega(), OmegaOf(c.high, c.rate), 1e-12) << c.what;
  }
}

TEST(HalyardEQ, BandsAboveHalfTheRateStayFinite)
{
  CHalyardEQ eq;
  eq.SetupProcessing(22050.0, Defaults());
  // Half the rate is 11025 Hz, so the centre asked for is nearly twice what the rate can carry.
  // Strong boosts on all bands and a long block give an unstable section time to grow out of
  // range.
  ApplyParams(eq, {{kFrequencyParam, 22000.0}, {kLowParam, 12.0}, {kMidParam, 18.0}, {kHighParam, 12.0}});
  CInterleaved in(1, 8192), out(1, 8192);
  std::vector<float> noise = Noise(8192, 3);
  for (int i = 0; i < 8192; ++i)
    in.At(i, 0) = noise[static_cast<size_t>(i)];
  RunBlock(eq, in, out, 8192);
  for (int i = 0; i < 8192; ++i)
    ASSERT_TRUE(std::isfinite(out.At(i, 0))) << i;
}

TEST(HalyardEQ, CurvesCombineTheStages)
{
  CHalyardEQ eq;
  eq.SetupProcessing(kRate, Defaults());
  ApplyParams(eq, {{kPreGainParam, 6.0}});
  eq.UpdateOutputObjects();
  auto const& curves = eq.GetOutputCurves();
  // 6 dB is a factor of 10^(6 / 20) = 10^0.3, about 1.995.
  EXPECT_NEAR(curves.GetAt(0).Evaluate(1000.0), std::pow(10.0, 0.3), 1e-6);
  EXPECT_NEAR(curves.GetAt(1).Evaluate(1000.0), 6.0, 1e-5);
  // Curves 2 to 4 belong to the low, mid and high band in that order and leave the pre-gain out,
  // so they stay at 0 dB here.
  for (int i = 2; i <= 4; ++i)
    EXPECT_NEAR(curves.GetAt(i).Evaluate(1000.0), 0.0, 1e-9);

  ApplyParams(eq, {{kLowParam, 5.0}, {kMidParam, -7.0}, {kHighParam, 9.0}});
  eq.UpdateOutputObjects();
  for (double f : {50.0, 650.0, 8000.0}) {
    // Curve 5 adds up the curves that the bands keep at their own index 2.
    const double sum = eq.GetLowShelf().GetOutputCurves().GetAt(2).Evaluate(f) +
                       eq.GetMidPeak().GetOutputCurves().GetAt(2).Evaluate(f) +
                       eq.GetHighShelf().GetOutputCurves().GetAt(2).Evaluate(f);
    EXPECT_NEAR(curves.GetAt(5).Evaluate(f), sum, 1e-12) << f;
  }
}

TEST(HalyardEQ, CurveFlagsFollowTheBandsThatChanged)
{
  CHalyardEQ eq;
  eq.SetupProcessing(kRate, Defaults());
  eq.UpdateOutputObjects();
  auto& flags = eq.GetOutputCurvesDirty();
  // The reader of the curves clears the flags; an update only raises them. They are cleared after
  // the first update so that what follows shows the second one alone.
  for (int i = 0; i < 6; ++i)
    flags.GetAt(i)->ClearDirty();
  eq.UpdateOutputObjects();
  for (int i = 0; i < 6; ++i)
    EXPECT_FALSE(flags.GetAt(i)->IsDirty()) << i;
  ApplyParams(eq, {{kHighParam, 4.0}});
  eq.UpdateOutputObjects();
  // Moving the high band touches its own curve 4 and the three that combine the bands, 0, 1 and 5.
  // The low and mid curves must stay unflagged.
  const bool expected[6] = {true, true, false, false, true, true};
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(flags.GetAt(i)->IsDirty(), expected[i]) << i;
}

// The stages run one after the other over the whole block, each by its own Process.
void PlainStages(CHalyardEQ const& reference, std::vector<float>& samples, CGain& gain, CPeakFilter& mid,
                 CLowShelfFilter& low, CHighShelfFilter& high)
{
  (void)reference;
  // One stream serves as input and output, so each stage overwrites the samples with its result
  // and the next stage reads that.
  CAudioStream stream(samples.data(), 0, static_cast<int>(samples.size()), 1);
  CAudioStreamToStreams io(&stream);
  CProcessingBlock block{&io, &io, static_cast<int>(samples.size()), nullptr, 0};
  // The order has to match the equaliser's own. In exact arithmetic these stages could be swapped,
  // but rounding after each one makes the order visible in the bits.
  IFilter* stages[] = {&gain, &mid, &low, &high};
  for (IFilter* s : stages)
    s->Process(block);
}

// The tests that process run on every road of the equaliser's kernels.
class HalyardEQOnRoads : public testing_support::EqualiserRoadTest
{};
ORCHID_ON_EVERY_EQUALISER_ROAD(HalyardEQOnRoads);

TEST_P(HalyardEQOnRoads, StaticRoadIsBitIdenticalToStageByStage)
{
  CHalyardEQ eq;
  eq.SetupProcessing(kRate, Defaults());
  ApplyParams(eq, {{kPreGainParam, 3.0},
                   {kFrequencyParam, 1200.0},
                   {kBandwidthParam, 1.7},
                   {kLowParam, -9.0},
                   {kMidParam, 14.0},
                   {kHighParam, 5.0}});
  // The clone is taken after the settings and before any audio, so the stages copied from it start
  // with the same coefficients and an empty history.
  std::unique_ptr<IFilter> copy(eq.Clone());
  CHalyardEQ& reference = dynamic_cast<CHalyardEQ&>(*copy);
  CGain gain(reference.GetPreGain());
  CPeakFilter mid(reference.GetMidPeak());
  CLowShelfFilter low(reference.GetLowShelf());
  CHighShelfFilter high(reference.GetHighShelf());

  const int n = 6000;
  std::vector<float> expected = Noise(n, 11);
  // A full-scale impulse followed by 1999 zeros makes the comparison cover the decaying tail as
  // well as busy signal.
  expected[4000] = 1.0f;
  for (int i = 4001; i < n; ++i)
    expected[static_cast<size_t>(i)] = 0.0f;
  // The input is copied out first, because PlainStages later overwrites expected in place.
  CInterleaved in(1, n), out(1, n);
  for (int i = 0; i < n; ++i)
    in.At(i, 0) = expected[static_cast<size_t>(i)];
  RunBlock(eq, in, out, n);
  PlainStages(reference, expected, gain, mid, low, high);
  for (int i = 0; i < n; ++i)
    ASSERT_TRUE(SameBits(out.At(i, 0), expected[static_cast<size_t>(i)])) << i;
}

// Stream records are read directly, other vectors through the interfaces: the same bits.
TEST_P(HalyardEQOnRoads, StreamsOfAnyKindGiveTheSameOutput)
{
  CHalyardEQ direct;
  direct.SetupProcessing(kRate, Defaults());
  ApplyParams(direct, {{kPreGainParam, 3.0}, {kMidParam, 14.0}, {kLowParam, -9.0}});
  std::unique_ptr<IFilter> forwarded(direct.Clone());
  const std::vector<float> signal = Noise(80, 5);
  int start = 0;
  // The sizes add up to the 80 samples of the signal. They mix single samples, odd lengths and a
  // long block, and the history is carried across every boundary, so an error in one block would
  // also show in the next.
  for (int size : {1, 2, 4, 5, 64, 1, 3}) {
    CInterleaved in(1, size), a(1, size), b(1, size);
    for (int i = 0; i < size; ++i)
      in.At(i, 0) = signal[static_cast<size_t>(start + i)];
    RunBlock(direct, in, a, size);
    OrchidTest::RunForwardedBlock(*forwarded, in, b, size);
    for (int i = 0; i < size; ++i)
      ASSERT_TRUE(SameBits(a.At(i, 0), b.At(i, 0))) << size << " " << i;
    // Guards against a comparison that passes because both outputs were left at zero.
    EXPECT_NE(a.At(size - 1, 0), 0.0f);
    start += size;
  }
}

TEST_P(HalyardEQOnRoads, ACloneProcessesLikeItsSourceAndOutlivesIt)
{
  auto source = std::make_unique<CHalyardEQ>();
  source->SetupProcessing(kRate, Defaults());
  ApplyParams(*source, {{kMidParam, 10.0}, {kFrequencyParam, 300.0}});
  CInterleaved warm(1, 64), warmOut(1, 64);
  // The impulse leaves the sections with a history that is not zero, so the clone must copy the
  // running state and not just the settings.
  warm.At(0, 0) = 1.0f;
  RunBlock(*source, warm, warmOut, 64);
  std::unique_ptr<IFilter> clone(source->Clone());
  CInterleaved in(1, 256), a(1, 256), b(1, 256);
  for (int i = 0; i < 256; ++i)
    in.At(i, 0) = std::sin(0.05f * i);
  RunBlock(*source, in, a, 256);
  // The source has to finish its block before it is destroyed, and the clone runs after that, so
  // anything still shared between them would be gone.
  source.reset();
  RunBlock(*clone, in, b, 256);
  for (int i = 0; i < 256; ++i)
    ASSERT_TRUE(SameBits(a.At(i, 0), b.At(i, 0))) << i;
  clone->UpdateOutputObjects();
  // Curve 3 is the mid band, read at its centre of 300 Hz, where the response reaches the full 10
  // dB.
  EXPECT_GT(clone->GetOutputCurves().GetAt(3).Evaluate(300.0), 9.9);
}

TEST_P(HalyardEQOnRoads, SilentBlockClearsTheOutputAndTheHistory)
{
  CHalyardEQ eq;
  eq.SetupProcessing(kRate, Defaults());
  ApplyParams(eq, {{kMidParam, 10.0}});
  CInterleaved in(1, 32), out(1, 32);
  in.At(0, 0) = 1.0f;
  RunBlock(eq, in, out, 32);
  // Makes sure there is a history to clear; otherwise the zeros checked below would prove nothing.
  EXPECT_NE(eq.GetMidPeak().GetHistory(0).y1, 0.0);
  // A silent block carries no inputs, just outputs to fill. ProcessSilent must write the zeros
  // itself and return false.
  CProcessingBlock silent{nullptr, &out.vector, 32, nullptr, 0};
  EXPECT_FALSE(eq.ProcessSilent(silent));
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(out.At(i, 0), 0.0f);
  EXPECT_EQ(eq.GetMidPeak().GetHistory(0).y1, 0.0);
  EXPECT_EQ(eq.GetLowShelf().GetHistory(0).y2, 0.0);
  EXPECT_EQ(eq.GetHighShelf().GetHistory(0).x1, 0.0);
}

TEST_P(HalyardEQOnRoads, RampsEndExactlyAndOnlyTheMovedBandsFollow)
{
  CHalyardEQ eq;
  eq.SetupProcessing(kRate, Defaults());
  CFilterPropertiesVariations v;
  v.Setup(eq);
  // The wider bandwidth moves the shelves from half an octave to a whole octave off 650 Hz, to 325
  // and 1300 Hz. Value and flag are set together, and both moves must be in place before
  // ComputeVariations turns them into increments for 256 frames.
  v.GetEnd().GetParams().SetAt(kBandwidthParam, 2.0);
  v.GetEnd().SetDirty(kParamsKind, kBandwidthParam);
  v.GetEnd().GetParams().SetAt(kPreGainParam, -12.0);
  v.GetEnd().SetDirty(kParamsKind, kPreGainParam);
  v.ComputeVariations(256);
  CInterleaved in(1, 256), out(1, 256);
  for (int i = 0; i < 256; ++i)
    in.At(i, 0) = 0.5f;
  RunBlock(eq, in, out, 256, &v);
  v.EndBlock();
  EXPECT_DOUBLE_EQ(eq.GetLowShelf().GetOmega(), OmegaOf(650.0 * std::pow(2.0, -1.0)));
  EXPECT_DOUBLE_EQ(eq.GetHighShelf().GetOmega(), OmegaOf(650.0 * std::pow(2.0, 1.0)));
  // Compared exactly, not within a tolerance: the ramp must land on the factor that -12 dB gives
  // directly, 10^(-0.6) or about 0.251, with no error gathered from the steps.
  EXPECT_EQ(eq.GetPreGain().GetFactor(), static_cast<float>(std::pow(10.0, -12.0 * 0.05)));
  for (int i = 0; i < 256; ++i)
    ASSERT_TRUE(std::isfinite(out.At(i, 0)));
  // The gain ramps down across the block.
  EXPECT_GT(std::fabs(out.At(10, 0)), std::fabs(out.At(250, 0)));
}

// At 0 dB every band passes the signal through whatever its frequency and bandwidth, so moving
// them must leave the output the input. The history's state then cancels to almost nothing,
// where the carry's bound once came out negative and its square root NaN.
TEST_P(HalyardEQOnRoads, AFlatEqualiserWhoseBandsMoveLetsTheSignalThrough)
{
  {
    CHalyardEQ eq;
    eq.SetupProcessing(kRate, Defaults());
    const int n = 512;
    const std::vector<float> noise = Noise(40 * n, 7u);
    CInterleaved in(1, n), out(1, n);
    // Over the 40 blocks the frequency climbs from 650 to 850 Hz and the bandwidth from 1 to 1.8
    // octaves. Each block sets up a new variation set from the equaliser as the last block left
    // it, while the filter history runs on.
    for (int block = 0; block < 40; ++block) {
      CFilterPropertiesVariations v;
      v.Setup(eq);
      v.GetEnd().GetParams().SetAt(kFrequencyParam, 650.0 + 5.0 * (block + 1));
      v.GetEnd().SetDirty(kParamsKind, kFrequencyParam);
      v.GetEnd().GetParams().SetAt(kBandwidthParam, 1.0 + 0.02 * (block + 1));
      v.GetEnd().SetDirty(kParamsKind, kBandwidthParam);
      v.ComputeVariations(n);
      for (int i = 0; i < n; ++i)
        in.At(i, 0) = noise[static_cast<size_t>(block * n + i)];
      RunBlock(eq, in, out, n, &v);
      v.EndBlock();
      for (int i = 0; i < n; ++i)
        ASSERT_NEAR(out.At(i, 0), in.At(i, 0), 1e-5) << "block " << block << ", sample " << i;
    }
  }
}

// Orders 1 and 2 as a host writes them for a curve through the block's start, middle and end;
// after the block every stage holds exactly the coefficients of the end values.
TEST_P(HalyardEQOnRoads, SecondOrderRampsEndExactly)
{
  const int n = 128;
  CHalyardEQ eq;
  eq.SetupProcessing(kRate, Defaults());
  CFilterPropertiesVariations v;
  v.Setup(eq);
  struct Move
  {
    int param;
    double end;
  };
  const Move moves[] = {
      {kFrequencyParam, 1000.0}, {kBandwidthParam, 0.5}, {kMidParam, 6.0}, {kHighParam, -9.0}, {kPreGainParam, 2.0}};
  // The orders are filled by hand, so ComputeVariations has no part here. Entries are zeroed first
  // because the low band's gain does not appear in the moves and must have no increment.
  v.SetOrderCount(kParamsKind, 2);
  for (int k = 0; k < 2; ++k) {
    v.GetOrders(kParamsKind).GetStorage()[k].SetSize(kHalyardEQParamCount, false);
    for (int i = 0; i < kHalyardEQParamCount; ++i)
      v.GetOrders(kParamsKind).GetStorage()[k].SetAt(i, 0.0);
  }
  for (Move const& m : moves) {
    const double start = v.GetStart().GetParams().GetAt(m.param);
    // s + a n + b n^2 through the middle value (start + end) / 2 + (end - start) / 8.
    const double b = -(m.end - start) * 0.5 / (n * n);
    // Picks a so that the curve lands on the end value at n. For 650 to 1000 Hz over 128 samples b
    // is about -0.01068 and a is 525 / 128 = 4.1016; sample 64 gives 650 + 262.5 - 43.75 = 868.75
    // and sample 128 gives 650 + 525 - 175 = 1000.
    const double a = (m.end - start - b * n * n) / n;
    v.GetOrders(kParamsKind).GetStorage()[0].SetAt(m.param, a);
    v.GetOrders(kParamsKind).GetStorage()[1].SetAt(m.param, b);
    v.GetEnd().GetParams().SetAt(m.param, m.end);
    v.GetEnd().SetDirty(kParamsKind, m.param);
  }
  // Setup leaves start values flagged; clearing them leaves the end side's flags as the only sign
  // of change.
  v.GetStart().ClearAllDirty();
  CInterleaved in(1, n), out(1, n);
  for (int i = 0; i < n; ++i)
    in.At(i, 0) = (i % 2) ? 0.5f : -0.5f;
  RunBlock(eq, in, out, n, &v);
  for (int i = 0; i < n; ++i)
    ASSERT_TRUE(std::isfinite(out.At(i, 0)));

  // A second equaliser that is given the end values at once, with no ramp, supplies the
  // coefficients to match.
  CHalyardEQ settled;
  settled.SetupProcessing(kRate, Defaults());
  std::vector<std::pair<int, double>> ends;
  for (Move const& m : moves)
    ends.emplace_back(m.param, m.end);
  ApplyParams(settled, ends);
  Filters::CBiquadFilter const* a[] = {&eq.GetMidPeak(), &eq.GetLowShelf(), &eq.GetHighShelf()};
  Filters::CBiquadFilter const* b[] = {&settled.GetMidPeak(), &settled.GetLowShelf(), &settled.GetHighShelf()};
  // Comparing the bytes allows no rounding left over from the ramp in any coefficient.
  for (int s = 0; s < 3; ++s)
    EXPECT_EQ(std::memcmp(&a[s]->GetCoefficients(), &b[s]->GetCoefficients(), sizeof(CBiquadCoefficients)), 0) << s;
  EXPECT_EQ(eq.GetPreGain().GetFactor(), settled.GetPreGain().GetFactor());
}

// One equaliser's ramp: start values and the increments of orders 1 to 3, by parameter.
struct CPlanLane
{
  // Indexed by parameter: gain, frequency, bandwidth, low, mid, high.
  double start[kHalyardEQParamCount];
  // orders[k] holds the factors of i^(k + 1), so a value after i samples is start + orders[0] * i
  // + orders[1] * i^2 + orders[2] * i^3.
  double orders[3][kHalyardEQParamCount];
};

// Readies an equaliser and its variation set for a ramp of n samples without processing audio. The
// start values are flagged because the equaliser still holds its defaults. The end entries follow
// order 1 alone: the first lane's gain gets -3 + 0.01 * 128 = -1.72, while its three orders really
// lead to about 2.02.
void StartPlanLane(CHalyardEQ& eq, CFilterPropertiesVariations& v, CPlanLane const& lane, int n)
{
  eq.SetupProcessing(kRate, CProcessingSetup{true, -1, 3});
  v.Setup(eq);
  v.SetOrderCount(kParamsKind, 3);
  for (int k = 0; k < 3; ++k) {
    v.GetOrders(kParamsKind).GetStorage()[k].SetSize(kHalyardEQParamCount, false);
    for (int i = 0; i < kHalyardEQParamCount; ++i)
      v.GetOrders(kParamsKind).GetStorage()[k].SetAt(i, lane.orders[k][i]);
  }
  for (int i = 0; i < kHalyardEQParamCount; ++i) {
    v.GetStart().GetParams().SetAt(i, lane.start[i]);
    v.GetStart().SetDirty(kParamsKind, i);
    // The end values without their flags: the ramp's end leaves the stages where it took them.
    v.GetEnd().GetParams().SetAt(i, lane.start[i] + lane.orders[0][i] * n);
  }
}

bool SameDoubles(double const* a, double const* b) { return std::memcmp(a, b, sizeof(double)) == 0; }

// The stages of one or two equalisers are planned in one loop, the bands of the lanes side by
// side whatever their orders (a band holding still beside bands of orders 1 and 2, the gain of
// order 3, the peak's frequency leaving the bands' range upwards and below zero); the values are
// those of each stage's own planning, bit for bit, chunk after chunk, and the stages end where
// their own planning leaves them.
TEST_P(HalyardEQOnRoads, PlannedValuesAreBitIdenticalToEachStagesOwn)
{
  const int n = 128;
  // The second lane's frequency, 21000 + 40 i + 2 i^2, reaches 22050 Hz, half the rate, at sample
  // 15 and goes on rising. The third lane's, 200 - 20 i, is zero at sample 10 and negative after
  // it. Both make the limits act in the middle of a ramp.
  const CPlanLane lanes[] = {
      // The peak holds; low shelf of order 2, high shelf of order 1, gain of order 3.
      {{-3.0, 1000.0, 1.0, 4.0, 0.0, 5.0},
       {{0.01, 0.0, 0.0, 0.02, 0.0, -0.01}, {1e-4, 0.0, 0.0, -1e-4, 0.0, 0.0}, {1e-6, 0.0, 0.0, 0.0, 0.0, 0.0}}},
      // Every band moves, the peak of order 2 up past the top of its range; the gain holds.
      {{2.0, 21000.0, 0.5, -6.0, 3.0, 1.0},
       {{0.0, 40.0, 0.001, 0.0, 0.05, 0.02}, {0.0, 2.0, 0.0, 0.0, -1e-3, 0.0}, {}}},
      // Every band and the gain of order 1, the peak's frequency below zero.
      {{0.0, 200.0, 2.0, 0.0, 0.0, 0.0}, {{0.05, -20.0, -0.01, 0.1, 0.1, 0.1}, {}, {}}},
  };
  // Full chunks are mixed with 5, 1 and 17 samples, so that planning also resumes at positions
  // that are not multiples of kRampChunk.
  const int chunks[] = {kRampChunk, 5, kRampChunk, 1, 17};
  auto plans = std::make_unique<CRampPlan[]>(2);
  for (int pair = 0; pair < 2; ++pair) {
    // Rotating the first lane puts each lane alone in slot 0, then forms the pairs 0 and 1, 1 and
    // 2, 2 and 0, so every lane is planned in both slots.
    for (int first = 0; first < 3; ++first) {
      const int count = pair + 1;
      CHalyardEQ eq[2];
      CFilterPropertiesVariations v[2];
      CHalyardEQ::CRampOrders orders[2];
      for (int l = 0; l < count; ++l) {
        StartPlanLane(eq[l], v[l], lanes[(first + l) % 3], n);
        // BeginRamp must come before the stages are copied below, since it puts them at the lane's
        // start values and reports the order at which each stage moves.
        orders[l] = eq[l].BeginRamp(v[l], n);
        const int lane = (first + l) % 3;
        // Columns are gain, mid, low and high. The peak takes over the frequency's order, 2 in the
        // second lane, but the shelves there are of order 1: their corners combine frequency and
        // bandwidth and are not followed as a polynomial. A shelf reaches order 2 through its own
        // gain, as the low one does in the first lane.
        const int expected[3][4] = {{3, 0, 2, 1}, {0, 2, 1, 1}, {1, 1, 1, 1}};
        EXPECT_EQ(orders[l].gain, expected[lane][0]);
        EXPECT_EQ(orders[l].mid, expected[lane][1]);
        EXPECT_EQ(orders[l].low, expected[lane][2]);
        EXPECT_EQ(orders[l].high, expected[lane][3]);
      }
      // Copies of the stages where the ramp begins, planned each on its own.
      std::vector<CGain> gains;
      std::vector<CPeakFilter> mids;
      std::vector<CLowShelfFilter> lows;
      std::vector<CHighShelfFilter> highs;
      for (int l = 0; l < count; ++l) {
        gains.emplace_back(eq[l].GetPreGain());
        mids.emplace_back(eq[l].GetMidPeak());
        lows.emplace_back(eq[l].GetLowShelf());
        highs.emplace_back(eq[l].GetHighShelf());
      }
      int start = 0;
      for (int chunk : chunks) {
        CRampPlan& planned = plans[0];
        CRampPlan& own = plans[1];
        if (count == 2)
          CHalyardEQ::PlanRampPair(eq[0], orders[0], eq[1], orders[1], start, chunk, planned);
        else
          eq[0].PlanRamp(orders[0], start, chunk, planned);
        for (int l = 0; l < count; ++l) {
          // These calls are given no start position: the copies move on by themselves from chunk
          // to chunk, so they have to run once per chunk and in order. The equaliser is told the
          // position through start.
          gains[l].PlanRamp(chunk, orders[l].gain, own.gain[l]);
          mids[l].PlanRampValues(chunk, orders[l].mid, l, count, own.values[0]);
          lows[l].PlanRampValues(chunk, orders[l].low, l, count, own.values[1]);
          highs[l].PlanRampValues(chunk, orders[l].high, l, count, own.values[2]);
          for (int k = 0; k < chunk; ++k) {
            ASSERT_EQ(std::memcmp(&planned.gain[l][k], &own.gain[l][k], sizeof(float)), 0) << l << " " << k;
            // Band values are interleaved by lane, with one row ahead of the first sample's. With
            // two lanes, sample 0 of lane 1 is at (0 + 1) * 2 + 1 = 3. The gains have an array per
            // lane and no such row.
            const int e = (k + 1) * count + l;
            // Band 0 is the peak, 1 the low shelf and 2 the high shelf, as in the calls above.
            for (int b = 0; b < 3; ++b) {
              ASSERT_TRUE(SameDoubles(&planned.values[b].omega[e], &own.values[b].omega[e])) << b << " " << k;
              ASSERT_TRUE(SameDoubles(&planned.values[b].h[e], &own.values[b].h[e])) << b << " " << k;
            }
            ASSERT_TRUE(SameDoubles(&planned.values[0].amplitude[e], &own.values[0].amplitude[e])) << k;
          }
        }
        start += chunk;
      }
      // The ramp is closed after the last chunk; the stages must then hold exactly what the copies
      // reached by stepping through it.
      for (int l = 0; l < count; ++l) {
        eq[l].EndRamp(orders[l], n);
        EXPECT_EQ(eq[l].GetPreGain().GetFactor(), gains[l].GetFactor());
        EXPECT_EQ(eq[l].GetMidPeak().GetOmega(), mids[l].GetOmega());
        EXPECT_EQ(eq[l].GetLowShelf().GetOmega(), lows[l].GetOmega());
        EXPECT_EQ(eq[l].GetHighShelf().GetOmega(), highs[l].GetOmega());
      }
    }
  }
}

TEST_P(HalyardEQOnRoads, AnImpulseDecaysToExactZeros)
{
  CHalyardEQ eq;
  eq.SetupProcessing(kRate, Defaults());
  ApplyParams(eq, {{kLowParam, 12.0}, {kMidParam, 12.0}, {kHighParam, -12.0}});
  // About 4.5 seconds at 44100, long enough for the recursive tail to run out. A tail left to
  // shrink by itself would pass through subnormal numbers, which are slow on many processors, so
  // the output has to reach true zero without showing one.
  const int n = 200000;
  CInterleaved in(1, n), out(1, n);
  in.At(0, 0) = 1.0f;
  RunBlock(eq, in, out, n);
  for (int i = 0; i < n; ++i)
    ASSERT_NE(std::fpclassify(out.At(i, 0)), FP_SUBNORMAL) << i;
  EXPECT_EQ(out.At(n - 1, 0), 0.0f);
  // The output alone could be zero while the section still rang below its range, so the memory is
  // checked too.
  EXPECT_EQ(eq.GetLowShelf().GetHistory(0).y1, 0.0);
}

// Registers a function type twice, as itself and as an IFunction, because the reader below asks
// for the interface and learns the concrete type from the data.
template <class T>
void RegisterFunction()
{
  Orchid::Runtime::TStaticFactory<T, T>::Register();
  Orchid::Runtime::TStaticFactory<T, Orchid::Math::IFunction>::Register();
}

// Every curve is written as a runtime-typed object and read back through the registry.
TEST(HalyardEQ, CurvesWriteAndReadBackThroughTheRegistry)
{
  namespace M = Orchid::Math;
  // Curves are nested, sums and products holding compositions and biquad responses, so the inner
  // types need registering as well, and before anything is read.
  RegisterFunction<Algorithm::CBiquadGain>();
  RegisterFunction<Algorithm::CBiquadPhaseShift>();
  RegisterFunction<M::CConstantFunction>();
  RegisterFunction<M::CFunctionsComposition>();
  RegisterFunction<M::TFunctionsOperation<&M::FunctionsLibrary::Product>>();
  RegisterFunction<M::TFunctionsOperation<&M::FunctionsLibrary::Sum>>();
  RegisterFunction<M::TFunction<&M::FunctionsLibrary::TodB>>();

  CHalyardEQ eq;
  eq.SetupProcessing(kRate, Defaults());
  ApplyParams(eq, {{kPreGainParam, 2.0}, {kLowParam, 5.0}, {kMidParam, -7.0}, {kHighParam, 9.0}});
  eq.UpdateOutputObjects();
  auto const& curves = eq.GetOutputCurves();
  for (int c = 0; c < curves.GetCount(); ++c) {
    Orchid::Serialization::CMemDataObject data;
    ASSERT_TRUE(Orchid::Serialization::CTypeSerializer::Serialize(data, "curve", &curves.GetAt(c))) << c;
    M::IFunction* read = nullptr;
    ASSERT_TRUE(Orchid::Serialization::TRuntimeDeSerializer<M::IFunction>::DeSerialize(data, "curve", read)) << c;
    // The reader hands over a new object through the pointer; it is owned from here so that a
    // failed check does not leak it.
    std::unique_ptr<M::IFunction> owned(read);
    for (double f : {20.0, 150.0, 650.0, 4000.0, 21000.0})
      EXPECT_EQ(read->Evaluate(f), curves.GetAt(c).Evaluate(f)) << c << " at " << f;
  }
}

TEST(HalyardEQ, DescriptionsAndTexts)
{
  CHalyardEQ eq;
  auto const& params = eq.GetInputParamsInfo();
  ASSERT_EQ(params.GetCount(), 6);
  char const* names[] = {"Gain", "Frequency", "Bandwidth", "Low", "Mid", "High"};
  for (int i = 0; i < 6; ++i)
    EXPECT_STREQ(params.GetAt(i)->GetName(), names[i]);
  EXPECT_STREQ(params.GetAt(0)->GetComment(), "Pre-gain");
  // This is 0.01 held as a float and widened to double.
  EXPECT_EQ(params.GetAt(2)->GetMinValue(), 0.009999999776482582);
  // The value is sqrt(20 * 22000), the geometric middle of the range, so the position scale is
  // logarithmic.
  EXPECT_NEAR(params.GetAt(1)->GetPositionMapper()->ValueToPosition(663.3249580710799), 0.5, 1e-9);
  // ValueToText allocates the string it returns, and the caller frees it with delete[] before the
  // pointer is used again.
  char* text = nullptr;
  params.GetAt(3)->GetValueToText()->ValueToText(0.0, text);
  EXPECT_STREQ(text, "+0.0");
  delete[] text;
  // Frequencies: whole hertz below 1 kHz, three significant digits in kilohertz from there; the
  // text takes back what it writes.
  const struct
  {
    double hz;
    char const* text;
  } frequencies[] = {{20.0, "20"},      {163.4, "163"},     {650.0, "650"},    {999.6, "1.00k"},
                     {5951.0, "5.95k"}, {12345.0, "12.3k"}, {22000.0, "22.0k"}};
  for (auto const& f : frequencies) {
    params.GetAt(1)->GetValueToText()->ValueToText(f.hz, text);
    EXPECT_STREQ(text, f.text) << f.hz;
    double read = 0.0;
    EXPECT_TRUE(params.GetAt(1)->GetValueToText()->TextToValue(text, read)) << text;
    // Three significant digits lose less than half a percent: 12345 is written as 12.3k and read
    // as 12300, off by 45 where 61.7 is allowed. 999.6 would round to 1000 whole hertz, so it
    // already takes the kilohertz form.
    EXPECT_NEAR(read, f.hz, f.hz * 0.005) << text;
    delete[] text;
  }
  EXPECT_STREQ(eq.GetOutputCurvesInfo().GetAt(2)->GetName(), "Low Frequency Response (Gain dB)");
  EXPECT_STREQ(eq.GetProductInfo().GetName(), "Morvel's Halyard EQ");
  EXPECT_EQ(eq.GetProductInfo().GetProductKind(), 7);
  EXPECT_STREQ(GetDualPluginProductInfo().GetDisplayName(), "ZQ Halyard EQ 4 (Dual)");
  EXPECT_STREQ(GetDualPackageInfo().GetEdition(), "Dual");
}

// A run of many blocks: static ones through stream records or other vectors, blocks whose
// variations move nothing, or ramps of every value.
enum class ERoad
{
  kStatic,
  kInterfaces,
  // Blocks carry a variation set that has no increments and no end flags.
  kStill,
  kRamped
};

// Far from neutral, and on the ramped road moving all along.
std::vector<std::pair<int, double>> RunSettings(ERoad road, double u)
{
  // u is the position in the run from 0 to 1. On the ramped road the frequency goes from 300 to
  // 900 Hz and the mid gain from 9 to 3 dB; on the others w stays 0 and the settings are constant.
  const double w = road == ERoad::kRamped ? u : 0.0;
  return {{kMidParam, 9.0 - 6.0 * w},
          {kFrequencyParam, 300.0 + 600.0 * w},
          {kLowParam, -6.0},
          {kHighParam, 7.0 - 3.0 * w},
          {kPreGainParam, 3.0}};
}

// Runs a new equaliser over the input in blocks and returns its output. With from above zero it
// starts there with an empty history, and the frames before it stay zero in the result.
std::vector<float> RunEqualiser(std::vector<float> const& input, ERoad road, int blockSize, int from = 0)
{
  const int frames = static_cast<int>(input.size());
  CHalyardEQ eq;
  eq.SetupProcessing(kRate, Defaults());
  // Settings are those of the starting position, so the first ramp sets out from values the
  // equaliser already holds.
  ApplyParams(eq, RunSettings(road, static_cast<double>(from) / frames));
  std::vector<float> in = input;
  std::vector<float> out(input.size());
  CFilterPropertiesVariations ramps;
  ramps.Setup(eq);
  for (int frame = from; frame < frames; frame += blockSize) {
    // The last block may be shorter: 1500 frames in blocks of 512 end with one of 476.
    const int count = std::min(blockSize, frames - frame);
    CAudioStream inStream, outStream;
    inStream.Set(in.data() + frame, 0, count, 1);
    outStream.Set(out.data() + frame, 0, count, 1);
    CAudioStreams inputs(&inStream, 1), outputs(&outStream, 1);
    OrchidTest::CForwardedStreams forwardedInputs(inputs), forwardedOutputs(outputs);
    CProcessingBlock block{&inputs, &outputs, count, nullptr, 0};
    if (road == ERoad::kInterfaces) {
      block.inputs = &forwardedInputs;
      block.outputs = &forwardedOutputs;
    }
    if (road == ERoad::kStill || road == ERoad::kRamped) {
      // Start and end are read off the same line at the block's two edges, so one block ends where
      // the next begins and the settings do not jump.
      for (auto const& v : RunSettings(road, static_cast<double>(frame) / frames))
        ramps.GetStart().GetParams().SetAt(v.first, v.second);
      for (auto const& v : RunSettings(road, static_cast<double>(frame + count) / frames)) {
        ramps.GetEnd().GetParams().SetAt(v.first, v.second);
        if (road == ERoad::kRamped)
          ramps.GetEnd().SetDirty(kParamsKind, v.first);
      }
      ramps.GetStart().ClearAllDirty();
      if (road == ERoad::kRamped)
        ramps.ComputeVariations(count);
      block.variations = &ramps;
    }
    eq.Process(block);
    // Ending the block exchanges the value sets, so it has to wait until Process has read them.
    if (block.variations != nullptr)
      ramps.EndBlock();
  }
  return out;
}

// A NaN or an infinity in a run of many blocks, on every road: up to it the output is that of the
// run without it; from it to the end of its block the output is not finite, the sections'
// memory holding it; from the next block on the output is finite again, and on the static roads
// the same bits as an equaliser that starts there from silence: every section starts again.
TEST_P(HalyardEQOnRoads, AfterASampleThatIsNotFiniteEverySectionStartsAgainAtTheNextBlock)
{
  struct Case
  {
    ERoad road;
    int block;
  } const cases[] = {{ERoad::kStatic, 512},    {ERoad::kStatic, 1},  {ERoad::kStatic, 3},
                     {ERoad::kInterfaces, 64}, {ERoad::kStill, 200}, {ERoad::kRamped, 160}};
  const int frames = 1500;
  const int at = 100;
  const std::vector<float> clean = Noise(frames, 3u);
  for (Case const& c : cases) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
      SCOPED_TRACE("road " + std::to_string(static_cast<int>(c.road)) + ", blocks of " + std::to_string(c.block) +
                   ", " + std::to_string(bad));
      std::vector<float> input = clean;
      input[at] = bad;
      const std::vector<float> out = RunEqualiser(input, c.road, c.block);
      const std::vector<float> expected = RunEqualiser(clean, c.road, c.block);
      // The first frame of the block after the bad sample: at 100, blocks of 512 give 512, blocks
      // of 3 give 102 and single samples give 101. Restarting there keeps the block edges of both
      // runs aligned.
      const int next = (at / c.block + 1) * c.block;
      const std::vector<float> restarted = RunEqualiser(clean, c.road, c.block, next);
      // Frames before the bad sample must be untouched by it, the rest of its block must not be
      // finite, and later frames must have recovered. On the still and ramped roads recovery is
      // checked as finite output, not as equal bits.
      for (int i = 0; i < frames; ++i) {
        if (i < at) {
          ASSERT_TRUE(SameBits(out[i], expected[i])) << i;
        } else if (i < next) {
          ASSERT_FALSE(std::isfinite(out[i])) << i;
        } else if (c.road == ERoad::kStatic || c.road == ERoad::kInterfaces) {
          ASSERT_TRUE(SameBits(out[i], restarted[i])) << i;
        } else {
          ASSERT_TRUE(std::isfinite(out[i])) << i;
        }
      }
    }
  }
}

}  // namespace
