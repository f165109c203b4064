// The grids: the order and place of origin, main and subdivision lines along each axis, zoom,
// hidden axes, hit testing and the bounds on skin-given counts.
#include "Orchid/DataModel/GUIWidgets/GUIGrid.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "GraphTestSupport.h"
#include "tests/Support/GUI/Counters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DSize;
using Orchid::DataModel::GUIWidgets::CGridGraphics;
using Orchid::DataModel::GUIWidgets::CGUICurveGridViewer;
using Orchid::DataModel::GUIWidgets::CGUIGrid;
using Orchid::DataModel::Objects::CParamInfo;
using Orchid::Graphics::CRGBColor;

// Every line drawn, named by its pen's colour: "main 25" (a column), "origin row 100" …
std::vector<std::string> Lines(CRecordingSurface const& surface)
{
  std::vector<std::string> lines;
  std::string pen = "?";
  for (std::string const& call : surface.calls) {
    if (call == "color 255,0,0")
      pen = "main";
    else if (call == "color 0,255,0")
      pen = "sub";
    else if (call == "color 0,0,255")
      pen = "origin";
    if (call.rfind("line ", 0) != 0)
      continue;
    int x0, y0, x1, y1;
    char comma;
    std::istringstream in(call.substr(5));
    in >> x0 >> comma >> y0 >> x1 >> comma >> y1;
    lines.push_back(x0 == x1 ? pen + " " + std::to_string(x0) : pen + " row " + std::to_string(y0));
  }
  return lines;
}

// The places of the lines drawn with one pen ("main", "sub", "origin"), as a set: columns, or
// rows when rows is set.
std::set<int> Places(std::vector<std::string> const& lines, std::string const& pen, bool rows = false)
{
  std::set<int> places;
  const std::string prefix = pen + (rows ? " row " : " ");
  for (std::string const& line : lines)
    if (line.rfind(prefix, 0) == 0 && (rows || line.find("row") == std::string::npos))
      places.insert(std::stoi(line.substr(prefix.size())));
  return places;
}

std::set<int> Range(int first, int last)
{
  std::set<int> range;
  for (int i = first; i <= last; ++i)
    range.insert(i);
  return range;
}

struct CInfo : CParamInfo
{
  CInfo(double min, double max, double defaultValue)
  {
    SetMinValue(min);
    SetMaxValue(max);
    SetDefaultValue(defaultValue);
  }
};

class Grid : public ::testing::Test
{
protected:
  Grid() : xInfo(0.0, 1.0, 0.0), yInfo(0.0, 1.0, 0.0), grid(xInfo, yInfo)
  {
    drawer().SetColor(CRGBColor(255, 0, 0));
    drawer().SetSubdivColor(CRGBColor(0, 255, 0));
    drawer().SetOriginColor(CRGBColor(0, 0, 255));
  }
  CGridGraphics& drawer() { return grid.GetDrawer(); }
  std::vector<std::string> Draw(int w, int h)
  {
    drawer().SetSize(C2DSize(w, h));
    CDIBCanvas canvas(w, h);
    DrawWhole(drawer(), canvas.Surface());
    return Lines(canvas.Surface());
  }

  CInfo xInfo;
  CInfo yInfo;
  CGUIGrid grid;
};

TEST_F(Grid, VerticalLinesAroundTheOrigin)
{
  struct Case
  {
    char const* name;
    int positions;
    double zoom, offset, defaultValue;
    int subdivs;
    int width;
    std::vector<std::string> lines;
  } const cases[] = {
      {"five positions, origin at the start",
       5,
       1.0,
       0.0,
       0.0,
       0,
       101,
       {"main 25", "main 50", "main 75", "main 100", "origin 0"}},
      {"one subdivision, each before the main line to its right",
       5,
       1.0,
       0.0,
       0.0,
       1,
       101,
       {"sub 12", "main 25", "sub 37", "main 50", "sub 62", "main 75", "sub 87", "main 100", "origin 0"}},
      {"origin inside, partial intervals at both edges",
       5,
       2.0,
       0.3,
       0.5,
       3,
       101,
       {"sub 95", "sub 82", "sub 33", "sub 45", "sub 58", "main 20", "sub 9", "origin 70"}},
      {"zoom 2 puts the main lines twice as far apart", 5, 2.0, 0.0, 0.0, 0, 101, {"main 50", "main 100", "origin 0"}},
      {"unlimited positions give the origin alone", -1, 1.0, 0.0, 0.0, 2, 6, {"origin 0"}},
      {"one visible position keeps only the origin", 1, 1.0, 0.0, 0.0, 2, 101, {"origin 0"}},
  };
  drawer().HideYLines();
  for (Case const& c : cases) {
    xInfo.SetDefaultValue(c.defaultValue);
    grid.GetXAxis().SetPositionsCount(c.positions);
    grid.GetXAxis().SetZoom(c.zoom);
    grid.GetXAxis().SetOffset(c.offset);
    drawer().SetXSubdivCount(c.subdivs);
    EXPECT_EQ(Draw(c.width, 30), c.lines) << c.name;
  }
}

