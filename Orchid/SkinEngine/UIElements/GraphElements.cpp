#include "Orchid/SkinEngine/UIElements/GraphElements.h"

#include "Orchid/DataModel/GUIWidgets/GUIColorScaleViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUICurveViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUIGrid.h"
#include "Orchid/DataModel/GUIWidgets/GUISurfaceColorMap.h"
#include "Orchid/DataModel/GUIWidgets/XYCurvesViewer.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/ViewerElementReaders.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"

#include <climits>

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

std::vector<SElementAttribute> LineAttributes()
{
  return {{"color", K::kColour}, {"pen_style", K::kWord}, {"anti_alias", K::kWord}};
}

std::vector<SElementAttribute> GridLineAttributes()
{
  return {{"origin_color", K::kColour},    {"origin_pen_style", K::kWord},  {"color", K::kColour},
          {"pen_style", K::kWord},         {"subdiv_color", K::kColour},    {"subdiv_pen_style", K::kWord},
          {"x_subdiv_count", K::kInteger}, {"y_subdiv_count", K::kInteger}, {"x_values", K::kText},
          {"y_values", K::kText},          {"x_value_step", K::kNumber},    {"y_value_step", K::kNumber}};
}

bool IsAntiAliased(Attributes const& attributes) { return !AttributeEquals(attributes, "anti_alias", "false"); }

// "<id>.x_extra_pixels" and "<id>.y_extra_pixels" of a drawer.
template <class Drawer>
bool PublishExtraPixels(CSkinUIElementsHandler& handler, Attributes const& attributes, Drawer& drawer)
{
  bool result = PublishReadOnly(handler, attributes, "x_extra_pixels", Integer, 0.0, INT_MAX, nullptr, &drawer,
                                &Drawer::GetXExtraPixels, &drawer.GetChangedEvents());
  return PublishReadOnly(handler, attributes, "y_extra_pixels", Integer, 0.0, INT_MAX, nullptr, &drawer,
                         &Drawer::GetYExtraPixels, &drawer.GetChangedEvents()) &&
         result;
}

template <class Drawer>
bool PublishAntiAlias(CSkinUIElementsHandler& handler, Attributes const& attributes, Drawer& drawer)
{
  return PublishWritable(handler, attributes, "anti_alias", Boolean, 0.0, 1.0, "Off;On", &drawer, &Drawer::GetAntiAlias,
                         &Drawer::SetAntiAlias);
}

// The line colours and styles of both grids.
void ReadGridLines(CSkinUIElementsHandler& handler, Attributes const& attributes, CGridGraphics& drawer)
{
  const Graphics::CRGBColor text = CurrentTextColour(handler);
  drawer.SetOriginColor(ReadColour(attributes, "origin_color", text));
  drawer.SetOriginPenStyle(ParsePenStyle(attributes.GetAttribute("origin_pen_style")));
  const Graphics::CRGBColor main = ReadColour(attributes, "color", text);
  drawer.SetColor(main);
  drawer.SetPenStyle(ParsePenStyle(attributes.GetAttribute("pen_style")));
  drawer.SetSubdivColor(ReadColour(attributes, "subdiv_color", main));
  drawer.SetSubdivPenStyle(ParsePenStyle(attributes.GetAttribute("subdiv_pen_style")));
  drawer.SetXSubdivCount(
      ReadLimitedInteger(handler, attributes, "x_subdiv_count", 0, INT_MIN, CGridGraphics::kMaxSubdivCount));
  drawer.SetYSubdivCount(
      ReadLimitedInteger(handler, attributes, "y_subdiv_count", 0, INT_MIN, CGridGraphics::kMaxSubdivCount));
  drawer.GetXMarks().SetValues(attributes.GetAttribute("x_values"));
  drawer.GetYMarks().SetValues(attributes.GetAttribute("y_values"));
  drawer.SetXMarkStep(ReadLimitedNumber(handler, attributes, "x_value_step", 0.0, 0.0, kMaxMarkStep));
  drawer.SetYMarkStep(ReadLimitedNumber(handler, attributes, "y_value_step", 0.0, 0.0, kMaxMarkStep));
}

