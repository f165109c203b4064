/*
 * Turns the editor's skin choice into stream entries and back, and decides which skin files a
 * preset may use. Writing shortens the skin's path against the data folder; reading makes it
 * absolute again and then tests it against both skin folders, reporting a refusal as a flag and
 * not as an error. The two folder strings set at construction are the only state, so the methods
 * can be called in any order.
 */
#include "Orchid/Audio/Plugin/GUI/SkinSettings.h"

#include "Orchid/CoreUtilities/Path.h"

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

namespace fs = std::filesystem;
namespace Path = Core::Path;

// Links and ".." resolved as far as the path exists; "" when it cannot be resolved.
std::string Resolved(char const* path)
{
  // The error code overload reports failure without throwing, and a failure becomes "", which the
  // callers treat as not allowed.
  std::error_code error;
  const fs::path resolved = fs::weakly_canonical(fs::path(path), error);
  return error ? std::string() : resolved.lexically_normal().string();
}

bool IsBelow(std::string const& path, char const* folder)
{
  // An unset folder contains nothing, so leaving one of the two folders empty does not widen what
  // is allowed.
  if (!folder || !folder[0])
    return false;
  std::string base = Resolved(folder);
  if (base.empty())
    return false;
  // The closing separator makes the prefix test end at a folder boundary: with the base
  // "/data/skins/", the path "/data/skins2/a" does not match, though it begins with "/data/skins".
  if (base.back() != '/')
    base += '/';
  // The path must be longer than the base, so the folder itself does not count as lying below it.
  return path.size() > base.size() && path.compare(0, base.size(), base) == 0;
}

}  // namespace

CSkinSettings::CSkinSettings(char const* dataFolder, char const* userSkinsFolder)
    : m_dataFolder(dataFolder ? dataFolder : ""), m_userSkinsFolder(userSkinsFolder ? userSkinsFolder : "")
{
}

Core::CCharString CSkinSettings::MakeStoredPath(char const* path) const
{
  Core::CCharString stored(path ? path : "");
  Path::MakeRelative(stored, m_dataFolder.CStr());
  return stored;
}

Core::CCharString CSkinSettings::ResolveStoredPath(char const* stored) const
{
  Core::CCharString path(stored ? stored : "");
  Path::Normalize(path);
  if (path.GetLength() > 0 && !Path::IsAbsolute(path))
    Path::MakeAbsolute(path, m_dataFolder.CStr());
  return path;
}

bool CSkinSettings::IsAllowedPresetSkin(char const* path) const
{
  if (!path || !path[0])
    return false;
  // Two leading separators of either kind name another machine.
  const bool separator0 = path[0] == '/' || path[0] == '\\';
  // Reading the second character is valid because the first is not the terminator; a one-character
  // path yields the terminator here.
  const bool separator1 = path[1] == '/' || path[1] == '\\';
  if (separator0 && separator1)
    return false;
  Core::CCharString normalized(path);
  Path::Normalize(normalized);
  if (!Path::IsAbsolute(normalized))
    return false;
  // Both this path and the folders in IsBelow go through Resolved, so they are compared in the
  // same form, and a link inside a skin folder that leads out of it is refused.
  const std::string resolved = Resolved(normalized.CStr());
  if (resolved.empty())
    return false;
  return IsBelow(resolved, m_dataFolder.CStr()) || IsBelow(resolved, m_userSkinsFolder.CStr());
}

std::string CSkinSettings::RefusalText(char const* path) const
{
  std::string text = std::string("The skin \"") + (path ? path : "") +
                     "\" lies outside the skin folders, so a preset could not bring it back.\n\n"
                     "A preset's skin must lie in the skins folder";
  if (m_userSkinsFolder.GetLength() > 0)
    text += std::string("\n") + m_userSkinsFolder.CStr() + "\nor";
  text += std::string(" in the plug-in's data folder\n") + m_dataFolder.CStr() +
          "\n\nCopy the skin's folder there and choose the skin again.";
  return text;
}

bool CSkinSettings::Write(Serialization::IWriteDataStream& stream, SSkinChoice const& choice,
                          Serialization::ISerialize const& skinState) const
{
  stream.WriteInt("version", kVersion);
  stream.WriteBool("useDefault", choice.useDefault);
  // The path is left out for the global skin, and Read looks for it only when "useDefault" is
  // present and false.
  if (!choice.useDefault) {
    const Core::CCharString stored = MakeStoredPath(choice.skinFile.CStr());
    stream.WriteString("skinFile", stored.CStr());
  }
  stream.WriteBool("changedSincePresetLoaded", choice.modified);
  return stream.WriteObject("skin", skinState);
}

SSkinSettingsRead CSkinSettings::Read(Serialization::IReadDataStream const& stream) const
{
  SSkinSettingsRead read;
  int version = 0;
  // Without a "version" entry the version stays 0, and "changedSincePresetLoaded" is then not
  // looked for below.
  if (stream.ReadInt("version", version))
    read.version = version;
  bool useDefault = true;
  if (stream.ReadBool("useDefault", useDefault)) {
    read.hasUseDefault = true;
    read.useDefault = useDefault;
  }
  char* text = nullptr;
  if (read.hasUseDefault && !read.useDefault && stream.ReadString("skinFile", text)) {
    // The stream hands over an array that must be freed here; the stored path is a separate string
    // and outlives it.
    std::unique_ptr<char[]> owned(text);
    read.hasSkinFile = true;
    read.skinFile = ResolveStoredPath(text);
    // Judged on the text as stored, so that a network path cannot pass as a relative one.
    read.skinFileRefused =
        !IsAllowedPresetSkin(Path::IsAbsolute(text) || text[0] == '\\' ? text : read.skinFile.CStr());
  }
  if (read.version >= 1) {
    bool modified = false;
    if (stream.ReadBool("changedSincePresetLoaded", modified)) {
      read.hasModified = true;
      read.modified = modified;
    }
  }
  return read;
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
