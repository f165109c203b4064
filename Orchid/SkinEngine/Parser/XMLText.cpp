/*
 * Converts zero-terminated text between UTF-16 and UTF-8. Malformed input does not stop either
 * direction: the bad part becomes U+FFFD and the conversion goes on behind it.
 */
#include "Orchid/SkinEngine/Parser/XMLText.h"

#include <cstdint>

namespace Orchid {
namespace SkinEngine {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendCodePoint(std::string& out, char32_t c)
{
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

void AppendUTF16AsUTF8(Core::CCharString& target, char16_t const* text)
{
  if (text == nullptr) {
    return;
  }
  std::string out;
  for (; *text != 0; ++text) {
    char32_t c = *text;
    // Reading text[1] stays in bounds, as it is at worst the terminator, which is no low
    // surrogate.
    if (IsHighSurrogate(*text) && IsLowSurrogate(text[1])) {
      // Each half gives 10 bits: D83D DE00 is 0x10000 + 0xF400 + 0x200 = U+1F600. The low half is
      // then skipped.
      c = 0x10000 + ((static_cast<char32_t>(*text) - 0xD800) << 10) + (static_cast<char32_t>(text[1]) - 0xDC00);
      ++text;
    } else if (IsHighSurrogate(*text) || IsLowSurrogate(*text)) {
      c = kReplacement;
    }
    AppendCodePoint(out, c);
  }
  target.AppendChars(out.data(), static_cast<std::int32_t>(out.size()));
}

std::u16string UTF8ToUTF16(char const* text)
{
  std::u16string out;
  if (text == nullptr) {
    return out;
  }
  auto const* p = reinterpret_cast<unsigned char const*>(text);
  while (*p != 0) {
    char32_t c = *p;
    int extra = 0;
    char32_t minimum = 0;
    if (c < 0x80) {
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1;
      c &= 0x1F;
      // The smallest value that needs this length; it exposes overlong forms such as C0 80, which
      // decodes to 0.
      minimum = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      c &= 0x0F;
      minimum = 0x800;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      c &= 0x07;
      minimum = 0x10000;
    } else {
      // A stray continuation byte or an impossible lead costs one byte and gives one replacement.
      out.push_back(static_cast<char16_t>(kReplacement));
      ++p;
      continue;
    }
    ++p;
    bool valid = true;
    for (int i = 0; i < extra; ++i) {
      // The offending byte is not consumed, so E2 82 41 gives U+FFFD and then 'A'. The terminator
      // fails this test too, which keeps a cut-off sequence from reading past the end.
      if ((*p & 0xC0) != 0x80) {
        valid = false;
        break;
      }
      c = (c << 6) | (*p & 0x3F);
      ++p;
    }
    if (!valid || c < minimum || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
      c = kReplacement;
    }
    if (c >= 0x10000) {
      // The reverse of the pairing above: U+1F600 leaves 0xF600, which splits into D83D and DE00.
      c -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

}  // namespace SkinEngine
}  // namespace Orchid
