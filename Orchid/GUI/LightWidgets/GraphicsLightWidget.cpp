/*
 * Listens to the owned graphics from construction to destruction; both calls sit here because
 * GetGraphics is virtual.
 */
#include "Orchid/GUI/LightWidgets/GraphicsLightWidget.h"

namespace Orchid {
namespace GUI {
namespace LightWidgets {

CGraphicsLightWidget::CGraphicsLightWidget(Graphics::I2DGraphics* graphics) : m_graphics(graphics, 1)
{
  ConnectGraphics();
}

CGraphicsLightWidget::~CGraphicsLightWidget() { DisconnectGraphics(); }

}  // namespace LightWidgets
}  // namespace GUI
}  // namespace Orchid
