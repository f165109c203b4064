// The ramped road's run as templates over a road's arithmetic on the compiler's vector types
// (TRampLanes below, or a road's own with fused multiply-adds), instantiated by each road's file
// with its own compiler options (EqualiserRampRoads.cpp, EqualiserRampAvx2.cpp). Every lane does
// the operations of BiquadStepOf and CarryRampHistoryOf on its own, so that a road's run gives the
// bits of the sections' own block loops in that road's arithmetic.
//
// Everything here has internal linkage: a road's file compiles it with its own options, and no
// copy of it may take the place of another road's.
#pragma once

#include "Orchid/Audio/DSP/Filters/EqualiserRampPlanning.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {
namespace RampKernels {
namespace {

typedef double TDoubles2 __attribute__((vector_size(16)));
typedef double TDoubles4 __attribute__((vector_size(32)));
typedef float TFloats2 __attribute__((vector_size(8)));
typedef float TFloats4 __attribute__((vector_size(16)));
typedef std::int64_t TBits2 __attribute__((vector_size(16)));
typedef std::int64_t TBits4 __attribute__((vector_size(32)));

template <class V>
struct TBitsOf;
template <>
struct TBitsOf<TDoubles2>
{
  typedef TBits2 T;
};
template <>
struct TBitsOf<TDoubles4>
{
  typedef TBits4 T;
};

// Every product and sum rounded, lane by lane; a road may take its own operations for MulAdd,
// NegMulAdd, MulSub, Sqrt and Select.
template <class V>
struct TRampLanes
{
  typedef typename TBitsOf<V>::T M;
  static V MulAdd(V a, V b, V c) { return a * b + c; }
  static V NegMulAdd(V a, V b, V c) { return c - a * b; }
  static V MulSub(V a, V b, V c) { return a * b - c; }
  static V Select(M m, V a, V b)
  {
    return reinterpret_cast<V>((m & reinterpret_cast<M>(a)) | (~m & reinterpret_cast<M>(b)));
  }
  static M Less(V a, V b) { return a < b; }
  static M Greater(V a, V b) { return a > b; }
  static M And(M a, M b) { return a & b; }
  static M Not(M a) { return ~a; }
  static V Abs(V a) { return reinterpret_cast<V>(reinterpret_cast<M>(a) & 0x7FFFFFFFFFFFFFFFLL); }
};

// The lanes of one step: a section's coefficients and terms, its history.
template <class V>
using TTerms = TRampCoefficients<V, typename TBitsOf<V>::T>;

template <class V>
struct THistory
{
  V x1, x2, y1, y2;
};

// std::max(a, b), (a < b) ? b : a, NaN included.
template <class A, class V>
ORCHID_KERNEL_INLINE V Max(V a, V b)
{
  return A::Select(A::Less(a, b), b, a);
}

// BiquadStepOf in the road's arithmetic, lane by lane: returns the flushed output.
template <class A, class V>
ORCHID_KERNEL_INLINE V Step(TTerms<V> const& c, THistory<V>& h, V x)
{
  V y = A::MulAdd(c.f1, h.y1, A::MulAdd(c.b0, x, A::MulAdd(c.f2, h.y2, A::MulAdd(c.b1, h.x1, c.b2 * h.x2))));
  y = A::Select(A::Less(A::Abs(y), V{} + kFloatNormalRoundingBound), V{}, y);
  h.x2 = h.x1;
  h.x1 = x;
  h.y2 = h.y1;
  h.y1 = y;
  return y;
}

// The road's arithmetic as CarryRampHistoryOf takes it.
template <class A, class V>
struct TCarryArithmetic : A
{
  static V Max(V a, V b) { return RampKernels::Max<A>(a, b); }
};

template <class A, class V>
ORCHID_KERNEL_INLINE void Carry(TTerms<V> const& from, TTerms<V> const& to, THistory<V>& h)
{
  CarryRampHistoryOf<TCarryArithmetic<A, V>>(from, to, h);
}

// Unaligned vector loads and stores (the build never assumes strict aliasing).
template <class V, class T>
ORCHID_KERNEL_INLINE V LoadVector(T const* p)
{
  typedef V TUnaligned __attribute__((aligned(8)));
  return *reinterpret_cast<TUnaligned const*>(p);
}

template <class V>
ORCHID_KERNEL_INLINE TTerms<V> LoadTerms(CRampSectionPlan const& p, std::int32_t e, typename TBitsOf<V>::T moving)
{
  typedef typename TBitsOf<V>::T M;
  TTerms<V> t;
  t.b0 = LoadVector<V>(p.b0 + e);
  t.b1 = LoadVector<V>(p.b1 + e);
  t.b2 = LoadVector<V>(p.b2 + e);
  t.f1 = LoadVector<V>(p.f1 + e);
  t.f2 = LoadVector<V>(p.f2 + e);
  t.denominator = LoadVector<V>(p.denominator + e);
  t.inverse = LoadVector<V>(p.inverse + e);
  t.qFactor = LoadVector<V>(p.qFactor + e);
  t.complexPoles = LoadVector<M>(p.complexPoles + e);
  // A section that holds still in this chunk takes no carry.
  t.rescalable = LoadVector<M>(p.rescalable + e) & moving;
  return t;
}

// Histories in and out of the lanes, and the coefficients each chunk ends with.
ORCHID_KERNEL_INLINE void StoreCoefficients(CRampedChain const& chain, CRampPlan const& plan, std::int32_t lane,
                                            std::int32_t lanes, std::int32_t count)
{
  for (int s = 0; s < kEqualiserSections; ++s)
    *chain.coefficients[s] = plan.sections[s].At(count * lanes + lane);
}

// Two channels of a two-lane plan, each section in the two lanes of one register, sample by
// sample; the run plans the next chunk as it goes.
template <class A>
void RunPair(CRampedChain const& first, CStridedSamples const& firstSamples, CRampedChain const& second,
             CStridedSamples const& secondSamples, CRampPlan const& plan, std::int32_t count,
             CRampPlanning const* planning)
{
  CRampPlanningCursor cursor(planning);
  THistory<TDoubles2> h[kEqualiserSections];
  TBits2 moving[kEqualiserSections];
  for (int s = 0; s < kEqualiserSections; ++s) {
    CBiquadHistory const& a = *first.history[s];
    CBiquadHistory const& b = *second.history[s];
    h[s] = THistory<TDoubles2>{{a.x1, b.x1}, {a.x2, b.x2}, {a.y1, b.y1}, {a.y2, b.y2}};
    const std::int64_t m = plan.moving[s] ? -1 : 0;
    moving[s] = TBits2{m, m};
  }
  for (std::int32_t k = 0; k < count; ++k) {
    const float a = firstSamples.input[k * firstSamples.inputStride] * plan.gain[0][k];
    const float b = secondSamples.input[k * secondSamples.inputStride] * plan.gain[1][k];
    TDoubles2 x = {static_cast<double>(a), static_cast<double>(b)};
    for (int s = 0; s < kEqualiserSections; ++s) {
      CRampSectionPlan const& p = plan.sections[s];
      const TTerms<TDoubles2> from = LoadTerms<TDoubles2>(p, 2 * k, moving[s]);
      const TDoubles2 y = Step<A>(from, h[s], x);
      Carry<A>(from, LoadTerms<TDoubles2>(p, 2 * k + 2, moving[s]), h[s]);
      x = __builtin_convertvector(__builtin_convertvector(y, TFloats2), TDoubles2);
    }
    firstSamples.output[k * firstSamples.outputStride] = static_cast<float>(x[0]);
    secondSamples.output[k * secondSamples.outputStride] = static_cast<float>(x[1]);
    if ((k & 1) != 0)
      cursor.Step();
  }
  cursor.Finish();
  CRampedChain const* chains[] = {&first, &second};
  for (int lane = 0; lane < 2; ++lane) {
    for (int s = 0; s < kEqualiserSections; ++s)
      *chains[lane]->history[s] = CBiquadHistory{h[s].x1[lane], h[s].x2[lane], h[s].y1[lane], h[s].y2[lane]};
    StoreCoefficients(*chains[lane], plan, lane, 2, count);
  }
}

// The three sections of one channel side by side in four lanes (the fourth a copy of the third,
// never stored), skewed: at step j lane s runs sample j - s of section s, which takes what lane
// s - 1 gave at step j - 1. The three recurrences through the carry's division and square root
// then run as one; every lane does the operations of Step and Carry on its own.
ORCHID_KERNEL_INLINE TTerms<TDoubles4> GatherTerms(CRampPlan const& plan, std::int32_t e0, std::int32_t e1,
                                                   std::int32_t e2, TBits4 moving)
{
  CRampSectionPlan const& p0 = plan.sections[0];
  CRampSectionPlan const& p1 = plan.sections[1];
  CRampSectionPlan const& p2 = plan.sections[2];
#define ORCHID_GATHER(field) TDoubles4{p0.field[e0], p1.field[e1], p2.field[e2], p2.field[e2]}
#define ORCHID_GATHER_BITS(field)                                                                                      \
  TBits4                                                                                                               \
  {                                                                                                                    \
    static_cast<std::int64_t>(p0.field[e0]), static_cast<std::int64_t>(p1.field[e1]),                                  \
        static_cast<std::int64_t>(p2.field[e2]), static_cast<std::int64_t>(p2.field[e2])                               \
  }
  TTerms<TDoubles4> t;
  t.b0 = ORCHID_GATHER(b0);
  t.b1 = ORCHID_GATHER(b1);
  t.b2 = ORCHID_GATHER(b2);
  t.f1 = ORCHID_GATHER(f1);
  t.f2 = ORCHID_GATHER(f2);
  t.denominator = ORCHID_GATHER(denominator);
  t.inverse = ORCHID_GATHER(inverse);
  t.qFactor = ORCHID_GATHER(qFactor);
  t.complexPoles = ORCHID_GATHER_BITS(complexPoles);
  t.rescalable = ORCHID_GATHER_BITS(rescalable) & moving;
#undef ORCHID_GATHER
#undef ORCHID_GATHER_BITS
  return t;
}

constexpr std::int32_t kSkewedSlots = 4;

struct CSkewedRing
{
  TTerms<TDoubles4>* at[kSkewedSlots];

