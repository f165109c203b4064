// The arithmetic of rotated text and of the text merge onto per-pixel-alpha targets.
#include "Orchid/Graphics/TextGeometry.h"

#include <gtest/gtest.h>

namespace {

using namespace Orchid::Graphics;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;

// At 45 degrees the extent is 40 × 0.707 + 10 × 0.707 = 35.4, cut to 35, and the start lies 40 ×
// 0.707 = 28 below the top, at y = 78. At -45 degrees the text height moves the start right
// instead: 100 + 7 = 107.
TEST(TextGeometry, RotatedExtentAndStartCorner)
{
  // Text of unrotated extent 40 × 10 in the rectangle (100, 50, …).
  struct Case
  {
    float angle;
    C2DSize extent;
    C2DPoint start;
  } const cases[] = {
      {0.0f, {40, 10}, {100, 50}},   {90.0f, {10, 40}, {100, 90}},  // moved down by the text width
      {270.0f, {10, 40}, {110, 50}},                                // moved right by the text height
      {180.0f, {40, 10}, {140, 60}},                                // from the bottom-right corner
      {45.0f, {35, 35}, {100, 78}},  {-45.0f, {35, 35}, {107, 50}}, {135.0f, {35, 35}, {100, 78}},
  };
  for (const Case& c : cases) {
    const C2DSize extent = RotatedTextExtent(C2DSize(40, 10), c.angle);
    EXPECT_EQ(extent.width, c.extent.width) << c.angle;
    EXPECT_EQ(extent.height, c.extent.height) << c.angle;
    const C2DPoint start = RotatedTextStart(C2DRectangle(100, 50, 60, 60), C2DSize(40, 10), c.angle);
    EXPECT_EQ(start.x, c.start.x) << c.angle;
    EXPECT_EQ(start.y, c.start.y) << c.angle;
  }
}

// An area that begins outside loses the part before the edge: left -5 with width 20 becomes left 0
// with width 15. One that lies wholly outside gets width 0, not a negative width.
TEST(TextGeometry, AreaIsCutOnAllFourSides)
{
  struct Case
  {
    C2DRectangle area;
    C2DRectangle cut;
  } const cases[] = {
      {{10, 10, 20, 20}, {10, 10, 20, 20}}, {{-5, -3, 20, 10}, {0, 0, 15, 7}},   {{90, 95, 20, 20}, {90, 95, 10, 5}},
      {{-50, 0, 20, 10}, {0, 0, 0, 10}},    {{120, 0, 20, 10}, {120, 0, 0, 10}},
  };
  for (const Case& c : cases) {
    const C2DRectangle cut = CutToTarget(c.area, C2DSize(100, 100));
    // The position of an empty cut is left open, so it is compared only when some width remains.
    EXPECT_EQ(cut.width > 0 ? cut.left : c.cut.left, c.cut.left);
    EXPECT_EQ(cut.width > 0 ? cut.top : c.cut.top, c.cut.top);
    EXPECT_EQ(cut.width, c.cut.width);
    EXPECT_EQ(cut.height, c.cut.height);
  }
}

// A top byte of 0xFF in the colour marks a pixel the text did not touch, so the target stays even
// under a mask of 255. Otherwise the colour is taken over and coverage raises the alpha: 128 over
// 0x80 gives 128 + 128 × 127 / 255 = 191, or 0xBF. The result is then lifted to the largest colour
// channel, as with 0xC0 under coverage 64.
TEST(TextGeometry, MergeFormulaOnSyntheticMasks)
{
  struct Case
  {
    const char* what;
    std::uint32_t target;
    std::uint32_t colour;
    int mask;  // grey of the coverage mask
    std::uint32_t expected;
  } const cases[] = {
      {"untouched pixel stays", 0x80102030u, 0xFF405060u, 255, 0x80102030u},
      {"full coverage on transparent", 0x00000000u, 0x00FF0000u, 255, 0xFFFF0000u},
      {"no coverage keeps the old alpha", 0x80000000u, 0x00202020u, 0, 0x80202020u},
      {"half coverage on transparent", 0x00000000u, 0x00404040u, 128, 0x80404040u},
      {"alpha never below a colour channel", 0x00000000u, 0x00C00000u, 64, 0xC0C00000u},
      {"coverage adds to the old alpha", 0x80000000u, 0x00101010u, 128, 0xBF101010u},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MergeTextPixel(c.target, c.colour, c.mask, c.mask, c.mask), c.expected) << c.what;
  // Coverage is (R + 2G + B) / 4 of the mask.
  EXPECT_EQ(MergeTextPixel(0, 0, 255, 0, 0) >> 24, 63u);
}

}  // namespace
