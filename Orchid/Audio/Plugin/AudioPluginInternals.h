// The host-independent core of one plug-in instance: the DSP object with the plug-in's own
// "Bypass" parameter in front of its inputs, the cells of its non-numeric values, the MIDI
// controller, the model, the undo history, programs and presets, and the persisted state.
#pragma once

#include "Orchid/Audio/DSP/Filter.h"
#include "Orchid/Audio/DSP/FilterBypassManager.h"
#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
#include "Orchid/Audio/DSP/OutputDataSync.h"
#include "Orchid/Audio/Plugin/AudioPluginConfig.h"
#include "Orchid/Audio/Plugin/AudioPluginModel.h"
#include "Orchid/Audio/Plugin/MIDIController.h"
#include "Orchid/Audio/Plugin/MTCaptureObjectFactory.h"
#include "Orchid/Audio/Plugin/PluginGUIConnections.h"
#include "Orchid/Audio/Plugin/PresetsManager.h"
#include "Orchid/Audio/Plugin/SampleRateCapture.h"
#include "Orchid/Containers/VectorMux.h"
#include "Orchid/CoreUtilities/Collection.h"
#include "Orchid/CoreUtilities/DebugMessageLog.h"
#include "Orchid/Serialization/IncrementalHistoryManager.h"
#include "Orchid/System/CriticalSection.h"
#include "Orchid/System/MTEventProvider.h"

#include <atomic>
#include <memory>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {

class CAudioPluginInternalsBase : public virtual Serialization::ISerializable,
                                  public virtual Serialization::ISerialize,
                                  public virtual Serialization::IDeSerialize,
                                  public virtual IPresetsManager
{
public:
  using IStaticSettings = IAudioPluginStaticSettings;

  // Takes ownership of dsp and editor (which may be null); copies the product description.
  CAudioPluginInternalsBase(DSP::IFilter* dsp, IPluginGUI* editor, DSP::IConstFilterProductInfo const* productInfo,
                            IStaticSettings* staticSettings, double defaultRefreshRate);
  ~CAudioPluginInternalsBase() override;
  CAudioPluginInternalsBase(CAudioPluginInternalsBase const&) = delete;
  CAudioPluginInternalsBase& operator=(CAudioPluginInternalsBase const&) = delete;

  // Host adapter operations, called under its filter lock.
  void SetupProcessing(double sampleRate, DSP::CProcessingSetup const& setup);
  // The end properties when anything changed (or nothing was pushed since set-up), else null.
  DSP::IConstFilterProperties const* CollectInputChanges() { return CollectInputChanges(true); }
  // The same without reading the parameter captures when `readParams` is false: for a caller
  // that knows them unchanged since a collection that found nothing changed.
  DSP::IConstFilterProperties const* CollectInputChanges(bool readParams)
  {
    // Without the parameters, with no input objects and everything pushed, nothing can be new.
    if (!readParams && !m_hasInputObjects && m_inputsPushed)
      return nullptr;
    return CollectChangedInputs(readParams);
  }
  void ApplyInputChanges();
  // False when the output lock was busy (never waits without force).
  bool PublishOutputObjects(bool force);
  bool ProcessMIDIInputEvent(IMIDICCMessage& message, MIDI::IConstMIDIEvent const& event);
  bool BuildOutputCCMessage(MIDI::IMIDIEvent& event, std::int32_t outputIndex);
  void ConnectGUI(IParamCaptures* inputCaptures, IConstParamCaptures* outputCaptures, Core::ICommand* refreshListener);
  void DisconnectGUI();

  bool SerializeTo(Serialization::IWriteDataStream& stream) const override { return SerializeState(stream); }
  bool DeSerializeFrom(Serialization::IReadDataStream const& stream) override { return DeSerializeState(stream); }
  bool SerializeState(Serialization::IWriteDataStream& stream) const;
  // Every missing entry has its default, every stored parameter value is brought into its range
  // (with a warning in the message log). False only for a state refused as written for another
  // parameter list (see SetRefuseOtherParamLists), which changes nothing.
  bool DeSerializeState(Serialization::IReadDataStream const& stream);

  // Where warnings about what was read go; null (the default) sends them to the platform's debug
  // output, named after the product. Not owned.
  void SetMessageLog(Core::IMessageLog* log) { m_messageLog = log; }
  Core::IMessageLog& GetMessageLog() const;
  // A product whose parameter list never changes refuses states and presets whose stored
  // parameter count differs from its own: they were written by another product or edition.
  // Off by default: a shorter or longer list then reads what fits.
  void SetRefuseOtherParamLists(bool refuse) { m_refuseOtherParamLists = refuse; }

  // IPresetsManager.
  IPresets& GetFactoryPresets() override { return *m_factoryPresets; }
  Containers::IFolder<int>& GetFactoryPresetsFolder() override { return m_factoryFolder; }
  IPresets& GetUserPresets() override { return m_userPresets; }
  Containers::IFolder<int>& GetUserPresetsFolder() override { return m_userFolder; }
  void RescanUserPresets() override;
  char* GetProgramName() override;
  void PreviousProgram() override;
  void NextProgram() override;
  Core::IEventProvider* GetProgramEvents() override { return &m_programEvents; }
  std::int32_t GetProgramIndex() const override;
  bool SavePresetFile(char const* path) override;
  bool LoadPresetFile(char const* path) override;
  bool SaveAsDefaultPreset() override;
  bool LoadDefaultProgram() override;
  void ResetDefaultPreset() override;

  // Records the program; names it after its preset when the index names one; notifies.
  void SetCurrentProgram(std::int32_t index);
  // Records the program number only (the name stays as the loaded file set it); notifies.
  void SetCurrentProgramIndex(std::int32_t index);
  IPreset* GetDefaultPreset() const;

  // What the host adapter uses directly.
  DSP::IFilter& GetDSP() { return *m_dsp; }
  IPluginGUI* GetEditor() { return m_editor; }
  DSP::CFilterBypassManager& GetBypassManager() { return m_bypassManager; }
  DSP::CFilterPropertiesVariations& GetVariations() { return m_variations; }
  DSP::COutputDataSync& GetOwnOutputSync() { return m_outputSync; }
  // The DSP's own output sync, else the internals'.
  DSP::IOutputDataSync& GetOutputSync();
  bool IsOutputsPending() const { return m_outputsPending.load(std::memory_order_relaxed); }
  void SetOutputsPending(bool pending) { m_outputsPending.store(pending, std::memory_order_relaxed); }
  Serialization::CIncrementalHistoryManager& GetHistory() { return m_history; }
  CMIDIController& GetMIDIController() { return m_midiController; }
  // The rate the DSP object runs at, for the editor: SetupProcessing sets it, and so does
  // whoever sets the DSP object up before handing it over.
  CSampleRateCapture& GetSampleRate() { return m_sampleRate; }
  CAudioPluginModel& GetModel() { return m_model; }
  Core::TValue<bool>& GetMIDIInputDefault() { return m_midiInputDefault; }
  Core::TValue<bool>& GetMIDIOutputDefault() { return m_midiOutputDefault; }
  IPluginGUIConnections const& GetConnections() const { return m_connections; }
  IStaticSettings& GetStaticSettings() { return *m_staticSettings; }
  DSP::IConstFilterProductInfo const& GetProductInfo() const;
  // "Bypass" (index 0), then the DSP's input parameters.
  Containers::IConstVector<DataModel::Objects::IConstParamInfo> const& GetInputParamsInfo() const
  {
    return m_inputParams;
  }
  Containers::IConstVector<DataModel::Objects::IConstParamInfo> const& GetOutputParamsInfo() const
  {
    return *m_outputParams;
  }
  CInputStringFactories& GetInputStrings() { return m_inputStrings; }
  CInputCurveFactories& GetInputCurves() { return m_inputCurves; }
  CInputSurfaceFactories& GetInputSurfaces() { return m_inputSurfaces; }
  CInputCustomPropertyFactories& GetInputCustomProperties() { return m_inputCustomProperties; }
  COutputStringFactories& GetOutputStrings() { return m_outputStrings; }
  COutputCurveFactories& GetOutputCurves() { return m_outputCurves; }
  COutputSurfaceFactories& GetOutputSurfaces() { return m_outputSurfaces; }
  COutputCustomPropertyFactories& GetOutputCustomProperties() { return m_outputCustomProperties; }
  System::CCriticalSection& GetOutputObjectsLock() { return m_outputObjectsLock; }
  System::CCriticalSection& GetInputObjectsLock() { return m_inputObjectsLock; }
  std::int32_t GetLastOutputCC(std::int32_t index) const;

  // Bypassed at 0.5 and above; a NaN does not bypass.
  static bool IsBypassValue(double value) { return value >= 0.5; }

private:
  DSP::IConstFilterProperties const* CollectChangedInputs(bool readParams);
  void OnGlobalInputCCChanged();
  void OnGlobalOutputCCChanged();
  void OnGlobalRefreshRateChanged();
  void ResetLastOutputCC();
  void LoadProgram(std::int32_t index, std::int32_t step);
  void ResetInputsToDefaults();
  void ResetInputObjects();
  Core::CCharString UserPresetPath(char const* fileName) const;
  // The state, or with `preset` a preset file: the editor's settings then as a preset holds
  // them (IPluginGUI::SerializePresetTo).
  bool WriteState(Serialization::IWriteDataStream& stream, bool preset) const;
  bool ReadState(Serialization::IReadDataStream const& stream, bool preset);
  bool HasInputObjects() const;
  bool HasOutputObjects() const;

  DSP::IFilter* m_dsp;
  IPluginGUI* m_editor;
  DSP::CFilterBypassManager m_bypassManager;
  CoreUtilities::TCollection<DataModel::Objects::CParamInfo, DataModel::Objects::IConstParamInfo,
                             Containers::IConstVector<DataModel::Objects::IConstParamInfo>>
      m_bypassInfos;
  Containers::TConstVectorMux<DataModel::Objects::IConstParamInfo> m_inputParams;
  Containers::IConstVector<DataModel::Objects::IConstParamInfo> const* m_outputParams;
  // Before the connections and the models, whose proxies may read it to the end.
  CSampleRateCapture m_sampleRate;
  CGUIConnections m_connections;
  CAudioPluginModel m_model;
  std::unique_ptr<DSP::CFilterProductInfo> m_productInfo;
  CMIDIController m_midiController;
  Core::TValue<bool> m_midiInputDefault{true};
  Core::TValue<bool> m_midiOutputDefault{true};
  std::unique_ptr<std::atomic<std::int32_t>[]> m_lastOutputCC;
  Serialization::CIncrementalHistoryManager m_history;
  IStaticSettings* m_staticSettings;
  DSP::CFilterPropertiesVariations m_variations;
  std::atomic<bool> m_outputsPending{false};
  Core::CCharString m_programName;
  std::int32_t m_programIndex = -1;
  mutable System::CCriticalSection m_inputObjectsLock;
  mutable System::CCriticalSection m_outputObjectsLock;
  mutable System::CCriticalSection m_presetsLock;
  System::CMTEventProvider m_programEvents;
  CInputCurveFactories m_inputCurves;
  CInputStringFactories m_inputStrings;
  CInputSurfaceFactories m_inputSurfaces;
  CInputCustomPropertyFactories m_inputCustomProperties;
  COutputCurveFactories m_outputCurves;
  COutputStringFactories m_outputStrings;
  COutputSurfaceFactories m_outputSurfaces;
  COutputCustomPropertyFactories m_outputCustomProperties;
  Core::ICommand* m_globalListeners[3] = {nullptr, nullptr, nullptr};
  Core::ICommand* m_refreshListener = nullptr;
  DSP::COutputDataSync m_outputSync;
  std::unique_ptr<IPresets> m_factoryPresets;
  CPresetsFolder m_factoryFolder{"Factory Presets"};
  CXMLPresetFiles m_userPresets;
  CPresetsFolder m_userFolder{"User Presets"};
  IPreset* m_defaultPreset = nullptr;
  bool m_inputsPushed = false;
  // The input cells are made with the internals and never change in number.
  bool m_hasInputObjects = false;
  std::unique_ptr<CoreUtilities::CDebugMessageLog> m_debugLog;
  Core::IMessageLog* m_messageLog = nullptr;
  bool m_refuseOtherParamLists = false;
};

// The internals over the process-wide configuration of the package.
class CAudioPluginInternals : public CAudioPluginInternalsBase
{
public:
  CAudioPluginInternals(DSP::IFilter* dsp, IPluginGUI* editor, DSP::IConstFilterProductInfo const* productInfo,
                        IPackageInfo const* package, double defaultRefreshRate);
};

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
