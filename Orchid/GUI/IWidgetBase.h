// What native and light widgets share: hover, mouse-over, hit testing, invalidation and the
// cursor shown over the widget.
#pragma once

#include "Orchid/GUI/IObject.h"

#include <cstdint>

namespace Orchid {
namespace GUI {

class ICursor;

class IWidgetBase : public virtual IObject
{
public:
  // The visual state a widget shows.
  enum EWidgetState : std::int32_t
  {
    kDisabled = 0,
    kNormal = 1,
    kFocused = 2,
    kMouseOver = 3
  };

  // Auto focus, off by default: while the widget's top-level window is the active window, the
  // pointer entering (or, for a native widget, moving over) the widget gives it the keyboard
  // focus; turning it on while the pointer is over a windowless widget gives the focus at once.
  // A button press gives the focus whatever this flag says.
  virtual void SetAutoFocus(bool autoFocus) = 0;
  virtual bool GetAutoFocus() const = 0;
  virtual bool IsMouseOver() const = 0;
  // A light widget takes point in its own coordinates; a native widget hands it to
  // WM_NCHITTEST, which takes screen coordinates.
  virtual bool HitTest(Core::C2DPoint const& point) = 0;
  // Notified with the mouse position when the mouse rests over the widget.
  virtual Core::TIArgEventProvider<Core::C2DPoint const&>& GetHoverEvents() = 0;
  // Notified when the mouse enters and when it leaves.
  virtual Core::IEventProvider& GetMouseOverChangedEvents() = 0;
  // A widget that is not hit-testable lets mouse input through to what lies below it.
  virtual void SetHitTestable(bool hitTestable) = 0;
  virtual bool IsHitTestable() const = 0;
  // rect in the widget's own coordinates.
  virtual void InvalidateRect(Core::C2DRectangle const& rect) = 0;
  virtual void InvalidateAll() = 0;
  // Keeps a copy of cursor (none for null) and deletes the previous copy.
  virtual void SetCursor(ICursor const* cursor) = 0;
  virtual ICursor const* GetCursor() const = 0;
  virtual Core::C2DPoint GetAbsolutePosition() = 0;
  ~IWidgetBase() override = default;
};

}  // namespace GUI
}  // namespace Orchid
