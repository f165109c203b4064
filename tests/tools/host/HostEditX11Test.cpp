// halyard-host edit on a real X display, the editor's page under a user's hands: its size and
// pixels, the state and output saved on close, knob drags, preset buttons, the fine-edit dialog,
// the main menu, the graph's handle and the header's undo and redo.
#include "tools/host/HostEditX11Fixture.h"

#include "PngFile.h"
#include "WavFile.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace HalyardHost;
using namespace host_test;

TEST_F(HostEditX11, TheEditorWindowHasThePageSizeAndShowsWhatSnapshotShows)
{
  for (char const* plugin : {"dual", "mono"}) {
    SCOPED_TRACE(plugin);
    int width = 0, height = 0;
    PageSize(plugin, "", &width, &height);
    if (IsSkipped() || HasFatalFailure())
      return;
    CImage snapshot;
    ASSERT_TRUE(ReadPng(Path("snapshot.png"), &snapshot));
    CHostProcess host;
    StartEditor(host, {"--plugin", plugin, "--state-out", Path("state.bin")});
    if (IsSkipped() || HasFatalFailure())
      return;
    XWindowAttributes a{};
    a = x11test::RootAttributes(display_, editor_);
    EXPECT_EQ(a.width, width);
    EXPECT_EQ(a.height, height);
    EXPECT_NE(host.Log().find("editing in a window of " + std::to_string(width) + " x " + std::to_string(height)),
              std::string::npos)
        << host.Log();
    // The server shows the page as the snapshot does, give or take a few pixels that move, once
    // the editor's first paint has come.
    const auto same = [&] {
      const CImage shown = ServerImage(editor_);
      std::size_t equal = 0;
      for (std::size_t i = 0; i < shown.pixels.size() && i < snapshot.pixels.size(); ++i)
        equal += shown.pixels[i] == snapshot.pixels[i];
      return equal;
    };
    EXPECT_TRUE(WaitFor([&] { return same() >= snapshot.pixels.size() * 99 / 100; }, 5000))
        << same() << " of " << snapshot.pixels.size() << " pixels as in the snapshot";
    CloseThroughWindowManager(editor_);
    EXPECT_EQ(host.Wait(30000), 0) << host.Log();
  }
}

TEST_F(HostEditX11, ClosingThroughTheWindowManagerSavesTheStateAndProcessesTheInput)
{
  int width = 0, height = 0;
  PageSize("dual", "", &width, &height);
  if (IsSkipped() || HasFatalFailure())
    return;
  const CAudioData input = HalfSecondOfSine();
  std::string error;
  ASSERT_TRUE(WriteWav(Path("in.wav"), input, ESampleFormat::Float, &error)) << error;

  CHostProcess host;
  StartEditor(host, {Path("in.wav"), Path("out.wav"), "--state-out", Path("state.bin"), "--set", "Low (1)=6"});
  if (IsSkipped() || HasFatalFailure())
    return;
  EXPECT_TRUE(host.Running());
  EXPECT_FALSE(std::filesystem::exists(Path("state.bin")));
  CloseThroughWindowManager(editor_);
  ASSERT_EQ(host.Wait(30000), 0) << host.Log();
  EXPECT_FALSE(FindEditorWindow());
  const std::string log = host.Log();
  EXPECT_NE(log.find("saved the state to " + Path("state.bin")), std::string::npos) << log;
  long long played = 0;
  const std::size_t at = log.find("played ");
  ASSERT_NE(at, std::string::npos) << log;
  std::sscanf(log.c_str() + at, "played %lld", &played);
  EXPECT_GE(played, 512) << "the live stream plays while the window is open";

  // The state holds the settings, and OUT.wav is what processing IN.wav with that state gives.
  const auto changed = ChangedParams(Path("state.bin"));
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].first, "Low (1)");
  EXPECT_NEAR(changed[0].second, 6.0, 1e-3);
  CHostProcess process;
  ASSERT_TRUE(process.Start({"process", Path("in.wav"), Path("again.wav"), "--state-in", Path("state.bin")},
                            Path("process.log"), true));
  ASSERT_EQ(process.Wait(60000), 0) << process.Log();
  CAudioData out, again;
  ASSERT_TRUE(ReadWav(Path("out.wav"), &out, &error)) << error;
  ASSERT_TRUE(ReadWav(Path("again.wav"), &again, &error)) << error;
  EXPECT_EQ(out.frames, input.frames);
  EXPECT_EQ(out.samples, again.samples);
  EXPECT_NE(out.samples, input.samples);
}

