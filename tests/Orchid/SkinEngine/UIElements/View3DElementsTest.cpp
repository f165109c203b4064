// The 3-D view and its objects built from skin text: the viewer's ratios, home view point and
// size, the published view point (persistent across loads when asked) with links onto it, the
// renderer's texts, the objects' nesting, attributes and publications, the errors of misplaced
// elements, and a viewer without an OpenGL renderer.
#include "Orchid/GUI/OpenGL/3DColorSurface.h"
#include "Orchid/GUI/OpenGL/3DGrid.h"
#include "Orchid/GUI/OpenGL/3DObjectViewer.h"
#include "Orchid/GUI/OpenGL/3DXYZCurves.h"
#include "Orchid/SkinEngine/UIElements/View3DElements.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementRows.h"
#include "tests/Orchid/SkinEngine/UIElements/ElementSkinFixture.h"
#include "win32/OpenGL.h"

#include <gmock/gmock.h>

#include <cmath>

namespace SkinUITesting {
namespace {

using namespace Orchid;
using namespace Orchid::DataModel::GUIWidgets;
using GUI::OpenGL::C3DObjectBase;
using GUI::OpenGL::CGUI3DObjectViewer;
using testing::HasSubstr;

// The first object of type T directly in the viewer's scene.
template <class T>
T* SceneObject(ElementSkinTest& test)
{
  // The widget is looked up afresh on each call, so the pointer belongs to the skin loaded at that
  // moment. A missing viewer passes on as a null root and ends in a null result instead of a
  // crash.
  auto* viewer = FirstWidget<CGUI3DObjectViewer>(test);
  auto* root = viewer ? dynamic_cast<C3DObjectBase*>(viewer->GetRoot()) : nullptr;
  // Only the root's own children are searched. An object nested in another one, such as a grid
  // inside curves, is not found here.
  if (root)
    for (GUI::OpenGL::I3DObject* object : root->GetChildren())
      if (auto* found = dynamic_cast<T*>(object))
        return found;
  return nullptr;
}

// A row that looks at the scene's first object of type T.
template <class T>
SRow ObjectRow(char const* attribute, char const* value, std::function<bool(ElementSkinTest&, T&)> check)
{
  // The check is captured by value because the row is kept and run long after this call has
  // returned; a reference to the parameter would dangle by then. An object that was not built
  // makes the row fail instead of being dereferenced.
  return SRow{attribute, value, [check](ElementSkinTest& test) {
                T* object = SceneObject<T>(test);
                return object != nullptr && check(test, *object);
              }};
}

// What every object reads, checked on each (its publications on the grid's).
template <class T>
std::vector<SRow> ObjectRows()
{
  // The numbers are exact in binary floating point, so plain equality is enough. T selects the
  // object through dynamic_cast, so the same five rows test whichever kind of object the caller
  // names.
  return {
      ObjectRow<T>("opacity", "0.25", [](ElementSkinTest&, T& o) { return o.GetFloatProperty() == 0.25f; }),
      ObjectRow<T>("visible", "false", [](ElementSkinTest&, T& o) { return !o.IsVisible(); }),
      ObjectRow<T>("x_position", "1", [](ElementSkinTest&, T& o) { return o.GetX() == 1.0f; }),
      ObjectRow<T>("y_position", "-2", [](ElementSkinTest&, T& o) { return o.GetY() == -2.0f; }),
      ObjectRow<T>("z_position", "0.5", [](ElementSkinTest&, T& o) { return o.GetZ() == 0.5f; }),
  };
}

// Compares the text of the names, not their addresses. The axis must already have a parameter info
// with a name, as neither pointer is tested here.
bool Named(DataModel::Controls::CParamViewerConfig& axis, char const* expected)
{
  return std::string(axis.GetParamInfo()->GetName()) == expected;
}

// The constant exists for its initialiser, which registers the rows during static initialisation.
// The width and height rows use 37 and 23 where the base attributes say 40 and 30, so they cannot
// pass on the base values. The rotation rows allow 1e-4 where the others compare exactly, since an
// angle is given in degrees and can also be read in radians.
const bool kView3D = RegisterElementRows({
    "VIEW_3D",
    "width='40' height='30'",
    "<ROW>@</ROW>",
    {
        Row<CGUI3DObjectViewer>("x_ratio", "2", [](CGUI3DObjectViewer& v) { return v.GetScaleX() == 2.0f; }),
        Row<CGUI3DObjectViewer>("y_ratio", "0.5", [](CGUI3DObjectViewer& v) { return v.GetScaleY() == 0.5f; }),
        Row<CGUI3DObjectViewer>("z_ratio", "3", [](CGUI3DObjectViewer& v) { return v.GetScaleZ() == 3.0f; }),
        Row<CGUI3DObjectViewer>("transform.tx", "1", [](CGUI3DObjectViewer& v) { return v.GetTranslationX() == 1.0f; }),
        Row<CGUI3DObjectViewer>("transform.ty", "-1",
                                [](CGUI3DObjectViewer& v) { return v.GetTranslationY() == -1.0f; }),
        Row<CGUI3DObjectViewer>("transform.tz", "-4",
                                [](CGUI3DObjectViewer& v) { return v.GetTranslationZ() == -4.0f; }),
        Row<CGUI3DObjectViewer>("transform.rx", "90",
                                [](CGUI3DObjectViewer& v) { return std::abs(v.GetRotationX() - 90.0f) < 1e-4f; }),
        Row<CGUI3DObjectViewer>("transform.ry", "-45",
                                [](CGUI3DObjectViewer& v) { return std::abs(v.GetRotationY() + 45.0f) < 1e-4f; }),
        Row<CGUI3DObjectViewer>("transform.rz", "180",
                                [](CGUI3DObjectViewer& v) { return std::abs(v.GetRotationZ() - 180.0f) < 1e-4f; }),
        Row<CGUI3DObjectViewer>(
            "persistent_viewpoint", "true",
            [](ElementSkinTest& t, CGUI3DObjectViewer&) {
              // The row adds id='v' because the published names are built from the id; without one
              // there is no 'v.transform.ry' to find. Presence among the persistent objects is the
              // whole check here; that the values survive a reload is tested further down.
              return t.Model().GetPersistentObjects()->FindObject("v.transform.ry") != nullptr;
            },
            "id='v'"),
        Row<CGUI3DObjectViewer>("width", "37", [](CGUI3DObjectViewer& v) { return v.GetSize().width == 37; }),
        Row<CGUI3DObjectViewer>("height", "23", [](CGUI3DObjectViewer& v) { return v.GetSize().height == 23; }),
    },
    {NativeChildrenInARow()},
    WidgetOf<CGUI3DObjectViewer>(),
});

// The three axes start on dsp.input0, whose name is 'Gain', and each axis row moves one of them to
// another input. A row that expects 'Freq' or 'Q' therefore fails if its attribute is ignored or
// reaches the wrong axis.
const bool kGrid3D = RegisterElementRows({
    "GRID_3D",
    "x_param_info_id='dsp.input0.info' y_param_info_id='dsp.input0.info' z_param_info_id='dsp.input0.info'",
    "<VIEW_3D>@</VIEW_3D>",
    Joined(
        ObjectRows<C3DGrid>(),
        {
            ObjectRow<C3DGrid>("x_param_info_id", "dsp.input1.info",
                               [](ElementSkinTest&, C3DGrid& g) { return Named(g.GetXAxis(), "Freq"); }),
            ObjectRow<C3DGrid>("y_param_info_id", "dsp.input2.info",
                               [](ElementSkinTest&, C3DGrid& g) { return Named(g.GetYAxis(), "Q"); }),
            ObjectRow<C3DGrid>("z_param_info_id", "dsp.input1.info",
                               [](ElementSkinTest&, C3DGrid& g) { return Named(g.GetZAxis(), "Freq"); }),
            ObjectRow<C3DGrid>("z_positions_count", "3",
                               [](ElementSkinTest&, C3DGrid& g) { return g.GetZAxis().GetPositionsCount() == 3; }),
            // The id names what the object publishes.
            SRow{"id", "c", [](ElementSkinTest& t) { return Published(t, "c.opacity") != nullptr; }, "", "c.opacity"},
        }),
});

// Both curves start on output curve 0, and a row moves one of them to curve 1. Comparing addresses
// with the fixture's own array shows that the viewer uses that very curve. The dotted
// 'y_curve.y_zoom' is passed on to the Y viewer's configuration.
const bool kXYCurves3D = RegisterElementRows({
    "XY_CURVES_3D",
    "x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve0'",
    "<VIEW_3D>@</VIEW_3D>",
    Joined(ObjectRows<C3DXYZCurves>(),
           {
               ObjectRow<C3DXYZCurves>(
                   "x_curve_id", "dsp.output_curve1",
                   [](ElementSkinTest& t, C3DXYZCurves& c) { return c.GetXViewer().GetCurve() == &t.curves[1]; }),
               ObjectRow<C3DXYZCurves>(
                   "y_curve_id", "dsp.output_curve1",
                   [](ElementSkinTest& t, C3DXYZCurves& c) { return c.GetYViewer().GetCurve() == &t.curves[1]; }),
               ObjectRow<C3DXYZCurves>(
                   "color", "#00FF00",
                   [](ElementSkinTest&, C3DXYZCurves& c) { return c.GetColor() == Graphics::CRGBColor(0, 255, 0); }),
               ObjectRow<C3DXYZCurves>("positions_count", "12",
                                       [](ElementSkinTest&, C3DXYZCurves& c) { return c.GetSampleCount() == 12; }),
               ObjectRow<C3DXYZCurves>("orientation", "vertical",
                                       [](ElementSkinTest&, C3DXYZCurves& c) { return c.GetYViewer().IsVertical(); }),
               ObjectRow<C3DXYZCurves>(
                   "y_curve.y_zoom", "5",
                   [](ElementSkinTest&, C3DXYZCurves& c) { return c.GetYViewer().GetYConfig()->GetZoom() == 5.0; }),
           }),
});

// The surrounding skin defines a second surface, 'map', so that the surface_id row has something
// other than the fixture's surface to switch to.
const bool kColorSurface3D = RegisterElementRows({
    "COLOR_SURFACE_3D",
    "surface_id='dsp.output_surface0'",
    "<MODEL><FORMULA_SURFACE id='map' formula='x*y'/></MODEL><VIEW_3D>@</VIEW_3D>",
    Joined(ObjectRows<C3DColorSurface>(),
           {
               ObjectRow<C3DColorSurface>("surface_id", "map",
                                          [](ElementSkinTest& t, C3DColorSurface& c) {
                                            // The formula surface is made by the skin, so the test
                                            // holds no pointer to compare with. Ruling out both
                                            // null and the fixture's surface leaves the one the
                                            // attribute named.
                                            return c.GetViewer().GetSurface() != nullptr &&
                                                   c.GetViewer().GetSurface() != &t.surface;
                                          }),
               ObjectRow<C3DColorSurface>("low_color", "#FF0000",
                                          [](ElementSkinTest&, C3DColorSurface& c) {
                                            return c.GetLowColor() == Graphics::CRGBColor(255, 0, 0);
                                          }),
               ObjectRow<C3DColorSurface>("high_color", "#0000FF",
                                          [](ElementSkinTest&, C3DColorSurface& c) {
                                            return c.GetHighColor() == Graphics::CRGBColor(0, 0, 255);
                                          }),
               ObjectRow<C3DColorSurface>(
                   "draw_style", "wireframe",
                   [](ElementSkinTest&, C3DColorSurface& c) { return c.GetDrawStyle() == k3DDrawWireframe; }),
               ObjectRow<C3DColorSurface>(
                   "y_offset", "0.5",
                   [](ElementSkinTest&, C3DColorSurface& c) { return c.GetViewer().GetYConfig()->GetOffset() == 0.5; }),
           }),
});

// Helpers for tests that build a whole skin and then look at the viewer, its scene and the
// published parameters. Nothing is cached: each helper starts again from the widgets loaded now,
// so it can be called after a second build, while a pointer taken before the unload must not be
// used any more.
class View3DElementsTest : public ElementSkinTest
{
protected:
  // One test switches the renderer off. A failed ASSERT leaves a test body early, so the setting
  // is put back here, where it happens on that path too and later tests find a renderer again.
  ~View3DElementsTest() override { PlatformSetOpenGLRendererAvailable(TRUE); }

