#include "Orchid/Audio/DSP/Filters/BiquadKernel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <complex>
#include <limits>

using namespace Orchid::Audio::DSP::Filters;

namespace {

constexpr double kRate = 44100.0;

// |H(e^-jw)| in dB for y = b0 x + b1 x1 + b2 x2 + f1 y1 + f2 y2, evaluated with complex numbers.
double ResponsedB(CBiquadCoefficients const& c, double frequency)
{
  const std::complex<double> z = std::polar(1.0, -kTwoPi * frequency / kRate);
  const std::complex<double> h = (c.b0 + c.b1 * z + c.b2 * z * z) / (1.0 - c.f1 * z - c.f2 * z * z);
  return 20.0 * std::log10(std::abs(h));
}

double Omega(double frequency) { return frequency * (1.0 / kRate) * kTwoPi; }

enum class EBand
{
  Peak,
  LowShelf,
  HighShelf
};

CBiquadCoefficients Design(EBand band, double frequency, double bandwidth, double gaindB)
{
  CBiquadCoefficients c;
  switch (band) {
  case EBand::Peak:
    ComputePeakCoefficients(Omega(frequency), bandwidth * 0.5, std::pow(10.0, gaindB * 0.5 * 0.05), c);
    break;
  case EBand::LowShelf: ComputeLowShelfCoefficients(Omega(frequency), std::pow(10.0, gaindB * 0.25 * 0.05), c); break;
  case EBand::HighShelf: ComputeHighShelfCoefficients(Omega(frequency), std::pow(10.0, gaindB * 0.25 * 0.05), c); break;
  }
  return c;
}

struct ResponseCase
{
  const char* what;
  EBand band;
  double frequency;
  double gaindB;
  double probe;
  double expecteddB;
  double tolerance;
};

// The half-octave values pin alpha = sin(w) * bandwidth / 2 (a bandwidth measured at the
// half-gain points would give 6 dB there).
const ResponseCase kResponseCases[] = {
    {"peak +12 at centre", EBand::Peak, 1000, 12, 1000, 12.0, 1e-9},
    {"peak +12 half octave below", EBand::Peak, 1000, 12, 1000 / std::sqrt(2.0), 7.744, 0.002},
    {"peak +12 half octave above", EBand::Peak, 1000, 12, 1000 * std::sqrt(2.0), 7.732, 0.002},
    {"peak -12 at centre", EBand::Peak, 1000, -12, 1000, -12.0, 1e-9},
    {"peak -12 half octave below", EBand::Peak, 1000, -12, 1000 / std::sqrt(2.0), -7.744, 0.002},
    {"peak -12 half octave above", EBand::Peak, 1000, -12, 1000 * std::sqrt(2.0), -7.732, 0.002},
    {"low shelf +12 towards DC", EBand::LowShelf, 500, 12, 0.01, 12.0, 1e-6},
    {"low shelf +12 corner is half", EBand::LowShelf, 500, 12, 500, 6.0, 1e-9},
    {"low shelf +12 at Nyquist", EBand::LowShelf, 500, 12, 22050, 0.0, 1e-9},
    {"low shelf -12 corner is half", EBand::LowShelf, 500, -12, 500, -6.0, 1e-9},
    {"high shelf +12 towards DC", EBand::HighShelf, 500, 12, 0.01, 0.0, 1e-6},
    {"high shelf +12 corner is half", EBand::HighShelf, 500, 12, 500, 6.0, 1e-9},
    {"high shelf +12 at Nyquist", EBand::HighShelf, 500, 12, 22050, 12.0, 1e-9},
    {"high shelf -12 at Nyquist", EBand::HighShelf, 500, -12, 22050, -12.0, 1e-9},
};

TEST(BiquadKernel, CoefficientsMatchTheTransferFunction)
{
  for (ResponseCase const& rc : kResponseCases) {
    const CBiquadCoefficients c = Design(rc.band, rc.frequency, 1.0, rc.gaindB);
    EXPECT_NEAR(ResponsedB(c, rc.probe), rc.expecteddB, rc.tolerance) << rc.what;
  }
}

TEST(BiquadKernel, ZerodBIsIdentity)
{
  for (EBand band : {EBand::Peak, EBand::LowShelf, EBand::HighShelf}) {
    const CBiquadCoefficients c = Design(band, 700, 1.3, 0.0);
    EXPECT_DOUBLE_EQ(c.b0, 1.0);
    EXPECT_DOUBLE_EQ(c.f1, -c.b1);
    EXPECT_DOUBLE_EQ(c.f2, -c.b2);
    CBiquadHistory h;
    for (float x : {1.0f, -0.5f, 0.25f, 0.125f, 0.0f, 0.75f})
      EXPECT_NEAR(BiquadStep(c, h, x), x, 1e-6f);
  }
}

TEST(BiquadKernel, StepSumsInTheFixedOrderAndKeepsTheDoubleOutput)
{
  CBiquadCoefficients c;
  c.b0 = 0.3;
  c.b1 = 0.2;
  c.b2 = 0.1;
  c.f1 = 0.7;
  c.f2 = -0.2;
  CBiquadHistory h{0.5, 0.25, 0.1, 0.05};
  const double expected = c.f2 * 0.05 + c.f1 * 0.1 + c.b1 * 0.5 + c.b0 * 1.0 + c.b2 * 0.25;
  const float out = BiquadStep(c, h, 1.0f);
  EXPECT_EQ(out, static_cast<float>(expected));
  EXPECT_EQ(h.y1, expected);
  EXPECT_EQ(h.y2, 0.1);
  EXPECT_EQ(h.x1, 1.0);
  EXPECT_EQ(h.x2, 0.5);
}

TEST(BiquadKernel, SubnormalOutputIsFlushedToZero)
{
  CBiquadCoefficients unit;
  CBiquadHistory h;
  const float out = BiquadStep(unit, h, 1e-40f);
  EXPECT_EQ(out, 0.0f);
  EXPECT_FALSE(std::signbit(out));
  EXPECT_EQ(h.y1, 0.0);

  // An impulse through a resonant section decays to exact zeros, never to subnormals.
  CBiquadCoefficients c;
  ComputePeakCoefficients(Omega(100), 0.5, 2.0, c);
  CBiquadHistory state;
  float y = BiquadStep(c, state, 1.0f);
  bool reachedZero = false;
  for (int i = 0; i < 2000000 && !reachedZero; ++i) {
    y = BiquadStep(c, state, 0.0f);
    ASSERT_TRUE(y == 0.0f || std::fpclassify(y) == FP_NORMAL) << "sample " << i;
    reachedZero = (state.y1 == 0.0 && state.y2 == 0.0);
  }
  EXPECT_TRUE(reachedZero);
}

TEST(BiquadKernel, RoundingBoundSeparatesNormalFromSubnormalFloats)
{
  const double bound = kFloatNormalRoundingBound;
  EXPECT_TRUE(IsZeroOrSubnormal(static_cast<float>(std::nextafter(bound, 0.0))));
  EXPECT_FALSE(IsZeroOrSubnormal(static_cast<float>(bound)));
  EXPECT_FALSE(IsZeroOrSubnormal(static_cast<float>(-bound)));
  EXPECT_FALSE(IsZeroOrSubnormal(std::numeric_limits<float>::quiet_NaN()));
}

}  // namespace

