#include "Orchid/DataModel/GUIWidgets/ScratchPadControls.h"

#include "Orchid/CoreUtilities/NumberConversion.h"
#include "Orchid/DataModel/GUIWidgets/ParamKnobControls.h"
#include "Orchid/GUI/LightWidgetToScreen.h"

#include <algorithm>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Begins a gesture on control unless one is open, and says whether it did.
bool BeginIfClosed(Controls::IParamControl& control)
{
  if (control.IsCaptured())
    return false;
  control.BeginCapture();
  return true;
}

// One visible position, or a continuous step of fine divisor / range.
double StepOf(Controls::IParamControl const& control, double continuousRange)
{
  const double visible = control.GetVisiblePositions();
  if (visible > 0.0)
    return visible > 1.0 ? 1.0 / (visible - 1.0) : 0.0;
  return continuousRange != 0.0 ? FineDivisor(control) / continuousRange : 0.0;
}

}  // namespace

// ---- mouse

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget* widget,
                                                 SPadAxes const& axes)
    : GUI::CMouseTarget(next), m_widget(widget), m_axes(axes), m_dragging(false), m_rightResetOpen(false),
      m_lastFine(false), m_anchorX(0), m_anchorY(0), m_lastX(0), m_lastY(0), m_anchorPositionX(0.0),
      m_anchorPositionY(0.0), m_pixelRangeX(kDefaultPixelRange), m_pixelRangeY(kDefaultPixelRange),
      m_pixelRangeZ(kDefaultPixelRange), m_dialogEnabled(true)
{
}

CScratchPadMouseControl::~CScratchPadMouseControl()
{
  m_dialog.Close();
  EndDrag();
  if (m_rightResetOpen) {
    m_rightResetOpen = false;
    m_axes.x->EndCapture();
    m_axes.y->EndCapture();
    m_axes.z->EndCapture();
  }
}

int CScratchPadMouseControl::Rounded(double range) { return CoreUtilities::TruncateToInt(range + 0.5); }

void CScratchPadMouseControl::SetFineMode(bool fine)
{
  m_axes.x->SetFineMode(fine);
  m_axes.y->SetFineMode(fine);
}

void CScratchPadMouseControl::EndDrag()
{
  if (!m_dragging)
    return;
  m_dragging = false;
  m_axes.x->EndCapture();
  m_axes.y->EndCapture();
}

void CScratchPadMouseControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
  if (!event.IsModifierPressed(GUI::kModifierAlt)) {
    const Core::C2DPoint p = event.GetPosition();
    SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
    m_anchorPositionX = m_axes.x->GetPosition();
    m_anchorPositionY = m_axes.y->GetPosition();
    m_anchorX = m_lastX = p.x;
    m_anchorY = m_lastY = p.y;
    m_lastFine = m_axes.x->IsFineMode() || m_axes.y->IsFineMode();
    if (!m_dragging) {
      m_dragging = true;
      m_axes.x->BeginCapture();
      m_axes.y->BeginCapture();
    }
  } else {
    for (Controls::IParamControl* axis : {m_axes.x, m_axes.y, m_axes.z}) {
      const bool began = BeginIfClosed(*axis);
      axis->ResetToDefault();
      if (began)
        axis->EndCapture();
    }
  }
  GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnMouseDrag(GUI::IMouseEvent const& event)
{
  if (m_dragging) {
    SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
    const bool fine = m_axes.x->IsFineMode() || m_axes.y->IsFineMode();
    if (fine != m_lastFine) {
      // A new segment from where the values are: changing the speed never makes them jump.
      m_anchorX = m_lastX;
      m_anchorY = m_lastY;
      m_anchorPositionX = m_axes.x->GetPosition();
      m_anchorPositionY = m_axes.y->GetPosition();
    }
    const Core::C2DPoint p = event.GetPosition();
    if (m_pixelRangeX != 0.0)
      m_axes.x->SetPosition(m_anchorPositionX + (p.x - m_anchorX) / m_pixelRangeX * FineDivisor(*m_axes.x));
    if (m_pixelRangeY != 0.0)
      m_axes.y->SetPosition(m_anchorPositionY + (m_anchorY - p.y) / m_pixelRangeY * FineDivisor(*m_axes.y));
    m_lastX = p.x;
    m_lastY = p.y;
    m_lastFine = fine;
  }
  GUI::CMouseTarget::OnMouseMove(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
  EndDrag();
  SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
  GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::OnRightButtonDown(GUI::IMouseEvent const& event)
{
  if (!m_rightResetOpen && !m_dragging) {
    m_rightResetOpen = true;
    for (Controls::IParamControl* axis : {m_axes.x, m_axes.y, m_axes.z})
      axis->BeginCapture();
  }
  for (Controls::IParamControl* axis : {m_axes.x, m_axes.y, m_axes.z})
    axis->ResetToDefault();
  GUI::CMouseTarget::OnRightButtonDown(event);
}

void CScratchPadMouseControl::OnRightButtonUp(GUI::IMouseEvent const& event)
{
  if (m_rightResetOpen) {
    m_rightResetOpen = false;
    for (Controls::IParamControl* axis : {m_axes.x, m_axes.y, m_axes.z})
      axis->EndCapture();
  }
  GUI::CMouseTarget::OnRightButtonUp(event);
}

void CScratchPadMouseControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
  if (m_dialogEnabled)
    m_dialog.Open(*m_axes.z, *m_widget, GUI::LightWidgetToScreen(event.GetPosition(), *m_widget));
  GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CScratchPadMouseControl::OnMouseWheel(GUI::IMouseWheelEvent const& event)
{
  Controls::IParamControl& z = *m_axes.z;
  const bool began = BeginIfClosed(z);
  z.SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
  z.SetPosition(z.GetPosition() + event.GetDelta() * StepOf(z, m_pixelRangeZ));
  z.SetFineMode(false);
  if (began)
    z.EndCapture();
  GUI::CMouseTarget::OnMouseWheel(event);
}

// ---- keyboard

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget* next, GUI::ILightWidget* widget,
                                                       SPadAxes const& axes)
    : GUI::CKeyboardTarget(next), m_widget(widget), m_axes(axes), m_stepsX(kDefaultStepsPerRange),
      m_stepsY(kDefaultStepsPerRange), m_stepsZ(kDefaultStepsPerRange),
      m_dialogEnabled(true), m_open{false, false, false}
{
}

CScratchPadKeyboardControl::~CScratchPadKeyboardControl()
{
  m_dialog.Close();
  EndGestures();
}

void CScratchPadKeyboardControl::Move(int axis, double steps, bool page)
{
  Controls::IParamControl* controls[3] = {m_axes.x, m_axes.y, m_axes.z};
  const double ranges[3] = {m_stepsX, m_stepsY, m_stepsZ};
  Controls::IParamControl& control = *controls[axis];
  if (!m_open[axis])
    m_open[axis] = BeginIfClosed(control);
  const double step = StepOf(control, ranges[axis]) * (page ? control.GetPageFactor() : 1.0);
  control.SetPosition(control.GetPosition() + step * steps);
}

void CScratchPadKeyboardControl::EndGestures()
{
  Controls::IParamControl* controls[3] = {m_axes.x, m_axes.y, m_axes.z};
  for (int axis = 0; axis < 3; ++axis)
    if (m_open[axis]) {
      m_open[axis] = false;
      controls[axis]->EndCapture();
    }
}

void CScratchPadKeyboardControl::OnKeyDown(GUI::IKeyEvent const& event)
{
  const bool fine = event.IsModifierPressed(GUI::kModifierShift);
  for (Controls::IParamControl* axis : {m_axes.x, m_axes.y, m_axes.z})
    axis->SetFineMode(fine);
  const double n = std::max(1, event.GetRepeatCount());
  const double zSign = m_axes.z->IsReverse() ? -1.0 : 1.0;
  switch (event.GetKey()) {
  case GUI::IKeyEvent::kRight: Move(0, n, false); break;
  case GUI::IKeyEvent::kLeft: Move(0, -n, false); break;
  case GUI::IKeyEvent::kUp: Move(1, n, false); break;
  case GUI::IKeyEvent::kDown: Move(1, -n, false); break;
  case GUI::IKeyEvent::kPageUp: Move(1, n, true); break;
  case GUI::IKeyEvent::kPageDown: Move(1, -n, true); break;
  case GUI::IKeyEvent::kCharacter:
    switch (event.GetCharacter()) {
    case '+': Move(2, zSign * n, false); break;
    case '-': Move(2, -zSign * n, false); break;
    case 'd':
    case 'D':
      for (Controls::IParamControl* axis : {m_axes.x, m_axes.y, m_axes.z})
        axis->ResetToDefault();
      break;
    case 'e':
    case 'E':
      if (m_dialogEnabled) {
        const Core::C2DSize size = m_widget->GetSize();
        const Core::C2DPoint corner = GUI::LightWidgetScreenPosition(*m_widget);
        m_dialog.Open(*m_axes.z, *m_widget, Core::C2DPoint(corner.x + size.width / 2, corner.y + size.height / 2));
      }
      break;
    default: break;
    }
    break;
  default: break;
  }
  GUI::CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(GUI::IKeyEvent const& event)
{
  if (WantsKey(event))
    EndGestures();
  const bool fine = event.IsModifierPressed(GUI::kModifierShift);
  for (Controls::IParamControl* axis : {m_axes.x, m_axes.y, m_axes.z})
    axis->SetFineMode(fine);
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CScratchPadKeyboardControl::WantsKey(GUI::IKeyEvent const& event)
{
  switch (event.GetKey()) {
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

void CScratchPadKeyboardControl::OnKillFocus(GUI::IEvent const& event)
{
  EndGestures();
  GUI::CKeyboardTarget::OnKillFocus(event);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
