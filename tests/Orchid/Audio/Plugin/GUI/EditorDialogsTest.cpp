// The editor's two settings dialogs opened from its main menu: what each form applies on Ok
// and drops on Cancel or Escape, the tab remembered per form, and the skin reloaded when the
// preset's choice of skin changed. The dialogs are modal: a script posted to the GUI thread acts
// on the dialog through injected input once its modal loop runs.
#include "EditorFixture.h"
#include "MenuRecorder.h"

#include "Orchid/Audio/Plugin/AudioPluginDefaultSettings.h"
#include "win32/Controls.h"
#include "win32/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace editor_test;
using Orchid::GUI::Testing::PumpMessages;

// Reads a window's title or, for a box of this process, its content. The buffer starts zeroed, so
// a failed read gives an empty string; longer texts are cut at 511 characters.
std::string TextOf(HWND window)
{
  char text[512] = {};
  GetWindowTextA(window, text, sizeof text);
  return text;
}

std::string ClassOf(HWND window)
{
  char name[64] = {};
  GetClassNameA(window, name, sizeof name);
  return name;
}

// Every visible descendant of a window, depth first.
void Descendants(HWND parent, std::vector<HWND>& found)
{
  for (HWND child = GetWindow(parent, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
    // A hidden window is skipped together with all it contains, so controls on a page that is not
    // showing are not found.
    if (!IsWindowVisible(child))
      continue;
    // Added before its own children, so a container comes ahead of its contents and siblings keep
    // their z-order. Searches for the first match depend on this.
    found.push_back(child);
    Descendants(child, found);
  }
}

// Gives the first match in the order of Descendants, or null if no visible window fits.
HWND FindChild(HWND parent, std::function<bool(HWND)> const& match)
{
  std::vector<HWND> all;
  Descendants(parent, all);
  for (HWND window : all)
    if (match(window))
      return window;
  return nullptr;
}

// Presses the middle of the window's screen rectangle through injected input, then pumps so that
// the click has taken effect on return.
void Click(HWND window)
{
  RECT rect{};
  GetWindowRect(window, &rect);
  PlatformMouseClick(PlatformLeftButton, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  PumpMessages();
}

// The click gives the box the focus and EM_SETSEL from 0 to -1 selects its whole text, so the
// first character typed replaces the old content. Return ends the entry; the tests still press a
// button afterwards, so the dialog must stay open.
void Type(HWND edit, std::string const& text)
{
  Click(edit);
  SendMessageA(edit, EM_SETSEL, 0, -1);
  for (char c : text)
    PlatformTypeCharacter(static_cast<unsigned char>(c));
  PlatformTypeCharacter(VK_RETURN);
  PumpMessages();
}

// Run by the modal loop of the dialog that the menu opened: posted again until the dialog shows
// (at most a few times; a dialog that never shows leaves the title empty).
class CScript : public Orchid::Core::ICommand
{
public:
  CScript(HWND host, Orchid::System::IThreadInvoker& invoker) : m_host(host), m_invoker(invoker) {}
  // Clears the results of the last run, then queues the script. It has to be called before the
  // menu opens the dialog, since the caller is then held up until the dialog closes.
  void Post(char const* titled = "Settings")
  {
    m_titled = titled;
    ran = false;
    title.clear();
    m_tries = 0;
    m_invoker.PostCommand(this, false);
  }
  void Execute() override
  {
    // The dialog is the top-level window whose title holds the text asked for.
    HWND dialog = nullptr;
    // The host is a top-level window, so its siblings are the other top-level windows. They are
    // walked from the top of the z-order and the first visible match ends the search.
    for (HWND window = GetWindow(m_host, GW_HWNDFIRST); window && !dialog; window = GetWindow(window, GW_HWNDNEXT))
      if (IsWindowVisible(window) && TextOf(window).find(m_titled) != std::string::npos)
        dialog = window;
    // The first 19 runs without a dialog queue the script again; the 20th goes on with an empty
    // title, so a dialog that does not open cannot keep the script going for ever.
    if (!dialog && ++m_tries < 20) {
      m_invoker.PostCommand(this, false);
      return;
    }
    // Title and tab are read before act runs, because act may switch the tab and usually closes
    // the dialog. They describe the dialog as it opened.
    title = dialog ? TextOf(dialog) : "";
    if (dialog) {
      HWND tabs = FindChild(dialog, [](HWND w) { return ClassOf(w) == "SysTabControl32"; });
      shownTab = tabs ? static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0)) : -1;
      act(dialog);
    }
    // Set also when no dialog was found, so it tells that the script finished; a non-empty title
    // tells that it met a dialog.
    ran = true;
  }
  std::function<void(HWND)> act;
  std::string title;
  // Is -1 for a dialog without tabs. A run that finds no dialog leaves the former value, so read
  // it together with title.
  int shownTab = -1;
  bool ran = false;

private:
  HWND m_host;
  Orchid::System::IThreadInvoker& m_invoker;
  int m_tries = 0;
  std::string m_titled;
};

