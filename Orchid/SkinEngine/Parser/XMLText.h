// Conversions between the XML reader's UTF-16 texts and the framework's UTF-8 strings.
#pragma once

#include "Orchid/Core/CharString.h"

#include <string>

namespace Orchid {
namespace SkinEngine {

// Appends the NUL-terminated UTF-16 text as UTF-8; a null text appends nothing. A lone
// surrogate becomes U+FFFD.
void AppendUTF16AsUTF8(Core::CCharString& target, char16_t const* text);

// The UTF-8 text as UTF-16; a malformed sequence becomes U+FFFD.
std::u16string UTF8ToUTF16(char const* text);

}  // namespace SkinEngine
}  // namespace Orchid
