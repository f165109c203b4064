// The editor's menus through the platform's responders: the items of the main menu and of the
// presets menu for the states that change them, and what choosing each item does (a preset
// loaded, saved and listed, undo and redo, a skin chosen, a link handed to the shell-open call,
// the About box).
#include "EditorFixture.h"
#include "MenuRecorder.h"

#include "Orchid/Audio/Plugin/GUI/MakerInfo.h"
#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/Serialization/XmlDataObject.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "platform/src/dialogs/FileDialogModel.h"
#include "win32/Shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace editor_test;
using Lines = std::vector<std::string>;
using Orchid::Audio::Plugin::CGUIConnections;
using Orchid::GUI::Testing::PumpMessages;

std::string PresetXml(char const* name, double gain)
{
  return std::string("<Preset version=\"3\" progName=\"") + name + "\"><inputParams count=\"3\" p0=\"0\" p1=\"" +
         std::to_string(gain) + "\" p2=\"1000\"/></Preset>";
}

std::string ReadFile(std::string const& path)
{
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The paths of the fixture with a manual, a legal folder and an About skin where asked.
class CMenuPaths : public plugin_test::TestPaths
{
public:
  CMenuPaths(std::string const& root, bool manual, bool legal) : TestPaths(root)
  {
    manualPath = (root + "/data/manual.pdf").c_str();
    legalPath = (root + "/data/Legal").c_str();
    aboutSkinPath = (root + "/data/Skins/about.xml").c_str();
    if (manual) {
      std::filesystem::create_directories(root + "/data");
      std::ofstream(root + "/data/manual.pdf") << "%PDF";
    }
    if (legal)
      std::filesystem::create_directories(root + "/data/Legal");
  }
};

// The argument vectors the shell-open call would have started.
std::vector<std::vector<std::string>>& Launched()
{
  static std::vector<std::vector<std::string>> launched;
  return launched;
}

BOOL RecordLaunch(char const* const* arguments)
{
  std::vector<std::string> vector;
  for (; *arguments; ++arguments)
    vector.push_back(*arguments);
  Launched().push_back(vector);
  return TRUE;
}

// A desktop without an opener program.
BOOL RefuseLaunch(char const* const* arguments)
{
  RecordLaunch(arguments);
  return FALSE;
}

class EditorMenusTest : public EditorFixture
{
protected:
  void SetUp() override
  {
    EditorFixture::SetUp();
    Launched().clear();
    PlatformSetLaunchHook(&RecordLaunch);
  }
  void TearDown() override
  {
    PlatformSetLaunchHook(nullptr);
    EditorFixture::TearDown();
  }
  // Connects the editor to the core's objects as changed by the caller.
  template <class Change>
  void Reconnect(Change change)
  {
    connections.CopyFrom(&internals->GetConnections());
    change(connections);
    Editor().Connect(&connections);
  }
  // Shows the main menu, choosing the item at path (nothing when empty); its lines.
  Lines MainMenu(Lines const& path = {})
  {
    menus.choices = {path};
    const std::size_t before = menus.shown.size();
    Editor().ShowSkinMenu();
    PumpMessages();
    return menus.shown.size() > before ? menus.shown.back().lines : Lines{"(not shown)"};
  }
  Lines PresetsMenu(Lines const& path = {})
  {
    menus.choices = {path};
    const std::size_t before = menus.shown.size();
    Editor().ShowPresetsMenu();
    PumpMessages();
    return menus.shown.size() > before ? menus.shown.back().lines : Lines{"(not shown)"};
  }
  double Value(int index) { return internals->GetConnections().GetInputParams()->GetAt(index)->GetValue(); }

  CMenuRecorder menus;
  CMessages messages;
  CDialogAnswers files;
  CGUIConnections connections;
};

TEST_F(EditorMenusTest, TheMainMenuFollowsWhatIsConnected)
{
  const struct
  {
    char const* what;
    bool presets;
    bool history;
    bool manual;
    bool legal;
    bool presetSkin;
    Lines lines;
  } cases[] = {
      {"everything, the global skin",
       true,
       true,
       true,
       true,
       false,
       {"Presets >", "-", "Set Preset Skin...", "Use Global Skin [checked] [greyed]", "-", "Undo [greyed]",
        "Redo [greyed]", "-", "Preset Settings...", "Global Settings...", "-", "User Manual", "Check for Updates",
        "Get More Skins", "-", "Legal Information", "About"}},
      {"a preset skin",
       true,
       true,
       true,
       true,
       true,
       {"Presets >", "-", "Set Preset Skin...", "Use Global Skin", "-", "Undo", "Redo [greyed]", "-",
        "Preset Settings...", "Global Settings...", "-", "User Manual", "Check for Updates", "Get More Skins", "-",
        "Legal Information", "About"}},
      {"no presets manager, no history, no manual, no legal folder",
       false,
       false,
       false,
       false,
       false,
       {"Set Preset Skin...", "Use Global Skin [checked] [greyed]", "-", "-", "Preset Settings...",
        "Global Settings...", "-", "Check for Updates", "Get More Skins", "-", "About"}},
      {"no presets manager, a preset skin",
       false,
       true,
       false,
       true,
       true,
       {"Set Preset Skin...", "Use Global Skin", "-", "Undo", "Redo [greyed]", "-", "Preset Settings...",
        "Global Settings...", "-", "Check for Updates", "Get More Skins", "-", "Legal Information", "About"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove_all(Path("data/Legal"));
    std::filesystem::remove(Path("data/manual.pdf"));
    Create();
    CMenuPaths paths(folder.Path(), c.manual, c.legal);
    Reconnect([&](CGUIConnections& changed) {
      changed.dataPath = &paths;
      if (!c.presets)
        changed.presetsManager = nullptr;
      if (!c.history)
        changed.history = nullptr;
    });
    ASSERT_TRUE(Open());
    if (c.presetSkin) {
      WriteSkin("data/Skins/mine.xml", "size 50 50\n");
      CDialogAnswers answers;
      answers.answers = {Path("data/Skins/mine.xml")};
      Editor().SetPresetSkin();
      ASSERT_FALSE(Editor().IsUsingGlobalSkin());
    }
    EXPECT_EQ(MainMenu(), c.lines);
    EXPECT_EQ(menus.shown.back().owner, Editor().GetWindowHandle()) << "owned by the editor's window";
    Editor().CloseWindow();
    Editor().Connect(nullptr);
  }
}

TEST_F(EditorMenusTest, ThePresetsMenuListsFoldersBeforePresetsAndTheFileCommands)
{
  const Lines fileCommands = {"-", "Load...", "Save As...", "-", "Save As Default", "Reset Default"};
  {
    SCOPED_TRACE("no presets");
    Create();
    ASSERT_TRUE(Open());
    Lines expected = {"(None) [greyed]"};
    expected.insert(expected.end(), fileCommands.begin(), fileCommands.end());
    EXPECT_EQ(PresetsMenu(), expected);
  }
  {
    SCOPED_TRACE("factory and user trees");
    folder.MakeFile("factory/Warm.preset", PresetXml("Warm", 1.0));
    folder.MakeFolder("factory/Empty");
    folder.MakeFolder("factory/Bright");
    folder.MakeFile("factory/Bright/Air.preset", PresetXml("Air", 2.0));
    folder.MakeFile("user/Mine.preset", PresetXml("Mine", 3.0));
    Create();
    ASSERT_TRUE(Open());
    Lines expected = {"Factory Presets >", "Mine"};
    expected.insert(expected.end(), fileCommands.begin(), fileCommands.end());
    EXPECT_EQ(PresetsMenu(), expected);
    ASSERT_NE(menus.Submenu(menus.shown.size() - 1, "Factory Presets"), nullptr);
    EXPECT_EQ(*menus.Submenu(menus.shown.size() - 1, "Factory Presets"), (Lines{"Bright >", "Empty >", "Warm"}));
    EXPECT_EQ(*menus.Submenu(menus.shown.size() - 1, "Factory Presets/Bright"), (Lines{"Air"}));
    EXPECT_EQ(*menus.Submenu(menus.shown.size() - 1, "Factory Presets/Empty"), (Lines{"(None) [greyed]"}));
  }
  {
    SCOPED_TRACE("a user preset written after the editor opened is listed at once");
    folder.MakeFile("user/Later.preset", PresetXml("Later", 4.0));
    const Lines lines = PresetsMenu();
    EXPECT_EQ(lines[1], "Later");
    EXPECT_EQ(lines[2], "Mine");
  }
  {
    SCOPED_TRACE("without the core's state the file commands are left out");
    Reconnect([](CGUIConnections& changed) { changed.state = nullptr; });
    ASSERT_TRUE(Open());
    EXPECT_EQ(PresetsMenu(), (Lines{"Factory Presets >", "Later", "Mine", "-"}));
  }
  {
    SCOPED_TRACE("without a presets manager the menu is empty");
    Reconnect([](CGUIConnections& changed) { changed.presetsManager = nullptr; });
    ASSERT_TRUE(Open());
    EXPECT_EQ(PresetsMenu(), Lines{});
  }
}

TEST_F(EditorMenusTest, AFactoryFolderWithNothingInItShowsNone)
{
  folder.MakeFile("factory/Warm.preset", PresetXml("Warm", 1.0));
  folder.MakeFolder("factory/Empty");
  folder.MakeFolder("factory/Empty/Deeper");
  Create();
  ASSERT_TRUE(Open());
  PresetsMenu();
  ASSERT_NE(menus.Submenu(0, "Factory Presets/Empty/Deeper"), nullptr);
  EXPECT_EQ(*menus.Submenu(0, "Factory Presets/Empty/Deeper"), (Lines{"(None) [greyed]"}));
}

TEST_F(EditorMenusTest, ChoosingAPresetLoadsItClearsTheFlagAndRecordsAStep)
{
  folder.MakeFile("factory/Warm.preset", PresetXml("Warm", 5.0));
  folder.MakeFile("user/Mine.preset", PresetXml("Mine", -3.0));
  Create();
  ASSERT_TRUE(Open());
  internals->GetHistory().ClearHistory();
  internals->GetHistory().UpdateCurrentState();
  Editor().SetModified(true);
  PresetsMenu({"Factory Presets", "Warm"});
  EXPECT_EQ(ProgramName(), "Warm");
  EXPECT_DOUBLE_EQ(Value(1), 5.0);
  EXPECT_FALSE(Editor().IsModified());
  EXPECT_TRUE(internals->GetHistory().CanUndo()) << "a step recorded later, on the GUI thread";
  // The main menu's "Presets" submenu is the same menu.
  MainMenu({"Presets", "Mine"});
  EXPECT_EQ(ProgramName(), "Mine");
  EXPECT_DOUBLE_EQ(Value(1), -3.0);
}

TEST_F(EditorMenusTest, TheCurrentPresetIsCheckedInTheMenu)
{
  folder.MakeFile("factory/Warm.preset", PresetXml("Warm", 5.0));
  folder.MakeFile("user/Mine.preset", PresetXml("Mine", -3.0));
  // The same name in another folder is another preset.
  folder.MakeFolder("user/Old");
  folder.MakeFile("user/Old/Mine.preset", PresetXml("Mine", -4.0));
  folder.MakeFile("elsewhere.preset", PresetXml("Warm", 2.0));
  Create();
  ASSERT_TRUE(Open());
  const auto factory = [&] { return *menus.Submenu(menus.shown.size() - 1, "Factory Presets"); };
  const auto old = [&] { return *menus.Submenu(menus.shown.size() - 1, "Old"); };
  PresetsMenu({"Factory Presets", "Warm"});
  EXPECT_EQ(PresetsMenu()[2], "Mine");
  EXPECT_EQ(factory(), Lines{"Warm [checked]"});
  EXPECT_EQ(old(), Lines{"Mine"});
  PresetsMenu({"Mine"});
  EXPECT_EQ(PresetsMenu()[2], "Mine [checked]");
  EXPECT_EQ(factory(), Lines{"Warm"});
  EXPECT_EQ(old(), Lines{"Mine"}) << "only the one chosen";
  // A file loaded from elsewhere is none of the menu's presets.
  files.answers = {Path("elsewhere.preset")};
  PresetsMenu({"Load..."});
  PumpMessages();
  ASSERT_EQ(ProgramName(), "Warm") << "the name the file holds";
  EXPECT_EQ(PresetsMenu()[2], "Mine");
  EXPECT_EQ(factory(), Lines{"Warm"}) << "a factory preset's name, but not that preset";
}

TEST_F(EditorMenusTest, SaveAsWritesTheFileThatTheMenuThenLists)
{
  Create();
  ASSERT_TRUE(Open());
  Editor().SetModified(true);
  internals->GetConnections().GetInputParams()->GetAt(1)->SetValue(7.0);
  files.answers = {Path("user/Saved.preset")};
  PresetsMenu({"Save As..."});
  ASSERT_EQ(files.titles, Lines{"Save Preset As"});
  EXPECT_TRUE(std::filesystem::exists(Path("user/Saved.preset")));
  EXPECT_FALSE(Editor().IsModified());
  EXPECT_EQ(PresetsMenu()[0], "Saved");

  internals->GetConnections().GetInputParams()->GetAt(1)->SetValue(1.0);
  PresetsMenu({"Saved"});
  EXPECT_DOUBLE_EQ(Value(1), 7.0) << "the saved preset loads what was saved";
}

// The editor's flag as the skin shows it once the GUI thread has applied what was read.
bool ModifiedAfterPumping(CAudioPluginSkinGUI& editor)
{
  PumpMessages();
  return editor.IsModified();
}

TEST_F(EditorMenusTest, APresetSavedWhileModifiedIsWrittenAndLoadedBackUnmodified)
{
  const struct
  {
    char const* what;
    Lines save;
    std::vector<std::string> answers;
    char const* file;
    Lines choose;
  } cases[] = {
      {"Save As...", {"Save As..."}, {"user/Saved.preset"}, "user/Saved.preset", {"Saved"}},
      {"Save As Default", {"Save As Default"}, {}, "user/Default.preset", {"Default"}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    Create();
    ASSERT_TRUE(Open());
    auto* gain = internals->GetConnections().GetInputParams()->GetAt(1);
    gain->SetValue(7.0);
    Skin().editCommitted.Notify();
    ASSERT_TRUE(Editor().IsModified());
    CDialogAnswers answers;
    for (std::string const& answer : c.answers)
      answers.answers.push_back(Path(answer));
    PresetsMenu(c.save);
    EXPECT_FALSE(ModifiedAfterPumping(Editor()));
    const std::string saved = ReadFile(Path(c.file));
    EXPECT_NE(saved.find("changedSincePresetLoaded=\"0\""), std::string::npos) << saved;
    EXPECT_EQ(saved.find("changedSincePresetLoaded=\"1\""), std::string::npos) << saved;

    gain->SetValue(1.0);
    Skin().editCommitted.Notify();
    ASSERT_TRUE(Editor().IsModified());
    PresetsMenu(c.choose);
    EXPECT_EQ(Value(1), 7.0);
    EXPECT_FALSE(ModifiedAfterPumping(Editor())) << "the preset loads as it was saved";
    Editor().CloseWindow();
  }
}

TEST_F(EditorMenusTest, EveryRoadThatLoadsAPresetLeavesTheFlagClear)
{
  // Written by a build that stored the flag of the moment it saved.
  const std::string marked = "<Preset version=\"3\" progName=\"Marked\"><inputParams count=\"3\" p0=\"0\" p1=\"4\" "
                             "p2=\"1000\"/><GUI version=\"1\" useDefault=\"1\" changedSincePresetLoaded=\"1\"/>"
                             "</Preset>";
  folder.MakeFile("factory/Marked.preset", marked);
  folder.MakeFile("user/Mine.preset", marked);
  folder.MakeFile("elsewhere.preset", marked);
  const struct
  {
    char const* what;
    std::function<void()> load;
  } cases[] = {
      {"the presets menu",
       [this] {
         PresetsMenu({"Factory Presets", "Marked"});
       }},
      {"Load...",
       [this] {
         files.answers = {Path("elsewhere.preset")};
         PresetsMenu({"Load..."});
       }},
      {"Next Preset",
       [this] {
         internals->SetCurrentProgram(0);
         Editor().NextPreset();
       }},
      {"the host's preset interface", [this] { internals->GetFactoryPresets().GetAt(0)->Load(); }},
      {"the core's preset file road", [this] { internals->LoadPresetFile(Path("elsewhere.preset").c_str()); }},
  };
  Create();
  ASSERT_TRUE(Open());
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    internals->GetConnections().GetInputParams()->GetAt(1)->SetValue(0.5);
    Editor().SetModified(true);
    c.load();
    EXPECT_EQ(Value(1), 4.0);
    EXPECT_FALSE(ModifiedAfterPumping(Editor()));
  }
}

TEST_F(EditorMenusTest, APresetFileWrittenByTheCoreIsUnmodifiedAndAStateKeepsTheFlag)
{
  Create();
  ASSERT_TRUE(Open());
  Editor().SetModified(true);
  ASSERT_TRUE(internals->SavePresetFile(Path("user/Core.preset").c_str()));
  EXPECT_NE(ReadFile(Path("user/Core.preset")).find("changedSincePresetLoaded=\"0\""), std::string::npos);
  // A state is not a preset: it keeps the flag both ways.
  Orchid::Serialization::CXmlDataObject state("Preset");
  ASSERT_TRUE(internals->SerializeState(state));
  Editor().SetModified(false);
  ASSERT_TRUE(internals->DeSerializeState(state));
  EXPECT_TRUE(ModifiedAfterPumping(Editor()));
}

TEST_F(EditorMenusTest, FailedOrCancelledFileCommandsKeepTheModifiedFlag)
{
  folder.MakeFile("broken.preset", "not a preset");
  folder.MakeFolder("user/Default.preset");  // a folder where the default preset would be written
  const struct
  {
    char const* what;
    Lines path;
    Lines answers;
    Lines messages;
  } cases[] = {
      {"Load... cancelled", {"Load..."}, {}, {}},
      {"Save As... cancelled", {"Save As..."}, {}, {}},
      {"Load... of an invalid file",
       {"Load..."},
       {"broken.preset"},
       {"Load Preset Error: Could not load preset file. Invalid preset file."}},
      {"Save As... into a missing folder",
       {"Save As..."},
       {"missing/folder/x.preset"},
       {"Save Preset Error: Could not save preset file."}},
      {"Save As Default that cannot write",
       {"Save As Default"},
       {},
       {"Save Preset Error: Could not save the default preset."}},
  };
  Create();
  ASSERT_TRUE(Open());
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    internals->GetHistory().ClearHistory();
    internals->GetHistory().UpdateCurrentState();
    messages.seen.clear();
    Editor().SetModified(true);
    CDialogAnswers answers;
    for (std::string const& answer : c.answers)
      answers.answers.push_back(Path(answer));
    PresetsMenu(c.path);
    EXPECT_TRUE(Editor().IsModified());
    EXPECT_EQ(messages.seen, c.messages);
    EXPECT_FALSE(internals->GetHistory().CanUndo()) << "no undo step";
  }
}

TEST_F(EditorMenusTest, LoadingAPresetFileAsksWithTheUserPresetsFolder)
{
  folder.MakeFile("Good.preset", PresetXml("Good", 9.0));
  Create();
  ASSERT_TRUE(Open());
  Editor().SetModified(true);
  files.answers = {Path("Good.preset")};
  PresetsMenu({"Load..."});
  EXPECT_EQ(files.titles, Lines{"Load Preset"});
  EXPECT_DOUBLE_EQ(Value(1), 9.0);
  EXPECT_FALSE(Editor().IsModified());
}

TEST_F(EditorMenusTest, TheFileCommandsNameTheirFilesAndThePluginsFoldersAreAmongThePlaces)
{
  Create();
  ASSERT_TRUE(Open());
  PresetsMenu({"Load..."});
  PresetsMenu({"Save As..."});
  MainMenu({"Set Preset Skin..."});
  EXPECT_EQ(files.titles, (Lines{"Load Preset", "Save Preset As", "Choose skin for current preset"}));
  EXPECT_EQ(files.filters, (Lines{"Presets Files (*.preset)|*.preset", "Presets Files (*.preset)|*.preset",
                                  "Skin Files (*.xml)|*.xml"}));

  // The dialogs on the screen offer the user presets and the data folder beside home and
  // documents; these paths have no user skins folder, which is left out.
  std::vector<std::string> places;
  for (auto const& place : platform::dialogs::DialogPlaces(""))
    if (place.path.compare(0, folder.Path().size(), folder.Path()) == 0)
      places.push_back(place.label + " = " + place.path.substr(folder.Path().size()));
  EXPECT_EQ(places, (Lines{"Presets = /user", "data = /data"}));
}

TEST_F(EditorMenusTest, ResetDefaultLeavesTheFlag)
{
  Create();
  ASSERT_TRUE(Open());
  Editor().SetModified(true);
  PresetsMenu({"Reset Default"});
  EXPECT_TRUE(Editor().IsModified());
}

TEST_F(EditorMenusTest, UndoThenRedoRestoreTheValuesExactly)
{
  Create();
  ASSERT_TRUE(Open());
  auto* gain = internals->GetConnections().GetInputParams()->GetAt(1);
  const double before = gain->GetValue();
  internals->GetHistory().ClearHistory();
  internals->GetHistory().UpdateCurrentState();
  gain->SetValue(3.25);
  Editor().RecordUndoStep();
  Lines lines = MainMenu({"Undo"});
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Undo"), lines.end()) << "enabled once a step exists";
  EXPECT_EQ(gain->GetValue(), before);
  MainMenu({"Redo"});
  EXPECT_EQ(gain->GetValue(), 3.25);
}

TEST_F(EditorMenusTest, TheWebPagesAndTheManualGoToTheShellOpenCall)
{
  Create();
  CMenuPaths paths(folder.Path(), true, true);
  Reconnect([&](CGUIConnections& changed) { changed.dataPath = &paths; });
  ASSERT_TRUE(Open());
  const struct
  {
    Lines path;
    std::string opened;
  } cases[] = {
      {{"Check for Updates"}, std::string(Orchid::Audio::Plugin::kMakerWebSite) + "/?plugin"},
      {{"Get More Skins"}, std::string(Orchid::Audio::Plugin::kMakerWebSite) + "/Skins/?plugin"},
      {{"User Manual"}, std::filesystem::canonical(Path("data/manual.pdf")).string()},
      {{"Legal Information"}, std::filesystem::canonical(Path("data/Legal")).string()},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.path[0]);
    Launched().clear();
    MainMenu(c.path);
    ASSERT_EQ(Launched().size(), 1u);
    EXPECT_EQ(Launched()[0], (Lines{"xdg-open", c.opened}));
  }
  EXPECT_EQ(std::string(Orchid::Audio::Plugin::kMakerWebSite).rfind("https://", 0), 0u);
}

TEST_F(EditorMenusTest, ALinkThatNoProgramOpensIsToldInAMessage)
{
  Create();
  CMenuPaths paths(folder.Path(), true, true);
  Reconnect([&](CGUIConnections& changed) { changed.dataPath = &paths; });
  ASSERT_TRUE(Open());
  PlatformSetLaunchHook(&RefuseLaunch);
  const std::string site = Orchid::Audio::Plugin::kMakerWebSite;
  const struct
  {
    Lines path;
    std::string shown;  // the target as the message names it
  } cases[] = {
      {{"Check for Updates"}, site + "/?plugin"},
      {{"Get More Skins"}, site + "/Skins/?plugin"},
      {{"User Manual"}, paths.GetManualPath()},
      {{"Legal Information"}, paths.GetLegalPath()},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.path[0]);
    Launched().clear();
    messages.seen.clear();
    MainMenu(c.path);
    ASSERT_EQ(Launched().size(), 1u);
    EXPECT_EQ(messages.seen, (Lines{"Error: Could not open " + c.shown +
                                    "\n\nNo program to open it could be started on this computer."}));
  }
  // A link that opens says nothing.
  PlatformSetLaunchHook(&RecordLaunch);
  Launched().clear();
  messages.seen.clear();
  MainMenu({"Check for Updates"});
  EXPECT_EQ(Launched().size(), 1u);
  EXPECT_TRUE(messages.seen.empty());
}

