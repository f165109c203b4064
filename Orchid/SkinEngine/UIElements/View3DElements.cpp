#include "Orchid/SkinEngine/UIElements/View3DElements.h"

#include "Orchid/DataModel/Objects/EnumToText.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/GUI/OpenGL/3DColorSurface.h"
#include "Orchid/GUI/OpenGL/3DGrid.h"
#include "Orchid/GUI/OpenGL/3DObjectBase.h"
#include "Orchid/GUI/OpenGL/3DObjectViewer.h"
#include "Orchid/GUI/OpenGL/3DXYZCurves.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/LayoutCells.h"
#include "Orchid/SkinEngine/UIElements/ViewerElementReaders.h"
#include "Orchid/SkinEngine/UIElements/WidgetAttributes.h"
#include "Orchid/SkinEngine/Window/ISkinUI.h"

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
using GUI::OpenGL::COpenGLWidget;
using GUI::OpenGL::I3DObject;
using K = EAttributeKind;

constexpr double kRadiansPerDegree = 0.017453292519943295;

// A viewer whose window could not get an OpenGL context stays empty in its cell and says so in
// the skin's log instead of failing the skin.
class CSkinView3D final : public GUI::OpenGL::CGUI3DObjectViewer
{
public:
  CSkinView3D(I3DObject* scene, Core::IMessageLog* log, Core::CCharString name)
      : CGUI3DObjectViewer(scene), m_log(log), m_name(std::move(name))
  {
  }
  bool Create(GUI::IWidget& parent) override
  {
    if (CGUI3DObjectViewer::Create(parent))
      return true;
    if (m_log) {
      Core::CCharString message("VIEW_3D");
      if (m_name.GetLength()) {
        message.AppendString(" '");
        message.AppendString(m_name.CStr());
        message.AppendString("'");
      }
      message.AppendString(": no OpenGL context could be made; the 3-D view stays empty.");
      m_log->AddMessage(CSkinModelFactory::kWarning, message.CStr(), 0);
    }
    return false;
  }

private:
  Core::IMessageLog* m_log;
  Core::CCharString m_name;
};

double ReadReal(Attributes const& attributes, char const* name, double fallback)
{
  const double value = ReadDoubleAttribute(attributes, name, fallback);
  return std::isfinite(value) ? value : fallback;
}

// One view-point value of the viewer with its change event and the gestures of the view-point
// control.
struct SViewPoint
{
  char const* suffix;
  double min, max;
  float (COpenGLWidget::*get)() const;
  void (COpenGLWidget::*set)(float);
  Core::IEventProvider& (COpenGLWidget::*changes)();
};

const SViewPoint kViewPoint[] = {
    {"transform.rx", -180.0, 180.0, &COpenGLWidget::GetRotationX, &COpenGLWidget::SetRotationX,
     &COpenGLWidget::GetRotationXChangedEvents},
    {"transform.ry", -180.0, 180.0, &COpenGLWidget::GetRotationY, &COpenGLWidget::SetRotationY,
     &COpenGLWidget::GetRotationYChangedEvents},
    {"transform.rz", -180.0, 180.0, &COpenGLWidget::GetRotationZ, &COpenGLWidget::SetRotationZ,
     &COpenGLWidget::GetRotationZChangedEvents},
    {"transform.tx", -10.0, 10.0, &COpenGLWidget::GetTranslationX, &COpenGLWidget::SetTranslationX,
     &COpenGLWidget::GetTranslationXChangedEvents},
    {"transform.ty", -10.0, 10.0, &COpenGLWidget::GetTranslationY, &COpenGLWidget::SetTranslationY,
     &COpenGLWidget::GetTranslationYChangedEvents},
    {"transform.tz", -20.0, 0.0, &COpenGLWidget::GetTranslationZ, &COpenGLWidget::SetTranslationZ,
     &COpenGLWidget::GetTranslationZChangedEvents},
};

bool PublishViewPoint(CSkinUIElementsHandler& handler, Attributes const& attributes, COpenGLWidget& viewer,
                      bool persistent)
{
  bool result = true;
  for (SViewPoint const& point : kViewPoint) {
    const Core::CCharString name = PublishedName(attributes, point.suffix);
    const int flags = PublishedFlags(handler, name);
    if (flags == 0)
      continue;
    const auto description = PublishedDescription(name.CStr(), Real, point.min, point.max, (viewer.*point.get)());
    Core::ICapture& capture = viewer.GetCapture();
    result = AddPublishedParam(handler, name.CStr(), flags,
                               DataModel::NewCaptureValueWrapper(
                                   &viewer, description, point.get, point.set,
                                   [](COpenGLWidget* target) { target->GetCapture().BeginCapture(); },
                                   [](COpenGLWidget* target) { target->GetCapture().EndCapture(); },
                                   &(viewer.*point.changes)(), capture.GetBeginCaptureEvents(),
                                   capture.GetEndCaptureEvents())) &&
             result;
    if (persistent)
      AppendListItem(handler.GetModelFactory().GetPersistentNames(), name.CStr());
  }
  return result;
}

