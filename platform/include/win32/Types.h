// Basic Windows-style scalar, handle and text types shared by every part of the platform layer.
#pragma once

#include <cstddef>
#include <cstdint>

// Gives Windows type names the sizes they have on Windows, whatever the host's own. LONG and DWORD
// stay 32 bits even where the host's long has 64, while the pointer-sized names follow the host's
// pointers. The word macros below split and join message parameters, and the assertions at the end
// stop the build if a size drifts.
typedef int BOOL;
typedef unsigned char BYTE;
typedef unsigned short WORD;
typedef std::uint32_t DWORD;
typedef std::uint32_t UINT;
typedef std::int32_t INT;
typedef std::int32_t LONG;
typedef std::uint32_t ULONG;
typedef std::int64_t LONGLONG;
typedef std::uint64_t ULONGLONG;
typedef std::int64_t __int64;
typedef short SHORT;
typedef unsigned short USHORT;
typedef char CHAR;
typedef unsigned char UCHAR;
typedef float FLOAT;
typedef double DOUBLE;
typedef void VOID;
typedef BYTE BOOLEAN;

// Pointer-sized integers: 64-bit clean.
typedef std::intptr_t INT_PTR;
typedef std::uintptr_t UINT_PTR;
typedef std::intptr_t LONG_PTR;
typedef std::uintptr_t ULONG_PTR;
typedef ULONG_PTR DWORD_PTR;
typedef ULONG_PTR SIZE_T;
typedef UINT_PTR WPARAM;
typedef LONG_PTR LPARAM;
typedef LONG_PTR LRESULT;

// Wide text is UTF-16.
typedef char16_t WCHAR;
typedef WCHAR OLECHAR;

typedef CHAR* LPSTR;
typedef const CHAR* LPCSTR;
typedef WCHAR* LPWSTR;
typedef const WCHAR* LPCWSTR;
typedef OLECHAR* LPOLESTR;
typedef const OLECHAR* LPCOLESTR;
typedef void* LPVOID;
typedef void* PVOID;
typedef const void* LPCVOID;
typedef BYTE* LPBYTE;
typedef DWORD* LPDWORD;
typedef LONG* LPLONG;
typedef BOOL* LPBOOL;

typedef LONG HRESULT;

typedef void* HANDLE;
// Each use makes a separate struct, so passing one kind of handle for another does not compile,
// though any of them converts to HANDLE. The use supplies the closing semicolon.
#define ORCHID_DECLARE_HANDLE(name)                                                                                    \
  struct name##__                                                                                                      \
  {                                                                                                                    \
    int unused;                                                                                                        \
  };                                                                                                                   \
  typedef struct name##__* name
ORCHID_DECLARE_HANDLE(HINSTANCE);
// The same type as HINSTANCE, so the two mix without a cast.
typedef HINSTANCE HMODULE;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

#define MAX_PATH 260
#define INFINITE 0xFFFFFFFFu

#define WINAPI
#define CALLBACK
#define STDMETHODCALLTYPE
#define STDAPI extern "C" HRESULT
#define STDAPI_(type) extern "C" type

// The result is unsigned: a packed coordinate of -5 comes out as 65531 until it is cast to SHORT.
#define LOWORD(l) ((WORD)(((DWORD_PTR)(l)) & 0xffff))
#define HIWORD(l) ((WORD)((((DWORD_PTR)(l)) >> 16) & 0xffff))
#define LOBYTE(w) ((BYTE)(((DWORD_PTR)(w)) & 0xff))
#define HIBYTE(w) ((BYTE)((((DWORD_PTR)(w)) >> 8) & 0xff))
// The high half is widened to DWORD before the shift, which keeps a set top bit out of signed int
// arithmetic: MAKELONG(0x1234, 0xFFFF) has the bits 0xFFFF1234, a negative LONG.
#define MAKELONG(a, b)                                                                                                 \
  ((LONG)(((WORD)(((DWORD_PTR)(a)) & 0xffff)) | ((DWORD)((WORD)(((DWORD_PTR)(b)) & 0xffff))) << 16))

static_assert(sizeof(WCHAR) == 2, "wide text is UTF-16");
static_assert(sizeof(LPARAM) == sizeof(void*), "LPARAM is pointer-sized");
static_assert(sizeof(DWORD) == 4 && sizeof(LONG) == 4 && sizeof(WORD) == 2, "wire sizes");
