// The equaliser's ramped road: a chunk's coefficients planned eight elements at a time, the
// carry's terms that depend on the coefficients alone worked out with them, then the samples
// through the sections: two channels in the lanes of SSE2 registers, or one channel's three
// sections side by side in four lanes.
// The planning's wide vectors pass through the formulas' templates by value; within this file
// they are always inlined, so the note that such arguments changed their calling convention long
// ago does not concern them.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

// The planning and the run are compiled twice where the processor may have AVX: the planning's
// eight-wide operations as two 256-bit operations instead of four 128-bit ones, the run's in the
// three-operand encoding that needs no register copies; every result is the same IEEE operation
// either way.
#if defined(__SSE2__) && defined(__GNUC__) && !defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
#define ORCHID_RAMP_VEX 1
#define ORCHID_RAMP_BODY inline __attribute__((always_inline))
#define ORCHID_RAMP_VEX_VARIANT __attribute__((target("avx")))
#else
#define ORCHID_RAMP_VEX 0
#define ORCHID_RAMP_BODY inline
#endif

namespace {

#if ORCHID_RAMP_VEX
bool ProcessorHasAvx()
{
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx");
}
const bool gHasAvx = ProcessorHasAvx();
bool gUseVex = gHasAvx;
bool gAllowVex = true;
#endif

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

// The coefficients of elements e to e + kWide - 1 with their carry terms
// (CRampSectionPlan::DeriveTerms lane by lane).
template <class V>
ORCHID_RAMP_BODY void Store(TWideCoefficients<V> const& c, CRampSectionPlan& plan, std::int32_t e)
{
  Store(plan.b0 + e, c.b0);
  Store(plan.b1 + e, c.b1);
  Store(plan.b2 + e, c.b2);
  Store(plan.f1 + e, c.f1);
  Store(plan.f2 + e, c.f2);
  constexpr int kSize = static_cast<int>(sizeof(V) / sizeof(double));
  for (int i = 0; i < TWide<V>::kParts; ++i) {
    typedef decltype(V() < V()) TBits;
    const V f1 = c.f1.v[i];
    const V f2 = c.f2.v[i];
    const V discriminant = f1 * f1 + 4.0 * f2;
    const TBits complexPoles = discriminant < 0.0;
    const V denominator = complexPoles ? -discriminant : discriminant;
    const V magnitude = reinterpret_cast<V>(reinterpret_cast<TBits>(f2) & 0x7FFFFFFFFFFFFFFFLL);
    const TBits rescalable = ~(magnitude < 1e-6) & (denominator > 0.0);
    const V inverse = 1.0 / f2;
    const std::int32_t at = e + i * kSize;
    StoreVector(plan.denominator + at, denominator);
    StoreVector(plan.inverse + at, inverse);
    StoreVector(plan.complexPoles + at, complexPoles);
    StoreVector(plan.rescalable + at, rescalable);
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

// How far the planning a run does between its steps has come: the section and its next element.
class CPlanningCursor
{
public:
  explicit CPlanningCursor(CRampPlanning const* planning) : m_planning(planning)
  {
    if (planning == nullptr)
      return;
    m_end = (planning->count + 1) * planning->lanes;
    m_section = -1;
    NextSection();
  }

  // Plans the section's next kWide elements, or the rest of them one by one.
  template <bool kVex>
  ORCHID_RAMP_BODY void Step()
  {
    if (m_section >= kEqualiserSections)
      return;
    CRampPlan& plan = *m_planning->plan;
    const ERampBand band = m_planning->bands[m_section];
#if defined(__GNUC__)
    if (m_element + kWide <= m_end) {
      PlanGroupOf<kVex>(band, plan.values[m_section], m_element, plan.sections[m_section]);
      m_element += kWide;
    }
#endif
    if (m_element + kWide > m_end) {
      for (; m_element < m_end; ++m_element)
        PlanElement(band, plan.values[m_section], m_element, plan.sections[m_section]);
      NextSection();
    }
  }

  template <bool kVex>
  ORCHID_RAMP_BODY void Finish()
  {
    while (m_section < kEqualiserSections)
      Step<kVex>();
  }

private:
  void NextSection()
  {
    do
      ++m_section;
    while (m_section < kEqualiserSections && !m_planning->plan->moving[m_section]);
    m_element = m_planning->lanes;
  }

  CRampPlanning const* m_planning;
  int m_section = kEqualiserSections;
  std::int32_t m_element = 0;
  std::int32_t m_end = 0;
};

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

}  // namespace

bool AllowRampVex(bool allow)
{
#if ORCHID_RAMP_VEX
  const bool previous = gAllowVex;
  gAllowVex = allow;
  gUseVex = allow && gHasAvx;
  return previous;
#else
  return allow;
#endif
}

void PlanPeakCoefficients(CRampBandValues& values, std::int32_t lanes, std::int32_t count, CRampSectionPlan& plan)
{
#if ORCHID_RAMP_VEX
  if (gUseVex) {
    PlanPeakVex(values, lanes, count, plan);
    return;
  }
#endif
  PlanPeak<TDoubles2>(values, lanes, count, plan);
}

void PlanShelfCoefficients(bool high, CRampBandValues& values, std::int32_t lanes, std::int32_t count,
                           CRampSectionPlan& plan)
{
#if ORCHID_RAMP_VEX
  if (gUseVex) {
    if (high)
      PlanHighShelfVex(values, lanes, count, plan);
    else
      PlanLowShelfVex(values, lanes, count, plan);
    return;
  }
#endif
  if (high)
    PlanShelf<TDoubles2, true>(values, lanes, count, plan);
  else
    PlanShelf<TDoubles2, false>(values, lanes, count, plan);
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

#if defined(__SSE2__)

namespace {

// The operations of the run on two lanes (two channels).
struct CPairLanes
{
  static constexpr std::int32_t kLanes = 2;
  static __m128d Load(double const* p) { return _mm_load_pd(p); }
  static __m128d LoadMask(std::uint64_t const* p) { return _mm_load_pd(reinterpret_cast<double const*>(p)); }
  static __m128d Add(__m128d a, __m128d b) { return _mm_add_pd(a, b); }
  static __m128d Sub(__m128d a, __m128d b) { return _mm_sub_pd(a, b); }
  static __m128d Mul(__m128d a, __m128d b) { return _mm_mul_pd(a, b); }
  static __m128d Div(__m128d a, __m128d b) { return _mm_div_pd(a, b); }
  static __m128d Sqrt(__m128d a) { return _mm_sqrt_pd(a); }
  static __m128d Max(__m128d a, __m128d b) { return _mm_max_pd(a, b); }
  static __m128d Less(__m128d a, __m128d b) { return _mm_cmplt_pd(a, b); }
  static __m128d Greater(__m128d a, __m128d b) { return _mm_cmpgt_pd(a, b); }
  static __m128 ToFloat(__m128d a) { return _mm_cvtpd_ps(a); }
  static __m128d ToDouble(__m128 a) { return _mm_cvtps_pd(a); }
};

// `mask ? a : b` lane by lane.
inline __m128d Select(__m128d mask, __m128d a, __m128d b)
{
  return _mm_or_pd(_mm_and_pd(mask, a), _mm_andnot_pd(mask, b));
}

struct CHistoryLanes
{
  __m128d x1, x2, y1, y2;
};

inline __m128d AbsoluteValue(__m128d a)
{
  return _mm_and_pd(a, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFLL)));
}

// BiquadStep with the coefficients of element e: the fixed summation order (BiquadSum), outputs
// that round to a zero or subnormal float made exact zeros, state included.
template <class O>
ORCHID_RAMP_BODY __m128d Step(CRampSectionPlan const& p, std::int32_t e, CHistoryLanes& h, __m128d x)
{
  __m128d y = O::Add(O::Mul(O::Load(p.b2 + e), h.x2), O::Mul(O::Load(p.b1 + e), h.x1));
  y = O::Add(y, O::Mul(O::Load(p.f2 + e), h.y2));
  y = O::Add(y, O::Mul(O::Load(p.b0 + e), x));
  y = O::Add(y, O::Mul(O::Load(p.f1 + e), h.y1));
  const __m128d tiny = O::Less(AbsoluteValue(y), _mm_set1_pd(kFloatNormalRoundingBound));
  y = _mm_andnot_pd(tiny, y);
  h.x2 = h.x1;
  h.x1 = x;
  h.y2 = h.y1;
  h.y1 = y;
  return y;
}

// RampBoundNumerator for the coefficients of element e, the newest output y, the part of s1
// without it (rest1) and the state (s1, s2); the denominator is the plan's. Both cases are worked
// out and the one of the poles chosen; std::max (a, b) is (a < b) ? b : a, which Max (b, a) gives
// NaN included.
template <class O>
ORCHID_RAMP_BODY __m128d BoundNumerator(CRampSectionPlan const& p, std::int32_t e, __m128d y, __m128d rest1, __m128d s1,
                                        __m128d s2)
{
  const __m128d f1 = O::Load(p.f1 + e);
  const __m128d d = O::Load(p.denominator + e);
  const __m128d q = O::Add(O::Mul(f1, s1), O::Mul(_mm_set1_pd(2.0), s2));
  const __m128d qq = O::Mul(q, q);
  const __m128d product = O::Max(_mm_setzero_pd(), O::Mul(O::Add(O::Mul(O::Mul(d, f1), y), O::Mul(d, rest1)), s1));
  const __m128d complexNumerator = O::Add(product, qq);
  const __m128d realNumerator = O::Max(qq, product);
  return Select(O::LoadMask(p.complexPoles + e), complexNumerator, realNumerator);
}

// CarryRampHistory from the coefficients of element `from` to those of element `to`, without
// branches: which way it goes changes from sample to sample.
template <class O>
ORCHID_RAMP_BODY void Carry(CRampSectionPlan const& p, std::int32_t from, std::int32_t to, CHistoryLanes& h)
{
  const __m128d b1 = O::Load(p.b1 + to);
  const __m128d b2 = O::Load(p.b2 + to);
  const __m128d f1 = O::Load(p.f1 + to);
  const __m128d f2 = O::Load(p.f2 + to);
  const __m128d b2x1 = O::Mul(b2, h.x1);
  const __m128d inputs = O::Add(O::Mul(b1, h.x1), O::Mul(b2, h.x2));
  const __m128d rest1 = O::Add(inputs, O::Mul(f2, h.y2));
  const __m128d fromRest1 = O::Add(O::Add(O::Mul(O::Load(p.b1 + from), h.x1), O::Mul(O::Load(p.b2 + from), h.x2)),
                                   O::Mul(O::Load(p.f2 + from), h.y2));
  const __m128d s1 = O::Add(O::Mul(f1, h.y1), rest1);
  const __m128d s2 = O::Add(b2x1, O::Mul(f2, h.y1));
  const __m128d r1 = O::Add(O::Mul(O::Load(p.f1 + from), h.y1), fromRest1);
  const __m128d r2 = O::Add(O::Mul(O::Load(p.b2 + from), h.x1), O::Mul(O::Load(p.f2 + from), h.y1));
  const __m128d grown = O::Mul(BoundNumerator<O>(p, to, h.y1, rest1, s1, s2), O::Load(p.denominator + from));
  const __m128d kept = O::Mul(BoundNumerator<O>(p, from, h.y1, fromRest1, r1, r2), O::Load(p.denominator + to));
  const __m128d finite = O::Less(AbsoluteValue(grown), _mm_set1_pd(HUGE_VAL));
  const __m128d rescale = _mm_and_pd(_mm_and_pd(O::Greater(grown, kept), finite), O::LoadMask(p.rescalable + to));
  const __m128d scale = O::Sqrt(O::Div(kept, grown));
  const __m128d inverse = O::Load(p.inverse + to);
  const __m128d k1 = O::Mul(s2, inverse);
  const __m128d c1 = O::Mul(b2x1, inverse);
  const __m128d k2 = O::Mul(O::Sub(s1, O::Mul(f1, k1)), inverse);
  const __m128d c2 = O::Mul(O::Sub(inputs, O::Mul(f1, c1)), inverse);
  h.y1 = Select(rescale, O::Sub(O::Mul(scale, k1), c1), h.y1);
  h.y2 = Select(rescale, O::Sub(O::Mul(scale, k2), c2), h.y2);
}

template <class O>
ORCHID_RAMP_BODY __m128d Section(CRampPlan const& plan, int s, std::int32_t from, CHistoryLanes& h, __m128d x,
                                 __m128* rounded)
{
  CRampSectionPlan const& p = plan.sections[s];
  const __m128d y = Step<O>(p, from, h, x);
  *rounded = O::ToFloat(y);
  if (plan.moving[s])
    Carry<O>(p, from, from + O::kLanes, h);
  return O::ToDouble(*rounded);
}

// Histories in and out of the lanes, and the coefficients each chunk ends with.
void LoadHistory(CRampedChain const* const* chains, std::int32_t lanes, CHistoryLanes (&h)[kEqualiserSections])
{
  for (int s = 0; s < kEqualiserSections; ++s) {
    CBiquadHistory const& a = *chains[0]->history[s];
    CBiquadHistory const& b = *chains[lanes - 1]->history[s];
    h[s] =
        CHistoryLanes{_mm_set_pd(b.x1, a.x1), _mm_set_pd(b.x2, a.x2), _mm_set_pd(b.y1, a.y1), _mm_set_pd(b.y2, a.y2)};
  }
}

void StoreChunkEnd(CHistoryLanes const (&h)[kEqualiserSections], CRampPlan const& plan, std::int32_t count,
                   CRampedChain const* const* chains, std::int32_t lanes)
{
  for (int s = 0; s < kEqualiserSections; ++s) {
    double lanesOf[4][2];
    _mm_storeu_pd(lanesOf[0], h[s].x1);
    _mm_storeu_pd(lanesOf[1], h[s].x2);
    _mm_storeu_pd(lanesOf[2], h[s].y1);
    _mm_storeu_pd(lanesOf[3], h[s].y2);
    for (std::int32_t lane = 0; lane < lanes; ++lane) {
      *chains[lane]->history[s] =
          CBiquadHistory{lanesOf[0][lane], lanesOf[1][lane], lanesOf[2][lane], lanesOf[3][lane]};
      *chains[lane]->coefficients[s] = plan.sections[s].At(count * lanes + lane);
    }
  }
}

#if defined(__GNUC__)

// The three sections of one channel side by side in four lanes (the fourth a copy of the third,
// never stored), skewed: at step j, lane s runs sample j - s of section s, which takes what lane
// s - 1 gave at step j - 1. The three recurrences through the history carry's division and square
// root then run as one, in the compiler's four-double vectors (two 128-bit halves, or one 256-bit
// register in the AVX variant); every lane does the operations of Step and Carry on its own.
typedef float TFloats2 __attribute__((vector_size(8)));
typedef float TFloats4 __attribute__((vector_size(16)));
typedef std::int64_t TBits2 __attribute__((vector_size(16)));
typedef std::int64_t TBits4 __attribute__((vector_size(32)));

// The masks of comparisons of doubles.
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

template <bool kVex, class V>
ORCHID_RAMP_BODY V SquareRoot(V a)
{
  if constexpr (kVex) {
    V r;
    __asm__("vsqrtpd %1, %0" : "=x"(r) : "x"(a));
    return r;
  }
  __m128d halves[sizeof(V) / sizeof(__m128d)];
  std::memcpy(halves, &a, sizeof halves);
  for (__m128d& half : halves)
    half = _mm_sqrt_pd(half);
  std::memcpy(&a, halves, sizeof halves);
  return a;
}

// `mask ? a : b` lane by lane, the mask's lanes all bits set or clear; one blend in the AVX
// variant (the compiler's own selection goes through three bitwise operations).
template <bool kVex, class V>
ORCHID_RAMP_BODY V Choose(typename TBitsOf<V>::T mask, V a, V b)
{
  if constexpr (kVex) {
    V r;
    __asm__("vblendvpd %3, %2, %1, %0" : "=x"(r) : "x"(b), "x"(a), "x"(mask));
    return r;
  }
  typedef typename TBitsOf<V>::T TBits;
  return reinterpret_cast<V>((mask & reinterpret_cast<TBits>(a)) | (~mask & reinterpret_cast<TBits>(b)));
}

// std::max (b, a), which is (b < a) ? a : b, NaN included.
template <bool kVex, class V>
ORCHID_RAMP_BODY V Larger(V a, V b)
{
  if constexpr (kVex) {
    V r;
    __asm__("vmaxpd %2, %1, %0" : "=x"(r) : "x"(a), "x"(b));
    return r;
  }
  return Choose<false>(b < a, a, b);
}

// Four floats widened to doubles; one conversion in the AVX variant (the compiler's own goes
// through memory for the upper half).
template <bool kVex, class V>
ORCHID_RAMP_BODY V Widen(TFloats4 a)
{
  if constexpr (kVex) {
    V r;
    __asm__("vcvtps2pd %1, %0" : "=x"(r) : "x"(a));
    return r;
  }
  return __builtin_convertvector(a, V);
}

template <class V>
ORCHID_RAMP_BODY V Magnitude(V a)
{
  typedef typename TBitsOf<V>::T TBits;
  return reinterpret_cast<V>(reinterpret_cast<TBits>(a) & 0x7FFFFFFFFFFFFFFFLL);
}

// One element of a section's plan per lane: what Step and Carry read.
template <class V>
struct TSkewedTerms
{
  typedef typename TBitsOf<V>::T TBits;
  V b0, b1, b2, f1, f2, denominator, inverse;
  TBits complexPoles, rescalable;
};
typedef TSkewedTerms<TDoubles4> CSkewedTerms;

ORCHID_RAMP_BODY CSkewedTerms GatherTerms(CRampPlan const& plan, std::int32_t e0, std::int32_t e1, std::int32_t e2,
                                          TBits4 moving)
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
  CSkewedTerms t;
  t.b0 = ORCHID_GATHER(b0);
  t.b1 = ORCHID_GATHER(b1);
  t.b2 = ORCHID_GATHER(b2);
  t.f1 = ORCHID_GATHER(f1);
  t.f2 = ORCHID_GATHER(f2);
  t.denominator = ORCHID_GATHER(denominator);
  t.inverse = ORCHID_GATHER(inverse);
  t.complexPoles = ORCHID_GATHER_BITS(complexPoles);
  // A section that holds still in this chunk takes no carry.
  t.rescalable = ORCHID_GATHER_BITS(rescalable) & moving;
#undef ORCHID_GATHER
#undef ORCHID_GATHER_BITS
  return t;
}

template <class V>
struct TSkewedHistory
{
  V x1, x2, y1, y2;
};
typedef TSkewedHistory<TDoubles4> CSkewedHistory;

// Step, lane by lane.
template <class V>
ORCHID_RAMP_BODY V SkewedStep(TSkewedTerms<V> const& c, TSkewedHistory<V>& h, V x)
{
  typedef typename TBitsOf<V>::T TBits;
  V y = c.b2 * h.x2 + c.b1 * h.x1;
  y = y + c.f2 * h.y2;
  y = y + c.b0 * x;
  y = y + c.f1 * h.y1;
  const TBits tiny = Magnitude(y) < kFloatNormalRoundingBound;
  y = reinterpret_cast<V>(~tiny & reinterpret_cast<TBits>(y));
  h.x2 = h.x1;
  h.x1 = x;
  h.y2 = h.y1;
  h.y1 = y;
  return y;
}

template <bool kVex, class V>
ORCHID_RAMP_BODY V SkewedBoundNumerator(TSkewedTerms<V> const& c, V y, V rest1, V s1, V s2)
{
  const V q = c.f1 * s1 + 2.0 * s2;
  const V qq = q * q;
  const V product = Larger<kVex>(V{}, ((c.denominator * c.f1) * y + c.denominator * rest1) * s1);
  const V complexNumerator = product + qq;
  const V realNumerator = Larger<kVex>(qq, product);
  return Choose<kVex>(c.complexPoles, complexNumerator, realNumerator);
}

// Carry from the coefficients `from` to those `to`, lane by lane.
template <bool kVex, class V>
ORCHID_RAMP_BODY void SkewedCarry(TSkewedTerms<V> const& from, TSkewedTerms<V> const& to, TSkewedHistory<V>& h)
{
  typedef typename TBitsOf<V>::T TBits;
  const V b2x1 = to.b2 * h.x1;
  const V inputs = to.b1 * h.x1 + to.b2 * h.x2;
  const V rest1 = inputs + to.f2 * h.y2;
  const V fromRest1 = (from.b1 * h.x1 + from.b2 * h.x2) + from.f2 * h.y2;
  const V s1 = to.f1 * h.y1 + rest1;
  const V s2 = b2x1 + to.f2 * h.y1;
  const V r1 = from.f1 * h.y1 + fromRest1;
  const V r2 = from.b2 * h.x1 + from.f2 * h.y1;
  const V grown = SkewedBoundNumerator<kVex>(to, h.y1, rest1, s1, s2) * from.denominator;
  const V kept = SkewedBoundNumerator<kVex>(from, h.y1, fromRest1, r1, r2) * to.denominator;
  const TBits finite = Magnitude(grown) < HUGE_VAL;
  const TBits rescale = (grown > kept) & finite & to.rescalable;
  const V scale = SquareRoot<kVex>(kept / grown);
  const V k1 = s2 * to.inverse;
  const V c1 = b2x1 * to.inverse;
  const V k2 = (s1 - to.f1 * k1) * to.inverse;
  const V c2 = (inputs - to.f1 * c1) * to.inverse;
  h.y1 = Choose<kVex>(rescale, scale * k1 - c1, h.y1);
  h.y2 = Choose<kVex>(rescale, scale * k2 - c2, h.y2);
}

// One step; in a chunk's first and last two steps some lanes have no sample (their state is
// kept: `valid`), and elements are clamped to those the plan holds. The steps between take their
// terms laid out ahead in a ring of slots: step j's in the first, step j + 1's in the second.
constexpr std::int32_t kSkewedSlots = 4;

struct CSkewedRing
{
  CSkewedTerms* at[kSkewedSlots];

