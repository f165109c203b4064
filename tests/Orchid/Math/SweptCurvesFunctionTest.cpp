/*
 * Tests a history of curves that is evaluated at a time relative to the newest curve and at a
 * position y. The cases cover blending between neighbouring curves, ownership of the stored
 * clones, and storage, where a consistent history must come back equal and an inconsistent one
 * must leave the target empty. Most tests start from the same six-curve history in a ring of four.
 */
#include "Orchid/Math/SweptCurvesFunction.h"

#include "CountedFunction.h"
#include "MathTestSupport.h"
#include "Orchid/Core/DynamicVector.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/FunctionsOperation.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/TypeSerializer.h"
#include "Orchid/Serialization/VectorSerializer.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;
namespace S = Orchid::Serialization;
using MathTest::CCountedFunction;

namespace {

class SweptCurvesFunctionTest : public ::testing::Test
{
protected:
  void SetUp() override { MathTest::RegisterMathFactories(); }

  // Capacity 4 fed at times 1..6 with the curves y -> t * y.
  static void FillSix(M::CSweptCurvesFunction& swept)
  {
    // Six curves go into four slots, so the ring wraps and only times 3 to 6 remain.
    swept.SetCapacity(4);
    for (int t = 1; t <= 6; ++t) {
      M::CFunctionsProduct curve(2, 1);
      curve.SetFunction(0, new M::CConstantFunction(t));
      curve.SetFunction(1, new M::TFunction<&FL::Identity>());
      ASSERT_TRUE(swept.AddCurve(curve, t));
    }
  }
};

TEST_F(SweptCurvesFunctionTest, BlendsNeighbouringCurvesByTime)
{
  M::CSweptCurvesFunction swept;
  EXPECT_EQ(0.0, swept.Evaluate(0.0, 3.0)) << "empty";
  FillSix(swept);
  // An x of 0 means the newest curve, t = 6, so y = 2 gives 12.
  EXPECT_EQ(12.0, swept.Evaluate(0.0, 2.0));
  // Time 6 - 1.5 = 4.5 lies halfway between the curves for 4 and 5, which give 8 and 10, hence 9.
  EXPECT_DOUBLE_EQ(9.0, swept.Evaluate(-1.5, 2.0));
  // Time 3 belongs to the oldest curve kept, yet the expected result is 0 and not 3 * 2 = 6: the
  // far edge of the window is already outside it.
  EXPECT_EQ(0.0, swept.Evaluate(-3.0, 2.0));
  swept.SetDefaultFunction(M::TFunction<&FL::Negate>());
  // Far before the window the default function answers, here -y.
  EXPECT_EQ(-2.0, swept.Evaluate(-10.0, 2.0));
  // The newest curve already has time 6, and an equal time is refused.
  EXPECT_FALSE(swept.AddCurve(M::CConstantFunction(1.0), 6.0));
}

TEST_F(SweptCurvesFunctionTest, OwnsClonesOfTheCurves)
{
  // Declared outside the block so that it can still be read once the block has destroyed every
  // curve.
  int live = 0;
  {
    M::CSweptCurvesFunction swept;
    swept.SetCapacity(2);
    CCountedFunction curve(1.0, live);
    for (int t = 0; t < 5; ++t)
      swept.AddCurve(curve, t);
    EXPECT_EQ(3, live);  // the caller's curve and one clone per slot
    std::unique_ptr<M::IBinaryFunction> clone(swept.Clone());
    // Cloning copies both stored curves as well, which raises 3 to 5.
    EXPECT_EQ(5, live);
    swept.SetCapacity(8);
    // Changing the capacity discards the two stored curves. The caller's curve and the two held by
    // the clone remain.
    EXPECT_EQ(3, live);
  }
  EXPECT_EQ(0, live);
}

TEST_F(SweptCurvesFunctionTest, StoredHistoryRoundTrips)
{
  M::CSweptCurvesFunction swept;
  FillSix(swept);
  swept.SetDuration(3.0);
  swept.SetDefaultFunction(M::CConstantFunction(-4.0));
  S::CMemDataObject stream;
  ASSERT_TRUE(swept.SerializeTo(stream));
  M::CSweptCurvesFunction read;
  ASSERT_TRUE(read.DeSerializeFrom(stream));
  EXPECT_EQ(4, read.GetPointsCount());
  EXPECT_EQ(3.0, read.GetDuration());
  // Runs from before the window up to the newest curve, so both the default and the blended values
  // are compared. Steps of 0.25 are exact in binary, so the loop does reach 0.
  for (double x = -4; x <= 0; x += 0.25)
    EXPECT_EQ(swept.Evaluate(x, 1.5), read.Evaluate(x, 1.5)) << x;
}

// Each row damages one part of a valid stored history. Reading must then fail and also wipe what
// the target held before, instead of leaving it half loaded.
TEST_F(SweptCurvesFunctionTest, InconsistentStoredHistoriesReset)
{
  const M::CConstantFunction curve(1.0);
  struct Row
  {
    const char* what;
    std::function<void(S::CMemDataObject&)> edit;
  };
  const Row rows[] = {
      {"fewer times than curves",
       [](S::CMemDataObject& s) {
         const double t[] = {1, 2};
         S::WriteVector(s, Orchid::Core::TDynamicVector<double>(2, t), "times", "time");
       }},
      {"current index beyond the ring", [](S::CMemDataObject& s) { s.WriteInt("currentIndex", 9); }},
      {"points count beyond the ring", [](S::CMemDataObject& s) { s.WriteInt("pointsCount", 40); }},
      {"default stored as null", [](S::CMemDataObject& s) { MathTest::WriteNullMember(s, "defaultValue"); }},
      {"default missing", [](S::CMemDataObject& s) { s.RemoveEntry("defaultValue"); }},
      {"null curve inside the window",
       [&curve](S::CMemDataObject& s) {
         // All four slots are in use after six additions, so the null in slot 1 falls on a curve
         // that evaluation would need.
         const S::ITypeSerializable* curves[] = {&curve, nullptr, &curve, &curve};
         Orchid::Core::TDynamicVector<S::CTypeSerializer> items;
         for (const S::ITypeSerializable* item : curves)
           items.Append(S::CTypeSerializer(item));
         S::WriteVector(s, items, "values", "value");
       }},
      {"unknown curve",
       [](S::CMemDataObject& s) {
         s.WriteObject("values", MathTest::CSerializeWith([](S::IWriteDataStream& l) {
                         l.WriteInt("valueCount", 1);
                         return MathTest::WriteUnknownMember(l, "value0");
                       }));
       }},
  };
  M::CSweptCurvesFunction source;
  FillSix(source);
  for (const Row& row : rows) {
    S::CMemDataObject stream;
    ASSERT_TRUE(MathTest::WriteEdited(stream, "history", source, row.edit));
    M::CSweptCurvesFunction read;
    // A default that differs from 0 makes the zero results below prove that the default function
    // was reset too.
    read.SetDefaultFunction(M::CConstantFunction(5.0));
    // Adapts the swept function to the interface that ReadObject expects, passing the nested level
    // on to the target.
    struct CReader : S::IDeSerialize
    {
      M::CSweptCurvesFunction* target;
      bool DeSerializeFrom(const S::IReadDataStream& s) override { return target->DeSerializeFrom(s); }
    } reader;
    reader.target = &read;
    EXPECT_FALSE(stream.ReadObject("history", reader)) << row.what;
    EXPECT_EQ(0, read.GetPointsCount()) << row.what;
    EXPECT_EQ(0.0, read.Evaluate(0.0, 1.0)) << row.what;
    EXPECT_EQ(0.0, read.Evaluate(-1.0, 1.0)) << row.what;
    // Time 100 is later than any stored time, so the refusal can't come from the time order.
    EXPECT_FALSE(read.AddCurve(curve, 100.0)) << row.what;
  }
}

// Two curves in a ring of four leave two slots without a curve, and such a history must still
// load. At -0.5 the time is 1.5, midway between the constants 2 and 4, which gives 3.
TEST_F(SweptCurvesFunctionTest, NullCurvesOutsideTheWindowAreAllowed)
{
  M::CSweptCurvesFunction swept;
  swept.SetCapacity(4);
  swept.AddCurve(M::CConstantFunction(2.0), 1.0);
  swept.AddCurve(M::CConstantFunction(4.0), 2.0);
  S::CMemDataObject stream;
  ASSERT_TRUE(swept.SerializeTo(stream));
  M::CSweptCurvesFunction read;
  ASSERT_TRUE(read.DeSerializeFrom(stream));
  EXPECT_EQ(3.0, read.Evaluate(-0.5, 0.0));
}

}  // namespace
