/*
 * Checks the cursor calls through handles and pixels, with cursor files built in memory.
 * MakeCursor lays out the bytes, LoadFromBytes writes them to a temporary folder and loads them by
 * path, and the tests read the result back with PlatformGetCursorInfo and PlatformGetCursorPixel.
 * The refusal test spoils one good file in a different way per case, so the offsets it patches
 * depend on the layout MakeCursor writes. Cursors from files can be destroyed by their holder,
 * while the shared system cursors refuse it.
 */
#include "win32/Cursors.h"
#include "win32/Errors.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Stores the low byte first, as the file format does. The vector is not grown, so at + 1 must
// already lie inside it, and bits above the sixteenth are dropped.
void Put16(std::vector<std::uint8_t>& data, std::size_t at, std::uint32_t value)
{
  data[at] = value & 0xFF;
  data[at + 1] = (value >> 8) & 0xFF;
}
void Put32(std::vector<std::uint8_t>& data, std::size_t at, std::uint32_t value)
{
  for (int i = 0; i < 4; ++i)
    data[at + i] = (value >> (8 * i)) & 0xFF;
}

// A one-image cursor file, width x height at bpp bits. The top-left pixel is opaque white, the
// top-right one transparent, every other pixel opaque black (palette entry 0, colour 0, or
// alpha 255 for 32 bits).
std::vector<std::uint8_t> MakeCursor(int width, int height, int bpp, int xHot, int yHot)
{
  // Rows are padded to whole groups of four bytes: 9 pixels at 4 bits are 36 bits, which round up
  // to 64 and give 8 bytes.
  const std::size_t xorRow = ((std::size_t(width) * bpp + 31) / 32) * 4;
  const std::size_t andRow = ((std::size_t(width) + 31) / 32) * 4;
  const std::size_t palette = bpp <= 8 ? 2 : 0;
  const std::size_t imageSize = 40 + palette * 4 + (xorRow + andRow) * height;
  // The 22 bytes are the 6-byte file header and one 16-byte entry. A 9 x 5 image at 1 bit takes 40
  // + 2 * 4 + (4 + 4) * 5 = 88 bytes, so the file has 110.
  std::vector<std::uint8_t> data(22 + imageSize, 0);
  Put16(data, 2, 2);
  Put16(data, 4, 1);
  data[6] = static_cast<std::uint8_t>(width);
  data[7] = static_cast<std::uint8_t>(height);
  Put16(data, 10, xHot);
  Put16(data, 12, yHot);
  Put32(data, 14, static_cast<std::uint32_t>(imageSize));
  Put32(data, 18, 22);
  const std::size_t image = 22;
  Put32(data, image, 40);
  Put32(data, image + 4, width);
  // The height in the bitmap header counts the colour rows and the mask rows together, so 5 is
  // stored as 10.
  Put32(data, image + 8, height * 2);
  Put16(data, image + 12, 1);
  Put16(data, image + 14, bpp);
  Put32(data, image + 32, static_cast<std::uint32_t>(palette));
  const std::size_t xorBits = image + 40 + palette * 4;
  if (palette)
    Put32(data, image + 40 + 4, 0x00FFFFFF);
  // Rows are stored from the bottom up, which puts the top row last in its block. For 9 x 5 at 1
  // bit the colours start at 70 with the top row at 86, and the mask starts at 90 with its top row
  // at 106.
  const std::size_t topXor = xorBits + xorRow * (height - 1);
  const std::size_t andBits = xorBits + xorRow * height;
  const std::size_t topAnd = andBits + andRow * (height - 1);
  // The leftmost pixel sits in the highest bits of its byte, so palette index 1 is 0x80 at 1 bit
  // and 0x10 at 4 bits.
  switch (bpp) {
  case 1: data[topXor] = 0x80; break;
  case 4: data[topXor] = 0x10; break;
  case 8: data[topXor] = 1; break;
  case 24: data[topXor] = data[topXor + 1] = data[topXor + 2] = 0xFF; break;
  case 32: break;
  }
  // With 32 bits the alpha byte carries the transparency and the mask stays zero; the other depths
  // mark the top-right pixel in the mask.
  if (bpp == 32) {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        data[xorBits + y * xorRow + x * 4 + 3] = 0xFF;
    Put32(data, topXor, 0xFFFFFFFF);
    Put32(data, topXor + (width - 1) * 4, 0);
  } else {
    // At width 9 the last pixel is bit 0x80 of the second mask byte, so a decoder that reads one
    // byte per row misses it.
    data[topAnd + (width - 1) / 8] |= 0x80 >> ((width - 1) % 8);
  }
  return data;
}

