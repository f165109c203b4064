/*
 * Derives the folders and files a plug-in library works with from the path of the module that
 * holds this code. Compute does the work for both constructors: it takes the library's file name
 * without extension, places the data folder beside the library, and puts the user's folders below
 * the maker's folder in the documents. An empty string stands for a missing base throughout, so a
 * failed lookup leaves the paths that hang on it empty instead of stopping construction.
 */
#include "Orchid/Audio/Plugin/AudioPluginDllFilePaths.h"

#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/CoreUtilities/Path.h"
#include "win32/Files.h"
#include "win32/Shell.h"

#include <memory>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

using Core::CCharString;
namespace Path = Core::Path;

CCharString TakeText(char* text)
{
  // Frees the array with delete[] on return, after the result has been built from it.
  std::unique_ptr<char[]> owned(text);
  return CCharString(text);
}

// The known folder, or "" when the platform cannot give one: nothing is then created and the
// paths below it stay empty, rather than landing relative to the current folder.
CCharString KnownFolder(int folder)
{
  char buffer[MAX_PATH] = {};
  // Success is 0, so S_FALSE counts as no folder too.
  if (SHGetFolderPathA(nullptr, folder | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, buffer) != 0)
    return CCharString();
  return CCharString(buffer);
}

void CreateFolder(CCharString const& path)
{
  // SHCreateDirectoryExA also makes missing parent folders. Its result is not looked at, so a
  // folder that exists already serves as well as a new one.
  if (path.GetLength() > 0)
    SHCreateDirectoryExA(nullptr, path.CStr(), nullptr);
}

// base / maker / name, each folder created; "" without a base.
CCharString CreateMakerSubfolder(CCharString const& base, char const* name)
{
  if (base.GetLength() == 0)
    return CCharString();
  CCharString path(base);
  Path::Append(path, kMakerFolderName);
  CreateFolder(path);
  Path::Append(path, name);
  CreateFolder(path);
  return path;
}

CCharString Joined(CCharString const& base, char const* name)
{
  CCharString path(base);
  Path::Append(path, name);
  return path;
}

}  // namespace

Core::CCharString GetThisModulePath()
{
  HMODULE module = nullptr;
  // The address of a static lies inside the image of its own library, so the lookup finds this
  // module and not the host program that loaded it.
  static const char anchor = 0;
  if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                          &anchor, &module))
    return CCharString();
  char buffer[MAX_PATH] = {};
  const DWORD n = GetModuleFileNameA(module, buffer, MAX_PATH);
  // A path that does not fit returns the buffer size, so a cut-off path counts as not found.
  if (n == 0 || n >= MAX_PATH)
    return CCharString();
  return CCharString(buffer);
}

char* GetPluginDataFolderPath(char const* modulePath)
{
  if (modulePath == nullptr || modulePath[0] == '\0')
    return CCharString().Duplicate();
  CCharString path = TakeText(Path::GetFolder(modulePath));
  path.AppendString(TakeText(Path::GetFileTitle(modulePath)).CStr());
  path.AppendString(" data");
  return path.Duplicate();
}

char* GetPluginDataFolderPath() { return GetPluginDataFolderPath(GetThisModulePath().CStr()); }

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths(char const* modulePath, bool hasPackage, char const* packageName,
                                                   char const* edition)
{
  Compute(modulePath, hasPackage, packageName, edition);
}

CAudioPluginDllFilePaths::CAudioPluginDllFilePaths(IPackageInfo const* package)
{
  if (package != nullptr) {
    Compute(GetThisModulePath().CStr(), true, package->GetPackageName(), package->GetEdition());
    return;
  }
  Compute(GetThisModulePath().CStr(), false, nullptr, nullptr);
}

void CAudioPluginDllFilePaths::Compute(char const* modulePath, bool hasPackage, char const* packageName,
                                       char const* edition)
{
  const bool haveModule = modulePath != nullptr && modulePath[0] != '\0';
  const CCharString title = haveModule ? TakeText(Path::GetFileTitle(modulePath)) : CCharString();

  // 1. Data folder beside the library, application-data folder of the plug-in.
  dataFolder = TakeText(GetPluginDataFolderPath(modulePath));
  // Named after the library even when a package is given; only the user folder follows the
  // package.
  const CCharString appData =
      haveModule ? CreateMakerSubfolder(KnownFolder(CSIDL_APPDATA), title.CStr()) : CCharString();

  // 2. Factory files; none is created or tested here.
  if (dataFolder.GetLength() > 0) {
    const CCharString model = Joined(dataFolder, "Model");
    modelPath = Joined(model, "model.model");
    sharedModelPath = Joined(model, "shared.model");
    manualPath = Joined(dataFolder, "manual.pdf");
    aboutSkinPath = Joined(Joined(dataFolder, "About"), "about.xml");
    legalPath = Joined(dataFolder, "Legal");
    defaultSkinPath = Joined(Joined(dataFolder, "Skins"), "default.xml");
    factoryPresetsPath = Joined(dataFolder, "Presets");
  }

  // 3. The user folder: the package's name and edition, or the library's name.
  CCharString user;
  if (!hasPackage) {
    if (haveModule)
      user = CreateMakerSubfolder(KnownFolder(CSIDL_PERSONAL), title.CStr());
  } else if (packageName != nullptr && packageName[0] != '\0') {
    user = CreateMakerSubfolder(KnownFolder(CSIDL_PERSONAL), packageName);
    if (user.GetLength() > 0) {
      // The edition becomes a folder of its own: name Echo and edition Pro end in Echo\Pro, which
      // the CreateFolder call on userPath makes.
      Path::EnsureTrailingSeparator(user);
      if (edition != nullptr)
        user.AppendString(edition);
    }
  }

  // 4. The user's own folders.
  if (user.GetLength() > 0) {
    userPath = user;
    CreateFolder(userPath);
    userSkinsPath = Joined(user, "Skins");
    CreateFolder(userSkinsPath);
    userPresetsPath = Joined(user, "Presets");
    CreateFolder(userPresetsPath);
  }

  // 5. The global settings file; not created here.
  if (appData.GetLength() > 0)
    globalSettingsPath = Joined(appData, "global.pref");
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
