/*
 * Converts between vectors of 0xRRGGBB pixels and PNG files. Writing drives libpng row by row into
 * a memory buffer, and the destination is touched only after the whole picture has been encoded.
 * Reading uses libpng's simplified png_image calls, which report failure by return value and so
 * need no setjmp.
 */
#include "PngFile.h"

#include "OutputFile.h"

#include <png.h>

namespace HalyardHost {

namespace {

// The io pointer is the vector that EncodeRows registers with png_set_write_fn, so the file's
// bytes collect there in order.
void AppendBytes(png_structp png, png_bytep data, png_size_t size)
{
  auto* bytes = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  bytes->insert(bytes->end(), data, data + size);
}

void FlushNothing(png_structp) {}

// libpng reports errors by longjmp to here; nothing this frame changes after setjmp is read
// after the jump.
bool EncodeRows(png_structp png, png_infop info, std::vector<std::uint8_t>* out, int width, int height,
                std::vector<std::uint32_t> const& pixels, std::vector<png_byte>& row)
{
  // Returns 0 when called directly and nonzero after a jump, so the branch is the failure path. It
  // must stay ahead of the libpng calls below, which need a live jump target.
  if (setjmp(png_jmpbuf(png))) {
    return false;
  }
  png_set_write_fn(png, out, &AppendBytes, &FlushNothing);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      // The narrowing casts keep the low byte of each shift: 0x123456 is stored as 0x12, 0x34,
      // 0x56.
      row[static_cast<std::size_t>(x) * 3] = static_cast<png_byte>(p >> 16);
      row[static_cast<std::size_t>(x) * 3 + 1] = static_cast<png_byte>(p >> 8);
      row[static_cast<std::size_t>(x) * 3 + 2] = static_cast<png_byte>(p);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  return true;
}

}  // namespace

bool WritePngFile(std::string const& path, int width, int height, std::vector<std::uint32_t> const& pixels,
                  std::string* error)
{
  // EncodeRows indexes the pixels without bounds checks, so their number must match the dimensions
  // exactly.
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<std::size_t>(width) * height) {
    *error = "nothing to write to " + path;
    return false;
  }
  // Encoded whole first, then written as every output of the host is (OutputFile.h).
  std::vector<std::uint8_t> encoded;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // Owned by this frame because a jump out of libpng would skip the destructor of a vector created
  // inside EncodeRows.
  std::vector<png_byte> row(static_cast<std::size_t>(width) * 3);
  const bool done = png && info && EncodeRows(png, info, &encoded, width, height, pixels, row);
  // Runs after success and failure alike; libpng accepts a null png here, so a failed creation
  // needs no branch of its own.
  png_destroy_write_struct(&png, &info);
  if (!done) {
    *error = "cannot write " + path + ": the picture could not be encoded";
    return false;
  }
  return WriteWholeFile(path, encoded.data(), encoded.size(), error);
}

bool ReadPngFile(std::string const& path, int* width, int* height, std::vector<std::uint32_t>* pixels,
                 std::string* error)
{
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    *error = "cannot read " + path;
    return false;
  }
  // Checked while only the header has been read, before a buffer is sized from it; the largest
  // accepted picture takes 8192 * 8192 * 3 = 201326592 bytes.
  if (image.width == 0 || image.height == 0 || image.width > 8192 || image.height > 8192) {
    png_image_free(&image);
    *error = path + " is not a picture of a size that can be read";
    return false;
  }
  // Must be set before PNG_IMAGE_SIZE, which derives the bytes per pixel from it.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  // A row stride of 0 means tightly packed rows, which the 3 * i indexing below relies on. The
  // caller's outputs stay unchanged until this has succeeded.
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    *error = "cannot read " + path;
    return false;
  }
  *width = static_cast<int>(image.width);
  *height = static_cast<int>(image.height);
  pixels->resize(static_cast<std::size_t>(*width) * *height);
  for (std::size_t i = 0; i < pixels->size(); ++i)
    (*pixels)[i] =
        static_cast<std::uint32_t>(rgb[3 * i]) << 16 | static_cast<std::uint32_t>(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
  return true;
}

}  // namespace HalyardHost
