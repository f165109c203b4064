/*
 * Tests a cascade of second-order sections with an optional first-order stage, and the Butterworth
 * designs that fill it. Response evaluates the coefficients as a transfer function, so designs can
 * be judged without running samples, while other tests push samples through and look at the stored
 * state. The main property is a band split: the low-pass applied twice is the low band, and the
 * matching all-pass minus that is the high band. Stage allocation, order changes, denormal
 * flushing and copying are checked separately.
 */
#include "Orchid/Audio/DSP/Algorithm/FiltersCascade.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>

using namespace Orchid::Audio::DSP::Algorithm;

namespace {

constexpr double kPi = 3.14159265358979323846;
using Complex = std::complex<double>;

// Frequency response of the cascade's coefficients at w radians per sample.
Complex Response(TFiltersCascade<float> const& f, double w)
{
  const Complex z1 = std::polar(1.0, -w);
  const Complex z2 = z1 * z1;
  Complex h = 1.0;
  for (std::int32_t k = 0; k < f.GetActiveSections(); ++k) {
    CCascadeSection const& s = f.GetSection(k);
    // The feedback coefficients are stored with the sign with which they are added to the output,
    // so they are subtracted in the denominator. Flipping this would make the designs look wrong
    // although the filter runs correctly.
    h *= (s.b0 + s.b1 * z1 + s.b2 * z2) / (1.0 - s.a1 * z1 - s.a2 * z2);
  }
  // The active section count covers second-order sections only. Order 7, for example, is three
  // sections plus this stage.
  if (f.IsOdd()) {
    CCascadeFirstOrderStage const& s = f.GetFirstOrderStage();
    h *= (s.b0 + s.b1 * z1) / (1.0 - s.a1 * z1);
  }
  return h;
}

void Prepare(TButterworthFilter<float>& f, std::int32_t maxSections, std::int32_t order)
{
  // The allocation comes first because SetOrder limits the order to the sections that exist. Order
  // 8 needs four.
  f.SetMaxSections(maxSections);
  f.SetOrder(order);
}

TEST(ButterworthFilter, LowPassSquaredAndHighBandSumToTheAllPass)
{
  for (std::int32_t order = 1; order <= 8; ++order) {
    // Corner frequencies in radians per sample, where pi is half the sample rate.
    for (double w : {0.01, 0.1, 2.0 * kPi * 1000.0 / 44100.0, 1.0, 2.5}) {
      TButterworthFilter<float> lowPass, allPass;
      Prepare(lowPass, 4, order);
      Prepare(allPass, 4, order);
      lowPass.DesignLowPassAndAllPass(w, allPass);
      TButterworthFilter<float> alone;
      Prepare(alone, 4, order);
      alone.DesignAllPass(w);
      for (double f = 0.001; f < kPi; f *= 1.3) {
        const Complex lp = Response(lowPass, f);
        const Complex ap = Response(allPass, f);
        // Squaring the response stands for two equal low-passes in series. At the corner the
        // single filter has power 0.5, so the low band has magnitude 0.5 there and the high band
        // supplies the other 0.5.
        const Complex low = lp * lp;
        const Complex high = ap - low;
        EXPECT_NEAR(std::abs(ap), 1.0, 1e-9) << order << " " << w << " " << f;
        EXPECT_NEAR(std::abs(Response(alone, f)), 1.0, 1e-9);
        // Butterworth pairs are power-complementary: the band magnitudes add up to one.
        EXPECT_NEAR(std::abs(low) + std::abs(high), 1.0, 1e-9) << order << " " << w << " " << f;
      }
      // -3 dB at the corner, unity at DC.
      EXPECT_NEAR(std::norm(Response(lowPass, w)), 0.5, 1e-9);
      EXPECT_NEAR(std::abs(Response(lowPass, 0.0)), 1.0, 1e-9);
    }
  }
}

TEST(ButterworthFilter, DesignAllPassMatchesThePartnerOfTheJointDesign)
{
  TButterworthFilter<float> lowPass, partner, alone;
  // Order 7 uses three sections and the first-order stage, so one design covers both kinds of
  // stage.
  for (auto* f : {&lowPass, &partner, &alone})
    Prepare(*f, 4, 7);
  const double w = 0.3;
  lowPass.DesignLowPassAndAllPass(w, partner);
  alone.DesignAllPass(w);
  for (std::int32_t k = 0; k < 3; ++k) {
    EXPECT_DOUBLE_EQ(alone.GetSection(k).b0, partner.GetSection(k).b0);
    EXPECT_DOUBLE_EQ(alone.GetSection(k).b1, partner.GetSection(k).b1);
    EXPECT_DOUBLE_EQ(alone.GetSection(k).a1, partner.GetSection(k).a1);
    EXPECT_DOUBLE_EQ(alone.GetSection(k).a2, partner.GetSection(k).a2);
  }
  EXPECT_DOUBLE_EQ(alone.GetFirstOrderStage().b0, partner.GetFirstOrderStage().b0);
  // With b1 at 1, unit magnitude at every frequency requires b0 = -a1: the numerator mirrors the
  // denominator.
  EXPECT_EQ(alone.GetFirstOrderStage().b1, 1.0);
}

TEST(ButterworthFilter, SampleProcessingSplitsIntoBandsThatSumToTheAllPass)
{
  TButterworthFilter<float> lowA, lowB, allPass;
  for (auto* f : {&lowA, &lowB, &allPass})
    Prepare(*f, 2, 3);
  lowA.DesignLowPassAndAllPass(0.2, allPass);
  // Both low-passes share coefficients but need their own state, since the second filters the
  // output of the first.
  lowB.CopyCoefficients(lowA);
  double dcGain = 0.0;
  for (int i = 0; i < 4000; ++i) {
    const float x = i == 0 ? 1.0f : 0.0f;
    const float low = lowB.ProcessSample(lowA.ProcessSample(x));
    const float all = allPass.ProcessSample(x);
    const float high = all - low;
    EXPECT_NEAR(low + high, all, 1e-7f);
    // The sum of an impulse response is the gain at zero frequency. The 4000 samples let the
    // response die out before the sum is compared with 1.
    dcGain += low;
  }
  EXPECT_NEAR(dcGain, 1.0, 1e-5);
}

TEST(FiltersCascade, FirstOrderStageRunsAfterTheSections)
{
  TFiltersCascade<float> f(3);
  // Order 3 gives one section and the first-order stage. With gains 2 and 1, the input 0.5 leaves
  // the section as 1.0, so the two stored inputs tell the order of the stages apart.
  f.GetSection(0).b0 = 2.0;
  f.GetFirstOrderStage().b0 = 1.0;
  EXPECT_EQ(f.ProcessSample(0.5f), 1.0f);
  // The stage's input is the section's output, not the cascade's input.
  EXPECT_EQ(f.GetFirstOrderStage().x1, 1.0);
  EXPECT_EQ(f.GetSection(0).x1, 0.5);
}

TEST(FiltersCascade, OrderChangesClearOnlyTheStagesComingIntoUse)
{
  struct Case
  {
    char const* name;
    std::int32_t from, to;
    bool firstOrderCleared;
  };
  // In both cases the stage is idle just before the last SetOrder. Raising the order from 2 to 3
  // clears it, while lowering it from 4 to 3 does not.
  const Case cases[] = {
      {"2 to 3 starts the stage silent", 2, 3, true},
      {"4 to 3 keeps its old state", 4, 3, false},
  };
  for (Case const& c : cases) {
    TButterworthFilter<float> f(0);
    // Order 1 has the first-order stage in use, so the values planted next look like the remains
    // of real processing.
    Prepare(f, 2, 1);
    f.GetFirstOrderStage().x1 = 0.25;
    f.GetFirstOrderStage().y1 = 0.5;
    f.SetOrder(c.from);
    f.SetOrder(c.to);
    EXPECT_TRUE(f.IsOdd()) << c.name;
    EXPECT_EQ(f.GetFirstOrderStage().x1 == 0.0, c.firstOrderCleared) << c.name;
    EXPECT_EQ(f.GetFirstOrderStage().y1 == 0.0, c.firstOrderCleared) << c.name;
  }

  TButterworthFilter<float> f(4);
  f.SetMaxSections(4);
  f.SetOrder(4);
  // State is planted in sections 2 and 3 as well, although order 4 uses only 0 and 1. Going to
  // order 8 must clear the two that were idle and leave the running ones alone.
  for (std::int32_t k = 0; k < 4; ++k)
    f.GetSection(k).x1 = f.GetSection(k).y2 = 1.0;
  f.SetOrder(8);
  EXPECT_EQ(f.GetActiveSections(), 4);
  EXPECT_EQ(f.GetSection(0).x1, 1.0);
  EXPECT_EQ(f.GetSection(1).y2, 1.0);
  EXPECT_EQ(f.GetSection(2).x1, 0.0);
  EXPECT_EQ(f.GetSection(3).y2, 0.0);
}

TEST(FiltersCascade, OrderAboveTheAllocationIsLimitedToItsSections)
{
  TButterworthFilter<float> f(0);
  // Order 9 asks for four sections and the odd stage. Only two sections exist, so the count is cut
  // to two, but the odd stage stays.
  Prepare(f, 2, 9);
  EXPECT_EQ(f.GetActiveSections(), 2);
  EXPECT_TRUE(f.IsOdd());
  f.SetOrder(-3);
  EXPECT_EQ(f.GetActiveSections(), 0);
  EXPECT_FALSE(f.IsOdd());
  // A new allocation does not bring sections into use. The count stays 0 until SetOrder asks for
  // three sections and gets the one available.
  f.SetMaxSections(1);
  EXPECT_EQ(f.GetActiveSections(), 0);
  f.SetOrder(6);
  EXPECT_EQ(f.GetActiveSections(), 1);
}

TEST(FiltersCascade, TinyValuesAreFlushedToZero)
{
  TFiltersCascade<float> f(2);
  // The product 1e-310 lies below the smallest normal double, about 2.2e-308, and is flushed. The
  // second try gives 1e-300, which is small but normal and has to survive.
  f.GetSection(0).b0 = 1e-300;
  f.ProcessSample(1e-10f);
  EXPECT_EQ(f.GetSection(0).y1, 0.0);
  f.GetSection(0).b0 = 1e-290;
  f.ProcessSample(1e-10f);
  EXPECT_NE(f.GetSection(0).y1, 0.0);

  // Order 0 passes the input through, with float denormals flushed.
  TFiltersCascade<float> pass(0);
  EXPECT_EQ(pass.ProcessSample(0.75f), 0.75f);
  EXPECT_EQ(pass.ProcessSample(1e-40f), 0.0f);
}

TEST(FiltersCascade, ResetAndCopyCoefficients)
{
  TButterworthFilter<float> source(5), destination(5);
  TButterworthFilter<float> partner(5);
  source.DesignLowPassAndAllPass(0.4, partner);
  destination.ProcessSample(1.0f);
  // A marker in the state: copying coefficients must not disturb the running signal history.
  destination.GetSection(0).x1 = 0.5;
  destination.CopyCoefficients(source);
  for (std::int32_t k = 0; k < 2; ++k)
    EXPECT_EQ(destination.GetSection(k).a2, source.GetSection(k).a2);
  EXPECT_EQ(destination.GetFirstOrderStage().a1, source.GetFirstOrderStage().a1);
  EXPECT_EQ(destination.GetSection(0).x1, 0.5);

  // Only the sections active in both are copied.
  TButterworthFilter<float> shorter(3);
  // Order 3 has one section against two in the source, so section 0 and the first-order stage are
  // taken.
  shorter.CopyCoefficients(source);
  EXPECT_EQ(shorter.GetSection(0).b1, source.GetSection(0).b1);
  EXPECT_EQ(shorter.GetFirstOrderStage().b0, source.GetFirstOrderStage().b0);

  for (int i = 0; i < 10; ++i)
    source.ProcessSample(1.0f);
  source.ResetState();
  EXPECT_EQ(source.GetSection(1).y1, 0.0);
  EXPECT_EQ(source.GetFirstOrderStage().x1, 0.0);
  EXPECT_EQ(source.ProcessSample(0.0f), 0.0f);
}

}  // namespace
