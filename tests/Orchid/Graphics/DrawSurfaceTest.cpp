/*
 * Exercises drawing surfaces by painting onto small in-memory bitmaps and comparing raw pixel
 * values, and checks simple regions by their bounds. A drawing test builds a Target, calls its
 * surface and reads the result back from the bitmap. The four-pixel source mixes alpha values, so
 * a plain copy and a blend leave different numbers behind. Clip, origin and saved states belong to
 * the surface, so the order of calls within a test matters.
 */
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/DrawSurface.h"
#include "Orchid/Graphics/Image.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include "TestBitmaps.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Orchid::Graphics;
using GraphicsTest::FillRaw;
using GraphicsTest::RawPixel;
using GraphicsTest::SetRawPixel;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;
using Orchid::Core::C2DVector;

namespace {

// The surface is created from the bitmap, so bitmap must stay declared first: it is then
// constructed before the surface and destroyed after it.
struct Target
{
  Target(int width, int height, int depth)
      : bitmap(depth, C2DSize(width, height)), surface(bitmap.CreateSurface(nullptr))
  {
  }
  std::uint32_t At(int x, int y) const { return RawPixel(bitmap, x, y); }
  CDIBBitmap bitmap;
  std::unique_ptr<IDrawSurface> surface;
};

// A 2 x 2 premultiplied source: opaque red, half-transparent green, transparent, opaque blue.
CImage* MakeSource()
{
  // The caller owns the returned image; the tests put it in a unique_ptr at once.
  CImage* image = new CImage(CreateDIB(C2DSize(2, 2), 32));
  CBitmapAdapter pixels(image->GetHandle());
  SetRawPixel(pixels, 0, 0, 0xFFFF0000u);
  SetRawPixel(pixels, 1, 0, 0x80008000u);
  SetRawPixel(pixels, 0, 1, 0x00000000u);
  SetRawPixel(pixels, 1, 1, 0xFF0000FFu);
  // The image goes on using the handle, so the adapter has to let go of it before going out of
  // scope.
  pixels.Detach();
  return image;
}

}  // namespace

TEST(DrawSurface, ClipRectFollowsIntersections)
{
  Target t(20, 20, 24);
  EXPECT_EQ(t.surface->GetClipRect(), C2DRectangle(0, 0, 20, 20));
  t.surface->IntersectClip(C2DRectangle(2, 3, 10, 5));
  EXPECT_EQ(t.surface->GetClipRect(), C2DRectangle(2, 3, 10, 5));
  // The clip stays where it is on the device but is reported relative to the origin, so (2, 3) now
  // reads as (0, 0).
  t.surface->OffsetOrigin(C2DVector(2, 3));
  EXPECT_EQ(t.surface->GetOrigin(), C2DPoint(2, 3));
  EXPECT_EQ(t.surface->GetClipRect(), C2DRectangle(0, 0, 10, 5));
  // A rectangle of no width at the clip's right edge leaves an empty clip; the test relies on the
  // width alone, not on where the empty rectangle lies.
  t.surface->IntersectClip(C2DRectangle(10, 10, 0, 5));
  EXPECT_EQ(t.surface->GetClipRect().width, 0);
}

TEST(DrawSurface, SaveStateRestoresOriginAndClip)
{
  Target t(10, 10, 32);
  t.surface->SaveState();
  t.surface->OffsetOrigin(C2DVector(4, 4));
  t.surface->IntersectClip(C2DRectangle(0, 0, 2, 2));
  // Saved states nest: this one holds origin (4, 4), the first one (0, 0) and the full clip, and
  // they come back in reverse order.
  t.surface->SaveState();
  t.surface->OffsetOrigin(C2DVector(1, 1));
  t.surface->RestoreState();
  EXPECT_EQ(t.surface->GetOrigin(), C2DPoint(4, 4));
  t.surface->RestoreState();
  EXPECT_EQ(t.surface->GetOrigin(), C2DPoint(0, 0));
  EXPECT_EQ(t.surface->GetClipRect(), C2DRectangle(0, 0, 10, 10));
  t.surface->RestoreState();  // unbalanced: nothing to restore
  EXPECT_EQ(t.surface->GetOrigin(), C2DPoint(0, 0));
}

