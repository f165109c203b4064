/*
 * Answers the host's calls outside streaming by passing them to helper objects: one for the
 * persisted state, one for presets, one for MIDI and one for instrument names. Most calls take the
 * filter lock first, so they wait while a streaming call holds it; the preset calls, SizeMax and
 * StopPlayback take no lock here. A missing state core or preset list is replaced by a shared
 * empty object, so the helpers get a valid reference, while a missing MIDI core or instrument is
 * tested at each use. Loading a state also triggers the derived filter's refresh.
 */
#include "OrchidExt/DXPlugin/DXPlugHostLink.h"

#include "com/Registry.h"

#include <string>

namespace OrchidExt {
namespace DXPlugin {

// Only the existence of the key counts: it is opened for reading and closed at once, and no value
// under it is read. A failed open of whatever kind, including denied access, gives false.
bool IsRegisteredAsSoftSynth(CLSID const& classId)
{
  // A class id in registry form takes 38 characters, braces included, and a terminator, so 64
  // bytes are enough.
  char id[64] = {};
  if (StringFromGUIDA(classId, id, sizeof id) <= 0)
    return false;
  std::string path = "MfxSoftSynths\\";
  path += id;
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  RegCloseKey(key);
  return true;
}

namespace {

// Presets of an instance without a plug-in core.
class CNoPresets : public Orchid::Audio::Plugin::IPresets
{
public:
  std::int32_t GetCount() const override { return 0; }
  Orchid::Audio::Plugin::IPreset const* GetAt(std::int32_t) const override { return nullptr; }
  Orchid::Audio::Plugin::IPreset* GetAt(std::int32_t) override { return nullptr; }
};

// Takes the place of a missing state core, so that m_stateCore can be used without a null check.
// It refuses to save and to load, and ignores history points.
class CNoState : public IDXStateCore
{
public:
  bool SerializeState(Orchid::Serialization::IWriteDataStream&) override { return false; }
  bool DeSerializeState(Orchid::Serialization::IReadDataStream const&) override { return false; }
  void RecordHistoryPoint() override {}
};

// Every instance without cores shares these two objects; they hold no data, so the sharing needs
// no lock.
CNoPresets g_noPresets;
CNoState g_noState;

}  // namespace

// The persistence and the presets are built on *m_stateCore, so that member must be declared, and
// thereby initialised, before them. Reordering the members in the class would hand them an
// uninitialised pointer.
CDXPlugHostLink::CDXPlugHostLink(CCritSec* filterLock, IDXMIDICore* midi, IDXStateCore* state,
                                 Orchid::Audio::Plugin::IPresets* presets, HRESULT* phr)
    : CPersistStream(nullptr, phr), m_hostLock(filterLock), m_midiCore(midi), m_stateCore(state ? state : &g_noState),
      m_persistence(std::make_unique<CDXStatePersistence>(*m_stateCore)),
      m_presets(std::make_unique<CDXStaticPresets>(presets ? *presets : g_noPresets, *m_stateCore)),
      m_instrument(CInstrument::Create())
{
  // An error already in *phr is kept, so the first failure of the construction is the one
  // reported.
  if (!m_instrument && phr && SUCCEEDED(*phr))
    *phr = E_OUTOFMEMORY;
}

CDXPlugHostLink::~CDXPlugHostLink()
{
  if (m_instrument)
    m_instrument->Release();
}

// ---- persisted state ----

STDMETHODIMP CDXPlugHostLink::IsDirty()
{
  CAutoLock lock(m_hostLock);
  return m_persistence->IsDirty() ? S_OK : S_FALSE;
}

// CommitSave runs only after the base class has saved successfully, so a failed write does not
// count as a save. It is also told whether the host wants the dirty flag cleared, since a host may
// save a copy and still regard the filter as changed.
STDMETHODIMP CDXPlugHostLink::Save(IStream* pStm, BOOL fClearDirty)
{
  CAutoLock lock(m_hostLock);
  const HRESULT hr = CPersistStream::Save(pStm, fClearDirty);
  if (SUCCEEDED(hr))
    m_persistence->CommitSave(fClearDirty != FALSE);
  return hr;
}

// Save already holds the lock when the base class calls this; the same thread may enter the
// critical section again.
HRESULT CDXPlugHostLink::WriteToStream(IStream* pStream)
{
  CAutoLock lock(m_hostLock);
  return m_persistence->Write(pStream);
}

HRESULT CDXPlugHostLink::ReadFromStream(IStream* pStream)
{
  CAutoLock lock(m_hostLock);
  bool attempted = false;
  const HRESULT hr = m_persistence->Read(pStream, &attempted);
  // The refresh depends on the attempt, not on the result: a read that fails after it began may
  // already have changed some values, and the plug-in must follow those.
  if (attempted)
    RefreshAfterLoad();
  // Recorded after success and failure alike, and after the refresh.
  m_stateCore->RecordHistoryPoint();
  return hr;
}

int CDXPlugHostLink::SizeMax() { return m_persistence->SizeMax(); }

void CDXPlugHostLink::MarkStateClean()
{
  CAutoLock lock(m_hostLock);
  m_persistence->MarkClean();
}

// ---- built-in presets (the presets manager has its own locks) ----

STDMETHODIMP CDXPlugHostLink::GetPresetCount(LONG* pnCount) { return m_presets->GetPresetCount(pnCount); }

STDMETHODIMP CDXPlugHostLink::GetPresetName(LONG nIndex, WCHAR* pwszName, LONG capacity)
{
  return m_presets->GetPresetName(nIndex, pwszName, capacity);
}

STDMETHODIMP CDXPlugHostLink::SetPreset(LONG nIndex) { return m_presets->SetPreset(nIndex); }

// ---- soft synth ----

STDMETHODIMP CDXPlugHostLink::Connect(IUnknown* pContext)
{
  CAutoLock lock(m_hostLock);
  return m_midiPort.Connect(pContext);
}

STDMETHODIMP CDXPlugHostLink::Disconnect()
{
  CAutoLock lock(m_hostLock);
  return m_midiPort.Disconnect();
}

STDMETHODIMP CDXPlugHostLink::StartPlayback(LONG lTime)
{
  CAutoLock lock(m_hostLock);
  return m_midiPort.StartPlayback(lTime);
}

STDMETHODIMP CDXPlugHostLink::LoopPlayback(LONG lTimeRestart, LONG lTimeStop)
{
  CAutoLock lock(m_hostLock);
  return m_midiPort.LoopPlayback(lTimeRestart, lTimeStop);
}

// Accepted without effect: the MIDI port is not told, and no lock is needed.
STDMETHODIMP CDXPlugHostLink::StopPlayback(LONG) { return S_OK; }

STDMETHODIMP CDXPlugHostLink::OnInput(LONG, LONG, DWORD, IMfxEventQueue* pqIn)
{
  CAutoLock lock(m_hostLock);
  return m_midiPort.OnInput(pqIn);
}

STDMETHODIMP CDXPlugHostLink::OnEvents(LONG, IMfxDataQueue* pqData)
{
  CAutoLock lock(m_hostLock);
  // A null queue is an error even without a MIDI core; a valid queue without a core is accepted
  // and its events are dropped.
  if (!pqData)
    return E_POINTER;
  if (!m_midiCore)
    return S_OK;
  return m_midiPort.OnEvents(pqData, *m_midiCore);
}

STDMETHODIMP CDXPlugHostLink::GetBankList(int** ppBanks, int* pnCount)
{
  CAutoLock lock(m_hostLock);
  // A null instrument means that the constructor failed to create it. This and the other name and
  // patch queries then answer E_UNEXPECTED and leave the output arguments untouched.
  return m_instrument ? m_instrument->GetBankList(ppBanks, pnCount) : E_UNEXPECTED;
}

STDMETHODIMP CDXPlugHostLink::QueryPatchOption(int nBank, int nPatch)
{
  CAutoLock lock(m_hostLock);
  return m_instrument ? m_instrument->QueryPatchOption(nBank, nPatch) : E_UNEXPECTED;
}

STDMETHODIMP CDXPlugHostLink::ValidatePatch(int nBank, int nPatch)
{
  CAutoLock lock(m_hostLock);
  return m_instrument ? m_instrument->ValidatePatch(nBank, nPatch) : E_UNEXPECTED;
}

STDMETHODIMP CDXPlugHostLink::GetPatchNames(int nBank, IMfxNameList2** ppList)
{
  CAutoLock lock(m_hostLock);
  return m_instrument ? m_instrument->GetPatchNames(nBank, ppList) : E_UNEXPECTED;
}

STDMETHODIMP CDXPlugHostLink::GetNoteNames(int nBank, int nPatch, IMfxNameList2** ppList)
{
  CAutoLock lock(m_hostLock);
  return m_instrument ? m_instrument->GetNoteNames(nBank, nPatch, ppList) : E_UNEXPECTED;
}

STDMETHODIMP CDXPlugHostLink::GetControllerNames(IMfxNameList2** ppList)
{
  CAutoLock lock(m_hostLock);
  return m_instrument ? m_instrument->GetControllerNames(ppList) : E_UNEXPECTED;
}

STDMETHODIMP CDXPlugHostLink::GetRPNNames(IMfxNameList2** ppList)
{
  CAutoLock lock(m_hostLock);
  return m_instrument ? m_instrument->GetRPNNames(ppList) : E_UNEXPECTED;
}

STDMETHODIMP CDXPlugHostLink::GetNRPNNames(IMfxNameList2** ppList)
{
  CAutoLock lock(m_hostLock);
  return m_instrument ? m_instrument->GetNRPNNames(ppList) : E_UNEXPECTED;
}

STDMETHODIMP CDXPlugHostLink::SetOutputTarget(IMfxOutputPort* pTarget)
{
  CAutoLock lock(m_hostLock);
  return m_midiPort.SetOutputTarget(pTarget);
}

STDMETHODIMP CDXPlugHostLink::GetOutputTarget(IMfxOutputPort** ppTarget)
{
  CAutoLock lock(m_hostLock);
  return m_midiPort.GetOutputTarget(ppTarget);
}

// ---- streaming road ----

void CDXPlugHostLink::SendOutputCC(std::int32_t index)
{
  // Takes no lock itself, so the caller must hold the filter lock. The cast chooses one of several
  // COM bases of this object, the one the port expects as the sender.
  if (m_midiCore)
    m_midiPort.SendOutputParamAsMIDI(index, static_cast<IMfxInputPort*>(this), *m_midiCore);
}

}  // namespace DXPlugin
}  // namespace OrchidExt
