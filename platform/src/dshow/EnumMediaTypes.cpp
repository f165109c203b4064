/*
 * Enumerates the media types of a pin by asking its GetMediaType for successive positions. Only
 * the position is kept, so the list is never stored and its length is unknown until the pin stops
 * returning S_OK. Reset returns to the start, and a clone continues from the same position.
 */
#include "dshow/EnumMediaTypes.h"

#include "dshow/BasePin.h"

CEnumMediaTypes::CEnumMediaTypes(CBasePin* pin, const CEnumMediaTypes* copyFrom)
    : m_pPin(pin), m_Position(copyFrom ? copyFrom->m_Position : 0)
{
  // Keeps the pin, and through its forwarded reference the filter, alive for as long as the
  // enumerator exists.
  m_pPin->AddRef();
}

CEnumMediaTypes::~CEnumMediaTypes() { m_pPin->Release(); }

STDMETHODIMP CEnumMediaTypes::QueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IEnumMediaTypes) {
    *ppv = static_cast<IEnumMediaTypes*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CEnumMediaTypes::AddRef() { return static_cast<ULONG>(++m_cRef); }

STDMETHODIMP_(ULONG) CEnumMediaTypes::Release()
{
  const LONG left = --m_cRef;
  if (left == 0)
    delete this;
  return static_cast<ULONG>(left);
}

STDMETHODIMP CEnumMediaTypes::Next(ULONG cMediaTypes, AM_MEDIA_TYPE** ppMediaTypes, ULONG* pcFetched)
{
  // The fetched count may be omitted only when a single type is requested.
  if (!ppMediaTypes || (!pcFetched && cMediaTypes != 1))
    return E_POINTER;
  if (pcFetched)
    *pcFetched = 0;
  ULONG fetched = 0;
  while (fetched < cMediaTypes) {
    CMediaType type;
    if (m_pPin->GetMediaType(m_Position, &type) != S_OK)
      break;
    ++m_Position;
    AM_MEDIA_TYPE* copy = CreateMediaType(&type);
    if (!copy) {
      // Out of memory is all or nothing: the types already handed out are freed and their slots
      // cleared.
      for (ULONG i = 0; i < fetched; ++i) {
        DeleteMediaType(ppMediaTypes[i]);
        ppMediaTypes[i] = nullptr;
      }
      return E_OUTOFMEMORY;
    }
    ppMediaTypes[fetched++] = copy;
  }
  if (pcFetched)
    *pcFetched = fetched;
  // Asking for three types with two left gives two and S_FALSE.
  return fetched == cMediaTypes ? S_OK : S_FALSE;
}

STDMETHODIMP CEnumMediaTypes::Skip(ULONG cMediaTypes)
{
  while (cMediaTypes > 0) {
    CMediaType type;
    // When the types run out, the position stays at the end.
    if (m_pPin->GetMediaType(m_Position, &type) != S_OK)
      return S_FALSE;
    ++m_Position;
    --cMediaTypes;
  }
  return S_OK;
}

STDMETHODIMP CEnumMediaTypes::Reset()
{
  m_Position = 0;
  return S_OK;
}

STDMETHODIMP CEnumMediaTypes::Clone(IEnumMediaTypes** ppEnum)
{
  if (!ppEnum)
    return E_POINTER;
  *ppEnum = new CEnumMediaTypes(m_pPin, this);
  return S_OK;
}
