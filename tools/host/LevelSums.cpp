#include "LevelSums.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace HalyardHost {

namespace {

// Partials 0 to 15 of one or two channels in the stated order: lanes l of four, then the lanes of
// each channel, into `total` (mono: lanes 0 and 2, then 1 and 3, then the two).
void CombinePartials(double const* lanes, std::size_t channels, double* total)
{
  total[0] = lanes[0] + lanes[2];
  total[1] = lanes[1] + lanes[3];
  if (channels == 1)
    total[0] += total[1];
}

// Four partial sums of one channel among several over its frames in turn (frame f adds to
// partial f % 4; the frames past the last whole four add to the first).
void SumSquaresCheckedFrames(float const* interleaved, std::size_t channels, std::size_t count, double* sums,
                             std::int64_t* nonFinite)
{
  for (std::size_t c = 0; c < channels; ++c) {
    float const* x = interleaved + c;
    double s0 = 0.0, s1 = 0.0, s2 = 0.0, s3 = 0.0;
    std::int64_t bad = 0;
    auto one = [&](float v, double& sum) {
      if (std::isfinite(v))
        sum += static_cast<double>(v) * v;
      else
        ++bad;
    };
    std::size_t f = 0;
    for (; f + 4 <= count; f += 4) {
      const double a = x[f * channels], b = x[(f + 1) * channels], d = x[(f + 2) * channels], e = x[(f + 3) * channels];
      if (std::isfinite(a + b + d + e)) {
        s0 += a * a;
        s1 += b * b;
        s2 += d * d;
        s3 += e * e;
      } else {
        one(static_cast<float>(a), s0);
        one(static_cast<float>(b), s1);
        one(static_cast<float>(d), s2);
        one(static_cast<float>(e), s3);
      }
    }
    for (; f < count; ++f)
      one(x[f * channels], s0);
    sums[c] += (s0 + s1) + (s2 + s3);
    nonFinite[c] += bad;
  }
}

#if defined(__SSE2__)
// Two lanes at a time, the partials in eight registers (partials 2r and 2r + 1 in register r),
// with no test per sample: only a sample that is not finite can make a sum that is not (squares of
// floats and their sums stay far below the largest double).
bool SumSquaresFiniteSse2(float const* x, std::size_t channels, std::size_t count, double* sums)
{
  const std::size_t n = count * channels;
  __m128d r[8];
  for (__m128d& v : r)
    v = _mm_setzero_pd();
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    for (int q = 0; q < 4; ++q) {
      const __m128 four = _mm_loadu_ps(x + i + 4 * q);
      const __m128d low = _mm_cvtps_pd(four), high = _mm_cvtps_pd(_mm_movehl_ps(four, four));
      r[2 * q] = _mm_add_pd(r[2 * q], _mm_mul_pd(low, low));
      r[2 * q + 1] = _mm_add_pd(r[2 * q + 1], _mm_mul_pd(high, high));
    }
  }
  double lanes[4];
  _mm_storeu_pd(lanes, _mm_add_pd(_mm_add_pd(r[0], r[2]), _mm_add_pd(r[4], r[6])));
  _mm_storeu_pd(lanes + 2, _mm_add_pd(_mm_add_pd(r[1], r[3]), _mm_add_pd(r[5], r[7])));
  double total[2];
  CombinePartials(lanes, channels, total);
  for (; i < n; ++i) {
    const double v = x[i];
    total[i % channels] += v * v;
  }
  for (std::size_t c = 0; c < channels; ++c)
    if (!std::isfinite(total[c]))
      return false;
  for (std::size_t c = 0; c < channels; ++c)
    sums[c] += total[c];
  return true;
}
#endif

