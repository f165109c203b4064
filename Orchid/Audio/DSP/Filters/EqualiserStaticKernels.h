// The static road's kernels as templates over a road's arithmetic A, instantiated by each road's
// own file with its own compiler options (EqualiserStaticRoads.cpp, EqualiserStaticAvx2.cpp).
// A gives, on double and, where the road has SSE2, on __m128d: Mul(a, b), MulAdd(a, b, c)
// (a b + c, rounded once or twice) and Flush(y) (0 where y rounds to a zero or subnormal float).
//
// A section runs in a form that keeps the fewest values from one sample to the next: the part of
// the next sum that is known before its input (b2 x2 + b1 x1 + f2 y2, in BiquadSum's order) and
// its last input and output; the same operations in the same order as BiquadStepOf.
//
// Long blocks run the three sections skewed by kSkew samples: at step j section s works on sample
// j - kSkew s, taking what section s - 1 gave kSkew steps before, so that the sections'
// recurrences run side by side and what bounds a sample is one section's recurrence. Short
// blocks run sample by sample on the state where it lies.
//
// Everything here has internal linkage: a road's file compiles it with its own options, and no
// copy of it may take the place of another road's.
#pragma once

#include "Orchid/Audio/DSP/Filters/EqualiserPairKernel.h"

#include <cstddef>
#include <climits>
#include <cstdint>
#include <type_traits>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {
namespace StaticKernels {
namespace {

constexpr std::int32_t kSkew = 2;

// A section as it runs: its coefficients, the known part of the next sum, its last input and
// output. V is double or __m128d (two channels, the first in lane 0).
template <class V>
struct TRunning
{
  V b0, b1, b2, f1, f2, p, x1, y1;
};

// b2 x2 + b1 x1 + f2 y2, as BiquadSum begins.
template <class A, class V>
ORCHID_KERNEL_INLINE V Partial(V b1, V b2, V f2, V x1, V x2, V y2)
{
  return A::MulAdd(f2, y2, A::MulAdd(b1, x1, A::Mul(b2, x2)));
}

template <class A, class V>
ORCHID_KERNEL_INLINE TRunning<V> Begin(V b0, V b1, V b2, V f1, V f2, V x1, V x2, V y1, V y2)
{
  return TRunning<V>{b0, b1, b2, f1, f2, Partial<A>(b1, b2, f2, x1, x2, y2), x1, y1};
}

template <class A>
ORCHID_KERNEL_INLINE TRunning<double> Begin(CBiquadCoefficients const& c, CBiquadHistory const& h)
{
  return Begin<A, double>(c.b0, c.b1, c.b2, c.f1, c.f2, h.x1, h.x2, h.y1, h.y2);
}

// One sample: returns the flushed output in double.
template <class A, class V>
ORCHID_KERNEL_INLINE V Step(TRunning<V>& s, V x)
{
  const V y = A::Flush(A::MulAdd(s.f1, s.y1, A::MulAdd(s.b0, x, s.p)));
  s.p = Partial<A>(s.b1, s.b2, s.f2, x, s.x1, s.y1);
  s.x1 = x;
  s.y1 = y;
  return y;
}

// The last input and output before a section's last step, from which its history follows.
template <class V>
struct TBefore
{
  V x1, y1;
};

template <class A, class V>
ORCHID_KERNEL_INLINE V Step(TRunning<V>& s, V x, TBefore<V>& before)
{
  before = TBefore<V>{s.x1, s.y1};
  return Step<A>(s, x);
}

ORCHID_KERNEL_INLINE CBiquadHistory HistoryOf(TRunning<double> const& s, TBefore<double> const& before)
{
  return CBiquadHistory{s.x1, before.x1, s.y1, before.y1};
}

template <class A>
ORCHID_KERNEL_INLINE float StepToFloat(TRunning<double>& s, float x)
{
  return static_cast<float>(Step<A>(s, static_cast<double>(x)));
}

template <class A>
ORCHID_KERNEL_INLINE float StepToFloat(TRunning<double>& s, float x, TBefore<double>& before)
{
  return static_cast<float>(Step<A>(s, static_cast<double>(x), before));
}

// One sample of a section whose history lies in memory. The flush is a branch, nearly never
// taken, so that the output goes on to the next section without waiting for it: in a short block
// the samples wait on each other through the sections.
template <class A>
ORCHID_KERNEL_INLINE float StepInPlace(CBiquadCoefficients const& c, CBiquadHistory& h, float input)
{
  const double x = input;
  double y = A::MulAdd(c.f1, h.y1, A::MulAdd(c.b0, x, Partial<A, double>(c.b1, c.b2, c.f2, h.x1, h.x2, h.y2)));
  float out = static_cast<float>(y);
  if (__builtin_expect(IsZeroOrSubnormal(out), 0)) {
    y = 0.0;
    out = 0.0f;
  }
  h.x2 = h.x1;
  h.x1 = x;
  h.y2 = h.y1;
  h.y1 = y;
  return out;
}

// One channel, n > 2 kSkew samples; returns the last output.
template <class A>
ORCHID_KERNEL_INLINE float RunChainSkewed(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n)
{
  float const* in = samples.input;
  float* out = samples.output;
  const std::ptrdiff_t inStride = samples.inputStride;
  const std::ptrdiff_t outStride = samples.outputStride;
  const float gain = chain.gain;
  TRunning<double> s0 = Begin<A>(*chain.coefficients[0], *chain.history[0]);
  TRunning<double> s1 = Begin<A>(*chain.coefficients[1], *chain.history[1]);
  TRunning<double> s2 = Begin<A>(*chain.coefficients[2], *chain.history[2]);
  TBefore<double> before0{}, before1{}, before2{};
  // What sections 0 and 1 gave one and two steps before.
  float a1 = 0.0f, a2 = 0.0f, b1 = 0.0f, b2 = 0.0f;
  std::int32_t j = 0;
  for (; j < 2 * kSkew; ++j) {
    const float a = StepToFloat<A>(s0, in[j * inStride] * gain);
    const float b = j >= kSkew ? StepToFloat<A>(s1, a2) : 0.0f;
    a2 = a1;
    a1 = a;
    b2 = b1;
    b1 = b;
  }
  for (; j < n; ++j) {
    const float a = StepToFloat<A>(s0, in[j * inStride] * gain, before0);
    const float b = StepToFloat<A>(s1, a2);
    out[(j - 2 * kSkew) * outStride] = StepToFloat<A>(s2, b2);
    a2 = a1;
    a1 = a;
    b2 = b1;
    b1 = b;
  }
  float last = 0.0f;
  for (; j < n + 2 * kSkew; ++j) {
    const float b = j < n + kSkew ? StepToFloat<A>(s1, a2, before1) : 0.0f;
    last = StepToFloat<A>(s2, b2, before2);
    out[(j - 2 * kSkew) * outStride] = last;
    a2 = a1;
    b2 = b1;
    b1 = b;
  }
  *chain.history[0] = HistoryOf(s0, before0);
  *chain.history[1] = HistoryOf(s1, before1);
  *chain.history[2] = HistoryOf(s2, before2);
  return last;
}

// Histories in memory are written value by value: a wider store than the next block's loads
// would keep them from being forwarded to those loads, and the short blocks wait on them.
#if defined(__GNUC__) && !defined(__clang__)
#define ORCHID_STORE_BY_VALUE __attribute__((optimize("no-tree-slp-vectorize")))
#else
#define ORCHID_STORE_BY_VALUE
#endif

#if defined(__GNUC__)
#define ORCHID_KERNEL_APART __attribute__((noinline))
#else
#define ORCHID_KERNEL_APART
#endif

// The last output of a block not finite: the sections start again where their histories are not.
ORCHID_KERNEL_APART inline void RestartChain(CEqualiserChain const& chain)
{
  RestartNonFiniteHistories(chain.history[0], chain.history[1], chain.history[2]);
}

// Blocks longer than kShortBlock on `skewed`, apart from the short road, so that the short one
// keeps a small frame.
template <float (*skewed)(CEqualiserChain const&, CStridedSamples const&, std::int32_t)>
ORCHID_KERNEL_APART void RunChainLong(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n)
{
  const float last = skewed(chain, samples, n);
  if (!(last - last == 0.0f))
    RestartChain(chain);
}

// One channel; `skewed` runs the blocks longer than kShortBlock.
template <class A, float (*skewed)(CEqualiserChain const&, CStridedSamples const&, std::int32_t)>
ORCHID_STORE_BY_VALUE void RunChainWith(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n)
{
  if (n > kShortBlock) {
    RunChainLong<skewed>(chain, samples, n);
    return;
  }
  float last = 0.0f;
  for (std::int32_t i = 0; i < n; ++i) {
    float x = samples.input[i * samples.inputStride] * chain.gain;
    for (int s = 0; s < kEqualiserSections; ++s)
      x = StepInPlace<A>(*chain.coefficients[s], *chain.history[s], x);
    samples.output[i * samples.outputStride] = x;
    last = x;
  }
  if (!(last - last == 0.0f))
    RestartChain(chain);
}

// A block of one sample, as RunChainWith runs it.
template <class A>
float RunChainFrame(CEqualiserChain const& chain, float input)
{
  float x = input * chain.gain;
  for (int s = 0; s < kEqualiserSections; ++s)
    x = StepInPlace<A>(*chain.coefficients[s], *chain.history[s], x);
  if (!(x - x == 0.0f))
    RestartChain(chain);
  return x;
}

template <class A>
float RunChainSkewedCall(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n)
{
  return RunChainSkewed<A>(chain, samples, n);
}

template <class A>
void RunChain(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n)
{
  RunChainWith<A, RunChainSkewedCall<A>>(chain, samples, n);
}

// Two channels one after the other, frame by frame, the blend around them.
template <class A>
void RunPairScalar(CEqualiserChain const& first, CStridedSamples const& firstSamples, CEqualiserChain const& second,
                   CStridedSamples const& secondSamples, std::int32_t n, CPairBlend const* blend)
{
  float lastA = 0.0f;
  float lastB = 0.0f;
  for (std::int32_t i = 0; i < n; ++i) {
    const float in0 = firstSamples.input[i * firstSamples.inputStride];
    const float in1 = secondSamples.input[i * secondSamples.inputStride];
    float u = in0;
    float v = in1;
    if (blend != nullptr)
      blend->Forward(u, v);
    u = u * first.gain;
    v = v * second.gain;
    for (int s = 0; s < kEqualiserSections; ++s) {
      u = StepInPlace<A>(*first.coefficients[s], *first.history[s], u);
      v = StepInPlace<A>(*second.coefficients[s], *second.history[s], v);
    }
    lastA = u;
    lastB = v;
    if (blend != nullptr)
      blend->Inverse(u, v, in0, in1);
    firstSamples.output[i * firstSamples.outputStride] = u;
    secondSamples.output[i * secondSamples.outputStride] = v;
  }
  if (!(lastA - lastA == 0.0f))
    RestartNonFiniteHistories(first);
  if (!(lastB - lastB == 0.0f))
    RestartNonFiniteHistories(second);
}

template <class A>
void RunPairScalar(CEqualiserChain const& first, CStridedSamples const& firstSamples, CEqualiserChain const& second,
                   CStridedSamples const& secondSamples, std::int32_t n, CPreparedPairBlend const* blend)
{
  RunPairScalar<A>(first, firstSamples, second, secondSamples, n, blend != nullptr ? &blend->factors : nullptr);
}

// A packed pair through RunPairScalar.
template <class A>
void RunPackedPairScalar(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                         CStridedSamples const& secondSamples, std::int32_t n, CPreparedPairBlend const* blend)
{
  CBiquadCoefficients c[2][kEqualiserSections];
  CBiquadHistory h[2][kEqualiserSections];
  CEqualiserChain chains[2];
  for (int lane = 0; lane < 2; ++lane) {
    chains[lane].gain = packed.gain[lane];
    for (int s = 0; s < kEqualiserSections; ++s) {
      double const(&l)[9][2] = packed.lanes[s];
      c[lane][s] = CBiquadCoefficients{l[0][lane], l[1][lane], l[2][lane], l[3][lane], l[4][lane]};
      h[lane][s] = CBiquadHistory{l[5][lane], l[6][lane], l[7][lane], l[8][lane]};
      chains[lane].coefficients[s] = &c[lane][s];
      chains[lane].history[s] = &h[lane][s];
    }
  }
  RunPairScalar<A>(chains[0], firstSamples, chains[1], secondSamples, n, blend);
  for (int s = 0; s < kEqualiserSections; ++s)
    for (int lane = 0; lane < 2; ++lane) {
      packed.lanes[s][5][lane] = h[lane][s].x1;
      packed.lanes[s][6][lane] = h[lane][s].x2;
      packed.lanes[s][7][lane] = h[lane][s].y1;
      packed.lanes[s][8][lane] = h[lane][s].y2;
    }
}

// A packed pair's frame through RunPackedPairScalar.
template <class A>
CPairFrame RunPackedPairFrameScalar(CPackedChainPair& packed, float first, float second,
                                    CPreparedPairBlend const& blend)
{
  CPairFrame out{first, second};
  const CStridedSamples a{&out.first, 1, &out.first, 1};
  const CStridedSamples b{&out.second, 1, &out.second, 1};
  RunPackedPairScalar<A>(packed, a, b, 1, &blend);
  return out;
}

#if defined(__SSE2__)

// Two doubles, as __m128d without its attributes, which a template argument cannot carry.
typedef double TLanes __attribute__((vector_size(16)));

// Two channels in the lanes of registers: the sections' coefficients and histories as they lie
// in a packed pair, or gathered from two chains.
struct CPairState
{
  __m128d v[kEqualiserSections][9];
};

template <class A>
ORCHID_KERNEL_INLINE TRunning<TLanes> BeginLanes(__m128d const (&l)[9])
{
  return Begin<A, TLanes>(l[0], l[1], l[2], l[3], l[4], l[5], l[6], l[7], l[8]);
}

// Writes the history of lanes that ran into `l`.
ORCHID_KERNEL_INLINE void EndLanes(TRunning<TLanes> const& s, TBefore<TLanes> const& before, __m128d (&l)[9])
{
  l[5] = s.x1;
  l[6] = before.x1;
  l[7] = s.y1;
  l[8] = before.y1;
}

template <class A>
ORCHID_KERNEL_INLINE __m128d StepLanes(TRunning<TLanes>& s, __m128d x, __m128* rounded)
{
  *rounded = _mm_cvtpd_ps(Step<A>(s, x));
  return _mm_cvtps_pd(*rounded);
}

template <class A>
ORCHID_KERNEL_INLINE __m128d StepLanes(TRunning<TLanes>& s, __m128d x, __m128* rounded, TBefore<TLanes>& before)
{
  *rounded = _mm_cvtpd_ps(Step<A>(s, x, before));
  return _mm_cvtps_pd(*rounded);
}

ORCHID_KERNEL_INLINE __m128 FrameOf(CStridedSamples const& first, CStridedSamples const& second, std::int32_t i)
{
  return _mm_set_ps(0.0f, 0.0f, second.input[i * second.inputStride], first.input[i * first.inputStride]);
}

// The frames' inputs (and which of them are finite) from one to four steps before.
struct CFrameDelay
{
  __m128 in1, in2, in3, in4;
  __m128 finite1, finite2, finite3, finite4;