void Ok(HWND dialog)
{
  Click(FindChild(dialog, [](HWND w) { return ClassOf(w) == "Button" && TextOf(w) == "Ok"; }));
}
void Cancel(HWND dialog)
{
  Click(FindChild(dialog, [](HWND w) { return TextOf(w) == "Cancel"; }));
}
// The focus is put on the dialog itself first, so the key does not go to a box that was typed into
// before.
void Escape(HWND dialog)
{
  SetFocus(dialog);
  PlatformKeyPress(VK_ESCAPE);
  PumpMessages();
}
// Uses a real click because TCM_SETCURSEL would change the tab without notifying the dialog. The
// item's rectangle is in the tab control's client coordinates, hence the conversion to the screen.
void SelectTab(HWND dialog, int index)
{
  HWND tabs = FindChild(dialog, [](HWND w) { return ClassOf(w) == "SysTabControl32"; });
  RECT item{};
  SendMessageA(tabs, TCM_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
  POINT point{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
  ClientToScreen(tabs, &point);
  PlatformMouseClick(PlatformLeftButton, point.x, point.y);
  PumpMessages();
}
// Finds a box by its exact present text, so a test must know what the box shows before it types
// into it.
HWND EditShowing(HWND dialog, std::string const& text)
{
  return FindChild(dialog, [&](HWND w) { return ClassOf(w) == "Edit" && TextOf(w) == text; });
}

struct CCount : Orchid::Core::ICommand
{
  void Execute() override { ++count; }
  int count = 0;
};

class EditorDialogsTest : public EditorFixture
{
protected:
  // The editor must be open before the script is made: the script posts through the invoker of the
  // editor's own widget, which makes it run on the GUI thread, inside the dialog's modal loop.
  void SetUp() override
  {
    EditorFixture::SetUp();
    Create();
    ASSERT_TRUE(Open());
    defaults = internals->GetConnections().GetDefaultSettings();
    script = std::make_unique<CScript>(host.GetHandle(), Editor().GetIsolationWidget().GetThreadInvoker());
  }
  // Opens a settings form from the main menu; the script acts on the dialog.
  void OpenForm(char const* item, std::function<void(HWND)> act)
  {
    // The script is queued before the menu is shown, as the calls below come back only when the
    // dialog is closed. For the same reason act has to close the dialog itself.
    script->act = std::move(act);
    script->Post();
    menus.choices = {{item}};
    Editor().ShowSkinMenu();
    PumpMessages();
    EXPECT_TRUE(script->ran) << item;
  }
  // GetSkinFile hands over an array that the caller must free with delete[]; a null result is read
  // as an empty name.
  std::string GlobalSkin()
  {
    char* file = nullptr;
    defaults->GetSkinFile(&file);
    std::string text = file ? file : "";
    delete[] file;
    return text;
  }
  // Gives the preset a skin of its own through the file dialog, whose answer is in force for this
  // call alone. The path has to lie in a skins folder, or the choice is refused.
  void UsePresetSkin(std::string const& relative)
  {
    WriteSkin(relative, "size 60 40\ncolor 00ff00\n");
    CDialogAnswers answers;
    answers.answers = {Path(relative)};
    Editor().SetPresetSkin();
    ASSERT_FALSE(Editor().IsUsingGlobalSkin());
  }

  CMenuRecorder menus;
  CMessages messages;
  std::unique_ptr<CScript> script;
  // Belongs to the editor's connections and is not freed here.
  Orchid::Audio::Plugin::IAudioPluginDefaultSettings* defaults = nullptr;
};

TEST_F(EditorDialogsTest, GlobalSettingsApplyOnOkOnly)
{
  const struct
  {
    char const* what;
    void (*close)(HWND);
    bool applied;
  } cases[] = {{"Ok", &Ok, true}, {"Cancel", &Cancel, false}, {"Escape", &Escape, false}};
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    // Set back for each case, since the Ok case leaves 35 behind and the box is looked up by the
    // text "20".
    defaults->SetOutputRefreshRate(20.0);
    OpenForm("Global Settings...", [&](HWND dialog) {
      HWND rate = EditShowing(dialog, "20");
      ASSERT_NE(rate, nullptr) << "the refresh rate, with no decimals";
      Type(rate, "35");
      c.close(dialog);
    });
    EXPECT_EQ(script->title, "Objects Global Settings");
    EXPECT_EQ(defaults->GetOutputRefreshRate(), c.applied ? 35.0 : 20.0);
    EXPECT_TRUE(IsWindowEnabled(host.GetHandle())) << "the owner is enabled again";
  }
}

TEST_F(EditorDialogsTest, AGlobalSkinChangedWhileThePresetHasItsOwnChangesOnlyTheSetting)
{
  UsePresetSkin("data/Skins/mine.xml");
  WriteSkin("other.xml", "size 30 30\n");
  // Read before the dialog opens, because the path box is found by this text.
  const std::string before = GlobalSkin();
  OpenForm("Global Settings...", [&](HWND dialog) {
    HWND path = EditShowing(dialog, before);
    ASSERT_NE(path, nullptr);
    Type(path, Path("other.xml"));
    Ok(dialog);
  });
  EXPECT_EQ(GlobalSkin(), Path("other.xml"));
  EXPECT_EQ(Skin().skinFile, Path("data/Skins/mine.xml")) << "the shown skin stays";
}

// The counterpart of the test above: with no skin of its own the preset shows the new global skin
// as soon as Ok is pressed, and goes on following the global choice.
TEST_F(EditorDialogsTest, AGlobalSkinChangedWhileThePresetFollowsItIsShownAtOnce)
{
  WriteSkin("other.xml", "size 30 30\n");
  OpenForm("Global Settings...", [&](HWND dialog) {
    Type(EditShowing(dialog, DefaultSkin()), Path("other.xml"));
    Ok(dialog);
  });
  EXPECT_EQ(Skin().skinFile, Path("other.xml"));
  EXPECT_TRUE(Editor().IsUsingGlobalSkin());
}

TEST_F(EditorDialogsTest, PresetSettingsOkAlwaysMarksThePresetAndRecordsAStep)
{
  auto& history = internals->GetHistory();
  // Makes the present state the base of an empty history, so CanUndo is false until a step is
  // recorded.
  history.ClearHistory();
  history.UpdateCurrentState();
  CCount pageChanged;
  Editor().GetModifiedEvents()->AddListener(&pageChanged);
  Editor().SetModified(false);
  OpenForm("Preset Settings...", &Cancel);
  EXPECT_EQ(script->title, "Objects Current Preset Settings");
  EXPECT_FALSE(Editor().IsModified()) << "Cancel applies nothing";
  EXPECT_EQ(pageChanged.count, 0);
  EXPECT_FALSE(history.CanUndo());
  // A value changed without a step of its own: the step Ok records holds it.
  internals->GetConnections().GetInputParams()->GetAt(1)->SetValue(4.0);
  // No field is touched in the form, so the modified flag, the single event and the undo step come
  // from Ok itself.
  OpenForm("Preset Settings...", &Ok);
  EXPECT_TRUE(Editor().IsModified());
  EXPECT_EQ(pageChanged.count, 1);
  EXPECT_TRUE(history.CanUndo()) << "an undo step recorded";
  // The listener is a local of this test, so it is taken off before it goes out of scope.
  Editor().GetModifiedEvents()->RemoveListener(&pageChanged);
}

TEST_F(EditorDialogsTest, TickingUseGlobalSkinInThePresetFormShowsTheGlobalSkin)
{
  UsePresetSkin("data/Skins/mine.xml");
  OpenForm("Preset Settings...", [](HWND dialog) {
    // The check box has no text of its own, so it is found as the first button with an empty one.
    HWND box = FindChild(dialog, [](HWND w) { return ClassOf(w) == "Button" && TextOf(w).empty(); });
    ASSERT_NE(box, nullptr) << "the Use global skin box";
    HWND path = FindChild(dialog, [](HWND w) { return ClassOf(w) == "Edit"; });
    ASSERT_NE(path, nullptr);
    EXPECT_TRUE(IsWindowEnabled(path));
    Click(box);
    EXPECT_FALSE(IsWindowEnabled(path)) << "greyed while the global skin is used";
    Ok(dialog);
  });
  EXPECT_TRUE(Editor().IsUsingGlobalSkin());
  EXPECT_EQ(Skin().skinFile, DefaultSkin());
}

TEST_F(EditorDialogsTest, APresetFormSkinOutsideTheSkinsFoldersIsRefusedAndThePresetKeepsItsSkin)
{
  UsePresetSkin("data/Skins/mine.xml");
  WriteSkin("far.xml", "size 30 30\n");
  OpenForm("Preset Settings...", [&](HWND dialog) {
    HWND path = EditShowing(dialog, Path("data/Skins/mine.xml"));
    ASSERT_NE(path, nullptr);
    Type(path, Path("far.xml"));
    Ok(dialog);
  });
  ASSERT_EQ(messages.seen.size(), 1u);
  // rfind from position 0 compares the start of the text alone, so the rest of the message may
  // change freely.
  EXPECT_EQ(messages.seen[0].rfind("Skin Not In A Skins Folder: The skin \"" + Path("far.xml"), 0), 0u)
      << messages.seen[0];
  EXPECT_FALSE(Editor().IsUsingGlobalSkin());
  EXPECT_EQ(std::string(Editor().GetSkinFile().CStr()), Path("data/Skins/mine.xml"));
  EXPECT_EQ(Skin().skinFile, Path("data/Skins/mine.xml"));
}

TEST_F(EditorDialogsTest, TheSelectedTabIsRememberedPerForm)
{
  OpenForm("Global Settings...", [](HWND dialog) {
    SelectTab(dialog, 1);
    Cancel(dialog);
  });
  // Still 0 although the script chose tab 1, as shownTab holds the tab at opening. The next
  // opening shows 1, so the tab is kept even when the form is cancelled.
  EXPECT_EQ(script->shownTab, 0);
  OpenForm("Global Settings...", &Escape);
  EXPECT_EQ(script->shownTab, 1) << "the global form's tab";
  OpenForm("Preset Settings...", [](HWND dialog) {
    SelectTab(dialog, 2);
    Ok(dialog);
  });
  EXPECT_EQ(script->shownTab, 0) << "the preset form keeps its own";
  OpenForm("Preset Settings...", &Cancel);
  EXPECT_EQ(script->shownTab, 2);
  OpenForm("Global Settings...", &Cancel);
  EXPECT_EQ(script->shownTab, 1);
}

TEST_F(EditorDialogsTest, WithoutAMIDIControllerTheFormsDoNotOpen)
{
  // The editor gets a copy of the connections that lacks just the controller, so the fixture's own
  // set stays whole.
  Orchid::Audio::Plugin::CGUIConnections connections;
  connections.CopyFrom(&internals->GetConnections());
  connections.midiController = nullptr;
  Editor().Connect(&connections);
  ASSERT_TRUE(Open());
  for (char const* item : {"Global Settings...", "Preset Settings..."}) {
    script->act = [](HWND) { ADD_FAILURE() << "a dialog opened"; };
    script->Post();
    menus.choices = {{item}};
    Editor().ShowSkinMenu();
    PumpMessages();
    // The script has used up its tries by now; an empty title means that no window with "Settings"
    // in its title appeared.
    EXPECT_EQ(script->title, "") << item;
  }
}

TEST_F(EditorDialogsTest, TheAboutSkinIsShownInPlaceOfTheMessage)
{
  folder.MakeFile("data/Skins/about.xml", "<SKIN light_mode='false'><MODEL><STRING id='n' default='$SKIN_NAME$'/>"
                                          "<EXPOSED_OBJECTS object_ids='n'/></MODEL></SKIN>");
  class CAboutPaths : public plugin_test::TestPaths
  {
  public:
    explicit CAboutPaths(std::string const& root) : TestPaths(root)
    {
      aboutSkinPath = (root + "/data/Skins/about.xml").c_str();
    }
  } paths(folder.Path());
  Orchid::Audio::Plugin::CGUIConnections connections;
  connections.CopyFrom(&internals->GetConnections());
  connections.dataPath = &paths;
  Editor().Connect(&connections);
  ASSERT_TRUE(Open());
  // Posted rather than sent, so the script returns and sets ran before the window handles the
  // close.
  script->act = [](HWND about) { PostMessageA(about, WM_CLOSE, 0, 0); };
  // This window's title is "About Objects", which the default text "Settings" would not match.
  script->Post("About");
  menus.choices = {{"About"}};
  Editor().ShowSkinMenu();
  PumpMessages();
  EXPECT_EQ(script->title, "About Objects");
  EXPECT_TRUE(messages.seen.empty()) << "no message box besides the skin";
  EXPECT_TRUE(IsWindowEnabled(host.GetHandle()));
}

TEST_F(EditorDialogsTest, UseGlobalSettingInThePresetFormTakesTheGlobalMIDITableOnOk)
{
  auto* controller = internals->GetConnections().GetMIDIController();
  Orchid::Core::TIValue<bool>* useGlobal = internals->GetConnections().GetMIDIInputDefault();
  // Sized to the controller's own table, then filled from the defaults, so entry 0 of both can be
  // compared.
  Orchid::Audio::Plugin::CInputMIDICCSettings global(controller->GetInputSettings().GetCount());
  defaults->GetInputCCSettings(global);
  const int globalChannel = global.GetAt(0)->GetChannel();
  for (void (*close)(HWND) : {&Cancel, &Ok}) {
    useGlobal->SetValue(false);
    // The preset's channel must differ from the global one or the two outcomes would look alike:
    // it is 9, or 8 if the global one is 9.
    controller->GetInputSettings().GetAt(0)->SetChannel(globalChannel == 9 ? 8 : 9);
    const int own = controller->GetInputSettings().GetAt(0)->GetChannel();
    OpenForm("Preset Settings...", [&](HWND dialog) {
      SelectTab(dialog, 1);
      // The switch is the top-most box of the page; the rows' boxes come below it.
      std::vector<HWND> all;
      Descendants(dialog, all);
      HWND box = nullptr;
      // Starts at 1048576 pixels, far below any row of the page, so the first fitting box replaces
      // it and higher ones replace that.
      RECT top{0, 1 << 20, 0, 0};
      for (HWND window : all) {
        RECT rect{};
        GetWindowRect(window, &rect);
        if (ClassOf(window) == "Button" && TextOf(window).empty() && rect.top < top.top) {
          box = window;
          top = rect;
        }
      }
      ASSERT_NE(box, nullptr);
      Click(box);
      EXPECT_EQ(SendMessageA(box, BM_GETCHECK, 0, 0), BST_CHECKED);
      close(dialog);
    });
    // The function pointer tells the cases apart. After Cancel the switch is false and the channel
    // is the preset's own; after Ok the switch is true and the channel is the global one.
    const bool applied = close == &Ok;
    SCOPED_TRACE(applied ? "Ok" : "Cancel");
    EXPECT_EQ(useGlobal->GetValue(), applied);
    EXPECT_EQ(controller->GetInputSettings().GetAt(0)->GetChannel(), applied ? globalChannel : own);
  }
}

}  // namespace
