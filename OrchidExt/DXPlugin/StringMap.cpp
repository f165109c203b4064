/*
 * Serves a sparse map of names, sorted by key, to a host through a reference-counted COM object.
 * Names can be read by slot number, by key, or by walking the entries with a position. With size
 * 128 and names at 3 and 60, GetNameAt(5) yields an empty name, Lookup(5) returns S_FALSE, and
 * GetNext at position 1 gives key 60.
 */
#include "OrchidExt/DXPlugin/StringMap.h"

#include "com/InterfaceIds.h"

#include <cstring>
#include <iterator>

namespace OrchidExt {
namespace DXPlugin {

namespace {

// At most capacity - 1 characters, always terminated.
void CopyName(char const* text, char* buffer, int capacity)
{
  // strncpy leaves no terminator when the text fills the buffer, hence the next line; capacity
  // must be at least 1.
  std::strncpy(buffer, text, static_cast<std::size_t>(capacity));
  buffer[capacity - 1] = 0;
}

}  // namespace

CStringMap::CStringMap(char const* title, std::int32_t size) : m_title(title), m_size(size) {}

STDMETHODIMP CStringMap::QueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IMfxNameList || riid == IID_IMfxNameList2) {
    *ppv = static_cast<IMfxNameList2*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CStringMap::AddRef() { return static_cast<ULONG>(++m_refs); }

STDMETHODIMP_(ULONG) CStringMap::Release()
{
  // The result of the atomic decrement is kept locally because m_refs is gone once the object
  // deletes itself.
  const LONG left = --m_refs;
  if (left == 0)
    delete this;
  return static_cast<ULONG>(left > 0 ? left : 0);
}

STDMETHODIMP CStringMap::GetTitle(char* pszTitle, int capacity)
{
  if (!pszTitle)
    return E_POINTER;
  if (capacity > 0)
    CopyName(m_title.CStr(), pszTitle, capacity);
  return S_OK;
}

STDMETHODIMP CStringMap::GetSize(int* pnSize)
{
  if (!pnSize)
    return E_POINTER;
  *pnSize = m_size;
  return S_OK;
}

STDMETHODIMP CStringMap::GetNameAt(int nIndex, char* pszName, int capacity)
{
  if (!pszName && capacity > 0)
    return E_POINTER;
  if (nIndex < 0 || nIndex >= m_size)
    return E_INVALIDARG;
  if (pszName && capacity > 0) {
    const auto found = m_names.find(nIndex);
    CopyName(found == m_names.end() ? "" : found->second.CStr(), pszName, capacity);
  }
  return S_OK;
}

STDMETHODIMP CStringMap::GetCount(int* pnCount)
{
  if (!pnCount)
    return E_POINTER;
  *pnCount = static_cast<int>(m_names.size());
  return S_OK;
}

// A position is the ordinal of an entry in key order; the count (or anything outside the
// entries) is the end.
STDMETHODIMP CStringMap::GetFirst(MFX_POSITION* pPosition)
{
  if (!pPosition)
    return E_POINTER;
  *pPosition = 0;
  return S_OK;
}

STDMETHODIMP CStringMap::GetNext(MFX_POSITION* pPosition, int* pnKey, char* pszName, int capacity)
{
  if (!pPosition || (!pszName && capacity > 0))
    return E_POINTER;
  const MFX_POSITION position = *pPosition;
  if (position < 0 || position >= static_cast<MFX_POSITION>(m_names.size()))
    return S_FALSE;
  // Stepping from the start keeps the position a plain number that needs no release, at a cost
  // that grows with it.
  const auto entry = std::next(m_names.begin(), position);
  if (pnKey)
    *pnKey = entry->first;
  if (pszName && capacity > 0)
    CopyName(entry->second.CStr(), pszName, capacity);
  *pPosition = position + 1;
  return S_OK;
}

STDMETHODIMP CStringMap::Lookup(int nKey, char* pszName, int capacity)
{
  // A null buffer with zero capacity is allowed, so a caller can ask just whether the key exists.
  if (!pszName && capacity > 0)
    return E_POINTER;
  const auto found = m_names.find(nKey);
  if (found == m_names.end())
    return S_FALSE;
  if (pszName && capacity > 0)
    CopyName(found->second.CStr(), pszName, capacity);
  return S_OK;
}

// Adding a key shifts the ordinals of the entries behind it, so a walk already past that point
// would meet an entry twice.
void CStringMap::SetName(std::int32_t key, char const* text) { m_names[key] = text; }

}  // namespace DXPlugin
}  // namespace OrchidExt