  void Turn()
  {
    CSkewedTerms* const first = at[0];
    for (int i = 0; i + 1 < kSkewedSlots; ++i)
      at[i] = at[i + 1];
    at[kSkewedSlots - 1] = first;
  }
};

template <bool kVex, bool kEdge>
ORCHID_RAMP_BODY TFloats4 SkewedStepAndCarry(CRampPlan const& plan, std::int32_t j, std::int32_t count, TBits4 moving,
                                             CSkewedRing& ring, CSkewedHistory& h, TDoubles4 x)
{
  if (!kEdge) {
    // The terms of two steps later, while this one waits on its recurrence.
    const std::int32_t ahead = std::min(j + 2, count);
    *ring.at[2] = GatherTerms(plan, ahead, ahead - 1, ahead - 2, moving);
    const TDoubles4 y = SkewedStep(*ring.at[0], h, x);
    SkewedCarry<kVex>(*ring.at[0], *ring.at[1], h);
    ring.Turn();
    return __builtin_convertvector(y, TFloats4);
  }
  std::int32_t k[3] = {j, j - 1, j - 2};
  TBits4 valid = {-1, -1, -1, 0};
  for (int s = 0; s < 3; ++s) {
    valid[s] = k[s] >= 0 && k[s] < count ? -1 : 0;
    k[s] = std::max(0, std::min(count - 1, k[s]));
  }
  const CSkewedTerms from = GatherTerms(plan, k[0], k[1], k[2], moving);
  const CSkewedTerms to = GatherTerms(plan, k[0] + 1, k[1] + 1, k[2] + 1, moving);
  CSkewedHistory next = h;
  const TDoubles4 y = SkewedStep(from, next, x);
  const TFloats4 rounded = __builtin_convertvector(y, TFloats4);
  SkewedCarry<kVex>(from, to, next);
  h.x1 = Choose<kVex>(valid, next.x1, h.x1);
  h.x2 = Choose<kVex>(valid, next.x2, h.x2);
  h.y1 = Choose<kVex>(valid, next.y1, h.y1);
  h.y2 = Choose<kVex>(valid, next.y2, h.y2);
  return rounded;
}

typedef std::int32_t TInts4 __attribute__((vector_size(16)));

// Sample j is read at step j and written at step j + 2, so the run may be in place.
template <bool kVex>
ORCHID_RAMP_BODY void RunOne(CRampedChain const& chain, CRampPlan const& plan, CStridedSamples const& samples,
                             std::int32_t count, CRampPlanning const* planning)
{
  CPlanningCursor cursor(planning);
  CSkewedHistory h;
  for (int s = 0; s < 4; ++s) {
    CBiquadHistory const& a = *chain.history[std::min(s, 2)];
    const bool lane = s < kEqualiserSections;
    h.x1[s] = lane ? a.x1 : 0.0;
    h.x2[s] = lane ? a.x2 : 0.0;
    h.y1[s] = lane ? a.y1 : 0.0;
    h.y2[s] = lane ? a.y2 : 0.0;
  }
  const TBits4 moving = {plan.moving[0] ? -1 : 0, plan.moving[1] ? -1 : 0, plan.moving[2] ? -1 : 0, 0};
  float const* in = samples.input;
  float* out = samples.output;
  TFloats4 rounded = {0.0f, 0.0f, 0.0f, 0.0f};
  CSkewedTerms slots[kSkewedSlots];
  CSkewedRing ring = {{&slots[0], &slots[1], &slots[2], &slots[3]}};
  // Steps 2 to count - 1 have a sample in every lane.
  const std::int32_t steps = count + 2;
  std::int32_t j = 0;
  // Lane 0 takes the next input sample, lanes 1 to 3 what lanes 0 to 2 gave at the step before;
  // lane 2 gives sample j - 2.
#define ORCHID_SKEWED_STEP(edge)                                                                                       \
  {                                                                                                                    \
    const float input = j < count ? in[j * samples.inputStride] * plan.gain[0][j] : 0.0f;                              \
    const TFloats4 x = __builtin_shufflevector(rounded, TFloats4{input, 0.0f, 0.0f, 0.0f}, 4, 0, 1, 2);                \
    rounded = SkewedStepAndCarry<kVex, edge>(plan, j, count, moving, ring, h, Widen<kVex, TDoubles4>(x));              \
    if (j >= 2 && j - 2 < count)                                                                                       \
      out[(j - 2) * samples.outputStride] = rounded[2];                                                                \
  }
  for (; j < 2; ++j)
    ORCHID_SKEWED_STEP(true)
  if (j < count) {
    *ring.at[0] = GatherTerms(plan, j, j - 1, j - 2, moving);
    *ring.at[1] = GatherTerms(plan, j + 1, j, j - 1, moving);
  }
  // The steps wait on the carries' division and square root: the planning of the next chunk
  // fills the time, a group of elements every other step.
  for (; j < count; ++j) {
    ORCHID_SKEWED_STEP(false)
    if ((j & 1) != 0)
      cursor.Step<kVex>();
  }
  for (; j < steps; ++j)
    ORCHID_SKEWED_STEP(true)
#undef ORCHID_SKEWED_STEP
  cursor.Finish<kVex>();
  for (int s = 0; s < kEqualiserSections; ++s) {
    *chain.history[s] = CBiquadHistory{h.x1[s], h.x2[s], h.y1[s], h.y2[s]};
    *chain.coefficients[s] = plan.sections[s].At(count);
  }
}

#if ORCHID_RAMP_VEX

// Two channels' sections side by side, skewed as in RunOne: sections 0 and 1 of both channels in
// four lanes (section 0 at sample j, section 1 at sample j - 1), section 2 of both in two (sample
// j - 2); the plan holds both channels of an element side by side, so each lane pair is one load.
ORCHID_RAMP_BODY TSkewedTerms<TDoubles4> GatherPairTerms(CRampPlan const& plan, std::int32_t k0, std::int32_t k1,
                                                         TBits4 moving)
{
  CRampSectionPlan const& p0 = plan.sections[0];
  CRampSectionPlan const& p1 = plan.sections[1];
  const std::int32_t e0 = 2 * k0;
  const std::int32_t e1 = 2 * k1;
#define ORCHID_GATHER(type, field)                                                                                     \
  __builtin_shufflevector(LoadVector<type>(p0.field + e0), LoadVector<type>(p1.field + e1), 0, 1, 2, 3)
  TSkewedTerms<TDoubles4> t;
  t.b0 = ORCHID_GATHER(TDoubles2, b0);
  t.b1 = ORCHID_GATHER(TDoubles2, b1);
  t.b2 = ORCHID_GATHER(TDoubles2, b2);
  t.f1 = ORCHID_GATHER(TDoubles2, f1);
  t.f2 = ORCHID_GATHER(TDoubles2, f2);
  t.denominator = ORCHID_GATHER(TDoubles2, denominator);
  t.inverse = ORCHID_GATHER(TDoubles2, inverse);
  t.complexPoles = ORCHID_GATHER(TBits2, complexPoles);
  t.rescalable = ORCHID_GATHER(TBits2, rescalable) & moving;
#undef ORCHID_GATHER
  return t;
}

ORCHID_RAMP_BODY TSkewedTerms<TDoubles2> GatherSectionTerms(CRampSectionPlan const& p, std::int32_t k, TBits2 moving)
{
  const std::int32_t e = 2 * k;
  TSkewedTerms<TDoubles2> t;
  t.b0 = LoadVector<TDoubles2>(p.b0 + e);
  t.b1 = LoadVector<TDoubles2>(p.b1 + e);
  t.b2 = LoadVector<TDoubles2>(p.b2 + e);
  t.f1 = LoadVector<TDoubles2>(p.f1 + e);
  t.f2 = LoadVector<TDoubles2>(p.f2 + e);
  t.denominator = LoadVector<TDoubles2>(p.denominator + e);
  t.inverse = LoadVector<TDoubles2>(p.inverse + e);
  t.complexPoles = LoadVector<TBits2>(p.complexPoles + e);
  t.rescalable = LoadVector<TBits2>(p.rescalable + e) & moving;
  return t;
}

struct CSkewedPair
{
  TSkewedHistory<TDoubles4> h01;
  TSkewedHistory<TDoubles2> h2;
  TBits4 moving01;
  TBits2 moving2;
  // What sections 0 and 1 gave at the step before, rounded to float and widened again; what
  // section 2 gives, rounded.
  TDoubles4 widened01;
  __m128 rounded2;
};

template <bool kEdge>
ORCHID_RAMP_BODY void SkewedPairStep(CRampPlan const& plan, std::int32_t j, std::int32_t count, CSkewedPair& q,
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
  const TSkewedTerms<TDoubles4> from01 = GatherPairTerms(plan, k[0], k[1], q.moving01);
  const TSkewedTerms<TDoubles2> from2 = GatherSectionTerms(plan.sections[2], k[2], q.moving2);
  const TSkewedTerms<TDoubles4> to01 = GatherPairTerms(plan, k[0] + 1, k[1] + 1, q.moving01);
  const TSkewedTerms<TDoubles2> to2 = GatherSectionTerms(plan.sections[2], k[2] + 1, q.moving2);
  // The inputs are put together as doubles in registers: vectors of two floats would go through
  // memory.
  const TDoubles2 inputs = {static_cast<double>(first), static_cast<double>(second)};
  const TDoubles4 x01 =
      __builtin_shufflevector(inputs, __builtin_shufflevector(q.widened01, q.widened01, 0, 1), 0, 1, 2, 3);
  const TDoubles2 x2 = __builtin_shufflevector(q.widened01, q.widened01, 2, 3);
  TSkewedHistory<TDoubles4> next01 = q.h01;
  TSkewedHistory<TDoubles2> next2 = q.h2;
  const TDoubles4 y01 = SkewedStep(from01, next01, x01);
  const TDoubles2 y2 = SkewedStep(from2, next2, x2);
  q.widened01 = __builtin_convertvector(__builtin_convertvector(y01, TFloats4), TDoubles4);
  q.rounded2 = _mm_cvtpd_ps(y2);
  SkewedCarry<true>(from01, to01, next01);
  SkewedCarry<true>(from2, to2, next2);
  if (kEdge) {
    const TBits4 valid01 = {valid[0], valid[0], valid[1], valid[1]};
    const TBits2 valid2 = {valid[2], valid[2]};
    q.h01.x1 = Choose<true>(valid01, next01.x1, q.h01.x1);
    q.h01.x2 = Choose<true>(valid01, next01.x2, q.h01.x2);
    q.h01.y1 = Choose<true>(valid01, next01.y1, q.h01.y1);
    q.h01.y2 = Choose<true>(valid01, next01.y2, q.h01.y2);
    q.h2.x1 = Choose<true>(valid2, next2.x1, q.h2.x1);
    q.h2.x2 = Choose<true>(valid2, next2.x2, q.h2.x2);
    q.h2.y1 = Choose<true>(valid2, next2.y1, q.h2.y1);
    q.h2.y2 = Choose<true>(valid2, next2.y2, q.h2.y2);
  } else {
    q.h01 = next01;
    q.h2 = next2;
  }
}

// The AVX variant only: its 256-bit operations are what packs four lanes into one operation.
// Frame j is read at step j and written at step j + 2.
ORCHID_RAMP_BODY void RunPairSkewed(CRampedChain const& first, CStridedSamples const& firstSamples,
                                    CRampedChain const& second, CStridedSamples const& secondSamples,
                                    CRampPlan const& plan, std::int32_t count)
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
    q.h2 = TSkewedHistory<TDoubles2>{{a.x1, b.x1}, {a.x2, b.x2}, {a.y1, b.y1}, {a.y2, b.y2}};
  }
  const std::int64_t m0 = plan.moving[0] ? -1 : 0;
  const std::int64_t m1 = plan.moving[1] ? -1 : 0;
  const std::int64_t m2 = plan.moving[2] ? -1 : 0;
  q.moving01 = TBits4{m0, m0, m1, m1};
  q.moving2 = TBits2{m2, m2};
  q.widened01 = TDoubles4{0.0, 0.0, 0.0, 0.0};
  q.rounded2 = _mm_setzero_ps();
  const std::int32_t steps = count + 2;
  std::int32_t j = 0;
