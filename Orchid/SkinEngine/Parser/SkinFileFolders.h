// The one check of every file a skin names (included files, images, masks, cursors, fonts,
// scripts): the file, every link, "." and ".." resolved, must lie below the folder of the skin
// file being read or below one of the process-wide skin file folders (the plug-in's data
// folder). Of a path that does not exist, the longest part that does is resolved and the rest
// judged by its text.
#pragma once

#include <string>
#include <vector>

namespace Orchid {
namespace SkinEngine {

// Process-wide folders a skin may read besides its own. Thread-safe.
void AddSkinFileFolder(char const* folder);
void RemoveSkinFileFolder(char const* folder);
std::vector<std::string> GetSkinFileFolders();

// Whether path, resolved, lies inside skinFolder or one of the skin file folders.
bool IsSkinFileAllowed(char const* skinFolder, char const* path);

// Why path is refused: "'<path>': the file lies outside the skin's folders.", naming where a
// link leads when the text alone would lie inside.
std::string SkinFileRefusal(char const* path);

}  // namespace SkinEngine
}  // namespace Orchid
