// The AVX2 road of the static kernels: the same kernels in the VEX encoding, every sum of a
// section's step a fused multiply-add. Only this file's own functions are compiled for AVX2 and
// FMA: the headers it shares with the rest of the library come before the target options, so
// that no copy of their inline functions here can take the place of the plain ones.
#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"
#include "Orchid/Audio/DSP/Filters/EqualiserPairKernel.h"
#include "Orchid/Audio/DSP/Filters/EqualiserRoads.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

#if ORCHID_EQUALISER_AVX2_ROAD

#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2,fma")

#include "Orchid/Audio/DSP/Filters/EqualiserStaticKernels.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

namespace {

struct CFusedArithmetic
{
  static double Mul(double a, double b) { return a * b; }
  static double MulAdd(double a, double b, double c) { return __builtin_fma(a, b, c); }
  static double Flush(double y) { return _mm_cvtsd_f64(Flush(_mm_set_sd(y))); }
  static __m128d Mul(__m128d a, __m128d b) { return _mm_mul_pd(a, b); }
  static __m128d MulAdd(__m128d a, __m128d b, __m128d c) { return _mm_fmadd_pd(a, b, c); }
  static __m128d Flush(__m128d y)
  {
    const __m128d magnitude = _mm_and_pd(y, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFLL)));
    return _mm_andnot_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(kFloatNormalRoundingBound)), y);
  }
  static __m256d Mul(__m256d a, __m256d b) { return _mm256_mul_pd(a, b); }
  static __m256d MulAdd(__m256d a, __m256d b, __m256d c) { return _mm256_fmadd_pd(a, b, c); }
};

typedef CFusedArithmetic A;
using StaticKernels::TLanes;

// Four doubles, as __m256d without its attributes.
typedef double TLanes4 __attribute__((vector_size(32)));

ORCHID_KERNEL_INLINE __m256d Flush4(__m256d y)
{
  const __m256d magnitude = _mm256_and_pd(y, _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFFLL)));
  return _mm256_andnot_pd(_mm256_cmp_pd(magnitude, _mm256_set1_pd(kFloatNormalRoundingBound), _CMP_LT_OQ), y);
}

// Sections in the lanes of one register, skewed by kLaneSkew samples a lane: lane l works on
// sample j - kLaneSkew l at step j, on what lane l - 1 gave kLaneSkew steps before. Long enough
// for the conversions to float and back and the move between lanes to take no longer than the
// recurrence of the steps between.
constexpr std::int32_t kLaneSkew = 4;

// What the lanes gave at the last kLaneSkew steps, rounded to float, the oldest first; indexed by
// constants only, so that it stays in registers.
struct CRounded
{
  __m128 q[kLaneSkew];

  ORCHID_KERNEL_INLINE __m128 Oldest() const { return q[0]; }
  ORCHID_KERNEL_INLINE void Push(__m128 r)
  {
    for (int i = 0; i + 1 < kLaneSkew; ++i)
      q[i] = q[i + 1];
    q[kLaneSkew - 1] = r;
  }
};

struct CLanes4
{
  __m256d b0, b1, b2, f1, f2, p, x1, y1;
};

// Step of every lane; with kEdge only the lanes of `valid` (all bits set) take it, and `before`
// keeps what they had.
template <bool kEdge>
ORCHID_KERNEL_INLINE __m256d Step4(CLanes4& s, __m256d x, __m256d valid, CLanes4& before)
{
  const __m256d y = Flush4(_mm256_fmadd_pd(s.f1, s.y1, _mm256_fmadd_pd(s.b0, x, s.p)));
  const __m256d p = _mm256_fmadd_pd(s.f2, s.y1, _mm256_fmadd_pd(s.b1, x, _mm256_mul_pd(s.b2, s.x1)));
  if (kEdge) {
    before.x1 = _mm256_blendv_pd(before.x1, s.x1, valid);
    before.y1 = _mm256_blendv_pd(before.y1, s.y1, valid);
    s.p = _mm256_blendv_pd(s.p, p, valid);
    s.x1 = _mm256_blendv_pd(s.x1, x, valid);
    s.y1 = _mm256_blendv_pd(s.y1, y, valid);
  } else {
    s.p = p;
    s.x1 = x;
    s.y1 = y;
  }
  return y;
}

