// Action buttons and the skinned drop-down lists built on them, in a headless window: when the
// action runs, how the enabled state follows the action, the menu of positions with the current
// one checked, and the position the choice writes inside one gesture.
#include "Orchid/DataModel/GUIWidgets/GUIActionButtons.h"
#include "Orchid/DataModel/GUIWidgets/GUIParamDropDownLists.h"
#include "Orchid/DataModel/Objects/ParamKind.h"
#include "ParamWidgetTestSupport.h"
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/ManualClock.h"
#include "win32/Menus.h"

#include <functional>

namespace {

using namespace ParamWidgetsTest;
using namespace Orchid::DataModel::GUIWidgets;
using Orchid::DataModel::Objects::CAction;

constexpr int kSize = 24;

// Counts its runs and remembers whether the button looked pushed when it ran.
class CProbeCommand : public Orchid::Core::ICommand
{
public:
  // Takes the address of the fixture's state pointer rather than its value, because the command is
  // created before any button exists and Make fills the pointer in later.
  explicit CProbeCommand(CPushableWidgetState const* const* state) : m_state(state) {}
  void Execute() override
  {
    ++runs;
    // Null means that no button is being watched, as in the image button test, which never calls
    // Make; the run is still counted.
    if (*m_state != nullptr && (*m_state)->GetValue() == PushableWidget::Pushed)
      ++runsPushed;
  }
  int runs = 0;
  int runsPushed = 0;

private:
  CPushableWidgetState const* const* m_state;
};

class ActionButtonTest : public CHostedWidgetTest
{
public:
  // Puts a new button on the fixture's one action, so it can be called again once adapter.reset()
  // has dropped the previous button. The state pointer is set before hosting, and the mouse is
  // parked elsewhere so that a test starts without hovering.
  CGUIInvisibleActionButton* Make()
  {
    button = new CGUIInvisibleActionButton(&action);
    button->SetSize(C2DSize(kSize, kSize));
    state = &button->GetState();
    Host(button);
    Away();
    return button;
  }
  void Away() { Input().MoveTo(290, 5); }
  C2DPoint Inside() const { return At(12, 12); }
  // On the same row as Inside but at x 60, well past the 24-pixel width.
  C2DPoint Outside() const { return At(60, 12); }

