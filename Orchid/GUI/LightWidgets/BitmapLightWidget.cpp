#include "Orchid/GUI/LightWidgets/BitmapLightWidget.h"

namespace Orchid {
namespace GUI {
namespace LightWidgets {

CBitmapLightWidget::CBitmapLightWidget() { ConnectGraphics(); }

CBitmapLightWidget::~CBitmapLightWidget() { DisconnectGraphics(); }

}  // namespace LightWidgets
}  // namespace GUI
}  // namespace Orchid
