/*
 * Hosts a tree of light widgets in one native window and passes the window's events to the widget
 * they concern. A mouse event goes to the widget that holds the capture, otherwise to the one a
 * hit test from the root finds, with its position moved into that widget's coordinates. The input
 * manager keeps focus, capture and the widget that last lost the focus; the mouse target keeps the
 * hovered widget, and the keyboard target uses both to decide who gets the focus back. These are
 * plain pointers into a tree that handlers may change, so hovered and lost widgets are looked up
 * in the tree before use. Size and enabled state travel both ways between window and root.
 */
#include "Orchid/GUI/LightWidgets/LightWidgetAdapter.h"

#include "Orchid/GUI/LightWidgets/TranslatedMouseEvent.h"
#include "Orchid/GUI/Win32NativeEvent.h"
#include "win32/Input.h"

#include <memory>

namespace Orchid {
namespace GUI {

namespace {

// Whether widget is part of the tree under root; compares addresses only, so a widget that was
// deleted meanwhile is never touched.
bool IsInTree(ILightWidget& root, ILightWidget const* widget)
{
  if (widget == &root)
    return true;
  std::unique_ptr<Core::I2WaysIterator<ILightWidget>> it(root.CreateChildIterator());
  for (it->ToFirst(); !it->IsDone(); it->Next())
    if (IsInTree(*it->Current(), widget))
      return true;
  return false;
}

Core::C2DPoint Minus(Core::C2DPoint const& a, Core::C2DPoint const& b) { return Core::C2DPoint(a.x - b.x, a.y - b.y); }

// The mouse where it is when the capture went, with every button up and no modifier.
class CCaptureLostEvent : public virtual IMouseEvent
{
public:
  explicit CCaptureLostEvent(Core::C2DPoint const& position) : m_position(position) {}