bool PublishRendererTexts(CSkinUIElementsHandler& handler, Attributes const& attributes,
                          GUI::OpenGL::CGUI3DObjectViewer& viewer)
{
  using Base = GUI::OpenGL::COpenGLWidgetBase;
  static const struct
  {
    char const* suffix;
    char const* (Base::*get)() const;
  } kTexts[] = {{"vendor", &Base::GetVendor}, {"renderer", &Base::GetRenderer}, {"version", &Base::GetVersion}};
  ISkinModelExposure* exposure = handler.GetExposure();
  bool result = true;
  for (auto const& text : kTexts) {
    const Core::CCharString name = PublishedName(attributes, text.suffix);
    if (name.GetLength() == 0 || !exposure || !exposure->IsExposedObject(name.CStr()))
      continue;
    DataModel::Objects::CStringInfo description;
    description.SetName(name.CStr());
    auto* wrapper = DataModel::NewConstCaptureValueWrapper(static_cast<Base*>(&viewer), description, text.get);
    const bool added = handler.GetSkinModel().AddConstStringWrapper(name.CStr(), wrapper, 1, 1);
    if (!added)
      wrapper->Disconnect();
    result = added && result;
  }
  return result;
}

// The container of a 3-D object element, or null with the error.
I3DObject* ObjectContainer(CSkinUIElementsHandler& handler)
{
  I3DObject* container = handler.GetCurrent3DContainer();
  if (!container)
    handler.Log(CSkinModelFactory::kError, "Cannot create 3D Object outside of a 3D Viewer");
  return container;
}

std::vector<SElementAttribute> ObjectAttributes(std::vector<std::vector<SElementAttribute>> const& own)
{
  std::vector<SElementAttribute> all = {{"id", K::kText},           {"opacity", K::kNumber},
                                        {"visible", K::kWord},      {"x_position", K::kNumber},
                                        {"y_position", K::kNumber}, {"z_position", K::kNumber}};
  for (auto const& group : own)
    all.insert(all.end(), group.begin(), group.end());
  return all;
}

}  // namespace

bool Read3DObjectAttributes(Attributes const& attributes, CSkinUIElementsHandler& handler, I3DObject& object)
{
  object.SetFloatProperty(static_cast<float>(ReadReal(attributes, "opacity", 1.0)));
  object.SetVisible(!AttributeEquals(attributes, "visible", "false"));
  object.SetPosition(static_cast<float>(ReadReal(attributes, "x_position", 0.0)),
                     static_cast<float>(ReadReal(attributes, "y_position", 0.0)),
                     static_cast<float>(ReadReal(attributes, "z_position", 0.0)));
  bool result = PublishWritable(handler, attributes, "opacity", Real, 0.0, 1.0, nullptr, &object,
                                &I3DObject::GetFloatProperty, &I3DObject::SetFloatProperty);
  return PublishWritable(handler, attributes, "visible", Boolean, 0.0, 1.0, "false;true", &object,
                         &I3DObject::IsVisible, &I3DObject::SetVisible) &&
         result;
}

// ---- VIEW_3D

std::vector<SElementAttribute> CView3DHandler::GetAttributes() const
{
  return WidgetElementAttributesOf({{{"x_ratio", K::kNumber},
                                     {"y_ratio", K::kNumber},
                                     {"z_ratio", K::kNumber},
                                     {"transform.tx", K::kNumber},
                                     {"transform.ty", K::kNumber},
                                     {"transform.tz", K::kNumber},
                                     {"transform.rx", K::kNumber},
                                     {"transform.ry", K::kNumber},
                                     {"transform.rz", K::kNumber},
                                     {"persistent_viewpoint", K::kWord}}});
}

bool CView3DHandler::PreParse(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  ISkinModelExposure* exposure = handler.GetExposure();
  if (!exposure || !AttributeEquals(attributes, "persistent_viewpoint", "true"))
    return true;
  for (SViewPoint const& point : kViewPoint) {
    const Core::CCharString name = PublishedName(attributes, point.suffix);
    if (name.GetLength())
      exposure->AddExposedName(name.CStr());
  }
  return true;
}

