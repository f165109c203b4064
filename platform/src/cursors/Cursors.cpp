/*
 * Implements the cursor calls over a process-wide table that maps handle numbers to decoded pixel
 * images. LoadCursorA makes a plain shape the first time a system cursor is asked for, while
 * LoadCursorFromFileA reads and decodes a file; both enter the result through Register. The table
 * is guarded by g_lock, whereas the current cursor is kept per thread and needs no lock. SetCursor
 * and DestroyCursor call the presenter after releasing g_lock, because Describe, which supplies it
 * with images, takes that same non-recursive mutex.
 */
#include "CursorImages.h"
#include "../present/Presenter.h"
#include "win32/Cursors.h"
#include "win32/Errors.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace {

// One decoded image. pixels holds width * height values row by row, and both hotspot values lie
// inside the image.
struct Cursor
{
  int width = 32;
  int height = 32;
  int xHotspot = 0;
  int yHotspot = 0;
  // Set for system cursors, which DestroyCursor refuses to remove.
  bool shared = false;
  WORD systemId = 0;
  std::vector<std::uint32_t> pixels;  // top-down, 0xAARRGGBB
};

constexpr std::uint32_t kTransparent = 0x00000000u;
// Alpha 0 with white colour bits marks a pixel that inverts the screen, so this value must be told
// apart from plain transparency.
constexpr std::uint32_t kInvert = 0x00FFFFFFu;
// Larger files are no cursors worth reading.
constexpr long kMaxFileSize = 1 << 20;
// Caps width and height, which bounds the pixel buffer at 256 * 256 entries.
constexpr int kMaxSide = 256;

// Handles are numbers that are never reused, so a stale handle finds nothing.
std::mutex g_lock;
std::unordered_map<std::uintptr_t, std::unique_ptr<Cursor>> g_cursors;
// Remembers the handle made for a system id, so loading it again gives the same handle.
std::unordered_map<WORD, HCURSOR> g_systemCursors;
std::uintptr_t g_nextHandle = 0x1000;

// Each thread has its own current cursor, starting at none.
thread_local HCURSOR t_current = nullptr;

// The caller must hold g_lock, as both the counter and the table change here. Handles run 0x1000,
// 0x1004, 0x1008 and so on, so none is null.
HCURSOR Register(std::unique_ptr<Cursor> cursor)
{
  const std::uintptr_t id = g_nextHandle;
  g_nextHandle += 4;
  g_cursors.emplace(id, std::move(cursor));
  return reinterpret_cast<HCURSOR>(id);
}

// Call with g_lock held, and use the result only while holding it: DestroyCursor on another thread
// frees the object. A null or stale handle gives nullptr.
Cursor* Find(HCURSOR handle)
{
  auto found = g_cursors.find(reinterpret_cast<std::uintptr_t>(handle));
  return found == g_cursors.end() ? nullptr : found->second.get();
}

bool IsSystemCursor(WORD id)
{
  static const WORD ids[] = {32512, 32513, 32514, 32515, 32516, 32642, 32643, 32644, 32645, 32646, 32648, 32649, 32650};
  for (WORD known : ids)
    if (known == id)
      return true;
  return false;
}

// A plain shape for a system cursor: an opaque square of the cursor's size, hotspot by kind.
std::unique_ptr<Cursor> MakeSystemCursor(WORD id)
{
  std::unique_ptr<Cursor> cursor(new Cursor);
  cursor->shared = true;
  cursor->systemId = id;
  // These four get their hotspot in the top left corner; the others get 16, 16, the middle of the
  // 32 x 32 square.
  const bool pointer = id == 32512 || id == 32516 || id == 32649 || id == 32650;
  cursor->xHotspot = pointer ? 0 : 16;
  cursor->yHotspot = pointer ? 0 : 16;
  cursor->pixels.assign(32 * 32, 0xFF000000u);
  return cursor;
}

