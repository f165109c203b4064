/*
 * Tests wrappers that store a name beside a value, a pointed-to object or an owned runtime-typed
 * object, and the list serialisers that carry such wrappers. A wrapper writes "name" and "value"
 * entries, and reading takes over both or neither. Lists are stored as a prefixed count with
 * numbered items, and a successful read appends to the target list. The typed pointer owns its
 * object, so its tests run in a fixture that compares the number of live circles before and after.
 */
#include "Orchid/Serialization/SerializableNamedPointer.h"
#include "Orchid/Serialization/SerializableNamedValue.h"
#include "Orchid/Serialization/StdContainerSerializer.h"

#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/TestShapes.h"

#include <gtest/gtest.h>

#include <list>
#include <string>

namespace {

using Orchid::Serialization::CMemDataObject;
using Orchid::Serialization::TSerializableNamedPointer;
using Orchid::Serialization::TSerializableNamedTypedPointer;
using Orchid::Serialization::TSerializableNamedValue;
using Orchid::Serialization::TStdContainerDeSerializer;
using Orchid::Serialization::TStdContainerSerializer;
using TestShapes::CCircle;
using TestShapes::CPoint;
using TestShapes::IShape;

using CNamedDouble = TSerializableNamedValue<double>;
using CNamedText = TSerializableNamedValue<char*>;
using CNamedShape = TSerializableNamedTypedPointer<IShape>;

TEST(SerializableNamedValue, WritesNameAndTypedValue)
{
  CMemDataObject stream;
  ASSERT_TRUE(CNamedDouble("Gain", 3.5).SerializeTo(stream));
  double d = 0.0;
  // Reading the entry directly, without the wrapper, pins the stored form: a Double under "value".
  EXPECT_TRUE(stream.ReadDouble("value", d));
  EXPECT_EQ(d, 3.5);

  CMemDataObject textStream;
  ASSERT_TRUE(CNamedText("Skin", "blue").SerializeTo(textStream));
  CNamedText text;
  ASSERT_TRUE(text.DeSerializeFrom(textStream));
  EXPECT_STREQ(text.GetName(), "Skin");
  EXPECT_STREQ(text.GetValue(), "blue");

  CMemDataObject intStream;
  TSerializableNamedValue<int>("n", -4).SerializeTo(intStream);
  TSerializableNamedValue<int> n;
  ASSERT_TRUE(n.DeSerializeFrom(intStream));
  EXPECT_EQ(n.GetValue(), -4);
}

TEST(SerializableNamedValue, FailedReadKeepsNameAndValue)
{
  CMemDataObject wrongKind;
  // The name is valid and comes back unused: had it been taken over before the value was checked,
  // "old" would be gone.
  wrongKind.WriteString("name", "x");
  wrongKind.WriteInt("value", 1);  // an Int where a Double belongs
  CNamedDouble value("old", 2.0);
  EXPECT_FALSE(value.DeSerializeFrom(wrongKind));
  EXPECT_STREQ(value.GetName(), "old");
  EXPECT_EQ(value.GetValue(), 2.0);
}

TEST(StdContainerSerializer, ListRoundTripAppends)
{
  std::list<CNamedDouble> params = {CNamedDouble("a", 1.0), CNamedDouble("b", 2.0)};
  CMemDataObject stream;
  ASSERT_TRUE(TStdContainerSerializer<std::list<CNamedDouble>>(params, "p").SerializeTo(stream));
  int count = 0;
  EXPECT_TRUE(stream.ReadInt("pCount", count));
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(stream.HasEntry("p1"));

  // The list starts with one item to show that reading appends: 1 + 2 = 3, with "kept" still at
  // the front.
  std::list<CNamedDouble> read = {CNamedDouble("kept", 0.0)};
  ASSERT_TRUE(TStdContainerDeSerializer<CNamedDouble>(read, "p").DeSerializeFrom(stream));
  ASSERT_EQ(read.size(), 3u);
  EXPECT_STREQ(read.back().GetName(), "b");
  EXPECT_STREQ(read.front().GetName(), "kept");
}

TEST(StdContainerSerializer, ListWhoseThirdItemFailsAppendsNothing)
{
  std::list<CNamedDouble> params = {CNamedDouble("a", 1.0), CNamedDouble("b", 2.0), CNamedDouble("c", 3.0),
                                    CNamedDouble("d", 4.0)};
  CMemDataObject stream;
  TStdContainerSerializer<std::list<CNamedDouble>>(params, "p").SerializeTo(stream);
  // Items p0 and p1 still read and the count still says 4, so the failure comes halfway. The two
  // good items must not reach the list.
  stream.RemoveEntry("p2");
  std::list<CNamedDouble> read;
  EXPECT_FALSE(TStdContainerDeSerializer<CNamedDouble>(read, "p").DeSerializeFrom(stream));
  EXPECT_TRUE(read.empty());
}

// Guards each of its tests against leaks and double deletes. TearDown runs after the test body has
// destroyed its locals, so the circles they own must be gone by then.
class NamedTypedPointer : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TestShapes::RegisterShapes();
    // The baseline is read, not assumed to be zero, because the counter is static and shared by
    // the whole process.
    liveBefore = CCircle::live;
  }
  void TearDown() override { EXPECT_EQ(CCircle::live, liveBefore); }
  int liveBefore = 0;
};

