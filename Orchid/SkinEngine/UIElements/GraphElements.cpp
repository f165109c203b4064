/*
 * Builds the widgets that draw curves, surfaces, colour scales and grids, and lists the attributes
 * each takes. Every Open makes its widget on one of the model's missing objects, binds it to what
 * the attributes name, reads the axes and the drawing settings, sets the size and hands the widget
 * to PlaceWidget; all but the colour scale also publish values of their drawer. The font and
 * colour are pushed first, because line colours default to the current text colour. PlaceWidget
 * comes last, because the widget is moved into it. GetRows and Open name their attributes
 * separately, so a change to one needs a matching change to the other.
 */
#include "Orchid/SkinEngine/UIElements/GraphElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIColorScaleViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUICurveViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUIGrid.h"
#include "Orchid/DataModel/GUIWidgets/GUISurfaceColorMap.h"
#include "Orchid/DataModel/GUIWidgets/XYCurvesViewer.h"
#include "Orchid/SkinEngine/UIElements/ViewerElementReaders.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <utility>

namespace Orchid {
namespace SkinEngine {

namespace {

using namespace DataModel::GUIWidgets;
using DataModel::Objects::Boolean;
using DataModel::Objects::Integer;
using DataModel::Objects::Real;
using K = EAttributeKind;

// The largest step of a grid's or a ruler's marks that a skin can give.
constexpr double kMaxMarkStep = 1e12;

// A colour map's cells, each a formula's evaluation, cost a unit of work per kCellsPerUnit.
constexpr long long kCellsPerUnit = 64;

// Counts the cells along each axis, caps them per axis and in total, and turns them into units of
// work. A map of 200 by 100 pixels at rate 1 has 20000 cells, if the caps allow that many, and
// costs 20000 / 64 = 312 units.
long long ColorMapCellUnits(Core::C2DSize const& size, float sampleRate)
{
  auto along = [sampleRate](int pixels) {
    // Negative sizes count as 0, and a part of a cell counts as a whole one: 101 pixels at rate
    // 0.5 give 50.5, so 51 cells. The cap is applied while the value is still a double, so the
    // cast to an integer cannot go out of range.
    const double cells = std::ceil(std::max(pixels, 0) * static_cast<double>(sampleRate));
    return static_cast<long long>(std::min(cells, double(CGUISurfaceColorMapDrawer::kMaxCellsPerAxis)));
  };
  // Both factors are long long, so the product is taken in 64 bits before the total is capped.
  const long long cells =
      std::min<long long>(along(size.width) * along(size.height), CGUISurfaceColorMapDrawer::kMaxCells);
  // Whole division: a map of fewer than 64 cells adds nothing.
  return cells / kCellsPerUnit;
}

// Shared by the pen style rows, whose values all go through ParsePenStyle; a style added there
// belongs in this text too.
char const kPenStyles[] = "dash, dot, dash_dot, dash_dot_dot; any other word is solid";

SAttributeRow const kLineColorRow{"color", K::kColour, "the text colour", "\"#RRGGBB\"; without '#' the default",
                                  "the colour of the line"};
SAttributeRow const kPenStyleRow{"pen_style", K::kWord, "solid", kPenStyles, "how the line is drawn"};
SAttributeRow const kAntiAliasRow{"anti_alias", K::kWord, "true", "false",
                                  "false draws without anti-aliasing; \"<id>.anti_alias\" publishes it"};
// The group is printed from this array, while the Open methods read the rows directly. A row left
// out here would still work in a skin but be absent from the group's table.
SAttributeRow const* const kLineRows[] = {&kLineColorRow, &kPenStyleRow, &kAntiAliasRow};
SAttributeGroup const kLineGroup = MakeAttributeGroup("line", "How a graph draws its line.", kLineRows);

SAttributeRow const kOriginColorRow{"origin_color", K::kColour, "the text colour",
                                    "\"#RRGGBB\"; without '#' the default", "the colour of the line at the origin"};
SAttributeRow const kOriginPenStyleRow{"origin_pen_style", K::kWord, "solid", kPenStyles,
                                       "how the line at the origin is drawn"};
// Has the same attribute name as kLineColorRow. The two do not meet, since no element takes both
// the line group and the grid lines group.
SAttributeRow const kGridColorRow{"color", K::kColour, "the text colour", "\"#RRGGBB\"; without '#' the default",
                                  "the colour of the main lines"};
SAttributeRow const kGridPenStyleRow{"pen_style", K::kWord, "solid", kPenStyles, "how the main lines are drawn"};
// The default is the grid's own main colour, not the text colour; ReadGridLines passes it on.
SAttributeRow const kSubdivColorRow{"subdiv_color", K::kColour, "color", "\"#RRGGBB\"; without '#' the default",
                                    "the colour of the lines between the main ones"};
SAttributeRow const kSubdivPenStyleRow{"subdiv_pen_style", K::kWord, "solid", kPenStyles,
                                       "how the lines between the main ones are drawn"};
// A count of n cuts the interval into n + 1 steps: 4 between main lines at 0 and 10 puts lines at
// 2, 4, 6 and 8.
SAttributeRow const kXSubdivCountRow{"x_subdiv_count", K::kInteger, "0", "at most 1024, beyond is a warning and 1024",
                                     "how many lines lie between two main lines across x, in equal steps"};
SAttributeRow const kYSubdivCountRow{"y_subdiv_count", K::kInteger, "0", "at most 1024, beyond is a warning and 1024",
                                     "how many lines lie between two main lines across y, in equal steps"};
SAttributeRow const kXValuesRow{"x_values", K::kText, "none", "numbers separated by ';' or ','; at most 256 are kept",
                                "main lines only at these values of x (over a step)"};
SAttributeRow const kYValuesRow{"y_values", K::kText, "none", "numbers separated by ';' or ','; at most 256 are kept",
                                "main lines only at these values of y (over a step)"};
SAttributeRow const kXValueStepRow{"x_value_step", K::kNumber, "0: none",
                                   "0 to 1e12; beyond is a warning and the nearer end",
                                   "main lines at the default value of x and every step from it; "
                                   "\"<id>.x_value_step\" publishes it"};
SAttributeRow const kYValueStepRow{"y_value_step", K::kNumber, "0: none",
                                   "0 to 1e12; beyond is a warning and the nearer end",
                                   "main lines at the default value of y and every step from it; "
                                   "\"<id>.y_value_step\" publishes it"};
// These are the rows that ReadGridLines reads, so a new grid attribute goes into both places.
SAttributeRow const* const kGridLinesRows[] = {
    &kOriginColorRow,  &kOriginPenStyleRow, &kGridColorRow, &kGridPenStyleRow, &kSubdivColorRow, &kSubdivPenStyleRow,
    &kXSubdivCountRow, &kYSubdivCountRow,   &kXValuesRow,   &kYValuesRow,      &kXValueStepRow,  &kYValueStepRow};
SAttributeGroup const kGridLinesGroup = MakeAttributeGroup(
    "grid lines",
    "The lines of a grid over the ranges of its axes. Each axis draws its origin line at its default value, and "
    "main lines at its values when they are given, else at every value step when one is given, else one position "
    "apart when the axis has a positions count (\"x_positions_count\", \"y_positions_count\"); an axis with none of "
    "these (a curve's axes, a real parameter's) draws its origin line alone. Subdivisions split each interval "
    "between neighbouring main lines: in equal steps of value between values or value steps (2 to 9 between "
    "listed decades on a log axis with a count of 8), in equal steps of position between positions.",
    kGridLinesRows);

// Shares its name with the row of the XY graph, but the defaults differ: a curve here, dots there.
// Each Open therefore tests for its own non-default word.
SAttributeRow const kCurveGraphStyleRow{"graph_style", K::kWord, "curve", "bargraph; any other word is a curve",
                                        "bargraph draws bars instead of a line"};
// The range and the default are plain text here, while Open passes 1.0 and
// CCurveGraphics::kMaxSampleRate to the reader. Changing either side means changing the other.
SAttributeRow const kSampleRateRow{"sample_rate", K::kNumber, "1", "0 to 16; beyond is a warning and the nearer end",
                                   "how many points the curve is sampled at per pixel"};
SAttributeRow const kClampRow{"clamp", K::kWord, "false", "true",
                              "true draws values beyond the y axis along the graph's edge instead of clipping them"};
SAttributeRow const kPeakSearchRow{"peak_search", K::kWord, "false", "true",
                                   "true looks between the samples for the top of every peak and the bottom of every "
                                   "dip, so that a peak narrower than a pixel keeps its height"};
SAttributeRow const kXYGraphStyleRow{"graph_style", K::kWord, "dots", "curve; any other word is dots",
                                     "curve joins the points; \"<id>.graph_style\" publishes it"};
// The default of 1024 is written a second time in Open, and the upper end there is
// CXYCurvesGraphics::kMaxSampleCount.
SAttributeRow const kXYPositionsCountRow{"positions_count", K::kInteger, "1024",
                                         "0 to 65536; beyond is a warning and the nearer end",
                                         "how many points are drawn; \"<id>.positions_count\" publishes it"};
// Kept apart from the curve's row of the same name, because it describes cells of a surface and is
// limited by the colour map drawer's own constant.
SAttributeRow const kSurfaceSampleRateRow{"sample_rate", K::kNumber, "1",
                                          "0 to 16; beyond is a warning and the nearer end",
                                          "how many cells the surface is sampled at per pixel"};
// The two colour rows serve both the colour map and the colour scale, so a scale given the same
// words as a map reads the same end colours.
SAttributeRow const kLowColorRow{"low_color", K::kColour, "black", "\"#RRGGBB\"; without '#' the default",
                                 "the colour of the bottom of the range"};
SAttributeRow const kHighColorRow{"high_color", K::kColour, "white", "\"#RRGGBB\"; without '#' the default",
                                  "the colour of the top of the range. The colours between are blended in hue, "
                                  "saturation and brightness, each straight from the low colour's to the high "
                                  "colour's, so that they pass through the hues that lie between the two (red, "
                                  "yellow, green, cyan, blue, magenta): blue to red runs through cyan, green and "
                                  "yellow, and black, white and greys count as red, so that black to blue runs "
                                  "through olive, green and cyan. Two colours of one hue (\"#000040\" and "
                                  "\"#8080FF\") blend without another"};
SAttributeRow const kScaleOrientationRow{"orientation", K::kWord, "horizontal",
                                         "vertical; any other word is horizontal", "which way the colours run"};
// The axis prefixes go in front of a row's or a group's attribute names, as in
// kParamInfoIdRow.Name(kXAxis).
char const kXAxis[] = "x_";
char const kYAxis[] = "y_";
char const kZAxis[] = "z_";
// In the XY graph each of the two curves has axes of its own, so their settings need a longer
// prefix than the "x_" and "y_" that mark the curves' ids.
char const kXCurve[] = "x_curve.";
char const kYCurve[] = "y_curve.";

std::vector<SGroupUse> GraphGroups() { return {{&kViewSizeGroup, ""}}; }

// Anti-aliasing is on unless the attribute says "false".
bool IsAntiAliased(Attributes const& attributes) { return !kAntiAliasRow.Is(attributes, "false"); }

// "<id>.x_extra_pixels" and "<id>.y_extra_pixels" of a drawer.
template <class Drawer>
bool PublishExtraPixels(CSkinUIElementsHandler& handler, Attributes const& attributes, Drawer& drawer)
{
  // The drawer is handed over by address together with its change events, so callers pass the
  // widget's own drawer and not a copy.
  bool result = PublishReadOnly(handler, attributes, "x_extra_pixels", Integer, 0.0, INT_MAX, nullptr, &drawer,
                                &Drawer::GetXExtraPixels, &drawer.GetChangedEvents());
  // The call stands left of "&& result", so y is published even when x failed.
  return PublishReadOnly(handler, attributes, "y_extra_pixels", Integer, 0.0, INT_MAX, nullptr, &drawer,
                         &Drawer::GetYExtraPixels, &drawer.GetChangedEvents()) &&
         result;
}

// Uses the row's name for the published value, so the attribute and "<id>.anti_alias" stay the
// same word. The states 0 and 1 are named Off and On, in that order.
template <class Drawer>
bool PublishAntiAlias(CSkinUIElementsHandler& handler, Attributes const& attributes, Drawer& drawer)
{
  return PublishWritable(handler, attributes, kAntiAliasRow.name, Boolean, 0.0, 1.0, "Off;On", &drawer,
                         &Drawer::GetAntiAlias, &Drawer::SetAntiAlias);
}

// The line colours and styles of both grids.
void ReadGridLines(CSkinUIElementsHandler& handler, Attributes const& attributes, CGridGraphics& drawer)
{
  // The default for the origin and the main lines. It is the element's own text colour only
  // because each caller has already run PushElementFontAndColor.
  const Graphics::CRGBColor text = CurrentTextColour(handler);
  drawer.SetOriginColor(ReadColour(attributes, kOriginColorRow.name, text));
  drawer.SetOriginPenStyle(ParsePenStyle(kOriginPenStyleRow.Get(attributes)));
  // Kept in a variable because it is also the default for the subdivisions. With color "#FF0000"
  // and no other colour given, main lines and subdivisions are red while the origin line keeps the
  // text colour.
  const Graphics::CRGBColor main = ReadColour(attributes, kGridColorRow.name, text);
  drawer.SetColor(main);
  drawer.SetPenStyle(ParsePenStyle(kGridPenStyleRow.Get(attributes)));
  drawer.SetSubdivColor(ReadColour(attributes, kSubdivColorRow.name, main));
  drawer.SetSubdivPenStyle(ParsePenStyle(kSubdivPenStyleRow.Get(attributes)));
  // The lower limit is INT_MIN, so the reader cuts a count only at the upper end; the same holds
  // for y.
  drawer.SetXSubdivCount(
      ReadLimitedInteger(handler, attributes, kXSubdivCountRow.name, 0, INT_MIN, CGridGraphics::kMaxSubdivCount));
  drawer.SetYSubdivCount(
      ReadLimitedInteger(handler, attributes, kYSubdivCountRow.name, 0, INT_MIN, CGridGraphics::kMaxSubdivCount));
  // Values and steps are both stored when a skin gives both. Nothing here chooses between them;
  // the drawer gives listed values precedence.
  drawer.GetXMarks().SetValues(kXValuesRow.Get(attributes));
  drawer.GetYMarks().SetValues(kYValuesRow.Get(attributes));
  // Limited to 0 and above, where 0 means no step: -3 becomes 0 with a warning, which leaves the
  // axis without step marks.
  drawer.SetXMarkStep(ReadLimitedNumber(handler, attributes, kXValueStepRow.name, 0.0, 0.0, kMaxMarkStep));
  drawer.SetYMarkStep(ReadLimitedNumber(handler, attributes, kYValueStepRow.name, 0.0, 0.0, kMaxMarkStep));
}

// "<id>.x_value_step" and "<id>.y_value_step": the steps of the grid's marks, which a skin may
// drive (the dB lines following the range shown).
bool PublishMarkSteps(CSkinUIElementsHandler& handler, Attributes const& attributes, CGridGraphics& drawer)
{
  // The published range repeats the limits used for the attribute, so a step driven by the skin
  // and one written in it have the same bounds.
  bool result = PublishWritable(handler, attributes, kXValueStepRow.name, Real, 0.0, kMaxMarkStep, nullptr, &drawer,
                                &CGridGraphics::GetXMarkStep, &CGridGraphics::SetXMarkStep);
  return PublishWritable(handler, attributes, kYValueStepRow.name, Real, 0.0, kMaxMarkStep, nullptr, &drawer,
                         &CGridGraphics::GetYMarkStep, &CGridGraphics::SetYMarkStep) &&
         result;
}

}  // namespace

// ---- CURVE_GRAPH

SElementRows CCurveGraphHandler::GetRows() const
{
  SElementRows rows{{kCurveIdRow, kCurveGraphStyleRow, kSampleRateRow, kClampRow, kPeakSearchRow}, CurveAxesGroups()};
  return rows.Add({{&kLineGroup, ""}}).Add(GraphGroups()).Add(WidgetGroups());
}

bool CCurveGraphHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  // Has to run before CurrentTextColour is asked below, or the line would default to the
  // surrounding element's colour.
  PushElementFontAndColor(attributes, handler);
  // The viewer is built on a curve reference, so the model must already have its missing curve
  // when an element is opened; the pointer is dereferenced unchecked.
  auto graph = std::make_unique<CGUICurveViewer>(*handler.GetSkinModel().GetMissingCurve());
  BindConstCurve(handler, graph->GetViewer(), attributes);
  bool result = ReadCurveViewerAxes(graph->GetViewer(), handler, attributes);
  // Points into the graph. Everything that uses it comes before the graph is moved into
  // PlaceWidget.
  CCurveGraphics& drawer = graph->GetDrawer();
  drawer.SetColor(ReadColour(attributes, kLineColorRow.name, CurrentTextColour(handler)));
  drawer.SetPenStyle(ParsePenStyle(kPenStyleRow.Get(attributes)));
  drawer.SetGraphStyle(IsBarGraphStyle(kCurveGraphStyleRow.Get(attributes)) ? CCurveGraphics::kBarGraph
                                                                            : CCurveGraphics::kCurve);
  drawer.SetAntiAlias(IsAntiAliased(attributes));
  // Read and limited as a double, then narrowed; the limit keeps the value well inside the range
  // of a float.
  drawer.SetSampleRate(static_cast<float>(
      ReadLimitedNumber(handler, attributes, kSampleRateRow.name, 1.0, 0.0, CCurveGraphics::kMaxSampleRate)));
  drawer.SetClampToEdges(kClampRow.Is(attributes, "true"));
  drawer.SetPeakSearch(kPeakSearchRow.Is(attributes, "true"));

