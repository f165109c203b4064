/*
 * Scales interleaved integer samples to floats around ±1 and back; `samples` counts single values,
 * not frames, so channels need no special care.
 */
#include "OrchidExt/DXPlugin/SampleConversion.h"

#include <cmath>

namespace OrchidExt {
namespace DXPlugin {

namespace {

// This is 32769 / 2^30: 32767 maps to 1 after rounding, while -32768 lands just below -1 and is
// clamped to -32767 on the way back.
constexpr float kFrom16 = 0x8001p-30f;
constexpr float kFrom8 = static_cast<float>(1.0 / 127.0);

// A NaN is treated as silence so that the integer conversion stays defined.
inline float Clamp(float x)
{
  // The negated comparison catches NaN along with values below -1; the inner test then separates
  // them.
  if (!(x >= -1.0f))
    return x != x ? 0.0f : -1.0f;
  return x > 1.0f ? 1.0f : x;
}

}  // namespace

void ConvertToFloat(std::int32_t bits, void const* source, std::int32_t samples, float* target)
{
  if (bits == 16) {
    auto const* s = static_cast<std::int16_t const*>(source);
    std::int32_t i = 0;
    // Four at a time, then the rest: 6 samples take one round here and two in the tail loop.
    for (; i + 4 <= samples; i += 4) {
      target[i] = s[i] * kFrom16;
      target[i + 1] = s[i + 1] * kFrom16;
      target[i + 2] = s[i + 2] * kFrom16;
      target[i + 3] = s[i + 3] * kFrom16;
    }
    for (; i < samples; ++i)
      target[i] = s[i] * kFrom16;
  } else if (bits == 8) {
    auto const* s = static_cast<std::uint8_t const*>(source);
    std::int32_t i = 0;
    for (; i + 4 <= samples; i += 4) {
      target[i] = (s[i] - 128) * kFrom8;
      target[i + 1] = (s[i + 1] - 128) * kFrom8;
      target[i + 2] = (s[i + 2] - 128) * kFrom8;
      target[i + 3] = (s[i + 3] - 128) * kFrom8;
    }
    for (; i < samples; ++i)
      target[i] = (s[i] - 128) * kFrom8;
  }
}

void ConvertFromFloat(std::int32_t bits, float* source, std::int32_t samples, void* target)
{
  if (bits == 16) {
    auto* t = static_cast<std::int16_t*>(target);
    for (std::int32_t i = 0; i < samples; ++i) {
      const float x = Clamp(source[i]);
      source[i] = x;
      t[i] = static_cast<std::int16_t>(static_cast<double>(x) * 32767.0);
    }
  } else if (bits == 8) {
    auto* t = static_cast<std::uint8_t*>(target);
    for (std::int32_t i = 0; i < samples; ++i) {
      const float x = Clamp(source[i]);
      source[i] = x;
      // Truncation comes before the 128 is added, which keeps it symmetric around zero: 0.5
      // becomes 191 and -0.5 becomes 65.
      t[i] = static_cast<std::uint8_t>(static_cast<int>(static_cast<double>(x) * 127.0) + 128);
    }
  }
}

}  // namespace DXPlugin
}  // namespace OrchidExt
