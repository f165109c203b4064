/*
 * Draws lines, points and polylines through the surface that a bitmap creates for itself, then
 * reads the raw pixels back from the bitmap. A test sets the colour first, as drawing uses the
 * state of that moment, and starts from a fresh bitmap whose pixels are 0. Expected levels follow
 * integer arithmetic: coverage from 0 to 1 becomes a weight from 0 to 255, cut to a whole number,
 * and a channel moves by (ink - old) x weight >> 8. The later tests cover the clip, saved state,
 * pen patterns, a detached context and extreme coordinates.
 */
#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/DIBSurface.h"

#include "TestBitmaps.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace Orchid::Graphics;
using GraphicsTest::FillRaw;
using GraphicsTest::RawPixel;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;
using Orchid::Core::C2DVector;

namespace {

// With white ink on 0 a level follows directly from the weight: 255 x w >> 8, so weight 127 reads
// 126 and weight 63 reads 62.
const CRGBColor kWhite(255, 255, 255);

// A DIB of one depth with the rasteriser surface drawing into it.
struct Raster
{
  Raster(int width, int height, int depth)
      : bitmap(depth, C2DSize(width, height)), surface(bitmap.CreateSurface(nullptr))
  {
  }
  std::uint32_t At(int x, int y) const { return RawPixel(bitmap, x, y); }
  // Gives one string per row, top row first. Only an exact match with ink counts, so a blended
  // pixel shows as '.'; Picture(0) turns this round and marks the untouched pixels.
  std::vector<std::string> Picture(std::uint32_t ink) const
  {
    std::vector<std::string> rows;
    const C2DSize size = bitmap.GetSize();
    for (int y = 0; y < size.height; ++y) {
      std::string row;
      for (int x = 0; x < size.width; ++x)
        row += At(x, y) == ink ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }
  // Streamed after an EXPECT, this runs only when the expectation fails, so passing tests save no
  // picture.
  std::string Saved(std::string const& name) const { return GraphicsTest::SaveForInspection(bitmap.GetHandle(), name); }

  // The bitmap is declared before the surface: it must exist when the surface is created from it,
  // and it is destroyed after the surface.
  CDIBBitmap bitmap;
  std::unique_ptr<IDrawSurface> surface;
};

}  // namespace

TEST(DIBSurface, FactoryPicksTheRasteriserByDepth)
{
  for (int depth : {8, 16, 24, 32}) {
    Raster raster(4, 4, depth);
    ASSERT_NE(raster.surface, nullptr) << depth;
    EXPECT_EQ(raster.surface->GetTargetBitmap()->GetHandle(), raster.bitmap.GetHandle());
  }
  // The temporary Raster lives to the end of the full expression, long enough for the cast to look
  // at its surface.
  EXPECT_NE(dynamic_cast<TDIBSurface<CDIB32BGRIterator>*>(Raster(2, 2, 32).surface.get()), nullptr);
  EXPECT_NE(dynamic_cast<TDIBSurface<CDIB8MonoIterator>*>(Raster(2, 2, 8).surface.get()), nullptr);
  // Other depths get a plain bitmap surface; a device-dependent bitmap gets none.
  Raster mono(8, 2, 1);
  ASSERT_NE(mono.surface, nullptr);
  EXPECT_NE(dynamic_cast<CBitmapSurface*>(mono.surface.get()), nullptr);
  // The cast to CBitmapSurface would also succeed for a rasteriser derived from it, so that type
  // is ruled out separately.
  EXPECT_EQ(dynamic_cast<TDIBSurface<CDIB8MonoIterator>*>(mono.surface.get()), nullptr);
  HDC screen = ::GetDC(nullptr);
  CBitmap ddb(::CreateCompatibleBitmap(screen, 4, 4));
  ::ReleaseDC(nullptr, screen);
  EXPECT_EQ(std::unique_ptr<IDrawSurface>(ddb.CreateSurface(nullptr)), nullptr);
}

TEST(DIBSurface, BresenhamDrawsBothEndPoints)
{
  Raster raster(8, 5, 32);
  raster.surface->SetTextColor(kWhite);
  // Five columns and two rows apart gives six pixels. The ideal row at x = 2 is 1.4 and at x = 3
  // it is 1.8, so the step down falls between them.
  raster.surface->DrawLine(C2DPoint(1, 1), C2DPoint(6, 3));
  // A line of no length still sets its one pixel.
  raster.surface->DrawLine(C2DPoint(0, 4), C2DPoint(0, 4));
  const std::vector<std::string> expected = {"........", ".##.....", "...##...", ".....##.", "#......."};
  EXPECT_EQ(raster.Picture(0xFFFFFFFFu), expected) << raster.Saved("bresenham");
}

TEST(DIBSurface, FortyFiveDegreeLinesAreShallowAndSteepLinesStepRows)
{
  Raster raster(5, 5, 24);
  raster.surface->SetTextColor(kWhite);
  // Drawn from bottom right to top left, so both steps are negative; the picture must still be the
  // plain diagonal.
  raster.surface->DrawLine(C2DPoint(4, 4), C2DPoint(0, 0));
  EXPECT_EQ(raster.Picture(0xFFFFFFu), (std::vector<std::string>{"#....", ".#...", "..#..", "...#.", "....#"}));
  Raster steep(3, 5, 24);
  steep.surface->SetTextColor(kWhite);
  // Here the row advances by one each time and the column follows. At rows 1 and 3 the ideal
  // column is 0.5 and 1.5, and these ties stay on the left column.
  steep.surface->DrawLine(C2DPoint(0, 0), C2DPoint(2, 4));
  EXPECT_EQ(steep.Picture(0xFFFFFFu), (std::vector<std::string>{"#..", "#..", ".#.", ".#.", "..#"}));
}

TEST(DIBSurface, LinesAndPointsAreClippedAndFollowTheOrigin)
{
  Raster raster(8, 4, 32);
  raster.surface->SetTextColor(kWhite);
  raster.surface->OffsetOrigin(C2DVector(1, 1));
  // The clip is given in the shifted coordinates, so it covers columns 1 to 4 and rows 1 to 2 of
  // the bitmap. Set before the offset it would cover columns 0 to 3 and rows 0 to 1.
  raster.surface->IntersectClip(C2DRectangle(0, 0, 4, 2));
  raster.surface->DrawLine(C2DPoint(-5, 0), C2DPoint(20, 0));
  // After the shift these are (1, 2), inside; (5, 2), one column past the clip; and (4, 0), one
  // row above it.
  const C2DPoint points[] = {C2DPoint(0, 1), C2DPoint(4, 1), C2DPoint(3, -1)};
  raster.surface->DrawPoints(points, 3);
  EXPECT_EQ(raster.Picture(0xFFFFFFFFu), (std::vector<std::string>{"........", ".####...", ".#......", "........"}));
}

TEST(DIBSurface, PolylinesNeedTwoPoints)
{
  Raster raster(4, 4, 8);
  raster.surface->SetTextColor(kWhite);
  const C2DPoint one[] = {C2DPoint(1, 1)};
  // One point makes no segment, so nothing is drawn, not even the point itself.
  raster.surface->DrawPolyline(one, 1);
  const C2DFloatPoint oneF[] = {C2DFloatPoint(1.5f, 1.5f)};
  raster.surface->DrawPolylineAA(oneF, 1);
  EXPECT_EQ(raster.Picture(0), std::vector<std::string>(4, "####"));  // every pixel still 0
  const C2DPoint corner[] = {C2DPoint(0, 0), C2DPoint(3, 0), C2DPoint(3, 3)};
  raster.surface->DrawPolyline(corner, 3);
  EXPECT_EQ(raster.Picture(255), (std::vector<std::string>{"####", "...#", "...#", "...#"}));
}

TEST(DIBSurface, PackedColoursPerFormat)
{
  // 32 bits carry alpha 255 on top. 16 bits keep five bits per channel: (8, 16, 255) becomes 1, 2
  // and 31, and 1 << 10 | 2 << 5 | 31 = 0x045F. The 8-bit level agrees with counting green twice:
  // (200 + 2 x 100 + 40) / 4 = 110.
  const struct
  {
    int depth;
    CRGBColor color;
    std::uint32_t raw;
  } cases[] = {
      {32, CRGBColor(255, 128, 1), 0xFFFF8001u}, {24, CRGBColor(255, 128, 1), 0xFF8001u},
      {16, CRGBColor(255, 255, 255), 0x7FFFu},   {16, CRGBColor(8, 16, 255), 0x045Fu},
      {8, CRGBColor(200, 100, 40), 110u},
  };
  for (const auto& c : cases) {
    Raster raster(3, 3, c.depth);
    raster.surface->SetTextColor(c.color);
    raster.surface->DrawPoint(C2DPoint(1, 2));
    EXPECT_EQ(raster.At(1, 2), c.raw) << c.depth;
    EXPECT_EQ(raster.At(1, 1), 0u) << c.depth;
  }
}

TEST(DIBSurface, FlatAntiAliasedLineOnAWholeRowIsExactBetweenBlendedEnds)
{
  Raster raster(8, 6, 24);
  raster.surface->SetTextColor(CRGBColor(255, 0, 0));
  raster.surface->DrawLineAA(C2DFloatPoint(1.0f, 3.0f), C2DFloatPoint(6.0f, 3.0f));
  EXPECT_EQ(raster.At(0, 3), 0u);
  EXPECT_EQ(raster.At(1, 3), 0x7E0000u);  // coverage 0.5 gives weight 127: 255 x 127 >> 8
  // Inner columns have full coverage and must hold the exact ink; a blend with weight 255 would
  // stop at 254.
  for (int x = 2; x <= 5; ++x)
    EXPECT_EQ(raster.At(x, 3), 0xFF0000u) << x;
  EXPECT_EQ(raster.At(6, 3), 0x7E0000u);
  for (int x = 0; x < 8; ++x) {
    // The line lies exactly on row 3, so the neighbouring rows get no share.
    EXPECT_EQ(raster.At(x, 2), 0u);
    EXPECT_EQ(raster.At(x, 4), 0u);
  }
}

TEST(DIBSurface, HalfRowAntiAliasedLineSplitsEveryColumn)
{
  Raster raster(16, 16, 8);
  raster.surface->SetTextColor(kWhite);
  raster.surface->DrawLineAA(C2DFloatPoint(2.0f, 10.5f), C2DFloatPoint(12.0f, 10.5f));
  // Coverage 0.5 gives 127.5, cut to 127 for the lower row; the upper row takes the rest of 255,
  // which is 128. The two weights thus always add up to 255.
  for (int x = 3; x <= 11; ++x) {
    EXPECT_EQ(raster.At(x, 10), 127u) << x;  // weight 128
    EXPECT_EQ(raster.At(x, 11), 126u) << x;  // weight 127
  }
  // End points: gap 0.5 times coverage 0.5 gives weight 63 on both rows.
  EXPECT_EQ(raster.At(2, 10), 62u);
  EXPECT_EQ(raster.At(2, 11), 62u);
  EXPECT_EQ(raster.At(12, 10), 62u);
  EXPECT_EQ(raster.At(1, 10), 0u);
  EXPECT_EQ(raster.At(13, 10), 0u);
}

TEST(DIBSurface, SlopedAntiAliasedLineFollowsTheGradient)
{
  Raster raster(8, 8, 8);
  raster.surface->SetTextColor(kWhite);
  // Gradient 0.25 from (1, 1) to (5, 2): middle columns at 1.25, 1.5, 1.75.
  raster.surface->DrawLineAA(C2DFloatPoint(1.0f, 1.0f), C2DFloatPoint(5.0f, 2.0f));
  // The far row's weight is the fraction of y times 255, cut: 0.25 gives 63 and leaves 192 for the
  // near row. Columns 1 and 5 are left out because the end points also lose half their coverage.
  const struct
  {
    int x, nearRow, nearLevel, farLevel;
  } columns[] = {
      {2, 1, (255 * 192) >> 8, (255 * 63) >> 8},
      {3, 1, (255 * 128) >> 8, (255 * 127) >> 8},
      {4, 1, (255 * 64) >> 8, (255 * 191) >> 8},
  };
  for (const auto& c : columns) {
    EXPECT_EQ(raster.At(c.x, c.nearRow), static_cast<std::uint32_t>(c.nearLevel)) << c.x;
    EXPECT_EQ(raster.At(c.x, c.nearRow + 1), static_cast<std::uint32_t>(c.farLevel)) << c.x;
  }
}

TEST(DIBSurface, AntiAliasedLinesStayInsideTheLastRowColumnAndClip)
{
  Raster bottom(8, 8, 32);
  bottom.surface->SetTextColor(kWhite);
  // Row 6.5 is shared by rows 6 and 7, the last pair that fits. Alpha starts at 0 and blends like
  // the colours, so the four bytes are equal.
  bottom.surface->DrawLineAA(C2DFloatPoint(0.0f, 6.5f), C2DFloatPoint(7.0f, 6.5f));
  EXPECT_EQ(bottom.At(3, 6), 0x7F7F7F7Fu);
  EXPECT_EQ(bottom.At(3, 7), 0x7E7E7E7Eu);
  // Below the bitmap: rejected by the clip, nothing written (the sanitiser watches memory).
  bottom.surface->DrawLineAA(C2DFloatPoint(0.0f, 7.5f), C2DFloatPoint(7.0f, 7.5f));
  // An unchanged level also shows that row 7 did not get the half that would have fallen inside
  // the bitmap.
  EXPECT_EQ(bottom.At(3, 7), 0x7E7E7E7Eu);

  Raster clipped(8, 8, 32);
  clipped.surface->SetTextColor(kWhite);
  // Rows 0 to 3 stay open. The three lines below test a pair of rows that just fits, a diagonal
  // that leaves the clip, and a line on the last open row whose neighbour lies outside.
  clipped.surface->IntersectClip(C2DRectangle(0, 0, 8, 4));
  clipped.surface->DrawLineAA(C2DFloatPoint(0.0f, 2.5f), C2DFloatPoint(7.0f, 2.5f));
  clipped.surface->DrawLineAA(C2DFloatPoint(0.0f, 0.0f), C2DFloatPoint(7.0f, 7.0f));
  clipped.surface->DrawLineAA(C2DFloatPoint(0.0f, 3.0f), C2DFloatPoint(7.0f, 3.0f));
  for (int x = 0; x < 8; ++x)
    EXPECT_EQ(clipped.At(x, 4), 0u) << x;
  // The line at y = 3 has no share in row 4, so the clip must not cost it row 3, which ends as
  // pure ink.
  EXPECT_EQ(clipped.At(3, 3), 0xFFFFFFFFu);

  Raster right(4, 8, 24);
  right.surface->SetTextColor(kWhite);
  // On a steep line the weights are split between columns instead of rows, here 2 and the last
  // one, 3.
  right.surface->DrawLineAA(C2DFloatPoint(2.5f, 0.0f), C2DFloatPoint(2.5f, 7.0f));
  EXPECT_EQ(right.At(2, 4), 0x7F7F7Fu);
  EXPECT_EQ(right.At(3, 4), 0x7E7E7Eu);
}

TEST(DIBSurface, AntiAliasedPointUsesBilinearWeights)
{
  Raster raster(12, 12, 8);
  raster.surface->SetTextColor(kWhite);
  // A weight is the product of the shares in x and y: 0.75 x 0.5 x 255 = 95 for column 5 and 0.25
  // x 0.5 x 255 = 31 for column 6, both cut.
  raster.surface->DrawPointAA(C2DFloatPoint(5.25f, 7.5f));
  EXPECT_EQ(raster.At(5, 7), static_cast<std::uint32_t>((255 * 95) >> 8));
  EXPECT_EQ(raster.At(6, 7), static_cast<std::uint32_t>((255 * 31) >> 8));
  EXPECT_EQ(raster.At(5, 8), static_cast<std::uint32_t>((255 * 95) >> 8));
  EXPECT_EQ(raster.At(6, 8), static_cast<std::uint32_t>((255 * 31) >> 8));
  // At whole coordinates all the weight lands on the pixel itself: 255 x 255 >> 8 = 254.
  raster.surface->DrawPointAA(C2DFloatPoint(2.0f, 2.0f));
  EXPECT_EQ(raster.At(2, 2), 254u);
  EXPECT_EQ(raster.At(3, 2), 0u);
  EXPECT_EQ(raster.At(2, 3), 0u);
  EXPECT_EQ(raster.At(3, 3), 0u);
}

TEST(DIBSurface, AntiAliasedPointSparesTheClipBoxEdges)
{
  Raster raster(6, 6, 8);
  raster.surface->SetTextColor(kWhite);
  // Both points spread over four pixels with weight 63 each, but those in the outermost rows and
  // columns of the clip box are skipped. That leaves one pixel per point: (1, 1) and (4, 4).
  const C2DFloatPoint points[] = {C2DFloatPoint(0.5f, 0.5f), C2DFloatPoint(4.5f, 4.5f)};
  raster.surface->DrawPointsAA(points, 2);
  EXPECT_EQ(raster.At(0, 0), 0u);
  EXPECT_EQ(raster.At(1, 0), 0u);
  EXPECT_EQ(raster.At(0, 1), 0u);
  EXPECT_EQ(raster.At(1, 1), 62u);  // the first point is drawn too
  EXPECT_EQ(raster.At(4, 4), 62u);
  EXPECT_EQ(raster.At(5, 5), 0u);
  EXPECT_EQ(raster.At(5, 4), 0u);
}

TEST(DIBSurface, BlendsKeepOpaquePixelsOpaqueAndPremultipliedDataValid)
{
  Raster raster(6, 6, 32);
  FillRaw(raster.bitmap, 0xFF000000u);
  GraphicsTest::SetRawPixel(raster.bitmap, 3, 3, 0u);  // transparent
  // Its colours exceed its alpha, which no valid blend leaves behind. That makes it an easy marker
  // for an unwanted write, and the reason the loop below skips it.
  GraphicsTest::SetRawPixel(raster.bitmap, 4, 3, 0x11223344u);
  raster.surface->SetTextColor(kWhite);
  raster.surface->DrawPointAA(C2DFloatPoint(2.5f, 2.0f));  // weights 127 on (2, 2) and (3, 2)
  // Alpha is already 255, so its difference to the ink is 0 and it stays, while the colours rise
  // to 126.
  EXPECT_EQ(raster.At(2, 2), 0xFF7E7E7Eu);
  raster.surface->DrawPointAA(C2DFloatPoint(3.0f, 3.5f));  // weights 127 on (3, 3) and (3, 4), 0 elsewhere
  // From a transparent pixel the four channels rise together, so no colour gets ahead of alpha.
  EXPECT_EQ(raster.At(3, 3), 0x7E7E7E7Eu);
  EXPECT_EQ(raster.At(4, 3), 0x11223344u);  // weight 0: untouched
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      const std::uint32_t p = raster.At(x, y);
      const std::uint32_t a = p >> 24;
      if (p == 0x11223344u)
        continue;
      // The order of colour and alpha has to hold on the whole bitmap, including pixels the points
      // did not reach.
      EXPECT_LE((p >> 16) & 0xFF, a) << x << "," << y;
      EXPECT_LE((p >> 8) & 0xFF, a) << x << "," << y;
      EXPECT_LE(p & 0xFF, a) << x << "," << y;
    }
}

