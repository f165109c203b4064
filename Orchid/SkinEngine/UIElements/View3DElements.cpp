/*
 * Builds the 3-D part of a skin: a viewer widget and the grid, space curve and colour surface
 * drawn in it. The viewer's Open makes a composite scene and pushes it as the current 3-D
 * container; a nested object adds itself to that container and then pushes itself. Objects start
 * on the skin model's missing parameter, curve or surface and are then bound through their
 * attributes. Attributes are applied before the matching values are published under the element's
 * id, and publishing goes on after a failure, which is remembered in the result.
 */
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
#include <string>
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
  // where: the element's place in the skin ("skin.xml, line 4"), for the warnings.
  CSkinView3D(I3DObject* scene, Core::IMessageLog* log, Core::CCharString name, std::string where)
      : CGUI3DObjectViewer(scene), m_log(log), m_name(std::move(name)), m_where(std::move(where))
  {
  }
  // Only a viewer that was counted gives its place back, so one refused by the limit or left
  // without a context does not lower the count.
  ~CSkinView3D() override
  {
    if (m_counted)
      --OpenViews();
  }
  bool Create(GUI::IWidget& parent) override
  {
    // A viewer that is already counted passes this test, so making its window again neither needs
    // a free place nor counts twice. With kMaxOpenViews viewers open, a further one is refused
    // before a window or context is tried.
    if (!m_counted && OpenViews() >= CView3DHandler::kMaxOpenViews) {
      Core::CCharString reason;
      reason.Format(": more than %d 3-D views are open; this one stays empty.", CView3DHandler::kMaxOpenViews);
      Warn(reason.CStr());
      return false;
    }
    if (CGUI3DObjectViewer::Create(parent)) {
      if (!m_counted)
        ++OpenViews();
      m_counted = true;
      return true;
    }
    Warn(": no OpenGL context could be made; the 3-D view stays empty.");
    return false;
  }

private:
  // The views that made their window, in the process (GUI thread).
  static int& OpenViews()
  {
    static int count = 0;
    return count;
  }
  void Warn(char const* reason) const
  {
    if (!m_log)
      return;
    Core::CCharString message(m_where.empty() ? "" : (m_where + ": ").c_str());
    message.AppendString("VIEW_3D");
    if (m_name.GetLength()) {
      message.AppendString(" '");
      message.AppendString(m_name.CStr());
      message.AppendString("'");
    }
    message.AppendString(reason);
    m_log->AddMessage(CSkinModelFactory::kWarning, message.CStr(), 0);
  }

  // Not deleted here, and may be null, which silences the warnings. It is used when the window is
  // made, after the constructor has returned, so it must still exist then.
  Core::IMessageLog* m_log;
  Core::CCharString m_name;
  std::string m_where;
  // True once this viewer holds a place in OpenViews; it stays true until the destructor gives the
  // place back.
  bool m_counted = false;
};

// NaN and the infinities become the fallback as well, because the callers pass the result straight
// into scales, rotations and positions, where such a value would spoil everything computed from
// it.
double ReadReal(Attributes const& attributes, char const* name, double fallback)
{
  const double value = ReadDoubleAttribute(attributes, name, fallback);
  return std::isfinite(value) ? value : fallback;
}

// The default texts in these rows only describe: ReadReal takes the row's name and gets its
// fallback from the caller. A changed default has to be changed in both places, as with the -2 of
// kTzRow, which CView3DHandler::Open repeats.
SAttributeRow const kXRatioRow{"x_ratio", K::kNumber, "1", "a finite number; anything else is 1",
                               "scales the scene along x; \"<id>.x_ratio\" publishes it (0 to 1)"};
SAttributeRow const kYRatioRow{"y_ratio", K::kNumber, "1", "a finite number; anything else is 1",
                               "scales the scene along y; \"<id>.y_ratio\" publishes it (0 to 1)"};
SAttributeRow const kZRatioRow{"z_ratio", K::kNumber, "1", "a finite number; anything else is 1",
                               "scales the scene along z; \"<id>.z_ratio\" publishes it (0 to 1)"};
SAttributeRow const kTxRow{"transform.tx", K::kNumber, "0", "a finite number; anything else is the default",
                           "moves the view point along x, at the start and at every reset; "
                           "\"<id>.transform.tx\" publishes it (-10 to 10)"};
SAttributeRow const kTyRow{"transform.ty", K::kNumber, "0", "a finite number; anything else is the default",
                           "moves the view point along y; \"<id>.transform.ty\" publishes it (-10 to 10)"};
