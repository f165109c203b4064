// Text checks shared by the fuzz targets.
#pragma once

#include <cstddef>
#include <cstdint>

// Well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF). The parser reads
// a broken sequence as one character that swallows the bytes after it, so only well-formed
// text is expected to save to the same text twice.
inline bool IsUtf8(const uint8_t* p, size_t n)
{
  size_t i = 0;
  while (i < n) {
    const uint8_t c = p[i];
    size_t extra = 0;
    uint32_t v = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      v = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      v = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      v = c & 0x07;
    } else {
      return false;
    }
    if (i + extra >= n)
      return false;
    for (size_t k = 1; k <= extra; ++k) {
      if ((p[i + k] & 0xC0) != 0x80)
        return false;
      v = (v << 6) | (p[i + k] & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (v < kMin[extra] || v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF))
      return false;
    i += extra + 1;
  }
  return true;
}
