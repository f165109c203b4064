/*
 * Turns mouse and key input into parameter edits for step buttons and momentary switches. A
 * button's press opens a gesture and its release may commit one step through StepToNextPosition; a
 * switch writes on both edges through SetHeld. Each handler keeps a flag for its open gesture, so
 * that holds and releases on the control stay paired whichever event ends the press. Handlers pass
 * their events on to the next target after acting. The widgets at the end join a control and a
 * state to graphics and one of the two handlers.
 */
#include "Orchid/DataModel/GUIWidgets/GUIParamButtons.h"

#include <cmath>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

bool IsButtonKey(GUI::IKeyEvent const& event)
{
  switch (event.GetKey()) {
  case GUI::IKeyEvent::kReturn:
  case GUI::IKeyEvent::kUp:
  case GUI::IKeyEvent::kDown:
  case GUI::IKeyEvent::kLeft:
  case GUI::IKeyEvent::kRight:
  case GUI::IKeyEvent::kPageUp:
  case GUI::IKeyEvent::kPageDown: return true;
  default: return false;
  }
}

void StepToNextPosition(Controls::IParamControl& control, bool loop)
{
  const double visible = std::trunc(control.GetVisiblePositions());
  // Written as a negation so that a NaN count returns too; a count of 1.9 is truncated to 1 and
  // also returns, which keeps last from being 0 in the division below.
  if (!(visible > 1.0))
    return;
  const float last = static_cast<float>(visible - 1.0);
  // With 5 visible positions last is 4: position 0.5 gives trunc(0.5 * 4 + 0.5) = 2, so 3 / 4 =
  // 0.75 is written. Position 1.0 gives 4, the top, where only loop writes anything.
  const double nearest = std::trunc(control.GetPosition() * last + 0.5);
  if (last > nearest)
    control.SetPosition(static_cast<double>(static_cast<float>(nearest + 1.0) / last));
  else if (loop)
    control.SetPosition(0.0);
}

// ---- button

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                       GUI::ILightWidget* widget, Controls::IParamControl* control,
                                       CPushableWidgetState* state, bool const* loop)
    : GUI::CMouseTarget(nextMouse), GUI::CKeyboardTarget(nextKeyboard), m_widget(widget), m_pushedOnLeave(false),
      m_control(control), m_state(state), m_loop(loop), m_gestureOpen(false), m_resetOpen(false)
{
}

CButtonUserControl::~CButtonUserControl()
{
  Release(false);
  // The right-button reset has a hold of its own that Release does not touch, so it is given back
  // separately.
  if (m_resetOpen) {
    m_resetOpen = false;
    m_control->ReleaseGesture();
  }
}

void CButtonUserControl::Press(bool shift)
{
  m_control->SetFineMode(shift);
  // A second press during an open gesture takes no second hold, since Release gives back just one.
  if (!m_gestureOpen) {
    m_gestureOpen = true;
    m_control->HoldGesture();
  }
  m_state->SetPushed(true);
}

void CButtonUserControl::Release(bool commit)
{
  if (m_gestureOpen) {
    // Cleared before the calls below, so a Release that they might trigger finds nothing open and
    // cannot step or release twice.
    m_gestureOpen = false;
    // A widget disabled during the press closes its gesture without a step. The step comes before
    // ReleaseGesture so that the write falls inside the gesture.
    if (commit && m_widget->IsEnabled())
      StepToNextPosition(*m_control, *m_loop);
    m_control->ReleaseGesture();
  }
  m_state->SetPushed(false);
}

void CButtonUserControl::ResetAsOneGesture()
{
  // Leaves m_gestureOpen alone, so a push in progress keeps its own hold.
  m_control->HoldGesture();
  m_control->ResetToDefault();
  m_control->ReleaseGesture();
}

void CButtonUserControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
  const bool shift = event.IsModifierPressed(GUI::kModifierShift);
  // The Alt branch does not go through Press, so the button up that follows has no gesture from
  // this click to commit.
  if (event.IsModifierPressed(GUI::kModifierAlt)) {
    m_control->SetFineMode(shift);
    ResetAsOneGesture();
  } else {
    Press(shift);
  }
  GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
  // Set before Release, so the step uses the fine mode that Shift has at the release, not at the
  // press.
  m_control->SetFineMode(event.IsModifierPressed(GUI::kModifierShift));
  Release(m_widget->IsMouseOver());
  // Once the button is up, coming back over the widget must not press it again.
  m_pushedOnLeave = false;
  GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CButtonUserControl::OnLeftDoubleClick(GUI::IMouseEvent const& event)
{
  // The second press arrives as this event: it presses and releases as a click does.
  if (!event.IsModifierPressed(GUI::kModifierAlt)) {
    Press(event.IsModifierPressed(GUI::kModifierShift));
    // The gesture closes here, so a button up that follows finds none open and does not step a
    // second time.
    Release(m_widget->IsMouseOver());
  }
  GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CButtonUserControl::OnRightButtonDown(GUI::IMouseEvent const& event)
{
  // The hold lasts until the right button goes up; the flag keeps a repeated down from taking a
  // second hold that a single up would not give back.
  if (!m_resetOpen) {
    m_resetOpen = true;
    m_control->HoldGesture();
  }
  m_control->ResetToDefault();
  GUI::CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(GUI::IMouseEvent const& event)
{
  if (m_resetOpen) {
    m_resetOpen = false;
    m_control->ReleaseGesture();
  }
  GUI::CMouseTarget::OnRightButtonUp(event);
}

void CButtonUserControl::OnMouseLeave(GUI::IMouseEvent const& event)
{
  // Taken before Release clears m_gestureOpen; OnMouseEnter uses it to resume the press.
  m_pushedOnLeave = m_gestureOpen;
  // Nothing is written: a release outside does not step.
  Release(false);
  GUI::CMouseTarget::OnMouseLeave(event);
}

void CButtonUserControl::OnMouseEnter(GUI::IMouseEvent const& event)
{
  if (m_pushedOnLeave && !m_gestureOpen)
    Press(m_control->IsFineMode());
  GUI::CMouseTarget::OnMouseEnter(event);
}

void CButtonUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
  if (event.GetKey() == GUI::IKeyEvent::kCharacter && event.GetCharacter() == 'd')
    ResetAsOneGesture();
  else if (IsButtonKey(event) && !m_gestureOpen)
    Press(event.IsModifierPressed(GUI::kModifierShift));
  GUI::CKeyboardTarget::OnKeyDown(event);
}

void CButtonUserControl::OnKeyUp(GUI::IKeyEvent const& event)
{
  // Keys need no mouse-over test. If a focus loss or mouse leave has already closed the gesture,
  // this Release writes nothing.
  if (IsButtonKey(event))
    Release(true);
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CButtonUserControl::WantsKey(GUI::IKeyEvent const& event)
{
  if (IsButtonKey(event) || (event.GetKey() == GUI::IKeyEvent::kCharacter && event.GetCharacter() == 'd'))
    return true;
  return GUI::CKeyboardTarget::WantsKey(event);
}

void CButtonUserControl::OnKillFocus(GUI::IEvent const& event)
{
  // A key held while the focus goes never sees its release.
  Release(false);
  m_pushedOnLeave = false;
  GUI::CKeyboardTarget::OnKillFocus(event);
}

// ---- toggle switch

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   GUI::ILightWidget* widget, Controls::IParamControl* control,
                                                   CPushableWidgetState* state)
    : GUI::CMouseTarget(nextMouse), GUI::CKeyboardTarget(nextKeyboard), m_widget(widget), m_held(false),
      m_heldOnLeave(false), m_control(control), m_state(state)
{
}

CToggleSwitchUserControl::~CToggleSwitchUserControl() { SetHeld(false); }

void CToggleSwitchUserControl::SetHeld(bool on)
{
  // Calls that change nothing stop here: key repeats open no second gesture, and a release with
  // nothing held does not write 0 over the parameter.
  if (on == m_held)
    return;
  m_held = on;
  if (on) {
    // The order matters on both edges: the hold comes before the 1 is written and the release
    // after the 0, so that one gesture encloses both writes.
    m_control->HoldGesture();
    m_control->SetPosition(1.0);
  } else {
    m_control->SetPosition(0.0);
    m_control->ReleaseGesture();
  }
  m_state->SetPushed(on);
}

void CToggleSwitchUserControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
  SetHeld(true);
  GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CToggleSwitchUserControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
  SetHeld(false);
  // Keeps a later mouse enter from switching on again after the button has gone up.
  m_heldOnLeave = false;
  GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CToggleSwitchUserControl::OnMouseLeave(GUI::IMouseEvent const& event)
{
  // Must be read before SetHeld clears m_held.
  m_heldOnLeave = m_held;
  SetHeld(false);
  GUI::CMouseTarget::OnMouseLeave(event);
}

void CToggleSwitchUserControl::OnMouseEnter(GUI::IMouseEvent const& event)
{
  // After a leave while held, this opens a new gesture and writes 1 again.
  SetHeld(m_heldOnLeave);
  GUI::CMouseTarget::OnMouseEnter(event);
}

void CToggleSwitchUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
  if (IsButtonKey(event))
    SetHeld(true);
  GUI::CKeyboardTarget::OnKeyDown(event);
}

