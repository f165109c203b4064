#include "Orchid/DataModel/Objects/CaptureSurface.h"
#include "Orchid/GUI/OpenGL/3DColorSurface.h"
#include "Orchid/Math/Function.h"
#include "tests/Orchid/GUI/OpenGL/GLTestSupport.h"
#include "win32/OpenGL.h"

#include <gtest/gtest.h>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {
namespace {

using GUI::OpenGL::Testing::CFeedbackRecorder;
using GUI::OpenGL::Testing::CNotificationCounter;
namespace FL = Math::FunctionsLibrary;

// z = x - y over x and y in 0..1, shown on a z axis from 0 to 0.5: heights run from -2 to 2
// in axis positions.
struct CSurface : Objects::CCaptureSurface
{
  CSurface()
  {
    info.XInfo().SetMaxValue(1.0);
    info.YInfo().SetMaxValue(1.0);
    info.ZInfo().SetMinValue(0.0);
    info.ZInfo().SetMaxValue(0.5);
    SetValue(*Math::TBinaryFunction<&FL::Difference>::GetSharedInstance());
  }
};

class ColorSurfaceTest : public ::testing::Test
{
protected:
  ColorSurfaceTest() : object(surface)
  {
    object.GetViewer().GetXConfig()->SetPositionsCount(3);
    object.GetViewer().GetYConfig()->SetPositionsCount(3);
  }
  std::vector<CFeedbackRecorder::CPrimitive> Record()
  {
    return recorder.Record([this] { object.DrawTranslated(); });
  }

  CSurface surface;
  C3DColorSurface object;
  CFeedbackRecorder recorder;
};

TEST_F(ColorSurfaceTest, HeightsAreRawAndColoursFollowTheLimitedHeight)
{
  auto const primitives = Record();
  ASSERT_FALSE(primitives.empty());
  int vertices = 0;
  float highest = -10.0f, lowest = 10.0f;
  for (auto const& p : primitives) {
    EXPECT_EQ(p.kind, GL_POLYGON_TOKEN);
    for (auto const& v : p.vertices) {
      ++vertices;
      // x - y at the grid point, in z-axis positions (twice the value).
      EXPECT_NEAR(v.z, 2.0f * (v.x - v.y), 1e-2f);
      float const grey = std::min(std::max(v.z, 0.0f), 1.0f);
      EXPECT_NEAR(v.r, grey, 1e-2f) << v.x << "," << v.y;
      EXPECT_NEAR(v.g, grey, 1e-2f);
      EXPECT_NEAR(v.b, grey, 1e-2f);
      EXPECT_NEAR(v.a, 1.0f, 1e-3f);
      highest = std::max(highest, v.z);
      lowest = std::min(lowest, v.z);
    }
  }
  EXPECT_GE(vertices, 4 * 4);  // four quads over the 3 x 3 grid
  EXPECT_NEAR(highest, 2.0f, 1e-2f);
  EXPECT_NEAR(lowest, -2.0f, 1e-2f);
}

TEST_F(ColorSurfaceTest, DrawStylesAndColoursChangeWhatIsDrawn)
{
  struct Case
  {
    E3DDrawStyle style;
    int kind;
  };
  Case const cases[] = {
      {k3DDrawPoints, GL_POINT_TOKEN}, {k3DDrawWireframe, GL_LINE_TOKEN}, {k3DDrawSolid, GL_POLYGON_TOKEN}};
  for (Case const& c : cases) {
    object.SetDrawStyle(c.style);
    auto const primitives = Record();
    ASSERT_FALSE(primitives.empty());
    for (auto const& p : primitives)
      EXPECT_EQ(p.kind, c.kind) << c.style;
  }
  CNotificationCounter changes(object.GetThis());
  object.SetHighColor(Graphics::CRGBColor(255, 0, 0));
  object.SetHighColor(Graphics::CRGBColor(255, 0, 0));
  EXPECT_EQ(changes.count, 1);
  for (auto const& p : Record())
    for (auto const& v : p.vertices)
      if (v.z >= 1.0f) {
        EXPECT_NEAR(v.r, 1.0f, 1e-2f);
        EXPECT_NEAR(v.g, 0.0f, 1e-2f);
      }
}

TEST_F(ColorSurfaceTest, FewerThanTwoSamplesDrawNothing)
{
  object.GetViewer().GetYConfig()->SetPositionsCount(1);
  EXPECT_TRUE(Record().empty());
}

// A skin's positions count gives the samples along an axis: it is cut to the limit, over the same
// span of the axis.
TEST_F(ColorSurfaceTest, SamplesPerAxisAreBounded)
{
  object.GetViewer().GetXConfig()->SetPositionsCount(5000);
  object.GetViewer().GetYConfig()->SetPositionsCount(2);
  auto const primitives = Record();
  // One quadrilateral per step, two triangles each in feedback.
  EXPECT_EQ(static_cast<int>(primitives.size()), 2 * (C3DColorSurface::kMaxSamplesPerAxis - 1));
  float left = 10.0f, right = -10.0f;
  for (auto const& p : primitives)
    for (auto const& v : p.vertices) {
      left = std::min(left, v.x);
      right = std::max(right, v.x);
    }
  EXPECT_NEAR(left, 0.0f, 1e-2f);
  EXPECT_NEAR(right, 1.0f, 1e-2f);
}

}  // namespace
}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
