// OpenGL for windows: the GL and GLU interfaces, pixel formats and WGL rendering contexts.
// Contexts render off screen into a buffer the size of the window's client area; SwapBuffers
// copies that buffer into the window through its device context.
#pragma once

#include "win32/Gdi.h"
#include "win32/Types.h"

// The types and constants are the system's; the functions are reached through a table of entry
// points that the platform fills when it loads the renderer with the first context
// (wglCreateContext), so that a process which never draws with GL does not load it.
#include <GL/gl.h>
#include <GL/glu.h>

ORCHID_DECLARE_HANDLE(HGLRC);

struct PIXELFORMATDESCRIPTOR
{
  WORD nSize;
  WORD nVersion;
  DWORD dwFlags;
  BYTE iPixelType;
  BYTE cColorBits;
  BYTE cRedBits;
  BYTE cRedShift;
  BYTE cGreenBits;
  BYTE cGreenShift;
  BYTE cBlueBits;
  BYTE cBlueShift;
  BYTE cAlphaBits;
  BYTE cAlphaShift;
  BYTE cAccumBits;
  BYTE cAccumRedBits;
  BYTE cAccumGreenBits;
  BYTE cAccumBlueBits;
  BYTE cAccumAlphaBits;
  BYTE cDepthBits;
  BYTE cStencilBits;
  BYTE cAuxBuffers;
  BYTE iLayerType;
  BYTE bReserved;
  DWORD dwLayerMask;
  DWORD dwVisibleMask;
  DWORD dwDamageMask;
};
static_assert(sizeof(PIXELFORMATDESCRIPTOR) == 40, "wire size");
typedef PIXELFORMATDESCRIPTOR* LPPIXELFORMATDESCRIPTOR;
typedef PIXELFORMATDESCRIPTOR const* PCPIXELFORMATDESCRIPTOR;

#define PFD_TYPE_RGBA 0
#define PFD_TYPE_COLORINDEX 1
#define PFD_MAIN_PLANE 0
#define PFD_DOUBLEBUFFER 0x00000001u
#define PFD_STEREO 0x00000002u
#define PFD_DRAW_TO_WINDOW 0x00000004u
#define PFD_DRAW_TO_BITMAP 0x00000008u
#define PFD_SUPPORT_GDI 0x00000010u
#define PFD_SUPPORT_OPENGL 0x00000020u
#define PFD_GENERIC_FORMAT 0x00000040u

#ifndef GL_MULTISAMPLE
#define GL_MULTISAMPLE 0x809D
#endif

#define ERROR_INVALID_PIXEL_FORMAT 2000L
#define ERROR_INVALID_OPERATION 4317L

// Pixel formats are numbered from 1. ChoosePixelFormat answers the closest offered format
// (0 when none draws RGBA into a window with OpenGL); DescribePixelFormat answers the number
// of formats and fills the descriptor when the index is valid (0 for an invalid index).
int ChoosePixelFormat(HDC dc, PIXELFORMATDESCRIPTOR const* descriptor);
int DescribePixelFormat(HDC dc, int index, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor);
// A window's pixel format is set once; setting another one later fails.
BOOL SetPixelFormat(HDC dc, int index, PIXELFORMATDESCRIPTOR const* descriptor);
int GetPixelFormat(HDC dc);

// A context needs the window of dc to have a pixel format; null (with the last error) when it
// has none or the renderer refuses.
HGLRC wglCreateContext(HDC dc);
BOOL wglDeleteContext(HGLRC context);
// For tests: with FALSE every later wglCreateContext fails as on a machine without a renderer
// (ERROR_INVALID_OPERATION); TRUE (the start) restores it. Process-wide.
void PlatformSetOpenGLRendererAvailable(BOOL available);
// For tests: the files (dlopen names) of OSMesa and GLU that the first context loads; null
// restores the installed ones. Has no effect once they are loaded.
void PlatformSetOpenGLLibraries(LPCSTR rendererFile, LPCSTR gluFile);
// Per thread; (null, null) releases the current context. The context's buffer follows the
// client size of dc's window each time it is made current.
BOOL wglMakeCurrent(HDC dc, HGLRC context);
HGLRC wglGetCurrentContext();
HDC wglGetCurrentDC();
// No WGL extension is offered: every name answers null.
typedef void (*PROC)();
PROC wglGetProcAddress(LPCSTR name);
// Copies the rendered buffer of the context current on dc's window into the window.
BOOL SwapBuffers(HDC dc);

