/*
 * Draws the grid into an OpenGL feedback buffer and checks the number, colour and place of the
 * lines that come out. The expected counts follow one pattern: each axis position gives a line in
 * each of the two planes that contain the axis. Other tests change the axes, the colour and the
 * visibility, and count the notifications the grid sends.
 */
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/GUI/OpenGL/3DGrid.h"
#include "tests/Orchid/GUI/OpenGL/GLTestSupport.h"
#include "win32/OpenGL.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {
namespace {

using GUI::OpenGL::Testing::CFeedbackRecorder;
using GUI::OpenGL::Testing::CNotificationCounter;
using Objects::CParamInfo;

// The default value is the reference from which the grid lines of an axis are walked.
CParamInfo Real(double min, double max, double defaultValue)
{
  return CParamInfo(Objects::Real, "p", nullptr, nullptr, min, max, defaultValue);
}

int CountLines(std::vector<CFeedbackRecorder::CPrimitive> const& primitives)
{
  int lines = 0;
  for (auto const& p : primitives)
    lines += p.kind == GL_LINE_TOKEN ? 1 : 0;
  return lines;
}

TEST(C3DGridTest, UnsetCountsGiveElevenLinesPerDirectionPerPlane)
{
  CParamInfo const x = Real(0, 1, 0), y = Real(0, 1, 0), z = Real(0, 1, 0);
  C3DGrid grid(x, y, z);
  CFeedbackRecorder recorder;
  auto const primitives = recorder.Record([&] { grid.DrawTranslated(); });
  // Three planes, two directions in each and 11 lines per direction make 66.
  EXPECT_EQ(CountLines(primitives), 3 * 2 * 11);
  // Grey 225 at full opacity; every line lies in one of the planes through the origin.
  ASSERT_FALSE(primitives.empty());
  EXPECT_NEAR(primitives[0].vertices[0].r, 225.0f / 255.0f, 1e-3f);
  EXPECT_NEAR(primitives[0].vertices[0].a, 1.0f, 1e-3f);
  for (auto const& p : primitives) {
    bool inPlane = false;
    // A line lies in a plane when both of its ends have the same coordinate near zero. The
    // tolerance covers the conversion from window coordinates.
    for (int axis = 0; axis < 3; ++axis) {
      auto coordinate = [axis](CFeedbackRecorder::CVertex const& v) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; };
      inPlane =
          inPlane || (std::fabs(coordinate(p.vertices[0])) < 0.02f && std::fabs(coordinate(p.vertices[1])) < 0.02f);
    }
    EXPECT_TRUE(inPlane);
  }
}

TEST(C3DGridTest, LinesRunBothWaysFromTheReferenceAndCountsFollowTheAxes)
{
  struct Case
  {
    int xCount;
    int expectedLines;
  };
  // Two lines per x position: from the reference 0.5 up to 1 and down to 0. The y and z axes
  // keep 2 x 11 lines each.
  Case const cases[] = {{-1, 2 * 11 + 44}, {3, 2 * 3 + 44}, {5, 2 * 5 + 44}, {1, 0}};
  CParamInfo const x = Real(0, 1, 0.5), y = Real(0, 1, 0), z = Real(0, 1, 0);
  for (Case const& c : cases) {
    C3DGrid grid(x, y, z);
    grid.GetXAxis().SetPositionsCount(c.xCount);
    CFeedbackRecorder recorder;
    EXPECT_EQ(CountLines(recorder.Record([&] { grid.DrawTranslated(); })), c.expectedLines) << c.xCount;
  }
}

// A skin's positions count sets the line spacing: one walk from the origin draws a bounded number.
TEST(C3DGridTest, HugePositionsCountsDrawABoundedNumberOfLines)
{
  CParamInfo const x = Real(0, 1, 0), y = Real(0, 1, 0), z = Real(0, 1, 0);
  C3DGrid grid(x, y, z);
  grid.GetXAxis().SetPositionsCount(2000000000);
  CFeedbackRecorder recorder;
  // The reference 0 is also the minimum, so x has a single walk, upwards, and each of its
  // positions gives two lines. The 44 are the 2 x 11 lines each of y and z.
  EXPECT_EQ(CountLines(recorder.Record([&] { grid.DrawTranslated(); })), 2 * C3DGrid::kMaxLinesPerWalk + 44);
}

TEST(C3DGridTest, AxisChangesNotifyWhileVisible)
{
  CParamInfo const x = Real(0, 1, 0), y = Real(0, 1, 0), z = Real(0, 1, 0);
  C3DGrid grid(x, y, z);
  CNotificationCounter changes(grid.GetThis());
  grid.GetYAxis().SetPositionsCount(5);
  EXPECT_EQ(changes.count, 1);
  // This is the colour the grid starts with, so nothing changes and nothing is sent.
  grid.SetColor(Graphics::CRGBColor(225, 225, 225));
  EXPECT_EQ(changes.count, 1);
  grid.SetColor(Graphics::CRGBColor(1, 2, 3));
  EXPECT_EQ(changes.count, 2);
  grid.SetVisible(false);
  grid.GetZAxis().SetPositionsCount(4);
  // Hiding the grid is the third notification. The z axis change that follows adds none.
  EXPECT_EQ(changes.count, 3);
}

}  // namespace
}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