#if defined(__x86_64__)
// The same four lanes at a time, the partials in four registers (4r to 4r + 3 in register r):
// multiplies and adds as the other roads make them, so that every road gives the same bits.
__attribute__((target("avx2"))) bool SumSquaresFiniteAvx2(float const* x, std::size_t channels, std::size_t count,
                                                          double* sums)
{
  const std::size_t n = count * channels;
  __m256d a = _mm256_setzero_pd(), b = _mm256_setzero_pd(), c = _mm256_setzero_pd(), d = _mm256_setzero_pd();
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16) {
    const __m256d v0 = _mm256_cvtps_pd(_mm_loadu_ps(x + i)), v1 = _mm256_cvtps_pd(_mm_loadu_ps(x + i + 4));
    const __m256d v2 = _mm256_cvtps_pd(_mm_loadu_ps(x + i + 8)), v3 = _mm256_cvtps_pd(_mm_loadu_ps(x + i + 12));
    a = _mm256_add_pd(a, _mm256_mul_pd(v0, v0));
    b = _mm256_add_pd(b, _mm256_mul_pd(v1, v1));
    c = _mm256_add_pd(c, _mm256_mul_pd(v2, v2));
    d = _mm256_add_pd(d, _mm256_mul_pd(v3, v3));
  }
  double lanes[4];
  _mm256_storeu_pd(lanes, _mm256_add_pd(_mm256_add_pd(a, b), _mm256_add_pd(c, d)));
  double total[2];
  CombinePartials(lanes, channels, total);
  for (; i < n; ++i) {
    const double v = x[i];
    total[i % channels] += v * v;
  }
  for (std::size_t ch = 0; ch < channels; ++ch)
    if (!std::isfinite(total[ch]))
      return false;
  for (std::size_t ch = 0; ch < channels; ++ch)
    sums[ch] += total[ch];
  return true;
}
#endif

}  // namespace

void SumSquaresChecked(float const* interleaved, std::size_t channels, std::size_t count, double* sums,
                       std::int64_t* nonFinite)
{
  if (channels != 1 && channels != 2) {
    SumSquaresCheckedFrames(interleaved, channels, count, sums, nonFinite);
    return;
  }
  const std::size_t n = count * channels;
  double partials[16] = {};
  std::size_t i = 0;
  for (; i + 16 <= n; i += 16)
    for (std::size_t k = 0; k < 16; ++k) {
      const float v = interleaved[i + k];
      if (std::isfinite(v))
        partials[k] += static_cast<double>(v) * v;
      else
        ++nonFinite[k % channels];
    }
  double lanes[4];
  for (std::size_t l = 0; l < 4; ++l)
    lanes[l] = (partials[l] + partials[4 + l]) + (partials[8 + l] + partials[12 + l]);
  double total[2];
  CombinePartials(lanes, channels, total);
  for (; i < n; ++i) {
    const float v = interleaved[i];
    if (std::isfinite(v))
      total[i % channels] += static_cast<double>(v) * v;
    else
      ++nonFinite[i % channels];
  }
  for (std::size_t c = 0; c < channels; ++c)
    sums[c] += total[c];
}

bool CanRunLevelRoad(ELevelRoad road)
{
  switch (road) {
  case ELevelRoad::kPortable: return true;
#if defined(__SSE2__)
  case ELevelRoad::kSse2: return true;
#endif
#if defined(__x86_64__)
  case ELevelRoad::kAvx2: return __builtin_cpu_supports("avx2");
#endif
  default: return false;
  }
}

ELevelRoad LevelRoad()
{
  static const ELevelRoad road = CanRunLevelRoad(ELevelRoad::kAvx2)   ? ELevelRoad::kAvx2
                                 : CanRunLevelRoad(ELevelRoad::kSse2) ? ELevelRoad::kSse2
                                                                      : ELevelRoad::kPortable;
  return road;
}

bool SumSquaresFinite(ELevelRoad road, void const* samples, std::size_t channels, std::size_t count, double* sums)
{
  if (channels != 1 && channels != 2)
    return false;
  float const* x = static_cast<float const*>(samples);
  switch (road) {
#if defined(__x86_64__)
  case ELevelRoad::kAvx2: return SumSquaresFiniteAvx2(x, channels, count, sums);
#endif
#if defined(__SSE2__)
  case ELevelRoad::kSse2: return SumSquaresFiniteSse2(x, channels, count, sums);
#endif
  default: return false;
  }
}

}  // namespace HalyardHost
