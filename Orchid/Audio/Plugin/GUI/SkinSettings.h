// The editor's skin choice as the plug-in state and preset files carry it: "version",
// "useDefault", "skinFile" (relative to the data folder when it lies inside it),
// "changedSincePresetLoaded" and the skin window's own state under "skin".
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/Serialization/DataStream.h"
#include "Orchid/Serialization/Serializable.h"

#include <string>

namespace Orchid {
namespace Audio {
namespace Plugin {

// The editor's persisted choice.
struct SSkinChoice
{
  bool useDefault = true;      // the preset uses the global skin
  Core::CCharString skinFile;  // absolute: the preset's own skin or the global one
  bool modified = false;       // the preset was changed since it was loaded
};

// What a stream held; entries it did not hold are flagged as absent.
struct SSkinSettingsRead
{
  int version = 0;
  bool hasUseDefault = false;
  bool useDefault = true;
  // The preset's own skin, absolute and normalised; only with "useDefault" false.
  bool hasSkinFile = false;
  Core::CCharString skinFile;
  // The preset's skin lies outside the data folder and the user's skins folder (or is not a
  // local path): it is not to be loaded.
  bool skinFileRefused = false;
  bool hasModified = false;
  bool modified = false;
};

class CSkinSettings
{
public:
  static constexpr int kVersion = 1;

  // The folders a preset's skin may come from; either may be empty.
  CSkinSettings(char const* dataFolder, char const* userSkinsFolder);

  // Writes the choice and then the skin window's state; the result of writing "skin".
  bool Write(Serialization::IWriteDataStream& stream, SSkinChoice const& choice,
             Serialization::ISerialize const& skinState) const;
  // Reads the entries (not "skin"); changes nothing else.
  SSkinSettingsRead Read(Serialization::IReadDataStream const& stream) const;

  // The path as it is written: relative to the data folder when it lies below it (compared
  // case-sensitively, as the file system is), else as given, normalised.
  Core::CCharString MakeStoredPath(char const* path) const;
  // A stored path made absolute: relative ones lie below the data folder.
  Core::CCharString ResolveStoredPath(char const* stored) const;
  // True for a local file below the data folder or the user's skins folder, links and ".."
  // resolved; network paths ("//server/…", "\\server\…") never are.
  bool IsAllowedPresetSkin(char const* path) const;

  char const* GetDataFolder() const { return m_dataFolder.CStr(); }
  char const* GetUserSkinsFolder() const { return m_userSkinsFolder.CStr(); }
  // Why a preset cannot keep the skin at the path, and where its skins must lie: the text the
  // editor shows when the user picks such a skin for a preset.
  std::string RefusalText(char const* path) const;

private:
  Core::CCharString m_dataFolder;
  Core::CCharString m_userSkinsFolder;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