// The file's numbers are little-endian: bytes 02 00 read as 2. Assembling them byte by byte also
// works at unaligned addresses.
std::uint32_t Read16(const std::uint8_t* p) { return p[0] | (p[1] << 8); }
std::uint32_t Read32(const std::uint8_t* p)
{
  // The casts come before the shifts because a top byte of 0x80 or more shifted by 24 would not
  // fit a signed int.
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

// The leftmost pixel is the highest bit: x = 10 reads byte 1, shifted right by 5.
bool Bit(const std::uint8_t* row, int x) { return (row[x >> 3] >> (7 - (x & 7))) & 1; }

// Decodes the first image of a .cur file; false for anything that is not a sound cursor.
bool DecodeCursor(const std::vector<std::uint8_t>& file, Cursor& cursor)
{
  const std::size_t size = file.size();
  if (size < 6)
    return false;
  const std::uint8_t* data = file.data();
  // The header is a zero word, the type and the image count; type 2 is a cursor, while icons have
  // type 1.
  if (Read16(data) != 0 || Read16(data + 2) != 2)
    return false;
  const std::uint32_t count = Read16(data + 4);
  // The whole directory of 16-byte entries must fit, although just the first entry is used.
  if (count == 0 || 6 + std::uint64_t(count) * 16 > size)
    return false;
  const std::uint8_t* entry = data + 6;
  const std::uint64_t imageSize = Read32(entry + 8);
  const std::uint64_t imageOffset = Read32(entry + 12);
  // The sum is made in 64 bits, so large offset and size values cannot wrap round and slip past
  // the check.
  if (imageSize < 40 || imageOffset + imageSize > size)
    return false;
  const std::uint8_t* image = data + imageOffset;
  const std::uint32_t headerSize = Read32(image);
  if (headerSize < 40 || headerSize > imageSize)
    return false;
  const std::int32_t width = static_cast<std::int32_t>(Read32(image + 4));
  const std::int32_t doubleHeight = static_cast<std::int32_t>(Read32(image + 8));
  const std::uint32_t planes = Read16(image + 12);
  const std::uint32_t bitCount = Read16(image + 14);
  const std::uint32_t compression = Read32(image + 16);
  const std::uint32_t colorsUsed = Read32(image + 32);
  // Bottom-up XOR image over an AND mask of the same height: the height field counts both.
  if (width < 1 || width > kMaxSide || doubleHeight < 2 || doubleHeight > 2 * kMaxSide || doubleHeight % 2)
    return false;
  if (planes != 1 || compression != 0)
    return false;
  if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 24 && bitCount != 32)
    return false;
  const int height = doubleHeight / 2;
  std::uint64_t paletteSize = 0;
  if (bitCount <= 8) {
    const std::uint32_t most = 1u << bitCount;
    // A count of 0 means the full palette: 16 colours at 4 bits, 256 at 8.
    paletteSize = colorsUsed == 0 ? most : colorsUsed;
    if (paletteSize > most)
      return false;
  } else if (colorsUsed > 256) {
    return false;
  } else {
    // Deeper images may still carry a colour table. It is not used for their pixels, but it has to
    // be skipped to find them.
    paletteSize = colorsUsed;
  }
  // Rows are padded to 4 bytes: 33 pixels at 1 bit take 8 bytes, and 32 pixels at 24 bits take 96.
  const std::uint64_t xorRow = ((std::uint64_t(width) * bitCount + 31) / 32) * 4;
  const std::uint64_t andRow = ((std::uint64_t(width) + 31) / 32) * 4;
  // Header, palette and both images must lie within the entry. A 32 x 32 image at 32 bits needs 40
  // + (128 + 4) * 32 = 4264 bytes. The pixel reads below depend on this check and make none of
  // their own.
  if (headerSize + paletteSize * 4 + (xorRow + andRow) * std::uint64_t(height) > imageSize)
    return false;

  const std::uint8_t* palette = image + headerSize;
  const std::uint8_t* xorBits = palette + paletteSize * 4;
  const std::uint8_t* andBits = xorBits + xorRow * height;
  auto paletteColour = [&](std::uint32_t index) -> std::uint32_t {
    // A short palette can be outrun by the pixel data, for example index 12 with 10 colours; such
    // pixels become opaque black.
    if (index >= paletteSize)
      return 0xFF000000u;
    const std::uint8_t* p = palette + index * 4;
    return 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
  };
  // A 32-bit image whose alpha bytes are all zero is taken as having no alpha: its colours are
  // made opaque and the AND mask decides what shows. A single nonzero alpha byte switches the mask
  // off for the whole image.
  bool alphaPresent = false;
  if (bitCount == 32)
    for (int y = 0; y < height && !alphaPresent; ++y)
      for (int x = 0; x < width && !alphaPresent; ++x)
        alphaPresent = xorBits[y * xorRow + x * 4 + 3] != 0;

  // The result is first written here, after all checks, so a rejected file leaves cursor
  // unchanged.
  cursor.width = width;
  cursor.height = height;
  cursor.pixels.assign(std::size_t(width) * height, kTransparent);
  for (int y = 0; y < height; ++y) {
    // Rows are stored bottom-up, so y = 0 reads the last stored row of both images.
    const std::uint8_t* xorLine = xorBits + std::size_t(height - 1 - y) * xorRow;
    const std::uint8_t* andLine = andBits + std::size_t(height - 1 - y) * andRow;
    for (int x = 0; x < width; ++x) {
      std::uint32_t colour;
      switch (bitCount) {
      case 1: colour = paletteColour(Bit(xorLine, x)); break;
      // Two pixels share a byte, the even one in the high half: x = 5 reads the low half of byte
      // 2.
      case 4: colour = paletteColour((xorLine[x / 2] >> ((x & 1) ? 0 : 4)) & 0xF); break;
      case 8: colour = paletteColour(xorLine[x]); break;
      case 24:
      {
        const std::uint8_t* p = xorLine + x * 3;
        colour = 0xFF000000u | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
        break;
      }
      default:
      {
        const std::uint8_t* p = xorLine + x * 4;
        colour = (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
        if (!alphaPresent)
          colour |= 0xFF000000u;
        break;
      }
      }
      std::uint32_t pixel = colour;
      if (!(bitCount == 32 && alphaPresent) && Bit(andLine, x)) {
        // Through the mask: black leaves the screen alone, any other colour inverts it.
        pixel = (colour & 0x00FFFFFFu) == 0 ? kTransparent : kInvert;
      }
      cursor.pixels[std::size_t(y) * width + x] = pixel;
    }
  }
  // In a cursor's directory entry these two words are the hotspot. One outside the image is pulled
  // to its edge: 40 in a width of 32 becomes 31.
  const int xHot = static_cast<int>(Read16(entry + 4));
  const int yHot = static_cast<int>(Read16(entry + 6));
  cursor.xHotspot = xHot < width ? xHot : width - 1;
  cursor.yHotspot = yHot < height ? yHot : height - 1;
  return true;
}

// Measures the file by seeking to its end and checks the size before allocating. An empty file
// counts as read and is turned down later by DecodeCursor.
bool ReadFile(const char* path, std::vector<std::uint8_t>& content)
{
  std::FILE* file = std::fopen(path, "rb");
  if (!file)
    return false;
  bool ok = std::fseek(file, 0, SEEK_END) == 0;
  const long size = ok ? std::ftell(file) : -1;
  ok = ok && size >= 0 && size <= kMaxFileSize && std::fseek(file, 0, SEEK_SET) == 0;
  if (ok) {
    content.resize(static_cast<std::size_t>(size));
    ok = size == 0 || std::fread(content.data(), 1, content.size(), file) == content.size();
  }
  std::fclose(file);
  return ok;
}

}  // namespace

HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name)
{
  // The cast keeps the low 16 bits, which mean something only when name is a number and not a
  // pointer; the IS_INTRESOURCE test comes before id is used.
  const WORD id = static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name));
  if (instance || !IS_INTRESOURCE(name) || !IsSystemCursor(id)) {
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
  }
  std::lock_guard<std::mutex> hold(g_lock);
  // The reference stays valid across Register, which changes g_cursors and not this map.
  HCURSOR& handle = g_systemCursors[id];
  if (!handle)
    handle = Register(MakeSystemCursor(id));
  return handle;
}

HCURSOR LoadCursorFromFileA(LPCSTR path)
{
  std::vector<std::uint8_t> content;
  if (!path || !ReadFile(path, content)) {
    SetLastError(ERROR_FILE_NOT_FOUND);
    return nullptr;
  }
  // Reading and decoding happen outside the lock, since the new cursor is not yet visible to other
  // threads.
  std::unique_ptr<Cursor> cursor(new Cursor);
  if (!DecodeCursor(content, *cursor)) {
    SetLastError(ERROR_INVALID_DATA);
    return nullptr;
  }
  std::lock_guard<std::mutex> hold(g_lock);
  return Register(std::move(cursor));
}

HCURSOR SetCursor(HCURSOR cursor)
{
  // Null skips the lookup and leaves the thread without a cursor. An unknown handle changes
  // nothing and returns null.
  if (cursor) {
    std::lock_guard<std::mutex> hold(g_lock);
    if (!Find(cursor))
      return nullptr;
  }
  HCURSOR previous = t_current;
  t_current = cursor;
  platform::present::CursorChanged(cursor);
  return previous;
}

