// The skinned linear fader: a bar and thumb drawn like the linear meter that edits its parameter.
// A drag moves the thumb with the pointer one pixel for one pixel of travel; a press on the bar
// outside the thumb jumps to the pressed point and goes on as a drag; the wheel, keys, resets and
// fine-edit dialog are the knob's. Image slots are the light widget's states: 0 disabled,
// 1 normal, 2 focus, 3 hover. GUI thread only.
#pragma once

#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/GUISkinParamLinearMeterGraphics.h"
#include "Orchid/DataModel/GUIWidgets/ParamKnobControls.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/GUI/IWidgetBase.h"
#include "Orchid/GUI/LightWidgets/LightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CSkinParamLinearSliderGraphics : public TGUISkinParamLinearMeterGraphics<4, GUI::IWidgetBase::EWidgetState>
{
public:
  CSkinParamLinearSliderGraphics(Controls::IParamViewer* viewer,
                                 Core::TIConstValue<GUI::IWidgetBase::EWidgetState> const* state)
      : TGUISkinParamLinearMeterGraphics(viewer, state)
  {
    UpdateState();
    UpdateValue();
  }

  int MapState(GUI::IWidgetBase::EWidgetState state) const override { return state; }
};

// The knob's mouse behaviour, with a press on the bar that jumps to the pressed point.
class CParamSliderMouseTarget : public CParamKnobMouseControl
{
public:
  // graphics is not owned and must outlive the target.
  CParamSliderMouseTarget(GUI::IMouseTarget* next, GUI::ILightWidget* widget, Controls::IParamControl* control,
                          CPushableWidgetState* state, CSkinParamLinearSliderGraphics* graphics);

  // On the bar, away from the thumb and without Alt: the position of the pressed point, in the
  // gesture that the drag then continues.
  void OnLeftButtonDown(GUI::IMouseEvent const& event) override;

private:
  CSkinParamLinearSliderGraphics* m_graphics;
};

class CSkinLinearParamSlider : public GUI::CLightWidget
{
public:
  // param must not be null and must outlive the slider; the element binds the real parameter
  // later through the control's Connect.
  explicit CSkinLinearParamSlider(Controls::ICaptureParamObject* param);
  ~CSkinLinearParamSlider() override;

  // Pixels of drag for the whole range and arrow steps over it, until the bar is next resized.
  void SetPixelRange(int pixels);
  void SetHorizontal(bool horizontal);

  Controls::CParamControl& GetControl() { return m_control; }
  CPushableWidgetState& GetState() { return m_state; }
  CSkinParamLinearSliderGraphics& GetSliderGraphics() { return m_graphics; }
  CParamSliderMouseTarget& GetMouseControl() { return m_mouse; }
  CParamKnobKeyboardControl& GetKeyboardControl() { return m_keys; }

  Graphics::I2DGraphics* GetGraphics() override { return &m_graphics; }
  using GUI::CLightWidget::GetGraphics;
  GUI::IMouseTarget* GetMouseHandler() override { return &m_mouse; }
  GUI::IKeyboardTarget* GetKeyboardHandler() override { return &m_keys; }

private:
  // Pixel range and steps become the bar's travel.
  void OnBarResized();

  Controls::CParamControl m_control;
  CPushableWidgetState m_state;
  CSkinParamLinearSliderGraphics m_graphics;
  CParamSliderMouseTarget m_mouse;
  CParamKnobKeyboardControl m_keys;
  Core::TCommand<CSkinLinearParamSlider> m_barListener;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
