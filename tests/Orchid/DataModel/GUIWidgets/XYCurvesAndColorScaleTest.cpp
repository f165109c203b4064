// The XY curves graph (samples of X(t) and Y(t) drawn as dots or a line, on both drawing paths)
// and the colour scale (a strip interpolated in HSV along the parameter value).
#include "Orchid/DataModel/GUIWidgets/GUIColorScaleViewer.h"
#include "Orchid/DataModel/GUIWidgets/GraphCanvas.h"
#include "Orchid/DataModel/GUIWidgets/XYCurvesViewer.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "GraphTestSupport.h"
#include "tests/Support/GUI/Counters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DSize;
using Orchid::DataModel::GUIWidgets::CColorScaleGraphics;
using Orchid::DataModel::GUIWidgets::CGUIColorScaleViewer;
using Orchid::DataModel::GUIWidgets::CXYCurvesGraphics;
using Orchid::DataModel::GUIWidgets::CXYCurvesViewer;
using Orchid::DataModel::GUIWidgets::RoundHalf;
using Orchid::DataModel::GUIWidgets::RowFromBottom;
using Orchid::DataModel::Objects::CParamInfo;
using Orchid::Graphics::CRGBColor;

// y = f(x) over 0..1 on both axes.
struct CUnitCurve : Orchid::DataModel::Objects::CCaptureCurve
{
  // Sets both maxima to 1 before installing the function, so a value of f is also its position
  // along the axis.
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
  // Both curves start as the identity, so the plain graph is the diagonal X = Y. They are declared
  // before the viewer built on them and therefore outlive it.
  XYCurves() : x([](double t) { return t; }), y([](double t) { return t; }), graph(x, y)
  {
    // Blue is the colour that the pixel checks and the hand-made reference drawing below rely on.
    drawer().SetColor(CRGBColor(0, 0, 255));
  }
  CXYCurvesGraphics& drawer() { return graph.GetDrawer(); }

  CUnitCurve x;
  CUnitCurve y;
  CXYCurvesViewer graph;
};

