// The real FFT of the spectrum analyser: one transform per iteration, so the time per
// iteration is the time per transform.
#include "Orchid/Audio/DSP/Algorithm/FFT.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

using Orchid::Audio::DSP::Algorithm::TFFT;

namespace {

void RealTransform(benchmark::State& state)
{
  const std::int32_t n = std::int32_t(state.range(0));
  TFFT<double> fft;
  fft.SetCount(n);
  std::vector<double> source(static_cast<std::size_t>(n)), work(static_cast<std::size_t>(n));
  for (std::int32_t j = 0; j < n; ++j)
    source[std::size_t(j)] = std::sin(0.37 * j) + 0.25 * std::cos(1.91 * j);
  for (auto _ : state) {
    // Refilling the input costs n copies, small beside the n log n of the transform.
    std::copy(source.begin(), source.end(), work.begin());
    fft.Transform(work.data());
    benchmark::DoNotOptimize(work.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(RealTransform)->RangeMultiplier(2)->Range(256, 8192);

}  // namespace