  // With several viewers in the skin this gives the first in the widget list, and null if there is
  // none.
  CGUI3DObjectViewer* Viewer()
  {
    for (GUI::IWidget* widget : window->GetSkinData().GetWidgets())
      if (auto* viewer = dynamic_cast<CGUI3DObjectViewer*>(widget))
        return viewer;
    return nullptr;
  }
  // The objects directly in the viewer's scene.
  std::list<GUI::OpenGL::I3DObject*> Scene()
  {
    // A viewer must exist, since the result of Viewer() is dereferenced at once. The list is
    // returned by value, so a caller may loop over it without holding on to the root; the objects
    // in it still belong to the scene.
    auto* root = dynamic_cast<C3DObjectBase*>(Viewer()->GetRoot());
    return root ? root->GetChildren() : std::list<GUI::OpenGL::I3DObject*>();
  }
  // Inside the tests this member hides the free function of the same name, so it is called without
  // an argument. It too sees only the scene's top level.
  template <class T>
  T* SceneObject()
  {
    for (GUI::OpenGL::I3DObject* object : Scene())
      if (auto* found = dynamic_cast<T*>(object))
        return found;
    return nullptr;
  }
  // Gives the text the parameter would show for the passed value, whatever its present value is.
  // The parameter must be published, because the lookup is not tested for null.
  std::string ValueText(char const* name, double value)
  {
    // The converter hands back an array that the caller has to release with delete[], so the text
    // is copied first. The pointer starts as null, and if it stays null the result is an empty
    // string.
    char* text = nullptr;
    ConstParam(name)->GetInfo()->GetValueToText()->ValueToText(value, text);
    std::string copy(text ? text : "");
    delete[] text;
    return copy;
  }
};

// Pins the values an attribute-free viewer starts from. The view point is not all zeros: tz starts
// at -2, within the range of -20 to 0 that the published parameter has in the next test.
TEST_F(View3DElementsTest, AViewerWithoutAttributes)
{
  ASSERT_TRUE(Build("<VIEW_3D/>"));
  CGUI3DObjectViewer* viewer = Viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->GetScaleX(), 1.0f);
  EXPECT_EQ(viewer->GetScaleY(), 1.0f);
  EXPECT_EQ(viewer->GetScaleZ(), 1.0f);
  EXPECT_EQ(viewer->GetTranslationX(), 0.0f);
  EXPECT_EQ(viewer->GetTranslationY(), 0.0f);
  EXPECT_EQ(viewer->GetTranslationZ(), -2.0f);
  EXPECT_EQ(viewer->GetRotationRadiansX(), 0.0f);
  EXPECT_TRUE(Scene().empty());
}

TEST_F(View3DElementsTest, ViewerAttributesAndPublishedViewPoint)
{
  // 'v.transform.ry' is missing from the exposed list on purpose of the later checks: the link
  // alone refers to it, and that is enough to publish it. 'v.y_ratio' is named nowhere in the skin
  // and must stay unpublished.
  ASSERT_TRUE(Build("<VIEW_3D id='v' x_ratio='2' z_ratio='0.5' transform.rx='90' transform.ty='1.5' "
                    "transform.tz='-5' width='120' height='90'/>"
                    "<MODEL><PARAM id='turn' min='-180' max='180'/><PARAM_LINK from='turn' to='v.transform.ry'/>"
                    "<EXPOSED_OBJECTS object_ids='v.x_ratio;v.z_ratio;v.transform.rx;v.transform.tz;v.vendor;"
                    "v.renderer;v.version'/></MODEL>",
                    " width='200' height='150'"));
  CGUI3DObjectViewer* viewer = Viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->GetSize(), Core::C2DSize(120, 90));
  EXPECT_EQ(viewer->GetScaleX(), 2.0f) << "applied although the published ratio ranges to 1";
  EXPECT_EQ(viewer->GetScaleZ(), 0.5f);
  // 90 degrees is half of pi, 1.5707963 in radians. The small tolerance covers the rounded literal
  // and the float arithmetic.
  EXPECT_NEAR(viewer->GetRotationRadiansX(), 1.5707963, 1e-6);
  EXPECT_EQ(viewer->GetTranslationY(), 1.5f);
  EXPECT_EQ(viewer->GetTranslationZ(), -5.0f);

