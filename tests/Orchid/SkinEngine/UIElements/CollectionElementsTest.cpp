// COLLECTION and FOREACH among the GUI elements, through a skin window: items built in their
// place in the layout, in turn; a collection that grows and shrinks once the skin is built; and
// items gone before the build, whose widgets are never opened.
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/SkinEngine/UIElements/SkinWindowFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;
using ::testing::ElementsAre;

ParamObject* Param(CGUISkinWindow& window, char const* id)
{
  return GetSkinInterface<ParamObject>(window.GetSkinUI()->GetSkinModel()->GetObjects()->FindObject(id));
}

ConstParamObject* ConstParam(CGUISkinWindow& window, char const* id)
{
  return GetSkinInterface<ConstParamObject>(window.GetSkinUI()->GetSkinModel()->GetObjects()->FindObject(id));
}

// The texts of a window's child windows, from left to right (from top to bottom).
std::vector<std::string> FromLeftToRight(HWND parent, bool vertical = false)
{
  std::vector<std::pair<int, std::string>> children;
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    RECT rect{};
    GetWindowRect(child, &rect);
    char text[64] = {};
    GetWindowTextA(child, text, sizeof text);
    children.emplace_back(vertical ? rect.top : rect.left, text);
  }
  std::stable_sort(children.begin(), children.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
  std::vector<std::string> names;
  for (auto const& child : children)
    names.push_back(child.second);
  return names;
}

TEST_F(SkinWindowTest, TwoCollectionsInOneRowPlaceTheirItemsInTurn)
{
  ASSERT_TRUE(Load(Write("two.skin",
                         "<ROW spacing='2'><TEST_NATIVE name='first'/>"
                         "<COLLECTION id='a' count='2'><TEST_NATIVE name='$item_id$'/></COLLECTION>"
                         "<COLLECTION id='b' count='2'><TEST_NATIVE name='$item_id$'/></COLLECTION>"
                         "<TEST_NATIVE name='last'/></ROW>",
                         " light_mode='false' width='300' height='60'")));
  // Counts are set when the skin links, after the row's other elements were read: the items'
  // windows open after theirs, and still take the collections' places.
  EXPECT_THAT(Journal(), ElementsAre("TEST_NATIVE first", "TEST_NATIVE last", "TEST_NATIVE a[0]", "TEST_NATIVE a[1]",
                                     "TEST_NATIVE b[0]", "TEST_NATIVE b[1]"));
  EXPECT_THAT(FromLeftToRight(window->GetHandle()), ElementsAre("first", "a[0]", "a[1]", "b[0]", "b[1]", "last"));
}

// Empty at the build, the collection keeps what builds its items: a count raised later builds
// and opens them at once, in the collection's place; lowered again, the last item goes.
TEST_F(SkinWindowTest, ACollectionEmptyAtTheBuildGrowsAndShrinksInItsPlace)
{
  ASSERT_TRUE(Load(Write("later.skin",
                         "<MODEL><EXPOSED_OBJECTS object_ids='c.count'/></MODEL>"
                         "<ROW><TEST_NATIVE name='x'/>"
                         "<COLLECTION id='c' count='0'><TEST_NATIVE name='$item_id$'/></COLLECTION>"
                         "<TEST_NATIVE name='y'/></ROW>",
                         " light_mode='false' width='300' height='60'")));
  EXPECT_THAT(Journal(), ElementsAre("TEST_NATIVE x", "TEST_NATIVE y"));
  ASSERT_NE(Param(*window, "c.count"), nullptr);

  Param(*window, "c.count")->SetValue(2.0);
  EXPECT_THAT(Journal(), ElementsAre("TEST_NATIVE x", "TEST_NATIVE y", "TEST_NATIVE c[0]", "TEST_NATIVE c[1]"));
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_THAT(FromLeftToRight(window->GetHandle()), ElementsAre("x", "c[0]", "c[1]", "y"));

  Param(*window, "c.count")->SetValue(1.0);
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_THAT(FromLeftToRight(window->GetHandle()), ElementsAre("x", "c[0]", "y"));
  window->DestroyNativeWindow();
}

TEST_F(SkinWindowTest, AForEachBuildsOneItemPerItemOfItsCollection)
{
  ASSERT_TRUE(Load(Write("each.skin",
                         "<MODEL><COLLECTION id='c' count='2'/><EXPOSED_OBJECTS object_ids='c.count'/></MODEL>"
                         "<ROW><FOREACH id='e' collection_id='c'><TEST_NATIVE name='$item_id$'/></FOREACH></ROW>",
                         " light_mode='false' width='300' height='60'")));
  EXPECT_EQ(Journal().size(), 2u);
  ASSERT_NE(Param(*window, "c.count"), nullptr);
  Param(*window, "c.count")->SetValue(3.0);
  EXPECT_EQ(Journal().size(), 3u);
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_EQ(FromLeftToRight(window->GetHandle()).size(), 3u);
  window->DestroyNativeWindow();
}