TEST_F(NamedTypedPointer, OwnsAndRoundTripsItsObject)
{
  CMemDataObject stream;
  ASSERT_TRUE(CNamedShape("curve", new CCircle(2.0)).SerializeTo(stream));
  // The target already owns a circle, so a successful read has to free it as well as take the new
  // one; the fixture notices if it does not.
  CNamedShape read("old", new CCircle(9.0));
  ASSERT_TRUE(read.DeSerializeFrom(stream));
  EXPECT_STREQ(read.GetName(), "curve");
  ASSERT_NE(read.GetObject(), nullptr);
  // 3 * 2 * 2 = 12, whereas the replaced circle of radius 9 would give 243.
  EXPECT_EQ(read.GetObject()->Area(), 12.0);

  // Moving hands the object over; lists of them append by moving.
  std::list<CNamedShape> curves;
  curves.push_back(std::move(read));
  // Looking at the source after the move is intended: it must have given up its pointer, or both
  // wrappers would delete the same circle.
  EXPECT_EQ(read.GetObject(), nullptr);
  CMemDataObject listStream;
  ASSERT_TRUE(TStdContainerSerializer<std::list<CNamedShape>>(curves, "c").SerializeTo(listStream));
  std::list<CNamedShape> readCurves;
  ASSERT_TRUE(TStdContainerDeSerializer<CNamedShape>(readCurves, "c").DeSerializeFrom(listStream));
  ASSERT_EQ(readCurves.size(), 1u);
  EXPECT_EQ(readCurves.front().GetObject()->Area(), 12.0);
}

TEST_F(NamedTypedPointer, StoredNullIsAFailedReadThatKeepsTheObject)
{
  CMemDataObject stream;
  // Writing a null pointer succeeds; only reading it back is refused.
  ASSERT_TRUE(CNamedShape("empty", nullptr).SerializeTo(stream));
  CNamedShape read("old", new CCircle(1.0));
  EXPECT_FALSE(read.DeSerializeFrom(stream));
  EXPECT_STREQ(read.GetName(), "old");
  ASSERT_NE(read.GetObject(), nullptr);
}

TEST(SerializableNamedPointer, ReadsThePointedObjectInPlace)
{
  CPoint source(5, 0.5, "five");
  CMemDataObject stream;
  ASSERT_TRUE(TSerializableNamedPointer<CPoint>("pt", &source).SerializeTo(stream));
  CPoint target;
  // This variant works on an object of the caller, here one on the stack. Reading fills that
  // object through the pointer and does not create a new one.
  TSerializableNamedPointer<CPoint> reader("before", &target);
  ASSERT_TRUE(reader.DeSerializeFrom(stream));
  EXPECT_STREQ(reader.GetName(), "pt");
  EXPECT_EQ(target, source);

  // A default-constructed wrapper points to nothing, so both directions fail although the stream
  // holds a valid point.
  TSerializableNamedPointer<CPoint> unset;
  EXPECT_FALSE(unset.DeSerializeFrom(stream));
  EXPECT_FALSE(unset.SerializeTo(stream));
}

}  // namespace