  // The x_ratio row expects the value 2 with a maximum of 1: the parameter reports what the viewer
  // holds, without cutting it to its range. The ry row expects 0 because 'turn' has not been moved
  // yet.
  struct Published
  {
    char const* name;
    double min, max, value;
  } const published[] = {
      {"v.x_ratio", 0, 1, 2},           {"v.z_ratio", 0, 1, 0.5},       {"v.transform.rx", -180, 180, 90},
      {"v.transform.ry", -180, 180, 0}, {"v.transform.tz", -20, 0, -5},
  };
  for (Published const& p : published) {
    // The lines below dereference the parameter, so a missing one has to end the test here.
    ASSERT_NE(Param(p.name), nullptr) << p.name;
    EXPECT_EQ(Param(p.name)->GetInfo()->GetMinValue(), p.min) << p.name;
    EXPECT_EQ(Param(p.name)->GetInfo()->GetMaxValue(), p.max) << p.name;
    EXPECT_NEAR(Param(p.name)->GetValue(), p.value, 1e-4) << p.name;
  }
  EXPECT_EQ(Param("v.y_ratio"), nullptr) << "only what the skin refers to";
  EXPECT_FALSE(Model().GetPersistentObjects()->FindObject("v.transform.rx")) << "not persistent without asking";

