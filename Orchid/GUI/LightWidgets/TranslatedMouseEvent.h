// A mouse event seen from another widget: its position moved by an offset, everything else
// answered by the wrapped event, which is neither copied nor owned.
#pragma once

#include "Orchid/GUI/IInputEvents.h"

namespace Orchid {
namespace GUI {
namespace Private {

class CTranslatedMouseEvent : public virtual IMouseEvent
{
public:
  CTranslatedMouseEvent(IMouseEvent const& event, Core::C2DPoint const& offset) : m_offset(offset), m_event(event) {}

  Core::C2DPoint GetPosition() const override
  {
    const Core::C2DPoint position = m_event.GetPosition();
    return Core::C2DPoint(position.x + m_offset.x, position.y + m_offset.y);
  }
  bool IsModifierPressed(int modifier) const override { return m_event.IsModifierPressed(modifier); }
  bool IsButtonPressed(int button) const override { return m_event.IsButtonPressed(button); }
  bool IsAnyButtonPressed() const override { return m_event.IsAnyButtonPressed(); }
  INativeEvent& GetNativeEvent() const override { return m_event.GetNativeEvent(); }

private:
  Core::C2DPoint m_offset;
  IMouseEvent const& m_event;
};

}  // namespace Private
}  // namespace GUI
}  // namespace Orchid
