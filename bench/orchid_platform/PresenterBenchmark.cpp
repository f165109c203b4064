// The X11 presenter: a full 640 x 400 update put on the server (with and without shared memory)
// and the time from an injected pointer motion to the repainted knob read back from the server.
// Needs a display: scripts/with-xvfb build/release/bench/PresenterBenchmark
#include "win32/Gdi.h"
#include "win32/Input.h"
#include "win32/Presenter.h"
#include "win32/Windows.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 400;
COLORREF g_knob = RGB(0, 0, 0);
int g_moves = 0;

LRESULT CALLBACK BenchProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  switch (message) {
  case WM_MOUSEMOVE:
  {
    // A knob that follows the pointer: its colour changes with every move, and only its
    // rectangle is painted again, at once.
    ++g_moves;
    g_knob = (g_moves & 1) ? RGB(255, 255, 255) : RGB(255, 0, 0);
    RECT knob{300, 180, 340, 220};
    InvalidateRect(window, &knob, FALSE);
    UpdateWindow(window);
    return 0;
  }
  case WM_PAINT:
  {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBRUSH brush = CreateSolidBrush(g_knob);
    RECT knob{300, 180, 340, 220};
    FillRect(dc, &knob, brush);
    DeleteObject(brush);
    EndPaint(window, &paint);
    return 0;
  }
  case WM_ERASEBKGND: return 1;
  default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

HWND MakeWindow()
{
  static bool registered = false;
  if (!registered) {
    WNDCLASSA info{};
    info.lpfnWndProc = &BenchProc;
    info.lpszClassName = "PresenterBench";
    RegisterClassA(&info);
    registered = true;
  }
  HWND window =
      CreateWindowExA(0, "PresenterBench", "", WS_POPUP, 50, 50, kWidth, kHeight, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(window, SW_SHOWNA);
  PlatformProcessMessages();
  PlatformPresentNow();
  return window;
}

// Two memory bitmaps of the window's size, alternately blitted over all of it.
struct Frames
{
  HDC dc[2] = {};
  HBITMAP bitmap[2] = {};
  Frames()
  {
    for (int i = 0; i < 2; ++i) {
      dc[i] = CreateCompatibleDC(nullptr);
      BITMAPINFO info{};
      info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
      info.bmiHeader.biWidth = kWidth;
      info.bmiHeader.biHeight = -kHeight;
      info.bmiHeader.biPlanes = 1;
      info.bmiHeader.biBitCount = 32;
      void* bits = nullptr;
      bitmap[i] = CreateDIBSection(dc[i], &info, DIB_RGB_COLORS, &bits, nullptr, 0);
      auto* pixels = static_cast<std::uint32_t*>(bits);
      for (int p = 0; p < kWidth * kHeight; ++p)
        pixels[p] = i == 0 ? 0x00336699u + static_cast<std::uint32_t>(p % 255) : 0x00996633u;
      SelectObject(dc[i], bitmap[i]);
    }
  }
  ~Frames()
  {
    for (int i = 0; i < 2; ++i) {
      DeleteDC(dc[i]);
      DeleteObject(bitmap[i]);
    }
  }
};

void FullUpdate(benchmark::State& state, bool shared)
{
  if (!PlatformPresenterActive()) {
    state.SkipWithError("no X display");
    return;
  }
  PlatformSetPresenterSharedMemory(shared ? TRUE : FALSE);
  if (shared && !PlatformPresenterSharedMemory()) {
    state.SkipWithError("the server refuses shared memory");
    return;
  }
  HWND window = MakeWindow();
  Frames frames;
  HDC dc = GetDC(window);
  int i = 0;
  for (auto _ : state) {
    state.PauseTiming();
    BitBlt(dc, 0, 0, kWidth, kHeight, frames.dc[i++ & 1], 0, 0, SRCCOPY);
    state.ResumeTiming();
    // Copy into the image, put it, and wait for the server to have it.
    PlatformPresentNow();
  }
  ReleaseDC(window, dc);
  DestroyWindow(window);
  PlatformSetPresenterSharedMemory(TRUE);
  state.SetBytesProcessed(state.iterations() * kWidth * kHeight * 4);
}

void BM_FullUpdate640x400SharedMemory(benchmark::State& state) { FullUpdate(state, true); }
void BM_FullUpdate640x400Socket(benchmark::State& state) { FullUpdate(state, false); }
BENCHMARK(BM_FullUpdate640x400SharedMemory)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FullUpdate640x400Socket)->Unit(benchmark::kMicrosecond);

// From XTest motion on a second connection to the knob's new colour read back from the server:
// the event crosses the server, the presenter's reader thread, the window's message loop, the
// paint and the put.
void BM_MotionToScreen(benchmark::State& state)
{
  if (!PlatformPresenterActive()) {
    state.SkipWithError("no X display");
    return;
  }
  Display* user = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (user == nullptr || !XTestQueryExtension(user, &event, &error, &major, &minor)) {
    state.SkipWithError("no XTest");
    return;
  }
  HWND window = MakeWindow();
  const unsigned long xid = PlatformGetDisplayWindow(window);
  int x = 0;
  int failures = 0;
  for (auto _ : state) {
    const int before = g_moves;
    x = (x + 1) % 200;
    XTestFakeMotionEvent(user, -1, 50 + 100 + x, 50 + 100, CurrentTime);
    XFlush(user);
    // The window's thread waits for its messages as any message loop does.
    while (g_moves == before) {
      PlatformWaitForQueueMessage(1000);
      PlatformProcessMessages();
    }
    const std::uint32_t wanted = (g_moves & 1) ? 0xFFFFFFu : 0xFF0000u;
    XImage* image = XGetImage(user, xid, 320, 200, 1, 1, AllPlanes, ZPixmap);
    const std::uint32_t seen = image ? static_cast<std::uint32_t>(XGetPixel(image, 0, 0)) & 0xFFFFFFu : 0;
    if (image)
      XDestroyImage(image);
    if (seen != wanted)
      ++failures;
  }
  if (failures > 0)
    state.SkipWithError("the knob was not on the screen after its move");
  DestroyWindow(window);
  PlatformProcessMessages();
  XCloseDisplay(user);
}
BENCHMARK(BM_MotionToScreen)->Unit(benchmark::kMicrosecond);

}  // namespace
