// halyard-host edit on a real X display, the editor's file dialogs as a user meets them: Save As
// and Load of presets, their overwrite prompt, filters and folders, and the skin choosers.
#include "platform/x11/FileDialogRows.h"
#include "tools/host/HostEditX11Fixture.h"

#include "WavFile.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using namespace HalyardHost;
using namespace host_test;

// The editor's file commands under a user's hands: the presets submenu of the main menu (a right
// click on the skin's corner, then the keyboard), the dialogs of the platform that they open,
// and their rows found by the pictures of folders and files.
class HostFileDialogsX11 : public HostEditX11
{
protected:
  void TearDown() override
  {
    if (display_ != nullptr && spareHigh_ > 0) {
      // The keyboard map of the spare keys as it was.
      XChangeKeyboardMapping(display_, spareHigh_ - 2, spareWidth_, spareOld_.data(), 2);
      XSync(display_, False);
    }
    HostEditX11::TearDown();
  }

  // Starts `edit` with a two-second test signal, the state and the output written at the end.
  void StartWithSound(CHostProcess& host, std::vector<std::string> extra = {})
  {
    const CAudioData input = HalfSecondOfSine();
    std::string error;
    ASSERT_TRUE(WriteWav(Path("in.wav"), input, ESampleFormat::Float, &error)) << error;
    std::vector<std::string> arguments{Path("in.wav"), Path("out.wav"), "--state-out", Path("state.bin")};
    arguments.insert(arguments.end(), extra.begin(), extra.end());
    StartEditor(host, arguments);
  }

  // The edition's user presets folder, which the plug-in made below the documents folder.
  std::string UserPresets()
  {
    std::error_code ignored;
    for (auto const& entry : std::filesystem::recursive_directory_iterator(Path("documents"), ignored))
      if (entry.is_directory() && entry.path().filename() == "Presets")
        return entry.path().string();
    return std::string();
  }

  std::string TitleOf(Window window)
  {
    char* name = nullptr;
    std::string title;
    if (XFetchName(display_, window, &name) && name != nullptr) {
      title = name;
      XFree(name);
    }
    return title;
  }

  // The mapped dialog whose window class (its role) or, with byTitle, whose title ends with the text.
  Window DialogNamed(std::string const& text, bool byTitle = false)
  {
    for (Window w : WindowsOfType("_NET_WM_WINDOW_TYPE_DIALOG")) {
      const std::string name = byTitle ? TitleOf(w) : x11test::RoleOf(display_, w);
      if (name.size() >= text.size() && name.compare(name.size() - text.size(), text.size(), text) == 0)
        return w;
    }
    return 0;
  }
  Window WaitDialog(std::string const& text, bool byTitle = false)
  {
    Window found = 0;
    WaitFor([&] { return (found = DialogNamed(text, byTitle)) != 0; }, 5000);
    if (found != 0)
      WaitForFocus(found);
    return found;
  }
  bool WaitGone(Window window)
  {
    return WaitFor(
        [&] {
          const std::vector<Window> shown = WindowsOfType("_NET_WM_WINDOW_TYPE_DIALOG");
          return std::find(shown.begin(), shown.end(), window) == shown.end();
        },
        5000);
  }
  // Until the window has the keyboard: keys go where the user sees the focus.
  bool WaitForFocus(Window window)
  {
    return WaitFor(
        [&] {
          Window focus = 0;
          int revert = 0;
          XGetInputFocus(display_, &focus, &revert);
          return focus == window;
        },
        5000);
  }