#define ORCHID_SKEWED_PAIR_STEP(edge)                                                                                  \
  {                                                                                                                    \
    const bool in = j < count;                                                                                         \
    const float a = in ? firstSamples.input[j * firstSamples.inputStride] * plan.gain[0][j] : 0.0f;                    \
    const float b = in ? secondSamples.input[j * secondSamples.inputStride] * plan.gain[1][j] : 0.0f;                  \
    SkewedPairStep<edge>(plan, j, count, q, a, b);                                                                     \
    if (j >= 2 && j - 2 < count) {                                                                                     \
      firstSamples.output[(j - 2) * firstSamples.outputStride] = q.rounded2[0];                                        \
      secondSamples.output[(j - 2) * secondSamples.outputStride] = q.rounded2[1];                                      \
    }                                                                                                                  \
  }
  for (; j < 2; ++j)
    ORCHID_SKEWED_PAIR_STEP(true)
  for (; j < count; ++j)
    ORCHID_SKEWED_PAIR_STEP(false)
  for (; j < steps; ++j)
    ORCHID_SKEWED_PAIR_STEP(true)
#undef ORCHID_SKEWED_PAIR_STEP
  CRampedChain const* chains[] = {&first, &second};
  for (int lane = 0; lane < 2; ++lane) {
    for (int s = 0; s < 2; ++s)
      *chains[lane]->history[s] = CBiquadHistory{q.h01.x1[2 * s + lane], q.h01.x2[2 * s + lane], q.h01.y1[2 * s + lane],
                                                 q.h01.y2[2 * s + lane]};
    *chains[lane]->history[2] = CBiquadHistory{q.h2.x1[lane], q.h2.x2[lane], q.h2.y1[lane], q.h2.y2[lane]};
    for (int s = 0; s < kEqualiserSections; ++s)
      *chains[lane]->coefficients[s] = plan.sections[s].At(count * 2 + lane);
  }
}

