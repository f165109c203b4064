// The surface colour map widget: a surface viewer over a surface and the drawer that shows it as
// a two-dimensional colour plot. It takes no mouse input. GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/SurfaceViewer.h"
#include "Orchid/DataModel/GUIWidgets/GUISurfaceColorMapDrawer.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUISurfaceColorMap : public GUI::CLightWidget
{
public:
  // surface is not owned; the element binds the real surface through the viewer's Connect.
  explicit CGUISurfaceColorMap(Controls::IConstCaptureSurfaceObject& surface);
  ~CGUISurfaceColorMap() override;

  Controls::CSurfaceViewer& GetViewer() { return m_viewer; }
  CGUISurfaceColorMapDrawer& GetDrawer() { return m_drawer; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
  using GUI::CLightWidget::GetGraphics;

private:
  Controls::CSurfaceViewer m_viewer;
  CGUISurfaceColorMapDrawer m_drawer;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