  // Read once and used twice, for the graph's own size and for PlaceWidget, so the two agree.
  const SPlacement placement = ReadViewerPlacement(attributes);
  graph->SetSize(placement.size);
  result = PublishExtraPixels(handler, attributes, drawer) && result;
  result = PublishAntiAlias(handler, attributes, drawer) && result;
  // PlaceWidget is the left operand so that the graph is placed even when an earlier step returned
  // false. The false still reaches the caller.
  return PlaceWidget(handler, attributes, std::move(graph), placement) && result;
}

// ---- XY_CURVES_GRAPH

SElementRows CXYCurvesGraphHandler::GetRows() const
{
  // The id group is taken twice, once for each curve, and the prefix tells the two attributes
  // apart.
  SElementRows rows{{kXYGraphStyleRow, kXYPositionsCountRow}, {{&kCurveIdGroup, kXAxis}, {&kCurveIdGroup, kYAxis}}};
  // Each curve brings a full set of axes under its own prefix, matching the two
  // ReadCurveViewerAxes calls in Open.
  rows.Add(CurveAxesGroups(kXCurve)).Add(CurveAxesGroups(kYCurve));
  return rows.Add({{&kLineGroup, ""}}).Add(GraphGroups()).Add(WidgetGroups());
}

bool CXYCurvesGraphHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  // Both viewers start on this one object until their bindings run.
  ConstCurveObject& placeholder = *handler.GetSkinModel().GetMissingCurve();
  auto graph = std::make_unique<CXYCurvesViewer>(placeholder, placeholder);
  BindConstCurve(handler, graph->GetXViewer(), attributes, kXAxis);
  BindConstCurve(handler, graph->GetYViewer(), attributes, kYAxis);
  bool result = ReadCurveViewerAxes(graph->GetXViewer(), handler, attributes, kXCurve);
  // Evaluated before the earlier result, so the y curve's axes are read even when the x curve's
  // failed.
  result = ReadCurveViewerAxes(graph->GetYViewer(), handler, attributes, kYCurve) && result;
  CXYCurvesGraphics& drawer = graph->GetDrawer();
  drawer.SetColor(ReadColour(attributes, kLineColorRow.name, CurrentTextColour(handler)));
  drawer.SetPenStyle(ParsePenStyle(kPenStyleRow.Get(attributes)));
  drawer.SetGraphStyle(IsCurveGraphStyle(kXYGraphStyleRow.Get(attributes)) ? CXYCurvesGraphics::kCurve
                                                                           : CXYCurvesGraphics::kDots);
  drawer.SetAntiAlias(IsAntiAliased(attributes));
  // A count of 100000 becomes 65536 and one of -5 becomes 0, each with a warning; without the
  // attribute it is 1024.
  drawer.SetSampleCount(
      ReadLimitedInteger(handler, attributes, kXYPositionsCountRow.name, 1024, 0, CXYCurvesGraphics::kMaxSampleCount));

