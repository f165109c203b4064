// OSMesa and GLU are loaded with the first rendering context, not with the process. Each case
// runs in a process of its own (gtest re-executes this program for it), so that no other test
// has made a context before.
#include "../MappedFiles.h"
#include "../user/WindowTestSupport.h"

#include "win32/Errors.h"
#include "win32/OpenGL.h"
#include "win32/Windows.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

using namespace WindowTest;

namespace {

using PlatformTest::MappedFiles;

// What the first context loads (OSMesa and GLU), and what comes with them (LLVM under OSMesa,
// the GL dispatch under GLU).
char const* const kLoadedFiles[] = {"libOSMesa.so", "libGLU.so"};
char const* const kRendererFiles[] = {"libOSMesa.so", "libLLVM", "libGLU.so", "libGL.so", "libOpenGL.so"};

// Collects what went wrong in the child process; its exit code says whether anything did.
class Findings
{
public:
  void Expect(bool ok, std::string const& what)
  {
    if (!ok)
      m_text += what + "\n";
  }
  [[noreturn]] void Exit() const
  {
    std::fputs(m_text.c_str(), stderr);
    std::fflush(stderr);
    std::_Exit(m_text.empty() ? 0 : 1);
  }

private:
  std::string m_text;
};

void ExpectNoneMapped(Findings& findings, char const* when)
{
  std::string const files = MappedFiles();
  for (char const* file : kRendererFiles)
    findings.Expect(files.find(file) == std::string::npos, std::string(file) + " is mapped " + when);
}

void ExpectLoaded(Findings& findings, char const* when)
{
  std::string const files = MappedFiles();
  for (char const* file : kLoadedFiles)
    findings.Expect(files.find(file) != std::string::npos, std::string(file) + " is not mapped " + when);
}

struct GLWindow
{
  Classes classes;
  HWND window = MakeChild(MakeTopLevel(0, 0, 60, 40), 10, 5, 30, 20);
  HDC dc = GetDC(window);

  GLWindow()
  {
    PIXELFORMATDESCRIPTOR request{};
    request.nSize = sizeof(request);
    request.nVersion = 1;
    request.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    request.iPixelType = PFD_TYPE_RGBA;
    request.cColorBits = 32;
    request.cDepthBits = 16;
    SetPixelFormat(dc, ChoosePixelFormat(dc, &request), &request);
  }
  ~GLWindow() { ReleaseDC(window, dc); }
};

// Draws through GL and GLU into the window and reads the pixels back: a blue background and a
// red lower-left quarter, placed by gluOrtho2D (whose own GL calls must reach the renderer).
void ExpectDrawing(Findings& findings, GLWindow& w, HGLRC context)
{
  findings.Expect(wglMakeCurrent(w.dc, context) == TRUE, "the context is not made current");
  findings.Expect(glGetString(GL_VERSION) != nullptr, "no GL version with a current context");
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluOrtho2D(0, 30, 0, 20);
  glColor3f(1, 0, 0);
  glRectf(0, 0, 15, 10);
  GLdouble model[16];
  GLdouble projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  GLdouble x = 0, y = 0, z = 0;
  findings.Expect(gluProject(15, 10, 0, model, projection, viewport, &x, &y, &z) == GL_TRUE, "gluProject fails");
  findings.Expect(x > 14.9 && x < 15.1 && y > 9.9 && y < 10.1, "gluProject misplaces the point");
  findings.Expect(SwapBuffers(w.dc) == TRUE, "the swap fails");
  findings.Expect(GetPixel(w.dc, 20, 5) == RGB(0, 0, 255), "the background is not blue");
  findings.Expect(GetPixel(w.dc, 5, 15) == RGB(255, 0, 0), "the lower-left quarter is not red");
  wglMakeCurrent(nullptr, nullptr);
}

[[noreturn]] void FirstContext()
{
  Findings findings;
  GLWindow w;
  ExpectNoneMapped(findings, "before the first context");
  // Before any context GL calls do nothing and answer zero.
  glFinish();
  findings.Expect(glGetString(GL_VERSION) == nullptr, "a GL version without a context");
  GLint viewport[4] = {-1, -1, -1, -1};
  glGetIntegerv(GL_VIEWPORT, viewport);
  findings.Expect(viewport[0] == -1, "GL wrote without a context");
  findings.Expect(GetPixelFormat(w.dc) != 0, "no pixel format");
  ExpectNoneMapped(findings, "after choosing a pixel format");
  HGLRC context = wglCreateContext(w.dc);
  findings.Expect(context != nullptr, "no context");
  ExpectLoaded(findings, "after the first context");
  if (context != nullptr) {
    ExpectDrawing(findings, w, context);
    wglDeleteContext(context);
  }
  findings.Exit();
}

TEST(WglLoadingTest, TheRendererIsLoadedWithTheFirstContextAndDraws)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(FirstContext(), ::testing::ExitedWithCode(0), "");
}

[[noreturn]] void MissingLibraries()
{
  Findings findings;
  GLWindow w;
  // Neither library: nothing is loaded.
  PlatformSetOpenGLLibraries("libOrchidNoSuchRenderer.so", nullptr);
  SetLastError(0);
  findings.Expect(wglCreateContext(w.dc) == nullptr, "a context without a renderer");
  findings.Expect(GetLastError() == static_cast<DWORD>(ERROR_INVALID_OPERATION), "wrong error without a renderer");
  ExpectNoneMapped(findings, "after a failed load");
  // The renderer but no GLU: still no context, and GL stays inert.
  PlatformSetOpenGLLibraries(nullptr, "libOrchidNoSuchGLU.so");
  SetLastError(0);
  findings.Expect(wglCreateContext(w.dc) == nullptr, "a context without GLU");
  findings.Expect(GetLastError() == static_cast<DWORD>(ERROR_INVALID_OPERATION), "wrong error without GLU");
  findings.Expect(glGetString(GL_VERSION) == nullptr, "GL answers without GLU");
  // Once both are found, the next context is made and draws.
  PlatformSetOpenGLLibraries(nullptr, nullptr);
  HGLRC context = wglCreateContext(w.dc);
  findings.Expect(context != nullptr, "no context once the libraries are found");
  ExpectLoaded(findings, "after the libraries are found");
  if (context != nullptr) {
    ExpectDrawing(findings, w, context);
    wglDeleteContext(context);
  }
  findings.Exit();
}

TEST(WglLoadingTest, MissingLibrariesMakeNoContextUntilTheyAreFound)
{
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(MissingLibraries(), ::testing::ExitedWithCode(0), "OpenGL is not available");
}

}  // namespace
