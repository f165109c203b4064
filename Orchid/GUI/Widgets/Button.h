// A native push button ("Button" with BS_PUSHBUTTON) that becomes the default one when focused.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/GUI/IButton.h"
#include "Orchid/GUI/Widgets/Widget.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

class CButton : public CWidget, public virtual IButton
{
public:
  CButton();

  bool Create(IWidget& parent) override;
  void OnMessage(INativeEvent& event) override;

  // IButton
  void SetDefault(bool isDefault) override;
  void Click() override;

  void SetText(char const* text);
  char const* GetText() const { return m_caption.CStr(); }
  Core::IEventProvider& GetClickedEvents() { return m_clickedEvents; }

private:
  Core::CEventProvider m_clickedEvents;
  Core::CCharString m_caption;
};

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
