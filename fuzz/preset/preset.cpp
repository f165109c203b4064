// Writes arbitrary bytes as a preset file and loads it into the plug-in core around the
// two-channel equaliser, as the presets menu does. A preset that loads must save and load back
// to the same file; a refused one must leave the plug-in saving what it saved before.
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Audio/Plugin/AudioPluginConfig.h"
#include "Orchid/Audio/Plugin/AudioPluginInternals.h"
#include "Orchid/Audio/Plugin/PresetsManager.h"
#include "Orchid/Audio/Plugin/StaticRegistration.h"
#include "PluginsFilters/DualHalyardEQ.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using namespace Orchid::Audio::Plugin;

namespace {

std::string g_folder;

void Fail(const char* what)
{
  std::fprintf(stderr, "preset fuzz: %s\n", what);
  std::abort();
}

class Paths : public CAudioPluginFilePathsBase
{
public:
  explicit Paths(const std::string& root)
  {
    dataFolder = (root + "/data").c_str();
    factoryPresetsPath = (root + "/factory").c_str();
    userPresetsPath = (root + "/user").c_str();
    globalSettingsPath = (root + "/global.pref").c_str();
  }
};

std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::unique_ptr<CAudioPluginInternalsBase> NewInternals(TAudioPluginConfig<Paths>& config)
{
  auto* dsp = new PluginsFilters::CDualHalyardEQ();
  Orchid::Audio::DSP::CProcessingSetup setup;
  dsp->SetupProcessing(44100.0, setup);
  return std::make_unique<CAudioPluginInternalsBase>(dsp, nullptr, nullptr, &config, 50.0);
}

TAudioPluginConfig<Paths>* g_config = nullptr;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  char folder[] = "/tmp/preset-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr)
    Fail("no temporary folder");
  g_folder = folder;
  // A saved preset is named after its file, so compared files share one name in two folders.
  for (const char* sub : {"/before", "/after", "/again"})
    if (mkdir((g_folder + sub).c_str(), 0700) != 0)
      Fail("no temporary folder");
  RegisterStaticFactories();
  g_config = new TAudioPluginConfig<Paths>(g_folder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string input = g_folder + "/input.preset";
  {
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::unique_ptr<CAudioPluginInternalsBase> internals = NewInternals(*g_config);
  const std::string before = g_folder + "/before/state.preset";
  if (!internals->SavePresetFile(before.c_str()))
    Fail("a fresh plug-in does not save");
  CXMLPresetFile preset(internals.get(), input.c_str(), 0);
  const std::string after = g_folder + "/after/state.preset";
  if (!preset.Load()) {
    if (!internals->SavePresetFile(after.c_str()) || ReadFile(after) != ReadFile(before))
      Fail("a refused preset changed the plug-in");
    return 0;
  }
  // What a loaded preset saves, a fresh instance loads and saves the same.
  if (!internals->SavePresetFile(after.c_str()))
    Fail("a loaded preset does not save");
  std::unique_ptr<CAudioPluginInternalsBase> fresh = NewInternals(*g_config);
  if (!fresh->LoadPresetFile(after.c_str()))
    Fail("a saved preset does not load");
  const std::string again = g_folder + "/again/state.preset";
  if (!fresh->SavePresetFile(again.c_str()))
    Fail("a reloaded preset does not save");
  if (ReadFile(again) != ReadFile(after))
    Fail("a preset changes when loaded and saved again");
  return 0;
}
