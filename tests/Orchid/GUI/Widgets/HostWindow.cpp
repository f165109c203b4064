/*
 * Creates a bare top-level window for tests to put widgets in, and pumps the thread's messages.
 */
#include "tests/Orchid/GUI/Widgets/HostWindow.h"

#include "Orchid/GUI/Widgets/WidgetAdapter.h"

namespace Orchid {
namespace GUI {
namespace Testing {

namespace {

char const kHostClass[] = "OrchidTestHostWindow";

void RegisterHostClass()
{
  // Registering the same class name twice fails, so the flag limits it to once per process.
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

CHostWindow::CHostWindow(int width, int height)
{
  RegisterHostClass();
  m_window = CreateWindowExA(0, kHostClass, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                             nullptr, nullptr, nullptr, nullptr);
}

CHostWindow::~CHostWindow()
{
  // A test may have destroyed the window already.
  if (IsWindow(m_window))
    DestroyWindow(m_window);
  // Dispatches what is still queued, so it does not reach the next test.
  PumpMessages();
}

IWidget& CHostWindow::GetWidget() { return *CWidgetAdapter::FromWindow(m_window); }

void PumpMessages() { PlatformProcessMessages(); }

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