  Core::C2DPoint GetPosition() const override { return m_position; }
  bool IsModifierPressed(int) const override { return false; }
  bool IsButtonPressed(int) const override { return false; }
  bool IsAnyButtonPressed() const override { return false; }
  INativeEvent& GetNativeEvent() const override { return m_native; }

private:
  Core::C2DPoint m_position;
  // Mutable because the const getter has to hand out a non-const reference.
  mutable Private::CDummyEvent m_native;
};

}  // namespace

// root must not be null: it is dereferenced for the mouse and keyboard targets before the body
// runs.
CLightWidgetAdapter::CLightWidgetAdapter(ILightWidget* root)
    : CWidget(), CWidgetEventsTarget(&CWidget::GetEventsTarget()), m_root(root, 1), m_inputManager(*this),
      m_mouseTarget(*root, m_inputManager), m_keyboardTarget(*root, m_inputManager, m_mouseTarget),
      m_sizeCommand(this, &CLightWidgetAdapter::SynchronizeSize),
      m_enableCommand(this, &CLightWidgetAdapter::SynchronizeEnabled)
{
  SetBufferingMode(2);
  m_root->SetHost(this, &m_inputManager);
  m_root->GetEnableChangedEvents()->AddListener(&m_enableCommand);
  m_root->GetRecursiveGraphics()->GetSizeChangedEvents().AddListener(&m_sizeCommand);
  // The listeners report later changes only, so the root's present size and enabled state are
  // copied to the window once by hand.
  SynchronizeSize();
  SetEnabled(m_root->IsEnabled());
}

// The commands are members of the adapter, so they are taken off the root's events while both
// still exist. The root is let go in the body, where the input manager is still alive for a widget
// that drops its focus or capture while being detached.
CLightWidgetAdapter::~CLightWidgetAdapter()
{
  m_root->GetRecursiveGraphics()->GetSizeChangedEvents().RemoveListener(&m_sizeCommand);
  m_root->GetEnableChangedEvents()->RemoveListener(&m_enableCommand);
  m_mouseTarget.ClearHover();
  m_inputManager.SetCaptureWidget(nullptr);
  m_root.Set(nullptr, 0);
}

bool CLightWidgetAdapter::Create(IWidget& parent)
{
  return CreateChildWindow(*this, parent.GetHandle(), true, true, 0);
}

Graphics::I2DGraphics* CLightWidgetAdapter::GetCustomDrawer() { return m_root->GetRecursiveGraphics(); }

// Places where no widget accepts the point do not count as part of the window, even inside its
// rectangle.
bool CLightWidgetAdapter::IsHitAt(Core::C2DPoint const& point)
{
  return IsHitTestable() && HitTestTree(*m_root, point) != nullptr;
}

void CLightWidgetAdapter::SetCursor(ICursor const* cursor) { m_root->SetCursor(cursor); }

// Answers for the hovered widget, so a cursor given to SetCursor, which goes to the root, shows up
// here only while the root itself is hovered. The const_cast is needed because GetHover may clear
// a stale pointer.
ICursor const* CLightWidgetAdapter::GetCursor() const
{
  ILightWidget* hover = const_cast<CMouseTarget&>(m_mouseTarget).GetHover();
  return hover != nullptr ? hover->GetCursor() : nullptr;
}

// The adapter's own flag blocks IsHitAt as a whole; the root's flag concerns the root alone, since
// HitTestTree asks the children before it.
void CLightWidgetAdapter::SetHitTestable(bool hitTestable)
{
  CWidget::SetHitTestable(hitTestable);
  m_root->SetHitTestable(hitTestable);
}

void CLightWidgetAdapter::OnSize(ISizeEvent const& event)
{
  m_root->GetRecursiveGraphics()->SetSize(event.GetSize());
  CWidgetEventsTarget::OnSize(event);
}

void CLightWidgetAdapter::OnEnable(IEnableEvent const& event)
{
  m_root->SetEnabled(event.IsEnabled());
  CWidgetEventsTarget::OnEnable(event);
}

void CLightWidgetAdapter::OnDestroy(IEvent const& event)
{
  // Tells the focused widget that it lost the focus, and also forgets the lost widget, so nothing
  // is left to return the focus to.
  m_inputManager.SetFocusWidget(nullptr);
  m_mouseTarget.ClearHover();
  CWidgetEventsTarget::OnDestroy(event);
}

void CLightWidgetAdapter::OnMouseCaptureLost(bool leftDown, bool rightDown)
{
  // The loss brings no mouse position, so the cursor is asked for and converted from screen to
  // client coordinates, which Deliver expects.
  POINT cursor{0, 0};
  ::GetCursorPos(&cursor);
  if (HWND window = GetHandle())
    ::ScreenToClient(window, &cursor);
  m_mouseTarget.CancelCapture(CCaptureLostEvent(Core::C2DPoint(cursor.x, cursor.y)), leftDown, rightDown);
}

void CLightWidgetAdapter::SynchronizeSize() { SetSize(m_root->GetRecursiveGraphics()->GetSize()); }

void CLightWidgetAdapter::SynchronizeEnabled() { SetEnabled(m_root->IsEnabled()); }

// point is in widget's own coordinates. Children are tried from last to first, so among
// overlapping siblings the later one wins; one that yields no hit lets the search go on to earlier
// siblings and finally to the widget itself. An invisible widget hides its whole subtree.
ILightWidget* CLightWidgetAdapter::HitTestTree(ILightWidget& widget, Core::C2DPoint const& point)
{
  if (!widget.IsVisible())
    return nullptr;
  ILightWidget* hit = nullptr;
  std::unique_ptr<Core::I2WaysIterator<ILightWidget>> it(widget.CreateChildIterator());
  for (it->ToLast(); !it->IsDone() && hit == nullptr; it->Previous()) {
    ILightWidget& child = *it->Current();
    if (!child.IsVisible())
      continue;
    // For a child at (10, 10) of size 20 x 20, x = 10 and x = 30 miss while 11 to 29 hit; the
    // point (11, 15) is passed down as (1, 5).
    const Core::C2DPoint position = child.GetPosition();
    const Core::C2DSize size = child.GetSize();
    // Strictly inside: a point on the left or top edge belongs to the parent.
    if (position.x < point.x && point.x < position.x + size.width && position.y < point.y &&
        point.y < position.y + size.height)
      hit = HitTestTree(child, Minus(point, position));
  }
  if (hit != nullptr)
    return hit;
  // Checked after the children, so an enabled child of a disabled widget can still be hit.
  if (!widget.IsEnabled())
    return nullptr;
  return widget.IsHitTestable() && widget.HitTest(point) ? &widget : nullptr;
}

// ---- input manager

void CLightWidgetAdapter::CInputManager::LoseFocus()
{
  // Read before and stored after SetFocusWidget, because that call clears both the focus and the
  // lost widget.
  ILightWidget* had = m_focus;
  SetFocusWidget(nullptr);
  if (had != nullptr)
    m_lost = had;
}

// Tells the old widget first, then the new one, and returns the old. Setting the widget that
// already has the focus sends no kill, but does send OnSetFocus again if the host has the native
// focus.
ILightWidget* CLightWidgetAdapter::CInputManager::SetFocusWidget(ILightWidget* widget)
{
  // An explicit choice of focus, null included, cancels the return to an earlier widget.
  m_lost = nullptr;
  ILightWidget* old = m_focus;
  // Stored before the native focus is requested: the adapter's OnSetFocus then finds a focus
  // widget and forwards to it instead of choosing one through Returning.
  m_focus = widget;
  if (widget != old && old != nullptr) {
    Private::CDummyEvent event;
    old->GetKeyboardTarget()->OnKillFocus(event);
  }
  const bool wanted = widget != nullptr;
  if (m_host.HasFocus() != wanted) {
    // The native focus change comes back through the adapter's keyboard target.
    m_host.SetFocus(wanted);
  } else if (widget != nullptr) {
    Private::CDummyEvent event;
    widget->GetKeyboardTarget()->OnSetFocus(event);
  }
  return old;
}

// Only swaps the pointer; neither widget is told.
ILightWidget* CLightWidgetAdapter::CInputManager::SetCaptureWidget(ILightWidget* widget)
{
  ILightWidget* old = m_capture;
  m_capture = widget;
  return old;
}

// ---- mouse routing

ILightWidget* CLightWidgetAdapter::CMouseTarget::GetHover()
{
  // The widget may have left the tree since it was stored, so it is looked up by address before
  // anyone calls it.
  if (m_hover != nullptr && !IsInTree(m_root, m_hover))
    m_hover = nullptr;
  return m_hover;
}

void CLightWidgetAdapter::CTreeRoute::operator()(MouseHandler handler, IMouseEvent const& event) const
{
  if (ILightWidget* target = Target(event))
    Deliver(*target, event, handler);
}

// The wheel follows the focus, not the pointer or the capture, and the event is passed on
// untranslated; without a focus widget it is dropped.
void CLightWidgetAdapter::CTreeRoute::operator()(void (IMouseTarget::*handler)(IMouseWheelEvent const&),
                                                 IMouseWheelEvent const& event) const
{
  if (ILightWidget* focus = m_inputManager->GetFocusWidget())
    (focus->GetMouseTarget()->*handler)(event);
}

ILightWidget* CLightWidgetAdapter::CTreeRoute::Target(IMouseEvent const& event) const
{
  ILightWidget* capture = m_inputManager->GetCaptureWidget();
  return capture != nullptr ? capture : HitTestTree(*m_root, event.GetPosition());
}

// For a widget at absolute (30, 40), an event at (35, 50) arrives as (5, 10). The translated event
// lives on the stack, so a handler must not keep a reference to it.
void CLightWidgetAdapter::CTreeRoute::Deliver(ILightWidget& widget, IMouseEvent const& event, MouseHandler handler)
{
  const Core::C2DPoint absolute = widget.GetAbsolutePosition();
  const Private::CTranslatedMouseEvent translated(event, Core::C2DPoint(-absolute.x, -absolute.y));
  (widget.GetMouseTarget()->*handler)(translated);
}

// Asks this widget alone: children, siblings, visibility and enabling play no part.
bool CLightWidgetAdapter::CTreeRoute::Hits(ILightWidget& widget, IMouseEvent const& event)
{
  return widget.HitTest(Minus(event.GetPosition(), widget.GetAbsolutePosition()));
}

void CLightWidgetAdapter::CMouseTarget::ButtonDown(IMouseEvent const& event, MouseHandler down)
{
  ILightWidget* target = m_route.Target(event);
  // A press makes its widget the one under the pointer (it marks itself so); one the pointer
  // was over before learns that it is not.
  ILightWidget* hover = GetHover();
  if (target != nullptr && hover != target) {
    m_hover = target;
    if (hover != nullptr && hover->IsMouseOver())
      CTreeRoute::Deliver(*hover, event, &IMouseTarget::OnMouseLeave);
  }
  // Set before the press is delivered, so a handler that changes the capture has the last word. A
  // press that hits nothing clears it; a second button pressed meanwhile finds the holder as
  // target and keeps it.
  m_inputManager.SetCaptureWidget(target);
  if (target != nullptr)
    CTreeRoute::Deliver(*target, event, down);
}

void CLightWidgetAdapter::CMouseTarget::ButtonUp(IMouseEvent const& event, MouseHandler up, MouseHandler click)
{
  ILightWidget* target = m_route.Target(event);
  // Read before the up is delivered, so a handler that releases the capture there does not lose
  // its click. While a widget holds the capture it is also the target, wherever the pointer is;
  // without a capture the widget gets the up alone.
  ILightWidget* capture = m_inputManager.GetCaptureWidget();
  if (target != nullptr) {
    CTreeRoute::Deliver(*target, event, up);
    if (target == capture)
      CTreeRoute::Deliver(*target, event, click);
  }
  // With both buttons down, releasing one keeps the capture; releasing the second ends it.
  if (!event.IsAnyButtonPressed())
    m_inputManager.SetCaptureWidget(nullptr);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
  ButtonDown(event, &IMouseTarget::OnLeftButtonDown);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonDown(IMouseEvent const& event)
{
  ButtonDown(event, &IMouseTarget::OnRightButtonDown);
}

void CLightWidgetAdapter::CMouseTarget::OnLeftButtonUp(IMouseEvent const& event)
{
  ButtonUp(event, &IMouseTarget::OnLeftButtonUp, &IMouseTarget::OnLeftClick);
}

void CLightWidgetAdapter::CMouseTarget::OnRightButtonUp(IMouseEvent const& event)
{
  ButtonUp(event, &IMouseTarget::OnRightButtonUp, &IMouseTarget::OnRightClick);
}

// Winds up a press that was cut short: the holder gets a leave, then an up for each button that
// was down, but no click, so it can drop its pressed state without acting.
void CLightWidgetAdapter::CMouseTarget::CancelCapture(IMouseEvent const& event, bool leftDown, bool rightDown)
{
  ILightWidget* capture = m_inputManager.GetCaptureWidget();
  if (capture == nullptr)
    return;
  if (capture->IsMouseOver())
    CTreeRoute::Deliver(*capture, event, &IMouseTarget::OnMouseLeave);
  if (GetHover() == capture)
    m_hover = nullptr;
  // A handler may have taken the widget out of the tree.
  if (leftDown && IsInTree(m_root, capture))
    CTreeRoute::Deliver(*capture, event, &IMouseTarget::OnLeftButtonUp);
  if (rightDown && IsInTree(m_root, capture))
    CTreeRoute::Deliver(*capture, event, &IMouseTarget::OnRightButtonUp);
  m_inputManager.SetCaptureWidget(nullptr);
}

// Starts afresh from the hit test, ignoring the capture; a hover left over is forgotten without a
// leave.
void CLightWidgetAdapter::CMouseTarget::OnMouseEnter(IMouseEvent const& event)
{
  m_hover = nullptr;
  if (ILightWidget* target = HitTestTree(m_root, event.GetPosition())) {
    CTreeRoute::Deliver(*target, event, &IMouseTarget::OnMouseEnter);
    m_hover = target;
  }
}

// Going from A to B sends A a leave and B an enter; B gets its first move with the next event. A
// captured widget gets a leave when the pointer goes outside it, moves while it stays outside, and
// an enter when it comes back.
void CLightWidgetAdapter::CMouseTarget::OnMouseMove(IMouseEvent const& event)
{
  ILightWidget* target = m_route.Target(event);
  ILightWidget* hover = GetHover();
  const bool captured = target != nullptr && m_inputManager.IsCaptureWidget(target);
  if (captured && target->IsMouseOver() && !CTreeRoute::Hits(*target, event)) {
    CTreeRoute::Deliver(*target, event, &IMouseTarget::OnMouseLeave);
    hover = m_hover = nullptr;
  }
  if (hover != nullptr && hover != target) {
    // The old widget learns where the mouse went, in its own coordinates.
    CTreeRoute::Deliver(*hover, event, &IMouseTarget::OnMouseLeave);
    hover = m_hover = nullptr;
  }
  if (hover != nullptr) {
    CTreeRoute::Deliver(*hover, event, &IMouseTarget::OnMouseMove);
  } else if (target != nullptr) {
    // A captured widget keeps receiving moves while the pointer is outside it.
    if (captured && !CTreeRoute::Hits(*target, event)) {
      CTreeRoute::Deliver(*target, event, &IMouseTarget::OnMouseMove);
      return;
    }
    m_hover = target;
    CTreeRoute::Deliver(*target, event, &IMouseTarget::OnMouseEnter);
  }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseHover(IMouseEvent const& event)
{
  ILightWidget* target = HitTestTree(m_root, event.GetPosition());
  // While a widget holds the mouse no other is under it; and a rest over a widget that no move
  // entered enters it first, so that the next move can leave it.
  ILightWidget* capture = m_inputManager.GetCaptureWidget();
  if (target == nullptr || (capture != nullptr && target != capture))
    return;
  ILightWidget* hover = GetHover();
  if (hover != target) {
    // Cleared before the leave is delivered, so the old widget's handler no longer finds itself
    // hovered.
    m_hover = nullptr;
    if (hover != nullptr)
      CTreeRoute::Deliver(*hover, event, &IMouseTarget::OnMouseLeave);
    m_hover = target;
    CTreeRoute::Deliver(*target, event, &IMouseTarget::OnMouseEnter);
  }
  CTreeRoute::Deliver(*target, event, &IMouseTarget::OnMouseHover);
}

void CLightWidgetAdapter::CMouseTarget::OnMouseLeave(IMouseEvent const& event)
{
  if (ILightWidget* hover = GetHover()) {
    m_hover = nullptr;
    // Called directly, not through Deliver, so the position stays in the host's coordinates.
    hover->GetMouseTarget()->OnMouseLeave(event);
  }
}

void CLightWidgetAdapter::CMouseTarget::OnMouseDrag(IMouseEvent const& event)
{
  ILightWidget* capture = m_inputManager.GetCaptureWidget();
  if (capture == nullptr)
    return;
  // Enter comes before the drag when the pointer is back inside, and the leave below comes after
  // it, so a drag that crosses the edge outwards is still delivered with the mouse over.
  if (GetHover() == nullptr && CTreeRoute::Hits(*capture, event)) {
    m_hover = capture;
    CTreeRoute::Deliver(*capture, event, &IMouseTarget::OnMouseEnter);
  }
  CTreeRoute::Deliver(*capture, event, &IMouseTarget::OnMouseDrag);
  if (m_hover != nullptr && capture->IsMouseOver() && !CTreeRoute::Hits(*capture, event)) {
    CTreeRoute::Deliver(*capture, event, &IMouseTarget::OnMouseLeave);
    m_hover = nullptr;
  }
}

// ---- keyboard routing

bool CLightWidgetAdapter::CKeyboardTarget::Focusable(ILightWidget* widget)
{
  // The tree lookup has to come first: it works on the address alone, and only a widget found
  // there may be dereferenced.
  if (widget == nullptr || !IsInTree(m_root, widget))
    return false;
  // IsVisible does not consult light ancestors, so the walk checks them: a visible, enabled button
  // in a disabled panel is refused. The last test adds the host's visibility.
  for (ILightWidget* w = widget; w != nullptr; w = w->GetParent())
    if (!w->GetVisible() || !w->IsEnabled())
      return false;
  return widget->IsVisible();
}

// A hovered widget with auto focus goes before the one that lost the focus; null when neither can
// take it.
ILightWidget* CLightWidgetAdapter::CKeyboardTarget::Returning()
{
  ILightWidget* hover = m_mouseTarget.GetHover();
  if (Focusable(hover) && hover->GetAutoFocus())
    return hover;
  ILightWidget* lost = m_inputManager.GetLostWidget();
  return Focusable(lost) ? lost : nullptr;
}

void CLightWidgetAdapter::CKeyboardTarget::OnSetFocus(IEvent const& event)
{
  // A focus widget already set means SetFocusWidget asked for the native focus, and the event is
  // simply forwarded. With none, the focus came from outside and a widget is picked.
  if (m_inputManager.GetFocusWidget() == nullptr) {
    // The host has the native focus already: the widget is told through the input manager.
    if (ILightWidget* returning = Returning()) {
      m_inputManager.SetFocusWidget(returning);
      // SetFocusWidget has already told the widget, so forwarding as well would tell it twice.
      return;
    }
  }
  TKeyboardForwarder::OnSetFocus(event);
}

// Not forwarded: LoseFocus tells the widget itself and remembers it for the next OnSetFocus.
void CLightWidgetAdapter::CKeyboardTarget::OnKillFocus(IEvent const&) { m_inputManager.LoseFocus(); }

}  // namespace GUI
}  // namespace Orchid
