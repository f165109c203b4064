/*
 * Converts text between UTF-8 and UTF-16, whatever code page is passed, and has small helpers that
 * measure, copy and compare wide text. Both conversions walk the source one code point at a time,
 * encode it and add its length to a running count. With capacity 0 nothing is stored and only the
 * count comes back, so a caller can measure, allocate and then convert. A source count of -1 takes
 * in the terminator, which is then converted and counted too.
 */
#include "com/TextConversion.h"

namespace {

const char32_t kReplacement = 0xFFFD;

// Decodes one UTF-8 sequence at s[i] (n bytes available); advances i. Malformed sequences
// (overlong, surrogates, above U+10FFFF, truncated) consume one byte and set `bad`.
char32_t DecodeUtf8(const unsigned char* s, int n, int& i, bool& bad)
{
  const unsigned char c = s[i];
  if (c < 0x80) {
    ++i;
    return c;
  }
  int length = 0;
  char32_t cp = 0;
  // The smallest code point that needs this length; anything lower is an overlong form. C0 80
  // decodes to 0, below 0x80, and is refused.
  char32_t minimum = 0;
  if ((c & 0xE0) == 0xC0) {
    length = 2;
    cp = c & 0x1F;
    minimum = 0x80;
  } else if ((c & 0xF0) == 0xE0) {
    length = 3;
    cp = c & 0x0F;
    minimum = 0x800;
  } else if ((c & 0xF8) == 0xF0) {
    length = 4;
    cp = c & 0x07;
    minimum = 0x10000;
  } else {
    ++i;
    bad = true;
    return kReplacement;
  }
  // Checked before the trailing bytes are read, so the loop below stays within n.
  if (i + length > n) {
    ++i;
    bad = true;
    return kReplacement;
  }
  for (int k = 1; k < length; ++k) {
    const unsigned char t = s[i + k];
    if ((t & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so the byte that broke the sequence is decoded afresh: E2
      // 41 42 gives U+FFFD, then A and B.
      ++i;
      bad = true;
      return kReplacement;
    }
    cp = (cp << 6) | (t & 0x3F);
  }
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    bad = true;
    return kReplacement;
  }
  i += length;
  return cp;
}

int Utf8Length(const char* s)
{
  int n = 0;
  while (s[n])
    ++n;
  return n;
}

int Utf16Length(const WCHAR* s)
{
  int n = 0;
  while (s[n])
    ++n;
  return n;
}

}  // namespace

int MultiByteToWideChar(UINT /*codePage*/, DWORD flags, LPCSTR source, int sourceCount, LPWSTR target, int capacity)
{
  if (!source || sourceCount == 0 || sourceCount < -1 || capacity < 0 || (capacity > 0 && !target))
    return 0;
  const int n = sourceCount == -1 ? Utf8Length(source) + 1 : sourceCount;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(source);
  int written = 0;
  bool bad = false;
  for (int i = 0; i < n;) {
    const char32_t cp = DecodeUtf8(s, n, i, bad);
    if (bad && (flags & MB_ERR_INVALID_CHARS))
      return 0;
    const int units = cp >= 0x10000 ? 2 : 1;
    if (capacity > 0) {
      if (written + units > capacity) {
        // Too small: the whole characters that fit stay, terminated, and the call fails.
        target[written < capacity ? written : capacity - 1] = 0;
        return 0;
      }
      if (units == 2) {
        // U+1F600 leaves 0xF600, which splits into D83D and DE00.
        const char32_t v = cp - 0x10000;
        target[written] = static_cast<WCHAR>(0xD800 + (v >> 10));
        target[written + 1] = static_cast<WCHAR>(0xDC00 + (v & 0x3FF));
      } else {
        target[written] = static_cast<WCHAR>(cp);
      }
    }
    written += units;
  }
  return written;
}

int WideCharToMultiByte(UINT /*codePage*/, DWORD flags, LPCWSTR source, int sourceCount, LPSTR target, int capacity,
                        LPCSTR /*defaultChar*/, LPBOOL usedDefault)
{
  if (usedDefault)
    *usedDefault = FALSE;
  if (!source || sourceCount == 0 || sourceCount < -1 || capacity < 0 || (capacity > 0 && !target))
    return 0;
  const int n = sourceCount == -1 ? Utf16Length(source) + 1 : sourceCount;
  int written = 0;
  int lastStart = 0;
  for (int i = 0; i < n;) {
    char32_t cp = source[i];
    // A high surrogate forms a pair only if a low one follows within n; a lone half of either kind
    // becomes U+FFFD or, with WC_ERR_INVALID_CHARS, fails the call.
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < n && source[i + 1] >= 0xDC00 && source[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (source[i + 1] - 0xDC00);
      i += 2;
    } else {
      if (cp >= 0xD800 && cp <= 0xDFFF) {
        if (flags & WC_ERR_INVALID_CHARS)
          return 0;
        cp = kReplacement;
      }
      ++i;
    }
    char bytes[4];
    int length = 0;
    if (cp < 0x80) {
      bytes[length++] = static_cast<char>(cp);
    } else if (cp < 0x800) {
      bytes[length++] = static_cast<char>(0xC0 | (cp >> 6));
      bytes[length++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      bytes[length++] = static_cast<char>(0xE0 | (cp >> 12));
      bytes[length++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      bytes[length++] = static_cast<char>(0x80 | (cp & 0x3F));
    } else {
      bytes[length++] = static_cast<char>(0xF0 | (cp >> 18));
      bytes[length++] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
      bytes[length++] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
      bytes[length++] = static_cast<char>(0x80 | (cp & 0x3F));
    }
    if (capacity > 0) {
      if (written + length > capacity) {
        // Too small: the whole sequences that fit stay, terminated, and the call fails.
        target[written < capacity ? written : lastStart] = 0;
        return 0;
      }
      // Kept so that a full buffer can end where its last sequence began: with capacity 3 and a
      // euro sign stored, the next character puts the terminator at 0 and leaves no cut sequence.
      lastStart = written;
      for (int k = 0; k < length; ++k)
        target[written + k] = bytes[k];
    }
    written += length;
  }
  return written;
}

SIZE_T WideTextLength(LPCWSTR text)
{
  if (!text)
    return 0;
  SIZE_T n = 0;
  while (text[n])
    ++n;
  return n;
}

WCHAR* DuplicateWideText(LPCWSTR text)
{
  // Null counts as empty, so it gives a new empty string. The copy comes from new[] and the caller
  // must release it with delete[].
  const SIZE_T n = WideTextLength(text);
  WCHAR* copy = new WCHAR[n + 1];
  for (SIZE_T i = 0; i < n; ++i)
    copy[i] = text[i];
  copy[n] = 0;
  return copy;
}

bool SameWideText(LPCWSTR a, LPCWSTR b)
{
  // Null equals nothing, not even another null.
  if (!a || !b)
    return false;
  while (*a && *a == *b) {
    ++a;
    ++b;
  }
  return *a == *b;
}
