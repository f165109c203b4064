// The mouse and keyboard behaviour of the XY pads (scratch pad and joystick): the knob's gestures
// applied to three axes at once. A left drag moves x and y by the pointer's movement over their
// pixel ranges (a fine-factor share with Shift, without a jump when Shift changes mid-drag),
// position 1 of y at the top, from where the values are even when they lie beyond the view; an
// axis is written only once the pointer has moved along it, so a press and release changes
// nothing; the wheel moves z; Alt + left click and a right click reset all
// three; a double click opens the fine-edit dialog of z. Keys: the key steps of
// ParamKeyStepControl.h with x as the horizontal axis, y as the vertical one and z as the depth:
// the arrows step x (left, right) and y (up, down), the page keys page y, "+" and "-" step z in
// its displayed direction, "d" resets all three, "e" opens z's dialog at the pad's centre.
//
// Gestures: drag = left down to up on x and y; right-click reset = right down to up on all three;
// Alt-click reset and each wheel notch = one closed gesture; the keys' as ParamKeyStepControl.h
// says. Each is held on the axes' controls on its own (HoldGesture), so a drag and a held key
// that overlap share each axis's capture, which ends with the last of them. Each control ends
// the gestures it holds on those releases, and also when the mouse capture is lost (the host
// delivers the release), when the focus goes (keys) and when it is destroyed. Every handler
// passes its event on to the next target.
// GUI thread only.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Controls/ParamControl.h"
#include "Orchid/DataModel/GUIWidgets/GUISysFineEditDialogs.h"
#include "Orchid/DataModel/GUIWidgets/ParamKeyStepControl.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/ILightWidget.h"

#include <cstdint>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// The axes an XY pad edits, none owned.
struct SPadAxes
{
  Controls::IParamControl* x;
  Controls::IParamControl* y;
  Controls::IParamControl* z;
};

class CScratchPadMouseControl : public GUI::CMouseTarget
{
public:
  static constexpr double kDefaultPixelRange = 40.0;

  // next may be null; widget and the axes must outlive the control.
  CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget* widget, SPadAxes const& axes);
  ~CScratchPadMouseControl() override;
  CScratchPadMouseControl(CScratchPadMouseControl const&) = delete;
  CScratchPadMouseControl& operator=(CScratchPadMouseControl const&) = delete;

  // Pixels of drag for the whole range of x and y; wheel notches for the whole range of a
  // continuous z.
  void SetPixelRangeX(int pixels) { m_pixelRangeX = pixels; }
  void SetPixelRangeY(int pixels) { m_pixelRangeY = pixels; }
  void SetPixelRangeZ(int pixels) { m_pixelRangeZ = pixels; }
  // The ranges rounded to whole pixels.
  int GetPixelRangeX() const { return Rounded(m_pixelRangeX); }
  int GetPixelRangeY() const { return Rounded(m_pixelRangeY); }
  int GetPixelRangeZ() const { return Rounded(m_pixelRangeZ); }
  void DisableDialog() { m_dialogEnabled = false; }
  CGUISysParamFineEditDialog* GetDialog() const { return m_dialog.Get(); }
  bool IsDragging() const { return m_dragging; }
  // Fired when a drag begins and when it ends.
  Core::IEventProvider& GetDraggingChangedEvents() { return m_draggingEvents; }

  void OnLeftButtonDown(GUI::IMouseEvent const& event) override;
  void OnLeftButtonUp(GUI::IMouseEvent const& event) override;
  void OnLeftDoubleClick(GUI::IMouseEvent const& event) override;
  void OnRightButtonDown(GUI::IMouseEvent const& event) override;
  void OnRightButtonUp(GUI::IMouseEvent const& event) override;
  // Passed on to next as a move.
  void OnMouseDrag(GUI::IMouseEvent const& event) override;
  void OnMouseWheel(GUI::IMouseWheelEvent const& event) override;

private:
  static int Rounded(double range);
  void SetFineMode(bool fine);
  void EndDrag();

  GUI::ILightWidget* m_widget;
  SPadAxes m_axes;
  bool m_dragging;
  bool m_rightResetOpen;
  bool m_lastFine;
  // The pointer has left the press's column (row) during this drag.
  bool m_movedX;
  bool m_movedY;
  std::int32_t m_anchorX;
  std::int32_t m_anchorY;
  std::int32_t m_lastX;
  std::int32_t m_lastY;
  double m_anchorPositionX;
  double m_anchorPositionY;
  double m_pixelRangeX;
  double m_pixelRangeY;
  double m_pixelRangeZ;
  bool m_dialogEnabled;
  CParamFineEditDialogSlot m_dialog;
  Core::CEventProvider m_draggingEvents;
};

// The key steps on x, y and z with the dialog at the pad's centre.
class CScratchPadKeyboardControl : public CParamKeyStepControl
{
public:
  static constexpr double kDefaultStepsPerRange = 40.0;

  // next may be null; widget and the axes must outlive the control.
  CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget* widget, SPadAxes const& axes)
      : CParamKeyStepControl(next, widget, axes.x, axes.y, axes.z, kDefaultStepsPerRange, kDialogAtCentre)
  {
  }

  // Arrow steps over the whole range of a continuous axis.
  void SetStepsPerRangeX(int steps) { SetStepsPerRange(kHorizontal, steps); }
  void SetStepsPerRangeY(int steps) { SetStepsPerRange(kVertical, steps); }
  void SetStepsPerRangeZ(int steps) { SetStepsPerRange(kDepth, steps); }
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
