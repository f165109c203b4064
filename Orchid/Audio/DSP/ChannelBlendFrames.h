// The blend of ChannelBlend.h over runs of frames, four at a time in the lanes of SSE2 registers
// where the streams allow it, with the bits of the one-frame formulas: each frame's factors are
// p = 1 + m, q = 1 - m, g = 1 / (m m + 1) of its own m (or of one m for every frame).
#pragma once

#include "Orchid/Audio/DSP/ChannelBlend.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <type_traits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Blend {

// Whether writing the outputs of four frames after reading their inputs gives what frame by frame
// gives: the outputs lie where the inputs of the same frames do, or apart from every input.
inline bool MayRunFourFrames(float const* a, float const* b, float const* x, float const* y, std::ptrdiff_t sa,
                             std::ptrdiff_t sb, std::ptrdiff_t sx, std::ptrdiff_t sy, std::int32_t n)
{
  if (n < 4)
    return false;
  if (x == a && sx == sa && y == b && sy == sb)
    return true;
  auto span = [n](float const* p, std::ptrdiff_t s, std::uintptr_t* lo, std::uintptr_t* hi) {
    const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(p + (n - 1) * s);
    *lo = std::min(first, last);
    *hi = std::max(first, last) + sizeof(float);
  };
  std::uintptr_t lo[4], hi[4];
  span(a, sa, &lo[0], &hi[0]);
  span(b, sb, &lo[1], &hi[1]);
  span(x, sx, &lo[2], &hi[2]);
  span(y, sy, &lo[3], &hi[3]);
  for (int out = 2; out < 4; ++out)
    for (int in = 0; in < 2; ++in)
      if (lo[out] < hi[in] && lo[in] < hi[out])
        return false;
  return true;
}

#if defined(__SSE2__)

inline __m128 LoadFrames(float const* p, std::ptrdiff_t s)
{
  if (s == 1)
    return _mm_loadu_ps(p);
  return _mm_set_ps(p[3 * s], p[2 * s], p[s], p[0]);
}

inline void StoreFrames(float* p, std::ptrdiff_t s, __m128 v)
{
  if (s == 1) {
    _mm_storeu_ps(p, v);
    return;
  }
  alignas(16) float lanes[4];
  _mm_store_ps(lanes, v);
  p[0] = lanes[0];
  p[s] = lanes[1];
  p[2 * s] = lanes[2];
  p[3 * s] = lanes[3];
}

// Four frames of a pair of streams, the second channel's samples just after the first's (one
// interleaved buffer, kInterleaved) or anywhere.
template <bool kInterleaved>
inline void LoadPairFrames(float const* a, float const* b, std::ptrdiff_t sa, std::ptrdiff_t sb, __m128* first,
                           __m128* second)
{
  if (kInterleaved) {
    const __m128 low = _mm_loadu_ps(a);
    const __m128 high = _mm_loadu_ps(a + 4);
    *first = _mm_shuffle_ps(low, high, _MM_SHUFFLE(2, 0, 2, 0));
    *second = _mm_shuffle_ps(low, high, _MM_SHUFFLE(3, 1, 3, 1));
    return;
  }
  *first = LoadFrames(a, sa);
  *second = LoadFrames(b, sb);
}

template <bool kInterleaved>
inline void StorePairFrames(float* x, float* y, std::ptrdiff_t sx, std::ptrdiff_t sy, __m128 first, __m128 second)
{
  if (kInterleaved) {
    _mm_storeu_ps(x, _mm_unpacklo_ps(first, second));
    _mm_storeu_ps(x + 4, _mm_unpackhi_ps(first, second));
    return;
  }
  StoreFrames(x, sx, first);
  StoreFrames(y, sy, second);
}

inline bool IsInterleavedPair(float const* a, float const* b, std::ptrdiff_t sa, std::ptrdiff_t sb)
{
  return b == a + 1 && sa == 2 && sb == 2;
}

// The frames 0 to n / 4 * 4 - 1 of ForwardOfFiniteFrames; returns whether every input was finite.
template <bool kSteady, bool kInterleavedIn, bool kInterleavedOut>
inline bool ForwardOfFiniteLanes(float const* m, float const* a, float const* b, float* x, float* y, std::ptrdiff_t sa,
                                 std::ptrdiff_t sb, std::ptrdiff_t sx, std::ptrdiff_t sy, std::int32_t n)
{
  const __m128 one = _mm_set1_ps(1.0f);
  const __m128 half = _mm_set1_ps(0.5f);
  __m128 checks = _mm_setzero_ps();
  for (std::int32_t i = 0; i + 4 <= n; i += 4) {
    const __m128 f = kSteady ? _mm_set1_ps(m[0]) : _mm_loadu_ps(m + i);
    const __m128 p = _mm_add_ps(one, f);
    const __m128 q = _mm_sub_ps(one, f);
    __m128 v0, v1;
    LoadPairFrames<kInterleavedIn>(a + i * sa, b + i * sb, sa, sb, &v0, &v1);
    checks = _mm_add_ps(checks, _mm_add_ps(_mm_sub_ps(v0, v0), _mm_sub_ps(v1, v1)));
    StorePairFrames<kInterleavedOut>(x + i * sx, y + i * sy, sx, sy,
                                     _mm_mul_ps(_mm_add_ps(_mm_mul_ps(p, v1), _mm_mul_ps(q, v0)), half),
                                     _mm_mul_ps(_mm_sub_ps(_mm_mul_ps(q, v1), _mm_mul_ps(p, v0)), half));
  }
  // A lane that is not zero (NaN) keeps the sum from being zero.
  return _mm_movemask_ps(_mm_cmpeq_ps(checks, _mm_setzero_ps())) == 15;
}

