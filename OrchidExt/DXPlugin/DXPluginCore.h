// What the host adapter uses of the plug-in core: the DSP object with its bypass manager and
// per-block variations, input collection, output publication, set-up and the editor link.
#pragma once

#include "Orchid/Audio/DSP/Filter.h"
#include "Orchid/Audio/DSP/FilterBypassManager.h"
#include "Orchid/Audio/DSP/FilterPropertiesVariations.h"
#include "Orchid/Audio/DSP/OutputDataSync.h"
#include "Orchid/Containers/Vectors.h"
#include "Orchid/Core/Command.h"
#include "Orchid/Audio/Plugin/PluginGUIConnections.h"
#include "Orchid/Audio/Plugin/PresetsManager.h"
#include "OrchidExt/DXPlugin/DXMIDIPort.h"
#include "OrchidExt/DXPlugin/DXParamAdapter.h"
#include "OrchidExt/DXPlugin/DXStatePersistence.h"

namespace OrchidExt {
namespace DXPlugin {

// Operations run under the filter lock unless a comment says otherwise.
class IDXPluginCore
{
public:
  virtual Orchid::Audio::DSP::IFilter* GetDSP() = 0;
  virtual Orchid::Audio::DSP::CFilterBypassManager& GetBypassManager() = 0;
  virtual Orchid::Audio::DSP::CFilterPropertiesVariations& GetVariations() = 0;
  // The core's pacing of output publication, used when the DSP has no sync of its own.
  virtual Orchid::Audio::DSP::COutputDataSync& GetOutputSync() = 0;
  virtual bool IsOutputsPending() const = 0;
  virtual void SetOutputsPending(bool pending) = 0;

  // "Bypass" first, then the DSP's input parameters.
  virtual Orchid::Containers::IConstVector<IConstParamInfo> const& GetInputParamsInfo() const = 0;
  // The range and curve that map input (output) parameter i to the host's 0..1; null when the
  // parameter has none.
  virtual IDXParamMapping const* GetInputMapping(std::int32_t i) const = 0;
  virtual IDXParamMapping const* GetOutputMapping(std::int32_t i) const = 0;
  // Whether output i is reported to the host as automation.
  virtual bool IsOutputAutomationEnabled(std::int32_t i) const = 0;

  virtual void SetupProcessing(double sampleRate, Orchid::Audio::DSP::CProcessingSetup const& setup) = 0;
  // Changed inputs written into the end set of the variations with their flags raised; null
  // when nothing changed.
  virtual Orchid::Audio::DSP::IConstFilterProperties const* CollectInputChanges() = 0;
  // The same without reading the input parameters: for a caller that knows them unchanged since a
  // collection that found nothing changed.
  virtual Orchid::Audio::DSP::IConstFilterProperties const* CollectInputChangesExceptParams()
  {
    return CollectInputChanges();
  }
  virtual void ApplyInputChanges() = 0;
  // False when the output lock was busy (never waits unless forced).
  virtual bool PublishOutputObjects(bool force) = 0;
  virtual void RefreshState() = 0;

  virtual void ConnectGUI(IParamCaptures* inputs, IConstParamCaptures* outputs, Orchid::Core::ICommand* refresh) = 0;
  virtual void DisconnectGUI() = 0;

  // The MIDI roads, the persisted state and the factory presets; null when the core has none.
  virtual IDXMIDICore* GetMIDICore() { return nullptr; }
  virtual IDXStateCore* GetStateCore() { return nullptr; }
  virtual Orchid::Audio::Plugin::IPresets* GetFactoryPresets() { return nullptr; }
  // The editor the core holds (not owned by the caller); null without one.
  virtual Orchid::Audio::Plugin::IPluginGUI* GetEditor() { return nullptr; }

  virtual ~IDXPluginCore() = default;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
