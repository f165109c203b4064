/*
 * Keeps one process-wide map from path to file content, guarded by a single mutex that each
 * function holds for its whole access. Paths are compared byte for byte, and a null path is
 * ignored or reported as not held.
 */
#include "Orchid/SkinEngine/Parser/MemorySkinFiles.h"

#include <map>
#include <mutex>

namespace Orchid {
namespace SkinEngine {

namespace {

struct SMemoryFiles
{
  std::mutex lock;
  std::map<std::string, std::string> files;
};

SMemoryFiles& Files()
{
  static SMemoryFiles files;
  return files;
}

}  // namespace

void SetMemorySkinFile(char const* path, char const* data, std::size_t size)
{
  if (!path)
    return;
  std::lock_guard<std::mutex> guard(Files().lock);
  // Null data stores an empty file whatever the size says, and such a file still counts as held.
  Files().files[path].assign(data ? data : "", data ? size : 0);
}

void RemoveMemorySkinFile(char const* path)
{
  if (!path)
    return;
  std::lock_guard<std::mutex> guard(Files().lock);
  Files().files.erase(path);
}

void ClearMemorySkinFiles()
{
  std::lock_guard<std::mutex> guard(Files().lock);
  Files().files.clear();
}

bool ReadMemorySkinFile(char const* path, std::string& content)
{
  if (!path)
    return false;
  std::lock_guard<std::mutex> guard(Files().lock);
  auto found = Files().files.find(path);
  if (found == Files().files.end())
    return false;
  // Copied while the lock is held, so a later replacement cannot change what the caller reads.
  content = found->second;
  return true;
}

bool HasMemorySkinFile(char const* path)
{
  if (!path)
    return false;
  std::lock_guard<std::mutex> guard(Files().lock);
  return Files().files.count(path) != 0;
}

}  // namespace SkinEngine
}  // namespace Orchid
