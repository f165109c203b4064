// A GUI object without a native window that only stores what it is told, for tests of code
// that drives objects through their interfaces.
#pragma once

#include "Orchid/GUI/IEvent.h"
#include "Orchid/GUI/IObject.h"

namespace Orchid {
namespace GUI {
namespace Testing {

// Stands in for a real GUI object by keeping each setter's value in a field that the matching
// getter reads back, with no window behind it. SetFocus is the one setter that also notifies its
// listeners. The enable, size, visibility, opacity and input providers can be registered with, but
// no method here fires them, so a test that relies on such an event has to raise it through the
// provider itself.
class CFakeObject : public virtual IObject
{
public:
  bool IsEnabled() const override { return m_enabled; }
  Core::IEventProvider* GetEnableChangedEvents() const override { return &m_enabledEvents; }
  void SetEnabled(bool enabled) override { m_enabled = enabled; }
  Core::C2DSize GetSize() const override { return m_size; }
  Core::IEventProvider& GetSizeChangedEvents() override { return m_sizeEvents; }
  void SetSize(Core::C2DSize const& size) override { m_size = size; }
  HWND GetRootHandle() const override { return nullptr; }
  void SetVisible(bool visible) override { m_visible = visible; }
  bool GetVisible() const override { return m_visible; }
  // Stays false even after SetVisible(true); the stored flag is read through GetVisible.
  bool IsVisible() const override { return false; }
  Core::IEventProvider& GetVisibilityChangedEvents() override { return m_visibilityEvents; }
  void SetPosition(Core::C2DPoint const& position) override { m_position = position; }
  void MoveBy(Core::C2DPoint const& delta) override { m_position += delta; }
  Core::C2DPoint GetPosition() override { return m_position; }
  void BringToFront() override {}
  bool IsTranslucent() override { return false; }
  void SetFocus(bool focus) override
  {
    // Stored before the notification, so a listener that calls HasFocus sees the new state.
    // Listeners are notified even when the value is unchanged.
    m_focus = focus;
    m_focusEvents.Notify();
  }
  bool HasFocus() const override { return m_focus; }
  Core::IEventProvider& GetFocusChangedEvents() override { return m_focusEvents; }
  void SetOpacity(float opacity) override { m_opacity = opacity; }
  float GetOpacity() const override { return m_opacity; }
  Core::IEventProvider& GetOpacityChangedEvents() override { return m_opacityEvents; }
  Core::TIArgEventProvider<IEvent const&>& GetInputEvents() override { return m_inputEvents; }

  std::int32_t CountFocusListeners() const { return m_focusEvents.CountListeners(); }

private:
  bool m_enabled = true;
  bool m_visible = true;
  bool m_focus = false;
  float m_opacity = 1.0f;
  Core::C2DSize m_size;
  Core::C2DPoint m_position;
  // Mutable because the const GetEnableChangedEvents hands out a non-const pointer to it.
  mutable Core::CEventProvider m_enabledEvents;
  Core::CEventProvider m_sizeEvents, m_visibilityEvents, m_focusEvents, m_opacityEvents;
  Core::TArgEventProvider<IEvent const&> m_inputEvents;
};

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