  const SPlacement placement = ReadViewerPlacement(attributes);
  graph->SetSize(placement.size);
  result = PublishExtraPixels(handler, attributes, drawer) && result;
  result = PublishAntiAlias(handler, attributes, drawer) && result;
  // The names go by value: "Dots" stands for 0 and "Curve" for 1, so the drawer's enumerators have
  // to keep kDots at 0 and kCurve at 1.
  result = PublishWritable(handler, attributes, kXYGraphStyleRow.name, Integer, 0.0, 1.0, "Dots;Curve", &drawer,
                           &CXYCurvesGraphics::GetGraphStyle, &CXYCurvesGraphics::SetGraphStyle) &&
           result;
  // The drawer's point buffers bound the count: the published range is the one it keeps.
  result =
      PublishWritable(handler, attributes, kXYPositionsCountRow.name, Integer, 0.0, CXYCurvesGraphics::kMaxSampleCount,
                      nullptr, &drawer, &CXYCurvesGraphics::GetSampleCount, &CXYCurvesGraphics::SetSampleCount) &&
      result;
  // The last use of the graph, after all four values are published from its drawer.
  return PlaceWidget(handler, attributes, std::move(graph), placement) && result;
}

// ---- SURFACE_COLORMAP_2DPLOT

SElementRows CSurfaceColorMapHandler::GetRows() const
{
  // There is no line group here, as the map draws cells and has neither a pen nor anti-aliasing.
  SElementRows rows{{kSurfaceIdRow, kLowColorRow, kHighColorRow, kSurfaceSampleRateRow}, SurfaceAxesGroups()};
  return rows.Add(GraphGroups()).Add(WidgetGroups());
}

