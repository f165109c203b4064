// Standard base64 (A-Z, a-z, 0-9, "+", "/", "=" padding, no line breaks): how byte blocks are
// spelled in XML text.
#pragma once

#include <string>
#include <vector>

namespace Orchid {
namespace Serialization {

// 4 x ceil(size / 3) characters; no bytes give the empty text.
std::string EncodeBase64(const unsigned char* data, int size);

// False for a null text, a length that is not a multiple of four, a character outside the
// alphabet, or padding anywhere but in the last one or two places; bytes is then untouched.
bool DecodeBase64(const char* text, std::vector<unsigned char>& bytes);

}  // namespace Serialization
}  // namespace Orchid
