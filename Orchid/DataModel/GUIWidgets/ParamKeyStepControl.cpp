/*
 * Turns key presses into position steps on three axes. An arrow or page key goes through Move,
 * which holds a gesture on the axis's control at the first step and writes later repeats inside
 * it; EndGestures closes what is held. Where axes share a control, the lowest of them stands for
 * it in m_held and in the loops over the axes, so holds and releases stay paired.
 */
#include "Orchid/DataModel/GUIWidgets/ParamKeyStepControl.h"

#include "Orchid/GUI/LightWidgetToScreen.h"

#include <algorithm>
#include <iterator>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

double FineDivisor(Controls::IParamControl const& control)
{
  // A factor below 1 is ignored, which also keeps 0 out of the division. A factor of 10 in fine
  // mode gives 0.1.
  const int factor = control.GetFineFactor();
  return control.IsFineMode() && factor >= 1 ? 1.0 / factor : 1.0;
}

double PositionStep(Controls::IParamControl const& control, double continuousRange)
{
  // N positions have N - 1 gaps: 5 of them give a step of 0.25, and a single one gives 0 as there
  // is nowhere to go. With no positions, a range of 60 gives 1 / 60, or 1 / 600 with a fine factor
  // of 10.
  const double visible = control.GetVisiblePositions();
  if (visible > 0.0)
    return visible > 1.0 ? 1.0 / (visible - 1.0) : 0.0;
  return continuousRange != 0.0 ? FineDivisor(control) / continuousRange : 0.0;
}

CParamKeyStepControl::CParamKeyStepControl(GUI::IKeyboardTarget* next, GUI::ILightWidget* widget,
                                           Controls::IParamControl* horizontal, Controls::IParamControl* vertical,
                                           Controls::IParamControl* depth, double stepsPerRange,
                                           EDialogPlace dialogPlace)
    : GUI::CKeyboardTarget(next), m_widget(widget), m_axes{horizontal, vertical, depth},
      m_steps{stepsPerRange, stepsPerRange, stepsPerRange}, m_held{false, false, false}, m_dialogPlace(dialogPlace),
      m_dialogEnabled(true)
{
}

CParamKeyStepControl::~CParamKeyStepControl()
{
  m_dialog.Close();
  EndGestures();
}

int CParamKeyStepControl::FirstOfItsControl(int axis) const
{
  int first = 0;
  // Needs no bound, as the axis matches itself at the latest. For controls a, b, a the depth axis
  // yields 0.
  while (m_axes[first] != m_axes[axis])
    ++first;
  return first;
}

bool CParamKeyStepControl::IsFirstOfItsControl(int axis) const { return FirstOfItsControl(axis) == axis; }

bool CParamKeyStepControl::IsGestureOpen() const
{
  return std::find(std::begin(m_held), std::end(m_held), true) != std::end(m_held);
}

void CParamKeyStepControl::SetFineMode(bool fine)
{
  for (int axis = 0; axis < kAxisCount; ++axis)
    if (IsFirstOfItsControl(axis))
      m_axes[axis]->SetFineMode(fine);
}

void CParamKeyStepControl::Move(EAxis axis, double delta)
{
  Controls::IParamControl& control = *m_axes[axis];
  // A reference to the shared flag: with one control on all axes, Right and then Up open one
  // gesture, not two.
  bool& held = m_held[FirstOfItsControl(axis)];
  if (!held) {
    held = true;
    control.HoldGesture();
  }
  control.SetUnclampedPosition(control.GetUnclampedPosition() + delta);
}

void CParamKeyStepControl::EndGestures()
{
  // Move sets flags only at first axes, so each hold gets one release. The flag is cleared before
  // the call, so re-entry could not release twice.
  for (int axis = 0; axis < kAxisCount; ++axis)
    if (m_held[axis]) {
      m_held[axis] = false;
      m_axes[axis]->ReleaseGesture();
    }
}

void CParamKeyStepControl::OpenDialog()
{
  if (!m_dialogEnabled)
    return;
  Core::C2DPoint at = GUI::LightWidgetScreenPosition(*m_widget);
  if (m_dialogPlace == kDialogAtCentre) {
    // Half the size, in whole pixels, is added to the top-left corner: a 41 x 30 widget adds 20
    // and 15.
    const Core::C2DSize size = m_widget->GetSize();
    at = Core::C2DPoint(at.x + size.width / 2, at.y + size.height / 2);
  }
  m_dialog.Open(*m_axes[kDepth], *m_widget, at);
}