  // Three paths are followed in turn: a skin parameter through a link into the viewer, a change
  // made on the viewer read back from its parameter, and a published parameter written straight
  // into the viewer.
  Param("turn")->SetValue(30.0);
  EXPECT_NEAR(viewer->GetRotationY(), 30.0f, 1e-4) << "a link turns the view";
  viewer->SetTranslationZ(-7.0f);
  EXPECT_EQ(Param("v.transform.tz")->GetValue(), -7.0) << "the view point's own changes are read";
  Param("v.z_ratio")->SetValue(0.25);
  EXPECT_EQ(viewer->GetScaleZ(), 0.25f);

  // The renderer's texts, read once the viewer's context was made.
  ASSERT_NE(viewer->GetHandle(), nullptr);
  for (char const* name : {"v.vendor", "v.renderer", "v.version"}) {
    // Objects are found by name in a general form, so the string interface has to be asked for,
    // and null means it is not offered. The texts differ from one OpenGL driver to another, which
    // is why only their being non-empty is tested.
    auto* text = SkinEngine::GetSkinInterface<SkinEngine::ConstStringObject>(Model().GetObjects()->FindObject(name));
    ASSERT_NE(text, nullptr) << name;
    EXPECT_GT(std::string(text->GetValue()).size(), 0u) << name;
  }
}

