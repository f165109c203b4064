// The native-window side of widgets and windows: the window's life, its client area, and the
// timers and thread hand-over bound to it.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/CoreUtilities/2DRectangle.h"

namespace Orchid {
namespace System {
class ITimerProvider;
class IThreadInvoker;
}  // namespace System

namespace GUI {

class ISystemObject
{
public:
  // Destroys the native window if any and forgets its handle.
  virtual void DestroyNativeWindow() = 0;
  // Notified on WM_DESTROY.
  virtual Core::IEventProvider& GetDestroyedEvents() = 0;
  virtual bool HasNativeWindow() const = 0;
  // Without a native window, the stored explicit size with an unset dimension as 0.
  virtual Core::C2DSize GetClientSize() const = 0;
  // The client area relative to the window's outer rectangle.
  virtual Core::C2DRectangle GetClientArea() const = 0;
  virtual System::ITimerProvider& GetTimerProvider() = 0;
  virtual System::IThreadInvoker& GetThreadInvoker() = 0;
  virtual ~ISystemObject() = default;
};

}  // namespace GUI
}  // namespace Orchid
