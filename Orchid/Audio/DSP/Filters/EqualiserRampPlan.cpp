// The equaliser's ramped road, its planning: a chunk's coefficients planned eight elements at a
// time, the carry's terms that depend on the coefficients alone worked out with them; the run is
// EqualiserRampRoads.cpp's.
// The planning's wide vectors pass through the formulas' templates by value; within this file
// they are always inlined, so the note that such arguments changed their calling convention long
// ago does not concern them.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "Orchid/Audio/DSP/Filters/EqualiserRampPlanning.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

// The planning is compiled twice where the processor may have AVX: its eight-wide operations as
// two 256-bit operations instead of four 128-bit ones, for the AVX2 road; every result is the same
// IEEE operation either way, and the portable road plans element by element.
#if defined(__SSE2__) && defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
#define ORCHID_RAMP_VEX 1
#define ORCHID_RAMP_BODY inline __attribute__((always_inline))
#define ORCHID_RAMP_VEX_VARIANT __attribute__((target("avx")))
#else
#define ORCHID_RAMP_VEX 0
#define ORCHID_RAMP_BODY inline
#endif

namespace {

#if defined(__GNUC__)

// Eight doubles with the scalar IEEE operations lane by lane, for the section formulas: the
// compiler's vector types, two of 32 bytes where AVX is compiled in, four of 16 bytes otherwise
// (narrower than the target's registers, its comparisons and selections would go element by
// element). Eight independent chains of dependent operations side by side keep the floating-point
// units busy where one chain would wait on each result in turn.
typedef double TDoubles2 __attribute__((vector_size(16)));
typedef double TDoubles4 __attribute__((vector_size(32)));
constexpr std::int32_t kWide = 8;

template <class TVector>
struct TWide
{
  static constexpr int kParts = kWide * static_cast<int>(sizeof(double)) / static_cast<int>(sizeof(TVector));
  TVector v[kParts];
};

template <class TVector, class TOperation>
ORCHID_RAMP_BODY TWide<TVector> Map(TOperation operation)
{
  TWide<TVector> r;
  for (int i = 0; i < TWide<TVector>::kParts; ++i)
    r.v[i] = operation(i);
  return r;
}

#define ORCHID_WIDE_OPERATOR(op)                                                                                       \
  template <class V>                                                                                                   \
  ORCHID_RAMP_BODY TWide<V> operator op(TWide<V> a, TWide<V> b)                                                        \
  {                                                                                                                    \
    return Map<V>([&](int i) { return a.v[i] op b.v[i]; });                                                            \
  }                                                                                                                    \
  template <class V>                                                                                                   \
  ORCHID_RAMP_BODY TWide<V> operator op(TWide<V> a, double b)                                                          \
  {                                                                                                                    \
    return Map<V>([&](int i) { return a.v[i] op b; });                                                                 \
  }                                                                                                                    \
  template <class V>                                                                                                   \
  ORCHID_RAMP_BODY TWide<V> operator op(double a, TWide<V> b)                                                          \
  {                                                                                                                    \
    return Map<V>([&](int i) { return a op b.v[i]; });                                                                 \
  }
ORCHID_WIDE_OPERATOR(+)
ORCHID_WIDE_OPERATOR(-)
ORCHID_WIDE_OPERATOR(*)
ORCHID_WIDE_OPERATOR(/)
#undef ORCHID_WIDE_OPERATOR

template <class V>
ORCHID_RAMP_BODY TWide<V> operator-(TWide<V> a)
{
  return Map<V>([&](int i) { return -a.v[i]; });
}

template <class V>
ORCHID_RAMP_BODY TWide<V> TruncateToInteger(TWide<V> x)
{
  typedef std::int32_t TIntegers __attribute__((vector_size(sizeof(V) / 2)));
  return Map<V>([&](int i) { return __builtin_convertvector(__builtin_convertvector(x.v[i], TIntegers), V); });
}

template <class V>
ORCHID_RAMP_BODY TWide<V> ChooseQuadrant(TWide<V> k, TWide<V> first, TWide<V> second, TWide<V> third)
{
  return Map<V>([&](int i) { return k.v[i] == 0.0 ? first.v[i] : k.v[i] == 1.0 ? second.v[i] : third.v[i]; });
}

// Unaligned vector loads and stores (the build never assumes strict aliasing).
template <class V>
ORCHID_RAMP_BODY V LoadVector(void const* p)
{
  typedef V TUnaligned __attribute__((aligned(8)));
  return *static_cast<TUnaligned const*>(p);
}

template <class V>
ORCHID_RAMP_BODY void StoreVector(void* p, V x)
{
  typedef V TUnaligned __attribute__((aligned(8)));
  *static_cast<TUnaligned*>(p) = x;
}

template <class V>
ORCHID_RAMP_BODY TWide<V> Load(double const* p)
{
  constexpr int kSize = static_cast<int>(sizeof(V) / sizeof(double));
  return Map<V>([p](int i) { return LoadVector<V>(p + i * kSize); });
}

template <class V>
ORCHID_RAMP_BODY void Store(double* p, TWide<V> const& x)
{
  constexpr int kSize = static_cast<int>(sizeof(V) / sizeof(double));
  for (int i = 0; i < TWide<V>::kParts; ++i)
    StoreVector(p + i * kSize, x.v[i]);
}

template <class V>
struct TWideCoefficients
{
  TWide<V> b0, b1, b2, f1, f2;
};

// DeriveRampTerms on the compiler's vectors.
template <class V>
struct TPlanningLanes
{
  typedef decltype(V() < V()) M;
  static M Less(V a, V b) { return a < b; }
  static M Greater(V a, V b) { return a > b; }
  static M And(M a, M b) { return a & b; }
  static M Not(M a) { return ~a; }
  static V Select(M m, V a, V b)
  {
    return reinterpret_cast<V>((m & reinterpret_cast<M>(a)) | (~m & reinterpret_cast<M>(b)));
  }
  static V Abs(V a) { return reinterpret_cast<V>(reinterpret_cast<M>(a) & 0x7FFFFFFFFFFFFFFFLL); }
};

// The coefficients of elements e to e + kWide - 1 with their carry terms
// (CRampSectionPlan::DeriveTerms lane by lane).
template <class V>
ORCHID_RAMP_BODY void Store(TWideCoefficients<V> const& c, CRampSectionPlan& plan, std::int32_t e)
{
  constexpr int kSize = static_cast<int>(sizeof(V) / sizeof(double));
  typedef TPlanningLanes<V> A;
  typedef typename A::M M;
  for (int i = 0; i < TWide<V>::kParts; ++i) {
    TRampCoefficients<V, M> t;
    t.b0 = c.b0.v[i];
    t.b1 = c.b1.v[i];
    t.b2 = c.b2.v[i];
    t.f1 = c.f1.v[i];
    t.f2 = c.f2.v[i];
    DeriveRampTerms<A>(t);
    const std::int32_t at = e + i * kSize;
    StoreVector(plan.b0 + at, t.b0);
    StoreVector(plan.b1 + at, t.b1);
    StoreVector(plan.b2 + at, t.b2);
    StoreVector(plan.f1 + at, t.f1);
    StoreVector(plan.f2 + at, t.f2);
    StoreVector(plan.denominator + at, t.denominator);
    StoreVector(plan.inverse + at, t.inverse);
    StoreVector(plan.qFactor + at, t.qFactor);
    StoreVector(plan.complexPoles + at, t.complexPoles);
    StoreVector(plan.rescalable + at, t.rescalable);
  }
}

#endif

// The sine and cosine of every element's omega in a pass of their own, then the coefficients,
// kWide elements at a time, the rest one by one.
template <class V>
ORCHID_RAMP_BODY void PlanSinCos(CRampBandValues& values, std::int32_t lanes, std::int32_t count)
{
  const std::int32_t end = (count + 1) * lanes;
  std::int32_t e = lanes;
#if defined(__GNUC__)
  for (; e + kWide <= end; e += kWide) {
    TWide<V> sine, cosine;
    RampSinCos(Load<V>(values.omega + e), &sine, &cosine);
    Store(values.sine + e, sine);
    Store(values.cosine + e, cosine);
  }
#endif
  for (; e < end; ++e)
    RampSinCos(values.omega[e], &values.sine[e], &values.cosine[e]);
}

template <class V>
ORCHID_RAMP_BODY void PlanPeak(CRampBandValues& values, std::int32_t lanes, std::int32_t count, CRampSectionPlan& plan)
{
  PlanSinCos<V>(values, lanes, count);
  const std::int32_t end = (count + 1) * lanes;
  std::int32_t e = lanes;
#if defined(__GNUC__)
  for (; e + kWide <= end; e += kWide) {
    TWideCoefficients<V> c;
    PeakCoefficientsFrom(Load<V>(values.sine + e), Load<V>(values.cosine + e), Load<V>(values.h + e),
                         Load<V>(values.amplitude + e), c);
    Store(c, plan, e);
  }
#endif
  for (; e < end; ++e) {
    CBiquadCoefficients c;
    PeakCoefficientsFrom(values.sine[e], values.cosine[e], values.h[e], values.amplitude[e], c);
    plan.Set(e, c);
  }
}

template <class V, bool high>
ORCHID_RAMP_BODY void PlanShelf(CRampBandValues& values, std::int32_t lanes, std::int32_t count, CRampSectionPlan& plan)
{
  PlanSinCos<V>(values, lanes, count);
  const std::int32_t end = (count + 1) * lanes;
  std::int32_t e = lanes;
#if defined(__GNUC__)
  for (; e + kWide <= end; e += kWide) {
    TWideCoefficients<V> c;
    if (high)
      HighShelfCoefficientsFrom(Load<V>(values.sine + e), Load<V>(values.cosine + e), Load<V>(values.h + e), c);
    else
      LowShelfCoefficientsFrom(Load<V>(values.sine + e), Load<V>(values.cosine + e), Load<V>(values.h + e), c);
    Store(c, plan, e);
  }
#endif
  for (; e < end; ++e) {
    CBiquadCoefficients c;
    if (high)
      HighShelfCoefficientsFrom(values.sine[e], values.cosine[e], values.h[e], c);
    else
      LowShelfCoefficientsFrom(values.sine[e], values.cosine[e], values.h[e], c);
    plan.Set(e, c);
  }
}

#if defined(__GNUC__)

// Elements e to e + kWide - 1 of one band from omega to the coefficients and their carry terms,
// sine and cosine kept in registers: the arithmetic of PlanPeak and PlanShelf.
template <class V, ERampBand band>
ORCHID_RAMP_BODY void PlanGroup(CRampBandValues const& values, std::int32_t e, CRampSectionPlan& plan)
{
  TWide<V> sine, cosine;
  RampSinCos(Load<V>(values.omega + e), &sine, &cosine);
  TWideCoefficients<V> c;
  if (band == ERampBand::kPeak)
    PeakCoefficientsFrom(sine, cosine, Load<V>(values.h + e), Load<V>(values.amplitude + e), c);
  else if (band == ERampBand::kLowShelf)
    LowShelfCoefficientsFrom(sine, cosine, Load<V>(values.h + e), c);
  else
    HighShelfCoefficientsFrom(sine, cosine, Load<V>(values.h + e), c);
  Store(c, plan, e);
}

// A call of its own for each band and variant: the run's loop stays small.
template <ERampBand band>
__attribute__((noinline)) void PlanGroupSse(CRampBandValues const& values, std::int32_t e, CRampSectionPlan& plan)
{
  PlanGroup<TDoubles2, band>(values, e, plan);
}

#if ORCHID_RAMP_VEX
template <ERampBand band>
ORCHID_RAMP_VEX_VARIANT __attribute__((noinline)) void PlanGroupVex(CRampBandValues const& values, std::int32_t e,
                                                                    CRampSectionPlan& plan)
{
  PlanGroup<TDoubles4, band>(values, e, plan);
}
#endif

template <bool kVex>
inline void PlanGroupOf(ERampBand band, CRampBandValues const& values, std::int32_t e, CRampSectionPlan& plan)
{
#if ORCHID_RAMP_VEX
  if (kVex) {
    if (band == ERampBand::kPeak)
      PlanGroupVex<ERampBand::kPeak>(values, e, plan);
    else if (band == ERampBand::kLowShelf)
      PlanGroupVex<ERampBand::kLowShelf>(values, e, plan);
    else
      PlanGroupVex<ERampBand::kHighShelf>(values, e, plan);
    return;
  }
#endif
  if (band == ERampBand::kPeak)
    PlanGroupSse<ERampBand::kPeak>(values, e, plan);
  else if (band == ERampBand::kLowShelf)
    PlanGroupSse<ERampBand::kLowShelf>(values, e, plan);
  else
    PlanGroupSse<ERampBand::kHighShelf>(values, e, plan);
}

#endif

inline void PlanElement(ERampBand band, CRampBandValues const& values, std::int32_t e, CRampSectionPlan& plan)
{
  double sine, cosine;
  RampSinCos(values.omega[e], &sine, &cosine);
  CBiquadCoefficients c;
  if (band == ERampBand::kPeak)
    PeakCoefficientsFrom(sine, cosine, values.h[e], values.amplitude[e], c);
  else if (band == ERampBand::kLowShelf)
    LowShelfCoefficientsFrom(sine, cosine, values.h[e], c);
  else
    HighShelfCoefficientsFrom(sine, cosine, values.h[e], c);
  plan.Set(e, c);
}

#if ORCHID_RAMP_VEX
ORCHID_RAMP_VEX_VARIANT void PlanPeakVex(CRampBandValues& values, std::int32_t lanes, std::int32_t count,
                                         CRampSectionPlan& plan)
{
  PlanPeak<TDoubles4>(values, lanes, count, plan);
}
ORCHID_RAMP_VEX_VARIANT void PlanLowShelfVex(CRampBandValues& values, std::int32_t lanes, std::int32_t count,
                                             CRampSectionPlan& plan)
{
  PlanShelf<TDoubles4, false>(values, lanes, count, plan);
}
ORCHID_RAMP_VEX_VARIANT void PlanHighShelfVex(CRampBandValues& values, std::int32_t lanes, std::int32_t count,
                                              CRampSectionPlan& plan)
{
  PlanShelf<TDoubles4, true>(values, lanes, count, plan);
}
#endif

// The portable road plans element by element.
template <ERampBand band>
void PlanElements(CRampBandValues& values, std::int32_t lanes, std::int32_t count, CRampSectionPlan& plan)
{
  for (std::int32_t e = lanes; e < (count + 1) * lanes; ++e)
    PlanElement(band, values, e, plan);
}

}  // namespace