  std::vector<x11test::ShownRow> Rows(Window dialog)
  {
    const CImage shot = ServerImage(dialog);
    const x11test::PixelAt pixel = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < shot.width && y < shot.height ? shot.At(x, y) : 0u;
    };
    return x11test::ShownRows(pixel, x11test::EntriesColumn(pixel, shot.width, shot.height), 0, shot.height);
  }
  std::vector<x11test::ShownRow> RowsBecome(Window dialog, std::size_t count)
  {
    std::vector<x11test::ShownRow> rows;
    WaitFor([&] { return (rows = Rows(dialog)).size() == count; }, 5000);
    return rows;
  }

  void MoveIn(Window window, int x, int y)
  {
    XWindowAttributes a{};
    a = x11test::RootAttributes(display_, window);
    XTestFakeMotionEvent(display_, -1, a.x + x, a.y + y, CurrentTime);
    XSync(display_, False);
  }
  void ClickIn(Window window, int x, int y, int times = 1)
  {
    MoveIn(window, x, y);
    Clicks(times);
  }

  // Text as typed on the keyboard: capitals with Shift; the letters beyond ASCII that the
  // keyboard map lacks go on two spare key codes (ü and ß here).
  void TypeText(std::string const& text)
  {
    const KeyCode shift = XKeysymToKeycode(display_, XK_Shift_L);
    for (std::size_t i = 0; i < text.size(); ++i) {
      const unsigned char c = static_cast<unsigned char>(text[i]);
      if (c >= 0x80) {
        const std::string sequence = text.substr(i, 2);
        ASSERT_TRUE(sequence == "\xC3\xBC" || sequence == "\xC3\x9F") << "no key for that letter";
        SpareKeys();
        const KeyCode code = static_cast<KeyCode>(sequence == "\xC3\xBC" ? spareHigh_ - 2 : spareHigh_ - 1);
        XTestFakeKeyEvent(display_, code, True, CurrentTime);
        XTestFakeKeyEvent(display_, code, False, CurrentTime);
        XSync(display_, False);
        ++i;
        continue;
      }
      const KeySym keysym = c == ' ' ? XK_space : static_cast<KeySym>(c);
      const KeyCode code = XKeysymToKeycode(display_, keysym);
      ASSERT_NE(code, 0) << "no key for " << text[i];
      const bool shifted = XkbKeycodeToKeysym(display_, code, 0, 0) != keysym;
      if (shifted)
        XTestFakeKeyEvent(display_, shift, True, CurrentTime);
      XTestFakeKeyEvent(display_, code, True, CurrentTime);
      XTestFakeKeyEvent(display_, code, False, CurrentTime);
      if (shifted)
        XTestFakeKeyEvent(display_, shift, False, CurrentTime);
      XSync(display_, False);
    }
  }
  // ü and ß on the two highest key codes but one, mapped once before any of them is typed.
  void SpareKeys()
  {
    if (spareHigh_ > 0)
      return;
    int low = 0, high = 0;
    XDisplayKeycodes(display_, &low, &high);
    KeySym* old = XGetKeyboardMapping(display_, static_cast<KeyCode>(high - 2), 2, &spareWidth_);
    if (old == nullptr)
      return;
    spareOld_.assign(old, old + 2 * spareWidth_);
    XFree(old);
    spareHigh_ = high;
    KeySym letters[2] = {XK_udiaeresis, XK_ssharp};
    XChangeKeyboardMapping(display_, high - 2, 1, letters, 2);
    XSync(display_, False);
  }

  // A right click on the skin's top edge, where no control lies; every other one a little to
  // the side, so that two in a row are never one double click.
  void OpenMainMenu()
  {
    corner_ = corner_ == 4 ? 24 : 4;
    Move(corner_, 4);
    Button(3, true);
    Button(3, false);
  }

  // Opens the main menu on the skin's corner and its "Presets" submenu, and types the letters
  // that choose a command there ("s" stops on "Save As...", Return takes it; "ff" opens the
  // factory presets and chooses "Flat").
  void PresetsCommand(std::string const& letters, bool thenReturn)
  {
    OpenMainMenu();
    ASSERT_TRUE(MenusBecome(1)) << "no main menu";
    Tap(XK_Down);
    Tap(XK_Right);
    ASSERT_TRUE(MenusBecome(2)) << "no presets submenu";
    for (char letter : letters)
      Tap(static_cast<KeySym>(letter));
    if (thenReturn)
      Tap(XK_Return);
    ASSERT_TRUE(MenusBecome(0)) << "the menu stayed";
  }

  // The editor below its header, where the settings show (the header names the preset).
  std::vector<std::uint32_t> Body()
  {
    const CImage shot = ServerImage(editor_);
    return std::vector<std::uint32_t>(shot.pixels.begin() + static_cast<std::ptrdiff_t>(shot.width) * 60,
                                      shot.pixels.end());
  }
  // The body once the skin has been drawn and nothing has changed for a quarter of a second (the
  // curves follow the settings through the output's refreshes).
  std::vector<std::uint32_t> SettledBody()
  {
    std::vector<std::uint32_t> last = Body();
    auto since = std::chrono::steady_clock::now();
    WaitFor(
        [&] {
          std::vector<std::uint32_t> now = Body();
          if (now != last || ServerImage(editor_).At(4, 4) == 0xF0F0F0) {
            last = std::move(now);
            since = std::chrono::steady_clock::now();
            return false;
          }
          return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(250);
        },
        10000);
    return last;
  }
  bool BodyBecomes(std::vector<std::uint32_t> const& wanted)
  {
    return WaitFor([&] { return Body() == wanted; }, 5000);
  }
  bool BodyLeaves(std::vector<std::uint32_t> const& old)
  {
    return WaitFor([&] { return Body() != old; }, 5000);
  }

  // Closes the editor and checks that its state holds the one setting and that OUT.wav is IN.wav
  // processed with that state.
  void CloseAndHearLowAt(CHostProcess& host, double decibels)
  {
    CloseThroughWindowManager(editor_);
    ASSERT_EQ(host.Wait(30000), 0) << host.Log();
    const auto changed = ChangedParams(Path("state.bin"));
    ASSERT_EQ(changed.size(), 1u);
    EXPECT_EQ(changed[0].first, "Low (1)");
    EXPECT_NEAR(changed[0].second, decibels, 1e-3);
    CHostProcess process;
    ASSERT_TRUE(process.Start({"process", Path("in.wav"), Path("again.wav"), "--state-in", Path("state.bin")},
                              Path("process.log"), true));
    ASSERT_EQ(process.Wait(60000), 0) << process.Log();
    CAudioData out, again;
    std::string error;
    ASSERT_TRUE(ReadWav(Path("out.wav"), &out, &error)) << error;
    ASSERT_TRUE(ReadWav(Path("again.wav"), &again, &error)) << error;
    EXPECT_EQ(out.samples, again.samples);
  }

  static constexpr char kFileDialog[] = "OrchidFileDialog";
  static constexpr char kMessageBox[] = "OrchidMessageBox";