// "<id>.x_value_step" and "<id>.y_value_step": the steps of the grid's marks, which a skin may
// drive (the dB lines following the range shown).
bool PublishMarkSteps(CSkinUIElementsHandler& handler, Attributes const& attributes, CGridGraphics& drawer)
{
  bool result = PublishWritable(handler, attributes, "x_value_step", Real, 0.0, kMaxMarkStep, nullptr, &drawer,
                                &CGridGraphics::GetXMarkStep, &CGridGraphics::SetXMarkStep);
  return PublishWritable(handler, attributes, "y_value_step", Real, 0.0, kMaxMarkStep, nullptr, &drawer,
                         &CGridGraphics::GetYMarkStep, &CGridGraphics::SetYMarkStep) &&
         result;
}

}  // namespace

// ---- CURVE_GRAPH

std::vector<SElementAttribute> CCurveGraphHandler::GetAttributes() const
{
  return WidgetElementAttributesOf(
      {{{"curve_id", K::kIdentifier}},
       CurveViewerAxesAttributes(),
       LineAttributes(),
       {{"graph_style", K::kWord}, {"sample_rate", K::kNumber}, {"clamp", K::kWord}, {"peak_search", K::kWord}}});
}

bool CCurveGraphHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto* graph = new CGUICurveViewer(*handler.GetSkinModel().GetMissingCurve());
  BindConstCurve(handler, graph->GetViewer(), attributes);
  bool result = ReadCurveViewerAxes(graph->GetViewer(), handler, attributes);
  CCurveGraphics& drawer = graph->GetDrawer();
  drawer.SetColor(ReadColour(attributes, "color", CurrentTextColour(handler)));
  drawer.SetPenStyle(ParsePenStyle(attributes.GetAttribute("pen_style")));
  drawer.SetGraphStyle(IsBarGraphStyle(attributes.GetAttribute("graph_style")) ? CCurveGraphics::kBarGraph
                                                                               : CCurveGraphics::kCurve);
  drawer.SetAntiAlias(IsAntiAliased(attributes));
  drawer.SetSampleRate(static_cast<float>(
      ReadLimitedNumber(handler, attributes, "sample_rate", 1.0, 0.0, CCurveGraphics::kMaxSampleRate)));
  drawer.SetClampToEdges(AttributeEquals(attributes, "clamp", "true"));
  drawer.SetPeakSearch(AttributeEquals(attributes, "peak_search", "true"));

  const SPlacement placement = ReadViewerPlacement(attributes);
  graph->SetSize(placement.size);
  result = PublishExtraPixels(handler, attributes, drawer) && result;
  result = PublishAntiAlias(handler, attributes, drawer) && result;
  return PlaceWidget(handler, attributes, graph, placement) && result;
}

// ---- XY_CURVES_GRAPH

std::vector<SElementAttribute> CXYCurvesGraphHandler::GetAttributes() const
{
  return WidgetElementAttributesOf({{{"x_curve_id", K::kIdentifier}, {"y_curve_id", K::kIdentifier}},
                                    CurveViewerAxesAttributes("x_curve."),
                                    CurveViewerAxesAttributes("y_curve."),
                                    LineAttributes(),
                                    {{"graph_style", K::kWord}, {"positions_count", K::kInteger}}});
}

