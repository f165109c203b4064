#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"

#include "Orchid/Audio/DSP/Filters/EqualiserPairKernel.h"

#include <cmath>
#include <type_traits>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

void RestartNonFiniteHistories(CBiquadHistory* first, CBiquadHistory* second, CBiquadHistory* third)
{
  RestartIfNotFinite(*first);
  RestartIfNotFinite(*second);
  RestartIfNotFinite(*third);
}

void ProcessEqualiserChainBlock(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n)
{
  CBiquadCoefficients c[kEqualiserSections];
  CBiquadHistory h[kEqualiserSections];
  for (int s = 0; s < kEqualiserSections; ++s) {
    c[s] = *chain.coefficients[s];
    h[s] = *chain.history[s];
  }
  const float gain = chain.gain;
  float const* in = samples.input;
  float* out = samples.output;
  float x = 0.0f;
  for (std::int32_t i = 0; i < n; ++i) {
    x = in[i * samples.inputStride] * gain;
    for (int s = 0; s < kEqualiserSections; ++s)
      x = BiquadStep(c[s], h[s], x);
    out[i * samples.outputStride] = x;
  }
  for (int s = 0; s < kEqualiserSections; ++s)
    *chain.history[s] = h[s];
  if (!(x - x == 0.0f))
    RestartNonFiniteHistories(chain);
}

void RestartNonFiniteHistories(CPackedChainPair& packed)
{
  for (int s = 0; s < kEqualiserSections; ++s)
    for (int lane = 0; lane < 2; ++lane) {
      double(&l)[9][2] = packed.lanes[s];
      CBiquadHistory h{l[5][lane], l[6][lane], l[7][lane], l[8][lane]};
      RestartIfNotFinite(h);
      l[5][lane] = h.x1;
      l[6][lane] = h.x2;
      l[7][lane] = h.y1;
      l[8][lane] = h.y2;
    }
}

#if defined(__SSE2__)

namespace {

// Lane 0 is the first channel, lane 1 the second; every operation is the scalar IEEE one.
struct CSectionPair
{
  __m128d b0, b1, b2, f1, f2;
  __m128d x1, x2, y1, y2;
};

inline __m128d Pair(double first, double second) { return _mm_set_pd(second, first); }

// Returns whether the last outputs of both sections' chains are finite.
template <EPairBlend kind>
bool RunPair(CSectionPair (&p)[kEqualiserSections], float gainA, CStridedSamples const& firstSamples, float gainB,
             CStridedSamples const& secondSamples, std::int32_t n, CPreparedPairBlend const& blend);

// Calls run(kind, prepared) with the blend's kind as a std::integral_constant, so that each kind
// has a road of its own, and its factors prepared.
template <class Run>
decltype(auto) WithPairBlend(CPairBlend const* blend, Run&& run)
{
  const CPreparedPairBlend prepared = blend != nullptr ? CPreparedPairBlend(*blend) : CPreparedPairBlend();
  switch (PairBlendOf(blend)) {
  case EPairBlend::kNone: return run(std::integral_constant<EPairBlend, EPairBlend::kNone>(), prepared);
  case EPairBlend::kSeparate: return run(std::integral_constant<EPairBlend, EPairBlend::kSeparate>(), prepared);
  case EPairBlend::kMixing: break;
  }
  return run(std::integral_constant<EPairBlend, EPairBlend::kMixing>(), prepared);
}

bool RunPair(CSectionPair (&p)[kEqualiserSections], float gainA, CStridedSamples const& firstSamples, float gainB,
             CStridedSamples const& secondSamples, std::int32_t n, CPairBlend const* blend)
{
  return WithPairBlend(blend, [&](auto kind, CPreparedPairBlend const& prepared) {
    return RunPair<decltype(kind)::value>(p, gainA, firstSamples, gainB, secondSamples, n, prepared);
  });
}

}  // namespace

