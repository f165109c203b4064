// The equaliser's static-parameter road: a float gain followed by second-order sections,
// run sample-interleaved over one or two channels. The arithmetic is exactly that of running
// each stage over the whole block in turn (in the road's arithmetic, EqualiserRoads.h); only the
// scheduling differs (the sections advance side by side, so their recurrences overlap).
#pragma once

#include "Orchid/Audio/DSP/ChannelBlend.h"
#include "Orchid/Audio/DSP/Filters/BiquadKernel.h"
#include "Orchid/Audio/DSP/Filters/EqualiserRoads.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

// A bad sample spoils no more than the rest of its block: every road ends a block with each
// section whose history is no longer finite starting again from silence (RestartIfNotFinite). A
// value that is not finite in a section's history makes the section's output at that sample not
// finite, and so the output of every later section: the roads look at the histories only when
// the last output of the block is not finite.
void RestartNonFiniteHistories(CBiquadHistory* first, CBiquadHistory* second, CBiquadHistory* third);
inline void RestartNonFiniteHistories(CEqualiserChain const& chain)
{
  RestartNonFiniteHistories(chain.history[0], chain.history[1], chain.history[2]);
}

// One channel's samples: sample i is at data[i * stride]. Input and output may be the same.
struct CStridedSamples
{
  float const* input = nullptr;
  std::ptrdiff_t inputStride = 1;
  float* output = nullptr;
  std::ptrdiff_t outputStride = 1;
};

// A steady left/right-to-mid/side blend around a pair of chains, p = 1 + m, q = 1 - m,
// g = 1 / (m m + 1), with the arithmetic of Blend::Forward and Blend::Inverse (ChannelBlend.h).
struct CPairBlend
{
  float p = 0.0f;
  float q = 2.0f;
  float g = 0.5f;

  // In place: (in0, in1) to (a, b), and (a, b) back to (out0, out1), in0 and in1 being the
  // frame's inputs.
  void Forward(float& first, float& second) const { Blend::Forward(p, q, first, second, first, second); }
  void Inverse(float& first, float& second, float in0, float in1) const
  {
    Blend::Inverse(p, q, g, first, second, first, second);
    first = Blend::TakeBack(p, in0, first);
    second = Blend::TakeBack(p, in1, second);
  }
};

// A blend as the pair's roads take it, worked out once for as long as it holds: its factors,
// whether they mix the channels, and on SSE2 the factors in every lane of a register.
struct CPreparedPairBlend
{
  CPairBlend factors;
  bool mixes = false;
#if defined(__SSE2__)
  __m128 p = _mm_setzero_ps();
  __m128 q = _mm_set1_ps(2.0f);
  __m128 g = _mm_set1_ps(0.5f);
  // The sign bit of p.
  __m128 pSigns = _mm_setzero_ps();
#endif

