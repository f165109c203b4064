// PNG and bitmap files into 32-bit premultiplied DIBs, damaged files, and the resource cache.
#include "ImageFixtures.h"
#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/GraphicResourcesManager.h"
#include "Orchid/Graphics/IBitmap.h"
#include "Orchid/Graphics/IImage.h"
#include "Orchid/Graphics/ImageLoading.h"
#include "Orchid/Graphics/PixelAccess.h"

#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <memory>

namespace {

using namespace Orchid::Graphics;
using GraphicsTest::PngPicture;

// Raw 0xAARRGGBB of a bottom-up 32-bit DIB, y downwards.
std::uint32_t PixelOf(HBITMAP bitmap, int x, int y)
{
  // Rows have no padding, since four bytes a pixel keep every row a multiple of four, so row y
  // starts (height - 1 - y) * width pixels into the memory. In an image 1 wide and 2 high, y = 0
  // reads byte offset 4. x and y must lie inside the image.
  const Orchid::Core::C2DSize size = GetBitmapSize(bitmap);
  std::uint32_t value = 0;
  std::memcpy(&value,
              static_cast<std::uint8_t*>(GetBitmapBits(bitmap)) +
                  (std::size_t(size.height - 1 - y) * size.width + std::size_t(x)) * 4,
              4);
  return value;
}

// Each test runs on a fixture object of its own and so in a folder of its own, which goes when the
// test ends. Tests can reuse file names without seeing each other's files.
class ImageFiles : public ::testing::Test
{
protected:
  std::string WritePng(std::string const& name, PngPicture const& picture)
  {
    const std::string path = folder.Path(name);
    // EXPECT and not ASSERT, because a fatal assertion can only return from a void function. The
    // path is returned even when writing failed.
    EXPECT_TRUE(GraphicsTest::WriteTestPng(path, picture));
    return path;
  }
  // Two equal pixels in PngPicture's default 8-bit RGB. Calling again with the same name and
  // another red replaces the picture on disk, which lets the cache test tell a fresh read from a
  // kept image.
  std::string RedPng(std::string const& name, std::uint8_t red = 255)
  {
    PngPicture picture;
    picture.width = 2;
    picture.height = 1;
    picture.pixels = {red, 0, 0, red, 0, 0};
    return WritePng(name, picture);
  }

