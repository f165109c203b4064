// The General and MIDI CC pages of the settings dialog in a headless host, driven by injected
// clicks and typing and by the platform's file-dialog responder.
#include "Orchid/Audio/Plugin/GUI/GeneralSettingsPane.h"
#include "Orchid/Audio/Plugin/GUI/MIDICCSettingsPane.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamTextControl.h"
#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"
#include "SettingsTestSupport.h"
#include "platform/TempFolder.h"
#include "tests/Support/GUI/InjectedInput.h"

#include <gtest/gtest.h>

#include <cstring>

#include <algorithm>
#include <memory>
#include <string>

namespace {

using namespace settings_test;
using O::Audio::Plugin::CGeneralSettingsPane;
using O::Audio::Plugin::CInputMIDICCSettings;
using O::Audio::Plugin::CMIDICCMessage;
using O::Audio::Plugin::CMIDICCSettingsPane;
using O::Audio::Plugin::COutputMIDICCSettings;
using O::Audio::Plugin::IMIDICCSettings;
using O::GUI::Testing::CHostWindowTest;

// The darkest channel value over a rectangle of a window's client area: about 0 for black text,
// GetSysColor(COLOR_GRAYTEXT)'s for grey text.
int Darkest(HWND window, RECT const& area)
{
  // Pending paint messages have to be handled first, or the pixels would show the state before the
  // last change.
  PumpMessages();
  // Starts at white, so an empty rectangle gives 255 and does not pass for black text.
  int darkest = 255;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF c = O::GUI::Testing::PixelOf(window, x, y);
      // The lowest of the three channels counts, so a strong colour is dark as well: pure red,
      // 255, 0, 0, gives 0.
      darkest = std::min({darkest, int(GetRValue(c)), int(GetGValue(c)), int(GetBValue(c))});
    }
  return darkest;
}
// A client rectangle starts at 0, 0, so its right and bottom are also its width and height.
RECT ClientOf(HWND window)
{
  RECT client{};
  GetClientRect(window, &client);
  return client;
}
// A grey text's darkest pixels lie near COLOR_GRAYTEXT; a black one's near 0.
bool IsGreyText(int darkest)
{
  // One channel is enough for a grey, whose three are equal. With a grey of 128, values from 88 to
  // 168 pass.
  const int grey = GetRValue(GetSysColor(COLOR_GRAYTEXT));
  return darkest >= grey - 40 && darkest <= grey + 40;
}
// Black ends below 40, so this range and the grey one stay apart as long as the system's grey is
// 80 or more.
bool IsBlackText(int darkest) { return darkest < 40; }

// ---- General pane

class GeneralPaneTest : public CHostWindowTest
{
protected:
  // Larger than the 685 x 510 given to the pane, so the pane lies wholly inside the host and can
  // be clicked anywhere.
  GeneralPaneTest() : CHostWindowTest(720, 540) {}
  void Make(bool presetForm)
  {
    // As in the dialog, the pointer that is not null picks the form: the switch for the preset
    // form, the rate for the global one.
    pane =
        std::make_unique<CGeneralSettingsPane>(path, presetForm ? &useGlobal : nullptr, presetForm ? nullptr : &rate);
    pane->SetSize(O::Core::C2DSize(685, 510));
    ASSERT_TRUE(pane->Create(host.GetWidget()));
    PumpMessages();
  }

  // Names no existing file, which the Browse test relies on for its first dialog.
  O::DataModel::CCaptureText path{"/no/such/skin.xml"};
  O::Core::TValue<bool> useGlobal{false};
  O::Core::TValue<double> rate{20.0};
  // Declared after the values it is bound to, so it is destroyed before them.
  std::unique_ptr<CGeneralSettingsPane> pane;
};

