/*
 * Exercises region arithmetic first on free-standing region handles, then as the clip of a memory
 * device context. Results are read back through the complexity code, the bounding box and point
 * probes, and in one case through filled pixels. Coordinates are half-open, so a right or bottom
 * edge lies outside its rectangle. Handles made in a test are deleted at its end, while the bitmap
 * and context are released by Dib.
 */
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

using GdiTest::Dib;

namespace {

// One row of the table: regions a and b are combined with mode, and the result must have the given
// complexity and bounding box. A NULLREGION row has no point inside, so it carries a negative
// inside.x that turns that probe off.
struct RegionCase
{
  const char* name;
  RECT a, b;
  int mode;
  int complexity;
  RECT box;
  POINT inside, outside;
};

}  // namespace

TEST(GdiRegions, CombineTable)
{
  const RegionCase cases[] = {
      {"and overlaps", {0, 0, 10, 10}, {5, 5, 15, 15}, RGN_AND, SIMPLEREGION, {5, 5, 10, 10}, {5, 5}, {4, 5}},
      {"and disjoint", {0, 0, 4, 4}, {5, 5, 9, 9}, RGN_AND, NULLREGION, {0, 0, 0, 0}, {-1, -1}, {0, 0}},
      {"and touching edges", {0, 0, 4, 4}, {4, 0, 8, 4}, RGN_AND, NULLREGION, {0, 0, 0, 0}, {-1, -1}, {3, 0}},
      {"and contained", {0, 0, 9, 9}, {2, 3, 5, 7}, RGN_AND, SIMPLEREGION, {2, 3, 5, 7}, {4, 6}, {5, 6}},
      {"and an empty rectangle", {0, 0, 9, 9}, {3, 3, 3, 6}, RGN_AND, NULLREGION, {0, 0, 0, 0}, {-1, -1}, {3, 3}},
      {"or disjoint", {0, 0, 4, 4}, {5, 5, 9, 9}, RGN_OR, COMPLEXREGION, {0, 0, 9, 9}, {8, 8}, {4, 4}},
      {"or adjacent merges", {0, 0, 4, 4}, {4, 0, 8, 4}, RGN_OR, SIMPLEREGION, {0, 0, 8, 4}, {7, 3}, {8, 0}},
      {"or stacked merges", {0, 0, 4, 4}, {0, 4, 4, 8}, RGN_OR, SIMPLEREGION, {0, 0, 4, 8}, {0, 7}, {0, 8}},
      {"diff cuts a hole", {0, 0, 9, 9}, {3, 3, 6, 6}, RGN_DIFF, COMPLEXREGION, {0, 0, 9, 9}, {2, 3}, {3, 3}},
      {"diff covers", {2, 2, 4, 4}, {0, 0, 9, 9}, RGN_DIFF, NULLREGION, {0, 0, 0, 0}, {-1, -1}, {2, 2}},
      {"xor", {0, 0, 4, 4}, {2, 0, 6, 4}, RGN_XOR, COMPLEXREGION, {0, 0, 6, 4}, {5, 0}, {2, 0}},
      {"copy", {1, 2, 3, 4}, {0, 0, 0, 0}, RGN_COPY, SIMPLEREGION, {1, 2, 3, 4}, {1, 2}, {3, 2}},
  };
  for (const RegionCase& c : cases) {
    HRGN a = CreateRectRgnIndirect(&c.a);
    HRGN b = CreateRectRgnIndirect(&c.b);
    HRGN result = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(CombineRgn(result, a, b, c.mode), c.complexity) << c.name;
    RECT box{};
    EXPECT_EQ(GetRgnBox(result, &box), c.complexity) << c.name;
    EXPECT_EQ(box.left, c.box.left) << c.name;
    EXPECT_EQ(box.top, c.box.top) << c.name;
    EXPECT_EQ(box.right, c.box.right) << c.name;
    EXPECT_EQ(box.bottom, c.box.bottom) << c.name;
    if (c.inside.x >= 0) {
      EXPECT_TRUE(PtInRegion(result, c.inside.x, c.inside.y)) << c.name;
    }
    EXPECT_FALSE(PtInRegion(result, c.outside.x, c.outside.y)) << c.name;
    DeleteObject(a);
    DeleteObject(b);
    DeleteObject(result);
  }
}