// Builds the same skin twice on one model and expects the view point of the first load in the
// second.
TEST_F(View3DElementsTest, APersistentViewPointIsKeptAcrossLoads)
{
  const std::string body = "<VIEW_3D id='v' persistent_viewpoint='true' transform.rx='10'/>";
  ASSERT_TRUE(Build(body));
  // All six parts of the view point must be persistent although the skin refers to none of them;
  // asking for persistence is enough to publish them.
  for (char const* name :
       {"v.transform.rx", "v.transform.ry", "v.transform.rz", "v.transform.tx", "v.transform.ty", "v.transform.tz"})
    EXPECT_NE(Model().GetPersistentObjects()->FindObject(name), nullptr) << name;
  // The changes are made on the viewer itself, so they must travel into the persistent parameters
  // before the unload. The new 45 also differs from the 10 in the skin: after the reload the kept
  // value has to win over the attribute.
  Viewer()->SetRotationX(45.0f);
  Viewer()->SetTranslationX(2.0f);
  window->DestroyNativeWindow();
  ASSERT_TRUE(Build(body));
  // The viewer is fetched again because the unload ended the life of the first one.
  EXPECT_NEAR(Viewer()->GetRotationX(), 45.0f, 1e-4);
  EXPECT_EQ(Viewer()->GetTranslationX(), 2.0f);

  Reset();
  // Without an id, prefix and suffix would join to the bare name '.transform.rx', so that is the
  // name that must not turn up, neither as a persistent object nor as a parameter.
  ASSERT_TRUE(Build("<VIEW_3D persistent_viewpoint='true'/>"));
  EXPECT_EQ(Model().GetPersistentObjects()->FindObject(".transform.rx"), nullptr) << "no id: nothing published";
  EXPECT_EQ(ConstParam(".transform.rx"), nullptr);
}

