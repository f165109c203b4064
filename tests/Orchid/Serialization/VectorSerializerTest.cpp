/*
 * Checks how vectors are stored as a count entry followed by numbered items, and how they are read
 * back. WriteVector and ReadVector nest such a list under a name, while the serializer classes
 * work directly on the stream they are given. TDynamicVectorDeSerializer takes the size from the
 * stored count, and TVectorDeSerializer keeps the size the target already has. A failed read must
 * restore the target, including the deletion of objects that its items had already created.
 */
#include "Orchid/Serialization/VectorSerializer.h"

#include "Orchid/Core/DynamicVector.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TestShapes.h"
#include "Orchid/Serialization/TypeSerializer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Orchid::Core::TDynamicVector;
using Orchid::Serialization::CMemDataObject;
using Orchid::Serialization::CTypeSerializer;
using Orchid::Serialization::ReadVector;
using Orchid::Serialization::TDynamicVectorDeSerializer;
using Orchid::Serialization::TRuntimeDeSerializer;
using Orchid::Serialization::TVectorDeSerializer;
using Orchid::Serialization::TVectorSerializer;
using Orchid::Serialization::WriteVector;
using TestShapes::CCircle;
using TestShapes::CPoint;
using TestShapes::IShape;

using CDoubles = TDynamicVector<double>;
using CPoints = TDynamicVector<CPoint>;

// Builds the vector by appending in order, so item i holds the i-th value of the list.
CDoubles MakeDoubles(std::initializer_list<double> values)
{
  CDoubles v;
  for (double d : values)
    v.Append(d);
  return v;
}

TEST(VectorSerializer, WritesCountThenPrefixedItems)
{
  const CDoubles values = MakeDoubles({0.5, -1.0, 2.0});
  CMemDataObject stream;
  ASSERT_TRUE(TVectorSerializer<CDoubles>(values, "value").SerializeTo(stream));
  // The entry names are the prefix plus "Count" and the prefix plus a zero-based index, so three
  // items end at "value2".
  int count = 0;
  EXPECT_TRUE(stream.ReadInt("valueCount", count));
  EXPECT_EQ(count, 3);
  double d = 0.0;
  EXPECT_TRUE(stream.ReadDouble("value2", d));
  EXPECT_EQ(d, 2.0);
  // One count and three items make four entries, so nothing else was written.
  EXPECT_EQ(stream.GetEntryCount(), 4);

  // A null prefix counts as empty.
  CMemDataObject bare;
  TVectorSerializer<CDoubles>(values, nullptr).SerializeTo(bare);
  EXPECT_TRUE(bare.HasEntry("Count"));
  EXPECT_TRUE(bare.HasEntry("0"));
  EXPECT_TRUE(bare.HasEntry("2"));
}

TEST(VectorSerializer, EmptyVectorWritesOnlyTheCountAndReadsBackEmpty)
{
  CMemDataObject stream;
  ASSERT_TRUE(WriteVector(stream, CDoubles(), "values", "value"));
  // The target starts with two items, because an empty one could not show that reading a count of
  // 0 removes what was there.
  CDoubles target = MakeDoubles({1.0, 2.0});
  ASSERT_TRUE(ReadVector(target, stream, "values", "value"));
  EXPECT_EQ(target.GetCount(), 0);
}

TEST(VectorSerializer, ObjectElementsRoundTrip)
{
  CPoints points;
  points.Append(CPoint(1, 0.5, "a"));
  points.Append(CPoint(2, 1.5, "b"));
  CMemDataObject stream;
  ASSERT_TRUE(WriteVector(stream, points, "points", "p"));
  CPoints read;
  ASSERT_TRUE(ReadVector(read, stream, "points", "p"));
  ASSERT_EQ(read.GetCount(), 2);
  // Comparing whole points covers all their fields, and checking both items also covers their
  // order.
  EXPECT_EQ(read[0], CPoint(1, 0.5, "a"));
  EXPECT_EQ(read[1], CPoint(2, 1.5, "b"));
}

TEST(VectorSerializer, FixedReaderReadsTheExistingSizeWithoutACount)
{
  CMemDataObject stream;
  stream.WriteDouble("v0", 10.0);
  stream.WriteDouble("v1", 11.0);
  stream.WriteDouble("v2", 12.0);
  // Two items in the target against three in the stream: v0 and v1 are read, v2 is ignored, and
  // the absence of "vCount" does not matter.
  CDoubles target = MakeDoubles({0.0, 0.0});
  ASSERT_TRUE(TVectorDeSerializer<CDoubles>(target, "v").DeSerializeFrom(stream));
  ASSERT_EQ(target.GetCount(), 2);
  EXPECT_EQ(target[1], 11.0);
}

