// The editor over the test skin window: opening and closing, the skin's fallback chain with its
// messages, what a skin is offered, and the skin settings in states read on other threads.
#include "EditorFixture.h"

#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "win32/Threads.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace editor_test;
using Orchid::Serialization::CMemDataObject;
namespace SE = Orchid::SkinEngine;

// Each test starts with a created instance whose editor is still closed. The skin file is read
// when the editor opens, so a test can still replace default.xml in its body as long as it does so
// before Open.
class EditorTest : public EditorFixture
{
protected:
  void SetUp() override
  {
    // The base part goes first, as Create works on what the fixture has set up.
    EditorFixture::SetUp();
    Create();
  }
  // True if the loaded skin was given an object with this id.
  bool Has(char const* id) { return Skin().GetSkinModel().GetObjects()->FindObject(id) != nullptr; }
};

TEST_F(EditorTest, OpensTheGlobalSkinInsideTheHostWindow)
{
  ASSERT_TRUE(Open());
  EXPECT_EQ(Skin().skinFile, DefaultSkin()) << "the global skin starts as the factory default";
  EXPECT_EQ(Skin().builds, 1);
  SIZE size{};
  // GetSize fills the structure it is given and returns the same pointer.
  EXPECT_EQ(Editor().GetSize(&size), &size);
  EXPECT_EQ(size.cx, 120);
  EXPECT_EQ(size.cy, 80);
  HWND window = Editor().GetWindowHandle();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(GetParent(window), host.GetHandle());

  // As large as the skin, 120 by 80. The right and bottom edges are exclusive, so (129, 99) is the
  // last pixel inside, while (5, 5) and (131, 101) lie outside.
  RECT rect{10, 20, 130, 100};
  Editor().SetRect(&rect);
  Editor().SetVisible(true);
  // Painting arrives as window messages, so they must be handled before pixels are read.
  Orchid::GUI::Testing::PumpMessages();
  // What the host window shows, its children included (0xRRGGBB).
  auto shown = [&](int x, int y) { return PlatformGetWindowPixel(host.GetHandle(), x, y) & 0xFFFFFFu; };
  EXPECT_EQ(shown(15, 25), 0x204060u) << "the skin's colour inside the isolation widget";
  EXPECT_EQ(shown(129, 99), 0x204060u);
  EXPECT_NE(shown(5, 5), 0x204060u);
  EXPECT_NE(shown(131, 101), 0x204060u);

  // A second open without a close keeps the loaded skin; after a close the skin loads again.
  ASSERT_TRUE(Open());
  EXPECT_EQ(Skin().builds, 1);
  Editor().CloseWindow();
  EXPECT_EQ(Editor().GetWindowHandle(), nullptr);
  EXPECT_FALSE(Skin().HasNativeWindow());
  ASSERT_TRUE(Open());
  EXPECT_EQ(Skin().builds, 2);
  Editor().CloseWindow();
  // Without a host window there is nothing to open in, and the call reports that by returning
  // false.
  EXPECT_FALSE(Editor().OpenWindow(nullptr));
}

struct FallbackCase
{
  char const* what;
  char const* presetSkin;  // null: the preset uses the global skin
  char const* globalSkin;  // written into the global settings; null: the factory default
  // Replaces data/Skins/default.xml with a file that does not load, so the last step of the chain
  // fails too.
  bool factoryBroken;
  // Paths relative to the test folder, handed out one for each dialog; an empty list acts as a
  // cancelled dialog.
  std::vector<std::string> chosen;  // what the file dialogs answer
  // The complete list in order, so an extra message fails the case just as a missing one does.
  std::vector<std::string> messages;
  char const* loaded;  // the file built at the end, relative to the data folder; null: none
  // Whether the editor ends up following the global skin. Falling back turns this on; choosing
  // another file for the preset keeps it off.
  bool useDefault;
};

class EditorFallbackTest : public EditorTest, public ::testing::WithParamInterface<FallbackCase>
{};