TEST_F(View3DElementsTest, ObjectsNestAndTakeTheirAttributes)
{
  // The curves carry no color of their own, so their colour has to come from the text_color on the
  // view around them. The grid sits inside the curves and the surface beside them, which gives two
  // objects at the top level and one below.
  ASSERT_TRUE(Build("<VIEW_3D text_color='#336699'>"
                    "<XY_CURVES_3D id='c' x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve1' "
                    "positions_count='64' opacity='0.5' visible='false' x_curve.x_zoom='2'>"
                    "<GRID_3D id='g' x_param_info_id='dsp.input0.info' y_param_info_id='dsp.input1.info' "
                    "z_param_info_id='dsp.input2.info' "
                    "y_positions_count='3'/></XY_CURVES_3D>"
                    "<COLOR_SURFACE_3D id='s' surface_id='dsp.output_surface0' draw_style='points' "
                    "low_color='#FF0000'/></VIEW_3D>"
                    "<MODEL><EXPOSED_OBJECTS object_ids='c.positions_count;c.opacity;c.visible;s.draw_style;"
                    "g.opacity'/></MODEL>"));
  ASSERT_EQ(Scene().size(), 2u);
  C3DXYZCurves* xyz = SceneObject<C3DXYZCurves>();
  C3DColorSurface* colored = SceneObject<C3DColorSurface>();
  ASSERT_NE(xyz, nullptr);
  ASSERT_NE(colored, nullptr);
  // This has to stop the test on a wrong count, since front() on an empty list is undefined.
  ASSERT_EQ(xyz->GetChildren().size(), 1u) << "the grid is added to the curves it is nested in";
  auto* grid = dynamic_cast<C3DGrid*>(xyz->GetChildren().front());
  ASSERT_NE(grid, nullptr);

  EXPECT_EQ(xyz->GetXViewer().GetCurve(), &curves[0]);
  EXPECT_EQ(xyz->GetYViewer().GetCurve(), &curves[1]);
  EXPECT_EQ(xyz->GetSampleCount(), 64);
  EXPECT_EQ(xyz->GetFloatProperty(), 0.5f);
  EXPECT_FALSE(xyz->IsVisible());
  // 'x_curve.x_zoom' is set on the curves element and must arrive at the horizontal configuration
  // of its X viewer.
  EXPECT_EQ(xyz->GetXViewer().GetXConfig()->GetZoom(), 2.0);
  EXPECT_TRUE(xyz->GetColor() == Graphics::CRGBColor(0x33, 0x66, 0x99)) << "the inherited text colour";
  EXPECT_STREQ(grid->GetXAxis().GetParamInfo()->GetName(), "Gain");
  EXPECT_STREQ(grid->GetZAxis().GetParamInfo()->GetName(), "Q");
  EXPECT_EQ(grid->GetYAxis().GetPositionsCount(), 3);
  EXPECT_EQ(colored->GetViewer().GetSurface(), &surface);
  EXPECT_EQ(colored->GetDrawStyle(), k3DDrawPoints);

  ASSERT_NE(Param("c.positions_count"), nullptr);
  EXPECT_EQ(Param("c.positions_count")->GetValue(), 64.0);
  EXPECT_EQ(Param("c.positions_count")->GetInfo()->GetMaxValue(), C3DXYZCurves::kMaxSampleCount);
  EXPECT_EQ(Param("c.opacity")->GetValue(), 0.5);
  EXPECT_EQ(Param("c.visible")->GetValue(), 0.0);
  // The text for 1 is asked for while the parameter still stands at 0, so this tests the
  // conversion and not the state. Writing 1 afterwards must show the object again.
  EXPECT_EQ(ValueText("c.visible", 1.0), "true");
  Param("c.visible")->SetValue(1.0);
  EXPECT_TRUE(xyz->IsVisible());
  ASSERT_NE(Param("s.draw_style"), nullptr);
  // The skin put the surface on points, yet the published range runs from 1 to 2, with wireframe
  // at 1 and solid at 2. Writing 1 below therefore moves the surface from points to wireframe.
  EXPECT_EQ(Param("s.draw_style")->GetInfo()->GetMinValue(), 1.0) << "points are drawn but cannot be chosen";
  EXPECT_EQ(Param("s.draw_style")->GetInfo()->GetMaxValue(), 2.0);
  EXPECT_EQ(ValueText("s.draw_style", 1.0), "wireframe");
  EXPECT_EQ(ValueText("s.draw_style", 2.0), "solid");
  Param("s.draw_style")->SetValue(1.0);
  EXPECT_EQ(colored->GetDrawStyle(), k3DDrawWireframe);
  // The nested grid publishes under its own id; the id of the curves around it is not put in
  // front.
  ASSERT_NE(Param("g.opacity"), nullptr);
}

