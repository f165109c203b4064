// Cost per channel-sample of the equalisers as whole filters (static parameters, the two-channel
// one also in "Mid-Side", and ramping parameters, block sizes 512 and 1) and of their sections alone: the plain stage-by-stage road and the
// sample-interleaved road on one and two channels, and the ramped road's run and planning.
#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
#include "PluginsFilters/DualHalyardEQ.h"
#include "PluginsFilters/HalyardEQDescriptions.h"
#include "bench/PlainBiquads.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Orchid::Audio::DSP;
using namespace Orchid::Audio::DSP::Filters;
using PluginsFilters::CDualHalyardEQ;
using PluginsFilters::CHalyardEQ;

namespace {

// One channel's equaliser for the section-only cases: a gain, three sections in the order peak,
// low shelf, high shelf, and the history that belongs to each. View() hands out pointers into this
// object, so it must outlive the view and stay where it is while a view is in use.
struct CChainState
{
  float gain = 1.0f;
  CBiquadCoefficients c[kEqualiserSections];
  CBiquadHistory h[kEqualiserSections];

  CChainState()
  {
    // Sample period, so that a frequency times t times kTwoPi is an angle per sample: 650 gives
    // about 0.0926. The powers of ten come to about 1.413 for the peak, 0.891 for the low shelf
    // and 1.090 for the high shelf.
    const double t = 1.0 / 44100.0;
    ComputePeakCoefficients(650 * t * kTwoPi, 0.5, std::pow(10.0, 6 * 0.025), c[0]);
    ComputeLowShelfCoefficients(459.6 * t * kTwoPi, std::pow(10.0, -4 * 0.0125), c[1]);
    ComputeHighShelfCoefficients(919.2 * t * kTwoPi, std::pow(10.0, 3 * 0.0125), c[2]);
  }

