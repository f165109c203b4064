/*
 * Builds bitmap files in memory, writes them to a temporary folder and loads them through
 * LoadImageA, checking which are accepted and what pixels come out. BitmapFile writes whatever it
 * is told, sensible or not, so the same helper makes good files and broken ones. Results are read
 * in two ways: PixelOf goes through a memory context with y downwards, while GetObjectA exposes
 * the raw rows, which start at the bottom. Loaded bitmaps belong to the test, which deletes them.
 */
#include "GdiTestSupport.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

using GdiTest::Dib;

namespace {

// A bitmap file: file header, info header, colour table, then rows as given (already padded).
std::string BitmapFile(int width, int height, int depth, std::vector<std::uint8_t> const& rows,
                       std::vector<RGBQUAD> const& colors = {}, DWORD compression = BI_RGB,
                       std::vector<DWORD> const& masks = {})
{
  BITMAPINFOHEADER info{};
  info.biSize = sizeof info;
  info.biWidth = width;
  info.biHeight = height;
  info.biPlanes = 1;
  info.biBitCount = static_cast<WORD>(depth);
  info.biCompression = compression;
  info.biClrUsed = static_cast<DWORD>(colors.size());
  // Pixel rows start behind both headers and the tables. For 2 x 2 at 24 bits that is 14 + 40 =
  // 54, and 16 bytes of rows make a file of 70.
  const DWORD offset =
      static_cast<DWORD>(sizeof(BITMAPFILEHEADER) + sizeof info + colors.size() * 4 + masks.size() * 4);
  // 0x4D42 is stored low byte first, giving the letters "BM" that open a bitmap file.
  BITMAPFILEHEADER file{0x4D42, static_cast<DWORD>(offset + rows.size()), 0, 0, offset};
  std::string bytes(reinterpret_cast<const char*>(&file), sizeof file);
  bytes.append(reinterpret_cast<const char*>(&info), sizeof info);
  // The masks have to follow the info header directly, ahead of any colour table.
  for (DWORD mask : masks)
    bytes.append(reinterpret_cast<const char*>(&mask), 4);
  for (const RGBQUAD& c : colors)
    bytes.append(reinterpret_cast<const char*>(&c), 4);
  bytes.append(rows.begin(), rows.end());
  return bytes;
}

class BitmapFiles : public ::testing::Test
{
protected:
  // Overwrites the same file on each call. LR_CREATEDIBSECTION makes the pixel memory reachable
  // through GetObjectA. The caller owns the returned bitmap.
  HBITMAP Load(std::string const& content)
  {
    folder.MakeFile("image.bmp", content);
    const std::string path = folder.Path() + "/image.bmp";
    return static_cast<HBITMAP>(
        LoadImageA(nullptr, path.c_str(), IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION));
  }
  // Pixel (x, y), y downwards, through a memory context.
  static COLORREF PixelOf(HBITMAP bitmap, int x, int y)
  {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    const COLORREF value = GetPixel(dc, x, y);
    // The bitmap has to leave the context before the context goes, so that the caller can delete
    // it afterwards.
    SelectObject(dc, previous);
    DeleteDC(dc);
    return value;
  }

  testing_support::TempFolder folder;
};

}  // namespace

