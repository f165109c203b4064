// Targets that forward every event to another target of the same kind (none: the events are
// dropped and queries answer false). A widget derives from one and overrides only the events it
// handles; calling the base's handler passes an event on to the delegate.
#pragma once

#include "Orchid/GUI/EventsForwarding.h"

namespace Orchid {
namespace GUI {

class CWidgetEventsTarget : public TWidgetEventsForwarder<TDelegateRoute<IWidgetEventsTarget>>
{
public:
  explicit CWidgetEventsTarget(IWidgetEventsTarget* delegate = nullptr)
      : TWidgetEventsForwarder(TDelegateRoute<IWidgetEventsTarget>(delegate))
  {
  }
};

class CMouseTarget : public TMouseForwarder<TDelegateRoute<IMouseTarget>>
{
public:
  explicit CMouseTarget(IMouseTarget* delegate = nullptr) : TMouseForwarder(TDelegateRoute<IMouseTarget>(delegate)) {}
};

class CKeyboardTarget : public TKeyboardForwarder<TDelegateRoute<IKeyboardTarget>>
{
public:
  explicit CKeyboardTarget(IKeyboardTarget* delegate = nullptr)
      : TKeyboardForwarder(TDelegateRoute<IKeyboardTarget>(delegate))
  {
  }
};

}  // namespace GUI
}  // namespace Orchid
