/*
 * Turns image files into GDI bitmaps, choosing the decoder by the file name's extension. The PNG
 * path has libpng write A, R, G, B bytes straight into a DIB section, then premultiplies them in
 * place into the layout GDI blends; other files go through LoadImageA and are premultiplied there
 * if they have 32 bits. A returned handle belongs to the caller, and LoadImageFile passes it on to
 * a new image. hasAlpha is reset before anything can fail, so it is defined on a null return too.
 */
#include "Orchid/Graphics/ImageLoading.h"

#include "Orchid/Graphics/BitmapFunctions.h"
#include "Orchid/Graphics/Image.h"

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace Orchid {
namespace Graphics {

namespace {

// Pixel memory of one decoded image is limited to 1 GiB, the limit of the DIB sections.
const std::uint64_t kMaxImageBytes = std::uint64_t(1) << 30;

// What a decode made; released by the caller whatever the outcome.
struct PngDecode
{
  HBITMAP bitmap;
  png_bytep* rows;
  std::uint32_t width;
  std::uint32_t height;
};

void IgnoreWarning(png_structp, png_const_charp) {}

// Library errors come back here by longjmp: this frame holds no object with a destructor, and
// what it allocates is recorded in decode for the caller to free.
bool DecodePng(std::FILE* file, PngDecode* decode)
{
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, IgnoreWarning);
  if (png == nullptr)
    return false;
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return false;
  }
  // A libpng error in any later call lands here, even halfway through the pixel rows. png and info
  // are not assigned between this point and those calls, so their values are still valid after the
  // jump.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int depth = 0, colourType = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);

  // The transforms from here on bring the PNG layouts to four 8-bit channels: palettes and grey
  // become RGB, 16-bit samples lose their low byte, and transparency chunks become alpha.
  if (colourType == PNG_COLOR_TYPE_PALETTE)
    png_set_expand(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS))
    png_set_tRNS_to_alpha(png);
  if (depth == 16)
    png_set_strip_16(png);
  if (depth < 8)
    png_set_packing(png);
  if (colourType == PNG_COLOR_TYPE_GRAY || colourType == PNG_COLOR_TYPE_GRAY_ALPHA) {
    if (depth < 8)
      png_set_expand_gray_1_2_4_to_8(png);
    png_set_gray_to_rgb(png);
  }
  // Both branches put the fourth byte in front, as real alpha or as opaque 255, so that
  // PremultiplyArgbBytes can read one layout.
  const bool alphaChannel = (colourType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  if (alphaChannel)
    png_set_swap_alpha(png);
  else
    png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
  png_set_interlace_handling(png);
  // Has to follow the transforms: only then does png_get_rowbytes report the size of the converted
  // rows, which the check below compares with four bytes per pixel.
  png_read_update_info(png, info);

  const std::uint64_t bytes = std::uint64_t(width) * height * 4;
  // Runs before any pixel memory is allocated. The product is formed in 64 bits so that large
  // sides cannot wrap; 16384 by 16384 gives exactly 1 GiB and still passes.
  if (width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF || bytes > kMaxImageBytes ||
      png_get_rowbytes(png, info) != std::size_t(width) * 4) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  decode->width = width;
  decode->height = height;
  // Stored in decode at once, because an error jump skips the rest of this function and LoadPNG
  // can free only what is recorded there.
  decode->bitmap = CreateDIB(Core::C2DSize(static_cast<int>(width), static_cast<int>(height)), 32);
  std::uint8_t* bits = static_cast<std::uint8_t*>(GetBitmapBits(decode->bitmap));
  decode->rows = static_cast<png_bytep*>(std::calloc(height, sizeof(png_bytep)));
  if (bits == nullptr || decode->rows == nullptr) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  // PNG rows run top to bottom and the DIB's memory bottom to top, so the row table is reversed.
  // With width 2 and height 3, row 0 starts at byte 16 and row 2 at byte 0.
  for (png_uint_32 i = 0; i < height; ++i)
    decode->rows[i] = bits + std::size_t(height - 1 - i) * width * 4;
  png_read_image(png, decode->rows);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

// Bytes A, R, G, B per pixel become the premultiplied value a << 24 | r·a/255 << 16 | ….
bool PremultiplyArgbBytes(std::uint8_t* bits, std::size_t count)
{
  bool alpha = false;
  for (std::size_t i = 0; i < count; ++i) {
    std::uint8_t* p = bits + i * 4;
    // All four bytes are read before value overwrites them. For a = 128, a red of 200 becomes 200
    // * 128 / 255 = 100.
    const std::uint32_t a = p[0], r = p[1], g = p[2], b = p[3];
    if (a < 255)
      alpha = true;
    const std::uint32_t value = a << 24 | (r * a / 255) << 16 | (g * a / 255) << 8 | (b * a / 255);
    std::memcpy(p, &value, 4);
  }
  return alpha;
}

bool EndsWithPng(char const* path)
{
  // Searching from the last slash keeps a dot in a directory name from counting: "a.png/b" has no
  // extension.
  char const* slash = std::strrchr(path, '/');
  char const* dot = std::strrchr(slash != nullptr ? slash : path, '.');
  // The length of exactly 4 also guarantees that the copy below fits its buffer with the
  // terminator.
  if (dot == nullptr || std::strlen(dot) != 4)
    return false;
  char extension[5];
  for (int i = 0; i < 4; ++i)
    extension[i] = static_cast<char>(dot[i] >= 'A' && dot[i] <= 'Z' ? dot[i] - 'A' + 'a' : dot[i]);
  extension[4] = 0;
  return std::strcmp(extension, ".png") == 0;
}

}  // namespace

HBITMAP LoadPNG(char const* path, bool& hasAlpha)
{
  hasAlpha = false;
  if (path == nullptr || *path == 0)
    return nullptr;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr)
    return nullptr;
  PngDecode decode{nullptr, nullptr, 0, 0};
  const bool decoded = DecodePng(file, &decode);
  std::fclose(file);
  // The row table served only the decode and is freed on success as well; free accepts the null
  // left by an early failure.
  std::free(decode.rows);
  if (!decoded) {
    if (decode.bitmap != nullptr)
      ::DeleteObject(decode.bitmap);
    return nullptr;
  }
  // The pixels decide, not the PNG's colour type: a file with an alpha channel that is 255
  // throughout reports false.
  hasAlpha = PremultiplyArgbBytes(static_cast<std::uint8_t*>(GetBitmapBits(decode.bitmap)),
                                  std::size_t(decode.width) * decode.height);
  return decode.bitmap;
}