#endif

#endif

ORCHID_RAMP_BODY void RunPair(CRampedChain const& first, CStridedSamples const& firstSamples,
                              CRampedChain const& second, CStridedSamples const& secondSamples, CRampPlan const& plan,
                              std::int32_t count)
{
  CRampedChain const* chains[] = {&first, &second};
  CHistoryLanes h[kEqualiserSections];
  LoadHistory(chains, 2, h);
  for (std::int32_t k = 0; k < count; ++k) {
    const float a = firstSamples.input[k * firstSamples.inputStride] * plan.gain[0][k];
    const float b = secondSamples.input[k * secondSamples.inputStride] * plan.gain[1][k];
    __m128d x = _mm_cvtps_pd(_mm_set_ps(0.0f, 0.0f, b, a));
    __m128 rounded;
    const std::int32_t from = 2 * k;
    x = Section<CPairLanes>(plan, 0, from, h[0], x, &rounded);
    x = Section<CPairLanes>(plan, 1, from, h[1], x, &rounded);
    Section<CPairLanes>(plan, 2, from, h[2], x, &rounded);
    firstSamples.output[k * firstSamples.outputStride] = _mm_cvtss_f32(rounded);
    secondSamples.output[k * secondSamples.outputStride] =
        _mm_cvtss_f32(_mm_shuffle_ps(rounded, rounded, _MM_SHUFFLE(1, 1, 1, 1)));
  }
  StoreChunkEnd(h, plan, count, chains, 2);
}

