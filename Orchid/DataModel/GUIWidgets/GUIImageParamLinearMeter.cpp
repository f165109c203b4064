/*
 * Builds the read-only meter: the viewer wraps the dereferenced parameter, and the graphics read
 * that viewer and the widget's own state value.
 */
#include "Orchid/DataModel/GUIWidgets/GUIImageParamLinearMeter.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamLinearMeter::CGUIImageParamLinearMeter(Controls::IConstCaptureParamObject* param)
    : m_viewer(*param), m_graphics(&m_viewer, &GetStateValue())
{
  ConnectGraphics();
  SetHitTestable(false);
}

CGUIImageParamLinearMeter::~CGUIImageParamLinearMeter() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
