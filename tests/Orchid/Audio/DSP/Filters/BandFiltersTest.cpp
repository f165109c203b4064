#include "Orchid/Audio/DSP/Filters/BandFilters.h"
#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"
#include "Orchid/Audio/DSP/Filters/Gain.h"

#include "Orchid/Audio/DSP/FilterRig.h"

#include "Support/DSP/EqualiserRoads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <string>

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

// A gain and three bands, as an equaliser chains them, each with its own ramp.
struct CRampedStages
{
  CGain gain;
  CPeakFilter mid;
  CLowShelfFilter low;
  CHighShelfFilter high;
  CFilterPropertiesVariations v[4];

  CRampedStages()
  {
    IFilter* stages[] = {&gain, &mid, &low, &high};
    for (int s = 0; s < 4; ++s) {
      stages[s]->SetupProcessing(kRate, Defaults());
      v[s].Setup(*stages[s]);
    }
  }
  IFilter& Stage(int s)
  {
    IFilter* stages[] = {&gain, &mid, &low, &high};
    return *stages[s];
  }

  // Every value of every stage follows a quadratic over the block towards a target of `seed`,
  // except in the stages of `still` (bit s for stage s), which hold their values.
  void Prepare(int n, unsigned seed, unsigned still = 0)
  {
    unsigned r = seed;
    auto next = [&r]() {
      r = r * 1664525u + 1013904223u;
      return static_cast<double>(r >> 8) / 16777216.0;
    };
    for (int s = 0; s < 4; ++s) {
      IConstVector<IConstParamInfo> const& params = Stage(s).GetInputParamsInfo();
      const int count = params.GetCount();
      if ((still >> s) & 1u) {
        v[s].SetOrderCount(kParamsKind, 0);
        continue;
      }
      v[s].SetOrderCount(kParamsKind, 2);
      for (int k = 0; k < 2; ++k)
        v[s].GetOrders(kParamsKind).GetStorage()[k].SetSize(count, false);
      for (int i = 0; i < count; ++i) {
        IConstParamInfo const& p = *params.GetAt(i);
        const double from = v[s].GetStart().GetParams().GetAt(i);
        const double to = p.GetMinValue() + (p.GetMaxValue() - p.GetMinValue()) * (0.2 + 0.6 * next());
        // start + a t + b t^2, bending by a quarter of the change.
        const double b = (to - from) * 0.25 / (double(n) * n);
        const double a = (to - from - b * n * n) / n;
        v[s].GetOrders(kParamsKind).GetStorage()[0].SetAt(i, a - b);
        v[s].GetOrders(kParamsKind).GetStorage()[1].SetAt(i, 2.0 * b);
        v[s].GetEnd().GetParams().SetAt(i, to);
        v[s].GetEnd().SetDirty(kParamsKind, i);
      }
    }
  }
  void Finish()
  {
    for (auto& variations : v)
      variations.EndBlock();
  }

  // The stages one after another over the block, each through its own block loop.
  void OwnLoops(std::vector<float>& samples, int first, int n)
  {
    for (int s = 0; s < 4; ++s) {
      CAudioStream stream;
      stream.Set(samples.data() + first, 0, n, 1);
      CAudioStreamToStreams io(&stream);
      CProcessingBlock block{&io, &io, n, &v[s], 0};
      Stage(s).Process(block);
    }
  }

  CRampedChain Chain()
  {
    CRampedChain chain;
    CBiquadFilter* sections[] = {&mid, &low, &high};
    for (int s = 0; s < kEqualiserSections; ++s) {
      chain.coefficients[s] = &sections[s]->GetRampedCoefficients();
      chain.history[s] = &sections[s]->GetHistory(0);
    }
    return chain;
  }

