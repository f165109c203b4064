/*
 * Connects a window object to a native window by subclassing it and storing the object in a window
 * property. SubclassProcedure looks up the object and calls HandleMessage, which runs PreProcess,
 * then OnMessage unless the message was consumed, then PostProcess. TakeOver starts the connection
 * and Release ends it, at the latest on WM_NCDESTROY or in the destructor. Changes of visibility
 * and enabling are posted through the invoker to run on the window's thread.
 */
#include "Orchid/GUI/WindowBase.h"

#include "Orchid/GUI/IButton.h"
#include "Orchid/GUI/Win32InputEvents.h"
#include "Orchid/GUI/Win32NativeEvent.h"
#include "Orchid/GUI/Widgets/WidgetAdapter.h"

namespace Orchid {
namespace GUI {

// The only link from a handle back to its object; TakeOver sets it and Release removes it.
char const* const kWindowProperty = "_CWindowBase::Ptr_";

namespace {

// Posted to the window's thread; holds the handle, never the window object.
class CShowHandleCommand : public Core::ICommand
{
public:
  CShowHandleCommand(HWND window, bool show) : m_window(window), m_show(show) {}
  void Execute() override
  {
    if (IsWindow(m_window))
      ShowWindow(m_window, m_show ? SW_SHOWNORMAL : SW_HIDE);
  }

private:
  HWND m_window;
  bool m_show;
};

class CEnableHandleCommand : public Core::ICommand
{
public:
  CEnableHandleCommand(HWND window, bool enable) : m_window(window), m_enable(enable) {}
  void Execute() override
  {
    // The resulting WM_ENABLE comes back through PreProcess.
    if (IsWindow(m_window))
      EnableWindow(m_window, m_enable ? TRUE : FALSE);
  }

private:
  HWND m_window;
  bool m_enable;
};

}  // namespace

CWindowBase::CWindowBase() : m_timers(*this)
{
  m_width = kUnset;
  m_height = kUnset;
}

CWindowBase::~CWindowBase()
{
  if (m_handle != nullptr) {
    HWND window = m_handle;
    // Detaching comes before DestroyWindow, so the messages sent during destruction no longer
    // reach an object that is being destroyed.
    Release();
    DestroyWindow(window);
  }
  StopFitting();
  if (m_content.IsOwned())
    m_content.Set(nullptr, 0);
  else
    m_content.Release();
  m_invoker.Clear();
}

CWindowBase* CWindowBase::FromHandle(HWND window)
{
  if (window == nullptr || !IsWindow(window))
    return nullptr;
  return static_cast<CWindowBase*>(GetPropA(window, kWindowProperty));
}

void CWindowBase::TakeOver(HWND window)
{
  // The adapter subclasses the window first, so default processing passes through it.
  if (!m_content)
    m_content.Set(CWidgetAdapter::FromWindow(window), 0);
  const WNDPROC previous = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWindowBase::SubclassProcedure)));
  SetPropA(window, kWindowProperty, static_cast<CWindowBase*>(this));
  m_handle = window;
  m_invoker.SetWindowHandle(window);
  // On a window that is already subclassed, the previous procedure is this very one. Storing it
  // would make default processing call itself without end.
  if (previous != &CWindowBase::SubclassProcedure)
    m_previousProc = previous;
}

WNDPROC CWindowBase::Release()
{
  StopFitting();
  const WNDPROC previous = m_previousProc;
  if (m_handle != nullptr) {
    // The old procedure is restored only while ours is still the current one; otherwise a subclass
    // installed later would be cut out. In that case ours stays in the chain and, with the
    // property gone, falls back to DefWindowProcA.
    if (previous != nullptr &&
        GetWindowLongPtrA(m_handle, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CWindowBase::SubclassProcedure))
      SetWindowLongPtrA(m_handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    RemovePropA(m_handle, kWindowProperty);
  }
  m_handle = nullptr;
  m_invoker.Clear();
  m_invoker.SetWindowHandle(nullptr);
  m_previousProc = nullptr;
  return previous;
}

LRESULT CALLBACK CWindowBase::SubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  CWindowBase* object = static_cast<CWindowBase*>(GetPropA(window, kWindowProperty));
  if (object == nullptr)
    return DefWindowProcA(window, message, wParam, lParam);
  CWin32NativeEvent event(window, message, wParam, lParam);
  object->HandleMessage(event);
  return event.GetResult();
}

void CWindowBase::CallDefaultWindowProc(INativeEvent& event)
{
  // After Release the handle is null, so late calls end here with 0.
  if (event.GetWindow() == nullptr || event.GetWindow() != m_handle) {
    event.SetResult(0);
    return;
  }
  WNDPROC procedure = m_previousProc != nullptr ? m_previousProc : &DefWindowProcA;
  event.SetResult(
      CallWindowProcA(procedure, event.GetWindow(), event.GetMessage(), event.GetWParam(), event.GetLParam()));
}