bool CXYCurvesGraphHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  ConstCurveObject& placeholder = *handler.GetSkinModel().GetMissingCurve();
  auto* graph = new CXYCurvesViewer(placeholder, placeholder);
  BindConstCurve(handler, graph->GetXViewer(), attributes, "x_");
  BindConstCurve(handler, graph->GetYViewer(), attributes, "y_");
  bool result = ReadCurveViewerAxes(graph->GetXViewer(), handler, attributes, "x_curve.");
  result = ReadCurveViewerAxes(graph->GetYViewer(), handler, attributes, "y_curve.") && result;
  CXYCurvesGraphics& drawer = graph->GetDrawer();
  drawer.SetColor(ReadColour(attributes, "color", CurrentTextColour(handler)));
  drawer.SetPenStyle(ParsePenStyle(attributes.GetAttribute("pen_style")));
  drawer.SetGraphStyle(IsCurveGraphStyle(attributes.GetAttribute("graph_style")) ? CXYCurvesGraphics::kCurve
                                                                                 : CXYCurvesGraphics::kDots);
  drawer.SetAntiAlias(IsAntiAliased(attributes));
  drawer.SetSampleCount(
      ReadLimitedInteger(handler, attributes, "positions_count", 1024, 0, CXYCurvesGraphics::kMaxSampleCount));

  const SPlacement placement = ReadViewerPlacement(attributes);
  graph->SetSize(placement.size);
  result = PublishExtraPixels(handler, attributes, drawer) && result;
  result = PublishAntiAlias(handler, attributes, drawer) && result;
  result = PublishWritable(handler, attributes, "graph_style", Integer, 0.0, 1.0, "Dots;Curve", &drawer,
                           &CXYCurvesGraphics::GetGraphStyle, &CXYCurvesGraphics::SetGraphStyle) &&
           result;
  // The drawer's point buffers bound the count: the published range is the one it keeps.
  result = PublishWritable(handler, attributes, "positions_count", Integer, 0.0, CXYCurvesGraphics::kMaxSampleCount,
                           nullptr, &drawer, &CXYCurvesGraphics::GetSampleCount, &CXYCurvesGraphics::SetSampleCount) &&
           result;
  return PlaceWidget(handler, attributes, graph, placement) && result;
}

// ---- SURFACE_COLORMAP_2DPLOT

std::vector<SElementAttribute> CSurfaceColorMapHandler::GetAttributes() const
{
  return WidgetElementAttributesOf(
      {{{"surface_id", K::kIdentifier}},
       SurfaceViewerAxesAttributes(),
       {{"low_color", K::kColour}, {"high_color", K::kColour}, {"sample_rate", K::kNumber}}});
}

bool CSurfaceColorMapHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto* map = new CGUISurfaceColorMap(*handler.GetSkinModel().GetMissingSurface());
  BindSurface(handler, map->GetViewer(), attributes);
  bool result = ReadSurfaceViewerAxes(map->GetViewer(), handler, attributes);
  CGUISurfaceColorMapDrawer& drawer = map->GetDrawer();
  drawer.SetLowColor(ReadColour(attributes, "low_color", Graphics::CRGBColor(0, 0, 0)));
  drawer.SetHighColor(ReadColour(attributes, "high_color", Graphics::CRGBColor(255, 255, 255)));
  // The map stretches whole cells over the widget: it has no anti-aliased drawing to switch.
  drawer.SetSampleRate(static_cast<float>(
      ReadLimitedNumber(handler, attributes, "sample_rate", 1.0, 0.0, CGUISurfaceColorMapDrawer::kMaxSampleRate)));

  const SPlacement placement = ReadViewerPlacement(attributes);
  map->SetSize(placement.size);
  result = PublishExtraPixels(handler, attributes, drawer) && result;
  return PlaceWidget(handler, attributes, map, placement) && result;
}

// ---- COLOR_SCALE

std::vector<SElementAttribute> CColorScaleHandler::GetAttributes() const
{
  return WidgetElementAttributesOf(
      {{{"param_info_id", K::kIdentifier}},
       ViewerConfigAttributes(""),
       {{"low_color", K::kColour}, {"high_color", K::kColour}, {"orientation", K::kWord}}});
}

