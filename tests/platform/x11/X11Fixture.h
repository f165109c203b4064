// Tests that drive the platform's windows on a real X display: a connection of the test's own
// for XTest input and reading pixels back from the server, and pumping until the platform has
// turned the display's events into messages.
#pragma once

#include "win32/Input.h"
#include "win32/Presenter.h"
#include "win32/Windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

// After gtest: the X headers define None, Bool and Status.
#include "tests/platform/x11/X11Windows.h"
#include "tests/platform/x11/DisplayRequired.h"

namespace x11test {

// One message a window procedure saw.
struct Seen
{
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

class X11Test : public ::testing::Test
{
protected:
  void SetUp() override
  {
    if (!PlatformPresenterActive())
      ORCHID_SKIP_WITHOUT_DISPLAY("no X display (set DISPLAY, leave ORCHID_HEADLESS unset)");
    display_ = XOpenDisplay(nullptr);
    ASSERT_NE(display_, nullptr);
    int event = 0, error = 0, major = 0, minor = 0;
    ASSERT_TRUE(XTestQueryExtension(display_, &event, &error, &major, &minor)) << "the server lacks XTest";
    PlatformResetInput();
    // Park the pointer where no test window lies.
    MovePointer(1, 1);
  }

  void TearDown() override
  {
    for (HWND window : windows_)
      if (IsWindow(window))
        DestroyWindow(window);
    PlatformProcessMessages();
    if (display_ != nullptr) {
      for (int button = 1; button <= 3; ++button)
        XTestFakeButtonEvent(display_, static_cast<unsigned>(button), False, CurrentTime);
      XSync(display_, False);
      XCloseDisplay(display_);
    }
    PlatformResetInput();
  }

  // A window the test owns; destroyed at the end.
  HWND Keep(HWND window)
  {
    windows_.push_back(window);
    return window;
  }

  Display* display() const { return display_; }

  // Pumps the calling thread until the condition holds or the time runs out; every round waits
  // for the display's events that were sent before it.
  bool PumpUntil(const std::function<bool()>& condition, int milliseconds = 3000)
  {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    for (;;) {
      XSync(display_, False);
      PlatformPresenterSync(1000);
      PlatformProcessMessages();
      if (condition())
        return true;
      if (std::chrono::steady_clock::now() > deadline)
        return false;
      PlatformWaitForQueueMessage(20);
    }
  }

  // Pumps until every event sent so far has been handled and each shown window of the test's
  // is on the screen where the platform has it (a window manager maps and places windows after
  // the platform asked).
  void Settle()
  {
    XSync(display_, False);
    PlatformPresenterSync(1000);
    PlatformProcessMessages();
    PlatformPresentNow();
    PumpUntil([&] { return std::all_of(windows_.begin(), windows_.end(), [&](HWND w) { return Placed(w); }); }, 2000);
    PlatformPresenterSync(1000);
    PlatformProcessMessages();
    PlatformPresentNow();
  }

  // A hidden window, or a shown top-level one whose X window is viewable where the platform has
  // its client area (the whole window when it has no caption), and of its size.
  bool Placed(HWND window)
  {
    if (!IsWindow(window) || !IsWindowVisible(window) || GetParent(window) != nullptr)
      return true;
    const unsigned long xid = PlatformGetDisplayWindow(window);
    if (xid == 0)
      return false;
    const XWindowAttributes a = x11test::RootAttributes(display_, xid);
    RECT area{};
    if ((GetWindowLongA(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION) {
      GetClientRect(window, &area);
      MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    } else {
      GetWindowRect(window, &area);
    }
    return a.map_state == IsViewable && a.x == area.left && a.y == area.top && a.width == area.right - area.left &&
           a.height == area.bottom - area.top;
  }

  void MovePointer(int x, int y)
  {
    XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
    XSync(display_, False);
  }
  void Button(unsigned button, bool down)
  {
    XTestFakeButtonEvent(display_, button, down ? True : False, CurrentTime);
    XSync(display_, False);
  }
  void Click(unsigned button, int x, int y)
  {
    MovePointer(x, y);
    Button(button, true);
    Button(button, false);
  }
  void Key(KeySym keysym, bool down)
  {
    const KeyCode code = XKeysymToKeycode(display_, keysym);
    ASSERT_NE(code, 0) << "no key for keysym " << keysym;
    XTestFakeKeyEvent(display_, code, down ? True : False, CurrentTime);
    XSync(display_, False);
  }
  void Tap(KeySym keysym)
  {
    Key(keysym, true);
    Key(keysym, false);
  }

  // 0x00RRGGBB of a pixel of an X window, as the server has it.
  std::uint32_t ServerPixel(unsigned long window, int x, int y)
  {
    XImage* image = XGetImage(display_, window, x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
      return 0xFFFFFFFFu;
    const std::uint32_t pixel = static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0x00FFFFFFu;
    XDestroyImage(image);
    return pixel;
  }

  // With x and y on the root, also inside a window manager's frame.
  XWindowAttributes Attributes(unsigned long window) { return x11test::RootAttributes(display_, window); }

private:
  Display* display_ = nullptr;
  std::vector<HWND> windows_;
};

inline void Press(Display* display, KeySym keysym)
{
  const KeyCode code = XKeysymToKeycode(display, keysym);
  XTestFakeKeyEvent(display, code, True, CurrentTime);
  XTestFakeKeyEvent(display, code, False, CurrentTime);
  XSync(display, False);
}

// Plays the person in front of the screen while the test's thread sits in a modal loop: on a
// thread and a connection of its own it waits (at most 5 s) until `count` windows of the type
// are up, notes where the top one is, and acts on them.
class User
{
public:
  User(const char* typeName, int count, std::function<void(Display*, const std::vector<Window>&)> action)
      : thread_([this, typeName, count, action] {
          Display* display = XOpenDisplay(nullptr);
          if (display == nullptr)
            return;
          const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
          std::vector<Window> windows;
          while (std::chrono::steady_clock::now() < deadline) {
            windows = WindowsOfType(display, typeName);
            if (static_cast<int>(windows.size()) >= count)
              break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
          }
          if (static_cast<int>(windows.size()) >= count) {
            seen_ = static_cast<int>(windows.size());
            const XWindowAttributes a = x11test::RootAttributes(display, windows.front());
            x_ = a.x;
            y_ = a.y;
            width_ = a.width;
            height_ = a.height;
            action(display, windows);
          }
          XCloseDisplay(display);
        })
  {
  }
  ~User() { Join(); }
  User(const User&) = delete;
  User& operator=(const User&) = delete;
  void Join()
  {
    if (thread_.joinable())
      thread_.join();
  }
  int seen() const { return seen_; }
  int x() const { return x_; }
  int y() const { return y_; }
  int width() const { return width_; }
  int height() const { return height_; }

private:
  std::atomic<int> seen_{0};
  std::atomic<int> x_{0}, y_{0}, width_{0}, height_{0};
  std::thread thread_;
};

}  // namespace x11test
