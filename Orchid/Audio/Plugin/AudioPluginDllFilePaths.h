// The paths of a plug-in library: its data folder beside the library, named after the library
// file, the global settings in the user's application-data folder, and the user's presets and
// skins in the documents folder, below the maker's folder.
#pragma once

#include "Orchid/Audio/Plugin/AudioPluginDataPath.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

class IPackageInfo;

inline constexpr char kMakerFolderName[] = "Morvel Audio";

// Every path is computed once, at construction; the user folders are created on the way.
class CAudioPluginDllFilePaths : public CAudioPluginFilePathsBase, public virtual IAudioPluginDataPath
{
public:
  // The library holding this code; a package gives the user folder its name and edition.
  explicit CAudioPluginDllFilePaths(IPackageInfo const* package);
  // The same for the library at modulePath and a package given by its texts (no package when
  // hasPackage is false).
  CAudioPluginDllFilePaths(char const* modulePath, bool hasPackage, char const* packageName, char const* edition);

private:
  void Compute(char const* modulePath, bool hasPackage, char const* packageName, char const* edition);
};

// The path of the library (or program) that holds this code; "" when it cannot be found.
Core::CCharString GetThisModulePath();

// The folder beside the library named after its file without extension, then " data"; as a
// new array the caller frees with delete[].
char* GetPluginDataFolderPath();
char* GetPluginDataFolderPath(char const* modulePath);

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