private:
  int corner_ = 24;
  int spareHigh_ = 0;
  int spareWidth_ = 0;
  std::vector<KeySym> spareOld_;
};

TEST_F(HostFileDialogsX11, SaveAsPutsThePresetInTheMenuAndLoadBringsBackItsSound)
{
  CHostProcess host;
  StartWithSound(host, {"--set", "Low (1)=6"});
  if (IsSkipped() || HasFatalFailure())
    return;
  const auto saved = SettledBody();

  // Save As: the name box holds the preset's name, typing replaces it.
  PresetsCommand("s", true);
  const Window save = WaitDialog(kFileDialog);
  ASSERT_NE(save, 0u) << "no Save dialog";
  EXPECT_EQ(TitleOf(save), "Save Preset As");
  TypeText("Bright");
  Tap(XK_Return);
  ASSERT_TRUE(WaitGone(save));
  const std::string presets = UserPresets();
  ASSERT_FALSE(presets.empty());
  EXPECT_TRUE(WaitFor([&] { return std::filesystem::exists(presets + "/Bright.preset"); }, 5000));

  // The factory preset Flat changes the sound; the presets menu lists the saved one ("b").
  PresetsCommand("ff", false);
  ASSERT_TRUE(BodyLeaves(saved)) << "Flat changes the settings";
  const auto reset = SettledBody();
  PresetsCommand("b", false);
  EXPECT_TRUE(BodyBecomes(saved)) << "the menu's Bright is the saved preset";
  PresetsCommand("ff", false);
  ASSERT_TRUE(BodyBecomes(reset));

  // Load...: the name box has the keyboard, its placeholder selected; the name typed over it
  // and Return load the preset.
  PresetsCommand("l", false);
  const Window load = WaitDialog(kFileDialog);
  ASSERT_NE(load, 0u) << "no Open dialog";
  EXPECT_EQ(TitleOf(load), "Load Preset");
  EXPECT_EQ(RowsBecome(load, 1).size(), 1u);
  TypeText("Bright");
  Tap(XK_Return);
  ASSERT_TRUE(WaitGone(load));
  EXPECT_TRUE(BodyBecomes(saved)) << "the loaded preset shows the saved settings";
  CloseAndHearLowAt(host, 6.0);
}

