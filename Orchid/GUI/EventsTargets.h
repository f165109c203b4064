// Targets that forward every event to another target of the same kind (none: the events are
// dropped and queries answer false). Derived widgets override what they handle themselves.
#pragma once

#include "Orchid/GUI/IEventsTargets.h"

namespace Orchid {
namespace GUI {

class CWidgetEventsTarget : public virtual IWidgetEventsTarget, public virtual IWidgetBaseEventsTarget
{
public:
  explicit CWidgetEventsTarget(IWidgetEventsTarget* delegate = nullptr) : m_delegate(delegate) {}

  void OnSize(ISizeEvent const& event) override;
  void OnMove(IPositionEvent const& event) override;
  void OnEnable(IEnableEvent const& event) override;
  void OnEvent(IEvent const& event) override;
  bool OnCreate(IWindowCreateEvent const& event) override;
  void OnDestroy(IEvent const& event) override;
  void OnWidgetEvent(IEvent const& event) override;

private:
  IWidgetEventsTarget* m_delegate;
};

class CMouseTarget : public virtual IMouseTarget
{
public:
  explicit CMouseTarget(IMouseTarget* delegate = nullptr) : m_delegate(delegate) {}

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
  IMouseTarget* m_delegate;
};

class CKeyboardTarget : public virtual IKeyboardTarget
{
public:
  explicit CKeyboardTarget(IKeyboardTarget* delegate = nullptr) : m_delegate(delegate) {}

  void OnKeyDown(IKeyEvent const& event) override;
  void OnKeyUp(IKeyEvent const& event) override;
  void OnHotKey(IHotKeyEvent const& event) override;
  bool WantsKey(IKeyEvent const& event) override;
  void OnSetFocus(IEvent const& event) override;
  void OnKillFocus(IEvent const& event) override;

private:
  IKeyboardTarget* m_delegate;
};

}  // namespace GUI
}  // namespace Orchid
