/*
 * Writes a small 32-bit DIB through SaveForInspection and reads the file back with libpng, which
 * checks row order, channel order and alpha in one pass.
 */
#include "TestBitmaps.h"

#include <png.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <vector>

TEST(TestBitmaps, PngPicturesOfDIBsReadBackWithTheirAlpha)
{
  GraphicsTest::CTestDIB dib(3, 2, 32);
  dib.Set(0, 0, 0x80FF0000u);
  dib.Set(2, 1, 0xFF00FF00u);
  const std::string path = GraphicsTest::SaveForInspection(dib.bitmap(), "test-bitmaps-round-trip");
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  // If writing failed, path is the text "(not written)", so opening fails and the message shows
  // it.
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str())) << path;
  image.format = PNG_FORMAT_RGBA;
  std::vector<png_byte> rgba(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
  EXPECT_EQ(image.width, 3u);
  EXPECT_EQ(image.height, 2u);
  EXPECT_EQ(rgba[0], 255);  // top-left red with alpha 0x80
  EXPECT_EQ(rgba[3], 0x80);
  // Row 1, column 2 of a picture 3 wide is pixel 5; its green byte is at 21.
  EXPECT_EQ(rgba[(1 * 3 + 2) * 4 + 1], 255);  // bottom-right green
  std::remove(path.c_str());
}