TEST_F(HostFileDialogsX11, CancelAndEscapeChangeNothing)
{
  CHostProcess host;
  StartWithSound(host, {"--set", "Low (1)=6"});
  if (IsSkipped() || HasFatalFailure())
    return;
  const auto before = SettledBody();
  for (char command : {'s', 'l'}) {
    for (bool escape : {true, false}) {
      SCOPED_TRACE(std::string(command == 's' ? "Save As" : "Load") + (escape ? ", Escape" : ", Cancel"));
      PresetsCommand(std::string(1, command), command == 's');
      const Window dialog = WaitDialog(kFileDialog);
      ASSERT_NE(dialog, 0u);
      if (escape) {
        Tap(XK_Escape);
      } else {
        // Cancel is the lower of the two buttons at the right, 10 pixels in from the corner.
        XWindowAttributes a{};
        a = x11test::RootAttributes(display_, dialog);
        ClickIn(dialog, a.width - 10 - 45, a.height - 10 - 13);
      }
      ASSERT_TRUE(WaitGone(dialog));
    }
  }
  EXPECT_EQ(SettledBody(), before);
  const std::string presets = UserPresets();
  EXPECT_TRUE(std::filesystem::is_empty(presets)) << "nothing was saved";
  CloseAndHearLowAt(host, 6.0);
}

TEST_F(HostFileDialogsX11, TheOverwritePromptReplacesOnYesAndGoesBackToTheDialogOnNo)
{
  CHostProcess host;
  StartWithSound(host, {"--set", "Low (1)=6"});
  if (IsSkipped() || HasFatalFailure())
    return;
  const std::string presets = UserPresets();
  ASSERT_FALSE(presets.empty());
  std::ofstream(presets + "/Bright.preset") << "old";

  PresetsCommand("s", true);
  const Window save = WaitDialog(kFileDialog);
  ASSERT_NE(save, 0u);
  TypeText("Bright");
  Tap(XK_Return);
  Window box = WaitDialog(kMessageBox);
  ASSERT_NE(box, 0u) << "no question before the file is replaced";
  EXPECT_EQ(TitleOf(box), "Save Preset As");
  Tap(XK_n);
  ASSERT_TRUE(WaitGone(box));
  EXPECT_NE(DialogNamed(kFileDialog), 0u) << "No goes back to the dialog";
  EXPECT_EQ(ReadText(presets + "/Bright.preset"), "old");

  ASSERT_TRUE(WaitForFocus(save));
  Tap(XK_Return);
  box = WaitDialog(kMessageBox);
  ASSERT_NE(box, 0u);
  Tap(XK_y);
  ASSERT_TRUE(WaitGone(save));
  // The host writes the file once the dialog has closed.
  EXPECT_TRUE(WaitFor([&] { return ReadText(presets + "/Bright.preset").find("Preset") != std::string::npos; }, 5000))
      << "Yes replaced the file";
  CloseAndHearLowAt(host, 6.0);
}

// A preset file that does not read is refused in a message box: the file stays as it was, the
// settings and the sound too, and the run that the user goes on with ends well (status 0).
TEST_F(HostFileDialogsX11, ABrokenPresetIsRefusedInAMessageAndChangesNothing)
{
  CHostProcess host;
  StartWithSound(host, {"--set", "Low (1)=6"});
  if (IsSkipped() || HasFatalFailure())
    return;
  const std::string presets = UserPresets();
  ASSERT_FALSE(presets.empty());
  const std::string broken = "<?xml version=\"1.0\"?>\n<PRESET version=\"1\"><cut";
  std::ofstream(presets + "/Broken.preset") << broken;
  const auto before = SettledBody();

  PresetsCommand("l", false);
  const Window load = WaitDialog(kFileDialog);
  ASSERT_NE(load, 0u) << "no Open dialog";
  TypeText("Broken");
  Tap(XK_Return);
  const Window box = WaitDialog(kMessageBox);
  ASSERT_NE(box, 0u) << "no message for a preset that does not read\n" << host.Log();
  EXPECT_EQ(TitleOf(box), "Load Preset Error");
  Tap(XK_Return);
  ASSERT_TRUE(WaitGone(box));
  EXPECT_EQ(SettledBody(), before) << "the settings stay";
  EXPECT_EQ(ReadText(presets + "/Broken.preset"), broken);
  CloseAndHearLowAt(host, 6.0);
}

