// Second-order section arithmetic shared by the band filters: coefficient formulas and one
// direct-form-I sample step in double precision with flushing of zero/subnormal outputs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

// Feedback factors are stored negated and normalised:
// y = f2*y2 + f1*y1 + b1*x1 + b0*x + b2*x2, f1 = -a1/a0, f2 = -a2/a0.
struct CBiquadCoefficients
{
  double b0 = 1.0;
  double b1 = 0.0;
  double b2 = 0.0;
  double f1 = 0.0;
  double f2 = 0.0;
};

// The last two inputs and outputs of one channel.
struct CBiquadHistory
{
  double x1 = 0.0;
  double x2 = 0.0;
  double y1 = 0.0;
  double y2 = 0.0;
};

constexpr double kTwoPi = 6.283185307179586;

// The formulas below run inside the ramp planning's wide lanes, where a call would cost more
// than the arithmetic.
#if defined(__GNUC__)
#define ORCHID_KERNEL_INLINE inline __attribute__((always_inline))
#define ORCHID_KERNEL_LAMBDA __attribute__((always_inline))
#else
#define ORCHID_KERNEL_INLINE inline
#define ORCHID_KERNEL_LAMBDA
#endif

// True when the float's exponent bits are all zero (zero or subnormal).
inline bool IsZeroOrSubnormal(float value)
{
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return (bits & 0x7F800000u) == 0;
}

// sin and cos of x in [0, pi - 1e-4] (every omega a band takes) for coefficients that follow a ramp, which needs them at every
// sample of every section: Taylor polynomials on a quarter turn around the nearest multiple of
// pi/2 (k), to within one unit in the last place of the library's values, in a fraction of its
// time. The same operations run lane by lane in SSE2 registers (EqualiserChain.cpp).
namespace RampSinCosTerms {
// pi/2 in two parts: the first has 33 significant bits, so that k * first is exact for k <= 2.
constexpr double kHalfPiHigh = 1.5707963267341256;
constexpr double kHalfPiLow = 6.077100506506192e-11;
constexpr double kTwoOverPi = 0.6366197723675814;
// sin r = r + r z (s3 + z (s5 + ...)), cos r = 1 + z (c2 + z (c4 + ...)), z = r r.
constexpr double kSin[] = {-1.0 / 6.0,        1.0 / 120.0,        -1.0 / 5040.0,          1.0 / 362880.0,
                           -1.0 / 39916800.0, 1.0 / 6227020800.0, -1.0 / 1307674368000.0, 1.0 / 355687428096000.0};
constexpr double kCos[] = {-1.0 / 2.0,
                           1.0 / 24.0,
                           -1.0 / 720.0,
                           1.0 / 40320.0,
                           -1.0 / 3628800.0,
                           1.0 / 479001600.0,
                           -1.0 / 87178291200.0,
                           1.0 / 20922789888000.0,
                           -1.0 / 6402373705728000.0};
}  // namespace RampSinCosTerms

// k rounded down to an integer (x >= 0), and the value of quadrant k of three.
inline double TruncateToInteger(double x) { return static_cast<double>(static_cast<std::int32_t>(x)); }
inline double ChooseQuadrant(double k, double first, double second, double third)
{
  return k == 0.0 ? first : k == 1.0 ? second : third;
}

// T is double, or a type of lanes with the same operations (EqualiserChain.cpp).
template <class T>
ORCHID_KERNEL_INLINE void RampSinCos(T x, T* sine, T* cosine)
{
  using namespace RampSinCosTerms;
  const T k = TruncateToInteger(x * kTwoOverPi + 0.5);
  const T r = (x - k * kHalfPiHigh) - k * kHalfPiLow;
  const T z = r * r;
  T ps = kSin[6] + z * kSin[7];
  for (int i = 5; i >= 0; --i)
    ps = kSin[i] + z * ps;
  T pc = kCos[7] + z * kCos[8];
  for (int i = 6; i >= 0; --i)
    pc = kCos[i] + z * pc;
  const T sinR = r + r * (z * ps);
  const T cosR = 1.0 + z * pc;
  *sine = ChooseQuadrant(k, sinR, cosR, -sinR);
  *cosine = ChooseQuadrant(k, cosR, -sinR, -cosR);
}