// The frames 0 to n / 4 * 4 - 1 of InverseCheckedFrames.
template <bool kSteady, bool kInterleavedIn, bool kInterleavedOut>
inline void InverseCheckedLanes(float const* m, float const* a, float const* b, float* x, float* y, std::ptrdiff_t sa,
                                std::ptrdiff_t sb, std::ptrdiff_t sx, std::ptrdiff_t sy, std::int32_t n)
{
  const __m128 one = _mm_set1_ps(1.0f);
  for (std::int32_t i = 0; i + 4 <= n; i += 4) {
    const __m128 f = kSteady ? _mm_set1_ps(m[0]) : _mm_loadu_ps(m + i);
    const __m128 p = _mm_add_ps(one, f);
    const __m128 q = _mm_sub_ps(one, f);
    const __m128 g = _mm_div_ps(one, _mm_add_ps(_mm_mul_ps(f, f), one));
    __m128 u, v;
    LoadPairFrames<kInterleavedIn>(a + i * sa, b + i * sb, sa, sb, &u, &v);
    const __m128 first = _mm_mul_ps(g, _mm_sub_ps(_mm_mul_ps(q, u), _mm_mul_ps(p, v)));
    const __m128 second = _mm_mul_ps(g, _mm_add_ps(_mm_mul_ps(p, u), _mm_mul_ps(q, v)));
    const __m128 sum = _mm_add_ps(first, second);
    if (_mm_movemask_ps(_mm_cmpeq_ps(_mm_sub_ps(sum, sum), _mm_setzero_ps())) == 15) {
      StorePairFrames<kInterleavedOut>(x + i * sx, y + i * sy, sx, sy, first, second);
      continue;
    }
    // Frame by frame where an output is not finite, from the samples read.
    alignas(16) float us[4], vs[4];
    _mm_store_ps(us, u);
    _mm_store_ps(vs, v);
    for (int k = 0; k < 4; ++k) {
      const float fk = kSteady ? m[0] : m[i + k];
      InverseChecked(1.0f + fk, 1.0f - fk, 1.0f / (fk * fk + 1.0f), us[k], vs[k], x[(i + k) * sx], y[(i + k) * sy]);
    }
  }
}

// Each of the above on the layout of its streams.
template <bool kSteady, bool kInverse>
inline bool RunLanes(float const* m, float const* a, float const* b, float* x, float* y, std::ptrdiff_t sa,
                     std::ptrdiff_t sb, std::ptrdiff_t sx, std::ptrdiff_t sy, std::int32_t n)
{
  const bool in = IsInterleavedPair(a, b, sa, sb);
  const bool out = IsInterleavedPair(x, y, sx, sy);
  auto run = [&](auto interleavedIn, auto interleavedOut) {
    constexpr bool kIn = decltype(interleavedIn)::value;
    constexpr bool kOut = decltype(interleavedOut)::value;
    if (kInverse) {
      InverseCheckedLanes<kSteady, kIn, kOut>(m, a, b, x, y, sa, sb, sx, sy, n);
      return true;
    }
    return ForwardOfFiniteLanes<kSteady, kIn, kOut>(m, a, b, x, y, sa, sb, sx, sy, n);
  };
  const std::integral_constant<bool, true> yes;
  const std::integral_constant<bool, false> no;
  if (in && out)
    return run(yes, yes);
  if (in)
    return run(yes, no);
  if (out)
    return run(no, yes);
  return run(no, no);
}

#endif

// ForwardOfFinite of frames 0 to n - 1 (factor m[i], or m[0] for all with kSteady); returns
// whether every input was finite.
template <bool kSteady>
inline bool ForwardOfFiniteFrames(float const* m, float const* a, float const* b, float* x, float* y, std::ptrdiff_t sa,
                                  std::ptrdiff_t sb, std::ptrdiff_t sx, std::ptrdiff_t sy, std::int32_t n)
{
  std::int32_t i = 0;
  float check = 0.0f;
#if defined(__SSE2__)
  if (MayRunFourFrames(a, b, x, y, sa, sb, sx, sy, n)) {
    if (!RunLanes<kSteady, false>(m, a, b, x, y, sa, sb, sx, sy, n))
      check = 1.0f;
    i = n / 4 * 4;
  }
#endif
  for (; i < n; ++i) {
    const float f = kSteady ? m[0] : m[i];
    const float v0 = a[i * sa];
    const float v1 = b[i * sb];
    check += (v0 - v0) + (v1 - v1);
    ForwardOfFinite(1.0f + f, 1.0f - f, v0, v1, x[i * sx], y[i * sy]);
  }
  return check == 0.0f;
}

// InverseChecked of frames 0 to n - 1, their factors as ForwardOfFiniteFrames takes them.
template <bool kSteady>
inline void InverseCheckedFrames(float const* m, float const* a, float const* b, float* x, float* y, std::ptrdiff_t sa,
                                 std::ptrdiff_t sb, std::ptrdiff_t sx, std::ptrdiff_t sy, std::int32_t n)
{
  std::int32_t i = 0;
#if defined(__SSE2__)
  if (MayRunFourFrames(a, b, x, y, sa, sb, sx, sy, n)) {
    RunLanes<kSteady, true>(m, a, b, x, y, sa, sb, sx, sy, n);
    i = n / 4 * 4;
  }
#endif
  for (; i < n; ++i) {
    const float f = kSteady ? m[0] : m[i];
    InverseChecked(1.0f + f, 1.0f - f, 1.0f / (f * f + 1.0f), a[i * sa], b[i * sb], x[i * sx], y[i * sy]);
  }
}

}  // namespace Blend
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
