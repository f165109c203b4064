/*
 * Tests the global default settings of a plugin: the controller assignments of inputs and outputs,
 * the output refresh rate and the skin file, along with their storage as XML. The fixture places
 * the paths in a temporary folder, and SetParamsInfo creates one controller setting per parameter
 * before lists are read, changed or loaded. Callers exchange whole lists by copy, so an edit takes
 * effect only once the list is handed back. Saving and loading go through the settings path, and a
 * load first falls back to the defaults for whatever the file does not supply validly. The last
 * test covers the configuration object that owns such settings.
 */
#include "Orchid/Audio/Plugin/AudioPluginConfig.h"
#include "Orchid/Audio/Plugin/AudioPluginDefaultSettings.h"

#include "PluginTestSupport.h"
#include "platform/TempFolder.h"

#include "Orchid/Serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using plugin_test::ScopedCounter;
using testing_support::TempFolder;

// Fills in just the paths the settings need, without looking up known folders or creating any. The
// settings file is passed separately so that a test can choose an unwritable or empty path.
class TestPaths : public CAudioPluginFilePathsBase
{
public:
  TestPaths(std::string const& folder, std::string const& settingsFile)
  {
    dataFolder = (folder + "/X data").c_str();
    defaultSkinPath = (folder + "/X data/Skins/default.xml").c_str();
    globalSettingsPath = settingsFile.c_str();
  }
};

class Infos : public IConstParamInfos
{
public:
  explicit Infos(int n)
  {
    // Each parameter gets its own range, -1 to 10 for the first and -2 to 11 for the second, so a
    // setting built from the wrong parameter shows up in its limits.
    for (int i = 0; i < n; ++i)
      infos.emplace_back(DataModel::Objects::Real, "p", "", "", -1.0 - i, 10.0 + i, 0.0);
  }
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(infos.size()); }
  // There is no bounds check: the index must lie between 0 and GetCount() - 1.
  IConstParamInfo const* GetAt(std::int32_t i) const override { return &infos[static_cast<std::size_t>(i)]; }
  std::vector<CParamInfo> infos;
};

// Each test gets a new folder and new settings, so a file written by one test cannot reach
// another. Setup has to run before the list helpers return anything specific to the parameters.
class DefaultSettingsTest : public ::testing::Test
{
protected:
  DefaultSettingsTest() : paths(folder.Path(), folder.Path() + "/global.pref"), settings(paths, paths.GetDataFolder())
  {
  }

  void Setup(int inputs, int outputs) { settings.SetParamsInfo(Infos(inputs), Infos(outputs)); }

  // The returned list is a snapshot. Changing it leaves the settings alone until it is passed to
  // SetInputCCSettings.
  CInputMIDICCSettings Inputs(int n)
  {
    CInputMIDICCSettings list(n);
    settings.GetInputCCSettings(list);
    return list;
  }
  COutputMIDICCSettings Outputs(int n)
  {
    COutputMIDICCSettings list(n);
    settings.GetOutputCCSettings(list);
    return list;
  }

  std::string SkinFile()
  {
    char* text = nullptr;
    settings.GetSkinFile(&text);
    // The caller owns the returned array. The string result is built before this owner releases
    // the array at the end of the function.
    std::unique_ptr<char[]> owned(text);
    return text;
  }

  // The order of these members matters: the paths are built from the folder, and the settings from
  // the paths.
  TempFolder folder;
  TestPaths paths;
  CAudioPluginDefaultSettings settings;
};