bool CSurfaceColorMapHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto map = std::make_unique<CGUISurfaceColorMap>(*handler.GetSkinModel().GetMissingSurface());
  BindSurface(handler, map->GetViewer(), attributes);
  bool result = ReadSurfaceViewerAxes(map->GetViewer(), handler, attributes);
  CGUISurfaceColorMapDrawer& drawer = map->GetDrawer();
  // The defaults are fixed as black and white, so unlike the line colours of the other graphs they
  // do not follow the text colour.
  drawer.SetLowColor(ReadColour(attributes, kLowColorRow.name, Graphics::CRGBColor(0, 0, 0)));
  drawer.SetHighColor(ReadColour(attributes, kHighColorRow.name, Graphics::CRGBColor(255, 255, 255)));
  // The map stretches whole cells over the widget: it has no anti-aliased drawing to switch.
  drawer.SetSampleRate(static_cast<float>(ReadLimitedNumber(handler, attributes, kSurfaceSampleRateRow.name, 1.0, 0.0,
                                                            CGUISurfaceColorMapDrawer::kMaxSampleRate)));

  // Not const as in the other elements, because the cost of the cells is added to it below.
  SPlacement placement = ReadViewerPlacement(attributes);
  // Taken back from the drawer, so the cost is reckoned with the rate the drawer holds and not
  // with the one written in the skin.
  const float sampleRate = drawer.GetSampleRate();
  // The rate is captured by value, so the function depends on neither this call's variables nor
  // the map, which is moved away below. It takes the size as an argument and can therefore price a
  // size other than the first one.
  placement.drawnUnits = [sampleRate](Core::C2DSize const& size) {
    return DrawnAreaUnits(size) + ColorMapCellUnits(size, sampleRate);
  };
  // Needs drawnUnits to be set, since it calls it. A map of 200 by 100 pixels at rate 1 gets the
  // units of its area plus up to 312 for its cells.
  placement.extraUnits = placement.drawnUnits(placement.size);
  map->SetSize(placement.size);
  result = PublishExtraPixels(handler, attributes, drawer) && result;
  return PlaceWidget(handler, attributes, std::move(map), placement) && result;
}

