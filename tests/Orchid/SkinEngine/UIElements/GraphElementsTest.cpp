// The graph, colour scale and grid elements built from skin text against the plug-in's objects:
// each attribute's effect on the widget, the published drawing properties and links onto them,
// the grid's warning, and numbers beyond what the drawers keep.
#include "Orchid/DataModel/GUIWidgets/GUIColorScaleViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUICurveViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUIGrid.h"
#include "Orchid/DataModel/GUIWidgets/GUISurfaceColorMap.h"
#include "Orchid/DataModel/GUIWidgets/XYCurvesViewer.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementRows.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementSkinFixture.h"

#include <gmock/gmock.h>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::DataModel::GUIWidgets;
using Graphics::CRGBColor;
using testing::HasSubstr;

// Compares the red, green and blue channels exactly, with no tolerance, so an expected colour must
// be one that the skin text gives exactly.
bool Same(CRGBColor const& a, CRGBColor const& b) { return a.red == b.red && a.green == b.green && a.blue == b.blue; }

// Pixels of colour (0xRRGGBB) inside the widget's rectangle on the skin's window.
int CountPixels(ElementSkinTest& test, GUI::ILightWidget& widget, std::uint32_t colour)
{
  // Queued messages are handled first, so that a paint still waiting in the queue is carried out
  // before pixels are read.
  Orchid::GUI::Testing::PumpMessages();
  // The position is relative to the window, as are the coordinates given to Pixel, so a widget
  // nested in rows or stacks needs no further offset.
  const Core::C2DPoint at = widget.GetAbsolutePosition();
  const Core::C2DSize size = widget.GetSize();
  int count = 0;
  // The bounds are half open: a 40 by 40 widget at (45, 30) is read from column 45 to 84 and row
  // 30 to 69, 1600 pixels, and a widget of size zero counts 0. The match is exact, so a pixel
  // blended by anti-aliasing counts for neither of the colours it mixes.
  for (int y = at.y; y < at.y + size.height; ++y)
    for (int x = at.x; x < at.x + size.width; ++x)
      count += test.Pixel(x, y) == colour ? 1 : 0;
  return count;
}

// Rows that look for a colour (0xRRGGBB) in the widget's pixels.
template <class W>
SRow ColourRow(char const* attribute, char const* value, std::uint32_t colour)
{
  // The check is filled in below because it has to capture the colour, which it does by value: the
  // row is kept and run after this function has returned.
  SRow row{attribute, value, nullptr};
  // One matching pixel is enough, so the colour must not occur in what the base attributes and the
  // surroundings draw. The grid rows meet this with black lines over a white box, where red, green
  // or blue can come only from the attribute under test. A missing widget fails the row instead of
  // being dereferenced.
  row.effect = [colour](ElementSkinTest& test) {
    W* widget = FirstWidget<W>(test);
    return widget != nullptr && CountPixels(test, *widget, colour) > 0;
  };
  return row;
}

// What the views of a curve read of its axes, typed on the viewer.
template <class W>
std::vector<SRow> ViewSizeRows()
{
  // Both numbers differ from the 60 by 40 in the CURVE_GRAPH base, so a size taken from the base
  // fails the row.
  return {Row<W>("width", "37", [](W& g) { return g.GetSize().width == 37; }),
          Row<W>("height", "23", [](W& g) { return g.GetSize().height == 23; })};
}

// A black grid over a white box: each colour row looks for its own colour.
char const kOverWhite[] = "<LAYER_STACK><TEST_BOX width='40' height='40' color='#FFFFFF'/>@</LAYER_STACK>";

// The constant exists for its initialiser, which registers the rows while static objects are set
// up, before any test runs. Most rows ask for something other than the default: anti_alias is
// switched off and graph_style set to bargraph, because CurveGraphDefaultsAndMalformedValues shows
// them to be on and a line when left out. Numbers such as 0.5, 2 and 0.25 have exact binary forms,
// which is why the checks can compare floating point with ==.
const bool kCurveGraph = RegisterElementRows({
    "CURVE_GRAPH",
    "curve_id='dsp.output_curve0' width='60' height='40'",
    "<ROW>@</ROW>",
    Joined(
        {
            Row<CGUICurveViewer>(
                "curve_id", "dsp.output_curve1",
                [](ElementSkinTest& t, CGUICurveViewer& g) { return g.GetViewer().GetCurve() == &t.curves[1]; }),
            Row<CGUICurveViewer>(
                "color", "#FF0000",
                [](CGUICurveViewer& g) { return Same(g.GetDrawer().GetColor(), CRGBColor(255, 0, 0)); }),
            Row<CGUICurveViewer>("pen_style", "dash_dot",
                                 [](CGUICurveViewer& g) { return g.GetDrawer().GetPenStyle() == 3; }),
            Row<CGUICurveViewer>("anti_alias", "false",
                                 [](CGUICurveViewer& g) { return !g.GetDrawer().GetAntiAlias(); }),
            Row<CGUICurveViewer>(
                "graph_style", "bargraph",
                [](CGUICurveViewer& g) { return g.GetDrawer().GetGraphStyle() == CCurveGraphics::kBarGraph; }),
            Row<CGUICurveViewer>("sample_rate", "0.5",
                                 [](CGUICurveViewer& g) { return g.GetDrawer().GetSampleRate() == 0.5f; }),
            Row<CGUICurveViewer>("orientation", "vertical",
                                 [](CGUICurveViewer& g) { return g.GetViewer().IsVertical(); }),
            Row<CGUICurveViewer>("x_zoom", "2",
                                 [](CGUICurveViewer& g) { return g.GetViewer().GetXConfig()->GetZoom() == 2.0; }),
            Row<CGUICurveViewer>("y_offset", "0.25",
                                 [](CGUICurveViewer& g) { return g.GetViewer().GetYConfig()->GetOffset() == 0.25; }),
            Row<CGUICurveViewer>("clamp", "true", [](CGUICurveViewer& g) { return g.GetDrawer().GetClampToEdges(); }),
            Row<CGUICurveViewer>("peak_search", "true",
                                 [](CGUICurveViewer& g) { return g.GetDrawer().GetPeakSearch(); }),
        },
        ViewSizeRows<CGUICurveViewer>()),
    {},
    WidgetOf<CGUICurveViewer>(),
});

