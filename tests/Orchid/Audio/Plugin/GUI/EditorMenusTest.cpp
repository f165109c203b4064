// The editor's menus through the platform's responders: the items of the main menu and of the
// presets menu for the states that change them, and what choosing a preset's item does (a preset
// loaded, saved and listed, its changed mark, undo and redo).
#include "EditorMenusFixture.h"

namespace {

using namespace editor_menus_test;

// Builds a new core for each case and compares the complete list of lines, so the order, the
// separators and the checked and greyed marks all count, not just which items are there.
TEST_F(EditorMenusTest, TheMainMenuFollowsWhatIsConnected)
{
  const struct
  {
    char const* what;
    bool presets;
    bool history;
    bool manual;
    bool legal;
    // Choosing a preset skin is also expected to leave an undo step: both cases that set this list
    // Undo as enabled, while the first case, with a history but no preset skin, has it greyed.
    bool presetSkin;
    // A trailing " >" marks a submenu, "-" is a separator, and states follow the label in
    // brackets.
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
    // CMenuPaths creates the manual and the legal folder where asked but never removes them.
    // Without these two lines the third case, which wants neither, would still find those of the
    // second.
    std::filesystem::remove_all(Path("data/Legal"));
    std::filesystem::remove(Path("data/manual.pdf"));
    Create();
    CMenuPaths paths(folder.Path(), c.manual, c.legal);
    // Reconnect changes a copy of the connections, so the core's own keep their presets manager
    // and history whatever a case takes away.
    Reconnect([&](CGUIConnections& changed) {
      changed.dataPath = &paths;
      if (!c.presets)
        changed.presetsManager = nullptr;
      // Without a history the Undo and Redo lines go but the separators around them stay, which is
      // why the third case expects two "-" in a row.
      if (!c.history)
        changed.history = nullptr;
    });
    ASSERT_TRUE(Open());
    if (c.presetSkin) {
      WriteSkin("data/Skins/mine.xml", "size 50 50\n");
      // This responder takes over from the fixture's files member, and its destructor clears the
      // hook instead of handing it back, so files answers no dialog after this block.
      CDialogAnswers answers;
      answers.answers = {Path("data/Skins/mine.xml")};
      Editor().SetPresetSkin();
      ASSERT_FALSE(Editor().IsUsingGlobalSkin());
    }
    EXPECT_EQ(MainMenu(), c.lines);
    EXPECT_EQ(menus.shown.back().owner, Editor().GetWindowHandle()) << "owned by the editor's window";
    Editor().CloseWindow();
    // The connections are a fixture member whose dataPath points at paths, a local of this
    // iteration. The editor has to let go of them while paths is still alive.
    Editor().Connect(nullptr);
  }
}

// The blocks run in order on one folder, and the last three also share one core: a block sees the
// presets that earlier ones wrote, such as Mine and Later. Moving or removing a block changes what
// the following ones must expect.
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
    // Written in the order Warm, Empty, Bright, so the expected Bright, Empty, Warm cannot come
    // from the order of creation.
    folder.MakeFile("factory/Warm.preset", PresetXml("Warm", 1.0));
    folder.MakeFolder("factory/Empty");
    folder.MakeFolder("factory/Bright");
    folder.MakeFile("factory/Bright/Air.preset", PresetXml("Air", 2.0));
    folder.MakeFile("user/Mine.preset", PresetXml("Mine", 3.0));
    Create();
    ASSERT_TRUE(Open());
    // Factory presets are gathered in a submenu, while the user's presets stand directly in the
    // menu.
    Lines expected = {"Factory Presets >", "Mine"};
    expected.insert(expected.end(), fileCommands.begin(), fileCommands.end());
    EXPECT_EQ(PresetsMenu(), expected);
    // The following lines dereference what Submenu returns, so a missing entry has to stop the
    // test here.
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
    // The separator that opens the file commands stays when the commands are left out, so the list
    // ends with "-".
    EXPECT_EQ(PresetsMenu(), (Lines{"Factory Presets >", "Later", "Mine", "-"}));
  }
  {
    SCOPED_TRACE("without a presets manager the menu is empty");
    // Reconnect copies the core's connections afresh, so the state removed in the block before is
    // back and just the presets manager is missing.
    Reconnect([](CGUIConnections& changed) { changed.presetsManager = nullptr; });
    ASSERT_TRUE(Open());
    // An empty list means that a menu was shown with no lines. Had none been shown, PresetsMenu
    // would have returned "(not shown)" and this would fail.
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
  // Index 0 is the first menu recorded in this test, the one shown on the line before.
  ASSERT_NE(menus.Submenu(0, "Factory Presets/Empty/Deeper"), nullptr);
  EXPECT_EQ(*menus.Submenu(0, "Factory Presets/Empty/Deeper"), (Lines{"(None) [greyed]"}));
}

