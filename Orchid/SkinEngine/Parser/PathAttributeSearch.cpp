/*
 * Builds attribute names by joining name parts and asks the parser for the path each one holds,
 * going from the most specific name to the least. The two variant searches try the exact name
 * first, then call the suffix search on ever shorter part lists. The first hit ends the search and
 * passes to the caller as a new array.
 */
#include "Orchid/SkinEngine/Parser/PathAttributeSearch.h"

#include "Orchid/CoreUtilities/Path.h"
#include "Orchid/SkinEngine/Parser/SkinParser.h"

#include <memory>

namespace Orchid {
namespace SkinEngine {

namespace {

Core::CCharString JoinParts(CNameParts const& parts, std::size_t begin, std::size_t end)
{
  Core::CCharString joined;
  for (std::size_t index = begin; index < end && index < parts.size(); ++index) {
    joined.AppendString(parts[index]);
  }
  return joined;
}

}  // namespace

char* FindExactPathAttribute(CSkinParser& parser, Containers::IConstNamedAttributes const& attributes,
                             CNameParts const& parts)
{
  return parser.GetPathAttribute(attributes, JoinParts(parts, 0, parts.size()).CStr());
}

char* FindSuffixPathAttribute(CSkinParser& parser, Containers::IConstNamedAttributes const& attributes,
                              CNameParts const& parts)
{
  // For "image", "_mouse", "_down" with only "image" set to b.png, the last round tests
  // b_mouse_down.png. The index is unsigned, so the loop has to end at 1.
  for (std::size_t n = parts.size(); n >= 1; --n) {
    std::unique_ptr<char[]> path(parser.GetPathAttribute(attributes, JoinParts(parts, 0, n).CStr()));
    if (path == nullptr) {
      continue;
    }
    Core::CCharString candidate(path.get());
    Core::Path::InsertBeforeExtension(candidate, JoinParts(parts, n, parts.size()).CStr());
    if (parser.FileExists(candidate.CStr())) {
      // The candidate is a local string, so the caller gets its own copy.
      return candidate.Duplicate();
    }
  }
  return nullptr;
}

char* FindAttributeVariant(CSkinParser& parser, Containers::IConstNamedAttributes const& attributes,
                           CNameParts const& parts)
{
  // Wins even when its file does not exist, since only the suffix search tests for that.
  if (char* exact = FindExactPathAttribute(parser, attributes, parts)) {
    return exact;
  }
  // Dropping the last part gives up that state: after "image", "_mouse", "_down" comes "image",
  // "_mouse", then "image" alone.
  for (std::size_t length = parts.size(); length >= 1; --length) {
    CNameParts const shorter(parts.begin(), parts.begin() + static_cast<std::ptrdiff_t>(length));
    if (char* found = FindSuffixPathAttribute(parser, attributes, shorter)) {
      return found;
    }
  }
  return nullptr;
}

char* FindPathAttributeVariant(CSkinParser& parser, Containers::IConstNamedAttributes const& attributes,
                               CNameParts const& nameParts, CNameParts const& suffixParts)
{
  CNameParts all(nameParts);
  all.insert(all.end(), suffixParts.begin(), suffixParts.end());
  if (char* exact = FindExactPathAttribute(parser, attributes, all)) {
    return exact;
  }
  for (std::size_t n = nameParts.size(); n >= 1; --n) {
    // Leading suffixes are dropped first, then names. Names "image", "_hot" with suffixes
    // "_mouse", "_down" give image_hot_mouse_down, image_hot_down, image_mouse_down, image_down.
    // With no suffixes only the exact search runs.
    for (std::size_t c = 0; c < suffixParts.size(); ++c) {
      CNameParts parts(nameParts.begin(), nameParts.begin() + static_cast<std::ptrdiff_t>(n));
      parts.insert(parts.end(), suffixParts.begin() + static_cast<std::ptrdiff_t>(c), suffixParts.end());
      if (char* found = FindSuffixPathAttribute(parser, attributes, parts)) {
        return found;
      }
    }
  }
  return nullptr;
}

}  // namespace SkinEngine
}  // namespace Orchid
