// The XML data object: exact compact text, value spelling, the three modes, loading and files.
#include "Orchid/Serialization/Base64.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/Serialization/XmlDataObject.h"

#include "platform/TempFolder.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>

namespace {

using Orchid::Serialization::CXmlBaseDataObject;
using Orchid::Serialization::CXmlDataObject;
using Orchid::Serialization::IDeSerialize;
using Orchid::Serialization::IReadDataStream;
using Orchid::Serialization::ISerialize;
using Orchid::Serialization::IWriteDataStream;

// The declaration that the saved texts below start with. In compact text the root element follows
// it with no line break.
const std::string kDeclaration = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// An object whose entries are written and read by the given functions.
struct Entries : ISerialize, IDeSerialize
{
  // Only one of the two functions is set in an object made by Writer or Reader. Calling the empty
  // one throws std::bad_function_call, so a writer cannot be read into, nor a reader written.
  std::function<bool(IWriteDataStream&)> write;
  std::function<bool(const IReadDataStream&)> read;
  bool SerializeTo(IWriteDataStream& stream) const override { return write(stream); }
  bool DeSerializeFrom(const IReadDataStream& stream) override { return read(stream); }
};

// Returned by value, so it can be passed as a temporary to WriteObject, which only needs it during
// the call.
Entries Writer(std::function<bool(IWriteDataStream&)> write)
{
  Entries entries;
  entries.write = std::move(write);
  return entries;
}

Entries Reader(std::function<bool(const IReadDataStream&)> read)
{
  Entries entries;
  entries.read = std::move(read);
  return entries;
}

// The compact text without its NUL; checks that the NUL ends it.
std::string Compact(const CXmlDataObject& object)
{
  char* text = nullptr;
  EXPECT_TRUE(object.SaveToString(text));
  std::string result(text);
  delete[] text;
  return result;
}

// Turns a failed read into the text "<missing>", so that presence and value can be checked with
// one comparison. An entry that is present but empty gives "" instead.
std::string ReadString(const IReadDataStream& stream, const char* name)
{
  char* text = nullptr;
  if (!stream.ReadString(name, text))
    return "<missing>";
  std::string result(text);
  delete[] text;
  return result;
}

std::string FileText(const std::string& path)
{
  // Binary mode keeps line ends and a byte-order mark as they are on disk, which the exact
  // comparisons need. A file that cannot be opened gives an empty text.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(XmlDataObjectTest, CompactTextIsExact)
{
  CXmlDataObject empty("Preset");
  EXPECT_EQ(Compact(empty), kDeclaration + "<Preset />");

  CXmlDataObject object("Preset");
  EXPECT_TRUE(object.WriteInt("a", 1));
  EXPECT_TRUE(object.WriteString("b", "x"));
  // A plain value becomes an attribute of the root, while a nested object becomes a child element
  // with attributes of its own.
  EXPECT_TRUE(object.WriteObject("c", Writer([](IWriteDataStream& s) { return s.WriteInt("d", 2); })));
  EXPECT_EQ(Compact(object), kDeclaration + "<Preset a=\"1\" b=\"x\"><c d=\"2\" /></Preset>");

  // A rewritten entry leaves one attribute, moved to the end.
  EXPECT_TRUE(object.WriteString("a", "y"));
  EXPECT_EQ(Compact(object), kDeclaration + "<Preset b=\"x\" a=\"y\"><c d=\"2\" /></Preset>");

  char* text = nullptr;
  ASSERT_TRUE(empty.SaveToString(text));
  // "<Preset />" has 10 characters, so this index is the first position after the text. It is
  // checked on the raw array because a std::string built from it would stop at the NUL anyway.
  EXPECT_EQ(text[kDeclaration.size() + 10], '\0');
  delete[] text;
}

TEST(XmlDataObjectTest, ValuesAreSpelledAndEscaped)
{
  struct Case
  {
    const char* what;
    // Each case writes the single entry "v", so the whole document can be compared and not only
    // the value.
    std::function<bool(CXmlDataObject&)> write;
    // The quotes are part of the expected text, because they change: a value that contains a
    // double quote is put in single quotes, and its own quotes are escaped as well. Doubles are
    // spelled with 20 significant digits and floats with 11. The lowest int is written as
    // -2147483647 - 1 because 2147483648 does not fit an int, so negating it would not give an int
    // constant.
    std::string attribute;
  } cases[] = {
      {"double 0.1 with 20 digits", [](CXmlDataObject& o) { return o.WriteDouble("v", 0.1); },
       "v=\"0.10000000000000000555\""},
      {"float 0.1 as double, 11 digits", [](CXmlDataObject& o) { return o.WriteFloat("v", 0.1f); },
       "v=\"0.10000000149\""},
      {"large double", [](CXmlDataObject& o) { return o.WriteDouble("v", 1e300); }, "v=\"1.0000000000000000525e+300\""},
      {"negative int", [](CXmlDataObject& o) { return o.WriteInt("v", -2147483647 - 1); }, "v=\"-2147483648\""},
      {"bool true", [](CXmlDataObject& o) { return o.WriteBool("v", true); }, "v=\"1\""},
      {"bool false", [](CXmlDataObject& o) { return o.WriteBool("v", false); }, "v=\"0\""},
      {"double quote", [](CXmlDataObject& o) { return o.WriteString("v", "say \"hi\""); }, "v='say &quot;hi&quot;'"},
      {"markup", [](CXmlDataObject& o) { return o.WriteString("v", "a<b>&'c"); }, "v=\"a&lt;b&gt;&amp;&apos;c\""},
      {"tab and newline", [](CXmlDataObject& o) { return o.WriteString("v", "a\tb\n"); }, "v=\"a&#x09;b&#x0A;\""},
      {"UTF-8 kept", [](CXmlDataObject& o) { return o.WriteString("v", "\xC2\xB5s"); }, "v=\"\xC2\xB5s\""},
      {"data as base64",
       [](CXmlDataObject& o) { return o.WriteData("v", reinterpret_cast<const unsigned char*>("abc"), 3); },
       "v=\"YWJj\""},
  };
  for (const Case& c : cases) {
    CXmlDataObject object("R");
    EXPECT_TRUE(c.write(object)) << c.what;
    EXPECT_EQ(Compact(object), kDeclaration + "<R " + c.attribute + " />") << c.what;
  }
}

TEST(XmlDataObjectTest, NumbersReadBackAndBadTextLeavesTheOutput)
{
  CXmlDataObject object("R");
  object.WriteDouble("d", 0.1);
  object.WriteFloat("f", 0.1f);
  // These texts are stored as strings so that the numeric reads below meet spellings that WriteInt
  // and WriteDouble would not produce.
  object.WriteString("int", "12abc");
  object.WriteString("letters", "abc");
  object.WriteString("word", "true");
  object.WriteString("big", "99999999999");
  object.WriteString("comma", "1,5");

  double d = 0;
  float f = 0;
  EXPECT_TRUE(object.ReadDouble("d", d));
  // Exact equality is right here: 17 significant digits identify any double and 9 any float, and
  // the written text has 20 and 11.
  EXPECT_EQ(d, 0.1);
  EXPECT_TRUE(object.ReadFloat("f", f));
  EXPECT_EQ(f, 0.1f);
  int i = 7;
  EXPECT_TRUE(object.ReadInt("int", i));
  // The number at the start is taken and the rest is ignored, so "12abc" gives 12.
  EXPECT_EQ(i, 12);
  i = 7;
  // The return value says that the entry exists, not that it holds a number. With no leading
  // digits the output keeps its 7.
  EXPECT_TRUE(object.ReadInt("letters", i));
  EXPECT_EQ(i, 7);
  // 99999999999 is above the int maximum of 2147483647. It is neither clamped nor wrapped, and the
  // output stays as it was.
  EXPECT_TRUE(object.ReadInt("big", i));
  EXPECT_EQ(i, 7);
  EXPECT_TRUE(object.ReadDouble("comma", d));
  // Reading stops at the comma, so "1,5" gives 1. d held 0.1 before, so the value was really
  // stored.
  EXPECT_EQ(d, 1.0);
  bool b = false;
  // Only the entry's presence makes this succeed; the word "true" does not turn the flag on.
  EXPECT_TRUE(object.ReadBool("word", b));
  EXPECT_FALSE(b);
  // A missing entry is what makes a read return false.
  EXPECT_FALSE(object.ReadInt("missing", i));
  EXPECT_EQ(i, 7);
}

TEST(XmlDataObjectTest, Base64Table)
{
  struct Case
  {
    // The last case carries its length because its first byte is NUL. Bytes 00 FF FE split into
    // the six-bit groups 0, 15, 63 and 62, spelled A, P, / and +, so both characters beyond
    // letters and digits are covered.
    std::string bytes;
    const char* text;
  } cases[] = {{"", ""},        {"a", "YQ=="},        {"ab", "YWI="},
               {"abc", "YWJj"}, {"abcd", "YWJjZA=="}, {std::string("\0\xFF\xFE", 3), "AP/+"}};
  for (const Case& c : cases) {
    EXPECT_EQ(Orchid::Serialization::EncodeBase64(reinterpret_cast<const unsigned char*>(c.bytes.data()),
                                                  static_cast<int>(c.bytes.size())),
              c.text);
    // Starts with two bytes, so a decoder that appended to its output instead of replacing it
    // would fail.
    std::vector<unsigned char> decoded{1, 2};
    ASSERT_TRUE(Orchid::Serialization::DecodeBase64(c.text, decoded)) << c.text;
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), c.bytes);
  }
  // In order: a length that is no multiple of four, too much padding, padding first, padding in
  // the middle, a space, a character outside the alphabet, and a letter after padding.
  const char* invalid[] = {"YQ=", "Y===", "=QQQ", "YQ==YQ==", "YW J", "YWJ*", "YQ=A"};
  for (const char* text : invalid) {
    std::vector<unsigned char> decoded{9};
    EXPECT_FALSE(Orchid::Serialization::DecodeBase64(text, decoded)) << text;
    // One byte left means that a failed decode did not touch the output.
    EXPECT_EQ(decoded.size(), 1u) << text;
  }
  // Dereferencing the unique_ptr gives an object that a non-const reference can bind to, which a
  // plain temporary cannot. It lives until the end of the statement.
  EXPECT_FALSE(Orchid::Serialization::DecodeBase64(nullptr, *std::make_unique<std::vector<unsigned char>>()));
}