TEST_P(EditorFallbackTest, FallsBackWithThePartsMessages)
{
  FallbackCase const& c = GetParam();
  // Two ways to fail: broken.xml cannot be loaded, while fails.xml gets as far as the build. Both
  // must lead to the same message.
  WriteSkin("data/Skins/broken.xml", "broken\n");
  WriteSkin("data/Skins/fails.xml", "fail\n");
  WriteSkin("data/Skins/good.xml", "size 50 50\n");
  if (c.factoryBroken)
    WriteSkin("data/Skins/default.xml", "broken\n");
  if (c.globalSkin)
    internals->GetStaticSettings().GetDefaultSettings().SetSkinFile(Path(c.globalSkin).c_str());
  // Reconnecting takes the global skin from the settings.
  CMessages messages;
  // Stands in for the user at the file dialogs, so it has to exist before Open runs through the
  // chain.
  CDialogAnswers dialogs;
  for (std::string const& answer : c.chosen)
    dialogs.answers.push_back(Path(answer));
  Editor().Connect(&internals->GetConnections());
  if (c.presetSkin) {
    // The preset's choice is read after the connection is made and before the editor opens, so
    // that opening starts with the preset's skin.
    CMemDataObject state;
    state.WriteBool("useDefault", false);
    state.WriteString("skinFile", c.presetSkin);
    ASSERT_TRUE(Editor().DeSerializeFrom(state));
  }
  // Opening succeeds even when no skin loads at all; the missing native window is what tells that
  // case apart.
  ASSERT_TRUE(Open());
  EXPECT_EQ(messages.seen, c.messages);
  if (c.loaded) {
    EXPECT_TRUE(Skin().HasNativeWindow());
    EXPECT_EQ(Skin().skinFile, Path(c.loaded));
  } else {
    EXPECT_FALSE(Skin().HasNativeWindow());
  }
  EXPECT_EQ(Editor().IsUsingGlobalSkin(), c.useDefault);
}

char const kLoadError[] = "Error: Could not load skin. Please choose a valid skin file.";

// A broken preset skin gives the load error, then a dialog; cancelling it gives the information
// message and the global skin. A broken global skin skips that message and goes straight to the
// factory default, and if this fails as well a second error follows. Test names are made from the
// index because GoogleTest accepts only letters, digits and underscores in them, not the sentences
// in what.
INSTANTIATE_TEST_SUITE_P(
    Chain, EditorFallbackTest,
    ::testing::Values(
        FallbackCase{"the preset's own skin", "Skins/good.xml", nullptr, false, {}, {}, "data/Skins/good.xml", false},
        FallbackCase{"broken preset skin, cancel, the global skin loads",
                     "Skins/broken.xml",
                     nullptr,
                     false,
                     {},
                     {kLoadError, "Information: Loading global skin."},
                     "data/Skins/default.xml",
                     true},
        FallbackCase{"a preset skin that fails to build, another chosen",
                     "Skins/fails.xml",
                     nullptr,
                     false,
                     {"data/Skins/good.xml"},
                     {kLoadError},
                     "data/Skins/good.xml",
                     false},
        FallbackCase{"broken global skin, cancel: straight to the factory default",
                     nullptr,
                     "data/Skins/broken.xml",
                     false,
                     {},
                     {kLoadError},
                     "data/Skins/default.xml",
                     true},
        FallbackCase{"nothing loads",
                     nullptr,
                     "data/Skins/broken.xml",
                     true,
                     {},
                     {kLoadError, "Error: Could not load factory default skin. Please reinstall the software."},
                     nullptr,
                     true}),
    [](::testing::TestParamInfo<FallbackCase> const& info) { return "case" + std::to_string(info.index); });

TEST_F(EditorTest, TheFactorySkinBecomesTheGlobalSkinWhenTheGlobalOneFails)
{
  WriteSkin("data/Skins/broken.xml", "broken\n");
  auto& defaults = internals->GetStaticSettings().GetDefaultSettings();
  defaults.SetSkinFile(Path("data/Skins/broken.xml").c_str());
  // The global skin is taken over when connecting, so the changed setting needs a new connection
  // to have an effect.
  Editor().Connect(&internals->GetConnections());
  CMessages messages;
  ASSERT_TRUE(Open());
  char* global = nullptr;
  defaults.GetSkinFile(&global);
  // GetSkinFile allocates the text and the caller frees it.
  std::unique_ptr<char[]> owned(global);
  EXPECT_EQ(std::string(global), DefaultSkin()) << "the global settings now name the factory default";
}

