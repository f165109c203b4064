// halyard-host edit on a real X display: the host runs as a process of its own, and the test
// plays its user through XTest on a second connection, reading the editor's pixels back from
// the server and its parameters from the state it saves when its window is closed.
#include "HostSession.h"
#include "tools/host/HostProcess.h"
#include "PluginHost.h"
#include "PngFile.h"
#include "WavFile.h"
#include "platform/TempFolder.h"
#include "platform/x11/FileDialogRows.h"

#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "platform/x11/X11Windows.h"
#include "platform/x11/DisplayRequired.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace HalyardHost;
using host_test::CHostProcess;
using host_test::IsKnobPixel;
using host_test::kKnobSize;
using host_test::ReadText;
using host_test::WaitFor;

constexpr char kFrameClass[] = "halyard-editor";  // WM_CLASS instance name of the editor's frame

// A skin of background alone (#204060), so that a click meets no control.
void WritePlainSkin(std::string const& path)
{
  std::ofstream(path) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<SKIN name=\"Plain\" width=\"240\" height=\"160\" "
                         "background_color=\"#204060\" system_widget=\"true\"/>\n";
}

struct CImage
{
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;  // 0xRRGGBB
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

bool ReadPng(std::string const& path, CImage* image)
{
  std::string error;
  return ReadPngFile(path, &image->width, &image->height, &image->pixels, &error);
}

// The host's windows come and go while the test looks at the server's window tree: a request
// about a window that is gone fails (and the caller sees that) instead of ending the test.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

class HostEditX11 : public testing::Test
{
protected:
  void SetUp() override
  {
    XSetErrorHandler(&IgnoreXError);
    display_ = XOpenDisplay(nullptr);
    if (display_ == nullptr)
      ORCHID_SKIP_WITHOUT_DISPLAY("no X display (DISPLAY)");
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(display_, &event, &error, &major, &minor)) << "the server lacks XTest";
    setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (folder.Path() + "/documents").c_str(), 1);
    setenv("ORCHID_REGISTRY_FILE", (folder.Path() + "/registry").c_str(), 1);
    Move(1, 1);
  }

  void TearDown() override
  {
    if (display_ == nullptr)
      return;
    for (unsigned button = 1; button <= 3; ++button)
      XTestFakeButtonEvent(display_, button, False, CurrentTime);
    XSync(display_, False);
    XCloseDisplay(display_);
  }

  std::string Path(char const* name) const { return folder.Path() + "/" + name; }

  // The editor's size as `snapshot` gives it, headless, with the same plug-in and skin; fails
  // the test when the plug-in offers no property page.
  void PageSize(std::string const& plugin, std::string const& skin, int* width, int* height)
  {
    std::vector<std::string> arguments{"snapshot", Path("snapshot.png"), "--plugin", plugin};
    if (!skin.empty())
      arguments.insert(arguments.end(), {"--skin", skin});
    CHostProcess snapshot;
    ASSERT_TRUE(snapshot.Start(arguments, Path("snapshot.log"), true));
    snapshot.Wait(60000);
    const std::string log = snapshot.Log();
    if (log.find("offers no property page") != std::string::npos)
      FAIL() << "the plug-in offers no property page: " << log;
    const std::size_t at = log.find("snapshot.png (");
    ASSERT_NE(at, std::string::npos) << log;
    ASSERT_EQ(std::sscanf(log.c_str() + at, "snapshot.png (%d x %d)", width, height), 2) << log;
  }

  // Starts `edit` and waits for its window; fails the test when the editor's messages say that
  // a skin element it uses is not handled. Message boxes the editor shows while it opens
  // (its skin's report) are closed as a user would.
  void StartEditor(CHostProcess& host, std::vector<std::string> arguments, char const* element = nullptr)
  {
    arguments.insert(arguments.begin(), "edit");
    ASSERT_TRUE(host.Start(arguments, Path("edit.log"), false));
    const auto unhandled = [&](std::string const& log) {
      return element != nullptr && log.find(element) != std::string::npos &&
             log.find("unknown tag") != std::string::npos;
    };
    const bool up = WaitFor(
        [&] {
          const std::string log = host.Log();
          if (log.find("editing in a window") != std::string::npos || unhandled(log) || !host.Running())
            return true;
          for (Window box : WindowsOfType("_NET_WM_WINDOW_TYPE_DIALOG"))
            CloseThroughWindowManager(box);
          return false;
        },
        60000);
    const std::string log = host.Log();
    if (unhandled(log))
      FAIL() << "the skin element " << element << " is not handled: " << log;
    ASSERT_TRUE(up && log.find("editing in a window") != std::string::npos) << log;
    ASSERT_TRUE(WaitFor([&] { return (editor_ = FindEditorWindow()) != 0; }, 10000)) << "no editor window";
    XWindowAttributes a{};
    a = x11test::RootAttributes(display_, editor_);
    editorX_ = a.x;
    editorY_ = a.y;
  }

  // The mapped top-level window of the host's editor frame.
  Window FindEditorWindow()
  {
    for (Window window : x11test::ClientWindows(display_)) {
      XClassHint hint{};
      bool ours = false;
      if (XGetClassHint(display_, window, &hint)) {
        ours = hint.res_name != nullptr && std::strcmp(hint.res_name, kFrameClass) == 0;
        XFree(hint.res_name);
        XFree(hint.res_class);
      }
      if (ours)
        return window;
    }
    return 0;
  }

  // Waits until exactly `count` popup menus are mapped.
  bool MenusBecome(std::size_t count)
  {
    return WaitFor([&] { return WindowsOfType("_NET_WM_WINDOW_TYPE_POPUP_MENU").size() == count; }, 5000);
  }

  // The mapped top-level windows whose _NET_WM_WINDOW_TYPE is the named one, bottom first.
  std::vector<Window> WindowsOfType(char const* typeName)
  {
    std::vector<Window> found = x11test::WindowsOfType(display_, typeName);
    std::reverse(found.begin(), found.end());
    return found;
  }

  CImage ServerImage(Window window)
  {
    CImage image;
    XWindowAttributes a{};
    a = x11test::RootAttributes(display_, window);
    XImage* x = XGetImage(display_, window, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height),
                          AllPlanes, ZPixmap);
    if (x == nullptr)
      return image;
    image.width = a.width;
    image.height = a.height;
    image.pixels.resize(static_cast<std::size_t>(a.width) * a.height);
    for (int y = 0; y < a.height; ++y)
      for (int xx = 0; xx < a.width; ++xx)
        image.pixels[static_cast<std::size_t>(y) * a.width + xx] =
            static_cast<std::uint32_t>(XGetPixel(x, xx, y)) & 0xFFFFFFu;
    XDestroyImage(x);
    return image;
  }

  // The window manager's close: WM_DELETE_WINDOW through WM_PROTOCOLS.
  void CloseThroughWindowManager(Window window) { x11test::AskToClose(display_, window); }

  // Pointer and keys, at coordinates in the editor's client area.
  void Move(int x, int y)
  {
    XTestFakeMotionEvent(display_, -1, editorX_ + x, editorY_ + y, CurrentTime);
    XSync(display_, False);
  }
  void Button(unsigned button, bool down)
  {
    XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
    XSync(display_, False);
  }
  void Tap(KeySym keysym)
  {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    ASSERT_NE(code, 0) << "no key for keysym " << keysym;
    XTestFakeKeyEvent(display_, code, True, CurrentTime);
    XTestFakeKeyEvent(display_, code, False, CurrentTime);
    XSync(display_, False);
  }
  void Type(std::string const& text)
  {
    for (char c : text) {
      const KeySym keysym = c == '.' ? XK_period : c == '-' ? XK_minus : static_cast<KeySym>(c);
      Tap(keysym);
    }
  }

  // The knob's rectangle in the editor: the box around the pixels of its film strip.
  static RECT KnobRect(CImage const& image)
  {
    RECT box{image.width, image.height, -1, -1};
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x)
        if (IsKnobPixel(image.At(x, y))) {
          box.left = std::min<LONG>(box.left, x);
          box.top = std::min<LONG>(box.top, y);
          box.right = std::max<LONG>(box.right, x + 1);
          box.bottom = std::max<LONG>(box.bottom, y + 1);
        }
    return box;
  }
  static std::uint32_t Centre(CImage const& image, RECT const& box)
  {
    return image.At((box.left + box.right) / 2, (box.top + box.bottom) / 2);
  }

  // The parameters of a new filter of the module, in their own units, with the state file
  // loaded when one is named.
  std::vector<std::pair<std::string, double>> Params(std::string const& state)
  {
    std::vector<std::pair<std::string, double>> values;
    CPluginModule module;
    TComPtr<IBaseFilter> filter;
    CLSID id;
    std::string error;
    EXPECT_TRUE(module.Load(HALYARD_DUAL_MODULE, &error) && module.CreateFilter(&filter, &id, &error)) << error;
    if (!filter)
      return values;
    if (!state.empty()) {
      EXPECT_TRUE(LoadStateFile(filter.Get(), state, &error)) << error;
    }
    std::vector<CParamRow> rows;
    EXPECT_TRUE(ReadParamTable(filter.Get(), &rows, &error)) << error;
    TComPtr<IMediaParams> params = QueryInterfaceOf<IMediaParams>(filter.Get(), IID_IMediaParams);
    TComPtr<IDXParamValues> plain = QueryInterfaceOf<IDXParamValues>(filter.Get(), IID_IDXParamValues);
    for (CParamRow const& row : rows) {
      MP_DATA normalized = 0;
      params->GetParam(row.index, &normalized);
      double value = normalized;
      if (plain)
        plain->NormalizedToPlain(row.index, normalized, &value);
      values.emplace_back(row.label, value);
    }
    return values;
  }

  // The parameters that the state file holds at other values than a new filter has.
  std::vector<std::pair<std::string, double>> ChangedParams(std::string const& state)
  {
    const auto now = Params(state);
    const auto fresh = Params("");
    std::vector<std::pair<std::string, double>> changed;
    for (std::size_t i = 0; i < now.size() && i < fresh.size(); ++i)
      if (std::fabs(now[i].second - fresh[i].second) > 1e-6 * (1.0 + std::fabs(fresh[i].second)))
        changed.push_back(now[i]);
    return changed;
  }

  Display* display_ = nullptr;
  Window editor_ = 0;
  int editorX_ = 0;
  int editorY_ = 0;
  testing_support::TempFolder folder;
};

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
    // The server shows the page as the snapshot does, give or take a few pixels that move.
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
  CAudioData input;
  input.channels = 2;
  input.sampleRate = 44100;
  input.frames = 22050;
  input.samples.resize(2 * 22050);
  for (std::size_t i = 0; i < input.samples.size(); ++i)
    input.samples[i] = static_cast<float>(0.4 * std::sin(0.013 * static_cast<double>(i)));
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
  CAudioData input;
  input.channels = 2;
  input.sampleRate = 44100;
  input.frames = 22050;
  input.samples.resize(2 * 22050);
  for (std::size_t i = 0; i < input.samples.size(); ++i)
    input.samples[i] = static_cast<float>(0.4 * std::sin(0.013 * static_cast<double>(i)));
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
  for (int click = 0; click < 2; ++click) {
    Button(1, true);
    Button(1, false);
  }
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

// ---- the file dialogs of the editor, used as a user meets them ----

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
    CAudioData input;
    input.channels = 2;
    input.sampleRate = 44100;
    input.frames = 22050;
    input.samples.resize(2 * 22050);
    for (std::size_t i = 0; i < input.samples.size(); ++i)
      input.samples[i] = static_cast<float>(0.4 * std::sin(0.013 * static_cast<double>(i)));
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
    for (int i = 0; i < times; ++i) {
      Button(1, true);
      Button(1, false);
    }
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