TEST(DIBSurface, AntiAliasedPolylineBlendsSharedVerticesTwice)
{
  Raster raster(10, 4, 8);
  raster.surface->SetTextColor(kWhite);
  const C2DFloatPoint points[] = {C2DFloatPoint(1.0f, 1.5f), C2DFloatPoint(4.0f, 1.5f), C2DFloatPoint(7.0f, 1.5f)};
  raster.surface->DrawPolylineAA(points, 3);
  EXPECT_EQ(raster.At(1, 1), 62u);
  // The vertex ends one segment and starts the next, with weight 63 each time. The second blend
  // works on what the first left: 62 + (193 x 63 >> 8) = 109, not twice 62.
  EXPECT_EQ(raster.At(4, 1), 62u + (((255 - 62) * 63) >> 8));
}

TEST(DIBSurface, RestoreStateReadsTheRestoredPenColour)
{
  Raster raster(4, 1, 24);
  raster.surface->SetTextColor(CRGBColor(255, 0, 0));
  raster.surface->SaveState();
  raster.surface->SetTextColor(CRGBColor(0, 255, 0));
  raster.surface->DrawPoint(C2DPoint(0, 0));
  raster.surface->RestoreState();
  // A colour the surface still held from before the restore would make this point green.
  raster.surface->DrawPoint(C2DPoint(1, 0));
  EXPECT_EQ(raster.At(0, 0), 0x00FF00u);
  EXPECT_EQ(raster.At(1, 0), 0xFF0000u);
}

