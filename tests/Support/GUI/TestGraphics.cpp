/*
 * Writes and reads 32-bit pixels directly in bitmap memory. Painting, filling and reading share
 * one address calculation, which does no bounds check, so callers must keep coordinates inside the
 * bitmap.
 */
#include "tests/Support/GUI/TestGraphics.h"

#include "Orchid/Graphics/Bitmap.h"

#include <cstring>

namespace Orchid {
namespace GUI {
namespace Testing {

using Core::C2DPoint;
using Core::C2DRectangle;

namespace {

std::uint8_t* PixelAddress(Graphics::IBitmap const& bitmap, int x, int y)
{
  Core::C2DSize const size = bitmap.GetSize();
  auto* bits = static_cast<std::uint8_t*>(const_cast<void*>(bitmap.GetBits()));
  // Rows are stored bottom first and have no padding at 4 bytes a pixel: in a bitmap 4 wide and 10
  // high, (1, 0) lies at (9 * 4 + 1) * 4 = 148.
  return bits + (static_cast<std::size_t>(size.height - 1 - y) * size.width + x) * 4;
}

}  // namespace

void CPaintGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const*)
{
  // Counted before the early return, so a draw on a surface without a bitmap still registers.
  ++draws;
  lastSurface = &surface;
  Graphics::IBitmap* target = surface.GetTargetBitmap();
  if (target == nullptr || target->GetBits() == nullptr)
    return;
  C2DPoint const origin = surface.GetOrigin();
  // The clip is applied in the graphics' own coordinates, then the result is moved by the origin
  // and cut to the bitmap. With a width of 20, a clip starting at 5 and an origin of 100, columns
  // 105 to 119 are written if the bitmap reaches that far.
  C2DRectangle area = C2DRectangle::Intersect(C2DRectangle(C2DPoint(0, 0), GetSize()), surface.GetClipRect());
  area = C2DRectangle::Intersect(C2DRectangle(area.left + origin.x, area.top + origin.y, area.width, area.height),
                                 C2DRectangle(C2DPoint(0, 0), target->GetSize()));
  for (int y = area.top; y < area.GetBottom(); ++y)
    for (int x = area.left; x < area.GetRight(); ++x)
      std::memcpy(PixelAddress(*target, x, y), &m_pixel, 4);
}

bool CPaintGraphics::HitTest(C2DPoint const& point)
{
  return m_hit && C2DRectangle(C2DPoint(0, 0), GetSize()).Contains(point);
}

std::uint32_t PixelAt(Graphics::IBitmap const& bitmap, int x, int y)
{
  std::uint32_t value = 0;
  std::memcpy(&value, PixelAddress(bitmap, x, y), 4);
  return value;
}

void FillPixels(Graphics::IBitmap& bitmap, std::uint32_t value)
{
  Core::C2DSize const size = bitmap.GetSize();
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      std::memcpy(PixelAddress(bitmap, x, y), &value, 4);
}

std::unique_ptr<Graphics::ISharedImage> SolidImage(Core::C2DSize size, std::uint32_t pixel)
{
  Graphics::CDIBBitmap bitmap(32, size);
  FillPixels(bitmap, pixel);
  // The caller owns the returned image.
  return std::unique_ptr<Graphics::ISharedImage>(dynamic_cast<Graphics::ISharedImage*>(bitmap.CreateImage()));
}

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
