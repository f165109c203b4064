// The settings a plug-in shares across its instances and presets for one user: the global skin,
// the default MIDI CC assignments of inputs and outputs and the output refresh rate, kept in
// the global settings file.
#pragma once

#include "Orchid/Audio/Plugin/AudioPluginDataPath.h"
#include "Orchid/Audio/Plugin/MIDIController.h"
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Serialization/Serializable.h"
#include "Orchid/System/CriticalSection.h"

#include <atomic>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {

using IConstParamInfos = Containers::IConstVector<DataModel::Objects::IConstParamInfo>;

class IAudioPluginDefaultSettings
{
public:
  // Resets every setting to its default, then reads the global settings file.
  virtual void Load() = 0;
  // Writes the global settings file; false when it could not be written (or there is no path).
  virtual bool Save() = 0;
  virtual void SetSkinFile(char const* path) = 0;
  // Copy rule: every field of the first min(count) settings, neither list resized.
  virtual void SetInputCCSettings(IConstMIDICCSettings const& settings) = 0;
  virtual void SetOutputCCSettings(IConstMIDICCSettings const& settings) = 0;
  // Per second; notifies when the value differs (a NaN always differs).
  virtual void SetOutputRefreshRate(double rate) = 0;
  // A new copy the caller frees with delete[].
  virtual void GetSkinFile(char** out) const = 0;
  virtual void GetInputCCSettings(IMIDICCSettings& out) const = 0;
  virtual void GetOutputCCSettings(IMIDICCSettings& out) const = 0;
  virtual double GetOutputRefreshRate() const = 0;
  virtual void GetDefaultSkinFile(char** out) const = 0;
  virtual void ResetInputCCSettings(IMIDICCSettings& settings) const = 0;
  virtual void ResetOutputCCSettings(IMIDICCSettings& settings) const = 0;
  virtual double GetDefaultOutputRefreshRate() const = 0;
  virtual Core::IEventProvider* GetInputCCSettingsChangedEvents() = 0;
  virtual Core::IEventProvider* GetOutputCCSettingsChangedEvents() = 0;
  virtual Core::IEventProvider* GetSkinFileChangedEvents() = 0;
  virtual Core::IEventProvider* GetOutputRefreshRateChangedEvents() = 0;
  virtual ~IAudioPluginDefaultSettings() = default;
};

// Each part has its own re-entrant lock (input CC, output CC, skin file), never held together.
// The CC notifications run while their lock is held, so listeners may read the lists again.
class CAudioPluginDefaultSettings : public virtual Serialization::ISerializable,
                                    public virtual IAudioPluginDefaultSettings
{
public:
  static constexpr double kDefaultRefreshRate = 50.0;

  // Neither is owned. The data folder is the base of relative skin paths in the file.
  CAudioPluginDefaultSettings(IAudioPluginDataPath const& dataPath, char const* dataFolder);
  ~CAudioPluginDefaultSettings() override = default;
  CAudioPluginDefaultSettings(CAudioPluginDefaultSettings const&) = delete;
  CAudioPluginDefaultSettings& operator=(CAudioPluginDefaultSettings const&) = delete;

  virtual void SetDefaultOutputRefreshRate(double rate);

  // Copies the descriptions, sizes both lists to them and gives them their default assignment.
  void SetParamsInfo(IConstParamInfos const& inputs, IConstParamInfos const& outputs);

  void Load() override;
  bool Save() override;
  void SetSkinFile(char const* path) override;
  void SetInputCCSettings(IConstMIDICCSettings const& settings) override;
  void SetOutputCCSettings(IConstMIDICCSettings const& settings) override;
  void SetOutputRefreshRate(double rate) override;
  void GetSkinFile(char** out) const override;
  void GetInputCCSettings(IMIDICCSettings& out) const override;
  void GetOutputCCSettings(IMIDICCSettings& out) const override;
  double GetOutputRefreshRate() const override { return m_refreshRate.load(std::memory_order_relaxed); }
  void GetDefaultSkinFile(char** out) const override;
  void ResetInputCCSettings(IMIDICCSettings& settings) const override;
  void ResetOutputCCSettings(IMIDICCSettings& settings) const override;
  double GetDefaultOutputRefreshRate() const override { return m_defaultRefreshRate.load(std::memory_order_relaxed); }
  Core::IEventProvider* GetInputCCSettingsChangedEvents() override { return &m_inputEvents; }
  Core::IEventProvider* GetOutputCCSettingsChangedEvents() override { return &m_outputEvents; }
  Core::IEventProvider* GetSkinFileChangedEvents() override { return &m_skinEvents; }
  Core::IEventProvider* GetOutputRefreshRateChangedEvents() override { return &m_refreshEvents; }

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override;
  // Always true: every missing entry keeps its current value.
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override;

  // A refresh rate read from a file is used only when finite and within these bounds.
  static bool IsUsableRefreshRate(double rate) { return rate >= 1.0 && rate <= 1000.0; }

private:
  using CSettingsList = CoreUtilities::TDynamicCollection<CMIDICCSetting, IMIDICCSetting, IMIDICCSettings>;

  static void CopySettings(IConstMIDICCSettings const& source, IMIDICCSettings& target);

  CSettingsList m_inputSettings;
  CSettingsList m_outputSettings;
  Core::CCharString m_skinFile;
  IAudioPluginDataPath const& m_dataPath;
  mutable System::CMTEventProvider m_inputEvents;
  mutable System::CMTEventProvider m_outputEvents;
  mutable System::CMTEventProvider m_skinEvents;
  mutable System::CMTEventProvider m_refreshEvents;
  std::vector<DataModel::Objects::CParamInfo> m_inputInfos;
  std::vector<DataModel::Objects::CParamInfo> m_outputInfos;
  mutable System::CCriticalSection m_inputLock;
  mutable System::CCriticalSection m_outputLock;
  mutable System::CCriticalSection m_skinLock;
  Core::CCharString m_dataFolder;
  std::atomic<double> m_refreshRate{kDefaultRefreshRate};
  std::atomic<double> m_defaultRefreshRate{kDefaultRefreshRate};
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
