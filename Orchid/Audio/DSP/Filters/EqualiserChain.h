// The equaliser's static-parameter road: a float gain followed by second-order sections,
// run sample-interleaved over one or two channels. The arithmetic is exactly that of running
// each stage over the whole block in turn; only the scheduling differs (the sections of both
// channels advance side by side, so their recurrences overlap).
#pragma once

#include "Orchid/Audio/DSP/Filters/BiquadKernel.h"

#include <cstddef>
#include <cstdint>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

constexpr int kEqualiserSections = 3;

// One channel's chain: the gain factor and its sections in processing order.
struct CEqualiserChain
{
  float gain = 1.0f;
  CBiquadCoefficients const* coefficients[kEqualiserSections] = {};
  CBiquadHistory* history[kEqualiserSections] = {};
};

// One channel's samples: sample i is at data[i * stride]. Input and output may be the same.
struct CStridedSamples
{
  float const* input = nullptr;
  std::ptrdiff_t inputStride = 1;
  float* output = nullptr;
  std::ptrdiff_t outputStride = 1;
};

void ProcessEqualiserChain(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n);
void ProcessEqualiserChainPair(CEqualiserChain const& first, CStridedSamples const& firstSamples,
                               CEqualiserChain const& second, CStridedSamples const& secondSamples,
                               std::int32_t n);

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
