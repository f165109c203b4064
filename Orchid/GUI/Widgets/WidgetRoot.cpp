/*
 * Keeps a widget's state in members and mirrors it to the native window while there is one. Many
 * methods read the handle once and branch on it: with a window they query or change it, without
 * one they fall back on the stored values. The visible, enabled and opacity setters store first,
 * return if nothing changed, and notify last, so listeners already see the new state. The atomics
 * use relaxed order and therefore publish nothing about the other members.
 */
#include "Orchid/GUI/Widgets/WidgetRoot.h"

#include "Orchid/GUI/ICursor.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "Orchid/GUI/Widgets/WidgetIterator.h"
#include "Orchid/GUI/Widgets/WindowFunctions.h"

#include <cmath>

namespace Orchid {
namespace GUI {

namespace {

// SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER
constexpr UINT kZOrderOnly = 0x213;

// A stored size of (kUnsetSize, 40) is reported as (0, 40).
int UnsetAsZero(std::int32_t value) { return value == CWidgetRoot::kUnsetSize ? 0 : value; }

}  // namespace

CWidgetRoot::CWidgetRoot() = default;

CWidgetRoot::~CWidgetRoot()
{
  // Listeners run while the handle and cursor are still stored, but derived parts are already
  // gone, so virtual calls stop at this class. Clearing the handle does not destroy a window.
  m_deletedEvents.Notify();
  SetHandle(nullptr);
  delete m_cursor;
  m_cursor = nullptr;
}

Core::IEventProvider& CWidgetRoot::GetDeletedEvents() { return m_deletedEvents; }

bool CWidgetRoot::IsEnabled() const { return m_enabled.load(std::memory_order_relaxed); }

Core::IEventProvider* CWidgetRoot::GetEnableChangedEvents() const { return &m_enabledEvents; }

void CWidgetRoot::SetEnabled(bool enabled)
{
  // The atomic exchange lets only one of two threads storing the same new value reach the window
  // and the event.
  if (!StoreEnabled(enabled))
    return;
  if (HWND window = GetHandle())
    SetHandleEnabled(window, enabled);
  m_enabledEvents.Notify();
}

Core::C2DSize CWidgetRoot::GetSize() const
{
  if (HWND window = GetHandle())
    return GetHandleSize(window);
  return Core::C2DSize(UnsetAsZero(m_explicitWidth), UnsetAsZero(m_explicitHeight));
}

Core::IEventProvider& CWidgetRoot::GetSizeChangedEvents() { return m_sizeEvents; }

void CWidgetRoot::SetSize(Core::C2DSize const& size)
{
  SetExplicitSize(size.width, size.height);
  HWND window = GetHandle();
  // Both calls measure alike, a child by its outer size and a top-level window by its client size,
  // so an unchanged size causes no native resize.
  if (window && GetHandleSize(window) != size)
    SetHandleClientSize(window, size);
}

HWND CWidgetRoot::GetRootHandle() const
{
  HWND window = GetHandle();
  return window ? GetTopLevelOfHandle(window) : nullptr;
}

void CWidgetRoot::SetVisible(bool visible)
{
  if (!StoreVisible(visible))
    return;
  if (HWND window = GetHandle())
    SetHandleVisible(window, visible);
  m_visibilityEvents.Notify();
}

bool CWidgetRoot::GetVisible() const { return m_visible.load(std::memory_order_relaxed); }

// A window counts as visible only if its ancestors are too, so this can be false while GetVisible
// returns true.
bool CWidgetRoot::IsVisible() const { return IsHandleVisible(GetHandle()); }

Core::IEventProvider& CWidgetRoot::GetVisibilityChangedEvents() { return m_visibilityEvents; }

void CWidgetRoot::SetPosition(Core::C2DPoint const& position)
{
  // Must be read before storing the new values, because GetPosition overwrites m_x and m_y with
  // the window's place.
  Core::C2DPoint const current = GetPosition();
  m_x = position.x;
  m_y = position.y;
  HWND window = GetHandle();
  if (window && position != current && IsChildHandle(window)) {
    // MoveWindow also sets the size, so the current outer size of the child is passed back to keep
    // it.
    Core::C2DSize const size = GetSize();
    MoveWindow(window, position.x, position.y, size.width, size.height, TRUE);
  }
}

void CWidgetRoot::MoveBy(Core::C2DPoint const& delta)
{
  HWND window = GetHandle();
  if (!window) {
    m_x += delta.x;
    m_y += delta.y;
    return;
  }
  if (delta == Core::C2DPoint() || !IsChildHandle(window))
    return;
  // Starts from the window's real place, since m_x and m_y may be stale: a child at (10, 20) moved
  // by (5, -5) ends at (15, 15), and the members follow.
  Core::C2DPoint target = GetHandlePositionInParent(window);
  target += delta;
  m_x = target.x;
  m_y = target.y;
  Core::C2DSize const size = GetSize();
  MoveWindow(window, target.x, target.y, size.width, size.height, TRUE);
}

Core::C2DPoint CWidgetRoot::GetPosition()
{
  if (HWND window = GetHandle()) {
    Core::C2DPoint const position = GetHandlePositionInParent(window);
    m_x = position.x;
    m_y = position.y;
  }
  return Core::C2DPoint(m_x, m_y);
}

void CWidgetRoot::BringToFront()
{
  if (HWND window = GetHandle())
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, kZOrderOnly);
}

bool CWidgetRoot::IsTranslucent() { return false; }

void CWidgetRoot::SetFocus(bool focus)
{
  HWND window = GetHandle();
  if (!window)
    return;
  // Focus is dropped only if this window holds it, so that clearing does not take it from another
  // window.
  if (focus)
    SetHandleFocus(window);
  else if (::GetFocus() == window)
    SetHandleFocus(nullptr);
}

bool CWidgetRoot::HasFocus() const
{
  HWND window = GetHandle();
  return window && ::GetFocus() == window;
}

Core::IEventProvider& CWidgetRoot::GetFocusChangedEvents() { return m_focusEvents; }

bool CWidgetRoot::StoreOpacity(float opacity)
{
  // NaN would pass the clamp unchanged and, being unequal even to itself, would count as a change
  // on every call.
  if (std::isnan(opacity))
    return false;
  opacity = opacity < 0.0f ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
  if (opacity == m_opacity)
    return false;
  m_opacity = opacity;
  return true;
}

void CWidgetRoot::SetOpacity(float opacity)
{
  if (!StoreOpacity(opacity))
    return;
  InvalidateAll();
  m_opacityEvents.Notify();
}

float CWidgetRoot::GetOpacity() const { return m_opacity; }

Core::IEventProvider& CWidgetRoot::GetOpacityChangedEvents() { return m_opacityEvents; }

Core::TIArgEventProvider<IEvent const&>& CWidgetRoot::GetInputEvents() { return m_inputEvents; }

bool CWidgetRoot::IsMouseOver() const { return m_mouseOver; }

void CWidgetRoot::SetMouseOver(bool mouseOver) { m_mouseOver = mouseOver; }

bool CWidgetRoot::HitTest(Core::C2DPoint const& point)
{
  HWND window = GetHandle();
  if (!window)
    return false;
  // The window procedure decides; every answer except HTTRANSPARENT counts as a hit, HTNOWHERE
  // included.
  return SendMessageA(window, WM_NCHITTEST, 0, PointToLParam(point)) != HTTRANSPARENT;
}

Core::TIArgEventProvider<Core::C2DPoint const&>& CWidgetRoot::GetHoverEvents() { return m_hoverEvents; }

Core::IEventProvider& CWidgetRoot::GetMouseOverChangedEvents() { return m_mouseOverEvents; }

void CWidgetRoot::SetHitTestable(bool hitTestable) { m_hitTestable = hitTestable; }

bool CWidgetRoot::IsHitTestable() const { return m_hitTestable; }

void CWidgetRoot::AdoptCursor(ICursor* cursor)
{
  // Without this return, adopting the cursor already held would delete it and keep a dangling
  // pointer.
  if (cursor == m_cursor)
    return;
  delete m_cursor;
  m_cursor = cursor;
}

// The clone is made before the old cursor is deleted, so even the widget's own cursor may be
// passed.
void CWidgetRoot::SetCursor(ICursor const* cursor) { AdoptCursor(cursor ? cursor->Clone() : nullptr); }

ICursor const* CWidgetRoot::GetCursor() const { return m_cursor; }

Core::C2DPoint CWidgetRoot::GetAbsolutePosition() { return GetPositionInParent(); }

void CWidgetRoot::DestroyNativeWindow()
{
  // DestroyWindow sends its messages during the call, so the handle is cleared only afterwards and
  // handlers can still use GetHandle. It works only on the thread that created the window.
  DestroyHandle(GetHandle());
  SetHandle(nullptr);
}

Core::IEventProvider& CWidgetRoot::GetDestroyedEvents() { return m_destroyedEvents; }

bool CWidgetRoot::HasNativeWindow() const { return GetHandle() != nullptr; }

Core::C2DSize CWidgetRoot::GetClientSize() const
{
  if (HWND window = GetHandle())
    return GetHandleClientSize(window);
  return Core::C2DSize(UnsetAsZero(m_explicitWidth), UnsetAsZero(m_explicitHeight));
}

Core::C2DRectangle CWidgetRoot::GetClientArea() const
{
  HWND window = GetHandle();
  if (!window)
    return Core::C2DRectangle(Core::C2DPoint(), GetClientSize());
  Core::C2DSize const size = GetHandleClientSize(window);
  if (!IsChildHandle(window))
    return Core::C2DRectangle(Core::C2DPoint(), size);
  RECT outer = {0, 0, 0, 0};
  GetWindowRect(window, &outer);
  Core::C2DPoint const origin = ClientPointToScreen(window, Core::C2DPoint());
  // A child's area is relative to its outer corner: with the outer corner at (100, 50) and the
  // client origin at (101, 51), it starts at (1, 1).
  return Core::C2DRectangle(origin.x - outer.left, origin.y - outer.top, size.width, size.height);
}

HWND CWidgetRoot::GetHandle() const { return m_handle.load(std::memory_order_relaxed); }

IWidget* CWidgetRoot::GetParentWidget()
{
  HWND window = GetHandle();
  // For a top-level popup GetParent would return the owner, so only child windows are asked.
  if (!IsChildHandle(window))
    return nullptr;
  return CWidgetAdapter::FromWindow(GetParent(window));
}

void CWidgetRoot::SetParentWidget(IWidget& parent)
{
  HWND window = GetHandle();
  if (IsChildHandle(window))
    SetParent(window, parent.GetHandle());
}

Core::IIterator<IWidget>* CWidgetRoot::CreateChildrenIterator() { return new CWidgetIterator(*this); }

void CWidgetRoot::PlaceAbove(IWidget& sibling)
{
  HWND window = GetHandle();
  if (!window)
    return;
  // SetWindowPos inserts a window below the one it is given, so this window goes below the
  // sibling's upper neighbour. From A, sibling, W the call yields A, W, sibling. Without a
  // neighbour the sibling is on top and HWND_TOP is used.
  HWND above = GetWindow(sibling.GetHandle(), GW_HWNDPREV);
  if (above == window)
    return;
  SetWindowPos(window, above ? above : HWND_TOP, 0, 0, 0, 0, kZOrderOnly);
}

bool CWidgetRoot::IsTabStop() const
{
  HWND window = GetHandle();
  return window && HasStyleBits(window, static_cast<LONG>(WS_TABSTOP));
}

void CWidgetRoot::SetTabStop(bool tabStop)
{
  if (HWND window = GetHandle())
    SetStyleBits(window, static_cast<LONG>(WS_TABSTOP), tabStop);
}

Core::C2DPoint CWidgetRoot::GetPositionInParent()
{
  HWND window = GetHandle();
  if (!window)
    return GetScreenPosition();
  RECT outer = {0, 0, 0, 0};
  GetWindowRect(window, &outer);
  Core::C2DPoint corner(outer.left, outer.top);
  HWND parent = GetParent(window);
  // Measured from the parent's client area, whereas GetPosition subtracts the parent's outer
  // corner, so the two differ by the parent's frame.
  return parent ? ScreenPointToClient(parent, corner) : corner;
}

Core::C2DPoint CWidgetRoot::GetScreenPosition()
{
  if (HWND window = GetHandle())
    return GetHandleCorner(window);
  return Core::C2DPoint(m_x, m_y);
}

}  // namespace GUI
}  // namespace Orchid
