// The layout elements through a skin window: the state each one gives its cell, as published
// under the element's id, the geometry they lay their widgets out in, and what a refused
// publication leaves behind.
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementRows.h"
#include "tests/Orchid/SkinEngine/UIElements/SkinWindowFixture.h"
#include "tests/Support/GUI/TestWidgets.h"

#include <gmock/gmock.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::SkinEngine;
using ::testing::HasSubstr;

char const* const kCellProperties[] = {"h_margin", "v_margin", "internal_h_align", "internal_v_align", "display",
                                       "width",    "height",   "h_offset",         "v_offset",         "h_align",
                                       "v_align",  "flex",     "layout_type",      "spacing"};

// A MODEL section that asks for every property of the cell "c".
std::string ExposeCell()
{
  std::string ids;
  for (char const* property : kCellProperties)
    ids += std::string(ids.empty() ? "" : ";") + "c." + property;
  return "<MODEL><EXPOSED_OBJECTS object_ids='" + ids + "'/></MODEL>";
}

ParamObject* Param(CGUISkinWindow& window, std::string const& id)
{
  return GetSkinInterface<ParamObject>(window.GetSkinUI()->GetSkinModel()->GetObjects()->FindObject(id.c_str()));
}

// "x,y wxh" of each test box, in the order they were built.
std::vector<std::string> BoxRectangles(CGUISkinWindow& window)
{
  std::vector<std::string> boxes;
  for (GUI::ILightWidget* light : window.GetSkinData().GetLightWidgets())
    if (dynamic_cast<GUI::Testing::CTestLightWidget*>(light)) {
      const Core::C2DPoint at = light->GetAbsolutePosition();
      const Core::C2DSize size = light->GetSize();
      boxes.push_back(std::to_string(at.x) + "," + std::to_string(at.y) + " " + std::to_string(size.width) + "x" +
                      std::to_string(size.height));
    }
  return boxes;
}

// ---- the rows of the layout elements

SRow InfoRow(char const* attribute, char const* value, char const* property, double min, double max)
{
  return PublishedRow(attribute, value, property, [min, max](ParamObject& param) {
    return param.GetInfo()->GetMinValue() == min && param.GetInfo()->GetMaxValue() == max;
  });
}

// What a cell element's size gives its cell, published as "c.width" and "c.height".
std::vector<SRow> CellSizeRows()
{
  return {PublishedRow("width", "37", "width", Is(37.0)), PublishedRow("height", "23", "height", Is(23.0))};
}

// The cell and its options in a 120 x 120 row at (40, 15) of the 200 x 150 skin.
char const kInRow[] = "<ROW width='120' height='120'>@</ROW>";

const bool kColumn = RegisterElementRows({
    "COLUMN",
    "",
    kInRow,
    {
        SRow{"id", "c", [](ElementSkinTest& t) { return Published(t, "c.h_margin") != nullptr; }, "", "c.h_margin"},
        PublishedRow("internal_h_align", "left", "internal_h_align", Is(0.0)),
        PublishedRow("internal_v_align", "bottom", "internal_v_align", Is(2.0)),
        PublishedRow("display", "false", "display", Is(0.0)),
        PublishedRow("h_offset", "7", "h_offset", Is(7.0)),
        PublishedRow("v_offset", "3", "v_offset", Is(3.0)),
        PublishedRow("margin", "4", "v_margin", Is(4.0)),
        PublishedRow("h_margin", "3", "h_margin", Is(3.0), "margin='4'"),
        PublishedRow("v_margin", "5", "v_margin", Is(5.0), "margin='4'"),
        PublishedRow("spacing", "6", "spacing", Is(6.0)),
        InfoRow("min_h_margin", "-3", "h_margin", -3, 100),
        InfoRow("max_h_margin", "7", "h_margin", -100, 7),
        InfoRow("min_v_margin", "0", "v_margin", 0, 100),
        InfoRow("max_v_margin", "20", "v_margin", -100, 20),
        InfoRow("min_spacing", "2", "spacing", 2, 100),
        InfoRow("max_spacing", "40", "spacing", -100, 40),
        PublishedRow("h_align", "left", "h_align", Is(0.0)),
        PublishedRow("v_align", "bottom", "v_align", Is(2.0)),
        PublishedRow("flex", "2.5", "flex", Is(2.5)),
        [] {
          SRow row{"h_position", "30", [](ElementSkinTest& t) { return !Boxes(t).empty() && Boxes(t)[0].x == 70; }};
          row.inner = "<TEST_BOX/>";
          return row;
        }(),
        [] {
          SRow row{"v_position", "30", [](ElementSkinTest& t) { return !Boxes(t).empty() && Boxes(t)[0].y == 45; }};
          row.inner = "<TEST_BOX/>";
          return row;
        }(),
        // A percentage is a share of the parent; pixels the cell's own size.
        PublishedRow("width", "30%", "width", Is(36.0)),
        PublishedRow("height", "30%", "height", Is(36.0)),
        PublishedRow("width", "37", "width", Is(37.0)),
        PublishedRow("height", "23", "height", Is(23.0)),
    },
});