SAttributeRow const kTzRow{"transform.tz", K::kNumber, "-2", "a finite number; anything else is the default",
                           "moves the view point along z; \"<id>.transform.tz\" publishes it (-20 to 0)"};
SAttributeRow const kRxRow{"transform.rx", K::kNumber, "0", "a finite number; anything else is the default",
                           "turns the view about x, in degrees; \"<id>.transform.rx\" publishes it (-180 to 180)"};
SAttributeRow const kRyRow{"transform.ry", K::kNumber, "0", "a finite number; anything else is the default",
                           "turns the view about y, in degrees; \"<id>.transform.ry\" publishes it (-180 to 180)"};
SAttributeRow const kRzRow{"transform.rz", K::kNumber, "0", "a finite number; anything else is the default",
                           "turns the view about z, in degrees; \"<id>.transform.rz\" publishes it (-180 to 180)"};
SAttributeRow const kPersistentViewpointRow{"persistent_viewpoint", K::kWord, "false", "true",
                                            "true keeps the published view point in the skin's state (with an id)"};
SAttributeRow const kViewWidthRow{"width", K::kInteger, "unset: 0, and the layout may widen it", "below 0 is unset",
                                  "the width of the view"};
SAttributeRow const kViewHeightRow{"height", K::kInteger, "unset: 0, and the layout may heighten it",
                                   "below 0 is unset", "the height of the view"};

SAttributeRow const kObjectOpacityRow{"opacity", K::kNumber, "1", "a finite number; anything else is 1",
                                      "how opaque the object draws; \"<id>.opacity\" publishes it (0 to 1)"};
SAttributeRow const kObjectVisibleRow{"visible", K::kWord, "true", "false",
                                      "false hides the object; \"<id>.visible\" publishes it"};
SAttributeRow const kXPositionRow{"x_position", K::kNumber, "0", "a finite number; anything else is 0",
                                  "moves the object along x"};
SAttributeRow const kYPositionRow{"y_position", K::kNumber, "0", "a finite number; anything else is 0",
                                  "moves the object along y"};
SAttributeRow const kZPositionRow{"z_position", K::kNumber, "0", "a finite number; anything else is 0",
                                  "moves the object along z"};
// These are the attributes Read3DObjectAttributes handles for every object, so a row added here
// needs its reading there. kIdRow is among them because the published names are built from the id.
SAttributeRow const* const kObjectRows[] = {&kIdRow,        &kObjectOpacityRow, &kObjectVisibleRow,
                                            &kXPositionRow, &kYPositionRow,     &kZPositionRow};
SAttributeGroup const kObjectGroup =
    MakeAttributeGroup("3-D object", "What every object of a 3-D view reads and publishes.", kObjectRows);

SAttributeRow const kCurvesColorRow{"color", K::kColour, "the text colour", "\"#RRGGBB\"; without '#' the default",
                                    "the colour of the space curve"};
SAttributeRow const kCurvesPositionsCountRow{"positions_count", K::kInteger, "1024",
                                             "0 to 65536; beyond is a warning and the nearer end",
                                             "how many points the curve is drawn with; \"<id>.positions_count\" "
                                             "publishes it"};
SAttributeRow const kLowColorRow{"low_color", K::kColour, "black", "\"#RRGGBB\"; without '#' the default",
                                 "the colour of the bottom of the surface's range"};
SAttributeRow const kHighColorRow{"high_color", K::kColour, "white", "\"#RRGGBB\"; without '#' the default",
                                  "the colour of the top of the surface's range; between them the colours "
                                  "are blended in hue, saturation and brightness, as a COLOR_SCALE's are"};

// Prefixes put before the attribute names of a group. GetRows and Open of an element use the same
// constants, which keeps the names listed and the names read in step.
char const kX[] = "x_";
char const kY[] = "y_";
char const kZ[] = "z_";
char const kXCurve[] = "x_curve.";
char const kYCurve[] = "y_curve.";

// One view-point value of the viewer with its change event and the gestures of the view-point
// control.
struct SViewPoint
{
  SAttributeRow const& row;
  // The range announced for the published value, in degrees for the rotations.
  double min, max;
  float (COpenGLWidget::*get)() const;
  void (COpenGLWidget::*set)(float);
  Core::IEventProvider& (COpenGLWidget::*changes)();
};

