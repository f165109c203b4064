/*
 * Runs the plugin internals against preset files written to a scratch folder and checks the lists,
 * the folder tree, the current program and the input values that result. A test first writes files
 * under "factory" and "user", then calls Create(), which scans them; the later calls go through
 * the internals it made. Files changed after that show which operations read the disk again. One
 * program index runs over the factory presets and then the user presets, and stands at -1 until a
 * program is chosen.
 */
#include "InternalsFixture.h"

#include "Orchid/CoreUtilities/MemMessageLog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

// The gain lands in p1, so tests read it back from input 1, while p0 and p2 stay fixed at 0 and
// 1000. The name is pasted in unescaped and must hold no XML special characters.
std::string PresetXml(char const* name, double gain)
{
  return std::string("<Preset version=\"3\" progName=\"") + name + "\"><inputParams count=\"3\" p0=\"0\" p1=\"" +
         std::to_string(gain) + "\" p2=\"1000\"/></Preset>";
}

// Keeps the list's own order, so comparing the result checks the scan order as well as the
// content.
std::vector<std::string> Names(IPresets& presets)
{
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < presets.GetCount(); ++i)
    names.push_back(presets.GetAt(i)->GetName());
  return names;
}

class PresetsTest : public ::testing::Test, public plugin_test::InternalsFixture
{};

// The tree's items are indexes into the flat list: "b" from the sub-folder is scanned first and
// gets 0, so the root's only item is 1, which is "a".
TEST_F(PresetsTest, ScanTakesSubFoldersFirstExactExtensionAndNoLinks)
{
  folder.MakeFile("user/a.preset", PresetXml("a", 1));
  folder.MakeFolder("user/Sub");
  folder.MakeFile("user/Sub/b.preset", PresetXml("b", 2));
  folder.MakeFile("user/c.PRESET", PresetXml("c", 3));
  folder.MakeFile("user/d.preset.bak", PresetXml("d", 3));
  // This link leads from Sub back to its parent, so following it would never end; the alias below
  // would list "b" a second time.
  folder.MakeLink("..", "user/Sub/loop");
  folder.MakeLink("Sub", "user/alias");
  Create();

  EXPECT_EQ((std::vector<std::string>{"b", "a"}), Names(internals->GetUserPresets()));
  auto& tree = internals->GetUserPresetsFolder();
  EXPECT_STREQ("User Presets", tree.GetName());
  ASSERT_EQ(1, tree.GetItems()->GetCount());
  EXPECT_EQ(1, *tree.GetItems()->GetAt(0));
  ASSERT_EQ(1, tree.GetSubFolders()->GetCount());
  auto& sub = *tree.GetSubFolders()->GetAt(0);
  EXPECT_STREQ("Sub", sub.GetName());
  ASSERT_EQ(1, sub.GetItems()->GetCount());
  EXPECT_EQ(0, *sub.GetItems()->GetAt(0));
  EXPECT_EQ(0, sub.GetSubFolders()->GetCount()) << "the link loop is not followed";
}

TEST_F(PresetsTest, SortedOrderWithinAFolder)
{
  for (char const* name : {"zeta", "alpha", "Mid"})
    folder.MakeFile(std::string("factory/") + name + ".preset", PresetXml(name, 0));
  Create();
  // The order is case-sensitive: upper-case "M" sorts before lower-case "a".
  EXPECT_EQ((std::vector<std::string>{"Mid", "alpha", "zeta"}), Names(internals->GetFactoryPresets()));
  EXPECT_STREQ("Factory Presets", internals->GetFactoryPresetsFolder().GetName());
}

class ProgramsTest : public PresetsTest
{
protected:
  // Leaves five programs: F0 to F2 at indexes 0 to 2 with gains 0 to 2, then U0 and U1 at 3 and 4
  // with gains 10 and 11. File names are lower case and stored program names upper case, so a test
  // can tell which of the two it was given.
  void SetUp() override
  {
    for (int i = 0; i < 3; ++i)
      folder.MakeFile("factory/f" + std::to_string(i) + ".preset", PresetXml(("F" + std::to_string(i)).c_str(), i));
    for (int i = 0; i < 2; ++i)
      folder.MakeFile("user/u" + std::to_string(i) + ".preset", PresetXml(("U" + std::to_string(i)).c_str(), 10 + i));
    Create();
  }
};

