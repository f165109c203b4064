/*
 * Converts GUIDs to and from the braced text form and gives them an order. Both writers share
 * FormatGuid and differ in character width; the readers share ParseGuid, a template that takes
 * narrow or wide text. Parsing is strict: exact length, fixed punctuation, hex digits of either
 * case and nothing before or after.
 */
#include "com/Guid.h"

#include "HexDigit.h"
#include "com/HResult.h"

#include <cstdio>

// Compares field by field, with Data4 byte by byte, so GUIDs can be keys of ordered containers.
// Equal GUIDs give false, as a strict ordering needs.
bool operator<(REFGUID a, REFGUID b)
{
  if (a.Data1 != b.Data1)
    return a.Data1 < b.Data1;
  if (a.Data2 != b.Data2)
    return a.Data2 < b.Data2;
  if (a.Data3 != b.Data3)
    return a.Data3 < b.Data3;
  for (int i = 0; i < 8; ++i)
    if (a.Data4[i] != b.Data4[i])
      return a.Data4[i] < b.Data4[i];
  return false;
}

namespace {

// 32 hex digits, 4 hyphens and 2 braces, without the terminator.
const int kGuidTextLength = 38;

void FormatGuid(REFGUID g, char (&text)[kGuidTextLength + 1])
{
  std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", static_cast<unsigned>(g.Data1),
                g.Data2, g.Data3, g.Data4[0], g.Data4[1], g.Data4[2], g.Data4[3], g.Data4[4], g.Data4[5], g.Data4[6],
                g.Data4[7]);
}

// Reads `digits` hex digits at text[pos]; false on any other character.
template <typename Char>
bool ReadHex(const Char* text, int pos, int digits, unsigned long long* value)
{
  unsigned long long v = 0;
  for (int i = 0; i < digits; ++i) {
    const int h = com_text::HexDigit(static_cast<int>(text[pos + i]));
    if (h < 0)
      return false;
    // Each digit shifts the earlier ones up by four bits: "1F" gives 1, then 0x1F.
    v = (v << 4) | static_cast<unsigned>(h);
  }
  *value = v;
  return true;
}

template <typename Char>
bool ParseGuid(const Char* text, GUID* guid)
{
  if (!text || !guid)
    return false;
  // Rules out short text first, so the fixed positions read below all lie inside the string.
  for (int i = 0; i < kGuidTextLength; ++i)
    if (text[i] == 0)
      return false;
  if (text[kGuidTextLength] != 0)
    return false;
  if (text[0] != '{' || text[9] != '-' || text[14] != '-' || text[19] != '-' || text[24] != '-' || text[37] != '}')
    return false;
  unsigned long long v = 0;
  GUID g{};
  if (!ReadHex(text, 1, 8, &v))
    return false;
  g.Data1 = static_cast<DWORD>(v);
  if (!ReadHex(text, 10, 4, &v))
    return false;
  g.Data2 = static_cast<WORD>(v);
  if (!ReadHex(text, 15, 4, &v))
    return false;
  g.Data3 = static_cast<WORD>(v);
  // Positions step by 2 except from 22 to 25, which passes the hyphen at 24.
  static const int kBytePos[8] = {20, 22, 25, 27, 29, 31, 33, 35};
  for (int i = 0; i < 8; ++i) {
    if (!ReadHex(text, kBytePos[i], 2, &v))
      return false;
    g.Data4[i] = static_cast<BYTE>(v);
  }
  *guid = g;
  return true;
}

}  // namespace

int StringFromGUID2(REFGUID guid, WCHAR* text, int capacity)
{
  if (!text || capacity < kGuidTextLength + 1)
    return 0;
  char narrow[kGuidTextLength + 1];
  FormatGuid(guid, narrow);
  for (int i = 0; i <= kGuidTextLength; ++i)
    text[i] = static_cast<WCHAR>(narrow[i]);
  // 39, which counts the terminator; 0 means failure.
  return kGuidTextLength + 1;
}

int StringFromGUIDA(REFGUID guid, char* text, int capacity)
{
  if (!text || capacity < kGuidTextLength + 1)
    return 0;
  char narrow[kGuidTextLength + 1];
  FormatGuid(guid, narrow);
  for (int i = 0; i <= kGuidTextLength; ++i)
    text[i] = narrow[i];
  return kGuidTextLength + 1;
}

bool GUIDFromStringA(const char* text, GUID* guid) { return ParseGuid(text, guid); }

HRESULT CLSIDFromString(LPCOLESTR text, CLSID* clsid)
{
  if (!text || !clsid)
    return E_POINTER;
  return ParseGuid(text, clsid) ? S_OK : CO_E_CLASSSTRING;
}

HRESULT IIDFromString(LPCOLESTR text, IID* iid) { return CLSIDFromString(text, iid); }