bool CView3DHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  if (handler.GetCurrent3DContainer()) {
    handler.Log(CSkinModelFactory::kError, "Cannot instantiate a 3D viewer within another");
    // What the close pops, so that the enclosing viewer keeps its own.
    handler.Push3DContainer(handler.GetCurrent3DContainer());
    handler.PushWidgetParent(handler.GetCurrentNativeParent(), handler.GetCurrentLightParent());
    handler.PushParentCell(handler.GetCurrentParentCell());
    return false;
  }
  auto* scene = new GUI::OpenGL::C3DCompositeObject();
  handler.Push3DContainer(scene);
  char const* id = attributes.GetAttribute("id");
  auto owned = std::make_unique<CSkinView3D>(scene, handler.GetLog(), Core::CCharString(id ? id : ""));
  CSkinView3D* viewer = owned.get();

  for (auto const& ratio :
       {std::make_pair("x_ratio", &COpenGLWidget::SetScaleX), std::make_pair("y_ratio", &COpenGLWidget::SetScaleY),
        std::make_pair("z_ratio", &COpenGLWidget::SetScaleZ)})
    (viewer->*ratio.second)(static_cast<float>(ReadReal(attributes, ratio.first, 1.0)));
  viewer->SetDefaultTranslationX(static_cast<float>(ReadReal(attributes, "transform.tx", 0.0)));
  viewer->SetDefaultTranslationY(static_cast<float>(ReadReal(attributes, "transform.ty", 0.0)));
  viewer->SetDefaultTranslationZ(static_cast<float>(ReadReal(attributes, "transform.tz", -2.0)));
  viewer->SetDefaultRotationX(static_cast<float>(ReadReal(attributes, "transform.rx", 0.0)));
  viewer->SetDefaultRotationY(static_cast<float>(ReadReal(attributes, "transform.ry", 0.0)));
  viewer->SetDefaultRotationZ(static_cast<float>(ReadReal(attributes, "transform.rz", 0.0)));
  viewer->ResetViewpoint();

  const int width = ReadIntAttribute(attributes, "width", -1);
  const int height = ReadIntAttribute(attributes, "height", -1);
  const Core::C2DSize size(width < 0 ? 0 : width, height < 0 ? 0 : height);
  viewer->SetSize(size);
  const bool persistent = AttributeEquals(attributes, "persistent_viewpoint", "true");

  bool result = true;
  if (id && *id) {
    static const struct
    {
      char const* suffix;
      float (COpenGLWidget::*get)() const;
      void (COpenGLWidget::*set)(float);
    } kRatios[] = {{"x_ratio", &COpenGLWidget::GetScaleX, &COpenGLWidget::SetScaleX},
                   {"y_ratio", &COpenGLWidget::GetScaleY, &COpenGLWidget::SetScaleY},
                   {"z_ratio", &COpenGLWidget::GetScaleZ, &COpenGLWidget::SetScaleZ}};
    for (auto const& ratio : kRatios)
      result = PublishWritable(handler, attributes, ratio.suffix, Real, 0.0, 1.0, nullptr,
                               static_cast<COpenGLWidget*>(viewer), ratio.get, ratio.set) &&
               result;
    handler.GetOwner().AddCaptureSource(&viewer->GetCapture());
    result = PublishViewPoint(handler, attributes, *viewer, persistent) && result;
    result = PublishRendererTexts(handler, attributes, *viewer) && result;
  }
  result = ReadWidgetAttributes(*viewer, handler, attributes) && result;
  return PlaceNativeWidget(height < 0, width < 0, handler, std::move(owned), attributes, viewer->GetSize()) && result;
}

// ---- GRID_3D

std::vector<SElementAttribute> CGrid3DHandler::GetAttributes() const
{
  std::vector<std::vector<SElementAttribute>> own;
  for (char const* axis : {"x_", "y_", "z_"}) {
    own.push_back({{std::string(axis) + "param_info_id", K::kIdentifier}});
    own.push_back(ViewerConfigAttributes(axis));
  }
  return ObjectAttributes(own);
}