TEST_F(ProgramsTest, NextAndPreviousWrapOverFactoryAndUserPresets)
{
  ASSERT_EQ(3, internals->GetFactoryPresets().GetCount());
  ASSERT_EQ(2, internals->GetUserPresets().GetCount());
  internals->NextProgram();
  EXPECT_EQ(0, internals->GetProgramIndex()) << "from -1 to the first program";
  EXPECT_EQ("F0", ProgramName());
  // Stepping back from 0 wraps to the last user preset, 3 + 2 - 1 = 4, whose gain is 11.
  internals->PreviousProgram();
  EXPECT_EQ(4, internals->GetProgramIndex());
  EXPECT_EQ("U1", ProgramName());
  EXPECT_EQ(11.0, (*inputs)[1].GetValue());
  internals->NextProgram();
  EXPECT_EQ(0, internals->GetProgramIndex());
}

TEST_F(ProgramsTest, ListedPresetNamesComeFromTheirFiles)
{
  auto& user = internals->GetUserPresets();
  EXPECT_STREQ("u0", user.GetAt(0)->GetName());
  plugin_test::ScopedCounter events(internals->GetProgramEvents());
  ASSERT_TRUE(user.GetAt(1)->Load());
  // User preset 1 comes after the three factory presets, hence 3 + 1 = 4.
  EXPECT_EQ(4, internals->GetProgramIndex());
  EXPECT_EQ("U1", ProgramName()) << "the state's own program name";
  EXPECT_GE(events.Count(), 1);
}

TEST_F(PresetsTest, HiddenFoldersAndFilesAreNotListed)
{
  folder.MakeFolder("user/.hidden");
  folder.MakeFile("user/.hidden/secret.preset", PresetXml("secret", 1));
  folder.MakeFile("user/.dot.preset", PresetXml("dot", 1));
  folder.MakeFile("user/shown.preset", PresetXml("shown", 1));
  Create();
  EXPECT_EQ((std::vector<std::string>{"shown"}), Names(internals->GetUserPresets()));
  EXPECT_EQ(0, internals->GetUserPresetsFolder().GetSubFolders()->GetCount()) << "no folder \".hidden\"";
}

TEST_F(ProgramsTest, APresetThatFailsToLoadIsNotMadeCurrent)
{
  ASSERT_TRUE(internals->GetFactoryPresets().GetAt(0)->Load());
  // Overwritten after the scan, so the preset is still listed at index 1 and the damage shows only
  // when Load reads the file.
  folder.MakeFile("factory/f1.preset", "not xml at all");
  EXPECT_FALSE(internals->GetFactoryPresets().GetAt(1)->Load());
  EXPECT_EQ(0, internals->GetProgramIndex());
  EXPECT_EQ("F0", ProgramName());
  internals->NextProgram();
  EXPECT_EQ(2, internals->GetProgramIndex()) << "stepping skips the broken preset";
}

TEST_F(PresetsTest, WithoutPresetsStepsOnlyMoveTheIndex)
{
  Create();
  internals->NextProgram();
  EXPECT_EQ(0, internals->GetProgramIndex());
  // With an empty list there is nothing to wrap to, so the index stays at 0.
  internals->PreviousProgram();
  EXPECT_EQ(0, internals->GetProgramIndex());
  EXPECT_EQ("Default Settings", ProgramName());
}

TEST_F(PresetsTest, DefaultPresetUserTopLevelWinsOverFactory)
{
  folder.MakeFile("factory/Default.preset", PresetXml("Default", -3));
  folder.MakeFolder("user/Deep");
  folder.MakeFile("user/Deep/Default.preset", PresetXml("Default", -9));
  Create();
  ASSERT_NE(nullptr, internals->GetDefaultPreset());
  EXPECT_EQ(internals->GetFactoryPresets().GetAt(0), internals->GetDefaultPreset())
      << "a sub-folder's Default does not count";

  // Three Default files now exist with gains -3, -9 and -5, so the value loaded tells which one
  // was picked.
  folder.MakeFile("user/Default.preset", PresetXml("Default", -5));
  internals->RescanUserPresets();
  EXPECT_TRUE(internals->LoadDefaultProgram());
  EXPECT_EQ(-5.0, (*inputs)[1].GetValue());
}

