/*
 * Draws lines and points into a recorder instead of a bitmap and checks which pixels were touched
 * and with what weight. The drawing functions take the plotter as an argument and report through
 * its Blend and Write, so the tests can add up weights per pixel without any surface. They cover
 * clipping at the edges, the division of weight between neighbouring pixels, and coordinates that
 * are not finite.
 */
#include "Orchid/Graphics/AntiAliasedDrawing.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>

using namespace Orchid::Graphics;

namespace {

// Adds up instead of overwriting: a pixel blended twice shows the sum of its weights, so double
// drawing is visible in the totals.
struct CRecordingPlotter
{
  void Blend(int x, int y, int w) { blends[{x, y}] += w; }
  void Write(int x, int y) { writes[{x, y}] += 1; }
  std::map<std::pair<int, int>, int> blends;
  std::map<std::pair<int, int>, int> writes;
};

}  // namespace

TEST(AntiAliasedDrawing, NoPixelLeavesTheBounds)
{
  // The limits are inclusive: column 4000 and row 7 may still be drawn. Antialiasing also touches
  // the neighbour of a pixel, so lines along the last row or column are the ones likely to step
  // over.
  const SClipBoundsF bounds{0.0f, 4000.0f, 0.0f, 7.0f};
  const struct
  {
    const char* name;
    C2DFloatPoint a, b;
  } lines[] = {
      {"long shallow rise to the last row", C2DFloatPoint(0.0f, 0.3f), C2DFloatPoint(4000.0f, 7.0f)},
      {"long shallow fall from the last row", C2DFloatPoint(0.0f, 7.0f), C2DFloatPoint(3999.5f, 6.01f)},
      {"on the last row", C2DFloatPoint(-3.0f, 6.999f), C2DFloatPoint(900.0f, 6.999f)},
      {"steep on the last column", C2DFloatPoint(3999.7f, -2.0f), C2DFloatPoint(3999.9f, 9.0f)},
      {"from far outside", C2DFloatPoint(-1e6f, -1e5f), C2DFloatPoint(1e6f, 1e5f)},
  };
  for (const auto& line : lines) {
    CRecordingPlotter plotter;
    DrawAntiAliasedLine(plotter, line.a, line.b, bounds);
    for (auto const* pixels : {&plotter.blends, &plotter.writes})
      for (auto const& pixel : *pixels) {
        EXPECT_GE(pixel.first.first, 0) << line.name;
        EXPECT_LE(pixel.first.first, 4000) << line.name;
        EXPECT_GE(pixel.first.second, 0) << line.name;
        EXPECT_LE(pixel.first.second, 7) << line.name;
      }
  }
}

TEST(AntiAliasedDrawing, SplitWeightsOfAColumnAddUpToAlmostFull)
{
  CRecordingPlotter plotter;
  DrawAntiAliasedLine(plotter, C2DFloatPoint(0.0f, 1.0f), C2DFloatPoint(8.0f, 4.0f), SClipBoundsF{0, 10, 0, 10});
  // The slope is 3/8, so at x = 3 the line is at y = 2.125 and its weight is split between rows 2
  // and 3. Columns 0 and 8 hold the end points and are left out.
  for (int x = 1; x < 8; ++x) {
    int sum = 0;
    for (int y = 0; y <= 10; ++y) {
      auto found = plotter.blends.find({x, y});
      if (found != plotter.blends.end())
        sum += found->second;
    }
    EXPECT_EQ(sum, 255) << x;
  }
}

TEST(AntiAliasedDrawing, PointWeightsAreBilinear)
{
  // Each weight is the product of the nearness in x and y, times 255, with the fraction dropped.
  // For (5.25, 7.5) the pixel (5, 7) gets 0.75 * 0.5 * 255 = 95.6, so 95, and (6, 7) gets 0.25 *
  // 0.5 * 255 = 31.9, so 31. The four may thus add up to slightly less than 255.
  const struct
  {
    C2DFloatPoint p;
    int w00, w10, w01, w11;
  } cases[] = {
      {C2DFloatPoint(5.0f, 7.0f), 255, 0, 0, 0},
      {C2DFloatPoint(5.25f, 7.5f), 95, 31, 95, 31},
      {C2DFloatPoint(5.5f, 7.25f), 95, 95, 31, 31},
      {C2DFloatPoint(5.75f, 7.75f), 15, 47, 47, 143},
  };
  for (const auto& c : cases) {
    CRecordingPlotter plotter;
    DrawAntiAliasedPoint(plotter, c.p, SClipBoundsF{0, 20, 0, 20});
    auto weight = [&](int x, int y) {
      auto found = plotter.blends.find({x, y});
      return found == plotter.blends.end() ? 0 : found->second;
    };
    EXPECT_EQ(weight(5, 7), c.w00) << c.p.x << "," << c.p.y;
    EXPECT_EQ(weight(6, 7), c.w10) << c.p.x << "," << c.p.y;
    EXPECT_EQ(weight(5, 8), c.w01) << c.p.x << "," << c.p.y;
    EXPECT_EQ(weight(6, 8), c.w11) << c.p.x << "," << c.p.y;
  }
}

TEST(AntiAliasedDrawing, PointsThatAreNotFiniteDrawNothing)
{
  CRecordingPlotter plotter;
  // Comparisons with NaN are false, so a plain test for being outside the bounds does not catch
  // it.
  DrawAntiAliasedPoint(plotter, C2DFloatPoint(NAN, 3.0f), SClipBoundsF{0, 20, 0, 20});
  // One infinite end is enough to drop the whole line, although the other end lies inside.
  DrawAntiAliasedLine(plotter, C2DFloatPoint(INFINITY, 3.0f), C2DFloatPoint(4.0f, 3.0f), SClipBoundsF{0, 20, 0, 20});
  EXPECT_TRUE(plotter.blends.empty());
  EXPECT_TRUE(plotter.writes.empty());
}