// The desktop's opener really starts (a script of the test's, found through PATH) and then
// fails or succeeds: the editor learns how it ended on its idle timer, never waiting for it.
TEST_F(EditorMenusTest, AnOpenerThatStartsAndFailsIsToldInAMessage)
{
  Create();
  ASSERT_TRUE(Open());
  PlatformSetLaunchHook(nullptr);
  folder.MakeFolder("failing");
  folder.MakeFolder("working");
  for (auto const& [name, status] : {std::pair<char const*, int>{"failing", 3}, {"working", 0}}) {
    folder.MakeFile(std::string(name) + "/xdg-open", "#!/bin/sh\nexit " + std::to_string(status) + "\n");
    std::filesystem::permissions(Path(std::string(name) + "/xdg-open"), std::filesystem::perms::owner_all);
  }
  const std::string address = std::string(Orchid::Audio::Plugin::kMakerWebSite) + "/?plugin";
  const struct
  {
    char const* folder;
    Lines told;
  } cases[] = {
      {"failing",
       {"Error: Could not open " + address +
        "\n\nThe program that opens links and documents on this computer could not open it (it ended with status "
        "3)."}},
      {"working", {}},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.folder);
    testing_support::ScopedEnvironment path("PATH", Path(c.folder).c_str());
    messages.seen.clear();
    testing::internal::CaptureStderr();
    MainMenu({"Check for Updates"});
    EXPECT_TRUE(messages.seen.empty()) << "the menu does not wait for the opener";
    ASSERT_TRUE(PlatformWaitForOpeners(20000));
    testing::internal::GetCapturedStderr();
    Editor().OnIdle();
    EXPECT_EQ(messages.seen, c.told);
    Editor().OnIdle();
    EXPECT_EQ(messages.seen, c.told) << "told once";
  }
}

