// Skin and model files held in memory under a path, which every skin reader reads before the
// disk: fuzz targets and tests hand their inputs over without writing files. A memory file
// exists for the reader only (images and other resources a skin names are still read from the
// disk). Thread-safe.
#pragma once

#include <cstddef>
#include <string>

namespace Orchid {
namespace SkinEngine {

// Replaces the content held under path (compared as given, after the reader's normalisation).
void SetMemorySkinFile(char const* path, char const* data, std::size_t size);
void RemoveMemorySkinFile(char const* path);
void ClearMemorySkinFiles();
// True (and the content copied) when a memory file is held under path.
bool ReadMemorySkinFile(char const* path, std::string& content);
bool HasMemorySkinFile(char const* path);

}  // namespace SkinEngine
}  // namespace Orchid
