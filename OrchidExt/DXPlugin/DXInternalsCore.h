// The plug-in core of the framework as the host adapter drives it.
#pragma once

#include "Orchid/Audio/Plugin/AudioPluginInternals.h"
#include "OrchidExt/DXPlugin/DXInternalsHostLink.h"
#include "OrchidExt/DXPlugin/DXPluginCore.h"

#include <memory>
#include <vector>

namespace OrchidExt {
namespace DXPlugin {

// Presents the framework's plug-in internals as an IDXPluginCore. Processing, change collection
// and editor calls go straight to m_internals, MIDI and state requests are answered by m_hostLink,
// and the mappings come from the two vectors filled in the constructor.
class CDXInternalsCore : public IDXPluginCore
{
public:
  explicit CDXInternalsCore(std::unique_ptr<Orchid::Audio::Plugin::CAudioPluginInternalsBase> internals);

  Orchid::Audio::DSP::IFilter* GetDSP() override { return &m_internals->GetDSP(); }
  Orchid::Audio::DSP::CFilterBypassManager& GetBypassManager() override { return m_internals->GetBypassManager(); }
  Orchid::Audio::DSP::CFilterPropertiesVariations& GetVariations() override { return m_internals->GetVariations(); }
  Orchid::Audio::DSP::COutputDataSync& GetOutputSync() override { return m_internals->GetOwnOutputSync(); }
  bool IsOutputsPending() const override { return m_internals->IsOutputsPending(); }
  void SetOutputsPending(bool pending) override { m_internals->SetOutputsPending(pending); }

  Orchid::Containers::IConstVector<IConstParamInfo> const& GetInputParamsInfo() const override
  {
    return m_internals->GetInputParamsInfo();
  }
  IDXParamMapping const* GetInputMapping(std::int32_t i) const override;
  IDXParamMapping const* GetOutputMapping(std::int32_t i) const override;
  bool IsOutputAutomationEnabled(std::int32_t i) const override;

  void SetupProcessing(double sampleRate, Orchid::Audio::DSP::CProcessingSetup const& setup) override
  {
    m_internals->SetupProcessing(sampleRate, setup);
  }
  Orchid::Audio::DSP::IConstFilterProperties const* CollectInputChanges() override
  {
    return m_internals->CollectInputChanges();
  }
  Orchid::Audio::DSP::IConstFilterProperties const* CollectInputChangesExceptParams() override
  {
    // The false argument is what sets this apart from CollectInputChanges, which passes none.
    return m_internals->CollectInputChanges(false);
  }
  void ApplyInputChanges() override { m_internals->ApplyInputChanges(); }
  bool PublishOutputObjects(bool force) override { return m_internals->PublishOutputObjects(force); }
  // Makes the same call as ApplyInputChanges, so a change to that call's effect reaches both.
  void RefreshState() override { m_internals->ApplyInputChanges(); }
  void ConnectGUI(IParamCaptures* inputs, IConstParamCaptures* outputs, Orchid::Core::ICommand* refresh) override
  {
    m_internals->ConnectGUI(inputs, outputs, refresh);
  }
  void DisconnectGUI() override { m_internals->DisconnectGUI(); }
  // One link object serves as both the MIDI and the state core. Callers get a plain pointer into
  // this object, valid only while it lives and not theirs to delete.
  IDXMIDICore* GetMIDICore() override { return &m_hostLink; }
  IDXStateCore* GetStateCore() override { return &m_hostLink; }
  Orchid::Audio::Plugin::IPresets* GetFactoryPresets() override { return &m_hostLink.GetFactoryPresets(); }
  Orchid::Audio::Plugin::IPluginGUI* GetEditor() override { return m_internals->GetEditor(); }

  // Not part of IDXPluginCore: reachable only through the concrete type, and valid as long as this
  // object.
  Orchid::Audio::Plugin::CAudioPluginInternalsBase& GetInternals() { return *m_internals; }

private:
  using CSettingMapping = TDXParamMapping<Orchid::Audio::Plugin::IMIDICCSetting>;

  // Must stay declared before m_hostLink: members are initialized in declaration order, and the
  // link is built from *m_internals. It is also destroyed after the link, which keeps a reference
  // to it.
  std::unique_ptr<Orchid::Audio::Plugin::CAudioPluginInternalsBase> m_internals;
  // Held by pointer, so the addresses given out by GetInputMapping do not depend on the vector's
  // storage.
  std::vector<std::unique_ptr<CSettingMapping>> m_inputMappings;
  std::vector<std::unique_ptr<CSettingMapping>> m_outputMappings;
  CDXInternalsHostLink m_hostLink;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
