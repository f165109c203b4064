// The selection rectangle of the zoom selector: an outline at a position inside the widget,
// nothing while its size is 0 x 0. GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/Graphics/2DGraphicsBase.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUIXYZoomSelectorGraphics : public Graphics::C2DGraphicsBase
{
public:
  CGUIXYZoomSelectorGraphics();
  ~CGUIXYZoomSelectorGraphics() override;
  CGUIXYZoomSelectorGraphics(CGUIXYZoomSelectorGraphics const&) = delete;
  CGUIXYZoomSelectorGraphics& operator=(CGUIXYZoomSelectorGraphics const&) = delete;

  // Redraws the old and the new rectangle when either moved or resized.
  void SetSelection(Core::C2DRectangle const& selection);
  Core::C2DRectangle GetSelection() const;
  void SetColor(Graphics::CRGBColor const& color) { m_rectangle.SetColor(color); }

  void Draw(Graphics::IDrawSurface& surface, Graphics::ISimple2DRegion const* region) override;
  // The whole area takes the mouse, not only the rectangle.
  bool HitTest(Core::C2DPoint const&) override { return true; }
  bool IsTransparent() override { return true; }

private:
  void RelayRedraw(Core::C2DRectangle const& rect);

  Graphics::C2DRectangleGraphics m_rectangle;
  Core::TArgCommand<CGUIXYZoomSelectorGraphics, Core::C2DRectangle const&> m_relay;
  int m_selectionX;
  int m_selectionY;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
