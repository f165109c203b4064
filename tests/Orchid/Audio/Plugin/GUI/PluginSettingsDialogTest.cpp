// The modal settings dialog: its tabs per form and per settings list, Ok, Cancel, Escape and the
// close box, and the selected tab kept in its state; input is queued and the modal loop runs it.
#include "Orchid/Audio/Plugin/GUI/PluginSettingsDialog.h"
#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "Orchid/GUI/ModalLoop.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "SettingsTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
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

// Drives the settings dialog through its real window over a host window and checks tabs, layout,
// closing and kept state. Make builds the two settings lists and the dialog, creates it under the
// host and shows it; it has to run before the other helpers, which read the dialog's windows.
// Tests about closing then queue clicks, a key or a message and call Run, which returns once that
// input has closed the dialog. Layout and editing tests skip the modal loop and pump messages
// themselves. The values the dialog edits belong to the fixture, so a test reads the result there.
class SettingsDialogTest : public CHostWindowTest
{
protected:
  SettingsDialogTest() : CHostWindowTest(400, 300) {}
  // The global form (refresh rate) or the preset form (three switches).
  void Make(bool presetForm, int inputCount = 3, int outputCount = 2)
  {
    // Replacing the lists frees those an earlier dialog was given, so a test that calls Make again
    // resets the dialog first.
    inputs = std::make_unique<CInputMIDICCSettings>(inputCount);
    outputs = std::make_unique<COutputMIDICCSettings>(outputCount);
    // The null pointers pick the form: either the rate is passed or the three switches are, never
    // both.
    dialog = std::make_unique<CPluginSettingsDialog>(
        message, path, inputInfos, *inputs, outputInfos, *outputs, presetForm ? nullptr : &rate,
        presetForm ? &useGlobalSkin : nullptr, presetForm ? &useGlobalInput : nullptr,
        presetForm ? &useGlobalOutput : nullptr);
    // Hidden before Create, so that the window stays out of sight until it has its title.
    dialog->SetVisible(false);
    // A failed ASSERT leaves Make only; the test that called it goes on.
    ASSERT_TRUE(dialog->Create(host.GetHandle()));
    dialog->SetTitle("Halyard Global Settings");
    // Shown before input is queued: a click is aimed at what shows under it.
    dialog->SetVisible(true);
    // Handles what creating and showing the window has posted, so that positions measured
    // afterwards are settled ones.
    PumpMessages();
  }
  // Shows the dialog and runs it until the input queued before closes it.
  void Run()
  {
    dialog->SetVisible(true);
    // Blocks until the dialog closes, so something that closes it has to be in the queue already;
    // with nothing queued the test would hang.
    O::GUI::RunModalLoop(*dialog);
  }
  // Asks the native tab control for its captions, so the tests see what is on screen and not what
  // the dialog believes it added.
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
      // The control writes at most 64 characters here, terminator included. The buffer starts
      // zeroed, so a failed read gives an empty caption instead of stray bytes.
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
    // The item's rectangle is in the tab control's client coordinates while the click takes screen
    // ones. A header from 2 to 62 is clicked at x 32 plus the control's left edge on screen.
    ClientToScreen(dialog->GetTabWidget().GetHandle(), &point);
    PlatformMouseClick(PlatformLeftButton, point.x, point.y);
  }
  // The position is taken now and not when the click is handled, so the widget has to be laid out
  // and visible before this call.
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
  // Unlike the two lists, these values are not made anew by Make: a change lasts until the test
  // ends.
  O::Core::TValue<double> rate{20.0};
  O::Core::TValue<bool> useGlobalSkin{false};
  O::Core::TValue<bool> useGlobalInput{false};
  O::Core::TValue<bool> useGlobalOutput{false};
  // Declared last, so it is destroyed first, while the lists and values it refers to still exist.
  std::unique_ptr<CPluginSettingsDialog> dialog;
};

