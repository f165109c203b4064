/*
 * Tests the lookup table underneath the table-based functions: samples spread evenly over
 * min..max, read through an interchangeable interpolator. Typed tests run the shared rules
 * (clamping, NaN, odd ranges, storage) for float and double with each of the three interpolators,
 * and plain tests check the shape of each interpolation. A lookup turns x into a position in
 * sample units, and the interpolator reads around it, using extra guard entries near the ends.
 * Those guards are rebuilt when samples are loaded from a stream.
 */
#include "Orchid/Math/LookupTable.h"

#include "MathTestSupport.h"
#include "Orchid/Math/FunctionsLibrary.h"
#include "Orchid/Math/LookupTableSerializer.h"
#include "Orchid/Serialization/MemDataObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace M = Orchid::Math;
namespace S = Orchid::Serialization;

namespace {

using FloatNearest = M::TLookupTable<float, M::TNearestInterpolator<float, float>>;
using FloatLinear = M::TLookupTable<float, M::TLinearInterpolator<float, float>>;
using FloatSpline = M::TLookupTable<float, M::TConstrainedSplineInterpolator<float, float>>;
using DoubleNearest = M::TLookupTable<double, M::TNearestInterpolator<double, double>>;
using DoubleLinear = M::TLookupTable<double, M::TLinearInterpolator<double, double>>;
using DoubleSpline = M::TLookupTable<double, M::TConstrainedSplineInterpolator<double, double>>;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Builds a table with the samples and bounds in the entry type. With n samples, neighbours lie
// (max - min) / (n - 1) apart.
template <class Table>
Table Make(std::vector<typename Table::ValueType> samples, typename Table::ValueType min, typename Table::ValueType max)
{
  Table table;
  table.SetValues(samples.data(), static_cast<std::int32_t>(samples.size()));
  table.SetMin(min);
  table.SetMax(max);
  return table;
}

template <class Table>
class LookupTableTest : public ::testing::Test
{
};

using AllTables = ::testing::Types<FloatNearest, FloatLinear, FloatSpline, DoubleNearest, DoubleLinear, DoubleSpline>;
// Each TYPED_TEST below runs six times, once per table type. Its expected values must therefore
// suit all three interpolators, which is why most are taken at the samples or beyond the ends.
TYPED_TEST_SUITE(LookupTableTest, AllTables);

TYPED_TEST(LookupTableTest, ClampsToTheEndSamples)
{
  // Four samples over 0..3 give a spacing of 1, so x is also the sample index.
  const TypeParam table = Make<TypeParam>({3, 5, 4, 9}, 0, 3);
  EXPECT_EQ(3.0, table.Lookup(-1.0));
  EXPECT_EQ(3.0, table.Lookup(-kInf));
  EXPECT_EQ(9.0, table.Lookup(3.5));
  EXPECT_EQ(9.0, table.Lookup(kInf));
  EXPECT_EQ(5.0, table.Lookup(1.0));
}

TYPED_TEST(LookupTableTest, DegenerateTables)
{
  // An empty table gives 0 even for NaN, while a filled one passes NaN on.
  EXPECT_EQ(0.0, TypeParam().Lookup(0.5)) << "empty";
  EXPECT_EQ(0.0, TypeParam().Lookup(kNaN)) << "empty";

  // One sample leaves no interval to interpolate in, so its value is returned for any x tried
  // here.
  const TypeParam single = Make<TypeParam>({7}, 0, 1);
  EXPECT_EQ(7.0, single.Lookup(0.3));
  EXPECT_EQ(7.0, single.Lookup(-5));

  TypeParam collapsed = Make<TypeParam>({1, 2, 3}, 0, 2);
  collapsed.SetMin(1);
  collapsed.SetMax(1);  // min = max: scale keeps its value, every x clamps to the one point
  EXPECT_EQ(1.0, collapsed.Lookup(0.0));
  EXPECT_EQ(1.0, collapsed.Lookup(5.0));

  const TypeParam reversed = Make<TypeParam>({1, 2, 3}, 2, 0);  // max < min
  // With max 0 below min 2, x = 0.5 is both above max and below min. The upper limit wins and
  // gives the last sample; -0.5 is only below min and gives the first.
  EXPECT_EQ(3.0, reversed.Lookup(0.5));
  EXPECT_EQ(1.0, reversed.Lookup(-0.5));
}

TYPED_TEST(LookupTableTest, NaNNeverIndexes)
{
  const TypeParam table = Make<TypeParam>({1, 2, 3}, 0, 2);
  EXPECT_TRUE(std::isnan(table.Lookup(kNaN)));
  TypeParam badRange = Make<TypeParam>({1, 2, 3}, 0, 2);
  // A NaN bound spoils the position even for an ordinary x. The result must be NaN instead of a
  // read at an index made from NaN.
  badRange.SetMin(static_cast<typename TypeParam::ValueType>(kNaN));
  EXPECT_TRUE(std::isnan(badRange.Lookup(1.0)));
  EXPECT_TRUE(std::isnan(table.AtPosition(static_cast<typename TypeParam::ValueType>(kNaN))));
  // Far beyond the int range, where converting to an integer is undefined in C++. The position
  // must be clamped before it becomes an index.
  EXPECT_EQ(3.0, table.AtPosition(1e30f));
  EXPECT_EQ(1.0, table.AtPosition(-1e30f));
}

TYPED_TEST(LookupTableTest, StoredFormRoundTripsAndRebuildsGuards)
{
  const TypeParam source = Make<TypeParam>({0.5f, -2, 8, 1}, -1, 2);
  S::CMemDataObject stream;
  ASSERT_TRUE(stream.WriteObject("table", M::TLookupTableSerializer<TypeParam>(source)));
  // Starts with a different count, range and samples, so anything the read fails to replace shows
  // up below.
  TypeParam read = Make<TypeParam>({9, 9}, 5, 6);
  M::TLookupTableDeSerializer<TypeParam> reader(read);
  ASSERT_TRUE(stream.ReadObject("table", reader));
  EXPECT_EQ(4, read.GetCount());
  EXPECT_EQ(source.GetMin(), read.GetMin());
  EXPECT_EQ(source.GetMax(), read.GetMax());
  for (std::int32_t k = 0; k < 4; ++k)
    EXPECT_EQ(source.GetSample(k), read.GetSample(k));
  // The steps of 0.125 are exact in binary and run past both ends. Equal results near the ends
  // depend on the guards having been rebuilt, since only the samples are compared directly above.
  for (double x = -1.5; x <= 2.5; x += 0.125)
    EXPECT_EQ(source.Lookup(x), read.Lookup(x)) << x;
}

TYPED_TEST(LookupTableTest, MalformedStoredTables)
{
  using T = typename TypeParam::ValueType;
  // Success of the read and replacement of the samples are separate facts: a blob whose length
  // does not match the count is passed over without failing the read, while a count of zero or
  // less fails it.
  struct Row
  {
    const char* what;
    int count;
    int bytes;
    bool expectedResult;
    bool samplesReplaced;
  };
  // The count 1 << 28 times eight bytes is 2^31, just too large for a 32-bit int, so the length
  // check must not overflow. The table must never try to read that many samples from a three-entry
  // blob.
  const Row rows[] = {
      {"blob of the wrong length", 3, 2 * static_cast<int>(sizeof(T)), true, false},
      {"count of zero", 0, 0, false, false},
      {"negative count", -2, 0, false, false},
      {"count beyond the blob", 1 << 28, 3 * static_cast<int>(sizeof(T)), true, false},
      {"well formed", 3, 3 * static_cast<int>(sizeof(T)), true, true},
  };
  for (const Row& row : rows) {
    std::vector<unsigned char> blob(static_cast<std::size_t>(row.bytes));
    // Fills the blob with 10, 11, 12 and so on in the stored byte order. With zero bytes the loop
    // does not run.
    for (std::size_t k = 0; k * sizeof(T) < blob.size(); ++k)
      M::LookupTableDetail::EncodeLittleEndian(static_cast<T>(10 + k), blob.data() + k * sizeof(T));
    S::CMemDataObject stream;
    // Writes the level by hand so that the count and the blob can disagree.
    stream.WriteObject("table", MathTest::CSerializeWith([&](S::IWriteDataStream& s) {
                         const T min = 0, max = 1;
                         M::LookupTableDetail::WriteBound(s, "min", min);
                         M::LookupTableDetail::WriteBound(s, "max", max);
                         s.WriteInt("valuesCount", row.count);
                         return s.WriteData("values", blob.data(), row.bytes);
                       }));
    // The old samples 1 and 2 share the range 0..1 with the stored data. At x = 1 the lookup gives
    // 2 if they were kept and 12 if the new ones were loaded.
    TypeParam table = Make<TypeParam>({1, 2}, 0, 1);
    M::TLookupTableDeSerializer<TypeParam> reader(table);
    EXPECT_EQ(row.expectedResult, stream.ReadObject("table", reader)) << row.what;
    if (row.samplesReplaced) {
      EXPECT_EQ(3, table.GetCount()) << row.what;
      EXPECT_EQ(12.0, table.Lookup(1.0)) << row.what;
    } else {
      EXPECT_EQ(2, table.GetCount()) << row.what;
      EXPECT_EQ(2.0, table.Lookup(1.0)) << row.what;
    }
  }
}

TEST(LookupTable, NearestRoundsHalfUp)
{
  // A spacing of 1 makes x the position, so the switch to the next sample happens exactly at one
  // half.
  const DoubleNearest table = Make<DoubleNearest>({0, 10, 20}, 0, 2);
  EXPECT_EQ(0.0, table.Lookup(0.49));
  EXPECT_EQ(10.0, table.Lookup(0.5));
  EXPECT_EQ(20.0, table.Lookup(1.5));
}

TEST(LookupTable, LinearInterpolatesFloatEntriesInDouble)
{
  const FloatLinear table = Make<FloatLinear>({0, 10}, 0, 1);
  EXPECT_EQ(5.0, table.Lookup(0.5));
  EXPECT_EQ(2.5, table.Lookup(0.25));
  // Three samples over 0..1 double x into a position: 0.25 is halfway from 1 to 3, giving 2, and
  // 0.75 is halfway from 3 to -1, giving 1.
  const DoubleLinear doubles = Make<DoubleLinear>({1, 3, -1}, 0, 1);
  EXPECT_DOUBLE_EQ(2.0, doubles.Lookup(0.25));
  EXPECT_DOUBLE_EQ(1.0, doubles.Lookup(0.75));
}

TEST(LookupTable, SplineIsFlatAtInnerSamplesOfAStep)
{
  // The curve must have slope 0 at positions 1 and 2, because the data is flat on one side of
  // each. A cubic from 0 to 1 with flat ends is 3t^2 - 2t^3, which is 0.5 in the middle.
  const DoubleSpline table = Make<DoubleSpline>({0, 0, 1, 1}, 0, 3);
  for (double frac = 0.0; frac <= 1.0; frac += 0.125)
    EXPECT_NEAR(3 * frac * frac - 2 * frac * frac * frac, table.Lookup(1.0 + frac), 1e-12) << frac;
  const FloatSpline floats = Make<FloatSpline>({0, 0, 1, 1}, 0, 3);
  EXPECT_NEAR(0.5, floats.Lookup(1.5), 1e-6);
}

TEST(LookupTable, SplineNeverOvershootsAMaximum)
{
  // The slope at the peak must be 0, as the data rises before it and falls after it; any other
  // slope would carry the curve above 10. Steps of 1/64 are exact, so the loop hits each sample
  // and the end at 4.
  const DoubleSpline table = Make<DoubleSpline>({0, 4, 10, 3, 0}, 0, 4);
  for (double x = 0.0; x <= 4.0; x += 1.0 / 64) {
    EXPECT_LE(table.Lookup(x), 10.0) << x;
    EXPECT_GE(table.Lookup(x), 0.0) << x;
  }
}

TEST(LookupTable, SplineKeepsMonotoneDataMonotone)
{
  // Steps of very different sizes are where an unconstrained cubic overshoots.
  const std::vector<double> rising = {0, 0.01, 0.02, 5, 5.01, 9, 100, 100.5};
  DoubleSpline table = Make<DoubleSpline>(rising, 0, 7);
  FloatSpline floats = Make<FloatSpline>(std::vector<float>(rising.begin(), rising.end()), 0, 7);
  // Below the first sample, 0. Float and double are tracked separately because they round
  // differently.
  double previous = -1.0, previousFloat = -1.0;
  // 200 steps per interval over 7 intervals. Equal neighbours are allowed, but any drop between
  // them fails.
  for (int i = 0; i <= 7 * 200; ++i) {
    const double x = i / 200.0;
    EXPECT_GE(table.Lookup(x), previous) << x;
    EXPECT_GE(floats.Lookup(x), previousFloat) << x;
    previous = table.Lookup(x);
    previousFloat = floats.Lookup(x);
  }
  // The last step is x = 7, the upper bound, so the curve must finish exactly on the last sample.
  EXPECT_EQ(100.5, previous);
}

TEST(LookupTable, FillSamplesAtEqualSteps)
{
  // The constructor calls the function at 2048 even steps from 0.001 to 1. At the lower end 20 *
  // log10(0.001) = -60 dB; 0.5 falls between samples, so the linear result needs a wider
  // tolerance.
  const DoubleLinear table(2048, &M::FunctionsLibrary::TodB, 0.001, 1.0);
  EXPECT_EQ(2048, table.GetCount());
  EXPECT_NEAR(-60.0, table.Lookup(0.001), 1e-9);
  EXPECT_NEAR(0.0, table.Lookup(1.0), 1e-12);
  EXPECT_NEAR(M::FunctionsLibrary::TodB(0.5), table.Lookup(0.5), 1e-3);
  // Without a function the table still gets its size and range, with zeros as samples. The scale
  // is intervals per unit of x: (3 - 1) / (2 - 0) = 1.
  const DoubleLinear zeros(3, nullptr, 0.0, 2.0);
  EXPECT_EQ(0.0, zeros.Lookup(1.0));
  EXPECT_EQ(1.0, zeros.GetScale());
}

TEST(LookupTable, TwoThirdsConstantOfFloatTables)
{
  const float twoThirds = M::LookupTableDetail::kTwoThirds<float>;
  std::uint32_t bits = 0;
  // Copying the bytes gives the exact bit pattern without breaking the aliasing rules. The
  // expected bits are 2/3 rounded to the nearest float, so a change in the last bit is noticed.
  std::memcpy(&bits, &twoThirds, sizeof bits);
  EXPECT_EQ(0x3F2AAAABu, bits);
}

TEST(LookupTable, StoredValuesAreLittleEndian)
{
  // 1.0f has the bit pattern 0x3F800000, so the lowest byte comes first: 00 00 80 3F. Decoding
  // must restore the value, which keeps stored tables independent of the byte order of the
  // machine.
  unsigned char bytes[4];
  M::LookupTableDetail::EncodeLittleEndian(1.0f, bytes);
  EXPECT_EQ(0x00, bytes[0]);
  EXPECT_EQ(0x00, bytes[1]);
  EXPECT_EQ(0x80, bytes[2]);
  EXPECT_EQ(0x3F, bytes[3]);
  EXPECT_EQ(1.0f, M::LookupTableDetail::DecodeLittleEndian<float>(bytes));
}

}  // namespace
