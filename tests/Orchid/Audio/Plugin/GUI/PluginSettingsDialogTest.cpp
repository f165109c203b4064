// The modal settings dialog: its tabs per form and per settings list, Ok, Cancel, Escape and the
// close box, and the selected tab kept in its state; input is queued and the modal loop runs it.
#include "Orchid/Audio/Plugin/GUI/PluginSettingsDialog.h"
#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/GUI/ModalLoop.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace settings_test;
using O::Audio::Plugin::CInputMIDICCSettings;
using O::Audio::Plugin::CMIDICCMessage;
using O::Audio::Plugin::COutputMIDICCSettings;
using O::Audio::Plugin::CPluginSettingsDialog;
using O::GUI::Testing::CHostWindowTest;

class SettingsDialogTest : public CHostWindowTest
{
protected:
  SettingsDialogTest() : CHostWindowTest(400, 300) {}
  // The global form (refresh rate) or the preset form (three switches).
  void Make(bool presetForm, int inputCount = 3, int outputCount = 2)
  {
    inputs = std::make_unique<CInputMIDICCSettings>(inputCount);
    outputs = std::make_unique<COutputMIDICCSettings>(outputCount);
    dialog = std::make_unique<CPluginSettingsDialog>(
        message, path, inputInfos, *inputs, outputInfos, *outputs, presetForm ? nullptr : &rate,
        presetForm ? &useGlobalSkin : nullptr, presetForm ? &useGlobalInput : nullptr,
        presetForm ? &useGlobalOutput : nullptr);
    dialog->SetVisible(false);
    ASSERT_TRUE(dialog->Create(host.GetHandle()));
    dialog->SetTitle("Halyard Global Settings");
    // Shown before input is queued: a click is aimed at what shows under it.
    dialog->SetVisible(true);
    PumpMessages();
  }
  // Shows the dialog and runs it until the input queued before closes it.
  void Run()
  {
    dialog->SetVisible(true);
    O::GUI::RunModalLoop(*dialog);
  }
  std::vector<std::string> TabTexts()
  {
    std::vector<std::string> texts;
    HWND tabs = dialog->GetTabWidget().GetHandle();
    const int count = static_cast<int>(SendMessageA(tabs, TCM_GETITEMCOUNT, 0, 0));
    for (int i = 0; i < count; ++i) {
      char text[64] = {};
      TCITEMA item{};
      item.mask = TCIF_TEXT;
      item.pszText = text;
      item.cchTextMax = sizeof text;
      SendMessageA(tabs, TCM_GETITEMA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&item));
      texts.push_back(text);
    }
    return texts;
  }
  // Queues a click on a tab's header, as the user would.
  void QueueTabClick(int index)
  {
    RECT item{};
    SendMessageA(dialog->GetTabWidget().GetHandle(), TCM_GETITEMRECT, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&item));
    POINT point{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
    ClientToScreen(dialog->GetTabWidget().GetHandle(), &point);
    PlatformMouseClick(PlatformLeftButton, point.x, point.y);
  }
  void QueueClick(O::GUI::IWidget& widget)
  {
    const RECT rect = ScreenRectOf(widget.GetHandle());
    PlatformMouseClick(PlatformLeftButton, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  }

  CMIDICCMessage message;
  O::DataModel::CCaptureText path{"/skins/a.xml"};
  CInfos inputInfos = ThreeParams();
  CInfos outputInfos = ThreeParams();
  std::unique_ptr<CInputMIDICCSettings> inputs;
  std::unique_ptr<COutputMIDICCSettings> outputs;
  O::Core::TValue<double> rate{20.0};
  O::Core::TValue<bool> useGlobalSkin{false};
  O::Core::TValue<bool> useGlobalInput{false};
  O::Core::TValue<bool> useGlobalOutput{false};
  std::unique_ptr<CPluginSettingsDialog> dialog;
};

TEST_F(SettingsDialogTest, ATabPerSettingsListThatHasEntries)
{
  const struct
  {
    int inputs;
    int outputs;
    std::vector<std::string> tabs;
  } cases[] = {
      {3, 2, {"General", "Control Input", "Control Output"}},
      {3, 0, {"General", "Control Input"}},
      {0, 2, {"General", "Control Output"}},
      {0, 0, {"General"}},
  };
  for (auto const& c : cases) {
    Make(false, c.inputs, c.outputs);
    EXPECT_EQ(TabTexts(), c.tabs) << c.inputs << " inputs, " << c.outputs << " outputs";
    EXPECT_EQ(dialog->GetPageCount(), static_cast<int>(c.tabs.size()));
    dialog.reset();
  }
}

TEST_F(SettingsDialogTest, TheTabsStandAboveOkAndCancelAtTheRight)
{
  Make(false);
  EXPECT_EQ(WindowText(dialog->GetOkButton().GetHandle()), "Ok");
  EXPECT_EQ(WindowText(dialog->GetCancelButton().GetHandle()), "Cancel");
  const RECT tabs = ScreenRectOf(dialog->GetTabWidget().GetHandle());
  const RECT ok = ScreenRectOf(dialog->GetOkButton().GetHandle());
  const RECT cancel = ScreenRectOf(dialog->GetCancelButton().GetHandle());
  EXPECT_EQ(tabs.right - tabs.left, 700);
  EXPECT_EQ(tabs.bottom - tabs.top, 540);
  EXPECT_GT(ok.top, tabs.bottom);
  EXPECT_LT(ok.right, cancel.left);
  EXPECT_NEAR(cancel.right, tabs.right, 4) << "right-aligned";
  // The client area fits the content: 4 pixels of margin around tabs and buttons.
  RECT client{};
  GetClientRect(dialog->GetHandle(), &client);
  EXPECT_EQ(client.right, 700 + 8);
  EXPECT_EQ(dialog->GetGeneralPane().GetSize().width, CPluginSettingsDialog::kPageWidth);
  EXPECT_EQ(dialog->GetGeneralPane().GetSize().height, CPluginSettingsDialog::kPageHeight);
  EXPECT_TRUE(dialog->GetGeneralPane().HasNativeWindow()) << "the first tab shows";
  EXPECT_FALSE(dialog->GetInputPane().HasNativeWindow()) << "a page is made when first shown";
}