// Adds pixel counting to the element fixture: the tests below build a skin, find a widget with
// First and count colours in its rectangle.
class GraphElementsTest : public ElementSkinTest
{
protected:
  int CountPixels(GUI::ILightWidget& widget, std::uint32_t colour)
  {
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the free function with three parameters.
    return SkinUITesting::CountPixels(*this, widget, colour);
  }
  // The black pixels of the element built with base alone.
  template <class W>
  int SolidPixels(char const* element, std::string const& base, std::string const& around)
  {
    // The surroundings must contain an '@', which marks where the element goes. Without one, find
    // returns npos and replace throws std::out_of_range. Just the first '@' is replaced.
    std::string body = around;
    body.replace(body.find("@"), 1, "<" + std::string(element) + " " + base + "/>");
    Reset();
    // A function that returns a value cannot use the ASSERT macros, so a failed build or a missing
    // widget is reported as 0 pixels, which fails the caller's lower bound.
    if (!Build(body) || !First<W>())
      return 0;
    // The count has to be taken before the window is destroyed, since the pixels are read from
    // that window.
    const int count = CountPixels(*First<W>(), 0x000000);
    window->DestroyNativeWindow();
    return count;
  }
};
// Builds one CURVE_GRAPH for each case and checks what the drawer ends up with when an attribute
// is absent or unreadable. None of the malformed values makes the build fail; each falls back on
// the default, except the colour with a stray leading character, which is still read as green.
TEST_F(GraphElementsTest, CurveGraphDefaultsAndMalformedValues)
{
  struct Case
  {
    // Appended to each failure message, so that a failing case can be told from the others in the
    // loop.
    char const* what;
    char const* attributes;
    // Cases that give text_color expect it back when color is absent or unreadable: '#102030'
    // becomes (0x10, 0x20, 0x30). Cases that give neither expect black.
    CRGBColor color;
    std::int32_t graphStyle;
    float sampleRate;
  } const cases[] = {
      {"defaults: the inherited text colour, a line, one sample a pixel", "text_color='#102030'",
       CRGBColor(0x10, 0x20, 0x30), CCurveGraphics::kCurve, 1.0f},
      {"a colour without '#' keeps the default", "text_color='#102030' color='FF0000'", CRGBColor(0x10, 0x20, 0x30),
       CCurveGraphics::kCurve, 1.0f},
      {"a colour is read from after its first character", "color='x#00FF00'", CRGBColor(0, 255, 0),
       CCurveGraphics::kCurve, 1.0f},
      {"another graph style draws a line", "graph_style='bars'", CRGBColor(0, 0, 0), CCurveGraphics::kCurve, 1.0f},
      {"a sample rate without a number", "sample_rate='fast'", CRGBColor(0, 0, 0), CCurveGraphics::kCurve, 1.0f},
  };
  for (Case const& c : cases) {
    // Each case starts afresh, so that First finds this case's graph and not the one before it.
    Reset();
    ASSERT_TRUE(Build(std::string("<CURVE_GRAPH curve_id='dsp.output_curve0' ") + c.attributes + "/>")) << c.what;
    CGUICurveViewer* graph = First<CGUICurveViewer>();
    // This has to be an ASSERT, because the expectations below dereference the pointer.
    ASSERT_NE(graph, nullptr) << c.what;
    EXPECT_TRUE(Same(graph->GetDrawer().GetColor(), c.color)) << c.what;
    EXPECT_EQ(graph->GetDrawer().GetGraphStyle(), c.graphStyle) << c.what;
    EXPECT_EQ(graph->GetDrawer().GetSampleRate(), c.sampleRate) << c.what;
    EXPECT_TRUE(graph->GetDrawer().GetAntiAlias()) << c.what;
    EXPECT_FALSE(graph->IsHitTestable()) << c.what << ": no mouse input by default";
  }
}

// Both axes read the same curve, so each sample has equal x and y values and the plot runs along
// the diagonal. Anti-aliasing is off to keep the line pure black, as blended pixels would not
// match in CountPixels.
const char kXYBase[] = "x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve0' width='60' height='40' "
                       "graph_style='curve' color='#000000' anti_alias='false'";
// The box has the same 60 by 40 size as the graph, so what lies beneath it is plain white and
// cannot add to a count of black or green.
const char kXYAround[] = "<LAYER_STACK><TEST_BOX width='60' height='40' color='#FFFFFF'/>@</LAYER_STACK>";

