// What the user of a drop-down list hears of the user's choice.
#pragma once

namespace Orchid {
namespace GUI {

class IDropDownListEventsHandler
{
public:
  // The user closed the list keeping the selection.
  virtual void OnSelectionAccepted() = 0;
  // index: the selected entry, -1 for none.
  virtual void OnSelectionChanged(int index) = 0;
  // The user closed the list without choosing; the old selection is back.
  virtual void OnSelectionCancelled() = 0;
  virtual ~IDropDownListEventsHandler() = default;
};

}  // namespace GUI
}  // namespace Orchid
