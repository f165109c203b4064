/*
 * Gives tests raw access to the pixels of bottom-up DIBs and saves such bitmaps as PNG pictures.
 * The CTestDIB methods and the IBitmap functions use the same address arithmetic: y is flipped,
 * and a row is padded to a multiple of four bytes. Pixel reads and writes copy only the bytes that
 * the depth needs, and the fills go through them. SaveForInspection chooses a folder and leaves
 * the conversion to top-down RGBA to WritePng.
 */
#include "TestBitmaps.h"

#include "Orchid/Graphics/BitmapFunctions.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace GraphicsTest {

// Members are initialised in the order of their declaration, so m_bitmap exists before m_bits is
// taken from it.
CTestDIB::CTestDIB(int width, int height, int bitsPerPixel)
    : m_dc(::CreateCompatibleDC(nullptr)),
      m_bitmap(Orchid::Graphics::CreateDIB(Orchid::Core::C2DSize(width, height), bitsPerPixel)), m_previous(nullptr),
      m_width(width), m_height(height), m_bitsPerPixel(bitsPerPixel),
      m_bits(static_cast<std::uint8_t*>(Orchid::Graphics::GetBitmapBits(m_bitmap)))
{
  m_previous = ::SelectObject(m_dc, m_bitmap);
}

CTestDIB::~CTestDIB()
{
  // The previous object goes back first, because GDI does not delete a bitmap that is still
  // selected in a device context.
  if (m_dc != nullptr) {
    ::SelectObject(m_dc, m_previous);
    ::DeleteDC(m_dc);
  }
  ::DeleteObject(m_bitmap);
}

HDC CTestDIB::ReleaseDC()
{
  HDC dc = m_dc;
  m_dc = nullptr;
  return dc;
}

// Rounds the row up to whole 32-bit words: 3 pixels of 24 bits are 72 bits, so (72 + 31) / 32 = 3
// words or 12 bytes.
int CTestDIB::stride() const { return ((m_width * m_bitsPerPixel + 31) / 32) * 4; }

std::uint32_t CTestDIB::At(int x, int y) const
{
  // Memory starts with the bottom row: in a bitmap 2 high, y = 0 is stored row 1. The point must
  // lie inside the bitmap.
  const std::uint8_t* p = m_bits + static_cast<std::size_t>(m_height - 1 - y) * stride() + x * m_bitsPerPixel / 8;
  // Depths below 32 bits fill only the low bytes, so the rest must start at zero for exact
  // comparisons.
  std::uint32_t value = 0;
  std::memcpy(&value, p, static_cast<std::size_t>(m_bitsPerPixel / 8));
  return value;
}

void CTestDIB::Set(int x, int y, std::uint32_t value)
{
  std::uint8_t* p = m_bits + static_cast<std::size_t>(m_height - 1 - y) * stride() + x * m_bitsPerPixel / 8;
  // Only the low bytes are stored; at 24 bits the top byte of value is dropped.
  std::memcpy(p, &value, static_cast<std::size_t>(m_bitsPerPixel / 8));
}

void CTestDIB::Fill(std::uint32_t value)
{
  for (int y = 0; y < m_height; ++y)
    for (int x = 0; x < m_width; ++x)
      Set(x, y, value);
}

bool WritePng(HBITMAP bitmap, std::string const& path)
{
  BITMAP info{};
  // A bitmap that is not a DIB section has no bmBits to read, so it is refused here.
  if (::GetObjectA(bitmap, sizeof info, &info) != sizeof info || info.bmBits == nullptr)
    return false;
  const int w = info.bmWidth, h = info.bmHeight, depth = info.bmBitsPixel;
  std::vector<png_byte> rgba(static_cast<std::size_t>(w) * h * 4);
  for (int y = 0; y < h; ++y) {
    // PNG rows run from the top, so the stored rows are read in reverse.
    const std::uint8_t* row =
        static_cast<std::uint8_t*>(info.bmBits) + static_cast<std::size_t>(h - 1 - y) * info.bmWidthBytes;
    for (int x = 0; x < w; ++x) {
      png_byte* out = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
      // Depths without alpha become opaque; the 32-bit branch overwrites this.
      out[3] = 255;
      if (depth == 32) {
        // DIB bytes lie in the order blue, green, red, alpha, so red and blue change places.
        out[0] = row[x * 4 + 2], out[1] = row[x * 4 + 1], out[2] = row[x * 4], out[3] = row[x * 4 + 3];
      } else if (depth == 24) {
        out[0] = row[x * 3 + 2], out[1] = row[x * 3 + 1], out[2] = row[x * 3];
      } else if (depth == 16) {
        // The word holds five bits per channel with red on top: 0x7C00 gives red 31 << 3 = 248.
        const unsigned v = row[x * 2] | row[x * 2 + 1] << 8;
        out[0] = static_cast<png_byte>(((v >> 10) & 31) << 3), out[1] = static_cast<png_byte>(((v >> 5) & 31) << 3),
        out[2] = static_cast<png_byte>((v & 31) << 3);
      } else if (depth == 8) {
        out[0] = out[1] = out[2] = row[x];
      } else {
        return false;
      }
    }
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  // A row stride of 0 lets libpng work it out from the width and format.
  return png_image_write_to_file(&image, path.c_str(), 0, rgba.data(), 0, nullptr) != 0;
}

std::string SaveForInspection(HBITMAP bitmap, std::string const& name)
{
  const char* folder = std::getenv("TEST_UNDECLARED_OUTPUTS_DIR");
  if (folder == nullptr)
    folder = std::getenv("TMPDIR");
  const std::string path = std::string(folder != nullptr ? folder : "/tmp") + "/" + name + ".png";
  return WritePng(bitmap, path) ? path : std::string("(not written)");
}

}  // namespace GraphicsTest

namespace GraphicsTest {
namespace {

std::uint8_t* Address(Orchid::Graphics::IBitmap const& bitmap, int x, int y)
{
  const Orchid::Core::C2DSize size = bitmap.GetSize();
  const int depth = bitmap.GetBitsPerPixel();
  const int stride = ((size.width * depth + 31) / 32) * 4;
  return static_cast<std::uint8_t*>(const_cast<void*>(bitmap.GetBits())) +
         static_cast<std::size_t>(size.height - 1 - y) * stride + x * depth / 8;
}

}  // namespace

std::uint32_t RawPixel(Orchid::Graphics::IBitmap const& bitmap, int x, int y)
{
  std::uint32_t value = 0;
  std::memcpy(&value, Address(bitmap, x, y), static_cast<std::size_t>(bitmap.GetBitsPerPixel() / 8));
  return value;
}

void SetRawPixel(Orchid::Graphics::IBitmap& bitmap, int x, int y, std::uint32_t value)
{
  std::memcpy(Address(bitmap, x, y), &value, static_cast<std::size_t>(bitmap.GetBitsPerPixel() / 8));
}

void FillRaw(Orchid::Graphics::IBitmap& bitmap, std::uint32_t value)
{
  // Going pixel by pixel leaves the padding at the end of the rows untouched.
  const Orchid::Core::C2DSize size = bitmap.GetSize();
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      SetRawPixel(bitmap, x, y, value);
}

}  // namespace GraphicsTest
