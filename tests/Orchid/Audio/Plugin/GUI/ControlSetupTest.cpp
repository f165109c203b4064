// A parameter's context menu and its control setup window: the items and their check marks per
// direction, MIDI learn from the menu and from the window's "Learn", the window's columns and
// texts, closing and reopening it, and the skin lock held only while a control writes.
#include "MenuRecorder.h"
#include "SettingsTestSupport.h"

#include "Orchid/Audio/Plugin/GUI/GUIControlSetupDialog.h"
#include "Orchid/Audio/Plugin/GUI/MIDIAutomSetupCommand.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamTextControl.h"
#include "Orchid/DataModel/GUIWidgets/GUISysParamControls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace settings_test;
using editor_test::CMenuRecorder;
using Lines = std::vector<std::string>;
using O::Audio::Plugin::CGUIControlSetupDialog;
using O::Audio::Plugin::CInputMIDICCSetting;
using O::Audio::Plugin::CMIDIAutomSetupCommand;
using O::Audio::Plugin::CMIDICCMessage;
using O::Audio::Plugin::CMIDICCSetting;
using O::GUI::Testing::CHostWindowTest;

// Counts how deep it is held and how often it was taken.
class CCountingLock : public O::System::ILock
{
public:
  // The two counters answer different questions: depth is 0 whenever each Lock has had its Unlock,
  // while taken just grows, so a test can tell a lock that is free again from one that was not
  // used.
  void Lock() override
  {
    ++depth;
    ++taken;
  }
  void Unlock() override { --depth; }
  int depth = 0;
  int taken = 0;
};

// Stands in for a listener: it does nothing but count its calls, so a test compares counts before
// and after a change.
struct CCount : O::Core::ICommand
{
  void Execute() override { ++count; }
  int count = 0;
};

class ControlSetupTest : public CHostWindowTest
{
protected:
  ControlSetupTest() : CHostWindowTest(400, 300) {}
  // The command goes before any member does. Left to the members' own order, menus, declared last,
  // would be destroyed while the command still existed.
  ~ControlSetupTest() override { command.reset(); }
  // Builds a command for one direction, output or input. The old command is dropped before its
  // setting is replaced; the other way round, the setting it was built on would be destroyed while
  // it still existed.
  void Make(bool output)
  {
    command.reset();
    setting = output ? std::make_unique<CMIDICCSetting>() : std::make_unique<CInputMIDICCSetting>();
    // This range is what the window test reads back as "-24.00 dB", and -24 is the start that the
    // drag test must move away from.
    setting->SetMin(-24.0);
    setting->SetMax(24.0);
    command = std::make_unique<CMIDIAutomSetupCommand>(host.GetWidget(), *setting, message, *infos.GetAt(0), &lock,
                                                       &listenerA, &listenerB, &useGlobal, output);
  }
  // Opens the menu once, picks the given item and runs the messages that follow, then returns the
  // lines of the last menu shown. With no choice it serves to read the items; a test that wants
  // the check marks after a pick calls it a second time. back() needs a recorded menu, so Execute
  // must have shown one.
  Lines Menu(Lines const& choice = {})
  {
    menus.choices = {choice};
    command->Execute();
    PumpMessages();
    return menus.shown.back().lines;
  }
  // Goes through the menu item, so each call also has that item's side effects, such as useGlobal
  // turning false. Tests use the reference only until the next Make or command.reset().
  CGUIControlSetupDialog& OpenDialog()
  {
    Menu({"Settings..."});
    EXPECT_NE(command->GetDialog(), nullptr);
    return *command->GetDialog();
  }
  // Plays an incoming controller message by writing to the message object the command was given,
  // so no MIDI device is needed. Tests look at the setting after both values are in.
  void Receive(int channel, int number)
  {
    message.SetNumber(number);
    message.SetChannel(channel);
  }