// A float file edited with the plug-in connected for 16-bit integers reaches it at its own level:
// OUT.wav is what `process` gives in that format, and neither level is called silent.
TEST_F(HostEditX11, AFloatFileEditedInAnIntegerFormatKeepsItsLevel)
{
  int width = 0, height = 0;
  PageSize("dual", "", &width, &height);
  if (IsSkipped() || HasFatalFailure())
    return;
  CAudioData input;
  input.channels = 2;
  input.sampleRate = 44100;
  input.frames = 22050;
  for (int i = 0; i < 2 * 22050; ++i)
    input.samples.push_back(static_cast<float>(0.35 * std::sin(0.011 * i)));
  std::string error;
  ASSERT_TRUE(WriteWav(Path("in.wav"), input, ESampleFormat::Float, &error)) << error;

  CHostProcess host;
  StartEditor(host, {Path("in.wav"), Path("out.wav"), "--format", "pcm16", "--preset", "Flat"});
  if (IsSkipped() || HasFatalFailure())
    return;
  CloseThroughWindowManager(editor_);
  ASSERT_EQ(host.Wait(30000), 0) << host.Log();
  const std::string log = host.Log();
  EXPECT_NE(log.find("(22050 frames, 2 channels, 44100 Hz, pcm16)"), std::string::npos) << log;
  EXPECT_EQ(log.find("silent"), std::string::npos) << log;

  CHostProcess process;
  ASSERT_TRUE(process.Start({"process", Path("in.wav"), Path("again.wav"), "--format", "pcm16", "--preset", "Flat"},
                            Path("process.log"), true));
  ASSERT_EQ(process.Wait(60000), 0) << process.Log();
  CAudioData out, again;
  ASSERT_TRUE(ReadWav(Path("out.wav"), &out, &error)) << error;
  ASSERT_TRUE(ReadWav(Path("again.wav"), &again, &error)) << error;
  EXPECT_EQ(out.samples, again.samples);
  for (int c = 0; c < 2; ++c)
    EXPECT_NEAR(ChannelLevelDb(out, c), ChannelLevelDb(input, c), 0.01) << "channel " << c + 1;
}

// A skin given with --skin that fails is reported, the factory skin is shown in its place, and
// the command ends with status 1 once the editor is closed.
TEST_F(HostEditX11, ASkinThatFailsShowsTheFactorySkinAndEndsWithStatusOne)
{
  std::ofstream(Path("broken.xml")) << "<SKIN width=\"200\" height=\"100\"><ROW></SKIN>";
  CHostProcess host;
  StartEditor(host, {"--skin", Path("broken.xml")});
  if (IsSkipped() || HasFatalFailure())
    return;
  EXPECT_NE(host.Log().find("Could not load skin"), std::string::npos) << host.Log();
  EXPECT_GT(x11test::RootAttributes(display_, editor_).width, 200) << "the factory skin's size";
  CloseThroughWindowManager(editor_);
  EXPECT_EQ(host.Wait(30000), 1) << host.Log();
}

TEST_F(HostEditX11, ADragOnAKnobChangesItsParameterAndItsPixels)
{
  std::string written;
  ASSERT_TRUE(host_test::WriteKnobSkin(folder.Path(), &written)) << written;
  int width = 0, height = 0;
  PageSize("dual", Path("knob.xml"), &width, &height);
  if (IsSkipped() || HasFatalFailure())
    return;
  CHostProcess host;
  StartEditor(host, {"--skin", Path("knob.xml"), "--state-out", Path("state.bin")}, "IMAGE_PARAM_KNOB");
  if (IsSkipped() || HasFatalFailure())
    return;
  EXPECT_TRUE(WaitFor([&] { return KnobRect(ServerImage(editor_)).right > 0; }, 5000)) << "no knob on the screen";
  const CImage before = ServerImage(editor_);
  const RECT knob = KnobRect(before);
  ASSERT_EQ(knob.right - knob.left, kKnobSize);
  ASSERT_EQ(knob.bottom - knob.top, kKnobSize);
  const std::uint32_t first = Centre(before, knob);

  // Up by 30 pixels in steps: half the knob's default travel of 60 pixels.
  const int x = (knob.left + knob.right) / 2, y = (knob.top + knob.bottom) / 2;
  Move(x, y);
  Button(1, true);
  for (int dy = 5; dy <= 30; dy += 5)
    Move(x, y - dy);
  Button(1, false);
  EXPECT_TRUE(WaitFor([&] { return Centre(ServerImage(editor_), knob) != first; }, 5000))
      << "the knob's pixels did not change";
  const CImage after = ServerImage(editor_);
  EXPECT_EQ(KnobRect(after).left, knob.left);
  EXPECT_EQ(KnobRect(after).top, knob.top);
  EXPECT_GT(Centre(after, knob), first) << "a higher value shows a later frame";

  CloseThroughWindowManager(editor_);
  ASSERT_EQ(host.Wait(30000), 0) << host.Log();
  const auto changed = ChangedParams(Path("state.bin"));
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].first, "Low (1)");
  EXPECT_GT(changed[0].second, 5.0);
}

