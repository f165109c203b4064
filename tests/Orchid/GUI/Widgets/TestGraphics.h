// A graphics object for widget tests: fills what it is asked to draw with one colour and
// remembers the regions it was drawn with.
#pragma once

#include "Orchid/Graphics/I2DGraphics.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include <vector>

namespace Orchid {
namespace GUI {
namespace Testing {

class CFillGraphics : public Graphics::I2DGraphics
{
public:
  explicit CFillGraphics(Graphics::CRGBColor const& colour, bool transparent = false)
      : m_colour(colour), m_transparent(transparent)
  {
  }

  // A null region stands for the whole object, from (0, 0) to the current size. The area is logged
  // before it is filled, in the order of the calls.
  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override
  {
    Core::C2DRectangle const area = region ? region->GetBounds() : Core::C2DRectangle(Core::C2DPoint(), m_size);
    drawn.push_back(area);
    surface.SetFillColor(m_colour);
    surface.FillRect(area);
  }
  bool HitTest(Core::C2DPoint const& point) override
  {
    // While hitAnywhere keeps its default of true, hitArea has no effect; a test must clear the
    // flag to make the rectangle count.
    return hitAnywhere || Core::C2DRectangle(hitArea).Contains(point);
  }
  Core::C2DSize GetSize() const override { return m_size; }
  Core::IEventProvider& GetSizeChangedEvents() override { return m_sizeEvents; }
  void SetSize(Core::C2DSize const& size) override
  {
    // An unchanged size raises no event. A new one is stored before the listeners run, so GetSize
    // already gives them the new value.
    if (size == m_size)
      return;
    m_size = size;
    m_sizeEvents.Notify();
  }
  Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawEvents() override { return m_redrawEvents; }
  bool IsTransparent() override { return m_transparent; }

  // Raises no redraw event, so the new colour appears with the next Draw.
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

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
