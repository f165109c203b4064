/*
 * Checks how a set of named attributes is written to a stream and read back. The serialiser stores
 * a "count" and one nested object per attribute under the names "0", "1" and so on. The
 * deserialiser replaces what its target held, but only if the count and each pair can be read;
 * otherwise the target stays as it was. The tests share one three-attribute sample and damage its
 * stored form to provoke the failures.
 */
#include "Orchid/Serialization/NamedAttributesSerializer.h"

#include "Orchid/Serialization/MemDataObject.h"

#include <gtest/gtest.h>

namespace {

using Orchid::Containers::CNamedAttributes;
using Orchid::Serialization::CMemDataObject;
using Orchid::Serialization::CNamedAttributesDeSerializer;
using Orchid::Serialization::CNamedAttributesSerializer;

CNamedAttributes ThreeAttributes()
{
  CNamedAttributes attributes;
  attributes.SetAttribute("skin", "blue.xml");
  attributes.SetAttribute("width", "320");
  // A null value still makes an attribute: it is counted and written, and it reads back as an
  // empty string, not as null.
  attributes.SetAttribute("empty", nullptr);
  return attributes;
}

TEST(NamedAttributesSerializer, WritesCountAndIndexedPairs)
{
  CMemDataObject stream;
  ASSERT_TRUE(CNamedAttributesSerializer(ThreeAttributes()).SerializeTo(stream));
  // Four entries are the count plus three pairs.
  EXPECT_EQ(stream.GetEntryCount(), 4);
  int count = 0;
  EXPECT_TRUE(stream.ReadInt("count", count));
  EXPECT_EQ(count, 3);
  for (const char* index : {"0", "1", "2"})
    EXPECT_TRUE(stream.HasEntry(index)) << index;
}

TEST(NamedAttributesSerializer, ReadingReplacesTheTargetsAttributes)
{
  CMemDataObject stream;
  CNamedAttributesSerializer(ThreeAttributes()).SerializeTo(stream);
  CNamedAttributes target;
  target.SetAttribute("stale", "1");
  ASSERT_TRUE(CNamedAttributesDeSerializer(target).DeSerializeFrom(stream));
  EXPECT_EQ(target.GetCount(), 3);
  EXPECT_EQ(target.GetAttribute("stale"), nullptr);
  EXPECT_STREQ(target.GetAttribute("skin"), "blue.xml");
  EXPECT_STREQ(target.GetAttribute("width"), "320");
  EXPECT_STREQ(target.GetAttribute("empty"), "");
}

TEST(NamedAttributesSerializer, FailedReadsKeepTheTarget)
{
  struct Case
  {
    const char* what;
    void (*damage)(CMemDataObject&);
  };
  const Case cases[] = {
      {"missing count", [](CMemDataObject& s) { s.RemoveEntry("count"); }},
      {"negative count", [](CMemDataObject& s) { s.WriteInt("count", -1); }},
      {"count beyond the pairs", [](CMemDataObject& s) { s.WriteInt("count", 4); }},
      {"pair 1 without name and value", [](CMemDataObject& s) { s.WriteObject("1", CMemDataObject()); }},
  };
  for (const Case& c : cases) {
    CMemDataObject stream;
    // Each case starts from a valid stream, so the damage is its only fault. With the count raised
    // to 4, pairs 0 to 2 still read and only index 3 is absent, which shows that pairs already
    // read are dropped.
    CNamedAttributesSerializer(ThreeAttributes()).SerializeTo(stream);
    c.damage(stream);
    CNamedAttributes target;
    target.SetAttribute("kept", "yes");
    EXPECT_FALSE(CNamedAttributesDeSerializer(target).DeSerializeFrom(stream)) << c.what;
    EXPECT_EQ(target.GetCount(), 1) << c.what;
    EXPECT_STREQ(target.GetAttribute("kept"), "yes") << c.what;
  }
}

}  // namespace
