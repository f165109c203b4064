/*
 * Creates a window with a pixel format and a rendering context, then runs the drawing hooks with
 * that context current. Creation can take two passes: the multisample chooser is only reachable
 * through a current context, and a window's pixel format can be set only once, so a better format
 * requires a second window. m_pixelFormat carries the choice from Create and TryMultisampledFormat
 * to OnCreate, which runs inside window creation and makes the context. Outside Create, the
 * context is current only within WithContext or between MakeContextCurrent and ReleaseContext.
 */
#include "Orchid/GUI/OpenGL/OpenGLWidgetBase.h"

#include "win32/Windows.h"

#include <cstring>

namespace Orchid {
namespace GUI {
namespace OpenGL {

namespace {

// The pixel-format extension's attribute names.
enum : int
{
  kDrawToWindow = 0x2001,
  kAcceleration = 0x2003,
  kSupportOpenGL = 0x2010,
  kDoubleBuffer = 0x2011,
  kColorBits = 0x2014,
  kAlphaBits = 0x201B,
  kDepthBits = 0x2022,
  kStencilBits = 0x2023,
  kFullAcceleration = 0x2027,
  kSampleBuffers = 0x2041,
  kSamples = 0x2042,
};

typedef BOOL (*ChoosePixelFormatARB)(HDC dc, int const* integers, float const* reals, UINT maxFormats, int* formats,
                                     UINT* count);

// glGetString needs a current context, so Create calls this only after wglMakeCurrent succeeded.
void StoreGLString(Core::CCharString& target, GLenum name)
{
  target = reinterpret_cast<char const*>(glGetString(name));
}

}  // namespace

COpenGLWidgetBase::COpenGLWidgetBase() { std::memset(&m_descriptor, 0, sizeof(m_descriptor)); }

COpenGLWidgetBase::~COpenGLWidgetBase()
{
  // Done here and not left to the base destructor, while messages still reach this class's
  // OnMessage and its WM_DESTROY branch can delete the context.
  DestroyNativeWindow();
  if (m_context != nullptr) {
    wglDeleteContext(m_context);
    m_context = nullptr;
  }
}

// WM_CREATE is handled before window creation returns, so m_context already tells whether OnCreate
// succeeded. It must be null on entry, or an old handle would pass for success.
bool COpenGLWidgetBase::CreateWindowAndContext(HWND parent)
{
  if (!CreateChildWindow(*this, parent, true, false, CS_OWNDC))
    return false;
  if (m_context == nullptr) {
    // No usable pixel format or context: a GL widget without one cannot draw.
    DestroyNativeWindow();
    return false;
  }
  return true;
}

bool COpenGLWidgetBase::Create(IWidget& parent)
{
  std::memset(&m_descriptor, 0, sizeof(m_descriptor));
  m_descriptor.nSize = sizeof(m_descriptor);
  m_descriptor.nVersion = 1;
  m_descriptor.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  m_descriptor.iPixelType = PFD_TYPE_RGBA;
  m_descriptor.cColorBits = 32;
  m_descriptor.cDepthBits = 32;
  m_descriptor.iLayerType = PFD_MAIN_PLANE;
  // Makes OnCreate choose a format from the descriptor in the first pass.
  m_pixelFormat = -1;

  HWND const parentWindow = parent.GetHandle();
  bool created = CreateWindowAndContext(parentWindow);
  if (!created)
    return false;

  HWND window = GetHandle();
  m_dc = GetDC(window);
  if (m_dc != nullptr && wglMakeCurrent(m_dc, m_context)) {
    if (m_vendor.GetLength() == 0 && m_renderer.GetLength() == 0 && m_version.GetLength() == 0) {
      StoreGLString(m_vendor, GL_VENDOR);
      StoreGLString(m_renderer, GL_RENDERER);
      StoreGLString(m_version, GL_VERSION);
    }
    TryMultisampledFormat(m_dc, parentWindow, created);
  }
  // After a replacement m_dc is already null and this block is skipped, as the old device context
  // went with the first window.
  if (m_dc != nullptr) {
    wglMakeCurrent(nullptr, nullptr);
    ReleaseDC(GetHandle(), m_dc);
    m_dc = nullptr;
  }
  return created;
}

// Returns true once the first window has been given up, even if its successor failed; `created`
// then tells whether a window exists. False leaves the first window in use.
bool COpenGLWidgetBase::TryMultisampledFormat(HDC dc, HWND parent, bool& created)
{
  char const* extensions = reinterpret_cast<char const*>(glGetString(GL_EXTENSIONS));
  if (extensions == nullptr || std::strstr(extensions, "GL_ARB_multisample") == nullptr)
    return false;
  ChoosePixelFormatARB choose = reinterpret_cast<ChoosePixelFormatARB>(wglGetProcAddress("wglChoosePixelFormatARB"));
  if (choose == nullptr)
    return false;
  // Asks for 4 samples, then 2. The attributes are name and value pairs ended by a zero.
  for (int samples = 4; samples >= 2; samples -= 2) {
    int const integers[] = {kDrawToWindow,
                            1,
                            kSupportOpenGL,
                            1,
                            kAcceleration,
                            kFullAcceleration,
                            kColorBits,
                            24,
                            kAlphaBits,
                            8,
                            kDepthBits,
                            16,
                            kStencilBits,
                            0,
                            kDoubleBuffer,
                            1,
                            kSampleBuffers,
                            1,
                            kSamples,
                            samples,
                            0,
                            0};
    float const reals[] = {0.0f, 0.0f};
    int format = -1;
    UINT count = 0;
    if (!choose(dc, integers, reals, 1, &format, &count) || count == 0)
      continue;
    m_pixelFormat = format;
    // Teardown order matters: the context is unbound before it is deleted, and the device context
    // is released while its window still exists. Clearing m_context keeps WM_DESTROY from deleting
    // it twice.
    wglMakeCurrent(nullptr, nullptr);
    wglDeleteContext(m_context);
    m_context = nullptr;
    ReleaseDC(GetHandle(), dc);
    m_dc = nullptr;
    DestroyNativeWindow();
    created = CreateWindowAndContext(parent);
    return true;
  }
  return false;
}

void COpenGLWidgetBase::OnCreate(INativeEvent& event)
{
  CWidget::OnMessage(event);
  // The base class refused the window, so no context is made for it.
  if (event.GetResult() == -1)
    return;
  HWND window = event.GetWindow();
  HDC dc = GetDC(window);
  // Any other value was found by TryMultisampledFormat and must be kept.
  if (m_pixelFormat == -1)
    m_pixelFormat = ChoosePixelFormat(dc, &m_descriptor);
  // A window whose format cannot be set gets no context (wglCreateContext would otherwise
  // take whatever format the window already has).
  if (SetPixelFormat(dc, m_pixelFormat, &m_descriptor))
    m_context = wglCreateContext(dc);
  ReleaseDC(window, dc);
  event.SetResult(0);
}

// Does nothing without a context, as for messages that arrive before OnCreate made one. `draw`
// must not call MakeContextCurrent or ReleaseContext, since the latter unbinds the context for the
// rest of the drawing.
template <class F>
void COpenGLWidgetBase::WithContext(F&& draw)
{
  if (m_context == nullptr)
    return;
  HWND window = GetHandle();
  HDC dc = GetDC(window);
  if (dc == nullptr)
    return;
  if (wglMakeCurrent(dc, m_context)) {
    draw(dc);
    wglMakeCurrent(nullptr, nullptr);
  }
  ReleaseDC(window, dc);
}

void COpenGLWidgetBase::OnMessage(INativeEvent& event)
{
  switch (event.GetMessage()) {
  case WM_CREATE: OnCreate(event); return;
  // The context is deleted while the window still exists, and nulled so that the destructor does
  // not delete it again.
  case WM_DESTROY:
    if (m_context != nullptr)
      wglDeleteContext(m_context);
    m_context = nullptr;
    CWidget::OnMessage(event);
    return;
  case WM_SIZE:
    CWidget::OnMessage(event);
    WithContext([this](HDC) { ResizeGL(); });
    return;
  case WM_PAINT:
  {
    PAINTSTRUCT paint;
    // The empty paint pair only validates the window; without it Windows would keep sending
    // WM_PAINT. The drawing then uses its own device context.
    BeginPaint(event.GetWindow(), &paint);
    EndPaint(event.GetWindow(), &paint);
    WithContext([this](HDC dc) {
      PaintGL();
      SwapBuffers(dc);
    });
    event.SetResult(0);
    return;
  }
  default: CWidget::OnMessage(event); return;
  }
}

// Each success must be paired with ReleaseContext, and calls must not nest because m_dc holds one
// handle. A failure cleans up after itself.
bool COpenGLWidgetBase::MakeContextCurrent()
{
  if (m_context == nullptr)
    return false;
  m_dc = GetDC(GetHandle());
  if (m_dc != nullptr && wglMakeCurrent(m_dc, m_context))
    return true;
  ReleaseContext();
  return false;
}

void COpenGLWidgetBase::ReleaseContext()
{
  wglMakeCurrent(nullptr, nullptr);
  if (m_dc != nullptr)
    ReleaseDC(GetHandle(), m_dc);
  m_dc = nullptr;
}

}  // namespace OpenGL
}  // namespace GUI
}  // namespace Orchid
