// halyard-host edit end to end: from an XTest pointer motion during a drag on a knob of the
// editor to the knob's new frame read back from the X server. The motion crosses the server to
// the host's process, becomes the knob's drag through the platform's input, the parameter's
// change repaints the knob, and the presenter puts it on the server.
#include "tools/host/HostProcess.h"

#include "platform/TempFolder.h"

#include <benchmark/benchmark.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include "platform/x11/X11Windows.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

constexpr char kFrameClass[] = "halyard-editor";  // WM_CLASS instance name of the editor's frame

Window FindEditor(Display* display)
{
  Window found = 0, root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
    return 0;
  for (unsigned i = 0; i < count && found == 0; ++i) {
    XWindowAttributes attributes{};
    XClassHint hint{};
    if (XGetWindowAttributes(display, children[i], &attributes) && attributes.map_state == IsViewable &&
        XGetClassHint(display, children[i], &hint)) {
      if (hint.res_name != nullptr && std::strcmp(hint.res_name, kFrameClass) == 0)
        found = children[i];
      XFree(hint.res_name);
      XFree(hint.res_class);
    }
  }
  XFree(children);
  return found;
}

// Closes each mapped top-level dialog as a window manager would for a user.
void CloseDialogs(Display* display)
{
  for (Window dialog : x11test::WindowsOfType(display, "_NET_WM_WINDOW_TYPE_DIALOG"))
    x11test::AskToClose(display, dialog);
}

std::uint32_t Pixel(Display* display, Window window, int x, int y)
{
  XImage* image = XGetImage(display, window, x, y, 1, 1, AllPlanes, ZPixmap);
  if (image == nullptr)
    return 0xFFFFFFFFu;
  const std::uint32_t pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu;
  XDestroyImage(image);
  return pixel;
}

// A request about a window that is gone fails instead of ending the program.
int IgnoreXError(Display*, XErrorEvent*) { return 0; }

void BM_EditorKnobMotionToScreen(benchmark::State& state)
{
  XSetErrorHandler(&IgnoreXError);
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    state.SkipWithError("no X display (run it under scripts/with-xvfb)");
    return;
  }
  testing_support::TempFolder folder;
  setenv("XDG_CONFIG_HOME", (folder.Path() + "/config").c_str(), 1);
  setenv("XDG_DOCUMENTS_DIR", (folder.Path() + "/documents").c_str(), 1);
  setenv("ORCHID_REGISTRY_FILE", (folder.Path() + "/registry").c_str(), 1);
  std::string error;
  host_test::CHostProcess host;
  // edit --skin shows the skin's report in a message box before the editor opens; it is closed
  // as a user would close it.
  const auto opened = [&] {
    if (host.Log().find("editing in a window") != std::string::npos || !host.Running())
      return true;
    CloseDialogs(display);
    return false;
  };
  if (!host_test::WriteKnobSkin(folder.Path(), &error) ||
      !host.Start({"edit", "--skin", folder.Path() + "/knob.xml"}, folder.Path() + "/log", false) ||
      !host_test::WaitFor(opened, 60000) || host.Log().find("editing in a window") == std::string::npos) {
    state.SkipWithError(("the editor did not open: " + host.Log()).c_str());
    XCloseDisplay(display);
    return;
  }
  Window editor = 0;
  host_test::WaitFor([&] { return (editor = FindEditor(display)) != 0; }, 10000);
  XWindowAttributes a{};
  XGetWindowAttributes(display, editor, &a);
  // The knob's centre: the middle of the box around its pixels, once the editor has painted.
  int left = a.width, top = a.height, right = -1, bottom = -1;
  host_test::WaitFor(
      [&] {
        XImage* image = XGetImage(display, editor, 0, 0, static_cast<unsigned>(a.width),
                                  static_cast<unsigned>(a.height), AllPlanes, ZPixmap);
        for (int y = 0; image != nullptr && y < a.height; ++y)
          for (int x = 0; x < a.width; ++x)
            if (host_test::IsKnobPixel(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu)) {
              left = std::min(left, x);
              top = std::min(top, y);
              right = std::max(right, x);
              bottom = std::max(bottom, y);
            }
        if (image != nullptr)
          XDestroyImage(image);
        return right >= left;
      },
      5000);
  if (right < left) {
    state.SkipWithError("no knob in the editor (is the knob element handled?)");
    XCloseDisplay(display);
    return;
  }
  const int cx = (left + right) / 2, cy = (top + bottom) / 2;
  XTestFakeMotionEvent(display, -1, a.x + cx, a.y + cy, CurrentTime);
  XTestFakeButtonEvent(display, 1, True, CurrentTime);
  XSync(display, False);
  std::uint32_t shown = Pixel(display, editor, cx, cy);
  bool up = true;
  for (auto _ : state) {
    // Four pixels of the knob's 60-pixel travel: two frames of its 32.
    XTestFakeMotionEvent(display, -1, a.x + cx, a.y + cy - (up ? 4 : 0), CurrentTime);
    XFlush(display);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    std::uint32_t now = shown;
    while ((now = Pixel(display, editor, cx, cy)) == shown && std::chrono::steady_clock::now() < deadline) {
    }
    if (now == shown) {
      state.SkipWithError("the knob did not change on the screen");
      break;
    }
    shown = now;
    up = !up;
  }
  XTestFakeButtonEvent(display, 1, False, CurrentTime);
  x11test::AskToClose(display, editor);
  host.Wait(30000);
  XCloseDisplay(display);
}
BENCHMARK(BM_EditorKnobMotionToScreen)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
