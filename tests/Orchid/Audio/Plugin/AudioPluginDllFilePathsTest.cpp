/*
 * Checks how the location of the plugin library and its package details turn into file paths.
 * Factory files hang off a data folder beside the library, user files off the documents folder,
 * and the global settings off the configuration folder. The fixture redirects both known folders
 * into a temporary home through environment variables, which must happen before a paths object is
 * constructed. Construction also creates the user and settings folders, so the tests look at the
 * file system as well as at the strings. A path that cannot be determined is left empty.
 */
#include "Orchid/Audio/Plugin/AudioPluginDllFilePaths.h"

#include "Orchid/Audio/Plugin/AudioPluginDefaultSettings.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

using testing_support::ScopedEnvironment;
using testing_support::TempFolder;

bool IsFolder(std::string const& path) { return std::filesystem::is_directory(path); }

class DllFilePathsTest : public ::testing::Test
{
protected:
  // Home is declared before the two variables because their values are built from its path. The
  // folders named here do not exist yet, which lets the tests see which ones get created.
  DllFilePathsTest()
      : config("XDG_CONFIG_HOME", home.Path() + "/config"), documents("XDG_DOCUMENTS_DIR", home.Path() + "/docs")
  {
  }

  // No such library is ever written: the paths are derived from the text alone, with X.so giving
  // the data folder name X data.
  std::string Module() const { return home.Path() + "/lib/X.so"; }

  TempFolder home;
  ScopedEnvironment config;
  ScopedEnvironment documents;
};

TEST_F(DllFilePathsTest, FactoryFilesLieInTheDataFolderBesideTheLibrary)
{
  CAudioPluginDllFilePaths paths(Module().c_str(), true, "N", "E");
  const std::string data = home.Path() + "/lib/X data";
  EXPECT_EQ(data, paths.GetDataFolder());
  EXPECT_EQ(data + "/Model/model.model", paths.GetModelPath());
  EXPECT_EQ(data + "/Model/shared.model", paths.GetSharedModelPath());
  EXPECT_EQ(data + "/manual.pdf", paths.GetManualPath());
  EXPECT_EQ(data + "/About/about.xml", paths.GetAboutSkinPath());
  EXPECT_EQ(data + "/Presets", paths.GetFactoryPresetsPath());
  EXPECT_EQ(data + "/Skins/default.xml", paths.GetDefaultSkinPath());
  EXPECT_EQ(data + "/Legal", paths.GetLegalPath());
  EXPECT_FALSE(IsFolder(data)) << "factory folders are not created";
  // The free function returns a new array that the caller must release, and it has to agree with
  // the path the object computes.
  std::unique_ptr<char[]> folder(GetPluginDataFolderPath(Module().c_str()));
  EXPECT_EQ(data, folder.get());
}

TEST_F(DllFilePathsTest, UserFoldersOfAPackageAreCreated)
{
  // A package contributes its name and edition as two folder levels, N/E. The settings folder is
  // named after the library instead, here X.
  CAudioPluginDllFilePaths paths(Module().c_str(), true, "N", "E");
  const std::string user = home.Path() + "/docs/Morvel Audio/N/E";
  EXPECT_EQ(user, paths.GetUserPath());
  EXPECT_EQ(user + "/Presets", paths.GetUserPresetsPath());
  EXPECT_EQ(user + "/Skins", paths.GetUserSkinsPath());
  EXPECT_TRUE(IsFolder(user + "/Presets"));
  EXPECT_TRUE(IsFolder(user + "/Skins"));
  EXPECT_EQ(home.Path() + "/config/Morvel Audio/X/global.pref", paths.GetGlobalSettingsPath());
  EXPECT_TRUE(IsFolder(home.Path() + "/config/Morvel Audio/X"));
}

TEST_F(DllFilePathsTest, PackageVariants)
{
  {
    // An empty edition still adds its separator, so the user path ends in a slash. The subfolder
    // is then joined without a second one, giving N/Presets and not N//Presets.
    CAudioPluginDllFilePaths paths(Module().c_str(), true, "N", "");
    const std::string user = home.Path() + "/docs/Morvel Audio/N/";
    EXPECT_EQ(user, paths.GetUserPath());
    EXPECT_EQ(user + "Presets", paths.GetUserPresetsPath());
  }
  {
    // Without a package the name and edition may be null, and the library name X takes their place
    // in the user path.
    CAudioPluginDllFilePaths paths(Module().c_str(), false, nullptr, nullptr);
    EXPECT_EQ(home.Path() + "/docs/Morvel Audio/X", paths.GetUserPath());
  }
}

