/*
 * Works on strided float buffers, where sample i of a channel lies at i * stride. The functions
 * over stream vectors go channel by channel through their single-stream counterparts, except the
 * cross-fade, which runs its own loop over three vectors. Copying and fading take the sample count
 * from the caller, while clearing and the silence tests use each stream's own length. No state is
 * kept here: the position of a fade lives in the caller's gain, which is passed in again for the
 * next block.
 */
#include "Orchid/Audio/DSP/StreamOperations.h"

#include <algorithm>
#include <cmath>

namespace Orchid {
namespace Audio {
namespace DSP {

void CopyStream(IAudioStream const& source, IAudioStream& destination, std::int32_t n)
{
  float* out = destination.GetData();
  if (out == nullptr)
    return;
  const std::int32_t outStride = destination.GetStride();
  float const* in = source.GetConstData();
  const std::int32_t inStride = source.GetStride();
  if (in == out && inStride == outStride)
    return;
  if (in == nullptr) {
    for (std::int32_t i = 0; i < n; ++i)
      out[static_cast<std::ptrdiff_t>(i) * outStride] = 0.0f;
    return;
  }
  // The index is widened before the multiplication so that i * stride cannot overflow 32 bits.
  for (std::int32_t i = 0; i < n; ++i)
    out[static_cast<std::ptrdiff_t>(i) * outStride] = in[static_cast<std::ptrdiff_t>(i) * inStride];
}

void CopyStreams(CConstStreams const& source, CStreams& destination, std::int32_t n)
{
  const std::int32_t channels = std::min(source.GetCount(), destination.GetCount());
  for (std::int32_t c = 0; c < channels; ++c)
    CopyStream(*source.GetAt(c), *destination.GetAt(c), n);
}

void ClearStream(IAudioStream& stream)
{
  float* out = stream.GetData();
  if (out == nullptr)
    return;
  const std::int32_t n = stream.GetLength();
  const std::int32_t stride = stream.GetStride();
  for (std::int32_t i = 0; i < n; ++i)
    out[static_cast<std::ptrdiff_t>(i) * stride] = 0.0f;
}

void ClearStreams(CStreams& streams)
{
  const std::int32_t count = streams.GetCount();
  for (std::int32_t c = 0; c < count; ++c)
    ClearStream(*streams.GetAt(c));
}

bool IsStreamSilent(IAudioStream const& stream)
{
  float const* in = stream.GetConstData();
  const std::int32_t n = stream.GetLength();
  const std::int32_t stride = stream.GetStride();
  for (std::int32_t i = 0; i < n; ++i) {
    // Written as a negated <= because a NaN fails every comparison and so counts as sound; a plain
    // > would let it pass as silence.
    if (!(std::fabs(in[static_cast<std::ptrdiff_t>(i) * stride]) <= 0.01f))
      return false;
  }
  return true;
}

bool AreStreamsSilent(CConstStreams const& streams)
{
  const std::int32_t count = streams.GetCount();
  for (std::int32_t c = 0; c < count; ++c) {
    if (!IsStreamSilent(*streams.GetAt(c)))
      return false;
  }
  return true;
}

bool CrossFadeStreams(CConstStreams const& dry, CConstStreams const& wet, CStreams& output, std::int32_t n, float& gain,
                      float step)
{
  const std::int32_t channels = std::min({dry.GetCount(), wet.GetCount(), output.GetCount()});
  float g = gain;
  for (std::int32_t c = 0; c < channels; ++c) {
    IAudioStream const& d = *dry.GetAt(c);
    IAudioStream const& w = *wet.GetAt(c);
    IAudioStream& o = *output.GetAt(c);
    float const* dp = d.GetConstData();
    float const* wp = w.GetConstData();
    float* op = o.GetData();
    const std::ptrdiff_t ds = d.GetStride();
    const std::ptrdiff_t ws = w.GetStride();
    const std::ptrdiff_t os = o.GetStride();
    // Each channel restarts from the stored gain, so all follow the same ramp: from 0 with step
    // 0.25, four samples use 0, 0.25, 0.5 and 0.75, and 1 is left for the next block.
    g = gain;
    for (std::int32_t i = 0; i < n; ++i) {
      const float dv = dp[i * ds];
      const float wv = wp[i * ws];
      // Without a writable output the gain still advances, so the fade keeps its timing.
      if (op != nullptr)
        op[i * os] = dv + (wv - dv) * g;
      g = g + step;
      g = static_cast<float>(std::max(std::min(static_cast<double>(g), 1.0), 0.0));
    }
  }
  gain = g;
  return !(gain == 0.0f || gain == 1.0f);
}

}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