TEST_F(EditorMenusTest, WithoutTheManualItsActionOpensNothing)
{
  Create();
  CMenuPaths paths(folder.Path(), false, false);
  Reconnect([&](CGUIConnections& changed) { changed.dataPath = &paths; });
  Editor().OpenUserManual();
  Editor().OpenLegalFolder();
  EXPECT_TRUE(Launched().empty());
}

TEST_F(EditorMenusTest, TheAboutBoxWithoutAnAboutSkinIsAMessage)
{
  const struct
  {
    char const* what;
    bool product;
    std::string seen;
  } cases[] = {
      {"with product information", true,
       std::string("About Objects: Objects (v1)\nby Morvel Audio (") + Orchid::Audio::Plugin::kMakerWebSite +
           ")\n\nSkinning engine version: \n\n"},
      {"without", false,
       std::string("About This Plug-in: This Plug-in\nby Morvel Audio (") + Orchid::Audio::Plugin::kMakerWebSite +
           ")\n\nSkinning engine version: "},
  };
  for (auto const& c : cases) {
    SCOPED_TRACE(c.what);
    Create();
    Reconnect([&](CGUIConnections& changed) {
      if (!c.product)
        changed.productInfo = nullptr;
    });
    ASSERT_TRUE(Open());
    messages.seen.clear();
    MainMenu({"About"});
    ASSERT_EQ(messages.seen.size(), 1u);
    EXPECT_EQ(messages.seen[0], c.seen);
    Editor().CloseWindow();
  }
}