// ---- COLOR_SCALE

SElementRows CColorScaleHandler::GetRows() const
{
  // Takes the rows of one parameter's information and that axis's viewer settings; the scale has
  // no curve or surface of its own.
  SElementRows rows{{kParamInfoIdRow, kLowColorRow, kHighColorRow, kScaleOrientationRow}, ViewerGroups("")};
  return rows.Add(GraphGroups()).Add(WidgetGroups());
}

bool CColorScaleHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  // The axis needs parameter information from the start, so it borrows that of the missing
  // parameter. Both pointers are followed unchecked, so the parameter and its information have to
  // exist.
  auto scale = std::make_unique<CGUIColorScaleViewer>(*handler.GetSkinModel().GetMissingParam()->GetInfo());
  BindParamInfo(handler, scale->GetAxis(), attributes);
  // Const because nothing later is added to it: the scale publishes no extra pixels, and
  // PlaceWidget's result is joined in the return.
  const bool result = ReadViewerConfig(handler, scale->GetAxis(), attributes);
  CColorScaleGraphics& drawer = scale->GetDrawer();
  drawer.SetLowColor(ReadColour(attributes, kLowColorRow.name, Graphics::CRGBColor(0, 0, 0)));
  drawer.SetHighColor(ReadColour(attributes, kHighColorRow.name, Graphics::CRGBColor(255, 255, 255)));
  // Horizontal is how the drawer starts, so the call is made for "vertical" alone.
  if (kScaleOrientationRow.Is(attributes, "vertical"))
    drawer.MakeVertical();
  const SPlacement placement = ReadViewerPlacement(attributes);
  scale->SetSize(placement.size);
  return PlaceWidget(handler, attributes, std::move(scale), placement) && result;
}