TEST_F(Grid, HorizontalLinesStartWithTheOriginRow)
{
  drawer().HideXLines();
  grid.GetYAxis().SetPositionsCount(5);
  EXPECT_EQ(Draw(30, 101),
            (std::vector<std::string>{"origin row 100", "main row 75", "main row 50", "main row 25", "main row 0"}));
  drawer().SetYSubdivCount(1);
  EXPECT_EQ(Draw(30, 101),
            (std::vector<std::string>{"origin row 100", "sub row 88", "main row 75", "sub row 63", "main row 50",
                                      "sub row 38", "main row 25", "sub row 13", "main row 0"}));
  // One visible position: neither lines nor the y origin.
  grid.GetYAxis().SetPositionsCount(1);
  EXPECT_TRUE(Draw(30, 101).empty());
}

TEST_F(Grid, BothAxesDrawTheXOriginLast)
{
  grid.GetXAxis().SetPositionsCount(3);
  grid.GetYAxis().SetPositionsCount(3);
  EXPECT_EQ(Draw(11, 11),
            (std::vector<std::string>{"main 5", "main 10", "origin row 10", "main row 5", "main row 0", "origin 0"}));
  // The pixels: origin colour wins where the lines cross at the bottom-left corner.
  drawer().SetSize(C2DSize(11, 11));
  CDIBCanvas canvas(11, 11);
  DrawWhole(drawer(), canvas.Surface());
  EXPECT_EQ(canvas.Pixel(0, 10) & 0xFFFFFFu, 0x0000FFu);
  EXPECT_EQ(canvas.Pixel(5, 10) & 0xFFFFFFu, 0x0000FFu);
  EXPECT_EQ(canvas.Pixel(5, 5) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(canvas.Pixel(3, 3) & 0xFFFFFFu, 0xFFFFFFu);
}

// Marks replace the evenly spaced main lines: columns at round values of a log axis, rows at
// whole steps from the origin that follow the zoom, nothing beyond the visible part.
TEST_F(Grid, MarksPutTheMainLinesAtChosenValues)
{
  xInfo.SetMinValue(20.0);
  xInfo.SetMaxValue(20000.0);
  xInfo.SetDefaultValue(20.0);
  grid.GetXAxis().SetLogScale(true);
  yInfo.SetMinValue(-40.0);
  yInfo.SetMaxValue(40.0);
  yInfo.SetDefaultValue(0.0);
  grid.GetYAxis().SetOffset(0.5);
  drawer().GetXMarks().SetValues("20;100;1000;2000;30000");
  drawer().HideYLines();
  EXPECT_EQ(Draw(301, 11), (std::vector<std::string>{"main 0", "main 70", "main 170", "main 200", "origin 0"}));

  CInfo x(0.0, 1.0, 0.0), y(-40.0, 40.0, 0.0);
  CGUIGrid rows(x, y);
  rows.GetDrawer().SetColor(CRGBColor(255, 0, 0));
  rows.GetDrawer().SetOriginColor(CRGBColor(0, 0, 255));
  rows.GetDrawer().HideXLines();
  rows.GetYAxis().SetOffset(0.5);
  rows.GetDrawer().SetYMarkStep(10.0);
  auto draw = [&](int h) {
    rows.GetDrawer().SetSize(C2DSize(11, h));
    CDIBCanvas canvas(11, h);
    DrawWhole(rows.GetDrawer(), canvas.Surface());
    return Lines(canvas.Surface());
  };
  EXPECT_EQ(draw(81),
            (std::vector<std::string>{"origin row 40", "main row 80", "main row 70", "main row 60", "main row 50",
                                      "main row 30", "main row 20", "main row 10", "main row 0"}));
  // Zoomed to +/-15: the lines at +/-10 only, none beyond the edges.
  rows.GetYAxis().SetZoom(40.0 / 15.0);
  EXPECT_EQ(draw(31), (std::vector<std::string>{"origin row 15", "main row 25", "main row 5"}));
}

// Subdivisions split the values between neighbouring marks: 2 to 9 hundred (and thousand) on a
// log axis between listed decades, and halves of a step, up to both edges, on a linear one.
TEST_F(Grid, SubdivisionsLieBetweenTheMarks)
{
  struct Case
  {
    char const* name;
    bool rows;
    char const* values;
    double step;
    int subdivs;
    std::set<int> sub, main;
  } const cases[] = {
      // 100 Hz to 10 kHz over 201 columns: 100 columns a decade, 200 Hz at R(100 log10 2) = 30.
      {"log decades in nine",
       false,
       "100;1000;10000",
       0.0,
       8,
       {30, 48, 60, 70, 78, 85, 90, 95, 130, 148, 160, 170, 178, 185, 190, 195},
       {0, 100, 200}},
      {"listed out of order", false, "10000;100;1000", 0.0, 1, {74, 174}, {0, 100, 200}},
      // -40 to 40 dB over 81 rows, lines every 10 dB from 0: the 5 dB rows between, at both ends too.
      {"a step's halves", true, "", 10.0, 1, {75, 65, 55, 45, 35, 25, 15, 5}, {80, 70, 60, 50, 30, 20, 10, 0}},
      {"no count, no subdivisions", true, "", 10.0, 0, {}, {80, 70, 60, 50, 30, 20, 10, 0}},
  };
  for (Case const& c : cases) {
    CInfo x(100.0, 10000.0, 100.0), y(-40.0, 40.0, 0.0);
    CGUIGrid g(x, y);
    CGridGraphics& d = g.GetDrawer();
    d.SetColor(CRGBColor(255, 0, 0));
    d.SetSubdivColor(CRGBColor(0, 255, 0));
    d.SetOriginColor(CRGBColor(0, 0, 255));
    g.GetXAxis().SetLogScale(true);
    if (c.rows) {
      d.HideXLines();
      d.SetYMarkStep(c.step);
      d.SetYSubdivCount(c.subdivs);
    } else {
      d.HideYLines();
      d.GetXMarks().SetValues(c.values);
      d.SetXSubdivCount(c.subdivs);
    }
    const int w = c.rows ? 11 : 201, h = c.rows ? 81 : 11;
    d.SetSize(C2DSize(w, h));
    CDIBCanvas canvas(w, h);
    DrawWhole(d, canvas.Surface());
    std::vector<std::string> const lines = Lines(canvas.Surface());
    EXPECT_EQ(Places(lines, "sub", c.rows), c.sub) << c.name;
    EXPECT_EQ(Places(lines, "main", c.rows), c.main) << c.name;
    // Subdivisions come before the main lines.
    auto firstMain =
        std::find_if(lines.begin(), lines.end(), [](std::string const& l) { return l.rfind("main", 0) == 0; });
    EXPECT_TRUE(std::none_of(firstMain, lines.end(), [](std::string const& l) { return l.rfind("sub", 0) == 0; }))
        << c.name;
  }
}

TEST_F(Grid, HiddenAxesDrawNothingAlongThem)
{
  grid.GetXAxis().SetPositionsCount(3);
  grid.GetYAxis().SetPositionsCount(3);
  drawer().HideXLines();
  drawer().HideYLines();
  EXPECT_TRUE(Draw(11, 11).empty());
}

TEST_F(Grid, ZoomAndSizeRefreshTheExtraPixels)
{
  Orchid::GUI::Testing::CNotificationCounter changes(drawer().GetChangedEvents());
  Orchid::GUI::Testing::CRectCounter redraws;
  drawer().GetRedrawEvents().AddListener(&redraws);
  drawer().SetSize(C2DSize(120, 80));
  grid.GetXAxis().SetZoom(2.0);
  EXPECT_EQ(drawer().GetXExtraPixels(), 120.0);
  grid.GetYAxis().SetZoom(2.0);
  EXPECT_EQ(drawer().GetYExtraPixels(), 80.0);
  EXPECT_EQ(changes.count, 3);
  EXPECT_GE(redraws.count, 2);
  drawer().GetRedrawEvents().RemoveListener(&redraws);
}

TEST_F(Grid, HitsEverywhereButTakesNoMouse)
{
  drawer().SetSize(C2DSize(20, 20));
  for (C2DPoint p : {C2DPoint(0, 0), C2DPoint(19, 19), C2DPoint(7, 13)})
    EXPECT_TRUE(drawer().HitTest(p));
  EXPECT_FALSE(grid.IsHitTestable());
}

// Subdivision counts and positions counts come from skins: one drawing stays bounded.
TEST_F(Grid, SkinCountsCannotStallTheDrawing)
{
  drawer().SetXSubdivCount(2000000000);
  EXPECT_EQ(drawer().GetXSubdivCount(), CGridGraphics::kMaxSubdivCount);
  drawer().SetYSubdivCount(-4);
  EXPECT_EQ(drawer().GetYSubdivCount(), -4);
  grid.GetXAxis().SetPositionsCount(2000000000);
  grid.GetYAxis().SetPositionsCount(2000000000);
  drawer().SetSize(C2DSize(300, 200));
  CDIBCanvas canvas(300, 200);
  DrawWhole(drawer(), canvas.Surface());
  EXPECT_LE(canvas.Surface().Calls("line").size(), static_cast<std::size_t>(CGridGraphics::kMaxLinesPerDraw) + 2);
  // The origins are drawn whatever the budget left.
  std::vector<std::string> const lines = Lines(canvas.Surface());
  EXPECT_EQ(lines.back(), "origin 0");
}

// An origin a skin puts far outside the widget (a zoomed axis with a large offset) costs no
// more than one near it: the walk starts at the first line that can show. Positions one pixel
// apart put a main line in every column (or row) from the origin's side on.
TEST_F(Grid, AFarOriginDrawsWhatANearOneDrawsAtTheSameCost)
{
  struct Case
  {
    char const* name;
    bool vertical;  // the y axis, otherwise the x axis
    double offset;  // with zoom 2 the origin (the value 0) stands at position -offset
    std::set<int> lines;
  } const cases[] = {
      {"x origin far to the left", false, 1000.0, Range(0, 100)},
      {"x origin a billion widths to the left", false, 1.0e9, Range(0, 100)},
      {"x origin far to the right", false, -1000.0, Range(0, 100)},
      {"y origin far below", true, 1000.0, Range(0, 100)},
      {"y origin far above", true, -1000.0, Range(0, 100)},
  };
  for (Case const& c : cases) {
    Orchid::DataModel::Controls::IParamViewerConfig& axis = c.vertical ? grid.GetYAxis() : grid.GetXAxis();
    Orchid::DataModel::Controls::IParamViewerConfig& other = c.vertical ? grid.GetXAxis() : grid.GetYAxis();
    axis.SetPositionsCount(201);
    axis.SetZoom(2.0);
    axis.SetOffset(c.offset);
    other.SetPositionsCount(1);
    drawer().SetSize(C2DSize(101, 101));
    CDIBCanvas canvas(101, 101);
    DrawWhole(drawer(), canvas.Surface());
    std::vector<std::string> const lines = Lines(canvas.Surface());
    EXPECT_EQ(Places(lines, "main", c.vertical), c.lines) << c.name;
    EXPECT_TRUE(Places(lines, "origin", c.vertical).empty()) << c.name << ": the origin lies outside";
    // Two pens and a line per line drawn, and a few more: nothing for the lines that cannot show.
    EXPECT_LE(canvas.Surface().calls.size(), 6 * c.lines.size() + 16) << c.name;
    axis.SetZoom(1.0);
    axis.SetOffset(0.0);
    other.SetPositionsCount(-1);
  }
}

// More positions than pixels: a line in every column on both sides of an origin in the middle,
// each column drawn once, and the x origin still last.
TEST_F(Grid, MorePositionsThanPixelsFillEveryColumnOnBothSides)
{
  xInfo.SetDefaultValue(0.5);
  grid.GetXAxis().SetPositionsCount(2000000000);
  drawer().HideYLines();
  drawer().SetXSubdivCount(3);
  std::vector<std::string> const lines = Draw(101, 30);
  EXPECT_EQ(Places(lines, "main"), Range(0, 100));
  EXPECT_LE(lines.size(), 4u * (101 + 2)) << "one main line and its subdivisions per column";
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "origin 50");
}

