// The XY curves graph (samples of X(t) and Y(t) drawn as dots or a line, on both drawing paths)
// and the colour scale (a strip interpolated in HSV along the parameter value).
#include "Orchid/DataModel/GUIWidgets/GUIColorScaleViewer.h"
#include "Orchid/DataModel/GUIWidgets/XYCurvesViewer.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "GraphTestSupport.h"
#include "tests/Support/GUI/Counters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace GUIWidgetsTest;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DSize;
using Orchid::DataModel::GUIWidgets::CColorScaleGraphics;
using Orchid::DataModel::GUIWidgets::CGUIColorScaleViewer;
using Orchid::DataModel::GUIWidgets::CXYCurvesGraphics;
using Orchid::DataModel::GUIWidgets::CXYCurvesViewer;
using Orchid::DataModel::Objects::CParamInfo;
using Orchid::Graphics::CRGBColor;

// y = f(x) over 0..1 on both axes.
struct CUnitCurve : Orchid::DataModel::Objects::CCaptureCurve
{
  explicit CUnitCurve(std::function<double(double)> f)
  {
    info.XInfo().SetMaxValue(1.0);
    info.YInfo().SetMaxValue(1.0);
    SetValue(CLambdaFunction(std::move(f)));
  }
};

class XYCurves : public ::testing::Test
{
protected:
  XYCurves() : x([](double t) { return t; }), y([](double t) { return t; }), graph(x, y)
  {
    drawer().SetColor(CRGBColor(0, 0, 255));
  }
  CXYCurvesGraphics& drawer() { return graph.GetDrawer(); }

  CUnitCurve x;
  CUnitCurve y;
  CXYCurvesViewer graph;
};

TEST_F(XYCurves, SampleCountAndStyleChooseTheCalls)
{
  drawer().SetSize(C2DSize(51, 51));
  struct Case
  {
    char const* name;
    int samples;
    int style;
    bool antiAlias;
    std::vector<std::string> calls;
  } const cases[] = {
      {"one sample draws nothing", 1, CXYCurvesGraphics::kCurve, false, {}},
      {"two dots: t = 0 and t = 1", 2, CXYCurvesGraphics::kDots, false, {"points 2"}},
      {"a line of five samples", 5, CXYCurvesGraphics::kCurve, false, {"polyline 5 0,50 50,0"}},
      {"anti-aliased line", 3, CXYCurvesGraphics::kCurve, true, {"polylineAA 3 0,50 50,0"}},
      {"anti-aliased dots", 3, CXYCurvesGraphics::kDots, true, {"pointsAA 3"}},
  };
  for (Case const& c : cases) {
    drawer().SetSampleCount(c.samples);
    drawer().SetGraphStyle(c.style);
    drawer().SetAntiAlias(c.antiAlias);
    CDIBCanvas canvas(51, 51);
    DrawWhole(drawer(), canvas.Surface());
    std::vector<std::string> drawn;
    for (std::string const& call : canvas.Surface().calls)
      if (call.rfind("poly", 0) == 0 || call.rfind("points", 0) == 0)
        drawn.push_back(call);
    EXPECT_EQ(drawn, c.calls) << c.name;
  }
  // Two dots: the corners.
  drawer().SetSampleCount(2);
  drawer().SetGraphStyle(CXYCurvesGraphics::kDots);
  drawer().SetAntiAlias(false);
  CDIBCanvas canvas(51, 51);
  DrawWhole(drawer(), canvas.Surface());
  ASSERT_EQ(canvas.Surface().polyline.size(), 2u);
  EXPECT_EQ(canvas.Surface().polyline[0], C2DPoint(0, 50));
  EXPECT_EQ(canvas.Surface().polyline[1], C2DPoint(50, 0));
}

// X = Y on the same axes: the diagonal from the bottom-left to the top-right corner, over the
// background, on a DIB and through the offscreen copy of the target.
TEST_F(XYCurves, IdenticalCurvesDrawTheDiagonalOverTheBackground)
{
  drawer().SetSize(C2DSize(41, 41));
  drawer().SetGraphStyle(CXYCurvesGraphics::kCurve);
  drawer().SetSampleCount(41);
  const std::uint32_t green = 0xFF00FF00u;
  CDIBCanvas dib(41, 41, green);
  CDeviceCanvas device(41, 41, green);
  DrawWhole(drawer(), dib.Surface());
  DrawWhole(drawer(), device.Surface());
  for (int i = 0; i <= 40; i += 5) {
    EXPECT_EQ(dib.Pixel(i, 40 - i) & 0xFFFFFFu, 0x0000FFu) << i;
    EXPECT_EQ(device.Pixel(i, 40 - i), 0x0000FFu) << i;
    EXPECT_EQ(dib.Pixel(i, i == 20 ? 0 : i) & 0xFFFFFFu, 0x00FF00u) << i;
    EXPECT_EQ(device.Pixel(i, i == 20 ? 0 : i), 0x00FF00u) << i;
  }
}