// The plot holds two curve viewers, one for each direction. A setting without a prefix, such as
// orientation, reaches both of them, while 'x_curve.' and 'y_curve.' address the axes of one:
// x_curve.y_zoom sets the y axis of the curve that supplies x. In contrast, positions_count goes
// to the drawer as its number of samples.
const bool kXYCurvesGraph = RegisterElementRows({
    "XY_CURVES_GRAPH",
    kXYBase,
    kXYAround,
    {
        Row<CXYCurvesViewer>(
            "x_curve_id", "dsp.output_curve1",
            [](ElementSkinTest& t, CXYCurvesViewer& g) { return g.GetXViewer().GetCurve() == &t.curves[1]; }),
        Row<CXYCurvesViewer>(
            "y_curve_id", "dsp.output_curve1",
            [](ElementSkinTest& t, CXYCurvesViewer& g) { return g.GetYViewer().GetCurve() == &t.curves[1]; }),
        ColourRow<CXYCurvesViewer>("color", "#00FF00", 0x00FF00),
        Row<CXYCurvesViewer>("pen_style", "dot", [](CXYCurvesViewer& g) { return g.GetDrawer().GetPenStyle() == 2; }),
        Row<CXYCurvesViewer>("anti_alias", "false", [](CXYCurvesViewer& g) { return !g.GetDrawer().GetAntiAlias(); }),
        Row<CXYCurvesViewer>(
            "graph_style", "curve",
            [](CXYCurvesViewer& g) { return g.GetDrawer().GetGraphStyle() == CXYCurvesGraphics::kCurve; }),
        Row<CXYCurvesViewer>("positions_count", "16",
                             [](CXYCurvesViewer& g) { return g.GetDrawer().GetSampleCount() == 16; }),
        Row<CXYCurvesViewer>(
            "orientation", "vertical",
            [](CXYCurvesViewer& g) { return g.GetXViewer().IsVertical() && g.GetYViewer().IsVertical(); }),
        Row<CXYCurvesViewer>("x_curve.y_zoom", "3",
                             [](CXYCurvesViewer& g) { return g.GetXViewer().GetYConfig()->GetZoom() == 3.0; }),
        Row<CXYCurvesViewer>("y_curve.x_offset", "0.5",
                             [](CXYCurvesViewer& g) { return g.GetYViewer().GetXConfig()->GetOffset() == 0.5; }),
    },
    {},
    WidgetOf<CXYCurvesViewer>(),
});

TEST_F(GraphElementsTest, AnXYCurvesGraphDrawsItsCurveOverWhatLiesBeneath)
{
  // The diagonal crosses 60 columns, so a line one pixel thick gives roughly 60 black pixels. The
  // bound of 40 leaves room for rasterising differences and still fails on an empty or badly
  // broken line.
  ASSERT_GT(SolidPixels<CXYCurvesViewer>("XY_CURVES_GRAPH", kXYBase, kXYAround), 40) << "the curve is drawn";
}

// The two colour rows look for the exact end colours, not a mixture, so the fixture's surface has
// to have points drawn at the low end and at the high end of the range. The other rows read the
// viewer or the drawer and do not depend on pixels.
const bool kSurfaceColorMap = RegisterElementRows({
    "SURFACE_COLORMAP_2DPLOT",
    "surface_id='dsp.output_surface0' width='40' height='30'",
    "<ROW>@</ROW>",
    {
        Row<CGUISurfaceColorMap>(
            "surface_id", "dsp.output_surface0",
            [](ElementSkinTest& t, CGUISurfaceColorMap& m) { return m.GetViewer().GetSurface() == &t.surface; }),
        ColourRow<CGUISurfaceColorMap>("low_color", "#FF0000", 0xFF0000),
        ColourRow<CGUISurfaceColorMap>("high_color", "#0000FF", 0x0000FF),
        Row<CGUISurfaceColorMap>("sample_rate", "0.25",
                                 [](CGUISurfaceColorMap& m) { return m.GetDrawer().GetSampleRate() == 0.25f; }),
        Row<CGUISurfaceColorMap>("z_zoom", "4",
                                 [](CGUISurfaceColorMap& m) { return m.GetViewer().GetZConfig()->GetZoom() == 4.0; }),
    },
    {},
    WidgetOf<CGUISurfaceColorMap>(),
});

// The colour scale reads every viewer setting of its axis.
const bool kColorScale = RegisterElementRows({
    "COLOR_SCALE",
    "param_info_id='dsp.input0.info' width='50' height='10'",
    "<ROW>@</ROW>",
    {
        Row<CGUIColorScaleViewer>(
            "param_info_id", "dsp.input1.info",
            [](CGUIColorScaleViewer& s) { return std::string(s.GetAxis().GetParamInfo()->GetName()) == "Freq"; }),
        ColourRow<CGUIColorScaleViewer>("low_color", "#FF0000", 0xFF0000),
        ColourRow<CGUIColorScaleViewer>("high_color", "#00FF00", 0x00FF00),
        Row<CGUIColorScaleViewer>("orientation", "vertical",
                                  [](CGUIColorScaleViewer& s) { return s.GetDrawer().GetOrientation() != 0; }),
        Row<CGUIColorScaleViewer>("positions_count", "5",
                                  [](CGUIColorScaleViewer& s) { return s.GetAxis().GetPositionsCount() == 5; }),
        Row<CGUIColorScaleViewer>("response_curve", "square",
                                  [](CGUIColorScaleViewer& s) { return s.GetAxis().GetForwardResponse() != nullptr; }),
        Row<CGUIColorScaleViewer>("reverse", "true", [](CGUIColorScaleViewer& s) { return s.GetAxis().IsReverse(); }),
        Row<CGUIColorScaleViewer>("zoom", "4", [](CGUIColorScaleViewer& s) { return s.GetAxis().GetZoom() == 4.0; }),
        Row<CGUIColorScaleViewer>("offset", "0.5",
                                  [](CGUIColorScaleViewer& s) { return s.GetAxis().GetOffset() == 0.5; }),
        Row<CGUIColorScaleViewer>("zoom_positions", "false",
                                  [](CGUIColorScaleViewer& s) { return !s.GetAxis().GetZoomPositions(); }),
        Row<CGUIColorScaleViewer>("scale", "log", [](CGUIColorScaleViewer& s) { return s.GetAxis().IsLogScale(); }),
        Row<CGUIColorScaleViewer>("use_parameter_curve", "false",
                                  [](CGUIColorScaleViewer& s) { return !s.GetAxis().GetUseParameterCurve(); }),
        [] {
          // A maximum zoom cannot be read from the axis like the settings above, so the row looks
          // at the published 'zoom' parameter instead and expects its upper limit to have become
          // 6. The lambda is called on the spot to give the list a finished row.
          SRow row = PublishedRow("max_zoom", "6", "zoom",
                                  [](SkinEngine::ParamObject& zoom) { return zoom.GetInfo()->GetMaxValue() == 6.0; });
          return row;
        }(),
    },
    {},
    WidgetOf<CGUIColorScaleViewer>(),
});

