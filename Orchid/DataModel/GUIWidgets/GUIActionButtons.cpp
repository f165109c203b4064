/*
 * Turns a left click, or a press and release of Return, into a run of the current action, and
 * copies that action's enabled state to the widget. The input handlers set and clear the push in a
 * state object shared with the widget, and both ways of letting go meet in Release. The widget
 * base moves its enabled listener from the old action to the new one around a pointer change.
 * Concrete buttons call Start once their graphics exist and disconnect them in their own
 * destructors.
 */
#include "Orchid/DataModel/GUIWidgets/GUIActionButtons.h"

#include "Orchid/GUI/ActionSource.h"
#include "Orchid/GUI/LightWidgetToScreen.h"

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

// ---- user control

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget* nextMouse, GUI::IKeyboardTarget* nextKeyboard,
                                                   GUI::IWidgetBase* widget, CActionPointer* action,
                                                   CPushableWidgetState* state)
    : GUI::CMouseTarget(nextMouse), GUI::CKeyboardTarget(nextKeyboard), m_widget(widget), m_pushedOnLeave(false),
      m_action(action), m_state(state)
{
}

void CActionButtonUserControl::Release(bool run)
{
  // A disabled button never looks pushed, so it runs nothing.
  const bool looked = LooksPushed();
  // Clearing the push changes what LooksPushed returns, so the look had to be read first.
  m_state->SetPushed(false);
  Objects::IConstAction* action = m_action->Get();
  if (!run || !looked || action == nullptr)
    return;
  // What the action opens can open at the button.
  if (auto* widget = dynamic_cast<GUI::ILightWidget*>(m_widget))
    GUI::NoteActionSource(action, Core::C2DRectangle(GUI::LightWidgetScreenPosition(*widget), widget->GetSize()));
  action->Execute();
}

void CActionButtonUserControl::OnLeftButtonDown(GUI::IMouseEvent const& event)
{
  if (!LooksPushed())
    m_state->SetPushed(true);
  GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CActionButtonUserControl::OnLeftButtonUp(GUI::IMouseEvent const& event)
{
  const bool over = m_widget->IsMouseOver();
  // The press is over, so a later mouse enter must not push the button again.
  m_pushedOnLeave = false;
  Release(over);
  GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CActionButtonUserControl::OnMouseLeave(GUI::IMouseEvent const& event)
{
  // Read before the push is cleared. A press dragged out and back in looks pushed again through
  // OnMouseEnter, while a release outside finds no push and runs nothing.
  m_pushedOnLeave = LooksPushed();
  m_state->SetPushed(false);
  GUI::CMouseTarget::OnMouseLeave(event);
}

void CActionButtonUserControl::OnMouseEnter(GUI::IMouseEvent const& event)
{
  if (m_pushedOnLeave && !m_state->IsPushed())
    m_state->SetPushed(true);
  GUI::CMouseTarget::OnMouseEnter(event);
}

void CActionButtonUserControl::OnKeyDown(GUI::IKeyEvent const& event)
{
  if (event.GetKey() == GUI::IKeyEvent::kReturn && !LooksPushed())
    m_state->SetPushed(true);
  GUI::CKeyboardTarget::OnKeyDown(event);
}

void CActionButtonUserControl::OnKeyUp(GUI::IKeyEvent const& event)
{
  // No mouse test here: Return runs the action wherever the pointer is, as long as the button
  // still looks pushed.
  if (event.GetKey() == GUI::IKeyEvent::kReturn)
    Release(true);
  GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CActionButtonUserControl::WantsKey(GUI::IKeyEvent const& event)
{
  return event.GetKey() == GUI::IKeyEvent::kReturn || GUI::CKeyboardTarget::WantsKey(event);
}

void CActionButtonUserControl::OnKillFocus(GUI::IEvent const& event)
{
  // Otherwise the next mouse enter could restore a push that ended with the focus.
  m_pushedOnLeave = false;
  Release(false);
  GUI::CKeyboardTarget::OnKillFocus(event);
}

// ---- widgets

CGUIActionButtonBase::CGUIActionButtonBase(Objects::IConstAction* action)
    : m_action(action), m_state(this),
      m_userControl(CLightWidget::GetMouseHandler(), CLightWidget::GetKeyboardHandler(), this, &m_action, &m_state),
      m_attachListener(this, &CGUIActionButtonBase::Attach), m_detachListener(this, &CGUIActionButtonBase::Detach),
      m_enabledListener(this, &CGUIActionButtonBase::Synchronize)
{
}

CGUIActionButtonBase::~CGUIActionButtonBase()
{
  // The listeners are added in Start, and the action may outlive the widget, so they come off
  // here.
  if (m_started) {
    m_action.GetAfterChangeEvents()->RemoveListener(&m_attachListener);
    m_action.GetBeforeChangeEvents()->RemoveListener(&m_detachListener);
    Detach();
  }
}

void CGUIActionButtonBase::Start()
{
  ConnectGraphics();
  // The action given to the constructor is attached by hand, as the change listeners are not yet
  // added.
  Attach();
  SetAutoFocus(true);
  m_action.GetAfterChangeEvents()->AddListener(&m_attachListener);
  m_action.GetBeforeChangeEvents()->AddListener(&m_detachListener);
  m_started = true;
}

void CGUIActionButtonBase::Attach()
{
  if (Objects::IConstAction* action = m_action.Get()) {
    action->GetEnableChangedEvents()->AddListener(&m_enabledListener);
    // The event tells of later changes, so the current state is copied at once.
    Synchronize();
  }
}

// Runs before the pointer changes, while Get still returns the action that holds the listener.
void CGUIActionButtonBase::Detach()
{
  if (Objects::IConstAction* action = m_action.Get())
    action->GetEnableChangedEvents()->RemoveListener(&m_enabledListener);
}

void CGUIActionButtonBase::Synchronize()
{
  if (Objects::IConstAction* action = m_action.Get())
    SetEnabled(action->IsEnabled());
}

CGUIImageActionButton::CGUIImageActionButton(Objects::IConstAction* action)
    : CGUIActionButtonBase(action), m_graphics(&GetState())
{
  Start();
}

// The base destructor would be too late: m_graphics is already destroyed when it runs.
CGUIImageActionButton::~CGUIImageActionButton() { DisconnectGraphics(); }

CGUIInvisibleActionButton::CGUIInvisibleActionButton(Objects::IConstAction* action) : CGUIActionButtonBase(action)
{
  Start();
}

CGUIInvisibleActionButton::~CGUIInvisibleActionButton() { DisconnectGraphics(); }

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