TEST_F(DllFilePathsTest, EmptyPackageNameLeavesTheUserFoldersUnset)
{
  // A package without a name gives no user folder, even though the edition is set, and the
  // documents folder is not created. The global settings do not depend on the package and keep
  // their path.
  CAudioPluginDllFilePaths paths(Module().c_str(), true, "", "E");
  EXPECT_STREQ("", paths.GetUserPath());
  EXPECT_STREQ("", paths.GetUserPresetsPath());
  EXPECT_STREQ("", paths.GetUserSkinsPath());
  EXPECT_FALSE(IsFolder(home.Path() + "/docs"));
  EXPECT_NE(std::string(""), paths.GetGlobalSettingsPath());
}

TEST_F(DllFilePathsTest, RenamedLibraryMovesDataAndSettingsButNotThePackageFolder)
{
  // Renaming X.so to Y.so changes whatever is derived from the library name, while user presets
  // and skins stay shared under N/E.
  CAudioPluginDllFilePaths paths((home.Path() + "/lib/Y.so").c_str(), true, "N", "E");
  EXPECT_EQ(home.Path() + "/lib/Y data/Legal", paths.GetLegalPath());
  EXPECT_EQ(home.Path() + "/config/Morvel Audio/Y/global.pref", paths.GetGlobalSettingsPath());
  EXPECT_EQ(home.Path() + "/docs/Morvel Audio/N/E", paths.GetUserPath());
}

TEST_F(DllFilePathsTest, UnknownModuleGivesNoPaths)
{
  // Without a module path there is no library name to build from, and without a package nothing
  // replaces it, so even the user path stays empty.
  CAudioPluginDllFilePaths paths("", false, nullptr, nullptr);
  EXPECT_STREQ("", paths.GetModelPath());
  EXPECT_STREQ("", paths.GetGlobalSettingsPath());
  EXPECT_STREQ("", paths.GetUserPath());
}

// Known folders that cannot be had (each lies below a plain file): the paths that depend on them
// stay empty, nothing is created relative to the current folder, and the global settings are
// neither read nor written there.
TEST_F(DllFilePathsTest, MissingKnownFoldersLeaveTheirPathsEmptyAndCreateNothing)
{
  // A folder cannot be created below a plain file, so this makes both known folders unobtainable
  // whatever rights the test runs with.
  home.MakeFile("blocker", "");
  ScopedEnvironment noConfig("XDG_CONFIG_HOME", home.Path() + "/blocker/config");
  ScopedEnvironment noDocuments("XDG_DOCUMENTS_DIR", home.Path() + "/blocker/docs");
  TempFolder current;
  const std::filesystem::path before = std::filesystem::current_path();
  // An empty path joined with a file name would become relative. Working from an empty folder
  // makes any such stray file or folder visible at the end.
  std::filesystem::current_path(current.Path());

  struct Case
  {
    char const* what;
    bool hasPackage;
    char const* name;
    char const* edition;
  } const cases[] = {
      {"a package", true, "N", "E"},
      {"no package", false, nullptr, nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    CAudioPluginDllFilePaths paths(Module().c_str(), c.hasPackage, c.name, c.edition);
    EXPECT_STREQ("", paths.GetGlobalSettingsPath());
    EXPECT_STREQ("", paths.GetUserPath());
    EXPECT_STREQ("", paths.GetUserPresetsPath());
    EXPECT_STREQ("", paths.GetUserSkinsPath());
    EXPECT_EQ(home.Path() + "/lib/X data/Skins/default.xml", paths.GetDefaultSkinPath())
        << "the factory files do not depend on the known folders";

    // Load must cope with the empty settings path, and Save must report failure instead of writing
    // to a relative file.
    CAudioPluginDefaultSettings settings(paths, paths.GetDataFolder());
    settings.Load();
    EXPECT_FALSE(settings.Save()) << "there is nowhere to save the global settings";
  }
  // The working directory belongs to the whole process, so it is put back before later tests run.
  // The loop uses non-fatal checks so that a failed one still reaches this line.
  std::filesystem::current_path(before);
  EXPECT_TRUE(std::filesystem::is_empty(current.Path())) << "nothing lands in the current folder";
}

TEST(ThisModuleTest, PathOfTheRunningCodeIsAbsolute)
{
  const Core::CCharString path = GetThisModulePath();
  // This check is fatal because the next one reads the first character.
  ASSERT_GT(path.GetLength(), 1);
  EXPECT_EQ('/', path.CStr()[0]);
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