TEST_F(SettingsDialogTest, ATabPerSettingsListThatHasEntries)
{
  // The parameter infos number three in each case, so the tabs follow the settings lists alone.
  // Without inputs, Control Output moves up from index 2 to index 1.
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
  const O::Core::C2DSize page = dialog->GetGeneralPane().GetSize();
  // The tab control is 15 pixels wider and 30 higher than its page: a page of 300 x 60 gives a
  // control of 315 x 90.
  EXPECT_EQ(tabs.right - tabs.left, page.width + 15);
  EXPECT_EQ(tabs.bottom - tabs.top, page.height + 30);
  EXPECT_GT(ok.top, tabs.bottom);
  EXPECT_LT(ok.right, cancel.left);
  EXPECT_NEAR(cancel.right, tabs.right, 4) << "right-aligned";
  // The client area fits the content: 4 pixels of margin around tabs and buttons.
  RECT client{};
  GetClientRect(dialog->GetHandle(), &client);
  EXPECT_EQ(client.right, tabs.right - tabs.left + 8);
  RECT okInClient = ok;
  // A null source window means screen coordinates. The count is 2 because a RECT is mapped as two
  // points, its corners.
  MapWindowPoints(nullptr, dialog->GetHandle(), reinterpret_cast<POINT*>(&okInClient), 2);
  EXPECT_EQ(client.bottom, okInClient.bottom + 2 + 4) << "the buttons' row and the margin below it";
  EXPECT_TRUE(dialog->GetGeneralPane().HasNativeWindow()) << "the first tab shows";
  EXPECT_TRUE(dialog->GetInputPane().HasNativeWindow()) << "every page is built to be measured";
  EXPECT_FALSE(dialog->GetInputPane().IsVisible()) << "and shows when its tab is chosen";
}

// Each page takes its content's size, which then shows whole, without scroll bars, and the
// dialog fits the page of the tab it shows: no larger than the General page at first, as large
// as the table once its tab is chosen, its corner where it was.
TEST_F(SettingsDialogTest, TheDialogFitsThePageItsTabShows)
{
  Make(false, 3, 0);
  const auto client = [&] {
    RECT rect{};
    GetClientRect(dialog->GetHandle(), &rect);
    return O::Core::C2DSize(rect.right, rect.bottom);
  };
  // Follows one size outwards: content of 200 x 50 is raised to the least page, 300 x 60, the tab
  // control becomes 315 x 90 and the dialog's client area 323 wide.
  const auto fits = [&](O::GUI::Widgets::CScrollablePane& pane, O::Core::C2DSize const& content) {
    EXPECT_EQ(pane.GetSize(), O::Core::C2DSize(std::max(content.width, 300), std::max(content.height, 60)));
    EXPECT_FALSE(pane.HasVerticalScrollBar());
    EXPECT_FALSE(pane.HasHorizontalScrollBar());
    const RECT tabs = ScreenRectOf(dialog->GetTabWidget().GetHandle());
    EXPECT_EQ(tabs.right - tabs.left, pane.GetSize().width + 15);
    EXPECT_EQ(tabs.bottom - tabs.top, pane.GetSize().height + 30);
    EXPECT_EQ(client().width, pane.GetSize().width + 15 + 8);
  };
  const O::Core::C2DSize general = dialog->GetGeneralPane().GetHost().GetSize();
  const O::Core::C2DSize table = dialog->GetInputPane().GetHost().GetSize();
  // The growth checked below means something only if the table is higher than the General page, so
  // the test stops here otherwise.
  ASSERT_LT(general.height, table.height);
  fits(dialog->GetGeneralPane(), general);
  const O::Core::C2DSize first = client();
  const RECT corner = ScreenRectOf(dialog->GetHandle());
  EXPECT_LT(first.height, 300) << "far below the fixed 708 x 579 of a tab control of 700 x 540";

  // The tab is chosen by a call first and by a click at the end; both ways have to resize the
  // dialog.
  dialog->GetTabWidget().SelectTab(1);
  PumpMessages();
  fits(dialog->GetInputPane(), table);
  EXPECT_GT(client().height, first.height);
  EXPECT_EQ(ScreenRectOf(dialog->GetHandle()).left, corner.left);
  EXPECT_EQ(ScreenRectOf(dialog->GetHandle()).top, corner.top);

  dialog->GetTabWidget().SelectTab(0);
  PumpMessages();
  EXPECT_EQ(client(), first) << "and back";

  // A click on the tab, as the user chooses it.
  QueueTabClick(1);
  PumpMessages();
  EXPECT_EQ(dialog->GetTabWidget().GetCurrentTab(), 1);
  fits(dialog->GetInputPane(), table);
}

