/*
 * Exercises the WGL calls on a child window: choosing and describing pixel formats, fixing one on
 * the window, creating a context and swapping what it drew into the client area. The fixture gives
 * each test a new 30 x 20 child at (10, 5) of its parent, so a format set by one test does not
 * bind the next. Order matters: the window needs a format before a context can be made for it, and
 * the context must be current before GL calls and SwapBuffers work.
 */
#include "../user/WindowTestSupport.h"

#include "win32/Errors.h"
#include "win32/OpenGL.h"
#include "win32/Windows.h"

#include <gtest/gtest.h>

using namespace WindowTest;

namespace {

// nSize has to be right, since ChoosePixelFormat turns down a descriptor of another size (see
// badSize below). Fields not set here stay zero.
PIXELFORMATDESCRIPTOR Request(DWORD flags, BYTE depth, BYTE stencil)
{
  PIXELFORMATDESCRIPTOR d{};
  d.nSize = sizeof(d);
  d.nVersion = 1;
  d.dwFlags = flags;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cColorBits = 32;
  d.cDepthBits = depth;
  d.cStencilBits = stencil;
  return d;
}

class WglTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    window = MakeChild(MakeTopLevel(0, 0, 60, 40), 10, 5, 30, 20);
    dc = GetDC(window);
    ASSERT_NE(dc, nullptr);
  }
  void TearDown() override
  {
    // Comes before the DC is released, because a test that stopped at a failed ASSERT can leave
    // its context current on it.
    wglMakeCurrent(nullptr, nullptr);
    ReleaseDC(window, dc);
  }
  // Sets the closest format to `request` on the window and makes a context for it.
  HGLRC MakeContext(PIXELFORMATDESCRIPTOR const& request)
  {
    int const index = ChoosePixelFormat(dc, &request);
    // EXPECT, not ASSERT: an ASSERT returns without a value, which a method returning a handle
    // cannot do. Callers therefore check the handle themselves.
    EXPECT_NE(index, 0);
    EXPECT_TRUE(SetPixelFormat(dc, index, &request));
    return wglCreateContext(dc);
  }

  Classes classes;
  HWND window = nullptr;
  HDC dc = nullptr;
};

TEST_F(WglTest, ChoosesTheClosestFormatThatDrawsIntoAWindow)
{
  struct Case
  {
    DWORD flags;
    BYTE depth, stencil;
    DWORD expectFlags;
    // Depth is accepted within a range: a request for 16 bits with 8 of stencil may get anything
    // from 16 to 24.
    BYTE minDepth, maxDepth, minStencil;
  };
  DWORD const gl = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
  Case const cases[] = {
      {gl | PFD_DOUBLEBUFFER, 32, 0, gl | PFD_DOUBLEBUFFER, 32, 32, 0},
      {gl | PFD_DOUBLEBUFFER, 16, 0, gl | PFD_DOUBLEBUFFER, 16, 16, 0},
      {gl | PFD_DOUBLEBUFFER, 16, 8, gl | PFD_DOUBLEBUFFER, 16, 24, 8},
      {gl, 24, 0, gl, 24, 24, 0},
      {gl | PFD_DOUBLEBUFFER, 64, 0, gl | PFD_DOUBLEBUFFER, 32, 32, 0},  // the deepest on offer
  };
  for (Case const& c : cases) {
    PIXELFORMATDESCRIPTOR const request = Request(c.flags, c.depth, c.stencil);
    int const index = ChoosePixelFormat(dc, &request);
    ASSERT_GT(index, 0) << c.depth;
    PIXELFORMATDESCRIPTOR got{};
    int const count = DescribePixelFormat(dc, index, sizeof(got), &got);
    // DescribePixelFormat returns the highest format index, and indices start at 1, so a chosen
    // index cannot exceed it.
    EXPECT_GE(count, index);
    EXPECT_EQ(got.nSize, sizeof(got));
    // Only these three flags are compared, so a format may carry others. The single-buffered case
    // also requires PFD_DOUBLEBUFFER to be absent.
    EXPECT_EQ(got.dwFlags & (gl | PFD_DOUBLEBUFFER), c.expectFlags) << int(c.depth);
    EXPECT_EQ(got.iPixelType, PFD_TYPE_RGBA);
    EXPECT_EQ(got.cColorBits, 32);
    EXPECT_GE(got.cDepthBits, c.minDepth) << int(c.depth);
    EXPECT_LE(got.cDepthBits, c.maxDepth) << int(c.depth);
    EXPECT_GE(got.cStencilBits, c.minStencil) << int(c.depth);
  }
}

TEST_F(WglTest, RefusesRequestsNoFormatMeets)
{
  PIXELFORMATDESCRIPTOR indexed = Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL, 16, 0);
  indexed.iPixelType = PFD_TYPE_COLORINDEX;
  EXPECT_EQ(ChoosePixelFormat(dc, &indexed), 0);
  PIXELFORMATDESCRIPTOR badSize = Request(PFD_DRAW_TO_WINDOW, 16, 0);
  badSize.nSize = 12;
  EXPECT_EQ(ChoosePixelFormat(dc, &badSize), 0);
  EXPECT_EQ(ChoosePixelFormat(dc, nullptr), 0);
  PIXELFORMATDESCRIPTOR out{};
  // A null descriptor asks only for the number of formats, which then gives the first index past
  // the end.
  int const count = DescribePixelFormat(dc, 1, sizeof(out), nullptr);
  EXPECT_GT(count, 0);
  EXPECT_EQ(DescribePixelFormat(dc, 0, sizeof(out), &out), 0);
  EXPECT_EQ(DescribePixelFormat(dc, count + 1, sizeof(out), &out), 0);
  EXPECT_EQ(DescribePixelFormat(dc, 1, 8, &out), 0);
}

