/*
 * Creates top-level windows and turns their native messages into calls on an events target and a
 * keyboard target. Creation passes the window object through CreateWindowExA to CreationProcedure,
 * which attaches it at WM_CREATE; later messages reach it through the subclass procedure of
 * CWindowBase. That base filters each message before OnMessage here sees it. What the targets do
 * not take goes back to CWindowBase::OnMessage for default processing.
 */
#include "Orchid/GUI/Window.h"

#include "Orchid/GUI/ILightWidget.h"
#include "Orchid/GUI/ModuleIdentity.h"
#include "Orchid/GUI/Win32InputEvents.h"
#include "Orchid/GUI/Win32NativeEvent.h"
#include "Orchid/GUI/Win32WindowClassManager.h"
#include "win32/Input.h"

namespace Orchid {
namespace GUI {

namespace {

// The class procedure: WM_CREATE that carries a window object hands the window over to it.
LRESULT CALLBACK CreationProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // Messages sent before WM_CREATE, such as WM_NCCREATE, find no attached object and get default
  // processing.
  if (message == WM_CREATE) {
    CREATESTRUCTA const* create = reinterpret_cast<CREATESTRUCTA const*>(lParam);
    if (create != nullptr && create->lpCreateParams != nullptr) {
      CWindowBase* object = static_cast<CWindowBase*>(create->lpCreateParams);
      // TakeOver replaces the window procedure only for messages still to come, so this WM_CREATE
      // has to be passed to the object by hand.
      object->TakeOver(window);
      CWin32NativeEvent event(window, message, wParam, lParam);
      object->HandleMessage(event);
      return event.GetResult();
    }
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

// Visibility and enabling set before creation become style bits here, as there was no handle to
// apply them to earlier.
bool CreateWithClass(CWindow& window, HWND owner, DWORD exStyle, char const* suffix, int backgroundColour)
{
  if (window.HasNativeWindow())
    window.DestroyNativeWindow();
  const Core::CCharString name =
      RegisterToolkitClass(suffix, 0, &CreationProcedure, GetSysColorBrush(backgroundColour));
  DWORD style = WS_CLIPCHILDREN | WS_OVERLAPPEDWINDOW;
  if (window.GetVisible())
    style |= WS_VISIBLE;
  if (!window.IsEnabled())
    style |= WS_DISABLED;
  const Core::C2DPoint position = window.GetPosition();
  // Unset dimensions go through as CW_USEDEFAULT.
  const Core::C2DSize stored = window.GetSize();
  const int width = stored.GetWidth() == 0 ? CW_USEDEFAULT : stored.GetWidth();
  const int height = stored.GetHeight() == 0 ? CW_USEDEFAULT : stored.GetHeight();
  // The cast to CWindowBase* must match the one in CreationProcedure: the pointer passes through
  // void*, and with several base classes another type could give another address. The returned
  // handle is not needed, because TakeOver has stored it in the object by then.
  CreateWindowExA(exStyle, name.CStr(), nullptr, style, position.GetX(), position.GetY(), width, height, owner, nullptr,
                  GetModuleIdentity().base, static_cast<CWindowBase*>(&window));
  // When OnCreate refuses, the window is destroyed during the call and WM_NCDESTROY clears the
  // handle again, so this test also catches a refusal.
  if (!window.HasNativeWindow())
    return false;
  // The title is set only now, after the OnCreate hook has already run.
  SetWindowTextA(window.GetHandle(), window.GetStoredTitle());
  return true;
}

}  // namespace

bool CreateDialogWindow(CWindow& window, HWND owner)
{
  return CreateWithClass(window, owner, 0, kDialogWindowClassSuffix, COLOR_BTNFACE);
}

bool CreateFrameWindow(CWindow& window, HWND owner, DWORD exStyle)
{
  return CreateWithClass(window, owner, exStyle, kFrameWindowClassSuffix, COLOR_WINDOW);
}

CWindow::CWindow() : m_eventsHandler(*this), m_keyboardTarget(*this) {}

CWindow::~CWindow() = default;

bool CWindow::CreateOverLight(ILightWidget& light)
{
  IWidget* host = light.GetHost();
  if (host == nullptr)
    return false;
  // Moving comes before creation because the stored position is what CreateWindowExA receives.
  MoveBy(light.GetAbsolutePosition());
  return CreateInParent(*host);
}

bool CWindow::CreateInWindow(IWindow& window) { return Create(window.GetHandle()); }

bool CWindow::CreateInParent(IWidget& parent) { return Create(parent.GetHandle()); }

// Walks the siblings of the focused window in z-order, or starts at the top child when this window
// itself has the focus. With siblings 3, 2, 1 from top to bottom and the focus on 3, Tab finds
// nothing above 3 and wraps to the bottom, 1; Shift+Tab goes down to 2. Focus outside this window
// changes nothing.
void CWindow::NavigateWithTab()
{
  const bool shift = (GetKeyState(VK_LSHIFT) & 0x8000) != 0 || (GetKeyState(VK_RSHIFT) & 0x8000) != 0;
  // Children are created on top of their siblings: going up the z-order walks creation order.
  const UINT step = shift ? GW_HWNDNEXT : GW_HWNDPREV;
  const UINT wrap = shift ? GW_HWNDFIRST : GW_HWNDLAST;
  HWND focus = GetFocus();
  HWND start = nullptr;
  if (focus == m_handle)
    start = GetWindow(m_handle, GW_CHILD);
  else if (focus != nullptr && IsChild(m_handle, focus)) {
    start = GetWindow(focus, step);
    if (start == nullptr)
      start = GetWindow(focus, wrap);
  }
  if (start == nullptr)
    return;
  HWND candidate = start;
  // Ends after one full round at the latest. If no sibling is both enabled and a tab stop, the
  // focus goes to the starting one.
  do {
    if (IsWindowEnabled(candidate) && (GetWindowLongA(candidate, GWL_STYLE) & static_cast<LONG>(WS_TABSTOP))) {
      ::SetFocus(candidate);
      return;
    }
    HWND next = GetWindow(candidate, step);
    candidate = next != nullptr ? next : GetWindow(candidate, wrap);
  } while (candidate != nullptr && candidate != start);
  ::SetFocus(start);
}

void CWindow::OnMessage(INativeEvent& event)
{
  switch (event.GetMessage()) {
  case WM_CREATE:
  {
    CWin32OpenEvent open(event);
    // A result of -1 makes CreateWindowExA destroy the window and return null. On success the
    // default button is set again, now that the native window exists.
    if (GetEventsTarget().OnCreate(open)) {
      event.SetResult(0);
      m_defaultButtons.SetDefaultButton(m_defaultButtons.GetDefaultButton());
    } else
      event.SetResult(-1);
    return;
  }
  case WM_DESTROY: GetEventsTarget().OnDestroy(Private::CEvent(event)); return;
  case WM_MOVE:
  {
    GetPosition();
    GetEventsTarget().OnMove(CWin32PositionEvent(event));
    return;
  }
  case WM_SIZE:
  {
    // The size is stored before OnSize, so a handler that reads the members finds the new values.
    const Core::C2DSize size = GetSize();
    m_width = size.GetWidth();
    m_height = size.GetHeight();
    GetEventsTarget().OnSize(CWin32SizeEvent(event));
    return;
  }
  case WM_GETMINMAXINFO:
  {
    // A window that fits its content tracks the one size the content asks for; one that lays
    // itself out, the size it has.
    RECT outer{};
    bool tracked = false;
    if (m_handle != nullptr && event.GetLParam() != 0) {
      if (m_fitListens && m_content && m_content->GetSize().GetWidth() > 0 && m_content->GetSize().GetHeight() > 0) {
        const Core::C2DSize wanted = m_content->GetSize();
        outer = RECT{0, 0, wanted.GetWidth(), wanted.GetHeight()};
        // Grows the content's client size to the outer window size. With a frame of 8 and a top
        // edge of 31, content of 200 by 100 gives the rectangle -8, -31, 208, 108, so the tracked
        // size is 216 by 139.
        AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongA(m_handle, GWL_STYLE)), FALSE,
                           static_cast<DWORD>(GetWindowLongA(m_handle, GWL_EXSTYLE)));
        tracked = true;
      } else if (m_keepsOwnSize) {
        tracked = GetWindowRect(m_handle, &outer) != FALSE;
      }
    }
    if (!tracked) {
      CWindowBase::OnMessage(event);
      return;
    }
    MINMAXINFO* info = reinterpret_cast<MINMAXINFO*>(event.GetLParam());
    // Equal minimum and maximum leave the user no room to resize the window.
    info->ptMinTrackSize = info->ptMaxTrackSize = POINT{outer.right - outer.left, outer.bottom - outer.top};
    event.SetResult(0);
    return;
  }
  case WM_SETFOCUS: GetKeyboardTarget().OnSetFocus(Private::CEvent(event)); return;
  case WM_KILLFOCUS: GetKeyboardTarget().OnKillFocus(Private::CEvent(event)); return;
  case WM_ENABLE: GetEventsTarget().OnEnable(CWin32EnableEvent(event)); return;
  case WM_PAINT:
  case WM_NCHITTEST:
  case WM_PRINTCLIENT: CWindowBase::OnMessage(event); return;
  case WM_GETDLGCODE:
    // A keyboard target other than the built-in one, supplied by an override of GetKeyboardTarget,
    // asks for all keys, so dialog navigation does not take them.
    if (&GetKeyboardTarget() != &m_keyboardTarget)
      event.SetResult(DLGC_WANTALLKEYS);
    else
      CWindowBase::OnMessage(event);
    return;
  case WM_KEYDOWN:
    if (event.GetWParam() == VK_TAB) {
      NavigateWithTab();
      return;
    }
    // Other keys as WM_CHAR.
    // fall through
  case WM_CHAR:
  {
    CWin32KeyEvent key(event);
    if (GetKeyboardTarget().WantsKey(key))
      GetKeyboardTarget().OnKeyDown(key);
    else
      CWindowBase::OnMessage(event);
    return;
  }
  case WM_KEYUP:
  {
    CWin32KeyEvent key(event);
    if (GetKeyboardTarget().WantsKey(key))
      GetKeyboardTarget().OnKeyUp(key);
    else
      CWindowBase::OnMessage(event);
    return;
  }
  case WM_HOTKEY: GetKeyboardTarget().OnHotKey(CWin32HotKeyEvent(event)); return;
  default:
    // WM_NCDESTROY must reach the base even without a handle, since the base does the final
    // release there. Other messages without a handle keep the result 0.
    if (m_handle != nullptr || event.GetMessage() == WM_NCDESTROY)
      CWindowBase::OnMessage(event);
    return;
  }
}

}  // namespace GUI
}  // namespace Orchid
