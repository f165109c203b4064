// A light widget that shows a nine-image frame and, by default, takes no mouse input.
#pragma once

#include "Orchid/DataModel/GUIWidgets/ImageGroupBoxGraphics.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUIImageGroupBox : public GUI::CLightWidget
{
public:
  CGUIImageGroupBox();
  ~CGUIImageGroupBox() override;

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  CImageGroupBoxGraphics& GetBoxGraphics() { return m_graphics; }

private:
  CImageGroupBoxGraphics m_graphics;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