  GraphicsTest::CTempFolder folder;
};

TEST_F(ImageFiles, PngColourTypesArriveAsPremultipliedArgb)
{
  struct Case
  {
    const char* what;
    PngPicture picture;
    bool hasAlpha;
    std::uint32_t first;
    std::uint32_t last;
  };
  PngPicture rgb;
  rgb.width = 2;
  rgb.pixels = {10, 20, 30, 200, 100, 50};
  PngPicture rgba;
  rgba.width = 2;
  rgba.colourType = PNG_COLOR_TYPE_RGBA;
  // The PNG stores colours that are not premultiplied. At alpha 254 the second pixel becomes 200 *
  // 254 / 255 = 199.2, then 99.6 and 49.8, cut to 199, 99 and 49, which is the 0xFEC76331 expected
  // below. Rounding to nearest would give 100 and 50 and fail.
  rgba.pixels = {255, 0, 0, 255, 200, 100, 50, 254};
  PngPicture palette;
  palette.width = 2;
  palette.colourType = PNG_COLOR_TYPE_PALETTE;
  palette.palette = {255, 0, 0, 0, 0, 255};
  // Entry 0 is red at alpha 128, so its premultiplied red is 255 * 128 / 255 = 128 and the pixel
  // is 0x80800000.
  palette.trnsAlpha = {128, 255};
  palette.pixels = {0, 1};
  PngPicture grey16;
  grey16.width = 2;
  grey16.colourType = PNG_COLOR_TYPE_GRAY;
  grey16.bitDepth = 16;
  // Each sample is one byte value repeated, so keeping the high byte and dividing by 257 give the
  // same 8-bit grey.
  grey16.pixels = {0x80, 0x80, 0xFF, 0xFF};
  PngPicture grey1;
  grey1.width = 9;
  grey1.colourType = PNG_COLOR_TYPE_GRAY;
  grey1.bitDepth = 1;
  // Nine pixels need a second byte, of which only the top bit belongs to the picture. A reader
  // that took bits from the low end would find the last pixel black.
  grey1.pixels = {0x80, 0x80};  // pixel 0 and pixel 8 white
  PngPicture interlaced = rgba;
  interlaced.interlaced = true;
  const Case cases[] = {
      {"opaque RGB", rgb, false, 0xFF0A141Eu, 0xFFC86432u},
      {"RGBA with one alpha of 254", rgba, true, 0xFFFF0000u, 0xFEC76331u},
      {"palette with tRNS", palette, true, 0x80800000u, 0xFF0000FFu},
      {"16-bit grey", grey16, false, 0xFF808080u, 0xFFFFFFFFu},
      {"1-bit grey", grey1, false, 0xFFFFFFFFu, 0xFFFFFFFFu},
      {"interlaced", interlaced, true, 0xFFFF0000u, 0xFEC76331u},
  };
  for (const Case& c : cases) {
    const std::string path = WritePng("case.png", c.picture);
    // Starts as the opposite of the expected answer, so a load that leaves the flag alone fails.
    bool hasAlpha = !c.hasAlpha;
    HBITMAP bitmap = LoadPNG(path.c_str(), hasAlpha);
    ASSERT_NE(bitmap, nullptr) << c.what;
    EXPECT_EQ(hasAlpha, c.hasAlpha) << c.what;
    EXPECT_EQ(GetBitmapDepth(bitmap), 32) << c.what;
    EXPECT_EQ(GetBitmapSize(bitmap).width, c.picture.width) << c.what;
    EXPECT_EQ(PixelOf(bitmap, 0, 0), c.first) << c.what;
    EXPECT_EQ(PixelOf(bitmap, c.picture.width - 1, 0), c.last) << c.what;
    // The handle belongs to the caller, so each case frees its own before the next one overwrites
    // case.png.
    DeleteObject(bitmap);
  }
}

TEST_F(ImageFiles, RowsAreStoredBottomUp)
{
  PngPicture picture;
  picture.width = 1;
  picture.height = 2;
  picture.pixels = {255, 0, 0, 0, 0, 255};  // red above blue
  bool hasAlpha = true;
  HBITMAP bitmap = LoadPNG(WritePng("rows.png", picture).c_str(), hasAlpha);
  ASSERT_NE(bitmap, nullptr);
  // Looks at the memory directly, because PixelOf has the row order built in and that order is
  // what is tested here.
  const std::uint32_t* memory = static_cast<std::uint32_t*>(GetBitmapBits(bitmap));
  EXPECT_EQ(memory[0], 0xFF0000FFu);  // first row in memory is the bottom one
  EXPECT_EQ(memory[1], 0xFFFF0000u);
  DeleteObject(bitmap);
}

TEST_F(ImageFiles, DamagedFilesGiveNull)
{
  PngPicture big;
  big.width = 2;
  big.height = 64;
  big.pixels.assign(2 * 64 * 3, 7);
  const std::string truncated = WritePng("truncated.png", big);
  // The PNG signature and header chunk take the first 33 bytes, so a cut at 60 leaves the size
  // readable and breaks off what follows.
  ASSERT_TRUE(GraphicsTest::TruncateFile(truncated, 60));
  PngPicture huge;
  // At four bytes a pixel this is 40,000,000,000 bytes, far beyond a 32-bit count.
  huge.width = 100000;
  huge.height = 100000;
  huge.headerOnly = true;
  const std::string hugePath = WritePng("huge.png", huge);
  PngPicture wide;
  // The 1,120,000,000 bytes still fit a signed 32-bit int, so a check for overflow alone would let
  // this size through.
  wide.width = 70000;
  wide.height = 4000;  // 1.1 GB of pixels
  wide.headerOnly = true;
  const std::string widePath = WritePng("wide.png", wide);
  const std::string garbage = folder.Path("garbage.png");
  // A bitmap file under a .png name: the extension picks the PNG reader, which has to refuse the
  // content.
  GraphicsTest::WriteTestBmp(garbage, 1, 1, 24, {0});
  const std::string bmpTruncated = folder.Path("short.bmp");
  GraphicsTest::WriteTestBmp(bmpTruncated, 64, 64, 24, std::vector<std::uint32_t>(64 * 64, 0x112233));
  // One row takes 64 * 3 = 192 bytes, so the 100 bytes left cannot hold even the first.
  ASSERT_TRUE(GraphicsTest::TruncateFile(bmpTruncated, 100));
  const std::string bmpHuge = folder.Path("huge.bmp");
  // The size asks for 60000 * 60000 * 4 = 14,400,000,000 bytes, while no pixels are supplied.
  GraphicsTest::WriteTestBmp(bmpHuge, 60000, 60000, 32, {});

  for (const std::string& path : {truncated, hugePath, widePath, garbage, bmpTruncated, bmpHuge,
                                  folder.Path("missing.png"), folder.Path("missing.bmp")}) {
    // Starts true, so the check below proves that a failed load writes false.
    bool hasAlpha = true;
    EXPECT_EQ(LoadBitmapFile(path.c_str(), hasAlpha), nullptr) << path;
    EXPECT_FALSE(hasAlpha) << path;
  }
  bool hasAlpha = true;
  EXPECT_EQ(LoadBitmapFile(nullptr, hasAlpha), nullptr);
  EXPECT_EQ(LoadBitmapFile("", hasAlpha), nullptr);
}

TEST_F(ImageFiles, ExtensionDecidesTheReaderCaseInsensitively)
{
  const std::string upper = RedPng("knob.PNG");
  // The last extension is .bak, although .png stands before it in the name.
  const std::string backup = RedPng("knob.png.bak");
  bool hasAlpha = true;
  HBITMAP bitmap = LoadBitmapFile(upper.c_str(), hasAlpha);
  EXPECT_NE(bitmap, nullptr);
  DeleteObject(bitmap);
  // A PNG under another extension goes to the bitmap-file reader, which refuses it.
  EXPECT_EQ(LoadBitmapFile(backup.c_str(), hasAlpha), nullptr);
}

TEST_F(ImageFiles, BitmapFilesBecome32BitPremultiplied)
{
  const std::string rgb = folder.Path("rgb.bmp");
  // 24-bit pixels carry no alpha, so the zero top bytes are lost and the loaded pixels must get
  // 0xFF instead.
  ASSERT_TRUE(GraphicsTest::WriteTestBmp(rgb, 2, 1, 24, {0x00102030, 0x00FFFFFF}));
  const std::string argb = folder.Path("argb.bmp");
  ASSERT_TRUE(GraphicsTest::WriteTestBmp(argb, 1, 1, 32, {0x80C80000}));
  bool hasAlpha = true;
  HBITMAP opaque = LoadBitmapFile(rgb.c_str(), hasAlpha);
  ASSERT_NE(opaque, nullptr);
  EXPECT_FALSE(hasAlpha);
  EXPECT_EQ(GetBitmapDepth(opaque), 32);
  EXPECT_EQ(PixelOf(opaque, 0, 0), 0xFF102030u);
  DeleteObject(opaque);
  // The first load left hasAlpha false, so the true expected below has to come from this one.
  HBITMAP blended = LoadBitmapFile(argb.c_str(), hasAlpha);
  ASSERT_NE(blended, nullptr);
  EXPECT_TRUE(hasAlpha);
  EXPECT_EQ(PixelOf(blended, 0, 0), 0x80640000u);  // red 200 at alpha 128 is 100
  DeleteObject(blended);
}

TEST_F(ImageFiles, CacheSharesOneHandleUntilPurged)
{
  const std::string path = RedPng("red.png");
  CGraphicResourcesManager manager;
  bool hasAlpha = true;
  std::unique_ptr<ISharedImage> a(manager.GetImage(path.c_str(), hasAlpha));
  std::unique_ptr<ISharedImage> b(manager.GetImage(path.c_str(), hasAlpha));
  ASSERT_TRUE(a && b);
  // Each call hands out a separate wrapper for the caller to delete; only the bitmap inside is
  // shared.
  EXPECT_NE(a.get(), b.get());
  EXPECT_EQ(a->GetHandle(), b->GetHandle());
  // One reference each for a and b, and one for the manager's own entry.
  EXPECT_EQ(a->GetReferenceCount(), 3);
  EXPECT_FALSE(hasAlpha);

  RedPng("red.png", 100);  // the file changes on disk
  manager.Purge(false);    // still in use: kept
  std::unique_ptr<ISharedImage> c(manager.GetImage(path.c_str(), hasAlpha));
  EXPECT_EQ(PixelOf(c->GetHandle(), 0, 0), 0xFFFF0000u);
  a.reset();
  b.reset();
  c.reset();
  // With the wrappers gone only the manager's reference is left, so a partial purge now drops the
  // entry and the next call reads the file again: red 100 is 0x64.
  manager.Purge(false);
  std::unique_ptr<ISharedImage> d(manager.GetImage(path.c_str(), hasAlpha));
  EXPECT_EQ(PixelOf(d->GetHandle(), 0, 0), 0xFF640000u);
}

TEST_F(ImageFiles, MissingFilesAreRememberedUntilAFullPurge)
{
  const std::string path = folder.Path("late.png");
  CGraphicResourcesManager manager;
  bool hasAlpha = true;
  EXPECT_EQ(manager.GetImage(path.c_str(), hasAlpha), nullptr);
  RedPng("late.png");
  // The failed lookup is cached like an image, so the file that now exists is not noticed. A
  // partial purge keeps that entry too; only Purge(true) forgets it.
  EXPECT_EQ(manager.GetImage(path.c_str(), hasAlpha), nullptr);
  manager.Purge(false);
  EXPECT_EQ(manager.GetImage(path.c_str(), hasAlpha), nullptr);
  manager.Purge(true);
  std::unique_ptr<ISharedImage> image(manager.GetImage(path.c_str(), hasAlpha));
  EXPECT_NE(image, nullptr);
  EXPECT_EQ(manager.GetImage("", hasAlpha), nullptr);
}

TEST_F(ImageFiles, LayeredImagesAndMasks)
{
  const std::string base = RedPng("base.png");
  const std::string maskPath = folder.Path("mask.png");
  CGraphicResourcesManager manager;
  bool hasAlpha = true;

  // Missing mask: the base alone, and nothing cached under the composed key.
  std::unique_ptr<ISharedImage> alone(manager.GetLayeredImage(maskPath.c_str(), base.c_str(), hasAlpha));
  ASSERT_NE(alone, nullptr);
  EXPECT_FALSE(hasAlpha);
  EXPECT_EQ(PixelOf(alone->GetHandle(), 0, 0), 0xFFFF0000u);

  PngPicture grey;
  grey.width = 2;
  grey.colourType = PNG_COLOR_TYPE_GRAY;
  grey.pixels = {128, 255};
  GraphicsTest::WriteTestPng(maskPath, grey);
  // The call above left the mask remembered as missing. Without a full purge the file just written
  // would not be found.
  manager.Purge(true);
  std::unique_ptr<ISharedImage> layered(manager.GetLayeredImage(maskPath.c_str(), base.c_str(), hasAlpha));
  ASSERT_NE(layered, nullptr);
  EXPECT_TRUE(hasAlpha);
  // The mask's grey becomes the alpha and the red is premultiplied by it: 255 * 128 / 255 = 128.
  // Grey 255 leaves the second pixel opaque.
  EXPECT_EQ(PixelOf(layered->GetHandle(), 0, 0), 0x80800000u);
  EXPECT_EQ(PixelOf(layered->GetHandle(), 1, 0), 0xFFFF0000u);
  std::unique_ptr<ISharedImage> again(manager.GetLayeredImage(maskPath.c_str(), base.c_str(), hasAlpha));
  EXPECT_EQ(again->GetHandle(), layered->GetHandle());
  EXPECT_TRUE(hasAlpha);

  // A mask from alpha needs alpha; a mask from a mask image maps colours to black and white.
  EXPECT_EQ(manager.GetAlphaMask(base.c_str()), nullptr);
  std::unique_ptr<ISharedBitmap> fromMask(manager.GetBitmap(maskPath.c_str()));
  ASSERT_NE(fromMask, nullptr);
  EXPECT_EQ(fromMask->GetBitsPerPixel(), 1);
  std::unique_ptr<IRGBPixelAccess> pixels(fromMask->CreatePixelAccess());
  ASSERT_NE(pixels, nullptr);
  EXPECT_EQ(pixels->GetPixel(Orchid::Core::C2DPoint(0, 0)).red, 255);  // 128 is nearer white
  PngPicture translucent;
  translucent.width = 2;
  translucent.colourType = PNG_COLOR_TYPE_RGBA;
  // Both pixels are white, so the difference in the mask can only come from alpha: 200 gives white
  // and 100 black.
  translucent.pixels = {255, 255, 255, 200, 255, 255, 255, 100};
  const std::string alphaPath = WritePng("alpha.png", translucent);
  std::unique_ptr<ISharedBitmap> fromAlpha(manager.GetAlphaMask(alphaPath.c_str()));
  ASSERT_NE(fromAlpha, nullptr);
  std::unique_ptr<IRGBPixelAccess> alphaPixels(fromAlpha->CreatePixelAccess());
  EXPECT_EQ(alphaPixels->GetPixel(Orchid::Core::C2DPoint(0, 0)).red, 255);
  EXPECT_EQ(alphaPixels->GetPixel(Orchid::Core::C2DPoint(1, 0)).red, 0);
  std::unique_ptr<ISharedBitmap> cached(manager.GetAlphaMask(alphaPath.c_str()));
  EXPECT_EQ(cached->GetHandle(), fromAlpha->GetHandle());
  // ":alpha" keeps the two kinds of mask of one file apart.
  std::unique_ptr<ISharedBitmap> colourMask(manager.GetBitmap(alphaPath.c_str()));
  EXPECT_NE(colourMask->GetHandle(), fromAlpha->GetHandle());
}

}  // namespace
