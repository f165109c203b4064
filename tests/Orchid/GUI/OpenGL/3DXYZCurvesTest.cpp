/*
 * Draws a curve built from two capture curves into a feedback buffer and checks its line segments
 * and the ribbon that goes with them. Line and polygon primitives are counted separately, since
 * the two parts differ in number and opacity. The remaining tests cover the limits of the sample
 * count and the notifications sent when a setting or one of the two curve viewers changes.
 */
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/GUI/OpenGL/3DXYZCurves.h"
#include "tests/Orchid/GUI/OpenGL/GLTestSupport.h"
#include "win32/OpenGL.h"

#include <gtest/gtest.h>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {
namespace {

using GUI::OpenGL::Testing::CFeedbackRecorder;
using GUI::OpenGL::Testing::CNotificationCounter;

// Both axes end at 1, which keeps the drawn curve inside the -2 to 2 cube of the recorder.
struct CCurve : Objects::CCaptureCurve
{
  CCurve()
  {
    info.XInfo().SetMaxValue(1.0);
    info.YInfo().SetMaxValue(1.0);
  }
};

int Count(std::vector<CFeedbackRecorder::CPrimitive> const& primitives, int kind)
{
  int count = 0;
  for (auto const& p : primitives)
    count += p.kind == kind ? 1 : 0;
  return count;
}

TEST(C3DXYZCurvesTest, DrawsOneSegmentPerStepAndATranslucentRibbon)
{
  CCurve x, y;
  struct Case
  {
    int positions;
    int segments;
  };
  // N samples are joined by N - 1 segments, so a single sample draws nothing, not even a ribbon.
  Case const cases[] = {{1, 0}, {2, 1}, {5, 4}};
  for (Case const& c : cases) {
    C3DXYZCurves curves(x, y);
    curves.SetSampleCount(c.positions);
    curves.SetColor(Graphics::CRGBColor(255, 0, 0));
    curves.SetFloatProperty(0.8f);
    CFeedbackRecorder recorder;
    auto const primitives = recorder.Record([&] { curves.DrawTranslated(); });
    EXPECT_EQ(Count(primitives, GL_LINE_TOKEN), c.segments) << c.positions;
    if (c.segments == 0) {
      EXPECT_TRUE(primitives.empty());
      // The checks below need primitives: with none, zMin and zMax would keep their starting
      // values.
      continue;
    }
    EXPECT_GT(Count(primitives, GL_POLYGON_TOKEN), 0);
    for (auto const& p : primitives) {
      // The ribbon has half the opacity of the line: 0.8 for the line gives 0.4 for the polygons.
      float const alpha = p.kind == GL_LINE_TOKEN ? 0.8f : 0.4f;
      for (auto const& v : p.vertices) {
        EXPECT_NEAR(v.r, 1.0f, 1e-3f);
        EXPECT_NEAR(v.a, alpha, 1e-3f);
      }
    }
    // Depth is the mean of both abscissas: the curve runs from z = 0 to z = 1.
    float zMin = 10.0f, zMax = -10.0f;
    for (auto const& p : primitives)
      if (p.kind == GL_LINE_TOKEN)
        for (auto const& v : p.vertices) {
          zMin = std::min(zMin, v.z);
          zMax = std::max(zMax, v.z);
        }
    EXPECT_NEAR(zMin, 0.0f, 1e-2f);
    EXPECT_NEAR(zMax, 1.0f, 1e-2f);
  }
}

TEST(C3DXYZCurvesTest, TwoSamplesDrawOneSegmentAndOneRibbonQuadrilateral)
{
  CCurve x, y;
  C3DXYZCurves curves(x, y);
  curves.SetSampleCount(2);
  CFeedbackRecorder recorder;
  auto const primitives = recorder.Record([&] { curves.DrawTranslated(); });
  EXPECT_EQ(Count(primitives, GL_LINE_TOKEN), 1);
  // Feedback gives the quadrilateral as two triangles.
  EXPECT_EQ(Count(primitives, GL_POLYGON_TOKEN), 2);
}

// The count sizes the per-frame point buffer: a skin's "positions_count" is clamped.
TEST(C3DXYZCurvesTest, SampleCountIsClamped)
{
  CCurve x, y;
  C3DXYZCurves curves(x, y);
  struct Case
  {
    // Too large a count is cut to the limit, a negative one becomes 0, and 77, within the range,
    // is kept.
    int given, kept;
  } const cases[] = {{2147483647, C3DXYZCurves::kMaxSampleCount}, {-3, 0}, {77, 77}};
  for (Case const& c : cases) {
    curves.SetSampleCount(c.given);
    EXPECT_EQ(curves.GetSampleCount(), c.kept) << c.given;
  }
}

TEST(C3DXYZCurvesTest, CurveAndSettingChangesNotifyWhileVisible)
{
  CCurve x, y;
  C3DXYZCurves curves(x, y);
  CNotificationCounter changes(curves.GetThis());
  curves.SetSampleCount(1024);
  curves.SetColor(Graphics::CRGBColor(0, 0, 0));
  // Both values equal the ones the object starts with, so setting them sends nothing.
  EXPECT_EQ(changes.count, 0);
  // The change is made on a viewer's axis and not on the curves object, which has to pass it on to
  // its own listeners.
  curves.GetYViewer().GetYConfig()->SetReverse(true);
  EXPECT_EQ(changes.count, 1);
  curves.SetVisible(false);
  curves.SetSampleCount(8);
  curves.GetXViewer().GetXConfig()->SetReverse(true);
  // The second notification comes from hiding the object. The two changes made while it is hidden
  // add none.
  EXPECT_EQ(changes.count, 2);
}

}  // namespace
}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
