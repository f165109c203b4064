/*
 * Loads COLLECTION and FOREACH elements from XML and checks the models they produce. The body
 * inside such an element is built once per item, with variables such as $item_id$ replaced by that
 * item's name, and an item's objects leave the model when the count falls. A count can be changed
 * through the collection interface or through the published '.count' parameter, and either way
 * dependent collections follow. The fixture adds a lookup by identifier to the one used for the
 * model reader.
 */
#include "Orchid/SkinEngine/Model/SkinCollection.h"
#include "Orchid/SkinEngine/Model/SkinModelCollectionItemFactory.h"
#include "tests/Orchid/SkinEngine/Model/Reader/ModelReaderFixture.h"

using namespace Orchid;
using namespace Orchid::SkinEngine;
using model_reader_testing::ModelReaderTest;

namespace {

class CollectionElementsTest : public ModelReaderTest
{
protected:
  // Asks for the read-only interface, which both element kinds provide; tests that change a count
  // ask for ICollection instead.
  DataModel::IConstCollection* Collection(char const* id)
  {
    return GetSkinInterface<DataModel::IConstCollection>(Objects()->FindObject(id));
  }
};

TEST_F(CollectionElementsTest, TheInitialCountIsRaisedToTheMinimumThenLoweredToTheMaximum)
{
  struct Case
  {
    char const* attributes;
    int count;
  };
  // The minimum is applied first and the maximum last, so the maximum wins when they conflict: 1
  // is raised to 10 and then lowered to 5. A count that is not a number starts as 0, which a
  // minimum of 3 lifts to 3.
  const Case cases[] = {
      {"count='12' min_count='0' max_count='8'", 8}, {"count='many'", 0}, {"count='many' min_count='3'", 3},
      {"count='1' min_count='10' max_count='5'", 5}, {"count='4'", 4},
  };
  for (Case const& test : cases) {
    SCOPED_TRACE(test.attributes);
    Reset();
    ASSERT_TRUE(ParseAll(std::string("<COLLECTION id='rows' ") + test.attributes + "/>"));
    ASSERT_NE(nullptr, Collection("rows"));
    EXPECT_EQ(test.count, Collection("rows")->GetCount());
  }
}

TEST_F(CollectionElementsTest, ItemsBuildTheirObjectsUnderTheirOwnNames)
{
  ASSERT_TRUE(ParseAll("<COLLECTION id='rows' count='2'><PARAM id='$item_id$.gain' default='0.5'/></COLLECTION>"))
      << testing::PrintToString(Errors());
  EXPECT_TRUE(Has("rows[0].gain"));
  EXPECT_TRUE(Has("rows[1].gain"));
  EXPECT_FALSE(Has("rows[2].gain"));

  // Lowering the count through the collection removes the last item's objects from the model.
  auto* rows = GetSkinInterface<DataModel::ICollection>(Objects()->FindObject("rows"));
  ASSERT_NE(nullptr, rows);
  rows->SetCount(1);
  EXPECT_TRUE(Has("rows[0].gain"));
  EXPECT_FALSE(Has("rows[1].gain"));
}

TEST_F(CollectionElementsTest, ForEachFollowsItsCollectionsAndNamesTheirItems)
{
  ASSERT_TRUE(
      ParseAll("<COLLECTION id='a' count='4'/><COLLECTION id='b' count='2'/>"
               "<FOREACH id='each' collection_id='a;b'><STRING id='$item_id$' default='$b_item_id$'/></FOREACH>"))
      << testing::PrintToString(Errors());
  ASSERT_NE(nullptr, Collection("each"));
  // The smaller source decides: 4 and 2 give two items, and each[2] is never built.
  EXPECT_EQ(2, Collection("each")->GetCount());
  ASSERT_NE(nullptr, ConstString("each[1]"));
  // The default text was itself a variable, replaced by the name of the matching item in 'b'.
  EXPECT_STREQ("b[1]", ConstString("each[1]")->GetValue());
  EXPECT_FALSE(Has("each[2]"));
}

TEST_F(CollectionElementsTest, PublishedCountsFollowAndSetTheCollections)
{
  ASSERT_TRUE(ParseAll("<COLLECTION id='rows' count='2' max_count='5'><PARAM id='$item_id$'/></COLLECTION>"
                       "<FOREACH id='each' collection_id='rows'/>"
                       "<PARAM id='rowsSeen' max='100'/><PARAM id='eachSeen' max='100'/>"
                       "<PARAM_LINK from='rows.count' to='rowsSeen'/><PARAM_LINK from='each.count' to='eachSeen'/>"))
      << testing::PrintToString(Errors());
  ParamObject* count = Param("rows.count");
  ASSERT_NE(nullptr, count);
  ASSERT_NE(nullptr, ConstParam("each.count"));
  // Param asks for a writable parameter. A FOREACH takes its count from its sources, so its
  // published count can be read but not set.
  EXPECT_EQ(nullptr, Param("each.count"));  // read-only
  EXPECT_EQ(2.0, count->GetValue());
  // max_count becomes the upper limit of the published parameter.
  EXPECT_EQ(5.0, count->GetInfo()->GetMaxValue());

  // This single write runs the whole chain: the collection grows to 4 and builds rows[3], the
  // FOREACH follows, its published count changes, and the two links carry both counts on to the
  // plain parameters.
  count->SetValue(4.0);
  EXPECT_EQ(4, Collection("rows")->GetCount());
  EXPECT_TRUE(Has("rows[3]"));
  EXPECT_EQ(4, Collection("each")->GetCount());
  EXPECT_EQ(4.0, ConstParam("each.count")->GetValue());
  EXPECT_EQ(4.0, Param("rowsSeen")->GetValue());
  EXPECT_EQ(4.0, Param("eachSeen")->GetValue());
}

TEST_F(CollectionElementsTest, NestedCollectionsStopBuildingItemsPastTheCap)
{
  // The request is for 70 times 70, or 4900, inner parameters. Giving the inner collection its own
  // item_name keeps its variable apart from the outer $item_id$, which its id still uses.
  ASSERT_TRUE(ParseAll("<COLLECTION id='a' count='70'><COLLECTION id='$item_id$.b' count='70' item_name='inner'>"
                       "<PARAM id='$inner$'/></COLLECTION></COLLECTION>"));
  // The first outer item gets its full inner collection, since the cap is not yet reached there.
  // Parsing succeeds even though later items are left out.
  EXPECT_TRUE(Has("a[0].b[69]"));
  int params = 0;
  for (int i = 0; i < 70; ++i)
    for (int j = 0; j < 70; ++j)
      params += Has(("a[" + std::to_string(i) + "].b[" + std::to_string(j) + "]").c_str()) ? 1 : 0;
  EXPECT_GT(params, 0);
  EXPECT_LT(params, CSkinModelCollectionItemFactory::kMaxLiveItems);
}

TEST_F(CollectionElementsTest, ThePreParseExposesWhatItemsUseForEveryIndex)
{
  // Only the main pass's own pre-parse decides what is created: the link inside the FOREACH
  // needs every a[i].gain and every each[i].copy.
  ASSERT_TRUE(Parse("<COLLECTION id='a' count='2'><PARAM id='$item_id$.gain' max='10'/>"
                    "<PARAM id='$item_id$.unused'/></COLLECTION>"
                    "<FOREACH id='each' collection_id='a'><PARAM id='$item_id$.copy' max='10'/>"
                    "<PARAM_LINK from='$a_item_id$.gain' to='$item_id$.copy'/></FOREACH>"))
      << testing::PrintToString(Errors());
  ASSERT_NE(nullptr, Param("a[1].gain"));
  ASSERT_NE(nullptr, Param("each[1].copy"));
  // Nothing refers to this parameter in either item, so the main pass leaves it out although its
  // sibling in the same body is created.
  EXPECT_FALSE(Has("a[1].unused"));
  Param("a[1].gain")->SetValue(7.0);
  EXPECT_EQ(7.0, Param("each[1].copy")->GetValue());

  // The FOREACH item lets go of a[1].gain before that goes away.
  GetSkinInterface<DataModel::ICollection>(Objects()->FindObject("a"))->SetCount(1);
  EXPECT_EQ(1, Collection("each")->GetCount());
  EXPECT_FALSE(Has("a[1].gain"));
  EXPECT_FALSE(Has("each[1].copy"));
  // The remaining pair must still be linked after its neighbours were torn down.
  Param("a[0].gain")->SetValue(3.0);
  EXPECT_EQ(3.0, Param("each[0].copy")->GetValue());
}

TEST_F(CollectionElementsTest, MissingAttributesAndWrongSourcesAreErrors)
{
  EXPECT_FALSE(ParseAll("<COLLECTION count='2'/>"));
  ASSERT_FALSE(Errors().empty());
  // Just the first message is compared, as it names the cause; further messages may follow it.
  EXPECT_EQ(AtLine1("Cannot create collection, id field is empty."), Errors().front());

  Reset();
  EXPECT_FALSE(ParseAll("<FOREACH id='each'/>"));
  ASSERT_FALSE(Errors().empty());
  EXPECT_EQ(AtLine1("Cannot create \"foreach\" collection, collection_id field is empty."), Errors().front());

  Reset();
  // One name plus 4096 repeats makes 4097 entries. They all name an existing collection, so the
  // refusal comes from their number and not from an unknown identifier.
  std::string many = "c";
  for (int i = 0; i < 4096; ++i)
    many += ";c";
  EXPECT_FALSE(ParseAll("<COLLECTION id='c'/><FOREACH id='each' collection_id='" + many + "'/>"));
  ASSERT_FALSE(Errors().empty());
  EXPECT_EQ(AtLine1("Cannot create \"foreach\" collection, collection_id names too many collections."),
            Errors().front());

  Reset();
  EXPECT_FALSE(ParseAll("<PARAM id='gain'/><FOREACH id='each' collection_id='gain'/>"));
  ASSERT_FALSE(Errors().empty());
  EXPECT_EQ(AtLine1("FOREACH: gain: Unknown read only collection identifier (wrong object type)."), Errors().front());
  // The element itself was created before its source was refused. It stays in the model without
  // sources and therefore has no items.
  ASSERT_NE(nullptr, Collection("each"));
  EXPECT_EQ(0, Collection("each")->GetCount());
}

}  // namespace
