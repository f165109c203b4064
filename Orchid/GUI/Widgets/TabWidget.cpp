/*
 * Keeps a set of page widgets in step with a native tab control. Texts and pages are stored in tab
 * order, so tabs can be added and selected before a window exists; Create then replays them into
 * the control. Once there is a window, the control's own selection is the one that counts and
 * m_selectedTab is a copy of it, read again before use. A user's click arrives as two
 * notifications, one hiding the old page and one showing the new.
 */
#include "Orchid/GUI/Widgets/TabWidget.h"

#include "Orchid/GUI/Widgets/ControlMessages.h"

namespace Orchid {
namespace GUI {
namespace Widgets {

CTabWidget::CTabWidget() { SetExplicitSize(200, 200); }

CTabWidget::~CTabWidget()
{
  // A second value of 1 marks a page to delete here; AddTab stores 0, so its pages are left to
  // their owner.
  for (auto& page : m_pages)
    if (page.second == 1)
      delete page.first;
}

bool CTabWidget::Create(IWidget& parent)
{
  InitCommonControls();
  if (!CreateSystemControl(*this, 0, WC_TABCONTROLA, nullptr, WS_CHILD | WS_TABSTOP, &parent))
    return false;
  SendToWindow(*this, WM_SETFONT, StockGUIFont(), FALSE);
  // Tabs added before the window existed are inserted now, in order.
  for (std::size_t i = 0; i < m_texts.size(); ++i)
    InsertItem(static_cast<int>(i), m_texts[i].c_str());
  // The control has already selected its first tab. With a stored index of 2, page 0 is hidden,
  // page 2 is created and listeners are notified; with 0, the page is created without a
  // notification.
  SetCurrentTab(m_selectedTab);
  return true;
}

ICreatableWidget* CTabWidget::PageAt(int index) const
{
  if (index < 0 || index >= static_cast<int>(m_pages.size()))
    return nullptr;
  return m_pages[static_cast<std::size_t>(index)].first;
}

void CTabWidget::HidePage(int index)
{
  if (ICreatableWidget* page = PageAt(index))
    page->SetVisible(false);
}

void CTabWidget::InsertItem(int index, char const* text)
{
  TCITEMA item{};
  item.mask = TCIF_TEXT | TCIF_IMAGE;
  item.pszText = const_cast<LPSTR>(text);
  item.iImage = -1;
  SendToWindow(*this, TCM_INSERTITEMA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
}

void CTabWidget::AddTab(char const* text, ICreatableWidget* page)
{
  m_texts.emplace_back(text ? text : "");
  InsertItem(m_tabCount, m_texts.back().c_str());
  m_pages.emplace_back(page, 0);
  if (GetHandle())
    m_selectedTab = static_cast<int>(SendToWindow(*this, TCM_GETCURSEL));
  else if (m_selectedTab == -1)
    m_selectedTab = 0;  // as the control selects its first tab
  // m_tabCount is still the new tab's index here, so it may be raised only after this test.
  if (m_selectedTab == m_tabCount)
    ShowCurrentPage();
  else if (page)
    page->SetVisible(false);
  ++m_tabCount;
}

int CTabWidget::GetCurrentTab()
{
  if (GetHandle())
    m_selectedTab = static_cast<int>(SendToWindow(*this, TCM_GETCURSEL));
  return m_selectedTab;
}

void CTabWidget::SetCurrentTab(int index)
{
  m_selectedTab = index;
  if (!GetHandle())
    return;
  // TCM_SETCURSEL sends no selection notifications, so the pages are swapped and the listeners
  // told here.
  int const previous =
      static_cast<int>(SendToWindow(*this, TCM_SETCURSEL, static_cast<WPARAM>(static_cast<INT_PTR>(index))));
  if (previous != -1 && previous != index)
    HidePage(previous);
  ShowCurrentPage();
  if (previous != index)
    m_selectionChangedEvents.Notify();
}

void CTabWidget::ShowCurrentPage()
{
  int const selected = GetCurrentTab();
  ICreatableWidget* page = PageAt(selected);
  if (!page)
    return;
  if (!page->HasNativeWindow() && GetHandle())
    page->Create(*this);
  page->SetVisible(true);
}

void CTabWidget::RemoveAllTabs()
{
  SendToWindow(*this, TCM_DELETEALLITEMS);
  m_tabCount = 0;
  for (auto& page : m_pages)
    if (page.second == 1)
      delete page.first;
  m_pages.clear();
  m_texts.clear();
  m_selectedTab = -1;
}

void CTabWidget::OnMessage(INativeEvent& event)
{
  if (event.GetMessage() == kReflectedNotify && event.GetLParam()) {
    UINT const code = reinterpret_cast<NMHDR const*>(event.GetLParam())->code;
    // The control still reports the old tab at this point. Result 0 lets the change go on.
    if (code == TCN_SELCHANGING) {
      HidePage(GetCurrentTab());
      event.SetResult(0);
      return;
    }
    if (code == TCN_SELCHANGE) {
      ShowCurrentPage();
      event.SetResult(0);
      m_selectionChangedEvents.Notify();
      return;
    }
  }
  CWidget::OnMessage(event);
}

}  // namespace Widgets
}  // namespace GUI
}  // namespace Orchid