// Listeners are notified at once, possibly before the posted command has changed the native
// window. Without a handle only the flag changes, and creation reads it later.
void CWindowBase::SetVisible(bool visible)
{
  if (visible == m_visible)
    return;
  m_visible = visible;
  if (m_handle != nullptr)
    m_invoker.PostCommand(new CShowHandleCommand(m_handle, visible), true);
  m_visibilityChangedEvents.Notify();
}

void CWindowBase::SetEnabled(bool enabled)
{
  if (enabled == m_enabled)
    return;
  // Stored before the command is posted, so the WM_ENABLE it causes finds no difference and
  // listeners are not notified twice.
  m_enabled = enabled;
  if (m_handle != nullptr)
    m_invoker.PostCommand(new CEnableHandleCommand(m_handle, enabled), true);
  m_enabledChangedEvents.Notify();
}

void CWindowBase::HandleMessage(INativeEvent& event)
{
  bool enabledChanged = false;
  // PostProcess also runs for consumed messages, so input listeners hear of those too.
  if (PreProcess(event, enabledChanged))
    OnMessage(event);
  PostProcess(event, enabledChanged);
}

bool CWindowBase::PreProcess(INativeEvent& event, bool& enabledChanged)
{
  switch (event.GetMessage()) {
  case WM_MOVE:
  case WM_SIZE:
  {
    const Core::C2DSize size = GetSize();
    m_width = size.GetWidth();
    m_height = size.GetHeight();
    return true;
  }
  case WM_ENABLE:
  {
    const bool enabled = event.GetWParam() == 1;
    if (enabled != m_enabled) {
      m_enabled = enabled;
      enabledChanged = true;
    }
    return true;
  }
  case WM_NCDESTROY:
    StopFitting();
    // Content that wraps this same window is dropped now, while m_handle is still set; OnMessage
    // clears it right afterwards.
    if (m_content && m_content->GetHandle() == m_handle)
      DropContent();
    return true;
  case WM_KEYDOWN:
  {
    CWin32KeyEvent key(event);
    if (key.GetKey() == IKeyEvent::kReturn && m_defaultButtons.GetDefaultButton() != nullptr) {
      m_defaultButtons.GetDefaultButton()->Click();
      return false;
    }
    // Returning false keeps the key from being processed further for a window that has just been
    // destroyed.
    if (key.GetKey() == IKeyEvent::kEscape && m_closeOnEscape) {
      DestroyNativeWindow();
      return false;
    }
    return true;
  }
  case WM_TIMER: m_timers.RunTimer(event.GetWParam()); return true;
  case kInvokerMessage:
    // Both the check value and a pending address are required, so an unrelated message with the
    // same number is handled like any other.
    if (event.GetLParam() == static_cast<LPARAM>(CWin32ThreadInvokerBase::kCheckValue) &&
        m_invoker.RunRecord(event.GetWParam())) {
      event.SetResult(0);
      return false;
    }
    return true;
  default: return true;
  }
}

void CWindowBase::PostProcess(INativeEvent& event, bool enabledChanged)
{
  // Change notifications wait until OnMessage is done, so listeners run after the window's own
  // handlers.
  if (enabledChanged)
    m_enabledChangedEvents.Notify();
  switch (event.GetMessage()) {
  case WM_CREATE: m_timers.RearmTimers(); break;
  case WM_DESTROY: m_destroyedEvents.Notify(); break;
  case WM_SIZE: m_sizeChangedEvents.Notify(); break;
  case WM_SETFOCUS:
  case WM_KILLFOCUS: m_focusChangedEvents.Notify(); break;
  default: break;
  }
  // A native event of another type is wrapped, so that listeners receive an IEvent in either case.
  CWin32NativeEvent const* plain = dynamic_cast<CWin32NativeEvent const*>(&event);
  if (plain != nullptr)
    m_inputEvents.Notify(*plain);
  else
    m_inputEvents.Notify(Private::CEvent(event));
}

void CWindowBase::OnMessage(INativeEvent& event)
{
  if (event.GetMessage() != WM_NCDESTROY) {
    CallDefaultWindowProc(event);
    return;
  }
  // WM_NCDESTROY is the last message, so the object lets go here. The handle and previous
  // procedure are kept in locals because Release clears the members, after which
  // CallDefaultWindowProc would only answer 0.
  const HWND window = event.GetWindow();
  const WNDPROC previous = Release();
  WNDPROC procedure = previous != nullptr ? previous : &DefWindowProcA;
  event.SetResult(CallWindowProcA(procedure, window, event.GetMessage(), event.GetWParam(), event.GetLParam()));
}

}  // namespace GUI
}  // namespace Orchid
