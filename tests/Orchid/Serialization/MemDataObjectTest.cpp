/*
 * Exercises the in-memory data object as a keyed store and as a snapshot that can be written into
 * another stream and read back. The first tests fix the rules for single entries: one entry per
 * name, reads that demand the exact kind, and outputs left alone on failure. The later ones copy a
 * whole object through a carrier stream, which holds a count plus numbered names and items, and
 * compare the copy with the source. Strings and data blocks that are read out belong to the
 * caller, who releases them with delete[].
 */
#include "Orchid/Serialization/MemDataObject.h"

#include "Orchid/Serialization/TestShapes.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace {

using Orchid::Serialization::CMemDataObject;
using TestShapes::CPoint;

TEST(MemDataObject, WritingANameAgainReplacesItsEntry)
{
  CMemDataObject stream;
  EXPECT_TRUE(stream.WriteInt("x", 1));
  EXPECT_TRUE(stream.WriteString("x", "a"));
  EXPECT_EQ(stream.GetEntryCount(), 1);
  // The nonzero start value shows that a failed read does not touch its output, not even to reset
  // it to zero.
  int i = 5;
  EXPECT_FALSE(stream.ReadInt("x", i));
  EXPECT_EQ(i, 5);
  char* text = nullptr;
  // ASSERT ends the test here on failure, so the null pointer is not compared as text below.
  ASSERT_TRUE(stream.ReadString("x", text));
  EXPECT_STREQ(text, "a");
  delete[] text;
}

TEST(MemDataObject, ReadsCheckTheKind)
{
  CMemDataObject stream;
  stream.WriteDouble("d", 0.5);
  stream.WriteBool("b", true);
  float f = 2.0f;
  // There is no conversion between kinds, not even here, where 0.5 would fit a float exactly.
  EXPECT_FALSE(stream.ReadFloat("d", f));
  EXPECT_EQ(f, 2.0f);
  int i = 3;
  EXPECT_FALSE(stream.ReadInt("b", i));
  EXPECT_EQ(i, 3);
  double d = 0.0;
  EXPECT_TRUE(stream.ReadDouble("d", d));
  EXPECT_EQ(d, 0.5);
  EXPECT_FALSE(stream.ReadDouble("missing", d));
  // Names are case-sensitive; a null name matches nothing and cannot be written.
  EXPECT_FALSE(stream.ReadDouble("D", d));
  EXPECT_FALSE(stream.ReadDouble(nullptr, d));
  EXPECT_FALSE(stream.WriteInt(nullptr, 1));
  EXPECT_FALSE(stream.HasEntry(nullptr));
}

TEST(MemDataObject, RemoveAndClear)
{
  CMemDataObject stream;
  stream.WriteInt("a", 1);
  stream.WriteInt("b", 2);
  // Removing a name that is not there counts as success; the result does not tell whether an entry
  // existed.
  EXPECT_TRUE(stream.RemoveEntry("absent"));
  EXPECT_TRUE(stream.RemoveEntry("a"));
  EXPECT_FALSE(stream.HasEntry("a"));
  EXPECT_TRUE(stream.HasEntry("b"));
  stream.Clear();
  EXPECT_EQ(stream.GetEntryCount(), 0);
  // A failed write removes the old entry and stores nothing.
  stream.WriteInt("c", 1);
  // The negative size makes the write fail. The earlier value 1 is lost as well, so a caller
  // cannot count on the old entry after a failed write.
  EXPECT_FALSE(stream.WriteData("c", nullptr, -1));
  EXPECT_FALSE(stream.HasEntry("c"));
}

TEST(MemDataObject, NestedObjectsReadBack)
{
  CMemDataObject stream;
  ASSERT_TRUE(stream.WriteObject("p", CPoint(4, -1.5, "four")));
  CPoint point;
  ASSERT_TRUE(stream.ReadObject("p", point));
  EXPECT_EQ(point, CPoint(4, -1.5, "four"));
  EXPECT_FALSE(stream.ReadObject("q", point));
  // An Int entry does not answer ReadObject.
  stream.WriteInt("i", 1);
  EXPECT_FALSE(stream.ReadObject("i", point));
}

