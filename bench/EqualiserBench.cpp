// Cost per channel-sample of the equaliser's sections: the plain stage-by-stage road and the
// sample-interleaved road on one and two channels, at block sizes 512 and 1.
#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Orchid::Audio::DSP::Filters;

namespace {

struct CChainState
{
  float gain = 1.0f;
  CBiquadCoefficients c[kEqualiserSections];
  CBiquadHistory h[kEqualiserSections];

  CChainState()
  {
    const double t = 1.0 / 44100.0;
    ComputePeakCoefficients(650 * t * kTwoPi, 0.5, std::pow(10.0, 6 * 0.025), c[0]);
    ComputeLowShelfCoefficients(459.6 * t * kTwoPi, std::pow(10.0, -4 * 0.0125), c[1]);
    ComputeHighShelfCoefficients(919.2 * t * kTwoPi, std::pow(10.0, 3 * 0.0125), c[2]);
  }

  CEqualiserChain View()
  {
    CEqualiserChain chain;
    chain.gain = gain;
    for (int s = 0; s < kEqualiserSections; ++s)
    {
      chain.coefficients[s] = &c[s];
      chain.history[s] = &h[s];
    }
    return chain;
  }
};

std::vector<float> Noise(int n)
{
  std::vector<float> v(n);
  unsigned r = 1;
  for (float& x : v)
  {
    r = r * 1664525u + 1013904223u;
    x = static_cast<float>(static_cast<int>(r >> 8) % 20001 - 10000) * 1e-4f;
  }
  return v;
}

constexpr int kFrames = 4096;

// Stage by stage over a block of one channel of an interleaved stereo buffer, as the stages'
// own block loops run it.
void PlainStageByStage(benchmark::State& state)
{
  const int block = static_cast<int>(state.range(0));
  CChainState chains[2];
  std::vector<float> buffer = Noise(2 * kFrames);
  for (auto _ : state)
  {
    for (int start = 0; start + block <= kFrames; start += block)
    {
      for (int ch = 0; ch < 2; ++ch)
      {
        float* p = buffer.data() + 2 * start + ch;
        for (int i = 0; i < block; ++i)
          p[2 * i] = p[2 * i] * chains[ch].gain;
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
  CEqualiserChain view = chain.View();
  for (auto _ : state)
  {
    for (int start = 0; start + block <= kFrames; start += block)
    {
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
  for (auto _ : state)
  {
    for (int start = 0; start + block <= kFrames; start += block)
    {
      float* base = buffer.data() + 2 * start;
      CStridedSamples left{base, 2, base, 2};
      CStridedSamples right{base + 1, 2, base + 1, 2};
      ProcessEqualiserChainPair(a, left, b, right, block);
    }
    benchmark::DoNotOptimize(buffer.data());
  }
  state.SetItemsProcessed(state.iterations() * (kFrames / block) * block * 2);
}

}  // namespace

BENCHMARK(PlainStageByStage)->Arg(512)->Arg(1);
BENCHMARK(InterleavedOneChannel)->Arg(512)->Arg(1);
BENCHMARK(InterleavedTwoChannels)->Arg(512)->Arg(1);

BENCHMARK_MAIN();