  struct COrders
  {
    std::int32_t gain, mid, low, high;
  };
  COrders Begin() { return {gain.BeginRamp(&v[0]), mid.BeginRamp(&v[1]), low.BeginRamp(&v[2]), high.BeginRamp(&v[3])}; }
  // One lane of a plan: the gain factors, the band values and slot 0 (from the sections, or
  // where the plan of the `previousCount` samples before ends); after the coefficients, the
  // samples that keep theirs.
  void PlanLane(COrders const& o, int count, int lane, int lanes, CRampPlan& plan, CRampPlan const* previous = nullptr,
                int previousCount = 0)
  {
    gain.PlanRamp(count, o.gain, plan.gain[lane]);
    mid.PlanRampValues(count, o.mid, lane, lanes, plan.values[0]);
    low.PlanRampValues(count, o.low, lane, lanes, plan.values[1]);
    high.PlanRampValues(count, o.high, lane, lanes, plan.values[2]);
    if (previous != nullptr) {
      for (int s = 0; s < kEqualiserSections; ++s)
        plan.sections[s].Copy(lane, previous->sections[s], previousCount * lanes + lane);
    } else {
      mid.StartRampPlan(lane, lanes, plan.sections[0]);
      low.StartRampPlan(lane, lanes, plan.sections[1]);
      high.StartRampPlan(lane, lanes, plan.sections[2]);
    }
    plan.moving[0] = plan.moving[0] || o.mid > 0;
    plan.moving[1] = plan.moving[1] || o.low > 0;
    plan.moving[2] = plan.moving[2] || o.high > 0;
  }
  void HoldLane(COrders const& o, int first, int count, int lane, int lanes, CRampPlan& plan)
  {
    mid.HoldRampPlan(first, count, o.mid, lane, lanes, plan.sections[0]);
    low.HoldRampPlan(first, count, o.low, lane, lanes, plan.sections[1]);
    high.HoldRampPlan(first, count, o.high, lane, lanes, plan.sections[2]);
  }
  void End(COrders const& o, int n)
  {
    gain.EndRamp(&v[0]);
    mid.EndRamp(&v[1], o.mid, n);
    low.EndRamp(&v[2], o.low, n);
    high.EndRamp(&v[3], o.high, n);
  }
};

// A chunk's plan of one set of stages, or of two side by side.
void PlanChunk(CRampedStages* const* stages, CRampedStages::COrders const* orders, int lanes, int first, int count,
               CRampPlan& plan)
{
  for (bool& moving : plan.moving)
    moving = false;
  for (int lane = 0; lane < lanes; ++lane)
    stages[lane]->PlanLane(orders[lane], count, lane, lanes, plan);
  if (plan.moving[0])
    PlanPeakCoefficients(plan.values[0], lanes, count, plan.sections[0]);
  if (plan.moving[1])
    PlanShelfCoefficients(false, plan.values[1], lanes, count, plan.sections[1]);
  if (plan.moving[2])
    PlanShelfCoefficients(true, plan.values[2], lanes, count, plan.sections[2]);
  for (int lane = 0; lane < lanes; ++lane)
    stages[lane]->HoldLane(orders[lane], first, count, lane, lanes, plan);
}

bool SameState(CRampedStages& a, CRampedStages& b)
{
  CBiquadFilter* x[] = {&a.mid, &a.low, &a.high};
  CBiquadFilter* y[] = {&b.mid, &b.low, &b.high};
  for (int s = 0; s < 3; ++s)
    if (std::memcmp(&x[s]->GetCoefficients(), &y[s]->GetCoefficients(), sizeof(CBiquadCoefficients)) != 0 ||
        std::memcmp(&x[s]->GetHistory(0), &y[s]->GetHistory(0), sizeof(CBiquadHistory)) != 0)
      return false;
  return a.gain.GetFactor() == b.gain.GetFactor();
}

