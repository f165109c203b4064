// Graphics objects, image catalogs and the drawers built on them, on small synthetic images
// whose pixels name their own position.
#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/Bitmap.h"
#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Image.h"
#include "Orchid/Graphics/ImageDrawers.h"
#include "Orchid/Graphics/ImageTransformations.h"
#include "Orchid/Graphics/PixelAccess.h"
#include "Orchid/Graphics/Simple2DRegion.h"
#include "TestBitmaps.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using namespace Orchid::Graphics;
using GraphicsTest::RawPixel;
using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;
using Orchid::Core::C2DSize;

// An opaque 32-bit image whose pixel (x, y) is made by value.
std::unique_ptr<ISharedImage> MakeImage(C2DSize size, std::function<std::uint32_t(int, int)> value)
{
  CDIBBitmap bitmap(32, size);
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      GraphicsTest::SetRawPixel(bitmap, x, y, value(x, y));
  // The caller owns the image and holds its first reference; the reference counts checked below
  // start from that 1.
  return std::unique_ptr<ISharedImage>(dynamic_cast<ISharedImage*>(bitmap.CreateImage()));
}

// Packs x into the low byte and y above it, so (2, 1) is 0xFF000102. Positions stay distinct while
// x is below 256 and y below 65536, which the 2048-row strip needs.
std::uint32_t Position(int x, int y) { return 0xFF000000u | std::uint32_t(y) << 8 | std::uint32_t(x); }

// Counts redraw requests and ignores which rectangle they name.
struct Redraws : Orchid::Core::TIArgCommand<C2DRectangle const&>
{
  void Execute(C2DRectangle const&) override { ++count; }
  int count = 0;
};

struct Target
{
  // Clearing the bitmap makes untouched pixels read as zero, which the tests rely on. The bitmap
  // is declared first because the surface draws into it.
  explicit Target(C2DSize size) : bitmap(32, size), surface(bitmap.CreateSurface(nullptr)) { bitmap.Clear(); }
  std::uint32_t At(int x, int y) const { return RawPixel(bitmap, x, y); }
  CDIBBitmap bitmap;
  std::unique_ptr<IDrawSurface> surface;
};

