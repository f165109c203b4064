// The files and folders a plug-in works with, as read-only paths, and the storage base that
// concrete path providers fill once.
#pragma once

#include "Orchid/Core/CharString.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

// Every getter returns a text owned by the provider, valid while it lives; an unset path is
// the empty string (never null), which users take as "no such file or folder".
class IAudioPluginDataPath
{
public:
  virtual char const* GetModelPath() const = 0;
  virtual char const* GetSharedModelPath() const = 0;
  virtual char const* GetManualPath() const = 0;
  virtual char const* GetAboutSkinPath() const = 0;
  virtual char const* GetFactoryPresetsPath() const = 0;
  virtual char const* GetDefaultSkinPath() const = 0;
  virtual char const* GetLegalPath() const = 0;
  virtual char const* GetGlobalSettingsPath() const = 0;
  virtual char const* GetUserPath() const = 0;
  virtual char const* GetUserPresetsPath() const = 0;
  virtual char const* GetUserSkinsPath() const = 0;
  virtual ~IAudioPluginDataPath() = default;
};

// Derived providers fill the strings while they are constructed; afterwards they are only read.
class CAudioPluginFilePathsBase : public virtual IAudioPluginDataPath
{
public:
  char const* GetModelPath() const override { return modelPath.CStr(); }
  char const* GetSharedModelPath() const override { return sharedModelPath.CStr(); }
  char const* GetManualPath() const override { return manualPath.CStr(); }
  char const* GetAboutSkinPath() const override { return aboutSkinPath.CStr(); }
  char const* GetFactoryPresetsPath() const override { return factoryPresetsPath.CStr(); }
  char const* GetDefaultSkinPath() const override { return defaultSkinPath.CStr(); }
  char const* GetLegalPath() const override { return legalPath.CStr(); }
  char const* GetGlobalSettingsPath() const override { return globalSettingsPath.CStr(); }
  char const* GetUserPath() const override { return userPath.CStr(); }
  char const* GetUserPresetsPath() const override { return userPresetsPath.CStr(); }
  char const* GetUserSkinsPath() const override { return userSkinsPath.CStr(); }

  // The folder the relative paths of the global settings are taken from; "" when unknown.
  char const* GetDataFolder() const { return dataFolder.CStr(); }

protected:
  Core::CCharString modelPath;
  Core::CCharString sharedModelPath;
  Core::CCharString manualPath;
  Core::CCharString aboutSkinPath;
  Core::CCharString defaultSkinPath;
  Core::CCharString factoryPresetsPath;
  Core::CCharString legalPath;
  Core::CCharString globalSettingsPath;
  Core::CCharString userPath;
  Core::CCharString userPresetsPath;
  Core::CCharString userSkinsPath;
  Core::CCharString dataFolder;
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
