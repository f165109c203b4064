// Creation hooks through which a parent makes a child's native window, and the creatable
// widget and window interfaces that carry them.
#pragma once

#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/IWindow.h"

namespace Orchid {
namespace GUI {

class ILightWidget;

// Each operation answers whether a native window was created.
class IChildCreate
{
public:
  // A widget becomes the window's content (not owned); a window is created owned by it.
  virtual bool CreateInWindow(IWindow& window) = 0;
  // A widget is created inside the parent's window; a window owned by the parent's handle.
  virtual bool Create(IWidget& parent) = 0;
  // Created in the native widget that hosts the light widget, at the light widget's place;
  // false when the light widget has no host.
  virtual bool CreateOverLight(ILightWidget& light) = 0;
  virtual ~IChildCreate() = default;
};

class ICreatableWidget : public virtual IWidget, public virtual ISystemObject, public virtual IChildCreate
{};

class ICreatableWindow : public virtual IWindow, public virtual ISystemObject, public virtual IChildCreate
{
public:
  using IChildCreate::Create;
  // owner 0: a window without owner.
  virtual bool Create(HWND owner) = 0;
};

}  // namespace GUI
}  // namespace Orchid
