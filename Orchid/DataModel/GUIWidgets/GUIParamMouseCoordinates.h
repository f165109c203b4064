// The XY pad: an invisible area whose pointer position, while it moves over it, sets two
// parameters. It has no keyboard behaviour. GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/MouseCoordinatesMouseControl.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/2DGraphicsBase.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUIParamMouseCoordinates : public GUI::CLightWidget
{
public:
  // The parameters are not owned and must not be null; the element binds the real ones later
  // through the controls' Connect.
  CGUIParamMouseCoordinates(Controls::ICaptureParamObject* x, Controls::ICaptureParamObject* y);
  ~CGUIParamMouseCoordinates() override;

  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_mouse; }

private:
  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Graphics::C2DEmptyGraphics m_graphics;
  CMouseCoordinatesMouseControl m_mouse;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
