// The default targets embedded in every native widget and window: they hand each message back
// to the window's default processing.
#pragma once

#include "Orchid/GUI/EventsForwarding.h"
#include "Orchid/GUI/IWindowProc.h"

namespace Orchid {
namespace GUI {

// Passes the native event of every handler to the window's default processing.
class CDefaultProcessingRoute
{
public:
  explicit CDefaultProcessingRoute(IWindowProc& windowProc) : m_windowProc(&windowProc) {}

  template <class Result, class Target, class Event>
  Result operator()(Result (Target::*)(Event const&), Event const& event) const
  {
    m_windowProc->CallDefaultWindowProc(event.GetNativeEvent());
    return Result();
  }

private:
  IWindowProc* m_windowProc;
};

class CNativeWidgetEventsHandler : public TWidgetEventsForwarder<CDefaultProcessingRoute>
{
public:
  explicit CNativeWidgetEventsHandler(IWindowProc& windowProc)
      : TWidgetEventsForwarder(CDefaultProcessingRoute(windowProc))
  {
  }

  // True, with no further processing.
  bool OnCreate(IWindowCreateEvent const&) override { return true; }
  void OnWidgetEvent(IEvent const&) override {}
};

// Clicks, enter and drag have no message of their own and are dropped.
class CNativeMouseTarget : public TMouseForwarder<CDefaultProcessingRoute>
{
public:
  explicit CNativeMouseTarget(IWindowProc& windowProc) : TMouseForwarder(CDefaultProcessingRoute(windowProc)) {}

  void OnLeftClick(IMouseEvent const&) override {}
  void OnRightClick(IMouseEvent const&) override {}
  void OnMouseEnter(IMouseEvent const&) override {}
  void OnMouseDrag(IMouseEvent const&) override {}
};

class CNativeKeyboardTarget : public TKeyboardForwarder<CDefaultProcessingRoute>
{
public:
  explicit CNativeKeyboardTarget(IWindowProc& windowProc)
      : TKeyboardForwarder(CDefaultProcessingRoute(windowProc)), m_windowProc(windowProc)
  {
  }

  // Asks the window with WM_GETDLGCODE whether it consumes the key itself.
  bool WantsKey(IKeyEvent const& event) override;

private:
  IWindowProc& m_windowProc;
};

// Whether a control whose WM_GETDLGCODE answer is dialogCode consumes key itself.
bool ControlWantsKey(LRESULT dialogCode, IKeyEvent::EKeyCode key);

}  // namespace GUI
}  // namespace Orchid