TEST_F(PresetsTest, SaveAsDefaultThenReset)
{
  folder.MakeFile("factory/Default.preset", PresetXml("Default", -3));
  Create();
  (*inputs)[1].SetValue(7.0);
  ASSERT_TRUE(internals->SaveAsDefaultPreset());
  EXPECT_EQ("Default", ProgramName());
  EXPECT_TRUE(std::filesystem::exists(Path("user/Default.preset")));
  // The new file is already in the user list without an explicit rescan, and it takes precedence
  // over the factory one.
  EXPECT_EQ(internals->GetUserPresets().GetAt(0), internals->GetDefaultPreset());

  internals->ResetDefaultPreset();
  EXPECT_FALSE(std::filesystem::exists(Path("user/Default.preset")));
  EXPECT_EQ(internals->GetFactoryPresets().GetAt(0), internals->GetDefaultPreset());
  internals->ResetDefaultPreset();  // a missing file is no error
}

TEST_F(PresetsTest, WithoutDefaultPresetTheInputsGoToTheirDefaults)
{
  Create();
  (*inputs)[0].SetValue(1.0);
  (*inputs)[2].SetValue(50.0);
  internals->GetInputStrings().GetAt(0)->SetValue("changed");
  EXPECT_TRUE(internals->LoadDefaultProgram());
  EXPECT_EQ(0.0, (*inputs)[0].GetValue());
  EXPECT_EQ(1000.0, (*inputs)[2].GetValue());
  // CreateValue hands over an array that the caller must free, hence the array form of unique_ptr.
  std::unique_ptr<char[]> text(internals->GetInputStrings().GetAt(0)->CreateValue());
  EXPECT_STREQ("none", text.get());
  EXPECT_EQ("Default Settings", ProgramName()) << "the reset leaves the program";
}

TEST_F(PresetsTest, SaveThenLoadAndForeignRoot)
{
  Create();
  (*inputs)[1].SetValue(-2.0);
  ASSERT_TRUE(internals->SavePresetFile(Path("user/Warm.preset").c_str()));
  EXPECT_EQ(1, internals->GetUserPresets().GetCount()) << "saving rescans";
  (*inputs)[1].SetValue(0.0);
  // The gain was set to 0 after saving, so the -2 can only come from the file.
  ASSERT_TRUE(internals->LoadPresetFile(Path("user/Warm.preset").c_str()));
  EXPECT_EQ(-2.0, (*inputs)[1].GetValue());
  EXPECT_EQ("Warm", ProgramName());

  // The root element's name is not checked, and a file without inputParams still loads and sets
  // the program name.
  folder.MakeFile("other.xml", "<Something version=\"3\" progName=\"Foreign\"/>");
  EXPECT_TRUE(internals->LoadPresetFile(Path("other.xml").c_str()));
  EXPECT_EQ("Foreign", ProgramName());
  EXPECT_FALSE(internals->LoadPresetFile(Path("missing.preset").c_str()));
  EXPECT_FALSE(internals->SavePresetFile(Path("no/such/folder/x.preset").c_str()));
  EXPECT_EQ("Foreign", ProgramName()) << "a failed save keeps the name";
}

