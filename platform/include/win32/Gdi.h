// Drawing objects, device contexts and raster operations over plain memory bitmaps: memory
// device contexts, DIB sections, a screen-compatible 32-bit context, the contexts of windows
// (over their top-level window's surface, win32/Windows.h), pens, solid brushes, rectangle-list
// regions, blits, stretches and alpha blends. Fonts and text are in win32/GdiText.h.
#pragma once

#include "win32/Geometry.h"
#include "win32/Messages.h"
#include "win32/Types.h"

ORCHID_DECLARE_HANDLE(HDC);
typedef void* HGDIOBJ;
ORCHID_DECLARE_HANDLE(HBITMAP);
ORCHID_DECLARE_HANDLE(HPEN);
ORCHID_DECLARE_HANDLE(HBRUSH);
ORCHID_DECLARE_HANDLE(HRGN);
ORCHID_DECLARE_HANDLE(HFONT);
ORCHID_DECLARE_HANDLE(HPALETTE);

typedef DWORD COLORREF;
#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | ((WORD)((BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)((c)&0xff))
#define GetGValue(c) ((BYTE)(((c) >> 8) & 0xff))
#define GetBValue(c) ((BYTE)(((c) >> 16) & 0xff))
#define CLR_INVALID 0xFFFFFFFFu

// GetObjectA of a bitmap. bmBits is the pixel memory of a DIB section, null for a
// device-dependent bitmap.
struct BITMAP
{
  LONG bmType;
  LONG bmWidth;
  LONG bmHeight;
  LONG bmWidthBytes;
  WORD bmPlanes;
  WORD bmBitsPixel;
  LPVOID bmBits;
};

#pragma pack(push, 2)
struct BITMAPFILEHEADER
{
  WORD bfType;
  DWORD bfSize;
  WORD bfReserved1;
  WORD bfReserved2;
  DWORD bfOffBits;
};
#pragma pack(pop)
static_assert(sizeof(BITMAPFILEHEADER) == 14, "wire size");

struct BITMAPINFOHEADER
{
  DWORD biSize;
  LONG biWidth;
  LONG biHeight;
  WORD biPlanes;
  WORD biBitCount;
  DWORD biCompression;
  DWORD biSizeImage;
  LONG biXPelsPerMeter;
  LONG biYPelsPerMeter;
  DWORD biClrUsed;
  DWORD biClrImportant;
};
static_assert(sizeof(BITMAPINFOHEADER) == 40, "wire size");

struct RGBQUAD
{
  BYTE rgbBlue;
  BYTE rgbGreen;
  BYTE rgbRed;
  BYTE rgbReserved;
};
static_assert(sizeof(RGBQUAD) == 4, "wire size");

// The colour table follows the header; callers with 1- or 8-bit bitmaps allocate room for
// 2 or 256 entries behind bmiColors.
struct BITMAPINFO
{
  BITMAPINFOHEADER bmiHeader;
  RGBQUAD bmiColors[1];
};

#define BI_RGB 0u
#define BI_BITFIELDS 3u
#define DIB_RGB_COLORS 0u

struct LOGPEN
{
  UINT lopnStyle;
  POINT lopnWidth;
  COLORREF lopnColor;
};

struct LOGBRUSH
{
  UINT lbStyle;
  COLORREF lbColor;
  ULONG_PTR lbHatch;
};

struct BLENDFUNCTION
{
  BYTE BlendOp;
  BYTE BlendFlags;
  BYTE SourceConstantAlpha;
  BYTE AlphaFormat;
};

#define AC_SRC_OVER 0x00
#define AC_SRC_ALPHA 0x01

// Pen styles (cosmetic, one pixel wide). Dash patterns in pixels, on then off:
// dash 18/6, dot 3/3, dash-dot 9/6/3/6, dash-dot-dot 9/3/3/3/3/3; the gaps are filled with the
// background colour in OPAQUE mode and left alone in TRANSPARENT mode.
#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_MEMDC 10

#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define SYSTEM_FONT 13
#define DEFAULT_GUI_FONT 17

#define TRANSPARENT 1
#define OPAQUE 2

// Stretch modes: BLACKONWHITE, WHITEONBLACK and COLORONCOLOR pick the nearest source pixel;
// HALFTONE averages the source area that each target pixel covers.
#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4
#define STRETCH_DELETESCANS COLORONCOLOR
#define STRETCH_HALFTONE HALFTONE

#define SRCCOPY 0x00CC0020u

#define RGN_AND 1
#define RGN_OR 2
#define RGN_XOR 3
#define RGN_DIFF 4
#define RGN_COPY 5

#define ERROR 0
#define NULLREGION 1
#define SIMPLEREGION 2
#define COMPLEXREGION 3
#define RGN_ERROR ERROR

#define IMAGE_BITMAP 0
#define LR_DEFAULTCOLOR 0x0000u
#define LR_LOADFROMFILE 0x0010u
#define LR_CREATEDIBSECTION 0x2000u