TEST_F(GeneralPaneTest, TheGlobalFormShowsTheRefreshRateAndNoUseGlobalSwitch)
{
  Make(false);
  EXPECT_EQ(pane->GetUseGlobalCheckBox(), nullptr);
  ASSERT_NE(pane->GetRefreshRateEdit(), nullptr);
  EXPECT_EQ(WindowText(pane->GetRefreshRateEdit()->GetHandle()), "20") << "no decimals";
  EXPECT_EQ(pane->GetRefreshRateEdit()->GetSize().width, 35);
  EXPECT_EQ(std::string(pane->GetRefreshRateLabel().GetText().GetValue()), "Output data refresh rate:");
  EXPECT_EQ(WindowText(pane->GetPathEdit().GetHandle()), "/no/such/skin.xml");
  EXPECT_EQ(WindowText(pane->GetBrowseButton().GetHandle()), "Browse...");
  EXPECT_TRUE(pane->GetPathEdit().IsEnabled());
  EXPECT_TRUE(pane->GetBrowseButton().IsEnabled());
  // The Hz label stands right of the box, on its row.
  const RECT box = ScreenRectOf(pane->GetRefreshRateEdit()->GetHandle());
  EXPECT_GT(pane->GetHost().GetSize().height, box.bottom - box.top);
}

TEST_F(GeneralPaneTest, ARefreshRateIsClampedToOneTo500Hz)
{
  Make(false);
  // The cases run in order on one pane, and the last depends on the one before: "fast" is no
  // number, so the rate stays at the 60 just typed and the box shows 60 again.
  const struct
  {
    char const* typed;
    double rate;
    char const* shown;
  } cases[] = {{"0", 1.0, "1"}, {"800", 500.0, "500"}, {"60", 60.0, "60"}, {"fast", 60.0, "60"}};
  for (auto const& c : cases) {
    TypeInto(*pane->GetRefreshRateEdit(), c.typed);
    EXPECT_EQ(rate.GetValue(), c.rate) << c.typed;
    EXPECT_EQ(WindowText(pane->GetRefreshRateEdit()->GetHandle()), c.shown) << c.typed;
  }
}

TEST_F(GeneralPaneTest, UseGlobalSkinGreysThePathControlsAndKeepsThePath)
{
  Make(true);
  EXPECT_EQ(pane->GetRefreshRateEdit(), nullptr);
  ASSERT_NE(pane->GetUseGlobalCheckBox(), nullptr);
  EXPECT_EQ(std::string(pane->GetUseGlobalLabel().GetText().GetValue()), "Use global skin");
  EXPECT_TRUE(pane->GetPathEdit().IsEnabled());

  HWND box = pane->GetPathEdit().GetHandle();
  const RECT client = ClientOf(box);
  // The box's right end holds no text.
  const POINT empty{client.right - 4, client.bottom / 2};
  EXPECT_EQ(O::GUI::Testing::PixelOf(box, empty.x, empty.y), GetSysColor(COLOR_WINDOW));
  // The path is black at first. Without this check the grey found later could be the box's normal
  // look.
  EXPECT_TRUE(IsBlackText(Darkest(box, client)));

  ClickOn(*pane->GetUseGlobalCheckBox());
  EXPECT_TRUE(useGlobal.GetValue());
  EXPECT_FALSE(pane->GetPathEdit().IsEnabled());
  EXPECT_FALSE(pane->GetBrowseButton().IsEnabled());
  // Asks the system as well as the widget: the native box itself has to refuse input.
  EXPECT_FALSE(IsWindowEnabled(box));
  EXPECT_EQ(std::string(path.GetValue()), "/no/such/skin.xml");
  // Drawn as disabled: grey text on the dialog's face.
  EXPECT_EQ(O::GUI::Testing::PixelOf(box, empty.x, empty.y), GetSysColor(COLOR_BTNFACE));
  EXPECT_TRUE(IsGreyText(Darkest(box, client))) << Darkest(box, client);

  ClickOn(*pane->GetUseGlobalCheckBox());
  EXPECT_FALSE(useGlobal.GetValue());
  EXPECT_TRUE(pane->GetPathEdit().IsEnabled());
  EXPECT_TRUE(pane->GetBrowseButton().IsEnabled());
  EXPECT_EQ(O::GUI::Testing::PixelOf(box, empty.x, empty.y), GetSysColor(COLOR_WINDOW));
  EXPECT_TRUE(IsBlackText(Darkest(box, client)));

  // A switch already on when the page is built greys at once.
  pane.reset();
  // Set while no pane exists, so nobody hears the change. The new page has to read the value as it
  // is built, not wait for an event.
  useGlobal.SetValue(true);
  Make(true);
  EXPECT_FALSE(pane->GetPathEdit().IsEnabled());
  EXPECT_TRUE(pane->GetUseGlobalCheckBox()->IsChecked());
}

