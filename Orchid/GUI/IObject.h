// The common GUI object: native child widgets, top-level windows and light widgets all show
// this face to the code that places, shows, enables and focuses them.
#pragma once

#include "Orchid/Core/Enable.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/CoreUtilities/2DRectangle.h"
#include "Orchid/Graphics/I2DGraphics.h"
#include "win32/Messages.h"

namespace Orchid {
namespace GUI {

class IEvent;

class IObject : public virtual Core::IEnable,
                public virtual Core::IConstEnable,
                public virtual Graphics::I2DSize,
                public virtual Graphics::IConst2DSize
{
public:
  // For a child widget the first ancestor that is not a child window; for a top-level window
  // its owner. 0 without a native window.
  virtual HWND GetRootHandle() const = 0;
  virtual void SetVisible(bool visible) = 0;
  // The stored flag (initially true).
  virtual bool GetVisible() const = 0;
  // True only when the native window exists and reports itself visible.
  virtual bool IsVisible() const = 0;
  virtual Core::IEventProvider& GetVisibilityChangedEvents() = 0;
  virtual void SetPosition(Core::C2DPoint const& position) = 0;
  virtual void MoveBy(Core::C2DPoint const& delta) = 0;
  virtual Core::C2DPoint GetPosition() = 0;
  virtual void BringToFront() = 0;
  // Whether what lies behind the object shows through it.
  virtual bool IsTranslucent() = 0;
  // False takes the focus away only when this object has it.
  virtual void SetFocus(bool focus) = 0;
  virtual bool HasFocus() const = 0;
  virtual Core::IEventProvider& GetFocusChangedEvents() = 0;
  // Clamped to 0..1.
  virtual void SetOpacity(float opacity) = 0;
  virtual float GetOpacity() const = 0;
  virtual Core::IEventProvider& GetOpacityChangedEvents() = 0;
  // Notified with every message after the object handled it.
  virtual Core::TIArgEventProvider<IEvent const&>& GetInputEvents() = 0;
  ~IObject() override = default;
};

}  // namespace GUI
}  // namespace Orchid
