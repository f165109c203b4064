/*
 * Checks a holder that keeps one value of one kind at a time: an object, raw data, a string, a
 * number or a bool. Setting a value replaces both value and kind, and a getter or equality test of
 * another kind refuses without converting. Stored, the holder becomes a "type" number and a
 * "value" entry, and reading these back must give the same bytes and kind. AnsweringGetters and
 * StoredBytes turn a holder into plain vectors that the tests can compare.
 */
#include "Orchid/Serialization/DataBuffer.h"

#include "Orchid/Runtime/ObjectsFactory.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/TestShapes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <cctype>
#include <cstring>
#include <vector>

namespace {

using Orchid::Serialization::CDataBuffer;
using Orchid::Serialization::CMemDataObject;
using TestShapes::CPoint;

// Which of the seven getters answer, in slot order: object, data, string, double, float, int,
// bool.
std::vector<bool> AnsweringGetters(const CDataBuffer& holder)
{
  // The outputs start as null because a refusing getter leaves them untouched, and the delete[]
  // calls below must then have nothing to free. A getter that answers hands over a new array.
  CPoint point;
  unsigned char* data = nullptr;
  int size = 0;
  char* text = nullptr;
  double d = 0.0;
  float f = 0.0f;
  int i = 0;
  bool b = false;
  std::vector<bool> answers = {holder.GetObject(point), holder.GetData(data, size), holder.GetString(text),
                               holder.GetDouble(d),     holder.GetFloat(f),         holder.GetInt(i),
                               holder.GetBool(b)};
  delete[] data;
  delete[] text;
  return answers;
}

TEST(DataBuffer, OnlyTheGetterOfTheStoredKindAnswers)
{
  const CPoint point(1, 2.0, "p");
  struct Case
  {
    const char* what;
    std::function<void(CDataBuffer&)> set;
    // This is a position in the AnsweringGetters result, not the stored type number: a double is
    // at position 3 here but is stored as type 4.
    int answering;  // getter index, -1 for none
  };
  const Case cases[] = {
      {"new holder", [](CDataBuffer&) {}, -1},
      {"object", [&](CDataBuffer& h) { h.SetObject(point); }, 0},
      {"data",
       [](CDataBuffer& h) {
         const unsigned char b[2] = {1, 2};
         h.SetData(b, 2);
       },
       1},
      {"string", [](CDataBuffer& h) { h.SetString("abc"); }, 2},
      {"double", [](CDataBuffer& h) { h.SetDouble(1.5); }, 3},
      {"float", [](CDataBuffer& h) { h.SetFloat(1.5f); }, 4},
      {"int", [](CDataBuffer& h) { h.SetInt(7); }, 5},
      {"bool", [](CDataBuffer& h) { h.SetBool(true); }, 6},
      {"replaced kind",
       [](CDataBuffer& h) {
         h.SetInt(7);
         // The stored value is false, yet GetBool still answers: its return value tells whether
         // the kind fits, and the value itself goes to the output.
         h.SetBool(false);
       },
       6},
  };
  for (const Case& c : cases) {
    CDataBuffer holder;
    c.set(holder);
    std::vector<bool> expected(7, false);
    if (c.answering >= 0)
      expected[static_cast<std::size_t>(c.answering)] = true;
    EXPECT_EQ(AnsweringGetters(holder), expected) << c.what;
  }
}

TEST(DataBuffer, GettersCopyTheValueAndLeaveOutputsOnRefusal)
{
  CDataBuffer holder;
  holder.SetInt(7);
  // An unlikely starting value shows that the refused call did not write to it; the int 7 is not
  // converted to 7.0 either.
  double d = 4.25;
  EXPECT_FALSE(holder.GetDouble(d));
  EXPECT_EQ(d, 4.25);
  int i = 0;
  EXPECT_TRUE(holder.GetInt(i));
  EXPECT_EQ(i, 7);

  holder.SetString("abc");
  char* text = nullptr;
  ASSERT_TRUE(holder.GetString(text));
  EXPECT_STREQ(text, "abc");
  delete[] text;

  holder.SetString(nullptr);
  // The pointer starts at some non-null address, so that the null stored as a string is seen to be
  // written. The same trick is used for the data pointer below.
  text = reinterpret_cast<char*>(&holder);
  EXPECT_TRUE(holder.GetString(text));
  EXPECT_EQ(text, nullptr);

  holder.SetData(nullptr, 0);
  unsigned char* data = reinterpret_cast<unsigned char*>(&holder);
  int size = 9;
  EXPECT_TRUE(holder.GetData(data, size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, 0);

  // Null data is accepted only with size 0; a negative size, or null with a positive size, is
  // refused.
  EXPECT_FALSE(holder.SetData(nullptr, -1));
  EXPECT_FALSE(holder.SetData(nullptr, 3));
}

TEST(DataBuffer, EqualityTests)
{
  CDataBuffer holder;
  holder.SetString("abc");
  EXPECT_TRUE(holder.EqualsString("abc"));
  EXPECT_FALSE(holder.EqualsString("ab"));
  EXPECT_FALSE(holder.EqualsString(nullptr));
  // These four bytes, terminator included, are exactly what the string is stored as, so only the
  // difference in kind makes this false.
  EXPECT_FALSE(holder.EqualsData(reinterpret_cast<const unsigned char*>("abc"), 4));

  holder.SetString(nullptr);
  EXPECT_TRUE(holder.EqualsString(nullptr));
  // A null string and an empty one are different values.
  EXPECT_FALSE(holder.EqualsString(""));

  const unsigned char bytes[3] = {1, 2, 3};
  holder.SetData(bytes, 3);
  EXPECT_TRUE(holder.EqualsData(bytes, 3));
  EXPECT_FALSE(holder.EqualsData(bytes, 2));
  EXPECT_FALSE(holder.EqualsData(nullptr, 3));
  holder.SetData(nullptr, 0);
  EXPECT_TRUE(holder.EqualsData(nullptr, 0));

  holder.SetDouble(std::nan(""));
  // Doubles are compared as numbers, so NaN does not equal even itself.
  EXPECT_FALSE(holder.EqualsDouble(std::nan("")));
  holder.SetDouble(0.1);
  EXPECT_TRUE(holder.EqualsDouble(0.1));
  // The holder contains a double, and the float test refuses it on kind alone.
  EXPECT_FALSE(holder.EqualsFloat(0.1f));
  holder.SetFloat(0.1f);
  EXPECT_TRUE(holder.EqualsFloat(0.1f));
  holder.SetInt(-3);
  EXPECT_TRUE(holder.EqualsInt(-3));
  EXPECT_FALSE(holder.EqualsBool(true));
  holder.SetBool(false);
  EXPECT_TRUE(holder.EqualsBool(false));
  EXPECT_FALSE(holder.EqualsBool(true));
}

// The stored bytes of a value, as its serialised "value" entry.
std::vector<unsigned char> StoredBytes(const CDataBuffer& holder, int& kind)
{
  CMemDataObject stream;
  EXPECT_TRUE(holder.SerializeTo(stream));
  EXPECT_TRUE(stream.ReadInt("type", kind));
  unsigned char* data = nullptr;
  int size = -1;
  EXPECT_TRUE(stream.ReadData("value", data, size));
  // Without data the range is empty whatever the size says, because only a non-null pointer may be
  // advanced by it.
  std::vector<unsigned char> bytes(data, data + (data != nullptr ? size : 0));
  delete[] data;
  return bytes;
}

TEST(DataBuffer, StoresLittleEndianBytesUnderTypeAndValue)
{
  struct Case
  {
    const char* what;
    std::function<void(CDataBuffer&)> set;
    int kind;
    std::vector<unsigned char> bytes;
  };
  // The least significant byte comes first: 0x01020304 is stored as 4, 3, 2, 1, and -2, which is
  // 0xFFFFFFFE, as FE, FF, FF, FF. An empty holder and a null string both have no bytes, so only
  // the type, -1 against 5, tells them apart.
  const Case cases[] = {
      {"empty", [](CDataBuffer&) {}, -1, {}},
      {"bool", [](CDataBuffer& h) { h.SetBool(true); }, 1, {1}},
      {"int", [](CDataBuffer& h) { h.SetInt(0x01020304); }, 2, {4, 3, 2, 1}},
      {"negative int", [](CDataBuffer& h) { h.SetInt(-2); }, 2, {0xFE, 0xFF, 0xFF, 0xFF}},
      {"float", [](CDataBuffer& h) { h.SetFloat(1.0f); }, 3, {0, 0, 0x80, 0x3F}},
      {"double", [](CDataBuffer& h) { h.SetDouble(1.0); }, 4, {0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
      {"string keeps its NUL", [](CDataBuffer& h) { h.SetString("abc"); }, 5, {'a', 'b', 'c', 0}},
      {"null string", [](CDataBuffer& h) { h.SetString(nullptr); }, 5, {}},
      {"data",
       [](CDataBuffer& h) {
         const unsigned char b[2] = {9, 8};
         h.SetData(b, 2);
       },
       6,
       {9, 8}},
  };
  for (const Case& c : cases) {
    CDataBuffer holder;
    c.set(holder);
    // 99 is no valid type, so a read that failed to set it would show up in the comparison.
    int kind = 99;
    EXPECT_EQ(StoredBytes(holder, kind), c.bytes) << c.what;
    EXPECT_EQ(kind, c.kind) << c.what;

    // And the value reads back into a fresh holder as the same value.
    CMemDataObject stream;
    holder.SerializeTo(stream);
    CDataBuffer copy;
    EXPECT_TRUE(copy.DeSerializeFrom(stream)) << c.what;
    int copyKind = 99;
    EXPECT_EQ(StoredBytes(copy, copyKind), c.bytes) << c.what;
    EXPECT_EQ(copyKind, c.kind) << c.what;
  }
}

TEST(DataBuffer, ObjectValueRoundTrips)
{
  CDataBuffer holder;
  EXPECT_TRUE(holder.SetObject(CPoint(3, 0.25, "three")));
  CMemDataObject stream;
  ASSERT_TRUE(holder.SerializeTo(stream));
  int kind = -5;
  // An object has type 0, and its own entries are nested under "value" instead of being stored as
  // bytes.
  EXPECT_TRUE(stream.ReadInt("type", kind));
  EXPECT_EQ(kind, 0);

  CDataBuffer copy;
  ASSERT_TRUE(copy.DeSerializeFrom(stream));
  CPoint point;
  ASSERT_TRUE(copy.GetObject(point));
  EXPECT_EQ(point, CPoint(3, 0.25, "three"));
}

TEST(DataBuffer, ReportsAnObjectsFailedWrite)
{
  // An object whose write fails keeps what it wrote, and the failure is reported.
  struct CFailing : public Orchid::Serialization::ISerialize
  {
    bool SerializeTo(Orchid::Serialization::IWriteDataStream& stream) const override
    {
      stream.WriteInt("partial", 1);
      return false;
    }
  };
  CDataBuffer holder;
  // SetObject runs the object's SerializeTo at once and passes its result on. The holder counts as
  // an object all the same, which is why GetObject answers below.
  EXPECT_FALSE(holder.SetObject(CFailing()));
  struct CPartialReader : public Orchid::Serialization::IDeSerialize
  {
    bool DeSerializeFrom(const Orchid::Serialization::IReadDataStream& stream) override
    {
      return stream.ReadInt("partial", value);
    }
    int value = 0;
  } reader;
  ASSERT_TRUE(holder.GetObject(reader));
  EXPECT_EQ(reader.value, 1);
}

// "{", runs of 8, 4, 4, 4 and 12 hexadecimal digits joined by hyphens, "}".
bool IsBracedGuid(const char* id)
{
  const char pattern[] = "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}";
  // sizeof counts the terminator, hence the - 1: the expected length is 38, made of 32 digits, 4
  // hyphens and 2 braces. With the length settled first, the loop cannot read past the end of id.
  if (std::strlen(id) != sizeof pattern - 1)
    return false;
  for (std::size_t i = 0; i < sizeof pattern - 1; ++i) {
    // The cast matters because isxdigit is undefined for negative values, which a plain char may
    // hold. Digits of either case are accepted.
    const bool ok = pattern[i] == 'X' ? std::isxdigit(static_cast<unsigned char>(id[i])) != 0 : id[i] == pattern[i];
    if (!ok)
      return false;
  }
  return true;
}

TEST(DataBuffer, IsCreatedByItsClassIdOnly)
{
  EXPECT_TRUE(IsBracedGuid(CDataBuffer::kClassId));
  CDataBuffer holder;
  EXPECT_STREQ(holder.GetClassId(), CDataBuffer::kClassId);

  Orchid::Runtime::CObjectsFactory registry;
  ASSERT_TRUE(registry.RegisterFactory(CDataBuffer::kClassId, CDataBuffer::kClassId,
                                       &Orchid::Runtime::TObjectFactory<CDataBuffer>::GetInstance()));
  std::unique_ptr<CDataBuffer> made(static_cast<CDataBuffer*>(registry.CreateByName(CDataBuffer::kClassId)));
  ASSERT_NE(made, nullptr);
  // A newly created holder contains nothing, so none of the getters answers.
  EXPECT_EQ(AnsweringGetters(*made), std::vector<bool>(7, false));
  EXPECT_EQ(registry.Create(CDataBuffer::kClassId, TestShapes::IShape::kInterfaceId), nullptr);
}

}  // namespace
