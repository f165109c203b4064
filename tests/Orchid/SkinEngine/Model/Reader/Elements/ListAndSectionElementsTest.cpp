/*
 * Checks the elements that list, group or repeat model objects, and the MODEL section's own
 * attributes. The plain lists go through CheckRows, which reads one element per row and compares
 * the rows with the attributes the handler declares. MODEL, COLLECTION and FOREACH need root
 * attributes, ready objects or a body, so their tests run a loop of their own: Reset, parse,
 * effect, then a comparison of the declared names. Effects are read back from the model, so each
 * row starts on a fresh one.
 */
#include "Orchid/SkinEngine/Model/SkinCollection.h"
#include "tests/Orchid/SkinEngine/Model/Reader/Elements/ModelElementTestSupport.h"
#include "tests/Orchid/SkinEngine/Model/SkinModelTestSupport.h"

#include <gmock/gmock.h>

namespace model_reader_testing {
namespace {

using namespace Orchid::SkinEngine;

// Declared ahead of the list under test. Three ids let a row name some of them and check that one
// left out is not affected.
char const* const kObjects = "<PARAM id='a'/><PARAM id='b'/><PARAM id='c'/>";

TEST_F(ModelElementTest, PersistentAndExposedListAttributes)
{
  // Both elements take the same rows, so each must split 'a;b' at the semicolon into a and b and
  // leave c alone. The trace tells which of the two failed.
  for (char const* list : {"PERSISTENT_PARAMS", "PERSISTENT_OBJECTS"}) {
    SCOPED_TRACE(list);
    CheckRows(list, {},
              {
                  {"param_ids", "a;b", [this] { return Persistent("a") && Persistent("b") && !Persistent("c"); }},
                  // Read only without param_ids.
                  {"object_ids", "c", [this] { return Persistent("c") && !Persistent("a"); }},
              },
              kObjects);
  }
  CheckRows("EXPOSED_OBJECTS", {},
            {
                {"object_ids", "a;c", [this] { return Exposed("a") && Exposed("c") && !Exposed("b"); }},
                // Only the pre-parse reads it: the names are needed, not exposed.
                {"param_ids", "b", [this] { return Has("b") && !Exposed("b"); }},
            },
            kObjects);
}

TEST_F(ModelElementTest, ListedNamesAreNeededBeforeTheMainPass)
{
  // Parse, unlike ParseAll, creates just the objects something needs. The lists stand after the
  // PARAM elements in the text, so a and b can exist only if their names were gathered before the
  // main pass reached them; c is named by no list.
  ASSERT_TRUE(Parse(std::string(kObjects) + "<PERSISTENT_PARAMS param_ids='a'/><EXPOSED_OBJECTS param_ids='b'/>"));
  EXPECT_TRUE(Has("a"));
  EXPECT_TRUE(Has("b"));
  EXPECT_FALSE(Has("c"));
}

// MODEL is the section itself: its attributes sit on the root element, and its periods apply
// to the timed objects the model already holds when it opens (here two published proxies).
TEST_F(ModelElementTest, ModelSectionAttributes)
{
  // Declared before the rows, whose lambdas hold references to both proxies.
  SkinModelTest::CTestParamTimerProxy h;
  SkinModelTest::CTestParamTimerProxy g;
  struct Row
  {
    char const* attributes;
    std::function<bool()> effect;
  };
  // In the last row the section's 70 applies to both proxies, but h_refresh_time wins for h alone,
  // so h ends at 20 and g at 70.
  Row const rows[] = {
      {" id='main'", [this] { return std::string(model->GetName()) == "main"; }},
      {" refresh_time_ms='70'", [&] { return h.GetRefreshTime() == 70 && g.GetRefreshTime() == 70; }},
      {" refresh_time_ms='70' h_refresh_time='20'",
       [&] { return h.GetRefreshTime() == 20 && g.GetRefreshTime() == 70; }},
  };
  for (Row const& row : rows) {
    Reset();
    // 50 is none of the expected periods, so a 70 or 20 read later can only come from the
    // attributes.
    h.SetRefreshTime(50);
    g.SetRefreshTime(50);
    ASSERT_TRUE(model->AddParamTimerProxy("h", &h, 1, 0));
    ASSERT_TRUE(model->AddParamTimerProxy("g", &g, 1, 0));
    ASSERT_TRUE(ParseAll("", row.attributes)) << row.attributes;
    EXPECT_TRUE(row.effect()) << row.attributes;
    model->Clear();  // before the proxies go
  }
  std::set<std::string> declared;
  for (auto const& attribute : ModelElementHandlers().GetAllAttributes(*ModelElementHandlers().Find("MODEL")))
    declared.insert(attribute.name);
  // h_refresh_time is not among the declared names: it contains the name of an object, so a fixed
  // list cannot hold it.
  EXPECT_EQ(declared, (std::set<std::string>{"id", "refresh_time_ms"}));
}

TEST_F(ModelElementTest, CollectionAttributes)
{
  // -1 keeps a missing collection apart from an empty one.
  auto count = [this](char const* id) {
    auto* collection = LookupSkinConstCollection(id, Objects());
    return collection ? collection->GetCount() : -1;
  };
  char const* const content = "<PARAM id='$item_id$.v'/>";
  // Rows other than count start from count='2'. Item ids are the collection id and a zero-based
  // index, so two items end at cols[1]; min_count lifts 2 to 4 and max_count cuts 2 to 1.
  std::vector<SAttributeRow> const rows{
      {"id", "cols", [=] { return count("cols") == 2 && Has("cols[1].v"); }},
      {"item_name", "row", [this] { return Has("rows[0].w"); }, ""},
      {"count", "3", [=] { return count("rows") == 3; }},
      {"min_count", "4", [=] { return count("rows") == 4; }},
      {"max_count", "1", [=] { return count("rows") == 1; }},
      {"persistent", "true", [this] { return Persistent("rows"); }},
      {"exposed", "true", [this] { return Exposed("rows"); }},
  };
  std::set<std::string> declared;
  for (auto const& attribute : ModelElementHandlers().GetAllAttributes(*ModelElementHandlers().Find("COLLECTION")))
    declared.insert(attribute.name);
  std::set<std::string> covered;
  for (SAttributeRow const& row : rows) {
    covered.insert(row.attribute);
    Reset();
    std::string const own = std::string(row.attribute) + "='" + row.value + "'";
    // The id row brings its own id; adding id='rows' as well would give the element the same
    // attribute twice.
    std::string const attributes = std::string(row.attribute) == "id" ? own : "id='rows' " + own;
    std::string const body = std::string(row.attribute) == "item_name" ? "<PARAM id='$row$.w'/>" : content;
    // Hides the lambda of the same name inside the loop; the rows already hold their own copies of
    // it. Empty for the count row, whose own count='3' takes its place.
    std::string const count = std::string(row.attribute) == "count" ? "" : "count='2' ";
    ASSERT_TRUE(ParseAll("<COLLECTION " + count + attributes + ">" + body + "</COLLECTION>")) << own;
    EXPECT_TRUE(row.effect()) << own;
  }
  // Equal sets fail both ways: on a declared attribute without a row, and on a row for an
  // undeclared attribute.
  EXPECT_EQ(declared, covered);
}

TEST_F(ModelElementTest, ForEachAttributes)
{
  std::string const sources = "<COLLECTION id='a' count='2'/><COLLECTION id='b' count='3'/>";
  auto count = [this](char const* id) {
    auto* collection = LookupSkinConstCollection(id, Objects());
    return collection ? collection->GetCount() : -1;
  };
  struct Row
  {
    char const* attributes;
    char const* content;
    std::function<bool()> effect;
  };
  // Source b has 3 items and a has 2. Naming b first shows that the shortest source decides, not
  // the first: min(3, 2) = 2.
  Row const rows[] = {
      {"collection_id='b' id='each'", "", [=] { return count("each") == 3; }},
      // Items go in step: as many as the shortest source has.
      {"collection_id='b;a' id='each'", "", [=] { return count("each") == 2; }},
      {"collection_id='b' id='each' item_name='it'", "<PARAM id='$it$.p'/>", [this] { return Has("each[2].p"); }},
  };
  for (Row const& row : rows) {
    Reset();
    ASSERT_TRUE(ParseAll(sources + "<FOREACH " + row.attributes + ">" + row.content + "</FOREACH>")) << row.attributes;
    EXPECT_TRUE(row.effect()) << row.attributes;
  }
  std::set<std::string> declared;
  for (auto const& attribute : ModelElementHandlers().GetAllAttributes(*ModelElementHandlers().Find("FOREACH")))
    declared.insert(attribute.name);
  EXPECT_EQ(declared, (std::set<std::string>{"collection_id", "id", "item_name"}));
}

}  // namespace
}  // namespace model_reader_testing