// Shelf slope 1: e = 2 * sqrt(A) * alpha with alpha = sin(omega) / sqrt(2), g = sqrt(A).
inline double ShelfHalfSqrt2()
{
  static const double k = std::sqrt(2.0) * 0.5;
  return k;
}

// The section formulas from sin and cos of omega (radians per sample), for T = double into
// CBiquadCoefficients, or lane by lane.
// Peak (bell): h half the bandwidth, A the linear amplitude factor, alpha = sin(omega) * h; the
// normalisation 1 / (alpha / A + 1) as A / (alpha + A), one division for every coefficient.
template <class T, class TCoefficients>
ORCHID_KERNEL_INLINE void PeakCoefficientsFrom(T sinOmega, T cosOmega, T h, T amplitude, TCoefficients& c)
{
  const T alpha = sinOmega * h;
  const T r = 1.0 / (alpha + amplitude);
  const T d = amplitude * r;
  c.b0 = (1.0 + alpha * amplitude) * d;
  c.b1 = -2.0 * cosOmega * d;
  c.b2 = (1.0 - alpha * amplitude) * d;
  c.f1 = 2.0 * cosOmega * d;
  c.f2 = -(amplitude - alpha) * r;
}

// The shelves with 1 / a0 worked out once.
template <class T, class TCoefficients>
ORCHID_KERNEL_INLINE void LowShelfCoefficientsFrom(T sinOmega, T cs, T g, TCoefficients& c)
{
  const T a = g * g;
  const T e = sinOmega * ShelfHalfSqrt2() * g * 2.0;
  const T r = 1.0 / ((a + 1.0) + (a - 1.0) * cs + e);
  c.b0 = a * ((a + 1.0) - (a - 1.0) * cs + e) * r;
  c.b1 = 2.0 * a * ((a - 1.0) - (a + 1.0) * cs) * r;
  c.b2 = a * ((a + 1.0) - (a - 1.0) * cs - e) * r;
  c.f1 = 2.0 * ((a - 1.0) + (a + 1.0) * cs) * r;
  c.f2 = -((a + 1.0) + (a - 1.0) * cs - e) * r;
}

template <class T, class TCoefficients>
ORCHID_KERNEL_INLINE void HighShelfCoefficientsFrom(T sinOmega, T cs, T g, TCoefficients& c)
{
  const T a = g * g;
  const T e = sinOmega * ShelfHalfSqrt2() * g * 2.0;
  const T r = 1.0 / ((a + 1.0) - (a - 1.0) * cs + e);
  c.b0 = a * ((a + 1.0) + (a - 1.0) * cs + e) * r;
  c.b1 = -2.0 * a * ((a - 1.0) + (a + 1.0) * cs) * r;
  c.b2 = a * ((a + 1.0) + (a - 1.0) * cs - e) * r;
  c.f1 = -2.0 * ((a - 1.0) - (a + 1.0) * cs) * r;
  c.f2 = -((a + 1.0) - (a - 1.0) * cs - e) * r;
}

// The sections of fixed parameters, from omega through the library's sin and cos.
inline void ComputePeakCoefficients(double omega, double h, double amplitude, CBiquadCoefficients& c)
{
  PeakCoefficientsFrom(std::sin(omega), std::cos(omega), h, amplitude, c);
}

inline void ComputeLowShelfCoefficients(double omega, double g, CBiquadCoefficients& c)
{
  LowShelfCoefficientsFrom(std::sin(omega), std::cos(omega), g, c);
}

inline void ComputeHighShelfCoefficients(double omega, double g, CBiquadCoefficients& c)
{
  HighShelfCoefficientsFrom(std::sin(omega), std::cos(omega), g, c);
}

// A double rounds to a zero or subnormal float exactly when its magnitude lies below this
// bound (2^-126 minus half the smallest subnormal step; ties round up to 2^-126).
constexpr double kFloatNormalRoundingBound = 1.1754942807573643e-38;