// Dash and dot pens keep their pattern, continued along a polyline's segments; a solid pen
// restored afterwards draws whole lines again.
TEST(DIBSurface, PatternedPensKeepTheirPatternAcrossDepths)
{
  // Twelve columns show where a pattern first breaks: dots alternate three on and three off, and
  // the dash-dot pen leaves its first gap after nine.
  struct Case
  {
    int style;
    char const* row;
  } const cases[] = {
      {0, "############"},
      {1, "############"},  // a dash is 18 pixels long
      {2, "###...###..."},
      {3, "#########..."},
  };
  for (int depth : {32, 24}) {
    for (Case const& c : cases) {
      Raster raster(12, 3, depth);
      const std::uint32_t ink = depth == 32 ? 0xFFFFFFFFu : 0xFFFFFFu;
      // A GDI pen in opaque mode fills its gaps with the background colour; in transparent mode
      // the gaps stay 0.
      raster.surface->SetTransparentText(true);
      raster.surface->SetTextColor(kWhite);
      raster.surface->SaveState();
      raster.surface->SetPenStyle(c.style);
      // The end lies one past the last column, so it makes no difference whether the end pixel
      // itself is drawn.
      raster.surface->DrawLine(C2DPoint(0, 0), C2DPoint(12, 0));
      // The vertex at x = 4 falls in a gap of the dotted pen. A pattern started afresh there would
      // give ###.###...## instead.
      const C2DPoint points[] = {C2DPoint(0, 1), C2DPoint(4, 1), C2DPoint(12, 1)};
      raster.surface->DrawPolyline(points, 3);
      raster.surface->RestoreState();
      // This line ends inside the bitmap, so the restored solid pen must also draw its end pixel.
      raster.surface->DrawLine(C2DPoint(0, 2), C2DPoint(11, 2));
      EXPECT_EQ(raster.Picture(ink), (std::vector<std::string>{c.row, c.row, "############"}))
          << "style " << c.style << ", " << depth << " bits";
    }
  }
}

