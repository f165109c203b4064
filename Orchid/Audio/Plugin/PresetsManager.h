// Programs: factory presets first, then user presets, each list with a folder tree whose
// sub-folders become sub-menus; preset files hold the plug-in state as XML with root "Preset".
#pragma once

#include "Orchid/Containers/Folder.h"
#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/CoreUtilities/DynamicCollection.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace Plugin {

class CAudioPluginInternalsBase;

class IPreset
{
public:
  // Owned by the preset.
  virtual char const* GetName() const = 0;
  // Makes the preset the current program and loads it into the plug-in.
  virtual bool Load() = 0;
  virtual ~IPreset() = default;
};

using IPresets = Containers::IVector<IPreset>;
using CPresetsFolder = Containers::Folder<int, int>;

class IPresetsManager
{
public:
  virtual IPresets& GetFactoryPresets() = 0;
  virtual Containers::IFolder<int>& GetFactoryPresetsFolder() = 0;
  virtual IPresets& GetUserPresets() = 0;
  virtual Containers::IFolder<int>& GetUserPresetsFolder() = 0;
  virtual void RescanUserPresets() = 0;
  // A new copy the caller frees with delete[].
  virtual char* GetProgramName() = 0;
  virtual void PreviousProgram() = 0;
  virtual void NextProgram() = 0;
  // Notified when the current program or its name changed.
  virtual Core::IEventProvider* GetProgramEvents() = 0;
  // The current program: factory presets from 0, then the user presets; -1 before the first.
  virtual std::int32_t GetProgramIndex() const = 0;
  virtual bool SavePresetFile(char const* path) = 0;
  // Reads the file into the plug-in; the program takes the name the file holds.
  virtual bool LoadPresetFile(char const* path) = 0;
  virtual bool SaveAsDefaultPreset() = 0;
  virtual bool LoadDefaultProgram() = 0;
  virtual void ResetDefaultPreset() = 0;
  virtual ~IPresetsManager() = default;
};

// One ".preset" file of a list.
class CXMLPresetFile : public virtual IPreset
{
public:
  CXMLPresetFile() = default;
  CXMLPresetFile(CAudioPluginInternalsBase* owner, char const* path, std::int32_t programIndex);
  CXMLPresetFile(CXMLPresetFile const& other) = default;
  CXMLPresetFile& operator=(CXMLPresetFile const& other) = default;

  char const* GetName() const override { return m_name.CStr(); }
  bool Load() override;

  char const* GetPath() const { return m_path.CStr(); }
  std::int32_t GetProgramIndex() const { return m_programIndex; }

private:
  Core::CCharString m_path;
  Core::CCharString m_name;
  std::int32_t m_programIndex = -1;
  CAudioPluginInternalsBase* m_owner = nullptr;
};

using CXMLPresetFiles = CoreUtilities::TDynamicCollection<CXMLPresetFile, IPreset, IPresets>;

// The file name without folder and last extension.
Core::CCharString PresetNameFromPath(char const* path);

// Adds the presets below the folder to the list and the tree: sub-folders first (each scanned
// at once, so its presets come before those of its parent), then the ".preset" files (exact,
// case-sensitive extension), both in sorted name order. Hidden entries (a leading '.') are left
// out. Links are never followed; the depth and the number of presets are bounded so a crafted
// tree cannot exhaust the host.
void ScanPresetFolder(char const* folderPath, CPresetsFolder& folder, CXMLPresetFiles& presets,
                      CAudioPluginInternalsBase* owner, std::int32_t firstProgram);

inline constexpr int kMaxPresetFolderDepth = 16;
inline constexpr int kMaxPresetCount = 16384;

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