TEST_F(BitmapFiles, TwentyFourBitRowsArePaddedAndBottomUp)
{
  // Bottom row first: blue, white; then the top row: red, green. Rows padded to 8 bytes.
  const std::vector<std::uint8_t> rows = {255, 0, 0, 255, 255, 255, 0, 0, 0, 0, 255, 0, 255, 0, 0, 0};
  HBITMAP bitmap = Load(BitmapFile(2, 2, 24, rows));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmBitsPixel, 24);
  EXPECT_NE(info.bmBits, nullptr);
  EXPECT_EQ(PixelOf(bitmap, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(PixelOf(bitmap, 1, 0), RGB(0, 255, 0));
  EXPECT_EQ(PixelOf(bitmap, 0, 1), RGB(0, 0, 255));
  EXPECT_EQ(PixelOf(bitmap, 1, 1), RGB(255, 255, 255));
  DeleteObject(bitmap);
}

TEST_F(BitmapFiles, ThirtyTwoBitTopDownFilesKeepAlphaAndBecomeBottomUp)
{
  const std::vector<std::uint8_t> rows = {1, 2, 3, 4, 5, 6, 7, 8};  // top row, then bottom row
  // A negative height marks rows stored from the top down.
  HBITMAP bitmap = Load(BitmapFile(1, -2, 32, rows));
  ASSERT_NE(bitmap, nullptr);
  BITMAP info{};
  GetObjectA(bitmap, sizeof info, &info);
  EXPECT_EQ(info.bmHeight, 2);
  const std::uint8_t* bits = static_cast<const std::uint8_t*>(info.bmBits);
  // The two rows of four bytes swap places, so memory reads 5 6 7 8 1 2 3 4. Byte 7 is the top
  // pixel's alpha, 4.
  EXPECT_EQ(bits[0], 5);  // memory starts with the bottom row
  EXPECT_EQ(bits[4], 1);
  EXPECT_EQ(bits[7], 4);
  DeleteObject(bitmap);
  // Masks for the usual order of blue, green, red in memory: bytes 9, 8, 7 read as RGB(7, 8, 9).
  const std::vector<DWORD> standard = {0x00FF0000u, 0x0000FF00u, 0x000000FFu};
  bitmap = Load(BitmapFile(1, 1, 32, {9, 8, 7, 6}, {}, BI_BITFIELDS, standard));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(PixelOf(bitmap, 0, 0), RGB(7, 8, 9));
  DeleteObject(bitmap);
  // Red and blue are swapped in these masks; such a file is refused rather than converted.
  EXPECT_EQ(Load(BitmapFile(1, 1, 32, {9, 8, 7, 6}, {}, BI_BITFIELDS, {0xFF, 0xFF00, 0xFF0000})), nullptr);
}

TEST_F(BitmapFiles, PaletteFilesUseTheirColourTable)
{
  // RGBQUAD lists blue first, so entry 0 is red and entry 1 green. The row holds indices 1 and 0,
  // then two bytes of padding.
  const std::vector<RGBQUAD> colors = {RGBQUAD{0, 0, 255, 0}, RGBQUAD{0, 255, 0, 0}};
  HBITMAP bitmap = Load(BitmapFile(2, 1, 8, {1, 0, 0, 0}, colors));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(PixelOf(bitmap, 0, 0), RGB(0, 255, 0));
  EXPECT_EQ(PixelOf(bitmap, 1, 0), RGB(255, 0, 0));
  DeleteObject(bitmap);
}

TEST_F(BitmapFiles, DamagedAndImplausibleFilesGiveNull)
{
  const std::string good = BitmapFile(2, 2, 24, std::vector<std::uint8_t>(16, 7));
  // The intact file has to load first; otherwise the null results below would prove nothing about
  // the damage.
  HBITMAP loaded = Load(good);
  ASSERT_NE(loaded, nullptr);
  DeleteObject(loaded);
  struct Case
  {
    const char* name;
    std::string content;
  };
  std::string badMagic = good;
  badMagic[0] = 'X';
  std::string farOffset = good;
  const DWORD offset = 0x7FFFFFF0u;
  // Byte 10 of the file header holds the offset of the rows. The value is so large that adding the
  // 16 bytes of rows would overflow a signed 32-bit sum.
  std::memcpy(&farOffset[10], &offset, 4);
  std::vector<RGBQUAD> tooManyColours(257, RGBQUAD{0, 0, 0, 0});
  // The truncated file lacks just one byte of padding and is still refused. 16384 x 16384 x 4 is
  // exactly 1 GiB against 64 bytes present, so the size has to be checked against the file.
  // Compression 1 is BI_RLE8, and 257 colours are one more than 8 bits can index.
  const Case cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, 20)},
      {"truncated rows", good.substr(0, good.size() - 1)},
      {"wrong magic", badMagic},
      {"offset past the end", farOffset},
      {"huge dimensions", BitmapFile(100000, 100000, 32, std::vector<std::uint8_t>(64, 0))},
      {"claims 1 GiB of rows", BitmapFile(16384, 16384, 32, std::vector<std::uint8_t>(64, 0))},
      {"negative width", BitmapFile(-2, 2, 24, std::vector<std::uint8_t>(16, 0))},
      {"zero height", BitmapFile(2, 0, 24, {})},
      {"four bits", BitmapFile(2, 2, 4, std::vector<std::uint8_t>(8, 0))},
      {"run-length coded", BitmapFile(2, 2, 8, std::vector<std::uint8_t>(8, 0), {}, 1)},
      {"too many colours", BitmapFile(1, 1, 8, {0, 0, 0, 0}, tooManyColours)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Load(c.content), nullptr) << c.name;
  EXPECT_EQ(LoadImageA(nullptr, "/nonexistent/image.bmp", IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
  EXPECT_EQ(LoadImageA(nullptr, nullptr, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE), nullptr);
}