// A skin of the previous and next preset buttons, each a square of a colour of its own, and the
// knob of "Frequency (1)", whose frame follows every preset change.
constexpr std::uint32_t kPreviousColour = 0x00C0F0;
constexpr std::uint32_t kNextColour = 0x30F0A0;

bool WritePresetsSkin(std::string const& folder, std::string* error)
{
  if (!host_test::WriteKnobSkin(folder, error))
    return false;
  for (auto const& button : {std::make_pair("previous.png", kPreviousColour), std::make_pair("next.png", kNextColour)})
    if (!WritePngFile(folder + "/" + button.first, 24, 24, std::vector<std::uint32_t>(24 * 24, button.second), error))
      return false;
  std::ofstream(folder + "/presets.xml")
      << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<SKIN name=\"Presets test\" width=\"240\" height=\"160\" background_color=\"#204060\" "
         "layout_type=\"row\" margin=\"20\" spacing=\"20\">\n"
         "  <IMAGE_ACTION_BUTTON action=\"PreviousPreset\" image=\"previous.png\"/>\n"
         "  <IMAGE_ACTION_BUTTON action=\"NextPreset\" image=\"next.png\"/>\n"
         "  <IMAGE_PARAM_KNOB id=\"frequency\" param_id=\"dsp.input3\" image=\"knob.png\" images_count=\"32\"/>\n"
         "</SKIN>\n";
  return true;
}

// The centre of the pixels of one colour; (-1, -1) when there are none.
POINT CentreOf(CImage const& image, std::uint32_t colour)
{
  long x = 0, y = 0, n = 0;
  for (int yy = 0; yy < image.height; ++yy)
    for (int xx = 0; xx < image.width; ++xx)
      if (image.At(xx, yy) == colour) {
        x += xx;
        y += yy;
        ++n;
      }
  return n == 0 ? POINT{-1, -1} : POINT{static_cast<LONG>(x / n), static_cast<LONG>(y / n)};
}

