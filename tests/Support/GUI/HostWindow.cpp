/*
 * Creates the real window a test runs in and reads its pixels back through a device context. The
 * window class is registered once per process, before the first window is created from it.
 * Destruction also drains the message queue.
 */
#include "tests/Support/GUI/HostWindow.h"

#include "Orchid/GUI/Widgets/WidgetAdapter.h"

namespace Orchid {
namespace GUI {
namespace Testing {

namespace {

char const kHostClass[] = "OrchidTestHostWindow";

void RegisterHostClass()
{
  static bool registered = false;
  if (registered)
    return;
  WNDCLASSA windowClass = {};
  windowClass.lpfnWndProc = &DefWindowProcA;
  windowClass.lpszClassName = kHostClass;
  RegisterClassA(&windowClass);
  registered = true;
}

}  // namespace

CHostWindow::CHostWindow(int width, int height, int x, int y)
{
  RegisterHostClass();
  // A popup has no frame, so the size passed here is also the client size.
  m_window = CreateWindowExA(0, kHostClass, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, width, height,
                             nullptr, nullptr, nullptr, nullptr);
}

CHostWindow::~CHostWindow()
{
  // A test may have destroyed the window already.
  if (IsWindow(m_window))
    DestroyWindow(m_window);
  // Dispatches what the destruction left queued, so it does not wait for the next test.
  PumpMessages();
}

IWidget& CHostWindow::GetWidget() { return *CWidgetAdapter::FromWindow(m_window); }

COLORREF CHostWindow::PixelAt(int x, int y) const { return PixelOf(m_window, x, y); }

void CHostWindow::Activate() { SetActiveWindow(m_window); }

void PumpMessages() { PlatformProcessMessages(); }

COLORREF PixelOf(HWND window, int x, int y)
{
  HDC dc = GetDC(window);
  COLORREF const colour = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return colour;
}

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