HCURSOR GetCursor() { return t_current; }

BOOL DestroyCursor(HCURSOR cursor)
{
  {
    std::lock_guard<std::mutex> hold(g_lock);
    Cursor* found = Find(cursor);
    if (!found) {
      SetLastError(ERROR_INVALID_HANDLE);
      return FALSE;
    }
    if (found->shared) {
      SetLastError(ERROR_ACCESS_DENIED);
      return FALSE;
    }
    // This frees the object, so found must not be used afterwards.
    g_cursors.erase(reinterpret_cast<std::uintptr_t>(cursor));
    if (t_current == cursor)
      t_current = nullptr;
  }
  // The presenter gets a handle that no longer finds anything in the table; it can serve as a key
  // but not to fetch the image.
  platform::present::CursorDestroyed(cursor);
  return TRUE;
}

BOOL PlatformGetCursorInfo(HCURSOR cursor, PLATFORMCURSORINFO* info)
{
  std::lock_guard<std::mutex> hold(g_lock);
  Cursor* found = Find(cursor);
  if (!found || !info)
    return FALSE;
  info->width = found->width;
  info->height = found->height;
  info->xHotspot = found->xHotspot;
  info->yHotspot = found->yHotspot;
  info->shared = found->shared ? TRUE : FALSE;
  return TRUE;
}

DWORD PlatformGetCursorPixel(HCURSOR cursor, int x, int y)
{
  std::lock_guard<std::mutex> hold(g_lock);
  Cursor* found = Find(cursor);
  // Points outside the image give 0, the same value as a transparent pixel, so the caller cannot
  // tell these cases apart.
  if (!found || x < 0 || y < 0 || x >= found->width || y >= found->height)
    return 0;
  return found->pixels[std::size_t(y) * found->width + x];
}

namespace platform {
namespace cursors {

bool Describe(HCURSOR cursor, CursorImage* image)
{
  std::lock_guard<std::mutex> hold(g_lock);
  const Cursor* found = Find(cursor);
  if (!found || !image)
    return false;
  image->width = found->width;
  image->height = found->height;
  image->xHotspot = found->xHotspot;
  image->yHotspot = found->yHotspot;
  image->systemId = found->systemId;
  // The pixels are copied, so the caller may use them after the lock is gone and the cursor
  // destroyed.
  image->pixels = found->pixels;
  return true;
}

}  // namespace cursors
}  // namespace platform
