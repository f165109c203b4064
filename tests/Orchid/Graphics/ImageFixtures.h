// Image files written by the tests themselves: PNGs of the colour types that matter, bitmap
// files, and damaged files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace GraphicsTest {

struct PngPicture
{
  int width = 1;
  int height = 1;
  int colourType = 2;  // PNG_COLOR_TYPE_*
  int bitDepth = 8;
  std::vector<std::uint8_t> pixels;     // rows top-down, packed as the PNG stores them
  std::vector<std::uint8_t> palette;    // r, g, b per entry
  std::vector<std::uint8_t> trnsAlpha;  // one alpha per palette entry
  bool interlaced = false;
  bool headerOnly = false;  // stop after the header (a file that claims a size and has no data)
};

bool WriteTestPng(std::string const& path, PngPicture const& picture);
// A bottom-up bitmap file of 24 or 32 bits from 0xAARRGGBB pixels, rows top-down.
bool WriteTestBmp(std::string const& path, int width, int height, int bitsPerPixel,
                  std::vector<std::uint32_t> const& pixels);
// Keeps the first bytes of a file.
bool TruncateFile(std::string const& path, std::size_t bytes);

// A fresh folder under the temporary folder, removed with the object.
class CTempFolder
{
public:
  CTempFolder();
  ~CTempFolder();
  std::string Path(std::string const& name) const { return m_path + "/" + name; }

private:
  std::string m_path;
};

}  // namespace GraphicsTest
