/*
 * Exercises the helpers that turn attribute text into numbers, colours, file paths and collected
 * names. The plain tests walk tables of inputs and call the readers directly, with defaults picked
 * so that a fallback shows in the result. The path searches need a parser with a root folder, so
 * SearchIn installs a KNOB handler, parses a one-element skin and carries the handler's answer out
 * through a string. Tests that depend on existing files write them before the search and clear the
 * parser's string tables when the set of files changes.
 */
#include "SkinParserFixture.h"

#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/Parser/PathAttributeSearch.h"
#include "Orchid/SkinEngine/Parser/ReferenceCollectors.h"
#include "Orchid/SkinEngine/Parser/XMLNamedAttributes.h"

#include <cstdio>
#include <cmath>
#include <memory>

namespace skin_testing {
namespace {

using Orchid::Containers::CNamedAttributes;
using Orchid::Graphics::CRGBColor;
using namespace Orchid::SkinEngine;

struct IntCase
{
  char const* value;  // null: absent
  int expected;
};

// The default -7 is a value that none of the texts spells, so a result of -7 proves the fallback.
// Text after the digits is ignored, as in "12px", while text with no leading number gives the
// default. Numbers outside the int range stop at its nearest end instead of wrapping.
TEST(AttributeReadersTest, IntegersReadTheLeadingNumberOrGiveTheDefault)
{
  IntCase const cases[] = {{"12px", 12},
                           {"px", -7},
                           {nullptr, -7},
                           {"", -7},
                           {" -3", -3},
                           {"+8", 8},
                           {"99999999999", 2147483647},
                           {"-99999999999", -2147483647 - 1}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.value != nullptr ? c.value : "(absent)");
    CNamedAttributes attributes;
    // Null leaves the attribute out altogether, while "" stores an empty one; the table expects
    // the default for both.
    if (c.value != nullptr) {
      attributes.SetAttribute("n", c.value);
    }
    EXPECT_EQ(ReadIntAttribute(attributes, "n", -7), c.expected);
  }
}

struct DoubleCase
{
  char const* value;
  double expected;
};

// "2,5" must stop at the comma and give 2.0; a reader that followed a comma-decimal locale would
// give 2.5. The exponent in "-1e3x" counts and the x ends the number. All expected values are
// exact in binary, so float and double can be compared without a tolerance.
TEST(AttributeReadersTest, RealsReadWithAPointWhateverTheLocale)
{
  DoubleCase const cases[] = {{"1.5", 1.5}, {"2,5", 2.0}, {"-1e3x", -1000.0}, {"x", 0.25}, {".5", 0.5}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.value);
    CNamedAttributes attributes;
    attributes.SetAttribute("v", c.value);
    EXPECT_EQ(ReadDoubleAttribute(attributes, "v", 0.25), c.expected);
    EXPECT_EQ(ReadFloatAttribute(attributes, "v", 0.25f), static_cast<float>(c.expected));
  }
  EXPECT_EQ(ReadDoubleAttribute(CNamedAttributes(), "v", 0.25), 0.25);
}

// The comparison is case sensitive, and an absent attribute equals no given text, so "off" is
// false here.
TEST(AttributeReadersTest, AttributeEqualsComparesExactly)
{
  CNamedAttributes attributes;
  attributes.SetAttribute("on", "true");
  EXPECT_TRUE(AttributeEquals(attributes, "on", "true"));
  EXPECT_FALSE(AttributeEquals(attributes, "on", "True"));
  EXPECT_FALSE(AttributeEquals(attributes, "off", "true"));
}

struct ColorCase
{
  char const* text;
  CRGBColor expected;
};

// The hash may stand anywhere in the text, as in "x#0000ff". With eight digits the leading two are
// dropped: "#80FF0000" gives 255, 0, 0. Text without a hash, or null, returns the colour passed
// in, but a lone "#" counts as the number zero and gives black.
TEST(AttributeReadersTest, ColoursReadTheHexNumberAfterTheHash)
{
  ColorCase const cases[] = {{"#FF8000", {255, 128, 0}}, {"#80FF0000", {255, 0, 0}}, {"red", {1, 2, 3}},
                             {"#", {0, 0, 0}},           {nullptr, {1, 2, 3}},       {"x#0000ff", {0, 0, 255}}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
    CRGBColor color(1, 2, 3);
    EXPECT_EQ(ParseColor(c.text, color), c.expected);
  }
}

struct JoinCase
{
  char const* folder;
  char const* name;
  char const* joined;      // JoinPath
  char const* skinJoined;  // JoinSkinPath
};

