// The joystick: a thumb image at the point (x, y) of the pad that a drag moves with the pointer
// (the pixel ranges follow the pad's size less its margins), with the scratch pad's wheel, keys,
// resets and fine-edit dialog; the graphics' readout shows while a drag lasts. The pushed thumb shows only when the pushed state is set from
// outside (a skin's publication). GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/ImageJoystickGraphics.h"
#include "Orchid/DataModel/GUIWidgets/ScratchPadControls.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CGUIImageParamJoystick : public GUI::CLightWidget
{
public:
  // None is owned or null; the element binds the real parameters later through the controls'
  // Connect.
  CGUIImageParamJoystick(Controls::ICaptureParamObject* x, Controls::ICaptureParamObject* y,
                         Controls::ICaptureParamObject* z);
  ~CGUIImageParamJoystick() override;

  // Pixel ranges and steps of x and y become the pad's size less twice the margins.
  void UpdatePixelRanges();
  void DisableDialogs();

  Controls::CParamControl& GetXControl() { return m_x; }
  Controls::CParamControl& GetYControl() { return m_y; }
  Controls::CParamControl& GetZControl() { return m_z; }
  CPushableWidgetState& GetState() { return m_state; }
  CImageJoystickGraphics& GetJoystickGraphics() { return m_graphics; }
  CScratchPadMouseControl& GetMouseControl() { return m_mouse; }
  CScratchPadKeyboardControl& GetKeyboardControl() { return m_keys; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_mouse; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_keys; }

private:
  void OnDraggingChanged() { m_graphics.SetReadoutShown(m_mouse.IsDragging()); }

  Controls::CParamControl m_x;
  Controls::CParamControl m_y;
  Controls::CParamControl m_z;
  CPushableWidgetState m_state;
  CImageJoystickGraphics m_graphics;
  CScratchPadMouseControl m_mouse;
  CScratchPadKeyboardControl m_keys;
  Core::TCommand<CGUIImageParamJoystick> m_rangesCommand;
  Core::TCommand<CGUIImageParamJoystick> m_draggingCommand;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