TEST_F(View3DElementsTest, MisplacedElementsAreErrors)
{
  // The second case shows that a layout element in between does not help, and the last one that a
  // viewer inside a viewer is refused as well.
  struct Case
  {
    char const* body;
    char const* error;
  } const cases[] = {
      {"<GRID_3D/>", "Cannot create 3D Object outside of a 3D Viewer"},
      {"<ROW><XY_CURVES_3D/></ROW>", "Cannot create 3D Object outside of a 3D Viewer"},
      {"<COLOR_SURFACE_3D/>", "Cannot create 3D Object outside of a 3D Viewer"},
      {"<VIEW_3D><VIEW_3D/><GRID_3D/></VIEW_3D>", "Cannot instantiate a 3D viewer within another"},
  };
  for (Case const& c : cases) {
    // Each case starts from a reset, so an earlier failed build does not take part in the next
    // one.
    Reset();
    EXPECT_FALSE(TryBuild(c.body)) << c.body;
    const std::string report = LastReport();
    EXPECT_THAT(report, HasSubstr(c.error)) << c.body;
    // The first and last position agree when the text occurs exactly once, but also when it is
    // absent, as both are then npos. The substring check above rules out the second possibility.
    EXPECT_EQ(report.find(c.error), report.rfind(c.error)) << c.body << ": once";
  }
}