  ORCHID_KERNEL_INLINE void Push(__m128 in, __m128 finite)
  {
    in4 = in3;
    in3 = in2;
    in2 = in1;
    in1 = in;
    finite4 = finite3;
    finite3 = finite2;
    finite2 = finite1;
    finite1 = finite;
  }
};

// Any n, on local copies which the output stores cannot alias; returns whether the last outputs
// of both chains are finite.
template <class A, EPairBlend kind>
bool RunPairLanes(CPairState& state, float gainA, CStridedSamples const& firstSamples, float gainB,
                  CStridedSamples const& secondSamples, std::int32_t n, CPreparedPairBlend const& preparedBlend)
{
  if (n <= 0)
    return true;
  const CPreparedPairBlend blend = preparedBlend;
  const CStridedSamples first = firstSamples;
  const CStridedSamples second = secondSamples;
  const __m128 gains = _mm_set_ps(0.0f, 0.0f, gainB, gainA);
  float* outA = first.output;
  float* outB = second.output;
  const std::ptrdiff_t outStrideA = first.outputStride;
  const std::ptrdiff_t outStrideB = second.outputStride;
  TRunning<TLanes> s0 = BeginLanes<A>(state.v[0]);
  TRunning<TLanes> s1 = BeginLanes<A>(state.v[1]);
  TRunning<TLanes> s2 = BeginLanes<A>(state.v[2]);
  TBefore<TLanes> before0{state.v[0][5], state.v[0][7]};
  TBefore<TLanes> before1{state.v[1][5], state.v[1][7]};
  TBefore<TLanes> before2{state.v[2][5], state.v[2][7]};
  __m128 rounded = _mm_setzero_ps();
  __m128 finite = _mm_setzero_ps();
  if (n <= 2 * kSkew) {
    for (std::int32_t i = 0; i < n; ++i) {
      const __m128 in = FrameOf(first, second, i);
      __m128d x = Detail::PairInput<kind>(blend, gains, in, &finite);
      x = StepLanes<A>(s0, x, &rounded, before0);
      x = StepLanes<A>(s1, x, &rounded, before1);
      StepLanes<A>(s2, x, &rounded, before2);
      Detail::PairOutput<kind>(blend, rounded, in, finite, &outA[i * outStrideA], &outB[i * outStrideB]);
    }
  } else {
    // Frame j enters section 0 at step j and leaves section 2 at step j + 2 kSkew. u1 and u2 are
    // what section 0 gave one and two steps before, v1 and v2 section 1's.
    __m128d u1 = _mm_setzero_pd(), u2 = u1, v1 = u1, v2 = u1;
    CFrameDelay delay{};
    std::int32_t j = 0;
    __m128 r;
    for (; j < 2 * kSkew; ++j) {
      const __m128 in = FrameOf(first, second, j);
      finite = _mm_setzero_ps();
      const __m128d u = StepLanes<A>(s0, Detail::PairInput<kind>(blend, gains, in, &finite), &r);
      const __m128d v = j >= kSkew ? StepLanes<A>(s1, u2, &r) : _mm_setzero_pd();
      u2 = u1;
      u1 = u;
      v2 = v1;
      v1 = v;
      delay.Push(in, finite);
    }
    for (; j < n; ++j) {
      const __m128 in = FrameOf(first, second, j);
      finite = _mm_setzero_ps();
      const __m128d u = StepLanes<A>(s0, Detail::PairInput<kind>(blend, gains, in, &finite), &r, before0);
      const __m128d v = StepLanes<A>(s1, u2, &r);
      StepLanes<A>(s2, v2, &rounded);
      const std::int32_t at = j - 2 * kSkew;
      Detail::PairOutput<kind>(blend, rounded, delay.in4, delay.finite4, &outA[at * outStrideA],
                               &outB[at * outStrideB]);
      u2 = u1;
      u1 = u;
      v2 = v1;
      v1 = v;
      delay.Push(in, finite);
    }
    for (; j < n + 2 * kSkew; ++j) {
      const __m128d v = j < n + kSkew ? StepLanes<A>(s1, u2, &r, before1) : _mm_setzero_pd();
      StepLanes<A>(s2, v2, &rounded, before2);
      const std::int32_t at = j - 2 * kSkew;
      Detail::PairOutput<kind>(blend, rounded, delay.in4, delay.finite4, &outA[at * outStrideA],
                               &outB[at * outStrideB]);
      u2 = u1;
      v2 = v1;
      v1 = v;
      delay.Push(_mm_setzero_ps(), _mm_setzero_ps());
    }
  }
  EndLanes(s0, before0, state.v[0]);
  EndLanes(s1, before1, state.v[1]);
  EndLanes(s2, before2, state.v[2]);
  return Detail::AreFinite(rounded);
}

// A road's own kernel for long blocks of a pair (Run<kind>, with RunPairLanes' arguments), from
// kFrom frames on; by default none.
struct CNoLongPair
{
  static constexpr std::int32_t kFrom = INT32_MAX;
  template <EPairBlend kind>
  static bool Run(CPairState&, float, CStridedSamples const&, float, CStridedSamples const&, std::int32_t,
                  CPreparedPairBlend const&)
  {
    return true;
  }
};

template <class A, class TLong, EPairBlend kind>
ORCHID_KERNEL_INLINE bool RunPairState(CPairState& state, float gainA, CStridedSamples const& first, float gainB,
                                       CStridedSamples const& second, std::int32_t n, CPreparedPairBlend const& blend)
{
  if (n >= TLong::kFrom)
    return TLong::template Run<kind>(state, gainA, first, gainB, second, n, blend);
  return RunPairLanes<A, kind>(state, gainA, first, gainB, second, n, blend);
}

// Calls run(kind) with the blend's kind as a std::integral_constant.
template <class Run>
ORCHID_KERNEL_INLINE void WithBlendKind(CPreparedPairBlend const* blend, Run&& run)
{
  if (blend == nullptr)
    run(std::integral_constant<EPairBlend, EPairBlend::kNone>());
  else if (blend->mixes)
    run(std::integral_constant<EPairBlend, EPairBlend::kMixing>());
  else
    run(std::integral_constant<EPairBlend, EPairBlend::kSeparate>());
}

template <class A, class TLong = CNoLongPair>
void RunPair(CEqualiserChain const& first, CStridedSamples const& firstSamples, CEqualiserChain const& second,
             CStridedSamples const& secondSamples, std::int32_t n, CPreparedPairBlend const* blend)
{
  CPairState state;
  for (int s = 0; s < kEqualiserSections; ++s) {
    CBiquadCoefficients const& a = *first.coefficients[s];
    CBiquadCoefficients const& b = *second.coefficients[s];
    CBiquadHistory const& ha = *first.history[s];
    CBiquadHistory const& hb = *second.history[s];
    const __m128d values[9] = {_mm_set_pd(b.b0, a.b0),   _mm_set_pd(b.b1, a.b1),   _mm_set_pd(b.b2, a.b2),
                               _mm_set_pd(b.f1, a.f1),   _mm_set_pd(b.f2, a.f2),   _mm_set_pd(hb.x1, ha.x1),
                               _mm_set_pd(hb.x2, ha.x2), _mm_set_pd(hb.y1, ha.y1), _mm_set_pd(hb.y2, ha.y2)};
    for (int k = 0; k < 9; ++k)
      state.v[s][k] = values[k];
  }
  const CPreparedPairBlend none;
  bool finite = true;
  WithBlendKind(blend, [&](auto kind) {
    finite = RunPairState<A, TLong, decltype(kind)::value>(state, first.gain, firstSamples, second.gain, secondSamples,
                                                           n, blend != nullptr ? *blend : none);
  });
  for (int s = 0; s < kEqualiserSections; ++s) {
    CBiquadHistory* histories[2] = {first.history[s], second.history[s]};
    double lanes[4][2];
    for (int k = 0; k < 4; ++k)
      _mm_storeu_pd(lanes[k], state.v[s][5 + k]);
    for (int lane = 0; lane < 2; ++lane)
      *histories[lane] = CBiquadHistory{lanes[0][lane], lanes[1][lane], lanes[2][lane], lanes[3][lane]};
  }
  if (!finite) {
    RestartNonFiniteHistories(first);
    RestartNonFiniteHistories(second);
  }
}

// One frame of the packed pair where it lies: returns the last sections' rounded outputs.
template <class A, EPairBlend kind>
ORCHID_KERNEL_INLINE __m128 PackedFrame(CPackedChainPair& packed, __m128 gains, __m128 in,
                                        CPreparedPairBlend const& blend, __m128* finite)
{
  __m128d x = Detail::PairInput<kind>(blend, gains, in, finite);
  __m128 rounded = _mm_setzero_ps();
  for (int s = 0; s < kEqualiserSections; ++s) {
    // As StepInPlace, the flush a branch nearly never taken.
    double* l = &packed.lanes[s][0][0];
    const __m128d x1 = _mm_load_pd(l + 10);
    const __m128d y1 = _mm_load_pd(l + 14);
    const __m128d p = Partial<A, __m128d>(_mm_load_pd(l + 2), _mm_load_pd(l + 4), _mm_load_pd(l + 8), x1,
                                          _mm_load_pd(l + 12), _mm_load_pd(l + 16));
    __m128d y = A::MulAdd(_mm_load_pd(l + 6), y1, A::MulAdd(_mm_load_pd(l), x, p));
    rounded = _mm_cvtpd_ps(y);
    const __m128d magnitude = _mm_and_pd(y, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFLL)));
    if (__builtin_expect(_mm_movemask_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(kFloatNormalRoundingBound))) != 0, 0)) {
      y = A::Flush(y);
      rounded = _mm_cvtpd_ps(y);
    }
    _mm_store_pd(l + 10, x);
    _mm_store_pd(l + 12, x1);
    _mm_store_pd(l + 14, y);
    _mm_store_pd(l + 16, y1);
    x = _mm_cvtps_pd(rounded);
  }
  return rounded;
}