TEST(VectorSerializer, FailedReadsLeaveTheVectorAsItWas)
{
  struct Case
  {
    // Added to each failure message, since all cases run through the same assertions.
    const char* what;
    int count;         // -1: no count entry
    int presentItems;  // items 0 .. presentItems-1 are written
  };
  // The cases fail at different stages: on the count itself, or on an item after others were read.
  // With 4 announced and 2 present, v0 and v1 read well and v2 fails, so two good values have to
  // be undone. A count of 1 << 30 would ask for 8 GiB of doubles if the target were sized from it
  // unchecked.
  const Case cases[] = {
      {"missing count", -1, 3},      {"negative count", -5, 0}, {"implausible count", 1 << 30, 2},
      {"item 2 of 4 missing", 4, 2}, {"no items at all", 3, 0},
  };
  for (const Case& c : cases) {
    CMemDataObject stream;
    // A count of -1 leaves the entry out. The negative count case therefore uses -5, which is
    // really written.
    if (c.count != -1)
      stream.WriteInt("vCount", c.count);
    // Items start at 100, well away from the 7 and 8 in the target, so a leftover from a failed
    // read is easy to recognize.
    for (int i = 0; i < c.presentItems; ++i)
      stream.WriteDouble(("v" + std::to_string(i)).c_str(), 100.0 + i);
    CDoubles target = MakeDoubles({7.0, 8.0});
    EXPECT_FALSE(TDynamicVectorDeSerializer<CDoubles>(target, "v").DeSerializeFrom(stream)) << c.what;
    ASSERT_EQ(target.GetCount(), 2) << c.what;
    EXPECT_EQ(target[0], 7.0) << c.what;
    EXPECT_EQ(target[1], 8.0) << c.what;
  }

  // The fixed reader too: item 1 of 2 is missing.
  CMemDataObject stream;
  stream.WriteDouble("v0", 1.0);
  CDoubles target = MakeDoubles({7.0, 8.0});
  EXPECT_FALSE(TVectorDeSerializer<CDoubles>(target, "v").DeSerializeFrom(stream));
  // v0 was present and holds 1.0, so 7.0 shows that an item already read was put back.
  EXPECT_EQ(target[0], 7.0);
}

TEST(VectorSerializer, ShrinksAndGrowsToTheStoredCount)
{
  CMemDataObject stream;
  WriteVector(stream, MakeDoubles({1.0}), "values", "value");
  CDoubles target = MakeDoubles({5.0, 6.0, 7.0});
  ASSERT_TRUE(ReadVector(target, stream, "values", "value"));
  ASSERT_EQ(target.GetCount(), 1);
  EXPECT_EQ(target[0], 1.0);
  // Writing under the same name replaces the earlier list, so the next read sees a count of 4 and
  // not the old 1. The target goes from 3 items to 1 and then to 4.
  WriteVector(stream, MakeDoubles({1.0, 2.0, 3.0, 4.0}), "values", "value");
  ASSERT_TRUE(ReadVector(target, stream, "values", "value"));
  ASSERT_EQ(target.GetCount(), 4);
  EXPECT_EQ(target[3], 4.0);
}

TEST(VectorSerializer, RuntimeTypedItemsOfAFailedReadAreDeleted)
{
  TestShapes::RegisterShapes();
  // The inner block below ends before the counter is compared again, so the circles, readers and
  // owners in it are gone by then.
  const int liveBefore = CCircle::live;
  {
    const CCircle a(1.0);
    const CCircle b(2.0);
    TDynamicVector<CTypeSerializer> writers;
    writers.Append(CTypeSerializer(&a));
    // A null in the middle must keep its place, so that the third circle is still read as item 2.
    writers.Append(CTypeSerializer(nullptr));
    writers.Append(CTypeSerializer(&b));
    CMemDataObject stream;
    ASSERT_TRUE(WriteVector(stream, writers, "functions", "item"));

    TDynamicVector<TRuntimeDeSerializer<IShape>> readers;
    ASSERT_TRUE(ReadVector(readers, stream, "functions", "item"));
    ASSERT_EQ(readers.GetCount(), 3);
    EXPECT_EQ(readers[1].GetResult(), nullptr);
    // GetResult hands the created object to the caller, so each non-null result goes straight into
    // an owner.
    std::unique_ptr<IShape> first(readers[0].GetResult());
    std::unique_ptr<IShape> third(readers[2].GetResult());
    ASSERT_NE(third, nullptr);
    // 12 is 3 * 2 * 2, the area of the second circle written, which shows that the null did not
    // shift the items.
    EXPECT_EQ(third->Area(), 12.0);

    // Now the third item names a class the registry does not know: the first two reads are
    // undone, and the objects they created are deleted.
    stream.WriteObject("functions", TestShapes::CWriteWith([&](auto& list) {
                         list.WriteInt("itemCount", 3);
                         CTypeSerializer::Serialize(list, "item0", &a);
                         CTypeSerializer::Serialize(list, "item1", &b);
                         list.WriteObject("item2", TestShapes::CWriteWith([](auto& member) {
                                            member.WriteBool("isNull", false);
                                            member.WriteString("type", "{unknown}");
                                          }));
                       }));
    TDynamicVector<TRuntimeDeSerializer<IShape>> failed;
    EXPECT_FALSE(ReadVector(failed, stream, "functions", "item"));
    // The vector was empty before the read, so restoring it means no items, not two good ones.
    EXPECT_EQ(failed.GetCount(), 0);
  }
  EXPECT_EQ(CCircle::live, liveBefore);
}

}  // namespace
