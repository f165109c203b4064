/*
 * Wires three parameter controls to one pad: the graphics draw from x and y, while the mouse and
 * keyboard controls are given all three. Size and margin events of the graphics refresh the pixel
 * ranges, and dragging events of the mouse control switch the readout.
 */
#include "Orchid/DataModel/GUIWidgets/GUIImageParamJoystick.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamJoystick::CGUIImageParamJoystick(Controls::ICaptureParamObject* x, Controls::ICaptureParamObject* y,
                                               Controls::ICaptureParamObject* z)
    : m_x(x), m_y(y), m_z(z), m_state(this), m_graphics(&m_state, &m_x, &m_y),
      m_mouse(CLightWidget::GetMouseHandler(), this, SPadAxes{&m_x, &m_y, &m_z}),
      m_keys(CLightWidget::GetKeyboardHandler(), this, SPadAxes{&m_x, &m_y, &m_z}),
      m_rangesCommand(this, &CGUIImageParamJoystick::UpdatePixelRanges),
      m_draggingCommand(this, &CGUIImageParamJoystick::OnDraggingChanged)
{
  m_graphics.GetSizeChangedEvents().AddListener(&m_rangesCommand);
  m_graphics.GetMarginChangedEvents().AddListener(&m_rangesCommand);
  m_mouse.GetDraggingChangedEvents().AddListener(&m_draggingCommand);
  ConnectGraphics();
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
  // The commands are declared last and so destroyed first; the listeners must be removed while
  // both ends still exist.
  m_graphics.GetSizeChangedEvents().RemoveListener(&m_rangesCommand);
  m_graphics.GetMarginChangedEvents().RemoveListener(&m_rangesCommand);
  m_mouse.GetDraggingChangedEvents().RemoveListener(&m_draggingCommand);
  DisconnectGraphics();
}

void CGUIImageParamJoystick::UpdatePixelRanges()
{
  const Core::C2DSize size = m_graphics.GetSize();
  // A pad 100 wide with a horizontal margin of 10 gives 100 - 2 * 10 = 80 pixels of drag and 80
  // key steps.
  const int x = size.width - 2 * m_graphics.GetHMargin(), y = size.height - 2 * m_graphics.GetVMargin();
  m_mouse.SetPixelRangeX(x);
  m_keys.SetStepsPerRangeX(x);
  m_mouse.SetPixelRangeY(y);
  m_keys.SetStepsPerRangeY(y);
}

void CGUIImageParamJoystick::DisableDialogs()
{
  m_mouse.DisableDialog();
  m_keys.DisableDialog();
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
