/*
 * Checks a history of timed values that is kept in a ring and read by looking back from its newest
 * point: x = 0 is the latest time and a negative x lies that far in the past. A capacity has to be
 * set before the first point, and points must arrive in rising time order. The later tests carry a
 * filled history through cloning and storage and compare Evaluate results point by point. A stored
 * history whose parts disagree must be refused and must leave the target empty.
 */
#include "Orchid/Math/SweptValues.h"

#include "MathTestSupport.h"
#include "Orchid/Core/DynamicVector.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/VectorSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>

namespace M = Orchid::Math;
namespace S = Orchid::Serialization;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

class SweptValuesTest : public ::testing::Test
{
protected:
  void SetUp() override { MathTest::RegisterMathFactories(); }

  // Capacity 4 fed with times 1..6 and values 10..60.
  static void FillSix(M::CSweptValues& swept)
  {
    // The capacity comes first because a history without one refuses points. Six points in four
    // slots overwrite times 1 and 2, which leaves times 3 to 6 with values 30 to 60. A failed
    // ASSERT here leaves only this helper, not the test that called it.
    swept.SetCapacity(4);
    swept.SetDefaultValue(-1.0);
    for (int t = 1; t <= 6; ++t)
      ASSERT_TRUE(swept.AddValue(t, 10.0 * t));
  }
};

TEST_F(SweptValuesTest, CapacityRounding)
{
  const std::int32_t requests[] = {0, 1, 2, 3, 5, 7, 8, 9, -1, 1 << 30};
  // Below the maximum the results are powers of two, which lets capacity - 1 serve as the ring's
  // index mask: 5 becomes 8 and 9 becomes 16. A request of 1 gives 2, while 0 gives 1. Negative
  // and huge requests both end at the maximum.
  const std::int32_t capacities[] = {
      1, 2, 2, 4, 8, 8, 8, 16, M::SweptHistory::kMaxCapacity, M::SweptHistory::kMaxCapacity};
  for (std::size_t i = 0; i < sizeof requests / sizeof requests[0]; ++i)
    EXPECT_EQ(capacities[i], M::SweptHistory::RoundCapacity(requests[i])) << requests[i];
}

TEST_F(SweptValuesTest, FullRingLooksBackOverTheLastPoints)
{
  M::CSweptValues swept;
  FillSix(swept);
  EXPECT_EQ(4, swept.GetPointsCount());
  EXPECT_DOUBLE_EQ(1.0, swept.GetPointsPerSecond());
  struct Row
  {
    double x, expected;
  };
  // x counts back from time 6, so -1.5 means time 4.5, halfway between 40 and 50, hence 45. From 0
  // upwards the newest value holds. The old end is exclusive: -2.999 still interpolates to 30.01,
  // but -3, exactly on the oldest point, already gives the default.
  const Row rows[] = {{0, 60}, {5, 60}, {-1.5, 45}, {-0.25, 57.5}, {-2, 40}, {-2.999, 30.01}, {-3, -1}, {-10, -1}};
  for (const Row& row : rows)
    EXPECT_NEAR(row.expected, swept.Evaluate(row.x), 1e-9) << row.x;
  EXPECT_TRUE(std::isnan(swept.Evaluate(kNaN)));
}

TEST_F(SweptValuesTest, RefusedPointsChangeNothing)
{
  M::CSweptValues swept;
  EXPECT_FALSE(swept.AddValue(1.0, 1.0)) << "no capacity";
  FillSix(swept);
  EXPECT_FALSE(swept.AddValue(6.0, 99.0)) << "equal time";
  EXPECT_FALSE(swept.AddValue(5.0, 99.0)) << "earlier time";
  EXPECT_FALSE(swept.AddValue(kNaN, 99.0)) << "NaN time";
  EXPECT_EQ(60.0, swept.Evaluate(0));
  EXPECT_EQ(4, swept.GetPointsCount());
}

TEST_F(SweptValuesTest, EmptyAndSinglePointHistories)
{
  M::CSweptValues swept;
  swept.SetDefaultValue(7.0);
  EXPECT_EQ(7.0, swept.Evaluate(0.0));
  swept.SetCapacity(8);
  EXPECT_EQ(7.0, swept.Evaluate(-1.0));
  ASSERT_TRUE(swept.AddValue(2.0, 3.0));
  EXPECT_EQ(3.0, swept.Evaluate(0.0));
  EXPECT_EQ(3.0, swept.Evaluate(1.0));
  // With one point there is nothing to interpolate, so any look into its past yields the default.
  EXPECT_EQ(7.0, swept.Evaluate(-0.5));
}

TEST_F(SweptValuesTest, UnevenPointsAndWildRatesFindTheSameInterval)
{
  M::CSweptValues swept;
  swept.SetCapacity(8);
  // Three points crowd into the first 0.15 seconds and the rest are far apart, so a position
  // estimated from the average rate can land well away from the right interval.
  const double times[] = {0.0, 0.1, 0.15, 3.0, 3.01, 7.0};
  for (double t : times)
    ASSERT_TRUE(swept.AddValue(t, t * 2.0));
  // Since each value is twice its time, interpolation must land on that line: x = -6.9 is time 0.1
  // and gives 0.2. The loop starts just inside the oldest point at x = -7, where the default would
  // take over.
  for (double x = -6.9; x < 0; x += 0.05)
    EXPECT_NEAR(2.0 * (7.0 + x), swept.Evaluate(x), 1e-9) << x;
}