bool CColorScaleHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto* scale = new CGUIColorScaleViewer(*handler.GetSkinModel().GetMissingParam()->GetInfo());
  BindParamInfo(handler, scale->GetAxis(), attributes);
  const bool result = ReadViewerConfig(handler, scale->GetAxis(), attributes);
  CColorScaleGraphics& drawer = scale->GetDrawer();
  drawer.SetLowColor(ReadColour(attributes, "low_color", Graphics::CRGBColor(0, 0, 0)));
  drawer.SetHighColor(ReadColour(attributes, "high_color", Graphics::CRGBColor(255, 255, 255)));
  if (AttributeEquals(attributes, "orientation", "vertical"))
    drawer.MakeVertical();
  const SPlacement placement = ReadViewerPlacement(attributes);
  scale->SetSize(placement.size);
  return PlaceWidget(handler, attributes, scale, placement) && result;
}

// ---- GRID

std::vector<SElementAttribute> CGridHandler::GetAttributes() const
{
  // A z axis is only collected before the skin is built; the grid has no such axis.
  return WidgetElementAttributesOf(
      {{{"x_param_info_id", K::kIdentifier}, {"y_param_info_id", K::kIdentifier}, {"z_param_info_id", K::kIdentifier}},
       ViewerConfigAttributes("x_"),
       ViewerConfigAttributes("y_"),
       GridLineAttributes()});
}

bool CGridHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  DataModel::Objects::IConstParamInfo const& placeholder = *handler.GetSkinModel().GetMissingParam()->GetInfo();
  auto* grid = new CGUIGrid(placeholder, placeholder);
  const bool hasX = attributes.GetAttribute("x_param_info_id") != nullptr;
  const bool hasY = attributes.GetAttribute("y_param_info_id") != nullptr;
  // The results of the axes' bindings and settings do not count.
  if (hasX) {
    BindParamInfo(handler, grid->GetXAxis(), attributes, "x_");
    ReadViewerConfig(handler, grid->GetXAxis(), attributes, "x_");
  } else {
    grid->GetDrawer().HideXLines();
  }
  if (hasY) {
    BindParamInfo(handler, grid->GetYAxis(), attributes, "y_");
    ReadViewerConfig(handler, grid->GetYAxis(), attributes, "y_");
  } else {
    grid->GetDrawer().HideYLines();
  }
  if (!hasX && !hasY) {
    Core::CCharString message;
    message.Format("Line %d, not connected to any parameter information (x or y)",
                   handler.GetParser().GetCurrentLine());
    handler.Log(CSkinModelFactory::kWarning, message.CStr());
  }
  ReadGridLines(handler, attributes, grid->GetDrawer());
  const SPlacement placement = ReadViewerPlacement(attributes);
  grid->SetSize(placement.size);
  bool result = PublishExtraPixels(handler, attributes, grid->GetDrawer());
  result = PublishMarkSteps(handler, attributes, grid->GetDrawer()) && result;
  return PlaceWidget(handler, attributes, grid, placement) && result;
}

// ---- CURVE_GRID

std::vector<SElementAttribute> CCurveGridHandler::GetAttributes() const
{
  return WidgetElementAttributesOf({{{"curve_id", K::kIdentifier}}, CurveViewerAxesAttributes(), GridLineAttributes()});
}

bool CCurveGridHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  auto* grid = new CGUICurveGridViewer(*handler.GetSkinModel().GetMissingCurve());
  BindConstCurve(handler, grid->GetViewer(), attributes);
  bool result = ReadCurveViewerAxes(grid->GetViewer(), handler, attributes);
  ReadGridLines(handler, attributes, grid->GetDrawer());
  const SPlacement placement = ReadViewerPlacement(attributes);
  grid->SetSize(placement.size);
  result = PublishExtraPixels(handler, attributes, grid->GetDrawer()) && result;
  result = PublishMarkSteps(handler, attributes, grid->GetDrawer()) && result;
  return PlaceWidget(handler, attributes, grid, placement) && result;
}

}  // namespace SkinEngine
}  // namespace Orchid