TEST_F(DefaultSettingsTest, DefaultAssignmentForFewParameters)
{
  // With few parameters the inputs use channel 0 and controller i, with automation on and MIDI
  // off. Outputs start on channel 1 at controller i + 1, with both switched off.
  Setup(3, 2);
  auto inputs = Inputs(3);
  for (int i = 0; i < 3; ++i) {
    IMIDICCSetting& s = *inputs.GetAt(i);
    EXPECT_EQ(0, s.GetChannel());
    EXPECT_EQ(i, s.GetNumber());
    EXPECT_TRUE(s.IsAutomationEnabled());
    EXPECT_FALSE(s.IsMIDIEnabled());
    EXPECT_EQ(-1.0 - i, s.GetMin());
    EXPECT_EQ(10.0 + i, s.GetMax());
  }
  auto outputs = Outputs(2);
  for (int i = 0; i < 2; ++i) {
    IMIDICCSetting& s = *outputs.GetAt(i);
    EXPECT_EQ(1, s.GetChannel());
    EXPECT_EQ(i + 1, s.GetNumber());
    EXPECT_FALSE(s.IsAutomationEnabled());
    EXPECT_FALSE(s.IsMIDIEnabled());
    EXPECT_EQ(10.0 + i, s.GetMax());
  }
}

TEST_F(DefaultSettingsTest, ManyParametersRunThroughTheChannels)
{
  // Too many inputs for one channel are spread from channel 1 upward, 128 to a channel: input 199
  // is 128 + 71, hence channel 2, controller 71.
  Setup(200, 130);
  auto inputs = Inputs(200);
  EXPECT_EQ(1, inputs.GetAt(0)->GetChannel());
  EXPECT_EQ(0, inputs.GetAt(0)->GetNumber());
  EXPECT_EQ(1, inputs.GetAt(127)->GetChannel());
  EXPECT_EQ(127, inputs.GetAt(127)->GetNumber());
  EXPECT_EQ(2, inputs.GetAt(128)->GetChannel());
  EXPECT_EQ(0, inputs.GetAt(128)->GetNumber());
  EXPECT_EQ(2, inputs.GetAt(199)->GetChannel());
  EXPECT_EQ(71, inputs.GetAt(199)->GetNumber());

  auto outputs = Outputs(130);
  // Outputs begin at controller 1 instead of 0, so channel 1 holds only 127 of them. Output 127 is
  // the first on channel 2 and gets controller 0.
  EXPECT_EQ(1, outputs.GetAt(0)->GetNumber());
  EXPECT_EQ(1, outputs.GetAt(126)->GetChannel());
  EXPECT_EQ(127, outputs.GetAt(126)->GetNumber());
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(2, outputs.GetAt(127 + i)->GetChannel());
    EXPECT_EQ(i, outputs.GetAt(127 + i)->GetNumber());
  }
}

TEST_F(DefaultSettingsTest, ShorterListsChangeOnlyTheirEntries)
{
  Setup(3, 0);
  // A list of one entry replaces setting 0 only. Setting 1 keeps its default controller, and the
  // whole call raises a single event.
  CInputMIDICCSettings shorter(1);
  shorter.GetAt(0)->SetNumber(99);
  shorter.GetAt(0)->SetCurve(2);
  ScopedCounter changed(settings.GetInputCCSettingsChangedEvents());
  settings.SetInputCCSettings(shorter);
  EXPECT_EQ(1, changed.Count());
  auto inputs = Inputs(3);
  EXPECT_EQ(99, inputs.GetAt(0)->GetNumber());
  EXPECT_EQ(2, inputs.GetAt(0)->GetCurve());
  EXPECT_EQ(1, inputs.GetAt(1)->GetNumber());
}

TEST_F(DefaultSettingsTest, RefreshRateNotifiesOnChangeOnly)
{
  ScopedCounter changed(settings.GetOutputRefreshRateChangedEvents());
  // 50.0 is already the default rate, so setting it is no change and raises no event.
  settings.SetOutputRefreshRate(50.0);
  EXPECT_EQ(0, changed.Count());
  settings.SetOutputRefreshRate(25.0);
  EXPECT_EQ(1, changed.Count());
  EXPECT_EQ(25.0, settings.GetOutputRefreshRate());
}