TEST_F(GeneralPaneTest, TypingInThePathBoxWritesThePath)
{
  Make(true);
  TypeInto(pane->GetPathEdit(), "/skins/mine.xml");
  // Equality also shows that the typed text replaced the old path and was not added to it.
  EXPECT_EQ(std::string(path.GetValue()), "/skins/mine.xml");
}

TEST_F(GeneralPaneTest, BrowseOffersOnlyAnExistingPathAndCancellingKeepsIt)
{
  // The files are real ones, since the pane offers a path only if it exists on disk.
  testing_support::TempFolder folder;
  folder.MakeFile("old.xml", "<SKIN/>");
  folder.MakeFile("new.xml", "<SKIN/>");
  const std::string existing = folder.Path() + "/old.xml";
  const std::string chosen = folder.Path() + "/new.xml";
  Make(true);
  // Answers the file dialogs and records each request. With no answer set, the first dialog ends
  // as cancelled.
  CFileDialogs dialogs;

  ClickOn(pane->GetBrowseButton());
  // Stops the test if no dialog came up, since the lines below index the list.
  ASSERT_EQ(dialogs.shown.size(), 1u);
  EXPECT_FALSE(dialogs.shown[0].save);
  EXPECT_EQ(dialogs.shown[0].initialFile, "") << "a missing file is not offered";
  EXPECT_EQ(dialogs.shown[0].filter, "Skin Files (*.xml)|*.xml");
  EXPECT_EQ(dialogs.shown[0].defaultExtension, "xml");
  EXPECT_EQ(std::string(path.GetValue()), "/no/such/skin.xml") << "cancelled";

  path.SetValue(existing.c_str());
  // From here on the dialog is accepted with this file; the path set just before is the one it has
  // to offer at the start.
  dialogs.answer = chosen;
  ClickOn(pane->GetBrowseButton());
  ASSERT_EQ(dialogs.shown.size(), 2u);
  EXPECT_EQ(dialogs.shown[1].initialFile, existing);
  EXPECT_EQ(std::string(path.GetValue()), chosen);
  EXPECT_EQ(WindowText(pane->GetPathEdit().GetHandle()), chosen);
}