  // Parameter 0 is the one the command is made for; its name gives the "Gain" in the window's
  // title.
  CInfos infos = ThreeParams();
  CMIDICCMessage message;
  CCountingLock lock;
  CCount listenerA;
  CCount listenerB;
  // Starts true for each test, so a false value later shows that a menu choice switched the preset
  // to its own settings.
  O::Core::TValue<bool> useGlobal{true};
  // Declared before the command, and so destroyed after it, as the command is built on a reference
  // to it.
  std::unique_ptr<CMIDICCSetting> setting;
  std::unique_ptr<CMIDIAutomSetupCommand> command;
  CMenuRecorder menus;
};

// The input case has automation on to show that the two marks are independent: the check follows
// the setting's flag, the grey follows the direction.
TEST_F(ControlSetupTest, TheMenuGreysAutomationForInputsAndChecksWhatIsOn)
{
  const struct
  {
    char const* what;
    bool output;
    bool automation;
    Lines lines;
  } cases[] = {
      {"input", false, true, {"MIDI Learn", "MIDI Unlearn", "Enable Automation [checked] [greyed]", "Settings..."}},
      {"output, automation off", true, false, {"MIDI Learn", "MIDI Unlearn", "Enable Automation", "Settings..."}},
      {"output, automation on",
       true,
       true,
       {"MIDI Learn", "MIDI Unlearn", "Enable Automation [checked]", "Settings..."}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    Make(c.output);
    setting->SetAutomationEnabled(c.automation);
    EXPECT_EQ(Menu(), c.lines);
    EXPECT_EQ(menus.shown.back().owner, host.GetHandle());
    EXPECT_EQ(lock.depth, 0);
    EXPECT_GT(lock.taken, 0) << "the menu is shown under the skin lock";
  }
}

TEST_F(ControlSetupTest, MIDILearnTakesTheNextMessageAndStopsWhenChosenAgain)
{
  Make(true);
  Menu({"MIDI Learn"});
  EXPECT_TRUE(command->IsLearning());
  EXPECT_TRUE(setting->IsMIDIEnabled());
  EXPECT_FALSE(useGlobal.GetValue()) << "the preset's own settings from now on";
  // Reading the menu without a choice must not end the learning: the message received next is
  // still taken.
  EXPECT_EQ(Menu()[0], "MIDI Learn [checked]");
  Receive(5, 20);
  EXPECT_EQ(setting->GetChannel(), 5);
  EXPECT_EQ(setting->GetNumber(), 20);

  Menu({"MIDI Learn"});
  EXPECT_FALSE(command->IsLearning());
  EXPECT_EQ(Menu()[0], "MIDI Learn");
  // Both numbers differ from the 5 and 20 learned before, so a learner still running would show in
  // either check.
  Receive(9, 30);
  EXPECT_EQ(setting->GetChannel(), 5) << "learning stopped";
  EXPECT_EQ(setting->GetNumber(), 20);
  EXPECT_TRUE(setting->IsMIDIEnabled());

  // Learning is started once more so that Unlearn has two things to undo, the running learner and
  // the enabled flag.
  Menu({"MIDI Learn"});
  Menu({"MIDI Unlearn"});
  EXPECT_FALSE(command->IsLearning());
  EXPECT_FALSE(setting->IsMIDIEnabled());
  EXPECT_GT(listenerA.count, 0) << "the skin hears of the setting's changes";
  EXPECT_EQ(listenerA.count, listenerB.count);
}

// The first choice turns the flag on and the second turns it off, so the item is a toggle that
// starts from off; useGlobal goes false as it does for MIDI Learn.
TEST_F(ControlSetupTest, EnableAutomationInvertsTheFlagOfAnOutput)
{
  Make(true);
  Menu({"Enable Automation"});
  EXPECT_TRUE(setting->IsAutomationEnabled());
  EXPECT_FALSE(useGlobal.GetValue());
  Menu({"Enable Automation"});
  EXPECT_FALSE(setting->IsAutomationEnabled());
}

TEST_F(ControlSetupTest, SettingsOpensOneWindowAtTheCursorAndReusesIt)
{
  Make(false);
  // The window's top left corner is expected exactly here, so the point must leave room for the
  // whole window on the screen.
  SetCursorPos(220, 160);
  CGUIControlSetupDialog& dialog = OpenDialog();
  EXPECT_TRUE(dialog.HasNativeWindow());
  EXPECT_FALSE(useGlobal.GetValue());
  RECT rect = ScreenRectOf(dialog.GetHandle());
  EXPECT_EQ(rect.left, 220);
  EXPECT_EQ(rect.top, 160);
  EXPECT_EQ(WindowText(dialog.GetHandle()), "\"Gain\" - MIDI & Automation Settings");
  EXPECT_EQ(GetWindowLongA(dialog.GetHandle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
  Menu({"Settings..."});
  EXPECT_EQ(command->GetDialog(), &dialog) << "no second window";
  // Destroys just the native window. The dialog object stays with the command, which is why the
  // reference is still good and the next "Settings..." gives the same address.
  dialog.DestroyNativeWindow();
  Menu({"Settings..."});
  EXPECT_EQ(command->GetDialog(), &dialog);
  EXPECT_TRUE(dialog.HasNativeWindow()) << "opened again";
}

// Escape closes the window as its close box does, from the window or from one of its boxes.
TEST_F(ControlSetupTest, EscapeClosesTheWindow)
{
  Make(false);
  const struct
  {
    const char* what;
    bool inTheChannelBox;
  } cases[] = {{"the window has the keyboard", false}, {"the channel box has it", true}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    // The second pass opens the window that Escape closed in the first, as the command is the same
    // one.
    CGUIControlSetupDialog& dialog = OpenDialog();
    ASSERT_TRUE(dialog.HasNativeWindow());
    // Keys go to the window with the focus. In the second case that is a child box, so the dialog
    // has to get Escape although the key was not sent to it.
    SetFocus(c.inTheChannelBox ? dialog.GetControls().channel->GetHandle() : dialog.GetHandle());
    PlatformKeyPress(VK_ESCAPE);
    PumpMessages();
    EXPECT_FALSE(dialog.HasNativeWindow());
  }
}

TEST_F(ControlSetupTest, TheWindowOpensAtTheCursorOnTheScreenThatHoldsTheEditor)
{
  // Two screens side by side, a panel along the bottom of each.
  const RECT screens[] = {{0, 0, 1280, 1024}, {1280, 0, 2560, 1024}};
  // Each work area ends 30 pixels above its screen's bottom, 994 against 1024, so a window fitted
  // to the screen instead of the work area fails the bottom check.
  const RECT work[] = {{0, 0, 1280, 994}, {1280, 0, 2560, 994}};
  PlatformSetMonitors(screens, work, 2);
  Make(false);
  // The last case shows that the editor picks the screen, not the pointer: with the pointer at x
  // 1270 and the editor at 1300, the window must lie in the second area, so its left edge moves to
  // 1280 or beyond. In the second case the pointer's y of 1000 is below the area's end at 994, so
  // the top cannot stay at the pointer and the bottom must sit at 994.
  const struct
  {
    char const* what;
    POINT editor;  // the host window's corner
    POINT cursor;
    RECT area;  // the work area the window must lie in
  } cases[] = {
      {"near the right edge of the only screen it is on", {600, 300}, {964, 500}, work[0]},
      {"near the bottom", {100, 600}, {300, 1000}, work[0]},
      {"on the second screen, at its corner", {1800, 300}, {2550, 1020}, work[1]},
      {"the pointer on the first screen, the editor on the second", {1300, 300}, {1270, 400}, work[1]},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    SetWindowPos(host.GetHandle(), nullptr, c.editor.x, c.editor.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SetCursorPos(c.cursor.x, c.cursor.y);
    CGUIControlSetupDialog& dialog = OpenDialog();
    const RECT rect = ScreenRectOf(dialog.GetHandle());
    EXPECT_GE(rect.left, c.area.left);
    EXPECT_GE(rect.top, c.area.top);
    EXPECT_LE(rect.right, c.area.right);
    EXPECT_LE(rect.bottom, c.area.bottom);
    // As near the pointer as the screen allows.
    EXPECT_TRUE(rect.left == c.cursor.x || rect.right == c.area.right || rect.left == c.area.left) << rect.left;
    EXPECT_TRUE(rect.top == c.cursor.y || rect.bottom == c.area.bottom) << rect.top;
    // Closed after each case so that the next OpenDialog has to place the window anew.
    dialog.DestroyNativeWindow();
  }
  // The two screens are set outside the fixture, so they are taken away here for the tests that
  // follow.
  PlatformSetMonitors(nullptr, nullptr, 0);
}

TEST_F(ControlSetupTest, TheWindowShowsTheColumnsOfItsDirection)
{
  // Headings come as two lines per column: 12 texts for the six input columns, 14 for outputs,
  // which have the "Enable", "Autom." column in front.
  const struct
  {
    bool output;
    Lines headings;
    double firstChannel;
    std::string firstCurve;
  } cases[] = {
      {false,
       {"Enable", "MIDI", "Channel", "(0-16)", "CC", "(0-127)", "Control", "Response", "Control", "Min", "Control",
        "Max"},
       0.0,
       "Fast 5"},
      {true,
       {"Enable", "Autom.", "Enable", "MIDI", "Channel", "(1-16)", "CC", "(0-127)", "Control", "Response", "Control",
        "Min", "Control", "Max"},
       1.0,
       "Slow 5"},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.output ? "output" : "input");
    Make(c.output);
    CGUIControlSetupDialog& dialog = OpenDialog();
    Lines headings(dialog.GetHeadings().begin(), dialog.GetHeadings().end());
    EXPECT_EQ(headings, c.headings);
    auto const& controls = dialog.GetControls();
    EXPECT_EQ(controls.automation != nullptr, c.output);
    ASSERT_NE(controls.channel, nullptr);
    // Starts from 5 so that typing 0 must change the setting in both directions, to 0 for an input
    // and to 1 for an output.
    setting->SetChannel(5);
    TypeInto(*controls.channel, "0");
    EXPECT_EQ(setting->GetChannel(), c.firstChannel) << "0 (any channel) for inputs, clamped to 1 for outputs";
    ASSERT_NE(controls.curve, nullptr);
    EXPECT_EQ(controls.curve->GetItemCount(), 13);
    char text[32] = {};
    SendMessageA(controls.curve->GetHandle(), CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(text));
    EXPECT_EQ(std::string(text), c.firstCurve);
    EXPECT_EQ(WindowText(controls.learn->GetHandle()), "Learn");
    EXPECT_EQ(controls.learn->GetSize().width, 60);
    EXPECT_EQ(controls.min->GetSize().width, 70);
    EXPECT_EQ(std::string(controls.min->GetTextViewer().GetValue()), "-24.00 dB");
    // The first entry of the list stores curve 0 in both directions.
    controls.curve->GetEventsHandler()->OnSelectionAccepted();
    controls.curve->GetEventsHandler()->OnSelectionChanged(0);
    PumpMessages();
    EXPECT_EQ(setting->GetCurve(), 0);
    // Every control lies inside the window's client area.
    RECT client = ScreenRectOf(dialog.GetHandle());
    RECT box = ScreenRectOf(controls.curve->GetHandle());
    // The picture is saved just when this check fails, as the streamed message is not evaluated
    // otherwise.
    EXPECT_LE(box.right, client.right) << SavePicture(dialog.GetHandle(), "control-setup.png");
    EXPECT_LE(box.bottom, client.bottom);
  }
}

TEST_F(ControlSetupTest, TheWindowsLearnFollowsMessagesUntilReleasedOrClosed)
{
  Make(false);
  CGUIControlSetupDialog& dialog = OpenDialog();
  ClickOn(*dialog.GetControls().learn);
  EXPECT_TRUE(dialog.IsLearning());
  Receive(3, 64);
  EXPECT_EQ(setting->GetChannel(), 3);
  EXPECT_EQ(setting->GetNumber(), 64);
  EXPECT_EQ(WindowText(dialog.GetControls().number->GetHandle()), "64") << "the box follows the setting";
  ClickOn(*dialog.GetControls().learn);
  EXPECT_FALSE(dialog.IsLearning());
  Receive(4, 65);
  EXPECT_EQ(setting->GetNumber(), 64);

  // Learning is on again here, so that closing the window is what ends it rather than the button.
  ClickOn(*dialog.GetControls().learn);
  ASSERT_TRUE(dialog.IsLearning());
  // The controls go with the native window and their pointers turn null, so they are fetched
  // through GetControls again after the reopening.
  dialog.DestroyNativeWindow();
  EXPECT_FALSE(dialog.IsLearning()) << "closing stops learning";
  EXPECT_EQ(dialog.GetControls().learn, nullptr);
  Menu({"Settings..."});
  ASSERT_NE(dialog.GetControls().learn, nullptr) << "the controls are built again";
  EXPECT_FALSE(dialog.IsLearning());
  EXPECT_EQ(SendMessageA(dialog.GetControls().learn->GetHandle(), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(ControlSetupTest, AWindowClosedInTheMiddleOfADragLeavesTheSkinLockFree)
{
  Make(false);
  CGUIControlSetupDialog& dialog = OpenDialog();
  // Opening the menu has taken the lock already; counting from 0 again leaves just what the drag
  // does.
  lock.taken = 0;
  auto& min = *dialog.GetControls().min;
  // Kept as a point because the release at the end comes after the control is gone.
  const O::Core::C2DPoint centre = ScreenCentre(min);
  PlatformMouseMove(centre.x, centre.y);
  PlatformMouseButton(PlatformLeftButton, true, centre.x, centre.y);
  PumpMessages();
  for (int step = 1; step <= 3; ++step) {
    // Moves up 10 pixels a step, to 30 above the centre. Dragging up raises the value, so the
    // minimum ends above -24.
    PlatformMouseMove(centre.x, centre.y - 10 * step);
    PumpMessages();
    EXPECT_EQ(lock.depth, 0) << "held only while a write stores its value";
  }
  EXPECT_GT(lock.taken, 0) << "the drag wrote the setting under the lock";
  EXPECT_GT(setting->GetMin(), -24.0);
  // The button is still down here. Its release arrives after the window has gone, and the depth is
  // checked after the closing, the release and the command's end.
  dialog.DestroyNativeWindow();
  PumpMessages();
  EXPECT_EQ(lock.depth, 0);
  PlatformMouseButton(PlatformLeftButton, false, centre.x, centre.y - 30);
  PumpMessages();
  EXPECT_EQ(lock.depth, 0);
  command.reset();
  EXPECT_EQ(lock.depth, 0);
}

TEST_F(ControlSetupTest, DeletingTheCommandClosesItsWindowAndStopsLearning)
{
  Make(true);
  Menu({"MIDI Learn"});
  CGUIControlSetupDialog& dialog = OpenDialog();
  // The handle is read beforehand, since the dialog must not be asked for it once the command is
  // gone.
  HWND window = dialog.GetHandle();
  command.reset();
  EXPECT_FALSE(IsWindow(window));
  const int channel = setting->GetChannel();
  // Picks a channel other than the current one: 8 if that is 7, else 7. A learner left behind
  // would therefore change the setting visibly.
  Receive(channel == 7 ? 8 : 7, 1);
  EXPECT_EQ(setting->GetChannel(), channel) << "no learner left";
  const int counted = listenerA.count;
  // The fixture owns the setting, so it outlives the command and can still be changed to see
  // whether a listener is called.
  setting->SetNumber(99);
  EXPECT_EQ(listenerA.count, counted) << "the listeners were unsubscribed";
}

}  // namespace
