// The skin choice in states and presets: written entries, relative paths below the data folder,
// what a read reports, and which preset skins may be loaded at all.
#include "Orchid/Audio/Plugin/GUI/SkinSettings.h"

#include "Orchid/Serialization/MemDataObject.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using Orchid::Audio::Plugin::CSkinSettings;
using Orchid::Audio::Plugin::SSkinChoice;
using Orchid::Serialization::CMemDataObject;

// A skin window state of one entry.
struct CSkinState : Orchid::Serialization::ISerializable
{
  bool SerializeTo(Orchid::Serialization::IWriteDataStream& stream) const override
  {
    // Writes a fixed 2 rather than the field, which starts at 0. A fresh object that reads back 2
    // therefore got it from the stream.
    return stream.WriteInt("zoom", 2);
  }
  bool DeSerializeFrom(Orchid::Serialization::IReadDataStream const& stream) override
  {
    return stream.ReadInt("zoom", zoom);
  }
  int zoom = 0;
};

class SkinSettingsTest : public ::testing::Test
{
protected:
  SkinSettingsTest()
  {
    // The members are built before this body runs, so the settings receive their two folder paths
    // before the folders exist on disk.
    folder.MakeFolder("data");
    folder.MakeFolder("data/Skins");
    folder.MakeFile("data/Skins/default.xml", "<SKIN/>");
    folder.MakeFolder("user");
    folder.MakeFile("user/mine.xml", "<SKIN/>");
    folder.MakeFolder("elsewhere");
    folder.MakeFile("elsewhere/other.xml", "<SKIN/>");
  }
  std::string Path(std::string const& relative) const { return folder.Path() + "/" + relative; }

  // Must stay declared before the settings, whose initialiser calls Path and so needs a
  // constructed folder.
  testing_support::TempFolder folder;
  CSkinSettings settings{Path("data").c_str(), Path("user").c_str()};
};

TEST_F(SkinSettingsTest, WritesTheChoiceAndTheSkinState)
{
  // A file below the data folder is stored without that prefix, data/Skins/default.xml becoming
  // Skins/default.xml. The comparison is case-sensitive, so a path under Data keeps its full form.
  struct Case
  {
    char const* what;
    bool useDefault;
    std::string file;
    bool modified;
    char const* storedFile;  // null: no "skinFile" entry
  } const cases[] = {
      {"global skin", true, Path("data/Skins/default.xml"), false, nullptr},
      {"preset skin in the data folder", false, Path("data/Skins/default.xml"), true, "Skins/default.xml"},
      {"preset skin elsewhere stays absolute", false, Path("user/mine.xml"), false, nullptr},
      {"another letter case is another folder", false, folder.Path() + "/Data/Skins/x.xml", false, nullptr},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    CMemDataObject stream;
    SSkinChoice choice{c.useDefault, c.file.c_str(), c.modified};
    ASSERT_TRUE(settings.Write(stream, choice, CSkinState()));
    int version = 0;
    EXPECT_TRUE(stream.ReadInt("version", version));
    EXPECT_EQ(version, 1);
    // Starts as the opposite of the expected value, so a read that reports success without setting
    // it is caught.
    bool useDefault = !c.useDefault;
    EXPECT_TRUE(stream.ReadBool("useDefault", useDefault));
    EXPECT_EQ(useDefault, c.useDefault);
    bool modified = !c.modified;
    EXPECT_TRUE(stream.ReadBool("changedSincePresetLoaded", modified));
    EXPECT_EQ(modified, c.modified);
    char* stored = nullptr;
    const bool hasFile = stream.ReadString("skinFile", stored);
    // The string comes back as an array the caller must free. With no entry the pointer is null,
    // which the owner accepts.
    std::unique_ptr<char[]> owned(stored);
    EXPECT_EQ(hasFile, !c.useDefault);
    if (hasFile) {
      // A null storedFile in a row that has an entry means the path is expected exactly as it was
      // given.
      EXPECT_EQ(std::string(stored), c.storedFile ? std::string(c.storedFile) : c.file);
    }
    CSkinState skin;
    EXPECT_TRUE(stream.ReadObject("skin", skin));
    EXPECT_EQ(skin.zoom, 2);
  }
}

