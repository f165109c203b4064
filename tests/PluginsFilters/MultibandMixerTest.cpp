/*
 * Drives the crossover mixer core with short blocks and compares what comes out with reference
 * filters, closed-form gains and exact fade lengths. Most tests go through a small rig that
 * accumulates parameter values, sends them to the core and runs samples through the left channel.
 * Filter, fader and meter state stays in the core between runs, so the order of calls inside a
 * test matters. Parameters are addressed by index, computed from a band number and an offset
 * within that band. The later tests cover the full mixer with its master stage and analyser, then
 * blocks without input.
 */
#include "PluginsFilters/StereoSorrelMixer.h"

#include "Orchid/Audio/DSP/Algorithm/FFT.h"
#include "Orchid/Audio/DSP/FilterRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <vector>

using namespace OrchidTest;
using PluginsFilters::CStereoMixerChannel;
using PluginsFilters::CStereoSorrelMixer;
using CCore = PluginsFilters::TSorrelMixerCore<CStereoMixerChannel>;
using Orchid::Audio::DSP::Algorithm::TButterworthFilter;

namespace {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;

// Offsets within one band's parameters. The three switches come first and the band channel's own
// parameters start at 3, so kChannelGain is the first of those.
enum
{
  kBypass = 0,
  kMute = 1,
  kSolo = 2,
  kChannelGain = 3
};

// The crossover frequency sits behind the three switches and all the channel's parameters. With
// four channel parameters that is offset 7, and the order follows at 8, which gives the nine
// parameters per band counted in the composition test.
std::int32_t Frequency(CCore const& core, int band)
{
  return core.GetBandParamIndex(band, 3 + core.GetBandParamCount());
}
std::int32_t Order(CCore const& core, int band) { return core.GetBandParamIndex(band, 4 + core.GetBandParamCount()); }

struct CMixerRig
{
  explicit CMixerRig(int bands = 3) : core(CStereoMixerChannel(), bands, 8)
  {
    // The rate has to be known before any parameter is applied, because the band channels ignore
    // parameters that arrive earlier.
    core.SetupProcessing(kRate, CProcessingSetup{true, -1, 2});
  }
  // Applies the changes over the defaults, then lets every fade settle.
  void Set(std::vector<std::pair<int, double>> changes, bool settle = true)
  {
    // Changes are kept in the map, so a later call with one entry still resends everything set
    // before it. A test that mutes band 1 in a second call keeps its band count and split
    // frequency.
    for (auto const& c : changes)
      values[c.first] = c.second;
    std::vector<std::pair<int, double>> all(values.begin(), values.end());
    ApplyParams(core, all);
    // Skipping this reset leaves the fades at their starting point, which is what the solo test
    // needs in order to watch them run.
    if (settle)
      core.Reset();
  }
  // The left output for x on the left input (right silent).
  std::vector<float> Run(std::vector<float> const& x)
  {
    // State carries over from one call to the next: a run of 440 samples followed by a run of 1
    // advances the core by 441 samples.
    const int n = int(x.size());
    CInterleaved in(2, n), out(2, n);
    for (int i = 0; i < n; ++i)
      in.At(i, 0) = x[std::size_t(i)];
    RunBlock(core, in, out, n);
    std::vector<float> y(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      y[std::size_t(i)] = out.At(i, 0);
    return y;
  }
  CCore core;
  std::map<int, double> values;
};

std::vector<float> Impulse(int n)
{
  std::vector<float> x(static_cast<std::size_t>(n), 0.0f);
  x[0] = 1.0f;
  return x;
}

// |X[k]| of a real sequence of power-of-two length.
std::vector<double> Magnitudes(std::vector<float> const& y)
{
  Orchid::Audio::DSP::Algorithm::TFFT<double> fft;
  std::vector<double> a(y.begin(), y.end());
  fft.SetCount(std::int32_t(a.size()));
  fft.Transform(a.data());
  std::vector<double> m(a.size() / 2);
  // Bin 0 of a real sequence has no imaginary part, so a[1] is left out here. From bin 1 on, the
  // real and imaginary parts lie side by side at 2k and 2k + 1.
  m[0] = std::fabs(a[0]);
  for (std::size_t k = 1; k < m.size(); ++k)
    m[k] = std::hypot(a[2 * k], a[2 * k + 1]);
  return m;
}

// An impulse response gives the whole magnitude response in one run. The two bands shift phase but
// must add up to a gain of 1 at the tested bins.
TEST(MultibandMixer, TwoBandsSumToAFlatAllPass)
{
  CMixerRig rig(2);
  rig.Set({{0, 2.0}, {Frequency(rig.core, 0), 1000.0}, {Order(rig.core, 0), 2.0}});
  EXPECT_EQ(rig.core.GetActiveBands(), 2);
  const int n = 4096;
  const std::vector<double> flat = Magnitudes(rig.Run(Impulse(n)));
  // A step of 7 spreads the checks over the spectrum without testing each of the 2048 bins.
  for (std::size_t k = 1; k < flat.size(); k += 7)
    EXPECT_NEAR(flat[k], 1.0, 1e-4) << k;

  // Band 0 alone is the squared low-pass: -6 dB at the split.
  rig.Set({{rig.core.GetBandParamIndex(1, kMute), 1.0}});
  const std::vector<double> low = Magnitudes(rig.Run(Impulse(n)));
  // The split falls between two bins: 1000 * 4096 / 44100 is about 92.88, so the magnitude is
  // interpolated 0.88 of the way from bin 92 to bin 93.
  const double bin = 1000.0 * n / kRate;
  const std::size_t k = std::size_t(bin);
  const double atSplit = low[k] + (low[k + 1] - low[k]) * (bin - double(k));
  // A Butterworth low-pass is 3.01 dB down at its cutoff. Applying it twice doubles that to 6.02
  // dB, a factor of one half.
  EXPECT_NEAR(20.0 * std::log10(atSplit), -6.02, 0.05);
  EXPECT_NEAR(low[1], 1.0, 1e-3);
}

// Compares waveforms sample by sample, so a phase error between the bands shows up even where the
// magnitudes would still be flat. One even and one odd order are used to cover both filter
// layouts.
TEST(MultibandMixer, ThreeBandsEqualBothAllPassesInSeries)
{
  CMixerRig rig(3);
  rig.Set({{0, 3.0},
           {Frequency(rig.core, 0), 300.0},
           {Order(rig.core, 0), 4.0},
           {Frequency(rig.core, 1), 3000.0},
           {Order(rig.core, 1), 3.0}});
  TButterworthFilter<float> a0(0), a1(0);
  // Room for the sections is made before the orders are set, and the designs come last because
  // they depend on the order.
  for (auto* f : {&a0, &a1})
    f->SetMaxSections(4);
  a0.SetOrder(4);
  a1.SetOrder(3);
  a0.DesignAllPass(2.0 * kPi * 300.0 / kRate);
  a1.DesignAllPass(2.0 * kPi * 3000.0 / kRate);
  std::vector<float> x(2000);
  // A repeatable signal that jumps whenever i passes a multiple of 37, so it excites frequencies
  // around both splits.
  for (std::size_t i = 0; i < x.size(); ++i)
    x[i] = float(std::sin(0.01 * double(i) * double(i % 37)));
  const std::vector<float> y = rig.Run(x);
  // The reference filters keep their own history, so each sample must go through them exactly once
  // and in order.
  for (std::size_t i = 0; i < x.size(); ++i)
    ASSERT_NEAR(y[i], a1.ProcessSample(a0.ProcessSample(x[i])), 2e-5f) << i;
}

// Soloing band 1 must silence bands 0 and 2 through a fade. The target state flips at once while
// the fade is still under way.
TEST(MultibandMixer, SoloFadesTheOtherBandsOverTenMilliseconds)
{
  CMixerRig rig(3);
  rig.Set({{0, 3.0}});
  rig.Set({{rig.core.GetBandParamIndex(1, kSolo), 1.0}}, false);
  for (int band : {0, 2}) {
    EXPECT_TRUE(rig.core.GetBandFader(band).IsSilent()) << band;
    EXPECT_TRUE(rig.core.GetBandFader(band).IsFading()) << band;
    EXPECT_FALSE(rig.core.GetBandBypass(band).IsEnabled()) << band;
  }
  EXPECT_FALSE(rig.core.GetBandFader(1).IsSilent());
  // Ten milliseconds at 44100 Hz are 441 samples. After 440 the fade is still running, and one
  // more sample ends it.
  rig.Run(std::vector<float>(440, 0.5f));
  EXPECT_TRUE(rig.core.GetBandFader(0).IsFading());
  rig.Run(std::vector<float>(1, 0.5f));
  EXPECT_FALSE(rig.core.GetBandFader(0).IsFading());
  // The fader reads 1 at the end of a fade to silence, so this value is the progress of the fade
  // and not the gain of the band.
  EXPECT_EQ(rig.core.GetBandFader(0).GetValue(), 1.0f);

  // Releasing the solo starts the fade back in. The band's processing is enabled again at once,
  // not when the fade ends.
  rig.Set({{rig.core.GetBandParamIndex(1, kSolo), 0.0}}, false);
  EXPECT_TRUE(rig.core.GetBandFader(2).IsFading());
  EXPECT_FALSE(rig.core.GetBandFader(2).IsSilent());
  EXPECT_TRUE(rig.core.GetBandBypass(2).IsEnabled());
}

// With one active band there is nothing to split, so the output depends on the band's switches and
// channel gain alone. Mute wins over bypass.
TEST(MultibandMixer, MuteBypassAndSingleBand)
{
  struct Case
  {
    char const* name;
    double bypass, mute;
    float expected;
  };
  // One band whose channel gain is -20 dB: a copy of the input runs through it.
  const Case cases[] = {
      {"processed", 0.0, 0.0, 0.1f},
      {"bypassed passes the band unprocessed", 1.0, 0.0, 1.0f},
      {"muted and bypassed stays silent", 1.0, 1.0, 0.0f},
  };
  for (Case const& c : cases) {
    CMixerRig rig(3);
    rig.Set({{0, 1.0},
             {rig.core.GetBandParamIndex(0, kChannelGain), -20.0},
             {rig.core.GetBandParamIndex(0, kBypass), c.bypass},
             {rig.core.GetBandParamIndex(0, kMute), c.mute}});
    EXPECT_EQ(rig.core.GetBank(0).activeSplits, 0) << c.name;
    EXPECT_NEAR(rig.Run(std::vector<float>(8, 1.0f)).back(), c.expected, 1e-6f) << c.name;
  }
}

// Out-of-range requests must end up within the three bands and the maximum order of 8 that the rig
// allocates.
TEST(MultibandMixer, CountsAndOrdersAreRoundedAndClampedToTheAllocation)
{
  struct Case
  {
    double bands, order;
    std::int32_t activeBands, sections;
    bool odd;
  };
  // Band counts drop their fraction, so 2.9 gives 2, while orders go to the nearest whole number:
  // 3.6 becomes 4 (two sections) and 2.4 becomes 2 (one section). An order of 99 is held to 8,
  // which takes four sections. Order 5 is two sections plus the odd first-order part.
  const Case cases[] = {{2.9, 3.6, 2, 2, false},
                        {3.0, 2.4, 3, 1, false},
                        {99.0, 99.0, 3, 4, false},
                        {-4.0, 1.0, 0, 0, false},
                        {2.0, 5.0, 2, 2, true}};
  for (Case const& c : cases) {
    CMixerRig rig(3);
    rig.Set({{0, c.bands}, {Order(rig.core, 0), c.order}});
    EXPECT_EQ(rig.core.GetActiveBands(), c.activeBands) << c.bands;
    // Fewer than two active bands use no split, so there are no sections to check.
    if (c.activeBands >= 2) {
      auto const& split = rig.core.GetBank(1).splits[0].lowA;
      EXPECT_EQ(split.GetActiveSections(), c.sections) << c.order;
      EXPECT_EQ(split.IsOdd(), c.odd) << c.order;
    }
    // Processing stays within the allocation whatever was asked.
    rig.Run(std::vector<float>(16, 0.25f));
  }
}

// A frequency ramp within one block has to recompute the coefficients identically for both
// channels and finish on the exact target design.
TEST(MultibandMixer, FrequencySweepRedesignsEveryChannelAlike)
{
  CMixerRig rig(2);
  rig.Set({{0, 2.0}, {Frequency(rig.core, 0), 1000.0}});
  const double before = rig.core.GetBank(0).splits[0].lowA.GetSection(0).b1;
  CFilterPropertiesVariations variations;
  variations.Setup(rig.core);
  // Both ends start from the values already applied to the rig. Only the end frequency is then
  // moved, from 1000 to 2000 Hz, and it is marked as changed before the variations are computed.
  for (auto const& v : rig.values) {
    variations.GetStart().GetParams().SetAt(v.first, v.second);
    variations.GetEnd().GetParams().SetAt(v.first, v.second);
  }
  variations.GetEnd().GetParams().SetAt(Frequency(rig.core, 0), 2000.0);
  variations.GetEnd().SetDirty(kParamsKind, Frequency(rig.core, 0));
  const int n = 64;
  variations.ComputeVariations(n);
  CInterleaved in(2, n), out(2, n), plain(2, n);
  for (int i = 0; i < n; ++i)
    in.At(i, 0) = in.At(i, 1) = float(std::sin(0.3 * i));
  // A second rig runs the same input at a fixed 1000 Hz, which gives the output to expect if the
  // ramp had no effect.
  CMixerRig reference(2);
  reference.Set({{0, 2.0}, {Frequency(reference.core, 0), 1000.0}});
  RunBlock(reference.core, in, plain, n);
  RunBlock(rig.core, in, out, n, &variations);
  // Both channels ramp through the same coefficients, and the ramp changes the output.
  bool differs = false;
  for (int i = 0; i < n; ++i) {
    // Exact equality is intended: equal inputs and shared coefficients leave no room for rounding
    // differences.
    ASSERT_EQ(out.At(i, 0), out.At(i, 1)) << i;
    differs = differs || out.At(i, 0) != plain.At(i, 0);
  }
  EXPECT_TRUE(differs);
  // The block ends on the end values exactly.
  auto const& left = rig.core.GetBank(0).splits[0];
  // The reference filters have order 2, so this comparison depends on the core's default order
  // being 2 as well; the test never sets it.
  TButterworthFilter<float> expected(2), partner(2);
  expected.DesignLowPassAndAllPass(2.0 * kPi * 2000.0 / kRate, partner);
  EXPECT_EQ(left.lowA.GetSection(0).b1, expected.GetSection(0).b1);
  EXPECT_EQ(rig.core.GetBank(1).splits[0].allPass.GetSection(0).a2, partner.GetSection(0).a2);
  EXPECT_NE(left.lowA.GetSection(0).b1, before);
}

TEST(MultibandMixer, CurvesShowBandsAndTheTotalInDecibels)
{
  CMixerRig rig(2);
  rig.Set({{0, 2.0}, {Frequency(rig.core, 0), 1000.0}});
  rig.core.UpdateOutputObjects();
  auto const& curves = rig.core.GetOutputCurves();
  // One curve for the total at index 0, then one for each of the two bands.
  ASSERT_EQ(curves.GetCount(), 3);
  for (double f : {30.0, 500.0, 1000.0, 2000.0, 15000.0})
    EXPECT_NEAR(curves.GetAt(0).Evaluate(f), 0.0, 1e-9) << f;
  // The second argument of GetBandCurveIndex selects the band here. At the split the band is at
  // half amplitude, about -6.02 dB.
  EXPECT_NEAR(curves.GetAt(rig.core.GetBandCurveIndex(0, 0)).Evaluate(1000.0), 20.0 * std::log10(0.5), 1e-6);
  EXPECT_TRUE(rig.core.GetOutputCurvesDirty().GetAt(0)->IsDirty());

  rig.Set({{rig.core.GetBandParamIndex(1, kMute), 1.0}});
  rig.core.UpdateOutputObjects();
  // -200 dB is the floor used for silence, since the logarithm of a zero gain has no finite value.
  EXPECT_EQ(curves.GetAt(rig.core.GetBandCurveIndex(0, 1)).Evaluate(5000.0), -200.0);
  // The muted band stays at the floor at later publications too.
  rig.core.UpdateOutputObjects();
  EXPECT_EQ(curves.GetAt(rig.core.GetBandCurveIndex(0, 1)).Evaluate(5000.0), -200.0);
  // With the high band muted the total is only the low band, which is far down at 15 kHz, almost
  // four octaves above the split.
  EXPECT_LT(curves.GetAt(0).Evaluate(15000.0), -20.0);
}

// The full mixer appends its master and analyser parameters, meters and curves after those of the
// core, so indices into the core stay valid on the mixer.
TEST(StereoSorrelMixer, ComposesCoreMasterAndAnalyser)
{
  CStereoSorrelMixer mixer(3, 8);
  CCore& core = mixer.GetCore();
  const std::int32_t coreParams = core.GetInputParamsInfo().GetCount();
  // One band count, then nine parameters for each of three bands: four from the channel and five
  // of the band's own. That makes 28, so the master gain is parameter 28.
  EXPECT_EQ(coreParams, 1 + 3 * (4 + 5));
  ASSERT_EQ(mixer.GetInputParamsInfo().GetCount(), coreParams + 4);
  EXPECT_STREQ(mixer.GetInputParamsInfo().GetAt(coreParams)->GetName(), "Gain");
  EXPECT_EQ(mixer.GetInputParamsInfo().GetAt(coreParams + 1)->GetMaxValue(), 0.0);
  EXPECT_STREQ(mixer.GetInputParamsInfo().GetAt(coreParams + 2)->GetName(), "Reset Max");
  EXPECT_STREQ(mixer.GetInputParamsInfo().GetAt(coreParams + 3)->GetName(), "Analysis");
  EXPECT_EQ(mixer.GetOutputParamsInfo().GetCount(), 3 * 6 + 6);
  EXPECT_EQ(mixer.GetOutputCurvesInfo().GetCount(), core.GetOutputCurvesInfo().GetCount() + 2);
  EXPECT_STREQ(mixer.GetProductInfo().GetName(), "Sorrel Mixer");
  EXPECT_STREQ(mixer.GetProductInfo().GetComment(), "Pallantis");
  // The longer of the two tails decides, not their sum.
  EXPECT_EQ(mixer.GetTailLength(), std::max(core.GetTailLength(), mixer.GetAnalyzer().GetTailLength()));

  mixer.SetupProcessing(kRate, CProcessingSetup{true, 256, 2});
  ApplyParams(mixer, {{0, 2.0}, {coreParams, -6.0}});
  std::unique_ptr<IFilter> copy(mixer.Clone());
  CInterleaved in(2, 256), out(2, 256);
  for (int i = 0; i < 256; ++i)
    in.At(i, 0) = in.At(i, 1) = float(std::sin(0.05 * i));
  RunBlock(*copy, in, out, 256);
  copy->UpdateOutputParams();
  // The copy's master starts at its defaults until told otherwise.
  const double masterPeak = copy->GetOutputParamsValues().GetAt(3 * 6);
  EXPECT_GT(masterPeak, -10.0);
  EXPECT_LE(masterPeak, 0.0);
}

}  // namespace

namespace {

TEST(MultibandMixer, SilentBlocksFlushTheTailsThenClear)
{
  CMixerRig rig(2);
  rig.Set({{0, 2.0}});
  CInterleaved out(2, 64);
  // A non-zero fill makes it visible that the silent call really writes the outputs.
  for (int i = 0; i < 64; ++i)
    out.At(i, 0) = out.At(i, 1) = 7.0f;
  CProcessingBlock silent;
  // The block only points at the buffers of out, so out must outlive it.
  silent.outputs = &out.vector;
  silent.sampleCount = 64;
  // Nothing was processed yet: the outputs are cleared and nothing sounds.
  EXPECT_FALSE(rig.core.ProcessSilent(silent));
  EXPECT_EQ(out.At(10, 0), 0.0f);

  rig.Run(std::vector<float>(64, 0.8f));
  // The crossovers and the band filters still ring.
  EXPECT_TRUE(rig.core.ProcessSilent(silent));
  EXPECT_NE(out.At(0, 0), 0.0f);
  // A block with no outputs and no samples has nothing to render, so the result is false even
  // though the filters were ringing a moment ago.
  CProcessingBlock none;
  EXPECT_FALSE(rig.core.ProcessSilent(none));
}

}  // namespace
