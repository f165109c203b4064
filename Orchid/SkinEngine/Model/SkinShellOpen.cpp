/*
 * Decides whether something a skin names may be opened, and passes what is accepted to
 * ShellExecuteA. A target goes through one ordered chain of tests: empty text, control characters,
 * openable address, other scheme, then file. The first test that settles the matter gives the
 * result. CheckSkinOpenTarget only decides, while OpenSkinTarget gathers the folders, runs that
 * check, opens the string the check returned instead of the raw target, and logs failures. Nothing
 * is remembered between calls.
 */
#include "Orchid/SkinEngine/Model/SkinShellOpen.h"

#include "Orchid/Audio/Plugin/AudioPluginDllFilePaths.h"
#include "Orchid/SkinEngine/Parser/SkinFileFolders.h"
#include "win32/Shell.h"

#include <cctype>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

namespace Orchid {
namespace SkinEngine {

namespace {

namespace fs = std::filesystem;

bool StartsWith(char const* text, char const* prefix) { return std::strncmp(text, prefix, std::strlen(prefix)) == 0; }

// "http:", "https:" and "mailto:" followed by something; the scheme compared without case, as
// addresses are.
bool IsOpenableAddress(char const* target)
{
  // Without a ':' the loop runs to the terminator, so target[colon] is '\0' and the test below
  // returns before it would read one character further.
  std::string scheme;
  for (char const* c = target; *c && *c != ':'; ++c)
    scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(*c))));
  const std::size_t colon = scheme.size();
  if (target[colon] != ':' || target[colon + 1] == '\0')
    return false;
  if (scheme == "mailto")
    return true;
  return (scheme == "http" || scheme == "https") && StartsWith(target + colon + 1, "//") && target[colon + 3] != '\0';
}

// A scheme ("javascript:", "file:", "smb:" …): letters, digits, '+', '-' or '.' before a ':'
// that comes before any '/'.
bool HasScheme(char const* target)
{
  if (!std::isalpha(static_cast<unsigned char>(target[0])))
    return false;
  for (char const* c = target; *c && *c != '/'; ++c) {
    if (*c == ':')
      return true;
    // A character outside the set ends the search: "my file: x" stops at the blank and counts as a
    // file name. The loop condition keeps '\0' away from strchr, which would find it as the end of
    // its list.
    if (!std::isalnum(static_cast<unsigned char>(*c)) && !std::strchr("+-.", *c))
      return false;
  }
  return false;
}

bool HasControlCharacters(char const* text)
{
  // The cast matters where char is signed: bytes from 0x80 up would be negative and count as below
  // 0x20, which would refuse every UTF-8 name with accents.
  for (; *text; ++text)
    if (static_cast<unsigned char>(*text) < 0x20 || *text == 0x7F)
      return true;
  return false;
}

// Every link, "." and ".." resolved as far as the path exists; empty on failure.
std::string Resolved(fs::path const& path)
{
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(path, error);
  return error ? std::string() : resolved.generic_string();
}

SSkinOpenTarget Refused(char const* reason)
{
  SSkinOpenTarget result;
  result.reason = reason;
  return result;
}

}  // namespace

SSkinOpenTarget CheckSkinOpenTarget(char const* target, char const* skinFolder,
                                    std::vector<std::string> const& dataFolders)
{
  if (!target || !*target)
    return Refused("nothing to open");
  if (HasControlCharacters(target))
    return Refused("the name holds control characters");
  // This must come before HasScheme, which is also true for "http:" and "mailto:" and would refuse
  // them.
  if (IsOpenableAddress(target)) {
    SSkinOpenTarget result;
    result.allowed = true;
    result.opened = target;
    return result;
  }
  if (HasScheme(target))
    return Refused("only http, https and mailto addresses are opened");

  fs::path file(target);
  if (file.is_relative()) {
    // Without a skin folder a relative name would be resolved against the process's current
    // directory, so it is refused.
    if (!skinFolder || !*skinFolder)
      return Refused("the file lies outside the skin's folders");
    file = fs::path(skinFolder) / file;
  }
  const std::string resolved = Resolved(file);
  // The one check of the files a skin names, against its folder, the skin file folders and the
  // folders given.
  const std::string named = file.generic_string();
  // A path that could not be resolved never counts as inside, whatever the folder check would say.
  bool inside = !resolved.empty() && IsSkinFileAllowed(skinFolder, named.c_str());
  for (std::string const& folder : dataFolders)
    inside = inside || (!resolved.empty() && IsSkinFileAllowed(folder.c_str(), named.c_str()));
  if (!inside)
    return Refused("the file lies outside the skin's folders");
  std::error_code error;
  // weakly_canonical accepts a path whose last parts do not exist, so existence needs its own
  // test. A directory fails here too.
  if (!fs::is_regular_file(resolved, error))
    return Refused("the file does not exist");
  SSkinOpenTarget result;
  result.allowed = true;
  result.opened = resolved;
  return result;
}

std::vector<std::string> PluginDataFolders()
{
  std::vector<std::string> folders;
  // The returned array is owned here and released with delete[] on leaving the function.
  std::unique_ptr<char[]> data(Audio::Plugin::GetPluginDataFolderPath());
  if (data && data[0] != '\0')
    folders.emplace_back(data.get());
  return folders;
}

bool OpenSkinTarget(char const* target, char const* skinFolder, Core::IMessageLog* log)
{
  const SSkinOpenTarget checked = CheckSkinOpenTarget(target, skinFolder, PluginDataFolders());
  if (!checked.allowed) {
    if (log) {
      std::string message("'");
      message += target ? target : "";
      message += "' is not opened: ";
      message += checked.reason;
      log->AddMessage(Core::IMessageLog::kWarning, message.c_str(), 0);
    }
    return false;
  }
  // ShellExecuteA reports success as a value above 32 and errors as smaller ones; the returned
  // HINSTANCE is only a number to compare, not a handle to use or release.
  if (reinterpret_cast<std::intptr_t>(
          ShellExecuteA(nullptr, "open", checked.opened.c_str(), nullptr, nullptr, SW_SHOWNORMAL)) > 32)
    return true;
  if (log) {
    const std::string message = "'" + checked.opened + "' is not opened: no program to open it could be started";
    log->AddMessage(Core::IMessageLog::kWarning, message.c_str(), 0);
  }
  return false;
}

}  // namespace SkinEngine
}  // namespace Orchid
