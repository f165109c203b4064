/*
 * Copies and replaces heap-allocated C strings, where null stands for no text.
 */
#include "Orchid/DataModel/Objects/DescriptionText.h"

#include <cstring>

namespace Orchid {
namespace DataModel {
namespace Objects {

char* CopyDescriptionText(char const* text)
{
  if (text == nullptr)
    return nullptr;
  // Counts the terminator: "abc" takes 4 bytes.
  std::size_t const size = std::strlen(text) + 1;
  char* copy = new char[size];
  std::memcpy(copy, text, size);
  return copy;
}

void ReplaceDescriptionText(char*& stored, char const* text)
{
  // If the allocation throws, the stored text is still intact.
  char* copy = CopyDescriptionText(text);
  delete[] stored;
  stored = copy;
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
