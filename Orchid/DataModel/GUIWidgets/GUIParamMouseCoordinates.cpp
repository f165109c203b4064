/*
 * The mouse handler is built from the base widget's handler, the empty graphics and both controls,
 * which are declared before it and so exist first.
 */
#include "Orchid/DataModel/GUIWidgets/GUIParamMouseCoordinates.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUIParamMouseCoordinates::CGUIParamMouseCoordinates(Controls::ICaptureParamObject* x, Controls::ICaptureParamObject* y)
    : m_x(x), m_y(y), m_mouse(CLightWidget::GetMouseHandler(), m_graphics, m_x, m_y)
{
  ConnectGraphics();
}

CGUIParamMouseCoordinates::~CGUIParamMouseCoordinates() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
