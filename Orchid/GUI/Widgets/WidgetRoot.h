// The state of a native widget that exists with or without its window (flags, place, size,
// opacity, cursor, event sources) and the plain window queries.
#pragma once

#include "Orchid/GUI/IWidget.h"
#include "Orchid/GUI/IWindowProc.h"

#include <atomic>
#include <cstdint>

namespace Orchid {
namespace GUI {

class CWidgetRoot : public virtual IWidget,
                    public virtual IWidgetBase,
                    public virtual IObject,
                    public virtual Core::IEnable,
                    public virtual Core::IConstEnable,
                    public virtual Graphics::I2DSize,
                    public virtual Graphics::IConst2DSize,
                    public virtual ISystemObject,
                    public virtual IWindowProc
{
public:
  // The value of an explicit dimension that was never set (also CW_USEDEFAULT at creation).
  static constexpr std::int32_t kUnsetSize = INT32_MIN;

  CWidgetRoot();
  CWidgetRoot(CWidgetRoot const&) = delete;
  CWidgetRoot& operator=(CWidgetRoot const&) = delete;
  // Notifies the deleted events last.
  ~CWidgetRoot() override;

  // Notified when this part is destroyed, after the derived parts and the window are gone.
  virtual Core::IEventProvider& GetDeletedEvents();

  // IConstEnable, IEnable
  bool IsEnabled() const override;
  Core::IEventProvider* GetEnableChangedEvents() const override;
  void SetEnabled(bool enabled) override;
  // IConst2DSize, I2DSize
  Core::C2DSize GetSize() const override;
  Core::IEventProvider& GetSizeChangedEvents() override;
  void SetSize(Core::C2DSize const& size) override;
  // IObject
  HWND GetRootHandle() const override;
  void SetVisible(bool visible) override;
  bool GetVisible() const override;
  bool IsVisible() const override;
  Core::IEventProvider& GetVisibilityChangedEvents() override;
  void SetPosition(Core::C2DPoint const& position) override;
  void MoveBy(Core::C2DPoint const& delta) override;
  Core::C2DPoint GetPosition() override;
  void BringToFront() override;
  bool IsTranslucent() override;
  void SetFocus(bool focus) override;
  bool HasFocus() const override;
  Core::IEventProvider& GetFocusChangedEvents() override;
  void SetOpacity(float opacity) override;
  float GetOpacity() const override;
  Core::IEventProvider& GetOpacityChangedEvents() override;
  Core::TIArgEventProvider<IEvent const&>& GetInputEvents() override;
  // IWidgetBase
  void SetAutoFocus(bool autoFocus) override { m_autoFocus = autoFocus; }
  bool GetAutoFocus() const override { return m_autoFocus; }
  // When set (the default), a button press in the hit-testable widget gives it the focus.
  void SetFocusOnPress(bool focusOnPress) { m_focusOnPress = focusOnPress; }
  bool GetFocusOnPress() const { return m_focusOnPress; }
  bool IsMouseOver() const override;
  // point as WM_NCHITTEST takes it (screen coordinates); false without a window.
  bool HitTest(Core::C2DPoint const& point) override;
  Core::TIArgEventProvider<Core::C2DPoint const&>& GetHoverEvents() override;
  Core::IEventProvider& GetMouseOverChangedEvents() override;
  void SetHitTestable(bool hitTestable) override;
  bool IsHitTestable() const override;
  void SetCursor(ICursor const* cursor) override;
  ICursor const* GetCursor() const override;
  Core::C2DPoint GetAbsolutePosition() override;
  // ISystemObject
  void DestroyNativeWindow() override;
  Core::IEventProvider& GetDestroyedEvents() override;
  bool HasNativeWindow() const override;
  Core::C2DSize GetClientSize() const override;
  Core::C2DRectangle GetClientArea() const override;
  // IWidget
  HWND GetHandle() const override;
  IWidget* GetParentWidget() override;
  void SetParentWidget(IWidget& parent) override;
  Core::IIterator<IWidget>* CreateChildrenIterator() override;
  void PlaceAbove(IWidget& sibling) override;
  bool IsTabStop() const override;
  void SetTabStop(bool tabStop) override;
  Core::C2DPoint GetPositionInParent() override;
  Core::C2DPoint GetScreenPosition() override;

  // The size given with SetSize; kUnsetSize for a dimension never set.
  Core::C2DSize GetExplicitSize() const { return Core::C2DSize(m_explicitWidth, m_explicitHeight); }

protected:
  void SetHandle(HWND window) { m_handle.store(window, std::memory_order_relaxed); }
  // Sets the flags without any native effect or notification; true when it changed.
  bool StoreVisible(bool visible) { return m_visible.exchange(visible, std::memory_order_relaxed) != visible; }
  bool StoreEnabled(bool enabled) { return m_enabled.exchange(enabled, std::memory_order_relaxed) != enabled; }
  // Clamps and stores; true when it changed.
  bool StoreOpacity(float opacity);
  void NotifyEnabledChanged() { m_enabledEvents.Notify(); }
  void NotifyVisibilityChanged() { m_visibilityEvents.Notify(); }
  void NotifyOpacityChanged() { m_opacityEvents.Notify(); }
  void NotifyDestroyed() { m_destroyedEvents.Notify(); }
  void NotifySizeChanged() { m_sizeEvents.Notify(); }
  void NotifyFocusChanged() { m_focusEvents.Notify(); }
  void NotifyHover(Core::C2DPoint const& position) { m_hoverEvents.Notify(position); }
  void NotifyInput(IEvent const& event) { m_inputEvents.Notify(event); }
  void NotifyMouseOverChanged() { m_mouseOverEvents.Notify(); }
  void SetMouseOver(bool mouseOver);
  void SetExplicitSize(std::int32_t width, std::int32_t height)
  {
    m_explicitWidth = width;
    m_explicitHeight = height;
  }
  // Drops the owned cursor and takes cursor (owned, may be null).
  void AdoptCursor(ICursor* cursor);

private:
  std::atomic<HWND> m_handle{nullptr};
  ICursor* m_cursor = nullptr;
  Core::CEventProvider m_deletedEvents;
  Core::CEventProvider m_mouseOverEvents;
  Core::CEventProvider m_destroyedEvents;
  Core::CEventProvider m_sizeEvents;
  Core::CEventProvider m_focusEvents;
  Core::TArgEventProvider<Core::C2DPoint const&> m_hoverEvents;
  Core::TArgEventProvider<IEvent const&> m_inputEvents;
  Core::CEventProvider m_opacityEvents;
  mutable Core::CEventProvider m_enabledEvents;
  Core::CEventProvider m_visibilityEvents;
  bool m_mouseOver = false;
  // Set from other threads as well (SetVisible, SetEnabled).
  std::atomic<bool> m_enabled{true};
  std::int32_t m_explicitWidth = 0;
  std::int32_t m_explicitHeight = 0;
  std::atomic<bool> m_visible{true};
  std::int32_t m_x = 0;
  std::int32_t m_y = 0;
  float m_opacity = 1.0f;
  bool m_hitTestable = true;
  bool m_autoFocus = false;
  bool m_focusOnPress = true;
};

}  // namespace GUI
}  // namespace Orchid
