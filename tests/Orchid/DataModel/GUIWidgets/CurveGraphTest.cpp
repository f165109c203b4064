// The curve graph: where its samples land, the eight drawing routines, both drawing paths, hit
// testing, the published extra pixels and the clamps on skin-given sample counts.
#include "Orchid/DataModel/GUIWidgets/CurveGraphics.h"
#include "Orchid/DataModel/GUIWidgets/GUICurveViewer.h"
#include "Orchid/DataModel/Objects/CaptureCurve.h"
#include "GraphTestSupport.h"
#include "tests/Support/GUI/Counters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace GUIWidgetsTest;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DSize;
using Orchid::DataModel::GUIWidgets::CCurveGraphics;
using Orchid::DataModel::GUIWidgets::CGUICurveViewer;
using Orchid::Graphics::CRGBColor;
using Orchid::GUI::Testing::CNotificationCounter;
using Orchid::GUI::Testing::CRectCounter;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;

// A response curve over 20 Hz .. 20 kHz on a logarithmic axis and -30 .. 30 dB with 0 dB default.
struct CResponse : Orchid::DataModel::Objects::CCaptureCurve
{
  explicit CResponse(std::function<double(double)> f)
  {
    info.XInfo().SetMinValue(20.0);
    info.XInfo().SetMaxValue(20000.0);
    info.XInfo().SetDefaultValue(1000.0);
    info.YInfo().SetMinValue(-30.0);
    info.YInfo().SetMaxValue(30.0);
    info.YInfo().SetDefaultValue(0.0);
    SetValue(CLambdaFunction(std::move(f)));
  }
};

// A straight line in dB over the log frequency axis: -15 dB at 20 Hz, +15 dB at 20 kHz.
double Slope(double hz) { return 10.0 * std::log10(hz / 632.4555320336759); }

// The row the axis mathematics gives the slope at column x of a width x height graph, worked out
// here without the viewer: position x / (w - 1) on the log axis, then the dB range.
int ExpectedRow(int x, int width, int height)
{
  const double hz = 20.0 * std::pow(1000.0, static_cast<double>(x) / (width - 1));
  const double position = (Slope(hz) + 30.0) / 60.0;
  return height - static_cast<int>(position * (height - 1) + 0.5) - 1;
}

class CurveGraph : public ::testing::Test
{
protected:
  explicit CurveGraph(std::function<double(double)> f = Slope) : curve(std::move(f)), widget(curve)
  {
    widget.GetViewer().GetXConfig()->SetLogScale(true);
    drawer().SetColor(CRGBColor(255, 0, 0));
  }
  CCurveGraphics& drawer() { return widget.GetDrawer(); }
  void Resize(int w, int h) { drawer().SetSize(C2DSize(w, h)); }

  CResponse curve;
  CGUICurveViewer widget;
};

TEST_F(CurveGraph, KnownFunctionLandsOnTheRowsOfTheAxisMathematics)
{
  const int w = 200, h = 101;
  Resize(w, h);
  struct Mode
  {
    char const* name;
    bool antiAlias;
    bool direct;
  } const modes[] = {
      {"plain on a DIB", false, true},
      {"anti-aliased on a DIB", true, true},
      {"plain off screen", false, false},
      {"anti-aliased off screen", true, false},
  };
  for (Mode const& mode : modes) {
    drawer().SetAntiAlias(mode.antiAlias);
    CDIBCanvas dib(w, h, kWhite);
    CDeviceCanvas device(w, h, kWhite);
    if (mode.direct)
      DrawWhole(drawer(), dib.Surface());
    else
      DrawWhole(drawer(), device.Surface());
    auto pixel = [&](int x, int y) { return (mode.direct ? dib.Pixel(x, y) : device.Pixel(x, y)) & 0xFFFFFFu; };
    int misplaced = 0;
    for (int x = 0; x < w; ++x) {
      const int row = ExpectedRow(x, w, h);
      const std::uint32_t on = pixel(x, row);
      // Plain: exactly the colour; anti-aliased: the nearer pixel of the pair carries close to half
      // of it or more (Wu's weights are truncated, so a sample half-way between rows gives 44%).
      const bool hit = mode.antiAlias ? Red(on) == 255 && Green(on) <= 150 && Blue(on) <= 150 : on == 0xFF0000u;
      const bool clear = pixel(x, row - 2) == 0xFFFFFFu && pixel(x, row + 2) == 0xFFFFFFu;
      if (!hit || !clear) {
        ++misplaced;
        ADD_FAILURE() << mode.name << ": column " << x << " row " << row << " holds " << std::hex << on;
      }
      if (misplaced > 3)
        break;
    }
    if ((misplaced != 0 || std::getenv("ORCHID_SAVE_PICTURES") != nullptr) && mode.direct)
      dib.Save((std::string("/tmp/curve-graph-") + (mode.antiAlias ? "aa" : "plain") + ".png").c_str());
  }
}

