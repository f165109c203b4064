// What the user of a check box or a button hears of its clicks.
#pragma once

namespace Orchid {
namespace GUI {

class IButtonEventsHandler
{
public:
  virtual void OnButtonClicked() = 0;
  virtual ~IButtonEventsHandler() = default;
};

}  // namespace GUI
}  // namespace Orchid