TEST(Graphics2D, SizesHitsAndOutlines)
{
  C2DEmptyGraphics empty;
  int sizeChanges = 0;
  struct Counter : Orchid::Core::ICommand
  {
    explicit Counter(int& n) : n(n) {}
    void Execute() override { ++n; }
    int& n;
  } counter(sizeChanges);
  empty.GetSizeChangedEvents().AddListener(&counter);
  // A negative side is stored as 0.
  empty.SetSize(C2DSize(-5, 10));
  EXPECT_EQ(empty.GetSize(), C2DSize(0, 10));
  empty.SetSize(C2DSize(-5, 10));  // compared with the stored (0, 10): a change again
  EXPECT_EQ(sizeChanges, 2);
  empty.SetSize(C2DSize(10, 10));
  // The hit area runs from 0 up to but not including the size, so 9 is inside and 10 is out.
  EXPECT_TRUE(empty.HitTest(C2DPoint(9, 9)));
  EXPECT_FALSE(empty.HitTest(C2DPoint(10, 9)));
  EXPECT_FALSE(C2DEmptyGraphics(true, false).HitTest(C2DPoint(0, 0)));
  empty.GetSizeChangedEvents().RemoveListener(&counter);

  C2DRectangleGraphics outline;
  outline.SetColor(CRGBColor(255, 0, 0));
  Target target(C2DSize(8, 8));
  outline.Draw(*target.surface, nullptr);
  EXPECT_EQ(GraphicsTest::RawPixel(target.bitmap, 0, 0), 0u);  // 0 x 0 draws nothing
  outline.SetSize(C2DSize(3, 5));
  outline.Draw(*target.surface, nullptr);
  // The mask drops the alpha byte, so the check is about colour alone.
  EXPECT_EQ(target.At(0, 0) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(target.At(1, 1), 0u);  // an outline: the inside stays

  CColorDrawer fill(CRGBColor(0, 0, 255), true);
  fill.SetSize(C2DSize(4, 4));
  Redraws redraws;
  fill.AddRedrawListener(&redraws);
  fill.SetColor(CRGBColor(0, 0, 255));
  // The first call repeated the current colour and asked for nothing; this real change accounts
  // for the one redraw.
  fill.SetColor(CRGBColor(0, 255, 0));
  EXPECT_EQ(redraws.count, 1);
  // The region limits the fill to columns and rows 1 to 2. (3, 3) lies inside the 4 x 4 drawer, so
  // the region is what keeps it from turning green.
  CSimple2DRegion region(C2DRectangle(1, 1, 2, 2));
  fill.Draw(*target.surface, &region);
  EXPECT_EQ(target.At(1, 1) & 0xFFFFFF, 0x00FF00u);
  EXPECT_NE(target.At(3, 3) & 0xFFFFFF, 0x00FF00u);
  fill.GetRedrawEvents().RemoveListener(&redraws);
}

TEST(ImageCatalog, ElementsCutTheirSourceAndTestHits)
{
  auto image = MakeImage(C2DSize(4, 3), Position);
  CImageCatalog catalog(2);
  catalog.SetNormalImage(0, image.get(), nullptr);
  catalog.SetNormalImage(5, image.get(), nullptr);  // outside: nothing
  // One reference is the test's and one belongs to slot 0; the ignored index took none.
  EXPECT_EQ(image->GetReferenceCount(), 2);
  EXPECT_EQ(catalog.GetImageSize(0), C2DSize(4, 3));
  // A slot without an image has no size and counts as transparent.
  EXPECT_EQ(catalog.GetImageSize(1), C2DSize(0, 0));
  EXPECT_TRUE(catalog.IsTransparent(1));
  EXPECT_FALSE(catalog.IsTransparent(0));
  EXPECT_TRUE(catalog.HitTestElement(0, C2DPoint(3, 2), C2DPoint(0, 0)));
  EXPECT_FALSE(catalog.HitTestElement(0, C2DPoint(3, 3), C2DPoint(0, 0)));
  // The last argument is where the element stands: (13, 12) less (10, 10) is (3, 2), the image's
  // last pixel.
  EXPECT_TRUE(catalog.HitTestElement(0, C2DPoint(13, 12), C2DPoint(10, 10)));

  Target target(C2DSize(6, 6));
  // The requested part is larger than the image, so it is cut to columns 2 to 3 and rows 1 to 2,
  // which land on (1, 1) to (2, 2).
  catalog.DrawElementPart(0, *target.surface, C2DRectangle(2, 1, 10, 10), C2DPoint(1, 1));
  EXPECT_EQ(target.At(1, 1), Position(2, 1));
  EXPECT_EQ(target.At(2, 2), Position(3, 2));
  EXPECT_EQ(target.At(3, 1), 0u);  // cut at the image's right edge

  catalog.SetCount(1);
  EXPECT_EQ(catalog.GetCount(), 1);
  // Dropping the last slot gives back the catalog's reference and leaves the test's own.
  catalog.SetCount(0);
  EXPECT_EQ(image->GetReferenceCount(), 1);
}

TEST(ImageCatalog, MaskPixelsHitFromGrey51)
{
  auto image = MakeImage(C2DSize(3, 1), Position);
  CDIBBitmap mask(24, C2DSize(3, 1));
  // Mask pixels are weighed as (red + 2 x green + blue) / 4, so a grey keeps its value: 51 is the
  // lowest that hits and 50 misses.
  GraphicsTest::SetRawPixel(mask, 0, 0, 0x333333);  // grey 51
  GraphicsTest::SetRawPixel(mask, 1, 0, 0x323232);  // grey 50
  GraphicsTest::SetRawPixel(mask, 2, 0, 0x00FF00);  // green 255: (0 + 510 + 0) / 4 = 127
  CImageCatalog catalog(1);
  catalog.SetAlphaImage(0, image.get(), &mask);
  EXPECT_TRUE(catalog.HitTestElement(0, C2DPoint(0, 0), C2DPoint(0, 0)));
  EXPECT_FALSE(catalog.HitTestElement(0, C2DPoint(1, 0), C2DPoint(0, 0)));
  EXPECT_TRUE(catalog.HitTestElement(0, C2DPoint(2, 0), C2DPoint(0, 0)));
  EXPECT_FALSE(catalog.HitTestElement(0, C2DPoint(3, 0), C2DPoint(0, 0)));
}

TEST(FilmStrip, FrameOffsetsAlongTheStrip)
{
  auto strip = MakeImage(C2DSize(32, 2048), Position);
  CMultiFilmStripDrawer drawer;
  drawer.GetCatalog().SetCount(1);
  drawer.GetCatalog().SetNormalImage(0, strip.get(), nullptr);
  drawer.SetFrameCount(64);
  // The size depends on the frame count, so this comes after both image and count are set: 2048 /
  // 64 gives frames 32 high.
  drawer.UpdateSize();
  EXPECT_EQ(drawer.GetSize(), C2DSize(32, 32));
  drawer.SetFrameIndex(10);
  Target target(C2DSize(32, 32));
  drawer.Draw(*target.surface, nullptr);
  // Frame 10 starts at row 10 x 32 = 320 and ends at row 351.
  EXPECT_EQ(target.At(0, 0), Position(0, 320));
  EXPECT_EQ(target.At(31, 31), Position(31, 351));
  EXPECT_TRUE(drawer.HitTest(C2DPoint(31, 31)));

  drawer.SetFrameIndex(63);
  EXPECT_EQ(drawer.GetFrameOffset(), 2016);

  auto hundred = MakeImage(C2DSize(2, 100), Position);
  CMultiFilmStripDrawer short_;
  short_.GetCatalog().SetCount(1);
  short_.GetCatalog().SetNormalImage(0, hundred.get(), nullptr);
  struct Case
  {
    int count, frame, offset;
  } const cases[] = {{3, 1, 33}, {3, 2, 66}, {0, 1, 100}, {-4, 0, 0}};
  // 100 rows do not divide evenly by 3, and the offsets round down to 33 and 66. The frame index
  // is not held to the count: with a count of 0, taken as 1, frame 1 starts at 100, just past the
  // strip.
  for (const Case& c : cases) {
    short_.SetFrameCount(c.count);  // below 1 counts as 1
    short_.SetFrameIndex(c.frame);
    EXPECT_EQ(short_.GetFrameOffset(), c.offset) << c.count << "/" << c.frame;
  }
  // Uses the state left by the last case: a count of -4 held as 1, so the single frame is the
  // whole strip.
  short_.UpdateSize();
  EXPECT_EQ(short_.GetSize(), C2DSize(2, 100));
  EXPECT_EQ(short_.GetFrameCount(), 1);

  // Horizontal strips move along x.
  drawer.SetVertical(false);
  drawer.SetFrameCount(4);
  drawer.SetFrameIndex(1);
  // Four frames across a width of 32 are 8 apart.
  EXPECT_EQ(drawer.GetFrameOffset(), 8);
}

TEST(FilmStrip, ChangingToTheSameImageAsksNoRedraw)
{
  auto a = MakeImage(C2DSize(2, 2), Position);
  auto b = MakeImage(C2DSize(2, 2), Position);
  CMultiFilmStripDrawer drawer;
  drawer.GetCatalog().SetCount(3);
  // Slots 0 and 1 share one image object, so moving between them changes nothing on screen. Slot 2
  // has equal pixels in a different object and does ask for a redraw: images are compared by
  // identity, not by content.
  drawer.GetCatalog().SetAlphaImage(0, a.get(), nullptr);
  drawer.GetCatalog().SetAlphaImage(1, a.get(), nullptr);
  drawer.GetCatalog().SetAlphaImage(2, b.get(), nullptr);
  Redraws redraws;
  // Added after the catalog is filled, so the count covers index changes alone.
  drawer.AddRedrawListener(&redraws);
  drawer.SetImageIndex(1);
  EXPECT_EQ(redraws.count, 0);
  drawer.SetImageIndex(2);
  EXPECT_EQ(redraws.count, 1);
  drawer.GetRedrawEvents().RemoveListener(&redraws);
}

TEST(ImageGraphics, TilingIsAnchoredAtTheOrigin)
{
  auto tile = MakeImage(C2DSize(10, 10), Position);
  CImageGraphics graphics;
  graphics.SetNormalImage(tile.get(), nullptr);
  graphics.SetMode(CImageGraphics::kTiled);
  graphics.SetSize(C2DSize(40, 20));
  Target target(C2DSize(40, 20));
  // The region starts in the middle of a tile on purpose. Each pixel must show tile position (x
  // mod 10, y mod 10), so (15, 5) shows (5, 5); tiling from the region's corner would show (0, 0)
  // there.
  CSimple2DRegion region(C2DRectangle(15, 5, 20, 10));
  graphics.Draw(*target.surface, &region);
  EXPECT_EQ(target.At(15, 5), Position(5, 5));
  EXPECT_EQ(target.At(19, 9), Position(9, 9));
  EXPECT_EQ(target.At(20, 5), Position(0, 5));
  EXPECT_EQ(target.At(15, 10), Position(5, 0));
  EXPECT_EQ(target.At(34, 14), Position(4, 4));
  EXPECT_EQ(target.At(14, 5), 0u);
  EXPECT_EQ(target.At(35, 14), 0u);
  // Hits go by the graphic's 40 x 20 size; the region used for the last draw plays no part.
  EXPECT_TRUE(graphics.HitTest(C2DPoint(37, 13)));
}

TEST(ImageGraphics, StretchedCacheFollowsSizeAndImage)
{
  // Single-colour images keep their exact value under whatever stretching is used, so the checks
  // can compare for equality.
  auto red = MakeImage(C2DSize(2, 2), [](int, int) { return 0xFFFF0000u; });
  auto blue = MakeImage(C2DSize(3, 3), [](int, int) { return 0xFF0000FFu; });
  CImageGraphics graphics;
  graphics.SetNormalImage(red.get(), nullptr);
  graphics.SetMode(CImageGraphics::kStretched);
  graphics.SetSize(C2DSize(6, 4));
  Target target(C2DSize(8, 8));
  graphics.Draw(*target.surface, nullptr);
  EXPECT_EQ(target.At(0, 0), 0xFFFF0000u);
  EXPECT_EQ(target.At(5, 3), 0xFFFF0000u);
  EXPECT_EQ(target.At(6, 3), 0u);
  // Image and size both change after a draw, so a stretched picture kept from before must be made
  // again. (7, 7) lies outside the old 6 x 4 area.
  graphics.SetNormalImage(blue.get(), nullptr);
  graphics.SetSize(C2DSize(8, 8));
  graphics.Draw(*target.surface, nullptr);
  EXPECT_EQ(target.At(7, 7), 0xFF0000FFu);
  // In stretched mode this point hits although it lies well outside the 8 x 8 size.
  EXPECT_TRUE(graphics.HitTest(C2DPoint(100, 100)));
  graphics.FitToImage();
  EXPECT_EQ(graphics.GetSize(), C2DSize(3, 3));
}

TEST(MultiImage, SizeIsTheLargestOfEachSide)
{
  auto wide = MakeImage(C2DSize(10, 2), Position);
  auto tall = MakeImage(C2DSize(3, 7), Position);
  CMultiImageDrawer drawer;
  drawer.GetCatalog().SetCount(2);
  drawer.GetCatalog().SetNormalImage(0, wide.get(), nullptr);
  drawer.GetCatalog().SetNormalImage(1, tall.get(), nullptr);
  drawer.UpdateSize();
  // The width comes from one image and the height from the other, so every image fits although
  // none has this size.
  EXPECT_EQ(drawer.GetSize(), C2DSize(10, 7));
  // Hits are tested against the current 3 x 7 image, so (3, 6) misses even though the drawer is 10
  // wide.
  drawer.SetIndex(1);
  EXPECT_TRUE(drawer.HitTest(C2DPoint(2, 6)));
  EXPECT_FALSE(drawer.HitTest(C2DPoint(3, 6)));
  EXPECT_FALSE(drawer.IsTransparent());
  // An index past the last slot has nothing to show, and the drawer reports itself transparent.
  drawer.SetIndex(5);
  EXPECT_TRUE(drawer.IsTransparent());
}

TEST(ImageTransformations, AlphaMaskAndMaskedComposition)
{
  CDIBBitmap translucent(32, C2DSize(3, 1));
  GraphicsTest::SetRawPixel(translucent, 0, 0, 0x00000000u);
  // Alpha 127 and 128 sit on either side of the mask's threshold: 127 reads back black and 128
  // white.
  GraphicsTest::SetRawPixel(translucent, 1, 0, 0x7F7F7F7Fu);
  GraphicsTest::SetRawPixel(translucent, 2, 0, 0x80808080u);
  std::unique_ptr<IImage> image(translucent.CreateImage());
  std::unique_ptr<ISharedBitmap> mask(CreateAlphaMask(*image));
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->GetBitsPerPixel(), 1);
  std::unique_ptr<IRGBPixelAccess> pixels(mask->CreatePixelAccess());
  EXPECT_EQ(pixels->GetPixel(C2DPoint(0, 0)).red, 0);
  EXPECT_EQ(pixels->GetPixel(C2DPoint(1, 0)).red, 0);
  EXPECT_EQ(pixels->GetPixel(C2DPoint(2, 0)).red, 255);

  // The base is red 200, green 100, blue 50, and the second image supplies the alpha through its
  // grey value.
  auto base = MakeImage(C2DSize(2, 1), [](int, int) { return 0xFFC86432u; });
  auto greys = MakeImage(C2DSize(2, 1), [](int x, int) { return x == 0 ? 0xFF808080u : 0xFF00FF00u; });
  std::unique_ptr<ISharedImage> composed(ComposeMaskedImage(*base, *greys));
  ASSERT_NE(composed, nullptr);
  const std::uint32_t* memory = static_cast<const std::uint32_t*>(GetBitmapBits(composed->GetHandle()));
  // Products are rounded down: 200 x 128 / 255 is 100 (0x64), 100 gives 50 (0x32) and 50 gives 25
  // (0x19). With alpha 127, red is 99.6 and becomes 99 (0x63).
  EXPECT_EQ(memory[0], 0x80643219u);  // alpha 128, colours × 128 / 255
  EXPECT_EQ(memory[1], 0x7F633118u);  // green 255 weighs (0 + 510 + 0) / 4 = 127
}

}  // namespace