#if ORCHID_RAMP_VEX
ORCHID_RAMP_VEX_VARIANT void RunOneVex(CRampedChain const& chain, CRampPlan const& plan, CStridedSamples const& samples,
                                       std::int32_t count, CRampPlanning const* planning)
{
  RunOne<true>(chain, plan, samples, count, planning);
}
ORCHID_RAMP_VEX_VARIANT void RunPairVex(CRampedChain const& first, CStridedSamples const& firstSamples,
                                        CRampedChain const& second, CStridedSamples const& secondSamples,
                                        CRampPlan const& plan, std::int32_t count)
{
  RunPairSkewed(first, firstSamples, second, secondSamples, plan, count);
}
#endif

}  // namespace

void RunRampedChain(CRampedChain const& chain, CRampPlan const& plan, CStridedSamples const& samples,
                    std::int32_t count, CRampPlanning const* planning)
{
#if ORCHID_RAMP_VEX
  if (gUseVex) {
    RunOneVex(chain, plan, samples, count, planning);
    return;
  }
#endif
  RunOne<false>(chain, plan, samples, count, planning);
}

void RunRampedChainPair(CRampedChain const& first, CStridedSamples const& firstSamples, CRampedChain const& second,
                        CStridedSamples const& secondSamples, CRampPlan const& plan, std::int32_t count)
{
#if ORCHID_RAMP_VEX
  if (gUseVex) {
    RunPairVex(first, firstSamples, second, secondSamples, plan, count);
    return;
  }
#endif
  RunPair(first, firstSamples, second, secondSamples, plan, count);
}