TEST_F(WglTest, AWindowKeepsItsFirstPixelFormat)
{
  EXPECT_EQ(GetPixelFormat(dc), 0);
  ASSERT_TRUE(SetPixelFormat(dc, 2, nullptr));
  EXPECT_EQ(GetPixelFormat(dc), 2);
  // Setting the same format again succeeds; a different one is refused and leaves format 2 in
  // place.
  EXPECT_TRUE(SetPixelFormat(dc, 2, nullptr));
  EXPECT_FALSE(SetPixelFormat(dc, 1, nullptr));
  EXPECT_EQ(GetPixelFormat(dc), 2);
  EXPECT_FALSE(SetPixelFormat(dc, 0, nullptr));
}

TEST_F(WglTest, AContextNeedsAPixelFormatAndFailuresAreReported)
{
  // Cleared first so that the code read afterwards can only come from wglCreateContext.
  SetLastError(0);
  EXPECT_EQ(wglCreateContext(dc), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PIXEL_FORMAT));
  EXPECT_EQ(wglCreateContext(nullptr), nullptr);
  EXPECT_FALSE(wglDeleteContext(nullptr));
  EXPECT_EQ(wglGetProcAddress("wglChoosePixelFormatARB"), nullptr);
  // A context cannot be made current on a window of another format.
  HGLRC context = MakeContext(Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 16, 0));
  ASSERT_NE(context, nullptr);
  HWND other = MakeChild(GetParent(window), 0, 0, 5, 5);
  HDC otherDC = GetDC(other);
  EXPECT_FALSE(wglMakeCurrent(otherDC, context));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_FALSE(SwapBuffers(otherDC));
  ReleaseDC(other, otherDC);
  EXPECT_TRUE(wglDeleteContext(context));
}

TEST_F(WglTest, AMachineWithoutARendererMakesNoContext)
{
  // The checks up to the matching TRUE call are EXPECTs, so a failure among them still reaches the
  // line that turns the renderer back on.
  PlatformSetOpenGLRendererAvailable(FALSE);
  SetLastError(0);
  EXPECT_EQ(MakeContext(Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 16, 0)), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_OPERATION));
  PlatformSetOpenGLRendererAvailable(TRUE);
  // MakeContext already set the window's format before its context failed, so only the context is
  // asked for again.
  HGLRC context = wglCreateContext(dc);
  ASSERT_NE(context, nullptr);
  EXPECT_TRUE(wglDeleteContext(context));
}

TEST_F(WglTest, RendersIntoTheClientAreaOnSwap)
{
  HGLRC context = MakeContext(Request(PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER, 32, 0));
  ASSERT_NE(context, nullptr);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  EXPECT_EQ(wglGetCurrentContext(), context);
  EXPECT_EQ(wglGetCurrentDC(), dc);
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Making a context current for the first time sets the viewport to the window's client size.
  EXPECT_EQ(viewport[2], 30);
  EXPECT_EQ(viewport[3], 20);
  // Blue background; a red rectangle over the lower-left quarter (GL's y grows upwards).
  glClearColor(0, 0, 1, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One GL unit is one pixel here, so the rectangle's y range 0 to 10 becomes window rows 10 to
  // 19.
  gluOrtho2D(0, 30, 0, 20);
  glColor3f(1, 0, 0);
  glRectf(0, 0, 15, 10);
  // Nothing reaches the window before the swap.
  HDC topDC = GetDC(GetParent(window));
  // The child's offset is added to reach its pixel (20, 5) through the parent's DC.
  COLORREF const before = GetPixel(topDC, 10 + 20, 5 + 5);
  EXPECT_NE(before, RGB(0, 0, 255));
  ASSERT_TRUE(SwapBuffers(dc));
  EXPECT_EQ(GetPixel(dc, 20, 5), RGB(0, 0, 255));  // upper right
  EXPECT_EQ(GetPixel(dc, 5, 15), RGB(255, 0, 0));  // lower left
  EXPECT_EQ(GetPixel(topDC, 10 + 5, 5 + 15), RGB(255, 0, 0));
  EXPECT_NE(GetPixel(topDC, 45, 5), RGB(0, 0, 255));  // outside the child
  ReleaseDC(GetParent(window), topDC);
  EXPECT_TRUE(wglMakeCurrent(nullptr, nullptr));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
  EXPECT_FALSE(SwapBuffers(dc));
  // The buffer follows the window's size when the context is made current again.
  MoveWindow(window, 10, 5, 40, 30, FALSE);
  ReleaseDC(window, dc);
  // Stored in the member so that TearDown releases this DC and not the one already given back.
  dc = GetDC(window);
  ASSERT_TRUE(wglMakeCurrent(dc, context));
  glClearColor(0, 1, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT);
  ASSERT_TRUE(SwapBuffers(dc));
  // (35, 25) lies outside the old 30 x 20 area, so green there shows that the buffer grew.
  EXPECT_EQ(GetPixel(dc, 35, 25), RGB(0, 255, 0));
  // Deleting the current context releases it.
  EXPECT_TRUE(wglDeleteContext(context));
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

}  // namespace