TEST(XmlDataObjectTest, ByteBlocksReadBackAndInvalidTextIsAFailedRead)
{
  CXmlDataObject object("R");
  // 0 and 255 are included because a block must survive bytes that would end or break a text.
  const unsigned char bytes[] = {0, 1, 2, 255};
  object.WriteData("data", bytes, 4);
  object.WriteData("none", nullptr, 0);
  object.WriteString("bad", "!!!!");
  unsigned char* data = nullptr;
  int size = -1;
  ASSERT_TRUE(object.ReadData("data", data, size));
  EXPECT_EQ(size, 4);
  EXPECT_EQ(std::string(data, data + size), std::string(bytes, bytes + 4));
  delete[] data;
  data = nullptr;
  ASSERT_TRUE(object.ReadData("none", data, size));
  // An empty block is a successful read: the pointer is set although the size is 0, so a null
  // pointer is not the sign for empty. The array still has to be deleted.
  EXPECT_NE(data, nullptr);
  EXPECT_EQ(size, 0);
  delete[] data;
  data = nullptr;
  // Set to values a successful read would not leave, so that the checks below show both outputs
  // untouched.
  size = -1;
  EXPECT_FALSE(object.ReadData("bad", data, size));
  EXPECT_EQ(data, nullptr);
  EXPECT_EQ(size, -1);
  // A negative size is refused at the write, before there is anything to read.
  EXPECT_FALSE(object.WriteData("negative", bytes, -1));
}