// The main, origin and subdivision lines are all black here, so a row that recolours one kind
// finds its colour only if that kind is drawn and takes the attribute. The subdivision counts are
// given so that subdiv_color has lines to colour.
const char kGridBase[] = "x_param_info_id='dsp.input0.info' y_param_info_id='dsp.input0.info' x_positions_count='4' "
                         "y_positions_count='4' x_subdiv_count='1' y_subdiv_count='1' color='#000000' "
                         "origin_color='#000000' subdiv_color='#000000' width='40' height='40'";

// A z axis is only collected before the build: the skin asks for the object it names, though the
// grid draws nothing of it.
SRow CollectedOnly(char const* attribute)
{
  // The check asks the skin's model, not the widget. The name dsp.input2.info does not occur in
  // kGridBase, which uses dsp.input0.info, so it can be exposed only because this attribute named
  // it.
  return SRow{attribute, "dsp.input2.info", [](ElementSkinTest& test) {
                // A null exposure makes the row fail; it is not dereferenced.
                SkinEngine::ISkinModelExposure* exposure = test.window->GetFactory().GetHandler().GetExposure();
                return exposure != nullptr && exposure->IsNameExposed("dsp.input2.info");
              }};
}

// The settings are split between two places: descriptions, position counts and zoom are read from
// the x or y axis, while pens, subdivisions, marks and mark steps are read from the drawer. Pen
// styles arrive there as numbers: dash is 1, dot is 2, dash_dot_dot is 4, and dash_dot, used by
// CURVE_GRAPH, is 3. A list of values such as '1;2' is checked only for switching the marks on,
// not for where they lie.
const bool kGrid = RegisterElementRows({
    "GRID",
    kGridBase,
    kOverWhite,
    {
        Row<CGUIGrid>("x_param_info_id", "dsp.input2.info",
                      [](CGUIGrid& g) { return std::string(g.GetXAxis().GetParamInfo()->GetName()) == "Q"; }),
        Row<CGUIGrid>("y_param_info_id", "dsp.input2.info",
                      [](CGUIGrid& g) { return std::string(g.GetYAxis().GetParamInfo()->GetName()) == "Q"; }),
        CollectedOnly("z_param_info_id"),
        ColourRow<CGUIGrid>("origin_color", "#FF0000", 0xFF0000),
        ColourRow<CGUIGrid>("color", "#0000FF", 0x0000FF),
        ColourRow<CGUIGrid>("subdiv_color", "#00FF00", 0x00FF00),
        Row<CGUIGrid>("pen_style", "dot", [](CGUIGrid& g) { return g.GetDrawer().GetPenStyle() == 2; }),
        Row<CGUIGrid>("origin_pen_style", "dash", [](CGUIGrid& g) { return g.GetDrawer().GetOriginPenStyle() == 1; }),
        Row<CGUIGrid>("subdiv_pen_style", "dash_dot_dot",
                      [](CGUIGrid& g) { return g.GetDrawer().GetSubdivPenStyle() == 4; }),
        Row<CGUIGrid>("x_subdiv_count", "3", [](CGUIGrid& g) { return g.GetDrawer().GetXSubdivCount() == 3; }),
        Row<CGUIGrid>("y_subdiv_count", "2", [](CGUIGrid& g) { return g.GetDrawer().GetYSubdivCount() == 2; }),
        Row<CGUIGrid>("x_positions_count", "5", [](CGUIGrid& g) { return g.GetXAxis().GetPositionsCount() == 5; }),
        Row<CGUIGrid>("y_zoom", "2", [](CGUIGrid& g) { return g.GetYAxis().GetZoom() == 2.0; }),
        Row<CGUIGrid>("x_values", "1;2", [](CGUIGrid& g) { return g.GetDrawer().GetXMarks().IsActive(); }),
        Row<CGUIGrid>("y_values", "1", [](CGUIGrid& g) { return g.GetDrawer().GetYMarks().IsActive(); }),
        Row<CGUIGrid>("x_value_step", "0.5", [](CGUIGrid& g) { return g.GetDrawer().GetXMarkStep() == 0.5; }),
        Row<CGUIGrid>("y_value_step", "0.25", [](CGUIGrid& g) { return g.GetDrawer().GetYMarkStep() == 0.25; }),
    },
    {},
    WidgetOf<CGUIGrid>(),
});

TEST_F(GraphElementsTest, AGridDrawsItsLinesOverWhatLiesBeneath)
{
  // One full line across the 40 pixel box has 40 pixels, and a crossing pair covers 40 + 40 - 1 =
  // 79. More than 100 therefore needs more than one line in each direction.
  ASSERT_GT(SolidPixels<CGUIGrid>("GRID", kGridBase, kOverWhite), 100) << "the lines are drawn";
}