TEST(GdiRegions, CombiningInPlaceOffsetAndEquality)
{
  HRGN region = CreateRectRgn(0, 0, 10, 10);
  HRGN other = CreateRectRgn(5, 0, 20, 10);
  // The destination is also the first source. The overlap is (5, 0, 10, 10), and moving it by (-5,
  // 2) gives the (0, 2, 5, 12) checked below.
  EXPECT_EQ(CombineRgn(region, region, other, RGN_AND), SIMPLEREGION);
  EXPECT_EQ(OffsetRgn(region, -5, 2), SIMPLEREGION);
  RECT box{};
  GetRgnBox(region, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 2);
  EXPECT_EQ(box.right, 5);
  EXPECT_EQ(box.bottom, 12);
  HRGN same = CreateRectRgn(5, 12, 0, 2);  // corners in any order
  EXPECT_TRUE(EqualRgn(region, same));
  EXPECT_EQ(CombineRgn(region, region, nullptr, RGN_OR), ERROR);
  EXPECT_EQ(CombineRgn(region, region, other, 9), ERROR);
  EXPECT_EQ(GetRgnBox(nullptr, &box), ERROR);
  DeleteObject(region);
  DeleteObject(other);
  DeleteObject(same);
}

TEST(GdiClipping, ClipBoxIsNeverLargerThanTheBitmap)
{
  Dib dib(10, 8, 32);
  RECT box{};
  EXPECT_EQ(GetClipBox(dib.dc, &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(box.bottom, 8);
  // The region reaches 50 pixels or more beyond each side, so the box can come back as (0, 0, 10,
  // 8) only if it is cut to the bitmap.
  HRGN big = CreateRectRgn(-50, -50, 500, 500);
  EXPECT_EQ(SelectClipRgn(dib.dc, big), SIMPLEREGION);
  GetClipBox(dib.dc, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 10);
  EXPECT_EQ(box.bottom, 8);
  // The region is copied: changing it afterwards does not move the clip.
  OffsetRgn(big, 1000, 0);
  GetClipBox(dib.dc, &box);
  EXPECT_EQ(box.right, 10);
  DeleteObject(big);
}

TEST(GdiClipping, IntersectClipRectWorksInLogicalUnitsAndClipRegionsInDeviceUnits)
{
  Dib dib(20, 20, 32);
  // The origin shift separates the two units: the logical rectangle (0, 0, 4, 3) is (5, 5, 9, 8)
  // on the device. GetClipBox answers in the first form, GetClipRgn in the second.
  OffsetViewportOrgEx(dib.dc, 5, 5, nullptr);
  EXPECT_EQ(IntersectClipRect(dib.dc, 0, 0, 4, 3), SIMPLEREGION);
  RECT box{};
  GetClipBox(dib.dc, &box);
  EXPECT_EQ(box.left, 0);
  EXPECT_EQ(box.top, 0);
  EXPECT_EQ(box.right, 4);
  EXPECT_EQ(box.bottom, 3);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  // GetClipRgn fills a region that must already exist; it returns 1 when a clip is set and 0 when
  // none is, as after the null selection below.
  EXPECT_EQ(GetClipRgn(dib.dc, region), 1);
  GetRgnBox(region, &box);
  EXPECT_EQ(box.left, 5);
  EXPECT_EQ(box.bottom, 8);
  // An empty intersection leaves an empty clip.
  IntersectClipRect(dib.dc, 10, 10, 10, 15);
  EXPECT_EQ(GetClipBox(dib.dc, &box), NULLREGION);
  EXPECT_EQ(box.right - box.left, 0);
  SelectClipRgn(dib.dc, nullptr);
  EXPECT_EQ(GetClipRgn(dib.dc, region), 0);
  DeleteObject(region);
}

TEST(GdiClipping, ExtSelectClipRgnCombinesWithTheCurrentClip)
{
  Dib dib(20, 20, 32);
  HRGN left = CreateRectRgn(0, 0, 5, 20);
  HRGN right = CreateRectRgn(15, 0, 20, 20);
  SelectClipRgn(dib.dc, left);
  EXPECT_EQ(ExtSelectClipRgn(dib.dc, right, RGN_OR), COMPLEXREGION);
  HBRUSH brush = CreateSolidBrush(RGB(255, 255, 255));
  const RECT all{0, 0, 20, 20};
  FillRect(dib.dc, &all, brush);
  EXPECT_EQ(dib.At(4, 10), 0x00FFFFFFu);
  EXPECT_EQ(dib.At(10, 10), 0u);
  EXPECT_EQ(dib.At(15, 10), 0x00FFFFFFu);
  // Taking away the left strip leaves one rectangle. A null region with RGN_COPY then removes the
  // clip, so GetClipRgn returns 0 although the call itself reports SIMPLEREGION.
  EXPECT_EQ(ExtSelectClipRgn(dib.dc, left, RGN_DIFF), SIMPLEREGION);
  EXPECT_EQ(ExtSelectClipRgn(dib.dc, nullptr, RGN_COPY), SIMPLEREGION);
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(GetClipRgn(dib.dc, region), 0);
  DeleteObject(brush);
  DeleteObject(left);
  DeleteObject(right);
  DeleteObject(region);
}
