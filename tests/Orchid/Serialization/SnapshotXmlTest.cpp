// Snapshots and typed values carried through the XML data object, as stored state travels.
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/TestShapes.h"
#include "Orchid/Serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

namespace {

using Orchid::Serialization::CDataBuffer;
using Orchid::Serialization::CMemDataObject;
using Orchid::Serialization::CXmlDataObject;

std::string SaveText(const CXmlDataObject& xml)
{
  // SaveToString allocates the text and the caller releases it, which the unique_ptr does on
  // return. The check is an EXPECT because ASSERT cannot be used in a function that returns a
  // value, so a null text is still handled and becomes an empty string.
  char* text = nullptr;
  EXPECT_TRUE(xml.SaveToString(text));
  const std::unique_ptr<char[]> owned(text);
  return text != nullptr ? std::string(text) : std::string();
}

// Fixes the exact stored text for the smallest snapshot: count and names become attributes of the
// element, and the item becomes a child element.
TEST(SnapshotXml, OneIntEntryBecomesItemsCountNameAndItem)
{
  CMemDataObject snapshot;
  snapshot.WriteInt("Gain", 5);
  CXmlDataObject xml("Preset");
  ASSERT_TRUE(xml.WriteObject("state", snapshot));
  const std::string text = SaveText(xml);
  // type 2 and the four little-endian bytes 05 00 00 00 in base64.
  EXPECT_NE(text.find("<state ItemsCount=\"1\" ItemName0=\"Gain\"><Item0 type=\"2\" value=\"BQAAAA==\" /></state>"),
            std::string::npos)
      << text;
}

TEST(SnapshotXml, SnapshotSurvivesTheTextForm)
{
  CMemDataObject snapshot;
  // 0.1 has no exact binary form, but the holder's value travels as base64 bytes and not as
  // decimal digits, so the exact comparison below is sound.
  snapshot.WriteDouble("Freq", 0.1);
  // Quotes, the ampersand and angle brackets have a meaning in XML and must come back unchanged.
  snapshot.WriteString("Name", "Mid \"peak\" & <band>");
  snapshot.WriteObject("Point", TestShapes::CPoint(7, -2.25, "seven"));
  snapshot.WriteBool("On", false);
  CXmlDataObject xml("Preset");
  ASSERT_TRUE(xml.WriteObject("state", snapshot));
  const std::string text = SaveText(xml);

  // The root name given here differs from the one in the text, and loading still succeeds.
  CXmlDataObject loaded("Other");
  ASSERT_TRUE(loaded.LoadFromMemory(text.c_str(), static_cast<int>(text.size())));
  CMemDataObject copy;
  ASSERT_TRUE(loaded.ReadObject("state", copy));
  double freq = 0.0;
  EXPECT_TRUE(copy.ReadDouble("Freq", freq));
  EXPECT_EQ(freq, 0.1);
  char* name = nullptr;
  ASSERT_TRUE(copy.ReadString("Name", name));
  EXPECT_STREQ(name, "Mid \"peak\" & <band>");
  delete[] name;
  TestShapes::CPoint point;
  ASSERT_TRUE(copy.ReadObject("Point", point));
  EXPECT_EQ(point, TestShapes::CPoint(7, -2.25, "seven"));
  // Starts as true so that the stored false is seen to arrive.
  bool on = true;
  EXPECT_TRUE(copy.ReadBool("On", on));
  EXPECT_FALSE(on);
}

TEST(SnapshotXml, InvalidBase64ValueIsAFailedRead)
{
  // The exclamation mark is not in the base64 alphabet. The XML is well formed and type 2 is a
  // known kind, so loading succeeds and only the read of the holder fails.
  const char text[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><Preset><v type=\"2\" value=\"B!A=\" /></Preset>";
  CXmlDataObject xml("Preset");
  ASSERT_TRUE(xml.LoadFromMemory(text, static_cast<int>(std::strlen(text))));
  CDataBuffer holder;
  holder.SetInt(3);
  EXPECT_FALSE(xml.ReadObject("v", holder));
  EXPECT_TRUE(holder.EqualsInt(3));
}

}  // namespace