bool CGrid3DHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  I3DObject* container = ObjectContainer(handler);
  if (!container)
    return false;
  DataModel::Objects::IConstParamInfo const& placeholder = *handler.GetSkinModel().GetMissingParam()->GetInfo();
  auto* grid = new C3DGrid(placeholder, placeholder, placeholder);
  container->AddObject(grid);
  handler.Push3DContainer(grid);
  bool result = Read3DObjectAttributes(attributes, handler, *grid);
  const struct
  {
    char const* prefix;
    DataModel::Controls::CParamViewerConfig& axis;
  } axes[] = {{"x_", grid->GetXAxis()}, {"y_", grid->GetYAxis()}, {"z_", grid->GetZAxis()}};
  for (auto const& axis : axes) {
    result = ReadViewerConfig(handler, axis.axis, attributes, axis.prefix) && result;
    BindParamInfo(handler, axis.axis, attributes, axis.prefix);
  }
  return result;
}

// ---- XY_CURVES_3D

std::vector<SElementAttribute> CXYCurves3DHandler::GetAttributes() const
{
  return ObjectAttributes({{{"x_curve_id", K::kIdentifier}, {"y_curve_id", K::kIdentifier}},
                           CurveViewerAxesAttributes("x_curve."),
                           CurveViewerAxesAttributes("y_curve."),
                           {{"color", K::kColour}, {"positions_count", K::kInteger}}});
}

bool CXYCurves3DHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  I3DObject* container = ObjectContainer(handler);
  if (!container)
    return false;
  ConstCurveObject& placeholder = *handler.GetSkinModel().GetMissingCurve();
  auto* curves = new C3DXYZCurves(placeholder, placeholder);
  container->AddObject(curves);
  handler.Push3DContainer(curves);
  bool result = Read3DObjectAttributes(attributes, handler, *curves);
  BindConstCurve(handler, curves->GetXViewer(), attributes, "x_");
  BindConstCurve(handler, curves->GetYViewer(), attributes, "y_");
  result = ReadCurveViewerAxes(curves->GetXViewer(), handler, attributes, "x_curve.") && result;
  result = ReadCurveViewerAxes(curves->GetYViewer(), handler, attributes, "y_curve.") && result;
  curves->SetColor(ReadColour(attributes, "color", CurrentTextColour(handler)));
  curves->SetSampleCount(
      ReadLimitedInteger(handler, attributes, "positions_count", 1024, 0, C3DXYZCurves::kMaxSampleCount));
  // The point buffer bounds the count: the published range is the one the object keeps.
  return PublishWritable(handler, attributes, "positions_count", Integer, 0.0, C3DXYZCurves::kMaxSampleCount, nullptr,
                         curves, &C3DXYZCurves::GetSampleCount, &C3DXYZCurves::SetSampleCount) &&
         result;
}

// ---- COLOR_SURFACE_3D

std::vector<SElementAttribute> CColorSurface3DHandler::GetAttributes() const
{
  return ObjectAttributes({{{"surface_id", K::kIdentifier}},
                           SurfaceViewerAxesAttributes(),
                           {{"low_color", K::kColour}, {"high_color", K::kColour}, {"draw_style", K::kWord}}});
}

bool CColorSurface3DHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  I3DObject* container = ObjectContainer(handler);
  if (!container)
    return false;
  auto* surface = new C3DColorSurface(*handler.GetSkinModel().GetMissingSurface());
  container->AddObject(surface);
  handler.Push3DContainer(surface);
  bool result = Read3DObjectAttributes(attributes, handler, *surface);
  BindSurface(handler, surface->GetViewer(), attributes);
  result = ReadSurfaceViewerAxes(surface->GetViewer(), handler, attributes) && result;
  surface->SetLowColor(ReadColour(attributes, "low_color", Graphics::CRGBColor(0, 0, 0)));
  surface->SetHighColor(ReadColour(attributes, "high_color", Graphics::CRGBColor(255, 255, 255)));
  surface->SetDrawStyle(static_cast<E3DDrawStyle>(ReadDrawStyle(attributes)));

  const Core::CCharString name = PublishedName(attributes, "draw_style");
  if (const int flags = PublishedFlags(handler, name)) {
    DataModel::Objects::CParamInfo description =
        PublishedDescription(name.CStr(), Integer, 1.0, 2.0, surface->GetDrawStyle());
    description.SetValueToText(new DataModel::Objects::CEnumToText("wireframe;solid", 1), true);
    result = AddPublishedParam(
                 handler, name.CStr(), flags,
                 DataModel::NewCaptureValueWrapper(
                     surface, description, [](C3DColorSurface* s) { return s->GetDrawStyle(); },
                     [](C3DColorSurface* s, int style) { s->SetDrawStyle(static_cast<E3DDrawStyle>(style)); })) &&
             result;
  }
  return result;
}

}  // namespace SkinEngine
}  // namespace Orchid