TEST(XmlDataObjectTest, LoadTakesAnyRootAndRefusesBadTextWithoutTouchingTheObject)
{
  CXmlDataObject object("Preset");
  object.WriteString("keep", "me");
  // The one object is used for all the refused texts, so this snapshot also catches damage that
  // would add up over several failed loads.
  const std::string before = Compact(object);

  // Covers empty text, unclosed and wrongly closed elements, text without an element, and
  // declarations that are malformed or carry markup in their values.
  const char* refused[] = {"", "<a", "<a b=\"1\"></b>", "no xml at all", "<a><b></a>",
                           "<?xml version=\"1.0\" encoding=\"utf&quot;<b c=\" ?><a/>",
                           "<?xml version=1.0 encoding=utf&quot;<b ?><a/>",
                           // the parser takes a declaration inside an element too
                           "<a><b><?xml encoding=ut&#x4\xc5 y='q' ?></b></a>"};
  for (const char* text : refused) {
    EXPECT_FALSE(object.LoadFromMemory(text, static_cast<int>(std::strlen(text)))) << text;
    EXPECT_EQ(Compact(object), before) << text;
  }
  EXPECT_FALSE(object.LoadFromMemory(nullptr, 4));
  // The text ends at its first NUL: one inside an element cuts the document short.
  const std::string cut[] = {std::string("<a><b>\0</b></a>", 15), std::string("<a><![CDATA[\0]]></a>", 20),
                             std::string("<a>b\0</a>", 9), std::string("\0<a/>", 5),
                             // a UTF-8 sequence cut by the end of the text
                             "<a><b>x\xd0", "<a x='1'>\xf4"};
  for (const std::string& text : cut) {
    // The size comes from the string and not from strlen, so the bytes behind an inner NUL are
    // passed on too. The load still has to fail, because the element is open where the NUL stands.
    EXPECT_FALSE(object.LoadFromMemory(text.data(), static_cast<int>(text.size())));
    EXPECT_EQ(Compact(object), before);
  }

  // The root has another name than the object was created with. Loading takes the root over, name
  // included, as the comparison with the saved text below shows.
  const std::string settings = kDeclaration + "<GlobalSettings skin=\"dark\"><x y=\"1\" /></GlobalSettings>";
  ASSERT_TRUE(object.LoadFromMemory(settings.c_str(), static_cast<int>(settings.size() + 1)));  // with its NUL
  EXPECT_EQ(ReadString(object, "skin"), "dark");
  // The loaded document replaces the old one and is not merged into it.
  EXPECT_FALSE(object.HasEntry("keep"));
  int y = 0;
  // The reader has to be an object that can be filled, hence the dereferenced unique_ptr, as a
  // plain temporary would not bind to a non-const reference.
  EXPECT_TRUE(object.ReadObject(
      "x", *std::make_unique<Entries>(Reader([&](const IReadDataStream& s) { return s.ReadInt("y", y); }))));
  EXPECT_EQ(y, 1);
  // The text was already in the compact spelling, so loading and saving gives back the same bytes.
  EXPECT_EQ(Compact(object), settings);

  // Once the root is closed the rest is ignored, be it text or a second element.
  const std::string trailing = "<a v=\"1\" /> trailing <b />";
  ASSERT_TRUE(object.LoadFromMemory(trailing.c_str(), static_cast<int>(trailing.size())));
  EXPECT_EQ(ReadString(object, "v"), "1");
  // The element takes 11 bytes, the NUL one and "<b" two. The unfinished tag behind the NUL does
  // no harm, unlike the cut texts above where the root was still open.
  const std::string afterNul("<a v=\"2\" />\0<b", 14);
  ASSERT_TRUE(object.LoadFromMemory(afterNul.data(), static_cast<int>(afterNul.size())));
  EXPECT_EQ(ReadString(object, "v"), "2");
}

