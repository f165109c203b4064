/*
 * Places an outline inside a larger area by splitting the selection: the position is kept here,
 * the size in the rectangle graphics, which draws from its own origin. Drawing shifts the
 * surface's origin to the position, and redraw requests from the rectangle are shifted the same
 * way before they are passed on.
 */
#include "Orchid/DataModel/GUIWidgets/GUIXYZoomSelectorGraphics.h"

#include "Orchid/Graphics/IDrawSurface.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUIXYZoomSelectorGraphics::CGUIXYZoomSelectorGraphics()
    : m_relay(this, &CGUIXYZoomSelectorGraphics::RelayRedraw), m_selectionX(0), m_selectionY(0)
{
  m_rectangle.AddRedrawListener(&m_relay);
}

CGUIXYZoomSelectorGraphics::~CGUIXYZoomSelectorGraphics() { m_rectangle.GetRedrawEvents().RemoveListener(&m_relay); }

Core::C2DRectangle CGUIXYZoomSelectorGraphics::GetSelection() const
{
  return Core::C2DRectangle(Core::C2DPoint(m_selectionX, m_selectionY), m_rectangle.GetSize());
}

void CGUIXYZoomSelectorGraphics::SetSelection(Core::C2DRectangle const& selection)
{
  // Kept before anything changes, since the area the outline leaves must be repainted too.
  const Core::C2DRectangle old = GetSelection();
  if (selection.GetPosition() == old.GetPosition() && selection.GetSize() == old.GetSize())
    return;
  // The position is set before the size, so a redraw reported by SetSize is already shifted to the
  // new place.
  m_selectionX = selection.left;
  m_selectionY = selection.top;
  m_rectangle.SetSize(selection.GetSize());
  InvalidateRect(old);
  InvalidateRect(GetSelection());
}

void CGUIXYZoomSelectorGraphics::RelayRedraw(Core::C2DRectangle const& rect)
{
  // With the selection at (10, 20), a rectangle at (2, 3) is reported at (12, 23).
  InvalidateRect(Core::C2DRectangle(rect.left + m_selectionX, rect.top + m_selectionY, rect.width, rect.height));
}

void CGUIXYZoomSelectorGraphics::Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region)
{
  surface.SaveState();
  surface.OffsetOrigin(Core::C2DVector(m_selectionX, m_selectionY));
  m_rectangle.Draw(surface, region);
  surface.RestoreState();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
