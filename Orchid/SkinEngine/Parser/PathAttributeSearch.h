// Searches for the most specific variant of a file attribute, for elements that look for
// several images (a base name and state suffixes such as "_mouse", "_down"). A list of name
// parts is joined in order, null entries skipped. Every search returns a path joined to the
// parser's root folder as a new array (delete[]), or null.
#pragma once

#include "Orchid/Containers/NamedAttributes.h"

#include <vector>

namespace Orchid {
namespace SkinEngine {

class CSkinParser;

typedef std::vector<char const*> CNameParts;

// The attribute named by all parts; no existence test.
char* FindExactPathAttribute(CSkinParser& parser, Containers::IConstNamedAttributes const& attributes,
                             CNameParts const& parts);
// For n from the number of parts down to 1: the attribute named by the first n parts, with the
// remaining parts inserted before its extension; the first such file that exists.
char* FindSuffixPathAttribute(CSkinParser& parser, Containers::IConstNamedAttributes const& attributes,
                              CNameParts const& parts);
// The exact search, then the suffix search over the whole list, the list without its last part,
// and so on down to the first part alone.
char* FindAttributeVariant(CSkinParser& parser, Containers::IConstNamedAttributes const& attributes,
                           CNameParts const& parts);
// The exact search over names and suffixes; then for n from the number of name parts down to 1
// and each suffix start c: the suffix search over the first n names and the suffixes from c on.
// A variant without any suffix is never tried.
char* FindPathAttributeVariant(CSkinParser& parser, Containers::IConstNamedAttributes const& attributes,
                               CNameParts const& nameParts, CNameParts const& suffixParts);

}  // namespace SkinEngine
}  // namespace Orchid
