// A native check box ("Button" with BS_AUTOCHECKBOX), optionally drawn as a push button.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/GUI/IButtonEventsHandler.h"
#include "Orchid/GUI/Widgets/Widget.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

class CCheckBoxBase : public CWidget
{
public:
  CCheckBoxBase();

  bool Create(IWidget& parent) override;
  void OnMessage(INativeEvent& event) override;

  void SetChecked(bool checked);
  bool IsChecked() const;
  void Click();
  // Changes the style of an existing window at once.
  void SetPushLike(bool pushLike);
  bool IsPushLike() const { return m_pushLike; }
  void SetText(char const* text);
  char const* GetText() const { return m_caption.CStr(); }
  Core::IEventProvider& GetClickedEvents() { return m_clickedEvents; }

  // The concrete check box's handler of clicks; may be null.
  virtual IButtonEventsHandler* GetEventsHandler() = 0;

private:
  Core::CEventProvider m_clickedEvents;
  Core::CCharString m_caption;
  bool m_pushLike = false;
};

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
