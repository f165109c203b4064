/*
 * Keeps a graphics' size and turns state changes into events, on which the colour fill, the
 * outline and the empty graphics build. Setters here store the new value before they notify, so a
 * listener that reads back or draws at once sees it. Setting an equal value notifies nobody.
 */
#include "Orchid/Graphics/2DGraphicsBase.h"

#include "Orchid/DataModel/Objects/ActionInfo.h"
#include "Orchid/Graphics/IDrawSurface.h"
#include "Orchid/Graphics/Simple2DRegion.h"

#include <algorithm>

namespace Orchid {
namespace Graphics {

void InstallGraphicsDestroyer()
{
  DataModel::Objects::SetGraphicsDestroyer([](I2DGraphics const* graphics) { delete graphics; });
}

void C2DGraphicsBase::SetSize(Core::C2DSize const& size)
{
  if (size.width == m_width && size.height == m_height)
    return;
  // Clamped before storing, so (-5, 10) is kept as 0 × 10.
  m_width = std::max(size.width, 0);
  m_height = std::max(size.height, 0);
  m_sizeChanged.Notify();
}

void C2DGraphicsBase::Invalidate() { m_redraw.Notify(Core::C2DRectangle(0, 0, m_width, m_height)); }

Core::C2DRectangle C2DGraphicsBase::AreaOf(ISimple2DRegion const* region) const
{
  return region != nullptr ? region->GetBounds() : Core::C2DRectangle(0, 0, m_width, m_height);
}

void CColorDrawer::SetColor(CRGBColor const& color)
{
  if (color == m_color)
    return;
  m_color = color;
  Invalidate();
}

void CColorDrawer::Draw(IDrawSurface& surface, ISimple2DRegion const* region)
{
  surface.SetFillColor(m_color);
  // Fills the region's bounding box, not its exact shape.
  surface.FillRect(AreaOf(region));
}

void C2DRectangleGraphics::SetColor(CRGBColor const& color)
{
  if (color == m_color)
    return;
  m_color = color;
  Invalidate();
}

void C2DRectangleGraphics::Draw(IDrawSurface& surface, ISimple2DRegion const*)
{
  const Core::C2DSize size = GetSize();
  // Only 0 × 0 is skipped; 0 × 5 is still drawn.
  if (size.width == 0 && size.height == 0)
    return;
  surface.SetTransparentText(true);
  surface.SetTextColor(m_color);
  surface.SetPenStyle(m_penStyle);
  surface.DrawRectangle(Core::C2DRectangle(0, 0, size.width, size.height));
}

bool C2DEmptyGraphics::HitTest(Core::C2DPoint const& point)
{
  const Core::C2DSize size = GetSize();
  // Right and bottom edges are exclusive: width 10 accepts x from 0 to 9, and an empty size never
  // hits.
  return m_hit && point.x >= 0 && point.x < size.width && point.y >= 0 && point.y < size.height;
}

}  // namespace Graphics
}  // namespace Orchid