// PreParse and PublishViewPoint both walk this table, so the names exposed in the pre-parse are
// the ones published later. A value added here is published without further code, but
// CView3DHandler::Open must still set its default.
const SViewPoint kViewPoint[] = {
    {kRxRow, -180.0, 180.0, &COpenGLWidget::GetRotationX, &COpenGLWidget::SetRotationX,
     &COpenGLWidget::GetRotationXChangedEvents},
    {kRyRow, -180.0, 180.0, &COpenGLWidget::GetRotationY, &COpenGLWidget::SetRotationY,
     &COpenGLWidget::GetRotationYChangedEvents},
    {kRzRow, -180.0, 180.0, &COpenGLWidget::GetRotationZ, &COpenGLWidget::SetRotationZ,
     &COpenGLWidget::GetRotationZChangedEvents},
    {kTxRow, -10.0, 10.0, &COpenGLWidget::GetTranslationX, &COpenGLWidget::SetTranslationX,
     &COpenGLWidget::GetTranslationXChangedEvents},
    {kTyRow, -10.0, 10.0, &COpenGLWidget::GetTranslationY, &COpenGLWidget::SetTranslationY,
     &COpenGLWidget::GetTranslationYChangedEvents},
    {kTzRow, -20.0, 0.0, &COpenGLWidget::GetTranslationZ, &COpenGLWidget::SetTranslationZ,
     &COpenGLWidget::GetTranslationZChangedEvents},
};

// Publishes each view-point value whose flags are not 0 as a writable parameter over the viewer's
// getter and setter. Open calls it after ResetViewpoint, so that the value read for the
// description is the one the attributes set. With the id "view", the rotation about x becomes
// "view.transform.rx", from -180 to 180.
bool PublishViewPoint(CSkinUIElementsHandler& handler, Attributes const& attributes, COpenGLWidget& viewer,
                      bool persistent)
{
  bool result = true;
  for (SViewPoint const& point : kViewPoint) {
    const Core::CCharString name = PublishedName(attributes, point.row.name);
    const int flags = PublishedFlags(handler, name);
    if (flags == 0)
      continue;
    const auto description = PublishedDescription(name.CStr(), Real, point.min, point.max, (viewer.*point.get)());
    // The viewer has a single capture: a gesture on one of these parameters begins and ends it,
    // and the parameters all listen to its same two events.
    Core::ICapture& capture = viewer.GetCapture();
    // The call stands to the left of the &&, so it runs even when an earlier value failed; with
    // result first, one failure would leave the remaining values unpublished.
    result = AddPublishedParam(handler, name.CStr(), flags,
                               DataModel::NewCaptureValueWrapper(
                                   &viewer, description, point.get, point.set,
                                   [](COpenGLWidget* target) { target->GetCapture().BeginCapture(); },
                                   [](COpenGLWidget* target) { target->GetCapture().EndCapture(); },
                                   &(viewer.*point.changes)(), capture.GetBeginCaptureEvents(),
                                   capture.GetEndCaptureEvents())) &&
             result;
    // When persistent is set, PreParse has already exposed these names, so they are in the
    // exposure even if nothing else in the skin refers to them.
    if (persistent)
      AppendListItem(handler.GetModelFactory().GetPersistentNames(), name.CStr());
  }
  return result;
}

// Publishes the OpenGL vendor, renderer and version as constant strings, each only if the skin
// exposes its name, such as "view.vendor" for the id "view".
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
    // A text needs an id to be named after and an entry in the exposure; without an exposure none
    // is published.
    if (name.GetLength() == 0 || !exposure || !exposure->IsExposedObject(name.CStr()))
      continue;
    DataModel::Objects::CStringInfo description;
    description.SetName(name.CStr());
    // The wrapper gets the getter instead of a text, since Open comes here before it hands the
    // viewer over for placing, when Create has not yet made a window. The cast gives the pointer
    // the class the getters belong to.
    auto* wrapper = DataModel::NewConstCaptureValueWrapper(static_cast<Base*>(&viewer), description, text.get);
    const bool added = handler.GetSkinModel().AddConstStringWrapper(name.CStr(), wrapper, 1, 1);
    // The model did not take the wrapper, so it is disconnected here instead of staying tied to
    // the viewer.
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