// A short block on the packed pair where it lies, frame by frame.
template <class A, EPairBlend kind>
ORCHID_KERNEL_INLINE void RunPackedInPlace(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                                           CStridedSamples const& secondSamples, std::int32_t n,
                                           CPreparedPairBlend const& blend)
{
  const __m128 gains = _mm_set_ps(0.0f, 0.0f, packed.gain[1], packed.gain[0]);
  __m128 rounded = _mm_setzero_ps();
  for (std::int32_t i = 0; i < n; ++i) {
    const __m128 in = FrameOf(firstSamples, secondSamples, i);
    __m128 finite = _mm_setzero_ps();
    rounded = PackedFrame<A, kind>(packed, gains, in, blend, &finite);
    Detail::PairOutput<kind>(blend, rounded, in, finite, &firstSamples.output[i * firstSamples.outputStride],
                             &secondSamples.output[i * secondSamples.outputStride]);
  }
  if (!Detail::AreFinite(rounded))
    RestartNonFiniteHistories(packed);
}

// A block of one frame, its samples in registers.
template <class A, EPairBlend kind>
ORCHID_KERNEL_INLINE CPairFrame RunPackedFrameOf(CPackedChainPair& packed, float first, float second,
                                                 CPreparedPairBlend const& blend)
{
  const __m128 gains = _mm_set_ps(0.0f, 0.0f, packed.gain[1], packed.gain[0]);
  const __m128 in = _mm_set_ps(0.0f, 0.0f, second, first);
  __m128 finite = _mm_setzero_ps();
  const __m128 rounded = PackedFrame<A, kind>(packed, gains, in, blend, &finite);
  CPairFrame out;
  Detail::PairOutput<kind>(blend, rounded, in, finite, &out.first, &out.second);
  if (!Detail::AreFinite(rounded))
    RestartNonFiniteHistories(packed);
  return out;
}

