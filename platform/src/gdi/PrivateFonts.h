// Lookup of the faces that private font files (AddFontResourceExA) provide.
#pragma once

#include <string>

namespace platform {
namespace gdi {

// The registered face of the family (lower case) nearest to the weight and slant asked for.
bool FindPrivateFace(const std::string& lowerFamily, bool bold, bool italic, std::string& file, int& index);

}  // namespace gdi
}  // namespace platform
