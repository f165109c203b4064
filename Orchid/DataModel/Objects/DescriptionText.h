// Owned C-string texts of the descriptions that keep raw texts.
#pragma once

namespace Orchid {
namespace DataModel {
namespace Objects {

// A copy made with array new, or null for null.
char* CopyDescriptionText(char const* text);
// Copies `text` first, then frees the old one, so a text may be replaced by itself.
void ReplaceDescriptionText(char*& stored, char const* text);

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