TEST_F(HostFileDialogsX11, AFilterHidesOtherFilesAndAFolderOpensOnADoubleClickAndClosesOnBackspace)
{
  CHostProcess host;
  StartWithSound(host);
  if (IsSkipped() || HasFatalFailure())
    return;
  const std::string presets = UserPresets();
  ASSERT_FALSE(presets.empty());
  std::filesystem::create_directory(presets + "/Mine");
  for (char const* name : {"/Bright.preset", "/notes.txt", "/Mine/Deep.preset", "/Mine/Deep.txt"})
    std::ofstream(presets + name) << "x";

  PresetsCommand("l", false);
  const Window load = WaitDialog(kFileDialog);
  ASSERT_NE(load, 0u);
  // The presets filter shows the folder and the preset, not the text file.
  const auto rows = RowsBecome(load, 2);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(rows[0].folder);
  EXPECT_FALSE(rows[1].folder);

  XWindowAttributes a{};
  a = x11test::RootAttributes(display_, load);
  ClickIn(load, a.width / 2, rows[0].y, 2);
  const auto inside = RowsBecome(load, 1);
  ASSERT_EQ(inside.size(), 1u) << "the double click opened Mine";
  EXPECT_FALSE(inside[0].folder);
  Tap(XK_BackSpace);
  const auto back = RowsBecome(load, 2);
  ASSERT_EQ(back.size(), 2u) << "Backspace went back up";
  EXPECT_TRUE(back[0].folder);
  Tap(XK_Escape);
  ASSERT_TRUE(WaitGone(load));
  CloseThroughWindowManager(editor_);
  EXPECT_EQ(host.Wait(30000), 0) << host.Log();
}

TEST_F(HostFileDialogsX11, BrowseFillsTheSkinPathOfTheGlobalSettings)
{
  WritePlainSkin(Path("plain.xml"));
  CHostProcess host;
  StartWithSound(host);
  if (IsSkipped() || HasFatalFailure())
    return;
  // Global Settings... from the main menu ("g" stops on it, Return takes it).
  OpenMainMenu();
  ASSERT_TRUE(MenusBecome(1));
  Tap(XK_g);
  Tap(XK_Return);
  const Window settings = WaitDialog(" Global Settings", true);
  ASSERT_NE(settings, 0u) << "no Global Settings dialog";

  const auto IsFrameGrey = [](std::uint32_t p) {
    const std::uint32_t r = p >> 16, g = (p >> 8) & 0xFF, b = p & 0xFF;
    return r == g && g == b && r >= 0x50 && r <= 0x80;
  };
  // The push buttons of the dialog: a dark grey frame round a light face; Browse... is the top one,
  // Ok the left one of the bottom row.
  const auto buttons = [&] {
    const CImage shot = ServerImage(settings);
    std::vector<RECT> found;
    for (int y = 0; y + 1 < shot.height; ++y)
      for (int x = 0; x < shot.width; ++x) {
        int run = 0;
        while (x + run < shot.width && IsFrameGrey(shot.At(x + run, y)))
          ++run;
        if (run >= 40)
          found.push_back(RECT{x, y, x + run, y});
        x += run;
      }
    // A button is a top edge with its bottom edge below it, of the same width.
    std::vector<RECT> buttons;
    for (RECT const& top : found)
      for (RECT const& bottom : found)
        if (bottom.left == top.left && bottom.right == top.right && bottom.top > top.top + 10 &&
            bottom.top < top.top + 40 && shot.At((top.left + top.right) / 2, top.top + 3) == 0xF0F0F0)
          buttons.push_back(RECT{top.left, top.top, top.right, bottom.top});
    return buttons;
  };
  std::vector<RECT> found;
  ASSERT_TRUE(WaitFor([&] { return (found = buttons()).size() >= 3; }, 5000)) << found.size() << " buttons";
  const RECT browse = found.front();
  ClickIn(settings, (browse.left + browse.right) / 2, (browse.top + browse.bottom) / 2);
  const Window open = WaitDialog(kFileDialog);
  ASSERT_NE(open, 0u) << "Browse... opened no dialog";
  EXPECT_EQ(TitleOf(open), "Open");
  Tap(XK_Tab);  // the name box
  TypeText(Path("plain.xml"));
  Tap(XK_Return);
  ASSERT_TRUE(WaitGone(open));

  ASSERT_TRUE(WaitForFocus(settings));
  // The settings dialog shows again once the file dialog above it is gone and it has repainted.
  ASSERT_TRUE(WaitFor([&] { return (found = buttons()).size() >= 3; }, 5000)) << found.size() << " buttons";
  const RECT ok = *std::min_element(found.begin() + 1, found.end(), [](RECT const& a, RECT const& b) {
    return a.top != b.top ? a.top > b.top : a.left < b.left;
  });
  ClickIn(settings, (ok.left + ok.right) / 2, (ok.top + ok.bottom) / 2);
  ASSERT_TRUE(WaitGone(settings));
  // The editor shows the chosen skin, and the global settings keep it.
  EXPECT_TRUE(WaitFor([&] { return ServerImage(editor_).At(4, 4) == 0x204060; }, 5000)) << "the plain skin shows";
  std::string settingsFile;
  for (auto const& entry : std::filesystem::recursive_directory_iterator(Path("config")))
    if (entry.path().filename() == "global.pref")
      settingsFile = ReadText(entry.path().string());
  EXPECT_NE(settingsFile.find(Path("plain.xml")), std::string::npos) << settingsFile;
  CloseThroughWindowManager(editor_);
  EXPECT_EQ(host.Wait(30000), 0) << host.Log();
}