void PlanPeakCoefficients(CRampBandValues& values, std::int32_t lanes, std::int32_t count, CRampSectionPlan& plan)
{
  switch (GetEqualiserRoad()) {
  case EEqualiserRoad::kPortable: PlanElements<ERampBand::kPeak>(values, lanes, count, plan); return;
#if ORCHID_RAMP_VEX
  case EEqualiserRoad::kAvx2: PlanPeakVex(values, lanes, count, plan); return;
#endif
  default: break;
  }
#if defined(__GNUC__)
  PlanPeak<TDoubles2>(values, lanes, count, plan);
#else
  PlanElements<ERampBand::kPeak>(values, lanes, count, plan);
#endif
}

void PlanShelfCoefficients(bool high, CRampBandValues& values, std::int32_t lanes, std::int32_t count,
                           CRampSectionPlan& plan)
{
  switch (GetEqualiserRoad()) {
  case EEqualiserRoad::kPortable:
    if (high)
      PlanElements<ERampBand::kHighShelf>(values, lanes, count, plan);
    else
      PlanElements<ERampBand::kLowShelf>(values, lanes, count, plan);
    return;
#if ORCHID_RAMP_VEX
  case EEqualiserRoad::kAvx2:
    if (high)
      PlanHighShelfVex(values, lanes, count, plan);
    else
      PlanLowShelfVex(values, lanes, count, plan);
    return;
#endif
  default: break;
  }
#if defined(__GNUC__)
  if (high)
    PlanShelf<TDoubles2, true>(values, lanes, count, plan);
  else
    PlanShelf<TDoubles2, false>(values, lanes, count, plan);
#else
  if (high)
    PlanElements<ERampBand::kHighShelf>(values, lanes, count, plan);
  else
    PlanElements<ERampBand::kLowShelf>(values, lanes, count, plan);
#endif
}

