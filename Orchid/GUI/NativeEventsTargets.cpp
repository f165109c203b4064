#include "Orchid/GUI/NativeEventsTargets.h"

#include "Orchid/GUI/Win32NativeEvent.h"
#include "win32/Windows.h"

namespace Orchid {
namespace GUI {

namespace {

// Any push or radio button takes Space.
constexpr LRESULT kAnyPushOrRadioButton = DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON | DLGC_RADIOBUTTON;

}  // namespace

bool ControlWantsKey(LRESULT code, IKeyEvent::EKeyCode key)
{
  if (code & DLGC_WANTALLKEYS)
    return true;
  if (code & DLGC_HASSETSEL) {
    // Edit controls keep everything but the keys that close or navigate a dialog.
    switch (key) {
    case IKeyEvent::kReturn:
    case IKeyEvent::kEscape: return false;
    case IKeyEvent::kTab: return (code & DLGC_WANTTAB) != 0;
    default: return true;
    }
  }
  switch (key) {
  case IKeyEvent::kCharacter: return (code & DLGC_WANTCHARS) != 0;
  case IKeyEvent::kReturn: return (code & DLGC_DEFPUSHBUTTON) != 0;
  case IKeyEvent::kSpace: return (code & (DLGC_BUTTON | kAnyPushOrRadioButton)) != 0;
  case IKeyEvent::kTab: return (code & DLGC_WANTTAB) != 0;
  case IKeyEvent::kUp:
  case IKeyEvent::kDown:
  case IKeyEvent::kLeft:
  case IKeyEvent::kRight: return (code & DLGC_WANTARROWS) != 0;
  default: return false;
  }
}

void CNativeWidgetEventsHandler::OnSize(ISizeEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeWidgetEventsHandler::OnMove(IPositionEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeWidgetEventsHandler::OnEnable(IEnableEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeWidgetEventsHandler::OnEvent(IEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
bool CNativeWidgetEventsHandler::OnCreate(IWindowCreateEvent const&) { return true; }
void CNativeWidgetEventsHandler::OnDestroy(IEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeWidgetEventsHandler::OnWidgetEvent(IEvent const&) {}

void CNativeMouseTarget::OnLeftButtonDown(IMouseEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeMouseTarget::OnLeftButtonUp(IMouseEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeMouseTarget::OnLeftClick(IMouseEvent const&) {}
void CNativeMouseTarget::OnLeftDoubleClick(IMouseEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeMouseTarget::OnRightButtonDown(IMouseEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeMouseTarget::OnRightButtonUp(IMouseEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeMouseTarget::OnRightClick(IMouseEvent const&) {}
void CNativeMouseTarget::OnRightDoubleClick(IMouseEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeMouseTarget::OnMouseEnter(IMouseEvent const&) {}
void CNativeMouseTarget::OnMouseMove(IMouseEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeMouseTarget::OnMouseHover(IMouseEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeMouseTarget::OnMouseLeave(IMouseEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeMouseTarget::OnMouseDrag(IMouseEvent const&) {}
void CNativeMouseTarget::OnMouseWheel(IMouseWheelEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}

void CNativeKeyboardTarget::OnKeyDown(IKeyEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeKeyboardTarget::OnKeyUp(IKeyEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeKeyboardTarget::OnHotKey(IHotKeyEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeKeyboardTarget::OnSetFocus(IEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}
void CNativeKeyboardTarget::OnKillFocus(IEvent const& event)
{
  m_windowProc.CallDefaultWindowProc(event.GetNativeEvent());
}

bool CNativeKeyboardTarget::WantsKey(IKeyEvent const& event)
{
  INativeEvent const& key = event.GetNativeEvent();
  CWin32NativeEvent query(key.GetWindow(), WM_GETDLGCODE, key.GetWParam(), 0);
  m_windowProc.CallDefaultWindowProc(query);
  return ControlWantsKey(query.GetResult(), event.GetKey());
}

}  // namespace GUI
}  // namespace Orchid