// Text is UTF-8: a byte that is not part of a well-formed sequence is read as the Latin-1
// character of its value, whatever encoding the document declares, so that what was read saves
// into text that parses and reads back the same.
TEST(XmlDataObjectTest, BytesThatAreNotUtf8ReadAsLatin1AndSaveIntoTextThatReadsBack)
{
  const struct
  {
    const char* what;
    // Empty means that no declaration is put in front of the text.
    std::string encoding;
    // Some literals are split after \xEC because a hex escape takes all hex digits that follow,
    // and the "e" would become part of it.
    std::string stored;
    // Byte EC stands for U+00EC, which is C3 AC in UTF-8. In a broken sequence each byte is
    // converted on its own: E2 82 before a quote becomes C3 A2 and C2 82, not one replacement
    // character.
    std::string read;
  } cases[] = {
      {"a lead byte before ASCII", "utf-6",
       "tit\xEC"
       "e",
       "tit\xC3\xAC"
       "e"},
      {"the same, declared UTF-8", "utf-8",
       "tit\xEC"
       "e",
       "tit\xC3\xAC"
       "e"},
      {"a lead byte before the closing quote", "utf-8", "ab\xE2\x82", "ab\xC3\xA2\xC2\x82"},
      {"a lone continuation byte", "utf-8", "\x80x", "\xC2\x80x"},
      {"an overlong form", "utf-8", "\xC0\xAF", "\xC3\x80\xC2\xAF"},
      {"a surrogate", "utf-8", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xC2\x80"},
      {"past U+10FFFF", "utf-8", "\xF4\x90\x80\x80", "\xC3\xB4\xC2\x90\xC2\x80\xC2\x80"},
      {"a byte no sequence starts with", "ISO-8859-1", "caf\xE9 \xFF", "caf\xC3\xA9 \xC3\xBF"},
      {"a character reference below 256 without a declaration", "", "caf&#xE9;&#233;", "caf\xC3\xA9\xC3\xA9"},
      {"a character reference declared UTF-8", "utf-8", "caf&#xE9;", "caf\xC3\xA9"},
      {"well-formed UTF-8 stays", "utf-8", "\xE2\x82\xAC \xC2\xB5 \xF0\x9F\x8E\xB5",
       "\xE2\x82\xAC \xC2\xB5 \xF0\x9F\x8E\xB5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string declaration =
        c.encoding.empty() ? "" : "<?xml version=\"1.0\" encoding=\"" + c.encoding + "\" ?>";
    // The same bytes are placed in an attribute and in an element's text, since both ways of
    // reading must give the same result.
    const std::string text =
        declaration + "<Preset><s0 name=\"title\" value=\"" + c.stored + "\" /><t>" + c.stored + "</t></Preset>";
    CXmlDataObject loaded("Preset");
    ASSERT_TRUE(loaded.LoadFromMemory(text.c_str(), static_cast<int>(text.size() + 1)));
    std::string value;
    ASSERT_TRUE(loaded.ReadObject("s0", *std::make_unique<Entries>(Reader([&](const IReadDataStream& s) {
                                    // The comma expression reports success even if the entry is
                                    // absent. The comparison below then shows "<missing>" instead
                                    // of the read failing without a reason.
                                    return (value = ReadString(s, "value")), true;
                                  }))));
    EXPECT_EQ(value, c.read);
    // A second view on the same root, which reads child elements as entries. The attribute view
    // cannot deliver the text of <t>. The element still belongs to the loaded document, so the
    // view must not outlive it.
    CXmlBaseDataObject elements(loaded.GetDocument().RootElement(), CXmlBaseDataObject::kElements);
    EXPECT_EQ(ReadString(elements, "t"), c.read) << "an element's text";

    CXmlDataObject saved("Preset");
    // From here on the value is well-formed UTF-8, so one more round through text must not change
    // it again.
    saved.WriteObject("s0", Writer([&](IWriteDataStream& s) { return s.WriteString("value", value.c_str()); }));
    const std::string again = Compact(saved);
    CXmlDataObject reloaded("Preset");
    ASSERT_TRUE(reloaded.LoadFromMemory(again.c_str(), static_cast<int>(again.size() + 1))) << again;
    std::string back;
    ASSERT_TRUE(reloaded.ReadObject("s0", *std::make_unique<Entries>(Reader([&](const IReadDataStream& s) {
                                      return (back = ReadString(s, "value")), true;
                                    }))));
    EXPECT_EQ(back, c.read);
    // Saving the reloaded document gives the same text, so the conversion happens once and does
    // not pile up: C3 AC is not taken for two Latin-1 characters.
    EXPECT_EQ(Compact(reloaded), again);
  }
}

TEST(XmlDataObjectTest, TextWrittenWithBytesThatAreNotUtf8SavesAsItsLatin1Reading)
{
  CXmlDataObject object("Preset");
  // This time the raw bytes come in through a write and not from a document. EC and FF are saved
  // as C3 AC and C3 BF, the same conversion as on loading.
  ASSERT_TRUE(object.WriteString("title", "tit\xEC"
                                          "e \xFF"));
  const std::string saved = Compact(object);
  EXPECT_EQ(saved, kDeclaration + "<Preset title=\"tit\xC3\xAC"
                                  "e \xC3\xBF\" />");
  CXmlDataObject loaded("Preset");
  ASSERT_TRUE(loaded.LoadFromMemory(saved.c_str(), static_cast<int>(saved.size() + 1)));
  EXPECT_EQ(ReadString(loaded, "title"), "tit\xC3\xAC"
                                         "e \xC3\xBF");
}

TEST(XmlDataObjectTest, DeepNestingIsRefusedBeforeParsing)
{
  // Each level carries decoys: brackets inside attribute values, a tag inside a comment and one
  // inside CDATA. Counting brackets without regard to these would get the depth wrong. Only the
  // <a> elements nest.
  auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i)
      text += "<a v='>' w=\"/>\"><!-- <b> --><![CDATA[<c>]]>";
    for (int i = 0; i < depth; ++i)
      text += "</a>";
    return text;
  };
  CXmlDataObject object("R");
  // TinyXML parses nested elements recursively, so depth costs stack. A text this deep has to be
  // turned away before the parser sees it.
  const std::string deep = nested(100000);
  EXPECT_FALSE(object.LoadFromMemory(deep.c_str(), static_cast<int>(deep.size())));
  EXPECT_EQ(Compact(object), kDeclaration + "<R />");
  // 200 levels must still load, so a limit has to lie above that. Without this check, refusing the
  // decoys themselves would pass the test above.
  const std::string fine = nested(200);
  ASSERT_TRUE(object.LoadFromMemory(fine.c_str(), static_cast<int>(fine.size())));
  EXPECT_EQ(ReadString(object, "v"), ">");

  testing_support::TempFolder folder;
  const std::string path = folder.Path() + "/deep.preset";
  // The temporary stream closes at the end of the statement, so the file is complete before it is
  // loaded.
  std::ofstream(path, std::ios::binary) << deep;
  EXPECT_FALSE(object.LoadFile(path.c_str()));
  // Loading from a file has the same limit, and the object still holds the document with 200
  // levels.
  EXPECT_EQ(ReadString(object, "w"), "/>");
}