// ---- GRID

SElementRows CGridHandler::GetRows() const
{
  // A z axis is only collected before the skin is built; the grid has no such axis.
  SElementRows rows{{},
                    {{&kParamInfoIdGroup, kXAxis},
                     {&kParamInfoIdGroup, kYAxis},
                     {&kParamInfoIdGroup, kZAxis},
                     {&kViewerSettingsGroup, kXAxis},
                     {&kViewerSettingsGroup, kYAxis},
                     {&kGridLinesGroup, ""}}};
  return rows.Add(GraphGroups()).Add(WidgetGroups());
}

bool CGridHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  // One placeholder serves both axes. An axis that the skin does not name stays on it, which is
  // why its lines are hidden below.
  DataModel::Objects::IConstParamInfo const& placeholder = *handler.GetSkinModel().GetMissingParam()->GetInfo();
  auto grid = std::make_unique<CGUIGrid>(placeholder, placeholder);
  // Presence of the attribute decides, not the success of the binding: an axis whose id is given
  // but finds nothing still counts as present and is not hidden.
  const bool hasX = attributes.GetAttribute(kParamInfoIdRow.Name(kXAxis).c_str()) != nullptr;
  const bool hasY = attributes.GetAttribute(kParamInfoIdRow.Name(kYAxis).c_str()) != nullptr;
  // The results of the axes' bindings and settings do not count.
  if (hasX) {
    BindParamInfo(handler, grid->GetXAxis(), attributes, kXAxis);
    ReadViewerConfig(handler, grid->GetXAxis(), attributes, kXAxis);
  } else {
    // Without this the grid would draw lines for the placeholder's range, which the skin never
    // asked for.
    grid->GetDrawer().HideXLines();
  }
  if (hasY) {
    BindParamInfo(handler, grid->GetYAxis(), attributes, kYAxis);
    ReadViewerConfig(handler, grid->GetYAxis(), attributes, kYAxis);
  } else {
    grid->GetDrawer().HideYLines();
  }
  // A grid with neither axis is a warning and not a failure: it is still built, sized, published
  // and placed, with both sets of lines hidden.
  if (!hasX && !hasY) {
    handler.Log(CSkinModelFactory::kWarning, "GRID: not connected to any parameter information (x or y)");
  }
  // Read for both axes even when one is hidden, so the hidden axis's marks and steps are stored
  // and published as well.
  ReadGridLines(handler, attributes, grid->GetDrawer());
  const SPlacement placement = ReadViewerPlacement(attributes);
  grid->SetSize(placement.size);
  // The result starts here, with the first step whose failure counts.
  bool result = PublishExtraPixels(handler, attributes, grid->GetDrawer());
  result = PublishMarkSteps(handler, attributes, grid->GetDrawer()) && result;
  return PlaceWidget(handler, attributes, std::move(grid), placement) && result;
}

