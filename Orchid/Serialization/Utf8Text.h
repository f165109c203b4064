// Text read from and written to files is UTF-8: bytes that do not form a well-formed UTF-8
// sequence are taken as the Latin-1 characters of their values.
#pragma once

#include <cstddef>
#include <string>

namespace Orchid {
namespace Serialization {

// Well-formed UTF-8: no overlong form, no surrogate, nothing past U+10FFFF, no cut sequence.
bool IsWellFormedUtf8(const char* text, std::size_t size);

// The text with every byte that is not part of a well-formed sequence replaced by the UTF-8
// form of the Latin-1 character of that value (0xEC becomes U+00EC); well-formed text is
// returned as it is.
std::string ToWellFormedUtf8(const char* text, std::size_t size);

}  // namespace Serialization
}  // namespace Orchid
