/*
 * Checks functions that map a frequency to the gain or phase of a filter, and one that maps a
 * linear value to decibels. Their coefficients are plain fields, so a test fills a record, calls
 * Evaluate and compares the result with a value derived by hand. A cascade multiplies its
 * second-order gains and an optional first-order one. The rest covers cloning, storing and
 * reading, and creation by class id, for which the fixture has to register the classes first.
 */
#include "Orchid/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"
#include "Orchid/Audio/DSP/Algorithm/FilterCascadeGainResponse.h"
#include "Orchid/Audio/DSP/Algorithm/TodBFunction.h"
#include "Orchid/Runtime/ObjectsFactory.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace Orchid;
using namespace Orchid::Audio::DSP::Algorithm;

namespace {

constexpr double kInvRate = 1.0 / 44100.0;

// Fills the fields shared by the second-order gain and phase classes, so one set of coefficients
// can be tried with either.
template <class T>
T Record(double b0, double b1, double b2, double c1, double c2)
{
  T r;
  r.b0 = b0;
  r.b1 = b1;
  r.b2 = b2;
  r.c1 = c1;
  r.c2 = c2;
  r.invSampleRate = kInvRate;
  return r;
}

TEST(BiquadResponse, DefaultsAreIdentityForSecondOrderAndZeroForFirstOrder)
{
  const CBiquadGain gain;
  const CBiquadPhaseShift phase;
  const CMonoQuadGain monoGain;
  // The value 1e6 shows that the cut above half the sample rate has no effect while invSampleRate
  // has its default.
  for (double f : {0.0, 20.0, 1000.0, 1e6}) {
    EXPECT_EQ(gain.Evaluate(f), 1.0);
    EXPECT_EQ(phase.Evaluate(f), 0.0);
    EXPECT_EQ(monoGain.Evaluate(f), 0.0);
  }
}

TEST(BiquadResponse, AboveHalfTheRateGivesZero)
{
  const CBiquadGain gain = Record<CBiquadGain>(1, 0.5, 0, 0, 0);
  const CBiquadPhaseShift phase = Record<CBiquadPhaseShift>(1, 0.5, 0, 0, 0);
  CMonoQuadGain monoGain;
  monoGain.b0 = 1.0;
  monoGain.invSampleRate = kInvRate;
  EXPECT_EQ(gain.Evaluate(22051.0), 0.0);
  EXPECT_EQ(phase.Evaluate(22051.0), 0.0);
  EXPECT_EQ(monoGain.Evaluate(22051.0), 0.0);
  // Half the rate itself still counts. There a delay of one sample flips the sign, so the gain is
  // 1 - 0.5 = 0.5.
  EXPECT_NEAR(gain.Evaluate(22050.0), 0.5, 1e-12);
}

TEST(BiquadResponse, QuarterRateZeroGivesRootTwoAndAnEighthTurn)
{
  const CBiquadGain gain = Record<CBiquadGain>(1, 1, 0, 0, 0);
  const CBiquadPhaseShift phase = Record<CBiquadPhaseShift>(1, 1, 0, 0, 0);
  // At a quarter of the rate one sample of delay is -90 degrees, so 1 + z^-1 becomes 1 - i. Its
  // magnitude is the root of 2 and its angle -45 degrees. The expected 0.125 shows that phase is
  // measured in turns and that a lag counts as positive.
  EXPECT_NEAR(gain.Evaluate(11025.0), std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(phase.Evaluate(11025.0), 0.125, 1e-12);
}

TEST(BiquadResponse, NumeratorEqualToDenominatorIsFlat)
{
  // The c coefficients are subtracted in the denominator: 1 - 0.7 z^-1 + 0.2 z^-2 is written as c1
  // = 0.7 and c2 = -0.2, which equals the numerator.
  const CBiquadGain gain = Record<CBiquadGain>(1, -0.7, 0.2, 0.7, -0.2);
  for (double f = 10.0; f <= 22050.0; f *= 1.7)
    EXPECT_NEAR(gain.Evaluate(f), 1.0, 1e-12) << f;
}

TEST(BiquadResponse, ReadsEveryKeyEvenAfterAMissingOne)
{
  CBiquadGain source = Record<CBiquadGain>(0.5, 0.25, 0.125, 0.3, -0.1);
  Serialization::CMemDataObject data;
  ASSERT_TRUE(source.SerializeTo(data));
  // This key holds b2, which therefore keeps its default of 0. The read reports failure but still
  // takes c1, c2 and invSampleRate instead of stopping at the gap.
  data.RemoveEntry("inputCoeff2");
  CBiquadGain target;
  EXPECT_FALSE(target.DeSerializeFrom(data));
  EXPECT_EQ(target.b0, 0.5);
  EXPECT_EQ(target.b2, 0.0);
  EXPECT_EQ(target.c1, 0.3);
  EXPECT_EQ(target.c2, -0.1);
  EXPECT_EQ(target.invSampleRate, kInvRate);
}

TEST(BiquadResponse, CloneIsIndependent)
{
  CBiquadPhaseShift source = Record<CBiquadPhaseShift>(0.5, 0.25, 0.125, 0.3, -0.1);
  // Clone hands ownership to the caller. Changing b1 in the source afterwards must not reach the
  // copy.
  std::unique_ptr<Math::IFunction> clone(source.Clone());
  const double before = clone->Evaluate(3000.0);
  EXPECT_EQ(before, source.Evaluate(3000.0));
  source.b1 = 0.9;
  EXPECT_EQ(clone->Evaluate(3000.0), before);
}

TEST(FilterCascadeGainResponse, MultipliesSectionsAndTheOddStage)
{
  CFilterCascadeGainResponse cascade;
  // Without sections or odd stage the product is empty and the gain is 1.
  EXPECT_EQ(cascade.Evaluate(500.0), 1.0);
  cascade.biquads.SetSize(1, false);
  cascade.biquads[0] = Record<CBiquadGain>(1, 1, 0, 0, 0);
  EXPECT_EQ(cascade.Evaluate(11025.0), cascade.biquads[0].Evaluate(11025.0));
  cascade.useOddStage = true;
  cascade.oddFilter.b0 = 0.5;
  cascade.oddFilter.invSampleRate = kInvRate;
  EXPECT_NEAR(cascade.Evaluate(11025.0), 0.5 * std::sqrt(2.0), 1e-12);
  // With no sections left the odd stage still takes part, so its zero gain gives 0 and not the 1
  // of an empty cascade.
  cascade.biquads.SetSize(0, false);
  cascade.oddFilter.b0 = 0.0;
  EXPECT_EQ(cascade.Evaluate(100.0), 0.0);
}

TEST(FilterCascadeGainResponse, ReadingFewerSectionsShrinksAndOverwrites)
{
  CFilterCascadeGainResponse written;
  written.biquads.SetSize(3, false);
  for (int i = 0; i < 3; ++i)
    written.biquads[i] = Record<CBiquadGain>(1.0 + i, 0.1 * i, 0, 0.2, 0);
  Serialization::CMemDataObject data;
  ASSERT_TRUE(written.SerializeTo(data));

  CFilterCascadeGainResponse read;
  read.biquads.SetSize(5, false);
  // The surplus sections have gain 1 and would not show in the product if they were left over. The
  // count is therefore asserted separately from the evaluated gains.
  for (int i = 0; i < 5; ++i)
    read.biquads[i] = CBiquadGain();
  ASSERT_TRUE(read.DeSerializeFrom(data));
  ASSERT_EQ(read.biquads.GetCount(), 3);
  for (double f : {100.0, 1000.0, 10000.0})
    EXPECT_EQ(read.Evaluate(f), written.Evaluate(f));
}

// A stored count from outside: negative or implausible counts fail and leave the sections.
class CCountOnly : public Serialization::ISerialize
{
public:
  explicit CCountOnly(int count) : m_count(count) {}
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override
  {
    // Writes a count without any sections behind it, as a reader would meet it in damaged data.
    return stream.WriteInt("filterCount", m_count);
  }

private:
  int m_count;
};

TEST(FilterCascadeGainResponse, UntrustedSectionCountsFailTheRead)
{
  // The list takes the nearest bad value on each side of the permitted range and the two extremes
  // of int, where arithmetic on the count could overflow.
  for (int count : {-1, std::numeric_limits<int>::min(), CFilterCascadeGainResponse::kMaxStoredSections + 1,
                    std::numeric_limits<int>::max()}) {
    Serialization::CMemDataObject data;
    ASSERT_TRUE(data.WriteObject("biquads", CCountOnly(count)));
    const bool flag = false;
    // The flag is stored so that a missing key cannot be the reason why the read fails.
    data.WriteBool("useOddStage", flag);
    CFilterCascadeGainResponse target;
    // Two sections with distinct gains serve as markers. A count of 2 and a b0 of 3 afterwards
    // prove that the array was neither resized nor overwritten before the count was rejected.
    target.biquads.SetSize(2, false);
    target.biquads[0] = Record<CBiquadGain>(2, 0, 0, 0, 0);
    target.biquads[1] = Record<CBiquadGain>(3, 0, 0, 0, 0);
    EXPECT_FALSE(target.DeSerializeFrom(data)) << count;
    ASSERT_EQ(target.biquads.GetCount(), 2) << count;
    EXPECT_EQ(target.biquads[1].b0, 3.0);
  }
}

TEST(TodBFunction, ConvertsAndClamps)
{
  const CTodBFunction defaults;
  EXPECT_NEAR(defaults.Evaluate(1.0), 0.0, 1e-12);
  // The scale is 20 * log10(x), so 0.001 gives -60 dB.
  EXPECT_NEAR(defaults.Evaluate(0.001), -60.0, 1e-9);
  EXPECT_EQ(defaults.Evaluate(0.0), -200.0);
  EXPECT_EQ(defaults.Evaluate(-1.0), -200.0);
  // 1e20 would be 400 dB and is held at the upper limit. Zero, negative values and NaN have no
  // usable logarithm and give the lower limit.
  EXPECT_EQ(defaults.Evaluate(1e20), 200.0);
  EXPECT_EQ(defaults.Evaluate(std::numeric_limits<double>::quiet_NaN()), -200.0);
  EXPECT_EQ(defaults.Evaluate(std::numeric_limits<double>::infinity()), 200.0);
  // The arguments are the lower and the upper limit: 10 would be 20 dB and ends at 0, and 0.00001
  // would be -100 dB and ends at -60.
  const CTodBFunction narrow(-60.0, 0.0);
  EXPECT_EQ(narrow.Evaluate(10.0), 0.0);
  EXPECT_EQ(narrow.Evaluate(0.00001), -60.0);
}

// Every response class is created by its class id through the registry and read back from data.
class ResponseRegistry : public ::testing::Test
{
protected:
  // GoogleTest runs this once before the first test of the fixture. Each class is registered under
  // its own type and under Math::IFunction, because an object is requested by class id together
  // with the interface wanted.
  static void SetUpTestSuite()
  {
    Runtime::TStaticFactory<CBiquadGain>::Register();
    Runtime::TStaticFactory<CBiquadGain, Math::IFunction>::Register();
    Runtime::TStaticFactory<CBiquadPhaseShift>::Register();
    Runtime::TStaticFactory<CBiquadPhaseShift, Math::IFunction>::Register();
    Runtime::TStaticFactory<CMonoQuadGain>::Register();
    Runtime::TStaticFactory<CMonoQuadGain, Math::IFunction>::Register();
    Runtime::TStaticFactory<CMonoQuadPhaseShift>::Register();
    Runtime::TStaticFactory<CMonoQuadPhaseShift, Math::IFunction>::Register();
    Runtime::TStaticFactory<CFilterCascadeGainResponse>::Register();
    Runtime::TStaticFactory<CFilterCascadeGainResponse, Math::IFunction>::Register();
    Runtime::TStaticFactory<CTodBFunction>::Register();
    Runtime::TStaticFactory<CTodBFunction, Math::IFunction>::Register();
  }

  static void ExpectRoundTrip(Math::IFunction const& source)
  {
    Serialization::CMemDataObject data;
    ASSERT_TRUE(Serialization::CTypeSerializer::Serialize(data, "curve", &source));
    Math::IFunction* read = nullptr;
    ASSERT_TRUE(Serialization::TRuntimeDeSerializer<Math::IFunction>::DeSerialize(data, "curve", read));
    // The reader passes on ownership of the new object. It is wrapped before the next assertion,
    // which may return early and would otherwise leak it.
    std::unique_ptr<Math::IFunction> owned(read);
    ASSERT_NE(read, nullptr);
    EXPECT_STREQ(read->GetTypeId(), source.GetTypeId());
    // Equality is exact because storing and reading must not change a coefficient. The last
    // frequency is half the sample rate, the edge at which the responses switch to 0.
    for (double f : {0.5, 50.0, 700.0, 5000.0, 15000.0, 22050.0})
      EXPECT_EQ(read->Evaluate(f), source.Evaluate(f)) << source.GetTypeId() << " at " << f;
  }
};

TEST_F(ResponseRegistry, EveryClassRoundTripsThroughTheRegistry)
{
  ExpectRoundTrip(Record<CBiquadGain>(0.9, -1.2, 0.4, 1.1, -0.3));
  ExpectRoundTrip(Record<CBiquadPhaseShift>(0.9, -1.2, 0.4, 1.1, -0.3));
  CMonoQuadGain monoGain;
  monoGain.b0 = 0.4;
  monoGain.b1 = 0.2;
  monoGain.c1 = 0.5;
  monoGain.invSampleRate = kInvRate;
  ExpectRoundTrip(monoGain);
  CMonoQuadPhaseShift monoPhase;
  monoPhase.b0 = 0.4;
  monoPhase.b1 = -0.2;
  monoPhase.c1 = 0.5;
  monoPhase.invSampleRate = kInvRate;
  ExpectRoundTrip(monoPhase);
  CFilterCascadeGainResponse cascade;
  cascade.biquads.SetSize(2, false);
  cascade.biquads[0] = Record<CBiquadGain>(0.9, -1.2, 0.4, 1.1, -0.3);
  cascade.biquads[1] = Record<CBiquadGain>(1.0, 0.5, 0.0, 0.1, 0.0);
  cascade.useOddStage = true;
  cascade.oddFilter = monoGain;
  ExpectRoundTrip(cascade);
  // Here the test points are plain input values, not frequencies: 0.5 gives about -6 dB and 50, at
  // about 34 dB, is already held at 12. Both the curve and the upper limit are thus compared.
  ExpectRoundTrip(CTodBFunction(-80.0, 12.0));
}

TEST_F(ResponseRegistry, OtherInterfacesCreateNothing)
{
  auto& registry = Runtime::CObjectsFactory::GetInstance();
  // The class is registered, but not for this interface, so the registry returns null instead of
  // an object of the wrong type.
  EXPECT_EQ(registry.Create(CBiquadGain::kClassId, CBiquadPhaseShift::kClassId), nullptr);
  void* made = registry.Create(CBiquadGain::kClassId, CBiquadGain::kClassId);
  ASSERT_NE(made, nullptr);
  // The registry returns a void pointer, so it has to be cast back to the class requested before
  // deletion. Deleting through void would not run the destructor.
  delete static_cast<CBiquadGain*>(made);
}

}  // namespace