// Reads every entry of a snapshot through the generic reads, as a set of "name=kind:value".
std::set<std::string> Describe(const CMemDataObject& stream, const std::set<std::string>& names)
{
  // Trying one kind after another works because a read of the wrong kind returns false, so at most
  // one branch fits an entry. A name that no branch can read adds nothing to the set. The point
  // above gives "Point=point:2,two"; its y is left out.
  std::set<std::string> out;
  for (const std::string& name : names) {
    const char* n = name.c_str();
    int i = 0;
    double d = 0.0;
    float f = 0.0f;
    bool b = false;
    char* text = nullptr;
    CPoint point;
    if (stream.ReadInt(n, i))
      out.insert(name + "=int:" + std::to_string(i));
    else if (stream.ReadDouble(n, d))
      out.insert(name + "=double:" + std::to_string(d));
    else if (stream.ReadFloat(n, f))
      out.insert(name + "=float:" + std::to_string(f));
    else if (stream.ReadBool(n, b))
      out.insert(name + "=bool:" + std::to_string(b));
    else if (stream.ReadString(n, text)) {
      out.insert(name + "=string:" + text);
      delete[] text;
    } else if (stream.ReadObject(n, point))
      out.insert(name + "=point:" + std::to_string(point.x) + "," + point.label.CStr());
  }
  return out;
}

TEST(MemDataObject, SnapshotRoundTripsThroughAnotherStream)
{
  CMemDataObject snapshot;
  snapshot.WriteInt("Gain", 5);
  snapshot.WriteDouble("Freq", 440.0);
  snapshot.WriteFloat("Q", 0.75f);
  snapshot.WriteBool("On", true);
  snapshot.WriteString("Name", "Low");
  snapshot.WriteObject("Point", CPoint(2, 0.5, "two"));
  // The leading 0 would cut the block to nothing if it were handled as a C string, and 255 checks
  // that high bytes survive.
  const unsigned char bytes[3] = {0, 255, 7};
  snapshot.WriteData("Blob", bytes, 3);

  CMemDataObject carrier;
  ASSERT_TRUE(snapshot.SerializeTo(carrier));
  int count = 0;
  ASSERT_TRUE(carrier.ReadInt("ItemsCount", count));
  EXPECT_EQ(count, 7);
  EXPECT_TRUE(carrier.HasEntry("ItemName0"));
  // Seven entries are numbered from 0, so the last one is Item6.
  EXPECT_TRUE(carrier.HasEntry("Item6"));

  CMemDataObject copy;
  // Reading a snapshot replaces the contents instead of merging, so this entry has to disappear.
  copy.WriteInt("Stale", 1);
  ASSERT_TRUE(copy.DeSerializeFrom(carrier));
  EXPECT_FALSE(copy.HasEntry("Stale"));
  const std::set<std::string> names = {"Gain", "Freq", "Q", "On", "Name", "Point", "Blob"};
  EXPECT_EQ(Describe(copy, names), Describe(snapshot, names));
  EXPECT_EQ(Describe(copy, names).size(), 6u);  // the data entry is checked below
  unsigned char* data = nullptr;
  int size = 0;
  ASSERT_TRUE(copy.ReadData("Blob", data, size));
  ASSERT_EQ(size, 3);
  EXPECT_EQ(data[1], 255);
  delete[] data;
}

TEST(MemDataObject, SnapshotOfSnapshotsNests)
{
  CMemDataObject inner;
  inner.WriteInt("depth", 2);
  CMemDataObject outer;
  // The inner snapshot is stored as an object entry, so the count-and-items layout occurs inside
  // an item of the carrier and must be unpacked at both levels.
  outer.WriteObject("inner", inner);
  CMemDataObject carrier;
  ASSERT_TRUE(outer.SerializeTo(carrier));
  CMemDataObject copy;
  ASSERT_TRUE(copy.DeSerializeFrom(carrier));
  CMemDataObject innerCopy;
  ASSERT_TRUE(copy.ReadObject("inner", innerCopy));
  int depth = 0;
  EXPECT_TRUE(innerCopy.ReadInt("depth", depth));
  EXPECT_EQ(depth, 2);
}

}  // namespace