// A dashed or dotted line leaves its gaps on both roads, anti-aliased or not: a flat curve on the
// 0 dB row, with the gap of a dash at columns 19 to 23 and of a dot at 3 to 5, 9 to 11 …
TEST_F(CurveGraph, DashedAndDottedLinesLeaveGapsWithOrWithoutAntiAliasing)
{
  curve.SetValue(CLambdaFunction([](double) { return 0.0; }));
  const int w = 100, h = 11, row = 5;
  Resize(w, h);
  struct Style
  {
    char const* name;
    int style;
    std::vector<int> gaps, drawn;
  } const styles[] = {
      {"solid", 0, {}, {4, 10, 20, 40}},
      {"dash", 1, {19, 20, 23, 43}, {4, 10, 17, 25, 40}},
      {"dot", 2, {4, 10, 16}, {1, 7, 13}},
  };
  for (bool antiAlias : {false, true})
    for (bool direct : {true, false})
      for (Style const& style : styles) {
        drawer().SetAntiAlias(antiAlias);
        drawer().SetPenStyle(style.style);
        CDIBCanvas dib(w, h, kWhite);
        CDeviceCanvas device(w, h, kWhite);
        if (direct)
          DrawWhole(drawer(), dib.Surface());
        else
          DrawWhole(drawer(), device.Surface());
        auto pixel = [&](int x) { return (direct ? dib.Pixel(x, row) : device.Pixel(x, row)) & 0xFFFFFFu; };
        const std::string mode = std::string(style.name) + (antiAlias ? ", anti-aliased" : ", plain") +
                                 (direct ? " on a DIB" : " off screen");
        for (int x : style.gaps)
          EXPECT_EQ(pixel(x), 0xFFFFFFu) << mode << ": column " << x;
        // Anti-aliased, a curve's segments of one pixel blend each pixel twice, close to the ink.
        for (int x : style.drawn)
          EXPECT_TRUE(Red(pixel(x)) == 255 && Green(pixel(x)) <= 0x48 && Blue(pixel(x)) <= 0x48)
              << mode << ": column " << x << " holds " << std::hex << pixel(x);
      }
}

TEST_F(CurveGraph, BarsFillFromTheDefaultValueRowToTheCurve)
{
  const int w = 200, h = 101;
  Resize(w, h);
  drawer().SetGraphStyle(CCurveGraphics::kBarGraph);
  const int base = h - static_cast<int>(0.5 * (h - 1) + 0.5) - 1;  // 0 dB
  for (bool antiAlias : {false, true}) {
    drawer().SetAntiAlias(antiAlias);
    CDIBCanvas canvas(w, h, kWhite);
    DrawWhole(drawer(), canvas.Surface());
    for (int x = 0; x < w; x += 7) {
      const int row = ExpectedRow(x, w, h);
      const int top = std::min(row, base), bottom = std::max(row, base);
      // Strictly inside the bar every pixel is the colour; two rows beyond its ends, none is.
      for (int y = top + 1; y < bottom; ++y)
        ASSERT_EQ(canvas.Pixel(x, y) & 0xFFFFFFu, 0xFF0000u) << antiAlias << " column " << x << " row " << y;
      EXPECT_EQ(canvas.Pixel(x, top - 2) & 0xFFFFFFu, 0xFFFFFFu) << antiAlias << " column " << x;
      EXPECT_EQ(canvas.Pixel(x, bottom + 2) & 0xFFFFFFu, 0xFFFFFFu) << antiAlias << " column " << x;
    }
  }
}