// A table taller than the screen scrolls inside a dialog that the work area holds.
TEST_F(SettingsDialogTest, ATableTallerThanTheScreenScrollsInADialogTheScreenHolds)
{
  const RECT screen{0, 0, 1024, 600};
  const RECT work{0, 0, 1024, 570};
  // Set before Make, so that the dialog is fitted to this work area, 30 pixels lower than the
  // screen, when it is created.
  PlatformSetMonitors(&screen, &work, 1);
  // A page has as many rows as the shorter of infos and settings, so 40 rows need 40 of each.
  inputInfos = CInfos();
  for (int i = 0; i < 40; ++i)
    inputInfos.Add(("Parameter " + std::to_string(i)).c_str(), "dB", -24.0, 24.0);
  Make(false, 40, 0);
  const RECT outer = ScreenRectOf(dialog->GetHandle());
  EXPECT_LE(outer.bottom - outer.top, 570);
  EXPECT_TRUE(dialog->GetInputPane().HasVerticalScrollBar());
  EXPECT_FALSE(dialog->GetGeneralPane().HasVerticalScrollBar());
  // The table's full width shows beside its bar.
  RECT shown{};
  GetClientRect(dialog->GetInputPane().GetHandle(), &shown);
  // The vertical bar takes its width from the client area. If the pane did not make up for it, the
  // table would be cut and need a horizontal bar too.
  EXPECT_GE(shown.right, dialog->GetInputPane().GetHost().GetSize().width);
  EXPECT_FALSE(dialog->GetInputPane().HasHorizontalScrollBar());
  // Takes back the monitors set above, which would otherwise stay in force for later tests.
  PlatformSetMonitors(nullptr, nullptr, 0);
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
      // A key goes to the window that has the focus, so the dialog gets it before Escape is
      // queued.
      SetFocus(dialog->GetHandle());
      PlatformKeyPress(VK_ESCAPE);
      break;
    // Posted, not sent: the message waits for the modal loop, where a sent one would close the
    // dialog before Run starts.
    default: PostMessageA(dialog->GetHandle(), WM_CLOSE, 0, 0); break;
    }
    Run();
    EXPECT_FALSE(dialog->HasNativeWindow());
    // Closing destroys the native window only; the dialog object lives on and still knows how it
    // was closed.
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
  // Index 2 is Control Output. The queue keeps its order, so the tab has changed by the time
  // Cancel closes the dialog.
  QueueTabClick(2);
  QueueClick(dialog->GetCancelButton());
  Run();
  state.Clear();
  // The window is gone by now, so the tab's index has to outlive the tab control.
  ASSERT_TRUE(dialog->SerializeTo(state));
  // Both start at -1, which no check accepts; the version expected is 0, and a start at 0 would
  // hide a value that was never read.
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
  // The record says 2, but with no outputs the tabs are 0 and 1. The refusal leaves the first tab
  // selected.
  EXPECT_FALSE(dialog->DeSerializeFrom(state));
  EXPECT_EQ(dialog->GetTabWidget().GetCurrentTab(), 0);
}

TEST_F(SettingsDialogTest, TheFormsDifferInWhatTheirPagesShow)
{
  for (bool presetForm : {false, true}) {
    SCOPED_TRACE(presetForm ? "preset form" : "global form");
    Make(presetForm);
    // A control that the form lacks is reported as null, so the two checks also show that the
    // forms exclude each other here.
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
  // The page has to be on screen before its controls can be clicked, so the tab is chosen and the
  // messages are handled first.
  PumpMessages();
  ClickOn(*dialog->GetInputPane().GetRow(0).midi);
  EXPECT_TRUE(inputs->GetAt(0)->IsMIDIEnabled());
  ClickOn(*dialog->GetInputPane().GetUseGlobalCheckBox());
  EXPECT_TRUE(useGlobalInput.GetValue());
  dialog->GetTabWidget().SelectTab(0);
  PumpMessages();
  ClickOn(*dialog->GetGeneralPane().GetUseGlobalCheckBox());
  EXPECT_TRUE(useGlobalSkin.GetValue());
  // Its check box was not clicked; a switch bound to the wrong value would show here.
  EXPECT_FALSE(useGlobalOutput.GetValue());
}

TEST_F(SettingsDialogTest, AWindowMadeAgainKeepsOneOkCommand)
{
  Make(false);
  // Only the native window goes. The dialog and its buttons stay, so a listener added at each
  // creation would pile up.
  dialog->DestroyNativeWindow();
  ASSERT_TRUE(dialog->Create(host.GetHandle()));
  // With two listeners one click would run the command twice. The cast to a reference throws if
  // the events are of another type, which fails the test.
  EXPECT_EQ(dynamic_cast<O::Core::CEventProvider&>(dialog->GetOkButton().GetClickedEvents()).CountListeners(), 1);
  EXPECT_EQ(dynamic_cast<O::Core::CEventProvider&>(dialog->GetCancelButton().GetClickedEvents()).CountListeners(), 1);
  EXPECT_EQ(TabTexts().size(), 3u) << "the tabs are added again, once";
  QueueClick(dialog->GetOkButton());
  Run();
  EXPECT_TRUE(dialog->IsAccepted());
}

}  // namespace
