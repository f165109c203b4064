// Globally unique identifiers of classes and interfaces, their comparison and their text form.
#pragma once

#include "win32/Types.h"

struct GUID
{
  DWORD Data1;
  WORD Data2;
  WORD Data3;
  BYTE Data4[8];
};
static_assert(sizeof(GUID) == 16, "GUID is 16 bytes on the wire");

typedef GUID IID;
typedef GUID CLSID;
typedef const GUID& REFGUID;
typedef const IID& REFIID;
typedef const CLSID& REFCLSID;
typedef GUID* LPGUID;
typedef IID* LPIID;
typedef CLSID* LPCLSID;

// Defines a named identifier once for the whole program (C++17 inline variable).
#define ORCHID_GUID(name, l, w1, w2, b1, b2, b3, b4, b5, b6, b7, b8)                                                   \
  inline constexpr GUID name = {l, w1, w2, {b1, b2, b3, b4, b5, b6, b7, b8}}

ORCHID_GUID(GUID_NULL, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
#define IID_NULL GUID_NULL
#define CLSID_NULL GUID_NULL

inline bool IsEqualGUID(REFGUID a, REFGUID b)
{
  if (a.Data1 != b.Data1 || a.Data2 != b.Data2 || a.Data3 != b.Data3)
    return false;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i])
      return false;
  return true;
}
#define IsEqualIID(a, b) IsEqualGUID(a, b)
#define IsEqualCLSID(a, b) IsEqualGUID(a, b)

inline bool operator==(REFGUID a, REFGUID b) { return IsEqualGUID(a, b); }
inline bool operator!=(REFGUID a, REFGUID b) { return !IsEqualGUID(a, b); }
// Orders by field values, for ordered maps keyed by identifier.
bool operator<(REFGUID a, REFGUID b);

// Writes the registry form "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" (upper case, 38 characters
// and a NUL). Returns the characters written including the NUL, or 0 when `capacity` < 39.
int StringFromGUID2(REFGUID guid, WCHAR* text, int capacity);
// The same as UTF-8 text; 0 when `capacity` < 39.
int StringFromGUIDA(REFGUID guid, char* text, int capacity);
// Parses the registry form (braces required, hex digits of either case, nothing after the
// closing brace). Leaves `guid` untouched and returns false on any other text.
bool GUIDFromStringA(const char* text, GUID* guid);
// Wide form of the parser; CO_E_CLASSSTRING for malformed text, E_POINTER for null pointers.
HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid);
HRESULT IIDFromString(LPCOLESTR text, IID* iid);
