// A native child widget: one child window (or subclassed control) seen as a widget.
#pragma once

#include "Orchid/Core/Iterator.h"
#include "Orchid/GUI/ISystemObject.h"
#include "Orchid/GUI/IWidgetBase.h"

namespace Orchid {
namespace GUI {

class IWidget : public virtual IWidgetBase, public virtual IObject, public virtual ISystemObject
{
public:
  virtual HWND GetHandle() const = 0;
  // Invalidates rect of the native window and hands the parts that overlap child widgets
  // (translucent ones, or all with allChildren) to them.
  virtual void InvalidateWindow(Core::C2DRectangle const& rect, bool allChildren) = 0;
  // The widget of the parent window of a child window; null otherwise.
  virtual IWidget* GetParentWidget() = 0;
  virtual void SetParentWidget(IWidget& parent) = 0;
  // A new iterator over the child widgets, from the top of the z-order; the caller deletes it.
  virtual Core::IIterator<IWidget>* CreateChildrenIterator() = 0;
  // Places the window directly above sibling in the z-order.
  virtual void PlaceAbove(IWidget& sibling) = 0;
  virtual bool IsTabStop() const = 0;
  virtual void SetTabStop(bool tabStop) = 0;
  // In the client coordinates of the parent window.
  virtual Core::C2DPoint GetPositionInParent() = 0;
  virtual Core::C2DPoint GetScreenPosition() = 0;
  // Paints this widget into a draw surface.
  virtual Graphics::I2DDrawer const& GetDrawer() const = 0;
  virtual Graphics::I2DDrawer& GetDrawer() = 0;
  // Lets a custom-drawn widget paint while its background is erased.
  virtual void SetPaintOnErase(bool paintOnErase) = 0;
  // 0 direct, 1 through an offscreen compatible with the screen, 2 through a 32-bit DIB; 0 also
  // releases the buffers.
  virtual void SetBufferingMode(int mode) = 0;
  // After an invalidation, update the window later on the GUI thread.
  virtual void SetAutoUpdate(bool autoUpdate) = 0;
  ~IWidget() override = default;
};

}  // namespace GUI
}  // namespace Orchid