// A single curve_id takes the place of the two parameter descriptions in kGridBase; the counts,
// colours and size are the same, so both grids can be held to the same pixel bound.
const char kCurveGridBase[] =
    "curve_id='dsp.output_curve0' x_positions_count='4' y_positions_count='4' x_subdiv_count='1' "
    "y_subdiv_count='1' color='#000000' origin_color='#000000' subdiv_color='#000000' width='40' height='40'";

// Mirrors the GRID rows for a grid whose axes come from a curve. The curve is compared by address
// with the fixture's own object, so an equal copy would fail. Orientation belongs to the viewer
// here, while pens, subdivisions and marks are again read from the drawer.
const bool kCurveGrid = RegisterElementRows({
    "CURVE_GRID",
    kCurveGridBase,
    kOverWhite,
    {
        Row<CGUICurveGridViewer>(
            "curve_id", "dsp.output_curve1",
            [](ElementSkinTest& t, CGUICurveGridViewer& g) { return g.GetViewer().GetCurve() == &t.curves[1]; }),
        ColourRow<CGUICurveGridViewer>("color", "#0000FF", 0x0000FF),
        ColourRow<CGUICurveGridViewer>("origin_color", "#FF0000", 0xFF0000),
        ColourRow<CGUICurveGridViewer>("subdiv_color", "#00FF00", 0x00FF00),
        Row<CGUICurveGridViewer>("pen_style", "dot",
                                 [](CGUICurveGridViewer& g) { return g.GetDrawer().GetPenStyle() == 2; }),
        Row<CGUICurveGridViewer>("origin_pen_style", "dash",
                                 [](CGUICurveGridViewer& g) { return g.GetDrawer().GetOriginPenStyle() == 1; }),
        Row<CGUICurveGridViewer>("subdiv_pen_style", "dash_dot_dot",
                                 [](CGUICurveGridViewer& g) { return g.GetDrawer().GetSubdivPenStyle() == 4; }),
        Row<CGUICurveGridViewer>("x_subdiv_count", "3",
                                 [](CGUICurveGridViewer& g) { return g.GetDrawer().GetXSubdivCount() == 3; }),
        Row<CGUICurveGridViewer>("y_subdiv_count", "2",
                                 [](CGUICurveGridViewer& g) { return g.GetDrawer().GetYSubdivCount() == 2; }),
        Row<CGUICurveGridViewer>("orientation", "vertical",
                                 [](CGUICurveGridViewer& g) { return g.GetViewer().IsVertical(); }),
        Row<CGUICurveGridViewer>("x_values", "1;2",
                                 [](CGUICurveGridViewer& g) { return g.GetDrawer().GetXMarks().IsActive(); }),
        Row<CGUICurveGridViewer>("y_values", "1",
                                 [](CGUICurveGridViewer& g) { return g.GetDrawer().GetYMarks().IsActive(); }),
        Row<CGUICurveGridViewer>("x_value_step", "0.5",
                                 [](CGUICurveGridViewer& g) { return g.GetDrawer().GetXMarkStep() == 0.5; }),
        Row<CGUICurveGridViewer>("y_value_step", "0.25",
                                 [](CGUICurveGridViewer& g) { return g.GetDrawer().GetYMarkStep() == 0.25; }),
    },
    {},
    WidgetOf<CGUICurveGridViewer>(),
});

TEST_F(GraphElementsTest, ACurveGridDrawsItsLinesOverWhatLiesBeneath)
{
  // The bound follows the same reckoning as for GRID: a single pair of crossing lines covers 79
  // pixels and is not enough.
  ASSERT_GT(SolidPixels<CGUICurveGridViewer>("CURVE_GRID", kCurveGridBase, kOverWhite), 100) << "the lines are drawn";
}

// Dashed and dotted lines leave what lies beneath showing between their dashes.
TEST_F(GraphElementsTest, PenStylesShowInTheDrawing)
{
  // Each element is drawn twice, with its default pen and with pen_style='dot'. The '@' in the
  // CURVE_GRID attributes stands for the origin line's pen, not for an element, and becomes
  // 'solid' or 'dot' to suit the round. The two graphs switch anti-aliasing off because the test
  // counts pure black and white.
  struct Case
  {
    char const* element;
    char const* attributes;
  } const cases[] = {
      {"GRID", "x_param_info_id='dsp.input0.info' y_param_info_id='dsp.input0.info' x_positions_count='4' "
               "y_positions_count='4' color='#000000' origin_color='#000000'"},
      {"CURVE_GRID", "curve_id='dsp.output_curve0' x_positions_count='4' y_positions_count='4' color='#000000' "
                     "origin_color='#000000' origin_pen_style='@'"},
      {"CURVE_GRAPH", "curve_id='dsp.output_curve0' color='#000000' anti_alias='false'"},
      {"XY_CURVES_GRAPH", "x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve0' graph_style='curve' "
                          "color='#000000' anti_alias='false'"},
  };
  for (Case const& c : cases) {
    // Index 0 holds the count with the default pen and index 1 the dotted count; they are compared
    // once both rounds are done.
    int black[2] = {0, 0};
    for (int dotted = 0; dotted < 2; ++dotted) {
      // Works on a copy, so that the placeholder is still there for the second round.
      std::string attributes = c.attributes;
      const std::size_t at = attributes.find('@');
      // Elements without the placeholder must skip the replacement, because replace throws when
      // given npos as a position.
      if (at != std::string::npos)
        attributes.replace(at, 1, dotted ? "dot" : "solid");
      Reset();
      ASSERT_TRUE(Build(std::string("<LAYER_STACK><TEST_BOX width='40' height='40' color='#FFFFFF'/><") + c.element +
                        " width='40' height='40' " + attributes + (dotted ? " pen_style='dot'" : "") +
                        "/></LAYER_STACK>"));
      // The count is taken over the white box, which has the element's size and place. That way
      // one widget type serves for four elements with different widget classes.
      GUI::ILightWidget* box = First<GUI::Testing::CTestLightWidget>();
      ASSERT_NE(box, nullptr);
      black[dotted] = CountPixels(*box, 0x000000);
      // 40 * 40 = 1600, so each pixel has to be exactly black or exactly white. One blended or
      // foreign pixel breaks the sum.
      EXPECT_EQ(CountPixels(*box, 0xFFFFFF) + black[dotted], 1600) << c.element << ": black on white only";
    }
    // Makes sure there is enough black for the comparison below to mean something. That one uses
    // integer division: 40 black pixels give a limit of 30, so the dotted drawing may have at most
    // 29.
    EXPECT_GT(black[0], 30) << c.element;
    EXPECT_LT(black[1], black[0] * 3 / 4) << c.element << ": the dotted lines leave gaps";
  }
}

