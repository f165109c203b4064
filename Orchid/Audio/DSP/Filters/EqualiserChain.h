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

// A steady left/right-to-mid/side blend around a pair of chains, p = 1 + m, q = 1 - m,
// g = 1 / (m m + 1): before, a = (p in1 + q in0) / 2 and b = (q in1 - p in0) / 2; after,
// out0 = g (q a - p b) and out1 = g (p a + q b), all in single precision.
struct CPairBlend
{
  float p = 0.0f;
  float q = 2.0f;
  float g = 0.5f;
};

// The sections of two chains packed lane by lane (first chain in lane 0): the coefficients, then
// x1, x2, y1, y2 of each section. While a pair stays packed its state lives here, not in the
// chains' histories.
struct CPackedChainPair
{
  alignas(16) double lanes[kEqualiserSections][9][2] = {};
  float gain[2] = {1.0f, 1.0f};
};

void PackChainPair(CEqualiserChain const& first, CEqualiserChain const& second, CPackedChainPair& packed);
// Writes the packed state back into the chains' histories.
void UnpackChainPairHistory(CPackedChainPair const& packed, CEqualiserChain const& first,
                            CEqualiserChain const& second);
void ProcessPackedChainPair(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                            CStridedSamples const& secondSamples, std::int32_t n, CPairBlend const* blend = nullptr);

void ProcessEqualiserChain(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n);

// The ramped road runs a chunk of samples at a time, its coefficients planned first: planning
// has no recurrence through the signal, so the coefficient updates of many samples overlap, and
// the samples then run with only the sections' recurrences left.
constexpr std::int32_t kRampChunk = 32;

// One chunk of one channel's ramp: the gain factor each sample is multiplied by, and the
// coefficients each section ends each sample with (those it already has when it holds still).
struct CRampPlan
{
  float gain[kRampChunk];
  CBiquadCoefficients sections[kEqualiserSections][kRampChunk];
  // Whether the section moves in this block at all.
  bool moving[kEqualiserSections] = {};
};

// The coefficients of `count` samples of a ramp from each sample's band values (omega clamped to
// the band's range, then h and A of a peak or g of a shelf), two samples at a time in SSE2 lanes,
// each lane exactly as RampSinCos and the section formulas give them for one sample.
void PlanPeakCoefficients(double const* omega, double const* h, double const* amplitude, std::int32_t count,
                          CBiquadCoefficients* plan);
void PlanShelfCoefficients(bool high, double const* omega, double const* g, std::int32_t count,
                           CBiquadCoefficients* plan);

// One channel's chain under a ramp: each section's coefficients in use and its history.
struct CRampedChain
{
  CBiquadCoefficients* coefficients[kEqualiserSections] = {};
  CBiquadHistory* history[kEqualiserSections] = {};
};

// Runs `count` planned samples: the gain, then for each section its step with the coefficients
// in use, the change to the planned ones and CarryRampHistory, as the sections' own block loops
// do.
void RunRampedChain(CRampedChain const& chain, CRampPlan const& plan, CStridedSamples const& samples,
                    std::int32_t count);
// Two channels side by side in the lanes of SSE2 registers, bit-identical to RunRampedChain on
// each; inputs are read before outputs are written at each sample.
void RunRampedChainPair(CRampedChain const& first, CRampPlan const& firstPlan, CStridedSamples const& firstSamples,
                        CRampedChain const& second, CRampPlan const& secondPlan, CStridedSamples const& secondSamples,
                        std::int32_t count);
// Inputs are read before outputs are written at each sample, so the pair may run in place.
void ProcessEqualiserChainPair(CEqualiserChain const& first, CStridedSamples const& firstSamples,
                               CEqualiserChain const& second, CStridedSamples const& secondSamples, std::int32_t n,
                               CPairBlend const* blend = nullptr);

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