TEST_F(EditorMenusTest, SetPresetSkinLoadsTheChosenSkinAndUseGlobalSkinGoesBack)
{
  Create();
  ASSERT_TRUE(Open());
  WriteSkin("data/Skins/mine.xml", "size 60 40\ncolor 00ff00\n");
  files.answers = {Path("data/Skins/mine.xml")};
  MainMenu({"Set Preset Skin..."});
  EXPECT_EQ(Skin().skinFile, Path("data/Skins/mine.xml"));
  EXPECT_FALSE(Editor().IsUsingGlobalSkin());
  EXPECT_TRUE(Editor().IsModified());
  MainMenu({"Use Global Skin"});
  EXPECT_EQ(Skin().skinFile, DefaultSkin());
  EXPECT_TRUE(Editor().IsUsingGlobalSkin());
}

// A user who opens the dialog as the platform would show it from the request and accepts what
// it offers: the name in its name box, in the folder it opened.
struct CAcceptWhatIsOffered
{
  CAcceptWhatIsOffered() { PlatformSetFileDialogResponder(&Respond, this); }
  ~CAcceptWhatIsOffered() { PlatformSetFileDialogResponder(nullptr, nullptr); }
  static char const* Respond(BOOL save, OPENFILENAMEA const* request, void* context)
  {
    auto* self = static_cast<CAcceptWhatIsOffered*>(context);
    const platform::dialogs::FileDialogModel model(save != FALSE, *request);
    self->folder = model.folder();
    const int selected = model.InitialSelection();
    self->selected = selected >= 0 ? model.Names()[static_cast<std::size_t>(selected)] : "";
    const platform::dialogs::Outcome outcome = model.Resolve(model.initialName());
    self->message = outcome.message;
    self->answer = outcome.kind == platform::dialogs::Outcome::Kind::Accept ? outcome.path : "";
    return self->answer.empty() ? nullptr : self->answer.c_str();
  }
  std::string folder, selected, message, answer;
};