TEST_F(DefaultSettingsTest, SaveThenLoadRoundTrip)
{
  Setup(3, 2);
  CInputMIDICCSettings inputs = Inputs(3);
  inputs.GetAt(2)->SetMIDIEnabled(true);
  inputs.GetAt(2)->SetCurve(10);
  settings.SetInputCCSettings(inputs);
  settings.SetOutputRefreshRate(30.0);
  // This path lies outside the data folder, so it has to come back from the file unchanged.
  const std::string elsewhere = folder.Path() + "/elsewhere/skin.xml";
  settings.SetSkinFile(elsewhere.c_str());
  ASSERT_TRUE(settings.Save());

  CAudioPluginDefaultSettings other(paths, paths.GetDataFolder());
  // The settings must exist before Load, because stored items are copied into existing entries and
  // do not create new ones.
  other.SetParamsInfo(Infos(3), Infos(2));
  other.Load();
  EXPECT_EQ(30.0, other.GetOutputRefreshRate());
  CInputMIDICCSettings read(3);
  other.GetInputCCSettings(read);
  EXPECT_TRUE(read.GetAt(2)->IsMIDIEnabled());
  EXPECT_EQ(10, read.GetAt(2)->GetCurve());
  char* skin = nullptr;
  other.GetSkinFile(&skin);
  std::unique_ptr<char[]> owned(skin);
  EXPECT_EQ(elsewhere, skin);
}

TEST_F(DefaultSettingsTest, SkinInsideTheDataFolderIsStoredRelative)
{
  // The data folder prefix is cut off when storing and put back when reading, so the stored path
  // stays valid if the data folder moves.
  settings.SetSkinFile(paths.GetDefaultSkinPath());
  Serialization::CXmlDataObject data("GlobalSettings");
  ASSERT_TRUE(settings.SerializeTo(data));
  char* stored = nullptr;
  ASSERT_TRUE(data.ReadString("skinFile", stored));
  std::unique_ptr<char[]> owned(stored);
  EXPECT_STREQ("Skins/default.xml", stored);

  // A different skin is set first, so the default path can only come from the stored data.
  settings.SetSkinFile("/somewhere/else.xml");
  settings.DeSerializeFrom(data);
  EXPECT_EQ(paths.GetDefaultSkinPath(), SkinFile());
}

TEST_F(DefaultSettingsTest, StoredListsFillOnlyTheExistingSettings)
{
  Setup(3, 0);
  // The stored list announces five items but holds 0, 2 and 4, while three settings exist. Items 0
  // and 2 are taken over, setting 1 keeps its default and item 4 has no place to go.
  folder.MakeFile("global.pref", "<GlobalSettings version=\"3\"><inputCCSettings itemCount=\"5\">"
                                 "<item0 channel=\"4\" version=\"3\" number=\"40\" midiEnabled=\"1\" "
                                 "automationEnabled=\"0\" curve=\"Exp\" min=\"0\" max=\"1\" type=\"CC\"/>"
                                 "<item2 channel=\"6\" version=\"3\" number=\"42\" midiEnabled=\"1\" "
                                 "automationEnabled=\"1\" curve=\"Linear\" min=\"0\" max=\"1\" type=\"CC\"/>"
                                 "<item4 channel=\"8\" version=\"3\" number=\"44\" midiEnabled=\"1\" "
                                 "automationEnabled=\"1\" curve=\"Linear\" min=\"0\" max=\"1\" type=\"CC\"/>"
                                 "</inputCCSettings></GlobalSettings>");
  settings.Load();
  auto inputs = Inputs(3);
  EXPECT_EQ(40, inputs.GetAt(0)->GetNumber());
  // The curve is stored by name; Exp reads back as curve 7.
  EXPECT_EQ(7, inputs.GetAt(0)->GetCurve());
  EXPECT_EQ(1, inputs.GetAt(1)->GetNumber()) << "no stored item: the default stays";
  EXPECT_EQ(42, inputs.GetAt(2)->GetNumber());
}

