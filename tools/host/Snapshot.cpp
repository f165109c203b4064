#include "Snapshot.h"

#include "PageHost.h"
#include "PngFile.h"

#include "win32/Gdi.h"
#include "win32/Time.h"
#include "win32/Windows.h"

#include <algorithm>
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

// The window's client area copied out through a 32-bit DIB, a band of rows per blit. False when
// the picture does not fit in memory.
bool ReadPixels(HWND window, int width, int height, std::vector<std::uint32_t>* pixels)
{
  try {
    pixels->resize(static_cast<std::size_t>(width) * height);
  } catch (std::bad_alloc const&) {
    return false;
  }
  constexpr int kBand = 64;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -kBand;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP band = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC source = GetDC(window);
  HDC target = CreateCompatibleDC(nullptr);
  HGDIOBJ previous = band != nullptr && target != nullptr ? SelectObject(target, band) : nullptr;
  for (int top = 0; top < height; top += kBand) {
    const int rows = std::min(kBand, height - top);
    std::uint32_t* out = pixels->data() + static_cast<std::size_t>(top) * width;
    if (previous != nullptr && bits != nullptr && source != nullptr &&
        BitBlt(target, 0, 0, width, rows, source, 0, top, SRCCOPY)) {
      auto const* in = static_cast<std::uint32_t const*>(bits);
      for (std::size_t i = 0; i < static_cast<std::size_t>(rows) * width; ++i)
        out[i] = in[i] & 0xFFFFFFu;
      continue;
    }
    for (int y = 0; y < rows; ++y)
      for (int x = 0; x < width; ++x)
        out[static_cast<std::size_t>(y) * width + x] = PlatformGetWindowPixel(window, x, top + y) & 0xFFFFFFu;
  }
  if (previous != nullptr)
    SelectObject(target, previous);
  if (target != nullptr)
    DeleteDC(target);
  if (source != nullptr)
    ReleaseDC(window, source);
  if (band != nullptr)
    DeleteObject(band);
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