// Preset files are read like states: values into range, another parameter list refused.
TEST_F(ProgramsTest, PresetValuesAreCheckedAndPresetsOfAnotherListRefused)
{
  CoreUtilities::CMemMessageLog log;
  internals->SetMessageLog(&log);
  internals->SetRefuseOtherParamLists(true);
  ASSERT_TRUE(internals->GetFactoryPresets().GetAt(1)->Load());
  ASSERT_EQ(1.0, (*inputs)[1].GetValue());
  // The gain of 90 is cut to the upper limit of 12. The "nan" leaves input 2 at 1000, which is
  // both its default and the value F1 gave it. These two bad values match the two warnings
  // expected below.
  folder.MakeFile("factory/f0.preset",
                  "<Preset version=\"3\" progName=\"F0\"><inputParams count=\"3\" p1=\"90\" p2=\"nan\"/></Preset>");
  folder.MakeFile("factory/f2.preset", "<Preset version=\"3\" progName=\"F2\"><inputParams count=\"7\" p0=\"0\" "
                                       "p1=\"5\" p2=\"20\"/></Preset>");
  EXPECT_FALSE(internals->GetFactoryPresets().GetAt(2)->Load()) << "written for seven parameters";
  // A refused preset changes nothing: index, name and gain are still those of F1, not the 5 in the
  // file.
  EXPECT_EQ(1, internals->GetProgramIndex());
  EXPECT_EQ("F1", ProgramName());
  EXPECT_EQ(1.0, (*inputs)[1].GetValue());
  EXPECT_EQ(1, log.CountMessages(Core::IMessageLog::kError));
  EXPECT_FALSE(internals->LoadPresetFile(Path("factory/f2.preset").c_str()));

  ASSERT_TRUE(internals->GetFactoryPresets().GetAt(0)->Load());
  EXPECT_EQ(12.0, (*inputs)[1].GetValue());
  EXPECT_EQ(1000.0, (*inputs)[2].GetValue());
  EXPECT_EQ(2, log.CountMessages(Core::IMessageLog::kWarning));
  // The log is local to this test and is destroyed before the fixture's internals, so they must
  // not keep the pointer.
  internals->SetMessageLog(nullptr);
}

class LegacyPresetsTest : public PresetsTest
{
protected:
  // Supplies the legacy presets before the internals are made. The first arguments 0, 1 and 7 have
  // a gap, yet the list stays dense, with "Other" at index 2.
  void BeforeCreate(plugin_test::CObjectsTestFilter& dsp) override
  {
    dsp.legacy.Add(0, "Values", {100.0, 2.0, -3.0});
    dsp.legacy.Add(1, "Random", {0.0, 1.0});
    dsp.legacy.Add(7, "Other", {});
  }
};

TEST_F(LegacyPresetsTest, LegacyPresetsReplaceTheFactoryFolder)
{
  folder.MakeFile("factory/f.preset", PresetXml("F", 0));
  Create();
  EXPECT_EQ((std::vector<std::string>{"Values", "Random", "Other"}), Names(internals->GetFactoryPresets()));
  EXPECT_EQ(3, internals->GetFactoryPresetsFolder().GetItems()->GetCount());
}

TEST_F(LegacyPresetsTest, ValuesAndRandomPresets)
{
  Create();
  (*inputs)[0].SetValue(1.0);
  ASSERT_TRUE(internals->GetFactoryPresets().GetAt(0)->Load());
  EXPECT_EQ(0.0, (*inputs)[0].GetValue()) << "loading switches bypass off";
  // Legacy values skip the bypass input: 100 goes to input 1 and is cut to 12, and 2 goes to input
  // 2 and is raised to its minimum of 20.
  EXPECT_EQ(12.0, (*inputs)[1].GetValue()) << "100 limited by the capture to the range";
  EXPECT_EQ(20.0, (*inputs)[2].GetValue());
  EXPECT_EQ("Values", ProgramName());
  EXPECT_EQ(0, internals->GetProgramIndex());

  (*inputs)[1].SetValue(3.0);
  ASSERT_TRUE(internals->GetFactoryPresets().GetAt(1)->Load());
  EXPECT_EQ(3.0, (*inputs)[1].GetValue()) << "value 0 keeps the parameter";
  // In the "Random" preset the second value, 1, makes input 2 a random draw, so only its range can
  // be checked.
  const double drawn = (*inputs)[2].GetValue();
  EXPECT_GE(drawn, 20.0);
  EXPECT_LE(drawn, 20000.0);
  EXPECT_EQ("Random", ProgramName());

  ASSERT_TRUE(internals->GetFactoryPresets().GetAt(2)->Load());
  EXPECT_EQ("Other", ProgramName());
}

// Needs no fixture: a preset attached to nothing must return an empty string, not null, since
// EXPECT_STREQ tells the two apart.
TEST(LegacyPresetTest, DetachedPresetHasNoName)
{
  CAudioPluginLegacyPreset preset;
  EXPECT_STREQ("", preset.GetName());
  EXPECT_FALSE(preset.Load());
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
