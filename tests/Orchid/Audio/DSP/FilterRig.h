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

// Another kind of stream vector over the same streams, which filters can only read through the
// interfaces.
class CForwardedStreams : public Orchid::Containers::IVector<IAudioStream>
{
public:
  explicit CForwardedStreams(Orchid::Containers::IVector<IAudioStream>& streams) : m_streams(streams) {}
  std::int32_t GetCount() const override { return m_streams.GetCount(); }
  IAudioStream const* GetAt(std::int32_t index) const override
  {
    return static_cast<Orchid::Containers::IConstVector<IAudioStream> const&>(m_streams).GetAt(index);
  }
  IAudioStream* GetAt(std::int32_t index) override { return m_streams.GetAt(index); }

private:
  Orchid::Containers::IVector<IAudioStream>& m_streams;
};

// RunBlock with both vectors seen through CForwardedStreams.
inline void RunForwardedBlock(IFilter& filter, CInterleaved& in, CInterleaved& out, int frames,
                              IConstFilterPropertiesVariations const* variations = nullptr)
{
  CForwardedStreams inputs(in.vector);
  CForwardedStreams outputs(out.vector);
  CProcessingBlock block;
  block.inputs = &inputs;
  block.outputs = &outputs;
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