// The sum of one sample in its fixed order: the terms of the older history first, then the
// input's, the newest output's last, so that from one output to the next there is one product
// and one sum (BiquadSumFused: one fused multiply-add, rounded once).
inline double BiquadSum(CBiquadCoefficients const& c, CBiquadHistory const& h, double x)
{
  return (((c.b2 * h.x2 + c.b1 * h.x1) + c.f2 * h.y2) + c.b0 * x) + c.f1 * h.y1;
}

inline double BiquadSumFused(CBiquadCoefficients const& c, CBiquadHistory const& h, double x)
{
  return std::fma(c.f1, h.y1, std::fma(c.b0, x, std::fma(c.f2, h.y2, std::fma(c.b1, h.x1, c.b2 * h.x2))));
}

// One sample: y is kept in double, the output is y rounded to float, and a zero or subnormal
// output clears both. kFused sums with BiquadSumFused, as the roads with fused multiply-adds do.
template <bool kFused>
inline float BiquadStepOf(CBiquadCoefficients const& c, CBiquadHistory& h, float input)
{
  const double x = input;
  double y = kFused ? BiquadSumFused(c, h, x) : BiquadSum(c, h, x);
  float out = static_cast<float>(y);
  if (IsZeroOrSubnormal(out)) {
    y = 0.0;
    out = 0.0f;
  }
  h.x2 = h.x1;
  h.x1 = x;
  h.y2 = h.y1;
  h.y1 = y;
  return out;
}

inline float BiquadStep(CBiquadCoefficients const& c, CBiquadHistory& h, float input)
{
  return BiquadStepOf<false>(c, h, input);
}

// Whether every value of a history is finite: x - x is 0 for every finite x and NaN otherwise.
// A section whose history holds an infinity or a NaN gives nothing but NaN from then on.
inline bool IsFinite(CBiquadHistory const& h)
{
  return ((h.x1 - h.x1) + (h.x2 - h.x2)) + ((h.y1 - h.y1) + (h.y2 - h.y2)) == 0.0;
}

// A history that is no longer finite starts again from silence.
inline void RestartIfNotFinite(CBiquadHistory& h)
{
  if (!IsFinite(h))
    h = CBiquadHistory();
}

// What the history adds to the next two outputs: y[n+1] = b0 x[n+1] + s1 and, without input,
// y[n+2] = f1 y[n+1] + s2 (the section's state in transposed direct form II).
struct CBiquadState
{
  double s1 = 0.0;
  double s2 = 0.0;
};

inline CBiquadState StateOf(CBiquadCoefficients const& c, CBiquadHistory const& h)
{
  return CBiquadState{c.b1 * h.x1 + c.b2 * h.x2 + c.f1 * h.y1 + c.f2 * h.y2, c.b2 * h.x1 + c.f2 * h.y1};
}

// The square of an upper bound of the free response the state rings out with (|y[n+k]| for
// k >= 1 without input), as numerator / denominator (denominator >= 0), from the poles' modal
// form: the envelope |u| of a complex pair (y[n+k] = Re(u p^(k-1))), |c1| + |c2| for two real
// poles. With D the poles' discriminant and q = y[n+1] f1/2 - y[n+2]: |u|^2 =
// (y[n+1]^2 (-D) + 4 q^2) / -D, and (|c1| + |c2|)^2 = max(D y[n+1]^2, 4 q^2) / D. A double
// pole (D = 0) has no such bound.
struct CRingingBound
{
  double numerator;
  double denominator;
};

inline CRingingBound RingingBoundSquared(CBiquadCoefficients const& c, CBiquadState const& s)
{
  const double y1 = s.s1;
  const double y2 = c.f1 * s.s1 + s.s2;
  const double discriminant = c.f1 * c.f1 + 4.0 * c.f2;  // of z^2 - f1 z - f2
  const double q = c.f1 * 0.5 * y1 - y2;
  if (discriminant < 0.0)
    return CRingingBound{y1 * y1 * -discriminant + 4.0 * q * q, -discriminant};
  return CRingingBound{std::max(discriminant * y1 * y1, 4.0 * q * q), discriminant};
}