TEST_F(HostFileDialogsX11, SetPresetSkinLoadsTheChosenSkin)
{
  CHostProcess host;
  StartWithSound(host);
  if (IsSkipped() || HasFatalFailure())
    return;
  // A preset's skin comes from a skins folder: the user's, beside the user presets.
  ASSERT_FALSE(UserPresets().empty());
  const std::string skins = (std::filesystem::path(UserPresets()).parent_path() / "Skins").string();
  std::filesystem::create_directories(skins);
  const std::string plain = skins + "/plain.xml";
  WritePlainSkin(plain);
  OpenMainMenu();
  ASSERT_TRUE(MenusBecome(1));
  Tap(XK_s);  // "Set Preset Skin...", the only item with an s
  const Window open = WaitDialog(kFileDialog);
  ASSERT_NE(open, 0u);
  EXPECT_EQ(TitleOf(open), "Choose skin for current preset");
  Tap(XK_Tab);
  TypeText(plain);
  Tap(XK_Return);
  ASSERT_TRUE(WaitGone(open));
  EXPECT_TRUE(WaitFor([&] { return ServerImage(editor_).At(4, 4) == 0x204060; }, 5000)) << "the plain skin shows";
  CloseThroughWindowManager(editor_);
  EXPECT_EQ(host.Wait(30000), 0) << host.Log();
}

TEST_F(HostFileDialogsX11, ANameBeyondAsciiIsSavedAndLoadedBackAsItIs)
{
  // The letters' keys are mapped before the editor starts, so that it reads them with the rest
  // of the keyboard rather than from a MappingNotify that may come after the first key.
  SpareKeys();
  CHostProcess host;
  StartWithSound(host, {"--set", "Low (1)=6"});
  if (IsSkipped() || HasFatalFailure())
    return;
  const auto saved = SettledBody();
  PresetsCommand("s", true);
  const Window save = WaitDialog(kFileDialog);
  ASSERT_NE(save, 0u);
  TypeText("Gr\xC3\xBC\xC3\x9F"
           "e");
  Tap(XK_Return);
  ASSERT_TRUE(WaitGone(save));
  const std::string presets = UserPresets();
  EXPECT_TRUE(WaitFor(
      [&] {
        return std::filesystem::exists(presets + "/Gr\xC3\xBC\xC3\x9F"
                                                 "e.preset");
      },
      5000));

  PresetsCommand("ff", false);
  ASSERT_TRUE(BodyLeaves(saved));
  PresetsCommand("l", false);
  const Window load = WaitDialog(kFileDialog);
  ASSERT_NE(load, 0u);
  EXPECT_EQ(RowsBecome(load, 1).size(), 1u);
  // The keyboard starts in the name box, its placeholder selected: the name types over it.
  TypeText("Gr\xC3\xBC\xC3\x9F"
           "e");
  Tap(XK_Return);
  ASSERT_TRUE(WaitGone(load));
  EXPECT_TRUE(BodyBecomes(saved));
  CloseAndHearLowAt(host, 6.0);
}

}  // namespace
