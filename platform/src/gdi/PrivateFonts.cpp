// The process-wide, counted registry of private font files and the faces they provide.
#include "PrivateFonts.h"

#include "win32/GdiText.h"

#include "FontLibraries.h"

#include <climits>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace platform {
namespace gdi {
namespace {

// Keeps one map from resolved font path to a use count and the faces read from that file. Adding a
// file resolves its path, reads the faces on the first registration and raises the count; removing
// lowers the count and drops the entry at zero. Face lookup scans the map for the best match in a
// family. Access to the map happens under the registry lock, after the path has been resolved.
struct Registration
{
  int count = 0;
  struct Face
  {
    std::string family;  // lower case
    int index = 0;
    bool bold = false;
    bool italic = false;
  };
  std::vector<Face> faces;
};

// Allocated once and never freed, so the lock stays usable while static objects are destroyed at
// exit. The map below lives the same way.
std::mutex& RegistryLock()
{
  static std::mutex* lock = new std::mutex;
  return *lock;
}

std::map<std::string, Registration>& Registry()
{
  static auto* registry = new std::map<std::string, Registration>;
  return *registry;
}

// Folds ASCII letters only, independent of the locale; other bytes of a name pass unchanged.
// FindPrivateFace compares exactly, so its callers must fold names the same way.
std::string Lower(std::string text)
{
  for (char& c : text)
    if (c >= 'A' && c <= 'Z')
      c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// realpath follows links and needs an existing file, so different spellings of one path share an
// entry.
bool Resolve(const char* file, std::string& resolved)
{
  if (file == nullptr)
    return false;
  char* path = realpath(file, nullptr);
  if (path == nullptr)
    return false;
  resolved = path;
  std::free(path);
  return true;
}

// The faces of a font file; empty when FreeType cannot read it.
std::vector<Registration::Face> ReadFaces(const std::string& path)
{
  std::vector<Registration::Face> faces;
  FT_Library library = nullptr;
  if (!LoadFontLibraries() || FT_Init_FreeType(&library) != 0)
    return faces;
  FT_Face probe = nullptr;
  // Index -1 opens no particular face; it only makes num_faces available.
  if (FT_New_Face(library, path.c_str(), -1, &probe) == 0) {
    const FT_Long count = probe->num_faces;
    FT_Done_Face(probe);
    for (FT_Long i = 0; i < count && i < 64; ++i) {
      FT_Face face = nullptr;
      if (FT_New_Face(library, path.c_str(), i, &face) != 0)
        continue;
      if (face->family_name != nullptr) {
        Registration::Face entry;
        entry.family = Lower(face->family_name);
        entry.index = static_cast<int>(i);
        entry.bold = (face->style_flags & FT_STYLE_FLAG_BOLD) != 0;
        entry.italic = (face->style_flags & FT_STYLE_FLAG_ITALIC) != 0;
        faces.push_back(entry);
      }
      FT_Done_Face(face);
    }
  }
  FT_Done_FreeType(library);
  return faces;
}

}  // namespace

bool FindPrivateFace(const std::string& lowerFamily, bool bold, bool italic, std::string& file, int& index)
{
  std::lock_guard<std::mutex> hold(RegistryLock());
  int best = -1;
  for (auto const& entry : Registry()) {
    for (Registration::Face const& face : entry.second.faces) {
      if (face.family != lowerFamily)
        continue;
      // Weight counts more than slant: for bold italic, a bold upright face scores 2 and a regular
      // italic one 1. Since best starts at -1, a face scoring 0 is still taken; ties keep the
      // first found.
      const int score = (face.bold == bold ? 2 : 0) + (face.italic == italic ? 1 : 0);
      if (score > best) {
        best = score;
        file = entry.first;
        index = face.index;
      }
    }
  }
  return best >= 0;
}

}  // namespace gdi
}  // namespace platform

int AddFontResourceExA(LPCSTR file, DWORD, PVOID)
{
  std::string path;
  if (!platform::gdi::Resolve(file, path))
    return 0;
  std::lock_guard<std::mutex> hold(platform::gdi::RegistryLock());
  auto& registry = platform::gdi::Registry();
  auto found = registry.find(path);
  if (found == registry.end()) {
    std::vector<platform::gdi::Registration::Face> faces = platform::gdi::ReadFaces(path);
    // A file without readable faces leaves no entry behind.
    if (faces.empty())
      return 0;
    found = registry.emplace(path, platform::gdi::Registration()).first;
    found->second.faces = std::move(faces);
  }
  // The count stops at INT_MAX instead of overflowing.
  if (found->second.count < INT_MAX)
    ++found->second.count;
  return static_cast<int>(found->second.faces.size());
}

BOOL RemoveFontResourceExA(LPCSTR file, DWORD, PVOID)
{
  std::string path;
  if (!platform::gdi::Resolve(file, path))
    return FALSE;
  std::lock_guard<std::mutex> hold(platform::gdi::RegistryLock());
  auto& registry = platform::gdi::Registry();
  auto found = registry.find(path);
  if (found == registry.end())
    return FALSE;
  if (--found->second.count <= 0)
    registry.erase(found);
  return TRUE;
}

int PlatformGetPrivateFontCount(LPCSTR file)
{
  std::string path;
  if (!platform::gdi::Resolve(file, path))
    return 0;
  std::lock_guard<std::mutex> hold(platform::gdi::RegistryLock());
  auto& registry = platform::gdi::Registry();
  auto found = registry.find(path);
  return found == registry.end() ? 0 : found->second.count;
}
