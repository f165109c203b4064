// Text through draw surfaces and the text drawer: where glyphs land, the per-pixel-alpha path,
// measuring and auto-size.
#include "Orchid/Core/Value.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/Font.h"
#include "Orchid/Graphics/FontManager.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/TextDrawer.h"
#include "TestBitmaps.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace {

using namespace Orchid::Graphics;
using GraphicsTest::RawPixel;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;

// The angle is in degrees, with 90 making the text run upwards.
CFont MakeFont(int height, float angle = 0.0f)
{
  CFont font;
  font.SetFaceName("Arial");
  font.SetHeight(height);
  font.SetAngle(angle);
  return font;
}

// Bounds of the pixels whose raw value differs from background; width 0 when none.
C2DRectangle Touched(IBitmap const& bitmap, std::uint32_t background)
{
  const C2DSize size = bitmap.GetSize();
  // The limits start inverted so that the first differing pixel sets all four. Right and bottom
  // are exclusive: a single pixel at (3, 5) gives left 3, right 4 and so width 1.
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      if (RawPixel(bitmap, x, y) != background) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x + 1);
        bottom = std::max(bottom, y + 1);
      }
  // With no differing pixel the limits are still inverted, and the early choice also avoids the
  // overflow of INT_MIN - INT_MAX.
  return right < left ? C2DRectangle() : C2DRectangle(left, top, right - left, bottom - top);
}

// Shared edges count as inside, so a rectangle is inside itself.
bool Inside(C2DRectangle const& inner, C2DRectangle const& outer)
{
  return inner.left >= outer.left && inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
         inner.top + inner.height <= outer.top + outer.height;
}

class SurfaceText : public ::testing::Test
{
protected:
  // The caller owns the surface and declares it after the bitmap, so it is destroyed first.
  // Transparent text leaves the pixels between the glyphs alone, and white text differs from a
  // zero background in each colour channel, which is what Touched relies on.
  std::unique_ptr<IDrawSurface> SurfaceOn(IBitmap& bitmap, CFont const& font)
  {
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface(nullptr));
    surface->SelectFont(font);
    surface->SetTransparentText(true);
    surface->SetTextColor(CRGBColor(255, 255, 255));
    return surface;
  }
};

TEST_F(SurfaceText, NullTextMeasuresNothing)
{
  CDIBBitmap bitmap(32, C2DSize(8, 8));
  CFont font = MakeFont(-12);
  auto surface = SurfaceOn(bitmap, font);
  EXPECT_EQ(surface->GetTextExtent(nullptr), C2DSize(0, 0));
  EXPECT_EQ(surface->GetTextExtentEx(nullptr, CTextOptions(), 100), C2DSize(0, 0));
  surface->DrawTextAt(nullptr, C2DPoint(0, 0));
  surface->DrawTextInRect(nullptr, C2DRectangle(0, 0, 8, 8), CTextOptions());
  // Nothing fills this bitmap, so the check also needs a new 32-bit bitmap to read as zero
  // throughout.
  EXPECT_EQ(Touched(bitmap, 0).width, 0);
}

TEST_F(SurfaceText, RotatedFontsMeasureTheTurnedBox)
{
  CDIBBitmap bitmap(24, C2DSize(8, 8));
  CFont flat = MakeFont(-12);
  CFont up = MakeFont(-12, 90.0f);
  auto surface = SurfaceOn(bitmap, flat);
  const C2DSize size = surface->GetTextExtent("Frequency");
  surface->SelectFont(up);
  // A quarter turn swaps width and height exactly, with no rounding.
  EXPECT_EQ(surface->GetTextExtent("Frequency"), C2DSize(size.height, size.width));
  // Rotated text is measured as one line whatever the options.
  EXPECT_EQ(surface->GetTextExtentEx("Frequency", CTextOptions(CTextOptions::kWordWrap, 0, 0), 5),
            C2DSize(size.height, size.width));
}