// Lane l from values[l] of each field.
ORCHID_KERNEL_INLINE CLanes4 LoadLanes4(CBiquadCoefficients const* const (&c)[4], CBiquadHistory const* const (&h)[4])
{
  CLanes4 s;
  s.b0 = _mm256_set_pd(c[3]->b0, c[2]->b0, c[1]->b0, c[0]->b0);
  s.b1 = _mm256_set_pd(c[3]->b1, c[2]->b1, c[1]->b1, c[0]->b1);
  s.b2 = _mm256_set_pd(c[3]->b2, c[2]->b2, c[1]->b2, c[0]->b2);
  s.f1 = _mm256_set_pd(c[3]->f1, c[2]->f1, c[1]->f1, c[0]->f1);
  s.f2 = _mm256_set_pd(c[3]->f2, c[2]->f2, c[1]->f2, c[0]->f2);
  s.x1 = _mm256_set_pd(h[3]->x1, h[2]->x1, h[1]->x1, h[0]->x1);
  s.y1 = _mm256_set_pd(h[3]->y1, h[2]->y1, h[1]->y1, h[0]->y1);
  const __m256d x2 = _mm256_set_pd(h[3]->x2, h[2]->x2, h[1]->x2, h[0]->x2);
  const __m256d y2 = _mm256_set_pd(h[3]->y2, h[2]->y2, h[1]->y2, h[0]->y2);
  s.p = StaticKernels::Partial<A, TLanes4>(s.b1, s.b2, s.f2, s.x1, x2, y2);
  return s;
}

ORCHID_KERNEL_INLINE CBiquadHistory LaneHistory(CLanes4 const& s, CLanes4 const& before, int lane)
{
  alignas(32) double x1[4], x2[4], y1[4], y2[4];
  _mm256_store_pd(x1, s.x1);
  _mm256_store_pd(x2, before.x1);
  _mm256_store_pd(y1, s.y1);
  _mm256_store_pd(y2, before.y1);
  return CBiquadHistory{x1[lane], x2[lane], y1[lane], y2[lane]};
}

// Lanes from -kLaneSkew l < n: all bits set where 0 <= j - kLaneSkew l < n.
ORCHID_KERNEL_INLINE __m256d ValidLanes(std::int32_t j, std::int32_t n, __m256d firsts)
{
  const __m256d at = _mm256_sub_pd(_mm256_set1_pd(j), firsts);
  return _mm256_and_pd(_mm256_cmp_pd(at, _mm256_setzero_pd(), _CMP_GE_OQ),
                       _mm256_cmp_pd(at, _mm256_set1_pd(n), _CMP_LT_OQ));
}