// own, the object group, then the groups.
SElementRows ObjectRows(std::vector<SAttributeRow> own, std::vector<SGroupUse> const& groups)
{
  // The object group goes in with an empty prefix, so its names stay as they are. GRID_3D, for
  // example, passes no rows of its own and six groups, two for each of three axes, and ends up
  // with seven.
  SElementRows rows{std::move(own), {{&kObjectGroup, ""}}};
  return rows.Add(groups);
}

}  // namespace

// Sets what all 3-D objects share, then publishes opacity and visibility, so that a published
// value starts from its attribute. The position is read once and not published. Without attributes
// the object is opaque (1), visible and at 0, 0, 0.
bool Read3DObjectAttributes(Attributes const& attributes, CSkinUIElementsHandler& handler, I3DObject& object)
{
  object.SetFloatProperty(static_cast<float>(ReadReal(attributes, kObjectOpacityRow.name, 1.0)));
  // Only "false" hides the object; a missing or misspelt value leaves it visible.
  object.SetVisible(!kObjectVisibleRow.Is(attributes, "false"));
  object.SetPosition(static_cast<float>(ReadReal(attributes, kXPositionRow.name, 0.0)),
                     static_cast<float>(ReadReal(attributes, kYPositionRow.name, 0.0)),
                     static_cast<float>(ReadReal(attributes, kZPositionRow.name, 0.0)));
  bool result = PublishWritable(handler, attributes, kObjectOpacityRow.name, Real, 0.0, 1.0, nullptr, &object,
                                &I3DObject::GetFloatProperty, &I3DObject::SetFloatProperty);
  return PublishWritable(handler, attributes, kObjectVisibleRow.name, Boolean, 0.0, 1.0, "false;true", &object,
                         &I3DObject::IsVisible, &I3DObject::SetVisible) &&
         result;
}

// ---- VIEW_3D

SElementRows CView3DHandler::GetRows() const
{
  SElementRows rows{{kXRatioRow, kYRatioRow, kZRatioRow, kTxRow, kTyRow, kTzRow, kRxRow, kRyRow, kRzRow,
                     kPersistentViewpointRow, kViewWidthRow, kViewHeightRow},
                    {}};
  return rows.Add(NativeWidgetGroups());
}

bool CView3DHandler::PreParse(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  ISkinModelExposure* exposure = handler.GetExposure();
  if (!exposure || !kPersistentViewpointRow.Is(attributes, "true"))
    return true;
  // The base class exposes names that attributes hold; this exposes names the element itself will
  // publish. The id "view" adds "view.transform.rx" and five more, while without an id the name is
  // empty and nothing is added.
  for (SViewPoint const& point : kViewPoint) {
    const Core::CCharString name = PublishedName(attributes, point.row.name);
    if (name.GetLength())
      exposure->AddExposedName(name.CStr());
  }
  return true;
}

