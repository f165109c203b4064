// The instrument a soft-synth host asks for bank, patch, note, controller, RPN and NRPN names:
// one fixed definition named "Default" whose name lists are made on first request.
#pragma once

#include "Orchid/Core/CharString.h"
#include "Orchid/System/CriticalSection.h"
#include "OrchidExt/DXPlugin/StringMap.h"
#include "dxmedia/Mfx.h"

#include <atomic>
#include <cstdint>
#include <map>

namespace OrchidExt {
namespace DXPlugin {

class CInstrument : public IMfxInstrument
{
public:
  // Null when memory runs out; one reference held by the caller.
  static CInstrument* Create();

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;

  STDMETHOD(GetName)(char* pszName, int capacity) override;
  STDMETHOD(GetBankList)(int** ppBanks, int* pnCount) override;
  STDMETHOD(QueryPatchOption)(int nBank, int nPatch) override;
  STDMETHOD(ValidatePatch)(int nBank, int nPatch) override;
  STDMETHOD(GetPatchNames)(int nBank, IMfxNameList2** ppList) override;
  STDMETHOD(GetNoteNames)(int nBank, int nPatch, IMfxNameList2** ppList) override;
  STDMETHOD(GetControllerNames)(IMfxNameList2** ppList) override;
  STDMETHOD(GetRPNNames)(IMfxNameList2** ppList) override;
  STDMETHOD(GetNRPNNames)(IMfxNameList2** ppList) override;

private:
  CInstrument();
  virtual ~CInstrument();
  CInstrument(CInstrument const&) = delete;
  CInstrument& operator=(CInstrument const&) = delete;

  // Each answers S_OK when the list exists afterwards, E_OUTOFMEMORY otherwise.
  HRESULT EnsurePatchNames(std::int32_t bank);
  HRESULT EnsureNoteNames(std::int32_t bank, std::int32_t patch);
  HRESULT EnsureControllerNames();
  HRESULT EnsureRPNNames();
  HRESULT EnsureNRPNNames();
  HRESULT EnsureList(CStringMap*& list, char const* suffix, std::int32_t size);
  // A new list with one reference held by the instrument, or null.
  CStringMap* NewList(char const* suffix, std::int32_t size) const;

  Orchid::System::CCriticalSection m_lock;
  // The host may release the instrument from any thread.
  std::atomic<LONG> m_refs{1};
  Orchid::Core::CCharString m_name{"Default"};
  CStringMap* m_controllers = nullptr;
  CStringMap* m_rpns = nullptr;
  CStringMap* m_nrpns = nullptr;
  std::map<std::int32_t, CStringMap*> m_patches;
  // Key (bank << 16) | (patch & 0xFFFF).
  std::map<std::int32_t, CStringMap*> m_notes;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