#else

namespace {

// One lane of a plan through the sections' own arithmetic.
void RunLane(CRampedChain const& chain, CRampPlan const& plan, std::int32_t lane, std::int32_t lanes, float input,
             float* output, std::int32_t k)
{
  float x = input * plan.gain[lane][k];
  for (int s = 0; s < kEqualiserSections; ++s) {
    CRampSectionPlan const& p = plan.sections[s];
    CBiquadHistory& h = *chain.history[s];
    const CBiquadCoefficients from = p.At(k * lanes + lane);
    x = BiquadStep(from, h, x);
    if (plan.moving[s])
      CarryRampHistory(from, p.At((k + 1) * lanes + lane), h);
  }
  *output = x;
}

void StoreCoefficients(CRampedChain const& chain, CRampPlan const& plan, std::int32_t lane, std::int32_t lanes,
                       std::int32_t count)
{
  for (int s = 0; s < kEqualiserSections; ++s)
    *chain.coefficients[s] = plan.sections[s].At(count * lanes + lane);
}

}  // namespace

void RunRampedChain(CRampedChain const& chain, CRampPlan const& plan, CStridedSamples const& samples,
                    std::int32_t count, CRampPlanning const* planning)
{
  if (planning != nullptr)
    PlanRampCoefficients(*planning);
  for (std::int32_t k = 0; k < count; ++k)
    RunLane(chain, plan, 0, 1, samples.input[k * samples.inputStride], &samples.output[k * samples.outputStride], k);
  StoreCoefficients(chain, plan, 0, 1, count);
}

void RunRampedChainPair(CRampedChain const& first, CStridedSamples const& firstSamples, CRampedChain const& second,
                        CStridedSamples const& secondSamples, CRampPlan const& plan, std::int32_t count)
{
  for (std::int32_t k = 0; k < count; ++k) {
    const float a = firstSamples.input[k * firstSamples.inputStride];
    const float b = secondSamples.input[k * secondSamples.inputStride];
    RunLane(first, plan, 0, 2, a, &firstSamples.output[k * firstSamples.outputStride], k);
    RunLane(second, plan, 1, 2, b, &secondSamples.output[k * secondSamples.outputStride], k);
  }
  StoreCoefficients(first, plan, 0, 2, count);
  StoreCoefficients(second, plan, 1, 2, count);
}

#endif

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