#define HGDI_ERROR ((HGDIOBJ)(LONG_PTR)-1)

// Objects.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
// Copies a BITMAP (bitmaps), LOGPEN (pens), LOGBRUSH (brushes) or LOGFONTA (fonts); with a null
// buffer answers the size needed, with one too small 0.
int GetObjectA(HGDIOBJ object, int size, LPVOID buffer);
DWORD GetObjectType(HGDIOBJ object);
// Fails (FALSE) for an object that a device context has selected or saved; stock objects are
// never deleted.
BOOL DeleteObject(HGDIOBJ object);
HGDIOBJ GetStockObject(int index);

// Device contexts. A memory context starts with a 1 x 1 one-bit bitmap selected.
HDC CreateCompatibleDC(HDC reference);
BOOL DeleteDC(HDC dc);
// GetDC(NULL) gives a screen-compatible 32-bit context without pixels of its own.
HDC GetDC(HWND window);
int ReleaseDC(HWND window, HDC dc);
// Null for memory and screen contexts.
HWND WindowFromDC(HDC dc);
int SaveDC(HDC dc);
BOOL RestoreDC(HDC dc, int savedLevel);

// Bitmaps. Rows are padded to 4 bytes; a positive biHeight makes the rows bottom-up.
// Accepted depths: 1, 8, 16 (X1R5G5B5), 24 and 32 bits, BI_RGB only. Sizes whose pixel memory
// would exceed 1 GiB are refused.
HBITMAP CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD offset);
// A device-dependent bitmap (no pixel memory visible through GetObjectA) with the depth of the
// bitmap selected in dc, or 32 bits for the screen context.
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
// Bitmap files (1, 8, 24 and 32 bits, uncompressed) from a path with LR_LOADFROMFILE, as DIB
// sections of the file's depth, bottom-up. Damaged or implausible files give null.
HANDLE LoadImageA(HINSTANCE instance, LPCSTR name, UINT type, int width, int height, UINT flags);

// Attributes.
COLORREF SetTextColor(HDC dc, COLORREF color);
COLORREF GetTextColor(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF color);
COLORREF GetBkColor(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);

// Pens and brushes.
HPEN CreatePen(int style, int width, COLORREF color);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF color);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);

// Drawing. Coordinates are logical: device = logical + viewport origin. GDI drawing into a
// 32-bit bitmap writes 0 into the alpha byte of every pixel it touches.
BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
// Draws from the current position up to, not including, (x, y).
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
// Interior (left .. right - 1, top .. bottom - 1) with the brush, outline with the pen.
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
COLORREF GetPixel(HDC dc, int x, int y);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF color);

// Raster operations: SRCCOPY only. Pixels convert between depths; targets with a colour table
// take the nearest entry; 32-bit sources copy their alpha byte into 32-bit targets, other
// sources give alpha 0.
BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, DWORD rop);
BOOL StretchBlt(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                DWORD rop);
// Constant alpha, and with AC_SRC_ALPHA premultiplied per-pixel alpha (sources without an
// alpha channel count as opaque). The source rectangle must lie inside the source bitmap;
// different sizes stretch with the target's stretch mode.
BOOL AlphaBlend(HDC dst, int x, int y, int width, int height, HDC src, int sx, int sy, int swidth, int sheight,
                BLENDFUNCTION blend);

// Regions: unions of rectangles, in device coordinates when they clip.
HRGN CreateRectRgn(int left, int top, int right, int bottom);
HRGN CreateRectRgnIndirect(const RECT* rect);
BOOL SetRectRgn(HRGN region, int left, int top, int right, int bottom);
int CombineRgn(HRGN destination, HRGN source1, HRGN source2, int mode);
int OffsetRgn(HRGN region, int dx, int dy);
int GetRgnBox(HRGN region, LPRECT box);
BOOL PtInRegion(HRGN region, int x, int y);
BOOL EqualRgn(HRGN a, HRGN b);

// The rectangles of a region, as GetRegionData copies them: the header, then nCount RECTs.
struct RGNDATAHEADER
{
  DWORD dwSize;
  DWORD iType;
  DWORD nCount;
  DWORD nRgnSize;
  RECT rcBound;
};
static_assert(sizeof(RGNDATAHEADER) == 32, "wire size");
struct RGNDATA
{
  RGNDATAHEADER rdh;
  char Buffer[1];
};
typedef RGNDATA* LPRGNDATA;
#define RDH_RECTANGLES 1
// With a null buffer, or one smaller than needed, answers the bytes needed and writes
// nothing (0 for an invalid region); otherwise fills the buffer and answers the bytes used.
DWORD GetRegionData(HRGN region, DWORD size, LPRGNDATA data);

// Clipping. The clip region is kept in device coordinates; GetClipBox answers the logical
// bounds of the clip region cut to the selected bitmap.
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
// 1 and a copy in region when a clip region is set, 0 when none, -1 on error.
int GetClipRgn(HDC dc, HRGN region);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int GetClipBox(HDC dc, LPRECT box);