TEST_F(GeneralPaneTest, ThePathBoxShowsTheEndOfAPathItTakesGreyedOrNot)
{
  // A path far longer than the box: its caret at the end keeps the file's name in view.
  const std::string deep = "/home/someone/Documents/Morvel Audio/Morvel's Halyard EQ 4/Dual/Skins/Mine/Night Blue/";
  path.SetValue((deep + "first.xml").c_str());
  // Greyed before the page is built: the caret has to reach the end even in a box that cannot take
  // the focus.
  useGlobal.SetValue(true);
  Make(true);
  HWND box = pane->GetPathEdit().GetHandle();
  ASSERT_FALSE(IsWindowEnabled(box));
  // Returns both ends of the selection. Equal ends mean a plain caret, so the comparisons also
  // rule out selected text.
  const auto caret = [&] {
    DWORD start = 0, end = 0;
    SendMessageA(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return std::make_pair(start, end);
  };
  // The caret's position is the number of characters before it, so at the end it equals the text's
  // length.
  const DWORD first = static_cast<DWORD>(deep.size() + std::strlen("first.xml"));
  EXPECT_EQ(caret(), std::make_pair(first, first)) << "when the page is made";
  // The new name is one character longer, 10 against 9, so a caret left where it was would fail
  // the check.
  path.SetValue((deep + "second.xml").c_str());
  PumpMessages();
  const DWORD second = static_cast<DWORD>(deep.size() + std::strlen("second.xml"));
  EXPECT_EQ(caret(), std::make_pair(second, second)) << "when the path changes (Browse...)";
}

TEST_F(GeneralPaneTest, AWindowMadeAgainBuildsThePageAgain)
{
  Make(true);
  pane->DestroyNativeWindow();
  PumpMessages();
  // The page's content is let go with the window, leaving it free to be attached to the next one.
  EXPECT_EQ(pane->GetHost().GetLightWidget()->GetParent(), nullptr);
  ASSERT_TRUE(pane->Create(host.GetWidget()));
  PumpMessages();
  // Clicked both ways, to show that the new check box drives the new path controls and not those
  // of the destroyed window.
  ClickOn(*pane->GetUseGlobalCheckBox());
  EXPECT_FALSE(pane->GetPathEdit().IsEnabled()) << "one binding per control, made again";
  ClickOn(*pane->GetUseGlobalCheckBox());
  EXPECT_TRUE(pane->GetPathEdit().IsEnabled());
}

// ---- MIDI CC pane

class MIDIPaneTest : public CHostWindowTest
{
protected:
  MIDIPaneTest() : CHostWindowTest(720, 540) {}
  void Make(bool output, bool presetForm, IMIDICCSettings& settings)
  {
    pane = std::make_unique<CMIDICCSettingsPane>(message, infos, settings, presetForm ? &useGlobal : nullptr);
    // Comes before Create because it decides which columns are built: only an output pane has the
    // automation column.
    pane->SetOutput(output);
    pane->SetSize(O::Core::C2DSize(685, 510));
    ASSERT_TRUE(pane->Create(host.GetWidget()));
    PumpMessages();
  }
  void Make(bool output, bool presetForm = false)
  {
    // The cast gives both branches one type, the common interface; the two settings classes alone
    // have none for the conditional.
    Make(output, presetForm, output ? static_cast<IMIDICCSettings&>(outputs) : inputs);
  }
  // Plays an incoming controller message: both values are set and the pumping lets a learning row
  // take them over.
  void Receive(int channel, int number)
  {
    message.SetNumber(number);
    message.SetChannel(channel);
    PumpMessages();
  }
  // Shows the row (scrolled into view) and clicks the control.
  void Press(O::GUI::IWidget& control)
  {
    ScrollTo(control);
    ClickOn(control);
  }
  void ScrollTo(O::GUI::IWidget& control)
  {
    // The local rectangle hides the member of the same name, which is why the pane is reached
    // through this.
    const RECT pane = ScreenRectOf(this->pane->GetHandle());
    const RECT rect = ScreenRectOf(control.GetHandle());
    // The lowest 20 pixels count as hidden, which leaves room for the horizontal bar. The distance
    // is turned into steps of 20 with two to spare: a control ending 100 pixels below the pane
    // scrolls by 100 / 20 + 2 = 7. It scrolls down only.
    if (rect.bottom > pane.bottom - 20)
      this->pane->ScrollVertically((rect.bottom - pane.bottom) / 20 + 2);
    PumpMessages();
  }
  void ChooseEntry(O::DataModel::GUIWidgets::CGUISysParamDropDownList& list, int entry)
  {
    // Calls the list's handler directly and does not open the list, so it tests what a choice
    // does. The entry is a zero-based index in the pane's own order of curves.
    list.GetEventsHandler()->OnSelectionAccepted();
    list.GetEventsHandler()->OnSelectionChanged(entry);
    PumpMessages();
  }

  CInfos infos = ThreeParams();
  CInputMIDICCSettings inputs{3};
  COutputMIDICCSettings outputs{3};
  CMIDICCMessage message;
  O::Core::TValue<bool> useGlobal{false};
  std::unique_ptr<CMIDICCSettingsPane> pane;
};

TEST_F(MIDIPaneTest, OutputAndInputPanesDifferInTheAutomationColumnAndTheChannelRange)
{
  // Inputs accept channels 0 to 16 and outputs 1 to 16, so a typed "0" stays 0 in one pane and
  // becomes 1 in the other, while "17" is cut to 16.
  const struct
  {
    bool output;
    bool automation;
    char const* typedChannel;
    int channel;
  } cases[] = {{false, false, "0", 0}, {true, true, "0", 1}, {false, false, "17", 16}, {true, true, "5", 5}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.output ? "output" : "input");
    IMIDICCSettings& settings = c.output ? static_cast<IMIDICCSettings&>(outputs) : inputs;
    // None of the cases expects 8, so a typed channel that was not written cannot pass.
    settings.GetAt(0)->SetChannel(8);
    Make(c.output);
    ASSERT_EQ(pane->GetRowCount(), 3);
    EXPECT_EQ(pane->GetRow(0).automation != nullptr, c.automation);
    EXPECT_EQ(pane->GetAllRow().automation != nullptr, c.automation);
    EXPECT_TRUE(pane->HasVerticalScrollBar());
    EXPECT_TRUE(pane->HasHorizontalScrollBar());
    TypeInto(*pane->GetRow(0).channel, c.typedChannel);
    EXPECT_EQ(settings.GetAt(0)->GetChannel(), c.channel) << c.typedChannel;
    // The pane goes before the next case builds its own in the same host.
    pane.reset();
  }
}

