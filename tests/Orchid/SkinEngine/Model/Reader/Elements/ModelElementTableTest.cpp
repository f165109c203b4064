// The table of MODEL element handlers: its names and order, base chains, replacement of a name
// registered twice, and what each pass registers with the parser.
#include "Orchid/SkinEngine/Model/Reader/Elements/ModelElementTable.h"
#include "tests/Orchid/SkinEngine/Model/Reader/ModelReaderFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace {

using namespace Orchid::SkinEngine;

// Collects the names in table order, so that one matcher can check both order and count.
std::vector<std::string> Names(CModelElementTable const& table)
{
  std::vector<std::string> names;
  for (std::size_t i = 0; i < table.GetCount(); ++i)
    names.push_back(table.Get(i).GetName());
  return names;
}

// ElementsAre wants exactly this sequence, so an added, lost or moved handler fails here and the
// list must be changed with the table.
TEST(ModelElementTable, HoldsTheLanguageOnceInRegistrationOrder)
{
  EXPECT_THAT(Names(ModelElementHandlers()),
              ::testing::ElementsAre("MODEL", "PARAM_LINK", "PARAM_TO_STRING_LINK", "PARAM_MULTI_LINK",
                                     "PARAM_CONNECTION", "CURVE_LINK", "CURVE_MULTI_LINK", "STRING_LINK",
                                     "STRING_MULTI_LINK", "PARAM_ANIMATED_LINK", "PARAM", "FORMULA_PARAM",
                                     "PARAM_ANIMATOR", "CURVE", "FORMULA_CURVE", "CURVE_FROM_PARAM_OVER_TIME",
                                     "CURVE_VALUE_PARAM", "FORMULA_SURFACE", "SURFACE_FROM_CURVE_OVER_TIME",
                                     "SURFACE_VALUE_PARAM", "STRING", "FUNCTION_INVOKE_ACTION", "PERSISTENT_PARAMS",
                                     "PERSISTENT_OBJECTS", "EXPOSED_OBJECTS", "COLLECTION", "FOREACH"));
}

// A suite with a name of its own, because googletest does not allow TEST and TEST_F in one suite
// and ModelElementTable is used with plain TEST.
class ModelElementTableTest : public model_reader_testing::ModelReaderTest
{};

TEST_F(ModelElementTableTest, PassesRegisterTheStepsTheirHandlersTake)
{
  CSkinParser& parser = *this->parser;
  // The same parser serves both halves of the test, so it is emptied before each registration; a
  // handler left from the pre-parse could otherwise satisfy the main-pass checks.
  parser.ClearElementHandlers();
  ModelElementHandlers().RegisterInto(parser, *factory, EReadPass::kPreParse);
  EXPECT_FALSE(parser.HasElementHandler("MODEL")) << "the pre-parse skips the section element";
  for (char const* name : {"PARAM", "PARAM_LINK", "COLLECTION", "EXPOSED_OBJECTS", "FUNCTION_INVOKE_ACTION"})
    EXPECT_TRUE(parser.HasElementHandler(name)) << name;

  parser.ClearElementHandlers();
  ModelElementHandlers().RegisterInto(parser, *factory, EReadPass::kMain);
  for (std::size_t i = 0; i < ModelElementHandlers().GetCount(); ++i)
    EXPECT_TRUE(parser.HasElementHandler(ModelElementHandlers().Get(i).GetName()))
        << ModelElementHandlers().Get(i).GetName();
  EXPECT_FALSE(parser.HasElementHandler("KNOB"));
}

// A handler with a chosen name, base and attribute, for the table's own behaviour.
class CNamedHandler : public TElementHandler<CSkinModelFactory>
{
public:
  // Keeps the pointers without copying the texts, so these must outlive the handler; the tests
  // pass string literals.
  CNamedHandler(char const* name, char const* base, char const* attribute, int tag)
      : m_name(name), m_base(base), m_attribute(attribute), tag(tag)
  {
  }
  char const* GetName() const override { return m_name; }
  char const* GetBaseName() const override { return m_base; }
  std::vector<SElementAttribute> GetAttributes() const override
  {
    // Counts the calls, so a test can tell whether the table asked again or used a list it had
    // kept. The counter is mutable because this method is const.
    ++asked;
    return {{m_attribute, EAttributeKind::kText}};
  }
  unsigned GetSteps() const override { return kOpenStep; }

private:
  char const* m_name;
  char const* m_base;
  char const* m_attribute;

public:
  int tag;
  mutable int asked = 0;
};

// The name must be registered: Find gives null for an unknown one, and the result is dereferenced
// here.
std::vector<std::string> AttributeNames(CModelElementTable const& table, char const* name)
{
  std::vector<std::string> names;
  for (SElementAttribute const& attribute : table.GetAllAttributes(*table.Find(name)))
    names.push_back(attribute.name);
  return names;
}

