// The host-facing interfaces of the filter beyond streaming: the soft-synth connection and MIDI
// input (IMfxSoftSynth, IMfxInputPort), the instrument names, the persisted state
// (IPersistStream) and the built-in presets (IStaticFilterPreset). The filter that derives from
// it supplies IUnknown, GetClassID and the refresh after a load.
#pragma once

#include "Orchid/Audio/Plugin/PresetsManager.h"
#include "OrchidExt/DXPlugin/DXMIDIPort.h"
#include "OrchidExt/DXPlugin/DXStatePersistence.h"
#include "OrchidExt/DXPlugin/DXStaticPresets.h"
#include "OrchidExt/DXPlugin/Instrument.h"
#include "dshow/CritSec.h"
#include "dshow/PersistStream.h"
#include "dxmedia/Mfx.h"
#include "dxmedia/StaticFilterPreset.h"

#include <memory>

namespace OrchidExt {
namespace DXPlugin {

// Whether HKEY_CLASSES_ROOT holds "MfxSoftSynths\" and the class id in registry form.
bool IsRegisteredAsSoftSynth(CLSID const& classId);

class CDXPlugHostLink : public CPersistStream, public IStaticFilterPreset, public IMfxSoftSynth, public IMfxInputPort
{
public:
  // None is owned; the cores may be null (then MIDI does nothing, the state cannot be saved
  // and there are no presets). *phr becomes E_OUTOFMEMORY when the instrument cannot be made.
  CDXPlugHostLink(CCritSec* filterLock, IDXMIDICore* midi, IDXStateCore* state,
                  Orchid::Audio::Plugin::IPresets* presets, HRESULT* phr);
  ~CDXPlugHostLink() override;
  CDXPlugHostLink(CDXPlugHostLink const&) = delete;
  CDXPlugHostLink& operator=(CDXPlugHostLink const&) = delete;

  // IPersistStream
  STDMETHOD(IsDirty)() override;
  STDMETHOD(Save)(IStream* pStm, BOOL fClearDirty) override;
  HRESULT WriteToStream(IStream* pStream) override;
  HRESULT ReadFromStream(IStream* pStream) override;
  int SizeMax() override;
  DWORD GetSoftwareVersion() override { return 0; }

  // IStaticFilterPreset
  STDMETHOD(GetPresetCount)(LONG* pnCount) override;
  STDMETHOD(GetPresetName)(LONG nIndex, WCHAR* pwszName, LONG capacity) override;
  STDMETHOD(SetPreset)(LONG nIndex) override;

  // IMfxSoftSynth
  STDMETHOD(Connect)(IUnknown* pContext) override;
  STDMETHOD(Disconnect)() override;
  STDMETHOD(StartPlayback)(LONG lTime) override;
  STDMETHOD(LoopPlayback)(LONG lTimeRestart, LONG lTimeStop) override;
  STDMETHOD(StopPlayback)(LONG lTime) override;
  STDMETHOD(OnInput)(LONG lTimeFrom, LONG lTimeThru, DWORD dwFlags, IMfxEventQueue* pqIn) override;
  STDMETHOD(OnEvents)(LONG lTime, IMfxDataQueue* pqData) override;
  STDMETHOD(GetBankList)(int** ppBanks, int* pnCount) override;
  STDMETHOD(QueryPatchOption)(int nBank, int nPatch) override;
  STDMETHOD(ValidatePatch)(int nBank, int nPatch) override;
  STDMETHOD(GetPatchNames)(int nBank, IMfxNameList2** ppList) override;
  STDMETHOD(GetNoteNames)(int nBank, int nPatch, IMfxNameList2** ppList) override;
  STDMETHOD(GetControllerNames)(IMfxNameList2** ppList) override;
  STDMETHOD(GetRPNNames)(IMfxNameList2** ppList) override;
  STDMETHOD(GetNRPNNames)(IMfxNameList2** ppList) override;

  // IMfxInputPort
  STDMETHOD(SetOutputTarget)(IMfxOutputPort* pTarget) override;
  STDMETHOD(GetOutputTarget)(IMfxOutputPort** ppTarget) override;

  // The streaming road, under the filter lock.
  void SetMIDISampleRate(std::uint32_t rate) { m_midiPort.SetSampleRate(rate); }
  void ProcessPendingCCEvents(std::int32_t frames)
  {
    if (m_midiCore && m_midiPort.GetPendingCount() != 0)
      m_midiPort.ProcessPendingCCEvents(frames, *m_midiCore);
  }
  void AdvanceMIDIBlock(std::int32_t frames) { m_midiPort.AdvanceBlock(frames); }
  void SendOutputCC(std::int32_t index);

  // The state as it is now counts as saved.
  void MarkStateClean();
  // Whether the host may see the soft-synth interfaces.
  bool IsSoftSynth() const { return m_softSynth; }
  void SetSoftSynth(bool softSynth) { m_softSynth = softSynth; }
  CDXMIDIPort& GetMIDIPort() { return m_midiPort; }

protected:
  // After a state text was read: push the restored values into the plug-in when idle.
  virtual void RefreshAfterLoad() = 0;

private:
  CCritSec* m_hostLock;
  IDXMIDICore* m_midiCore;
  IDXStateCore* m_stateCore;
  std::unique_ptr<CDXStatePersistence> m_persistence;
  std::unique_ptr<CDXStaticPresets> m_presets;
  CDXMIDIPort m_midiPort;
  CInstrument* m_instrument;
  bool m_softSynth = true;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