TEST_F(EditorMenusTest, SetPresetSkinOpensItsDialogWhereTheSkinIsWithTheSkinSelected)
{
  Create();
  ASSERT_TRUE(Open());
  // The last dialog ended in the (empty) user presets folder.
  platform::dialogs::RememberFolder(Path("user"));
  {
    CAcceptWhatIsOffered user;
    MainMenu({"Set Preset Skin..."});
    EXPECT_EQ(user.folder, Path("data/Skins"));
    EXPECT_EQ(user.selected, "default.xml");
    EXPECT_EQ(user.message, "");
    EXPECT_EQ(Skin().skinFile, DefaultSkin()) << "what it offered loads";
    EXPECT_FALSE(Editor().IsUsingGlobalSkin());
  }
  // A preset skin of the user's own: the next choice starts beside it.
  folder.MakeFolder("data/Skins/Mine");
  WriteSkin("data/Skins/Mine/night.xml", "size 60 40\ncolor 00ff00\n");
  {
    CDialogAnswers answers;
    answers.answers = {Path("data/Skins/Mine/night.xml")};
    MainMenu({"Set Preset Skin..."});
  }
  ASSERT_EQ(Skin().skinFile, Path("data/Skins/Mine/night.xml"));
  platform::dialogs::RememberFolder(Path("user"));
  CAcceptWhatIsOffered user;
  MainMenu({"Set Preset Skin..."});
  EXPECT_EQ(user.folder, Path("data/Skins/Mine"));
  EXPECT_EQ(user.selected, "night.xml");
  platform::dialogs::RememberFolder("");
}

