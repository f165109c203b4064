// Conversion between the narrow code page (UTF-8) and wide text (UTF-16).
#pragma once

#include "win32/Types.h"

// Narrow text is UTF-8 whichever code page is asked for.
#define CP_ACP 0
#define CP_OEMCP 1
#define CP_UTF8 65001

#define MB_ERR_INVALID_CHARS 0x00000008u
#define WC_ERR_INVALID_CHARS 0x00000080u

// Converts `sourceCount` bytes (-1: up to and including the NUL) into at most `capacity` wide
// characters. With capacity 0 returns the count needed. Returns 0 when the buffer is too small
// (the characters that fit are then left in it, NUL-terminated) or, with MB_ERR_INVALID_CHARS,
// on malformed input; otherwise malformed sequences become U+FFFD. The result includes the NUL
// only when the source count included it.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceCount, LPWSTR target, int capacity);
// Converts `sourceCount` wide characters (-1: up to and including the NUL) into at most
// `capacity` bytes of UTF-8 (a short buffer fails as above, keeping whole sequences only);
// unpaired surrogates become U+FFFD. The default-character arguments
// are not used (every character has a UTF-8 form); `usedDefault` is set to FALSE.
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceCount, LPSTR target, int capacity,
                        LPCSTR defaultChar, LPBOOL usedDefault);

// Length of a NUL-terminated wide text, in characters; 0 for null.
SIZE_T WideTextLength(LPCWSTR text);
// A copy with new[] (freed with delete[]); null gives an empty text.
WCHAR* DuplicateWideText(LPCWSTR text);
// Exact comparison; false when either is null.
bool SameWideText(LPCWSTR a, LPCWSTR b);