  CPushableWidgetState const* state = nullptr;
  // The order of these members matters: the command needs the address of state, and the action
  // needs the finished command.
  CProbeCommand* probe = new CProbeCommand(&state);
  CAction action{probe, true};
  CGUIInvisibleActionButton* button = nullptr;
};

TEST_F(ActionButtonTest, RunsOnceOnAReleaseOverTheButton)
{
  // Each case gets a fresh button and leaves its number of runs in the probe; checks that depend
  // on a moment in the middle of the input are made inside act.
  const struct
  {
    char const* what;
    std::function<void(ActionButtonTest&)> act;
    int runs;
  } cases[] = {
      {"a click", [](ActionButtonTest& t) { t.Input().Click(t.Inside().x, t.Inside().y); }, 1},
      {"released outside",
       [](ActionButtonTest& t) {
         CInjectedInput input = t.Input();
         input.MoveTo(t.Inside().x, t.Inside().y);
         input.Press(t.Inside().x, t.Inside().y);
         input.MoveTo(t.Outside().x, t.Outside().y);
         EXPECT_NE(t.button->GetState().GetValue(), PushableWidget::Pushed) << "normal after leaving";
         input.Release(t.Outside().x, t.Outside().y);
       },
       0},
      {"out and back in",
       [](ActionButtonTest& t) {
         CInjectedInput input = t.Input();
         input.MoveTo(t.Inside().x, t.Inside().y);
         input.Press(t.Inside().x, t.Inside().y);
         input.MoveTo(t.Outside().x, t.Outside().y);
         input.MoveTo(t.Inside().x, t.Inside().y);
         EXPECT_EQ(t.button->GetState().GetValue(), PushableWidget::Pushed) << "pushed again";
         input.Release(t.Inside().x, t.Inside().y);
       },
       1},
      {"a double click", [](ActionButtonTest& t) { t.Input().DoubleClick(t.Inside().x, t.Inside().y); }, 1},
      {"Return, on its release",
       [](ActionButtonTest& t) {
         t.button->SetFocus(true);
         PlatformKeyDown(VK_RETURN);
         PumpMessages();
         EXPECT_EQ(t.probe->runs, 0) << "not on the press";
         // A second press without a release in between is what a held key sends as it repeats; the
         // total must still be one run.
         PlatformKeyDown(VK_RETURN);
         PumpMessages();
         PlatformKeyUp(VK_RETURN);
         PumpMessages();
       },
       1},
      {"Space never",
       [](ActionButtonTest& t) {
         t.button->SetFocus(true);
         t.Input().PressKey(VK_SPACE);
       },
       0},
      {"the focus goes with Return held",
       [](ActionButtonTest& t) {
         t.button->SetFocus(true);
         PlatformKeyDown(VK_RETURN);
         PumpMessages();
         // Moving the focus to the host window abandons the key press, so the later key-up must
         // not run the action.
         SetFocus(t.HostHandle());
         PumpMessages();
         PlatformKeyUp(VK_RETURN);
         PumpMessages();
       },
       0},
      {"the capture goes while pressed",
       [](ActionButtonTest& t) {
         t.Input().Press(t.Inside().x, t.Inside().y);
         // Takes the mouse capture away between press and release. The release still lands over
         // the button, so the position alone must not be enough to run the action.
         ReleaseCapture();
         PumpMessages();
         t.Input().Release(t.Inside().x, t.Inside().y);
       },
       0},
      {"disabled while held",
       [](ActionButtonTest& t) {
         t.Input().MoveTo(t.Inside().x, t.Inside().y);
         t.Input().Press(t.Inside().x, t.Inside().y);
         // Disabling must cancel the press at once: the look changes before the mouse button is
         // released, and that release runs nothing.
         t.action.SetEnabled(false);
         EXPECT_EQ(t.button->GetState().GetValue(), PushableWidget::Disabled);
         t.Input().Release(t.Inside().x, t.Inside().y);
       },
       0},
  };
  for (auto const& c : cases) {
    // Action and probe are shared by all rounds, so the enabled state and both counters are reset
    // here; a case that disables the action cannot affect the next one.
    action.SetEnabled(true);
    Make();
    probe->runs = probe->runsPushed = 0;
    c.act(*this);
    EXPECT_EQ(probe->runs, c.runs) << c.what;
    EXPECT_EQ(probe->runsPushed, 0) << c.what << ": the look is back to normal when the action runs";
    EXPECT_FALSE(button->GetState().IsPushed()) << c.what;
    adapter.reset();
    // The pointer led into the button that has just been dropped, and the probe would follow it on
    // its next run.
    state = nullptr;
  }
}

TEST_F(ActionButtonTest, TheEnabledStateFollowsTheCurrentAction)
{
  Make();
  EXPECT_TRUE(button->IsEnabled());
  action.SetEnabled(false);
  EXPECT_FALSE(button->IsEnabled());
  EXPECT_EQ(button->GetState().GetValue(), PushableWidget::Disabled);
  Input().Click(Inside().x, Inside().y);
  EXPECT_EQ(probe->runs, 0) << "a disabled button takes no click";
  action.SetEnabled(true);
  EXPECT_TRUE(button->IsEnabled());

  CAction other;
  other.SetEnabled(false);
  button->GetAction().Connect(&other);
  EXPECT_FALSE(button->IsEnabled()) << "at once, without any further event";
  // Off and then on again ends with the old action enabled, so a button still listening to it
  // would be enabled too, although its current action is disabled.
  action.SetEnabled(false);
  action.SetEnabled(true);
  EXPECT_FALSE(button->IsEnabled()) << "the old action is not listened to any more";
  other.SetEnabled(true);
  EXPECT_TRUE(button->IsEnabled());
  button->GetAction().Connect(&action);
  adapter.reset();  // the button leaves both actions' events before they go
}

TEST_F(ActionButtonTest, TheImageButtonGreysOutWithItsAction)
{
  auto* image = new CGUIImageActionButton(&action);
  CStrips strips;
  strips.Fill(image->GetButtonGraphics().GetCatalog(), C2DSize(kSize, kSize), 1);
  // No SetSize is called here: the button takes its size from the strips, so they have to be
  // filled first. Pixel 12,12 is then the middle of the 24-pixel frame.
  image->GetButtonGraphics().FitSizeToImage();
  Host(image);
  Away();
  EXPECT_EQ(Pixel(12, 12), FrameColour(0, PushableWidget::Normal));
  action.SetEnabled(false);
  EXPECT_EQ(Pixel(12, 12), FrameColour(0, PushableWidget::Disabled));
  action.SetEnabled(true);
  EXPECT_EQ(Pixel(12, 12), FrameColour(0, PushableWidget::Normal));
}

// ---- drop-down lists

// Answers the popup menu: records its entries and the checked one, then chooses an entry (or
// dismisses the menu with -1).
class CMenuAnswer
{
public:
  // The responder gets this object as its context, so the destructor has to remove it; a menu
  // opened later would otherwise write into a dead object.
  explicit CMenuAnswer(int choice) : m_choice(choice) { PlatformSetMenuResponder(&Respond, this); }
  ~CMenuAnswer() { PlatformSetMenuResponder(nullptr, nullptr); }

