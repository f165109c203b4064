// A native tab control ("SysTabControl32") whose tabs show one page widget each; a page's window
// is made, as a child of the tab control, the first time its tab is selected.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/GUI/Widgets/Widget.h"

#include <string>
#include <utility>
#include <vector>

namespace Orchid {
namespace GUI {
namespace Widgets {

class CTabWidget : public CWidget
{
public:
  CTabWidget();
  ~CTabWidget() override;

  bool Create(IWidget& parent) override;
  void OnMessage(INativeEvent& event) override;

  // page is borrowed; it may be null (a tab without a page).
  void AddTab(char const* text, ICreatableWidget* page);
  // -1 for none.
  int GetCurrentTab();
  // Kept without a window and applied when the window is made.
  void SetCurrentTab(int index);
  void SelectTab(int index) { SetCurrentTab(index); }
  void ShowCurrentPage();
  void RemoveAllTabs();
  int GetTabCount() const { return m_tabCount; }
  // Notified once another tab's page shows, chosen by the user or selected while the window
  // exists.
  Core::IEventProvider& GetSelectionChangedEvents() { return m_selectionChangedEvents; }

private:
  ICreatableWidget* PageAt(int index) const;
  void HidePage(int index);
  void InsertItem(int index, char const* text);

  int m_tabCount = 0;
  std::vector<std::pair<ICreatableWidget*, int>> m_pages;
  int m_selectedTab = -1;
  // The tab texts, to insert again when the window is made.
  std::vector<std::string> m_texts;
  Core::CEventProvider m_selectionChangedEvents;
};

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