TEST(XmlDataObjectTest, DocumentTypeDeclarationsLoadNoEntity)
{
  const std::string text =
      "<?xml version=\"1.0\"?><!DOCTYPE r [<!ENTITY x SYSTEM \"file:///etc/hostname\">]><r a=\"&x;\">&x;</r>";
  CXmlDataObject object("R");
  // Both outcomes pass, since the test does not depend on whether the parser accepts the
  // declaration. What counts is that the entity is not replaced by the content of the file it
  // names.
  if (object.LoadFromMemory(text.c_str(), static_cast<int>(text.size()))) {
    const std::string a = ReadString(object, "a");
    // Accepted are the reference as literal text or no attribute at all.
    EXPECT_TRUE(a == "&x;" || a == "<missing>") << a;
  } else {
    // A refused load leaves the object with its empty root.
    EXPECT_EQ(Compact(object), kDeclaration + "<R />");
  }
}

TEST(XmlDataObjectTest, PrettyFileIsExactAndRoundTrips)
{
  testing_support::TempFolder folder;
  const std::string path = folder.Path() + "/state.preset";
  {
    CXmlDataObject object("Preset");
    object.WriteInt("a", 1);
    object.WriteObject("c", Writer([](IWriteDataStream& s) { return s.WriteInt("d", 2); }));
    object.WriteObject("e", Writer([](IWriteDataStream& s) {
                         // Three levels of elements are needed to show that the indentation grows,
                         // four spaces per level in the text below.
                         return s.WriteObject("f",
                                              Writer([](IWriteDataStream& n) { return n.WriteString("g", "3 & 4"); }));
                       }));
    ASSERT_TRUE(object.SaveFile(path.c_str()));
  }
  // Unlike the compact text, a file has a line break after the declaration and after each tag
  // line, the last one included. The ampersand is escaped as in compact text.
  EXPECT_EQ(FileText(path),
            kDeclaration + "\n<Preset a=\"1\">\n    <c d=\"2\" />\n    <e>\n        <f g=\"3 &amp; 4\" />\n    </e>\n"
                           "</Preset>\n");

  // Created with another root name, so that the entries found below can only come from the file.
  CXmlDataObject loaded("Other");
  ASSERT_TRUE(loaded.LoadFile(path.c_str()));
  int a = 0;
  EXPECT_TRUE(loaded.ReadInt("a", a));
  EXPECT_EQ(a, 1);
  std::string g;
  EXPECT_TRUE(loaded.ReadObject("e", *std::make_unique<Entries>(Reader([&](const IReadDataStream& s) {
                                  return s.ReadObject("f",
                                                      *std::make_unique<Entries>(Reader([&](const IReadDataStream& n) {
                                                        g = ReadString(n, "g");
                                                        return true;
                                                      })));
                                }))));
  EXPECT_EQ(g, "3 & 4");

  // A file that began with a byte-order mark keeps it.
  const std::string bomPath = folder.Path() + "/bom.preset";
  // The file has no declaration either, and saving does not add one. The only change is the line
  // break at the end.
  std::ofstream(bomPath, std::ios::binary) << "\xEF\xBB\xBF<S v=\"1\" />";
  ASSERT_TRUE(loaded.LoadFile(bomPath.c_str()));
  ASSERT_TRUE(loaded.SaveFile(bomPath.c_str()));
  EXPECT_EQ(FileText(bomPath), "\xEF\xBB\xBF<S v=\"1\" />\n");

  EXPECT_FALSE(loaded.LoadFile((folder.Path() + "/missing").c_str()));
  // The missing file left the document from the last good load in place.
  EXPECT_EQ(ReadString(loaded, "v"), "1");
  // Holds v="2" in an element that is not closed, so a value of 1 below shows that nothing of it
  // was taken over.
  std::ofstream(folder.Path() + "/broken", std::ios::binary) << "<S v=\"2\">";
  EXPECT_FALSE(loaded.LoadFile((folder.Path() + "/broken").c_str()));
  EXPECT_EQ(ReadString(loaded, "v"), "1");
  // Saving does not create the folders of the path.
  EXPECT_FALSE(loaded.SaveFile((folder.Path() + "/no/such/folder/x").c_str()));
}

