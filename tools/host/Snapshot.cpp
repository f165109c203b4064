#include "Snapshot.h"

#include "PageHost.h"
#include "PngFile.h"

#include "win32/Time.h"
#include "win32/Windows.h"

#include <atomic>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

namespace HalyardHost {

namespace {

constexpr char kFrameClass[] = "HalyardHostSnapshotFrame";
// The page ticks its editor every 50 ms; the picture is taken once two ticks in a row changed
// nothing, after at least kMinTicks and at most kMaxTicks.
constexpr int kTickMs = 50;
constexpr int kMinTicks = 4;
constexpr int kMaxTicks = 60;

// The platform's clock, moved by hand: every idle tick is due at once, and the run does not wait.
std::atomic<LONGLONG> g_clock{1000000000000LL};
LONGLONG ReadClock() { return g_clock.load(); }

class CManualClock
{
public:
  CManualClock() { PlatformSetClockSource(&ReadClock); }
  ~CManualClock() { PlatformSetClockSource(nullptr); }
  CManualClock(CManualClock const&) = delete;
  CManualClock& operator=(CManualClock const&) = delete;
  void Advance(int ms) { g_clock.fetch_add(static_cast<LONGLONG>(ms) * 1000000LL); }
};

// False when the picture does not fit in memory.
bool ReadPixels(HWND window, int width, int height, std::vector<std::uint32_t>* pixels)
{
  try {
    pixels->resize(static_cast<std::size_t>(width) * height);
  } catch (std::bad_alloc const&) {
    return false;
  }
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      (*pixels)[static_cast<std::size_t>(y) * width + x] = PlatformGetWindowPixel(window, x, y) & 0xFFFFFFu;
  return true;
}

}  // namespace

bool TakeSnapshot(CPluginModule& module, IBaseFilter* filter, CSnapshotRequest const& request, CSnapshotResult* result,
                  std::string* error)
{
  CEditorSkinScope skin;
  if (!skin.Set(request.skin, error))
    return false;
  CPageMessages messages;
  bool taken = false;
  {
    CMessageRecorder recorder(messages, false);
    CManualClock clock;
    CPropertyPageHost page;
    if (page.Open(module, filter, error)) {
      result->width = page.Width();
      result->height = page.Height();
      // A frame window of the page's size, the page active in it, idle ticks until the picture
      // rests.
      WNDCLASSA frameClass{};
      frameClass.lpfnWndProc = DefWindowProcA;
      frameClass.lpszClassName = kFrameClass;
      RegisterClassA(&frameClass);
      HWND frame = CreateWindowExA(0, kFrameClass, "halyard-host snapshot", WS_POPUP | WS_VISIBLE, 0, 0, result->width,
                                   result->height, nullptr, nullptr, nullptr, nullptr);
      std::vector<std::uint32_t> pixels;
      if (page.Activate(frame, error)) {
        int steady = 0;
        taken = true;
        for (int tick = 0; tick < kMaxTicks && (tick < kMinTicks || steady < 2); ++tick) {
          clock.Advance(kTickMs);
          PumpMessages();
          UpdateWindow(frame);
          std::vector<std::uint32_t> now;
          if (!ReadPixels(frame, result->width, result->height, &now)) {
            *error = "the editor's picture of " + std::to_string(result->width) + " x " +
                     std::to_string(result->height) + " pixels does not fit in memory";
            taken = false;
            break;
          }
          steady = now == pixels ? steady + 1 : 0;
          pixels.swap(now);
        }
      }
      page.Close();
      if (frame)
        DestroyWindow(frame);
      PumpMessages();
      if (taken)
        taken = WritePngFile(request.out, result->width, result->height, pixels, error);
    }
  }
  result->messages = messages.messages;
  result->failed = messages.failed;
  return taken;
}

}  // namespace HalyardHost
