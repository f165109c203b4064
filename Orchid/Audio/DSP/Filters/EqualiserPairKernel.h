// The packed pair's sample step in the lanes of SSE2 registers, inline, for the callers whose
// short blocks are mostly the fixed cost of a call.
#pragma once

#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

#if defined(__SSE2__)

namespace Detail {

// BiquadStep on both lanes: returns the output rounded to float and back, the float in `rounded`.
ORCHID_KERNEL_INLINE __m128d PairStep(__m128d b0, __m128d b1, __m128d b2, __m128d f1, __m128d f2, __m128d& x1,
                                      __m128d& x2, __m128d& y1, __m128d& y2, __m128d x, __m128* rounded)
{
  __m128d y = _mm_mul_pd(f2, y2);
  y = _mm_add_pd(y, _mm_mul_pd(f1, y1));
  y = _mm_add_pd(y, _mm_mul_pd(b1, x1));
  y = _mm_add_pd(y, _mm_mul_pd(b0, x));
  y = _mm_add_pd(y, _mm_mul_pd(b2, x2));
  // Outputs that round to a zero or subnormal float become exact zeros, state included.
  const __m128d magnitude = _mm_and_pd(y, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFLL)));
  y = _mm_andnot_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(kFloatNormalRoundingBound)), y);
  x2 = x1;
  x1 = x;
  y2 = y1;
  y1 = y;
  *rounded = _mm_cvtpd_ps(y);
  return _mm_cvtps_pd(*rounded);
}

// RunPair sample by sample on the packed pair where it lies, for short blocks.
template <bool blended>
ORCHID_KERNEL_INLINE void RunPackedInPlace(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                                           CStridedSamples const& secondSamples, std::int32_t n,
                                           CPairBlend const& blendFactors)
{
  const CPairBlend blend = blendFactors;
  const float gainA = packed.gain[0];
  const float gainB = packed.gain[1];
  for (std::int32_t i = 0; i < n; ++i) {
    float a = firstSamples.input[i * firstSamples.inputStride];
    float b = secondSamples.input[i * secondSamples.inputStride];
    if (blended)
      blend.Forward(a, b);
    a = a * gainA;
    b = b * gainB;
    __m128d x = _mm_cvtps_pd(_mm_set_ps(0.0f, 0.0f, b, a));
    __m128 rounded = _mm_setzero_ps();
    for (int s = 0; s < kEqualiserSections; ++s) {
      double* l = &packed.lanes[s][0][0];
      __m128d x1 = _mm_load_pd(l + 10);
      __m128d x2 = _mm_load_pd(l + 12);
      __m128d y1 = _mm_load_pd(l + 14);
      __m128d y2 = _mm_load_pd(l + 16);
      x = PairStep(_mm_load_pd(l), _mm_load_pd(l + 2), _mm_load_pd(l + 4), _mm_load_pd(l + 6), _mm_load_pd(l + 8), x1,
                   x2, y1, y2, x, &rounded);
      _mm_store_pd(l + 10, x1);
      _mm_store_pd(l + 12, x2);
      _mm_store_pd(l + 14, y1);
      _mm_store_pd(l + 16, y2);
    }
    float resultA = _mm_cvtss_f32(rounded);
    float resultB = _mm_cvtss_f32(_mm_shuffle_ps(rounded, rounded, _MM_SHUFFLE(1, 1, 1, 1)));
    if (blended)
      blend.Inverse(resultA, resultB);
    firstSamples.output[i * firstSamples.outputStride] = resultA;
    secondSamples.output[i * secondSamples.outputStride] = resultB;
  }
}

}  // namespace Detail

#endif

// ProcessPackedChainPair, with blocks of up to kShortBlock samples run inline.
ORCHID_KERNEL_INLINE void ProcessPackedChainPairInline(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                                                       CStridedSamples const& secondSamples, std::int32_t n,
                                                       CPairBlend const& blend)
{
#if defined(__SSE2__)
  if (n <= kShortBlock) {
    Detail::RunPackedInPlace<true>(packed, firstSamples, secondSamples, n, blend);
    return;
  }
#endif
  ProcessPackedChainPair(packed, firstSamples, secondSamples, n, &blend);
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
