// The mouse and keyboard behaviour of a knob, shared by every widget that edits a parameter the
// way a knob does (knob, parameter text control, slider). All writes are positions in [0, 1]
// through the parameter control, which clamps, snaps and maps them.
//
// Mouse: a left drag moves the position by (pixels moved) / pixelRange, up or right increasing,
// a tenth of that (1 / fine factor) with Shift, changing speed without a jump when Shift changes
// mid-drag; Alt + left click and a right click reset to the default; the wheel steps one visible
// position per notch (continuous: notches / pixelRange); a double click opens the fine-edit
// dialog at the pointer.
// Keyboard: the key steps of ParamKeyStepControl.h on the one parameter: arrows step one visible
// position (continuous: 1 / stepsPerRange), page keys five, "+" and "-" follow the displayed
// direction, "d" resets, "e" opens the fine-edit dialog at the widget's top-left corner.
//
// Gestures: drag = left down to left up; right-click reset = right down to right up; Alt-click
// reset and each wheel notch = one closed gesture each; the keys' as ParamKeyStepControl.h says.
// Each is held on the parameter control on its own (HoldGesture), so gestures that overlap (a
// drag started while an arrow key is held) share one capture that ends with the last of them,
// and no write falls outside it. Each control ends the gestures it holds also when the widget
// loses the focus (keys), when the mouse capture is lost (the host delivers the release) and
// when the control is destroyed.
//
// Every handler passes its event on to the next target after its own work.
// GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/GUISysFineEditDialogs.h"
#include "Orchid/DataModel/GUIWidgets/ParamKeyStepControl.h"
#include "Orchid/DataModel/GUIWidgets/WidgetState.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/ILightWidget.h"

#include <cstdint>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CParamKnobMouseControl : public GUI::CMouseTarget
{
public:
  static constexpr double kDefaultPixelRange = 60.0;

  // next may be null; widget and control must outlive this control; state may be null (no
  // pushed look while dragging).
  CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget* widget, Controls::IParamControl* control,
                         CPushableWidgetState* state);
  // Ends a drag or a right-button reset still open and deletes the dialog.
  ~CParamKnobMouseControl() override;
  CParamKnobMouseControl(CParamKnobMouseControl const&) = delete;
  CParamKnobMouseControl& operator=(CParamKnobMouseControl const&) = delete;

  void SetPixelRange(int pixels) { m_pixelRange = static_cast<double>(pixels); }
  double GetPixelRange() const { return m_pixelRange; }
  void SetHorizontal(bool horizontal) { m_horizontal = horizontal; }
  bool IsHorizontal() const { return m_horizontal; }
  bool IsDragging() const { return m_dragging; }
  CGUISysParamFineEditDialog* GetDialog() const { return m_dialog.Get(); }
  // Opens the fine-edit dialog with its top-left corner at a point of the screen.
  CGUISysParamFineEditDialog* OpenDialog(Core::C2DPoint const& screenPoint);

  void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
  void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
  void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
  void OnRightButtonDown(GUI::IMouseEvent const& event) override;
  void OnRightButtonUp(GUI::IMouseEvent const& event) override;
  // Passed on to next as a move, not as a drag.
  void OnMouseDrag(GUI::IMouseEvent const& event) override;
  void OnMouseWheel(GUI::IMouseWheelEvent const& event) override;

protected:
  Controls::IParamControl& GetControl() const { return *m_control; }
  GUI::ILightWidget& GetWidget() const { return *m_widget; }
  CPushableWidgetState* GetState() const { return m_state; }
  void SetPushed(bool pushed);

private:
  // Ends the open drag gesture, if any; the pushed look goes.
  void EndDrag();

  GUI::ILightWidget* m_widget;
  Controls::IParamControl* m_control;
  CPushableWidgetState* m_state;
  bool m_dragging;
  bool m_rightResetOpen;
  bool m_lastFine;
  std::int32_t m_anchorX;
  std::int32_t m_anchorY;
  std::int32_t m_lastX;
  std::int32_t m_lastY;
  double m_anchorPosition;
  double m_pixelRange;
  bool m_horizontal;
  CParamFineEditDialogSlot m_dialog;
};

// The key steps with the knob's control on every axis and its dialog at the top-left corner.
class CParamKnobKeyboardControl : public CParamKeyStepControl
{
public:
  static constexpr double kDefaultStepsPerRange = 60.0;

  // next may be null; control and widget must outlive this control.
  CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, Controls::IParamControl* control, GUI::ILightWidget* widget)
      : CParamKeyStepControl(next, widget, control, control, control, kDefaultStepsPerRange, kDialogAtCorner)
  {
  }

  void SetStepsPerRange(int steps);
  double GetStepsPerRange() const { return CParamKeyStepControl::GetStepsPerRange(kVertical); }
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
