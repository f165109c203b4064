// One implementation of every handler of the three event-target interfaces: each handler hands
// its event, with the interface member it came in through, to a route. A target is a forwarder
// over its route and overrides only the handlers that do something else.
//
// A route is a copyable object callable as
//   template <class Result, class Target, class Event>
//   Result operator()(Result (Target::*handler)(Event const&), Event const& event);
// with the interface's own member (&IMouseTarget::OnLeftButtonDown, &IKeyboardTarget::WantsKey …).
// Handlers that answer (OnCreate, WantsKey) return what the route returns.
#pragma once

#include "Orchid/GUI/IEventsTargets.h"

namespace Orchid {
namespace GUI {

template <class Route>
class TWidgetEventsForwarder : public virtual IWidgetEventsTarget, public virtual IWidgetBaseEventsTarget
{
public:
  explicit TWidgetEventsForwarder(Route const& route) : m_route(route) {}

  void OnSize(ISizeEvent const& event) override { m_route(&IWidgetBaseEventsTarget::OnSize, event); }
  void OnMove(IPositionEvent const& event) override { m_route(&IWidgetBaseEventsTarget::OnMove, event); }
  void OnEnable(IEnableEvent const& event) override { m_route(&IWidgetBaseEventsTarget::OnEnable, event); }
  void OnEvent(IEvent const& event) override { m_route(&IWidgetBaseEventsTarget::OnEvent, event); }
  bool OnCreate(IWindowCreateEvent const& event) override { return m_route(&IWidgetEventsTarget::OnCreate, event); }
  void OnDestroy(IEvent const& event) override { m_route(&IWidgetEventsTarget::OnDestroy, event); }
  void OnWidgetEvent(IEvent const& event) override { m_route(&IWidgetEventsTarget::OnWidgetEvent, event); }

protected:
  Route m_route;
};

template <class Route>
class TMouseForwarder : public virtual IMouseTarget
{
public:
  explicit TMouseForwarder(Route const& route) : m_route(route) {}

  void OnLeftButtonDown(IMouseEvent const& event) override { m_route(&IMouseTarget::OnLeftButtonDown, event); }
  void OnLeftButtonUp(IMouseEvent const& event) override { m_route(&IMouseTarget::OnLeftButtonUp, event); }
  void OnLeftClick(IMouseEvent const& event) override { m_route(&IMouseTarget::OnLeftClick, event); }
  void OnLeftDoubleClick(IMouseEvent const& event) override { m_route(&IMouseTarget::OnLeftDoubleClick, event); }
  void OnRightButtonDown(IMouseEvent const& event) override { m_route(&IMouseTarget::OnRightButtonDown, event); }
  void OnRightButtonUp(IMouseEvent const& event) override { m_route(&IMouseTarget::OnRightButtonUp, event); }
  void OnRightClick(IMouseEvent const& event) override { m_route(&IMouseTarget::OnRightClick, event); }
  void OnRightDoubleClick(IMouseEvent const& event) override { m_route(&IMouseTarget::OnRightDoubleClick, event); }
  void OnMouseEnter(IMouseEvent const& event) override { m_route(&IMouseTarget::OnMouseEnter, event); }
  void OnMouseMove(IMouseEvent const& event) override { m_route(&IMouseTarget::OnMouseMove, event); }
  void OnMouseHover(IMouseEvent const& event) override { m_route(&IMouseTarget::OnMouseHover, event); }
  void OnMouseLeave(IMouseEvent const& event) override { m_route(&IMouseTarget::OnMouseLeave, event); }
  void OnMouseDrag(IMouseEvent const& event) override { m_route(&IMouseTarget::OnMouseDrag, event); }
  void OnMouseWheel(IMouseWheelEvent const& event) override { m_route(&IMouseTarget::OnMouseWheel, event); }

protected:
  Route m_route;
};

template <class Route>
class TKeyboardForwarder : public virtual IKeyboardTarget
{
public:
  explicit TKeyboardForwarder(Route const& route) : m_route(route) {}

  void OnKeyDown(IKeyEvent const& event) override { m_route(&IKeyboardTarget::OnKeyDown, event); }
  void OnKeyUp(IKeyEvent const& event) override { m_route(&IKeyboardTarget::OnKeyUp, event); }
  void OnHotKey(IHotKeyEvent const& event) override { m_route(&IKeyboardTarget::OnHotKey, event); }
  bool WantsKey(IKeyEvent const& event) override { return m_route(&IKeyboardTarget::WantsKey, event); }
  void OnSetFocus(IEvent const& event) override { m_route(&IKeyboardTarget::OnSetFocus, event); }
  void OnKillFocus(IEvent const& event) override { m_route(&IKeyboardTarget::OnKillFocus, event); }

protected:
  Route m_route;
};

// Hands every event to another target of the same interface; with none, drops it (an answer is
// then false).
template <class Interface>
class TDelegateRoute
{
public:
  explicit TDelegateRoute(Interface* delegate) : m_delegate(delegate) {}

  template <class Result, class Target, class Event>
  Result operator()(Result (Target::*handler)(Event const&), Event const& event) const
  {
    return m_delegate != nullptr ? (m_delegate->*handler)(event) : Result();
  }

private:
  Interface* m_delegate;
};

}  // namespace GUI
}  // namespace Orchid