TEST(DIBSurface, DetachedSurfaceLeavesTheMemoryAlone)
{
  Raster raster(4, 4, 32);
  raster.surface->SetTextColor(kWhite);
  // The context belongs to the test from here on. It is deleted before raster goes out of scope,
  // because GDI does not delete a bitmap that is still selected in a context.
  HDC dc = dynamic_cast<IAdaptedDrawSurface&>(*raster.surface).DetachDC();
  ASSERT_NE(dc, nullptr);
  EXPECT_EQ(raster.surface->GetDC(), nullptr);
  // The bitmap's memory still exists, so these calls have to be dropped by the surface itself.
  raster.surface->DrawLine(C2DPoint(0, 0), C2DPoint(3, 3));
  raster.surface->DrawLineAA(C2DFloatPoint(0, 0), C2DFloatPoint(3, 3));
  raster.surface->DrawPoint(C2DPoint(1, 1));
  EXPECT_EQ(raster.Picture(0), std::vector<std::string>(4, "####"));  // every pixel still 0
  // The bitmap is still selected in the detached context.
  EXPECT_EQ(::GetCurrentObject(dc, OBJ_BITMAP), raster.bitmap.GetHandle());
  ::DeleteDC(dc);
}

TEST(DIBSurface, ExtremeCoordinatesAreClippedWithoutOverflow)
{
  Raster raster(6, 4, 32);
  raster.surface->SetTextColor(kWhite);
  raster.surface->OffsetOrigin(C2DVector(3, 1));
  // Adding the origin to INT_MAX and taking the difference of the two ends both exceed an int, so
  // the clipping needs wider arithmetic.
  raster.surface->DrawLine(C2DPoint(INT_MIN, 0), C2DPoint(INT_MAX, 0));
  raster.surface->DrawPoint(C2DPoint(INT_MAX, INT_MAX));
  // The ends fit a float, but their distance of 6e38 does not.
  raster.surface->DrawLineAA(C2DFloatPoint(-3e38f, 2.0f), C2DFloatPoint(3e38f, 2.0f));
  // The shift puts y = 0 on row 1, which is filled from edge to edge, while row 0 stays empty.
  EXPECT_EQ(raster.Picture(0xFFFFFFFFu)[1], "######");
  EXPECT_EQ(raster.Picture(0xFFFFFFFFu)[0], "......");
}
