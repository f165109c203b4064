// The modal settings window: tabs "General", "Control Input" and "Control Output" above "Ok" and
// "Cancel". One class serves the global form (a refresh rate, no use-global switches) and the
// preset form (three use-global switches, no refresh rate). The dialog only edits the working
// copies its opener prepared and says whether the user accepted them; its own state (the
// selected tab) is written and read as an ISerializable.
//
// GUI thread only; the dialog takes no lock.
#pragma once

#include "Orchid/Audio/Plugin/GUI/GeneralSettingsPane.h"
#include "Orchid/Audio/Plugin/GUI/MIDICCSettingsPane.h"
#include "Orchid/Core/Command.h"
#include "Orchid/GUI/EventsTargets.h"
#include "Orchid/GUI/Widgets/Button.h"
#include "Orchid/GUI/Widgets/TabWidget.h"
#include "Orchid/GUI/Window.h"
#include "Orchid/Serialization/Serializable.h"

#include <memory>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {

class CPluginSettingsDialog : public virtual Serialization::ISerializable,
                              public GUI::CWindow,
                              public GUI::CWidgetEventsTarget
{
public:
  // Pages at (5, 24) inside the tab control, which is 15 x 30 larger than they are. They start
  // at 685 x 510; once built, each page takes its content's size (within the work area of the
  // owner's screen, scrolling beyond it), and the dialog fits the page its tab shows.
  static constexpr int kPageWidth = 685;
  static constexpr int kPageHeight = 510;

  // Nothing is owned; everything outlives the dialog. refreshRate is given in the global form,
  // the three switches in the preset form (null otherwise).
  CPluginSettingsDialog(IConstMIDICCMessage const& lastMessage, DataModel::CCaptureText& skinPath,
                        IConstParamInfoList const& inputParams, IMIDICCSettings& inputCCSettings,
                        IConstParamInfoList const& outputParams, IMIDICCSettings& outputCCSettings,
                        Core::TIValue<double>* refreshRate, Core::TIValue<bool>* useGlobalSkin,
                        Core::TIValue<bool>* useGlobalInput, Core::TIValue<bool>* useGlobalOutput);
  ~CPluginSettingsDialog() override;

  // A dialog-class window (Escape and the close box destroy it, as Cancel does).
  bool Create(HWND owner) override;
  using GUI::CWindow::Create;
  GUI::IWidgetEventsTarget& GetEventsTarget() override { return *this; }

  bool IsAccepted() const { return m_accepted; }
  void OnOk();
  void OnCancel();

  // The int "v" (0) and the int "tab", the selected tab.
  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  // Selects the tab read; a tab the dialog does not have is refused (false, nothing changes).
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

  // Builds the tabs, every page's content and the buttons in the client area.
  bool OnCreate(GUI::IWindowCreateEvent const& event) override;
  void OnDestroy(GUI::IEvent const& event) override;

  GUI::Widgets::CTabWidget& GetTabWidget() { return m_tabWidget; }
  CGeneralSettingsPane& GetGeneralPane() { return m_generalPane; }
  CMIDICCSettingsPane& GetInputPane() { return m_inputPane; }
  CMIDICCSettingsPane& GetOutputPane() { return m_outputPane; }
  GUI::Widgets::CButton& GetOkButton() { return m_okButton; }
  GUI::Widgets::CButton& GetCancelButton() { return m_cancelButton; }
  // The pages shown as tabs, in order.
  int GetPageCount() const { return m_tabWidget.GetTabCount(); }

private:
  // The tab control takes the shown page's size, and the client area the column of the tabs and
  // the buttons' row.
  void FitToCurrentPage();

  std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_okCommand;
  std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_cancelCommand;
  std::unique_ptr<Core::TCommand<CPluginSettingsDialog>> m_tabCommand;
  // The size of each tab's page, in the tabs' order, while the window exists.
  std::vector<Core::C2DSize> m_pageSizes;
  mutable GUI::Widgets::CTabWidget m_tabWidget;
  CGeneralSettingsPane m_generalPane;
  CMIDICCSettingsPane m_inputPane;
  CMIDICCSettingsPane m_outputPane;
  GUI::Widgets::CButton m_okButton;
  GUI::Widgets::CButton m_cancelButton;
  bool m_accepted = false;
  // The selection the tabs had when the window went.
  int m_lastTab = 0;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
