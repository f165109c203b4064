// Writes arbitrary bytes as the global settings file, loads it, reads every setting out, and
// checks that what the settings save loads into fresh settings and saves to the same file.
#include "Orchid/Audio/Plugin/AudioPluginDataPath.h"
#include "Orchid/Audio/Plugin/AudioPluginDefaultSettings.h"
#include "Orchid/Audio/Plugin/MIDIController.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

using namespace Orchid::Audio::Plugin;
using Orchid::DataModel::Objects::CParamInfo;
using Orchid::DataModel::Objects::IConstParamInfo;

namespace {

// Set once by LLVMFuzzerInitialize, before any input runs. Each input reuses the same file names
// under this folder.
std::string g_folder;

// The abort is what makes libFuzzer report the current input as a failure and keep it.
void Fail(const char* what)
{
  std::fprintf(stderr, "settings fuzz: %s\n", what);
  std::abort();
}

class Paths : public CAudioPluginFilePathsBase
{
public:
  explicit Paths(const std::string& file)
  {
    dataFolder = g_folder.c_str();
    defaultSkinPath = (g_folder + "/Skins/default.xml").c_str();
    globalSettingsPath = file.c_str();
  }
};

// Owns its parameter infos. GetAt does no range check and returns a pointer into the vector, so
// the index must be below GetCount() and the pointer dies with this object.
class Infos : public IConstParamInfos
{
public:
  explicit Infos(int n)
  {
    // The numbers differ per index, so entries can be told apart: i = 0 gets -12 and 12, i = 4
    // gets -16 and 412.
    for (int i = 0; i < n; ++i)
      infos.emplace_back(Orchid::DataModel::Objects::Real, "p", "", "", -12.0 - i, 12.0 + 100.0 * i, 0.0);
  }
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(infos.size()); }
  IConstParamInfo const* GetAt(std::int32_t i) const override { return &infos[static_cast<std::size_t>(i)]; }
  std::vector<CParamInfo> infos;
};

// A file that cannot be opened reads as an empty string, not as an error.
std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Runs on the settings loaded from the raw input and again on the reloaded ones. The sizes 5 and 3
// are those of the Infos given to SetParamsInfo.
void Exercise(CAudioPluginDefaultSettings& settings)
{
  char* skin = nullptr;
  settings.GetSkinFile(&skin);
  if (skin == nullptr)
    Fail("no skin file text");
  delete[] skin;
  CInputMIDICCSettings inputs(5);
  settings.GetInputCCSettings(inputs);
  COutputMIDICCSettings outputs(3);
  settings.GetOutputCCSettings(outputs);
  const double rate = settings.GetOutputRefreshRate();
  // The separate finite test catches NaN and infinity even if IsUsableRefreshRate were to accept
  // them.
  if (!std::isfinite(rate) || !CAudioPluginDefaultSettings::IsUsableRefreshRate(rate))
    Fail("an unusable refresh rate was taken from the file");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
  // mkdtemp writes the chosen name over the X's, so this has to be a writable array.
  char folder[] = "/tmp/settings-fuzz-XXXXXX";
  if (mkdtemp(folder) == nullptr)
    Fail("no temporary folder");
  g_folder = folder;
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
  const std::string input = g_folder + "/global.pref";
  {
    // The enclosing block closes the stream, so all bytes are in the file before Load reads it.
    // Truncation drops the tail of a longer earlier input.
    std::ofstream out(input, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Paths paths(input);
  CAudioPluginDefaultSettings settings(paths, paths.GetDataFolder());
  settings.SetParamsInfo(Infos(5), Infos(3));
  settings.Load();
  Exercise(settings);

  // What the settings save is read back the same.
  const std::string first = g_folder + "/first.pref";
  const std::string second = g_folder + "/second.pref";
  Paths firstPaths(first);
  Paths secondPaths(second);
  CAudioPluginDefaultSettings saver(firstPaths, firstPaths.GetDataFolder());
  saver.SetParamsInfo(Infos(5), Infos(3));
  saver.Load();  // no file yet: the defaults
  {
    // Copy what was loaded into the saver through the public setters.
    char* skin = nullptr;
    settings.GetSkinFile(&skin);
    saver.SetSkinFile(skin);
    delete[] skin;
    CInputMIDICCSettings inputs(5);
    settings.GetInputCCSettings(inputs);
    saver.SetInputCCSettings(inputs);
    COutputMIDICCSettings outputs(3);
    settings.GetOutputCCSettings(outputs);
    saver.SetOutputCCSettings(outputs);
    saver.SetOutputRefreshRate(settings.GetOutputRefreshRate());
  }
  if (!saver.Save())
    Fail("the settings do not save");
  CAudioPluginDefaultSettings reader(secondPaths, secondPaths.GetDataFolder());
  reader.SetParamsInfo(Infos(5), Infos(3));
  // Moving the file gives the reader the saver's output under its own path, and leaves no
  // first.pref for the next input's saver to load.
  std::rename(first.c_str(), second.c_str());
  reader.Load();
  Exercise(reader);
  // Taken before the reader saves, because that save goes to the same path.
  const std::string once = ReadFile(second);
  if (!reader.Save())
    Fail("the reloaded settings do not save");
  // Bytes that are not UTF-8 are read as Latin-1 characters: any text comes back the same.
  if (ReadFile(second) != once)
    Fail("saved settings change when loaded and saved again");
  return 0;
}
