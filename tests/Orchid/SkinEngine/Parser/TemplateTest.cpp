/*
 * Tests templates from two sides. The first tests define and instantiate them in skin texts and
 * compare the noted events; the later ones drive the template recorder directly, store its table,
 * read it back and compare the trees and their replay. A template is recorded between Begin and
 * End with its placeholders unresolved, and these are replaced when it is instantiated.
 * Instantiating yields a pending object or, when there is no content place to wait at, null.
 */
#include "SkinParserFixture.h"

#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/SkinEngine/Parser/TemplateParser.h"

namespace skin_testing {
namespace {

using Orchid::SkinEngine::CTemplateParser;
using Orchid::SkinEngine::CTemplateRootNode;

class TemplateTest : public SkinParserFixture
{
protected:
  TemplateTest() { Note({"SKIN", "ROW", "KNOB", "TEXT", "LABEL"}); }

  // The template declares title with the default x and leaves extra undeclared, so the rows can
  // tell a default, a given parameter, a variable and a placeholder that stays as written.
  static constexpr char const* kPanel =
      "<TEMPLATE id='PANEL' title='x'><ROW><TEXT text='$title$' extra='$extra$'/><TEMPLATE_INNER_CONTENT/></ROW>"
      "</TEMPLATE>";
};

// One use of PANEL; the events leave out the surrounding SKIN, which the loop adds.
struct InstanceCase
{
  char const* what;
  char const* body;
  std::vector<std::string> events;
};

TEST_F(TemplateTest, InstancesPlayTheBodyAroundTheInstantiatingElementsChildren)
{
  // In the first row KNOB lands between TEXT and the closing of ROW, where the content place
  // stands, and $extra$ stays because nothing supplies it. In the third, the title given on the
  // element wins over the variable of the same name.
  InstanceCase const cases[] = {
      {"content place",
       "<PANEL title='Hi'><KNOB/></PANEL>",
       {"<ROW>", "<TEXT extra=$extra$ text=Hi>", "</TEXT>", "<KNOB>", "</KNOB>", "</ROW>"}},
      {"default parameter and an undeclared one",
       "<PANEL extra='e'/>",
       {"<ROW>", "<TEXT extra=e text=x>", "</TEXT>", "</ROW>"}},
      {"parameter hides a variable",
       "<VARIABLE id='title' value='var'/><PANEL title='par'/>",
       {"<ROW>", "<TEXT extra=$extra$ text=par>", "</TEXT>", "</ROW>"}},
      {"variable reaches the body",
       "<VARIABLE id='extra' value='v'/><PANEL/>",
       {"<ROW>", "<TEXT extra=v text=x>", "</TEXT>", "</ROW>"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    EXPECT_TRUE(ParseText(std::string("<SKIN>") + kPanel + c.body + "</SKIN>"));
    std::vector<std::string> expected{"<SKIN>"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    expected.push_back("</SKIN>");
    EXPECT_EQ(events, expected);
  }
}

TEST_F(TemplateTest, TemplateWithoutContentPlacePlaysAtOnceAndChildrenFollow)
{
  // With no content place the body is finished before the children are read, so KNOB follows LABEL
  // instead of being enclosed.
  EXPECT_TRUE(ParseText("<SKIN><TEMPLATE id='T'><LABEL/></TEMPLATE><T><KNOB/></T></SKIN>"));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<LABEL>", "</LABEL>", "<KNOB>", "</KNOB>", "</SKIN>"}));
}

TEST_F(TemplateTest, SecondContentPlaceIsReportedAndPlayedAsAnElement)
{
  // The content place gets noting handlers of its own, so that the second one, treated as an
  // ordinary element, becomes visible in the events. The first takes the KNOB, and the run
  // succeeds with a warning.
  Note({"TEMPLATE_INNER_CONTENT"});
  EXPECT_TRUE(ParseText("<SKIN><TEMPLATE id='T'><TEMPLATE_INNER_CONTENT/><TEMPLATE_INNER_CONTENT/></TEMPLATE>"
                        "<T><KNOB/></T></SKIN>"));
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"W: TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE"});
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<KNOB>", "</KNOB>", "<TEMPLATE_INNER_CONTENT>",
                                              "</TEMPLATE_INNER_CONTENT>", "</SKIN>"}));
}

struct DefinitionErrorCase
{
  char const* what;
  char const* text;
  char const* error;
  std::vector<std::string> events;
};