// Bases are found by name: C to B to A yields a, b, c, the furthest base first. LOOP1 names LOOP2,
// which names LOOP1 again, so the walk ends there with l2, l1. LOOP2 is added after LOOP1, so a
// base may be registered later than the handler that names it. The unknown base of ORPHAN just
// ends its chain.
TEST(ModelElementTable, BaseChainsGiveTheBasesAttributesFirstAndStopAtALoop)
{
  CModelElementTable table;
  table.Add<CNamedHandler>("A", nullptr, "a", 0);
  table.Add<CNamedHandler>("B", "A", "b", 0);
  table.Add<CNamedHandler>("C", "B", "c", 0);
  table.Add<CNamedHandler>("LOOP1", "LOOP2", "l1", 0);
  table.Add<CNamedHandler>("LOOP2", "LOOP1", "l2", 0);
  table.Add<CNamedHandler>("ORPHAN", "MISSING", "o", 0);
  EXPECT_THAT(AttributeNames(table, "C"), ::testing::ElementsAre("a", "b", "c"));
  EXPECT_THAT(AttributeNames(table, "LOOP1"), ::testing::ElementsAre("l2", "l1"));
  EXPECT_THAT(AttributeNames(table, "ORPHAN"), ::testing::ElementsAre("o"));

  EXPECT_THAT(AttributeNames(ModelElementHandlers(), "FORMULA_PARAM").front(), "id");
  EXPECT_THAT(AttributeNames(ModelElementHandlers(), "FORMULA_PARAM").back(), "formula");
}

// The second A takes index 0 from the first: the count stays 2 instead of growing to 3, and tag 2
// shows which of the two is held.
TEST(ModelElementTable, ALaterRegistrationReplacesTheEarlierInItsPlace)
{
  CModelElementTable table;
  table.Add<CNamedHandler>("A", nullptr, "a", 1);
  table.Add<CNamedHandler>("B", nullptr, "b", 1);
  table.Add<CNamedHandler>("A", nullptr, "a2", 2);
  ASSERT_EQ(table.GetCount(), 2u);
  EXPECT_STREQ(table.Get(0).GetName(), "A");
  // The cast holds because this test adds no other handler type.
  EXPECT_EQ(static_cast<CNamedHandler const&>(table.Get(0)).tag, 2);
  EXPECT_EQ(table.Find("C"), nullptr);
  // A null name is answered like an unknown one.
  EXPECT_EQ(table.Find(nullptr), nullptr);
}

// The attributes a main pass reports as unread follow the handler's chain: listed once for the
// registrations of an unchanged table, again after a handler joins it.
TEST_F(ModelElementTableTest, UnreadAttributesFollowTheChainAsTheTableChanges)
{
  // B names a base A that is not registered yet, so at first its chain is B alone.
  CModelElementTable table;
  table.Add<CNamedHandler>("MODEL", nullptr, "m", 0);
  table.Add<CNamedHandler>("B", "A", "b", 0);
  auto const& b = static_cast<CNamedHandler const&>(*table.Find("B"));
  std::vector<std::string> unread;
  auto note = [&unread](CSkinModelFactory&, char const* element, char const* attribute) {
    unread.push_back(std::string(element) + "." + attribute);
  };
  const std::string path = Write("<B a='1' b='2' c='3'/>");
  // Repeats a whole main pass over the same file. The handlers must be registered before
  // ParseFile, and unread is cleared so that each result belongs to one pass. EXPECT_TRUE is used
  // because ASSERT_TRUE does not compile in a lambda that returns a value.
  auto read = [&] {
    unread.clear();
    parser->ClearElementHandlers();
    parser->SetRootElementName("MODEL");
    table.RegisterInto(*parser, *factory, EReadPass::kMain, note);
    EXPECT_TRUE(parser->ParseFile(path.c_str()));
    return unread;
  };
  // B reads b alone, so a and c are left over.
  EXPECT_THAT(read(), ::testing::UnorderedElementsAre("B.a", "B.c"));
  // Taken after the first pass, which had to list the chain; the second pass must not raise it.
  const int asked = b.asked;
  EXPECT_THAT(read(), ::testing::UnorderedElementsAre("B.a", "B.c"));
  EXPECT_EQ(b.asked, asked) << "an unchanged table lists a chain once";

  // With A registered the chain reads a and b, which leaves c.
  table.Add<CNamedHandler>("A", nullptr, "a", 0);
  EXPECT_THAT(read(), ::testing::ElementsAre("B.c"));
  // Replacing A must also drop the list kept for B's chain: it now reads c and b, which leaves a.
  table.Add<CNamedHandler>("A", nullptr, "c", 0);
  EXPECT_THAT(read(), ::testing::ElementsAre("B.a"));

  // A table moved into another keeps its handlers and their lists.
  CModelElementTable moved(std::move(table));
  // Moved back because read refers to table; the last pass thus follows both a move construction
  // and a move assignment.
  table = std::move(moved);
  EXPECT_THAT(read(), ::testing::ElementsAre("B.a"));
}

}  // namespace