// The handle is null when the file is refused; otherwise the caller has to destroy it.
HCURSOR LoadFromBytes(const testing_support::TempFolder& folder, const std::vector<std::uint8_t>& bytes)
{
  folder.MakeFile("c.cur", std::string(bytes.begin(), bytes.end()));
  return LoadCursorFromFileA((folder.Path() + "/c.cur").c_str());
}

}  // namespace

TEST(Cursors, SystemCursorsAreSharedHandles)
{
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  ASSERT_NE(nullptr, arrow);
  EXPECT_EQ(arrow, LoadCursorA(nullptr, IDC_ARROW));
  EXPECT_NE(arrow, LoadCursorA(nullptr, IDC_IBEAM));
  PLATFORMCURSORINFO info{};
  ASSERT_TRUE(PlatformGetCursorInfo(arrow, &info));
  EXPECT_TRUE(info.shared);
  // Destroying a shared cursor must fail and leave it usable, since other holders have the same
  // handle.
  EXPECT_FALSE(DestroyCursor(arrow));
  EXPECT_EQ(arrow, LoadCursorA(nullptr, IDC_ARROW));

  EXPECT_EQ(nullptr, LoadCursorA(nullptr, MAKEINTRESOURCEA(32517)));
  // A module other than null holds no cursors here, even under an identifier that works as a
  // system cursor.
  EXPECT_EQ(nullptr, LoadCursorA(reinterpret_cast<HINSTANCE>(0x1000), IDC_ARROW));
  EXPECT_EQ(static_cast<DWORD>(ERROR_RESOURCE_NAME_NOT_FOUND), GetLastError());
  EXPECT_EQ(nullptr, LoadCursorA(nullptr, "named"));
}

TEST(Cursors, CurrentCursorOfTheThread)
{
  const HCURSOR arrow = LoadCursorA(nullptr, IDC_ARROW);
  const HCURSOR wait = LoadCursorA(nullptr, IDC_WAIT);
  // Clears what an earlier test may have set, so that the next call can expect null as the
  // previous cursor.
  SetCursor(nullptr);
  EXPECT_EQ(nullptr, SetCursor(arrow));
  EXPECT_EQ(arrow, SetCursor(wait));
  EXPECT_EQ(wait, GetCursor());
  // Not a cursor: nothing changes.
  EXPECT_EQ(nullptr, SetCursor(reinterpret_cast<HCURSOR>(0x7)));
  EXPECT_EQ(wait, GetCursor());
  SetCursor(nullptr);
}

TEST(Cursors, FilesOfEveryDepthDecode)
{
  testing_support::TempFolder folder;
  for (int bpp : {1, 4, 8, 24, 32}) {
    const HCURSOR cursor = LoadFromBytes(folder, MakeCursor(9, 5, bpp, 3, 4));
    ASSERT_NE(nullptr, cursor) << bpp << " bits";
    PLATFORMCURSORINFO info{};
    ASSERT_TRUE(PlatformGetCursorInfo(cursor, &info));
    EXPECT_EQ(9, info.width) << bpp;
    EXPECT_EQ(5, info.height) << bpp;
    EXPECT_EQ(3, info.xHotspot) << bpp;
    EXPECT_EQ(4, info.yHotspot) << bpp;
    EXPECT_FALSE(info.shared);
    EXPECT_EQ(0xFFFFFFFFu, PlatformGetCursorPixel(cursor, 0, 0)) << bpp;
    EXPECT_EQ(0u, PlatformGetCursorPixel(cursor, 8, 0)) << bpp;
    EXPECT_EQ(0xFF000000u, PlatformGetCursorPixel(cursor, 4, 4)) << bpp;
    // Column 9 is just past the last one and reads as transparent.
    EXPECT_EQ(0u, PlatformGetCursorPixel(cursor, 9, 0)) << bpp;
    EXPECT_TRUE(DestroyCursor(cursor));
    EXPECT_FALSE(DestroyCursor(cursor));
    EXPECT_FALSE(PlatformGetCursorInfo(cursor, &info));
  }
}