TEST_F(MIDIPaneTest, EachRowEditsItsOwnSetting)
{
  Make(true);
  ClickOn(*pane->GetRow(1).midi);
  EXPECT_TRUE(outputs.GetAt(1)->IsMIDIEnabled());
  // The neighbouring row is checked too, since a row bound to the wrong entry would otherwise go
  // unseen.
  EXPECT_FALSE(outputs.GetAt(0)->IsMIDIEnabled());
  ClickOn(*pane->GetRow(1).automation);
  EXPECT_TRUE(outputs.GetAt(1)->IsAutomationEnabled());
  TypeInto(*pane->GetRow(1).number, "74");
  EXPECT_EQ(outputs.GetAt(1)->GetNumber(), 74);
  TypeInto(*pane->GetRow(1).number, "300");
  EXPECT_EQ(outputs.GetAt(1)->GetNumber(), 127) << "clamped";
  // A new setting's curve is index 6, so reading 0 afterwards proves that the choice was stored.
  ChooseEntry(*pane->GetRow(2).curve, 0);
  EXPECT_EQ(outputs.GetAt(2)->GetCurve(), 0) << "the first output entry stores index 0";
  EXPECT_EQ(pane->GetRow(2).curve->GetItemCount(), 13);
  // A change of the setting elsewhere shows in the row.
  outputs.GetAt(0)->SetNumber(12);
  EXPECT_EQ(WindowText(pane->GetRow(0).number->GetHandle()), "12");
}

TEST_F(MIDIPaneTest, TheResponseListsNameTheCurvesInThePanesOrder)
{
  for (bool output : {false, true}) {
    Make(output);
    auto& list = *pane->GetRow(0).curve;
    // CB_GETLBTEXT takes no buffer size, so the array has to be longer than the longest entry.
    char text[32] = {};
    SendMessageA(list.GetHandle(), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::string(text), output ? "Slow 5" : "Fast 5");
    // Linear is entry 6, the middle of 13, in both panes, though the lists begin with different
    // curves. An index therefore names a curve only together with the pane's direction.
    SendMessageA(list.GetHandle(), CB_GETLBTEXT, 6, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::string(text), "Linear");
    EXPECT_EQ(list.GetSelectedItem(), 6) << "a new setting's linear curve";
    pane.reset();
  }
}

TEST_F(MIDIPaneTest, OneLearnAtATimeAndOnlyTheLearningRowFollowsMessages)
{
  Make(false);
  // Arrives before any row is learning; the press below has to pick it up without waiting for
  // another message.
  Receive(4, 20);
  Press(*pane->GetRow(0).learn);
  EXPECT_TRUE(pane->GetRow(0).learn->IsChecked());
  EXPECT_EQ(inputs.GetAt(0)->GetChannel(), 4) << "the message received before the press, at once";
  EXPECT_EQ(inputs.GetAt(0)->GetNumber(), 20);

  Press(*pane->GetRow(1).learn);
  EXPECT_FALSE(pane->GetRow(0).learn->IsChecked()) << "row 1 released";
  EXPECT_TRUE(pane->GetRow(1).learn->IsChecked());
  // Differs from 4 and 20 in both values, so it shows at once which row follows and which does
  // not.
  Receive(9, 33);
  EXPECT_EQ(inputs.GetAt(1)->GetChannel(), 9);
  EXPECT_EQ(inputs.GetAt(1)->GetNumber(), 33);
  EXPECT_EQ(inputs.GetAt(0)->GetChannel(), 4) << "a released row no longer follows";
  EXPECT_EQ(inputs.GetAt(0)->GetNumber(), 20);
  EXPECT_EQ(WindowText(pane->GetRow(1).number->GetHandle()), "33");

  // A second press on the same button ends learning without starting it in another row.
  Press(*pane->GetRow(1).learn);
  EXPECT_FALSE(pane->GetRow(1).learn->IsChecked());
  Receive(2, 1);
  EXPECT_EQ(inputs.GetAt(1)->GetNumber(), 33) << "released: learning stops";
  EXPECT_EQ(std::string(WindowText(pane->GetRow(1).learn->GetHandle())), "Learn");
  // Learn is a check box drawn as a push button, which is why it has a checked state and stays
  // down while learning.
  EXPECT_TRUE(GetWindowLongA(pane->GetRow(1).learn->GetHandle(), GWL_STYLE) & BS_PUSHLIKE);
}

