// The process-wide configuration of a plug-in library: its paths and the global default
// settings, created by the first instance and shared by all of them.
#pragma once

#include "Orchid/Audio/Plugin/AudioPluginDefaultSettings.h"
#include "Orchid/Audio/Plugin/AudioPluginDllFilePaths.h"

#include <mutex>

namespace Orchid {
namespace Audio {
namespace Plugin {

// What a plug-in instance sees of the configuration.
class IAudioPluginStaticSettings
{
public:
  // The first call gives the global settings the parameter descriptions ("Bypass" first, then
  // the DSP's inputs; the DSP's outputs) and reads the settings file; later calls do nothing.
  virtual void Initialize(IConstParamInfos const& inputs, IConstParamInfos const& outputs) = 0;
  virtual CAudioPluginDefaultSettings& GetDefaultSettings() = 0;
  virtual IAudioPluginDataPath const& GetDataPath() = 0;
  virtual ~IAudioPluginStaticSettings() = default;
};

// P is a path provider derived from CAudioPluginFilePathsBase, constructed from the argument.
template <class P>
class TAudioPluginConfig : public virtual IAudioPluginStaticSettings
{
public:
  template <class A>
  explicit TAudioPluginConfig(A&& argument)
      : m_paths(std::forward<A>(argument)), m_settings(m_paths, m_paths.GetDataFolder())
  {
  }
  TAudioPluginConfig(TAudioPluginConfig const&) = delete;
  TAudioPluginConfig& operator=(TAudioPluginConfig const&) = delete;

  void Initialize(IConstParamInfos const& inputs, IConstParamInfos const& outputs) override
  {
    // Instances may be created on several threads at once.
    std::call_once(m_initialised, [&] {
      m_settings.SetParamsInfo(inputs, outputs);
      m_settings.Load();
    });
  }

  CAudioPluginDefaultSettings& GetDefaultSettings() override { return m_settings; }
  IAudioPluginDataPath const& GetDataPath() override { return m_paths; }
  P& GetPaths() { return m_paths; }

private:
  std::once_flag m_initialised;
  P m_paths;
  CAudioPluginDefaultSettings m_settings;
};

using CAudioPluginConfig = TAudioPluginConfig<CAudioPluginDllFilePaths>;

// The process-wide configuration, created by the first call from that call's package (null for
// none); the argument of later calls is ignored. Creation is thread-safe.
CAudioPluginConfig& GetAudioPluginConfig(IPackageInfo const* package);

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