void ProcessEqualiserChainPair(CEqualiserChain const& first, CStridedSamples const& firstSamples,
                               CEqualiserChain const& second, CStridedSamples const& secondSamples, std::int32_t n,
                               CPairBlend const* blend)
{
  CSectionPair p[kEqualiserSections];
  for (int s = 0; s < kEqualiserSections; ++s) {
    CBiquadCoefficients const& a = *first.coefficients[s];
    CBiquadCoefficients const& b = *second.coefficients[s];
    CBiquadHistory const& ha = *first.history[s];
    CBiquadHistory const& hb = *second.history[s];
    p[s].b0 = Pair(a.b0, b.b0);
    p[s].b1 = Pair(a.b1, b.b1);
    p[s].b2 = Pair(a.b2, b.b2);
    p[s].f1 = Pair(a.f1, b.f1);
    p[s].f2 = Pair(a.f2, b.f2);
    p[s].x1 = Pair(ha.x1, hb.x1);
    p[s].x2 = Pair(ha.x2, hb.x2);
    p[s].y1 = Pair(ha.y1, hb.y1);
    p[s].y2 = Pair(ha.y2, hb.y2);
  }
  const bool finite = RunPair(p, first.gain, firstSamples, second.gain, secondSamples, n, blend);

  for (int s = 0; s < kEqualiserSections; ++s) {
    CBiquadHistory& ha = *first.history[s];
    CBiquadHistory& hb = *second.history[s];
    _mm_storel_pd(&ha.x1, p[s].x1);
    _mm_storeh_pd(&hb.x1, p[s].x1);
    _mm_storel_pd(&ha.x2, p[s].x2);
    _mm_storeh_pd(&hb.x2, p[s].x2);
    _mm_storel_pd(&ha.y1, p[s].y1);
    _mm_storeh_pd(&hb.y1, p[s].y1);
    _mm_storel_pd(&ha.y2, p[s].y2);
    _mm_storeh_pd(&hb.y2, p[s].y2);
  }
  if (!finite) {
    RestartNonFiniteHistories(first);
    RestartNonFiniteHistories(second);
  }
}

namespace {

template <EPairBlend kind>
bool RunPair(CSectionPair (&p)[kEqualiserSections], float gainA, CStridedSamples const& firstSamples, float gainB,
             CStridedSamples const& secondSamples, std::int32_t n, CPreparedPairBlend const& preparedBlend)
{
  // Local copies: the output stores could otherwise alias them.
  const CPreparedPairBlend blend = preparedBlend;
  const __m128 gains = _mm_set_ps(0.0f, 0.0f, gainB, gainA);
  float const* inA = firstSamples.input;
  float const* inB = secondSamples.input;
  float* outA = firstSamples.output;
  float* outB = secondSamples.output;
  const std::ptrdiff_t inStrideA = firstSamples.inputStride;
  const std::ptrdiff_t inStrideB = secondSamples.inputStride;
  const std::ptrdiff_t outStrideA = firstSamples.outputStride;
  const std::ptrdiff_t outStrideB = secondSamples.outputStride;

  __m128 rounded = _mm_setzero_ps();
  for (std::int32_t i = 0; i < n; ++i) {
    const __m128 in = _mm_set_ps(0.0f, 0.0f, inB[i * inStrideB], inA[i * inStrideA]);
    __m128 finite = _mm_setzero_ps();
    __m128d x = Detail::PairInput<kind>(blend, gains, in, &finite);
    for (int s = 0; s < kEqualiserSections; ++s) {
      CSectionPair& q = p[s];
      x = Detail::PairStep(q.b0, q.b1, q.b2, q.f1, q.f2, q.x1, q.x2, q.y1, q.y2, x, &rounded);
    }
    Detail::PairOutput<kind>(blend, rounded, in, finite, &outA[i * outStrideA], &outB[i * outStrideB]);
  }
  return Detail::AreFinite(rounded);
}

}  // namespace

#endif

void PackChainPair(CEqualiserChain const& first, CEqualiserChain const& second, CPackedChainPair& packed)
{
  for (int s = 0; s < kEqualiserSections; ++s) {
    CBiquadCoefficients const& a = *first.coefficients[s];
    CBiquadCoefficients const& b = *second.coefficients[s];
    CBiquadHistory const& ha = *first.history[s];
    CBiquadHistory const& hb = *second.history[s];
    const double values[9][2] = {{a.b0, b.b0},   {a.b1, b.b1},   {a.b2, b.b2},   {a.f1, b.f1},  {a.f2, b.f2},
                                 {ha.x1, hb.x1}, {ha.x2, hb.x2}, {ha.y1, hb.y1}, {ha.y2, hb.y2}};
    for (int k = 0; k < 9; ++k) {
      packed.lanes[s][k][0] = values[k][0];
      packed.lanes[s][k][1] = values[k][1];
    }
  }
  packed.gain[0] = first.gain;
  packed.gain[1] = second.gain;
}