// Only the grid without either description warns; the subdivisions default to the main colour.
TEST_F(GraphElementsTest, AGridWithoutDescriptionsWarnsAndDrawsNoLines)
{
  // A grid with one described axis is complete, so the warning is expected only when both are
  // absent.
  struct Case
  {
    char const* what;
    char const* attributes;
    bool warns;
  } const cases[] = {
      {"neither axis", "", true},
      {"only y", " y_param_info_id='dsp.input0.info'", false},
      {"only x", " x_param_info_id='dsp.input0.info'", false},
  };
  for (Case const& c : cases) {
    Reset();
    // The attributes follow the closing quote of color directly, which is why the non-empty ones
    // begin with a space.
    ASSERT_TRUE(Build(std::string("<GRID width='40' height='40' color='#FF0000'") + c.attributes + "/>")) << c.what;
    const std::string report = LastReport();
    EXPECT_EQ(report.find("element.skin, line 2: GRID: not connected to any parameter information (x or y)") !=
                  std::string::npos,
              c.warns)
        << c.what << ": " << report;
  }
  Reset();
  ASSERT_TRUE(Build("<LAYER_STACK><TEST_BOX width='40' height='40' color='#FFFFFF'/>"
                    "<GRID width='40' height='40' text_color='#0000FF'/></LAYER_STACK>"));
  // Blue is given as text_color, the colour a curve graph falls back on when it has none of its
  // own. Lines drawn in an inherited colour would therefore show up in this count.
  EXPECT_EQ(CountPixels(*First<CGUIGrid>(), 0x0000FF), 0) << "no lines without descriptions";
  Reset();
  // Describes the x axis alone and leaves subdiv_color out, so that blue can come from the main
  // lines and from subdivisions that take over the main colour.
  ASSERT_TRUE(Build("<LAYER_STACK><TEST_BOX width='40' height='40' color='#FFFFFF'/>"
                    "<GRID width='40' height='40' x_param_info_id='dsp.input0.info' x_positions_count='4' "
                    "x_subdiv_count='2' color='#0000FF' origin_color='#FF0000'/></LAYER_STACK>"));
  CGUIGrid* grid = First<CGUIGrid>();
  EXPECT_GT(CountPixels(*grid, 0xFF0000), 0) << "the origin line";
  // More than 80 pixels means more than two whole lines of 40 pixels, not counting the red origin
  // line.
  EXPECT_GT(CountPixels(*grid, 0x0000FF), 80) << "main and subdivision lines in the main colour";
}

// A curve graph and a grid side by side in a row, drawn over the skin's background.
TEST_F(GraphElementsTest, GraphsTakeTheirCellsAndDraw)
{
  // The second argument gives the attributes of the skin itself, here a 200 by 100 window with a
  // white background. Both elements are drawn straight onto it, with no box beneath them.
  ASSERT_TRUE(Build("<ROW spacing='10'>"
                    "<CURVE_GRAPH curve_id='dsp.output_curve0' width='60' height='40' color='#FF0000' "
                    "anti_alias='false'/>"
                    "<GRID x_param_info_id='dsp.input0.info' y_param_info_id='dsp.input0.info' width='40' "
                    "height='40' color='#00FF00' origin_color='#00FF00' x_positions_count='4' y_positions_count='4'/>"
                    "</ROW>",
                    " width='200' height='100' background_color='#FFFFFF'"));
  CGUICurveViewer* graph = First<CGUICurveViewer>();
  CGUIGrid* grid = First<CGUIGrid>();
  ASSERT_NE(graph, nullptr);
  ASSERT_NE(grid, nullptr);
  // The row (60 + 10 + 40 by 40) is centred in the skin.
  EXPECT_EQ(graph->GetAbsolutePosition(), Core::C2DPoint(45, 30));
  EXPECT_EQ(graph->GetSize(), Core::C2DSize(60, 40));
  // The row is 110 wide and 40 high, so it starts at x = (200 - 110) / 2 = 45 and y = (100 - 40) /
  // 2 = 30. The grid follows the graph and the spacing, at 45 + 60 + 10 = 115.
  EXPECT_EQ(grid->GetAbsolutePosition(), Core::C2DPoint(115, 30));
  // y = x over the graph: red from the bottom left to the top right, white elsewhere.
  EXPECT_GT(CountPixels(*graph, 0xFF0000), 40);
  // This point is 55 right and 35 down within the graph, near the bottom right corner. The line at
  // that column is about 40 - 55 * 40 / 60, or 3 pixels, from the top, so the background must show
  // here.
  EXPECT_EQ(Pixel(45 + 55, 30 + 35), 0xFFFFFFu);
  EXPECT_GT(CountPixels(*grid, 0x00FF00), 100);
  // The point lies left of and above the row, which starts at (45, 30), so it shows the skin's own
  // background.
  EXPECT_EQ(Pixel(10, 10), 0xFFFFFFu);
}

