/*
 * Answers a host's questions about one instrument and makes each name list when it is first asked
 * for. The methods that return lists take the lock, check their arguments, let the matching Ensure
 * method fill the cache, and pass the list on with a reference for the caller. Patch lists are
 * cached per bank and note lists per bank and patch, while controllers, RPNs and NRPNs have one
 * list each. The instrument keeps its own reference to the cached lists until it is destroyed, so
 * repeated requests get the same list.
 */
#include "OrchidExt/DXPlugin/Instrument.h"

#include "com/InterfaceIds.h"
#include "com/TaskMemory.h"

#include <cstring>
#include <new>

namespace OrchidExt {
namespace DXPlugin {

namespace {

constexpr std::int32_t kNameSlots = 128;
constexpr std::int32_t kParameterNumberSlots = 0x3FFF;

// Banks -1..16383, patches -1..127.
bool IsBankInRange(int bank) { return static_cast<unsigned>(bank) + 1u <= 16384u; }

// Adding 1 after the unsigned cast folds both limits into one comparison: -1 becomes 0 and passes,
// 127 becomes 128 and passes, but -2 becomes 4294967295 and fails.
bool IsPatchInRange(int patch) { return static_cast<unsigned>(patch) + 1u <= 128u; }

// Writes the output even when there is no list, so the caller finds null beside E_FAIL. The added
// reference belongs to the caller, who has to release it.
HRESULT Hand(CStringMap* list, IMfxNameList2** ppList)
{
  *ppList = list;
  if (!list)
    return E_FAIL;
  list->AddRef();
  return S_OK;
}

void ReleaseList(CStringMap*& list)
{
  if (list)
    list->Release();
  list = nullptr;
}

}  // namespace

CInstrument* CInstrument::Create() { return new (std::nothrow) CInstrument(); }

CInstrument::CInstrument() = default;

CInstrument::~CInstrument()
{
  // Only the instrument's own references are dropped here; a list the host still holds lives on.
  ReleaseList(m_controllers);
  ReleaseList(m_rpns);
  ReleaseList(m_nrpns);
  for (auto& entry : m_patches)
    ReleaseList(entry.second);
  for (auto& entry : m_notes)
    ReleaseList(entry.second);
}

STDMETHODIMP CInstrument::QueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IMfxInstrument) {
    *ppv = static_cast<IMfxInstrument*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CInstrument::AddRef() { return static_cast<ULONG>(++m_refs); }

STDMETHODIMP_(ULONG) CInstrument::Release()
{
  // The result of the decrement is kept because m_refs must not be read again: another thread may
  // have changed it, or the object may be gone.
  const LONG left = --m_refs;
  if (left == 0)
    delete this;
  return static_cast<ULONG>(left > 0 ? left : 0);
}

STDMETHODIMP CInstrument::GetName(char* pszName, int capacity)
{
  // "Default" needs a capacity of 8 with its NUL. A smaller buffer is refused, not filled with a
  // cut name.
  const std::int32_t needed = m_name.GetLength() + 1;
  if (!pszName || capacity < needed)
    return E_POINTER;
  std::memcpy(pszName, m_name.CStr(), static_cast<std::size_t>(needed));
  return S_OK;
}

STDMETHODIMP CInstrument::GetBankList(int** ppBanks, int* pnCount)
{
  if (!ppBanks || !pnCount)
    return E_POINTER;
  Orchid::System::CAutoLock locker(&m_lock);
  // Allocated with CoTaskMemAlloc because the caller takes over the array and frees it with
  // CoTaskMemFree. It holds the single bank 0.
  int* banks = static_cast<int*>(CoTaskMemAlloc(sizeof(int)));
  if (!banks)
    return E_OUTOFMEMORY;
  banks[0] = 0;
  *ppBanks = banks;
  *pnCount = 1;
  return S_OK;
}

STDMETHODIMP CInstrument::QueryPatchOption(int nBank, int nPatch)
{
  Orchid::System::CAutoLock locker(&m_lock);
  if (!IsBankInRange(nBank) || !IsPatchInRange(nPatch))
    return E_INVALIDARG;
  // S_FALSE is a success code, so a caller testing with FAILED sees an error only for a bank or
  // patch out of range.
  return S_FALSE;
}

STDMETHODIMP CInstrument::ValidatePatch(int nBank, int nPatch)
{
  Orchid::System::CAutoLock locker(&m_lock);
  if (!IsBankInRange(nBank) || !IsPatchInRange(nPatch))
    return E_INVALIDARG;
  return S_OK;
}

STDMETHODIMP CInstrument::GetPatchNames(int nBank, IMfxNameList2** ppList)
{
  Orchid::System::CAutoLock locker(&m_lock);
  if (!IsBankInRange(nBank))
    return E_INVALIDARG;
  if (!ppList)
    return E_POINTER;
  const HRESULT hr = EnsurePatchNames(nBank);
  if (FAILED(hr))
    return hr;
  const auto found = m_patches.find(nBank);
  return Hand(found == m_patches.end() ? nullptr : found->second, ppList);
}

STDMETHODIMP CInstrument::GetNoteNames(int nBank, int nPatch, IMfxNameList2** ppList)
{
  Orchid::System::CAutoLock locker(&m_lock);
  if (!IsBankInRange(nBank))
    return E_INVALIDARG;
  if (!ppList)
    return E_POINTER;
  const HRESULT hr = EnsureNoteNames(nBank, nPatch);
  if (FAILED(hr))
    return hr;
  // This key must be built exactly as in EnsureNoteNames, or the list just made would not be found
  // and the call would end in E_FAIL.
  const auto found = m_notes.find(static_cast<std::int32_t>((static_cast<std::uint32_t>(nBank) << 16) |
                                                            (static_cast<std::uint32_t>(nPatch) & 0xFFFFu)));
  const HRESULT handed = Hand(found == m_notes.end() ? nullptr : found->second, ppList);
  // No names are set in a note list, and S_FALSE tells the host so. It still receives the list and
  // its reference.
  return handed == S_OK ? S_FALSE : handed;
}

STDMETHODIMP CInstrument::GetControllerNames(IMfxNameList2** ppList)
{
  Orchid::System::CAutoLock locker(&m_lock);
  if (!ppList)
    return E_POINTER;
  const HRESULT hr = EnsureControllerNames();
  return FAILED(hr) ? hr : Hand(m_controllers, ppList);
}

STDMETHODIMP CInstrument::GetRPNNames(IMfxNameList2** ppList)
{
  Orchid::System::CAutoLock locker(&m_lock);
  if (!ppList)
    return E_POINTER;
  const HRESULT hr = EnsureRPNNames();
  return FAILED(hr) ? hr : Hand(m_rpns, ppList);
}

STDMETHODIMP CInstrument::GetNRPNNames(IMfxNameList2** ppList)
{
  Orchid::System::CAutoLock locker(&m_lock);
  if (!ppList)
    return E_POINTER;
  const HRESULT hr = EnsureNRPNNames();
  return FAILED(hr) ? hr : Hand(m_nrpns, ppList);
}

// The title joins the instrument's name and the suffix, as in "Default Patches". The reference
// taken here is the one ReleaseList gives back.
CStringMap* CInstrument::NewList(char const* suffix, std::int32_t size) const
{
  Orchid::Core::CCharString title(m_name);
  title.AppendString(suffix);
  CStringMap* list = new (std::nothrow) CStringMap(title.CStr(), size);
  if (list)
    list->AddRef();
  return list;
}

// The list comes by reference, so the member itself is filled. After a failed allocation it stays
// null and the next request tries again.
HRESULT CInstrument::EnsureList(CStringMap*& list, char const* suffix, std::int32_t size)
{
  if (!list)
    list = NewList(suffix, size);
  return list ? S_OK : E_OUTOFMEMORY;
}

// Each bank gets a list of its own, -1 included, all with the same three names; slots 3 to 127 are
// given none.
HRESULT CInstrument::EnsurePatchNames(std::int32_t bank)
{
  if (m_patches.count(bank))
    return S_OK;
  CStringMap* list = NewList(" Patches", kNameSlots);
  if (!list)
    return E_OUTOFMEMORY;
  m_patches[bank] = list;
  list->SetName(0, "Sine");
  list->SetName(1, "Square");
  list->SetName(2, "Saw-Tooth");
  return S_OK;
}

HRESULT CInstrument::EnsureNoteNames(std::int32_t bank, std::int32_t patch)
{
  // The bank fills the upper 16 bits and the patch the lower: bank 2, patch 5 gives 0x20005. The
  // mask keeps patch -1 at 0xFFFF, so its sign bits do not overwrite the bank.
  const std::int32_t key = static_cast<std::int32_t>((static_cast<std::uint32_t>(bank) << 16) |
                                                     (static_cast<std::uint32_t>(patch) & 0xFFFFu));
  if (m_notes.count(key))
    return S_OK;
  CStringMap* list = NewList(" Notes", kNameSlots);
  if (!list)
    return E_OUTOFMEMORY;
  m_notes[key] = list;
  return S_OK;
}

HRESULT CInstrument::EnsureControllerNames()
{
  const HRESULT hr = EnsureList(m_controllers, " Controllers", kNameSlots);
  if (FAILED(hr))
    return hr;
  // These names are set on every request, not just when the list is made; repeating them is
  // harmless as they do not vary.
  m_controllers->SetName(7, "Volume");
  m_controllers->SetName(10, "Pan");
  return S_OK;
}

HRESULT CInstrument::EnsureRPNNames() { return EnsureList(m_rpns, " RPNs", kParameterNumberSlots); }

HRESULT CInstrument::EnsureNRPNNames() { return EnsureList(m_nrpns, " NRPNs", kParameterNumberSlots); }

}  // namespace DXPlugin
}  // namespace OrchidExt
