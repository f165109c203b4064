// Helpers for driving filters in tests: interleaved stereo buffers, processing blocks, parameter changes.
#pragma once

#include "Orchid/Audio/DSP/AudioStream.h"
#include "Orchid/Audio/DSP/Filter.h"
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"

#include <vector>

namespace OrchidTest {

using namespace Orchid::Audio::DSP;

// Per-channel strided views over one interleaved buffer, as the host adapter builds them.
struct CInterleaved
{
  std::vector<float> samples;
  int channels;
  CAudioStream streams[2];
  CAudioStreams vector;

  CInterleaved(int channelCount, int frames)
      : samples(static_cast<size_t>(channelCount * frames), 0.0f), channels(channelCount), vector(streams, channelCount)
  {
    for (int c = 0; c < channelCount; ++c)
      streams[c].Set(samples.data(), c, channelCount * frames, channelCount);
  }
  float& At(int frame, int channel) { return samples[static_cast<size_t>(frame * channels + channel)]; }
};

inline void RunBlock(IFilter& filter, CInterleaved& in, CInterleaved& out, int frames,
                     IConstFilterPropertiesVariations const* variations = nullptr)
{
  CProcessingBlock block;
  block.inputs = &in.vector;
  block.outputs = &out.vector;
  block.sampleCount = frames;
  block.variations = variations;
  filter.Process(block);
}

// Hands the filter its defaults with some values changed, every flag raised.
inline void ApplyParams(IFilter& filter, std::vector<std::pair<int, double>> const& changes)
{
  CFilterProperties all;
  all.SetupFromFilter(filter);
  for (auto const& c : changes)
    all.GetParams().SetAt(c.first, c.second);
  filter.SetFilterProperties(all);
}

}  // namespace OrchidTest
