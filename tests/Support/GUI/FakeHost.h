// A native-widget stand-in for light widgets tested without a window: it records the rectangles
// it is asked to invalidate, keeps the size, position, client area and focus it is given, and is
// otherwise inert.
#pragma once

#include "Orchid/GUI/IWidget.h"

#include <vector>

namespace Orchid {
namespace GUI {
namespace Testing {

// State is held in public fields so that a test can prepare or inspect it directly. The setters
// store a value at most: none of them raises an event or requests a redraw.
class CFakeHost : public virtual IWidget
{
public:
  // Grows by one entry per InvalidateRect call, in call order, and is not emptied here.
  // InvalidateAll leaves no trace in it.
  std::vector<Core::C2DRectangle> invalidated;
  bool visible = true;
  bool focus = false;
  Core::C2DSize size;
  Core::C2DPoint position;
  // Independent of size: SetSize does not touch it, and GetClientSize is taken from this
  // rectangle. A test that needs both to agree must set both.
  Core::C2DRectangle clientArea;
  // Not owned. SetParentWidget ignores its argument, so a parent has to be assigned to this field.
  IWidget* parent = nullptr;
  // Returned by GetHandle alone. HasNativeWindow stays false and GetRootHandle stays null whatever
  // is stored here.
  HWND handle = nullptr;

  HWND GetRootHandle() const override { return nullptr; }
  void SetVisible(bool value) override { visible = value; }
  bool GetVisible() const override { return visible; }
  bool IsVisible() const override { return visible; }
  // Visibility, focus, opacity, mouse-over, enabling, size and destruction share one provider, so
  // a notification sent through it reaches the listeners of all of them.
  Core::IEventProvider& GetVisibilityChangedEvents() override { return m_events; }
  void SetPosition(Core::C2DPoint const& value) override { position = value; }
  void MoveBy(Core::C2DPoint const&) override {}
  Core::C2DPoint GetPosition() override { return position; }
  void BringToFront() override {}
  bool IsTranslucent() override { return false; }
  void SetFocus(bool value) override { focus = value; }
  bool HasFocus() const override { return focus; }
  Core::IEventProvider& GetFocusChangedEvents() override { return m_events; }
  void SetOpacity(float) override {}
  float GetOpacity() const override { return 1.0f; }
  Core::IEventProvider& GetOpacityChangedEvents() override { return m_events; }
  Core::TIArgEventProvider<IEvent const&>& GetInputEvents() override { return m_inputEvents; }

  void SetAutoFocus(bool) override {}
  bool GetAutoFocus() const override { return false; }
  bool IsMouseOver() const override { return false; }
  // Accepts every point, even one outside the client area.
  bool HitTest(Core::C2DPoint const&) override { return true; }
  Core::TIArgEventProvider<Core::C2DPoint const&>& GetHoverEvents() override { return m_hoverEvents; }
  Core::IEventProvider& GetMouseOverChangedEvents() override { return m_events; }
  void SetHitTestable(bool) override {}
  bool IsHitTestable() const override { return true; }
  void InvalidateRect(Core::C2DRectangle const& rect) override { invalidated.push_back(rect); }
  void InvalidateAll() override {}
  void SetCursor(ICursor const*) override {}
  ICursor const* GetCursor() const override { return nullptr; }
  // The origin, whatever position holds; the same goes for the parent and screen positions below.
  Core::C2DPoint GetAbsolutePosition() override { return Core::C2DPoint(); }

  // Has no effect: the host reports itself enabled at all times.
  void SetEnabled(bool) override {}
  bool IsEnabled() const override { return true; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_events; }
  Core::C2DSize GetSize() const override { return size; }
  void SetSize(Core::C2DSize const& value) override { size = value; }
  Core::IEventProvider& GetSizeChangedEvents() override { return m_events; }

  void DestroyNativeWindow() override {}
  Core::IEventProvider& GetDestroyedEvents() override { return m_events; }
  bool HasNativeWindow() const override { return false; }
  Core::C2DSize GetClientSize() const override { return clientArea.GetSize(); }
  Core::C2DRectangle GetClientArea() const override { return clientArea; }
  // Calling this, the thread invoker or either drawer getter aborts the test process.
  System::ITimerProvider& GetTimerProvider() override;
  System::IThreadInvoker& GetThreadInvoker() override;

  HWND GetHandle() const override { return handle; }
  void InvalidateWindow(Core::C2DRectangle const&, bool) override {}
  IWidget* GetParentWidget() override { return parent; }
  void SetParentWidget(IWidget&) override {}
  // Null rather than an empty iterator, so a caller must check before walking the children.
  Core::IIterator<IWidget>* CreateChildrenIterator() override { return nullptr; }
  void PlaceAbove(IWidget&) override {}
  bool IsTabStop() const override { return false; }
  void SetTabStop(bool) override {}
  Core::C2DPoint GetPositionInParent() override { return Core::C2DPoint(); }
  Core::C2DPoint GetScreenPosition() override { return Core::C2DPoint(); }
  Graphics::I2DDrawer const& GetDrawer() const override;
  Graphics::I2DDrawer& GetDrawer() override;
  void SetPaintOnErase(bool) override {}
  void SetBufferingMode(int) override {}
  void SetAutoUpdate(bool) override {}

private:
  // Mutable because GetEnableChangedEvents is const but hands out a non-const pointer to it.
  mutable Core::CEventProvider m_events;
  Core::TArgEventProvider<IEvent const&> m_inputEvents;
  Core::TArgEventProvider<Core::C2DPoint const&> m_hoverEvents;
};

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
