// The X libraries are loaded only when the process asks for a display. Each case runs in a
// process of its own (gtest re-executes this program for it), with its own environment, and
// this program does not link the X libraries itself.
#include "../MappedFiles.h"
#include "WindowTestSupport.h"

#include "win32/Windows.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace WindowTest;

namespace {

using PlatformTest::MappedFiles;

char const* const kXFiles[] = {"libX11.so", "libXext.so", "libXcursor.so", "libxcb.so"};

// Shows a top-level window, paints it and handles its messages; exits with 0 when the X
// libraries are mapped exactly when expected and the window behaved.
[[noreturn]] void ShowAWindow(bool expectLoaded)
{
  std::string failures;
  {
    Classes classes;
    HWND window = MakeTopLevel(10, 10, 80, 60);
    if (window == nullptr || !IsWindowVisible(window))
      failures += "the window is not shown\n";
    UpdateWindow(window);
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
      DispatchMessageA(&message);
    if (TheLog().Count(window, WM_PAINT) == 0)
      failures += "the window was not painted\n";
    DestroyWindow(window);
  }
  std::string const files = MappedFiles();
  for (char const* file : kXFiles) {
    bool const mapped = files.find(file) != std::string::npos;
    if (mapped != expectLoaded)
      failures += std::string(file) + (mapped ? " is mapped\n" : " is not mapped\n");
  }
  std::fputs(failures.c_str(), stderr);
  std::fflush(stderr);
  std::_Exit(failures.empty() ? 0 : 1);
}

TEST(DisplayLibrariesTest, AHeadlessProcessDoesNotLoadThem)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ORCHID_HEADLESS", "1", 1);
        setenv("DISPLAY", ":0", 1);
        ShowAWindow(false);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST(DisplayLibrariesTest, AskingForADisplayLoadsThemWhole)
{
  // No server answers on this display, so windows stay headless; the libraries are loaded with
  // every function the presenter uses (or it would say so on its debug output).
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        setenv("ORCHID_HEADLESS", "0", 1);
        setenv("DISPLAY", ":64999", 1);
        ShowAWindow(true);
      },
      ::testing::ExitedWithCode(0), ::testing::Not(::testing::HasSubstr("The X display is not used")));
}

}  // namespace
