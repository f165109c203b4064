/*
 * Gives a native window its widget behaviour: WidgetSubclassProc finds the widget registered on
 * the window and hands the message to HandleMessage, which runs PreProcess, then OnMessage unless
 * PreProcess answered false, then PostProcess. WidgetCreationProc brings WM_CREATE into the same
 * path after taking the window over. Visibility and enabled changes store a flag first and post
 * the native effect to the window's thread. Invalidation spreads down to children and up to
 * translucent widgets lying above. All of this hangs on the stored handle, which ReleaseWindow
 * clears.
 */
#include "Orchid/GUI/Widgets/WidgetBase.h"

#include "Orchid/GUI/ICursor.h"
#include "Orchid/GUI/Win32InputEvents.h"
#include "Orchid/GUI/Win32NativeEvent.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "Orchid/GUI/Widgets/WidgetProperty.h"
#include "Orchid/GUI/Widgets/WindowFunctions.h"

#include <cmath>

namespace Orchid {
namespace GUI {

namespace {

// A control receives the notifications its parent gets about it with this offset added.
constexpr UINT kReflectedOffset = 0xBC00;

// Apply the flag as it stands when they run on the window's thread, so a change the window
// made meanwhile (WM_ENABLE) is not undone by an older request.
class CShowCommand : public Core::ICommand
{
public:
  explicit CShowCommand(CWidgetBase& widget) : m_widget(widget) {}
  void Execute() override
  {
    HWND window = m_widget.GetHandle();
    // The window may have gone between posting and running.
    if (!window || !IsWindow(window))
      return;
    bool const show = m_widget.GetVisible();
    if (!show)
      m_widget.InvalidateAll();
    SetHandleVisible(window, show);
    if (show)
      m_widget.InvalidateAll();
  }

private:
  CWidgetBase& m_widget;
};

class CEnableCommand : public Core::ICommand
{
public:
  explicit CEnableCommand(CWidgetBase& widget) : m_widget(widget) {}
  void Execute() override
  {
    HWND window = m_widget.GetHandle();
    if (!window || !IsWindow(window))
      return;
    SetHandleEnabled(window, m_widget.IsEnabled());
    m_widget.InvalidateAll();
  }

private:
  CWidgetBase& m_widget;
};

// With a widget's position this turns its coordinates into its parent's, with the negated position
// the other way: x 50 in the parent is x 20 in a child at x 30.
Core::C2DRectangle Offset(Core::C2DRectangle rect, Core::C2DPoint const& by)
{
  rect.left += by.x;
  rect.top += by.y;
  return rect;
}

}  // namespace

CWidgetBase::CWidgetBase() : m_timerProvider(*this), m_drawer(*this), m_updateCommand(this, &CWidgetBase::RunUpdate)
{
  SetExplicitSize(kUnsetSize, kUnsetSize);
}

CWidgetBase::~CWidgetBase()
{
  // Copied first, because ReleaseWindow forgets the handle that DestroyHandle still needs.
  HWND window = GetHandle();
  ReleaseWindow();
  DestroyHandle(window);
  m_invoker.Clear();
}

void CWidgetBase::TakeOverWindow(HWND window)
{
  WNDPROC previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Private::WidgetSubclassProc)));
  Private::SetWidgetProperty(window, this);
  SetHandle(window);
  m_invoker.SetWindowHandle(window);
  // On a repeated take-over the previous procedure is the toolkit's own. Storing it would make
  // CallDefaultWindowProc re-enter WidgetSubclassProc without end; null selects DefWindowProcA
  // instead.
  m_previousProc = previous == &Private::WidgetSubclassProc ? nullptr : previous;
}

void CWidgetBase::ReleaseWindow()
{
  HWND window = GetHandle();
  if (!window)
    return;
  // Without a stored procedure WidgetSubclassProc stays installed; once the registration is gone
  // it passes messages to DefWindowProcA.
  if (m_previousProc && IsWindow(window))
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previousProc));
  m_previousProc = nullptr;
  Private::SetWidgetProperty(window, nullptr);
  SetHandle(nullptr);
  m_invoker.SetWindowHandle(nullptr);
  m_invoker.Clear();
}

