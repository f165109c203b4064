/*
 * Builds the knob round one parameter control that the graphics, the mouse control and the
 * keyboard control all point to.
 */
#include "Orchid/DataModel/GUIWidgets/GUIImageParamKnob.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamKnob::CGUIImageParamKnob(Controls::ICaptureParamObject* param)
    : m_control(param), m_state(this), m_graphics(&m_control, &m_state),
      m_mouseControl(CLightWidget::GetMouseHandler(), this, &m_control, &m_state),
      m_keyboardControl(CLightWidget::GetKeyboardHandler(), &m_control, this)
{
  ConnectGraphics();
  m_graphics.SetFramesCount(2);
}

CGUIImageParamKnob::~CGUIImageParamKnob() { DisconnectGraphics(); }

void CGUIImageParamKnob::SetPixelRange(int pixels)
{
  // One number feeds both inputs: 200 means 200 pixels of drag and 200 key steps over the range.
  m_mouseControl.SetPixelRange(pixels);
  m_keyboardControl.SetStepsPerRange(pixels);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
