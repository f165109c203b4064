/*
 * Creates DIB sections and reads bitmaps back through GetObjectA. ReadBitmap is the gate for the
 * readers, which turn a failed read into an empty value. A non-null pixel pointer marks a DIB
 * section: GetSelectedDIB tests for it, and CreateDIBSurface then picks the surface by depth. The
 * depths there must agree with each iterator's kBitsPerPixel, since a mismatched TDIBSurface draws
 * no lines or points.
 */
#include "Orchid/Graphics/BitmapFunctions.h"

#include "Orchid/Graphics/DIBSurface.h"

#include <cstring>
#include <vector>

namespace Orchid {
namespace Graphics {
namespace {

bool ReadBitmap(HBITMAP handle, BITMAP& info)
{
  return handle != nullptr && ::GetObjectA(handle, sizeof info, &info) == sizeof info;
}

}  // namespace

HBITMAP CreateDIB(Core::C2DSize const& size, int bitsPerPixel)
{
  if (size.width < 1 || size.height < 1)
    return nullptr;
  // Header and the largest colour table.
  std::vector<std::uint8_t> storage(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
  BITMAPINFO* info = reinterpret_cast<BITMAPINFO*>(storage.data());
  info->bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info->bmiHeader.biWidth = size.width;
  // A positive height stores the bottom row first, which TDIBSurface relies on when it maps y to
  // m_height - y - 1.
  info->bmiHeader.biHeight = size.height;
  info->bmiHeader.biPlanes = 1;
  info->bmiHeader.biBitCount = static_cast<WORD>(bitsPerPixel);
  info->bmiHeader.biCompression = BI_RGB;
  RGBQUAD* colors = info->bmiColors;
  // Entry 0 is already black from the zeroed storage.
  if (bitsPerPixel == 1) {
    colors[1] = RGBQUAD{255, 255, 255, 0};
  } else if (bitsPerPixel == 8) {
    // Index i shows grey i, so CDIB8MonoIterator can store a grey level directly as the pixel
    // byte.
    for (int i = 0; i < 256; ++i)
      colors[i] = RGBQUAD{static_cast<BYTE>(i), static_cast<BYTE>(i), static_cast<BYTE>(i), 0};
  }
  void* bits = nullptr;
  return ::CreateDIBSection(nullptr, info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

HBITMAP ConvertTo32Bit(HBITMAP handle)
{
  BITMAP info{};
  if (!ReadBitmap(handle, info) || info.bmBitsPixel != 24 || info.bmWidth <= 0 || info.bmHeight <= 0)
    return handle;
  HBITMAP converted = CreateDIB(Core::C2DSize(info.bmWidth, info.bmHeight), 32);
  // The old handle is deleted only after the copy, so on this path the caller keeps a usable
  // bitmap.
  if (converted == nullptr)
    return handle;
  HDC screen = ::GetDC(nullptr);
  HDC from = ::CreateCompatibleDC(screen);
  HDC to = ::CreateCompatibleDC(screen);
  ::ReleaseDC(nullptr, screen);
  HGDIOBJ previousFrom = ::SelectObject(from, handle);
  HGDIOBJ previousTo = ::SelectObject(to, converted);
  ::BitBlt(to, 0, 0, info.bmWidth, info.bmHeight, from, 0, 0, SRCCOPY);
  ::SelectObject(from, previousFrom);
  ::SelectObject(to, previousTo);
  ::DeleteDC(from);
  ::DeleteDC(to);
  ::DeleteObject(handle);
  std::uint8_t* pixels = static_cast<std::uint8_t*>(GetBitmapBits(converted));
  const std::size_t count = static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight);
  // The 24-bit source has no alpha to copy. Rows at 32 bits have no padding, so one run covers
  // them all: 3 x 2 pixels have their alpha at bytes 3, 7 and so on up to 23.
  for (std::size_t i = 0; i < count; ++i)
    pixels[i * 4 + 3] = 0xFF;
  return converted;
}

void* GetBitmapBits(HBITMAP handle)
{
  BITMAP info{};
  return ReadBitmap(handle, info) ? info.bmBits : nullptr;
}

int GetBitmapDepth(HBITMAP handle)
{
  BITMAP info{};
  return ReadBitmap(handle, info) ? info.bmBitsPixel : 0;
}

Core::C2DSize GetBitmapSize(HBITMAP handle)
{
  BITMAP info{};
  return ReadBitmap(handle, info) ? Core::C2DSize(info.bmWidth, info.bmHeight) : Core::C2DSize();
}

HBITMAP GetSelectedDIB(HDC dc)
{
  HBITMAP selected = static_cast<HBITMAP>(::GetCurrentObject(dc, OBJ_BITMAP));
  return GetBitmapBits(selected) != nullptr ? selected : nullptr;
}

IDrawSurface* CreateDIBSurface(HDC dc)
{
  HBITMAP dib = GetSelectedDIB(dc);
  // dc is not taken over on this path; CBitmap::CreateSurface deletes it.
  if (dib == nullptr)
    return nullptr;
  switch (GetBitmapDepth(dib)) {
  case 8: return new TDIBSurface<CDIB8MonoIterator>(dib, dc);
  case 16: return new TDIBSurface<CDIB16BGRIterator>(dib, dc);
  case 24: return new TDIBSurface<CDIB24BGRIterator>(dib, dc);
  case 32: return new TDIBSurface<CDIB32BGRIterator>(dib, dc);
  default: return new CBitmapSurface(dib, dc);
  }
}

}  // namespace Graphics
}  // namespace Orchid