  int shown = 0;
  std::vector<std::string> entries;
  int checked = -1;
  Orchid::Core::C2DPoint at;

private:
  // Static because it is called back as a plain function; the object comes back through context.
  static BOOL Respond(HMENU menu, int x, int y, HWND, PLATFORMMENUCHOICE* choice, void* context)
  {
    CMenuAnswer& self = *static_cast<CMenuAnswer*>(context);
    ++self.shown;
    self.at = Orchid::Core::C2DPoint(x, y);
    // A second menu replaces the entries of the first, while shown goes on counting.
    self.entries.clear();
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      char text[64] = {};
      // Built anew for each entry because GetMenuItemInfoA writes the text length back into cch,
      // which must hold the buffer size again before the next call. Longer texts are cut to 63
      // characters.
      MENUITEMINFOA info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_STRING | MIIM_STATE;
      info.dwTypeData = text;
      info.cch = sizeof text;
      GetMenuItemInfoA(menu, static_cast<UINT>(i), TRUE, &info);
      self.entries.emplace_back(text);
      if (info.fState & MFS_CHECKED)
        self.checked = i;
    }
    if (self.m_choice < 0)
      return FALSE;
    choice->menu = menu;
    choice->position = static_cast<UINT>(self.m_choice);
    return TRUE;
  }

  int m_choice;
};

class DropDownListTest : public CHostedWidgetTest
{
public:
  // A parameter 0..1 (default 0.25) with `positions` positions; 0 leaves it continuous.
  CGUIInvisibleParamDropDownList* Make(int positions, double value)
  {
    param.info.SetMaxValue(1.0);
    param.info.SetDefaultValue(0.25);
    param.SetValue(value);
    list = new CGUIInvisibleParamDropDownList(&param);
    if (positions != 0)
      list->GetListAction().GetControl().SetPositionsCount(positions);
    list->SetSize(C2DSize(kSize, kSize));
    Host(list);
    Input().MoveTo(290, 5);
    // Setting the value above was logged as well; clearing it leaves only what the test's own
    // input causes.
    param.Clear();
    return list;
  }
  void ClickIt() { Input().Click(At(12, 12).x, At(12, 12).y); }

  CGUIInvisibleParamDropDownList* list = nullptr;
};

TEST_F(DropDownListTest, TheChosenEntryWritesItsPositionInOneGesture)
{
  // Entry i of n stands for the value i / (n - 1), so the fourth of five writes 3 / 4 = 0.75. The
  // check mark goes the other way: 0.6 x 4 = 2.4 gives entry 2, 0.375 x 4 = 1.5 rounds up to 2,
  // and 0.374 x 4 = 1.496 gives 1. Larger counts are spread over 1000 entries with both ends kept,
  // so 0.5 x 999 = 499.5 checks entry 500.
  const struct
  {
    char const* what;
    int positions;
    double value;
    int choice;
    int entries;
    int checked;
    // The gesture opens before the menu and closes after it, so a dismissed menu still leaves
    // "begin, end", with no value between them.
    char const* log;
  } cases[] = {
      {"two positions, the second", 2, 0.0, 1, 2, 0, "begin, value 1, end"},
      {"five positions, the fourth", 5, 0.0, 3, 5, 0, "begin, value 0.75, end"},
      {"between two positions the nearer is checked", 5, 0.6, 0, 5, 2, "begin, value 0, end"},
      {"a tie checks the upper", 5, 0.375, 4, 5, 2, "begin, value 1, end"},
      {"below the tie the lower", 5, 0.374, 4, 5, 1, "begin, value 1, end"},
      {"dismissed: nothing", 5, 0.5, -1, 5, 2, "begin, end"},
      {"a single entry writes position 0", 1, 0.0, 0, 1, 0, "begin, value 0, end"},
      {"a thousand positions: a thousand entries", 1000, 1.0, 0, 1000, 999, "begin, value 0, end"},
      {"one more: still a thousand", 1001, 1.0, 0, 1000, 999, "begin, value 0, end"},
      {"three million positions, the last entry", 3000000, 0.0, 999, 1000, 0, "begin, value 1, end"},
      {"the largest count, the middle checked", 2147483647, 0.5, 999, 1000, 500, "begin, value 1, end"},
  };
  for (auto const& c : cases) {
    Make(c.positions, c.value);
    CMenuAnswer answer(c.choice);
    ClickIt();
    EXPECT_EQ(answer.shown, 1) << c.what;
    EXPECT_EQ(static_cast<int>(answer.entries.size()), c.entries) << c.what;
    EXPECT_EQ(answer.checked, c.checked) << c.what;
    EXPECT_EQ(param.Joined(), c.log) << c.what;
    EXPECT_TRUE(param.IsBalanced()) << c.what;
    // The responder receives screen coordinates, so the widget's centre is converted before the
    // comparison.
    const C2DPoint centre = Input().ToScreen(At(kSize / 2, kSize / 2).x, At(kSize / 2, kSize / 2).y);
    EXPECT_EQ(answer.at, centre) << c.what << ": the menu opens at the widget's centre";
    adapter.reset();
  }
}