// Values on one axis of a curve grid leave the other, whose positions are unlimited, to its
// origin line: a few lines, not a filled box.
TEST(CurveGrid, ValuesOnOneAxisLeaveTheOtherAxisItsOrigin)
{
  Orchid::DataModel::Objects::CCaptureCurve curve;
  curve.info.XInfo().SetMinValue(20.0);
  curve.info.XInfo().SetMaxValue(22000.0);
  curve.info.XInfo().SetDefaultValue(20.0);
  curve.info.YInfo().SetMinValue(-40.0);
  curve.info.YInfo().SetMaxValue(40.0);
  curve.info.YInfo().SetDefaultValue(0.0);
  CGUICurveGridViewer grid(curve);
  grid.GetDrawer().SetColor(CRGBColor(255, 0, 0));
  grid.GetDrawer().SetSubdivColor(CRGBColor(0, 255, 0));
  grid.GetDrawer().SetOriginColor(CRGBColor(0, 0, 255));
  grid.GetDrawer().GetYMarks().SetValues("-20;0;20");
  grid.GetDrawer().SetXSubdivCount(4);
  grid.GetDrawer().SetSize(C2DSize(300, 200));
  CDIBCanvas canvas(300, 200);
  DrawWhole(grid.GetDrawer(), canvas.Surface());
  EXPECT_EQ(Lines(canvas.Surface()),
            (std::vector<std::string>{"origin row 99", "main row 149", "main row 50", "origin 0"}));
  int drawn = 0;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 300; ++x)
      drawn += (canvas.Pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu ? 1 : 0;
  EXPECT_EQ(drawn, 3 * 300 + 200 - 3);
}