// The paths of the fixture with a user skins folder.
class CSkinsPaths : public plugin_test::TestPaths
{
public:
  explicit CSkinsPaths(std::string const& root) : TestPaths(root) { userSkinsPath = (root + "/skins").c_str(); }
};

TEST_F(EditorMenusTest, APresetSkinIsTakenOnlyFromTheSkinsFoldersAndTheStateBringsItBack)
{
  Create();
  CSkinsPaths paths(folder.Path());
  Reconnect([&](CGUIConnections& changed) { changed.dataPath = &paths; });
  ASSERT_TRUE(Open());
  folder.MakeFolder("elsewhere");
  WriteSkin("elsewhere/far.xml", "size 50 50\n");
  folder.MakeFolder("skins");
  folder.MakeFolder("skins/Mine");
  WriteSkin("skins/Mine/night.xml", "size 60 40\ncolor 00ff00\n");
  Editor().SetModified(false);

  // A skin elsewhere: refused with where skins must lie, the dialog again, and Cancel keeps what
  // the preset had.
  files.answers = {Path("elsewhere/far.xml")};
  MainMenu({"Set Preset Skin..."});
  ASSERT_EQ(messages.seen.size(), 1u);
  EXPECT_EQ(messages.seen[0].rfind("Skin Not In A Skins Folder: The skin \"" + Path("elsewhere/far.xml"), 0), 0u)
      << messages.seen[0];
  EXPECT_NE(messages.seen[0].find(Path("skins")), std::string::npos) << "the user's skins folder";
  EXPECT_NE(messages.seen[0].find(Path("data")), std::string::npos) << "the data folder";
  EXPECT_EQ(files.titles.size(), 2u) << "the dialog came again";
  EXPECT_TRUE(Editor().IsUsingGlobalSkin());
  EXPECT_EQ(Skin().skinFile, DefaultSkin());
  EXPECT_FALSE(Editor().IsModified());

  // One in the user's skins folder is kept, and a state saved with it brings it back.
  {
    CDialogAnswers answers;
    answers.answers = {Path("skins/Mine/night.xml")};
    MainMenu({"Set Preset Skin..."});
  }
  ASSERT_EQ(Skin().skinFile, Path("skins/Mine/night.xml"));
  Orchid::Serialization::CXmlDataObject state("Preset");
  ASSERT_TRUE(internals->SerializeState(state));
  MainMenu({"Use Global Skin"});
  ASSERT_EQ(Skin().skinFile, DefaultSkin());
  messages.seen.clear();
  ASSERT_TRUE(internals->DeSerializeState(state));
  PumpMessages();
  EXPECT_FALSE(Editor().IsUsingGlobalSkin());
  EXPECT_EQ(Skin().skinFile, Path("skins/Mine/night.xml"));
  EXPECT_TRUE(messages.seen.empty()) << messages.seen.front();
}