void CParamKeyStepControl::OnKeyDown(GUI::IKeyEvent const& event)
{
  // Has to come before the steps below, as their size depends on the fine mode.
  SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
  // A repeat count below 1 still makes one step; a count of 3 makes one write of three steps.
  const double n = std::max(1, event.GetRepeatCount());
  Controls::IParamControl& depth = *m_axes[kDepth];
  const double page = m_axes[kVertical]->GetPageFactor();
  switch (event.GetKey()) {
  case GUI::IKeyEvent::kRight: Move(kHorizontal, GetStep(kHorizontal) * n); break;
  case GUI::IKeyEvent::kLeft: Move(kHorizontal, -GetStep(kHorizontal) * n); break;
  case GUI::IKeyEvent::kUp: Move(kVertical, GetStep(kVertical) * n); break;
  case GUI::IKeyEvent::kDown: Move(kVertical, -GetStep(kVertical) * n); break;
  // With a page factor of 5, a step of 0.01 and a repeat count of 2, the move is 0.1.
  case GUI::IKeyEvent::kPageUp: Move(kVertical, GetStep(kVertical) * page * n); break;
  case GUI::IKeyEvent::kPageDown: Move(kVertical, -GetStep(kVertical) * page * n); break;
  case GUI::IKeyEvent::kCharacter:
  {
    // A typed character has no release that names it: each is a closed gesture of its own.
    const double step = depth.IsReverse() ? -GetStep(kDepth) : GetStep(kDepth);
    // On a reversed control the step is negative, so "+" lowers the position.
    switch (event.GetCharacter()) {
    case '+':
      WriteAsOneGesture(depth,
                        [&depth, step, n] { depth.SetUnclampedPosition(depth.GetUnclampedPosition() + step * n); });
      break;
    case '-':
      WriteAsOneGesture(depth,
                        [&depth, step, n] { depth.SetUnclampedPosition(depth.GetUnclampedPosition() - step * n); });
      break;
    case 'd':
    case 'D':
      // Skipping the repeated axes resets a shared control once, in one gesture.
      for (int axis = 0; axis < kAxisCount; ++axis)
        if (IsFirstOfItsControl(axis))
          WriteAsOneGesture(*m_axes[axis], [this, axis] { m_axes[axis]->ResetToDefault(); });
      break;
    case 'e':
    case 'E': OpenDialog(); break;
    default: break;
    }
    break;
  }
  default: break;
  }
  GUI::CKeyboardTarget::OnKeyDown(event);
}

void CParamKeyStepControl::OnKeyUp(GUI::IKeyEvent const& event)
{
  SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
  // Releasing one wanted key ends the gestures of all axes, even with another arrow still down;
  // the next repeat of that arrow opens a new one through Move. A key wanted only by the next
  // target counts as well.
  if (WantsKey(event))
    EndGestures();
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CParamKeyStepControl::WantsKey(GUI::IKeyEvent const& event)
{
  // Must cover the keys that OnKeyDown moves an axis for: the release of a key not listed here
  // would not by itself end the gesture.
  switch (event.GetKey()) {
  case GUI::IKeyEvent::kShift:
  case GUI::IKeyEvent::kUp:
  case GUI::IKeyEvent::kDown:
  case GUI::IKeyEvent::kLeft:
  case GUI::IKeyEvent::kRight:
  case GUI::IKeyEvent::kPageUp:
  case GUI::IKeyEvent::kPageDown: return true;
  case GUI::IKeyEvent::kCharacter:
    switch (event.GetCharacter()) {
    case '+':
    case '-':
    case 'd':
    case 'D':
    case 'e':
    case 'E': return true;
    default: break;
    }
    break;
  default: break;
  }
  return GUI::CKeyboardTarget::WantsKey(event);
}

void CParamKeyStepControl::OnKillFocus(GUI::IEvent const& event)
{
  EndGestures();
  GUI::CKeyboardTarget::OnKillFocus(event);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
