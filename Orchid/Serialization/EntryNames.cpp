/*
 * Forms list entry names by appending to a copy of the prefix: "Item" gives "ItemCount" and, for
 * index 12, "Item12".
 */
#include "Orchid/Serialization/EntryNames.h"

#include <charconv>

namespace Orchid {
namespace Serialization {

std::string CountEntryName(const char* prefix)
{
  std::string name(prefix != nullptr ? prefix : "");
  name += "Count";
  return name;
}

std::string ItemEntryName(const char* prefix, int index)
{
  std::string name(prefix != nullptr ? prefix : "");
  // Room for any 32-bit int, at most 11 characters, so to_chars cannot run out.
  char digits[16];
  // to_chars is locale-independent.
  const std::to_chars_result end = std::to_chars(digits, digits + sizeof digits, index);
  name.append(digits, end.ptr);
  return name;
}

}  // namespace Serialization
}  // namespace Orchid