void PlanRampCoefficients(CRampPlanning const& planning)
{
  CRampPlan& plan = *planning.plan;
  for (int s = 0; s < kEqualiserSections; ++s) {
    if (!plan.moving[s])
      continue;
    if (planning.bands[s] == ERampBand::kPeak)
      PlanPeakCoefficients(plan.values[s], planning.lanes, planning.count, plan.sections[s]);
    else
      PlanShelfCoefficients(planning.bands[s] == ERampBand::kHighShelf, plan.values[s], planning.lanes, planning.count,
                            plan.sections[s]);
  }
}

void PlanRampGroup(ERampBand band, CRampBandValues const& values, std::int32_t e, CRampSectionPlan& plan)
{
  switch (GetEqualiserRoad()) {
  case EEqualiserRoad::kPortable:
    for (std::int32_t k = 0; k < kRampPlanGroup; ++k)
      PlanElement(band, values, e + k, plan);
    return;
#if ORCHID_RAMP_VEX
  case EEqualiserRoad::kAvx2: PlanGroupOf<true>(band, values, e, plan); return;
#endif
  default: break;
  }
#if defined(__GNUC__)
  PlanGroupOf<false>(band, values, e, plan);
#else
  for (std::int32_t k = 0; k < kRampPlanGroup; ++k)
    PlanElement(band, values, e + k, plan);
#endif
}

void PlanRampElement(ERampBand band, CRampBandValues const& values, std::int32_t e, CRampSectionPlan& plan)
{
  PlanElement(band, values, e, plan);
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