TEST(XmlDataObjectTest, ElementAndTypedModes)
{
  struct Case
  {
    int mode;
    // Elements mode uses the entry name as the tag. Typed mode uses the tag for the type and puts
    // the entry name into a "name" attribute.
    std::string expected;
  } cases[] = {
      {CXmlBaseDataObject::kElements, "<R><s>x</s><i>3</i><o><d>0.5</d></o></R>"},
      {CXmlBaseDataObject::kTyped, "<R><STRING name=\"s\">x</STRING><INTEGER name=\"i\">3</INTEGER><OBJECT "
                                   "name=\"o\"><DOUBLE name=\"d\">0.5</DOUBLE></OBJECT></R>"},
  };
  for (const Case& c : cases) {
    // The element is a local of the test and has to outlive the data object, which works on it
    // through the pointer.
    TiXmlElement root("R");
    CXmlBaseDataObject object(&root, c.mode);
    object.WriteString("s", "old");
    // The second write replaces the first, since the expected text has a single "s".
    object.WriteString("s", "x");
    object.WriteInt("i", 3);
    object.WriteObject("o", Writer([](IWriteDataStream& s) { return s.WriteDouble("d", 0.5); }));
    TiXmlPrinter printer;
    // Prints without line breaks or indentation, so the result can be compared as one string.
    printer.SetStreamPrinting();
    root.Accept(&printer);
    EXPECT_EQ(printer.Str(), c.expected) << c.mode;
    EXPECT_EQ(ReadString(object, "s"), "x");
    // The read succeeds with an empty text, so the result is "" and not "<missing>".
    EXPECT_EQ(ReadString(object, "o"), "");  // an object has no text
    double d = 0;
    EXPECT_TRUE(object.ReadObject(
        "o", *std::make_unique<Entries>(Reader([&](const IReadDataStream& s) { return s.ReadDouble("d", d); }))));
    EXPECT_EQ(d, 0.5);
    EXPECT_TRUE(object.RemoveEntry("i"));
    EXPECT_FALSE(object.HasEntry("i"));
    // "s" and "o" are still there at this point, as only "i" was removed.
    object.Clear();
    EXPECT_FALSE(object.HasEntry("s"));
  }

  // In typed mode the element's tag is not checked: a DOUBLE answers ReadInt.
  TiXmlElement root("R");
  CXmlBaseDataObject typed(&root, CXmlBaseDataObject::kTyped);
  typed.WriteDouble("x", 4.0);
  int i = 0;
  EXPECT_TRUE(typed.ReadInt("x", i));
  // The name alone finds the entry, and its text "4" is then read by the rules for an int.
  EXPECT_EQ(i, 4);
}