void CWidgetBase::DestroyNativeWindow()
{
  HWND const window = GetHandle();
  CWidgetRoot::DestroyNativeWindow();
  if (window && IsWindow(window)) {
    // The handle is put back because ReleaseWindow returns at once when there is none, which would
    // leave the widget registered on a window that still gets messages.
    SetHandle(window);
    ReleaseWindow();
  }
}

void CWidgetBase::HandleMessage(INativeEvent& event)
{
  bool enabledChanged = false;
  // PostProcess also runs for a message kept from OnMessage, so input listeners hear of it too.
  // enabledChanged delays the enabled notification until the handler has run.
  if (PreProcess(event, enabledChanged))
    OnMessage(event);
  PostProcess(event, enabledChanged);
}

void CWidgetBase::OnMessage(INativeEvent& event) { CallDefaultWindowProc(event); }

bool CWidgetBase::PreProcess(INativeEvent& event, bool& enabledChanged)
{
  HWND const window = GetHandle();
  WPARAM const wParam = event.GetWParam();
  LPARAM const lParam = event.GetLParam();
  switch (event.GetMessage()) {
  case WM_DESTROY:
    m_invoker.SetWindowHandle(nullptr);
    // An update posted to the dying window may never run; a flag left set would keep
    // InvalidateWindow from posting for a later window.
    m_updatePending = false;
    return true;
  case WM_SIZE:
  {
    Core::C2DSize const size = GetSize();
    SetExplicitSize(size.width, size.height);
    return true;
  }
  case WM_ENABLE:
    // SetEnabled stores the flag before it touches the window, so the WM_ENABLE it causes finds no
    // change and listeners are not told twice.
    if (StoreEnabled(wParam == 1))
      enabledChanged = true;
    return true;
  case WM_SETCURSOR:
    // Result 1 ends cursor processing. Without a cursor of its own the widget leaves the choice to
    // default handling.
    if (ICursor const* cursor = GetCursor()) {
      MakeCursorCurrent(cursor->GetHandle());
      event.SetResult(1);
      return false;
    }
    return true;
  case WM_NOTIFY:
  {
    // The notification record starts with the handle of the control that sends it.
    HWND from = lParam ? *reinterpret_cast<HWND const*>(lParam) : nullptr;
    // Reflected numbers stay clear of the system's: WM_NOTIFY, 0x4E, arrives at the control as
    // 0xBC4E.
    if (from)
      event.SetResult(SendMessageA(from, WM_NOTIFY + kReflectedOffset, wParam, lParam));
    return true;
  }
  case WM_COMMAND:
    // Menus and accelerators send a zero lParam; only a control puts its handle there.
    if (lParam)
      event.SetResult(SendMessageA(reinterpret_cast<HWND>(lParam), WM_COMMAND + kReflectedOffset, wParam, lParam));
    return true;
  case WM_TIMER: m_timerProvider.RunTimer(wParam); return true;
  case WM_CTLCOLOREDIT:
  case WM_CTLCOLORSTATIC:
  {
    HWND control = reinterpret_cast<HWND>(lParam);
    // Only a control with a registered widget is asked for its brush. Answering false keeps
    // OnMessage from replacing that brush with the default one.
    if (control && control != window && GetWidgetOfHandle(control)) {
      event.SetResult(SendMessageA(control, event.GetMessage() + kReflectedOffset, wParam, lParam));
      return false;
    }
    return true;
  }
  case WM_MOUSEMOVE:
    // A child takes the focus only while its top-level window is the active one, so moving the
    // mouse over an inactive window does not pull the focus there.
    if (GetAutoFocus() && (!IsChildHandle(window) || GetTopLevelOfHandle(window) == GetActiveWindow()))
      SetFocus(true);
    if (window) {
      // Tracking ends once the hover or leave message is delivered, so every move asks again. A
      // hover time of -1 becomes 0xFFFFFFFF, which is HOVER_DEFAULT.
      TRACKMOUSEEVENT track = {sizeof(TRACKMOUSEEVENT), TME_HOVER | TME_LEAVE, window, static_cast<DWORD>(m_hoverTime)};
      TrackMouseEvent(&track);
    }
    return true;
  case kInvokerMessage:
    // A class that overrides GetThreadInvoker does not run records here. A message with the wrong
    // check value, or a record RunRecord turns down, goes on as an ordinary message.
    if (&GetThreadInvoker() == &m_invoker && lParam == static_cast<LPARAM>(CWin32ThreadInvokerBase::kCheckValue) &&
        m_invoker.RunRecord(wParam)) {
      event.SetResult(0);
      return false;
    }
    return true;
  default: return true;
  }
}