// ---- CURVE_GRID

SElementRows CCurveGridHandler::GetRows() const
{
  // Both axes come from the one curve, so a single curve id replaces the two parameter information
  // ids of GRID.
  SElementRows rows{{kCurveIdRow}, CurveAxesGroups()};
  return rows.Add({{&kGridLinesGroup, ""}}).Add(GraphGroups()).Add(WidgetGroups());
}

bool CCurveGridHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  // The placeholder is a whole curve, which supplies both axes until the binding runs; neither
  // axis is ever hidden here.
  auto grid = std::make_unique<CGUICurveGridViewer>(*handler.GetSkinModel().GetMissingCurve());
  BindConstCurve(handler, grid->GetViewer(), attributes);
  // Unlike in GRID, a failure in the axes' settings makes Open return false.
  bool result = ReadCurveViewerAxes(grid->GetViewer(), handler, attributes);
  // The same reader as for GRID, so the two elements take the same line attributes with the same
  // defaults and limits.
  ReadGridLines(handler, attributes, grid->GetDrawer());
  const SPlacement placement = ReadViewerPlacement(attributes);
  grid->SetSize(placement.size);
  result = PublishExtraPixels(handler, attributes, grid->GetDrawer()) && result;
  result = PublishMarkSteps(handler, attributes, grid->GetDrawer()) && result;
  // The grid is moved here, so both publishing calls, which go through its drawer, have to come
  // first.
  return PlaceWidget(handler, attributes, std::move(grid), placement) && result;
}

}  // namespace SkinEngine
}  // namespace Orchid
