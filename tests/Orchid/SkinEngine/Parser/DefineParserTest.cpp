/*
 * Covers named element definitions, first on a CDefineParser used alone and then through whole
 * skins. A definition supplies a base type and default attributes; applying it fills the gaps in
 * an element and answers the type to continue with. The direct tests share the fixture's log, so
 * that messages can be compared along with the stored result. The skin tests record only the base
 * elements' events, which shows what each defined name finally turned into.
 */
#include "SkinParserFixture.h"

#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/SkinEngine/Parser/DefineParser.h"

namespace skin_testing {
namespace {

using Orchid::Containers::CNamedAttributes;
using Orchid::SkinEngine::CDefineParser;

// Builds an attribute set inline, so that definitions and elements can be written as one
// expression.
CNamedAttributes Attributes(std::vector<std::pair<char const*, char const*>> const& pairs)
{
  CNamedAttributes attributes;
  for (auto const& pair : pairs) {
    attributes.SetAttribute(pair.first, pair.second);
  }
  return attributes;
}

class DefineParserTest : public SkinParserFixture
{
protected:
  // The log belongs to the fixture base, which is constructed first; Messages() therefore reads
  // what this parser reports.
  DefineParserTest() : defines(&log) {}
  CDefineParser defines;
};

// The element's own size of 20 survives the definition's 40, while color and base_type are filled
// in. An unknown name answers null, leaves the element alone and is not reported, so a caller can
// try any element name.
TEST_F(DefineParserTest, ApplyingAddsOnlyMissingAttributesAndAnswersTheBaseType)
{
  defines.Define("BIG", Attributes({{"base_type", "KNOB"}, {"size", "40"}, {"color", "#FF0000"}}));
  CNamedAttributes element = Attributes({{"size", "20"}});
  EXPECT_STREQ(defines.ApplyDefinition("BIG", element), "KNOB");
  EXPECT_EQ(DescribeAttributes(element), " base_type=KNOB color=#FF0000 size=20");
  EXPECT_STREQ(defines.GetBaseType("BIG"), "KNOB");

  CNamedAttributes untouched = Attributes({{"size", "20"}});
  EXPECT_EQ(defines.ApplyDefinition("SMALL", untouched), nullptr);
  EXPECT_EQ(defines.GetBaseType("SMALL"), nullptr);
  EXPECT_EQ(DescribeAttributes(untouched), " size=20");
  EXPECT_TRUE(Messages().empty());
}

struct RedefinitionCase
{
  char const* what;
  CNamedAttributes second;
  std::vector<std::string> messages;
  char const* baseAfter;
};

// A faulty second definition still displaces the first: the error comes first, then the override
// warning, and afterwards BIG has no base type at all instead of falling back to KNOB.
TEST_F(DefineParserTest, RedefinitionReplacesOrRefusesWithTheGivenMessages)
{
  RedefinitionCase const cases[] = {
      {"valid second definition",
       Attributes({{"base_type", "SLIDER"}}),
       {"W: BIG: this element has already been defined. The new definition overrides the previous one."},
       "SLIDER"},
      {"second without base_type",
       Attributes({{"size", "1"}}),
       {"E: BIG: invalid definition, the mandatory 'base_type' attribute is not defined",
        "W: BIG: this element has already been defined. The new definition overrides the previous one."},
       nullptr},
      {"second naming itself",
       Attributes({{"base_type", "BIG"}}),
       {"E: BIG: base_type cannot be the same as the defined element name.",
        "W: BIG: this element has already been defined. The new definition overrides the previous one."},
       nullptr},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    // Both are cleared so that each case starts with exactly one valid definition and no earlier
    // messages.
    log.Clear();
    defines.Clear();
    defines.Define("BIG", Attributes({{"base_type", "KNOB"}}));
    defines.Define("BIG", c.second);
    EXPECT_EQ(Messages(), c.messages);
    if (c.baseAfter == nullptr) {
      EXPECT_EQ(defines.GetBaseType("BIG"), nullptr);
    } else {
      EXPECT_STREQ(defines.GetBaseType("BIG"), c.baseAfter);
    }
  }
}

// Reading is all or nothing. An empty table still writes its count, and the -1 beforehand proves
// that the 0 was really read.
TEST_F(DefineParserTest, TableRoundTripsAndAFailedReadChangesNothing)
{
  Orchid::Serialization::CMemDataObject empty;
  ASSERT_TRUE(defines.SerializeTo(empty));
  int count = -1;
  EXPECT_TRUE(empty.ReadInt("itemsCount", count));
  EXPECT_EQ(count, 0);
  EXPECT_FALSE(empty.HasEntry("item0"));

  defines.Define("BIG", Attributes({{"base_type", "KNOB"}, {"size", "40"}}));
  defines.Define("WIDE", Attributes({{"base_type", "ROW"}}));
  Orchid::Serialization::CMemDataObject stored;
  ASSERT_TRUE(defines.SerializeTo(stored));

  CDefineParser read(nullptr);
  ASSERT_TRUE(read.DeSerializeFrom(stored));
  EXPECT_EQ(read.GetCount(), 2);
  CNamedAttributes element;
  EXPECT_STREQ(read.ApplyDefinition("BIG", element), "KNOB");
  EXPECT_EQ(DescribeAttributes(element), " base_type=KNOB size=40");
  EXPECT_STREQ(read.GetBaseType("WIDE"), "ROW");

  // The count now promises three items while two are stored, so the read fails at the third; the
  // definition of KEEP must survive and neither stored item may slip in.
  stored.WriteInt("itemsCount", 3);
  CDefineParser partial(nullptr);
  partial.Define("KEEP", Attributes({{"base_type", "TEXT"}}));
  EXPECT_FALSE(partial.DeSerializeFrom(stored));
  EXPECT_EQ(partial.GetCount(), 1);
  EXPECT_STREQ(partial.GetBaseType("KEEP"), "TEXT");
}

class DefinitionsInSkinTest : public SkinParserFixture
{
protected:
  // BIG and HUGE are not noted, so they appear in the events only as the element they resolve to.
  DefinitionsInSkinTest() { Note({"SKIN", "KNOB", "ROW"}); }
};

// HUGE is applied before BIG, so its size of 80 is already set when BIG offers 40, and base_type
// stays BIG for the same reason. The red colour comes from BIG unless the element brings its own,
// as the second HUGE does with blue.
TEST_F(DefinitionsInSkinTest, ChainOfDefinitionsMergesDefaultsNearerFirstAndClosesUnderTheBase)
{
  EXPECT_TRUE(ParseText("<SKIN><DEFINE><BIG base_type='KNOB' size='40' color='red'/>"
                        "<HUGE base_type='BIG' size='80'/></DEFINE>"
                        "<HUGE id='h'/><HUGE color='blue'/></SKIN>"));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<KNOB base_type=BIG color=red id=h size=80>", "</KNOB>",
                                              "<KNOB base_type=BIG color=blue size=80>", "</KNOB>", "</SKIN>"}));
}