void UnpackChainPairHistory(CPackedChainPair const& packed, CEqualiserChain const& first, CEqualiserChain const& second)
{
  for (int s = 0; s < kEqualiserSections; ++s) {
    CBiquadHistory* histories[2] = {first.history[s], second.history[s]};
    for (int lane = 0; lane < 2; ++lane) {
      histories[lane]->x1 = packed.lanes[s][5][lane];
      histories[lane]->x2 = packed.lanes[s][6][lane];
      histories[lane]->y1 = packed.lanes[s][7][lane];
      histories[lane]->y2 = packed.lanes[s][8][lane];
    }
  }
}

#if defined(__SSE2__)

void ProcessPackedChainPair(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                            CStridedSamples const& secondSamples, std::int32_t n, CPairBlend const* blend)
{
  if (n <= kShortBlock) {
    WithPairBlend(blend, [&](auto kind, CPreparedPairBlend const& prepared) {
      Detail::RunPackedInPlace<decltype(kind)::value>(packed, firstSamples, secondSamples, n, prepared);
    });
    return;
  }
  CSectionPair p[kEqualiserSections];
  for (int s = 0; s < kEqualiserSections; ++s) {
    double const* l = &packed.lanes[s][0][0];
    p[s].b0 = _mm_load_pd(l + 0);
    p[s].b1 = _mm_load_pd(l + 2);
    p[s].b2 = _mm_load_pd(l + 4);
    p[s].f1 = _mm_load_pd(l + 6);
    p[s].f2 = _mm_load_pd(l + 8);
    p[s].x1 = _mm_load_pd(l + 10);
    p[s].x2 = _mm_load_pd(l + 12);
    p[s].y1 = _mm_load_pd(l + 14);
    p[s].y2 = _mm_load_pd(l + 16);
  }
  const bool finite = RunPair(p, packed.gain[0], firstSamples, packed.gain[1], secondSamples, n, blend);
  for (int s = 0; s < kEqualiserSections; ++s) {
    double* l = &packed.lanes[s][0][0];
    _mm_store_pd(l + 10, p[s].x1);
    _mm_store_pd(l + 12, p[s].x2);
    _mm_store_pd(l + 14, p[s].y1);
    _mm_store_pd(l + 16, p[s].y2);
  }
  if (!finite)
    RestartNonFiniteHistories(packed);
}

#endif

#if !defined(__SSE2__)

void ProcessEqualiserChainPair(CEqualiserChain const& first, CStridedSamples const& firstSamples,
                               CEqualiserChain const& second, CStridedSamples const& secondSamples, std::int32_t n,
                               CPairBlend const* blend)
{
  float lastA = 0.0f;
  float lastB = 0.0f;
  for (std::int32_t i = 0; i < n; ++i) {
    float a = firstSamples.input[i * firstSamples.inputStride];
    float b = secondSamples.input[i * secondSamples.inputStride];
    if (blend != nullptr)
      blend->Forward(a, b);
    float outA = a * first.gain;
    float outB = b * second.gain;
    for (int s = 0; s < kEqualiserSections; ++s) {
      outA = BiquadStep(*first.coefficients[s], *first.history[s], outA);
      outB = BiquadStep(*second.coefficients[s], *second.history[s], outB);
    }
    lastA = outA;
    lastB = outB;
    if (blend != nullptr)
      blend->Inverse(outA, outB, firstSamples.input[i * firstSamples.inputStride],
                     secondSamples.input[i * secondSamples.inputStride]);
    firstSamples.output[i * firstSamples.outputStride] = outA;
    secondSamples.output[i * secondSamples.outputStride] = outB;
  }
  if (!(lastA - lastA == 0.0f))
    RestartNonFiniteHistories(first);
  if (!(lastB - lastB == 0.0f))
    RestartNonFiniteHistories(second);
}

void ProcessPackedChainPair(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                            CStridedSamples const& secondSamples, std::int32_t n, CPairBlend const* blend)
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
  ProcessEqualiserChainPair(chains[0], firstSamples, chains[1], secondSamples, n, blend);
  for (int s = 0; s < kEqualiserSections; ++s)
    for (int lane = 0; lane < 2; ++lane) {
      packed.lanes[s][5][lane] = h[lane][s].x1;
      packed.lanes[s][6][lane] = h[lane][s].x2;
      packed.lanes[s][7][lane] = h[lane][s].y1;
      packed.lanes[s][8][lane] = h[lane][s].y2;
    }
}

#endif

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