// Both joins add a missing slash, turn backslashes into slashes and keep an absolute name under a
// non-empty folder. Only JoinSkinPath resolves dots, and only within the name: in
// "a/../../../shared.png" the first ".." cancels "a" and the other two stay, giving
// "/skin/../../shared.png". The folder's own part is never eaten.
TEST(AttributeReadersTest, PathsJoinToTheFolderAndSkinPathsResolveDots)
{
  JoinCase const cases[] = {
      {"/skin", "img.png", "/skin/img.png", "/skin/img.png"},
      {"/skin/", "img.png", "/skin/img.png", "/skin/img.png"},
      {"", "img.png", "img.png", "img.png"},
      {"/skin/", "parts\\knob.png", "/skin/parts/knob.png", "/skin/parts/knob.png"},
      {"/skin/", "a/../b/./c.png", "/skin/a/../b/./c.png", "/skin/b/c.png"},
      {"/skin/", "../shared/knob.png", "/skin/../shared/knob.png", "/skin/../shared/knob.png"},
      {"/skin/", "a/../../../shared.png", "/skin/a/../../../shared.png", "/skin/../../shared.png"},
      {"/skin/", "/etc/passwd", "/skin/etc/passwd", "/skin/etc/passwd"},
      {"", "/etc/passwd", "/etc/passwd", "/etc/passwd"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(std::string(c.folder) + " + " + c.name);
    // Both joins return a new array that the caller owns, hence the array form of unique_ptr.
    std::unique_ptr<char[]> joined(JoinPath(c.folder, c.name));
    EXPECT_STREQ(joined.get(), c.joined);
    std::unique_ptr<char[]> skinJoined(JoinSkinPath(c.folder, c.name));
    EXPECT_STREQ(skinJoined.get(), c.skinJoined);
  }
}

TEST(AttributeReadersTest, XMLAttributesAreStoredAsUTF8AndTheLaterValueWins)
{
  CXMLNamedAttributes attributes;
  attributes.AddAttribute(u"name", u"\u00e9t\u00e9 \U0001F600");
  attributes.AddAttribute(u"lone", u"a\xD800z");
  attributes.AddAttribute(u"name", u"second");
  attributes.AddAttribute(nullptr, u"ignored");
  EXPECT_STREQ(attributes.GetAttribute("name"), "second");
  EXPECT_STREQ(attributes.GetAttribute("lone"), "a\xEF\xBF\xBDz");
  EXPECT_EQ(attributes.GetCount(), 2);
  attributes.AddAttribute(u"text", u"\u00e9t\u00e9 \U0001F600");
  EXPECT_STREQ(attributes.GetAttribute("text"), "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80");
}

// The searches run inside a parse run, so that the parser's root folder is the skin's folder.
class PathSearchTest : public SkinParserFixture
{
protected:
  // Runs the search from inside a KNOB handler and answers its result relative to the folder.
  template <class Search>
  std::string SearchIn(std::string const& element, Search search)
  {
    // The handler writes into a string local to this SearchIn call, so every call must install a
    // new handler before it parses.
    struct CSearch : CSkinParser::OpenCommand
    {
      CSearch(CSkinParser& p, Search s, std::string& out) : parser(p), run(s), result(out) {}
      bool Execute(IConstNamedAttributes const& attributes) override
      {
        std::unique_ptr<char[]> found(run(parser, attributes));
        // A null result becomes "(none)", which stays distinct from the "(not run)" that remains
        // if the handler was never reached.
        result = found == nullptr ? "(none)" : found.get();
        return true;
      }
      CSkinParser& parser;
      Search run;
      std::string& result;
    };
    std::string result = "(not run)";
    parser.SetElementHandler("KNOB", new CSearch(parser, search, result));
    EXPECT_TRUE(ParseText(element));
    // Only the leading folder path is cut off. A name such as "../knob.png" is joined without
    // being collapsed, so it also starts with the prefix and comes back as "../knob.png".
    std::string const prefix = folder.Path() + "/";
    if (result.rfind(prefix, 0) == 0) {
      result = result.substr(prefix.size());
    }
    return result;
  }
};

struct VariantCase
{
  char const* what;
  std::vector<std::string> files;
  char const* element;
  char const* expected;
};

// The first string names the attribute and the others are suffixes, tried from longest combination
// to none. An attribute carrying all suffixes wins without its file existing. Otherwise suffixes
// missing from the attribute's name go into the file name before the extension:
// image_mouse='hover.png' leaves "_down" over and finds hover_down.png.
TEST_F(PathSearchTest, VariantSearchPrefersTheMostSpecificExistingFile)
{
  VariantCase const cases[] = {
      {"exact attribute, no existence test",
       {},
       "<KNOB image='knob.png' image_mouse_down='pressed.png'/>",
       "pressed.png"},
      {"both suffixes",
       {"knob_mouse_down.png", "knob_mouse.png", "knob.png"},
       "<KNOB image='knob.png'/>",
       "knob_mouse_down.png"},
      {"first suffix", {"knob_mouse.png", "knob.png"}, "<KNOB image='knob.png'/>", "knob_mouse.png"},
      {"base file", {"knob.png"}, "<KNOB image='knob.png'/>", "knob.png"},
      {"nothing exists", {}, "<KNOB image='knob.png'/>", "(none)"},
      {"partial attribute", {"hover_down.png"}, "<KNOB image='knob.png' image_mouse='hover.png'/>", "hover_down.png"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    for (auto const& file : c.files) {
      Write(file, "x");
    }
    // The same names are looked up in each case while different files exist, so the parser's
    // tables are emptied before searching.
    parser.ClearStringTables();
    std::string const found = SearchIn(c.element, [](CSkinParser& p, IConstNamedAttributes const& a) {
      return FindAttributeVariant(p, a, {"image", "_mouse", "_down"});
    });
    EXPECT_EQ(found, c.expected);
    // Files left behind would win in a later case; "first suffix", for instance, relies on
    // knob_mouse_down.png being gone.
    for (auto const& file : c.files) {
      std::remove(PathOf(file).c_str());
    }
  }
}

// The second list holds alternatives for the file name. knob_on.png does not exist, so
// knob_off.png is found; once that is removed the answer is none, although knob.png is still
// there. An attribute named with every part, image_big_on_off, is taken as it stands, with no
// x.png on disk.
TEST_F(PathSearchTest, VariantSearchWithSuffixesNeverFallsBackToTheBareName)
{
  Write("knob.png", "x");
  Write("knob_off.png", "x");
  auto const search = [](CSkinParser& p, IConstNamedAttributes const& a) {
    return FindPathAttributeVariant(p, a, {"image", "_big"}, {"_on", "_off"});
  };
  EXPECT_EQ(SearchIn("<KNOB image='knob.png'/>", search), "knob_off.png");
  EXPECT_EQ(SearchIn("<KNOB image_big_on_off='x.png' image='knob.png'/>", search), "x.png");
  std::remove(PathOf("knob_off.png").c_str());
  parser.ClearStringTables();
  EXPECT_EQ(SearchIn("<KNOB image='knob.png'/>", search), "(none)");
}

// None of these files is written, so the lookup only resolves the name and does not test for
// existence. An absent attribute gives null.
TEST_F(PathSearchTest, PathAttributesMayNameFilesBesideTheSkinFolder)
{
  auto const search = [](CSkinParser& p, IConstNamedAttributes const& a) { return p.GetPathAttribute(a, "image"); };
  EXPECT_EQ(SearchIn("<KNOB image='img/knob.png'/>", search), "img/knob.png");
  EXPECT_EQ(SearchIn("<KNOB image='../knob.png'/>", search), "../knob.png");
  EXPECT_EQ(SearchIn("<KNOB/>", search), "(none)");
}

}  // namespace
}  // namespace skin_testing