  CPreparedPairBlend() = default;
  explicit CPreparedPairBlend(CPairBlend const& blend) { Prepare(blend); }
  void Prepare(CPairBlend const& blend)
  {
    factors = blend;
    mixes = Blend::Mixes(blend.p);
#if defined(__SSE2__)
    p = _mm_set1_ps(blend.p);
    q = _mm_set1_ps(blend.q);
    g = _mm_set1_ps(blend.g);
    pSigns = _mm_and_ps(p, _mm_set1_ps(-0.0f));
#endif
  }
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
// RestartNonFiniteHistories of each chain of a packed pair.
void RestartNonFiniteHistories(CPackedChainPair& packed);
// Writes the packed state back into the chains' histories.
void UnpackChainPairHistory(CPackedChainPair const& packed, CEqualiserChain const& first,
                            CEqualiserChain const& second);

// Up to this many samples a chain or a packed pair runs on its coefficients and histories where
// they lie: a short block copies nothing in or out that it does not use.
constexpr std::int32_t kShortBlock = 4;

// The static road, on the road that runs (EqualiserRoads.h). Inputs are read no later than the
// outputs of the same samples are written, so every kernel may run in place.
inline void ProcessEqualiserChain(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n)
{
  EqualiserKernels().chain(chain, samples, n);
}
void ProcessEqualiserChainPair(CEqualiserChain const& first, CStridedSamples const& firstSamples,
                               CEqualiserChain const& second, CStridedSamples const& secondSamples, std::int32_t n,
                               CPairBlend const* blend = nullptr);
void ProcessPackedChainPair(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                            CStridedSamples const& secondSamples, std::int32_t n, CPairBlend const* blend = nullptr);
// A block of one sample or frame, its samples in registers.
inline float ProcessEqualiserChainFrame(CEqualiserChain const& chain, float input)
{
  return EqualiserKernels().chainFrame(chain, input);
}
inline CPairFrame ProcessPackedChainPairFrame(CPackedChainPair& packed, float first, float second,
                                              CPreparedPairBlend const& blend)
{
  return EqualiserKernels().packedPairFrame(packed, first, second, blend);
}
// The same with the blend prepared once for many blocks.
inline void ProcessPackedChainPair(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                                   CStridedSamples const& secondSamples, std::int32_t n,
                                   CPreparedPairBlend const& blend)
{
  EqualiserKernels().packedPair(packed, firstSamples, secondSamples, n, &blend);
}

// The ramped road runs a chunk of samples at a time, its coefficients planned first: planning
// has no recurrence through the signal, so the coefficient updates of many samples overlap, and
// the samples then run with only the sections' recurrences left.
constexpr std::int32_t kRampChunk = 64;
// A plan holds one channel (one lane) or two side by side (the lanes of SSE2 registers).
constexpr std::int32_t kRampLanes = 2;
// Element (k + 1) * lanes + lane of a plan row belongs to sample k of that lane; element `lane`
// (slot 0) to what the lane has before the chunk. One element more lets a pass run in pairs.
constexpr std::int32_t kRampElements = (kRampChunk + 1) * kRampLanes + 1;

// One band's values across a chunk: omega (clamped to the band's range), then h and A of a peak
// or g of a shelf (in `h`); sine and cosine are the planning's own.
struct CRampBandValues
{
  alignas(32) double omega[kRampElements];
  alignas(32) double h[kRampElements];
  alignas(32) double amplitude[kRampElements];
  alignas(32) double sine[kRampElements];
  alignas(32) double cosine[kRampElements];
};

// One section's coefficients across a chunk (those each sample ends with, those in use before the
// chunk in slot 0) and the carry's terms that depend on them alone (TRampCoefficients): the
// masks have all bits set or clear.
struct CRampSectionPlan
{
  alignas(32) double b0[kRampElements];
  alignas(32) double b1[kRampElements];
  alignas(32) double b2[kRampElements];
  alignas(32) double f1[kRampElements];
  alignas(32) double f2[kRampElements];
  alignas(32) double denominator[kRampElements];
  alignas(32) double inverse[kRampElements];
  alignas(32) double qFactor[kRampElements];
  alignas(32) std::uint64_t complexPoles[kRampElements];
  alignas(32) std::uint64_t rescalable[kRampElements];

