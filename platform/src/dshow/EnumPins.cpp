/*
 * Enumerates the pins of a filter by position and holds a reference on the filter meanwhile. The
 * pin version recorded at creation is compared on Next and Skip, so a changed set of pins gives
 * VFW_E_ENUM_OUT_OF_SYNC until Reset is called.
 */
#include "dshow/EnumPins.h"

#include "dshow/BaseFilter.h"
#include "dshow/BasePin.h"

// A clone takes over the recorded version too, so a copy of an outdated enumerator is outdated as
// well.
CEnumPins::CEnumPins(CBaseFilter* filter, const CEnumPins* copyFrom)
    : m_pFilter(filter), m_Position(copyFrom ? copyFrom->m_Position : 0),
      m_Version(copyFrom ? copyFrom->m_Version : filter->GetPinVersion())
{
  m_pFilter->AddRef();
}

CEnumPins::~CEnumPins() { m_pFilter->Release(); }

STDMETHODIMP CEnumPins::QueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IEnumPins) {
    *ppv = static_cast<IEnumPins*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CEnumPins::AddRef() { return static_cast<ULONG>(++m_cRef); }

STDMETHODIMP_(ULONG) CEnumPins::Release()
{
  const LONG left = --m_cRef;
  if (left == 0)
    delete this;
  return static_cast<ULONG>(left);
}

STDMETHODIMP CEnumPins::Next(ULONG cPins, IPin** ppPins, ULONG* pcFetched)
{
  if (!ppPins || (!pcFetched && cPins != 1))
    return E_POINTER;
  if (pcFetched)
    *pcFetched = 0;
  if (m_Version != m_pFilter->GetPinVersion())
    return VFW_E_ENUM_OUT_OF_SYNC;
  ULONG fetched = 0;
  const int count = m_pFilter->GetPinCount();
  while (fetched < cPins && m_Position < count) {
    CBasePin* pin = m_pFilter->GetPin(m_Position++);
    // A null pin is passed over and does not count as fetched.
    if (!pin)
      continue;
    ppPins[fetched] = pin;
    pin->AddRef();
    ++fetched;
  }
  if (pcFetched)
    *pcFetched = fetched;
  return fetched == cPins ? S_OK : S_FALSE;
}

STDMETHODIMP CEnumPins::Skip(ULONG cPins)
{
  if (m_Version != m_pFilter->GetPinVersion())
    return VFW_E_ENUM_OUT_OF_SYNC;
  const int left = m_pFilter->GetPinCount() - m_Position;
  // Skipping past the end moves nothing. With five pins and position 3, Skip(2) succeeds and
  // Skip(3) returns S_FALSE at position 3. A negative remainder is tested first because the cast
  // would make it huge.
  if (left < 0 || cPins > static_cast<ULONG>(left))
    return S_FALSE;
  m_Position += static_cast<int>(cPins);
  return S_OK;
}

STDMETHODIMP CEnumPins::Reset()
{
  m_Position = 0;
  m_Version = m_pFilter->GetPinVersion();
  return S_OK;
}

STDMETHODIMP CEnumPins::Clone(IEnumPins** ppEnum)
{
  if (!ppEnum)
    return E_POINTER;
  *ppEnum = new CEnumPins(m_pFilter, this);
  return S_OK;
}
