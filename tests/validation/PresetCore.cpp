/*
 * Runs the plug-in core around an equaliser in-process, with its presets and settings under one
 * temporary root. The constructor builds the core first, then makes parameter captures from the
 * descriptions the core reports, and finally connects them, so that order is fixed. Loading passes
 * a file path to the core, with text written to a file first, and saving reads the written file
 * back as bytes. StateText stands apart: it finds the text inside a state that is already in
 * memory.
 */
#include "PresetCore.h"

#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Audio/Plugin/AudioPluginConfig.h"
#include "Orchid/Audio/Plugin/AudioPluginInternals.h"
#include "Orchid/Audio/Plugin/ParamCaptures.h"
#include "Orchid/Audio/Plugin/StaticRegistration.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "PluginsFilters/DualHalyardEQ.h"
#include "PluginsFilters/HalyardEQ.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace validation {

namespace {

// Hangs the data, factory, user and settings paths off one root, so two cores with different roots
// share none of them.
class CPresetPaths : public Orchid::Audio::Plugin::CAudioPluginFilePathsBase
{
public:
  explicit CPresetPaths(const std::string& root)
  {
    dataFolder = (root + "/data").c_str();
    factoryPresetsPath = (root + "/factory").c_str();
    userPresetsPath = (root + "/user").c_str();
    globalSettingsPath = (root + "/global.pref").c_str();
  }
};

// Binary mode keeps line endings as they are on disk, so saved files can be compared byte for
// byte. A file that cannot be opened reads as an empty string.
std::string ReadFile(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

struct CPresetCore::CConfig : Orchid::Audio::Plugin::TAudioPluginConfig<CPresetPaths>
{
  using TAudioPluginConfig<CPresetPaths>::TAudioPluginConfig;
};

using Orchid::DataModel::Objects::CCaptureParam;
using Orchid::DataModel::Objects::IConstParamInfo;

// One capture per parameter description, as the host adapter keeps them; the core reads and
// writes parameter values through them.
class CPresetCore::CCaptures : public Orchid::Audio::Plugin::IParamCaptures
{
public:
  explicit CCaptures(Orchid::Containers::IConstVector<IConstParamInfo> const& infos)
  {
    for (std::int32_t i = 0; i < infos.GetCount(); ++i) {
      // Each capture has its own allocation, so the pointers GetAt hands out stay valid when the
      // vector grows.
      m_captures.push_back(std::make_unique<CCaptureParam>());
      m_captures.back()->info = *infos.GetAt(i);
      m_captures.back()->SetValue(infos.GetAt(i)->GetDefaultValue());
    }
  }
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(m_captures.size()); }
  Orchid::Audio::Plugin::IParamCapture const* GetAt(std::int32_t i) const override { return Capture(i); }
  Orchid::Audio::Plugin::IParamCapture* GetAt(std::int32_t i) override { return Capture(i); }

private:
  // Serves both GetAt overloads, which is why a const method returns a mutable pointer. The index
  // is not checked and must lie in 0 to GetCount() - 1.
  CCaptureParam* Capture(std::int32_t i) const { return m_captures[static_cast<std::size_t>(i)].get(); }
  std::vector<std::unique_ptr<CCaptureParam>> m_captures;
};

// The output captures, read-only as the core sees them.
class CPresetCore::CConstCaptures : public Orchid::Audio::Plugin::IConstParamCaptures
{
public:
  explicit CConstCaptures(CCaptures& captures) : m_captures(captures) {}
  std::int32_t GetCount() const override { return m_captures.GetCount(); }
  Orchid::Audio::Plugin::IConstParamCapture const* GetAt(std::int32_t i) const override { return m_captures.GetAt(i); }

private:
  CCaptures& m_captures;
};

std::string StateText(const std::vector<BYTE>& state)
{
  // The text and its NUL end the state; the four bytes before them give their length.
  for (std::size_t i = 0; i + 4 < state.size(); ++i) {
    // The length is little-endian. With two leading bytes, then 3 0 0 0, then 'a' 'b' and a NUL,
    // the size is 9; at i = 2 the sum 2 + 4 + 3 reaches the end, and the result is "ab".
    const std::size_t length = static_cast<std::size_t>(state[i]) | static_cast<std::size_t>(state[i + 1]) << 8 |
                               static_cast<std::size_t>(state[i + 2]) << 16 |
                               static_cast<std::size_t>(state[i + 3]) << 24;
    // The length counts the NUL, so zero is no match and one byte is cut from the result. The
    // lowest offset that fits wins.
    if (length > 0 && i + 4 + length == state.size() && state.back() == 0)
      return std::string(reinterpret_cast<const char*>(state.data() + i + 4), length - 1);
  }
  return std::string();
}

CPresetCore::CPresetCore(const CEdition& edition)
{
  Orchid::Audio::Plugin::RegisterStaticFactories();
  m_config = std::make_unique<CConfig>(m_folder.Path());
  Orchid::Audio::DSP::IFilter* dsp = nullptr;
  // A name other than "Dual" selects the single equaliser.
  if (std::strcmp(edition.name, "Dual") == 0)
    dsp = new PluginsFilters::CDualHalyardEQ();
  else
    dsp = new PluginsFilters::CHalyardEQ();
  Orchid::Audio::DSP::CProcessingSetup setup;
  setup.applyDefaultValues = true;
  dsp->SetupProcessing(44100.0, setup);
  m_internals =
      std::make_unique<Orchid::Audio::Plugin::CAudioPluginInternalsBase>(dsp, nullptr, nullptr, m_config.get(), 50.0);
  m_inputs = std::make_unique<CCaptures>(m_internals->GetInputParamsInfo());
  m_outputs = std::make_unique<CCaptures>(m_internals->GetOutputParamsInfo());
  // The view holds a reference to the output captures, so they must exist first and outlive it.
  m_outputView = std::make_unique<CConstCaptures>(*m_outputs);
  m_internals->ConnectGUI(m_inputs.get(), m_outputView.get(), nullptr);
}

// Defined here because the unique_ptr members need the complete nested types to delete them. The
// core goes first, while the configuration and captures it was given pointers to still exist.
CPresetCore::~CPresetCore() { m_internals.reset(); }

std::string CPresetCore::PathOf(const std::string& name) const
{
  return m_folder.Path() + "/" + name + "/state.preset";
}

bool CPresetCore::LoadText(const std::string& xml)
{
  const std::string path = m_folder.Path() + "/input.preset";
  {
    // The inner block closes the stream, which flushes the text to disk before Load opens the same
    // path. Each call overwrites the previous input.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << xml;
  }
  return Load(path);
}

bool CPresetCore::Load(const std::string& path) { return m_internals->LoadPresetFile(path.c_str()); }

std::string CPresetCore::Save(const std::string& name)
{
  std::error_code error;
  // The error_code overload reports a failure without throwing, and a folder that already exists
  // is no error.
  std::filesystem::create_directories(m_folder.Path() + "/" + name, error);
  const std::string path = PathOf(name);
  return m_internals->SavePresetFile(path.c_str()) ? ReadFile(path) : std::string();
}

}  // namespace validation