// One channel, its three sections in lanes 0 to 2 (lane 3 runs section 2 on silence, never
// stored). rounded[j % kLaneSkew] holds what the lanes gave at step j, rounded to float.
float RunChainLanes(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n)
{
  float const* in = samples.input;
  float* out = samples.output;
  const std::ptrdiff_t inStride = samples.inputStride;
  const std::ptrdiff_t outStride = samples.outputStride;
  const float gain = chain.gain;
  CBiquadCoefficients const* const c[4] = {chain.coefficients[0], chain.coefficients[1], chain.coefficients[2],
                                           chain.coefficients[2]};
  CBiquadHistory const* const h[4] = {chain.history[0], chain.history[1], chain.history[2], chain.history[2]};
  CLanes4 s = LoadLanes4(c, h);
  CLanes4 before = s;
  const __m256d firsts = _mm256_set_pd(2 * kLaneSkew, 2 * kLaneSkew, kLaneSkew, 0);
  const __m256d all = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  CRounded rounded{};
  // Lane 0 takes the next input, lane l what lane l - 1 gave kLaneSkew steps before; lane 3 zero.
  auto inputs = [&](std::int32_t j) {
    const __m128 first = _mm_set_ss(j < n ? in[j * inStride] * gain : 0.0f);
    const __m128 shifted = _mm_castsi128_ps(_mm_slli_si128(_mm_castps_si128(rounded.Oldest()), 4));
    return _mm256_cvtps_pd(_mm_insert_ps(shifted, first, 0x08));
  };
  std::int32_t j = 0;
  for (; j < 2 * kLaneSkew; ++j)
    rounded.Push(_mm256_cvtpd_ps(Step4<true>(s, inputs(j), ValidLanes(j, n, firsts), before)));
  auto inside = [&](std::int32_t at) {
    const __m128 r = _mm256_cvtpd_ps(Step4<false>(s, inputs(at), all, before));
    rounded.Push(r);
    _mm_store_ss(&out[(at - 2 * kLaneSkew) * outStride], _mm_movehl_ps(r, r));
  };
  for (; j + kLaneSkew <= n - 1; j += kLaneSkew)
    for (int k = 0; k < kLaneSkew; ++k)
      inside(j + k);
  for (; j < n - 1; ++j)
    inside(j);
  float last = 0.0f;
  for (; j < n + 2 * kLaneSkew; ++j) {
    const __m128 r = _mm256_cvtpd_ps(Step4<true>(s, inputs(j), ValidLanes(j, n, firsts), before));
    rounded.Push(r);
    if (j >= 2 * kLaneSkew) {
      last = _mm_cvtss_f32(_mm_movehl_ps(r, r));
      out[(j - 2 * kLaneSkew) * outStride] = last;
    }
  }
  for (int l = 0; l < kEqualiserSections; ++l)
    *chain.history[l] = LaneHistory(s, before, l);
  return last;
}

// The lanes road for long blocks, the shared kernels below.
constexpr std::int32_t kLanesFrom = 16;

float RunChainLong(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n)
{
  if (n >= kLanesFrom)
    return RunChainLanes(chain, samples, n);
  return StaticKernels::RunChainSkewed<A>(chain, samples, n);
}

void RunChain(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n)
{
  StaticKernels::RunChainWith<A, RunChainLong>(chain, samples, n);
}

// Two channels, sections 0 and 1 of both in the four lanes of one register (section 0 in lanes
// 0 and 1, section 1 in lanes 2 and 3), section 2 in the two of another, skewed by kLaneSkew
// samples a section as RunChainLanes.
struct CLanes2
{
  __m128d b0, b1, b2, f1, f2, p, x1, y1;
};

template <bool kEdge>
ORCHID_KERNEL_INLINE __m128d Step2(CLanes2& s, __m128d x, __m128d valid, CLanes2& before)
{
  const __m128d y = A::Flush(_mm_fmadd_pd(s.f1, s.y1, _mm_fmadd_pd(s.b0, x, s.p)));
  const __m128d p = _mm_fmadd_pd(s.f2, s.y1, _mm_fmadd_pd(s.b1, x, _mm_mul_pd(s.b2, s.x1)));
  if (kEdge) {
    before.x1 = _mm_blendv_pd(before.x1, s.x1, valid);
    before.y1 = _mm_blendv_pd(before.y1, s.y1, valid);
    s.p = _mm_blendv_pd(s.p, p, valid);
    s.x1 = _mm_blendv_pd(s.x1, x, valid);
    s.y1 = _mm_blendv_pd(s.y1, y, valid);
  } else {
    s.p = p;
    s.x1 = x;
    s.y1 = y;
  }
  return y;
}

ORCHID_KERNEL_INLINE __m256d Both(__m128d low, __m128d high)
{
  return _mm256_insertf128_pd(_mm256_castpd128_pd256(low), high, 1);
}

// The blend of Detail::ForwardLanes and Detail::InverseLanes on four frames at a time, the two
// channels of a frame in lanes 2 i and 2 i + 1; every lane takes the same operations, and where a
// lane is finite the masks that keep a bad sample out change nothing, so they are taken always.
struct CBlend8
{
  __m256 p, q, g, pSigns;

  explicit CBlend8(CPreparedPairBlend const& blend)
      : p(_mm256_set1_ps(blend.factors.p)), q(_mm256_set1_ps(blend.factors.q)), g(_mm256_set1_ps(blend.factors.g)),
        pSigns(_mm256_and_ps(p, _mm256_set1_ps(-0.0f)))
  {
  }
};