namespace {

// Units in the last place between two doubles of the same sign.
double UlpsApart(double a, double b)
{
  if (a == b)
    return 0.0;
  const double ulp = std::fabs(std::nextafter(b, a) - b);
  return std::fabs(a - b) / ulp;
}

// The ramps' sine and cosine over the whole range a band's omega takes (up to 20 Hz below half
// the rate at 192 kHz, about pi - 6.5e-4), against the library's: within one unit in the last
// place, the sine near pi, where it is small, included.
TEST(BiquadKernel, RampSinCosIsWithinOneUlpOfTheLibrary)
{
  double worstSine = 0.0;
  double worstCosine = 0.0;
  const int steps = 200000;
  for (int i = 1; i <= steps; ++i) {
    const double x = (3.14159265358979 - 6.5e-4) * i / steps;
    double s = 0.0;
    double c = 0.0;
    RampSinCos(x, &s, &c);
    worstSine = std::max(worstSine, UlpsApart(s, std::sin(x)));
    // The cosine passes through 0 at pi/2: measured against the larger of the two ulps.
    const double cosineUlp =
        std::max(std::fabs(std::nextafter(std::cos(x), 2.0) - std::cos(x)), 1.1102230246251565e-16);
    worstCosine = std::max(worstCosine, std::fabs(c - std::cos(x)) / cosineUlp);
  }
  EXPECT_LE(worstSine, 1.0);
  EXPECT_LE(worstCosine, 1.0);
  // The band's top at 44.1 kHz and at 8 kHz, a hair below pi.
  for (double x : {Omega(22030.0), kTwoPi * 3980.0 / 8000.0, kTwoPi * 95980.0 / 192000.0}) {
    double s = 0.0;
    double c = 0.0;
    RampSinCos(x, &s, &c);
    EXPECT_LE(UlpsApart(s, std::sin(x)), 1.0) << x;
    EXPECT_LE(UlpsApart(c, std::cos(x)), 1.0) << x;
  }
}

// The ramped carry rounds differently from CarryHistory (its sums are ordered for a short road
// from the newest output, its rewritten outputs are scale * k - c times 1 / f2), in either
// arithmetic (every product and sum rounded, or fused multiply-adds), but makes the
// same rewrite: over sections of every kind moving by a ramp's step and by a jump, from histories
// of every sign, each rewritten output lies within a few roundings of CarryHistory's (measured
// against the history's size, times 1 / |f2| where the rewrite divides by a small f2), and both
// rescale in the same cases but those on the border (where the scale is 1 within roundings).
TEST(BiquadKernel, RampCarryMakesCarryHistorysRewriteWithinRoundings)
{
  std::uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    return static_cast<double>(state >> 11) * (1.0 / 9007199254740992.0) * 2.0 - 1.0;
  };
  int rescaled = 0, cases = 0, borderline = 0;
  double worst = 0.0;
  for (bool fused : {false, true})
    for (EBand band : {EBand::Peak, EBand::LowShelf, EBand::HighShelf})
      for (double frequency : {20.0, 180.0, 2500.0, 14000.0, 21500.0})
        for (double gaindB : {-24.0, -3.0, 6.0, 24.0})
          for (double move : {1.0005, 1.02, 1.5}) {
            const CBiquadCoefficients from = Design(band, frequency, 1.2, gaindB);
            const CBiquadCoefficients to = Design(band, std::min(frequency * move, 21800.0), 1.2 / move, gaindB * move);
            for (int i = 0; i < 200; ++i) {
              const CBiquadHistory start{next(), next(), next() * 4.0, next() * 4.0};
              CBiquadHistory exact = start;
              CBiquadHistory ramped = start;
              CarryHistory(from, to, exact);
              if (fused)
                CarryRampHistory<true>(from, to, ramped);
              else
                CarryRampHistory<false>(from, to, ramped);
              const bool exactRescaled = exact.y1 != start.y1 || exact.y2 != start.y2;
              const bool rampRescaled = ramped.y1 != start.y1 || ramped.y2 != start.y2;
              ++cases;
              rescaled += exactRescaled ? 1 : 0;
              const double size =
                  std::max({std::fabs(start.x1), std::fabs(start.x2), std::fabs(start.y1), std::fabs(start.y2)}) *
                  std::max(1.0, 1.0 / std::fabs(to.f2));
              const double apart = std::max(std::fabs(exact.y1 - ramped.y1), std::fabs(exact.y2 - ramped.y2)) / size;
              worst = std::max(worst, apart);
              ASSERT_LE(apart, 1e-12) << frequency << " Hz " << gaindB << " dB, move " << move << ", case " << i
                                      << (fused ? ", fused" : "");
              if (exactRescaled != rampRescaled)
                ++borderline;
            }
          }
  EXPECT_GT(rescaled, cases / 10) << "the cases exercise the rewrite";
  EXPECT_LE(borderline, cases / 1000);
  RecordProperty("worst", std::to_string(worst));
}

// A history is finite when each of its four values is; one infinity or NaN anywhere makes it not
// finite, and RestartIfNotFinite clears such a history whole and leaves any other as it is.
TEST(BiquadKernel, AHistoryThatIsNotFiniteStartsAgainFromSilence)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double big = std::numeric_limits<double>::max();
  const CBiquadHistory finite{big, -big, std::numeric_limits<double>::denorm_min(), -0.0};
  EXPECT_TRUE(IsFinite(finite));
  CBiquadHistory kept = finite;
  RestartIfNotFinite(kept);
  EXPECT_EQ(std::memcmp(&kept, &finite, sizeof kept), 0);
  for (double bad : {nan, inf, -inf}) {
    for (int slot = 0; slot < 4; ++slot) {
      CBiquadHistory h{0.5, -0.25, 0.125, 2.0};
      double* values[] = {&h.x1, &h.x2, &h.y1, &h.y2};
      *values[slot] = bad;
      EXPECT_FALSE(IsFinite(h)) << bad << " in slot " << slot;
      RestartIfNotFinite(h);
      const CBiquadHistory silence;
      EXPECT_EQ(std::memcmp(&h, &silence, sizeof h), 0) << bad << " in slot " << slot;
    }
  }
}

}  // namespace