// A line in every column and 1024 subdivisions between each two: the subdivisions that fall on
// one column are drawn once, so every column gets its main line within a bounded number of lines
// (the budget used to run out after a few dozen columns).
TEST_F(Grid, SubdivisionsSharingAColumnAreDrawnOnce)
{
  grid.GetXAxis().SetPositionsCount(400);
  grid.GetYAxis().SetPositionsCount(300);
  drawer().SetXSubdivCount(1024);
  drawer().SetYSubdivCount(1024);
  std::vector<std::string> const lines = Draw(400, 300);
  EXPECT_EQ(Places(lines, "main"), Range(0, 399));
  EXPECT_EQ(Places(lines, "main", true), Range(0, 299));
  EXPECT_LE(lines.size(), 3u * (400 + 300) + 8);
  std::size_t repeats = 0;
  for (std::size_t i = 1; i < lines.size(); ++i)
    repeats += lines[i] == lines[i - 1];
  EXPECT_EQ(repeats, 0u) << "no line drawn twice in a row";
}

// The curve grid follows the curve viewer's axes.
TEST(CurveGrid, FollowsTheCurveViewersAxes)
{
  Orchid::DataModel::Objects::CCaptureCurve curve;
  curve.info.XInfo().SetMaxValue(1.0);
  curve.info.YInfo().SetMaxValue(1.0);
  CGUICurveGridViewer grid(curve);
  grid.GetDrawer().SetColor(CRGBColor(255, 0, 0));
  grid.GetDrawer().SetOriginColor(CRGBColor(0, 0, 255));
  grid.GetDrawer().HideYLines();
  grid.GetViewer().GetXConfig()->SetPositionsCount(5);
  grid.GetDrawer().SetSize(C2DSize(101, 10));
  CDIBCanvas canvas(101, 10);
  DrawWhole(grid.GetDrawer(), canvas.Surface());
  EXPECT_EQ(Lines(canvas.Surface()),
            (std::vector<std::string>{"main 25", "main 50", "main 75", "main 100", "origin 0"}));
  Orchid::GUI::Testing::CNotificationCounter changes(grid.GetDrawer().GetChangedEvents());
  grid.GetViewer().GetXConfig()->SetZoom(2.0);
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(grid.GetDrawer().GetXExtraPixels(), 101.0);
}

}  // namespace
