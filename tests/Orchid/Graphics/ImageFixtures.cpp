/*
 * Writes small PNG and BMP files for image tests, cuts files short, and provides a temporary
 * folder that removes itself. PNGs go through libpng, while BMPs are assembled byte by byte in
 * memory and written in one go. Both can stop after the headers, giving files without pixel data.
 */
#include "ImageFixtures.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

namespace GraphicsTest {

namespace {

// Low byte first, as BMP stores its numbers; Put32 builds on this order.
void Put16(std::vector<std::uint8_t>& out, std::uint32_t v)
{
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}

void Put32(std::vector<std::uint8_t>& out, std::uint32_t v)
{
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

bool Write(std::FILE* file, PngPicture const& picture)
{
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (png == nullptr)
    return false;
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back to this setjmp, so later failures also end in this
  // cleanup. The file stays open for the caller to close.
  if (info == nullptr || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colourType,
               picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  // The palette is a flat list of red, green, blue; an incomplete last triple is dropped.
  for (std::size_t i = 0; i + 2 < picture.palette.size(); i += 3)
    palette.push_back(png_color{picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
  if (!palette.empty())
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!picture.trnsAlpha.empty())
    png_set_tRNS(png, info, picture.trnsAlpha.data(), static_cast<int>(picture.trnsAlpha.size()), nullptr);
  png_write_info(png, info);
  if (!picture.headerOnly) {
    // The row length is derived from the data, so pixels must hold equally long rows and height
    // must not be zero: 12 bytes over 3 rows give 4.
    const std::size_t stride = picture.pixels.size() / static_cast<std::size_t>(picture.height);
    std::vector<png_bytep> rows;
    for (int y = 0; y < picture.height; ++y)
      rows.push_back(const_cast<png_bytep>(picture.pixels.data() + stride * static_cast<std::size_t>(y)));
    png_write_image(png, rows.data());
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WriteTestPng(std::string const& path, PngPicture const& picture)
{
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (file == nullptr)
    return false;
  const bool written = Write(file, picture);
  std::fclose(file);
  return written;
}

bool WriteTestBmp(std::string const& path, int width, int height, int bitsPerPixel,
                  std::vector<std::uint32_t> const& pixels)
{
  // BMP rows are padded to whole 4-byte units: 3 pixels of 24 bits take 9 bytes and are stored in
  // 12.
  const int stride = ((width * bitsPerPixel + 31) / 32) * 4;
  std::vector<std::uint8_t> out;
  const std::uint32_t dataOffset = 14 + 40;
  Put16(out, 0x4D42);
  Put32(out, dataOffset + std::uint32_t(stride) * std::uint32_t(height));
  Put32(out, 0);
  Put32(out, dataOffset);
  Put32(out, 40);
  Put32(out, std::uint32_t(width));
  Put32(out, std::uint32_t(height));
  Put16(out, 1);
  Put16(out, std::uint32_t(bitsPerPixel));
  for (int i = 0; i < 6; ++i)
    Put32(out, 0);
  // A positive height in the header means bottom-up storage, so the last row goes first. With no
  // pixels the header still announces the full size.
  for (int y = height - 1; y >= 0 && !pixels.empty(); --y) {
    std::size_t start = out.size();
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[std::size_t(y) * std::size_t(width) + std::size_t(x)];
      out.push_back(std::uint8_t(p));
      out.push_back(std::uint8_t(p >> 8));
      out.push_back(std::uint8_t(p >> 16));
      if (bitsPerPixel == 32)
        out.push_back(std::uint8_t(p >> 24));
    }
    while (out.size() - start < std::size_t(stride))
      out.push_back(0);
  }
  std::ofstream file(path, std::ios::binary);
  file.write(reinterpret_cast<char const*>(out.data()), static_cast<std::streamsize>(out.size()));
  // False if the file could not be opened or the write failed.
  return bool(file);
}

bool TruncateFile(std::string const& path, std::size_t bytes)
{
  std::error_code error;
  std::filesystem::resize_file(path, bytes, error);
  return !error;
}

CTempFolder::CTempFolder()
{
  std::random_device random;
  // The random number keeps test runs from sharing a folder.
  m_path = (std::filesystem::temp_directory_path() / ("orchid-images-" + std::to_string(random()))).string();
  std::filesystem::create_directories(m_path);
}

CTempFolder::~CTempFolder()
{
  // The error_code form keeps a failed removal from throwing out of the destructor.
  std::error_code error;
  std::filesystem::remove_all(m_path, error);
}

}  // namespace GraphicsTest
