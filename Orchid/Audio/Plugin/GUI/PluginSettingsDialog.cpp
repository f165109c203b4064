#include "Orchid/Audio/Plugin/GUI/PluginSettingsDialog.h"

#include "Orchid/GUI/LightWidgets/WidgetLayoutCell.h"
#include "Orchid/GUI/Widgets/ControlMessages.h"
#include "Orchid/GUI/WindowPlacement.h"
#include "win32/Cursors.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

constexpr int kVersion = 0;
// The client area's margins and the spacing of its column; the margins of the buttons' row.
constexpr int kMargin = 4;
constexpr int kButtonRowMargin = 2;
// The tab control around its pages: the pages at (kPageLeft, kPageTop), the control this much
// larger than they are.
constexpr int kPageLeft = 5;
constexpr int kPageTop = 24;
constexpr int kTabExtraWidth = 15;
constexpr int kTabExtraHeight = 30;
// The least a page gets, so that the tabs and the buttons keep their room.
constexpr int kSmallestPageWidth = 300;
constexpr int kSmallestPageHeight = 60;

// The application-starting cursor while the content is built.
class CBusyCursor
{
public:
  CBusyCursor() : m_previous(GetCursor())
  {
    HCURSOR busy = LoadCursorA(nullptr, IDC_APPSTARTING);
    if (busy && busy != m_previous)
      SetCursor(busy);
  }
  ~CBusyCursor()
  {
    if (GetCursor() != m_previous)
      SetCursor(m_previous);
  }
  CBusyCursor(CBusyCursor const&) = delete;
  CBusyCursor& operator=(CBusyCursor const&) = delete;

private:
  HCURSOR m_previous;
};

}  // namespace

CPluginSettingsDialog::CPluginSettingsDialog(IConstMIDICCMessage const& lastMessage, DataModel::CCaptureText& skinPath,
                                             IConstParamInfoList const& inputParams, IMIDICCSettings& inputCCSettings,
                                             IConstParamInfoList const& outputParams, IMIDICCSettings& outputCCSettings,
                                             Core::TIValue<double>* refreshRate, Core::TIValue<bool>* useGlobalSkin,
                                             Core::TIValue<bool>* useGlobalInput, Core::TIValue<bool>* useGlobalOutput)
    : GUI::CWidgetEventsTarget(&GUI::CWindow::GetEventsTarget()), m_generalPane(skinPath, useGlobalSkin, refreshRate),
      m_inputPane(lastMessage, inputParams, inputCCSettings, useGlobalInput),
      m_outputPane(lastMessage, outputParams, outputCCSettings, useGlobalOutput)
{
  m_outputPane.SetOutput(true);
  SetCloseOnEscape(true);
}

CPluginSettingsDialog::~CPluginSettingsDialog()
{
  if (HasNativeWindow())
    DestroyNativeWindow();
  if (m_tabCommand)
    m_tabWidget.GetSelectionChangedEvents().RemoveListener(m_tabCommand.get());
  if (m_okCommand)
    m_okButton.GetClickedEvents().RemoveListener(m_okCommand.get());
  if (m_cancelCommand)
    m_cancelButton.GetClickedEvents().RemoveListener(m_cancelCommand.get());
}

bool CPluginSettingsDialog::Create(HWND owner) { return GUI::CreateDialogWindow(*this, owner); }

void CPluginSettingsDialog::OnOk()
{
  m_accepted = true;
  DestroyNativeWindow();
}

void CPluginSettingsDialog::OnCancel()
{
  m_accepted = false;
  DestroyNativeWindow();
}

bool CPluginSettingsDialog::SerializeTo(Serialization::IWriteDataStream& stream) const
{
  bool ok = stream.WriteInt("v", kVersion);
  // While the tabs exist the control's selection, else the one it had when they went.
  const int tab = m_tabWidget.GetHandle() ? m_tabWidget.GetCurrentTab() : m_lastTab;
  ok = stream.WriteInt("tab", tab) && ok;
  return ok;
}