std::vector<float> RampSignal(int n)
{
  std::vector<float> samples(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    samples[static_cast<std::size_t>(i)] = static_cast<float>(0.7 * std::sin(0.37 * i) + 0.2 * std::sin(0.011 * i));
  return samples;
}

// One set of stages over a block as the one-channel equaliser runs it: the first chunk planned
// whole, then each chunk's run planning the coefficients of the next (two plans in turn).
void RunPlanningAhead(CRampedStages& stages, CRampedStages::COrders const& orders, float* samples, int n,
                      CRampPlan* plans)
{
  CRampedStages* alone[] = {&stages};
  CRampPlan* plan = &plans[0];
  CRampPlan* next = &plans[1];
  PlanChunk(alone, &orders, 1, 0, std::min(kRampChunk, n), *plan);
  for (int start = 0; start < n; start += kRampChunk) {
    const int count = std::min(kRampChunk, n - start);
    const int nextCount = std::min(kRampChunk, n - start - count);
    CRampPlanning planning;
    planning.plan = next;
    planning.count = nextCount;
    if (nextCount > 0) {
      for (bool& moving : next->moving)
        moving = false;
      stages.PlanLane(orders, nextCount, 0, 1, *next, plan, count);
    }
    float* at = samples + start;
    RunRampedChain(stages.Chain(), *plan, CStridedSamples{at, 1, at, 1}, count, nextCount > 0 ? &planning : nullptr);
    if (nextCount > 0)
      stages.HoldLane(orders, start + count, nextCount, 0, 1, *next);
    std::swap(plan, next);
  }
}

// The ramped road of a composite (plan a chunk of coefficients, then run its samples) gives the
// bits of each stage's own block loop, one after another, over blocks of every size, with some
// stages holding still now and then; so does the run that plans the next chunk as it goes, and
// two chains side by side in SIMD lanes, each lane with its own stages holding still. Every road
// gives them, in its own arithmetic.
void RunPlannedAgainstOwnLoops()
{
  // Chunks of every length from 1 to 32 samples, some after a short one (the one-channel run
  // skews its sections by up to two samples within a chunk).
  const int sizes[] = {1, 33, 100, 7, 64, 250, 2, 40, 9, 3, 31, 35};
  // Stages holding still in the first and in the second lane, block by block.
  const unsigned stillFirst[] = {0, 0, 0x5, 0, 0xF, 0x2, 0, 0x8, 0, 0x4, 0, 0x1};
  const unsigned stillSecond[] = {0, 0x2, 0, 0xF, 0x5, 0x2, 0xE, 0, 0x1, 0, 0x8, 0};
  int total = 0;
  for (int n : sizes)
    total += n;
  const std::vector<float> input = RampSignal(total);
  std::vector<float> own = input;
  std::vector<float> planned = input;
  std::vector<float> ahead = input;
  std::vector<float> pairFirst = input;
  std::vector<float> pairSecond(input.rbegin(), input.rend());
  std::vector<float> ownSecond = pairSecond;
  CRampedStages a, b, c, d, e, f;
  const std::unique_ptr<CRampPlan> plans[] = {std::make_unique<CRampPlan>(), std::make_unique<CRampPlan>()};
  const std::unique_ptr<CRampPlan[]> aheadPlans(new CRampPlan[2]);
  int first = 0;
  unsigned seed = 1;
  for (std::size_t block = 0; block < sizeof sizes / sizeof sizes[0]; ++block) {
    const int n = sizes[block];
    // b runs a's ramps, planned; c and d run a's and e's ramps side by side.
    a.Prepare(n, seed, stillFirst[block]);
    b.Prepare(n, seed, stillFirst[block]);
    c.Prepare(n, seed, stillFirst[block]);
    d.Prepare(n, seed + 100, stillSecond[block]);
    e.Prepare(n, seed + 100, stillSecond[block]);
    f.Prepare(n, seed, stillFirst[block]);
    a.OwnLoops(own, first, n);
    e.OwnLoops(ownSecond, first, n);
    const CRampedStages::COrders ob = b.Begin(), oc = c.Begin(), od = d.Begin();
    CRampedStages* alone[] = {&b};
    CRampedStages* pair[] = {&c, &d};
    const CRampedStages::COrders pairOrders[] = {oc, od};
    for (int start = 0; start < n; start += kRampChunk) {
      const int count = std::min(kRampChunk, n - start);
      PlanChunk(alone, &ob, 1, start, count, *plans[0]);
      PlanChunk(pair, pairOrders, 2, start, count, *plans[1]);
      float* at = planned.data() + first + start;
      RunRampedChain(b.Chain(), *plans[0], CStridedSamples{at, 1, at, 1}, count);
      float* x = pairFirst.data() + first + start;
      float* y = pairSecond.data() + first + start;
      RunRampedChainPair(c.Chain(), CStridedSamples{x, 1, x, 1}, d.Chain(), CStridedSamples{y, 1, y, 1}, *plans[1],
                         count);
    }
    const CRampedStages::COrders of = f.Begin();
    RunPlanningAhead(f, of, ahead.data() + first, n, aheadPlans.get());
    b.End(ob, n);
    c.End(oc, n);
    d.End(od, n);
    f.End(of, n);
    for (CRampedStages* stages : {&a, &b, &c, &d, &e, &f})
      stages->Finish();
    first += n;
    ++seed;
    ASSERT_TRUE(SameState(a, b)) << "after the block of " << n;
    ASSERT_TRUE(SameState(a, c)) << "after the block of " << n;
    ASSERT_TRUE(SameState(a, f)) << "after the block of " << n;
    ASSERT_TRUE(SameState(e, d)) << "after the block of " << n;
  }
  double moved = 0;
  for (int i = 0; i < total; ++i) {
    ASSERT_EQ(std::memcmp(&own[i], &planned[i], 4), 0) << i;
    ASSERT_EQ(std::memcmp(&own[i], &ahead[i], 4), 0) << i;
    ASSERT_EQ(std::memcmp(&own[i], &pairFirst[i], 4), 0) << i;
    ASSERT_EQ(std::memcmp(&ownSecond[i], &pairSecond[i], 4), 0) << i;
    moved = std::max(moved, std::fabs(double(own[i]) - input[i]));
  }
  EXPECT_GT(moved, 0.1) << "the ramps change the signal";
}

class RampedChain : public testing_support::EqualiserRoadTest
{};
ORCHID_ON_EVERY_EQUALISER_ROAD(RampedChain);

TEST_P(RampedChain, PlannedChunksAreBitIdenticalToEachStagesOwnLoop) { RunPlannedAgainstOwnLoops(); }

// A band filter of two channels fed an infinity or a NaN on one of them, with static and with
// ramped parameters: that channel's history is not finite after the block and starts the next
// one from silence, the other channel's stays; both channels' outputs are finite again.
TEST(BandFilters, AHistoryThatIsNotFiniteStartsTheNextBlockFromSilence)
{
  for (bool ramped : {false, true}) {
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
      SCOPED_TRACE(std::string(ramped ? "ramped, " : "static, ") + std::to_string(bad));
      CLowShelfFilter shelf(2);
      shelf.SetupProcessing(kRate, Defaults());
      ApplyParams(shelf, {{0, 300.0}, {1, 9.0}});
      CLowShelfFilter clean(shelf);
      const int n = 64;
      CInterleaved in(2, n), badIn(2, n), out(2, n), cleanOut(2, n);
      for (int i = 0; i < n; ++i) {
        in.At(i, 0) = badIn.At(i, 0) = std::sin(0.05f * i);
        in.At(i, 1) = badIn.At(i, 1) = std::cos(0.11f * i);
      }
      badIn.At(20, 1) = bad;
      CFilterPropertiesVariations v;
      v.Setup(shelf);
      v.GetStart().GetParams().SetAt(0, 300.0);
      v.GetStart().GetParams().SetAt(1, 9.0);
      v.GetEnd().GetParams().SetAt(0, 600.0);
      v.GetEnd().SetDirty(kParamsKind, 0);
      v.ComputeVariations(n);
      RunBlock(shelf, badIn, out, n, ramped ? &v : nullptr);
      RunBlock(clean, in, cleanOut, n, ramped ? &v : nullptr);
      EXPECT_FALSE(std::isfinite(out.At(20, 1)));
      const CBiquadHistory silence;
      EXPECT_EQ(std::memcmp(&shelf.GetHistory(1), &silence, sizeof silence), 0);
      EXPECT_EQ(std::memcmp(&shelf.GetHistory(0), &clean.GetHistory(0), sizeof(CBiquadHistory)), 0);
      for (int i = 0; i < n; ++i)
        EXPECT_EQ(std::memcmp(&out.At(i, 0), &cleanOut.At(i, 0), sizeof(float)), 0) << i;
      RunBlock(shelf, in, out, n);
      for (int i = 0; i < n; ++i)
        EXPECT_TRUE(std::isfinite(out.At(i, 0)) && std::isfinite(out.At(i, 1))) << i;
    }
  }
}

}  // namespace