  ORCHID_KERNEL_INLINE void Turn()
  {
    TTerms<TDoubles4>* const first = at[0];
    for (int i = 0; i + 1 < kSkewedSlots; ++i)
      at[i] = at[i + 1];
    at[kSkewedSlots - 1] = first;
  }
};

// One step; in a chunk's first and last two steps some lanes have no sample (their state is
// kept: `valid`), and elements are clamped to those the plan holds. The steps between take their
// terms from the ring, gathered two steps ahead.
template <class A, bool kEdge>
ORCHID_KERNEL_INLINE TFloats4 SkewedStep(CRampPlan const& plan, std::int32_t j, std::int32_t count, TBits4 moving,
                                         CSkewedRing& ring, THistory<TDoubles4>& h, TDoubles4 x)
{
  if (!kEdge) {
    const std::int32_t ahead = std::min(j + 2, count);
    *ring.at[2] = GatherTerms(plan, ahead, ahead - 1, ahead - 2, moving);
    const TDoubles4 y = Step<A>(*ring.at[0], h, x);
    Carry<A>(*ring.at[0], *ring.at[1], h);
    ring.Turn();
    return __builtin_convertvector(y, TFloats4);
  }
  std::int32_t k[3] = {j, j - 1, j - 2};
  TBits4 valid = {-1, -1, -1, 0};
  for (int s = 0; s < 3; ++s) {
    valid[s] = k[s] >= 0 && k[s] < count ? -1 : 0;
    k[s] = std::max(0, std::min(count - 1, k[s]));
  }
  const TTerms<TDoubles4> from = GatherTerms(plan, k[0], k[1], k[2], moving);
  const TTerms<TDoubles4> to = GatherTerms(plan, k[0] + 1, k[1] + 1, k[2] + 1, moving);
  THistory<TDoubles4> next = h;
  const TDoubles4 y = Step<A>(from, next, x);
  const TFloats4 rounded = __builtin_convertvector(y, TFloats4);
  Carry<A>(from, to, next);
  h.x1 = A::Select(valid, next.x1, h.x1);
  h.x2 = A::Select(valid, next.x2, h.x2);
  h.y1 = A::Select(valid, next.y1, h.y1);
  h.y2 = A::Select(valid, next.y2, h.y2);
  return rounded;
}

// Sample j is read at step j and written at step j + 2, so the run may be in place.
template <class A>
void RunOne(CRampedChain const& chain, CRampPlan const& plan, CStridedSamples const& samples, std::int32_t count,
            CRampPlanning const* planning)
{
  CRampPlanningCursor cursor(planning);
  THistory<TDoubles4> h;
  for (int s = 0; s < 4; ++s) {
    CBiquadHistory const& a = *chain.history[std::min(s, 2)];
    const bool lane = s < kEqualiserSections;
    h.x1[s] = lane ? a.x1 : 0.0;
    h.x2[s] = lane ? a.x2 : 0.0;
    h.y1[s] = lane ? a.y1 : 0.0;
    h.y2[s] = lane ? a.y2 : 0.0;
  }
  const TBits4 moving = {plan.moving[0] ? -1 : 0, plan.moving[1] ? -1 : 0, plan.moving[2] ? -1 : 0, 0};
  // Locals: the output stores could otherwise alias the view.
  float const* const in = samples.input;
  float* const out = samples.output;
  const std::ptrdiff_t inStride = samples.inputStride;
  const std::ptrdiff_t outStride = samples.outputStride;
  float const* const gain = plan.gain[0];
  TFloats4 rounded = {0.0f, 0.0f, 0.0f, 0.0f};
  TTerms<TDoubles4> slots[kSkewedSlots];
  CSkewedRing ring = {{&slots[0], &slots[1], &slots[2], &slots[3]}};
  const std::int32_t steps = count + 2;
  std::int32_t j = 0;
  // Lane 0 takes the next input sample, lanes 1 to 3 what lanes 0 to 2 gave at the step before;
  // lane 2 gives sample j - 2.
  auto step = [&](auto edge) ORCHID_KERNEL_LAMBDA {
    constexpr bool kEdge = decltype(edge)::value;
    const float input = !kEdge || j < count ? in[j * inStride] * gain[j] : 0.0f;
    const TFloats4 x = __builtin_shufflevector(rounded, TFloats4{input, 0.0f, 0.0f, 0.0f}, 4, 0, 1, 2);
    rounded = SkewedStep<A, kEdge>(plan, j, count, moving, ring, h, __builtin_convertvector(x, TDoubles4));
    if (!kEdge || (j >= 2 && j - 2 < count))
      out[(j - 2) * outStride] = rounded[2];
  };
  const std::integral_constant<bool, true> edge;
  const std::integral_constant<bool, false> inside;
  for (; j < 2; ++j)
    step(edge);
  if (j < count) {
    *ring.at[0] = GatherTerms(plan, j, j - 1, j - 2, moving);
    *ring.at[1] = GatherTerms(plan, j + 1, j, j - 1, moving);
  }
  // The steps wait on the carries' division and square root: the planning of the next chunk
  // fills the time, a group of elements every other step.
  for (; j < count; ++j) {
    step(inside);
    if ((j & 1) != 0)
      cursor.Step();
  }
  for (; j < steps; ++j)
    step(edge);
  cursor.Finish();
  for (int s = 0; s < kEqualiserSections; ++s)
    *chain.history[s] = CBiquadHistory{h.x1[s], h.x2[s], h.y1[s], h.y2[s]};
  StoreCoefficients(chain, plan, 0, 1, count);
}

// Two channels' sections side by side, skewed as in RunOne: sections 0 and 1 of both channels in
// four lanes (section 0 at sample j, section 1 at sample j - 1), section 2 of both in two (sample
// j - 2); the plan holds both channels of an element side by side, so each lane pair is one load.
// A4 and A2 are the road's arithmetic on four and two lanes.
ORCHID_KERNEL_INLINE TTerms<TDoubles4> GatherPairTerms(CRampPlan const& plan, std::int32_t k0, std::int32_t k1,
                                                       TBits4 moving)
{
  CRampSectionPlan const& p0 = plan.sections[0];
  CRampSectionPlan const& p1 = plan.sections[1];
  const std::int32_t e0 = 2 * k0;
  const std::int32_t e1 = 2 * k1;
#define ORCHID_GATHER(type, field)                                                                                     \
  __builtin_shufflevector(LoadVector<type>(p0.field + e0), LoadVector<type>(p1.field + e1), 0, 1, 2, 3)
  TTerms<TDoubles4> t;
  t.b0 = ORCHID_GATHER(TDoubles2, b0);
  t.b1 = ORCHID_GATHER(TDoubles2, b1);
  t.b2 = ORCHID_GATHER(TDoubles2, b2);
  t.f1 = ORCHID_GATHER(TDoubles2, f1);
  t.f2 = ORCHID_GATHER(TDoubles2, f2);
  t.denominator = ORCHID_GATHER(TDoubles2, denominator);
  t.inverse = ORCHID_GATHER(TDoubles2, inverse);
  t.qFactor = ORCHID_GATHER(TDoubles2, qFactor);
  t.complexPoles = ORCHID_GATHER(TBits2, complexPoles);
  t.rescalable = ORCHID_GATHER(TBits2, rescalable) & moving;
#undef ORCHID_GATHER
  return t;
}

struct CSkewedPair
{
  THistory<TDoubles4> h01;
  THistory<TDoubles2> h2;
  TBits4 moving01;
  TBits2 moving2;
  // What sections 0 and 1 gave at the step before, rounded to float and widened again; what
  // section 2 gives, rounded.
  TDoubles4 widened01;
  TFloats2 rounded2;
};

template <class A4, class A2, bool kEdge>
ORCHID_KERNEL_INLINE void SkewedPairStep(CRampPlan const& plan, std::int32_t j, std::int32_t count, CSkewedPair& q,
                                         float first, float second)
{
  std::int32_t k[3] = {j, j - 1, j - 2};
  std::int64_t valid[3] = {-1, -1, -1};
  if (kEdge) {
    for (int s = 0; s < 3; ++s) {
      valid[s] = k[s] >= 0 && k[s] < count ? -1 : 0;
      k[s] = std::max(0, std::min(count - 1, k[s]));
    }
  }
  // The terms are loaded at every step: kept from the step before, they would not fit the
  // registers with the histories and would go through the stack instead.
  const TTerms<TDoubles4> from01 = GatherPairTerms(plan, k[0], k[1], q.moving01);
  const TTerms<TDoubles4> to01 = GatherPairTerms(plan, k[0] + 1, k[1] + 1, q.moving01);
  const TTerms<TDoubles2> from2 = LoadTerms<TDoubles2>(plan.sections[2], 2 * k[2], q.moving2);
  const TTerms<TDoubles2> to2 = LoadTerms<TDoubles2>(plan.sections[2], 2 * k[2] + 2, q.moving2);
  const TDoubles2 inputs = {static_cast<double>(first), static_cast<double>(second)};
  const TDoubles4 x01 =
      __builtin_shufflevector(inputs, __builtin_shufflevector(q.widened01, q.widened01, 0, 1), 0, 1, 2, 3);
  const TDoubles2 x2 = __builtin_shufflevector(q.widened01, q.widened01, 2, 3);
  THistory<TDoubles4> next01 = q.h01;
  THistory<TDoubles2> next2 = q.h2;
  const TDoubles4 y01 = Step<A4>(from01, next01, x01);
  const TDoubles2 y2 = Step<A2>(from2, next2, x2);
  q.widened01 = __builtin_convertvector(__builtin_convertvector(y01, TFloats4), TDoubles4);
  q.rounded2 = __builtin_convertvector(y2, TFloats2);
  Carry<A4>(from01, to01, next01);
  Carry<A2>(from2, to2, next2);
  if (kEdge) {
    const TBits4 valid01 = {valid[0], valid[0], valid[1], valid[1]};
    const TBits2 valid2 = {valid[2], valid[2]};
    q.h01.x1 = A4::Select(valid01, next01.x1, q.h01.x1);
    q.h01.x2 = A4::Select(valid01, next01.x2, q.h01.x2);
    q.h01.y1 = A4::Select(valid01, next01.y1, q.h01.y1);
    q.h01.y2 = A4::Select(valid01, next01.y2, q.h01.y2);
    q.h2.x1 = A2::Select(valid2, next2.x1, q.h2.x1);
    q.h2.x2 = A2::Select(valid2, next2.x2, q.h2.x2);
    q.h2.y1 = A2::Select(valid2, next2.y1, q.h2.y1);
    q.h2.y2 = A2::Select(valid2, next2.y2, q.h2.y2);
  } else {
    q.h01 = next01;
    q.h2 = next2;
  }
}

// Frame j is read at step j and written at step j + 2.
template <class A4, class A2>
void RunPairSkewed(CRampedChain const& first, CStridedSamples const& firstSamples, CRampedChain const& second,
                   CStridedSamples const& secondSamples, CRampPlan const& plan, std::int32_t count)
{
  CSkewedPair q;
  for (int s = 0; s < 2; ++s) {
    CBiquadHistory const& a = *first.history[s];
    CBiquadHistory const& b = *second.history[s];
    q.h01.x1[2 * s] = a.x1;
    q.h01.x1[2 * s + 1] = b.x1;
    q.h01.x2[2 * s] = a.x2;
    q.h01.x2[2 * s + 1] = b.x2;
    q.h01.y1[2 * s] = a.y1;
    q.h01.y1[2 * s + 1] = b.y1;
    q.h01.y2[2 * s] = a.y2;
    q.h01.y2[2 * s + 1] = b.y2;
  }
  {
    CBiquadHistory const& a = *first.history[2];
    CBiquadHistory const& b = *second.history[2];
    q.h2 = THistory<TDoubles2>{{a.x1, b.x1}, {a.x2, b.x2}, {a.y1, b.y1}, {a.y2, b.y2}};
  }
  const std::int64_t m0 = plan.moving[0] ? -1 : 0;
  const std::int64_t m1 = plan.moving[1] ? -1 : 0;
  const std::int64_t m2 = plan.moving[2] ? -1 : 0;
  q.moving01 = TBits4{m0, m0, m1, m1};
  q.moving2 = TBits2{m2, m2};
  q.widened01 = TDoubles4{0.0, 0.0, 0.0, 0.0};
  q.rounded2 = TFloats2{0.0f, 0.0f};
  const std::int32_t steps = count + 2;
  // Locals: the output stores could otherwise alias the views.
  float const* const in0 = firstSamples.input;
  float const* const in1 = secondSamples.input;
  float* const out0 = firstSamples.output;
  float* const out1 = secondSamples.output;
  const std::ptrdiff_t inStride0 = firstSamples.inputStride;
  const std::ptrdiff_t inStride1 = secondSamples.inputStride;
  const std::ptrdiff_t outStride0 = firstSamples.outputStride;
  const std::ptrdiff_t outStride1 = secondSamples.outputStride;
  float const* const gain0 = plan.gain[0];
  float const* const gain1 = plan.gain[1];
  std::int32_t j = 0;
  auto step = [&](auto edge) ORCHID_KERNEL_LAMBDA {
    constexpr bool kEdge = decltype(edge)::value;
    const bool in = !kEdge || j < count;
    const float a = in ? in0[j * inStride0] * gain0[j] : 0.0f;
    const float b = in ? in1[j * inStride1] * gain1[j] : 0.0f;
    SkewedPairStep<A4, A2, kEdge>(plan, j, count, q, a, b);
    if (!kEdge || (j >= 2 && j - 2 < count)) {
      out0[(j - 2) * outStride0] = q.rounded2[0];
      out1[(j - 2) * outStride1] = q.rounded2[1];
    }
  };
  const std::integral_constant<bool, true> edge;
  const std::integral_constant<bool, false> inside;
  for (; j < 2; ++j)
    step(edge);
  for (; j < count; ++j)
    step(inside);
  for (; j < steps; ++j)
    step(edge);
  CRampedChain const* chains[] = {&first, &second};
  for (int lane = 0; lane < 2; ++lane) {
    for (int s = 0; s < 2; ++s)
      *chains[lane]->history[s] = CBiquadHistory{q.h01.x1[2 * s + lane], q.h01.x2[2 * s + lane], q.h01.y1[2 * s + lane],
                                                 q.h01.y2[2 * s + lane]};
    *chains[lane]->history[2] = CBiquadHistory{q.h2.x1[lane], q.h2.x2[lane], q.h2.y1[lane], q.h2.y2[lane]};
    StoreCoefficients(*chains[lane], plan, lane, 2, count);
  }
}

}  // namespace
}  // namespace RampKernels
}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
