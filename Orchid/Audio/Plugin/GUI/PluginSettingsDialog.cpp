#include "Orchid/Audio/Plugin/GUI/PluginSettingsDialog.h"

#include "Orchid/GUI/LightWidgets/WidgetLayoutCell.h"
#include "win32/Cursors.h"

#include <memory>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

constexpr int kVersion = 0;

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

  std::unique_ptr<GUI::CWidgetLayoutCell> root(new GUI::CWidgetLayoutCell(client, 4, 4, 4, Layout::kVertical));
  root->SetAutoWidth(true);
  root->SetAutoHeight(true);

  m_tabWidget.RemoveAllTabs();
  m_tabWidget.Create(*client);
  root->AddCell(new GUI::CWidgetLayoutCell(&m_tabWidget, 0, 0, 0, Layout::kVertical), Layout::CLayoutOptions(), 1);
  const Core::C2DSize pageSize(kPageWidth, kPageHeight);
  const Core::C2DPoint pagePosition(5, 24);
  m_generalPane.SetSize(pageSize);
  m_generalPane.SetPosition(pagePosition);
  m_tabWidget.AddTab("General", &m_generalPane);
  if (m_inputPane.GetSettings().GetCount() > 0) {
    m_inputPane.SetSize(pageSize);
    m_inputPane.SetPosition(pagePosition);
    m_tabWidget.AddTab("Control Input", &m_inputPane);
  }
  if (m_outputPane.GetSettings().GetCount() > 0) {
    m_outputPane.SetSize(pageSize);
    m_outputPane.SetPosition(pagePosition);
    m_tabWidget.AddTab("Control Output", &m_outputPane);
  }
  m_tabWidget.SetSize(Core::C2DSize(700, 540));

  m_okButton.Create(*client);
  m_okButton.SetText("Ok");
  m_cancelButton.Create(*client);
  m_cancelButton.SetText("Cancel");
  auto* buttons = new Layout::CGroupLayoutCell(0, 0, 2, 2, 5, Layout::kHorizontal);
  buttons->AddCell(new GUI::CWidgetLayoutCell(&m_okButton, 0, 0, 0, Layout::kVertical), Layout::CLayoutOptions(), 1);
  buttons->AddCell(new GUI::CWidgetLayoutCell(&m_cancelButton, 0, 0, 0, Layout::kVertical), Layout::CLayoutOptions(),
                   1);
  Layout::CLayoutOptions right;
  right.SetHAlign(Core::Align::kRight);
  root->AddCell(buttons, right, 1);

  root->LayoutAt(Core::C2DVector(0, 0));

  // Made once: a window made again keeps the same two commands.
  if (!m_okCommand) {
    m_okCommand = std::make_unique<Core::TCommand<CPluginSettingsDialog>>(this, &CPluginSettingsDialog::OnOk);
    m_okButton.GetClickedEvents().AddListener(m_okCommand.get());
  }
  if (!m_cancelCommand) {
    m_cancelCommand = std::make_unique<Core::TCommand<CPluginSettingsDialog>>(this, &CPluginSettingsDialog::OnCancel);
    m_cancelButton.GetClickedEvents().AddListener(m_cancelCommand.get());
  }
  return true;
}

void CPluginSettingsDialog::OnDestroy(GUI::IEvent const& event)
{
  m_lastTab = m_tabWidget.GetCurrentTab();
  m_tabWidget.RemoveAllTabs();
  GUI::CWidgetEventsTarget::OnDestroy(event);
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