void CWidgetBase::PostProcess(INativeEvent& event, bool enabledChanged)
{
  if (enabledChanged)
    NotifyEnabledChanged();
  UINT const message = event.GetMessage();
  switch (message) {
  case WM_CREATE: m_timerProvider.RearmTimers(); break;
  case WM_DESTROY: NotifyDestroyed(); break;
  case WM_SIZE: NotifySizeChanged(); break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS: NotifyFocusChanged(); break;
  case WM_MOUSEHOVER: NotifyHover(CWin32PositionEvent(event).GetPosition()); break;
  default: break;
  }
  NotifyInput(Private::CEvent(event));
  // This is a window's last message. Releasing sooner would take the handle from the listeners and
  // make CallDefaultWindowProc answer 0 without calling the previous procedure.
  if (message == WM_NCDESTROY)
    ReleaseWindow();
}

void CWidgetBase::CallDefaultWindowProc(INativeEvent& event)
{
  HWND window = GetHandle();
  if (!window || event.GetWindow() != window) {
    event.SetResult(0);
    return;
  }
  UINT const message = event.GetMessage();
  // CallWindowProcA is required because the value SetWindowLongPtrA returned may be a special
  // handle rather than a callable address.
  LRESULT const result = m_previousProc
                             ? CallWindowProcA(m_previousProc, window, message, event.GetWParam(), event.GetLParam())
                             : DefWindowProcA(window, message, event.GetWParam(), event.GetLParam());
  event.SetResult(result);
}

System::ITimerProvider& CWidgetBase::GetTimerProvider() { return m_timerProvider; }

System::IThreadInvoker& CWidgetBase::GetThreadInvoker() { return m_invoker; }

Graphics::I2DDrawer const& CWidgetBase::GetDrawer() const { return m_drawer; }

Graphics::I2DDrawer& CWidgetBase::GetDrawer() { return m_drawer; }

void CWidgetBase::SetVisible(bool visible)
{
  if (!StoreVisible(visible))
    return;
  if (GetHandle())
    GetThreadInvoker().PostCommand(new CShowCommand(*this), true);
  NotifyVisibilityChanged();
}

void CWidgetBase::SetEnabled(bool enabled)
{
  if (!StoreEnabled(enabled))
    return;
  if (HWND window = GetHandle()) {
    GetThreadInvoker().PostCommand(new CEnableCommand(*this), true);
    SetHandleEnabled(window, enabled);
    InvalidateAll();
  }
  NotifyEnabledChanged();
}

void CWidgetBase::SetOpacity(float opacity)
{
  HWND window = GetHandle();
  if (window && !IsChildHandle(window) && !std::isnan(opacity)) {
    float const clamped = opacity < 0.0f ? 0.0f : (opacity > 1.0f ? 1.0f : opacity);
    // Truncates: 0.5 gives 127 and 0.999 gives 254, so only full opacity drops the layered style.
    // The root below receives the value unclamped.
    int const alpha = static_cast<int>(clamped * 255.0);
    if (alpha >= 255) {
      SetHandleLayered(window, false);
    } else {
      SetHandleLayered(window, true);
      SetLayeredWindowAttributes(window, 0, static_cast<BYTE>(alpha), LWA_ALPHA);
    }
  }
  CWidgetRoot::SetOpacity(opacity);
}