  CEqualiserChain View()
  {
    CEqualiserChain chain;
    chain.gain = gain;
    // The view refers to the coefficients and histories rather than holding its own, so filter
    // memory written through it stays here and carries over from block to block.
    for (int s = 0; s < kEqualiserSections; ++s) {
      chain.coefficients[s] = &c[s];
      chain.history[s] = &h[s];
    }
    return chain;
  }
};

// Repeatable test signal between -1 and 1. The seed is fixed, so the cases filter the same numbers
// from run to run.
std::vector<float> Noise(int n)
{
  std::vector<float> v(n);
  unsigned r = 1;
  for (float& x : v) {
    // Unsigned arithmetic wraps, which the generator relies on. The shift leaves 24 bits, so the
    // cast to int stays positive before the remainder. The first step gives r = 1015568748,
    // shifted 3967065, remainder 6867, so the sample is -0.3133.
    r = r * 1664525u + 1013904223u;
    x = static_cast<float>(static_cast<int>(r >> 8) % 20001 - 10000) * 1e-4f;
  }
  return v;
}

// Frames filtered per benchmark iteration. Both registered block sizes divide it, 512 into 8
// blocks, so no frames are left over.
constexpr int kFrames = 4096;

// The reference of every ratio: the same three sections as a plain C loop would run them
// (PlainBiquads.c), each channel of an interleaved stereo buffer on its own, a block at a time.
void PlainLoop(benchmark::State& state)
{
  const int block = static_cast<int>(state.range(0));
  const CChainState chain;
  PlainBiquad sections[kEqualiserSections];
  for (int s = 0; s < kEqualiserSections; ++s) {
    CBiquadCoefficients const& c = chain.c[s];
    // The feedback coefficients change sign here because CBiquadCoefficients holds them ready to
    // be added to the output, y = ... + f1 * y1 + f2 * y2.
    sections[s] = PlainBiquad{c.b0, c.b1, c.b2, -c.f1, -c.f2};
  }
  // One set of section states per channel, made outside the timed loop so that the recurrences run
  // on across blocks and iterations.
  PlainBiquadState states[2][kEqualiserSections] = {};
  std::vector<float> buffer = Noise(2 * kFrames);
  for (auto _ : state) {
    // Whole blocks only: a remainder shorter than a block would be left out, and the item count
    // below leaves it out in the same way.
    for (int start = 0; start + block <= kFrames; start += block)
      for (int ch = 0; ch < 2; ++ch) {
        // First sample of this channel in the block: with block 512 and channel 1 the second block
        // starts at float 1025. The run then steps by 2 to stay on its channel.
        float* p = buffer.data() + 2 * start + ch;
        PlainBiquadsRun(sections, states[ch], chain.gain, p, p, block, 2);
      }
    // Makes the result count as used, so the compiler cannot drop the filtering.
    benchmark::DoNotOptimize(buffer.data());
  }
  // Items are channel-samples, 4096 * 2 = 8192 per iteration at both block sizes, which makes the
  // rates of one-channel and two-channel cases directly comparable.
  state.SetItemsProcessed(state.iterations() * (kFrames / block) * block * 2);
}

// Stage by stage over a block of one channel of an interleaved stereo buffer, as the stages'
// own block loops run it.
void PlainStageByStage(benchmark::State& state)
{
  const int block = static_cast<int>(state.range(0));
  CChainState chains[2];
  std::vector<float> buffer = Noise(2 * kFrames);
  for (auto _ : state) {
    for (int start = 0; start + block <= kFrames; start += block) {
      for (int ch = 0; ch < 2; ++ch) {
        float* p = buffer.data() + 2 * start + ch;
        // The gain goes over the whole block before the first section starts, and each section
        // finishes the block before the next one reads it. The block is therefore walked four
        // times per channel.
        for (int i = 0; i < block; ++i)
          p[2 * i] = p[2 * i] * chains[ch].gain;
        // BiquadStep advances the history it is given, so the samples must be visited in time
        // order within a section.
        for (int s = 0; s < kEqualiserSections; ++s)
          for (int i = 0; i < block; ++i)
            p[2 * i] = BiquadStep(chains[ch].c[s], chains[ch].h[s], p[2 * i]);
      }
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * (kFrames / block) * block * 2);
}

void InterleavedOneChannel(benchmark::State& state)
{
  const int block = static_cast<int>(state.range(0));
  CChainState chain;
  std::vector<float> buffer = Noise(kFrames);
  // Built once outside the timing; it stays valid because chain lives until the function returns.
  CEqualiserChain view = chain.View();
  for (auto _ : state) {
    for (int start = 0; start + block <= kFrames; start += block) {
      // Source and destination are the same samples with stride 1, so the chain works in place.
      CStridedSamples io{buffer.data() + start, 1, buffer.data() + start, 1};
      ProcessEqualiserChain(view, io, block);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * (kFrames / block) * block);
}

void InterleavedTwoChannels(benchmark::State& state)
{
  const int block = static_cast<int>(state.range(0));
  CChainState chains[2];
  std::vector<float> buffer = Noise(2 * kFrames);
  CEqualiserChain a = chains[0].View();
  CEqualiserChain b = chains[1].View();
  for (auto _ : state) {
    for (int start = 0; start + block <= kFrames; start += block) {
      float* base = buffer.data() + 2 * start;
      // Left takes the even floats and right the odd ones, both with stride 2 and in place. The
      // pair call advances the two channels together, each with its own coefficients and history.
      CStridedSamples left{base, 2, base, 2};
      CStridedSamples right{base + 1, 2, base + 1, 2};
      ProcessEqualiserChainPair(a, left, b, right, block);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * (kFrames / block) * block * 2);
}

// Interleaved host buffer of kFrames frames, processed in blocks through strided views; the
// streams are pointed at each block, as the host adapter does.
struct CHostBuffer
{
  std::vector<float> in;
  std::vector<float> out;
  int channels;
  CAudioStream inStreams[2];
  CAudioStream outStreams[2];
  // These refer to the two stream arrays above, so pointing the streams at a new block is enough
  // and the collections need no rebuilding. It also ties them to this object's address: do not
  // copy or move a CHostBuffer.
  CAudioStreams inputs;
  CAudioStreams outputs;

  // Members are initialised in the order they are declared, so `in` must stay declared before
  // `out`, whose size is taken from it.
  explicit CHostBuffer(int channelCount)
      : in(Noise(channelCount * kFrames)), out(in.size()), channels(channelCount), inputs(inStreams, channelCount),
        outputs(outStreams, channelCount)
  {
  }

  template <class TBlockFunction>
  void ForEachBlock(int block, TBlockFunction&& run)
  {
    for (int start = 0; start + block <= kFrames; start += block) {
      for (int c = 0; c < channels; ++c) {
        // Block start, channel offset, length in floats across the channels, and stride. For
        // stereo at 512 frames the second channel gets offset 1, length 1024 and stride 2.
        inStreams[c].Set(in.data() + channels * start, c, channels * block, channels);
        outStreams[c].Set(out.data() + channels * start, c, channels * block, channels);
      }
      // A fresh block each time, so variations attached by the callback do not linger into the
      // next one.
      CProcessingBlock b;
      b.inputs = &inputs;
      b.outputs = &outputs;
      b.sampleCount = block;
      run(b);
    }
  }
};

// Every parameter moves in every block, between two settings.
struct CRamps
{
  CFilterPropertiesVariations variations;
  int toggle = 0;

  explicit CRamps(IFilter& filter) { variations.Setup(filter); }

  // Sets the targets of the coming block. Call it before Process, and call EndBlock on the
  // variations after it, so that the next block starts where this one ended.
  void Next(IFilter& filter, int block)
  {
    IConstVector<IConstParamInfo> const& params = filter.GetInputParamsInfo();
    toggle ^= 1;
    for (int i = 0; i < params.GetCount(); ++i) {
      IConstParamInfo const& p = *params.GetAt(i);
      const double span = p.GetMaxValue() - p.GetMinValue();
      // Five per cent of the range to either side of the default: a range of -12 to 12 with
      // default 0 alternates between 1.2 and -1.2. A default at the minimum would fall below it on
      // the downward turn and is held there.
      const double value = p.GetDefaultValue() + (toggle ? 0.05 : -0.05) * span;
      variations.GetEnd().GetParams().SetAt(i, value < p.GetMinValue() ? p.GetMinValue() : value);
      variations.GetEnd().SetDirty(kParamsKind, i);
    }
    // Comes after the loop, since it works from the end values set there and spreads them over the
    // block length.
    variations.ComputeVariations(block);
  }
};

// With `midSide`, the two-channel equaliser's "Stereo Mode" is "Mid-Side".
template <class TFilter>
void WholeFilter(benchmark::State& state, int channels, bool ramping, bool midSide = false)
{
  const int block = static_cast<int>(state.range(0));
  TFilter filter;
  filter.SetupProcessing(44100.0, CProcessingSetup{true, block, 2});
  if (midSide) {
    CFilterProperties values;
    // Starts from the filter's current values, so that only parameter 0 differs when they are set
    // back.
    values.SetupFromFilter(filter);
    values.GetParams().SetAt(0, 1.0);
    filter.SetFilterProperties(values);
  }
  CHostBuffer buffer(channels);
  CRamps ramps(filter);
  for (auto _ : state) {
    buffer.ForEachBlock(block, [&](CProcessingBlock& b) {
      // The ramp bookkeeping, Next and EndBlock, lies inside the timed loop, so the ramping
      // figures include the cost of computing the variations as well as the filter's own work.
      if (ramping) {
        ramps.Next(filter, block);
        b.variations = &ramps.variations;
      }
      filter.Process(b);
      if (ramping)
        ramps.variations.EndBlock();
    });
    benchmark::DoNotOptimize(buffer.out.data());
  }
  state.SetItemsProcessed(state.iterations() * (kFrames / block) * block * channels);
}

// The registration macro wants a plain function taking the state, so these wrappers fix the filter
// type, channel count and flags.
void DualStatic(benchmark::State& state) { WholeFilter<CDualHalyardEQ>(state, 2, false); }
void DualStaticMidSide(benchmark::State& state) { WholeFilter<CDualHalyardEQ>(state, 2, false, true); }
void DualRamping(benchmark::State& state) { WholeFilter<CDualHalyardEQ>(state, 2, true); }
void MonoStatic(benchmark::State& state) { WholeFilter<CHalyardEQ>(state, 1, false); }
void MonoRamping(benchmark::State& state) { WholeFilter<CHalyardEQ>(state, 1, true); }

// The ramped road's run alone (RunRampedChain, RunRampedChainPair) over chunks planned once,
// every section moving: what the sections' recurrences and history carries cost without the
// planning.
struct CPlannedRamp
{
  // The cases below count kFrames samples per pass over the chunks, which is exact as long as
  // kRampChunk divides kFrames.
  static constexpr int kChunks = kFrames / kRampChunk;
  std::vector<CRampPlan> plans;

  explicit CPlannedRamp(int lanes) : plans(kChunks)
  {
    const double t = kTwoPi / 44100.0;
    for (int c = 0; c < kChunks; ++c) {
      CRampPlan& plan = plans[c];
      for (int s = 0; s < kEqualiserSections; ++s) {
        CRampBandValues& v = plan.values[s];
        // Runs to kRampChunk inclusive: a chunk has one more point than samples, and its last
        // point has the same phase as the next chunk's first, so the sweep has no jumps.
        for (int k = 0; k <= kRampChunk; ++k)
          for (int lane = 0; lane < lanes; ++lane) {
            // Each band sweeps up and down between two settings, a period of 1024 samples.
            const double phase = std::sin((c * kRampChunk + k) * kTwoPi / 1024.0 + lane);
            // Lanes are interleaved within a point: with two lanes, point 3 of lane 1 is entry 7.
            // The phase also differs by one radian per lane, so the two channels do not move
            // alike.
            const int e = k * lanes + lane;
            // The frequency swings by 30 per cent, 455 to 845 for the peak. Its h runs from 0.4 to
            // 0.6, while the shelves' h runs from 1 to about 0.794 (low) or 1.189 (high).
            v.omega[e] = (s == 0 ? 650.0 : s == 1 ? 460.0 : 920.0) * (1.0 + 0.3 * phase) * t;
            v.h[e] = s == 0 ? 0.5 + 0.1 * phase : std::pow(10.0, (s == 1 ? -4 : 3) * 0.0125 * (1.0 + phase));
            v.amplitude[e] = std::pow(10.0, 6 * 0.025 * (1.0 + 0.5 * phase));
          }
        if (s == 0)
          PlanPeakCoefficients(v, lanes, kRampChunk, plan.sections[s]);
        else
          PlanShelfCoefficients(s == 2, v, lanes, kRampChunk, plan.sections[s]);
        // Point 0 is the state the chunk starts from, so it is overwritten with the previous
        // chunk's last point; the first chunk, having none before it, repeats its own point 1. The
        // chunks must therefore be built in ascending order.
        for (int lane = 0; lane < lanes; ++lane) {
          if (c == 0)
            plan.sections[s].Set(lane, plan.sections[s].At(lanes + lane));
          else
            plan.sections[s].Set(lane, plans[c - 1].sections[s].At(kRampChunk * lanes + lane));
        }
        plan.moving[s] = true;
      }
      // A constant gain of 1 keeps the work in the sections. Unlike the coefficients, the gain is
      // stored lane by lane.
      for (int lane = 0; lane < lanes; ++lane)
        for (int k = 0; k < kRampChunk; ++k)
          plan.gain[lane][k] = 1.0f;
    }
  }
};

// Like CChainState but without settings of its own: the coefficients stay as default-constructed,
// because the gain and the moving coefficients come from the plan passed with each run.
struct CRampedChainState
{
  CBiquadCoefficients c[kEqualiserSections];
  CBiquadHistory h[kEqualiserSections];

  CRampedChain View()
  {
    CRampedChain chain;
    for (int s = 0; s < kEqualiserSections; ++s) {
      chain.coefficients[s] = &c[s];
      chain.history[s] = &h[s];
    }
    return chain;
  }
};

// With `planning`, each chunk's run also plans the coefficients of the next chunk's sections.
void RunOneChannelChunks(benchmark::State& state, bool planning)
{
  CPlannedRamp ramp(1);
  CRampedChainState chain;
  const CRampedChain view = chain.View();
  std::vector<float> buffer = Noise(kFrames);
  for (auto _ : state) {
    for (int c = 0; c < CPlannedRamp::kChunks; ++c) {
      float* p = buffer.data() + c * kRampChunk;
      CRampPlanning next;
      // Wraps round, so the last chunk plans chunk 0 for the following iteration. Planning writes
      // into the shared plans, which is why ramp is not const here.
      next.plan = &ramp.plans[(c + 1) % CPlannedRamp::kChunks];
      next.count = kRampChunk;
      // The planning request is built in both cases and merely withheld in one, so the difference
      // between the two figures is the planning done during the run.
      RunRampedChain(view, ramp.plans[c], CStridedSamples{p, 1, p, 1}, kRampChunk, planning ? &next : nullptr);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}

void RampRunOneChannel(benchmark::State& state) { RunOneChannelChunks(state, false); }
void RampRunOneChannelPlanning(benchmark::State& state) { RunOneChannelChunks(state, true); }

// The planning of those coefficients alone.
void RampPlanOneChannel(benchmark::State& state)
{
  CPlannedRamp ramp(1);
  for (auto _ : state) {
    for (int c = 0; c < CPlannedRamp::kChunks; ++c) {
      CRampPlanning planning;
      // The lane count is left at its default here, while the two-channel case below sets it to
      // match its plans.
      planning.plan = &ramp.plans[c];
      planning.count = kRampChunk;
      PlanRampCoefficients(planning);
    }
    // The results go into the plans in memory and nothing reads them afterwards; the clobber makes
    // those writes count as needed.
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFrames);
}

void RampRunTwoChannels(benchmark::State& state)
{
  const CPlannedRamp ramp(2);
  CRampedChainState chains[2];
  const CRampedChain a = chains[0].View();
  const CRampedChain b = chains[1].View();
  std::vector<float> buffer = Noise(2 * kFrames);
  for (auto _ : state) {
    for (int c = 0; c < CPlannedRamp::kChunks; ++c) {
      float* p = buffer.data() + 2 * c * kRampChunk;
      // One plan serves both channels, since it holds their coefficients interleaved by lane.
      RunRampedChainPair(a, CStridedSamples{p, 2, p, 2}, b, CStridedSamples{p + 1, 2, p + 1, 2}, ramp.plans[c],
                         kRampChunk);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * kFrames * 2);
}

// The planning of the two-channel coefficients alone, per channel-sample.
void RampPlanTwoChannels(benchmark::State& state)
{
  CPlannedRamp ramp(2);
  for (auto _ : state) {
    for (int c = 0; c < CPlannedRamp::kChunks; ++c) {
      CRampPlanning planning;
      planning.plan = &ramp.plans[c];
      // Must equal the lane count the plans were built with, as it decides where a point's entries
      // lie.
      planning.lanes = 2;
      planning.count = kRampChunk;
      PlanRampCoefficients(planning);
    }
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kFrames * 2);
}

}  // namespace

// The argument is the block size read through state.range(0). The ramp run and plan cases take
// none, as their chunk length is fixed.
BENCHMARK(PlainLoop)->Arg(512)->Arg(1);
BENCHMARK(DualStatic)->Arg(512)->Arg(1);
BENCHMARK(DualStaticMidSide)->Arg(512)->Arg(1);
BENCHMARK(DualRamping)->Arg(512);
BENCHMARK(MonoStatic)->Arg(512)->Arg(1);
BENCHMARK(MonoRamping)->Arg(512);
BENCHMARK(PlainStageByStage)->Arg(512)->Arg(1);
BENCHMARK(InterleavedOneChannel)->Arg(512)->Arg(1);
BENCHMARK(InterleavedTwoChannels)->Arg(512)->Arg(1);
BENCHMARK(RampRunOneChannel);
BENCHMARK(RampRunOneChannelPlanning);
BENCHMARK(RampPlanOneChannel);
BENCHMARK(RampRunTwoChannels);
BENCHMARK(RampPlanTwoChannels);

// EQUALISER_ROAD=portable, sse2 or avx2 runs every case on that road (the best the processor
// runs by default).
int main(int argc, char** argv)
{
  // The road is chosen before any benchmark runs, so the filters and chains are set up and run
  // under the same choice.
  if (char const* name = std::getenv("EQUALISER_ROAD")) {
    bool found = false;
    for (EEqualiserRoad road : {EEqualiserRoad::kPortable, EEqualiserRoad::kSse2, EEqualiserRoad::kAvx2})
      if (std::strcmp(name, EqualiserRoadName(road)) == 0 && IsEqualiserRoadAvailable(road)) {
        SetEqualiserRoad(road);
        found = true;
      }
    if (!found) {
      std::fprintf(stderr, "no road %s on this processor\n", name);
      return 2;
    }
  }
  // Initialize removes the flags it knows from argv, so whatever remains can be reported as
  // unrecognised.
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
