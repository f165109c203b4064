/*
 * Keeps one process-wide message log that the window procedure fills and that tests read. A
 * Classes object clears the log and input state, then registers two window classes that share the
 * procedure. Answers set in the log steer later messages; the rest go to default processing. A
 * ManualClock feeds the platform a time that moves only when told to.
 */
#include "WindowTestSupport.h"

namespace WindowTest {

// Counted in nanoseconds, and static because the clock source is a plain function without an
// object; two clocks alive together would share it.
std::atomic<LONGLONG> ManualClock::ticks_{0};

Log& TheLog()
{
  static Log log;
  return log;
}

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  Log& log = TheLog();
  // Logged before any answer is chosen, so a message that makes creation fail is recorded too.
  log.entries.push_back(Logged{window, message, wParam, lParam});
  switch (message) {
  case WM_CREATE: return log.createResult;
  case WM_NCHITTEST:
    if (log.hitTestResult != 0)
      return log.hitTestResult;
    break;
  case WM_PAINT:
    if (!log.validateOnPaint)
      return 0;
    break;
  default: break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

Classes::Classes()
{
  // Assigning a whole new Log also resets the answers, while references to TheLog() stay valid.
  TheLog() = Log{};
  PlatformResetInput();
  WNDCLASSA recording{CS_DBLCLKS, RecordingProcedure,
                      0,          0,
                      nullptr,    nullptr,
                      nullptr,    reinterpret_cast<HBRUSH>(static_cast<LONG_PTR>(COLOR_WINDOW + 1)),
                      nullptr,    "TestWindow"};
  RegisterClassA(&recording);
  WNDCLASSA plain{0, RecordingProcedure, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "TestPlain"};
  RegisterClassA(&plain);
}

Classes::~Classes()
{
  UnregisterClassA("TestWindow", nullptr);
  UnregisterClassA("TestPlain", nullptr);
  PlatformResetInput();
  PlatformProcessMessages();
}

HWND MakeTopLevel(int x, int y, int width, int height, DWORD style, const char* className)
{
  return CreateWindowExA(0, className, "top", style, x, y, width, height, nullptr, nullptr, nullptr, nullptr);
}

HWND MakeChild(HWND parent, int x, int y, int width, int height, DWORD style, const char* className)
{
  return CreateWindowExA(0, className, "child", style, x, y, width, height, parent, nullptr, nullptr, nullptr);
}

ManualClock::ManualClock(ULONGLONG startMs)
{
  ticks_.store(static_cast<LONGLONG>(startMs) * 1000000);
  PlatformSetClockSource(&ManualClock::Read);
}

ManualClock::~ManualClock() { PlatformSetClockSource(nullptr); }

void ManualClock::Advance(ULONGLONG ms) { ticks_.fetch_add(static_cast<LONGLONG>(ms) * 1000000); }

LONGLONG ManualClock::Read() { return ticks_.load(); }

}  // namespace WindowTest