HBITMAP LoadBitmapWithAlpha(char const* path, bool& hasAlpha)
{
  hasAlpha = false;
  if (path == nullptr || *path == 0)
    return nullptr;
  // LR_LOADFROMFILE | LR_CREATEDIBSECTION | LR_DEFAULTSIZE.
  HBITMAP bitmap = static_cast<HBITMAP>(::LoadImageA(nullptr, path, IMAGE_BITMAP, 0, 0, 0x2050));
  if (bitmap == nullptr)
    return nullptr;
  // Other depths leave here with hasAlpha still false.
  if (GetBitmapDepth(bitmap) != 32)
    return ConvertTo32Bit(bitmap);
  const Core::C2DSize size = GetBitmapSize(bitmap);
  std::uint8_t* bits = static_cast<std::uint8_t*>(GetBitmapBits(bitmap));
  if (bits == nullptr)
    return bitmap;
  for (std::size_t i = 0, n = std::size_t(size.width) * std::size_t(size.height); i < n; ++i) {
    std::uint8_t* p = bits + i * 4;  // B, G, R, A
    // Scales blue, green and red but leaves p[3] alone, as it is the factor for all three: 100 at
    // alpha 51 becomes 20.
    for (int c = 0; c < 3; ++c)
      p[c] = static_cast<std::uint8_t>(p[c] * p[3] / 255);
  }
  hasAlpha = true;
  return bitmap;
}

HBITMAP LoadBitmapFile(char const* path, bool& hasAlpha)
{
  hasAlpha = false;
  if (path == nullptr || *path == 0)
    return nullptr;
  return EndsWithPng(path) ? LoadPNG(path, hasAlpha) : LoadBitmapWithAlpha(path, hasAlpha);
}

ISharedImage* LoadImageFile(char const* path, bool& hasAlpha)
{
  HBITMAP bitmap = LoadBitmapFile(path, hasAlpha);
  return bitmap != nullptr ? new CSharedImage(bitmap) : nullptr;
}

}  // namespace Graphics
}  // namespace Orchid