bool CPluginSettingsDialog::DeSerializeFrom(Serialization::IReadDataStream const& stream)
{
  int version = 0;
  int tab = 0;
  if (!stream.ReadInt("v", version) || !stream.ReadInt("tab", tab))
    return false;
  if (tab < 0 || tab >= m_tabWidget.GetTabCount())
    return false;
  m_tabWidget.SelectTab(tab);
  m_lastTab = tab;
  return true;
}

bool CPluginSettingsDialog::OnCreate(GUI::IWindowCreateEvent const& event)
{
  CBusyCursor busy;
  if (!GUI::CWidgetEventsTarget::OnCreate(event))
    return false;
  GUI::IWidget* client = GetContent();
  if (!client)
    return false;
  // Each tab sizes the dialog to its page.
  KeepOwnSize(true);

  m_tabWidget.RemoveAllTabs();
  m_tabWidget.Create(*client);
  struct SContent
  {
    char const* text;
    GUI::Widgets::CScrollablePane* pane;
    GUI::CLightWidgetAdapter* content;
  };
  std::vector<SContent> contents{{"General", &m_generalPane, &m_generalPane.GetHost()}};
  if (m_inputPane.GetSettings().GetCount() > 0)
    contents.push_back({"Control Input", &m_inputPane, &m_inputPane.GetHost()});
  if (m_outputPane.GetSettings().GetCount() > 0)
    contents.push_back({"Control Output", &m_outputPane, &m_outputPane.GetHost()});
  for (SContent const& page : contents) {
    page.pane->SetSize(Core::C2DSize(kPageWidth, kPageHeight));
    page.pane->SetPosition(Core::C2DPoint(kPageLeft, kPageTop));
    m_tabWidget.AddTab(page.text, page.pane);
  }
  // Every page is built now, hidden but the first, so that each can be measured.
  for (SContent const& page : contents)
    if (!page.pane->HasNativeWindow()) {
      page.pane->SetVisible(false);
      page.pane->Create(m_tabWidget);
    }
  m_okButton.Create(*client);
  m_okButton.SetText("Ok");
  m_cancelButton.Create(*client);
  m_cancelButton.SetText("Cancel");

  // Each page's size is its content's, within the work area of the owner's screen (less the
  // dialog's frame, its margins, the tab control's edges and the buttons' row); a content that
  // does not fit scrolls, and a page that scrolls one way gives up a bar's breadth the other way.
  RECT outer{};
  RECT inner{};
  GetWindowRect(GetHandle(), &outer);
  GetClientRect(GetHandle(), &inner);
  const Core::C2DRectangle work = GUI::GetWorkArea(GetWindow(GetHandle(), GW_OWNER));
  const int aroundWidth = (outer.right - outer.left) - (inner.right - inner.left) + 2 * kMargin + kTabExtraWidth;
  const int aroundHeight = (outer.bottom - outer.top) - (inner.bottom - inner.top) + 3 * kMargin + kTabExtraHeight +
                           m_okButton.GetSize().height + 2 * kButtonRowMargin;
  const Core::C2DSize most(std::max(kSmallestPageWidth, work.width - aroundWidth),
                           std::max(kSmallestPageHeight, work.height - aroundHeight));
  const int bar = GetSystemMetrics(SM_CXVSCROLL);
  m_pageSizes.clear();
  for (SContent const& page : contents) {
    const Core::C2DSize own = page.content->GetSize();
    Core::C2DSize size(std::min(std::max(own.width, kSmallestPageWidth), most.width),
                       std::min(std::max(own.height, kSmallestPageHeight), most.height));
    bool tall = own.height > size.height;
    bool wide = own.width > size.width;
    if (tall)
      size.width = std::min(most.width, std::max(size.width, own.width + bar));
    if (wide)
      size.height = std::min(most.height, std::max(size.height, own.height + bar));
    tall = tall || own.height > size.height - (wide ? bar : 0);
    wide = wide || own.width > size.width - (tall ? bar : 0);
    GUI::Widgets::ChangeWindowStyle(*page.pane, WS_VSCROLL, tall);
    GUI::Widgets::ChangeWindowStyle(*page.pane, WS_HSCROLL, wide);
    page.pane->SetSize(size);
    page.pane->UpdateScrollRanges();
    m_pageSizes.push_back(size);
  }
  FitToCurrentPage();

  // Made once: a window made again keeps the same commands.
  if (!m_okCommand) {
    m_okCommand = std::make_unique<Core::TCommand<CPluginSettingsDialog>>(this, &CPluginSettingsDialog::OnOk);
    m_okButton.GetClickedEvents().AddListener(m_okCommand.get());
  }
  if (!m_cancelCommand) {
    m_cancelCommand = std::make_unique<Core::TCommand<CPluginSettingsDialog>>(this, &CPluginSettingsDialog::OnCancel);
    m_cancelButton.GetClickedEvents().AddListener(m_cancelCommand.get());
  }
  if (!m_tabCommand) {
    m_tabCommand =
        std::make_unique<Core::TCommand<CPluginSettingsDialog>>(this, &CPluginSettingsDialog::FitToCurrentPage);
    m_tabWidget.GetSelectionChangedEvents().AddListener(m_tabCommand.get());
  }
  return true;
}