const bool kRow = RegisterElementRows({"ROW", "", kInRow, CellSizeRows()});
const bool kLayerStack = RegisterElementRows({"LAYER_STACK", "", kInRow, CellSizeRows()});
const bool kCell = RegisterElementRows({
    "CELL",
    "",
    kInRow,
    Joined(CellSizeRows(), {PublishedRow("layout_type", "row", "layout_type", Is(0.0))}),
});

// Two rows of two boxes.
SRow TableRow(char const* attribute, char const* value, std::function<bool(std::vector<SBox> const&)> check)
{
  SRow row{attribute, value, [check](ElementSkinTest& t) { return Boxes(t).size() == 4 && check(Boxes(t)); }};
  row.inner = "<TABLE_ROW><TEST_BOX/><TEST_BOX/></TABLE_ROW><TABLE_ROW><TEST_BOX/><TEST_BOX/></TABLE_ROW>";
  return row;
}

const bool kTable = RegisterElementRows({
    "TABLE",
    "",
    kInRow,
    Joined(CellSizeRows(),
           {
               TableRow("h_spacing", "8", [](std::vector<SBox> const& b) { return b[1].x - b[0].x == 18; }),
               TableRow("v_spacing", "8", [](std::vector<SBox> const& b) { return b[2].y - b[0].y == 18; }),
           }),
});

// A first row 30 pixels high holds its box in its middle; the second row's box starts below it.
const bool kTableRow = RegisterElementRows({
    "TABLE_ROW",
    "",
    "<TABLE>@<TABLE_ROW><TEST_BOX/></TABLE_ROW></TABLE>",
    {
        [] {
          SRow row{"height", "30",
                   [](ElementSkinTest& t) { return Boxes(t).size() == 2 && Boxes(t)[1].y - Boxes(t)[0].y == 20; }};
          row.inner = "<TEST_BOX/>";
          return row;
        }(),
    },
});

