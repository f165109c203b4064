// Fonts and text output of the GDI stand-in: logical fonts, text in one line or laid out in a
// rectangle, and text measurement. Text is UTF-8; counts are in bytes. Glyphs are rendered with
// FreeType from faces found through fontconfig; common Windows faces map to metric-compatible
// fonts (Arial to Liberation Sans, Times New Roman to Liberation Serif, Courier New to
// Liberation Mono), other faces to DejaVu when fontconfig has nothing of that name.
#pragma once

#include "win32/Gdi.h"

#define LF_FACESIZE 32

// Heights: negative is the character (em) height in pixels, positive the cell height (ascent +
// descent), 0 a 16-pixel cell. Escapement is the baseline angle in tenths of a degree,
// counter-clockwise; the text turns about the top-left corner of its first cell.
struct LOGFONTA
{
  LONG lfHeight;
  LONG lfWidth;
  LONG lfEscapement;
  LONG lfOrientation;
  LONG lfWeight;
  BYTE lfItalic;
  BYTE lfUnderline;
  BYTE lfStrikeOut;
  BYTE lfCharSet;
  BYTE lfOutPrecision;
  BYTE lfClipPrecision;
  BYTE lfQuality;
  BYTE lfPitchAndFamily;
  CHAR lfFaceName[LF_FACESIZE];
};
static_assert(sizeof(LOGFONTA) == 60, "wire size");
typedef LOGFONTA LOGFONT;
typedef LOGFONTA* LPLOGFONTA;

struct TEXTMETRICA
{
  LONG tmHeight;
  LONG tmAscent;
  LONG tmDescent;
  LONG tmInternalLeading;
  LONG tmExternalLeading;
  LONG tmAveCharWidth;
  LONG tmMaxCharWidth;
  LONG tmWeight;
  LONG tmOverhang;
  LONG tmDigitizedAspectX;
  LONG tmDigitizedAspectY;
  BYTE tmFirstChar;
  BYTE tmLastChar;
  BYTE tmDefaultChar;
  BYTE tmBreakChar;
  BYTE tmItalic;
  BYTE tmUnderlined;
  BYTE tmStruckOut;
  BYTE tmPitchAndFamily;
  BYTE tmCharSet;
};
typedef TEXTMETRICA TEXTMETRIC;

typedef int* LPINT;

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_HEAVY 900

#define DEFAULT_CHARSET 1
#define ANSI_CHARSET 0

#define OUT_DEFAULT_PRECIS 0
#define OUT_STRING_PRECIS 1
#define CLIP_DEFAULT_PRECIS 0
#define CLIP_STROKE_PRECIS 2

// DEFAULT_QUALITY and ANTIALIASED_QUALITY give grey-level anti-aliasing, CLEARTYPE_QUALITY the
// same (no sub-pixel colour), NONANTIALIASED_QUALITY and DRAFT/PROOF plain on/off pixels.
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
#define NONANTIALIASED_QUALITY 3
#define ANTIALIASED_QUALITY 4
#define CLEARTYPE_QUALITY 5

// DrawTextA. DT_VCENTER and DT_BOTTOM apply to single lines only. Without DT_NOPREFIX, "&"
// marks a mnemonic and is not drawn ("&&" draws one "&"). Without DT_NOCLIP, output is clipped to
// the rectangle.
#define DT_TOP 0x0000u
#define DT_LEFT 0x0000u
#define DT_CENTER 0x0001u
#define DT_RIGHT 0x0002u
#define DT_VCENTER 0x0004u
#define DT_BOTTOM 0x0008u
#define DT_WORDBREAK 0x0010u
#define DT_SINGLELINE 0x0020u
#define DT_EXPANDTABS 0x0040u
#define DT_NOCLIP 0x0100u
#define DT_CALCRECT 0x0400u
#define DT_NOPREFIX 0x0800u

// The font description; with a null or unreadable description, null.
HFONT CreateFontIndirectA(const LOGFONTA* font);

// Fonts a process loads from files of its own. The registry is process-wide and counted: each
// successful add of a file is one more reference to it, each remove one less, and the file's
// faces stay selectable by their family names (before the system's fonts) until the count is
// back at zero. Paths are compared once resolved (links followed).
#define FR_PRIVATE 0x10u
#define FR_NOT_ENUM 0x20u
// The number of faces the file holds; 0 (nothing counted) for a missing or unreadable file.
int AddFontResourceExA(LPCSTR file, DWORD flags, PVOID reserved);
// False, nothing counted down, for a file that is not registered.
BOOL RemoveFontResourceExA(LPCSTR file, DWORD flags, PVOID reserved);
// The outstanding adds of the file (0 when not registered).
int PlatformGetPrivateFontCount(LPCSTR file);
// Text from (x, y), the top-left corner of its cell, in the text colour; in OPAQUE mode the
// cell is filled with the background colour first. GDI output leaves alpha 0 in 32-bit targets.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
// A count of -1 takes the text up to its NUL. With DT_CALCRECT nothing is drawn and the rectangle
// is resized to the text (right for the widest line, bottom for the last). Answers the text
// height, 0 on failure.
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
// Width of the text and height of the font's cell, unrotated.
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
// As GetTextExtentPoint32A; fit (when not null) receives how many bytes fit in maxExtent, dx (when
// not null) one extent per byte: the width up to the end of the character the byte belongs to.
BOOL GetTextExtentExPointA(HDC dc, LPCSTR text, int count, int maxExtent, LPINT fit, LPINT dx, LPSIZE size);
BOOL GetTextMetricsA(HDC dc, TEXTMETRICA* metrics);
