// Graphics objects and bitmap helpers for widget tests: a graphics that fills what it is asked to
// draw through the draw surface and remembers the areas, one that writes raw pixels into the
// target bitmap, and reading, filling and making 32-bit images pixel by pixel.
#pragma once

#include "Orchid/Graphics/2DGraphicsBase.h"
#include "Orchid/Graphics/I2DGraphics.h"
#include "Orchid/Graphics/IBitmap.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Image.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orchid {
namespace GUI {
namespace Testing {

// Fills its area (or the region it is drawn with) in one colour through the surface.
class CFillGraphics : public Graphics::I2DGraphics
{
public:
  explicit CFillGraphics(Graphics::CRGBColor const& colour, bool transparent = false)
      : m_colour(colour), m_transparent(transparent)
  {
  }

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override
  {
    Core::C2DRectangle const area = region ? region->GetBounds() : Core::C2DRectangle(Core::C2DPoint(), m_size);
    drawn.push_back(area);
    surface.SetFillColor(m_colour);
    surface.FillRect(area);
  }
  bool HitTest(Core::C2DPoint const& point) override
  {
    return hitAnywhere || Core::C2DRectangle(hitArea).Contains(point);
  }
  Core::C2DSize GetSize() const override { return m_size; }
  Core::IEventProvider& GetSizeChangedEvents() override { return m_sizeEvents; }
  void SetSize(Core::C2DSize const& size) override
  {
    if (size == m_size)
      return;
    m_size = size;
    m_sizeEvents.Notify();
  }
  Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawEvents() override { return m_redrawEvents; }
  bool IsTransparent() override { return m_transparent; }

  void SetColour(Graphics::CRGBColor const& colour) { m_colour = colour; }

  std::vector<Core::C2DRectangle> drawn;
  bool hitAnywhere = true;
  Core::C2DRectangle hitArea;

private:
  Graphics::CRGBColor m_colour;
  bool m_transparent;
  Core::C2DSize m_size;
  Core::CEventProvider m_sizeEvents;
  Core::TArgEventProvider<Core::C2DRectangle const&> m_redrawEvents;
};

// Writes one raw 0xAARRGGBB value into every pixel of its area that the clip lets through.
class CPaintGraphics : public Graphics::C2DGraphicsBase
{
public:
  CPaintGraphics(Core::C2DSize size, std::uint32_t pixel, bool transparent = false)
      : m_pixel(pixel), m_transparent(transparent)
  {
    SetSize(size);
  }

  void SetPixel(std::uint32_t pixel) { m_pixel = pixel; }
  void SetTransparent(bool transparent) { m_transparent = transparent; }
  void SetHit(bool hit) { m_hit = hit; }

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  // Inside the graphics when hits are on.
  bool HitTest(Core::C2DPoint const& point) override;
  bool IsTransparent() override { return m_transparent; }

  int draws = 0;
  Graphics::IDrawSurface* lastSurface = nullptr;

private:
  std::uint32_t m_pixel;
  bool m_transparent;
  bool m_hit = true;
};

// Raw pixel (x, y), y downwards, of a bottom-up 32-bit DIB.
std::uint32_t PixelAt(Graphics::IBitmap const& bitmap, int x, int y);
void FillPixels(Graphics::IBitmap& bitmap, std::uint32_t value);
// An opaque image of one raw 0xAARRGGBB colour.
std::unique_ptr<Graphics::ISharedImage> SolidImage(Core::C2DSize size, std::uint32_t pixel);

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
