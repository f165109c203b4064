// Free operations over streams and stream vectors: copy, clear, silence tests and cross-fade.
#pragma once

#include "Orchid/Audio/DSP/AudioStream.h"

namespace Orchid {
namespace Audio {
namespace DSP {

using CConstStreams = Containers::IConstVector<IAudioStream>;
using CStreams = Containers::IVector<IAudioStream>;

// Copies n samples; nothing when the destination is not writable or is the source itself,
// zeros when the source has no readable pointer.
void CopyStream(IAudioStream const& source, IAudioStream& destination, std::int32_t n);
// Channels 0 .. min(counts) - 1; further destination channels are left alone.
void CopyStreams(CConstStreams const& source, CStreams& destination, std::int32_t n);
void ClearStream(IAudioStream& stream);
void ClearStreams(CStreams& streams);
// Every one of GetLength samples has a magnitude of at most 0.01.
bool IsStreamSilent(IAudioStream const& stream);
bool AreStreamsSilent(CConstStreams const& streams);

// output = dry + (wet - dry) * g per sample with g moving by step and clamped to [0, 1]; every
// channel starts from the stored gain, which receives the last channel's final value.
// Returns true while the fade is under way (gain strictly between 0 and 1).
bool CrossFadeStreams(CConstStreams const& dry, CConstStreams const& wet, CStreams& output, std::int32_t n, float& gain,
                      float step);

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
