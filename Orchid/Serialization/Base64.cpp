/*
 * Turns bytes into base64 text and back, three bytes to four characters, by passing each group
 * through one 24-bit block with the first byte on top. The encoder indexes kAlphabet by 6-bit
 * value and SextetOf is the inverse, so the two must stay in step.
 */
#include "Orchid/Serialization/Base64.h"

#include <cstring>

namespace Orchid {
namespace Serialization {

namespace {

const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The 6-bit value of a character of the alphabet, or -1.
int SextetOf(char c)
{
  if (c >= 'A' && c <= 'Z')
    return c - 'A';
  if (c >= 'a' && c <= 'z')
    return c - 'a' + 26;
  if (c >= '0' && c <= '9')
    return c - '0' + 52;
  if (c == '+')
    return 62;
  if (c == '/')
    return 63;
  return -1;
}

}  // namespace

std::string EncodeBase64(const unsigned char* data, int size)
{
  std::string text;
  if (data == nullptr || size <= 0)
    return text;
  text.reserve(static_cast<std::size_t>((size + 2) / 3) * 4);
  for (int i = 0; i < size; i += 3) {
    const int left = size - i;
    // Bytes past the end count as zero. The single byte 0x4D gives the block 0x4D0000, hence the
    // values 19 and 16 and the text "TQ==".
    const unsigned block = (static_cast<unsigned>(data[i]) << 16) |
                           (left > 1 ? static_cast<unsigned>(data[i + 1]) << 8 : 0u) |
                           (left > 2 ? static_cast<unsigned>(data[i + 2]) : 0u);
    text += kAlphabet[(block >> 18) & 63];
    text += kAlphabet[(block >> 12) & 63];
    text += left > 1 ? kAlphabet[(block >> 6) & 63] : '=';
    text += left > 2 ? kAlphabet[block & 63] : '=';
  }
  return text;
}

bool DecodeBase64(const char* text, std::vector<unsigned char>& bytes)
{
  if (text == nullptr)
    return false;
  const std::size_t length = std::strlen(text);
  if (length % 4 != 0)
    return false;
  std::vector<unsigned char> decoded;
  decoded.reserve(length / 4 * 3);
  for (std::size_t i = 0; i < length; i += 4) {
    const bool last = i + 4 == length;
    // Only the last group can set padding, so a "=" anywhere else reaches SextetOf and fails the
    // decode. For "TQ==" padding is 2: two zero sextets fill the block and just 0x4D is stored.
    int padding = 0;
    if (last && text[i + 3] == '=')
      padding = text[i + 2] == '=' ? 2 : 1;
    unsigned block = 0;
    for (int k = 0; k < 4; ++k) {
      const int sextet = k >= 4 - padding ? 0 : SextetOf(text[i + k]);
      if (sextet < 0)
        return false;
      block = (block << 6) | static_cast<unsigned>(sextet);
    }
    decoded.push_back(static_cast<unsigned char>(block >> 16));
    if (padding < 2)
      decoded.push_back(static_cast<unsigned char>(block >> 8));
    if (padding < 1)
      decoded.push_back(static_cast<unsigned char>(block));
  }
  // Swapped in only once the whole text has decoded; an empty text succeeds and empties bytes.
  bytes.swap(decoded);
  return true;
}

}  // namespace Serialization
}  // namespace Orchid
