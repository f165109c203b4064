/*
 * Walks text one UTF-8 sequence at a time and re-encodes the bytes that fit none. Both public
 * functions rely on the same test, which gives the length to advance by, or 0 where no valid
 * sequence starts. The converter then rewrites that single byte and tries again at the next one.
 */
#include "Orchid/Serialization/Utf8Text.h"

#include <cstdint>

namespace Orchid {
namespace Serialization {

namespace {

// The length of the well-formed sequence that starts at text[i], or 0.
std::size_t SequenceLength(const unsigned char* text, std::size_t size, std::size_t i)
{
  const unsigned char lead = text[i];
  if (lead < 0x80)
    return 1;
  std::size_t extra = 0;
  std::uint32_t value = 0;
  if ((lead & 0xE0) == 0xC0) {
    extra = 1;
    value = lead & 0x1Fu;
  } else if ((lead & 0xF0) == 0xE0) {
    extra = 2;
    value = lead & 0x0Fu;
  } else if ((lead & 0xF8) == 0xF0) {
    extra = 3;
    value = lead & 0x07u;
  } else {
    return 0;
  }
  // i is below size, so the subtraction cannot wrap; a sequence cut off by the end is refused
  // before its missing bytes are read.
  if (size - i <= extra)
    return 0;
  for (std::size_t k = 1; k <= extra; ++k) {
    if ((text[i + k] & 0xC0) != 0x80)
      return 0;
    value = value << 6 | (text[i + k] & 0x3Fu);
  }
  // Indexed by extra: the smallest value that needs that many continuation bytes. C0 80 decodes to
  // 0, below 0x80, so it is refused as overlong.
  static const std::uint32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (value < kSmallest[extra] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    return 0;
  return extra + 1;
}

}  // namespace

bool IsWellFormedUtf8(const char* text, std::size_t size)
{
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  for (std::size_t i = 0; i < size;) {
    const std::size_t length = SequenceLength(bytes, size, i);
    if (length == 0)
      return false;
    i += length;
  }
  return true;
}

std::string ToWellFormedUtf8(const char* text, std::size_t size)
{
  if (IsWellFormedUtf8(text, size))
    return std::string(text, size);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text);
  std::string result;
  result.reserve(size + size / 4);
  for (std::size_t i = 0; i < size;) {
    const std::size_t length = SequenceLength(bytes, size, i);
    if (length > 0) {
      result.append(text + i, length);
      i += length;
      continue;
    }
    // Only bytes from 0x80 up fail: each is two bytes in UTF-8.
    result += static_cast<char>(0xC0 | bytes[i] >> 6);
    // For 0xEC the two bytes are 0xC0 | 3 = 0xC3 and 0x80 | 0x2C = 0xAC.
    result += static_cast<char>(0x80 | (bytes[i] & 0x3F));
    ++i;
  }
  return result;
}

}  // namespace Serialization
}  // namespace Orchid
