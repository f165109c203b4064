// The curve graph widget: a curve viewer over one curve and the drawer that plots it. It takes no
// mouse input. GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/CurveViewer.h"
#include "Orchid/DataModel/GUIWidgets/CurveGraphics.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUICurveViewer : public GUI::CLightWidget
{
public:
  // curve is not owned; the element binds the real curve later through the viewer's Connect.
  explicit CGUICurveViewer(Controls::IConstCaptureCurveObject& curve);
  ~CGUICurveViewer() override;

  Controls::CCurveViewer& GetViewer() { return m_viewer; }
  CCurveGraphics& GetDrawer() { return m_drawer; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_drawer; }
  using GUI::CLightWidget::GetGraphics;

private:
  Controls::CCurveViewer m_viewer;
  CCurveGraphics m_drawer;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
