// Dashed and dotted anti-aliased lines on both roads (the rasteriser writing DIB memory and the
// pen drawing through the device context): the pattern runs by length along the line, is
// continued along a polyline, and a solid pen draws as before.
#include "Orchid/Graphics/DashPattern.h"
#include "Orchid/Graphics/DrawSurface.h"

#include "TestBitmaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Orchid::Graphics;
using GraphicsTest::RawPixel;
using Orchid::Core::C2DSize;

namespace {

// White ink on black, read back as '#' (the ink), '.' (untouched) or '~' (blended).
class CRoad
{
public:
  virtual ~CRoad() = default;
  virtual IDrawSurface& Surface() = 0;
  virtual std::uint32_t At(int x, int y) const = 0;
  char Class(int x, int y) const
  {
    const std::uint32_t p = At(x, y) & 0xFFFFFFu;
    return p == 0xFFFFFFu ? '#' : (p == 0 ? '.' : '~');
  }
  std::string Row(int y, int width) const
  {
    std::string row;
    for (int x = 0; x < width; ++x)
      row += Class(x, y);
    return row;
  }
  // The sum of the red channel over the picture.
  long Ink(int width, int height) const
  {
    long ink = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        ink += (At(x, y) >> 16) & 0xFF;
    return ink;
  }
};

class CRasterRoad : public CRoad
{
public:
  CRasterRoad(int w, int h) : m_bitmap(32, C2DSize(w, h)), m_surface(m_bitmap.CreateSurface(nullptr)) {}
  IDrawSurface& Surface() override { return *m_surface; }
  std::uint32_t At(int x, int y) const override { return RawPixel(m_bitmap, x, y); }

private:
  CDIBBitmap m_bitmap;
  std::unique_ptr<IDrawSurface> m_surface;
};

class CPenRoad : public CRoad
{
public:
  CPenRoad(int w, int h) : m_dib(w, h, 24), m_surface(new CDrawSurface(m_dib.ReleaseDC())) {}
  IDrawSurface& Surface() override { return *m_surface; }
  std::uint32_t At(int x, int y) const override { return m_dib.At(x, y); }

private:
  GraphicsTest::CTestDIB m_dib;
  std::unique_ptr<CDrawSurface> m_surface;
};

struct SRoad
{
  char const* name;
  std::function<std::unique_ptr<CRoad>(int, int)> make;
};

std::vector<SRoad> Roads()
{
  return {{"raster", [](int w, int h) { return std::unique_ptr<CRoad>(new CRasterRoad(w, h)); }},
          {"pen", [](int w, int h) { return std::unique_ptr<CRoad>(new CPenRoad(w, h)); }}};
}

// A line along a whole row from x = 0 to 60: a pixel wholly inside a dash is the ink, wholly
// inside a gap untouched, and one across an end of a dash blended (as are the line's ends).
struct SStyleRow
{
  int style;
  char const* name;
  char const* row;
} const kStyleRows[] = {
    {0, "solid", "~###########################################################~"},
    {1, "dash", "~#################~.....~#################~.....~###########~"},
    {2, "dot", "~##~..~##~..~##~..~##~..~##~..~##~..~##~..~##~..~##~..~##~..."},
    {3, "dash-dot", "~########~.....~##~.....~########~.....~##~.....~########~..."},
    {4, "dash-dot-dot", "~########~..~##~..~##~..~########~..~##~..~##~..~########~..."},
};

void Pen(IDrawSurface& surface, int style)
{
  surface.SetTextColor(CRGBColor(255, 255, 255));
  surface.SetPenStyle(style);
}

}  // namespace

TEST(DashedAntiAliasedLines, APixelIsInkGapOrBlendByTheLengthOfTheLineItCovers)
{
  for (SRoad const& road : Roads())
    for (SStyleRow const& c : kStyleRows) {
      std::unique_ptr<CRoad> canvas = road.make(61, 3);
      Pen(canvas->Surface(), c.style);
      canvas->Surface().DrawLineAA(C2DFloatPoint(0.0f, 1.0f), C2DFloatPoint(60.0f, 1.0f));
      EXPECT_EQ(canvas->Row(1, 61), c.row) << road.name << ", " << c.name;
      EXPECT_EQ(canvas->Row(0, 61), std::string(61, '.')) << road.name << ", " << c.name;
    }
}

