// The keyboard behaviour of every widget that steps parameters (knob, parameter text control,
// slider, scratch pad, joystick), plugged in as the widget's keyboard handler. All writes are
// positions in [0, 1] through parameter controls, which clamp, snap and map them.
//
// Keys act on three axes; a widget of one parameter gives its control as all three. Right and
// Left step the horizontal axis, Up and Down the vertical one, the page keys page the vertical
// one (page factor steps), "+" and "-" step the depth axis in its displayed direction, "d" resets
// every axis and "e" opens the fine-edit dialog of the depth axis. A step is one visible
// position, or 1 / steps per range of a continuous axis, times the key's repeat count. Shift
// sets the fine mode of every axis on each key (Shift itself is a wanted key), which makes both
// kinds of step finer.
//
// Gestures: arrow and page keys = from the first of them to the release of a wanted key (Shift
// included), one per axis they moved; each typed "+", "-" or "d" = one closed gesture (a typed
// character has no release that names it). Each is held on the parameter control on its own
// (HoldGesture), so a key gesture that overlaps another input's shares its capture, and no write
// falls outside it. The held ones also end when the widget loses the focus and when the control
// is destroyed.
//
// Every handler passes its event on to the next target after its own work.
// GUI thread only.
#pragma once

#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/GUISysFineEditDialogs.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/ILightWidget.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// 1 / fine factor while the control is in fine mode with a factor of at least 1, else 1.
double FineDivisor(Controls::IParamControl const& control);

// The position change of one step: one visible position, or fine divisor / continuousRange when
// the configuration has no positions (0 for a range of 0).
double PositionStep(Controls::IParamControl const& control, double continuousRange);

// Writes inside a gesture of its own; one open already (a wheel notch or a reset during a drag)
// holds the capture on past it.
template <class Write>
void WriteAsOneGesture(Controls::IParamControl& control, Write&& write)
{
  control.HoldGesture();
  write();
  control.ReleaseGesture();
}

class CParamKeyStepControl : public GUI::CKeyboardTarget
{
public:
  enum EAxis
  {
    kHorizontal,
    kVertical,
    kDepth,
    kAxisCount
  };
  // Where "e" opens the dialog: at the widget's top-left corner or at its centre.
  enum EDialogPlace
  {
    kDialogAtCorner,
    kDialogAtCentre
  };

  // next may be null; widget and the three controls (not null; one may serve several axes) must
  // outlive this control. Every axis starts with stepsPerRange.
  CParamKeyStepControl(GUI::IKeyboardTarget* next, GUI::ILightWidget* widget, Controls::IParamControl* horizontal,
                       Controls::IParamControl* vertical, Controls::IParamControl* depth, double stepsPerRange,
                       EDialogPlace dialogPlace);
  // Ends the key gestures still open and deletes the dialog.
  ~CParamKeyStepControl() override;
  CParamKeyStepControl(CParamKeyStepControl const&) = delete;
  CParamKeyStepControl& operator=(CParamKeyStepControl const&) = delete;

  // Steps over the whole range of a continuous axis.
  void SetStepsPerRange(EAxis axis, double steps) { m_steps[axis] = steps; }
  double GetStepsPerRange(EAxis axis) const { return m_steps[axis]; }
  // The position change of one arrow step on an axis.
  double GetStep(EAxis axis) const { return PositionStep(*m_axes[axis], m_steps[axis]); }
  // "e" and the dialog it opens are off from then on.
  void DisableDialog() { m_dialogEnabled = false; }
  CGUISysParamFineEditDialog* GetDialog() const { return m_dialog.Get(); }
  // An arrow or page key gesture is open on some axis.
  bool IsGestureOpen() const;

  void OnKeyDown(GUI::IKeyEvent const& event) override;
  void OnKeyUp(GUI::IKeyEvent const& event) override;
  // "+", "-", "d", "D", "e", "E", Shift, the arrows and the page keys; otherwise next's answer.
  bool WantsKey(GUI::IKeyEvent const& event) override;
  // Ends the key gestures still open (a key held while the focus goes never sees its release).
  void OnKillFocus(GUI::IEvent const& event) override;

private:
  // Whether axis is the first of the axes that share its control: each control is set, reset
  // and held once, through that axis.
  bool IsFirstOfItsControl(int axis) const;
  int FirstOfItsControl(int axis) const;
  void SetFineMode(bool fine);
  // An arrow or page key: the gesture lasts until a wanted key is released.
  void Move(EAxis axis, double delta);
  void EndGestures();
  void OpenDialog();

  GUI::ILightWidget* m_widget;
  Controls::IParamControl* m_axes[kAxisCount];
  double m_steps[kAxisCount];
  // Per first axis of a control: it holds a key gesture.
  bool m_held[kAxisCount];
  EDialogPlace m_dialogPlace;
  bool m_dialogEnabled;
  CParamFineEditDialogSlot m_dialog;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