// The GL and GLU functions callers may use; a function missing here does not link.
#define PLATFORM_OPENGL_FUNCTIONS(X)                                                                                   \
  X(glBegin)                                                                                                           \
  X(glBlendFunc)                                                                                                       \
  X(glClear)                                                                                                           \
  X(glClearColor)                                                                                                      \
  X(glClearDepth)                                                                                                      \
  X(glColor3f)                                                                                                         \
  X(glColor3fv)                                                                                                        \
  X(glColor4d)                                                                                                         \
  X(glColor4f)                                                                                                         \
  X(glDepthFunc)                                                                                                       \
  X(glEnable)                                                                                                          \
  X(glEnd)                                                                                                             \
  X(glFeedbackBuffer)                                                                                                  \
  X(glFinish)                                                                                                          \
  X(glGetDoublev)                                                                                                      \
  X(glGetFloatv)                                                                                                       \
  X(glGetIntegerv)                                                                                                     \
  X(glGetString)                                                                                                       \
  X(glHint)                                                                                                            \
  X(glLoadIdentity)                                                                                                    \
  X(glMatrixMode)                                                                                                      \
  X(glMultMatrixf)                                                                                                     \
  X(glOrtho)                                                                                                           \
  X(glPolygonMode)                                                                                                     \
  X(glPopMatrix)                                                                                                       \
  X(glPushMatrix)                                                                                                      \
  X(glRectf)                                                                                                           \
  X(glRenderMode)                                                                                                      \
  X(glRotatef)                                                                                                         \
  X(glScalef)                                                                                                          \
  X(glShadeModel)                                                                                                      \
  X(glTranslatef)                                                                                                      \
  X(glVertex3d)                                                                                                        \
  X(glVertex3f)                                                                                                        \
  X(glVertex3fv)                                                                                                       \
  X(glViewport)                                                                                                        \
  X(gluOrtho2D)                                                                                                        \
  X(gluPerspective)                                                                                                    \
  X(gluProject)                                                                                                        \
  X(gluUnProject)

// Each entry has the type the system header declares. Until the renderer is loaded every entry
// does nothing and answers zero (null), as GL calls without a current context do.
struct PlatformOpenGLFunctions
{
#define PLATFORM_OPENGL_ENTRY(name) decltype(&::name) name;
  PLATFORM_OPENGL_FUNCTIONS(PLATFORM_OPENGL_ENTRY)
#undef PLATFORM_OPENGL_ENTRY
};
extern PlatformOpenGLFunctions platformOpenGL;

// Calls keep their names and go through the table. The code that fills it sees the names
// unmapped.
#if !defined(PLATFORM_OPENGL_LOADER)
#define glBegin (::platformOpenGL.glBegin)
#define glBlendFunc (::platformOpenGL.glBlendFunc)
#define glClear (::platformOpenGL.glClear)
#define glClearColor (::platformOpenGL.glClearColor)
#define glClearDepth (::platformOpenGL.glClearDepth)
#define glColor3f (::platformOpenGL.glColor3f)
#define glColor3fv (::platformOpenGL.glColor3fv)
#define glColor4d (::platformOpenGL.glColor4d)
#define glColor4f (::platformOpenGL.glColor4f)
#define glDepthFunc (::platformOpenGL.glDepthFunc)
#define glEnable (::platformOpenGL.glEnable)
#define glEnd (::platformOpenGL.glEnd)
#define glFeedbackBuffer (::platformOpenGL.glFeedbackBuffer)
#define glFinish (::platformOpenGL.glFinish)
#define glGetDoublev (::platformOpenGL.glGetDoublev)
#define glGetFloatv (::platformOpenGL.glGetFloatv)
#define glGetIntegerv (::platformOpenGL.glGetIntegerv)
#define glGetString (::platformOpenGL.glGetString)
#define glHint (::platformOpenGL.glHint)
#define glLoadIdentity (::platformOpenGL.glLoadIdentity)
#define glMatrixMode (::platformOpenGL.glMatrixMode)
#define glMultMatrixf (::platformOpenGL.glMultMatrixf)
#define glOrtho (::platformOpenGL.glOrtho)
#define glPolygonMode (::platformOpenGL.glPolygonMode)
#define glPopMatrix (::platformOpenGL.glPopMatrix)
#define glPushMatrix (::platformOpenGL.glPushMatrix)
#define glRectf (::platformOpenGL.glRectf)
#define glRenderMode (::platformOpenGL.glRenderMode)
#define glRotatef (::platformOpenGL.glRotatef)
#define glScalef (::platformOpenGL.glScalef)
#define glShadeModel (::platformOpenGL.glShadeModel)
#define glTranslatef (::platformOpenGL.glTranslatef)
#define glVertex3d (::platformOpenGL.glVertex3d)
#define glVertex3f (::platformOpenGL.glVertex3f)
#define glVertex3fv (::platformOpenGL.glVertex3fv)
#define glViewport (::platformOpenGL.glViewport)
#define gluOrtho2D (::platformOpenGL.gluOrtho2D)
#define gluPerspective (::platformOpenGL.gluPerspective)
#define gluProject (::platformOpenGL.gluProject)
#define gluUnProject (::platformOpenGL.gluUnProject)
#endif