// How many samples the polyline takes and where it ends, for each x-axis sampling.
TEST_F(CurveGraph, SamplingFollowsTheSampleRateOrTheVisiblePositions)
{
  struct Case
  {
    char const* name;
    int width, height;
    float rate;
    int positions;  // -1: unlimited
    std::vector<std::string> polylines;
    std::size_t closingLines;
    int step;  // between the polyline's x coordinates
  } const cases[] = {
      {"one pixel wide draws nothing", 1, 50, 1.0f, -1, {}, 0, 0},
      {"a sample per pixel, no closing line", 100, 50, 1.0f, -1, {"polyline 100"}, 0, 1},
      {"every other pixel and a closing line", 100, 50, 0.5f, -1, {"polyline 50"}, 1, 2},
      {"eleven positions over 201 pixels", 201, 50, 1.0f, 11, {"polyline 11"}, 0, 20},
      {"eleven positions on one row draw nothing", 201, 1, 1.0f, 11, {}, 0, 0},
      {"a rate of 0 draws nothing", 100, 50, 0.0f, -1, {}, 0, 0},
  };
  for (Case const& c : cases) {
    Resize(c.width, c.height);
    drawer().SetSampleRate(c.rate);
    widget.GetViewer().GetXConfig()->SetPositionsCount(c.positions);
    CDIBCanvas canvas(std::max(c.width, 1), std::max(c.height, 1));
    DrawWhole(drawer(), canvas.Surface());
    std::vector<std::string> polylines;
    for (std::string const& call : canvas.Surface().Calls("polyline"))
      polylines.push_back(call.substr(0, call.find(' ', 9)));
    EXPECT_EQ(polylines, c.polylines) << c.name;
    EXPECT_EQ(canvas.Surface().Calls("line").size(), c.closingLines) << c.name;
    if (c.polylines.empty()) {
      EXPECT_TRUE(canvas.Surface().calls.empty() || canvas.Surface().Calls("polyline").empty()) << c.name;
      continue;
    }
    std::vector<C2DPoint> const& points = canvas.Surface().polyline;
    for (std::size_t i = 0; i < points.size(); ++i)
      ASSERT_EQ(points[i].x, static_cast<int>(i) * c.step) << c.name << " sample " << i;
    if (c.closingLines == 1) {
      const std::string closing = canvas.Surface().Calls("line")[0];
      const std::string far = " " + std::to_string(c.width - 1) + ",";
      EXPECT_NE(closing.find(far), std::string::npos) << c.name << ": " << closing;
    }
  }
}

TEST_F(CurveGraph, ValuesOfOneAndZeroTakeTheTopAndBottomRows)
{
  // Positions follow the curve: 30 dB at the top, -30 dB at the bottom, more than 30 dB clipped.
  curve.SetValue(CLambdaFunction([](double hz) { return hz < 100.0 ? 30.0 : hz < 1000.0 ? -30.0 : 90.0; }));
  Resize(100, 40);
  CDIBCanvas canvas(100, 40);
  DrawWhole(drawer(), canvas.Surface());
  std::vector<C2DPoint> const& points = canvas.Surface().polyline;
  ASSERT_EQ(points.size(), 100u);
  EXPECT_EQ(points[0].y, 0);
  EXPECT_EQ(points[50].y, 39);
  EXPECT_LT(points[99].y, 0);
  EXPECT_EQ(canvas.Pixel(0, 0) & 0xFFFFFFu, 0xFF0000u);
  EXPECT_EQ(canvas.Pixel(50, 39) & 0xFFFFFFu, 0xFF0000u);
}

