// Small DIB fixtures for exact-pixel tests, and a PNG writer that shows a failing bitmap.
#pragma once

#include "win32/Gdi.h"

#include <cstdint>
#include <string>

namespace GraphicsTest {

// A bottom-up DIB section selected in its own memory device context.
class CTestDIB
{
public:
  CTestDIB(int width, int height, int bitsPerPixel);
  ~CTestDIB();
  CTestDIB(CTestDIB const&) = delete;
  CTestDIB& operator=(CTestDIB const&) = delete;

  HDC dc() const { return m_dc; }
  HBITMAP bitmap() const { return m_bitmap; }
  int width() const { return m_width; }
  int height() const { return m_height; }
  std::uint8_t* bits() const { return m_bits; }
  int stride() const;

  // Raw pixel value at (x, y), y downwards: 0xAARRGGBB, 0xRRGGBB, the 16-bit word or the byte.
  std::uint32_t At(int x, int y) const;
  void Set(int x, int y, std::uint32_t value);
  void Fill(std::uint32_t value);
  // Hands the bitmap and dc to a surface: the fixture no longer frees them.
  HDC ReleaseDC();

private:
  HDC m_dc;
  HBITMAP m_bitmap;
  HGDIOBJ m_previous;
  int m_width;
  int m_height;
  int m_bitsPerPixel;
  std::uint8_t* m_bits;
};

// Writes an 8-, 16-, 24- or 32-bit DIB as an RGBA PNG (32-bit alpha kept); false on failure.
bool WritePng(HBITMAP bitmap, std::string const& path);
// Writes bitmap to $TEST_UNDECLARED_OUTPUTS_DIR or the temporary folder under name.png and
// returns the path, for a failing test's message.
std::string SaveForInspection(HBITMAP bitmap, std::string const& name);

}  // namespace GraphicsTest

#include "Orchid/Graphics/Bitmap.h"

namespace GraphicsTest {

// Raw pixel of a bottom-up DIB at (x, y), y downwards (as CTestDIB::At).
std::uint32_t RawPixel(Orchid::Graphics::IBitmap const& bitmap, int x, int y);
void SetRawPixel(Orchid::Graphics::IBitmap& bitmap, int x, int y, std::uint32_t value);
void FillRaw(Orchid::Graphics::IBitmap& bitmap, std::uint32_t value);

}  // namespace GraphicsTest