ORCHID_KERNEL_INLINE __m256 SwapPairs8(__m256 x) { return _mm256_permute_ps(x, _MM_SHUFFLE(2, 3, 0, 1)); }

ORCHID_KERNEL_INLINE __m256 FiniteLanes8(__m256 x)
{
  return _mm256_cmp_ps(_mm256_sub_ps(x, x), _mm256_setzero_ps(), _CMP_EQ_OQ);
}

ORCHID_KERNEL_INLINE __m256 ZeroProduct8(__m256 x, CBlend8 const& b)
{
  return _mm256_xor_ps(_mm256_and_ps(x, _mm256_set1_ps(-0.0f)), b.pSigns);
}

template <EPairBlend kind>
ORCHID_KERNEL_INLINE __m256 Forward8(CBlend8 const& b, __m256 in)
{
  if (kind == EPairBlend::kNone)
    return in;
  __m256 own = in;
  __m256 cross;
  if (kind == EPairBlend::kMixing) {
    own = _mm256_and_ps(in, _mm256_or_ps(FiniteLanes8(in), _mm256_set1_ps(-0.0f)));
    cross = _mm256_mul_ps(b.p, SwapPairs8(own));
  } else {
    cross = ZeroProduct8(SwapPairs8(in), b);
  }
  // The second channel's cross product is subtracted.
  cross = _mm256_xor_ps(cross, _mm256_set_ps(-0.0f, 0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f, 0.0f));
  return _mm256_mul_ps(_mm256_add_ps(cross, _mm256_mul_ps(b.q, own)), _mm256_set1_ps(0.5f));
}

template <EPairBlend kind>
ORCHID_KERNEL_INLINE __m256 Inverse8(CBlend8 const& b, __m256 u, __m256 in)
{
  if (kind == EPairBlend::kNone)
    return u;
  __m256 cross = kind == EPairBlend::kMixing ? _mm256_mul_ps(b.p, SwapPairs8(u)) : ZeroProduct8(SwapPairs8(u), b);
  // The first channel's cross product is subtracted.
  cross = _mm256_xor_ps(cross, _mm256_set_ps(0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f, 0.0f, -0.0f));
  const __m256 out = _mm256_mul_ps(b.g, _mm256_add_ps(_mm256_mul_ps(b.q, u), cross));
  if (kind == EPairBlend::kMixing)
    return _mm256_blendv_ps(in, out, FiniteLanes8(in));
  return out;
}

// Frames j to j + 3 of two channels, interleaved where the channels lie so (the host's buffers),
// else gathered.
struct CFrames4
{
  float const* inA;
  float const* inB;
  float* outA;
  float* outB;
  std::ptrdiff_t inStride;
  std::ptrdiff_t outStride;
  bool interleaved;

  CFrames4(CStridedSamples const& a, CStridedSamples const& b)
      : inA(a.input), inB(b.input), outA(a.output), outB(b.output), inStride(a.inputStride), outStride(a.outputStride),
        interleaved(a.inputStride == 2 && b.inputStride == 2 && a.outputStride == 2 && b.outputStride == 2 &&
                    b.input == a.input + 1 && b.output == a.output + 1)
  {
  }

  ORCHID_KERNEL_INLINE __m128 Frame(std::int32_t i, std::ptrdiff_t strideB, float const* b) const
  {
    return _mm_insert_ps(_mm_load_ss(&inA[i * inStride]), _mm_load_ss(&b[i * strideB]), 0x10);
  }
  ORCHID_KERNEL_INLINE __m256 Load(std::int32_t j, CStridedSamples const& second) const
  {
    if (interleaved)
      return _mm256_loadu_ps(inA + 2 * j);
    const __m128 low = _mm_movelh_ps(Frame(j, second.inputStride, inB), Frame(j + 1, second.inputStride, inB));
    const __m128 high = _mm_movelh_ps(Frame(j + 2, second.inputStride, inB), Frame(j + 3, second.inputStride, inB));
    return _mm256_insertf128_ps(_mm256_castps128_ps256(low), high, 1);
  }
  ORCHID_KERNEL_INLINE void Store(std::int32_t j, __m256 frames, CStridedSamples const& second) const
  {
    if (interleaved) {
      _mm256_storeu_ps(outA + 2 * j, frames);
      return;
    }
    alignas(32) float lanes[8];
    _mm256_store_ps(lanes, frames);
    for (int k = 0; k < 4; ++k) {
      outA[(j + k) * outStride] = lanes[2 * k];
      outB[(j + k) * second.outputStride] = lanes[2 * k + 1];
    }
  }
};