TEST_F(MIDIPaneTest, AllParametersWritesAColumnWhenChangedAndNothingWhenBuilt)
{
  // Values other than the defaults: if building the page wrote the "All Parameters" row into the
  // settings, they would be lost.
  inputs.GetAt(0)->SetChannel(7);
  inputs.GetAt(1)->SetCurve(2);
  Make(false);
  EXPECT_EQ(inputs.GetAt(0)->GetChannel(), 7) << "building writes nothing";
  EXPECT_EQ(inputs.GetAt(1)->GetCurve(), 2);

  // One entry in the row at the top has to reach all three settings.
  TypeInto(*pane->GetAllRow().channel, "3");
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(inputs.GetAt(i)->GetChannel(), 3) << i;
  ChooseEntry(*pane->GetAllRow().curve, 7);  // "Slow" in the input pane
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(inputs.GetAt(i)->GetCurve(), 7) << i;
  ClickOn(*pane->GetAllRow().midi);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(inputs.GetAt(i)->IsMIDIEnabled()) << i;
  EXPECT_EQ(inputs.GetAt(0)->GetNumber(), 0) << "no column drives the controller number";
  pane.reset();

  Make(true);
  char text[32] = {};
  SendMessageA(pane->GetAllRow().curve->GetHandle(), CB_GETLBTEXT, 5, reinterpret_cast<LPARAM>(text));
  // Slow is entry 5 here but 7 in the input pane, one step from Linear on the other side. The test
  // stops if the index does not name the same curve.
  ASSERT_EQ(std::string(text), "Slow");
  ChooseEntry(*pane->GetAllRow().curve, 5);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(outputs.GetAt(i)->GetCurve(), 5) << i;
  // Tested in the output pane because the input pane has no automation column.
  ClickOn(*pane->GetAllRow().automation);
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(outputs.GetAt(i)->IsAutomationEnabled()) << i;
}

