#include "Orchid/DataModel/GUIWidgets/ParamKnobControls.h"

#include "Orchid/GUI/LightWidgetToScreen.h"

#include <algorithm>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Writes inside a gesture of its own; one open already (a wheel notch or an Alt-click during a
// drag) holds the capture on past it.
template <class Write>
void WriteAsOneGesture(Controls::IParamControl& control, Write&& write)
{
  control.HoldGesture();
  write();
  control.ReleaseGesture();
}

// One visible position, or the continuous step when the configuration has no positions.
double StepOf(Controls::IParamControl const& control, double continuousRange)
{
  const double visible = control.GetVisiblePositions();
  if (visible > 0.0)
    return visible > 1.0 ? 1.0 / (visible - 1.0) : 0.0;
  return continuousRange != 0.0 ? FineDivisor(control) / continuousRange : 0.0;
}

}  // namespace

double FineDivisor(Controls::IParamControl const& control)
{
  const int factor = control.GetFineFactor();
  return control.IsFineMode() && factor >= 1 ? 1.0 / factor : 1.0;
}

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
    if (fine != m_lastFine) {
      // A new segment from where the value is now: changing the speed never makes it jump.
      m_anchorX = m_lastX;
      m_anchorY = m_lastY;
      m_anchorPosition = m_control->GetPosition();
    }
    const Core::C2DPoint p = event.GetPosition();
    if (m_pixelRange != 0.0) {
      const double divisor = FineDivisor(*m_control);
      const double moved = m_horizontal ? static_cast<double>(p.x - m_anchorX) : static_cast<double>(m_anchorY - p.y);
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
  const double delta = event.GetDelta() * StepOf(*m_control, m_pixelRange);
  WriteAsOneGesture(*m_control, [this, delta] { m_control->SetPosition(m_control->GetPosition() + delta); });
  m_control->SetFineMode(false);
  GUI::CMouseTarget::OnMouseWheel(event);
}

// ---- keyboard

CParamKnobKeyboardControl::CParamKnobKeyboardControl(GUI::IKeyboardTarget* next, Controls::IParamControl* control,
                                                     GUI::ILightWidget* widget)
    : GUI::CKeyboardTarget(next), m_control(control), m_stepsPerRange(kDefaultStepsPerRange), m_widget(widget),
      m_gestureOpen(false)
{
}

CParamKnobKeyboardControl::~CParamKnobKeyboardControl()
{
  m_dialog.Close();
  EndGesture();
}

double CParamKnobKeyboardControl::GetStep() const { return StepOf(*m_control, m_stepsPerRange); }

void CParamKnobKeyboardControl::Move(double delta)
{
  if (!m_gestureOpen) {
    m_gestureOpen = true;
    m_control->HoldGesture();
  }
  m_control->SetPosition(m_control->GetPosition() + delta);
}

void CParamKnobKeyboardControl::Step(double delta)
{
  WriteAsOneGesture(*m_control, [this, delta] { m_control->SetPosition(m_control->GetPosition() + delta); });
}

void CParamKnobKeyboardControl::EndGesture()
{
  if (!m_gestureOpen)
    return;
  m_gestureOpen = false;
  m_control->ReleaseGesture();
}

void CParamKnobKeyboardControl::OnKeyDown(GUI::IKeyEvent const& event)
{
  m_control->SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
  const double n = std::max(1, event.GetRepeatCount());
  const double step = GetStep();
  const double signedStep = m_control->IsReverse() ? -step : step;
  switch (event.GetKey()) {
  case GUI::IKeyEvent::kUp:
  case GUI::IKeyEvent::kRight: Move(step * n); break;
  case GUI::IKeyEvent::kDown:
  case GUI::IKeyEvent::kLeft: Move(-step * n); break;
  case GUI::IKeyEvent::kPageUp: Move(step * m_control->GetPageFactor() * n); break;
  case GUI::IKeyEvent::kPageDown: Move(-step * m_control->GetPageFactor() * n); break;
  case GUI::IKeyEvent::kCharacter:
    // A typed character has no release that names it: each is a closed gesture of its own.
    switch (event.GetCharacter()) {
    case '+': Step(signedStep * n); break;
    case '-': Step(-signedStep * n); break;
    case 'd':
    case 'D': WriteAsOneGesture(*m_control, [this] { m_control->ResetToDefault(); }); break;
    case 'e':
    case 'E': m_dialog.Open(*m_control, *m_widget, GUI::LightWidgetScreenPosition(*m_widget)); break;
    default: break;
    }
    break;
  default: break;
  }
  GUI::CKeyboardTarget::OnKeyDown(event);
}

void CParamKnobKeyboardControl::OnKeyUp(GUI::IKeyEvent const& event)
{
  m_control->SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
  if (WantsKey(event))
    EndGesture();
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CParamKnobKeyboardControl::WantsKey(GUI::IKeyEvent const& event)
{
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

void CParamKnobKeyboardControl::OnKillFocus(GUI::IEvent const& event)
{
  EndGesture();
  GUI::CKeyboardTarget::OnKillFocus(event);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