struct CLongPair
{
  static constexpr std::int32_t kFrom = 16;

  template <EPairBlend kind>
  static bool Run(StaticKernels::CPairState& state, float gainA, CStridedSamples const& firstSamples, float gainB,
                  CStridedSamples const& secondSamples, std::int32_t n, CPreparedPairBlend const& preparedBlend);
};

template <EPairBlend kind>
bool CLongPair::Run(StaticKernels::CPairState& state, float gainA, CStridedSamples const& firstSamples, float gainB,
                    CStridedSamples const& secondSamples, std::int32_t n, CPreparedPairBlend const& preparedBlend)
{
  const CPreparedPairBlend blend = preparedBlend;
  const CStridedSamples first = firstSamples;
  const CStridedSamples second = secondSamples;
  const __m128 gains = _mm_set_ps(0.0f, 0.0f, gainB, gainA);
  __m128d(&v0)[9] = state.v[0];
  __m128d(&v1)[9] = state.v[1];
  __m128d(&v2)[9] = state.v[2];
  CLanes4 s01;
  s01.b0 = Both(v0[0], v1[0]);
  s01.b1 = Both(v0[1], v1[1]);
  s01.b2 = Both(v0[2], v1[2]);
  s01.f1 = Both(v0[3], v1[3]);
  s01.f2 = Both(v0[4], v1[4]);
  s01.x1 = Both(v0[5], v1[5]);
  s01.y1 = Both(v0[7], v1[7]);
  s01.p = StaticKernels::Partial<A, TLanes4>(s01.b1, s01.b2, s01.f2, s01.x1, Both(v0[6], v1[6]), Both(v0[8], v1[8]));
  CLanes2 s2{v2[0], v2[1], v2[2], v2[3], v2[4], _mm_setzero_pd(), v2[5], v2[7]};
  s2.p = StaticKernels::Partial<A, TLanes>(s2.b1, s2.b2, s2.f2, s2.x1, v2[6], v2[8]);
  CLanes4 before01 = s01;
  CLanes2 before2 = s2;
  const __m256d firsts01 = _mm256_set_pd(kLaneSkew, kLaneSkew, 0, 0);
  const __m128d firsts2 = _mm_set1_pd(2 * kLaneSkew);
  const __m256d all4 = _mm256_castsi256_pd(_mm256_set1_epi64x(-1));
  const __m128d all2 = _mm_castsi128_pd(_mm_set1_epi64x(-1));
  // What sections 0 and 1 gave.
  CRounded rounded{};
  __m128 last = _mm_setzero_ps();
  auto step = [&](auto edge, std::int32_t j) {
    constexpr bool kEdge = decltype(edge)::value;
    __m128 x = _mm_setzero_ps();
    if (!kEdge || j < n) {
      __m128 finite;
      const __m128 in = StaticKernels::FrameOf(first, second, j);
      x = _mm_mul_ps(kind == EPairBlend::kNone ? in : Detail::ForwardLanes<kind>(blend, in, &finite), gains);
    }
    const __m128 earlier = rounded.Oldest();
    const __m256d x01 = _mm256_cvtps_pd(_mm_movelh_ps(x, earlier));
    const __m128d x2 = _mm_cvtps_pd(_mm_movehl_ps(earlier, earlier));
    __m256d valid01 = all4;
    __m128d valid2 = all2;
    if (kEdge) {
      valid01 = ValidLanes(j, n, firsts01);
      const __m128d at = _mm_sub_pd(_mm_set1_pd(j), firsts2);
      valid2 = _mm_and_pd(_mm_cmpge_pd(at, _mm_setzero_pd()), _mm_cmplt_pd(at, _mm_set1_pd(n)));
    }
    rounded.Push(_mm256_cvtpd_ps(Step4<kEdge>(s01, x01, valid01, before01)));
    const __m128 y2 = _mm_cvtpd_ps(Step2<kEdge>(s2, x2, valid2, before2));
    const std::int32_t at = j - 2 * kLaneSkew;
    if (!kEdge || at >= 0) {
      __m128 in = _mm_setzero_ps();
      __m128 finite = _mm_setzero_ps();
      if (kind == EPairBlend::kMixing) {
        // The frame's inputs, not yet overwritten: its outputs are written now.
        in = StaticKernels::FrameOf(first, second, at);
        finite = Detail::FiniteLanes(in);
      }
      Detail::PairOutput<kind>(blend, y2, in, finite, &first.output[at * first.outputStride],
                               &second.output[at * second.outputStride]);
      last = y2;
    }
  };
  // Four steps inside the block, the blend four frames at a time.
  const CBlend8 blend8(blend);
  const CFrames4 frames(first, second);
  const __m256 gains8 = _mm256_set_ps(gainB, gainA, gainB, gainA, gainB, gainA, gainB, gainA);
  auto group = [&](std::int32_t j) {
    const __m256 x8 = _mm256_mul_ps(Forward8<kind>(blend8, frames.Load(j, second)), gains8);
    const __m128 low = _mm256_castps256_ps128(x8);
    const __m128 high = _mm256_extractf128_ps(x8, 1);
    const __m128 x[4] = {low, _mm_movehl_ps(low, low), high, _mm_movehl_ps(high, high)};
    __m128 y[4];
    for (int k = 0; k < 4; ++k) {
      const __m128 earlier = rounded.Oldest();
      rounded.Push(_mm256_cvtpd_ps(Step4<false>(s01, _mm256_cvtps_pd(_mm_movelh_ps(x[k], earlier)), all4, before01)));
      y[k] = _mm_cvtpd_ps(Step2<false>(s2, _mm_cvtps_pd(_mm_movehl_ps(earlier, earlier)), all2, before2));
    }
    const std::int32_t at = j - 2 * kLaneSkew;
    const __m256 u =
        _mm256_insertf128_ps(_mm256_castps128_ps256(_mm_movelh_ps(y[0], y[1])), _mm_movelh_ps(y[2], y[3]), 1);
    const __m256 in = kind == EPairBlend::kMixing ? frames.Load(at, second) : _mm256_setzero_ps();
    frames.Store(at, Inverse8<kind>(blend8, u, in), second);
    last = y[3];
  };
  static_assert(kLaneSkew == 4, "a group is one step of each slot of the ring");
  const std::integral_constant<bool, true> edge;
  const std::integral_constant<bool, false> inside;
  std::int32_t j = 0;
  for (; j < 2 * kLaneSkew; ++j)
    step(edge, j);
  for (; j + 4 <= n - 1; j += 4)
    group(j);
  for (; j < n - 1; ++j)
    step(inside, j);
  for (; j < n + 2 * kLaneSkew; ++j)
    step(edge, j);
  v0[5] = _mm256_castpd256_pd128(s01.x1);
  v1[5] = _mm256_extractf128_pd(s01.x1, 1);
  v0[6] = _mm256_castpd256_pd128(before01.x1);
  v1[6] = _mm256_extractf128_pd(before01.x1, 1);
  v0[7] = _mm256_castpd256_pd128(s01.y1);
  v1[7] = _mm256_extractf128_pd(s01.y1, 1);
  v0[8] = _mm256_castpd256_pd128(before01.y1);
  v1[8] = _mm256_extractf128_pd(before01.y1, 1);
  v2[5] = s2.x1;
  v2[6] = before2.x1;
  v2[7] = s2.y1;
  v2[8] = before2.y1;
  return Detail::AreFinite(last);
}

}  // namespace

namespace Detail {

extern const CEqualiserRoadKernels gAvx2EqualiserKernels;
const CEqualiserRoadKernels gAvx2EqualiserKernels = {
    RunChain, StaticKernels::RunPair<A, CLongPair>, StaticKernels::RunPackedPair<A, CLongPair>,
    StaticKernels::RunChainFrame<A>, StaticKernels::RunPackedPairFrame<A>};

}  // namespace Detail

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid

#pragma GCC pop_options

#endif
