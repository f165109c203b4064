/*
 * Paints and reads raw 32-bit pixels, so tests can compare exact values. A single address helper
 * maps a point counted from the top to the bottom-up memory of the bitmap, and drawing, filling
 * and reading all go through it. It checks no bounds, so callers must stay inside the bitmap;
 * drawing clips its area first.
 */
#include "TestWidgets.h"

#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include <cstring>

namespace LightWidgetsTest {

using Orchid::Core::C2DPoint;
using Orchid::Core::C2DRectangle;

namespace {

std::uint32_t* PixelAddress(Orchid::Graphics::IBitmap const& bitmap, int x, int y)
{
  const Orchid::Core::C2DSize size = bitmap.GetSize();
  auto* bits = static_cast<std::uint32_t*>(const_cast<void*>(bitmap.GetBits()));
  // The top row lies last in memory: in a bitmap 20 high, y = 0 is row 19. Pixels of four bytes
  // need no padding between rows.
  return bits + static_cast<std::size_t>(size.height - 1 - y) * size.width + x;
}

}  // namespace

void CPaintGraphics::Draw(Orchid::Graphics::IDrawSurface& surface, Orchid::Graphics::ISimple2DRegion const*)
{
  // Counted before the early return, so a call without pixels to write still shows.
  ++draws;
  lastSurface = &surface;
  Orchid::Graphics::IBitmap* target = surface.GetTargetBitmap();
  if (target == nullptr || target->GetBits() == nullptr)
    return;
  const C2DPoint origin = surface.GetOrigin();
  // The clip is applied in the graphics' own coordinates, before the shift by the origin. The
  // second intersection keeps each write inside the bitmap.
  C2DRectangle area = C2DRectangle::Intersect(C2DRectangle(C2DPoint(0, 0), GetSize()), surface.GetClipRect());
  area = C2DRectangle::Intersect(C2DRectangle(area.left + origin.x, area.top + origin.y, area.width, area.height),
                                 C2DRectangle(C2DPoint(0, 0), target->GetSize()));
  for (int y = area.top; y < area.GetBottom(); ++y)
    for (int x = area.left; x < area.GetRight(); ++x)
      *PixelAddress(*target, x, y) = m_pixel;
}

bool CPaintGraphics::HitTest(C2DPoint const& point)
{
  return m_hit && C2DRectangle(C2DPoint(0, 0), GetSize()).Contains(point);
}

std::uint32_t PixelAt(Orchid::Graphics::IBitmap const& bitmap, int x, int y) { return *PixelAddress(bitmap, x, y); }

void FillPixels(Orchid::Graphics::IBitmap& bitmap, std::uint32_t value)
{
  const Orchid::Core::C2DSize size = bitmap.GetSize();
  for (int y = 0; y < size.height; ++y)
    for (int x = 0; x < size.width; ++x)
      *PixelAddress(bitmap, x, y) = value;
}

}  // namespace LightWidgetsTest