void CWidgetBase::InvalidateWindow(Core::C2DRectangle const& rect, bool allChildren)
{
  HWND window = GetHandle();
  if (!window)
    return;
  RECT const r = {rect.left, rect.top, rect.GetRight(), rect.GetBottom()};
  ::InvalidateRect(window, &r, TRUE);
  // At most one update is queued at a time; the flag keeps PostCommand's answer, so a refused post
  // is tried again at the next invalidation.
  if (m_autoUpdate && !m_updatePending)
    m_updatePending = GetThreadInvoker().PostCommand(&m_updateCommand, false);
  for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // FromWindow makes an adapter for a foreign child, so this walk can subclass windows.
    IWidget* widget = CWidgetAdapter::FromWindow(child);
    if (!widget || !(allChildren || widget->IsTranslucent()) || !widget->IsVisible())
      continue;
    Core::C2DRectangle const area(widget->GetPositionInParent(), widget->GetSize());
    // A 50 by 50 rect at (10,10) meets a child at (40,40) in a 20 by 20 part, which the child
    // receives at (0,0).
    Core::C2DRectangle const part = Core::C2DRectangle::Intersect(rect, area);
    if (!part.IsEmpty())
      widget->InvalidateWindow(Offset(part, -area.GetPosition()), allChildren);
  }
}

void CWidgetBase::InvalidateRect(Core::C2DRectangle const& rect)
{
  if (!GetHandle() || !IsVisible())
    return;
  InvalidateWindow(rect, false);
  // Translucent toolkit widgets above this one, and above each toolkit ancestor, show what
  // changed under them.
  IWidget* current = this;
  Core::C2DRectangle area = rect;
  for (;;) {
    HWND window = current->GetHandle();
    // GetParent answers the owner for a popup, hence the test for a child first.
    HWND parent = IsChildHandle(window) ? GetParent(window) : nullptr;
    if (!parent)
      break;
    // From here area is in the parent's coordinates, like the sibling positions; GW_HWNDPREV walks
    // towards the top of the z-order.
    area = Offset(area, current->GetPositionInParent());
    for (HWND sibling = GetWindow(window, GW_HWNDPREV); sibling; sibling = GetWindow(sibling, GW_HWNDPREV)) {
      IWidget* widget = GetWidgetOfHandle(sibling);
      if (!widget || !widget->IsVisible() || !widget->IsTranslucent())
        continue;
      Core::C2DRectangle const siblingArea(widget->GetPositionInParent(), widget->GetSize());
      Core::C2DRectangle const part = Core::C2DRectangle::Intersect(area, siblingArea);
      if (!part.IsEmpty())
        widget->InvalidateWindow(Offset(part, -siblingArea.GetPosition()), false);
    }
    IWidget* ancestor = GetWidgetOfHandle(parent);
    // The climb ends at a foreign parent or at a top-level window.
    if (!ancestor || !IsChildHandle(parent))
      break;
    current = ancestor;
  }
}

void CWidgetBase::InvalidateAll()
{
  if (GetHandle() && IsVisible())
    InvalidateRect(GetClientArea());
}

void CWidgetBase::SetAutoUpdate(bool autoUpdate) { m_autoUpdate = autoUpdate; }

void CWidgetBase::RunUpdate()
{
  // Cleared before UpdateWindow, which paints synchronously: an invalidation made while painting
  // must be able to post a new update.
  m_updatePending = false;
  if (HWND window = GetHandle())
    UpdateWindow(window);
}

namespace Private {

LRESULT CALLBACK WidgetCreationProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  CREATESTRUCTA const* create = reinterpret_cast<CREATESTRUCTA const*>(lParam);
  // Messages that precede WM_CREATE, such as WM_NCCREATE, find no widget yet; create is read only
  // once the message is known.
  if (message != WM_CREATE || !create || !create->lpCreateParams)
    return DefWindowProcA(window, message, wParam, lParam);
  // The creator must pass a CWidgetBase pointer, since a cast from void does not adjust a derived
  // class's address.
  CWidgetBase* widget = static_cast<CWidgetBase*>(create->lpCreateParams);
  widget->TakeOverWindow(window);
  CWin32NativeEvent event(window, message, wParam, lParam);
  widget->HandleMessage(event);
  if (IsChildHandle(window))
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, 0x631B);
  return event.GetResult();
}

LRESULT CALLBACK WidgetSubclassProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  CWidgetBase* widget = window && IsWindow(window) ? GetWidgetBaseProperty(window) : nullptr;
  if (!widget)
    return CallWindowProcA(&DefWindowProcA, window, message, wParam, lParam);
  CWin32NativeEvent event(window, message, wParam, lParam);
  widget->HandleMessage(event);
  // Read from the local event, because an adapter may have deleted itself inside HandleMessage.
  return event.GetResult();
}

}  // namespace Private
}  // namespace GUI
}  // namespace Orchid
