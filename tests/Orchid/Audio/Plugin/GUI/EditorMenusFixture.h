// The editor menus tests' fixture: the editor on a test core with its menus, messages and file
// dialogs answered by recorders, and the shell-open call recorded instead of started.
#pragma once

#include "EditorFixture.h"
#include "MenuRecorder.h"

#include "Orchid/Audio/Plugin/GUI/MakerInfo.h"
#include "Orchid/DataModel/Objects/Action.h"
#include "Orchid/Serialization/XmlDataObject.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "platform/src/dialogs/FileDialogModel.h"
#include "win32/Shell.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace editor_menus_test {

using namespace editor_test;
using Lines = std::vector<std::string>;
using Orchid::Audio::Plugin::CGUIConnections;
using Orchid::GUI::Testing::PumpMessages;

inline std::string PresetXml(char const* name, double gain)
{
  return std::string("<Preset version=\"3\" progName=\"") + name + "\"><inputParams count=\"3\" p0=\"0\" p1=\"" +
         std::to_string(gain) + "\" p2=\"1000\"/></Preset>";
}

inline std::string ReadFile(std::string const& path)
{
  std::ifstream in(path);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The paths of the fixture with a manual, a legal folder and an About skin where asked.
class CMenuPaths : public plugin_test::TestPaths
{
public:
  CMenuPaths(std::string const& root, bool manual, bool legal) : TestPaths(root)
  {
    manualPath = (root + "/data/manual.pdf").c_str();
    legalPath = (root + "/data/Legal").c_str();
    aboutSkinPath = (root + "/data/Skins/about.xml").c_str();
    if (manual) {
      std::filesystem::create_directories(root + "/data");
      std::ofstream(root + "/data/manual.pdf") << "%PDF";
    }
    if (legal)
      std::filesystem::create_directories(root + "/data/Legal");
  }
};

// The argument vectors the shell-open call would have started.
inline std::vector<std::vector<std::string>>& Launched()
{
  static std::vector<std::vector<std::string>> launched;
  return launched;
}

inline BOOL RecordLaunch(char const* const* arguments)
{
  std::vector<std::string> vector;
  for (; *arguments; ++arguments)
    vector.push_back(*arguments);
  Launched().push_back(vector);
  return TRUE;
}

// A desktop without an opener program.
inline BOOL RefuseLaunch(char const* const* arguments)
{
  RecordLaunch(arguments);
  return FALSE;
}

class EditorMenusTest : public EditorFixture
{
protected:
  void SetUp() override
  {
    EditorFixture::SetUp();
    Launched().clear();
    PlatformSetLaunchHook(&RecordLaunch);
  }
  void TearDown() override
  {
    PlatformSetLaunchHook(nullptr);
    EditorFixture::TearDown();
  }
  // Connects the editor to the core's objects as changed by the caller.
  template <class Change>
  void Reconnect(Change change)
  {
    connections.CopyFrom(&internals->GetConnections());
    change(connections);
    Editor().Connect(&connections);
  }
  // Shows the main menu, choosing the item at path (nothing when empty); its lines.
  Lines MainMenu(Lines const& path = {})
  {
    menus.choices = {path};
    const std::size_t before = menus.shown.size();
    Editor().ShowSkinMenu();
    PumpMessages();
    return menus.shown.size() > before ? menus.shown.back().lines : Lines{"(not shown)"};
  }
  Lines PresetsMenu(Lines const& path = {})
  {
    menus.choices = {path};
    const std::size_t before = menus.shown.size();
    Editor().ShowPresetsMenu();
    PumpMessages();
    return menus.shown.size() > before ? menus.shown.back().lines : Lines{"(not shown)"};
  }
  double Value(int index) { return internals->GetConnections().GetInputParams()->GetAt(index)->GetValue(); }

  CMenuRecorder menus;
  CMessages messages;
  CDialogAnswers files;
  CGUIConnections connections;
};

}  // namespace editor_menus_test