TEST_F(CurveGraph, VerticalOrientationStartsInTheTopRow)
{
  widget.GetViewer().SetVertical(true);
  Resize(101, 200);
  for (bool antiAlias : {false, true}) {
    drawer().SetAntiAlias(antiAlias);
    CDIBCanvas canvas(101, 200);
    DrawWhole(drawer(), canvas.Surface());
    std::vector<C2DPoint> const& points = canvas.Surface().polyline;
    ASSERT_EQ(points.size(), 200u) << antiAlias;
    for (int i : {0, 99, 199}) {
      EXPECT_EQ(points[i].y, i) << antiAlias;
      // Values rise to the right: the mirror of the horizontal row.
      EXPECT_EQ(points[i].x, 100 - ExpectedRow(i, 200, 101)) << antiAlias << " sample " << i;
    }
  }
}

// The bars of a flat curve at the default value are single points on the 0 dB row; a curve
// crossing 0 dB grows bars up on one side and down on the other.
TEST_F(CurveGraph, BarsOnTheBaseRowArePoints)
{
  curve.SetValue(CLambdaFunction([](double) { return 0.0; }));
  drawer().SetGraphStyle(CCurveGraphics::kBarGraph);
  Resize(20, 11);
  CDIBCanvas canvas(20, 11);
  DrawWhole(drawer(), canvas.Surface());
  EXPECT_EQ(canvas.Surface().Calls("point").size(), 20u);
  EXPECT_TRUE(canvas.Surface().Calls("line").empty());
  EXPECT_EQ(canvas.Surface().Calls("point")[3], "point 3,5");

  drawer().SetAntiAlias(true);
  CDIBCanvas smooth(20, 11);
  DrawWhole(drawer(), smooth.Surface());
  EXPECT_EQ(smooth.Surface().Calls("pointAA").size(), 20u);
  EXPECT_EQ(smooth.Surface().Calls("pointAA")[3], "pointAA 3,5");
}

TEST_F(CurveGraph, AntiAliasSwitchRedrawsWithTheOtherRoutines)
{
  Resize(50, 20);
  CRectCounter redraws;
  drawer().GetRedrawEvents().AddListener(&redraws);
  drawer().SetAntiAlias(true);
  drawer().SetAntiAlias(true);
  EXPECT_EQ(redraws.count, 1);
  CDIBCanvas smooth(50, 20);
  DrawWhole(drawer(), smooth.Surface());
  EXPECT_EQ(smooth.Surface().Calls("polylineAA").size(), 1u);
  EXPECT_TRUE(smooth.Surface().Calls("polyline").empty());

  drawer().SetAntiAlias(false);
  EXPECT_EQ(redraws.count, 2);
  CDIBCanvas plain(50, 20);
  DrawWhole(drawer(), plain.Surface());
  EXPECT_EQ(plain.Surface().Calls("polyline").size(), 1u);
  EXPECT_TRUE(plain.Surface().Calls("polylineAA").empty());
  drawer().GetRedrawEvents().RemoveListener(&redraws);
}

TEST_F(CurveGraph, SettersRedrawOnlyOnChange)
{
  CRectCounter redraws;
  drawer().GetRedrawEvents().AddListener(&redraws);
  struct Step
  {
    char const* name;
    std::function<void()> set;
    int redraws;
  } const steps[] = {
      {"same colour", [&] { drawer().SetColor(CRGBColor(255, 0, 0)); }, 0},
      {"new colour", [&] { drawer().SetColor(CRGBColor(0, 0, 255)); }, 1},
      {"pen style", [&] { drawer().SetPenStyle(2); }, 1},
      {"same pen style", [&] { drawer().SetPenStyle(2); }, 0},
      {"graph style", [&] { drawer().SetGraphStyle(1); }, 1},
      {"sample rate", [&] { drawer().SetSampleRate(2.0f); }, 1},
      {"same sample rate", [&] { drawer().SetSampleRate(2.0f); }, 0},
      {"curve changes", [&] { curve.SetValue(CLambdaFunction([](double) { return 1.0; })); }, 1},
      {"axis changes", [&] { widget.GetViewer().GetYConfig()->SetReverse(true); }, 1},
  };
  for (Step const& step : steps) {
    const int before = redraws.count;
    step.set();
    EXPECT_EQ(redraws.count - before, step.redraws) << step.name;
  }
  CDIBCanvas canvas(4, 4);
  drawer().SetSize(C2DSize(4, 4));
  DrawWhole(drawer(), canvas.Surface());
  EXPECT_EQ(canvas.Surface().Calls("color")[0], "color 0,0,255");
  EXPECT_EQ(canvas.Surface().Calls("pen")[0], "pen 2");
  drawer().GetRedrawEvents().RemoveListener(&redraws);
}