TEST_F(XYCurves, SampleCountAndStyleChooseTheCalls)
{
  // With 51 pixels a side the last index is 50, so t = 0 falls on (0, 50) and t = 1 on (50, 0),
  // rows being counted from the top.
  drawer().SetSize(C2DSize(51, 51));
  struct Case
  {
    char const* name;
    int samples;
    int style;
    bool antiAlias;
    // The drawing calls expected in the surface's log: the name, the number of points and, for
    // lines, the first and last point.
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
    // Finding the prefix at position 0 is a starts-with test. "poly" and "points" also match the
    // anti-aliased names, and other logged calls are left out of the comparison.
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
  // The recorder keeps the points of a dots call in the same vector as those of a line. The
  // assertion stops the test before the two elements are indexed.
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
  // As many samples as columns: sample i has t = i / 40 and lands on (i, 40 - i), so each tested
  // pixel is a sample itself and not a result of line rasterising.
  drawer().SetSampleCount(41);
  const std::uint32_t green = 0xFF00FF00u;
  CDIBCanvas dib(41, 41, green);
  CDeviceCanvas device(41, 41, green);
  DrawWhole(drawer(), dib.Surface());
  DrawWhole(drawer(), device.Surface());
  // The background is probed on the other diagonal, (i, i). The two diagonals cross at (20, 20),
  // so for i = 20 the probe moves to row 0.
  for (int i = 0; i <= 40; i += 5) {
    EXPECT_EQ(dib.Pixel(i, 40 - i) & 0xFFFFFFu, 0x0000FFu) << i;
    EXPECT_EQ(device.Pixel(i, 40 - i), 0x0000FFu) << i;
    EXPECT_EQ(dib.Pixel(i, i == 20 ? 0 : i) & 0xFFFFFFu, 0x00FF00u) << i;
    EXPECT_EQ(device.Pixel(i, i == 20 ? 0 : i), 0x00FF00u) << i;
  }
}

// Plain dots and plain lines, solid and patterned, drawn from many more samples than pixels:
// the graph passes on only the samples that leave the pixel of the one before, and its pixels
// are those of every sample drawn.
TEST_F(XYCurves, PlainDrawingsOfRepeatedPixelsMatchTheDrawingOfEverySample)
{
  const C2DSize size(41, 31);
  drawer().SetSize(size);
  // The shapes strain the skipping in different ways: many samples per column, pixels visited
  // again later, a curve that never leaves its pixel, and jumps with points outside the widget,
  // where x runs from -1 to 2 and y reaches 2.
  struct Curves
  {
    char const* name;
    std::function<double(double)> x, y;
  } const curves[] = {
      {"a wave", [](double t) { return t; }, [](double t) { return 0.5 + 0.45 * std::sin(25.0 * t); }},
      {"a loop back and forth", [](double t) { return 0.5 + 0.5 * std::sin(9.0 * t); },
       [](double t) { return 0.5 + 0.5 * std::cos(7.0 * t); }},
      {"one pixel", [](double) { return 0.5; }, [](double) { return 0.5; }},
      {"steps beyond the widget", [](double t) { return 3.0 * t - 1.0; },
       [](double t) { return std::floor(8.0 * t) / 4.0; }},
  };
  const int samples = 5000;
  drawer().SetSampleCount(samples);
  for (Curves const& c : curves) {
    x.SetValue(CLambdaFunction(c.x));
    y.SetValue(CLambdaFunction(c.y));
    std::vector<C2DPoint> every;
    // The number of intervals is one less than the number of samples: dt = 1 / 4999 takes the last
    // of 5000 samples to t = 1, up to rounding.
    const double dt = 1.0 / (samples - 1);
    double t = 0.0;
    // Builds the unreduced point list. Positions are scaled by size - 1, so 1.0 falls on the last
    // pixel, and rows are flipped because y grows upwards: y = 0 gives row 30 of 31.
    for (int i = 0; i < samples; ++i, t += dt)
      every.emplace_back(
          RoundHalf(graph.GetXViewer().GetCurvePosition(t, false) * (size.width - 1)),
          RowFromBottom(size.height, RoundHalf(graph.GetYViewer().GetCurvePosition(t, false) * (size.height - 1))));
    for (int style : {CXYCurvesGraphics::kDots, CXYCurvesGraphics::kCurve}) {
      // Patterned pens are included because their pattern runs along the line: leaving out
      // repeated points must not shift it.
      for (int pen = 0; pen <= 4; ++pen) {
        drawer().SetGraphStyle(style);
        drawer().SetPenStyle(pen);
        CDIBCanvas drawn(size.width, size.height);
        DrawWhole(drawer(), drawn.Surface());
        // The reference goes onto a second canvas of the same size, with the same colour and pen
        // but every sample passed on.
        CDIBCanvas expected(size.width, size.height);
        Orchid::Graphics::IDrawSurface& surface = expected.Surface();
        surface.SaveState();
        surface.SetTextColor(CRGBColor(0, 0, 255));
        surface.SetPenStyle(pen);
        if (style == CXYCurvesGraphics::kCurve)
          surface.DrawPolyline(every.data(), samples);
        else
          surface.DrawPoints(every.data(), samples);
        surface.RestoreState();
        const std::string what = std::string(c.name) + (style == CXYCurvesGraphics::kCurve ? ", line" : ", dots") +
                                 ", pen " + std::to_string(pen);
        // Must be fatal, since front() and back() on an empty vector are undefined.
        ASSERT_FALSE(drawn.Surface().polyline.empty()) << what;
        // Without this check the test would also pass if no sample were ever skipped.
        EXPECT_LT(drawn.Surface().polyline.size(), every.size()) << what;
        EXPECT_EQ(drawn.Surface().polyline.front(), every.front()) << what;
        EXPECT_EQ(drawn.Surface().polyline.back(), every.back()) << what;
        // Differences are summed so that a mismatch gives one message and not up to 41 * 31 = 1271
        // of them.
        int differing = 0;
        for (int row = 0; row < size.height; ++row)
          for (int column = 0; column < size.width; ++column)
            differing += drawn.Pixel(column, row) != expected.Pixel(column, row);
        EXPECT_EQ(differing, 0) << what;
      }
    }
  }
  // A line that stays on one pixel is two points, and draws that pixel.
  x.SetValue(CLambdaFunction([](double) { return 0.5; }));
  y.SetValue(CLambdaFunction([](double) { return 0.5; }));
  drawer().SetGraphStyle(CXYCurvesGraphics::kCurve);
  drawer().SetPenStyle(0);
  CDIBCanvas canvas(size.width, size.height);
  DrawWhole(drawer(), canvas.Surface());
  // 0.5 * 40 = 20 and 0.5 * 30 = 15, which is row 15 from either end. All 5000 samples share that
  // pixel, and the line still gets a start and an end point.
  EXPECT_EQ(canvas.Surface().polyline, std::vector<C2DPoint>(2, C2DPoint(20, 15)));
  EXPECT_EQ(canvas.Pixel(20, 15) & 0xFFFFFFu, 0x0000FFu);
}

TEST_F(XYCurves, SampleCountIsClampedAndExtraPixelsFollowTheValueAxes)
{
  struct Case
  {
    // Both ends of the clamp and a value inside it: the largest int comes down to the maximum, a
    // negative count becomes 0, and 300 is kept.
    int given, kept;
  } const cases[] = {{2147483647, CXYCurvesGraphics::kMaxSampleCount}, {-5, 0}, {300, 300}};
  for (Case const& c : cases) {
    drawer().SetSampleCount(c.given);
    EXPECT_EQ(drawer().GetSampleCount(), c.kept) << c.given;
  }
  drawer().SetSize(C2DSize(100, 50));
  Orchid::GUI::Testing::CNotificationCounter changes(drawer().GetChangedEvents());
  // The value axis of X(t) is the horizontal direction of the graph, so the Y configuration of the
  // X viewer decides the extra width.
  graph.GetXViewer().GetYConfig()->SetZoom(3.0);
  graph.GetYViewer().GetYConfig()->SetZoom(2.0);
  EXPECT_EQ(changes.count, 2);
  // The extra is what zoom adds to the visible size: (3 - 1) * 100 = 200 across and (2 - 1) * 50 =
  // 50 down. The size therefore has to be set first.
  EXPECT_EQ(drawer().GetXExtraPixels(), 200.0);
  EXPECT_EQ(drawer().GetYExtraPixels(), 50.0);
  Orchid::GUI::Testing::CRectCounter redraws;
  drawer().GetRedrawEvents().AddListener(&redraws);
  // Replacing the function of one curve alone must cause exactly one redraw.
  x.SetValue(CLambdaFunction([](double t) { return 1.0 - t; }));
  EXPECT_EQ(redraws.count, 1);
  drawer().GetRedrawEvents().RemoveListener(&redraws);
}

// A range that does not start at 0, so a strip coloured by raw value and not by position within
// the range would show wrong ends.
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

  // Declared before the scale that is built on it, and so destroyed after it.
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
  // A vertical strip has its low end at the bottom, so the high colour is in row 0.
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
  // Each band is 20 pixels wide and is read at its middle, columns 10, 30, 50, 70 and 90, away
  // from the borders between bands.
  for (int band = 0; band < 5; ++band)
    EXPECT_EQ(At(canvas, band * 20 + 10, 2), expected[band]) << band;
}

TEST_F(ColorScale, ThreePositionsGiveThreeBands)
{
  drawer().SetLowColor(CRGBColor(0, 0, 0));
  // A blue of 200 makes the half-way value a whole 100: green takes it in full (0x64) and the
  // other channels get 100 * (1 - 0.5) = 50 (0x32).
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
  // One redraw for the reversal and one for the first MakeVertical. The second call changes
  // nothing and must stay silent.
  EXPECT_EQ(redraws.count, 2);
  drawer().GetRedrawEvents().RemoveListener(&redraws);
}

}  // namespace