// Adapts the output history to coefficients that change from `from` to `to` (the inputs stay):
// the new section may ring out no more than the old one would have. Without this, a history
// that does not fit the new poles can start a ringing up to 1/sin(omega) times larger than the
// signal, which near 0 and near half the rate, with poles close to the unit circle, grows past
// any bound when coefficients move fast.
inline void CarryHistory(CBiquadCoefficients const& from, CBiquadCoefficients const& to, CBiquadHistory& h)
{
  if (h.y1 == 0.0 && h.y2 == 0.0 && h.x1 == 0.0 && h.x2 == 0.0)
    return;
  CBiquadState next = StateOf(to, h);
  const CRingingBound bound = RingingBoundSquared(to, next);
  const CRingingBound allowed = RingingBoundSquared(from, StateOf(from, h));
  // bound > allowed, compared without dividing; nothing to compare against a double pole.
  const double grown = bound.numerator * allowed.denominator;
  const double kept = allowed.numerator * bound.denominator;
  // A feedback factor f2 near 0 leaves no second output to rewrite; such a section hardly rings.
  if (!(grown > kept) || !(bound.denominator > 0.0) || !std::isfinite(grown) || std::fabs(to.f2) < 1e-6)
    return;
  const double scale = std::sqrt(kept / grown);
  next.s1 *= scale;
  next.s2 *= scale;
  h.y1 = (next.s2 - to.b2 * h.x1) / to.f2;
  h.y2 = (next.s1 - to.b1 * h.x1 - to.b2 * h.x2 - to.f1 * h.y1) / to.f2;
}

// One set of coefficients as the ramped carry takes them, with the terms that depend on them alone
// (worked out with the coefficients when a ramp is planned): the denominator d of
// RingingBoundSquared (|f1 f1 + 4 f2|), 1 / f2, f1 f1 + 2 f2 (the newest output's share of the
// bound's q), and whether the poles are complex and a rescale is allowed (d > 0 and
// |f2| >= 1e-6). V is double or a type of lanes; M is bool or a type of masks.
template <class V, class M>
struct TRampCoefficients
{
  V b0, b1, b2, f1, f2;
  V denominator, inverse, qFactor;
  M complexPoles, rescalable;
};

// The arithmetic of the ramped carry in scalars: every product and sum rounded (kFused false), or
// a product and a sum rounded once (true). The lanes of a road's kernels give the same operations.
template <bool kFused>
struct TScalarRampArithmetic
{
  typedef bool M;
  static double MulAdd(double a, double b, double c) { return kFused ? std::fma(a, b, c) : a * b + c; }
  // c - a b and a b - c.
  static double NegMulAdd(double a, double b, double c) { return kFused ? std::fma(-a, b, c) : c - a * b; }
  static double MulSub(double a, double b, double c) { return kFused ? std::fma(a, b, -c) : a * b - c; }
  // std::max(a, b): (a < b) ? b : a, NaN included.
  static double Max(double a, double b) { return a < b ? b : a; }
  static double Sqrt(double a) { return std::sqrt(a); }
  static double Select(bool m, double a, double b) { return m ? a : b; }
  static bool Less(double a, double b) { return a < b; }
  static bool Greater(double a, double b) { return a > b; }
  static bool And(bool a, bool b) { return a && b; }
  static bool Not(bool a) { return !a; }
  static double Abs(double a) { return std::fabs(a); }
};

// The terms of TRampCoefficients from the coefficients, in the order the planning's lanes take.
template <class A, class V, class M>
ORCHID_KERNEL_INLINE void DeriveRampTerms(TRampCoefficients<V, M>& c)
{
  const V squared = c.f1 * c.f1;
  const V discriminant = squared + 4.0 * c.f2;
  c.complexPoles = A::Less(discriminant, V{});
  c.denominator = A::Select(c.complexPoles, -discriminant, discriminant);
  c.inverse = 1.0 / c.f2;
  c.qFactor = squared + 2.0 * c.f2;
  c.rescalable = A::And(A::Not(A::Less(A::Abs(c.f2), V{} + 1e-6)), A::Greater(c.denominator, V{}));
}

