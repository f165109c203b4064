// A DIB section selected in a memory device context, with raw pixel access (y downwards).
#pragma once

#include "win32/Gdi.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace GdiTest {

inline HBITMAP MakeDIB(int width, int height, int bitsPerPixel, void** bits = nullptr)
{
  // BITMAPINFO declares one colour entry, so the storage is sized for 256, the most a palette
  // needs here. Zero filling also leaves colour 0 black.
  std::vector<std::uint8_t> storage(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(storage.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = width;
  // A positive height makes the rows run bottom to top, which Address undoes.
  info->bmiHeader.biHeight = height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
  info->bmiHeader.biCompression = BI_RGB;
  if (bitsPerPixel == 1)
    info->bmiColors[1] = RGBQUAD{255, 255, 255, 0};
  if (bitsPerPixel == 8)
    for (int i = 0; i < 256; ++i)
      info->bmiColors[i] = RGBQUAD{BYTE(i), BYTE(i), BYTE(i), 0};
  void* ignored = nullptr;
  return CreateDIBSection(nullptr, info, DIB_RGB_COLORS, bits != nullptr ? bits : &ignored, nullptr, 0);
}

class Dib
{
public:
  Dib(int width, int height, int bitsPerPixel)
      : width(width), height(height), depth(bitsPerPixel), bitmap(MakeDIB(width, height, bitsPerPixel, &bits)),
        dc(CreateCompatibleDC(nullptr))
  {
    previous = SelectObject(dc, bitmap);
  }
  ~Dib()
  {
    // The old bitmap goes back first, since a bitmap cannot be deleted while it is selected in a
    // context.
    SelectObject(dc, previous);
    DeleteDC(dc);
    DeleteObject(bitmap);
  }
  Dib(Dib const&) = delete;
  Dib& operator=(Dib const&) = delete;

  // Rows are padded to whole 32-bit words: 5 pixels of 24 bits are 120 bits, which gives 16 bytes.
  int Stride() const { return ((width * depth + 31) / 32) * 4; }
  std::uint8_t* Address(int x, int y) const
  {
    return static_cast<std::uint8_t*>(bits) + static_cast<std::size_t>(height - 1 - y) * Stride() + x * depth / 8;
  }
  std::uint32_t At(int x, int y) const
  {
    // Starting from zero keeps the upper byte clear at 24 bits. The copy length is depth / 8, so
    // At and Set need a depth of at least 8.
    std::uint32_t v = 0;
    std::memcpy(&v, Address(x, y), static_cast<std::size_t>(depth / 8));
    return v;
  }
  void Set(int x, int y, std::uint32_t v) { std::memcpy(Address(x, y), &v, static_cast<std::size_t>(depth / 8)); }
  void Fill(std::uint32_t v)
  {
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        Set(x, y, v);
  }
  // Rows of the image top to bottom, one character per pixel: '#' where the pixel equals ink.
  std::vector<std::string> Picture(std::uint32_t ink) const
  {
    std::vector<std::string> rows;
    for (int y = 0; y < height; ++y) {
      std::string row;
      for (int x = 0; x < width; ++x)
        row += At(x, y) == ink ? '#' : '.';
      rows.push_back(row);
    }
    return rows;
  }

  int width, height, depth;
  // Declared before bitmap so that the null is stored first; MakeDIB then writes the address while
  // bitmap is initialized.
  void* bits = nullptr;
  HBITMAP bitmap;
  HDC dc;
  HGDIOBJ previous = nullptr;
};

}  // namespace GdiTest
