/*
 * Tests functions that evaluate x by looking it up in a table of samples, using nearest, linear or
 * spline interpolation. The plain variants clamp x to the table range, while the circular ones add
 * an offset and wrap round. For circular tables SetCount comes before Fill, because the count is
 * the period in samples as well as the table size. Further tests check storing and reading, failed
 * reads and clones, comparing each result with that of its source.
 */
#include "Orchid/Math/LUTFunction.h"

#include "MathTestSupport.h"
#include "Orchid/Serialization/MemDataObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace M = Orchid::Math;
namespace S = Orchid::Serialization;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

class LUTFunctionTest : public ::testing::Test
{
protected:
  void SetUp() override { MathTest::RegisterMathFactories(); }
};

// Loads samples and range into a table that already belongs to a function. The bounds are cast to
// the sample type, so a float table sees them with float precision.
template <class Table>
void Fill(Table& table, std::vector<typename Table::ValueType> samples, double min, double max)
{
  table.SetValues(samples.data(), static_cast<std::int32_t>(samples.size()));
  table.SetMin(static_cast<typename Table::ValueType>(min));
  table.SetMax(static_cast<typename Table::ValueType>(max));
}

TEST_F(LUTFunctionTest, PlainTablesOverZeroToOne)
{
  // Two samples over 0..1 put x = 0.5 halfway, giving 5. Values outside the range take the nearest
  // end sample.
  M::CFloatLinearLUTFunction linear;
  Fill(linear.GetTable(), {0, 10}, 0, 1);
  EXPECT_EQ(5.0, linear.Evaluate(0.5));
  EXPECT_EQ(0.0, linear.Evaluate(-3));
  EXPECT_EQ(10.0, linear.Evaluate(7));

  M::CDoubleNearestLUTFunction nearest;
  Fill(nearest.GetTable(), {0, 10}, 0, 1);
  EXPECT_EQ(0.0, nearest.Evaluate(0.49));
  // A position exactly between two samples goes to the upper one.
  EXPECT_EQ(10.0, nearest.Evaluate(0.5));
  EXPECT_EQ(0.0, M::CDoubleSplineLUTFunction().Evaluate(0.5)) << "empty";
}

TEST_F(LUTFunctionTest, CircularWrapsInSampleUnits)
{
  M::CDoubleCircularLUTFunction circular;
  // Four samples over 0..3 make x equal to the sample position, so the offset can simply be added:
  // x = 0 lands on position 1 (20) and x = 2 on position 3 (40).
  circular.SetCount(4);
  Fill(circular.GetTable(), {10, 20, 30, 40}, 0, 3);
  circular.SetOffset(1);
  EXPECT_EQ(20.0, circular.Evaluate(0.0));
  EXPECT_EQ(40.0, circular.Evaluate(2.0));
  EXPECT_EQ(10.0, circular.Evaluate(3.0));  // position 4 wraps to 0
  // Near the end of the period the spline reads the trailing guards, not sample 0.
  EXPECT_EQ(40.0, circular.Evaluate(2.5));
}

TEST_F(LUTFunctionTest, CircularOffsetsOutsideThePeriodCountModuloIt)
{
  M::CFloatCircularLUTFunction circular;
  circular.SetCount(4);
  Fill(circular.GetTable(), {10, 20, 30, 40}, 0, 3);
  // Each offset leaves 1 when reduced to 0..3: 5 - 4, -3 + 4 and 4001 - 4000. The last is
  // -2147483647, near the lower int limit, where a remainder that keeps the negative sign would
  // give a wrong index.
  const std::int32_t offsets[] = {1, 5, -3, 4 * 1000 + 1, -2147483647 - 1 + 1};
  for (std::int32_t offset : offsets) {
    circular.SetOffset(offset);
    EXPECT_EQ(20.0, circular.Evaluate(0.0)) << offset;
    EXPECT_EQ(10.0, circular.Evaluate(3.0)) << offset;
  }
  EXPECT_TRUE(std::isnan(circular.Evaluate(kNaN)));
}