TEST(DrawSurface, FillColourFillsAndBecomesTheBackground)
{
  Target t(4, 4, 24);
  t.surface->FillRect(C2DRectangle(0, 0, 4, 4));  // no brush yet: nothing
  EXPECT_EQ(t.At(0, 0), 0u);
  t.surface->SetFillColor(CRGBColor(10, 20, 30));
  t.surface->SetFillColor(CRGBColor(1, 2, 3));
  // Covers columns and rows 1 to 2, so (3, 3) keeps its zero. Of the two colours set in a row, the
  // later one fills.
  t.surface->FillRect(C2DRectangle(1, 1, 2, 2));
  EXPECT_EQ(t.At(1, 1), 0x010203u);
  EXPECT_EQ(t.At(2, 2), 0x010203u);
  EXPECT_EQ(t.At(3, 3), 0u);
  EXPECT_EQ(::GetBkColor(t.surface->GetDC()), RGB(1, 2, 3));
  // The same colour again is the background again; other colours fill as they come.
  ::SetBkColor(t.surface->GetDC(), RGB(9, 9, 9));
  // The background was changed directly on the device context, so the surface must write it again
  // even though its fill colour is unchanged.
  t.surface->SetFillColor(CRGBColor(1, 2, 3));
  EXPECT_EQ(::GetBkColor(t.surface->GetDC()), RGB(1, 2, 3));
  t.surface->SetFillColor(CRGBColor(40, 50, 60));
  t.surface->FillRect(C2DRectangle(0, 0, 1, 1));
  // 40, 50, 60 are 0x28, 0x32, 0x3C.
  EXPECT_EQ(t.At(0, 0), 0x28323Cu);
  t.surface->SetFillColor(CRGBColor(1, 2, 3));
  t.surface->FillRect(C2DRectangle(3, 0, 1, 1));
  EXPECT_EQ(t.At(3, 0), 0x010203u);
  EXPECT_EQ(t.At(0, 0), 0x28323Cu);
  t.surface->SetTransparentText(true);
  EXPECT_EQ(::GetBkMode(t.surface->GetDC()), TRANSPARENT);
}