// Without a renderer the viewer stays an empty cell of the layout and the skin still builds.
TEST_F(View3DElementsTest, AViewerWithoutRendererStaysEmpty)
{
  // This has to come before the build, as the viewer's context is made while the skin is built.
  PlatformSetOpenGLRendererAvailable(FALSE);
  ASSERT_TRUE(
      Build("<ROW><VIEW_3D id='v' width='60' height='40'><COLOR_SURFACE_3D surface_id='dsp.output_surface0'/></VIEW_3D>"
            "<TEST_BOX width='20' height='20'/></ROW>"));
  // A missing renderer is reported but is no error: the build above has already succeeded,
  // including the surface nested in the viewer.
  EXPECT_THAT(
      LastReport(),
      HasSubstr("element.skin, line 2: VIEW_3D 'v': no OpenGL context could be made; the 3-D view stays empty."));
  CGUI3DObjectViewer* viewer = Viewer();
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->GetHandle(), nullptr);
  auto* box = First<GUI::Testing::CTestLightWidget>();
  ASSERT_NE(box, nullptr);
  // The view is 60 wide and the box 20, so the row takes 80 of 200 and is centred with 60 free on
  // its left. The box then starts at 60 + 60 = 120. If the view gave up its place, the box alone
  // would start at (200 - 20) / 2 = 90.
  EXPECT_EQ(box->GetAbsolutePosition().x, 60 + (200 - 80) / 2) << "the view keeps its place in the row";
  // Unloading must also work for a viewer that never got a window handle.
  window->DestroyNativeWindow();
}

// Each open view holds a software OpenGL context: two thousand views took nine seconds and
// five gigabytes. Views beyond the limit stay empty, said once each, and the skin builds.
TEST_F(View3DElementsTest, ViewsBeyondTheLimitOfOpenViewsStayEmpty)
{
  const int limit = Orchid::SkinEngine::CView3DHandler::kMaxOpenViews;
  // Two views more than allowed: at a limit of 16 the skin asks for 18, so 16 open and two stay
  // empty. Two are needed to see that the warning is repeated.
  ASSERT_TRUE(
      Build("<ROW><REPEAT count='" + std::to_string(limit + 2) + "'><VIEW_3D width='8' height='8'/></REPEAT></ROW>"));
  int open = 0;
  // An empty view is still a widget, so it is the handle that tells the open ones apart; each
  // non-null handle adds one.
  for (CGUI3DObjectViewer* viewer : Widgets<CGUI3DObjectViewer>())
    open += viewer->GetHandle() != nullptr;
  EXPECT_EQ(open, limit);
  const std::string report = LastReport();
  // The number 16 is written out here while the counts use kMaxOpenViews, so the two have to be
  // changed together.
  const std::string warning = "element.skin, line 2: VIEW_3D: more than 16 3-D views are open; this one stays empty.";
  ASSERT_THAT(report, HasSubstr(warning));
  // The second search starts one character after the first hit, so finding something means at
  // least two warnings.
  EXPECT_NE(report.find(warning, report.find(warning) + 1), std::string::npos) << "one for each view left out";
  window->DestroyNativeWindow();
}

// Tries the largest 32-bit signed integer on both ways into the sample count, the attribute in the
// skin and the published parameter. Both must stop at kMaxSampleCount.
TEST_F(View3DElementsTest, AHostilePositionsCountIsKeptAtTheObjectsLimit)
{
  ASSERT_TRUE(Build("<VIEW_3D><XY_CURVES_3D id='c' x_curve_id='dsp.output_curve0' y_curve_id='dsp.output_curve0' "
                    "positions_count='2147483647'/></VIEW_3D>"
                    "<MODEL><EXPOSED_OBJECTS object_ids='c.positions_count'/></MODEL>"));
  EXPECT_THAT(LastReport(),
              HasSubstr("XY_CURVES_3D, 'positions_count' 2147483647 lies outside 0 to 65536; 65536 is used."));
  EXPECT_EQ(SceneObject<C3DXYZCurves>()->GetSampleCount(), C3DXYZCurves::kMaxSampleCount);
  // This write does not pass through the skin's attribute check, so the limit has to hold on the
  // parameter's path as well.
  Param("c.positions_count")->SetValue(2147483647.0);
  EXPECT_EQ(SceneObject<C3DXYZCurves>()->GetSampleCount(), C3DXYZCurves::kMaxSampleCount);
  // Handles the messages still waiting, painting among them, while the curves stand at their
  // largest size.
  Orchid::GUI::Testing::PumpMessages();
}

}  // namespace
}  // namespace SkinUITesting
