// The common base of graphics objects: a size that is never negative, size-changed and redraw
// events; and the simple graphics: a colour fill, a rectangle outline and an empty graphics.
#pragma once

#include "Orchid/Graphics/I2DGraphics.h"
#include "Orchid/Graphics/RGBColor.h"

namespace Orchid {
namespace Graphics {

class C2DGraphicsBase : public virtual I2DGraphics
{
public:
  C2DGraphicsBase() : m_width(0), m_height(0), m_sizeChanged(this), m_redraw(this) {}

  Core::C2DSize GetSize() const override { return Core::C2DSize(m_width, m_height); }
  // Negative sides become 0; listeners are told after every change.
  void SetSize(Core::C2DSize const& size) override;
  Core::IEventProvider& GetSizeChangedEvents() override { return m_sizeChanged; }
  Core::TIArgEventProvider<Core::C2DRectangle const&>& GetRedrawEvents() override { return m_redraw; }

  // Asks for a redraw of (0, 0, width, height).
  void Invalidate();
  // Asks for a redraw of rect, in the graphics' own coordinates.
  void InvalidateRect(Core::C2DRectangle const& rect) { m_redraw.Notify(rect); }
  void AddRedrawListener(Core::TIArgCommand<Core::C2DRectangle const&>* listener) { m_redraw.AddListener(listener); }

protected:
  // The region's bounds, or the whole graphics without region.
  Core::C2DRectangle AreaOf(ISimple2DRegion const* region) const;

private:
  int m_width;
  int m_height;
  Core::CEventProvider m_sizeChanged;
  Core::TArgEventProvider<Core::C2DRectangle const&> m_redraw;
};

class CColorDrawer : public C2DGraphicsBase
{
public:
  CColorDrawer(CRGBColor const& color, bool hit) : m_color(color), m_hit(hit) {}

  void SetColor(CRGBColor const& color);
  CRGBColor const& GetColor() const { return m_color; }

  void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const&) override { return m_hit; }
  bool IsTransparent() override { return false; }

private:
  CRGBColor m_color;
  bool m_hit;
};

class C2DRectangleGraphics : public C2DGraphicsBase
{
public:
  C2DRectangleGraphics() : m_color(255, 255, 255), m_penStyle(0) {}

  void SetColor(CRGBColor const& color);
  void SetPenStyle(int style) { m_penStyle = style; }

  // An outline of (0, 0, width, height) in the colour and pen style; nothing for a 0 × 0 size.
  void Draw(IDrawSurface& surface, ISimple2DRegion const* region) override;
  bool HitTest(Core::C2DPoint const&) override { return false; }
  bool IsTransparent() override { return true; }

private:
  CRGBColor m_color;
  int m_penStyle;
};

class C2DEmptyGraphics : public C2DGraphicsBase
{
public:
  C2DEmptyGraphics(bool transparent = true, bool hit = true) : m_transparent(transparent), m_hit(hit) {}

  void Draw(IDrawSurface&, ISimple2DRegion const*) override {}
  // Inside (0, 0, width, height) when hits are on.
  bool HitTest(Core::C2DPoint const& point) override;
  bool IsTransparent() override { return m_transparent; }

private:
  bool m_transparent;
  bool m_hit;
};

}  // namespace Graphics
}  // namespace Orchid