// Works in an order the later steps depend on: scene, viewer, scale and view point, size,
// published values, and last the placing, which takes the viewer over. The close pops a container,
// a widget parent and the element state, so a new way out of this method must leave the same
// pushes behind.
bool CView3DHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  PushElementFontAndColor(attributes, handler);
  // Font and colour are already pushed at this point, which is why the refusal below adds only the
  // container, the widget parent and the cell.
  if (handler.GetCurrent3DContainer()) {
    handler.Log(CSkinModelFactory::kError, "Cannot instantiate a 3D viewer within another");
    // What the close pops, so that the enclosing viewer keeps its own.
    handler.Push3DContainer(handler.GetCurrent3DContainer());
    handler.PushWidgetParent(handler.GetCurrentNativeParent(), handler.GetCurrentLightParent());
    handler.PushParentCell(handler.GetCurrentParentCell());
    return false;
  }
  auto* scene = new GUI::OpenGL::C3DCompositeObject();
  // From here until the close, nested object elements find this scene through
  // GetCurrent3DContainer and add themselves to it.
  handler.Push3DContainer(scene);
  char const* id = kIdRow.Get(attributes);
  auto owned = std::make_unique<CSkinView3D>(scene, handler.GetLog(), Core::CCharString(id ? id : ""),
                                             handler.GetParser().GetLocation());
  // The plain pointer is needed at the end: the arguments of PlaceNativeWidget are evaluated in no
  // fixed order, so owned may already be empty when GetSize is called.
  CSkinView3D* viewer = owned.get();

  for (auto const& ratio :
       {std::make_pair(&kXRatioRow, &COpenGLWidget::SetScaleX), std::make_pair(&kYRatioRow, &COpenGLWidget::SetScaleY),
        std::make_pair(&kZRatioRow, &COpenGLWidget::SetScaleZ)})
    (viewer->*ratio.second)(static_cast<float>(ReadReal(attributes, ratio.first->name, 1.0)));
  // These calls set only the defaults; ResetViewpoint below makes them the current view. Without
  // it the attributes would show no sooner than the first reset.
  viewer->SetDefaultTranslationX(static_cast<float>(ReadReal(attributes, kTxRow.name, 0.0)));
  viewer->SetDefaultTranslationY(static_cast<float>(ReadReal(attributes, kTyRow.name, 0.0)));
  viewer->SetDefaultTranslationZ(static_cast<float>(ReadReal(attributes, kTzRow.name, -2.0)));
  viewer->SetDefaultRotationX(static_cast<float>(ReadReal(attributes, kRxRow.name, 0.0)));
  viewer->SetDefaultRotationY(static_cast<float>(ReadReal(attributes, kRyRow.name, 0.0)));
  viewer->SetDefaultRotationZ(static_cast<float>(ReadReal(attributes, kRzRow.name, 0.0)));
  viewer->ResetViewpoint();

  // -1 marks an unset side. With width="300" and no height the size is 300 by 0, and
  // PlaceNativeWidget gets true for the height and false for the width, so only the height is left
  // to the layout. width="0" counts as set and stays 0. Note that the call takes the height first.
  const int width = kViewWidthRow.Int(attributes, -1);
  const int height = kViewHeightRow.Int(attributes, -1);
  const Core::C2DSize size(width < 0 ? 0 : width, height < 0 ? 0 : height);
  viewer->SetSize(size);
  const bool persistent = kPersistentViewpointRow.Is(attributes, "true");

  bool result = true;
  // Published names begin with the id, so without one there is nothing to publish and no capture
  // to register.
  if (id && *id) {
    static const struct
    {
      SAttributeRow const& row;
      float (COpenGLWidget::*get)() const;
      void (COpenGLWidget::*set)(float);
    } kRatios[] = {{kXRatioRow, &COpenGLWidget::GetScaleX, &COpenGLWidget::SetScaleX},
                   {kYRatioRow, &COpenGLWidget::GetScaleY, &COpenGLWidget::SetScaleY},
                   {kZRatioRow, &COpenGLWidget::GetScaleZ, &COpenGLWidget::SetScaleZ}};
    for (auto const& ratio : kRatios)
      result = PublishWritable(handler, attributes, ratio.row.name, Real, 0.0, 1.0, nullptr,
                               static_cast<COpenGLWidget*>(viewer), ratio.get, ratio.set) &&
               result;
    // Registered before the view-point parameters are published, since their gestures begin and
    // end this capture.
    handler.GetOwner().AddCaptureSource(&viewer->GetCapture());
    result = PublishViewPoint(handler, attributes, *viewer, persistent) && result;
    result = PublishRendererTexts(handler, attributes, *viewer) && result;
  }
  result = ReadWidgetAttributes(*viewer, handler, attributes) && result;
  return PlaceNativeWidget(height < 0, width < 0, handler, std::move(owned), attributes, viewer->GetSize()) && result;
}

// ---- GRID_3D

SElementRows CGrid3DHandler::GetRows() const
{
  std::vector<SGroupUse> groups;
  // Each axis gets its own copy of both groups under its prefix, matching the two reading calls in
  // the loop of Open.
  for (char const* axis : {kX, kY, kZ}) {
    groups.push_back({&kParamInfoIdGroup, axis});
    groups.push_back({&kViewerSettingsGroup, axis});
  }
  return ObjectRows({}, groups);
}

bool CGrid3DHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  I3DObject* container = ObjectContainer(handler);
  if (!container)
    return false;
  // The grid's constructor takes references, which cannot be null, so the missing parameter's info
  // fills all three axes until BindParamInfo runs.
  DataModel::Objects::IConstParamInfo const& placeholder = *handler.GetSkinModel().GetMissingParam()->GetInfo();
  auto* grid = new C3DGrid(placeholder, placeholder, placeholder);
  container->AddObject(grid);
  // The grid is now the current container, so an object nested in this element is added to the
  // grid and not to the scene around it.
  handler.Push3DContainer(grid);
  bool result = Read3DObjectAttributes(attributes, handler, *grid);
  const struct
  {
    char const* prefix;
    DataModel::Controls::CParamViewerConfig& axis;
  } axes[] = {{kX, grid->GetXAxis()}, {kY, grid->GetYAxis()}, {kZ, grid->GetZAxis()}};
  for (auto const& axis : axes) {
    result = ReadViewerConfig(handler, axis.axis, attributes, axis.prefix) && result;
    // Unlike ReadViewerConfig, the binding does not contribute to result.
    BindParamInfo(handler, axis.axis, attributes, axis.prefix);
  }
  return result;
}

