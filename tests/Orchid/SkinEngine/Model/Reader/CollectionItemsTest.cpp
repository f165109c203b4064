// Items of MODEL collections seen from the model: what they build, what they see of the parent,
// and how they leave it again.
#include "Orchid/SkinEngine/Model/SkinCollection.h"
#include "tests/Orchid/SkinEngine/Model/Reader/ModelReaderFixture.h"

#include <string>

using namespace Orchid;
using namespace Orchid::SkinEngine;
using model_reader_testing::ModelReaderTest;

namespace {

class CollectionItemsTest : public ModelReaderTest
{
protected:
  DataModel::ICollection* Writable(char const* id)
  {
    return GetSkinInterface<DataModel::ICollection>(Objects()->FindObject(id));
  }
  DataModel::IConstCollection* Collection(char const* id)
  {
    return GetSkinInterface<DataModel::IConstCollection>(Objects()->FindObject(id));
  }
  // Which of name[0] .. name[n-1] + suffix exist, as a string of 0 and 1.
  std::string Present(char const* stem, int n, char const* suffix = "")
  {
    std::string seen;
    for (int i = 0; i < n; ++i)
      seen += Has((std::string(stem) + "[" + std::to_string(i) + "]" + suffix).c_str()) ? '1' : '0';
    return seen;
  }
};

TEST_F(CollectionItemsTest, CountChangesCreateAndDestroyOnlyTheItemsConcerned)
{
  ASSERT_TRUE(
      ParseAll("<COLLECTION id='rows' count='2'><PARAM id='$item_id$.gain' max='1' default='0.25'/></COLLECTION>"))
      << testing::PrintToString(Errors());
  DataModel::ICollection* rows = Writable("rows");
  ASSERT_NE(nullptr, rows);
  ASSERT_NE(nullptr, Param("rows[0].gain"));
  // A value set on an early item survives the growth: the item is not rebuilt.
  ParamObject* first = Param("rows[0].gain");
  first->SetValue(0.75);

  struct Step
  {
    int count;
    char const* present;  // rows[0] .. rows[5]
  };
  const Step steps[] = {{5, "111110"}, {3, "111000"}, {6, "111111"}, {0, "000000"}, {1, "100000"}};
  for (Step const& step : steps) {
    SCOPED_TRACE(step.count);
    rows->SetCount(step.count);
    EXPECT_EQ(step.count, rows->GetCount());
    EXPECT_EQ(step.present, Present("rows", 6, ".gain"));
    if (step.count == 5 || step.count == 3) {
      EXPECT_EQ(first, Param("rows[0].gain"));
      EXPECT_EQ(0.75, Param("rows[0].gain")->GetValue());
    }
  }
  // After going to 0 the item is new, with its default again.
  ASSERT_NE(nullptr, Param("rows[0].gain"));
  EXPECT_EQ(0.25, Param("rows[0].gain")->GetValue());
}

TEST_F(CollectionItemsTest, ItemsUseTheParentsObjectsAndTheParentUsesTheItems)
{
  ASSERT_TRUE(ParseAll("<PARAM id='master' max='1' default='0'/>"
                       "<COLLECTION id='rows' count='2'>"
                       "<PARAM id='$item_id$.gain' max='1'/><PARAM_LINK from='master' to='$item_id$.gain'/>"
                       "</COLLECTION>"
                       "<PARAM id='watch' max='1' default='0'/><PARAM_LINK from='rows[0].gain' to='watch'/>"))
      << testing::PrintToString(Errors());
  ASSERT_NE(nullptr, Param("master"));
  ASSERT_NE(nullptr, Param("rows[0].gain"));
  ASSERT_NE(nullptr, Param("rows[1].gain"));
  Param("master")->SetValue(0.5);
  EXPECT_EQ(0.5, Param("rows[0].gain")->GetValue());
  EXPECT_EQ(0.5, Param("rows[1].gain")->GetValue());
  EXPECT_EQ(0.5, Param("watch")->GetValue());

  // An item that is gone no longer follows the parent (and the parent outlives it cleanly).
  Writable("rows")->SetCount(1);
  Param("master")->SetValue(0.25);
  EXPECT_EQ(0.25, Param("rows[0].gain")->GetValue());
  EXPECT_EQ(0.25, Param("watch")->GetValue());
  EXPECT_FALSE(Has("rows[1].gain"));
}

// Links of the parent onto an item's objects are told when the item goes: they disconnect, and
// neither end is touched again, not even by an item of that name built later.
TEST_F(CollectionItemsTest, ParentLinksOntoAnItemsObjectsDisconnectWhenTheItemGoes)
{
  ASSERT_TRUE(ParseAll("<PARAM id='master' max='1' default='0'/><PARAM id='watch' max='1' default='0'/>"
                       "<COLLECTION id='rows' count='3'><PARAM id='$item_id$.gain' max='1'/></COLLECTION>"
                       "<PARAM_LINK from='master' to='rows[2].gain'/><PARAM_LINK from='rows[2].gain' to='watch'/>"
                       "<PARAM_LINK from='master' to='rows[0].gain'/>"))
      << testing::PrintToString(Errors());
  Param("master")->SetValue(0.5);
  EXPECT_EQ(0.5, Param("rows[2].gain")->GetValue());
  EXPECT_EQ(0.5, Param("watch")->GetValue());

  Writable("rows")->SetCount(1);
  EXPECT_FALSE(Has("rows[2].gain"));
  Param("master")->SetValue(0.75);  // the link onto the freed object is disconnected
  EXPECT_EQ(0.75, Param("rows[0].gain")->GetValue()) << "a link onto a remaining item still works";
  EXPECT_EQ(0.5, Param("watch")->GetValue());

  Writable("rows")->SetCount(3);
  ASSERT_NE(nullptr, Param("rows[2].gain"));
  Param("master")->SetValue(1.0);
  EXPECT_EQ(0.0, Param("rows[2].gain")->GetValue());
  Param("rows[2].gain")->SetValue(0.25);
  EXPECT_EQ(0.5, Param("watch")->GetValue());
}

TEST_F(CollectionItemsTest, ForEachItemsLetGoOfSourceItemsBeforeTheyDisappear)
{
  ASSERT_TRUE(ParseAll("<COLLECTION id='a' count='4'><PARAM id='$item_id$.g' max='1'/></COLLECTION>"
                       "<COLLECTION id='b' count='3'/>"
                       "<FOREACH id='each' collection_id='a;b'>"
                       "<PARAM id='$item_id$.h' max='1'/><PARAM_LINK from='$a_item_id$.g' to='$item_id$.h'/>"
                       "<STRING id='$item_id$.names' default='$item_id$ $a_item_id$ $b_item_id$'/>"
                       "</FOREACH>"))
      << testing::PrintToString(Errors());
  ASSERT_NE(nullptr, Collection("each"));
  EXPECT_EQ(3, Collection("each")->GetCount());
  ASSERT_NE(nullptr, ConstString("each[2].names"));
  EXPECT_STREQ("each[2] a[2] b[2]", ConstString("each[2].names")->GetValue());
  ASSERT_NE(nullptr, Param("a[2].g"));
  Param("a[2].g")->SetValue(0.5);
  EXPECT_EQ(0.5, Param("each[2].h")->GetValue());

  // The source shrinks under the FOREACH: its items past the new count go first.
  Writable("a")->SetCount(1);
  EXPECT_EQ(1, Collection("each")->GetCount());
  EXPECT_EQ("1000", Present("each", 4, ".h"));
  EXPECT_EQ("1000", Present("a", 4, ".g"));
  Param("a[0].g")->SetValue(0.75);
  EXPECT_EQ(0.75, Param("each[0].h")->GetValue());

  // Growing again follows the smallest source; a source at 0 empties it.
  Writable("a")->SetCount(9);
  EXPECT_EQ(3, Collection("each")->GetCount());
  EXPECT_EQ("1110", Present("each", 4, ".h"));
  Writable("b")->SetCount(0);
  EXPECT_EQ(0, Collection("each")->GetCount());
  EXPECT_EQ("0000", Present("each", 4, ".h"));
}

TEST_F(CollectionItemsTest, NestedCollectionsAndForEachOverItemCollections)
{
  // Each bank item holds a collection of bands and a FOREACH over it.
  ASSERT_TRUE(
      ParseAll("<COLLECTION id='bank' count='2'>"
               "<COLLECTION id='$item_id$.band' count='3' item_name='band'><PARAM id='$band$.q' max='1'/></COLLECTION>"
               "<FOREACH id='$item_id$.view' collection_id='$item_id$.band' item_name='v'>"
               "<STRING id='$v$' default='$v$'/></FOREACH>"
               "</COLLECTION>"))
      << testing::PrintToString(Errors());
  EXPECT_EQ("111", Present("bank[0].band", 3, ".q"));
  EXPECT_EQ("111", Present("bank[1].band", 3, ".q"));
  ASSERT_NE(nullptr, Collection("bank[1].view"));
  EXPECT_EQ(3, Collection("bank[1].view")->GetCount());
  ASSERT_NE(nullptr, ConstString("bank[1].view[2]"));
  EXPECT_STREQ("bank[1].view[2]", ConstString("bank[1].view[2]")->GetValue());

  // The inner collection is an item object: shrinking it reaches the FOREACH beside it only.
  ASSERT_NE(nullptr, Writable("bank[1].band"));
  Writable("bank[1].band")->SetCount(1);
  EXPECT_EQ(1, Collection("bank[1].view")->GetCount());
  EXPECT_EQ("100", Present("bank[1].view", 3));
  EXPECT_EQ("111", Present("bank[0].view", 3));

  // Removing the outer item takes its inner collections and their items along.
  Writable("bank")->SetCount(1);
  EXPECT_EQ("111", Present("bank[0].band", 3, ".q"));
  EXPECT_EQ("000", Present("bank[1].band", 3, ".q"));
  EXPECT_FALSE(Has("bank[1].band"));
  EXPECT_FALSE(Has("bank[1].view"));
  EXPECT_EQ("000", Present("bank[1].view", 3));
}

TEST_F(CollectionItemsTest, AParentObjectOfAnItemsNameIsKeptWhenTheItemGoes)
{
  ASSERT_TRUE(ParseAll("<PARAM id='rows[0]' max='1' default='0.5'/>"
                       "<COLLECTION id='rows' count='2'><PARAM id='$item_id$' max='1' default='0.25'/></COLLECTION>"));
  ParamObject* parents = Param("rows[0]");
  ASSERT_NE(nullptr, parents);
  EXPECT_EQ(0.5, parents->GetValue());
  ASSERT_NE(nullptr, Param("rows[1]"));
  Writable("rows")->SetCount(0);
  EXPECT_EQ(parents, Param("rows[0]"));
  EXPECT_FALSE(Has("rows[1]"));
}

TEST_F(CollectionItemsTest, ACollectionWithoutContentStillCounts)
{
  ASSERT_TRUE(ParseAll("<COLLECTION id='rows' count='2'/><FOREACH id='each' collection_id='rows'/>"))
      << testing::PrintToString(Errors());
  Writable("rows")->SetCount(7);
  EXPECT_EQ(7, Collection("each")->GetCount());
}

TEST_F(CollectionItemsTest, TheModelEndsCleanlyWhateverTheOrderOfItsCollections)
{
  // Sources declared after their FOREACH, a FOREACH over a FOREACH, items linked across: the
  // model's end must not reach freed collections (checked by the sanitizers).
  ASSERT_TRUE(ParseAll("<FOREACH id='outer' collection_id='inner'><PARAM id='$item_id$.o' max='1'/>"
                       "<PARAM_LINK from='$inner_item_id$.i' to='$item_id$.o'/></FOREACH>"
                       "<FOREACH id='inner' collection_id='rows'><PARAM id='$item_id$.i' max='1'/>"
                       "<PARAM_LINK from='$rows_item_id$' to='$item_id$.i'/></FOREACH>"
                       "<COLLECTION id='rows' count='3'><PARAM id='$item_id$' max='1'/></COLLECTION>"))
      << testing::PrintToString(Errors());
  ASSERT_NE(nullptr, Collection("outer"));
  EXPECT_EQ(3, Collection("outer")->GetCount());
  ASSERT_NE(nullptr, Param("rows[2]"));
  Param("rows[2]")->SetValue(0.5);
  ASSERT_NE(nullptr, Param("outer[2].o"));
  EXPECT_EQ(0.5, Param("outer[2].o")->GetValue());
  Reset();
  EXPECT_EQ(nullptr, Collection("outer"));
}

TEST_F(CollectionItemsTest, ItemsResolveIncludesAgainstTheModelsFolder)
{
  // An include inside the content is found next to the model file, not in the working folder.
  folder.MakeFile("row.inc", "<PARAM id='included' max='1'/>");
  ASSERT_TRUE(ParseAll("<COLLECTION id='rows' count='1'><INCLUDE file='row.inc'/></COLLECTION>"))
      << testing::PrintToString(Errors());
  EXPECT_TRUE(Has("included"));
}

}  // namespace
