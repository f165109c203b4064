// OpenGL for windows: the GL and GLU interfaces, pixel formats and WGL rendering contexts.
// Contexts render off screen into a buffer the size of the window's client area; SwapBuffers
// copies that buffer into the window through its device context.
#pragma once

#include "win32/Gdi.h"
#include "win32/Types.h"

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