// What the editor saved and what it wrote load and process the same: presets chosen from its
// buttons (two of them with the same bandwidth, so that the host already holds its image when
// the second comes) and a knob turned, then `process --state-in` of the saved state gives the
// samples that `edit` wrote, bit for bit, and the state holds the presets' own numbers.
TEST_F(HostEditX11, PresetsAndKnobTurnsInASessionLoadBackAsTheyWereSaved)
{
  std::string error;
  ASSERT_TRUE(WritePresetsSkin(folder.Path(), &error)) << error;
  const CAudioData input = HalfSecondOfSine();
  ASSERT_TRUE(WriteWav(Path("in.wav"), input, ESampleFormat::Float, &error)) << error;
  int width = 0, height = 0;
  PageSize("dual", Path("presets.xml"), &width, &height);
  if (IsSkipped() || HasFatalFailure())
    return;
  CHostProcess host;
  StartEditor(host, {Path("in.wav"), Path("out.wav"), "--skin", Path("presets.xml"), "--state-out", Path("state.bin")},
              "IMAGE_ACTION_BUTTON");
  if (IsSkipped() || HasFatalFailure())
    return;
  ASSERT_TRUE(WaitFor([&] { return KnobRect(ServerImage(editor_)).right > 0; }, 5000)) << "no knob on the screen";
  const CImage shown = ServerImage(editor_);
  const RECT knob = KnobRect(shown);
  const POINT previous = CentreOf(shown, kPreviousColour);
  const POINT next = CentreOf(shown, kNextColour);
  ASSERT_GE(previous.x, 0) << "no previous button";
  ASSERT_GE(next.x, 0) << "no next button";

  // Each click shows the frequency of another preset: from the default to "Bright Air", then
  // back past the first to "Warm Lows".
  const auto click = [&](POINT at) {
    const std::uint32_t before = Centre(ServerImage(editor_), knob);
    Move(at.x, at.y);
    Button(1, true);
    Button(1, false);
    return WaitFor([&] { return Centre(ServerImage(editor_), knob) != before; }, 5000);
  };
  ASSERT_TRUE(click(next)) << "Next Preset did not change the knob";
  ASSERT_TRUE(click(previous)) << "Previous Preset did not change the knob";
  const std::uint32_t beforeTurn = Centre(ServerImage(editor_), knob);
  const int x = (knob.left + knob.right) / 2, y = (knob.top + knob.bottom) / 2;
  Move(x, y);
  Button(1, true);
  for (int dy = 3; dy <= 21; dy += 3)
    Move(x, y - dy);
  Button(1, false);
  ASSERT_TRUE(WaitFor([&] { return Centre(ServerImage(editor_), knob) != beforeTurn; }, 5000))
      << "the knob did not turn";
  CloseThroughWindowManager(editor_);
  ASSERT_EQ(host.Wait(30000), 0) << host.Log();

  const std::string state = ReadText(Path("state.bin"));
  for (char const* entry : {"progName=\"Warm Lows\"", " p4=\"2\"", " p5=\"4\"", " p10=\"2\"", " p9=\"300\""})
    EXPECT_NE(state.find(entry), std::string::npos) << entry << " in " << state;
  EXPECT_EQ(state.find(" p3=\"300\""), std::string::npos) << "the turned knob's value";
  CHostProcess process;
  ASSERT_TRUE(process.Start(
      {"process", Path("in.wav"), Path("again.wav"), "--state-in", Path("state.bin"), "--state-out", Path("again.bin")},
      Path("process.log"), true));
  ASSERT_EQ(process.Wait(60000), 0) << process.Log();
  EXPECT_EQ(ReadText(Path("again.bin")), state) << "the loaded state saves as it was";
  CAudioData out, again;
  ASSERT_TRUE(ReadWav(Path("out.wav"), &out, &error)) << error;
  ASSERT_TRUE(ReadWav(Path("again.wav"), &again, &error)) << error;
  ASSERT_EQ(out.samples.size(), again.samples.size());
  std::size_t differing = 0;
  for (std::size_t i = 0; i < out.samples.size(); ++i)
    differing += out.samples[i] != again.samples[i];
  EXPECT_EQ(differing, 0u) << "of " << out.samples.size() << " samples";
}

TEST_F(HostEditX11, AValueTypedIntoTheFineEditDialogIsCommitted)
{
  std::string written;
  ASSERT_TRUE(host_test::WriteKnobSkin(folder.Path(), &written)) << written;
  int width = 0, height = 0;
  PageSize("dual", Path("knob.xml"), &width, &height);
  if (IsSkipped() || HasFatalFailure())
    return;
  CHostProcess host;
  StartEditor(host, {"--skin", Path("knob.xml"), "--state-out", Path("state.bin")}, "IMAGE_PARAM_KNOB");
  if (IsSkipped() || HasFatalFailure())
    return;
  EXPECT_TRUE(WaitFor([&] { return KnobRect(ServerImage(editor_)).right > 0; }, 5000)) << "no knob on the screen";
  const CImage before = ServerImage(editor_);
  const RECT knob = KnobRect(before);
  ASSERT_GT(knob.right, knob.left);
  const std::uint32_t first = Centre(before, knob);

  // A double click opens the dialog as a tool window of its own.
  Move((knob.left + knob.right) / 2, (knob.top + knob.bottom) / 2);
  DoubleClick();
  ASSERT_TRUE(WaitFor([&] { return WindowsOfType("_NET_WM_WINDOW_TYPE_UTILITY").size() == 1; }, 5000))
      << "no fine-edit dialog";
  Tap(XK_End);
  for (int i = 0; i < 24; ++i)
    Tap(XK_BackSpace);
  Type("12.5");
  Tap(XK_Return);
  EXPECT_TRUE(WaitFor([&] { return WindowsOfType("_NET_WM_WINDOW_TYPE_UTILITY").empty(); }, 5000))
      << "Enter closes the dialog";
  EXPECT_TRUE(WaitFor([&] { return Centre(ServerImage(editor_), knob) != first; }, 5000))
      << "the knob shows the typed value";

  CloseThroughWindowManager(editor_);
  ASSERT_EQ(host.Wait(30000), 0) << host.Log();
  const auto changed = ChangedParams(Path("state.bin"));
  ASSERT_EQ(changed.size(), 1u);
  EXPECT_EQ(changed[0].first, "Low (1)");
  EXPECT_NEAR(changed[0].second, 12.5, 1e-3);
}