template <class A>
ORCHID_KERNEL_INLINE TRampCoefficients<double, bool> RampCoefficientsOf(CBiquadCoefficients const& c)
{
  TRampCoefficients<double, bool> r;
  r.b0 = c.b0;
  r.b1 = c.b1;
  r.b2 = c.b2;
  r.f1 = c.f1;
  r.f2 = c.f2;
  DeriveRampTerms<A>(r);
  return r;
}

// RingingBoundSquared's numerator for the coefficients c and the state (s1, s2) of the history
// whose newest output is y: s1 = f1 y + rest1, s2 = f2 y + b2 x1, q = f1 s1 + 2 s2 =
// (f1 f1 + 2 f2) y + (f1 rest1 + 2 b2 x1), one product from y. d s1 s1 is (d s1) s1, whose two
// factors have one sign (d >= 0): the bound is never negative, so the square root of the ratio of
// two bounds is never NaN for finite histories.
template <class A, class V, class M>
ORCHID_KERNEL_INLINE V RampBoundNumerator(TRampCoefficients<V, M> const& c, V y, V rest1, V b2x1, V s1)
{
  const V q = A::MulAdd(c.qFactor, y, A::MulAdd(c.f1, rest1, 2.0 * b2x1));
  const V qq = q * q;
  const V product = (c.denominator * s1) * s1;
  return A::Select(c.complexPoles, product + qq, A::Max(product, qq));
}

// CarryHistory for coefficients that follow a ramp, sample by sample, in a form whose road from
// one sample's output to the next is short: what does not depend on the newest output is worked
// out before it is known (RampBoundNumerator), the rewritten outputs are multiplied by 1 / f2
// (worked out from the coefficients alone) instead of divided by f2, and each is scale * k - c
// with k and c known before the scale: y1 = (scale s2 - b2 x1) / f2 and y2 = (scale s1 - b1 x1 -
// b2 x2 - f1 y1) / f2. The same decision and scale as CarryHistory in exact arithmetic; the
// roundings differ. Without branches: which way it goes changes from sample to sample.
template <class A, class V, class M, class H>
ORCHID_KERNEL_INLINE void CarryRampHistoryOf(TRampCoefficients<V, M> const& from, TRampCoefficients<V, M> const& to,
                                             H& h)
{
  const V b2x1 = to.b2 * h.x1;
  const V inputs = A::MulAdd(to.b1, h.x1, to.b2 * h.x2);
  const V rest1 = A::MulAdd(to.f2, h.y2, inputs);
  const V s1 = A::MulAdd(to.f1, h.y1, rest1);
  const V s2 = A::MulAdd(to.f2, h.y1, b2x1);
  const V fromB2x1 = from.b2 * h.x1;
  const V fromRest1 = A::MulAdd(from.f2, h.y2, A::MulAdd(from.b1, h.x1, from.b2 * h.x2));
  const V r1 = A::MulAdd(from.f1, h.y1, fromRest1);
  const V grown = RampBoundNumerator<A>(to, h.y1, rest1, b2x1, s1) * from.denominator;
  const V kept = RampBoundNumerator<A>(from, h.y1, fromRest1, fromB2x1, r1) * to.denominator;
  // Bounds are never negative: below infinity is finite.
  const M rescale = A::And(A::And(A::Greater(grown, kept), A::Less(grown, V{} + HUGE_VAL)), to.rescalable);
  const V scale = A::Sqrt(kept / grown);
  const V k1 = s2 * to.inverse;
  const V c1 = b2x1 * to.inverse;
  const V k2 = A::NegMulAdd(to.f1, k1, s1) * to.inverse;
  const V c2 = A::NegMulAdd(to.f1, c1, inputs) * to.inverse;
  h.y1 = A::Select(rescale, A::MulSub(scale, k1, c1), h.y1);
  h.y2 = A::Select(rescale, A::MulSub(scale, k2, c2), h.y2);
}

// The scalar carry, in the arithmetic of a road without (kFused false) or with fused
// multiply-adds.
template <bool kFused>
inline void CarryRampHistory(CBiquadCoefficients const& from, CBiquadCoefficients const& to, CBiquadHistory& h)
{
  typedef TScalarRampArithmetic<kFused> A;
  CarryRampHistoryOf<A>(RampCoefficientsOf<A>(from), RampCoefficientsOf<A>(to), h);
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
