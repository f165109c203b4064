/*
 * Checks that a two-rectangle region is exported as a header followed by its rectangles. A first
 * call with no buffer gives the byte count, a buffer one byte short gets the same count back, and
 * a buffer of the full size is filled and read.
 */
#include "win32/Gdi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(GdiRegionDataTest, CopiesTheRectanglesAfterTheHeaderAndAsksForRoomFirst)
{
  HRGN region = CreateRectRgn(0, 0, 10, 10);
  HRGN other = CreateRectRgn(20, 0, 30, 10);
  CombineRgn(region, region, other, RGN_OR);
  const DWORD needed = GetRegionData(region, 0, nullptr);
  ASSERT_EQ(needed, sizeof(RGNDATAHEADER) + 2 * sizeof(RECT));
  std::vector<char> block(needed, 0);
  LPRGNDATA data = reinterpret_cast<LPRGNDATA>(block.data());
  EXPECT_EQ(GetRegionData(region, needed - 1, data), needed);
  EXPECT_EQ(data->rdh.nCount, 0u);  // too small: nothing written
  ASSERT_EQ(GetRegionData(region, needed, data), needed);
  EXPECT_EQ(data->rdh.iType, static_cast<DWORD>(RDH_RECTANGLES));
  ASSERT_EQ(data->rdh.nCount, 2u);
  const RECT* rects = reinterpret_cast<const RECT*>(block.data() + sizeof(RGNDATAHEADER));
  // The widths are summed, 10 + 10 = 20, so the order of the two rectangles does not matter.
  EXPECT_EQ(rects[0].right - rects[0].left + rects[1].right - rects[1].left, 20);
  EXPECT_EQ(data->rdh.rcBound.right, 30);
  EXPECT_EQ(data->rdh.rcBound.bottom, 10);
  EXPECT_EQ(GetRegionData(nullptr, 0, nullptr), 0u);
  DeleteObject(region);
  DeleteObject(other);
}

}  // namespace
