/*
 * Checks lines, rectangles, fills and single pixels drawn into small in-memory bitmaps. Picture
 * turns the bitmap into rows of text with '#' where a pixel has the given colour, so shapes are
 * compared as drawings. Pens and brushes are selected into the Dib's dc before drawing, and a
 * stock object is selected in their place before they are deleted, since a selected object cannot
 * be deleted. Later cases use extreme coordinates to check that clipping changes neither position
 * nor dash phase.
 */
#include "GdiTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using GdiTest::Dib;

namespace {

// RGB() keeps red in the low byte, while a 32-bit DIB pixel has it in bits 16 to 23, so the two
// constants for red differ.
const std::uint32_t kRed = 0x00FF0000u;  // as GDI writes it into a 32-bit DIB: alpha 0

}  // namespace

TEST(GdiDrawing, LineToStopsBeforeItsEndPointAndMovesThePosition)
{
  Dib dib(6, 4, 32);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(dib.dc, pen);
  MoveToEx(dib.dc, 0, 0, nullptr);
  // This draws x 0 to 3. The corner at (4, 0) is drawn by the next line, which starts there and
  // stops short of (4, 3).
  LineTo(dib.dc, 4, 0);
  LineTo(dib.dc, 4, 3);
  POINT previous{};
  MoveToEx(dib.dc, 0, 0, &previous);
  EXPECT_EQ(previous.x, 4);
  EXPECT_EQ(previous.y, 3);
  const std::vector<std::string> expected = {"#####.", "....#.", "....#.", "......"};
  EXPECT_EQ(dib.Picture(kRed), expected);
  SelectObject(dib.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(GdiDrawing, DashedPensFollowTheirPatternAndFillGapsWhenOpaque)
{
  Dib dib(30, 2, 32);
  HPEN pen = CreatePen(PS_DASH, 1, RGB(255, 0, 0));
  SelectObject(dib.dc, pen);
  SetBkColor(dib.dc, RGB(0, 0, 255));
  MoveToEx(dib.dc, 0, 0, nullptr);
  LineTo(dib.dc, 30, 0);
  SetBkMode(dib.dc, TRANSPARENT);
  MoveToEx(dib.dc, 0, 1, nullptr);
  LineTo(dib.dc, 30, 1);
  // The dash period is 24 pixels, 18 on and 6 off, so 30 pixels end with the first 6 of the next
  // dash.
  const std::string dashes = std::string(18, '#') + "......" + std::string(6, '#');
  EXPECT_EQ(dib.Picture(kRed)[0], dashes);
  // Row 0 was drawn in the default opaque mode, so its gap took the background colour; row 1 was
  // transparent and its gap still holds 0.
  EXPECT_EQ(dib.Picture(0x000000FFu)[0], std::string(18, '.') + "######" + std::string(6, '.'));
  EXPECT_EQ(dib.Picture(0u)[1], std::string(18, '.') + "######" + std::string(6, '.'));
  // A null pen draws nothing, so row 1 must keep its earlier dashes.
  SelectObject(dib.dc, GetStockObject(NULL_PEN));
  MoveToEx(dib.dc, 0, 1, nullptr);
  LineTo(dib.dc, 30, 1);
  EXPECT_EQ(dib.Picture(kRed)[1], dashes);
  DeleteObject(pen);
}

TEST(GdiDrawing, RectangleFillsInsideAndOutlinesWithThePen)
{
  Dib dib(6, 5, 32);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  HBRUSH brush = CreateSolidBrush(RGB(0, 255, 0));
  SelectObject(dib.dc, pen);
  SelectObject(dib.dc, brush);
  // Right and bottom are exclusive: the outline runs over columns and rows 1 to 4, and the brush
  // fills 2 and 3.
  Rectangle(dib.dc, 1, 1, 5, 5);
  const std::vector<std::string> outline = {"......", ".####.", ".#..#.", ".#..#.", ".####."};
  EXPECT_EQ(dib.Picture(kRed), outline);
  EXPECT_EQ(dib.At(2, 2), 0x0000FF00u);
  SelectObject(dib.dc, GetStockObject(NULL_BRUSH));
  dib.Fill(0);
  Rectangle(dib.dc, 1, 1, 5, 5);
  EXPECT_EQ(dib.At(2, 2), 0u);
  SelectObject(dib.dc, GetStockObject(BLACK_PEN));
  SelectObject(dib.dc, GetStockObject(WHITE_BRUSH));
  DeleteObject(pen);
  DeleteObject(brush);
}

TEST(GdiDrawing, FillRectHonoursOriginAndClip)
{
  Dib dib(6, 4, 24);
  HBRUSH brush = CreateSolidBrush(RGB(255, 0, 0));
  OffsetViewportOrgEx(dib.dc, 1, 1, nullptr);
  // Clip and rectangle are both relative to the moved origin. Columns 0 to 2 become 1 to 3, and
  // the fill's rows 0 and 1 become 1 and 2.
  IntersectClipRect(dib.dc, 0, 0, 3, 10);
  const RECT rect{-5, 0, 10, 2};
  EXPECT_EQ(FillRect(dib.dc, &rect, brush), 1);
  const std::vector<std::string> expected = {"......", ".###..", ".###..", "......"};
  EXPECT_EQ(dib.Picture(0xFF0000u), expected);
  DeleteObject(brush);
}

TEST(GdiDrawing, PixelsReadAndWriteInEveryDepth)
{
  // At 16 bits each channel keeps 5 bits: 255, 128, 8 become 31, 16, 1, packed as 0x7E01. Reading
  // expands 16 to 16 * 8 + 16 / 4 = 132. At 1 bit the leftmost pixel is the byte's high bit.
  const struct
  {
    int depth;
    COLORREF written;
    COLORREF read;
    std::uint32_t raw;
  } cases[] = {
      {32, RGB(255, 128, 1), RGB(255, 128, 1), 0x00FF8001u}, {24, RGB(255, 128, 1), RGB(255, 128, 1), 0xFF8001u},
      {16, RGB(255, 128, 8), RGB(255, 132, 8), 0x7E01u},     {8, RGB(100, 110, 120), RGB(110, 110, 110), 110u},
      {1, RGB(200, 200, 200), RGB(255, 255, 255), 0x80u},
  };
  for (const auto& c : cases) {
    Dib dib(3, 2, c.depth);
    EXPECT_EQ(SetPixel(dib.dc, 0, 0, c.written), c.read) << c.depth;
    EXPECT_EQ(GetPixel(dib.dc, 0, 0), c.read) << c.depth;
    // Row 0 of the image is the last row of memory.
    const std::uint8_t* top = static_cast<std::uint8_t*>(dib.bits) + dib.Stride();
    std::uint32_t raw = 0;
    std::memcpy(&raw, top, c.depth >= 8 ? static_cast<std::size_t>(c.depth / 8) : 1);
    EXPECT_EQ(raw, c.raw) << c.depth;
    EXPECT_EQ(GetPixel(dib.dc, 3, 0), CLR_INVALID);
    EXPECT_EQ(SetPixel(dib.dc, -1, 0, 0), CLR_INVALID);
  }
}

TEST(GdiDrawing, FarAwayEndPointsCostNothingAndKeepTheVisiblePart)
{
  Dib dib(8, 4, 32);
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
  SelectObject(dib.dc, pen);
  OffsetViewportOrgEx(dib.dc, 1, 0, nullptr);
  // The line is about 2^32 pixels long, and the origin shift of 1 pushes INT_MAX past a 32-bit
  // int, so coordinates need a wider type and clipping before any walk.
  MoveToEx(dib.dc, INT_MIN, 1, nullptr);
  LineTo(dib.dc, INT_MAX, 1);
  Polyline(dib.dc, std::vector<POINT>{{3, INT_MIN}, {3, INT_MAX}}.data(), 2);
  SelectObject(dib.dc, GetStockObject(NULL_BRUSH));
  Rectangle(dib.dc, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(dib.Picture(kRed)[1], "########");
  // Column 3 plus the origin shift is 4. The rectangle's edges are all out of view and leave no
  // mark.
  EXPECT_EQ(dib.Picture(kRed)[3], "....#...");
  EXPECT_EQ(GetPixel(dib.dc, INT_MAX, 0), CLR_INVALID);
  OffsetViewportOrgEx(dib.dc, INT_MAX, INT_MAX, nullptr);
  RECT box{};
  EXPECT_EQ(GetClipBox(dib.dc, &box), SIMPLEREGION);
  SelectObject(dib.dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
}

TEST(GdiDrawing, ClippedLongDashedLinesKeepTheirPhase)
{
  // A dash pattern that starts far outside continues where a short line would be.
  Dib near(40, 1, 32), far(40, 1, 32);
  for (Dib* dib : {&near, &far}) {
    HPEN pen = CreatePen(PS_DASH, 1, RGB(255, 0, 0));
    SelectObject(dib->dc, pen);
    SetBkMode(dib->dc, TRANSPARENT);
    // Both starts are multiples of the 24-pixel period, so in both bitmaps a new dash begins at x
    // = 0.
    MoveToEx(dib->dc, dib == &near ? -24 * 10 : -24 * 100000, 0, nullptr);
    LineTo(dib->dc, 40, 0);
    SelectObject(dib->dc, GetStockObject(BLACK_PEN));
    DeleteObject(pen);
  }
  EXPECT_EQ(near.Picture(kRed), far.Picture(kRed));
  EXPECT_EQ(near.Picture(kRed)[0].substr(0, 24), std::string(18, '#') + "......");
}
