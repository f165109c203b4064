// A native-widget stand-in: it records the rectangles it is asked to invalidate, keeps the size,
// position, client area and focus it is given, and is otherwise inert.
#pragma once

#include "Orchid/GUI/IWidget.h"

#include <vector>

namespace LightWidgetsTest {

class CFakeHost : public virtual Orchid::GUI::IWidget
{
public:
  std::vector<Orchid::Core::C2DRectangle> invalidated;
  bool visible = true;
  bool focus = false;
  Orchid::Core::C2DSize size;
  Orchid::Core::C2DPoint position;
  Orchid::Core::C2DRectangle clientArea;
  Orchid::GUI::IWidget* parent = nullptr;
  HWND handle = nullptr;

  HWND GetRootHandle() const override { return nullptr; }
  void SetVisible(bool value) override { visible = value; }
  bool GetVisible() const override { return visible; }
  bool IsVisible() const override { return visible; }
  Orchid::Core::IEventProvider& GetVisibilityChangedEvents() override { return m_events; }
  void SetPosition(Orchid::Core::C2DPoint const& value) override { position = value; }
  void MoveBy(Orchid::Core::C2DPoint const&) override {}
  Orchid::Core::C2DPoint GetPosition() override { return position; }
  void BringToFront() override {}
  bool IsTranslucent() override { return false; }
  void SetFocus(bool value) override { focus = value; }
  bool HasFocus() const override { return focus; }
  Orchid::Core::IEventProvider& GetFocusChangedEvents() override { return m_events; }
  void SetOpacity(float) override {}
  float GetOpacity() const override { return 1.0f; }
  Orchid::Core::IEventProvider& GetOpacityChangedEvents() override { return m_events; }
  Orchid::Core::TIArgEventProvider<Orchid::GUI::IEvent const&>& GetInputEvents() override { return m_inputEvents; }

  void SetFocusOnHover(bool) override {}
  bool GetFocusOnHover() const override { return false; }
  bool IsMouseOver() const override { return false; }
  bool HitTest(Orchid::Core::C2DPoint const&) override { return true; }
  Orchid::Core::TIArgEventProvider<Orchid::Core::C2DPoint const&>& GetHoverEvents() override { return m_hoverEvents; }
  Orchid::Core::IEventProvider& GetMouseOverChangedEvents() override { return m_events; }
  void SetHitTestable(bool) override {}
  bool IsHitTestable() const override { return true; }
  void InvalidateRect(Orchid::Core::C2DRectangle const& rect) override { invalidated.push_back(rect); }
  void InvalidateAll() override {}
  void SetCursor(Orchid::GUI::ICursor const*) override {}
  Orchid::GUI::ICursor const* GetCursor() const override { return nullptr; }
  Orchid::Core::C2DPoint GetAbsolutePosition() override { return Orchid::Core::C2DPoint(); }

  void SetEnabled(bool) override {}
  bool IsEnabled() const override { return true; }
  Orchid::Core::IEventProvider* GetEnableChangedEvents() const override { return &m_events; }
  Orchid::Core::C2DSize GetSize() const override { return size; }
  void SetSize(Orchid::Core::C2DSize const& value) override { size = value; }
  Orchid::Core::IEventProvider& GetSizeChangedEvents() override { return m_events; }

  void DestroyNativeWindow() override {}
  Orchid::Core::IEventProvider& GetDestroyedEvents() override { return m_events; }
  bool HasNativeWindow() const override { return false; }
  Orchid::Core::C2DSize GetClientSize() const override { return clientArea.GetSize(); }
  Orchid::Core::C2DRectangle GetClientArea() const override { return clientArea; }
  Orchid::System::ITimerProvider& GetTimerProvider() override;
  Orchid::System::IThreadInvoker& GetThreadInvoker() override;

  HWND GetHandle() const override { return handle; }
  void InvalidateWindow(Orchid::Core::C2DRectangle const&, bool) override {}
  Orchid::GUI::IWidget* GetParentWidget() override { return parent; }
  void SetParentWidget(Orchid::GUI::IWidget&) override {}
  Orchid::Core::IIterator<Orchid::GUI::IWidget>* CreateChildrenIterator() override { return nullptr; }
  void PlaceAbove(Orchid::GUI::IWidget&) override {}
  bool IsTabStop() const override { return false; }
  void SetTabStop(bool) override {}
  Orchid::Core::C2DPoint GetPositionInParent() override { return Orchid::Core::C2DPoint(); }
  Orchid::Core::C2DPoint GetScreenPosition() override { return Orchid::Core::C2DPoint(); }
  Orchid::Graphics::I2DDrawer const& GetDrawer() const override;
  Orchid::Graphics::I2DDrawer& GetDrawer() override;
  void SetPaintOnErase(bool) override {}
  void SetBufferingMode(int) override {}
  void SetAutoUpdate(bool) override {}

private:
  mutable Orchid::Core::CEventProvider m_events;
  Orchid::Core::TArgEventProvider<Orchid::GUI::IEvent const&> m_inputEvents;
  Orchid::Core::TArgEventProvider<Orchid::Core::C2DPoint const&> m_hoverEvents;
};

}  // namespace LightWidgetsTest