TEST_F(MIDIPaneTest, UseGlobalSettingGreysEveryControlButTheNames)
{
  // Output and preset form together, since this page has both the automation column and the
  // switch.
  Make(true, true);
  ASSERT_NE(pane->GetUseGlobalCheckBox(), nullptr);
  ClickOn(*pane->GetUseGlobalCheckBox());
  EXPECT_TRUE(useGlobal.GetValue());
  int disabled = 0;
  for (O::GUI::IWidget* control : pane->GetNativeControls()) {
    // The switch has to stay enabled, or the user could not turn it off again; it is left out of
    // the count.
    if (control == pane->GetUseGlobalCheckBox())
      continue;
    EXPECT_FALSE(control->IsEnabled());
    ++disabled;
  }
  // 2 check boxes, 1 edit box and the list per "All Parameters " row (3 + automation) and per
  // row 2 check boxes, 2 edit boxes, Learn and the list.
  EXPECT_EQ(disabled, 4 + 3 * 6);
  for (O::GUI::ILightWidget* text : pane->GetLightControls())
    EXPECT_FALSE(text->IsEnabled());
  // Two for each of the three rows, Min and Max.
  EXPECT_EQ(pane->GetLightControls().size(), 6u);
  // And drawn so: the Min and Max texts and the edit boxes in grey, the check boxes grey inside.
  const auto textOf = [&](O::GUI::ILightWidget& text) {
    // A light widget has no window of its own: its place is found on screen, turned into the host
    // window's coordinates and read from that window's pixels.
    const O::Core::C2DPoint at = O::GUI::LightWidgetScreenPosition(text);
    POINT corner{at.x, at.y};
    ScreenToClient(pane->GetHost().GetHandle(), &corner);
    const O::Core::C2DSize size = text.GetSize();
    return Darkest(pane->GetHost().GetHandle(),
                   RECT{corner.x, corner.y, corner.x + size.width, corner.y + size.height});
  };
  const auto lookOf = [&](bool greyed) {
    // The texts that the pane shows whole (the Max column reaches past its right edge).
    RECT shown = ClientOf(pane->GetHandle());
    // Brings the pane's visible area into screen coordinates, the ones in which the texts'
    // positions are given.
    MapWindowPoints(pane->GetHandle(), nullptr, reinterpret_cast<POINT*>(&shown), 2);
    int looked = 0;
    for (O::GUI::ILightWidget* text : pane->GetLightControls()) {
      const O::Core::C2DPoint at = O::GUI::LightWidgetScreenPosition(*text);
      // A text that is cut off has pixels which were not drawn, so its darkest value would say
      // nothing.
      if (at.x + text->GetSize().width > shown.right || at.y + text->GetSize().height > shown.bottom)
        continue;
      ++looked;
      EXPECT_TRUE(greyed ? IsGreyText(textOf(*text)) : IsBlackText(textOf(*text))) << textOf(*text);
    }
    // Skipping must not empty the check: of the six texts at least three have to be seen.
    EXPECT_GE(looked, 3);
    for (O::GUI::IWidget* control : pane->GetNativeControls()) {
      if (control == pane->GetUseGlobalCheckBox())
        continue;
      HWND window = control->GetHandle();
      char name[32] = {};
      // The native class tells the kinds apart. Drop-down lists and the Learn buttons match
      // neither branch, so their looks are not checked.
      GetClassNameA(window, name, sizeof name);
      const RECT client = ClientOf(window);
      if (std::string(name) == "Edit") {
        EXPECT_TRUE(greyed ? IsGreyText(Darkest(window, client)) : IsBlackText(Darkest(window, client))) << "edit box";
      } else if (std::string(name) == "Button" && !(GetWindowLongA(window, GWL_STYLE) & BS_PUSHLIKE)) {
        // One pixel in from the left at half height lies inside the check box's square, whose fill
        // changes with the state.
        EXPECT_EQ(O::GUI::Testing::PixelOf(window, 1, client.bottom / 2),
                  GetSysColor(greyed ? COLOR_BTNFACE : COLOR_WINDOW))
            << "check box";
      }
    }
  };
  ScrollTo(*pane->GetNativeControls().front());
  lookOf(true);

  ClickOn(*pane->GetUseGlobalCheckBox());
  for (O::GUI::IWidget* control : pane->GetNativeControls())
    EXPECT_TRUE(control->IsEnabled());
  // The same checks with the opposite result, so the grey seen before came from the switch and not
  // from the way the page is drawn.
  lookOf(false);

  // The global form has no switch and greys nothing.
  pane.reset();
  Make(true, false);
  EXPECT_EQ(pane->GetUseGlobalCheckBox(), nullptr);
}

TEST_F(MIDIPaneTest, MinAndMaxShowTheValueWithItsUnitAndDragOverAHundredPixels)
{
  // Set before the pane is built, so the texts have to come from the settings and not from the
  // parameters' limits.
  inputs.GetAt(0)->SetMin(-6.0);
  inputs.GetAt(0)->SetMax(6.0);
  inputs.GetAt(2)->SetMin(0.5);
  inputs.GetAt(2)->SetMax(2.0);
  Make(false);
  auto& gainMin = *pane->GetRow(0).min;
  EXPECT_EQ(std::string(gainMin.GetTextViewer().GetValue()), "-6.00 dB");
  EXPECT_EQ(std::string(pane->GetRow(2).max->GetTextViewer().GetValue()), "2.00") << "no unit: the bare value text";
  EXPECT_EQ(gainMin.GetSize().width, 70);

  // A drag of 50 pixels up moves half of the 100-pixel range: 24 dB of the 48.
  const O::Core::C2DPoint centre = ScreenCentre(gainMin);
  // The pointer is brought over the text before the button goes down, so that the drag starts
  // there.
  PlatformMouseMove(centre.x, centre.y);
  PlatformMouseButton(PlatformLeftButton, true, centre.x, centre.y);
  PumpMessages();
  // The way is covered in five moves of 10 pixels, each handled by itself, so an error in one step
  // would add up in the result.
  for (int step = 1; step <= 5; ++step) {
    PlatformMouseMove(centre.x, centre.y - 10 * step);
    PumpMessages();
  }
  // Released where the last move ended, so letting go adds no further change.
  PlatformMouseButton(PlatformLeftButton, false, centre.x, centre.y - 50);
  PumpMessages();
  // From -6, half of 48 is added: -6 + 24 = 18. That is above the Max of 6, so a drag of Min is
  // not held below Max.
  EXPECT_NEAR(inputs.GetAt(0)->GetMin(), 18.0, 1e-9);
}

