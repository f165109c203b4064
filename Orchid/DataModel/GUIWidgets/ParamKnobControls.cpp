/*
 * Turns mouse input into position writes and sets one key step rate for all axes. A left press
 * records an anchor, pointer and position together, and holds a gesture; each drag event computes
 * the position from that anchor, and the release ends the hold. m_dragging and m_rightResetOpen
 * each stand for one hold on the control, which keeps holds and releases paired when a press or a
 * release comes unmatched.
 */
#include "Orchid/DataModel/GUIWidgets/ParamKnobControls.h"

#include "Orchid/GUI/LightWidgetToScreen.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// ---- mouse

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget* widget,
                                               Controls::IParamControl* control, CPushableWidgetState* state)
    : GUI::CMouseTarget(next), m_widget(widget), m_control(control), m_state(state), m_dragging(false),
      m_rightResetOpen(false), m_lastFine(false), m_anchorX(0), m_anchorY(0), m_lastX(0), m_lastY(0),
      m_anchorPosition(0.0), m_pixelRange(kDefaultPixelRange), m_horizontal(false)
{
}

CParamKnobMouseControl::~CParamKnobMouseControl()
{
  m_dialog.Close();
  EndDrag();
  if (m_rightResetOpen) {
    m_rightResetOpen = false;
    m_control->ReleaseGesture();
  }
}

void CParamKnobMouseControl::SetPushed(bool pushed)
{
  if (m_state != nullptr && m_state->IsPushed() != pushed)
    m_state->SetPushed(pushed);
}

void CParamKnobMouseControl::EndDrag()
{
  // The release after an Alt-click gets here with no drag open and must not release a hold that
  // was never taken.
  if (!m_dragging)
    return;
  m_dragging = false;
  m_control->ReleaseGesture();
  SetPushed(false);
}

CGUISysParamFineEditDialog* CParamKnobMouseControl::OpenDialog(Core::C2DPoint const& screenPoint)
{
  return m_dialog.Open(*m_control, *m_widget, screenPoint);
}

void CParamKnobMouseControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
  m_control->SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
  if (!event.IsModifierPressed(GUI::kModifierAlt)) {
    const Core::C2DPoint p = event.GetPosition();
    m_anchorPosition = m_control->GetPosition();
    m_anchorX = m_lastX = p.x;
    m_anchorY = m_lastY = p.y;
    m_lastFine = m_control->IsFineMode();
    // A second press without a release between moves the anchor but keeps the hold it already has.
    if (!m_dragging) {
      m_dragging = true;
      m_control->HoldGesture();
    }
    SetPushed(true);
  } else {
    WriteAsOneGesture(*m_control, [this] { m_control->ResetToDefault(); });
  }
  GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CParamKnobMouseControl::OnMouseDrag(GUI::IMouseEvent const& event)
{
  if (m_dragging) {
    m_control->SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
    const bool fine = m_control->IsFineMode();
    // The old segment ends at the last handled point, so the motion of this event already counts
    // at the new speed.
    if (fine != m_lastFine) {
      // A new segment from where the value is now: changing the speed never makes it jump.
      m_anchorX = m_lastX;
      m_anchorY = m_lastY;
      m_anchorPosition = m_control->GetPosition();
    }
    const Core::C2DPoint p = event.GetPosition();
    if (m_pixelRange != 0.0) {
      const double divisor = FineDivisor(*m_control);
      // Screen y grows downwards, so the vertical difference is taken the other way round to make
      // up positive.
      const double moved = m_horizontal ? static_cast<double>(p.x - m_anchorX) : static_cast<double>(m_anchorY - p.y);
      // With a range of 60, 30 pixels up from 0.2 give 0.7, or 0.25 with a fine factor of 10.
      // Measuring from the anchor and not from the last value keeps rounding or snapping from
      // adding up over the drag.
      m_control->SetPosition(m_anchorPosition + moved * divisor / m_pixelRange);
    }
    m_lastX = p.x;
    m_lastY = p.y;
    m_lastFine = fine;
  }
  GUI::CMouseTarget::OnMouseMove(event);
}

void CParamKnobMouseControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
  m_control->SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
  EndDrag();
  GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CParamKnobMouseControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
  OpenDialog(GUI::LightWidgetToScreen(event.GetPosition(), *m_widget));
  GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CParamKnobMouseControl::OnRightButtonDown(GUI::IMouseEvent const& event)
{
  // The flag stops a repeated press from holding twice; the reset itself runs each time.
  if (!m_rightResetOpen) {
    m_rightResetOpen = true;
    m_control->HoldGesture();
  }
  m_control->ResetToDefault();
  GUI::CMouseTarget::OnRightButtonDown(event);
}

void CParamKnobMouseControl::OnRightButtonUp(GUI::IMouseEvent const& event)
{
  if (m_rightResetOpen) {
    m_rightResetOpen = false;
    m_control->ReleaseGesture();
  }
  GUI::CMouseTarget::OnRightButtonUp(event);
}

void CParamKnobMouseControl::OnMouseWheel(GUI::IMouseWheelEvent const& event)
{
  m_control->SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
  // Read after the fine mode is set, as the step depends on it. Two notches over 5 visible
  // positions move 2 * 0.25 = 0.5.
  const double delta = event.GetDelta() * PositionStep(*m_control, m_pixelRange);
  WriteAsOneGesture(*m_control, [this, delta] { m_control->SetPosition(m_control->GetPosition() + delta); });
  // The fine mode ends with the notch even while Shift is down; a drag in progress sets it again
  // at its next event.
  m_control->SetFineMode(false);
  GUI::CMouseTarget::OnMouseWheel(event);
}

// ---- keyboard

void CParamKnobKeyboardControl::SetStepsPerRange(int steps)
{
  // The base keeps a rate per axis, and here one control serves all three, so they are set alike;
  // that lets the getter read just the vertical one. The call is qualified because this overload
  // hides the base's.
  for (EAxis axis : {kHorizontal, kVertical, kDepth})
    CParamKeyStepControl::SetStepsPerRange(axis, static_cast<double>(steps));
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
