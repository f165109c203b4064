#include "Orchid/SkinEngine/UIElements/SkinFiles.h"

#include "Orchid/Audio/Plugin/AudioPluginDllFilePaths.h"
#include "Orchid/CoreUtilities/Path.h"
#include "Orchid/SkinEngine/Parser/AttributeReaders.h"
#include "Orchid/SkinEngine/UIElements/SkinUIElementsHandler.h"
#include "win32/Files.h"

#include <algorithm>
#include <filesystem>
#include <memory>

namespace Orchid {
namespace SkinEngine {

namespace {

std::vector<std::string>& Folders()
{
  static std::vector<std::string> folders = [] {
    std::vector<std::string> initial;
    std::unique_ptr<char[]> data(Audio::Plugin::GetPluginDataFolderPath());
    if (data && data[0] != '\0')
      initial.emplace_back(data.get());
    return initial;
  }();
  return folders;
}

// The path with "." and ".." resolved in its text; links are left alone.
std::string Normalised(char const* path)
{
  std::string text = std::filesystem::path(path).lexically_normal().generic_string();
  if (text.size() > 1 && text.back() == '/')
    text.pop_back();
  return text;
}

// The resolved path, or the normalised text when nothing of that name exists.
std::string Resolved(char const* path)
{
  char buffer[4096];
  const DWORD length = PlatformGetFinalPathName(path, buffer, sizeof buffer);
  if (length > 0 && length < sizeof buffer)
    return buffer;
  return Normalised(path);
}

Core::CCharString Refuse(CSkinUIElementsHandler& handler, char const* path, int kind)
{
  Core::CCharString message("'");
  message.AppendString(Normalised(path).c_str());
  message.AppendString("': the file lies outside the skin's folders.");
  handler.Log(kind, message.CStr());
  return Core::CCharString();
}

bool Inside(std::string const& path, std::string const& folder)
{
  if (folder.empty() || path.size() <= folder.size() || path.compare(0, folder.size(), folder) != 0)
    return false;
  return folder.back() == '/' || path[folder.size()] == '/';
}

}  // namespace

void AddSkinFileFolder(char const* folder)
{
  if (folder && *folder && std::find(Folders().begin(), Folders().end(), folder) == Folders().end())
    Folders().emplace_back(folder);
}

void RemoveSkinFileFolder(char const* folder)
{
  if (folder)
    Folders().erase(std::remove(Folders().begin(), Folders().end(), folder), Folders().end());
}

std::vector<std::string> GetSkinFileFolders() { return Folders(); }

bool IsSkinFileAllowed(char const* skinFolder, char const* path)
{
  if (!path || !*path)
    return false;
  const std::string file = Resolved(path);
  if (skinFolder && *skinFolder && Inside(file, Resolved(skinFolder)))
    return true;
  for (std::string const& folder : Folders())
    if (Inside(file, Resolved(folder.c_str())))
      return true;
  return false;
}

Core::CCharString AcceptSkinFile(CSkinUIElementsHandler& handler, char* joined, int refusal)
{
  std::unique_ptr<char[]> path(joined);
  if (!path || !*path.get())
    return Core::CCharString();
  if (IsSkinFileAllowed(handler.GetParser().GetRootFolder(), path.get()))
    return Core::CCharString(path.get());
  return Refuse(handler, path.get(), refusal);
}

Core::CCharString ResolveSkinFileAttribute(CSkinUIElementsHandler& handler,
                                           Containers::IConstNamedAttributes const& attributes, char const* name,
                                           int refusal)
{
  char const* value = attributes.GetAttribute(name);
  if (!value || !*value)
    return Core::CCharString();
  return AcceptSkinFile(handler, handler.GetParser().GetPathAttribute(attributes, name), refusal);
}

}  // namespace SkinEngine
}  // namespace Orchid