// A skin's "sample_rate" and its positions count size the per-draw buffers: both are bounded.
TEST_F(CurveGraph, SkinGivenSampleCountsAreClamped)
{
  struct Case
  {
    float given;
    float kept;
  } const rates[] = {{1e9f, CCurveGraphics::kMaxSampleRate}, {-3.0f, 0.0f}, {NAN, 0.0f}, {4.0f, 4.0f}};
  for (Case const& c : rates) {
    drawer().SetSampleRate(c.given);
    EXPECT_EQ(drawer().GetSampleRate(), c.kept) << c.given;
  }

  drawer().SetSampleRate(1.0f);
  Resize(300, 50);
  widget.GetViewer().GetXConfig()->SetPositionsCount(50000000);
  CDIBCanvas canvas(300, 50);
  DrawWhole(drawer(), canvas.Surface());
  std::vector<C2DPoint> const& points = canvas.Surface().polyline;
  ASSERT_EQ(points.size(), static_cast<std::size_t>(CCurveGraphics::kMaxSampleCount));
  EXPECT_EQ(points.front().x, 0);
  EXPECT_EQ(points.back().x, 299);

  drawer().SetGraphStyle(CCurveGraphics::kBarGraph);
  CDIBCanvas bars(300, 50);
  DrawWhole(drawer(), bars.Surface());
  // The bars run over the whole width, one step of the clamped sampling apart.
  EXPECT_LE(bars.Surface().calls.size(), static_cast<std::size_t>(CCurveGraphics::kMaxSampleCount) * 300 / 299 + 4);
}

TEST_F(CurveGraph, HitTestFollowsTheCurveOrTheBar)
{
  // Flat at +15 dB: position 0.75, row R(0.25 x 40) = 10 of a 41-row graph; the base row 20 lies
  // below the bar, which covers rows 10 to 19.
  curve.SetValue(CLambdaFunction([](double) { return 15.0; }));
  Resize(50, 41);
  struct Case
  {
    int style;
    int y;
    bool hit;
  } const cases[] = {
      {CCurveGraphics::kCurve, 7, false},     {CCurveGraphics::kCurve, 8, true},
      {CCurveGraphics::kCurve, 11, true},     {CCurveGraphics::kCurve, 12, false},
      {CCurveGraphics::kBarGraph, 9, false},  {CCurveGraphics::kBarGraph, 10, true},
      {CCurveGraphics::kBarGraph, 19, true},  {CCurveGraphics::kBarGraph, 20, false},
      {CCurveGraphics::kBarGraph, 25, false},
  };
  for (Case const& c : cases) {
    drawer().SetGraphStyle(c.style);
    EXPECT_EQ(widget.GetGraphics()->HitTest(C2DPoint(25, c.y)), c.hit) << c.style << " row " << c.y;
  }
  EXPECT_FALSE(widget.IsHitTestable());
}

TEST_F(CurveGraph, ExtraPixelsFollowZoomAndSize)
{
  Resize(200, 100);
  CNotificationCounter changes(drawer().GetChangedEvents());
  EXPECT_EQ(drawer().GetXExtraPixels(), 0.0);
  widget.GetViewer().GetXConfig()->SetZoom(2.0);
  EXPECT_EQ(changes.count, 1);
  EXPECT_EQ(drawer().GetXExtraPixels(), 200.0);
  widget.GetViewer().GetYConfig()->SetZoom(3.0);
  EXPECT_EQ(drawer().GetYExtraPixels(), 200.0);
  Resize(100, 100);
  EXPECT_EQ(changes.count, 3);
  EXPECT_EQ(drawer().GetXExtraPixels(), 100.0);
}

// A bell of the given width in octaves and height in dB at f0, as an equaliser's mid band.
struct CBell
{
  double f0, octaves, db;
  double operator()(double hz) const
  {
    const double d = std::log2(hz / f0) / (octaves / 2.0);
    return db / (1.0 + d * d);
  }
};