TEST_F(MIDIPaneTest, ListsOfDifferentLengthsShowTheShorter)
{
  // These lists belong to the test and end before the fixture's pane would, hence the reset at the
  // end of the test.
  COutputMIDICCSettings two(2);
  COutputMIDICCSettings five(5);
  Make(true, false, two);
  EXPECT_EQ(pane->GetRowCount(), 2);
  pane.reset();
  five.GetAt(4)->SetChannel(9);
  Make(true, false, five);
  // Three infos against five settings give three rows, so entries 3 and 4 have none.
  EXPECT_EQ(pane->GetRowCount(), 3);
  TypeInto(*pane->GetAllRow().channel, "2");
  EXPECT_EQ(five.GetAt(2)->GetChannel(), 2);
  EXPECT_EQ(five.GetAt(4)->GetChannel(), 9) << "an entry without a row is not changed";
  pane.reset();
}

TEST_F(MIDIPaneTest, AWindowMadeAgainBuildsTheTableAgainWithLearningOff)
{
  Make(false);
  Press(*pane->GetRow(0).learn);
  // Done while row 0 is still learning, so that the window goes with a listener in place.
  pane->DestroyNativeWindow();
  PumpMessages();
  // The rows go with the window; a row or control fetched earlier must not be used after this.
  EXPECT_EQ(pane->GetRowCount(), 0);
  Receive(5, 50);
  EXPECT_NE(inputs.GetAt(0)->GetNumber(), 50) << "learning ended with the window";
  ASSERT_TRUE(pane->Create(host.GetWidget()));
  PumpMessages();
  ASSERT_EQ(pane->GetRowCount(), 3);
  EXPECT_FALSE(pane->GetRow(0).learn->IsChecked());
  // Sent again after the rebuild: a learning state carried over from the first window would write
  // 60 into the setting.
  Receive(6, 60);
  EXPECT_NE(inputs.GetAt(0)->GetNumber(), 60);
}

}  // namespace

namespace {

TEST_F(MIDIPaneTest, TheTableKeepsItsColumnsAligned)
{
  // Preset form and output, so that the switch and every column compared below exist.
  Make(true, true);
  auto left = [](O::GUI::IWidget* widget) { return ScreenRectOf(widget->GetHandle()).left; };
  auto top = [](O::GUI::IWidget* widget) { return ScreenRectOf(widget->GetHandle()).top; };
  const auto& first = pane->GetRow(0);
  const auto& second = pane->GetRow(1);
  const auto& all = pane->GetAllRow();
  // What is streamed into an expectation is evaluated only when it fails, so a picture is saved
  // only then.
  auto picture = [&] { return SavePicture(pane->GetHandle(), "midi-pane"); };
  // Rows are laid out in one table, so the same column has to start at the same x in each row and
  // in the row at the top.
  EXPECT_EQ(left(first.channel), left(second.channel)) << picture();
  EXPECT_EQ(left(first.channel), left(all.channel)) << picture();
  EXPECT_EQ(left(first.curve), left(all.curve)) << picture();
  EXPECT_LT(left(first.automation), left(first.midi));
  EXPECT_LT(left(first.midi), left(first.channel));
  EXPECT_LT(left(first.channel), left(first.number));
  EXPECT_LT(left(first.number), left(first.learn));
  EXPECT_LT(left(first.learn), left(first.curve));
  // The top row comes first, then the parameters in their order.
  EXPECT_LT(top(all.curve), top(first.curve));
  EXPECT_LT(top(first.learn), top(second.learn));
  EXPECT_LT(top(pane->GetUseGlobalCheckBox()), top(all.midi));
  EXPECT_EQ(ScreenRectOf(first.learn->GetHandle()).right - left(first.learn), 60);
}

}  // namespace
