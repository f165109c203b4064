// A recording window class and a controllable clock for the window manager's tests.
#pragma once

#include "win32/Input.h"
#include "win32/Time.h"
#include "win32/Windows.h"

#include <atomic>
#include <string>
#include <vector>

namespace WindowTest {

struct Logged
{
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// Every message of windows of the recording class, in order; lets tests answer some messages.
struct Log
{
  std::vector<Logged> entries;
  LRESULT createResult = 0;   // answer to WM_CREATE
  LRESULT hitTestResult = 0;  // 0: default processing
  bool validateOnPaint = true;

  std::vector<UINT> Messages(HWND window) const
  {
    std::vector<UINT> found;
    for (const Logged& e : entries)
      if (e.window == window)
        found.push_back(e.message);
    return found;
  }
  int Count(HWND window, UINT message) const
  {
    int n = 0;
    for (const Logged& e : entries)
      n += (e.window == window && e.message == message) ? 1 : 0;
    return n;
  }
  const Logged* Last(HWND window, UINT message) const
  {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it)
      if (it->window == window && it->message == message)
        return &*it;
    return nullptr;
  }
};

Log& TheLog();
LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Registers the recording classes "TestWindow" (CS_DBLCLKS, white background) and "TestPlain"
// (no class style, no background) for the test's lifetime, and resets the log and input state.
class Classes
{
public:
  Classes();
  ~Classes();
};

HWND MakeTopLevel(int x, int y, int width, int height, DWORD style = WS_POPUP | WS_VISIBLE,
                  const char* className = "TestWindow");
HWND MakeChild(HWND parent, int x, int y, int width, int height, DWORD style = WS_CHILD | WS_VISIBLE,
               const char* className = "TestWindow");

// Replaces the monotonic clock while it lives; times in milliseconds.
class ManualClock
{
public:
  explicit ManualClock(ULONGLONG startMs = 1000000);
  ~ManualClock();
  void Advance(ULONGLONG ms);

private:
  static LONGLONG Read();
  static std::atomic<LONGLONG> ticks_;
};

}  // namespace WindowTest