TEST_F(SurfaceText, WrappedTextOnA32BitTargetKeepsAlphaValid)
{
  CDIBBitmap bitmap(32, C2DSize(80, 60));
  // Touched compares with 0 below, so the bitmap has to start fully transparent.
  bitmap.Clear();
  CFont font = MakeFont(-14);
  auto surface = SurfaceOn(bitmap, font);
  const C2DRectangle rect(4, 4, 50, 50);
  surface->DrawTextInRect("low mid high", rect, CTextOptions(CTextOptions::kWordWrap, 0, 0));
  const C2DRectangle touched = Touched(bitmap, 0);
  ASSERT_GT(touched.width, 0);
  EXPECT_TRUE(Inside(touched, rect));
  // Two lines at least: the text does not fit in 50 pixels.
  EXPECT_GT(touched.height, surface->GetTextExtent("low").height);
  int opaque = 0;
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 80; ++x) {
      const std::uint32_t p = RawPixel(bitmap, x, y);
      const std::uint32_t a = p >> 24;
      // With premultiplied alpha no colour channel may exceed the alpha. GDI text output leaves
      // the alpha byte at zero, so a glyph pixel that was not merged would show white channels
      // above alpha 0 and fail here.
      EXPECT_GE(a, std::max({(p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF})) << x << "," << y;
      if (a == 255)
        ++opaque;
    }
  // The loop would also pass on faint pixels alone, so at least one pixel must be fully covered.
  EXPECT_GT(opaque, 0);
}

TEST_F(SurfaceText, TextAtNegativePositionsIsCutAndShiftedOnA32BitTarget)
{
  // The same text drawn 20 pixels left and 10 up of a small target, and fully inside a large
  // one: the small target shows the matching part of the large one.
  CDIBBitmap small(32, C2DSize(50, 30)), large(32, C2DSize(90, 50));
  small.Clear();
  large.Clear();
  CFont font = MakeFont(-24);
  auto onSmall = SurfaceOn(small, font);
  auto onLarge = SurfaceOn(large, font);
  // Both rectangles are 80 × 40 and differ only by (-20, -10), so pixel (0, 0) of the small target
  // must equal pixel (20, 10) of the large one.
  onSmall->DrawTextInRect("Wobble", C2DRectangle(-20, -10, 80, 40), CTextOptions(CTextOptions::kSingleLine, 0, 0));
  onLarge->DrawTextInRect("Wobble", C2DRectangle(0, 0, 80, 40), CTextOptions(CTextOptions::kSingleLine, 0, 0));
  int differing = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x)
      if (RawPixel(small, x, y) != RawPixel(large, x + 20, y + 10))
        ++differing;
  EXPECT_EQ(differing, 0);
  // Two blank bitmaps would also compare equal, so this makes sure something was drawn.
  EXPECT_GT(Touched(small, 0).width, 0);

  // The surface origin moves the area the same way.
  small.Clear();
  // The origin (-30, -15) plus the point (10, 5) gives (-20, -10) again. The large bitmap still
  // holds its first picture, so DrawTextAt must also match the single-line DrawTextInRect pixel
  // for pixel.
  onSmall->OffsetOrigin(Orchid::Core::C2DVector(-30, -15));
  onSmall->DrawTextAt("Wobble", C2DPoint(10, 5));
  differing = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 50; ++x)
      if (RawPixel(small, x, y) != RawPixel(large, x + 20, y + 10))
        ++differing;
  EXPECT_EQ(differing, 0);
}

TEST_F(SurfaceText, RotatedTextInARectangleStaysInside)
{
  CDIBBitmap bitmap(24, C2DSize(60, 120));
  GraphicsTest::FillRaw(bitmap, 0);
  CFont font = MakeFont(-14, 90.0f);
  auto surface = SurfaceOn(bitmap, font);
  const C2DRectangle rect(10, 10, 40, 100);
  surface->DrawTextInRect("Release", rect, CTextOptions());
  const C2DSize turned = surface->GetTextExtent("Release");
  const C2DRectangle touched = Touched(bitmap, 0);
  ASSERT_GT(touched.width, 0);
  // The measured box is widened by one pixel on each side, since glyph edges may reach slightly
  // past the measured extent.
  EXPECT_TRUE(Inside(touched, C2DRectangle(rect.left - 1, rect.top - 1, turned.width + 2, turned.height + 2)));
  // The text now runs along y, so its picture must be taller than wide.
  EXPECT_GT(touched.height, touched.width);
}

