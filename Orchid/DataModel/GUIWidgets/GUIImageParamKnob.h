// The skinned rotary control: a light widget that shows the film-strip frame of its parameter's
// position and edits the parameter with the knob's mouse and keyboard controls.
//
// GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/ParamKnobControls.h"
#include "Orchid/DataModel/GUIWidgets/ParamKnobGraphics.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// Two frames (so two positions) until SetFramesCount says otherwise.
class CGUIImageParamKnob : public GUI::CLightWidget
{
public:
  // The parameter must not be null and must outlive the knob.
  explicit CGUIImageParamKnob(Controls::ICaptureParamObject* param);
  ~CGUIImageParamKnob() override;

  // Pixels of drag for the whole range, and arrow steps over it for a continuous control.
  void SetPixelRange(int pixels);
  void SetHorizontalDrag(bool horizontal) { m_mouseControl.SetHorizontal(horizontal); }

  Controls::CParamControl& GetControl() { return m_control; }
  CPushableWidgetState& GetState() { return m_state; }
  CParamKnobGraphics& GetKnobGraphics() { return m_graphics; }
  CParamKnobMouseControl& GetMouseControl() { return m_mouseControl; }
  CParamKnobKeyboardControl& GetKeyboardControl() { return m_keyboardControl; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_mouseControl; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_keyboardControl; }

private:
  Controls::CParamControl m_control;
  CPushableWidgetState m_state;
  CParamKnobGraphics m_graphics;
  CParamKnobMouseControl m_mouseControl;
  CParamKnobKeyboardControl m_keyboardControl;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