// The value in dB that the drawn line reaches at its extreme (the top row with any ink for a
// peak, the bottom one for a dip) in a graph of the fixture's -30 .. 30 dB.
double DrawnExtreme(CCurveGraphics& drawer, int w, int h, bool peak)
{
  CDIBCanvas dib(w, h, kWhite);
  DrawWhole(drawer, dib.Surface());
  int extreme = peak ? h : -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if ((dib.Pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu)
        extreme = peak ? std::min(extreme, y) : std::max(extreme, y);
  return -30.0 + 60.0 * (h - 1 - extreme) / (h - 1);
}

// One sample a pixel misses the top of a bell narrower than a pixel; the peak search finds it,
// wherever the bell lies between two samples and however narrow it is, for peaks and for dips,
// plain and anti-aliased.
TEST(CurveGraphPeaks, ANarrowBellIsDrawnToItsTop)
{
  const int w = 254, h = 150;  // about 0.04 octave a pixel over 20 Hz .. 20 kHz
  int missed = 0;
  for (double db : {12.0, -12.0})
    for (double octaves : {0.01, 0.03, 0.2, 2.0})
      for (double f0 : {650.0, 652.3, 1001.0, 4444.4})
        for (bool antiAlias : {false, true}) {
          CResponse curve(CBell{f0, octaves, db});
          CGUICurveViewer widget(curve);
          widget.GetViewer().GetXConfig()->SetLogScale(true);
          widget.GetDrawer().SetAntiAlias(antiAlias);
          widget.GetDrawer().SetSize(C2DSize(w, h));
          missed += std::fabs(DrawnExtreme(widget.GetDrawer(), w, h, db > 0) - db) > 0.5;
          widget.GetDrawer().SetPeakSearch(true);
          EXPECT_NEAR(DrawnExtreme(widget.GetDrawer(), w, h, db > 0), db, 0.5)
              << db << " dB, " << octaves << " octaves at " << f0 << " Hz" << (antiAlias ? ", anti-aliased" : "");
        }
  EXPECT_GT(missed, 8) << "the narrow bells are the ones that need the search";
}

// The search adds the extremes and nothing else: a straight line keeps its samples.
TEST_F(CurveGraph, ThePeakSearchLeavesACurveWithoutExtremesAlone)
{
  Resize(100, 50);
  drawer().SetAntiAlias(false);
  CDIBCanvas plain(100, 50), searched(100, 50);
  DrawWhole(drawer(), plain.Surface());
  drawer().SetPeakSearch(true);
  DrawWhole(drawer(), searched.Surface());
  EXPECT_FALSE(plain.Surface().calls.empty());
  EXPECT_EQ(searched.Surface().calls, plain.Surface().calls);
}

// Beyond the y axis a curve is clipped away, or drawn along the edge it passed with clamping.
TEST(CurveGraphClamp, ACurveBeyondTheRangeRunsAlongTheEdge)
{
  const int w = 60, h = 40;
  for (double db : {45.0, -45.0}) {
    CResponse curve([db](double) { return db; });
    CGUICurveViewer widget(curve);
    widget.GetDrawer().SetSize(C2DSize(w, h));
    widget.GetDrawer().SetColor(CRGBColor(255, 0, 0));
    widget.GetDrawer().SetAntiAlias(false);
    auto inkInRow = [&](int row) {
      CDIBCanvas dib(w, h, kWhite);
      DrawWhole(widget.GetDrawer(), dib.Surface());
      int ink = 0, all = 0;
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const bool on = (dib.Pixel(x, y) & 0xFFFFFFu) != 0xFFFFFFu;
          all += on;
          ink += on && y == row;
        }
      return std::make_pair(ink, all);
    };
    const int edge = db > 0 ? 0 : h - 1;
    EXPECT_EQ(inkInRow(edge).second, 0) << db << " dB is clipped away";
    widget.GetDrawer().SetClampToEdges(true);
    const auto clamped = inkInRow(edge);
    EXPECT_EQ(clamped.first, w) << db << " dB runs along the edge";
    EXPECT_EQ(clamped.second, w);
  }
}

}  // namespace