namespace skin_testing {
namespace {

// The receiving end of the collectors: the template needs only AddExposedName from it, and the
// vector keeps the order of the calls.
struct CNames
{
  void AddExposedName(char const* name) { names.push_back(name); }
  std::vector<std::string> names;
};

// One ACTION can yield two names, action_id before action, and an ACTION with neither yields
// nothing. PARAM passes on its param_id but not its curve_id, which the value 'ignored' would
// reveal in the list.
TEST_F(PathSearchTest, ReferenceCollectorsPassThePresentIdentifiersOn)
{
  CNames collected;
  Orchid::SkinEngine::TSkinReferenceCollectors<CNames> collectors(collected);
  typedef Orchid::SkinEngine::TSkinReferenceCollectors<CNames> C;
  parser.RegisterElementHandler("SURFACE", &collectors, &C::CollectSurfaceReference);
  parser.RegisterElementHandler("ACTION", &collectors, &C::CollectActionReference);
  parser.RegisterElementHandler("STRING", &collectors, &C::CollectStringReference);
  parser.RegisterElementHandler("CURVE", &collectors, &C::CollectCurveReference);
  parser.RegisterElementHandler("INFO", &collectors, &C::CollectParamInfoReference);
  parser.RegisterElementHandler("PARAM", &collectors, &C::CollectParamReference);
  parser.RegisterElementCloseHandler("TOOLTIP", &collectors, &C::IgnoreClose);
  EXPECT_TRUE(ParseText("<SKIN><SURFACE surface_id='s'/><ACTION action_id='a1' action='a2'/><ACTION/>"
                        "<STRING string_id='t'/><CURVE curve_id='c'/><INFO param_info_id='i'/>"
                        "<PARAM param_id='p' curve_id='ignored'/><TOOLTIP/></SKIN>"));
  EXPECT_EQ(collected.names, (std::vector<std::string>{"s", "a1", "a2", "t", "c", "i", "p"}));
}

}  // namespace
}  // namespace skin_testing
