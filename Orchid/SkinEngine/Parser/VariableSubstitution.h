// The '$name$' substitution of preprocessor variables and template parameters in attribute
// values.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/Core/CharString.h"

namespace Orchid {
namespace SkinEngine {

// The longest text a substitution may produce; longer results are refused, so that variables
// built from variables cannot grow without bound.
constexpr int kMaxSubstitutedLength = 65536;

enum class ESubstitution
{
  kUnchanged,
  kChanged,
  kTooLong
};

// Scans for '$': the text up to the next '$' is a name. A known name is replaced by its value
// and the scan goes on after the closing '$'; an unknown one stays and its closing '$' opens the
// next candidate. result receives the new text only for kChanged.
ESubstitution SubstituteVariables(char const* text, Containers::IConstNamedAttributes const& variables,
                                  Core::CCharString& result);

// Substitutes every value of the set in place (names never change). False when a value was
// refused as too long; that value stays as it was.
bool SubstituteAttributes(Containers::INamedAttributes& attributes, Containers::IConstNamedAttributes const& variables);

}  // namespace SkinEngine
}  // namespace Orchid