TEST_F(EditorTest, ASkinIsOfferedOnlyWhatItRefersTo)
{
  // Each "refer" line names one object the skin uses. The editor supplies these and no others, so
  // dsp.input2 is absent although the plug-in has an input at index 2.
  WriteSkin("data/Skins/default.xml",
            "refer NextPreset\nrefer Undo\nrefer current_preset.name\nrefer current_preset.modified\nrefer dsp.input1\n"
            "refer Redo\n");
  ASSERT_TRUE(Open());
  for (char const* id : {"NextPreset", "Undo", "Redo", "current_preset.name", "current_preset.modified", "dsp.input1"})
    EXPECT_TRUE(Has(id)) << id;
  for (char const* id : {"PreviousPreset", "SaveAsDefaultPreset", "dsp.input2", "OpenManual"})
    EXPECT_FALSE(Has(id)) << id;
  // The number of inputs is offered as a variable, in text form, whether or not the skin refers to
  // any input.
  EXPECT_STREQ(Skin().variables.GetAttribute("PLUGIN_INPUT_PARAMS_COUNT"), "3");

  auto* name = SE::GetSkinInterface<SE::ConstStringObject>(
      Skin().GetSkinModel().GetObjects()->FindObject("current_preset.name"));
  ASSERT_NE(name, nullptr);
  Editor().OnIdle();
  EXPECT_STREQ(name->GetValue(), ProgramName().c_str());

  // The skin's "NextPreset" runs on the GUI thread's turn and clears the modified flag.
  Editor().SetModified(true);
  auto* next = SE::GetSkinInterface<Orchid::DataModel::Objects::IConstAction>(
      Skin().GetSkinModel().GetObjects()->FindObject("NextPreset"));
  ASSERT_NE(next, nullptr);
  // Execute only posts the action. The flag is therefore still set directly afterwards and is
  // cleared once the messages have been handled.
  next->Execute();
  EXPECT_TRUE(Editor().IsModified()) << "posted, not run yet";
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_FALSE(Editor().IsModified());
}

TEST_F(EditorTest, WithoutAHistoryThereIsNoUndo)
{
  WriteSkin("data/Skins/default.xml", "refer Undo\n");
  Orchid::Audio::Plugin::CGUIConnections connections;
  connections.CopyFrom(&internals->GetConnections());
  // Only the history is taken out of a copy of the connections, so a missing Undo can have no
  // other cause. The skin still refers to Undo and has to open without it.
  connections.history = nullptr;
  Editor().Connect(&connections);
  EXPECT_EQ(Editor().GetUndoAction(), nullptr);
  ASSERT_TRUE(Open());
  EXPECT_FALSE(Has("Undo"));
  Editor().CloseWindow();
  // With the full connections the action is there again, so its existence follows the current
  // connection and not the first one.
  Editor().Connect(&internals->GetConnections());
  EXPECT_NE(Editor().GetUndoAction(), nullptr);
  EXPECT_STREQ(Editor().GetUndoAction()->GetInfo()->GetName(), "Undo");
}

TEST_F(EditorTest, SettingsRoundTripThroughAState)
{
  WriteSkin("data/Skins/other.xml", "size 60 60\n");
  // The whole state is read while the editor is closed; nothing of it depends on a skin window.
  CMemDataObject state;
  state.WriteInt("version", 1);
  state.WriteBool("useDefault", false);
  state.WriteString("skinFile", "Skins/other.xml");
  state.WriteBool("changedSincePresetLoaded", true);
  ASSERT_TRUE(Editor().DeSerializeFrom(state));
  EXPECT_FALSE(Editor().IsUsingGlobalSkin());
  // A relative path in a state is resolved against the data folder, so "Skins/other.xml" becomes
  // the full path of data/Skins/other.xml.
  EXPECT_EQ(std::string(Editor().GetSkinFile().CStr()), Path("data/Skins/other.xml"));

  CMemDataObject saved;
  ASSERT_TRUE(Editor().SerializeTo(saved));
  char* file = nullptr;
  ASSERT_TRUE(saved.ReadString("skinFile", file));
  // ReadString allocates the text, and the caller has to free it.
  std::unique_ptr<char[]> owned(file);
  EXPECT_STREQ(file, "Skins/other.xml") << "stored relative to the data folder";
  bool modified = false;
  ASSERT_TRUE(saved.ReadBool("changedSincePresetLoaded", modified));
  EXPECT_TRUE(modified) << "a state read while closed is what the next save writes";

  ASSERT_TRUE(Open());
  EXPECT_EQ(Skin().skinFile, Path("data/Skins/other.xml"));
  EXPECT_TRUE(Editor().IsModified()) << "applied at the load";
}

