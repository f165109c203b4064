// Interleaved integer PCM to 32-bit float and back.
#pragma once

#include <cstdint>

namespace OrchidExt {
namespace DXPlugin {

// 16 bits: s × 0x8001p-30 (the float nearest 1/32767); 8 bits: unsigned with 128 as zero,
// (b − 128) × (1/127). Other bit depths write nothing.
void ConvertToFloat(std::int32_t bits, void const* source, std::int32_t samples, float* target);
// Clamps each float to [−1, 1] (written back into the source), then truncates toward zero:
// 16 bits x × 32767; 8 bits x × 127 + 128. Other bit depths write nothing.
void ConvertFromFloat(std::int32_t bits, float* source, std::int32_t samples, void* target);

}  // namespace DXPlugin
}  // namespace OrchidExt
