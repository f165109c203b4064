// The default targets embedded in every native widget and window: they hand each message back
// to the window's default processing.
#pragma once

#include "Orchid/GUI/IEventsTargets.h"
#include "Orchid/GUI/IWindowProc.h"

namespace Orchid {
namespace GUI {

class CNativeWidgetEventsHandler : public virtual IWidgetEventsTarget, public virtual IWidgetBaseEventsTarget
{
public:
  explicit CNativeWidgetEventsHandler(IWindowProc& windowProc) : m_windowProc(windowProc) {}

  void OnSize(ISizeEvent const& event) override;
  void OnMove(IPositionEvent const& event) override;
  void OnEnable(IEnableEvent const& event) override;
  void OnEvent(IEvent const& event) override;
  // True, with no further processing.
  bool OnCreate(IWindowCreateEvent const& event) override;
  void OnDestroy(IEvent const& event) override;
  void OnWidgetEvent(IEvent const& event) override;

private:
  IWindowProc& m_windowProc;
};

// Clicks, enter and drag have no message of their own and are dropped.
class CNativeMouseTarget : public virtual IMouseTarget
{
public:
  explicit CNativeMouseTarget(IWindowProc& windowProc) : m_windowProc(windowProc) {}

  void OnLeftButtonDown(IMouseEvent const& event) override;
  void OnLeftButtonUp(IMouseEvent const& event) override;
  void OnLeftClick(IMouseEvent const& event) override;
  void OnLeftDoubleClick(IMouseEvent const& event) override;
  void OnRightButtonDown(IMouseEvent const& event) override;
  void OnRightButtonUp(IMouseEvent const& event) override;
  void OnRightClick(IMouseEvent const& event) override;
  void OnRightDoubleClick(IMouseEvent const& event) override;
  void OnMouseEnter(IMouseEvent const& event) override;
  void OnMouseMove(IMouseEvent const& event) override;
  void OnMouseHover(IMouseEvent const& event) override;
  void OnMouseLeave(IMouseEvent const& event) override;
  void OnMouseDrag(IMouseEvent const& event) override;
  void OnMouseWheel(IMouseWheelEvent const& event) override;

private:
  IWindowProc& m_windowProc;
};

class CNativeKeyboardTarget : public virtual IKeyboardTarget
{
public:
  explicit CNativeKeyboardTarget(IWindowProc& windowProc) : m_windowProc(windowProc) {}

  void OnKeyDown(IKeyEvent const& event) override;
  void OnKeyUp(IKeyEvent const& event) override;
  void OnHotKey(IHotKeyEvent const& event) override;
  // Asks the window with WM_GETDLGCODE whether it consumes the key itself.
  bool WantsKey(IKeyEvent const& event) override;
  void OnSetFocus(IEvent const& event) override;
  void OnKillFocus(IEvent const& event) override;

private:
  IWindowProc& m_windowProc;
};

// Whether a control whose WM_GETDLGCODE answer is dialogCode consumes key itself.
bool ControlWantsKey(LRESULT dialogCode, IKeyEvent::EKeyCode key);

}  // namespace GUI
}  // namespace Orchid