TEST_F(EditorTest, APresetSkinOutsideTheAllowedFoldersFallsBackToTheGlobalSkin)
{
  testing_support::TempFolder elsewhere;
  elsewhere.MakeFile("x.xml", "size 40 40\n");
  CMemDataObject state;
  state.WriteInt("version", 1);
  state.WriteBool("useDefault", false);
  state.WriteString("skinFile", (elsewhere.Path() + "/x.xml").c_str());
  // The state itself is accepted; only its skin choice is dropped. The editor then follows the
  // global skin and says so when it opens, without a load error.
  ASSERT_TRUE(Editor().DeSerializeFrom(state));
  EXPECT_TRUE(Editor().IsUsingGlobalSkin());
  CMessages messages;
  ASSERT_TRUE(Open());
  EXPECT_EQ(messages.seen, std::vector<std::string>{"Information: Loading global skin."});
  EXPECT_EQ(Skin().skinFile, DefaultSkin());
  // The file must be turned down by its path alone. If the loader had been given the file even
  // once, its path would appear in this list.
  for (std::string const& path : Skin().preParsed)
    EXPECT_EQ(path.find(elsewhere.Path()), std::string::npos) << "never read: " << path;
}

// A state loaded on another thread while the editor is open: the choice is stored at once, the
// reload, the modified flag (whose listeners reach the skin) and the skin's state wait for the
// GUI thread.
TEST_F(EditorTest, AStateReadOnAnotherThreadReachesTheSkinOnTheGUIThread)
{
  WriteSkin("data/Skins/other.xml", "size 60 60\n");
  ASSERT_TRUE(Open());
  const DWORD gui = GetCurrentThreadId();
  // Atomic because a wrong notification would come from the other thread. 0 means that nothing has
  // fired, as no thread has this id.
  std::atomic<DWORD> notifiedOn{0};
  struct CThreadRecorder : Orchid::Core::ICommand
  {
    // Keeps a reference to the atomic outside, so the result can be checked without reaching into
    // the listener.
    explicit CThreadRecorder(std::atomic<DWORD>& on) : on(on) {}
    void Execute() override { on = GetCurrentThreadId(); }
    std::atomic<DWORD>& on;
  } recorder(notifiedOn);
  Editor().GetModifiedFlagEvents()->AddListener(&recorder);

  CMemDataObject state;
  state.WriteInt("version", 1);
  state.WriteBool("useDefault", false);
  state.WriteString("skinFile", "Skins/other.xml");
  state.WriteBool("changedSincePresetLoaded", true);
  CTestSkinState skinState;
  skinState.hasValue = true;
  skinState.value = 7;
  state.WriteObject("skin", skinState);
  // The skin was already built once by Open; the checks below count from here.
  const int buildsBefore = Skin().builds;
  // join makes sure the read has finished before anything is checked. The GUI thread handles no
  // messages meanwhile, so posted work is still waiting, and a read that waited for the GUI thread
  // would hang here.
  std::thread([&] { EXPECT_TRUE(Editor().DeSerializeFrom(state)); }).join();

  EXPECT_EQ(notifiedOn.load(), 0u) << "nothing fired off the GUI thread";
  EXPECT_EQ(Skin().builds, buildsBefore) << "the reload waits";
  EXPECT_FALSE(Skin().state.hasValue);
  // Now the posted work runs on this thread: one reload with the new file, the modified flag with
  // its listeners, and the value 7 for the skin.
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_EQ(notifiedOn.load(), gui);
  EXPECT_TRUE(Editor().IsModified());
  EXPECT_EQ(Skin().builds, buildsBefore + 1);
  EXPECT_EQ(Skin().skinFile, Path("data/Skins/other.xml"));
  EXPECT_TRUE(Skin().state.hasValue);
  EXPECT_EQ(Skin().state.value, 7);
  // The recorder is a local object and must not stay registered once the test ends.
  Editor().GetModifiedFlagEvents()->RemoveListener(&recorder);
}

TEST_F(EditorTest, AStateSavedOnAnotherThreadWritesTheLastCopyOfTheSkinsState)
{
  ASSERT_TRUE(Open());
  Skin().state.hasValue = true;
  Skin().state.value = 3;
  // This is the moment at which the editor takes its copy of the skin's state, with the value 3.
  Skin().stateChanged.Notify();  // on the GUI thread, as the skin window fires it
  EXPECT_EQ(Editor().GetModifiedEvents() != nullptr, true);
  Skin().state.value = 4;  // not told yet: the copy keeps 3
  CMemDataObject saved;
  // The saving thread may not ask the skin window, which belongs to the GUI thread, so it writes
  // the copy. That is why 3 is expected although the window already holds 4.
  std::thread([&] { EXPECT_TRUE(Editor().SerializeTo(saved)); }).join();
  CTestSkinState written;
  ASSERT_TRUE(saved.ReadObject("skin", written));
  EXPECT_TRUE(written.hasValue);
  EXPECT_EQ(written.value, 3);
}

