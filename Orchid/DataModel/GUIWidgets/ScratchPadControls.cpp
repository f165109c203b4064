/*
 * Translates mouse events into edits of three axes. A left press stores an anchor, pointer and
 * positions together, and each drag event computes the new positions from that anchor instead of
 * adding small steps, so rounding does not build up. Two flags record which holds are open, one
 * for the drag and one for the right-click reset, so that each hold is released once, on button up
 * or on destruction.
 */
#include "Orchid/DataModel/GUIWidgets/ScratchPadControls.h"

#include "Orchid/CoreUtilities/NumberConversion.h"
#include "Orchid/GUI/LightWidgetToScreen.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// ---- mouse

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* next, GUI::ILightWidget* widget,
                                                 SPadAxes const& axes)
    : GUI::CMouseTarget(next), m_widget(widget), m_axes(axes), m_dragging(false), m_rightResetOpen(false),
      m_lastFine(false), m_movedX(false), m_movedY(false), m_anchorX(0), m_anchorY(0), m_lastX(0), m_lastY(0),
      m_anchorPositionX(0.0), m_anchorPositionY(0.0), m_pixelRangeX(kDefaultPixelRange),
      m_pixelRangeY(kDefaultPixelRange), m_pixelRangeZ(kDefaultPixelRange), m_dialogEnabled(true)
{
}

// The dialog edits z and closes first. Holds still open are then given back, because the axes
// outlive this control and would otherwise stay held.
CScratchPadMouseControl::~CScratchPadMouseControl()
{
  m_dialog.Close();
  EndDrag();
  if (m_rightResetOpen) {
    m_rightResetOpen = false;
    for (Controls::IParamControl* axis : {m_axes.x, m_axes.y, m_axes.z})
      axis->ReleaseGesture();
  }
}

// Adding 0.5 before truncating rounds to the nearest whole pixel: 39.6 gives 40.
int CScratchPadMouseControl::Rounded(double range) { return CoreUtilities::TruncateToInt(range + 0.5); }

void CScratchPadMouseControl::SetFineMode(bool fine)
{
  m_axes.x->SetFineMode(fine);
  m_axes.y->SetFineMode(fine);
}

void CScratchPadMouseControl::EndDrag()
{
  // Button up and the destructor both come here, with or without a drag. The flag falls before the
  // releases and the notification, so listeners already see IsDragging as false.
  if (!m_dragging)
    return;
  m_dragging = false;
  m_axes.x->ReleaseGesture();
  m_axes.y->ReleaseGesture();
  m_draggingEvents.Notify();
}

void CScratchPadMouseControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
  if (!event.IsModifierPressed(GUI::kModifierAlt)) {
    const Core::C2DPoint p = event.GetPosition();
    // Fine mode is set before m_lastFine is read, so the first drag event compares against the
    // Shift state of the press.
    SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
    m_anchorPositionX = m_axes.x->GetUnclampedPosition();
    m_anchorPositionY = m_axes.y->GetUnclampedPosition();
    m_anchorX = m_lastX = p.x;
    m_anchorY = m_lastY = p.y;
    m_movedX = m_movedY = false;
    m_lastFine = m_axes.x->IsFineMode() || m_axes.y->IsFineMode();
    // A second press during a drag moves the anchor but takes no further hold, since EndDrag
    // releases just one per axis.
    if (!m_dragging) {
      m_dragging = true;
      m_axes.x->HoldGesture();
      m_axes.y->HoldGesture();
      m_draggingEvents.Notify();
    }
  } else {
    // Each axis is reset in a gesture of its own, and no drag begins.
    for (Controls::IParamControl* axis : {m_axes.x, m_axes.y, m_axes.z})
      WriteAsOneGesture(*axis, [axis] { axis->ResetToDefault(); });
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
      m_anchorPositionX = m_axes.x->GetUnclampedPosition();
      m_anchorPositionY = m_axes.y->GetUnclampedPosition();
    }
    const Core::C2DPoint p = event.GetPosition();
    // From where the values are, beyond the view too; an axis the pointer has not moved along
    // keeps its value as it is.
    m_movedX = m_movedX || p.x != m_anchorX;
    // Once set, the flags last until the next press, so a pointer that returns to its anchor
    // column or row still writes the anchor position back.
    m_movedY = m_movedY || p.y != m_anchorY;
    // With a range of 40, an anchor position of 0.25 and a factor of 1, 10 pixels to the right
    // give 0.25 + 10 / 40 = 0.5. For y the difference is reversed, since screen y grows downwards.
    // A range of 0 leaves its axis alone instead of dividing by it.
    if (m_pixelRangeX != 0.0 && m_movedX)
      m_axes.x->SetUnclampedPosition(m_anchorPositionX + (p.x - m_anchorX) / m_pixelRangeX * FineDivisor(*m_axes.x));
    if (m_pixelRangeY != 0.0 && m_movedY)
      m_axes.y->SetUnclampedPosition(m_anchorPositionY + (m_anchorY - p.y) / m_pixelRangeY * FineDivisor(*m_axes.y));
    // This point becomes the anchor if the speed changes at the next event.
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
  // A repeated press resets again but does not hold twice, which matches the single release on
  // button up.
  if (!m_rightResetOpen) {
    m_rightResetOpen = true;
    for (Controls::IParamControl* axis : {m_axes.x, m_axes.y, m_axes.z})
      axis->HoldGesture();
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
      axis->ReleaseGesture();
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
  z.SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
  // The step is computed once fine mode is set, and the mode is cleared after the write so that
  // Shift on one notch does not linger on z. Starting from the unclamped position lets a z beyond
  // the view move from where it is.
  const double delta = event.GetDelta() * PositionStep(z, m_pixelRangeZ);
  WriteAsOneGesture(z, [&z, delta] { z.SetUnclampedPosition(z.GetUnclampedPosition() + delta); });
  z.SetFineMode(false);
  GUI::CMouseTarget::OnMouseWheel(event);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
