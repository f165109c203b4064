/*
 * Chains the meter's parts: the viewer reads the parameter, the widget state passes through the
 * slot adapter, and the graphics draw from both.
 */
#include "Orchid/DataModel/GUIWidgets/GUIImageParamMeter.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamMeter::CGUIImageParamMeter(Controls::IConstCaptureParamObject* param)
    : m_viewer(*param), m_state(this), m_stateSlots(m_state), m_graphics(&m_viewer, &m_stateSlots)
{
  ConnectGraphics();
  SetHitTestable(false);
  m_graphics.SetFramesCount(2);
}

CGUIImageParamMeter::~CGUIImageParamMeter() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