template <class A>
CPairFrame RunPackedPairFrame(CPackedChainPair& packed, float first, float second, CPreparedPairBlend const& blend)
{
  if (blend.mixes)
    return RunPackedFrameOf<A, EPairBlend::kMixing>(packed, first, second, blend);
  return RunPackedFrameOf<A, EPairBlend::kSeparate>(packed, first, second, blend);
}

template <class A, class TLong>
ORCHID_KERNEL_APART void RunPackedPairLong(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                                           CStridedSamples const& secondSamples, std::int32_t n,
                                           CPreparedPairBlend const* blend)
{
  const CPreparedPairBlend none;
  CPreparedPairBlend const& prepared = blend != nullptr ? *blend : none;
  CPairState state;
  for (int s = 0; s < kEqualiserSections; ++s)
    for (int k = 0; k < 9; ++k)
      state.v[s][k] = _mm_load_pd(&packed.lanes[s][k][0]);
  bool finite = true;
  WithBlendKind(blend, [&](auto kind) {
    finite = RunPairState<A, TLong, decltype(kind)::value>(state, packed.gain[0], firstSamples, packed.gain[1],
                                                           secondSamples, n, prepared);
  });
  for (int s = 0; s < kEqualiserSections; ++s)
    for (int k = 5; k < 9; ++k)
      _mm_store_pd(&packed.lanes[s][k][0], state.v[s][k]);
  if (!finite)
    RestartNonFiniteHistories(packed);
}

// Blocks of up to kShortBlock frames in place, longer ones apart.
template <class A, class TLong = CNoLongPair>
void RunPackedPair(CPackedChainPair& packed, CStridedSamples const& firstSamples, CStridedSamples const& secondSamples,
                   std::int32_t n, CPreparedPairBlend const* blend)
{
  if (n > kShortBlock) {
    RunPackedPairLong<A, TLong>(packed, firstSamples, secondSamples, n, blend);
    return;
  }
  if (blend == nullptr) {
    const CPreparedPairBlend none;
    RunPackedInPlace<A, EPairBlend::kNone>(packed, firstSamples, secondSamples, n, none);
  } else if (blend->mixes) {
    RunPackedInPlace<A, EPairBlend::kMixing>(packed, firstSamples, secondSamples, n, *blend);
  } else {
    RunPackedInPlace<A, EPairBlend::kSeparate>(packed, firstSamples, secondSamples, n, *blend);
  }
}

#endif

}  // namespace
}  // namespace StaticKernels
}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