TEST_F(DropDownListTest, EntriesAreTheTextsOfThePositions)
{
  // Time stands still until the test advances it, so the gap between the two clicks does not
  // depend on how fast the test runs.
  CManualClock clock;
  Make(5, 0.0);
  CMenuAnswer answer(-1);
  ClickIt();
  // The parameter's own text of each position's value (two decimals and the empty unit).
  EXPECT_EQ(answer.entries, (std::vector<std::string>{"0.00 ", "0.25 ", "0.50 ", "0.75 ", "1.00 "}));
  // Reversing swaps the order of the texts; the number of positions stays at five.
  list->GetListAction().GetControl().SetReverse(true);
  clock.AdvanceMs(1000);  // not a double click
  ClickIt();
  EXPECT_EQ(answer.shown, 2);
  EXPECT_EQ(answer.entries, (std::vector<std::string>{"1.00 ", "0.75 ", "0.50 ", "0.25 ", "0.00 "}))
      << "reversed: high to low";
}

TEST_F(DropDownListTest, AContinuousParameterShowsNoMenuButThePushedLook)
{
  Make(0, 0.5);
  // Entry 0 would be a valid choice, so a menu opened by mistake would show up in the count and in
  // the log as well.
  CMenuAnswer answer(0);
  CInjectedInput input = Input();
  input.MoveTo(At(12, 12).x, At(12, 12).y);
  input.Press(At(12, 12).x, At(12, 12).y);
  EXPECT_EQ(list->GetState().GetValue(), PushableWidget::Pushed);
  input.Release(At(12, 12).x, At(12, 12).y);
  EXPECT_EQ(answer.shown, 0);
  EXPECT_EQ(param.Joined(), "");
}

TEST_F(DropDownListTest, ResetsByRightClickAndByD)
{
  for (char const* typed : {"", "d", "D"}) {
    // Starts at 1 so that the reset to the default of 0.25 is a real change.
    Make(5, 1.0);
    CMenuAnswer answer(0);
    if (*typed == '\0') {
      Input().Click(At(12, 12).x, At(12, 12).y, PlatformRightButton);
      EXPECT_EQ(param.Joined(), "begin, value 0.25, end");
    } else {
      list->SetFocus(true);
      Input().Type(typed);
      // A typed key writes the default without a gesture around it, unlike the right click above.
      EXPECT_EQ(param.Joined(), "value 0.25") << typed;
    }
    EXPECT_EQ(answer.shown, 0) << typed;
    adapter.reset();
  }
}

TEST_F(DropDownListTest, ReturnOpensTheMenuOnItsRelease)
{
  Make(5, 0.0);
  // Entry 2 of five stands for 2 / 4 = 0.5, the value expected in the log.
  CMenuAnswer answer(2);
  list->SetFocus(true);
  PlatformKeyDown(VK_RETURN);
  PumpMessages();
  EXPECT_EQ(answer.shown, 0);
  PlatformKeyUp(VK_RETURN);
  PumpMessages();
  EXPECT_EQ(answer.shown, 1);
  EXPECT_EQ(param.Joined(), "begin, value 0.5, end");
}

TEST_F(DropDownListTest, NoHostNoMenu)
{
  param.info.SetMaxValue(1.0);
  // This list is never hosted and so has no window to open a menu from; its action is therefore
  // executed directly instead of by a click.
  CGUIInvisibleParamDropDownList alone(&param);
  alone.GetListAction().GetControl().SetPositionsCount(3);
  CMenuAnswer answer(1);
  alone.GetListAction().Execute();
  EXPECT_EQ(answer.shown, 0);
  EXPECT_EQ(param.Joined(), "");
  // The texts come from the positions alone, so all three exist even without a host.
  EXPECT_EQ(alone.GetListAction().GetEntryTexts().size(), 3u);
}

}  // namespace
