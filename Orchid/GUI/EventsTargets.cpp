/*
 * Passes each event straight on to the handler of the same name on m_delegate, within the same
 * call and with the same event object. Without a delegate the void handlers do nothing and the two
 * that answer return false. The delegate may itself be such a target, so an event can travel down
 * a chain until some handler does not pass it on.
 */
#include "Orchid/GUI/EventsTargets.h"

namespace Orchid {
namespace GUI {

// clang-format off
void CWidgetEventsTarget::OnSize(ISizeEvent const& event) { if (m_delegate) m_delegate->OnSize(event); }
void CWidgetEventsTarget::OnMove(IPositionEvent const& event) { if (m_delegate) m_delegate->OnMove(event); }
void CWidgetEventsTarget::OnEnable(IEnableEvent const& event) { if (m_delegate) m_delegate->OnEnable(event); }
void CWidgetEventsTarget::OnEvent(IEvent const& event) { if (m_delegate) m_delegate->OnEvent(event); }
// The && skips the call when there is no delegate, so true can only come from the delegate's own
// answer.
bool CWidgetEventsTarget::OnCreate(IWindowCreateEvent const& event) { return m_delegate && m_delegate->OnCreate(event); }
void CWidgetEventsTarget::OnDestroy(IEvent const& event) { if (m_delegate) m_delegate->OnDestroy(event); }
// OnEvent and OnWidgetEvent stay separate: each reaches its own counterpart, and neither stands in
// for the other.
void CWidgetEventsTarget::OnWidgetEvent(IEvent const& event) { if (m_delegate) m_delegate->OnWidgetEvent(event); }

// Down, up, click and double click are forwarded one for one and none is derived from another. An
// override that keeps the button-down to itself therefore does not stop the up or the click from
// reaching the delegate.
void CMouseTarget::OnLeftButtonDown(IMouseEvent const& event) { if (m_delegate) m_delegate->OnLeftButtonDown(event); }
void CMouseTarget::OnLeftButtonUp(IMouseEvent const& event) { if (m_delegate) m_delegate->OnLeftButtonUp(event); }
void CMouseTarget::OnLeftClick(IMouseEvent const& event) { if (m_delegate) m_delegate->OnLeftClick(event); }
void CMouseTarget::OnLeftDoubleClick(IMouseEvent const& event) { if (m_delegate) m_delegate->OnLeftDoubleClick(event); }
void CMouseTarget::OnRightButtonDown(IMouseEvent const& event) { if (m_delegate) m_delegate->OnRightButtonDown(event); }
void CMouseTarget::OnRightButtonUp(IMouseEvent const& event) { if (m_delegate) m_delegate->OnRightButtonUp(event); }
void CMouseTarget::OnRightClick(IMouseEvent const& event) { if (m_delegate) m_delegate->OnRightClick(event); }
void CMouseTarget::OnRightDoubleClick(IMouseEvent const& event) { if (m_delegate) m_delegate->OnRightDoubleClick(event); }
void CMouseTarget::OnMouseEnter(IMouseEvent const& event) { if (m_delegate) m_delegate->OnMouseEnter(event); }
void CMouseTarget::OnMouseMove(IMouseEvent const& event) { if (m_delegate) m_delegate->OnMouseMove(event); }
void CMouseTarget::OnMouseHover(IMouseEvent const& event) { if (m_delegate) m_delegate->OnMouseHover(event); }
void CMouseTarget::OnMouseLeave(IMouseEvent const& event) { if (m_delegate) m_delegate->OnMouseLeave(event); }
void CMouseTarget::OnMouseDrag(IMouseEvent const& event) { if (m_delegate) m_delegate->OnMouseDrag(event); }
// The wheel has its own event type, so an override must take IMouseWheelEvent to replace this
// handler.
void CMouseTarget::OnMouseWheel(IMouseWheelEvent const& event) { if (m_delegate) m_delegate->OnMouseWheel(event); }

void CKeyboardTarget::OnKeyDown(IKeyEvent const& event) { if (m_delegate) m_delegate->OnKeyDown(event); }
void CKeyboardTarget::OnKeyUp(IKeyEvent const& event) { if (m_delegate) m_delegate->OnKeyUp(event); }
void CKeyboardTarget::OnHotKey(IHotKeyEvent const& event) { if (m_delegate) m_delegate->OnHotKey(event); }
// The answer is only returned, not remembered: OnKeyDown and OnKeyUp forward their keys whatever
// was answered here.
bool CKeyboardTarget::WantsKey(IKeyEvent const& event) { return m_delegate && m_delegate->WantsKey(event); }
void CKeyboardTarget::OnSetFocus(IEvent const& event) { if (m_delegate) m_delegate->OnSetFocus(event); }
void CKeyboardTarget::OnKillFocus(IEvent const& event) { if (m_delegate) m_delegate->OnKillFocus(event); }
// clang-format on

}  // namespace GUI
}  // namespace Orchid