TEST_F(SettingsDialogTest, OkAcceptsWhileCancelEscapeAndTheCloseBoxDrop)
{
  const struct
  {
    char const* what;
    int how;  // 0 Ok, 1 Cancel, 2 Escape, 3 close box
    bool accepted;
  } cases[] = {{"Ok", 0, true}, {"Cancel", 1, false}, {"Escape", 2, false}, {"close box", 3, false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    Make(false);
    switch (c.how) {
    case 0: QueueClick(dialog->GetOkButton()); break;
    case 1: QueueClick(dialog->GetCancelButton()); break;
    case 2:
      SetFocus(dialog->GetHandle());
      PlatformKeyPress(VK_ESCAPE);
      break;
    default: PostMessageA(dialog->GetHandle(), WM_CLOSE, 0, 0); break;
    }
    Run();
    EXPECT_FALSE(dialog->HasNativeWindow());
    EXPECT_EQ(dialog->IsAccepted(), c.accepted);
    EXPECT_TRUE(IsWindowEnabled(host.GetHandle())) << "the owner is enabled again";
    dialog.reset();
  }
}

TEST_F(SettingsDialogTest, TheSelectedTabIsKeptInTheStateWhetherAcceptedOrNot)
{
  O::Serialization::CMemDataObject state;
  Make(false);
  EXPECT_FALSE(dialog->DeSerializeFrom(state)) << "an empty record selects nothing";
  EXPECT_EQ(dialog->GetTabWidget().GetCurrentTab(), 0);
  QueueTabClick(2);
  QueueClick(dialog->GetCancelButton());
  Run();
  state.Clear();
  ASSERT_TRUE(dialog->SerializeTo(state));
  int tab = -1, version = -1;
  EXPECT_TRUE(state.ReadInt("tab", tab));
  EXPECT_TRUE(state.ReadInt("v", version));
  EXPECT_EQ(tab, 2);
  EXPECT_EQ(version, 0);
  dialog.reset();

  Make(false);
  ASSERT_TRUE(dialog->DeSerializeFrom(state));
  EXPECT_EQ(dialog->GetTabWidget().GetCurrentTab(), 2);
  EXPECT_TRUE(dialog->GetOutputPane().HasNativeWindow()) << "the restored tab's page is built";
  EXPECT_GT(dialog->GetOutputPane().GetRowCount(), 0);
  dialog.reset();

  // A tab this dialog does not have (no outputs now) is refused.
  Make(false, 3, 0);
  EXPECT_FALSE(dialog->DeSerializeFrom(state));
  EXPECT_EQ(dialog->GetTabWidget().GetCurrentTab(), 0);
}

TEST_F(SettingsDialogTest, TheFormsDifferInWhatTheirPagesShow)
{
  for (bool presetForm : {false, true}) {
    SCOPED_TRACE(presetForm ? "preset form" : "global form");
    Make(presetForm);
    EXPECT_EQ(dialog->GetGeneralPane().GetRefreshRateEdit() != nullptr, !presetForm);
    EXPECT_EQ(dialog->GetGeneralPane().GetUseGlobalCheckBox() != nullptr, presetForm);
    dialog->GetTabWidget().SelectTab(1);
    dialog->GetTabWidget().SelectTab(2);
    EXPECT_EQ(dialog->GetInputPane().GetUseGlobalCheckBox() != nullptr, presetForm);
    EXPECT_EQ(dialog->GetOutputPane().GetUseGlobalCheckBox() != nullptr, presetForm);
    EXPECT_TRUE(dialog->GetOutputPane().IsOutput());
    EXPECT_FALSE(dialog->GetInputPane().IsOutput());
    dialog.reset();
  }
}

TEST_F(SettingsDialogTest, TheDialogEditsTheCopiesItWasGiven)
{
  Make(true);
  dialog->GetTabWidget().SelectTab(1);
  PumpMessages();
  ClickOn(*dialog->GetInputPane().GetRow(0).midi);
  EXPECT_TRUE(inputs->GetAt(0)->IsMIDIEnabled());
  ClickOn(*dialog->GetInputPane().GetUseGlobalCheckBox());
  EXPECT_TRUE(useGlobalInput.GetValue());
  dialog->GetTabWidget().SelectTab(0);
  PumpMessages();
  ClickOn(*dialog->GetGeneralPane().GetUseGlobalCheckBox());
  EXPECT_TRUE(useGlobalSkin.GetValue());
  EXPECT_FALSE(useGlobalOutput.GetValue());
}

TEST_F(SettingsDialogTest, AWindowMadeAgainKeepsOneOkCommand)
{
  Make(false);
  dialog->DestroyNativeWindow();
  ASSERT_TRUE(dialog->Create(host.GetHandle()));
  EXPECT_EQ(dynamic_cast<O::Core::CEventProvider&>(dialog->GetOkButton().GetClickedEvents()).CountListeners(), 1);
  EXPECT_EQ(dynamic_cast<O::Core::CEventProvider&>(dialog->GetCancelButton().GetClickedEvents()).CountListeners(), 1);
  EXPECT_EQ(TabTexts().size(), 3u) << "the tabs are added again, once";
  QueueClick(dialog->GetOkButton());
  Run();
  EXPECT_TRUE(dialog->IsAccepted());
}

}  // namespace