// A curve is a polyline of short segments: the pattern runs on from each to the next, so that
// the segments of one pixel draw the dashes and gaps of one long line.
TEST(DashedAntiAliasedLines, APolylineContinuesThePatternFromSegmentToSegment)
{
  for (SRoad const& road : Roads())
    for (SStyleRow const& c : kStyleRows) {
      std::vector<C2DFloatPoint> points;
      for (int x = 0; x <= 60; ++x)
        points.emplace_back(static_cast<float>(x), 1.0f);
      std::unique_ptr<CRoad> canvas = road.make(61, 3);
      Pen(canvas->Surface(), c.style);
      canvas->Surface().DrawPolylineAA(points.data(), static_cast<int>(points.size()));
      std::string expected = c.row;
      for (char& pixel : expected)
        pixel = pixel == '.' ? '.' : '#';
      std::string drawn = canvas->Row(1, 61);
      for (char& pixel : drawn)
        pixel = pixel == '.' ? '.' : '#';
      EXPECT_EQ(drawn, expected) << road.name << ", " << c.name;
    }
}

// Across a diagonal the pattern is measured along the line, not along one axis: the first gap
// of a dash starts 18 pixels of length in, at column 18 / sqrt(2) = 12.7; and the ink drawn is
// the pattern's share of the solid line's.
TEST(DashedAntiAliasedLines, ADiagonalMeasuresThePatternAlongItsLength)
{
  struct Share
  {
    int style;
    double drawn;  // of each cycle
  } const shares[] = {{1, 18.0 / 24.0}, {2, 0.5}, {3, 12.0 / 24.0}, {4, 15.0 / 24.0}};
  for (SRoad const& road : Roads()) {
    std::unique_ptr<CRoad> solid = road.make(50, 50);
    Pen(solid->Surface(), 0);
    solid->Surface().DrawLineAA(C2DFloatPoint(0.0f, 0.0f), C2DFloatPoint(48.0f, 48.0f));
    const double solidInk = static_cast<double>(solid->Ink(50, 50));

    std::unique_ptr<CRoad> dash = road.make(50, 50);
    Pen(dash->Surface(), 1);
    dash->Surface().DrawLineAA(C2DFloatPoint(0.0f, 0.0f), C2DFloatPoint(48.0f, 48.0f));
    EXPECT_NE(dash->Class(10, 10), '.') << road.name;
    for (int u = 14; u <= 16; ++u)
      EXPECT_EQ(dash->Class(u, u), '.') << road.name << " at " << u;
    EXPECT_NE(dash->Class(18, 18), '.') << road.name;

    for (Share const& share : shares) {
      std::unique_ptr<CRoad> canvas = road.make(50, 50);
      Pen(canvas->Surface(), share.style);
      canvas->Surface().DrawLineAA(C2DFloatPoint(0.0f, 0.0f), C2DFloatPoint(48.0f, 48.0f));
      EXPECT_NEAR(static_cast<double>(canvas->Ink(50, 50)) / solidInk, share.drawn, 0.05)
          << road.name << ", style " << share.style;
    }
  }
}

// The plain rasteriser steps through the same patterns pixel by pixel.
TEST(DashPattern, DrawnPixelsAndFractionsFollowTheRuns)
{
  const CDashPattern dash(1), dot(2), solid(0), unknown(9);
  EXPECT_TRUE(solid.IsSolid());
  EXPECT_TRUE(unknown.IsSolid());
  EXPECT_FALSE(dash.IsSolid());
  for (long long d : {0LL, 17LL, 24LL, 41LL})
    EXPECT_TRUE(dash.IsDrawnAt(d)) << d;
  for (long long d : {18LL, 23LL, 42LL})
    EXPECT_FALSE(dash.IsDrawnAt(d)) << d;
  EXPECT_FLOAT_EQ(dash.DrawnFraction(0.0, 24.0), 0.75f);
  EXPECT_FLOAT_EQ(dash.DrawnFraction(17.5, 18.5), 0.5f);
  EXPECT_FLOAT_EQ(dash.DrawnFraction(24.0e6 + 1.0, 24.0e6 + 2.0), 1.0f);
  EXPECT_FLOAT_EQ(dot.DrawnFraction(0.0, 60.0), 0.5f);
  EXPECT_FLOAT_EQ(dot.DrawnFraction(3.5, 5.5), 0.0f);
  EXPECT_FLOAT_EQ(solid.DrawnFraction(3.5, 5.5), 1.0f);
}