TEST_F(DefaultSettingsTest, RefreshRateFromTheFileIsValidated)
{
  struct Case
  {
    const char* name;
    const char* content;
    double expected;
  };
  // A rate is accepted from version 3 data only, and only if it is a usable number. Otherwise the
  // default of 50.0 applies; 1e400, for instance, is beyond the range of a double.
  const Case cases[] = {
      {"version 2", "<GlobalSettings version=\"2\" outputRefreshRate=\"30\"/>", 50.0},
      {"version 3", "<GlobalSettings version=\"3\" outputRefreshRate=\"30\"/>", 30.0},
      {"zero", "<GlobalSettings version=\"3\" outputRefreshRate=\"0\"/>", 50.0},
      {"negative", "<GlobalSettings version=\"3\" outputRefreshRate=\"-4\"/>", 50.0},
      {"too fast", "<GlobalSettings version=\"3\" outputRefreshRate=\"5000\"/>", 50.0},
      {"not a number", "<GlobalSettings version=\"3\" outputRefreshRate=\"nan\"/>", 50.0},
      {"infinite", "<GlobalSettings version=\"3\" outputRefreshRate=\"1e400\"/>", 50.0},
      {"not XML", "garbage", 50.0},
  };
  for (const Case& c : cases) {
    // 12.0 is neither the default nor a stored value, so a Load that left the old rate in place
    // would fail the check.
    settings.SetOutputRefreshRate(12.0);
    folder.MakeFile("global.pref", c.content);
    settings.Load();
    EXPECT_EQ(c.expected, settings.GetOutputRefreshRate()) << c.name;
  }
}

TEST_F(DefaultSettingsTest, LoadResetsToDefaultsWithoutNotifying)
{
  Setup(2, 1);
  settings.SetSkinFile("/a.xml");
  CInputMIDICCSettings changed(2);
  changed.GetAt(0)->SetNumber(77);
  settings.SetInputCCSettings(changed);
  // The counters are attached after the setters have run, so they would count only events raised
  // by Load.
  ScopedCounter skinEvents(settings.GetSkinFileChangedEvents());
  ScopedCounter inputEvents(settings.GetInputCCSettingsChangedEvents());
  settings.Load();  // no file
  EXPECT_EQ(paths.GetDefaultSkinPath(), SkinFile());
  EXPECT_EQ(0, Inputs(2).GetAt(0)->GetNumber());
  EXPECT_EQ(0, skinEvents.Count());
  EXPECT_EQ(0, inputEvents.Count());
}

TEST_F(DefaultSettingsTest, FailedSaveIsReported)
{
  // The parent folders do not exist and Save does not make them, so the write fails and is
  // reported through the result.
  TestPaths unwritable(folder.Path(), folder.Path() + "/missing/folder/global.pref");
  CAudioPluginDefaultSettings other(unwritable, unwritable.GetDataFolder());
  EXPECT_FALSE(other.Save());
  TestPaths none(folder.Path(), "");
  CAudioPluginDefaultSettings noPath(none, none.GetDataFolder());
  EXPECT_FALSE(noPath.Save());
}

TEST(AudioPluginConfigTest, InitializeRunsOnce)
{
  TempFolder folder;
  testing_support::ScopedEnvironment config("XDG_CONFIG_HOME", folder.Path());
  testing_support::ScopedEnvironment documents("XDG_DOCUMENTS_DIR", folder.Path());
  // The environment has to be redirected before this line, because constructing the paths looks up
  // the user and configuration folders.
  TAudioPluginConfig<CAudioPluginDllFilePaths> configuration(
      CAudioPluginDllFilePaths((folder.Path() + "/X.so").c_str(), true, "N", "E"));
  configuration.Initialize(Infos(2), Infos(1));
  configuration.Initialize(Infos(5), Infos(4));
  // The list is longer than the two settings from the first call, so entry 4 keeps its initial
  // controller 0. Had the second call taken effect, it would be 4.
  CInputMIDICCSettings inputs(5);
  configuration.GetDefaultSettings().GetInputCCSettings(inputs);
  EXPECT_EQ(1, inputs.GetAt(1)->GetNumber());
  EXPECT_EQ(0, inputs.GetAt(4)->GetNumber()) << "the second call changed nothing";
  EXPECT_EQ(-2.0, inputs.GetAt(1)->GetMin());
  EXPECT_STREQ(configuration.GetPaths().GetDefaultSkinPath(), configuration.GetDataPath().GetDefaultSkinPath());
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
