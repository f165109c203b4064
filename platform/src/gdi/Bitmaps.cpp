// DIB sections, device-dependent bitmaps and bitmap files.
#include "GdiObjects.h"

#include <cstdio>
#include <cstring>

using namespace platform::gdi;

namespace {

HBITMAP RegisterBitmap(std::unique_ptr<Bitmap> bitmap) { return static_cast<HBITMAP>(Register(std::move(bitmap))); }

// Reads a whole file of at most maxBytes; false when it cannot be read or is larger.
bool ReadFile(const char* path, std::vector<std::uint8_t>& bytes, long maxBytes)
{
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr)
    return false;
  // Failures are gathered in ok instead of returned at once, so that control still reaches fclose.
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && size <= maxBytes && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    bytes.resize(static_cast<std::size_t>(size));
    ok = size == 0 || std::fread(bytes.data(), 1, bytes.size(), file) == bytes.size();
  }
  std::fclose(file);
  return ok;
}

// Copies with memcpy because the offset may be unaligned for T. Nothing is bounds-checked here:
// callers must first make sure that offset + sizeof(T) lies within bytes.
template <typename T>
T ReadAt(const std::vector<std::uint8_t>& bytes, std::size_t offset)
{
  T value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// Works on a copy of the file in memory and returns null at the first value it cannot accept. The
// bitmap is registered only after its pixels are copied, so an early return just frees it.
HBITMAP LoadBitmapFile(const char* path)
{
  std::vector<std::uint8_t> bytes;
  if (!ReadFile(path, bytes, 1L << 30))
    return nullptr;
  if (bytes.size() < sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER))
    return nullptr;
  const BITMAPFILEHEADER file = ReadAt<BITMAPFILEHEADER>(bytes, 0);
  if (file.bfType != 0x4D42)
    return nullptr;  // "BM"
  const BITMAPINFOHEADER info = ReadAt<BITMAPINFOHEADER>(bytes, sizeof(BITMAPFILEHEADER));
  if (info.biSize < sizeof(BITMAPINFOHEADER) || info.biPlanes != 1)
    return nullptr;
  const int depth = info.biBitCount;
  if (depth != 1 && depth != 8 && depth != 24 && depth != 32)
    return nullptr;
  // 32-bit files may carry the standard masks as BI_BITFIELDS.
  if (info.biCompression != BI_RGB && !(depth == 32 && info.biCompression == BI_BITFIELDS))
    return nullptr;
  // INT32_MIN has no positive counterpart, so negating it below would overflow.
  if (info.biWidth < 1 || info.biHeight == 0 || info.biHeight == INT32_MIN)
    return nullptr;
  const bool bottomUp = info.biHeight > 0;
  const int width = info.biWidth;
  const int height = bottomUp ? info.biHeight : -info.biHeight;

  // The pixel rows must be in the file before anything is allocated for them.
  const std::uint64_t stride = ((std::uint64_t(width) * depth + 31) / 32) * 4;
  // Rows are padded to 4 bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 = 4 words, a
  // stride of 16. Testing bfOffBits first keeps the unsigned subtraction from wrapping.
  if (file.bfOffBits > bytes.size() || bytes.size() - file.bfOffBits < stride * std::uint64_t(height))
    return nullptr;
  auto bitmap = std::make_unique<Bitmap>();
  if (!bitmap->Allocate(width, height, depth, true, true))
    return nullptr;
  const std::uint64_t headerEnd = std::uint64_t(sizeof(BITMAPFILEHEADER)) + info.biSize;
  if (headerEnd > bytes.size())
    return nullptr;
  // After a plain 40-byte header the three masks take 12 further bytes; with a longer header they
  // are read from the same offset. Only this one channel order is accepted, because the rows are
  // copied without conversion.
  if (depth == 32 && info.biCompression == BI_BITFIELDS) {
    if (info.biSize == sizeof(BITMAPINFOHEADER) && headerEnd + 12 > bytes.size())
      return nullptr;
    const std::size_t masks = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    if (ReadAt<DWORD>(bytes, masks) != 0x00FF0000u || ReadAt<DWORD>(bytes, masks + 4) != 0x0000FF00u ||
        ReadAt<DWORD>(bytes, masks + 8) != 0x000000FFu)
      return nullptr;
  }
  // A biClrUsed of 0 means a full table: at 8 bits, 256 entries or 1024 bytes after the header. A
  // count above the maximum rejects the file, whereas CreateDIBSection clamps it.
  if (depth <= 8) {
    const std::uint64_t available = std::uint64_t(1) << depth;
    const std::uint64_t used = info.biClrUsed == 0 ? available : info.biClrUsed;
    if (used > available || headerEnd + used * 4 > bytes.size())
      return nullptr;
    for (std::uint64_t i = 0; i < used; ++i)
      bitmap->colors()[i] = ReadAt<RGBQUAD>(bytes, static_cast<std::size_t>(headerEnd + i * 4));
  }
  const std::uint8_t* pixels = bytes.data() + file.bfOffBits;
  for (int y = 0; y < height; ++y) {
    // Bottom-up files store the last row first: with height 3, row 0 comes from file row 2.
    const std::uint8_t* source = pixels + static_cast<std::size_t>(bottomUp ? height - 1 - y : y) * stride;
    std::memcpy(bitmap->Row(y), source, static_cast<std::size_t>(stride));
  }
  return RegisterBitmap(std::move(bitmap));
}

}  // namespace

HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
  // Cleared before any check, so that a failed call leaves the caller with null.
  if (bits != nullptr)
    *bits = nullptr;
  if (info == nullptr || usage != DIB_RGB_COLORS || section != nullptr)
    return nullptr;
  if (dc != nullptr && LookupDC(dc) == nullptr)
    return nullptr;
  const BITMAPINFOHEADER& header = info->bmiHeader;
  if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biCompression != BI_RGB || header.biPlanes != 1)
    return nullptr;
  if (header.biHeight == 0 || header.biHeight == INT32_MIN)
    return nullptr;
  const bool bottomUp = header.biHeight > 0;
  auto bitmap = std::make_unique<Bitmap>();
  if (!bitmap->Allocate(header.biWidth, bottomUp ? header.biHeight : -header.biHeight, header.biBitCount, bottomUp,
                        true))
    return nullptr;
  if (header.biBitCount <= 8) {
    // At 1 bit, a biClrUsed of 0 or 5 both give 2 entries, which bounds the reads from bmiColors.
    const DWORD available = 1u << header.biBitCount;
    const DWORD used = header.biClrUsed == 0 || header.biClrUsed > available ? available : header.biClrUsed;
    for (DWORD i = 0; i < used; ++i)
      bitmap->colors()[i] = info->bmiColors[i];
  }
  // Must precede the move below, which empties the unique_ptr. The caller gets a pointer into the
  // bitmap's own memory, not a copy.
  if (bits != nullptr)
    *bits = bitmap->memory();
  return RegisterBitmap(std::move(bitmap));
}

HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height)
{
  DC* source = LookupDC(dc);
  if (source == nullptr || width < 1 || height < 1)
    return nullptr;
  // A screen context, or one without a selected bitmap, yields 32 bits; otherwise depth and colour
  // table follow the selected bitmap.
  int depth = 32;
  std::vector<RGBQUAD> colors;
  if (!source->screen && source->state.bitmap != nullptr) {
    depth = source->state.bitmap->bitsPerPixel();
    colors = source->state.bitmap->colors();
  }
  auto bitmap = std::make_unique<Bitmap>();
  if (!bitmap->Allocate(width, height, depth, true, false))
    return nullptr;
  if (!colors.empty())
    bitmap->colors() = colors;
  return RegisterBitmap(std::move(bitmap));
}

// Loads bitmaps from files only; the requested size and other flags are ignored, so the image
// keeps its stored dimensions.
HANDLE LoadImageA(HINSTANCE, LPCSTR name, UINT type, int, int, UINT flags)
{
  if (name == nullptr || type != IMAGE_BITMAP || (flags & LR_LOADFROMFILE) == 0)
    return nullptr;
  return LoadBitmapFile(name);
}
