// Typed readers of skin element attributes. Readers never fail: an absent or malformed value
// gives the default. Numbers follow the "C" rules whatever the locale.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Graphics/RGBColor.h"

namespace Orchid {
namespace SkinEngine {

// The version of the skin language this reader understands.
constexpr char const kSkinLanguageVersion[] = "1.9";

// True when the attribute exists and equals the text byte for byte.
bool AttributeEquals(Containers::IConstNamedAttributes const& attributes, char const* name, char const* text);
inline bool ReadStringAttribute(Containers::IConstNamedAttributes const& attributes, char const* name, char const* text)
{
  return AttributeEquals(attributes, name, text);
}

// Base 10, leading blanks and a sign allowed, trailing text ignored ("12px" gives 12); the
// default when no digit converts. Values outside the int range saturate.
int ReadIntAttribute(Containers::IConstNamedAttributes const& attributes, char const* name, int defaultValue);
double ReadDoubleAttribute(Containers::IConstNamedAttributes const& attributes, char const* name, double defaultValue);
float ReadFloatAttribute(Containers::IConstNamedAttributes const& attributes, char const* name, float defaultValue);

// The number after the first '#' as hexadecimal RRGGBB (higher bits, such as a leading alpha
// byte, are ignored); a text without '#' (or null) leaves the colour unchanged.
Graphics::CRGBColor& ParseColor(char const* text, Graphics::CRGBColor& color);

// folder + '/' (unless the folder is empty or ends with one) + name, normalised; a new array
// the caller frees with delete[].
char* JoinPath(char const* folder, char const* name);

// A skin's file attribute joined to its folder, with "." and ".." resolved in the text as far
// as the name goes (a skin may name files beside its folder with a leading ".."); null for a
// null name. A new array the caller frees with delete[].
char* JoinSkinPath(char const* folder, char const* name);

}  // namespace SkinEngine
}  // namespace Orchid
