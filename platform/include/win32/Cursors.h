// Mouse cursors: the shared system cursors, cursors read from .cur files, and the cursor shown
// over the windows of the calling thread.
#pragma once

#include "win32/Types.h"
#include "win32/Windows.h"

#ifndef MAKEINTRESOURCEA
#define MAKEINTRESOURCEA(id) ((LPSTR)((ULONG_PTR)((WORD)(id))))
#endif
#ifndef IS_INTRESOURCE
#define IS_INTRESOURCE(name) ((((ULONG_PTR)(name)) >> 16) == 0)
#endif

#define IDC_ARROW MAKEINTRESOURCEA(32512)
#define IDC_IBEAM MAKEINTRESOURCEA(32513)
#define IDC_WAIT MAKEINTRESOURCEA(32514)
#define IDC_CROSS MAKEINTRESOURCEA(32515)
#define IDC_UPARROW MAKEINTRESOURCEA(32516)
#define IDC_SIZENWSE MAKEINTRESOURCEA(32642)
#define IDC_SIZENESW MAKEINTRESOURCEA(32643)
#define IDC_SIZEWE MAKEINTRESOURCEA(32644)
#define IDC_SIZENS MAKEINTRESOURCEA(32645)
#define IDC_SIZEALL MAKEINTRESOURCEA(32646)
#define IDC_NO MAKEINTRESOURCEA(32648)
#define IDC_HAND MAKEINTRESOURCEA(32649)
#define IDC_APPSTARTING MAKEINTRESOURCEA(32650)

#ifndef ERROR_RESOURCE_NAME_NOT_FOUND
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L
#endif
#ifndef ERROR_INVALID_DATA
#define ERROR_INVALID_DATA 13L
#endif

// With a null instance and one of the IDC_ names: the shared system cursor, the same handle on
// every call. Cursors of a module's resources do not exist here (null, ERROR_RESOURCE_NAME_NOT_FOUND).
HCURSOR LoadCursorA(HINSTANCE instance, LPCSTR name);
// Reads a .cur file: its first image, uncompressed, 1, 4, 8, 24 or 32 bits per pixel, at most
// 256 x 256. A file that is not such a cursor gives null (ERROR_INVALID_DATA); each call makes
// a new cursor, which DestroyCursor frees.
HCURSOR LoadCursorFromFileA(LPCSTR path);
// Returns the previous cursor of the calling thread. Null hides the cursor; a handle that is
// not a live cursor changes nothing and returns null.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// Frees a cursor read from a file. Shared system cursors are never freed (FALSE).
BOOL DestroyCursor(HCURSOR cursor);

// What the platform knows of a cursor, for tests.
struct PLATFORMCURSORINFO
{
  int width;
  int height;
  int xHotspot;
  int yHotspot;
  BOOL shared;
};
BOOL PlatformGetCursorInfo(HCURSOR cursor, PLATFORMCURSORINFO* info);
// The pixel at (x, y) from the top-left corner as 0xAARRGGBB: opaque colours, 0 where the
// cursor is transparent and 0x00FFFFFF where it inverts the screen. 0 outside the cursor.
DWORD PlatformGetCursorPixel(HCURSOR cursor, int x, int y);
