/*
 * Captures what a draw function sends to OpenGL as a list of primitives with positions and
 * colours, without reading pixels. The recorder sets up a context on a small host window, runs the
 * function in feedback mode and decodes the returned values into the coordinates the function drew
 * in. A square with a draw counter serves as a simple test object.
 */
#include "tests/Orchid/GUI/OpenGL/GLTestSupport.h"

#include "Orchid/GUI/Widgets/WidgetAdapter.h"
#include "win32/Input.h"
#include "win32/OpenGL.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace Orchid {
namespace GUI {
namespace OpenGL {
namespace Testing {

CFeedbackRecorder::CFeedbackRecorder() : m_host(40, 40)
{
  m_dc = GetDC(m_host.GetHandle());
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof(format);
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.cColorBits = 32;
  format.cDepthBits = 16;
  // The pixel format must be set on the device context before a rendering context can be created
  // for it.
  SetPixelFormat(m_dc, ChoosePixelFormat(m_dc, &format), &format);
  m_context = wglCreateContext(m_dc);
}

CFeedbackRecorder::~CFeedbackRecorder()
{
  if (m_context != nullptr)
    wglDeleteContext(m_context);
  ReleaseDC(m_host.GetHandle(), m_dc);
}

std::vector<CFeedbackRecorder::CPrimitive> CFeedbackRecorder::Record(std::function<void()> const& draw)
{
  std::vector<CPrimitive> primitives;
  // Without a usable context the result is empty, the same as for a function that draws nothing.
  if (m_context == nullptr || !wglMakeCurrent(m_dc, m_context))
    return primitives;
  std::vector<GLfloat> buffer(1 << 20);
#if defined(__SANITIZE_ADDRESS__)
  // The renderer's feedback path keeps buffers it never frees.
  __lsan::ScopedDisabler rendererAllocations;
#endif
  // The buffer has to be given before feedback mode is entered, or OpenGL rejects the mode change.
  glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
  glRenderMode(GL_FEEDBACK);
  glViewport(0, 0, 40, 40);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The view covers -2 to 2 on each axis. Geometry outside it is clipped and does not reach the
  // buffer.
  glOrtho(-2, 2, -2, 2, -2, 2);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  draw();
  // Leaving feedback mode returns the number of values written, or a negative number if the buffer
  // overflowed. The loop below then does not run and the result is empty.
  GLint const used = glRenderMode(GL_RENDER);
  wglMakeCurrent(nullptr, nullptr);
  // Window coordinates back to the cube's: x, y over 40 pixels, depth 0..1.
  auto vertex = [&](GLint& i) {
    CVertex v;
    // Four units span 40 pixels, so pixel 30 gives 30 / 10 - 2 = 1. Depth runs from z = 2 at 0 to
    // z = -2 at 1, so depth 0.25 gives 1.
    v.x = buffer[i] / 10.0f - 2.0f;
    v.y = buffer[i + 1] / 10.0f - 2.0f;
    v.z = 2.0f - buffer[i + 2] * 4.0f;
    v.r = buffer[i + 3];
    v.g = buffer[i + 4];
    v.b = buffer[i + 5];
    v.a = buffer[i + 6];
    // A vertex takes seven values, three for position and four for colour. The index is taken by
    // reference, so the caller moves on with it.
    i += 7;
    return v;
  };
  for (GLint i = 0; i < used;) {
    CPrimitive p;
    p.kind = static_cast<int>(buffer[i++]);
    int count = 0;
    if (p.kind == GL_POINT_TOKEN || p.kind == GL_BITMAP_TOKEN || p.kind == GL_DRAW_PIXEL_TOKEN ||
        p.kind == GL_COPY_PIXEL_TOKEN)
      count = 1;
    else if (p.kind == GL_LINE_TOKEN || p.kind == GL_LINE_RESET_TOKEN)
      count = 2;
    else if (p.kind == GL_POLYGON_TOKEN)
      count = static_cast<int>(buffer[i++]);
    else if (p.kind == GL_PASS_THROUGH_TOKEN) {
      // A pass-through marker carries one value and no vertices, so it is skipped.
      ++i;
      continue;
    }
    for (int k = 0; k < count; ++k)
      p.vertices.push_back(vertex(i));
    // A line that restarts the stipple pattern is reported as a plain line, so tests compare with
    // one token only.
    if (p.kind == GL_LINE_RESET_TOKEN)
      p.kind = GL_LINE_TOKEN;
    primitives.push_back(p);
  }
  return primitives;
}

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
