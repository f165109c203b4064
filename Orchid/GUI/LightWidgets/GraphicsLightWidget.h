// A light widget showing any graphics object, which it owns.
#pragma once

#include "Orchid/Core/Ownership.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace GUI {
namespace LightWidgets {

class CGraphicsLightWidget : public CLightWidget
{
public:
  // Takes graphics over; it is deleted with the widget.
  explicit CGraphicsLightWidget(Graphics::I2DGraphics* graphics);
  ~CGraphicsLightWidget() override;

  Graphics::I2DGraphics* GetGraphics() override { return m_graphics.Get(); }
  using CLightWidget::GetGraphics;

private:
  Core::TOwnership<Graphics::I2DGraphics> m_graphics;
};

}  // namespace LightWidgets
}  // namespace GUI
}  // namespace Orchid