// ---- XY_CURVES_3D

SElementRows CXYCurves3DHandler::GetRows() const
{
  // The curve ids use "x_" and "y_", the axes of each curve the longer "x_curve." and "y_curve.";
  // Open passes the same four prefixes.
  std::vector<SGroupUse> groups{{&kCurveIdGroup, kX}, {&kCurveIdGroup, kY}};
  for (char const* curve : {kXCurve, kYCurve})
    for (SGroupUse const& use : CurveAxesGroups(curve))
      groups.push_back(use);
  return ObjectRows({kCurvesColorRow, kCurvesPositionsCountRow}, groups);
}

bool CXYCurves3DHandler::Open(CSkinUIElementsHandler& handler, Attributes const& attributes) const
{
  I3DObject* container = ObjectContainer(handler);
  if (!container)
    return false;
  // Both curves start on the same placeholder, since the constructor needs two curve objects
  // before the attributes are looked at.
  ConstCurveObject& placeholder = *handler.GetSkinModel().GetMissingCurve();
  auto* curves = new C3DXYZCurves(placeholder, placeholder);
  container->AddObject(curves);
  handler.Push3DContainer(curves);
  bool result = Read3DObjectAttributes(attributes, handler, *curves);
  BindConstCurve(handler, curves->GetXViewer(), attributes, kX);
  BindConstCurve(handler, curves->GetYViewer(), attributes, kY);
  result = ReadCurveViewerAxes(curves->GetXViewer(), handler, attributes, kXCurve) && result;
  result = ReadCurveViewerAxes(curves->GetYViewer(), handler, attributes, kYCurve) && result;
  // This element pushes no colour of its own, so the default is the text colour in force around
  // it, such as one pushed by the enclosing VIEW_3D.
  curves->SetColor(ReadColour(attributes, kCurvesColorRow.name, CurrentTextColour(handler)));
  // "70000" gives a warning and 65536 points, "-5" a warning and 0, and a missing attribute 1024.
  curves->SetSampleCount(
      ReadLimitedInteger(handler, attributes, kCurvesPositionsCountRow.name, 1024, 0, C3DXYZCurves::kMaxSampleCount));
  // The point buffer bounds the count: the published range is the one the object keeps.
  return PublishWritable(handler, attributes, kCurvesPositionsCountRow.name, Integer, 0.0,
                         C3DXYZCurves::kMaxSampleCount, nullptr, curves, &C3DXYZCurves::GetSampleCount,
                         &C3DXYZCurves::SetSampleCount) &&
         result;
}

// ---- COLOR_SURFACE_3D

SElementRows CColorSurface3DHandler::GetRows() const
{
  return ObjectRows({kSurfaceIdRow, kLowColorRow, kHighColorRow, kDrawStyleRow}, SurfaceAxesGroups());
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
  // The two fallbacks repeat in numbers what the rows call "black" and "white", so row and call
  // must be changed together.
  surface->SetLowColor(ReadColour(attributes, kLowColorRow.name, Graphics::CRGBColor(0, 0, 0)));
  surface->SetHighColor(ReadColour(attributes, kHighColorRow.name, Graphics::CRGBColor(255, 255, 255)));
  surface->SetDrawStyle(static_cast<E3DDrawStyle>(ReadDrawStyle(attributes)));

  const Core::CCharString name = PublishedName(attributes, kDrawStyleRow.name);
  // Flags of 0 mean the style is not published; the attribute has been applied above in either
  // case.
  if (const int flags = PublishedFlags(handler, name)) {
    DataModel::Objects::CParamInfo description =
        PublishedDescription(name.CStr(), Integer, 1.0, 2.0, surface->GetDrawStyle());
    // The styles are numbered from 1, and so is the text list: 1 reads "wireframe" and 2 reads
    // "solid". A further style needs the upper limit of 2 and this list extended together.
    description.SetValueToText(new DataModel::Objects::CEnumToText("wireframe;solid", 1), true);
    // The parameter carries an int while the surface takes an E3DDrawStyle, which is why the
    // setter is a lambda with a cast and not a plain member pointer.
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