// Inside UNDEFINE the element's name alone selects the definition. The later BIG is then skipped
// with a warning, and the parse still succeeds.
TEST_F(DefinitionsInSkinTest, UndefineRemovesADefinition)
{
  EXPECT_TRUE(ParseText("<SKIN><DEFINE><BIG base_type='KNOB'/></DEFINE><BIG/>"
                        "<UNDEFINE><BIG/></UNDEFINE><BIG/></SKIN>"));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<KNOB base_type=KNOB>", "</KNOB>", "</SKIN>"}));
  EXPECT_TRUE(HasMessage("W: main.xml, line 1: Skipping 'BIG': unknown tag"));
}

// $s$ is replaced while the definition is being stored, so BIG keeps 12 even though s is 99 by the
// time it is used.
TEST_F(DefinitionsInSkinTest, DefinitionsTakeVariablesWhenDefined)
{
  EXPECT_TRUE(ParseText("<SKIN><VARIABLE id='s' value='12'/><DEFINE><BIG base_type='KNOB' size='$s$'/></DEFINE>"
                        "<VARIABLE id='s' value='99' override='true'/><BIG/></SKIN>"));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<KNOB base_type=KNOB size=12>", "</KNOB>", "</SKIN>"}));
}

// A leads to B and B back to A. The parse answers false with a single error, yet it runs on to the
// end: the KNOB inside A is still played and SKIN is closed.
TEST_F(DefinitionsInSkinTest, BaseTypeLoopIsRefusedNamingTheElement)
{
  EXPECT_FALSE(ParseText("<SKIN><DEFINE><A base_type='B'/><B base_type='A'/></DEFINE><A><KNOB/></A></SKIN>"));
  EXPECT_EQ(Messages(), std::vector<std::string>{
                            "E: main.xml, line 1: A: the base_type chain of this element's definition leads back "
                            "to itself"});
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<KNOB>", "</KNOB>", "</SKIN>"}));
}

}  // namespace
}  // namespace skin_testing