void CPluginSettingsDialog::FitToCurrentPage()
{
  GUI::IWidget* client = GetContent();
  const int tab = m_tabWidget.GetCurrentTab();
  if (!client || tab < 0 || tab >= static_cast<int>(m_pageSizes.size()))
    return;
  const Core::C2DSize page = m_pageSizes[static_cast<std::size_t>(tab)];
  m_tabWidget.SetSize(Core::C2DSize(page.width + kTabExtraWidth, page.height + kTabExtraHeight));

  // A column of the tabs and the buttons' row, right-aligned; the client area takes its size.
  RECT before{};
  GetWindowRect(GetHandle(), &before);
  std::unique_ptr<GUI::CWidgetLayoutCell> root(
      new GUI::CWidgetLayoutCell(client, kMargin, kMargin, kMargin, Layout::kVertical));
  root->SetAutoWidth(true);
  root->SetAutoHeight(true);
  root->AddCell(new GUI::CWidgetLayoutCell(&m_tabWidget, 0, 0, 0, Layout::kVertical), Layout::CLayoutOptions(), 1);
  auto* buttons = new Layout::CGroupLayoutCell(0, 0, kButtonRowMargin, kButtonRowMargin, 5, Layout::kHorizontal);
  buttons->AddCell(new GUI::CWidgetLayoutCell(&m_okButton, 0, 0, 0, Layout::kVertical), Layout::CLayoutOptions(), 1);
  buttons->AddCell(new GUI::CWidgetLayoutCell(&m_cancelButton, 0, 0, 0, Layout::kVertical), Layout::CLayoutOptions(),
                   1);
  Layout::CLayoutOptions right;
  right.SetHAlign(Core::Align::kRight);
  root->AddCell(buttons, right, 1);
  root->LayoutAt(Core::C2DVector(0, 0));

  // A shown dialog keeps its corner (the tabs stay under the pointer), a hidden one its centre;
  // both stay on the owner's screen.
  RECT after{};
  GetWindowRect(GetHandle(), &after);
  Core::C2DPoint corner(before.left, before.top);
  if (!IsWindowVisible(GetHandle()))
    corner = Core::C2DPoint(before.left + ((before.right - before.left) - (after.right - after.left)) / 2,
                            before.top + ((before.bottom - before.top) - (after.bottom - after.top)) / 2);
  const Core::C2DSize size(after.right - after.left, after.bottom - after.top);
  SetPosition(GUI::KeepInside(corner, size, GUI::GetWorkArea(GetWindow(GetHandle(), GW_OWNER))));
}

void CPluginSettingsDialog::OnDestroy(GUI::IEvent const& event)
{
  m_lastTab = m_tabWidget.GetCurrentTab();
  m_pageSizes.clear();
  m_tabWidget.RemoveAllTabs();
  GUI::CWidgetEventsTarget::OnDestroy(event);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