// ---- reused samples ----

// A steep line beyond the dB range at both ends with a bell narrower than a pixel on it, so that
// the clamp and the peak search each change the picture; every evaluation is counted.
struct CCountedResponse
{
  explicit CCountedResponse(int* evaluations)
      : curve([evaluations](double hz) {
          ++*evaluations;
          return 3.0 * Slope(hz) + CBell{1001.0, 0.01, 12.0}(hz);
        }),
        widget(curve)
  {
    widget.GetViewer().GetXConfig()->SetLogScale(true);
    widget.GetDrawer().SetColor(CRGBColor(255, 0, 0));
    widget.GetDrawer().SetSize(C2DSize(200, 100));
  }
  CResponse curve;
  CGUICurveViewer widget;
};

std::vector<std::uint32_t> Picture(CCurveGraphics& drawer)
{
  const int w = 200, h = 100;
  CDIBCanvas dib(w, h, kWhite);
  DrawWhole(drawer, dib.Surface());
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      pixels.push_back(dib.Pixel(x, y) & 0xFFFFFFu);
  return pixels;
}

int Differing(std::vector<std::uint32_t> const& a, std::vector<std::uint32_t> const& b)
{
  int count = 0;
  for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
    count += a[i] != b[i];
  return count + static_cast<int>(std::max(a.size(), b.size()) - std::min(a.size(), b.size()));
}

// A drawing for another reason than a change (a widget above or below it was redrawn) reuses the
// curve's samples; a change of anything the samples depend on shows on the next drawing, which
// is then the picture a new graph with that change draws.
TEST(CurveGraphSamples, ARedrawReusesTheSamplesUntilWhatTheyDependOnChanges)
{
  struct Change
  {
    char const* name;
    std::function<void(CCountedResponse&)> apply;
  } const changes[] = {
      {"the curve's value",
       [](CCountedResponse& g) { g.curve.SetValue(CLambdaFunction([](double hz) { return -Slope(hz); })); }},
      {"a linear x axis", [](CCountedResponse& g) { g.widget.GetViewer().GetXConfig()->SetLogScale(false); }},
      {"the x zoom", [](CCountedResponse& g) { g.widget.GetViewer().GetXConfig()->SetZoom(2.0); }},
      {"the y zoom", [](CCountedResponse& g) { g.widget.GetViewer().GetYConfig()->SetZoom(2.0); }},
      {"the vertical orientation", [](CCountedResponse& g) { g.widget.GetViewer().SetVertical(true); }},
      {"the size", [](CCountedResponse& g) { g.widget.GetDrawer().SetSize(C2DSize(120, 70)); }},
      {"the sample rate", [](CCountedResponse& g) { g.widget.GetDrawer().SetSampleRate(0.1f); }},
      {"the x positions", [](CCountedResponse& g) { g.widget.GetViewer().GetXConfig()->SetPositionsCount(9); }},
      {"the clamp", [](CCountedResponse& g) { g.widget.GetDrawer().SetClampToEdges(true); }},
      {"the peak search", [](CCountedResponse& g) { g.widget.GetDrawer().SetPeakSearch(true); }},
  };
  for (Change const& change : changes) {
    int evaluations = 0;
    CCountedResponse graph(&evaluations);
    const std::vector<std::uint32_t> before = Picture(graph.widget.GetDrawer());
    const int sampled = evaluations;
    ASSERT_GT(sampled, 100) << change.name;
    EXPECT_EQ(Differing(Picture(graph.widget.GetDrawer()), before), 0) << change.name;
    EXPECT_EQ(evaluations, sampled) << change.name << ": a redraw without a change evaluates nothing";

    change.apply(graph);
    const std::vector<std::uint32_t> after = Picture(graph.widget.GetDrawer());
    int unused = 0;
    CCountedResponse fresh(&unused);
    change.apply(fresh);
    EXPECT_GT(Differing(after, before), 0) << change.name << " shows";
    EXPECT_EQ(Differing(after, Picture(fresh.widget.GetDrawer())), 0) << change.name;
  }
}