const bool kLoadFont = RegisterElementRows({
    "LOAD_FONT",
    "",
    "@",
    {SRow{"file", "font.ttf", [](ElementSkinTest& t) { return !ReportHas(t, "load font"); }}},
    {},
    nullptr,
    [](ElementSkinTest& t) {
      const std::filesystem::path font("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
      ASSERT_TRUE(std::filesystem::exists(font));
      std::filesystem::copy_file(font, t.folder.Path() + "/font.ttf",
                                 std::filesystem::copy_options::overwrite_existing);
    },
});

TEST_F(SkinWindowTest, EachLayoutElementPublishesTheStateItGaveItsCell)
{
  struct Row
  {
    char const* element;
    char const* attributes;
    // "property=value" pairs; "property=-" when the element publishes no such property.
    char const* expected;
  };
  Row const rows[] = {
      {"COLUMN", "",
       "h_margin=0 v_margin=0 internal_h_align=1 internal_v_align=1 display=1 h_offset=0 v_offset=0 h_align=1 "
       "v_align=1 flex=0 layout_type=1 spacing=0"},
      {"COLUMN", "margin='4' v_margin='0' spacing='6'", "h_margin=4 v_margin=0 spacing=6"},
      {"ROW", "internal_h_align='left' internal_v_align='bottom'",
       "layout_type=0 internal_h_align=0 internal_v_align=2"},
      {"ROW", "internal_h_align='center' internal_v_align='Top'", "internal_h_align=1 internal_v_align=1"},
      {"LAYER_STACK", "internal_h_align='right' internal_v_align='top'",
       "layout_type=2 internal_h_align=2 internal_v_align=0"},
      {"CELL", "", "layout_type=1"},
      {"CELL", "layout_type='row'", "layout_type=0"},
      {"CELL", "layout_type='layer_stack'", "layout_type=2"},
      {"CELL", "layout_type='column'", "layout_type=1"},
      {"CELL", "layout_type='Row'", "layout_type=1"},
      {"COLUMN", "display='false'", "display=0"},
      {"COLUMN", "display='False'", "display=1"},
      {"COLUMN", "h_offset='7' v_offset='3'", "h_offset=7 v_offset=3"},
      {"COLUMN", "h_align='left' v_align='bottom' flex='2.5'", "h_align=0 v_align=2 flex=2.5"},
      {"COLUMN", "h_align='right' v_align='top'", "h_align=2 v_align=0"},
      {"COLUMN", "h_align='Left' flex='much'", "h_align=1 flex=0"},
      {"TABLE", "margin='2' spacing='3'", "h_margin=2 v_margin=2 display=1 layout_type=- spacing=-"},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(std::string(row.element) + " " + row.attributes);
    Reset();
    const std::string inner =
        std::string(row.element) == "TABLE" ? "<TABLE_ROW><TEST_BOX/></TABLE_ROW>" : "<TEST_BOX/>";
    ASSERT_TRUE(Load(Write("cell.skin", ExposeCell() + "<" + row.element + " id='c' " + row.attributes + ">" + inner +
                                            "</" + row.element + ">")));
    std::istringstream expected(row.expected);
    std::string pair;
    while (expected >> pair) {
      const std::string property = pair.substr(0, pair.find('='));
      const std::string value = pair.substr(pair.find('=') + 1);
      ParamObject* param = Param(*window, "c." + property);
      if (value == "-") {
        EXPECT_EQ(param, nullptr) << property;
        continue;
      }
      ASSERT_NE(param, nullptr) << property;
      EXPECT_EQ(param->GetValue(), std::stod(value)) << property;
    }
  }
}

TEST_F(SkinWindowTest, PublishedCellPropertiesCarryTheirNamesRangesAndDefaults)
{
  struct Row
  {
    char const* attributes;
    char const* property;
    char const* name;
    double min, max, defaultValue;
  };
  Row const rows[] = {
      {"", "h_margin", "H Margin", -100, 100, 0},
      {"min_h_margin='-3' max_h_margin='7' h_margin='5'", "h_margin", "H Margin", -3, 7, 5},
      {"min_h_margin='9' max_h_margin='1'", "h_margin", "H Margin", 9, 1, 0},
      {"min_v_margin='0' max_v_margin='20' v_margin='2'", "v_margin", "V Margin", 0, 20, 2},
      {"", "internal_h_align", "Internal H-Align", 0, 2, 1},
      {"internal_v_align='bottom'", "internal_v_align", "Internal V-Align", 0, 2, 2},
      {"display='false'", "display", "Display", 0, 1, 0},
      {"h_offset='-12'", "h_offset", "Horizontal Offset", 0, 2147483647.0, 0},
      {"", "width", "Width", 0, 2147483647.0, 0},
      {"", "layout_type", "Layout", 0, 2, 1},
      {"min_spacing='2' max_spacing='40' spacing='8'", "spacing", "Spacing", 2, 40, 8},
      {"", "spacing", "Spacing", -100, 100, 0},
      {"", "h_align", "H Align", 0, 2, 1},
      {"flex='3'", "flex", "Flex", 0, 100, 3},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(std::string(row.property) + " " + row.attributes);
    Reset();
    ASSERT_TRUE(Load(Write("ranges.skin", ExposeCell() + "<COLUMN id='c' " + row.attributes + "/>")));
    ParamObject* param = Param(*window, std::string("c.") + row.property);
    ASSERT_NE(param, nullptr);
    DataModel::Objects::IConstParamInfo const* info = param->GetInfo();
    EXPECT_STREQ(info->GetName(), row.name);
    EXPECT_EQ(info->GetMinValue(), row.min);
    EXPECT_EQ(info->GetMaxValue(), row.max);
    EXPECT_EQ(info->GetDefaultValue(), row.defaultValue);
  }
}

// A hidden column keeps its box from being painted; writing its published "display" shows it.
TEST_F(SkinWindowTest, WritingACellsDisplayPropertyShowsWhatItHid)
{
  ASSERT_TRUE(Load(Write("display.skin",
                         ExposeCell() + "<COLUMN id='c' display='false'><TEST_BOX width='40' height='20' "
                                        "color='#FF0000'/></COLUMN>",
                         " width='100' height='60' background_color='#000000'")));
  ASSERT_EQ(window->GetSkinData().GetWidgets().size(), 1u);
  HWND adapter = window->GetSkinData().GetWidgets()[0]->GetHandle();
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_EQ(PlatformGetWindowPixel(adapter, 50, 30) & 0xFFFFFFu, 0x000000u);

  Param(*window, "c.display")->SetValue(1.0);
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_EQ(PlatformGetWindowPixel(adapter, 50, 30) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(BoxRectangles(*window), (std::vector<std::string>{"30,20 40x20"}));
}

// Margins, spacings, explicit sizes, row heights, alignment and offsets, read back from where
// the boxes were laid out in a 200 x 100 skin (groups are centred in what they are given).
TEST_F(SkinWindowTest, LayoutElementsPlaceTheirBoxesWhereTheirAttributesSay)
{
  struct Row
  {
    char const* body;
    std::vector<std::string> boxes;
    char const* root = "";  // more attributes of the skin
  };
  Row const rows[] = {
      // 10 + 4 + 10 wide, centred: x = (200 - 24) / 2.
      {"<ROW spacing='4'><TEST_BOX/><TEST_BOX/></ROW>", {"88,45 10x10", "102,45 10x10"}},
      {"<COLUMN spacing='4'><TEST_BOX/><TEST_BOX/></COLUMN>", {"95,38 10x10", "95,52 10x10"}},
      // A stack puts its children on top of each other.
      {"<LAYER_STACK><TEST_BOX width='20' height='20'/><TEST_BOX/></LAYER_STACK>", {"90,40 20x20", "95,45 10x10"}},
      // Margins grow the group around its content.
      {"<ROW h_margin='10' v_margin='0'><TEST_BOX/><TEST_BOX/></ROW>", {"90,45 10x10", "100,45 10x10"}},
      // The internal alignment places the content along the group's own direction; across it
      // each child that gives no alignment of its own.
      {"<ROW width='120' internal_h_align='left'><TEST_BOX/></ROW>", {"40,45 10x10"}},
      {"<ROW width='120' internal_h_align='right'><TEST_BOX/></ROW>", {"150,45 10x10"}},
      {"<COLUMN width='120'><TEST_BOX h_align='left'/><TEST_BOX h_align='right'/></COLUMN>",
       {"40,40 10x10", "150,50 10x10"}},
      {"<COLUMN width='120' internal_h_align='left'><TEST_BOX/><TEST_BOX h_align='center'/>"
       "<TEST_BOX h_align='right'/><TEST_BOX h_align=''/></COLUMN>",
       {"40,30 10x10", "95,40 10x10", "150,50 10x10", "40,60 10x10"}},
      {"<COLUMN width='120' internal_h_align='right'><TEST_BOX/></COLUMN>", {"150,45 10x10"}},
      {"<ROW height='80' internal_v_align='bottom'><TEST_BOX/><TEST_BOX v_align='top'/></ROW>",
       {"90,80 10x10", "100,10 10x10"}},
      {"<LAYER_STACK width='60' height='60' internal_h_align='left' internal_v_align='bottom'><TEST_BOX/>"
       "<TEST_BOX h_align='right' v_align='top'/></LAYER_STACK>",
       {"70,70 10x10", "120,20 10x10"}},
      {"<TEST_BOX/><TEST_BOX h_align='right'/>", {"0,40 10x10", "190,50 10x10"}, " internal_h_align='left'"},
      {"<COLUMN height='80' internal_v_align='top'><TEST_BOX/></COLUMN>", {"95,10 10x10"}},
      {"<COLUMN h_offset='5' v_offset='-3'><TEST_BOX/></COLUMN>", {"100,42 10x10"}},
      // Columns of the table: h_spacing 8; rows: spacing 3.
      {"<TABLE spacing='3' h_spacing='8'><TABLE_ROW><TEST_BOX/><TEST_BOX/></TABLE_ROW>"
       "<TABLE_ROW><TEST_BOX/><TEST_BOX/></TABLE_ROW></TABLE>",
       {"86,38 10x10", "104,38 10x10", "86,51 10x10", "104,51 10x10"}},
      // A row 24 pixels high holds its 10-pixel box in its middle.
      {"<TABLE><TABLE_ROW height='24'><TEST_BOX/></TABLE_ROW></TABLE>", {"95,45 10x10"}},
      // The first row takes 30% of the 80-pixel table (24 pixels), the second is as high as its
      // box; the 34 pixels of rows are centred in the table.
      {"<TABLE height='80'><TABLE_ROW height='30%'><TEST_BOX/></TABLE_ROW><TABLE_ROW><TEST_BOX/></TABLE_ROW></TABLE>",
       {"95,40 10x10", "95,57 10x10"}},
      // A table of automatic height has no height for 50% of it: that row is as high as its box,
      // and the table holds its rows without reaching into the box below it.
      {"<COLUMN><TABLE><TABLE_ROW height='50%'><TEST_BOX/></TABLE_ROW><TABLE_ROW><TEST_BOX/></TABLE_ROW></TABLE>"
       "<TEST_BOX/></COLUMN>",
       {"95,35 10x10", "95,45 10x10", "95,55 10x10"}},
      {"<COLUMN><TABLE><TABLE_ROW><TEST_BOX height='30'/></TABLE_ROW><TABLE_ROW height='10%'><TEST_BOX/></TABLE_ROW>"
       "</TABLE><TEST_BOX/></COLUMN>",
       {"95,25 10x30", "95,55 10x10", "95,65 10x10"}},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.body);
    Reset();
    ASSERT_TRUE(Load(Write("geometry.skin", row.body, std::string(" width='200' height='100'") + row.root)));
    EXPECT_EQ(BoxRectangles(*window), row.boxes);
  }
}

// The first property a cell publishes is refused (its name is taken): the load fails with the
// model's message and nothing after it is published.
TEST_F(SkinWindowTest, ARefusedCellPropertyStopsThePublicationsAfterIt)
{
  MarkReports();
  EXPECT_FALSE(Load(Write("taken.skin", "<MODEL><PARAM id='c.h_margin'/></MODEL>"
                                        "<COLUMN id='c'><TEST_BOX/></COLUMN>"
                                        "<TEST_PARAM param_id='c.h_margin'/><TEST_PARAM param_id='c.v_margin'/>")));
  const std::string report = LastReport();
  EXPECT_THAT(report, HasSubstr("'c.h_margin' : this object identifier already exists, use another identifier."));
  EXPECT_THAT(report, HasSubstr("c.v_margin: Unknown identifier (object does not exist)."));
}

}  // namespace
}  // namespace SkinUITesting
