#include "tests/Orchid/GUI/OpenGL/GLTestSupport.h"

#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "win32/Input.h"
#include "win32/OpenGL.h"

namespace Orchid {
namespace GUI {
namespace OpenGL {
namespace Testing {

namespace {

char const kHostClass[] = "OrchidGLTestHost";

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

CGLHostWindow::CGLHostWindow(int width, int height)
{
  RegisterHostClass();
  m_window = CreateWindowExA(0, kHostClass, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width, height,
                             nullptr, nullptr, nullptr, nullptr);
}

CGLHostWindow::~CGLHostWindow()
{
  if (IsWindow(m_window))
    DestroyWindow(m_window);
  PumpMessages();
}

IWidget& CGLHostWindow::GetWidget() { return *CWidgetAdapter::FromWindow(m_window); }

COLORREF CGLHostWindow::PixelAt(int x, int y) const { return PixelOf(m_window, x, y); }

COLORREF PixelOf(HWND window, int x, int y)
{
  HDC dc = GetDC(window);
  COLORREF const colour = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return colour;
}

void PumpMessages() { PlatformProcessMessages(); }

void CSquare::Draw()
{
  ++draws;
  glColor4f(m_r, m_g, m_b, GetFloatProperty());
  glBegin(GL_QUADS);
  glVertex3f(-m_half, -m_half, 0.0f);
  glVertex3f(m_half, -m_half, 0.0f);
  glVertex3f(m_half, m_half, 0.0f);
  glVertex3f(-m_half, m_half, 0.0f);
  glEnd();
}

}  // namespace Testing
}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