  CBiquadCoefficients At(std::int32_t element) const
  {
    return CBiquadCoefficients{b0[element], b1[element], b2[element], f1[element], f2[element]};
  }
  // The coefficients and their carry terms.
  void Set(std::int32_t element, CBiquadCoefficients const& c)
  {
    b0[element] = c.b0;
    b1[element] = c.b1;
    b2[element] = c.b2;
    f1[element] = c.f1;
    f2[element] = c.f2;
    DeriveTerms(element);
  }
  void Copy(std::int32_t to, std::int32_t from) { Copy(to, *this, from); }
  void Copy(std::int32_t to, CRampSectionPlan const& other, std::int32_t from)
  {
    b0[to] = other.b0[from];
    b1[to] = other.b1[from];
    b2[to] = other.b2[from];
    f1[to] = other.f1[from];
    f2[to] = other.f2[from];
    denominator[to] = other.denominator[from];
    inverse[to] = other.inverse[from];
    qFactor[to] = other.qFactor[from];
    complexPoles[to] = other.complexPoles[from];
    rescalable[to] = other.rescalable[from];
  }
  // The carry terms of an element from its coefficients, as the carry works them out.
  void DeriveTerms(std::int32_t element)
  {
    const TRampCoefficients<double, bool> t = RampCoefficientsOf<TScalarRampArithmetic<false>>(At(element));
    denominator[element] = t.denominator;
    inverse[element] = t.inverse;
    qFactor[element] = t.qFactor;
    complexPoles[element] = t.complexPoles ? ~std::uint64_t(0) : 0;
    rescalable[element] = t.rescalable ? ~std::uint64_t(0) : 0;
  }
  TRampCoefficients<double, bool> TermsAt(std::int32_t e) const
  {
    return TRampCoefficients<double, bool>{b0[e],
                                           b1[e],
                                           b2[e],
                                           f1[e],
                                           f2[e],
                                           denominator[e],
                                           inverse[e],
                                           qFactor[e],
                                           complexPoles[e] != 0,
                                           rescalable[e] != 0};
  }
};

// One chunk of the ramp of one channel or of two side by side: the gain factor each sample of each
// lane is multiplied by, each section's plan and its band values, and whether the section moves
// in any lane in this block (a section that holds still in every lane needs no history carry).
struct CRampPlan
{
  float gain[kRampLanes][kRampChunk];
  CRampSectionPlan sections[kEqualiserSections];
  CRampBandValues values[kEqualiserSections];
  bool moving[kEqualiserSections] = {};
};

// The coefficients of samples 0 to count - 1 of every lane from the band values (omega clamped
// to the band's range, then h and A of a peak or g of a shelf), two elements at a time in SSE2
// lanes, each exactly as RampSinCos and the section formulas give them for one sample, with
// their carry terms.
void PlanPeakCoefficients(CRampBandValues& values, std::int32_t lanes, std::int32_t count, CRampSectionPlan& plan);
void PlanShelfCoefficients(bool high, CRampBandValues& values, std::int32_t lanes, std::int32_t count,
                           CRampSectionPlan& plan);

// Which formulas a section's coefficients follow.
enum class ERampBand : std::uint8_t
{
  kPeak,
  kLowShelf,
  kHighShelf
};

// The coefficients of the moving sections of `plan` (samples 0 to count - 1 of `lanes` lanes)
// from its band values, as PlanPeakCoefficients and PlanShelfCoefficients give them.
struct CRampPlanning
{
  CRampPlan* plan = nullptr;
  std::int32_t lanes = 1;
  std::int32_t count = 0;
  ERampBand bands[kEqualiserSections] = {ERampBand::kPeak, ERampBand::kLowShelf, ERampBand::kHighShelf};
};
void PlanRampCoefficients(CRampPlanning const& planning);

// One channel's chain under a ramp: each section's coefficients in use and its history.
struct CRampedChain
{
  CBiquadCoefficients* coefficients[kEqualiserSections] = {};
  CBiquadHistory* history[kEqualiserSections] = {};
};

// Runs `count` samples of a one-lane plan: the gain, then for each section its step with the
// coefficients in use, the change to the planned ones and CarryRampHistory, as the sections' own
// block loops do; the chain's coefficients and histories are left where the chunk ends. Inputs
// are read no later than the outputs of the same samples are written, so the run may be in place.
// With `planning`, the run also plans those coefficients (of another plan, the next chunk's)
// while its samples wait on the sections' recurrences.
void RunRampedChain(CRampedChain const& chain, CRampPlan const& plan, CStridedSamples const& samples,
                    std::int32_t count, CRampPlanning const* planning = nullptr);
// Two channels of a two-lane plan side by side in the lanes of registers, bit-identical to
// RunRampedChain on each; inputs are read before outputs are written at each sample.
void RunRampedChainPair(CRampedChain const& first, CStridedSamples const& firstSamples, CRampedChain const& second,
                        CStridedSamples const& secondSamples, CRampPlan const& plan, std::int32_t count);

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