TEST_F(SweptValuesTest, CloneIsIndependent)
{
  M::CSweptValues swept;
  FillSix(swept);
  std::unique_ptr<M::IFunction> clone(swept.Clone());
  // Steps of 0.25 are exact in binary, so the loop hits -3 and 0 precisely and also covers the
  // default region before -3.
  for (double x = -4; x <= 0; x += 0.25)
    EXPECT_EQ(swept.Evaluate(x), clone->Evaluate(x)) << x;
  ASSERT_TRUE(dynamic_cast<M::CSweptValues&>(*clone).AddValue(7.0, 70.0));
  EXPECT_EQ(70.0, clone->Evaluate(0));
  EXPECT_EQ(60.0, swept.Evaluate(0));
}

TEST_F(SweptValuesTest, StoredHistoryRoundTrips)
{
  M::CSweptValues swept;
  FillSix(swept);
  swept.SetDuration(2.5);
  S::CMemDataObject stream;
  ASSERT_TRUE(swept.SerializeTo(stream));
  M::CSweptValues read;
  ASSERT_TRUE(read.DeSerializeFrom(stream));
  EXPECT_EQ(4, read.GetCapacity());
  EXPECT_EQ(swept.GetCurrentIndex(), read.GetCurrentIndex());
  EXPECT_EQ(4, read.GetPointsCount());
  EXPECT_EQ(2.5, read.GetDuration());
  EXPECT_EQ(1.0, read.GetPointsPerSecond());
  EXPECT_EQ(-1.0, read.GetDefaultValue());
  for (double x = -4; x <= 0; x += 0.25)
    EXPECT_EQ(swept.Evaluate(x), read.Evaluate(x)) << x;
  // A restored ring must also accept new points, which needs its index, mask and last time intact.
  EXPECT_TRUE(read.AddValue(7.0, 70.0));
}

TEST_F(SweptValuesTest, InconsistentStoredHistoriesReset)
{
  struct Row
  {
    const char* what;
    std::function<void(S::CMemDataObject&)> edit;
  };
  // Each edit breaks one rule of a valid history with capacity 4: the mask is 3, the current index
  // lies in 0 to 3, and the count is at most 4.
  const Row rows[] = {
      {"fewer times than values",
       [](S::CMemDataObject& s) {
         const double t[] = {1, 2};
         S::WriteVector(s, Orchid::Core::TDynamicVector<double>(2, t), "times", "time");
       }},
      {"mask not capacity - 1", [](S::CMemDataObject& s) { s.WriteInt("mask", 2); }},
      {"current index beyond the ring", [](S::CMemDataObject& s) { s.WriteInt("currentIndex", 4); }},
      {"negative current index", [](S::CMemDataObject& s) { s.WriteInt("currentIndex", -7); }},
      {"points count beyond the ring", [](S::CMemDataObject& s) { s.WriteInt("pointsCount", 5); }},
      {"negative points count", [](S::CMemDataObject& s) { s.WriteInt("pointsCount", -1); }},
      {"points without a current index", [](S::CMemDataObject& s) { s.WriteInt("currentIndex", -1); }},
      {"values missing", [](S::CMemDataObject& s) { s.RemoveEntry("values"); }},
      {"huge value count",
       [](S::CMemDataObject& s) {
         s.WriteObject("values", MathTest::CSerializeWith(
                                     [](S::IWriteDataStream& l) { return l.WriteInt("valueCount", 1 << 30); }));
       }},
  };
  M::CSweptValues source;
  FillSix(source);
  for (const Row& row : rows) {
    S::CMemDataObject stream;
    ASSERT_TRUE(MathTest::WriteEdited(stream, "history", source, row.edit));
    M::CSweptValues read;
    // A default other than 0 shows below that a refused read resets this setting too, since
    // Evaluate then returns 0.
    read.SetDefaultValue(5.0);
    // Forwards the nested read to the history, so that ReadObject reports the history's own
    // result.
    struct CReader : S::IDeSerialize
    {
      M::CSweptValues* target;
      bool DeSerializeFrom(const S::IReadDataStream& s) override { return target->DeSerializeFrom(s); }
    } reader;
    reader.target = &read;
    EXPECT_FALSE(stream.ReadObject("history", reader)) << row.what;
    EXPECT_EQ(0, read.GetPointsCount()) << row.what;
    EXPECT_EQ(0, read.GetCapacity()) << row.what;
    EXPECT_EQ(0.0, read.Evaluate(0.0)) << row.what;
    EXPECT_EQ(0.0, read.Evaluate(-1.0)) << row.what;
    EXPECT_FALSE(read.AddValue(10.0, 1.0)) << row.what;
  }
}

}  // namespace
