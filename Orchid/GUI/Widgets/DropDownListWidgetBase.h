// A native drop-down list ("ComboBox" with CBS_DROPDOWNLIST) that reports the user's choice to
// the handler of the concrete list.
#pragma once

#include "Orchid/GUI/IDropDownListEventsHandler.h"
#include "Orchid/GUI/Widgets/Widget.h"

#include <memory>

namespace Orchid {
namespace Graphics {
class CFont;
class IFontDescription;
}  // namespace Graphics

namespace GUI {
namespace Widgets {

class CDropDownListWidgetBase : public CWidget
{
public:
  CDropDownListWidgetBase();
  ~CDropDownListWidgetBase() override;

  bool Create(IWidget& parent) override;
  void OnMessage(INativeEvent& event) override;

  // Replaces the list's font by one made from description.
  void SetFont(Graphics::IFontDescription const& description);

  // Without a window: 0 (CB_GETCOUNT, CB_GETCURSEL and CB_ADDSTRING answer so).
  int GetItemCount() const;
  // -1 for none.
  int GetSelectedItem() const;
  void SetSelectedItem(int index);
  // The index of the new entry, -1 on failure.
  int AddItem(char const* text);
  void InitStorage(int items, int bytes);

  virtual IDropDownListEventsHandler* GetEventsHandler() = 0;

private:
  std::unique_ptr<Graphics::CFont> m_font;
};

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