TEST(Cursors, UnsoundFilesAreRefused)
{
  using Bytes = std::vector<std::uint8_t>;
  // The offsets follow from the image starting at 22: width is at 26, doubled height at 30, planes
  // at 34, depth at 36, compression at 38 and the palette count at 54. The two huge values also
  // catch sums that wrap in 32 bits: 0xFFFFFFF0 + 88 would come out as 72, inside the 110 bytes.
  struct Case
  {
    const char* name;
    std::function<void(Bytes&)> spoil;
  } const cases[] = {
      {"empty file", [](Bytes& b) { b.clear(); }},
      {"cut inside the header", [](Bytes& b) { b.resize(5); }},
      {"an icon, not a cursor", [](Bytes& b) { Put16(b, 2, 1); }},
      {"reserved field set", [](Bytes& b) { Put16(b, 0, 1); }},
      {"no images", [](Bytes& b) { Put16(b, 4, 0); }},
      {"more entries than the file holds", [](Bytes& b) { Put16(b, 4, 4000); }},
      {"image beyond the end", [](Bytes& b) { Put32(b, 18, 0xFFFFFFF0u); }},
      {"image size beyond the end", [](Bytes& b) { Put32(b, 14, 0xFFFFFFFFu); }},
      {"image cut short", [](Bytes& b) { b.resize(b.size() - 1); }},
      {"bitmap header too small", [](Bytes& b) { Put32(b, 22, 12); }},
      {"bitmap header larger than the image", [](Bytes& b) { Put32(b, 22, 4000); }},
      {"zero width", [](Bytes& b) { Put32(b, 26, 0); }},
      {"negative width", [](Bytes& b) { Put32(b, 26, 0xFFFFFFF0u); }},
      {"huge width", [](Bytes& b) { Put32(b, 26, 100000); }},
      {"odd height", [](Bytes& b) { Put32(b, 30, 9); }},
      {"top-down height", [](Bytes& b) { Put32(b, 30, 0xFFFFFFF6u); }},
      {"taller than its data", [](Bytes& b) { Put32(b, 30, 64); }},
      {"two planes", [](Bytes& b) { Put16(b, 34, 2); }},
      {"16 bits per pixel", [](Bytes& b) { Put16(b, 36, 16); }},
      {"compressed", [](Bytes& b) { Put32(b, 38, 1); }},
      {"palette larger than the depth allows", [](Bytes& b) { Put32(b, 54, 3); }},
      {"a PNG image", [](Bytes& b) { Put32(b, 22, 0x474E5089u); }},
  };
  testing_support::TempFolder folder;
  for (const Case& c : cases) {
    Bytes bytes = MakeCursor(9, 5, 1, 0, 0);
    c.spoil(bytes);
    // Without the reset, the error left by the previous case would satisfy the check below.
    SetLastError(0);
    EXPECT_EQ(nullptr, LoadFromBytes(folder, bytes)) << c.name;
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_DATA), GetLastError()) << c.name;
  }
  EXPECT_EQ(nullptr, LoadCursorFromFileA((folder.Path() + "/missing.cur").c_str()));
  EXPECT_EQ(nullptr, LoadCursorFromFileA(nullptr));
  EXPECT_EQ(nullptr, LoadCursorFromFileA(folder.Path().c_str()));
}

TEST(Cursors, HotspotOutsideTheImageIsKeptInside)
{
  testing_support::TempFolder folder;
  // The hotspot is limited to the last column and row, 8 and 4, and the file still loads.
  const HCURSOR cursor = LoadFromBytes(folder, MakeCursor(9, 5, 1, 40, 40));
  ASSERT_NE(nullptr, cursor);
  PLATFORMCURSORINFO info{};
  ASSERT_TRUE(PlatformGetCursorInfo(cursor, &info));
  EXPECT_EQ(8, info.xHotspot);
  EXPECT_EQ(4, info.yHotspot);
  DestroyCursor(cursor);
}