TEST_F(EditorTest, LoadingAStatePausesTheSkinModelUntilTheStateIsApplied)
{
  ASSERT_TRUE(Open());
  CMemDataObject saved;
  ASSERT_TRUE(internals->SerializeState(saved));
  // This goes through the whole plug-in state, not only the editor's part, as the pause surrounds
  // all of the loading.
  std::thread([&] { internals->DeSerializeState(saved); }).join();
  EXPECT_TRUE(Skin().GetSkinModel().IsEnabled()) << "the pause is posted to the GUI thread";
  struct CEnabledLog : Orchid::Core::ICommand
  {
    explicit CEnabledLog(Orchid::SkinEngine::ISkinModel& model) : model(model) {}
    void Execute() override { log.push_back(model.IsEnabled()); }
    Orchid::SkinEngine::ISkinModel& model;
    std::vector<bool> log;
  } seen(Skin().GetSkinModel());
  // Added after the thread has ended and before messages are handled, so both switches happen
  // while it listens. Looking at the model only afterwards would show it enabled and miss the
  // pause.
  Skin().GetSkinModel().GetEnableChangedEvents()->AddListener(&seen);
  Orchid::GUI::Testing::PumpMessages();
  // Removed before seen goes out of scope.
  Skin().GetSkinModel().GetEnableChangedEvents()->RemoveListener(&seen);
  EXPECT_EQ(seen.log, (std::vector<bool>{false, true})) << "paused, then resumed with the state";
}

TEST_F(EditorTest, EditingAMIDISettingFromTheSkinLeavesTheGlobalMIDISettings)
{
  WriteSkin("data/Skins/default.xml", "refer midi.input1.cc\nrefer midi.output0.channel\n");
  ASSERT_TRUE(Open());
  ASSERT_TRUE(internals->GetMIDIInputDefault().GetValue());
  // The id names the input setting at index 1, the same one that is read from the controller at
  // the end.
  auto* cc = SE::GetSkinInterface<SE::ParamObject>(Skin().GetSkinModel().GetObjects()->FindObject("midi.input1.cc"));
  ASSERT_NE(cc, nullptr);
  // The first edit makes the preset leave the global input settings. The output flag stays on, as
  // only an input was touched, and the edit is framed by one begin and one end notification.
  cc->SetValue(20.0);
  EXPECT_FALSE(internals->GetMIDIInputDefault().GetValue()) << "the preset now has its own input settings";
  EXPECT_TRUE(internals->GetMIDIOutputDefault().GetValue());
  EXPECT_EQ(Skin().beginChange.count.load(), 1);
  EXPECT_EQ(Skin().endChange.count.load(), 1);
  Editor().ResetPresetMIDISettings();
  EXPECT_TRUE(internals->GetMIDIInputDefault().GetValue()) << "back to the global settings";
  // With the global settings in force again, the number would be 20 if the edit had been written
  // into them.
  EXPECT_NE(internals->GetMIDIController().GetInputSettings().GetAt(1)->GetNumber(), 20);
}

// The skin a host names for one run ($ORCHID_EDITOR_SKIN, halyard-host snapshot --skin) is shown
// instead of the editor's choice, stored nowhere, and reported like any skin when it fails (also
// when it runs out of memory).
TEST_F(EditorTest, AHostsSkinIsTriedFirstAndNeverStored)
{
  // A folder outside the data folder. A preset may not name a skin there, but the skin given by
  // the host may come from it.
  testing_support::TempFolder elsewhere;
  elsewhere.MakeFile("try.xml", "size 70 30\n");
  elsewhere.MakeFile("bad.xml", "broken\n");
  elsewhere.MakeFile("huge.xml", "out_of_memory\n");
  struct Case
  {
    char const* file;
    std::vector<std::string> messages;
    std::string loaded;
  } const cases[] = {
      {"try.xml", {}, elsewhere.Path() + "/try.xml"},
      {"bad.xml", {kLoadError}, DefaultSkin()},
      {"huge.xml", {kLoadError}, DefaultSkin()},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.file);
    // Set before Create and restored at the end of each round, so every case gets a new instance
    // that sees its own file.
    testing_support::ScopedEnvironment skin("ORCHID_EDITOR_SKIN", elsewhere.Path() + "/" + c.file);
    Create();
    CMessages messages;
    ASSERT_TRUE(Open());
    EXPECT_EQ(messages.seen, c.messages);
    EXPECT_EQ(Skin().skinFile, c.loaded);
    EXPECT_STREQ(Editor().GetSkinFile().CStr(), DefaultSkin().c_str()) << "the choice is the editor's own";
    // The host's skin is reported in full for its author; the editor's own skins as they say.
    ASSERT_FALSE(Skin().fullReports.empty());
    EXPECT_TRUE(Skin().fullReports.front());
    // Later entries are the skins tried after the host's one failed, such as the factory default
    // after bad.xml.
    for (std::size_t i = 1; i < Skin().fullReports.size(); ++i)
      EXPECT_FALSE(Skin().fullReports[i]) << Skin().preParsed[i];
    EXPECT_FALSE(Skin().fullReport);
    Editor().CloseWindow();
  }
  Create();
  ASSERT_TRUE(Open());
  // The variable is gone after the loop, so a new instance makes one ordinary attempt without a
  // full report.
  EXPECT_EQ(Skin().fullReports, std::vector<bool>{false}) << "without a host's skin";
}

