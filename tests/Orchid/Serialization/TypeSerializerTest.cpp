/*
 * Checks that an object held through a base pointer can be written together with its class id and
 * rebuilt from that id. Each test fills an in-memory data object with CTypeSerializer or by hand,
 * then reads it back directly or through TRuntimeDeSerializer. The shapes must be registered
 * before a read can create one, so the fixture does that before each test. The fixture also
 * compares the count of live circles before and after, so a leaked object fails whichever test
 * made it.
 */
#include "Orchid/Serialization/TypeSerializer.h"

#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TestShapes.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Orchid::Serialization::CMemDataObject;
using Orchid::Serialization::CTypeSerializer;
using Orchid::Serialization::TRuntimeDeSerializer;
using TestShapes::CCircle;
using TestShapes::IShape;

class RuntimeTyped : public ::testing::Test
{
protected:
  void SetUp() override
  {
    TestShapes::RegisterShapes();
    // The counter is static and carries over between tests, so the check compares with this
    // starting value and not with zero.
    liveBefore = CCircle::live;
  }
  // Every object a reader created was handed out or deleted.
  void TearDown() override { EXPECT_EQ(CCircle::live, liveBefore); }

  int liveBefore = 0;
};

TEST_F(RuntimeTyped, WritesIsNullTypeAndContent)
{
  const CCircle circle(2.5);
  CMemDataObject stream;
  ASSERT_TRUE(CTypeSerializer::Serialize(stream, "shape", &circle));
  EXPECT_EQ(stream.GetEntryCount(), 1);

  CMemDataObject member;
  // Serialize nests the three entries under a name, which is why the stream above counts one.
  // SerializeTo writes them straight into the object it is given, so they can be read one by one
  // here.
  ASSERT_TRUE(CTypeSerializer(&circle).SerializeTo(member));
  EXPECT_EQ(member.GetEntryCount(), 3);
  // Starts at the opposite of the expected value, so a read that returns true without storing
  // anything is caught.
  bool isNull = true;
  EXPECT_TRUE(member.ReadBool("isNull", isNull));
  EXPECT_FALSE(isNull);
  char* type = nullptr;
  ASSERT_TRUE(member.ReadString("type", type));
  EXPECT_STREQ(type, CCircle::kClassId);
  // ReadString hands over a new[] array, which the caller releases.
  delete[] type;
  CCircle content(0.0);
  ASSERT_TRUE(member.ReadObject("content", content));
  EXPECT_EQ(content.radius, 2.5);
}

TEST_F(RuntimeTyped, NullAndAnonymousMembersWriteOnlyIsNull)
{
  CMemDataObject nullMember;
  ASSERT_TRUE(CTypeSerializer(nullptr).SerializeTo(nullMember));
  EXPECT_EQ(nullMember.GetEntryCount(), 1);
  bool isNull = false;
  EXPECT_TRUE(nullMember.ReadBool("isNull", isNull));
  EXPECT_TRUE(isNull);

  const TestShapes::CAnonymous anonymous;
  CMemDataObject anonymousMember;
  ASSERT_TRUE(CTypeSerializer(&anonymous).SerializeTo(anonymousMember));
  EXPECT_EQ(anonymousMember.GetEntryCount(), 1);
  // isNull is still true from the null member, so false here must come from this read. That flag
  // is what tells an object without a type id from a null pointer, as both write one entry.
  EXPECT_TRUE(anonymousMember.ReadBool("isNull", isNull));
  EXPECT_FALSE(isNull);
  // Reading it back fails at "type".
  TRuntimeDeSerializer<IShape> reader;
  EXPECT_FALSE(reader.DeSerializeFrom(anonymousMember));
  EXPECT_EQ(reader.GetResult(), nullptr);
}

TEST_F(RuntimeTyped, ReadsBackThroughTheRegistry)
{
  const CCircle circle(4.0);
  CMemDataObject stream;
  CTypeSerializer::Serialize(stream, "shape", &circle);
  IShape* read = nullptr;
  ASSERT_TRUE(TRuntimeDeSerializer<IShape>::DeSerialize(stream, "shape", read));
  // Takes ownership before the first assertion that can leave the test, otherwise the circle would
  // stay alive and TearDown would fail as well.
  const std::unique_ptr<IShape> owned(read);
  ASSERT_NE(read, nullptr);
  EXPECT_STREQ(read->GetTypeId(), CCircle::kClassId);
  // 48 is 3 * 4 * 4 and exact in a double, so plain equality works.
  EXPECT_EQ(read->Area(), 48.0);
}

TEST_F(RuntimeTyped, StoredNullIsSuccessUnlessTheMemberIsRequired)
{
  CMemDataObject stream;
  CTypeSerializer::Serialize(stream, "shape", nullptr);
  // Any non-null address will do: it shows that the reader itself sets the pointer to null. It
  // must not be dereferenced or deleted.
  IShape* read = reinterpret_cast<IShape*>(&stream);
  EXPECT_TRUE(TRuntimeDeSerializer<IShape>::DeSerialize(stream, "shape", read));
  EXPECT_EQ(read, nullptr);
  // Set again because the first read has nulled it. The same stored null is now a failure, yet the
  // output is still cleared.
  read = reinterpret_cast<IShape*>(&stream);
  EXPECT_FALSE(TRuntimeDeSerializer<IShape>::DeSerializeRequired(stream, "shape", read));
  EXPECT_EQ(read, nullptr);
}

TEST_F(RuntimeTyped, UnreadableContentDeletesThePartlyReadObject)
{
  // A circle entry whose content has no radius: the object is created, fails, and is deleted.
  CMemDataObject stream;
  stream.WriteObject("shape", TestShapes::CWriteWith([](auto& member) {
                       member.WriteBool("isNull", false);
                       member.WriteString("type", CCircle::kClassId);
                       member.WriteObject("content", TestShapes::CWriteWith([](auto&) {}));
                     }));
  IShape* read = reinterpret_cast<IShape*>(&stream);
  const int madeBefore = CCircle::made;
  EXPECT_FALSE(TRuntimeDeSerializer<IShape>::DeSerialize(stream, "shape", read));
  EXPECT_EQ(read, nullptr);
  // One more circle made proves that the read got as far as creating the object and failed on its
  // content. TearDown then proves that the circle was deleted.
  EXPECT_EQ(CCircle::made, madeBefore + 1);
}

}  // namespace
