// The blend around a pair of chains in the lanes of SSE2 registers, inline, for the static
// road's kernels (EqualiserStaticKernels.h).
#pragma once

#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

// Which arithmetic the blend around a pair takes: none, the one of p = 0, which keeps the
// channels apart, or the one that mixes them (ChannelBlend.h).
enum class EPairBlend
{
  kNone,
  kSeparate,
  kMixing
};

inline EPairBlend PairBlendOf(CPairBlend const* blend)
{
  if (blend == nullptr)
    return EPairBlend::kNone;
  return Blend::Mixes(blend->p) ? EPairBlend::kMixing : EPairBlend::kSeparate;
}

#if defined(__SSE2__)

namespace Detail {

// The sign bit in every lane, and in the lane whose product with p is subtracted: the second
// before the pair, the first after it.
ORCHID_KERNEL_INLINE __m128 SignLanes() { return _mm_set1_ps(-0.0f); }
ORCHID_KERNEL_INLINE __m128 ForwardSubtracted() { return _mm_set_ps(0.0f, 0.0f, -0.0f, 0.0f); }
ORCHID_KERNEL_INLINE __m128 InverseSubtracted() { return _mm_set_ps(0.0f, 0.0f, 0.0f, -0.0f); }

ORCHID_KERNEL_INLINE __m128 SwapLanes(__m128 x) { return _mm_shuffle_ps(x, x, _MM_SHUFFLE(3, 2, 0, 1)); }

// All bits set in the lanes that are finite.
ORCHID_KERNEL_INLINE __m128 FiniteLanes(__m128 x) { return _mm_cmpeq_ps(_mm_sub_ps(x, x), _mm_setzero_ps()); }

// Whether a lane of the first two is not finite, by FiniteLanes; nearly never, so that the work
// it asks for is kept off the road of every frame.
ORCHID_KERNEL_INLINE bool AnyNotFinite(__m128 finite)
{
#if defined(__GNUC__)
  return __builtin_expect((_mm_movemask_ps(finite) & 3) != 3, 0);
#else
  return (_mm_movemask_ps(finite) & 3) != 3;
#endif
}

// p * Blend::Share(x) for a zero p: the zero of the sign that p and x give.
ORCHID_KERNEL_INLINE __m128 ZeroProductLanes(__m128 x, CPreparedPairBlend const& blend)
{
  return _mm_xor_ps(_mm_and_ps(x, SignLanes()), blend.pSigns);
}

// Blend::Forward on the lanes: (in0, in1) to (a, b); `finite` gets FiniteLanes of the inputs
// (mixing only).
template <EPairBlend kind>
ORCHID_KERNEL_INLINE __m128 ForwardLanes(CPreparedPairBlend const& blend, __m128 in, __m128* finite)
{
  __m128 own = in;
  __m128 cross;
  if (kind == EPairBlend::kMixing) {
    *finite = FiniteLanes(in);
    // Blend::Share: a lane that is not finite becomes the zero of its sign.
    if (AnyNotFinite(*finite))
      own = _mm_and_ps(in, _mm_or_ps(*finite, SignLanes()));
    cross = _mm_mul_ps(blend.p, SwapLanes(own));
  } else {
    cross = ZeroProductLanes(SwapLanes(in), blend);
  }
  cross = _mm_xor_ps(cross, ForwardSubtracted());
  return _mm_mul_ps(_mm_add_ps(cross, _mm_mul_ps(blend.q, own)), _mm_set1_ps(0.5f));
}

// Blend::Inverse on the lanes, (a, b) back to (out0, out1), with Blend::TakeBack of the frame's
// inputs.
template <EPairBlend kind>
ORCHID_KERNEL_INLINE __m128 InverseLanes(CPreparedPairBlend const& blend, __m128 u, __m128 in, __m128 finite)
{
  __m128 cross =
      kind == EPairBlend::kMixing ? _mm_mul_ps(blend.p, SwapLanes(u)) : ZeroProductLanes(SwapLanes(u), blend);
  cross = _mm_xor_ps(cross, InverseSubtracted());
  __m128 out = _mm_mul_ps(blend.g, _mm_add_ps(_mm_mul_ps(blend.q, u), cross));
  if (kind == EPairBlend::kMixing && AnyNotFinite(finite))
    out = _mm_or_ps(_mm_and_ps(finite, out), _mm_andnot_ps(finite, in));
  return out;
}

// One frame of a pair: the inputs (lane 0 the first channel) blended and multiplied by the gains,
// widened to double.
template <EPairBlend kind>
ORCHID_KERNEL_INLINE __m128d PairInput(CPreparedPairBlend const& blend, __m128 gains, __m128 in, __m128* finite)
{
  const __m128 blended = kind == EPairBlend::kNone ? in : ForwardLanes<kind>(blend, in, finite);
  return _mm_cvtps_pd(_mm_mul_ps(blended, gains));
}

// The frame's outputs from the rounded outputs of the last sections.
template <EPairBlend kind>
ORCHID_KERNEL_INLINE void PairOutput(CPreparedPairBlend const& blend, __m128 rounded, __m128 in, __m128 finite,
                                     float* first, float* second)
{
  const __m128 out = kind == EPairBlend::kNone ? rounded : InverseLanes<kind>(blend, rounded, in, finite);
  *first = _mm_cvtss_f32(out);
  *second = _mm_cvtss_f32(_mm_shuffle_ps(out, out, _MM_SHUFFLE(1, 1, 1, 1)));
}

// Whether the first two lanes are finite.
ORCHID_KERNEL_INLINE bool AreFinite(__m128 x) { return !AnyNotFinite(FiniteLanes(x)); }

}  // namespace Detail

#endif

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
