// The editor's menus for what lies beyond the presets: the web pages, the manual and the links
// handed to the shell-open call, the About box, the skin commands and the skin's own gestures.
#include "EditorMenusFixture.h"

namespace {

using namespace editor_menus_test;

TEST_F(EditorMenusTest, TheWebPagesAndTheManualGoToTheShellOpenCall)
{
  Create();
  CMenuPaths paths(folder.Path(), true, true);
  Reconnect([&](CGUIConnections& changed) { changed.dataPath = &paths; });
  ASSERT_TRUE(Open());
  // The web addresses are expected exactly as built from the site constant, while the manual and
  // the legal folder are expected as canonical paths. std::filesystem::canonical throws for a path
  // that does not exist, so the CMenuPaths above, which writes both, has to come before this
  // table.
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

// RefuseLaunch records the arguments before it returns FALSE, so each case can check both that the
// call was tried once and that its failure became one message.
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
  // Without a hook the shell-open call starts a real process, which is why PATH has to lead to the
  // test's own scripts before the menu is used.
  PlatformSetLaunchHook(nullptr);
  folder.MakeFolder("failing");
  folder.MakeFolder("working");
  // The two scripts share the name xdg-open and differ in folder and exit status: 3 in failing, 0
  // in working. Choosing a folder for PATH therefore chooses the outcome.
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
    // PATH holds just this one folder, so a desktop's real opener is not found through it. The
    // scripts still run because their interpreter is named by an absolute path and exit is built
    // into the shell.
    testing_support::ScopedEnvironment path("PATH", Path(c.folder).c_str());
    messages.seen.clear();
    testing::internal::CaptureStderr();
    MainMenu({"Check for Updates"});
    EXPECT_TRUE(messages.seen.empty()) << "the menu does not wait for the opener";
    // Waits until the started script has ended, so that the idle call below finds a result;
    // without it the check would race with the process.
    ASSERT_TRUE(PlatformWaitForOpeners(20000));
    testing::internal::GetCapturedStderr();
    // The idle handler is called by hand instead of waiting for its timer. It turns the ended
    // process into a message: status 3 gives the error, status 0 gives none.
    Editor().OnIdle();
    EXPECT_EQ(messages.seen, c.told);
    Editor().OnIdle();
    EXPECT_EQ(messages.seen, c.told) << "told once";
  }
}

TEST_F(EditorMenusTest, WithoutTheManualItsActionOpensNothing)
{
  Create();
  // Both path strings are set although nothing is written for them, so the two calls below have a
  // name to open but no file or folder behind it.
  CMenuPaths paths(folder.Path(), false, false);
  Reconnect([&](CGUIConnections& changed) { changed.dataPath = &paths; });
  // Called directly because the main menu leaves out both items when their targets are missing.
  Editor().OpenUserManual();
  Editor().OpenLegalFolder();
  EXPECT_TRUE(Launched().empty());
}

TEST_F(EditorMenusTest, TheAboutBoxWithoutAnAboutSkinIsAMessage)
{
  // With product information the caption and the first line carry the product's name; without it
  // both fall back to "This Plug-in". The text with product information also ends with two more
  // line breaks.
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
  // Clears the responder instead of restoring the one set before, so a later dialog in the same
  // test needs a new recorder; the fixture's files no longer answers.
  ~CAcceptWhatIsOffered() { PlatformSetFileDialogResponder(nullptr, nullptr); }
  static char const* Respond(BOOL save, OPENFILENAMEA const* request, void* context)
  {
    auto* self = static_cast<CAcceptWhatIsOffered*>(context);
    const platform::dialogs::FileDialogModel model(save != FALSE, *request);
    self->folder = model.folder();
    const int selected = model.InitialSelection();
    self->selected = selected >= 0 ? model.Names()[static_cast<std::size_t>(selected)] : "";
    // Resolving the untouched initial name is the same as pressing the accept button at once. An
    // outcome other than Accept leaves answer empty, which is returned as null, the reply for a
    // cancelled dialog.
    const platform::dialogs::Outcome outcome = model.Resolve(model.initialName());
    self->message = outcome.message;
    self->answer = outcome.kind == platform::dialogs::Outcome::Kind::Accept ? outcome.path : "";
    // The pointer leads into the member answer, so it stays valid after the return for as long as
    // this object lives and takes no other request.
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
    // The block ends this responder before the next one is set. A destructor that ran later would
    // clear the newer one.
    CAcceptWhatIsOffered user;
    MainMenu({"Set Preset Skin..."});
    EXPECT_EQ(user.folder, Path("data/Skins"));
    EXPECT_EQ(user.selected, "default.xml");
    EXPECT_EQ(user.message, "");
    EXPECT_EQ(Skin().skinFile, DefaultSkin()) << "what it offered loads";
    // The file is the global skin's, but accepting it in the dialog still makes it the preset's
    // own choice.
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
  // The single answer serves the first dialog. After the refusal the dialog opens again, finds no
  // answer left and gets null, which is Cancel.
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
    // A new recorder is needed here: files has used index 0 and keeps its position when answers is
    // assigned again, so a new list of one entry would give 1 >= 1 and a cancelled dialog.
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
  // The text after the check is evaluated only when the check fails, so front is not called on an
  // empty list.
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
  // Set to true first so that the false expected below has to come from MIDI Learn: the parameter
  // leaves the shared default and gets a setting of its own.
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
  // If the old learner were still attached, the Refresh below would carry 43 into the setting; it
  // stays at 42.
  controller->GetLastMessage().SetNumber(43);
  Editor().GetLastMessageProxy()->Refresh();
  EXPECT_EQ(setting->GetNumber(), 42);
}

}  // namespace
