// A light widget showing an image, plain, tiled or stretched.
#pragma once

#include "Orchid/GUI/LightWidgets/LightWidget.h"
#include "Orchid/Graphics/ImageDrawers.h"

namespace Orchid {
namespace GUI {
namespace LightWidgets {

class CBitmapLightWidget : public CLightWidget
{
public:
  CBitmapLightWidget();
  ~CBitmapLightWidget() override;

  Graphics::I2DGraphics* GetGraphics() override { return &m_image; }
  using CLightWidget::GetGraphics;

  // Takes the image and the drawing mode.
  Graphics::CImageGraphics& GetImageGraphics() { return m_image; }

private:
  Graphics::CImageGraphics m_image;
};

}  // namespace LightWidgets
}  // namespace GUI
}  // namespace Orchid
