// Receivers of the decoded events of a native widget or window.
#pragma once

#include "Orchid/GUI/IInputEvents.h"

namespace Orchid {
namespace GUI {

class IWidgetBaseEventsTarget
{
public:
  virtual void OnSize(ISizeEvent const& event) = 0;
  virtual void OnMove(IPositionEvent const& event) = 0;
  virtual void OnEnable(IEnableEvent const& event) = 0;
  // Not raised by the toolkit's own message handlers.
  virtual void OnEvent(IEvent const& event) = 0;
  virtual ~IWidgetBaseEventsTarget() = default;
};

class IWidgetEventsTarget : public virtual IWidgetBaseEventsTarget
{
public:
  // False makes the window creation fail.
  virtual bool OnCreate(IWindowCreateEvent const& event) = 0;
  virtual void OnDestroy(IEvent const& event) = 0;
  // Not raised by the toolkit's own message handlers.
  virtual void OnWidgetEvent(IEvent const& event) = 0;
};

// Positions are in client coordinates.
class IMouseTarget
{
public:
  virtual void OnLeftButtonDown(IMouseEvent const& event) = 0;
  virtual void OnLeftButtonUp(IMouseEvent const& event) = 0;
  virtual void OnLeftClick(IMouseEvent const& event) = 0;
  virtual void OnLeftDoubleClick(IMouseEvent const& event) = 0;
  virtual void OnRightButtonDown(IMouseEvent const& event) = 0;
  virtual void OnRightButtonUp(IMouseEvent const& event) = 0;
  virtual void OnRightClick(IMouseEvent const& event) = 0;
  virtual void OnRightDoubleClick(IMouseEvent const& event) = 0;
  virtual void OnMouseEnter(IMouseEvent const& event) = 0;
  virtual void OnMouseMove(IMouseEvent const& event) = 0;
  virtual void OnMouseHover(IMouseEvent const& event) = 0;
  virtual void OnMouseLeave(IMouseEvent const& event) = 0;
  virtual void OnMouseDrag(IMouseEvent const& event) = 0;
  virtual void OnMouseWheel(IMouseWheelEvent const& event) = 0;
  virtual ~IMouseTarget() = default;
};

class IKeyboardTarget
{
public:
  virtual void OnKeyDown(IKeyEvent const& event) = 0;
  virtual void OnKeyUp(IKeyEvent const& event) = 0;
  virtual void OnHotKey(IHotKeyEvent const& event) = 0;
  // Whether the focused widget consumes the key itself; otherwise it goes to the parent window.
  virtual bool WantsKey(IKeyEvent const& event) = 0;
  virtual void OnSetFocus(IEvent const& event) = 0;
  virtual void OnKillFocus(IEvent const& event) = 0;
  virtual ~IKeyboardTarget() = default;
};

}  // namespace GUI
}  // namespace Orchid