TEST(XmlDataObjectTest, AttributeModeNameUsedTwiceAndNoElement)
{
  CXmlDataObject object("R");
  object.WriteObject("n", Writer([](IWriteDataStream&) { return true; }));
  // Set on the TinyXML element directly, so that the attribute "n" stands beside the child "n" and
  // no write of the data object can interfere.
  object.GetDocument().FirstChildElement()->SetAttribute("n", "v");
  EXPECT_TRUE(object.HasEntry("n"));
  // One call removes both the attribute and the child, as the empty root below shows.
  EXPECT_TRUE(object.RemoveEntry("n"));
  EXPECT_FALSE(object.HasEntry("n"));
  EXPECT_EQ(Compact(object), kDeclaration + "<R />");
  object.WriteString("a", "1");
  object.WriteObject("b", Writer([](IWriteDataStream&) { return true; }));
  // Clears attributes and children alike, but keeps the root element and its name.
  object.Clear();
  EXPECT_EQ(Compact(object), kDeclaration + "<R />");

  // Without an element each call reports failure instead of using the pointer.
  CXmlBaseDataObject none(nullptr, CXmlBaseDataObject::kAttributes);
  int i = 0;
  EXPECT_FALSE(none.WriteInt("a", 1));
  EXPECT_FALSE(none.ReadInt("a", i));
  EXPECT_FALSE(none.HasEntry("a"));
  EXPECT_FALSE(none.RemoveEntry("a"));
  EXPECT_FALSE(none.WriteObject("a", Writer([](IWriteDataStream&) { return true; })));
  // There is no result to check; coming back from the call is the test.
  none.Clear();
}

}  // namespace
