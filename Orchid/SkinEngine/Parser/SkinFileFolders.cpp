/*
 * Decides whether a file named by a skin may be read, by resolving it and each permitted folder to
 * real paths and comparing them as text. The permitted folders are the caller's skin folder and a
 * process-wide list guarded by one mutex. IsSkinFileAllowed runs the test; SkinFileRefusal repeats
 * the resolution to word the message.
 */
#include "Orchid/SkinEngine/Parser/SkinFileFolders.h"

#include "win32/Files.h"

#include <algorithm>
#include <filesystem>
#include <mutex>

namespace Orchid {
namespace SkinEngine {

namespace {

std::mutex& FoldersLock()
{
  static std::mutex lock;
  return lock;
}

std::vector<std::string>& Folders()
{
  // Built on first use, so folders can be added during static initialisation. Touch it only with
  // FoldersLock held.
  static std::vector<std::string> folders;
  return folders;
}

// The path with "." and ".." resolved in its text; links are left alone.
std::string Normalised(std::string const& path)
{
  std::string text = std::filesystem::path(path).lexically_normal().generic_string();
  // A lone "/" keeps its slash.
  if (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return text;
}

// The path with its longest existing part resolved by the system (links, "." and ".."), the
// rest appended and normalised in its text.
std::string Resolved(std::string const& path)
{
  // Moves trailing parts from head to tail until the system knows head. If only "/skins/a" exists,
  // "/skins/a/new/x.png" ends with head "/skins/a" and tail "new/x.png".
  std::string head = path;
  std::string tail;
  while (!head.empty()) {
    char buffer[4096];
    const DWORD length = PlatformGetFinalPathName(head.c_str(), buffer, sizeof buffer);
    // Zero or a length beyond the buffer counts as unresolved, and the next shorter head is tried.
    if (length > 0 && length < sizeof buffer)
      return tail.empty() ? std::string(buffer) : Normalised(std::string(buffer) + "/" + tail);
    const std::size_t slash = head.find_last_of('/');
    if (slash == std::string::npos || head == "/")
      break;
    tail = head.substr(slash + 1) + (tail.empty() ? "" : "/" + tail);
    head = slash == 0 ? "/" : head.substr(0, slash);
  }
  return Normalised(path);
}

bool Inside(std::string const& path, std::string const& folder)
{
  if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
    return false;
  // The match must end at a separator: "/skins/ab" is not inside "/skins/a". The folder itself is
  // not inside either.
  return folder.back() == '/' || path[folder.size()] == '/';
}

bool InsideAny(std::string const& file, char const* skinFolder)
{
  if (skinFolder && *skinFolder && Inside(file, Resolved(skinFolder)))
    return true;
  // Works on a copy, so the lock is not held during file system calls.
  for (std::string const& folder : GetSkinFileFolders())
    if (Inside(file, Resolved(folder)))
      return true;
  return false;
}

}  // namespace

void AddSkinFileFolder(char const* folder)
{
  std::lock_guard<std::mutex> guard(FoldersLock());
  if (folder && *folder && std::find(Folders().begin(), Folders().end(), folder) == Folders().end())
    Folders().emplace_back(folder);
}

void RemoveSkinFileFolder(char const* folder)
{
  std::lock_guard<std::mutex> guard(FoldersLock());
  if (folder)
    Folders().erase(std::remove(Folders().begin(), Folders().end(), folder), Folders().end());
}

std::vector<std::string> GetSkinFileFolders()
{
  std::lock_guard<std::mutex> guard(FoldersLock());
  return Folders();
}

bool IsSkinFileAllowed(char const* skinFolder, char const* path)
{
  return path && *path && InsideAny(Resolved(path), skinFolder);
}

std::string SkinFileRefusal(char const* path)
{
  const std::string text = Normalised(path ? path : "");
  const std::string resolved = Resolved(text);
  std::string message = "'" + text + "': the file lies outside the skin's folders";
  if (resolved != text)
    message += " (it leads to '" + resolved + "')";
  return message + ".";
}

}  // namespace SkinEngine
}  // namespace Orchid