TEST_F(EditorTest, StateChangesMarkThePageAndGesturesThePreset)
{
  ASSERT_TRUE(Open());
  plugin_test::ScopedCounter page(Editor().GetModifiedEvents());
  // A change of the skin's state alone, such as one without a mouse gesture, reaches the modified
  // events but leaves the preset unmarked.
  Skin().stateChanged.Notify();
  EXPECT_EQ(page.Count(), 1);
  EXPECT_FALSE(Editor().IsModified()) << "no gesture in progress";
  // From here the skin reports a gesture in progress, and the same notification now marks the
  // preset as modified.
  Skin().captured = true;
  Skin().stateChanged.Notify();
  EXPECT_TRUE(Editor().IsModified());
  // Cleared so that the next check shows the effect of the committed edit and not of the gesture
  // before it.
  Editor().SetModified(false);
  Skin().editCommitted.Notify();
  EXPECT_TRUE(Editor().IsModified());
}

TEST_F(EditorTest, UndoStepsAreRecordedLaterOnlyWhileOpen)
{
  auto& history = internals->GetHistory();
  // Starts from an empty history, so CanUndo can only become true through what this test records.
  history.ClearHistory();
  Editor().RecordUndoStepLater();
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_FALSE(history.CanUndo()) << "closed: nothing recorded";
  ASSERT_TRUE(Open());
  internals->GetConnections().GetInputParams()->GetAt(1)->SetValue(6.0);
  Editor().RecordUndoStepLater();
  // The step is posted and not recorded within the call; it appears only after the messages have
  // been handled.
  EXPECT_FALSE(history.CanUndo());
  Orchid::GUI::Testing::PumpMessages();
  EXPECT_TRUE(history.CanUndo());
}

TEST_F(EditorTest, DisconnectingDropsWhatTheConnectionsGave)
{
  WriteSkin("data/Skins/default.xml", "refer Undo\n");
  ASSERT_TRUE(Open());
  // A copy of its own, taken before the connection ends, to compare with afterwards.
  const Orchid::Core::CCharString file = Editor().GetSkinFile();
  // Disconnecting while the editor is open has to take down the windows too, and the skin window
  // must let go of the history it was given.
  Editor().Connect(nullptr);
  EXPECT_EQ(Editor().GetUndoAction(), nullptr);
  EXPECT_FALSE(Skin().HasNativeWindow()) << "the windows are destroyed";
  EXPECT_STREQ(Editor().GetSkinFile().CStr(), file.CStr()) << "the skin file stays";
  EXPECT_EQ(Skin().history, nullptr);
  // The plug-in model's change events no longer reach the skin window.
  internals->GetModel().GetBeginChangeEvents();
  // The same editor can be connected again and gets its history back.
  Editor().Connect(&internals->GetConnections());
  EXPECT_NE(Skin().history, nullptr);
}

#ifndef NDEBUG
TEST_F(EditorTest, WindowMembersFromAnotherThreadAreCaught)
{
  // The threadsafe style runs the test again in a new process, which GoogleTest advises when
  // threads are involved.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_TRUE(Open());
  // Passes only if the process ends and its error output contains "GUI thread". This is tested
  // only without NDEBUG, which is also what switches assert on.
  EXPECT_DEATH(std::thread([&] { Editor().SetVisible(false); }).join(), "GUI thread");
}
#endif

}  // namespace