TEST_F(TemplateTest, FaultyTemplateDefinitionsAreReportedAndTheirBodiesIgnored)
{
  // Both faults fail the run, but reading goes on. In the first row one KNOB pair remains, from
  // the element after the nameless template; in the second, T still plays the LABEL of its first
  // definition.
  DefinitionErrorCase const cases[] = {
      {"missing id",
       "<TEMPLATE><KNOB/></TEMPLATE><KNOB/>",
       "E: id attribute missing in template definition.",
       {"<KNOB>", "</KNOB>"}},
      {"id used twice keeps the first",
       "<TEMPLATE id='T'><LABEL/></TEMPLATE><TEMPLATE id='T'><KNOB/></TEMPLATE><T/>",
       "E: 'T': template already defined.",
       {"<LABEL>", "</LABEL>"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    events.clear();
    log.Clear();
    EXPECT_FALSE(ParseText(std::string("<SKIN>") + c.text + "</SKIN>"));
    EXPECT_EQ(Messages(), std::vector<std::string>{c.error});
    std::vector<std::string> expected{"<SKIN>"};
    expected.insert(expected.end(), c.events.begin(), c.events.end());
    expected.push_back("</SKIN>");
    EXPECT_EQ(events, expected);
  }
}

TEST_F(TemplateTest, TemplatesNestedInABodyAreDefinedWhenTheBodyPlays)
{
  // Playing OUTER is what defines INNER, so it has to come before the use of INNER. The content
  // place belongs to the inner template: OUTER gives no events of its own, and KNOB appears where
  // INNER puts it.
  EXPECT_TRUE(ParseText("<SKIN><TEMPLATE id='OUTER'><TEMPLATE id='INNER'><LABEL/><TEMPLATE_INNER_CONTENT/></TEMPLATE>"
                        "</TEMPLATE><OUTER/><INNER><KNOB/></INNER></SKIN>"));
  EXPECT_EQ(events, (std::vector<std::string>{"<SKIN>", "<LABEL>", "</LABEL>", "<KNOB>", "</KNOB>", "</SKIN>"}));
}

// Records one template through the recorder's element interface.
void RecordPanel(CTemplateParser& recorder)
{
  Orchid::Containers::CNamedAttributes attributes;
  attributes.SetAttribute("id", "PANEL");
  attributes.SetAttribute("title", "x");
  // Begin comes first, then balanced openings and closings, then End. A failed assertion here
  // leaves this helper and not the calling test.
  ASSERT_TRUE(recorder.Begin(attributes));
  Orchid::Containers::CNamedAttributes row;
  // The placeholder is recorded as written; the value is supplied when the template is
  // instantiated.
  row.SetAttribute("width", "$w$");
  recorder.OpenElement("ROW", row);
  recorder.OpenElement("TEMPLATE_INNER_CONTENT", Orchid::Containers::CNamedAttributes());
  recorder.CloseElement("TEMPLATE_INNER_CONTENT");
  recorder.OpenElement("TEXT", Orchid::Containers::CNamedAttributes());
  recorder.CloseElement("TEXT");
  recorder.CloseElement("ROW");
  recorder.End();
}

// Writes a node and its children depth first, so two trees can be compared as text.
// DescribeAttributes puts a space before each pair, hence the space after an opening brace.
std::string DescribeTree(Orchid::SkinEngine::CTemplateNode const& node)
{
  std::string text = std::string(node.GetName()) + "{" + DescribeAttributes(node.GetAttributes());
  for (int index = 0; index < node.GetChildCount(); ++index) {
    text += " " + DescribeTree(*node.GetChild(index));
  }
  return text + "}";
}

TEST_F(TemplateTest, TemplateTableRoundTripsAndContentPlacesComeBackPlain)
{
  CTemplateParser recorder(&log, "TEMPLATE", "TEMPLATE_INNER_CONTENT");
  RecordPanel(recorder);
  Orchid::Serialization::CMemDataObject stored;
  ASSERT_TRUE(recorder.GetTemplates().SerializeTo(stored));

  CTemplateParser::CTemplatesMap read;
  ASSERT_TRUE(read.DeSerializeFrom(stored));
  // The table returns templates through an interface, and the cast gives access to the tree behind
  // it.
  auto const* original = dynamic_cast<CTemplateRootNode*>(recorder.GetTemplates().Find("PANEL"));
  auto const* copy = dynamic_cast<CTemplateRootNode*>(read.Find("PANEL"));
  ASSERT_NE(original, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(DescribeTree(*copy), DescribeTree(*original));
  // The text is also spelled out, because two trees could agree and both be wrong. The root is
  // named after the id, which is absent from its attributes, while title remains as a default.
  EXPECT_EQ(DescribeTree(*copy), "PANEL{ title=x ROW{ width=$w$ TEMPLATE_INNER_CONTENT{} TEXT{}}}");

  // The copy has no content place: the whole tree plays at once.
  CNotingHandler handler;
  Orchid::Containers::CNamedAttributes parameters;
  parameters.SetAttribute("w", "5");
  std::unique_ptr<Orchid::SkinEngine::IParsedTemplateInstance> pending(
      read.Find("PANEL")->Instantiate(parameters, handler));
  EXPECT_EQ(pending, nullptr);
  // The width shows 5 in place of $w$, and the content place reaches the handler as an ordinary
  // element.
  EXPECT_EQ(handler.events, (std::vector<std::string>{"<ROW width=5>", "<TEMPLATE_INNER_CONTENT>",
                                                      "</TEMPLATE_INNER_CONTENT>", "<TEXT>", "</TEXT>", "</ROW>"}));
}

TEST_F(TemplateTest, FailedTableReadLeavesTheTableAsItWas)
{
  CTemplateParser recorder(&log, "TEMPLATE", "TEMPLATE_INNER_CONTENT");
  RecordPanel(recorder);
  Orchid::Serialization::CMemDataObject stored;
  ASSERT_TRUE(recorder.GetTemplates().SerializeTo(stored));
  // One template was stored, but the count now promises two, so the read fails after an item that
  // is complete.
  stored.WriteInt("itemsCount", 2);  // the second item is missing

  CTemplateParser::CTemplatesMap read;
  EXPECT_FALSE(read.DeSerializeFrom(stored));
  // The complete first item must not stay behind, so the count is zero as before the read.
  EXPECT_EQ(read.GetCount(), 0);

  Orchid::Serialization::CMemDataObject negative;
  // A negative count is refused and not taken for an empty table.
  negative.WriteInt("itemsCount", -1);
  EXPECT_FALSE(read.DeSerializeFrom(negative));
}

}  // namespace
}  // namespace skin_testing