// In a table: rows of a collection before the table's other rows (with or without one before
// them), and cells of a collection before the other cells of their row.
TEST_F(SkinWindowTest, CollectionsInATableKeepTheirPlaceAmongRowsAndCells)
{
  struct Row
  {
    char const* body;
    bool vertical;
    std::vector<std::string> order;
  };
  Row const rows[] = {
      {"<TABLE><COLLECTION id='r' count='2'><TABLE_ROW><TEST_NATIVE name='$item_id$'/></TABLE_ROW></COLLECTION>"
       "<TABLE_ROW><TEST_NATIVE name='footer'/></TABLE_ROW></TABLE>",
       true,
       {"r[0]", "r[1]", "footer"}},
      {"<TABLE><TABLE_ROW><TEST_NATIVE name='header'/></TABLE_ROW>"
       "<COLLECTION id='r' count='2'><TABLE_ROW><TEST_NATIVE name='$item_id$'/></TABLE_ROW></COLLECTION>"
       "<TABLE_ROW><TEST_NATIVE name='footer'/></TABLE_ROW></TABLE>",
       true,
       {"header", "r[0]", "r[1]", "footer"}},
      {"<TABLE><TABLE_ROW><COLLECTION id='c' count='2'><TEST_NATIVE name='$item_id$'/></COLLECTION>"
       "<TEST_NATIVE name='after'/></TABLE_ROW></TABLE>",
       false,
       {"c[0]", "c[1]", "after"}},
      {"<TABLE><TABLE_ROW><TEST_NATIVE name='before'/>"
       "<COLLECTION id='c' count='2'><TEST_NATIVE name='$item_id$'/></COLLECTION>"
       "<TEST_NATIVE name='after'/></TABLE_ROW></TABLE>",
       false,
       {"before", "c[0]", "c[1]", "after"}},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.body);
    Reset();
    ASSERT_TRUE(Load(Write("table.skin", row.body, " light_mode='false' width='300' height='200'")));
    EXPECT_EQ(FromLeftToRight(window->GetHandle(), row.vertical), row.order);
  }
}

// A MODEL section after the collection lowers its count while the skin is still read: the items
// that go take their queued windows with them, and the build opens only the one left.
TEST_F(SkinWindowTest, ItemsGoneBeforeTheBuildAreNeverOpened)
{
  ASSERT_TRUE(Load(Write("gone.skin",
                         "<ROW><COLLECTION id='c' count='3'><TEST_NATIVE name='$item_id$'/></COLLECTION></ROW>"
                         "<MODEL><PARAM id='n' default='1' max='10'/><PARAM_LINK from='n' to='c.count'/></MODEL>",
                         " light_mode='false' width='300' height='60'")));
  EXPECT_THAT(Journal(), ElementsAre("TEST_NATIVE c[0]"));
  EXPECT_THAT(FromLeftToRight(window->GetHandle()), ElementsAre("c[0]"));
  window->DestroyNativeWindow();
}

// An item's objects reach the skin's dictionary once, however often the item links (its MODEL
// section closes, then the item is built): objects of the item's own MODEL and the properties its
// widgets publish, referred to from the same item, load and are the item's own.
TEST_F(SkinWindowTest, ACollectionItemWithAModelLinksItsObjectsOnce)
{
  struct Row
  {
    char const* body;
    char const* object;  // the object of each item, after "c[i]."
  };
  Row const rows[] = {
      {"<COLLECTION id='c' count='2'><MODEL><PARAM id='$item_id$.p' max='10' default='3'/></MODEL>"
       "<TEST_PARAM param_id='$item_id$.p'/></COLLECTION>",
       "p"},
      {"<COLLECTION id='c' count='2'><MODEL><PARAM id='$item_id$.p' max='10' default='3'/></MODEL>"
       "<PARAM_TEXT param_id='$item_id$.p' width='40' height='20'/></COLLECTION>",
       "p"},
      {"<COLLECTION id='c' count='2'><IMAGE_PARAM_KNOB id='$item_id$.k' param_id='v'/><MODEL></MODEL>"
       "<PARAM_TEXT param_id='$item_id$.k.pushed' width='40' height='20'/></COLLECTION>",
       "k.pushed"},
      {"<COLLECTION id='c' count='2'><TEST_PARAM id='$item_id$.k' param_id='v'/><MODEL></MODEL>"
       "<TEST_PARAM param_id='$item_id$.k.value'/></COLLECTION>",
       "k.value"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.body);
    Reset();
    MarkReports();
    ASSERT_TRUE(
        Load(Write("items.skin", "<MODEL><PARAM id='v' max='1'/></MODEL><ROW>" + std::string(row.body) + "</ROW>",
                   " width='200' height='60'")))
        << LastReport();
    EXPECT_EQ(LastReport(), "");
    ConstParamObject* first = ConstParam(*window, ("c[0]." + std::string(row.object)).c_str());
    ConstParamObject* second = ConstParam(*window, ("c[1]." + std::string(row.object)).c_str());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second) << "each item has its own";
  }
}

}  // namespace
}  // namespace SkinUITesting