TEST_F(EditorMenusTest, TheSkinsContextGestureAndItsActionsOpenTheMenus)
{
  WriteSkin("data/Skins/default.xml", "refer OpenMenu\nrefer OpenPresetsMenu\nrefer DisplayAbout\n");
  Create();
  ASSERT_TRUE(Open());
  ASSERT_NE(Skin().context, nullptr);
  menus.choices = {{}};
  Skin().context->Execute();
  PumpMessages();
  ASSERT_EQ(menus.shown.size(), 1u) << "the context gesture shows the main menu, later";
  EXPECT_EQ(menus.shown[0].lines[0], "Presets >");
  auto* objects = Skin().GetSkinModel().GetObjects();
  for (char const* name : {"OpenMenu", "OpenPresetsMenu", "DisplayAbout"})
    EXPECT_NE(objects->FindObject(name), nullptr) << name;
}

TEST_F(EditorMenusTest, ASkinsControlSetupActionLearnsTheNextControllerMessage)
{
  WriteSkin("data/Skins/default.xml", "refer Show_dsp.input1_ControlSetup\nrefer Show_dsp.output0_ControlSetup\n");
  Create();
  ASSERT_TRUE(Open());
  auto* objects = Skin().GetSkinModel().GetObjects();
  EXPECT_EQ(objects->FindObject("Show_dsp.input0_ControlSetup"), nullptr) << "only what the skin refers to";
  auto* learn = Orchid::SkinEngine::GetSkinInterface<Orchid::DataModel::Objects::IConstAction>(
      objects->FindObject("Show_dsp.input1_ControlSetup"));
  ASSERT_NE(learn, nullptr);
  ASSERT_NE(objects->FindObject("Show_dsp.output0_ControlSetup"), nullptr);

  auto* controller =
      dynamic_cast<Orchid::Audio::Plugin::CMIDIController*>(internals->GetConnections().GetMIDIController());
  ASSERT_NE(controller, nullptr);
  Orchid::Core::TIValue<bool>* useGlobal = internals->GetConnections().GetMIDIInputDefault();
  useGlobal->SetValue(true);
  menus.choices = {{"MIDI Learn"}};
  learn->Execute();
  PumpMessages();
  ASSERT_EQ(menus.shown.size(), 1u);
  EXPECT_EQ(menus.shown[0].lines[2], "Enable Automation [checked] [greyed]") << "an input parameter";
  auto* setting = controller->GetInputSettings().GetAt(1);
  EXPECT_TRUE(setting->IsMIDIEnabled());
  EXPECT_FALSE(useGlobal->GetValue());

  // The message reaches the learner on the proxy's next tick.
  controller->GetLastMessage().SetNumber(42);
  controller->GetLastMessage().SetChannel(11);
  Editor().GetLastMessageProxy()->Refresh();
  EXPECT_EQ(setting->GetChannel(), 11);
  EXPECT_EQ(setting->GetNumber(), 42);
  EXPECT_NE(controller->GetInputSettings().GetAt(0)->GetNumber(), 42) << "only the parameter's own setting";

  // A new skin load drops the actions and their learning.
  Editor().LoadSkin();
  controller->GetLastMessage().SetNumber(43);
  Editor().GetLastMessageProxy()->Refresh();
  EXPECT_EQ(setting->GetNumber(), 42);
}

}  // namespace
