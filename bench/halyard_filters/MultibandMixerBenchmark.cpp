// The multiband mixer on stereo blocks of 512 frames: items processed are channel-samples, so
// the time per item is the cost per channel-sample.
#include "Orchid/Audio/DSP/FilterProperties.h"
#include "PluginsFilters/StereoSorrelMixer.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace Orchid::Audio::DSP;
using PluginsFilters::CStereoSorrelMixer;

namespace {

void MixerBlock(benchmark::State& state)
{
  const int bands = int(state.range(0));
  const int frames = 512;
  CStereoSorrelMixer mixer(bands, 8);
  mixer.SetupProcessing(44100.0, CProcessingSetup{true, frames, 2});
  CFilterProperties values;
  values.SetupFromFilter(mixer);
  // Parameter 0 gets the same band count as the constructor, 2 or 4, in a property set first taken
  // from the mixer itself.
  values.GetParams().SetAt(0, bands);
  mixer.SetFilterProperties(values);

  std::vector<float> in(2 * frames), out(2 * frames);
  // Interleaved stereo: frame i fills floats 2i and 2i + 1 with the same sine value, so both
  // channels carry one signal.
  for (int i = 0; i < frames; ++i)
    in[std::size_t(2 * i)] = in[std::size_t(2 * i + 1)] = float(std::sin(0.07 * i));
  CAudioStream inStreams[2], outStreams[2];
  for (int c = 0; c < 2; ++c) {
    // Stream c starts at float c and steps by 2, so channel 1 reads floats 1, 3, 5 and so on of
    // the 1024.
    inStreams[c].Set(in.data(), c, 2 * frames, 2);
    outStreams[c].Set(out.data(), c, 2 * frames, 2);
  }
  CAudioStreams inputs(inStreams, 2), outputs(outStreams, 2);
  CProcessingBlock block;
  block.inputs = &inputs;
  block.outputs = &outputs;
  block.sampleCount = frames;
  for (auto _ : state) {
    mixer.Process(block);
    benchmark::DoNotOptimize(out.data());
  }
  // Each iteration counts 512 * 2 = 1024 channel-samples.
  state.SetItemsProcessed(state.iterations() * frames * 2);
}
BENCHMARK(MixerBlock)->Arg(2)->Arg(4);

}  // namespace