TEST_F(XYCurves, SampleCountIsClampedAndExtraPixelsFollowTheValueAxes)
{
  struct Case
  {
    int given, kept;
  } const cases[] = {{2147483647, CXYCurvesGraphics::kMaxSampleCount}, {-5, 0}, {300, 300}};
  for (Case const& c : cases) {
    drawer().SetSampleCount(c.given);
    EXPECT_EQ(drawer().GetSampleCount(), c.kept) << c.given;
  }
  drawer().SetSize(C2DSize(100, 50));
  Orchid::GUI::Testing::CNotificationCounter changes(drawer().GetChangedEvents());
  graph.GetXViewer().GetYConfig()->SetZoom(3.0);
  graph.GetYViewer().GetYConfig()->SetZoom(2.0);
  EXPECT_EQ(changes.count, 2);
  EXPECT_EQ(drawer().GetXExtraPixels(), 200.0);
  EXPECT_EQ(drawer().GetYExtraPixels(), 50.0);
  Orchid::GUI::Testing::CRectCounter redraws;
  drawer().GetRedrawEvents().AddListener(&redraws);
  x.SetValue(CLambdaFunction([](double t) { return 1.0 - t; }));
  EXPECT_EQ(redraws.count, 1);
  drawer().GetRedrawEvents().RemoveListener(&redraws);
}

struct CRange : CParamInfo
{
  CRange()
  {
    SetMinValue(10.0);
    SetMaxValue(20.0);
  }
};

class ColorScale : public ::testing::Test
{
protected:
  ColorScale() : scale(range) {}
  CColorScaleGraphics& drawer() { return scale.GetDrawer(); }
  std::uint32_t At(CDIBCanvas& canvas, int x, int y) { return canvas.Pixel(x, y) & 0xFFFFFFu; }

  CRange range;
  CGUIColorScaleViewer scale;
};

TEST_F(ColorScale, EndsTakeTheLowAndHighColours)
{
  drawer().SetLowColor(CRGBColor(255, 0, 0));
  drawer().SetHighColor(CRGBColor(0, 0, 255));
  drawer().SetSize(C2DSize(100, 6));
  CDIBCanvas horizontal(100, 6);
  DrawWhole(drawer(), horizontal.Surface());
  EXPECT_EQ(At(horizontal, 0, 3), 0xFF0000u);
  EXPECT_EQ(At(horizontal, 99, 3), 0x0000FFu);

  drawer().MakeVertical();
  drawer().SetSize(C2DSize(6, 100));
  CDIBCanvas vertical(6, 100);
  DrawWhole(drawer(), vertical.Surface());
  EXPECT_EQ(At(vertical, 3, 0), 0x0000FFu);
  EXPECT_EQ(At(vertical, 3, 99), 0xFF0000u);
}

// Red (hue 0) to blue (hue 4) runs through yellow, green and cyan; with five visible positions
// the strip has five colours, each stretched over a fifth of the widget.
TEST_F(ColorScale, HueRunsLinearlyThroughTheSextants)
{
  drawer().SetLowColor(CRGBColor(255, 0, 0));
  drawer().SetHighColor(CRGBColor(0, 0, 255));
  scale.GetAxis().SetPositionsCount(5);
  drawer().SetSize(C2DSize(100, 4));
  CDIBCanvas canvas(100, 4);
  DrawWhole(drawer(), canvas.Surface());
  const std::uint32_t expected[] = {0xFF0000u, 0xFFFF00u, 0x00FF00u, 0x00FFFFu, 0x0000FFu};
  for (int band = 0; band < 5; ++band)
    EXPECT_EQ(At(canvas, band * 20 + 10, 2), expected[band]) << band;
}

TEST_F(ColorScale, ThreePositionsGiveThreeBands)
{
  drawer().SetLowColor(CRGBColor(0, 0, 0));
  drawer().SetHighColor(CRGBColor(0, 0, 200));
  scale.GetAxis().SetPositionsCount(3);
  drawer().SetSize(C2DSize(90, 4));
  CDIBCanvas canvas(90, 4);
  DrawWhole(drawer(), canvas.Surface());
  EXPECT_EQ(At(canvas, 15, 1), 0x000000u);
  // Half-way in HSV from black (hue 0, saturation 0) to blue (hue 4, saturation 1, value 200):
  // hue 2, saturation 0.5, value 100.
  EXPECT_EQ(At(canvas, 45, 1), 0x326432u);
  EXPECT_EQ(At(canvas, 75, 1), 0x0000C8u);
  EXPECT_FALSE(drawer().IsTransparent());
  EXPECT_FALSE(scale.IsHitTestable());
}

TEST_F(ColorScale, AxisChangesRedraw)
{
  Orchid::GUI::Testing::CRectCounter redraws;
  drawer().GetRedrawEvents().AddListener(&redraws);
  scale.GetAxis().SetReverse(true);
  drawer().MakeVertical();
  drawer().MakeVertical();
  EXPECT_EQ(redraws.count, 2);
  drawer().GetRedrawEvents().RemoveListener(&redraws);
}

}  // namespace