TEST(DrawSurface, BlitsCopyImagesBitmapsAndSurfaces)
{
  std::unique_ptr<CImage> source(MakeSource());
  Target t(4, 4, 32);
  // Source (0, 0) lands on (1, 1), so (1, 0) lands on (2, 1) and (0, 1) on (1, 2). The green
  // arrives with alpha 0x80 intact because this is a copy.
  t.surface->DrawBitmapPart(*source, C2DPoint(1, 1));
  EXPECT_EQ(t.At(1, 1), 0xFFFF0000u);
  EXPECT_EQ(t.At(2, 1), 0x80008000u);
  EXPECT_EQ(t.At(1, 2), 0u);
  // The source point comes before the destination point: blue from (1, 1) goes to (0, 0).
  t.surface->DrawBitmap(*source, C2DPoint(1, 1), C2DPoint(0, 0), C2DSize(1, 1));
  EXPECT_EQ(t.At(0, 0), 0xFF0000FFu);
  Target copy(4, 4, 32);
  copy.surface->BlitSurface(*t.surface, C2DPoint(1, 1), C2DPoint(0, 0), C2DSize(2, 1));
  EXPECT_EQ(copy.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(copy.At(1, 0), 0x80008000u);
  CBitmapAdapter bitmap(source->GetHandle());
  copy.surface->BlitBitmap(bitmap, C2DPoint(0, 0), C2DPoint(3, 3), C2DSize(1, 1));
  EXPECT_EQ(copy.At(3, 3), 0xFFFF0000u);
  // The handle still belongs to source, which is destroyed later.
  bitmap.Detach();
}

TEST(DrawSurface, AlphaBlendUsesPerPixelAlphaOnlyFor32BitSources)
{
  std::unique_ptr<CImage> source(MakeSource());
  Target t(2, 2, 32);
  // An opaque white backdrop makes blending visible and leaves a transparent source pixel nothing
  // to change.
  FillRaw(t.bitmap, 0xFFFFFFFFu);
  t.surface->AlphaBlendBitmapPart(*source, C2DPoint(0, 0), 255);
  EXPECT_EQ(t.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(t.At(1, 0), 0xFF7FFF7Fu);  // 0x80 green over white: 255 x 127 / 255 added
  EXPECT_EQ(t.At(0, 1), 0xFFFFFFFFu);

  CImage opaque(CreateDIB(C2DSize(1, 1), 24));
  // 24-bit pixels are stored blue, green, red, so byte 2 is the red one.
  static_cast<std::uint8_t*>(GetBitmapBits(opaque.GetHandle()))[2] = 0xFF;  // red
  Target u(1, 1, 24);
  FillRaw(u.bitmap, 0x0000FFu);
  // Without per-pixel alpha the constant 128 alone sets the weights: red 255 x 128 / 255 = 0x80,
  // and the blue below keeps 255 x 127 / 255 = 0x7F.
  u.surface->AlphaBlendBitmap(opaque, C2DPoint(0, 0), C2DPoint(0, 0), C2DSize(1, 1), 128);
  EXPECT_EQ(u.At(0, 0), 0x80007Fu);
  CBitmapAdapter bitmap(source->GetHandle());
  Target v(2, 2, 32);
  v.surface->AlphaBlendBitmapAt(bitmap, C2DPoint(1, 0), C2DPoint(0, 0), C2DSize(1, 1), 128);
  // Over a zero target the premultiplied green is simply scaled: 128 x 128 / 255 is about 64, or
  // 0x40, for alpha and green alike.
  EXPECT_EQ(v.At(0, 0), 0x40004000u);
  bitmap.Detach();
}

TEST(DrawSurface, StretchOntoA24BitTargetAveragesTheSource)
{
  std::unique_ptr<CImage> source(MakeSource());
  Target t(1, 1, 24);
  // Red is 255 / 4, about 64 (0x40), and blue the same; green is 128 / 4 = 32 (0x20).
  t.surface->StretchBitmapPart(*source, C2DRectangle(0, 0, 1, 1));
  // Average of red, green 0x80, black and blue; alpha is dropped.
  EXPECT_EQ(t.At(0, 0), 0x402040u);
  // However the average is made, the device context must end in GDI's default stretch mode.
  EXPECT_EQ(::GetStretchBltMode(t.surface->GetDC()), BLACKONWHITE);
}

TEST(DrawSurface, StretchOverTheWholeTargetReplacesItsPixels)
{
  std::unique_ptr<CImage> source(MakeSource());
  Target t(4, 4, 32);
  FillRaw(t.bitmap, 0xFFFFFFFFu);
  // Doubling turns each source pixel into a 2 x 2 block, so (1, 0) is still red and (3, 0) is
  // green. Blending that green over white would give 0xFF7FFF7F instead.
  t.surface->StretchBitmapOpaque(*source, C2DRectangle(0, 0, 2, 2), C2DRectangle(0, 0, 4, 4));
  EXPECT_EQ(t.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(t.At(3, 0), 0x80008000u);
  EXPECT_EQ(t.At(0, 3), 0u);  // transparent source: target cleared, not blended
  EXPECT_EQ(t.At(3, 3), 0xFF0000FFu);
  EXPECT_EQ(t.At(1, 0), 0xFFFF0000u);
}

TEST(DrawSurface, StretchIntoPartOfTheTargetReplacesOnlyThatPart)
{
  std::unique_ptr<CImage> source(MakeSource());
  Target t(6, 6, 32);
  FillRaw(t.bitmap, 0xFFFFFFFFu);
  // Covers columns and rows 1 to 4, leaving a white border at 0 and 5. (1, 4) comes from the
  // transparent source pixel and is still overwritten with zero.
  t.surface->StretchBitmapPart(*source, C2DRectangle(1, 1, 4, 4));
  EXPECT_EQ(t.At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(t.At(5, 5), 0xFFFFFFFFu);
  EXPECT_EQ(t.At(1, 1), 0xFFFF0000u);
  EXPECT_EQ(t.At(1, 4), 0u);
  EXPECT_EQ(t.At(4, 4), 0xFF0000FFu);
}

TEST(DrawSurface, StretchOverTheWholeTargetHonoursClipAndOrigin)
{
  std::unique_ptr<CImage> source(MakeSource());
  // A clip region: the pixels outside it keep their colour.
  Target clipped(4, 4, 32);
  FillRaw(clipped.bitmap, 0xFFFFFFFFu);
  // The destination covers the whole target, so the clip is all that protects columns 2 and 3.
  // Replacing the bitmap's pixels wholesale would lose them.
  clipped.surface->IntersectClip(C2DRectangle(0, 0, 2, 4));
  clipped.surface->StretchBitmapOpaque(*source, C2DRectangle(0, 0, 2, 2), C2DRectangle(0, 0, 4, 4));
  EXPECT_EQ(clipped.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(clipped.At(3, 0), 0xFFFFFFFFu);
  EXPECT_EQ(clipped.At(3, 3), 0xFFFFFFFFu);
  // A moved origin: the destination lands where the origin puts it.
  Target moved(4, 4, 32);
  FillRaw(moved.bitmap, 0xFFFFFFFFu);
  // Destination column 0 becomes device column 2, so the source's left half fills columns 2 and 3
  // and its right half falls off the target.
  moved.surface->OffsetOrigin(C2DVector(2, 0));
  moved.surface->StretchBitmapOpaque(*source, C2DRectangle(0, 0, 2, 2), C2DRectangle(0, 0, 4, 4));
  EXPECT_EQ(moved.At(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(moved.At(1, 3), 0xFFFFFFFFu);
  EXPECT_EQ(moved.At(2, 0), 0xFFFF0000u);
  EXPECT_EQ(moved.At(2, 3), 0u);
}

TEST(DrawSurface, SurfaceWithoutDeviceContextDrawsNothing)
{
  std::unique_ptr<CImage> source(MakeSource());
  // The drawing calls have no result to compare: they have to return normally without a device
  // context.
  CDrawSurface surface(nullptr);
  surface.DrawBitmapPart(*source, C2DPoint(0, 0));
  surface.AlphaBlendBitmapPart(*source, C2DPoint(0, 0), 255);
  surface.StretchBitmapPart(*source, C2DRectangle(0, 0, 4, 4));
  surface.DrawLine(C2DPoint(0, 0), C2DPoint(3, 3));
  surface.DrawLineAA(C2DFloatPoint(0, 0), C2DFloatPoint(3, 3));
  surface.SetTextColor(CRGBColor(1, 1, 1));
  EXPECT_EQ(surface.GetDC(), nullptr);
  EXPECT_EQ(surface.GetTargetBitmap(), nullptr);
  EXPECT_EQ(surface.GetTextExtent(nullptr), C2DSize(0, 0));
}

TEST(Simple2DRegion, BoundsIntersectionsAndOffsets)
{
  CSimple2DRegion region(C2DRectangle(10, 10, 20, 10));
  EXPECT_EQ(region.GetBounds(), C2DRectangle(10, 10, 20, 10));
  EXPECT_FALSE(region.IsEmpty());
  // Rectangles that do not meet give all zeros, with no leftover position.
  EXPECT_EQ(region.GetIntersectionBounds(C2DRectangle(0, 0, 5, 5)), C2DRectangle(0, 0, 0, 0));
  // Columns 25 to 75 meet 10 to 30 in 25 to 30, and rows 0 to 15 meet 10 to 20 in 10 to 15. The
  // region itself stays as it was.
  EXPECT_EQ(region.GetIntersectionBounds(C2DRectangle(25, 0, 50, 15)), C2DRectangle(25, 10, 5, 5));
  EXPECT_EQ(region.GetBounds(), C2DRectangle(10, 10, 20, 10));
  // The clone has its own region: cutting the original leaves it whole, and it can be moved
  // separately.
  std::unique_ptr<ISimple2DRegion> copy(region.Clone());
  region.IntersectRect(C2DRectangle(15, 0, 5, 100));
  EXPECT_EQ(region.GetBounds(), C2DRectangle(15, 10, 5, 10));
  EXPECT_EQ(copy->GetBounds(), C2DRectangle(10, 10, 20, 10));
  copy->Offset(C2DVector(-10, 5));
  EXPECT_EQ(copy->GetBounds(), C2DRectangle(0, 15, 20, 10));
  region.IntersectRect(C2DRectangle(0, 0, 1, 1));
  EXPECT_TRUE(region.IsEmpty());
  EXPECT_TRUE(IsRegionEmpty(region.GetHandle()));
  EXPECT_TRUE(IsRegionEmpty(nullptr));
  // GetHandle is reached through the concrete class, so the cast relies on Clone returning a
  // CSimple2DRegion.
  EXPECT_FALSE(IsRegionEmpty(static_cast<CSimple2DRegion&>(*copy).GetHandle()));
}