void CToggleSwitchUserControl::OnKeyUp(GUI::IKeyEvent const& event)
{
  if (IsButtonKey(event))
    SetHeld(false);
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CToggleSwitchUserControl::WantsKey(GUI::IKeyEvent const& event)
{
  return IsButtonKey(event) || GUI::CKeyboardTarget::WantsKey(event);
}

void CToggleSwitchUserControl::OnKillFocus(GUI::IEvent const& event)
{
  // A key up may go elsewhere once the focus is lost, so the parameter returns to 0 now.
  SetHeld(false);
  m_heldOnLeave = false;
  GUI::CKeyboardTarget::OnKillFocus(event);
}

// ---- widgets

CGUIParamButtonBase::CGUIParamButtonBase(Controls::ICaptureParamObject* param) : m_control(param), m_state(this)
{
  SetAutoFocus(true);
}

CGUIParamButtonBase::~CGUIParamButtonBase() = default;

// The user control gets only the address of m_loop here; the value is set later, as m_loop is
// declared after it, and is first read at a step.
CGUIImageParamButton::CGUIImageParamButton(Controls::ICaptureParamObject* param)
    : CGUIParamButtonBase(param), m_graphics(&m_control, &m_state),
      m_userControl(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), this, &m_control, &m_state,
                    &m_loop),
      m_loop(true)
{
  m_graphics.SetFramesCount(2);
  ConnectGraphics();
}

// m_graphics is destroyed before the base destructors run, so disconnecting cannot be left to the
// base class.
CGUIImageParamButton::~CGUIImageParamButton() { DisconnectGraphics(); }

CGUIInvisibleParamButton::CGUIInvisibleParamButton(Controls::ICaptureParamObject* param)
    : CGUIParamButtonBase(param), m_userControl(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(),
                                                this, &m_control, &m_state, &m_loop),
      m_loop(true)
{
  ConnectGraphics();
}

CGUIInvisibleParamButton::~CGUIInvisibleParamButton() { DisconnectGraphics(); }

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Controls::ICaptureParamObject* param)
    : CGUIParamButtonBase(param), m_graphics(&m_state),
      m_userControl(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), this, &m_control, &m_state)
{
  // Two positions match the 0.0 and 1.0 that SetHeld writes.
  m_control.SetPositionsCount(2);
  ConnectGraphics();
}

CGUIImageParamToggleSwitch::~CGUIImageParamToggleSwitch() { DisconnectGraphics(); }

CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Controls::ICaptureParamObject* param)
    : CGUIParamButtonBase(param),
      m_userControl(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), this, &m_control, &m_state)
{
  m_control.SetPositionsCount(2);
  ConnectGraphics();
}

CGUIInvisibleParamToggleSwitch::~CGUIInvisibleParamToggleSwitch() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