TEST_F(HostEditX11, ARightClickOpensTheMainMenuAndTheKeyboardChoosesAbout)
{
  WritePlainSkin(Path("plain.xml"));
  int width = 0, height = 0;
  PageSize("dual", Path("plain.xml"), &width, &height);
  if (IsSkipped() || HasFatalFailure())
    return;
  CHostProcess host;
  StartEditor(host, {"--skin", Path("plain.xml"), "--state-out", Path("state.bin")});
  if (IsSkipped() || HasFatalFailure())
    return;
  // The About box is a message box (a dialog) or the About skin's tool window.
  const auto boxes = [&] {
    std::vector<Window> found = WindowsOfType("_NET_WM_WINDOW_TYPE_DIALOG");
    const std::vector<Window> tools = WindowsOfType("_NET_WM_WINDOW_TYPE_UTILITY");
    found.insert(found.end(), tools.begin(), tools.end());
    return found;
  };
  ASSERT_TRUE(boxes().empty());
  Move(width / 2, height / 2);
  Button(3, true);
  Button(3, false);
  ASSERT_TRUE(MenusBecome(1)) << "no menu window";
  const Window menu = WindowsOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU")[0];
  XWindowAttributes a{};
  a = x11test::RootAttributes(display_, menu);
  EXPECT_NE(menu, editor_);
  EXPECT_TRUE(a.override_redirect);
  EXPECT_GT(a.height, 100) << "the main menu has a dozen items";

  // Up from no selection wraps to the last item, "About".
  Tap(XK_Up);
  Tap(XK_Return);
  ASSERT_TRUE(WaitFor([&] { return boxes().size() == 1; }, 5000)) << "no About box";
  EXPECT_TRUE(WindowsOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU").empty());
  CloseThroughWindowManager(boxes()[0]);
  EXPECT_TRUE(WaitFor([&] { return boxes().empty(); }, 5000));

  CloseThroughWindowManager(editor_);
  EXPECT_EQ(host.Wait(30000), 0) << host.Log();
}

// The factory editor's graph: the pointer passing over it changes nothing; a drag of the mid
// band's handle moves Frequency (1) and Mid (1) to the values under the pointer on the graph's
// axes; and one undo takes the whole drag back.
TEST_F(HostEditX11, TheGraphsHandleMovesOnlyWhenDraggedAndOneUndoTakesItBack)
{
  int width = 0, height = 0;
  PageSize("dual", "", &width, &height);
  if (IsSkipped() || HasFatalFailure())
    return;
  // The first graph: 254 x 151 at (74, 111), 20 Hz to 22 kHz across, +/-24 dB.
  const int left = 74, top = 111;
  const auto hzAt = [&](int x) { return 20.0 * std::pow(1100.0, (x - left) / 253.0); };
  const auto dbAt = [&](int y) { return -24.0 + 48.0 * (top + 150 - y) / 150.0; };
  const int x0 = left + 126, y0 = top + 75;  // 650 Hz, 0 dB
  // The handle's disc, beside its dark centre.
  const auto handleAt = [&](int x, int y) {
    const std::uint32_t p = ServerImage(editor_).At(x + 3, y);
    return (p >> 16) > 0xB0 && ((p >> 8) & 0xFF) > 0x90 && (p & 0xFF) < 0x80;
  };
  for (bool undo : {false, true}) {
    SCOPED_TRACE(undo ? "undone" : "kept");
    CHostProcess host;
    const std::string state = Path(undo ? "undone.bin" : "kept.bin");
    StartEditor(host, {"--state-out", state});
    if (IsSkipped() || HasFatalFailure())
      return;
    ASSERT_TRUE(WaitFor([&] { return handleAt(x0, y0); }, 5000)) << "no handle at 650 Hz";
    for (int y = top - 6; y <= top + 157; y += 6)
      for (int x = left - 6; x <= left + 260; x += 12)
        Move(x, y);
    Move(x0, y0);
    Button(1, true);
    for (int step = 1; step <= 6; ++step)
      Move(x0 + 40 * step / 6, y0 - 30 * step / 6);
    Button(1, false);
    EXPECT_TRUE(WaitFor([&] { return handleAt(x0 + 40, y0 - 30); }, 5000)) << "the handle is drawn where it was let go";
    if (undo) {
      Move(450, 38);
      Button(1, true);
      Button(1, false);
      EXPECT_TRUE(WaitFor([&] { return handleAt(x0, y0); }, 5000)) << "back at 650 Hz";
    }
    CloseThroughWindowManager(editor_);
    ASSERT_EQ(host.Wait(30000), 0) << host.Log();
    const auto changed = ChangedParams(state);
    if (undo) {
      EXPECT_TRUE(changed.empty()) << changed.size() << " parameters left changed, " << changed[0].first;
      continue;
    }
    ASSERT_EQ(changed.size(), 2u) << "the pass over the graph changed nothing, the drag two values";
    EXPECT_EQ(changed[0].first, "Frequency (1)");
    EXPECT_NEAR(std::log(changed[0].second / hzAt(x0 + 40)), 0.0, std::log(1100.0) / 253.0);
    EXPECT_EQ(changed[1].first, "Mid (1)");
    EXPECT_NEAR(changed[1].second, dbAt(y0 - 30), 0.33);
  }
}

// Two knob drags on the factory editor, then Undo, Undo and Redo clicked on the header: each
// click moves one step of the history and records none of its own, and the state the editor
// leaves is the first drag's, with the preset marked as changed.
TEST_F(HostEditX11, EachClickOnUndoOrRedoMovesOneStep)
{
  int width = 0, height = 0;
  PageSize("dual", "", &width, &height);
  if (IsSkipped() || HasFatalFailure())
    return;
  CHostProcess host;
  const std::string state = Path("state.bin");
  StartEditor(host, {"--state-out", state});
  if (IsSkipped() || HasFatalFailure())
    return;
  // The Low (1) and Mid (1) knobs, and the header's Undo and Redo buttons.
  const int lowX = 212, midX = 286, knobY = 333, undoX = 450, redoX = 482, buttonY = 38;
  const auto knobs = [&] {
    const CImage image = ServerImage(editor_);
    std::vector<std::uint32_t> pixels;
    for (int y = knobY - 20; y < knobY + 20; ++y)
      for (int x : {lowX, midX})
        for (int dx = -20; dx < 20; ++dx)
          pixels.push_back(image.At(x + dx, y));
    return pixels;
  };
  const auto drag = [&](int x, int dy) {
    Move(x, knobY);
    Button(1, true);
    for (int step = 1; step <= 5; ++step)
      Move(x, knobY - dy * step / 5);
    Button(1, false);
    // Away from the knobs, which look otherwise under the pointer.
    Move(5, 395);
  };
  // The knobs' look once it has held still for a while: a look read as soon as it changed may be
  // one the drag passed through.
  const auto settled = [&] {
    std::vector<std::uint32_t> last = knobs();
    auto since = std::chrono::steady_clock::now();
    WaitFor(
        [&] {
          std::vector<std::uint32_t> now = knobs();
          if (now != last) {
            last.swap(now);
            since = std::chrono::steady_clock::now();
          }
          return std::chrono::steady_clock::now() - since > std::chrono::milliseconds(300);
        },
        10000);
    return last;
  };
  Move(5, 395);
  std::vector<std::vector<std::uint32_t>> shown{settled()};
  for (int x : {lowX, midX}) {
    drag(x, 30);
    ASSERT_TRUE(WaitFor([&] { return knobs() != shown.back(); }, 5000)) << "the drag at " << x << " shows";
    shown.push_back(settled());
  }
  // A click two pixels from the last one within the double-click time would be a double click,
  // which runs a button's action once: each click lands beside the one before.
  struct SClick
  {
    int x;
    std::size_t shows;
    char const* what;
  } const clicks[] = {{undoX - 4, 1, "the first undo"}, {undoX + 4, 0, "the second undo"}, {redoX, 1, "the redo"}};
  for (SClick const& click : clicks) {
    Move(click.x, buttonY);
    Button(1, true);
    Button(1, false);
    Move(5, 395);
    EXPECT_TRUE(WaitFor([&] { return knobs() == shown[click.shows]; }, 5000)) << click.what;
  }
  CloseThroughWindowManager(editor_);
  ASSERT_EQ(host.Wait(30000), 0) << host.Log();
  const auto changed = ChangedParams(state);
  ASSERT_EQ(changed.size(), 1u) << "the first drag's value alone";
  EXPECT_EQ(changed[0].first, "Low (1)");
  EXPECT_NE(ReadText(state).find("changedSincePresetLoaded=\"1\""), std::string::npos) << "the preset shows changed";
}

}  // namespace