TEST_F(SkinSettingsTest, ReadsWhatTheStreamHolds)
{
  CMemDataObject stream;
  SSkinChoice choice{false, Path("data/Skins/default.xml").c_str(), true};
  ASSERT_TRUE(settings.Write(stream, choice, CSkinState()));
  const auto read = settings.Read(stream);
  EXPECT_EQ(read.version, 1);
  EXPECT_TRUE(read.hasUseDefault);
  EXPECT_FALSE(read.useDefault);
  ASSERT_TRUE(read.hasSkinFile);
  // The stream holds Skins/default.xml, and the read joins it to the data folder again, so callers
  // get an absolute path.
  EXPECT_STREQ(read.skinFile.CStr(), Path("data/Skins/default.xml").c_str()) << "relative below the data folder";
  EXPECT_FALSE(read.skinFileRefused);
  EXPECT_TRUE(read.hasModified);
  EXPECT_TRUE(read.modified);

  // A version-0 state carries no modified flag, and a missing "useDefault" leaves the choice.
  CMemDataObject old;
  // Written as true without a version entry, so the missing flag below shows that the read ignores
  // it for version 0, not that the stream lacked it.
  old.WriteBool("changedSincePresetLoaded", true);
  const auto fromOld = settings.Read(old);
  EXPECT_EQ(fromOld.version, 0);
  EXPECT_FALSE(fromOld.hasModified);
  EXPECT_FALSE(fromOld.hasUseDefault);
  EXPECT_FALSE(fromOld.hasSkinFile);
}

// A preset may name any path; only local files below the data folder or the user's skins folder
// are loaded.
TEST_F(SkinSettingsTest, PresetSkinsComeOnlyFromTheDataAndUserSkinsFolders)
{
  // By its text, user/link.xml lies in an allowed folder, but its target does not. A plain
  // comparison of path prefixes would let it through, so links have to be resolved first.
  folder.MakeLink(Path("elsewhere/other.xml"), "user/link.xml");
  struct Case
  {
    char const* what;
    std::string stored;
    bool allowed;
  } const cases[] = {
      {"relative, in the data folder", "Skins/default.xml", true},
      {"absolute, in the data folder", Path("data/Skins/default.xml"), true},
      {"the user's skins folder", Path("user/mine.xml"), true},
      {"a file that does not exist yet, in the data folder", "Skins/new.xml", true},
      {"another folder", Path("elsewhere/other.xml"), false},
      {"out of the data folder with ..", "../elsewhere/other.xml", false},
      {"out of the data folder with backslashes", "..\\elsewhere\\other.xml", false},
      {"a link leading out", Path("user/link.xml"), false},
      {"a network path", "//server/share/Skins/default.xml", false},
      {"a network path with backslashes", "\\\\server\\share\\default.xml", false},
      {"the data folder itself", Path("data"), false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(c.what);
    // Filled by hand rather than through Write, so that each path reaches the read exactly as the
    // table spells it.
    CMemDataObject stream;
    stream.WriteInt("version", 1);
    stream.WriteBool("useDefault", false);
    stream.WriteString("skinFile", c.stored.c_str());
    const auto read = settings.Read(stream);
    // A refused file is still reported as present; the refusal is a separate flag, so callers must
    // check both.
    ASSERT_TRUE(read.hasSkinFile);
    EXPECT_EQ(!read.skinFileRefused, c.allowed);
  }
}

TEST_F(SkinSettingsTest, WithoutFoldersNoPresetSkinIsAllowed)
{
  CSkinSettings none("", "");
  EXPECT_FALSE(none.IsAllowedPresetSkin(Path("data/Skins/default.xml").c_str()));
  // A null path is answered with a refusal, so callers need not test for it first.
  EXPECT_FALSE(none.IsAllowedPresetSkin(nullptr));
  // With no data folder to be relative to, the path is stored unchanged.
  EXPECT_STREQ(none.MakeStoredPath(Path("data/x.xml").c_str()).CStr(), Path("data/x.xml").c_str());
}

}  // namespace