TEST_F(LUTFunctionTest, DeprecatedCircularWrapsInXUnitsFromAboveOnly)
{
  M::CDeprecatedCircularLUTFunction deprecated;
  M::CFloatSplineLUTFunction plain;
  Fill(deprecated.GetTable(), {0, 3, 1, 7, 2}, 0, 1);
  Fill(plain.GetTable(), {0, 3, 1, 7, 2}, 0, 1);
  // This offset is in units of x, unlike the sample counts used above.
  deprecated.SetOffsetValue(0.25f);
  // 0.9 + 0.25 passes the maximum of 1, so one range length is taken off and x becomes 0.15. The
  // sum is written in float to match the rounding of the tested code, since the comparison is
  // exact.
  EXPECT_EQ(plain.Evaluate(0.9f + 0.25f - 1.0f), deprecated.Evaluate(0.9));
  // -1 + 0.25 is below the range but is not wrapped; it clamps to the first sample.
  EXPECT_EQ(plain.Evaluate(0.0), deprecated.Evaluate(-1.0));
  deprecated.SetOffsetValue(std::numeric_limits<float>::quiet_NaN());
  EXPECT_TRUE(std::isnan(deprecated.Evaluate(0.5)));
  deprecated.SetOffsetValue(std::numeric_limits<float>::infinity());
  EXPECT_EQ(2.0, deprecated.Evaluate(0.5));
}

TEST_F(LUTFunctionTest, CircularReadSetsThePeriodAndKeepsTheStoredOffset)
{
  M::CDoubleCircularLUTFunction source;
  source.SetCount(3);
  Fill(source.GetTable(), {1, 2, 3}, 0, 2);
  // Larger than the period of 3 on purpose: the raw value 7 must be stored and returned, not the
  // reduced value 1.
  source.SetOffset(7);
  S::CMemDataObject stream;
  ASSERT_TRUE(source.SerializeTo(stream));

  M::CDoubleCircularLUTFunction read;
  ASSERT_TRUE(read.DeSerializeFrom(stream));
  EXPECT_EQ(3, read.GetCount());
  EXPECT_EQ(7, read.GetOffset());
  for (double x = -1; x <= 3; x += 0.25)
    EXPECT_EQ(source.Evaluate(x), read.Evaluate(x)) << x;

  // SetCount must change the period and the table together, or wrapping would use a different
  // length from the samples.
  read.SetCount(5);
  EXPECT_EQ(5, read.GetCount());
  EXPECT_EQ(5, read.GetTable().GetCount());

  // Without the offset the read reports failure, yet the table and its period of 3 have already
  // been taken over. The previous offset of 2 stays.
  stream.RemoveEntry("offset");
  M::CDoubleCircularLUTFunction partial;
  partial.SetOffset(2);
  EXPECT_FALSE(partial.DeSerializeFrom(stream));
  EXPECT_EQ(2, partial.GetOffset());
  EXPECT_EQ(3, partial.GetCount());
}

TEST_F(LUTFunctionTest, EmptyStoredTableFailsAndEvaluatesToZero)
{
  S::CMemDataObject stream;
  // An empty table can be written, but reading it back is refused. The function is still usable
  // and returns 0.
  ASSERT_TRUE(M::CFloatCircularLUTFunction().SerializeTo(stream));
  M::CFloatCircularLUTFunction circular;
  EXPECT_FALSE(circular.DeSerializeFrom(stream));
  EXPECT_EQ(0, circular.GetCount());
  EXPECT_EQ(0.0, circular.Evaluate(1.0));
}

TEST_F(LUTFunctionTest, ClonesEvaluateLikeTheirSource)
{
  M::CDoubleSplineLUTFunction spline;
  Fill(spline.GetTable(), {0, 1, 0.5, 4, 4.5}, -2, 2);
  M::CDeprecatedCircularLUTFunction deprecated;
  Fill(deprecated.GetTable(), {0, 1, 0.5, 4, 4.5}, -2, 2);
  deprecated.SetOffsetValue(0.7f);
  // Cloning through the base interface checks that each object copies its full type, including the
  // offset of the circular one.
  const M::IFunction* sources[] = {&spline, &deprecated};
  for (const M::IFunction* source : sources) {
    std::unique_ptr<M::IFunction> clone(source->Clone());
    EXPECT_STREQ(source->GetTypeId(), clone->GetTypeId());
    // The range runs past -2..2 on both sides, so clamping and wrapping are compared too. Rounding
    // in the 0.1 steps does no harm, as source and clone receive the same x.
    for (double x = -3; x <= 3; x += 0.1)
      EXPECT_EQ(source->Evaluate(x), clone->Evaluate(x)) << x;
  }
}

}  // namespace