TEST_F(GraphElementsTest, PublishedPropertiesAreInTheModelAndLinksReachThem)
{
  // The defaults of 'aa' and 'count' equal those of the drawers, 1 and 1024, so the links leave
  // the values in the table below unchanged. The maximum of 'count' is above the drawer's limit on
  // purpose, to let a link deliver too large a number, and 'extra' reaches 1000 so that the 120
  // expected later fits.
  ASSERT_TRUE(Build("<CURVE_GRAPH id='g' curve_id='dsp.output_curve0' width='60' height='40'/>"
                    "<XY_CURVES_GRAPH id='xy' x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve1' "
                    "width='50' height='50'/>"
                    "<SURFACE_COLORMAP_2DPLOT id='map' surface_id='dsp.output_surface0' width='30' height='30'/>"
                    "<GRID id='grid' x_param_info_id='dsp.input0.info' width='30' height='20'/>"
                    "<CURVE_GRID id='cg' curve_id='dsp.output_curve0' width='30' height='20'/>"
                    "<MODEL><PARAM id='aa' max='1' default='1'/><PARAM id='style' max='1'/>"
                    "<PARAM id='count' max='100000' default='1024'/><PARAM id='extra' max='1000'/>"
                    "<PARAM_LINK from='aa' to='g.anti_alias'/><PARAM_LINK from='style' to='xy.graph_style'/>"
                    "<PARAM_LINK from='count' to='xy.positions_count'/><PARAM_LINK from='g.x_extra_pixels' to='extra'/>"
                    "<EXPOSED_OBJECTS object_ids='g.y_extra_pixels;xy.anti_alias;xy.x_extra_pixels;"
                    "map.x_extra_pixels;map.y_extra_pixels;grid.x_extra_pixels;cg.y_extra_pixels;g.x_zoom'/>"
                    "</MODEL>"));
  // One column serves as both default and current value, because nothing has been changed when the
  // table is checked. The extra pixel counts are read-only and range up to the largest 32-bit
  // signed integer. A null zeroText skips the text check.
  struct Published
  {
    char const* name;
    bool writable;
    double min, max, value;
    char const* zeroText;
  } const published[] = {
      {"g.anti_alias", true, 0, 1, 1, "Off"},
      {"xy.anti_alias", true, 0, 1, 1, "Off"},
      {"xy.graph_style", true, 0, 1, 0, "Dots"},
      {"xy.positions_count", true, 0, CXYCurvesGraphics::kMaxSampleCount, 1024, nullptr},
      {"g.x_extra_pixels", false, 0, 2147483647.0, 0, nullptr},
      {"g.y_extra_pixels", false, 0, 2147483647.0, 0, nullptr},
      {"xy.x_extra_pixels", false, 0, 2147483647.0, 0, nullptr},
      {"map.x_extra_pixels", false, 0, 2147483647.0, 0, nullptr},
      {"map.y_extra_pixels", false, 0, 2147483647.0, 0, nullptr},
      {"grid.x_extra_pixels", false, 0, 2147483647.0, 0, nullptr},
      {"cg.y_extra_pixels", false, 0, 2147483647.0, 0, nullptr},
  };
  for (Published const& p : published) {
    SkinEngine::ConstParamObject* object = ConstParam(p.name);
    ASSERT_NE(object, nullptr) << p.name;
    // Param finds writable objects only, while ConstParam finds read-only ones as well, so a null
    // result from Param marks a property as read-only.
    EXPECT_EQ(Param(p.name) != nullptr, p.writable) << p.name;
    EXPECT_EQ(object->GetInfo()->GetMinValue(), p.min) << p.name;
    EXPECT_EQ(object->GetInfo()->GetMaxValue(), p.max) << p.name;
    // These comparisons have to run before the SetValue calls further down, which change several
    // of the same properties.
    EXPECT_EQ(object->GetInfo()->GetDefaultValue(), p.value) << p.name;
    EXPECT_EQ(object->GetValue(), p.value) << p.name;
    if (p.zeroText) {
      // ValueToText allocates the text and hands it to the caller, who frees it with delete[].
      // EXPECT_STREQ does not leave the function on failure, so the text is freed in that case
      // too.
      char* text = nullptr;
      object->GetInfo()->GetValueToText()->ValueToText(0.0, text);
      EXPECT_STREQ(text, p.zeroText) << p.name;
      delete[] text;
    }
  }
  EXPECT_EQ(ConstParam("g.graph_style"), nullptr) << "a curve graph publishes no graph style";
  EXPECT_EQ(ConstParam("map.anti_alias"), nullptr);

  CGUICurveViewer* graph = First<CGUICurveViewer>();
  CXYCurvesViewer* xy = First<CXYCurvesViewer>();
  // Takes effect at once: the drawer is read straight after SetValue, with no messages pumped in
  // between.
  Param("aa")->SetValue(0.0);
  EXPECT_FALSE(graph->GetDrawer().GetAntiAlias()) << "a link drives the drawer";
  Param("style")->SetValue(1.0);
  EXPECT_EQ(xy->GetDrawer().GetGraphStyle(), CXYCurvesGraphics::kCurve);
  // 100000 is within the range of 'count' but above the 65536 that the drawer accepts, so the
  // limit has to be applied at the receiving end of the link.
  Param("count")->SetValue(100000.0);
  EXPECT_EQ(xy->GetDrawer().GetSampleCount(), CXYCurvesGraphics::kMaxSampleCount) << "the drawer keeps its limit";
  // Zooming the graph's x axis to 3 makes it reach 2 widths beyond the widget.
  Param("g.x_zoom")->SetValue(3.0);
  // At zoom 3 the axis is 3 * 60 = 180 pixels long, of which the widget shows 60, leaving 120. The
  // change also travels out through the link from g.x_extra_pixels to 'extra'.
  EXPECT_EQ(ConstParam("g.x_extra_pixels")->GetValue(), 120.0);
  EXPECT_EQ(Param("extra")->GetValue(), 120.0) << "the read-only property's changes reach its link";
}