TEST(TextDrawer, AutoSizeFollowsTheTextAndTheWrapWidth)
{
  Orchid::Core::TValue<char const*> text("Gain Low Band");
  CTextDrawer drawer(text);
  CFont font = MakeFont(-12);
  drawer.SetFont(font);
  const C2DSize line = MeasureText("Gain Low Band", CTextOptions(CTextOptions::kSingleLine, 1, 1), 0, &font);
  // A new drawer sizes itself to the text, and its default options measure like a single line
  // centred both ways.
  EXPECT_EQ(drawer.GetSize(), line);
  EXPECT_GT(line.width, 0);

  // Counts the redraw requests, so that a text change can be shown to cause exactly one.
  struct Redraws : Orchid::Core::TIArgCommand<C2DRectangle const&>
  {
    void Execute(C2DRectangle const&) override { ++count; }
    int count = 0;
  } redraws;
  drawer.AddRedrawListener(&redraws);
  text.SetValue("Gain");
  EXPECT_EQ(redraws.count, 1);
  EXPECT_EQ(drawer.GetSize().width, MeasureText("Gain", CTextOptions(CTextOptions::kSingleLine, 1, 1), 0, &font).width);

  text.SetValue("low mid high");
  // Width is now fixed and height automatic: the width 40 set next is kept, while the height 0
  // gives way to the height of the wrapped text.
  drawer.SetAutoSize(false, true);
  drawer.SetSize(C2DSize(40, 0));
  drawer.SetTextOptions(CTextOptions(CTextOptions::kWordWrap, 0, 0));
  EXPECT_EQ(drawer.GetSize().width, 40);
  EXPECT_EQ(drawer.GetSize().height,
            MeasureText("low mid high", CTextOptions(CTextOptions::kWordWrap, 0, 0), 40, &font).height);
  // The text does not fit in 40 pixels, so it needs at least two lines.
  EXPECT_GE(drawer.GetSize().height, 2 * line.height);
  // The listener is declared after the drawer and dies before it, so it has to leave the list
  // first.
  drawer.GetRedrawEvents().RemoveListener(&redraws);
}

TEST(TextDrawer, TransparentBackgroundLeavesTheAreaBehind)
{
  Orchid::Core::TValue<char const*> text("Mix");
  CTextDrawer drawer(text);
  // With both directions fixed the drawer keeps its 40 × 20 area, which covers the entire bitmap.
  drawer.SetAutoSize(false, false);
  drawer.SetSize(C2DSize(40, 20));
  drawer.SetColor(CRGBColor(0, 0, 0));
  drawer.SetBackgroundColor(CRGBColor(0, 0, 255));
  for (bool transparent : {true, false}) {
    drawer.SetTransparent(transparent);
    EXPECT_EQ(drawer.IsTransparent(), transparent);
    // A new green bitmap for each pass keeps the result of one pass out of the next.
    CDIBBitmap bitmap(24, C2DSize(40, 20));
    GraphicsTest::FillRaw(bitmap, 0x00FF00);
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateSurface(nullptr));
    drawer.Draw(*surface, nullptr);
    // The raw 24-bit value is 0xRRGGBB, so the blue background reads 0x0000FF. The two opposite
    // corners show that the fill reaches both ends of the area.
    EXPECT_EQ(RawPixel(bitmap, 0, 0), transparent ? 0x00FF00u : 0x0000FFu);
    EXPECT_EQ(RawPixel(bitmap, 39, 19), transparent ? 0x00FF00u : 0x0000FFu);
  }
}

}  // namespace
