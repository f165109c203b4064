// For the tests of halyard-host edit on a real X display through one connection of the test's
// own: the editor started as a process, the pointer and keys at its client area, its pixels.
#pragma once

#include "HostSession.h"
#include "WavFile.h"
#include "PluginHost.h"
#include "PngFile.h"
#include "tools/host/HostEditWindows.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace host_test {

// A skin of background alone (#204060), so that a click meets no control.
inline void WritePlainSkin(std::string const& path)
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
  // A point outside the picture (or a picture the server did not give: a window that was
  // resized or went away meanwhile) reads as kNoPixel, which no pixel is.
  static constexpr std::uint32_t kNoPixel = 0xFF000000u;
  std::uint32_t At(int x, int y) const
  {
    if (x < 0 || y < 0 || x >= width || y >= height)
      return kNoPixel;
    return pixels[static_cast<std::size_t>(y) * width + x];
  }
};

inline bool ReadPng(std::string const& path, CImage* image)
{
  std::string error;
  return HalyardHost::ReadPngFile(path, &image->width, &image->height, &image->pixels, &error);
}

// Starts the editor, plays its user through XTest and reads its pixels from the server.
class HostEditX11 : public testing::Test
{
protected:
  void SetUp() override
  {
    // The host's windows come and go while the test looks at the server's window tree: a request
    // about a window that is gone fails (and the caller sees that) instead of ending the test.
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

  // Half a second of a stereo float sine at 44.1 kHz, for the editor to play.
  static HalyardHost::CAudioData HalfSecondOfSine()
  {
    HalyardHost::CAudioData input;
    input.channels = 2;
    input.sampleRate = 44100;
    input.frames = 22050;
    input.samples.resize(2 * 22050);
    for (std::size_t i = 0; i < input.samples.size(); ++i)
      input.samples[i] = static_cast<float>(0.4 * std::sin(0.013 * static_cast<double>(i)));
    return input;
  }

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
  // Left clicks where the pointer is, each after the first once a window manager has dealt with
  // the one before: a manager that grabs the press to raise the window freezes the pointer until
  // it lets the press through, and a second click within the same millisecond could be lost
  // there (a person's clicks lie tens of milliseconds apart).
  void Clicks(int times)
  {
    for (int i = 0; i < times; ++i) {
      if (i > 0)
        x11test::WaitForWindowManager(display_);
      Button(1, true);
      Button(1, false);
    }
  }
  void DoubleClick() { Clicks(2); }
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
    HalyardHost::CPluginModule module;
    TComPtr<IBaseFilter> filter;
    CLSID id;
    std::string error;
    EXPECT_TRUE(module.Load(HALYARD_DUAL_MODULE, &error) && module.CreateFilter(&filter, &id, &error)) << error;
    if (!filter)
      return values;
    if (!state.empty()) {
      EXPECT_TRUE(HalyardHost::LoadStateFile(filter.Get(), state, &error)) << error;
    }
    std::vector<HalyardHost::CParamRow> rows;
    EXPECT_TRUE(HalyardHost::ReadParamTable(filter.Get(), &rows, &error)) << error;
    TComPtr<IMediaParams> params = QueryInterfaceOf<IMediaParams>(filter.Get(), IID_IMediaParams);
    TComPtr<IDXParamValues> plain = QueryInterfaceOf<IDXParamValues>(filter.Get(), IID_IDXParamValues);
    for (HalyardHost::CParamRow const& row : rows) {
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

}  // namespace host_test