TEST_F(GraphElementsTest, AnElementWithoutIdPublishesNothing)
{
  // With no id, a published name would begin with a bare dot, so the skin asks for just such names
  // and for one without the dot. None may resolve, yet the build succeeds and the widget exists
  // with its defaults: 1024 samples and, as no size is given, 0 by 0.
  ASSERT_TRUE(Build("<XY_CURVES_GRAPH x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve0'/>"
                    "<MODEL><EXPOSED_OBJECTS object_ids='.positions_count;.anti_alias;.x_curve.x_zoom'/></MODEL>"));
  for (char const* name : {".positions_count", ".anti_alias", ".x_curve.x_zoom", "positions_count"})
    EXPECT_EQ(ConstParam(name), nullptr) << name;
  CXYCurvesViewer* xy = First<CXYCurvesViewer>();
  ASSERT_NE(xy, nullptr);
  EXPECT_EQ(xy->GetDrawer().GetSampleCount(), 1024);
  EXPECT_EQ(xy->GetSize(), Core::C2DSize(0, 0));
}

// Numbers a drawer cannot take are kept within its limits, with a warning naming the attribute.
TEST_F(GraphElementsTest, HostileNumbersAreKeptWithinTheDrawersLimits)
{
  // The message is matched as a fragment. The case with twenty nines is beyond any 64-bit integer,
  // so its fragment leaves out how the number is printed and checks just the limits and the value
  // used. For x_subdiv_count the lower limit is the smallest 32-bit integer, so the upper limit of
  // 1024 is the one that acts here.
  struct Case
  {
    char const* element;
    char const* message;
  } const cases[] = {
      {"<CURVE_GRAPH id='g' curve_id='dsp.output_curve0' sample_rate='1e9' width='50' height='20'/>",
       "CURVE_GRAPH, 'sample_rate' 1e+09 lies outside 0 to 16; 16 is used."},
      {"<CURVE_GRAPH id='g' curve_id='dsp.output_curve0' sample_rate='-3' width='50' height='20'/>",
       "'sample_rate' -3 lies outside 0 to 16; 0 is used."},
      {"<SURFACE_COLORMAP_2DPLOT id='g' surface_id='dsp.output_surface0' sample_rate='1e9' width='50' height='20'/>",
       "SURFACE_COLORMAP_2DPLOT, 'sample_rate' 1e+09 lies outside 0 to 16; 16 is used."},
      {"<XY_CURVES_GRAPH id='g' x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve1' "
       "positions_count='2147483647' width='50' height='20'/>",
       "XY_CURVES_GRAPH, 'positions_count' 2147483647 lies outside 0 to 65536; 65536 is used."},
      {"<XY_CURVES_GRAPH id='g' x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve1' "
       "positions_count='99999999999999999999' width='50' height='20'/>",
       "lies outside 0 to 65536; 65536 is used."},
      {"<GRID id='g' x_param_info_id='dsp.input0.info' x_subdiv_count='2147483647' width='50' height='20'/>",
       "'x_subdiv_count' 2147483647 lies outside -2147483648 to 1024; 1024 is used."},
  };
  for (Case const& c : cases) {
    Reset();
    ASSERT_TRUE(Build(std::string(c.element) +
                      "<MODEL><EXPOSED_OBJECTS object_ids='g.positions_count;g.x_extra_pixels'/></MODEL>"))
        << c.element;
    EXPECT_THAT(LastReport(), HasSubstr(c.message)) << c.element;
    // Lets the window handle its messages with the limited numbers in place; the lookup after it
    // shows that the element's published property is still there.
    Orchid::GUI::Testing::PumpMessages();
    ASSERT_NE(ConstParam("g.x_extra_pixels"), nullptr) << c.element;
  }
  // Index 3 is the XY_CURVES_GRAPH case with 2147483647 positions, the only element here that the
  // table of published properties lists with positions_count. A case inserted before it would
  // shift the index and break this part.
  Reset();
  ASSERT_TRUE(
      Build(std::string(cases[3].element) + "<MODEL><EXPOSED_OBJECTS object_ids='g.positions_count'/></MODEL>"));
  ASSERT_NE(Param("g.positions_count"), nullptr);
  // The published value has to show the number actually used, 65536, not the one typed in the
  // skin, and the parameter's own maximum has to agree with it.
  EXPECT_EQ(Param("g.positions_count")->GetValue(), CXYCurvesGraphics::kMaxSampleCount);
  EXPECT_EQ(Param("g.positions_count")->GetInfo()->GetMaxValue(), CXYCurvesGraphics::kMaxSampleCount);
}

}  // namespace
}  // namespace SkinUITesting
