// A plug-in core over a test DSP object, private paths in a temporary folder and the host
// adapter's captures, connected the way the host adapter connects it.
#pragma once

#include "ObjectsTestFilter.h"
#include "PluginTestSupport.h"
#include "platform/TempFolder.h"

#include "Orchid/Audio/Plugin/AudioPluginConfig.h"
#include "Orchid/Audio/Plugin/AudioPluginInternals.h"
#include "Orchid/Audio/Plugin/AudioPluginLegacyPresets.h"
#include "Orchid/Audio/Plugin/StaticRegistration.h"

#include <filesystem>
#include <memory>
#include <string>

namespace plugin_test {

// Naming a path here creates nothing on disk. The fixture makes the factory, user and data/Model
// folders, while the skin, the model files and global.pref stay absent until a test writes them.
class TestPaths : public Orchid::Audio::Plugin::CAudioPluginFilePathsBase
{
public:
  explicit TestPaths(std::string const& root)
  {
    dataFolder = (root + "/data").c_str();
    factoryPresetsPath = (root + "/factory").c_str();
    userPresetsPath = (root + "/user").c_str();
    globalSettingsPath = (root + "/global.pref").c_str();
    defaultSkinPath = (root + "/data/Skins/default.xml").c_str();
    modelPath = (root + "/data/Model/model.model").c_str();
    sharedModelPath = (root + "/data/Model/shared.model").c_str();
  }
};

using CTestConfig = Orchid::Audio::Plugin::TAudioPluginConfig<TestPaths>;

// Gives the core read-only access to output captures by forwarding to a TestCaptures. It holds a
// reference, so the wrapped list must outlive it.
class ConstCaptures : public Orchid::Audio::Plugin::IConstParamCaptures
{
public:
  explicit ConstCaptures(TestCaptures& captures) : m_captures(captures) {}
  std::int32_t GetCount() const override { return m_captures.GetCount(); }
  Orchid::Audio::Plugin::IConstParamCapture const* GetAt(std::int32_t i) const override { return m_captures.GetAt(i); }

private:
  TestCaptures& m_captures;
};

// The folder layout: root/factory, root/user, root/data/Model.
class InternalsFixture
{
public:
  InternalsFixture() : config(folder.Path())
  {
    Orchid::Audio::Plugin::RegisterStaticFactories();
    std::filesystem::create_directories(folder.Path() + "/factory");
    std::filesystem::create_directories(folder.Path() + "/user");
    std::filesystem::create_directories(folder.Path() + "/data/Model");
  }

  // Builds (or rebuilds) the instance; presets present on disk at that moment are scanned.
  CObjectsTestFilter& Create(bool connect = true)
  {
    // The old core goes first: it may have been given raw pointers to the captures replaced below.
    internals.reset();
    filter = new CObjectsTestFilter();
    // Called from Create rather than from the constructor, so an override in a derived fixture is
    // reached and can prepare the filter before the core receives it.
    BeforeCreate(*filter);
    internals = std::make_unique<Orchid::Audio::Plugin::CAudioPluginInternalsBase>(
        filter, makeEditor ? makeEditor() : nullptr, nullptr, &config, 50.0);
    inputs = std::make_unique<TestCaptures>(internals->GetInputParamsInfo());
    outputs = std::make_unique<TestCaptures>(internals->GetOutputParamsInfo());
    // Made after outputs because it refers to that object; on a second Create the old view is
    // stale until this line.
    outputView = std::make_unique<ConstCaptures>(*outputs);
    if (connect)
      internals->ConnectGUI(inputs.get(), outputView.get(), nullptr);
    return *filter;
  }

  // Members are destroyed in reverse order of declaration, which would take the captures away
  // before the core that points to them, hence the explicit reset.
  virtual ~InternalsFixture() { internals.reset(); }

  std::string Path(std::string const& relative) const { return folder.Path() + "/" + relative; }
  std::string ProgramName()
  {
    // Needs a prior Create. The name comes as an array the caller has to delete[], so it is owned
    // here and copied into the returned string.
    std::unique_ptr<char[]> name(internals->GetProgramName());
    return name.get();
  }

  virtual void BeforeCreate(CObjectsTestFilter&) {}
  // The editor each instance gets (none without).
  Orchid::Audio::Plugin::IPluginGUI* (*makeEditor)() = nullptr;

  // Must stay above config, whose constructor takes this folder's path.
  testing_support::TempFolder folder;
  CTestConfig config;
  CObjectsTestFilter* filter = nullptr;
  std::unique_ptr<Orchid::Audio::Plugin::CAudioPluginInternalsBase> internals;
  std::unique_ptr<TestCaptures> inputs;
  std::unique_ptr<TestCaptures> outputs;
  std::unique_ptr<ConstCaptures> outputView;
};

}  // namespace plugin_test