TEST_F(EditorMenusTest, ChoosingAPresetLoadsItClearsTheFlagAndRecordsAStep)
{
  folder.MakeFile("factory/Warm.preset", PresetXml("Warm", 5.0));
  folder.MakeFile("user/Mine.preset", PresetXml("Mine", -3.0));
  Create();
  ASSERT_TRUE(Open());
  // Makes the present state the start of an empty history, so that a step found by CanUndo below
  // must come from loading the preset.
  internals->GetHistory().ClearHistory();
  internals->GetHistory().UpdateCurrentState();
  Editor().SetModified(true);
  // PresetsMenu pumps messages before it returns, which gives work queued for the GUI thread, such
  // as the undo step, its chance to run before the checks.
  PresetsMenu({"Factory Presets", "Warm"});
  EXPECT_EQ(ProgramName(), "Warm");
  // PresetXml writes its gain as p1, the parameter that Value(1) reads.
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
  // Lies outside the factory and user folders but holds the name Warm, so a check mark that went
  // by name would land on the factory preset.
  folder.MakeFile("elsewhere.preset", PresetXml("Warm", 2.0));
  Create();
  ASSERT_TRUE(Open());
  // Both helpers look in the menu shown last, so they must be called after the PresetsMenu call
  // whose marks they are to read.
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

  // Moves the value away from 7, so that a load that did nothing would leave 1 and be noticed.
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
    // Paths relative to the test folder, one for each dialog. Save As Default needs none, as it
    // writes user/Default.preset without asking.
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
    // Raises the flag through the skin's notice of a finished edit instead of calling SetModified.
    Skin().editCommitted.Notify();
    ASSERT_TRUE(Editor().IsModified());
    CDialogAnswers answers;
    for (std::string const& answer : c.answers)
      answers.answers.push_back(Path(answer));
    PresetsMenu(c.save);
    EXPECT_FALSE(ModifiedAfterPumping(Editor()));
    const std::string saved = ReadFile(Path(c.file));
    // The attribute has to be present as 0. The next check alone would also pass for a file that
    // left it out.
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
         // The recorder counts the answers it has used, and assigning a new list does not reset
         // that count. This list therefore serves one dialog; a further case using files would
         // have to append its path, not replace the list.
         files.answers = {Path("elsewhere.preset")};
         PresetsMenu({"Load..."});
       }},
      {"Next Preset",
       [this] {
         // Fixes where NextPreset starts from. The factory and the user preset hold the same text,
         // so the expected 4 does not depend on which of them it reaches.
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
    // All cases share one core, so the value and the flag are spoiled before each load. Otherwise
    // the 4 and the clear flag left by one road would let the next pass without loading.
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
  // The flag was last set before the preset file was saved, so the state can carry it only if that
  // save left the editor's own flag raised.
  ASSERT_TRUE(internals->SerializeState(state));
  // Lowers the flag so that the true expected at the end has to come from the state.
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
    // With no answer left the recorder returns null, which cancels the dialog.
    Lines answers;
    // CMessages joins caption and text with ": ", so "Load Preset Error" is the caption of the
    // box. The cancelled commands expect no box at all.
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
    // History and messages pile up over the cases, which share one core, so both start empty here
    // for the checks to speak of this case alone.
    internals->GetHistory().ClearHistory();
    internals->GetHistory().UpdateCurrentState();
    messages.seen.clear();
    Editor().SetModified(true);
    CDialogAnswers answers;
    for (std::string const& answer : c.answers)
      answers.answers.push_back(Path(answer));
    const std::string name = ProgramName();
    PresetsMenu(c.path);
    EXPECT_TRUE(Editor().IsModified());
    EXPECT_EQ(ProgramName(), name) << "a failed command names no other preset";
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
  // No answers are given, so these three dialogs are cancelled; the recorder notes title and
  // filter before it looks for an answer.
  PresetsMenu({"Load..."});
  PresetsMenu({"Save As..."});
  MainMenu({"Set Preset Skin..."});
  EXPECT_EQ(files.titles, (Lines{"Load Preset", "Save Preset As", "Choose skin for current preset"}));
  EXPECT_EQ(files.filters, (Lines{"Presets Files (*.preset)|*.preset", "Presets Files (*.preset)|*.preset",
                                  "Skin Files (*.xml)|*.xml"}));

  // The dialogs on the screen offer the user presets and the data folder beside home and
  // documents; these paths have no user skins folder, which is left out.
  std::vector<std::string> places;
  // Keeps the places under the test folder, so that those of the machine running the test drop
  // out, and cuts the folder off: the label Presets with the path of the user folder becomes
  // "Presets = /user".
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
  // The lines returned are those of the menu as it was shown, before Undo ran, so they tell
  // whether the item was enabled at that moment.
  Lines lines = MainMenu({"Undo"});
  // Compares whole lines, so "Undo [greyed]" does not count as a match.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Undo"), lines.end()) << "enabled once a step exists";
  EXPECT_EQ(gain->GetValue(), before);
  MainMenu({"Redo"});
  // Compared exactly, without a tolerance: 3.25 has an exact binary form, so a correct redo has no
  // rounding to excuse.
  EXPECT_EQ(gain->GetValue(), 3.25);
}

}  // namespace
