/*
 * Implements the connection protocol shared by input and output pins. Connect picks candidate
 * media types and passes them to AttemptConnection, which checks the peer, stores the type and
 * calls the peer's ReceiveConnection; each side then finishes with CompleteConnect. Derived pins
 * hook in by overriding CheckConnect, CheckMediaType, CompleteConnect and BreakConnect.
 * m_Connected holds a counted reference to the peer and is the mark of being connected, so failure
 * paths clear it and call BreakConnect.
 */
#include "dshow/BasePin.h"

#include "com/TaskMemory.h"
#include "com/TextConversion.h"
#include "dshow/BaseFilter.h"
#include "dshow/EnumMediaTypes.h"

#include <cstring>

namespace {

// A refusal that says nothing specific becomes "type not accepted".
HRESULT RefusalCode(HRESULT hr)
{
  // Success codes are included because CheckMediaType accepts a type only with S_OK. An S_FALSE
  // passed through unchanged would look like a completed connection.
  if (SUCCEEDED(hr) || hr == E_FAIL || hr == E_INVALIDARG)
    return VFW_E_TYPE_NOT_ACCEPTED;
  return hr;
}

}  // namespace

// The filter is stored without a reference. Since the pin forwards its own references to the
// filter, counting this one would keep the filter alive forever.
CBasePin::CBasePin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* /*phr*/, LPCWSTR pinName,
                   PIN_DIRECTION dir)
    : CUnknown(objectName, nullptr), m_pName(DuplicateWideText(pinName)), m_dir(dir), m_pLock(lock), m_pFilter(filter)
{
}

CBasePin::~CBasePin()
{
  if (m_Connected)
    m_Connected->Release();
  delete[] m_pName;
}

STDMETHODIMP CBasePin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IPin)
    return GetInterface(static_cast<IPin*>(this), ppv);
  return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP_(ULONG) CBasePin::NonDelegatingAddRef()
{
  // The pin keeps its own count, but with a filter present the reference is also passed on, so
  // whoever holds a pin keeps the whole filter alive. The returned number is then the filter's.
  const LONG count = m_cRef.fetch_add(1, std::memory_order_relaxed) + 1;
  return m_pFilter ? m_pFilter->AddRef() : static_cast<ULONG>(count);
}

STDMETHODIMP_(ULONG) CBasePin::NonDelegatingRelease()
{
  // Reaching zero deletes nothing here; the pin's lifetime is not governed by this count.
  const LONG count = m_cRef.fetch_sub(1, std::memory_order_acq_rel) - 1;
  return m_pFilter ? m_pFilter->Release() : static_cast<ULONG>(count > 0 ? count : 0);
}

// A pin without a filter counts as stopped.
BOOL CBasePin::IsStopped() const { return !m_pFilter || m_pFilter->m_State == State_Stopped; }

STDMETHODIMP CBasePin::Connect(IPin* pReceivePin, const AM_MEDIA_TYPE* pmt)
{
  if (!pReceivePin)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  if (m_Connected)
    return VFW_E_ALREADY_CONNECTED;
  if (!IsStopped() && !m_bCanReconnectWhenActive)
    return VFW_E_NOT_STOPPED;
  if (pmt) {
    HRESULT hr = S_OK;
    CMediaType type(*pmt, &hr);
    if (FAILED(hr))
      return hr;
    return AgreeMediaType(pReceivePin, &type);
  }
  return AgreeMediaType(pReceivePin, nullptr);
}

HRESULT CBasePin::AgreeMediaType(IPin* pReceivePin, const CMediaType* pmt)
{
  // A fully specified type leaves nothing to negotiate, so it gets a single attempt.
  if (pmt && !pmt->IsPartiallySpecified())
    return AttemptConnection(pReceivePin, pmt);

  // Remembers the most telling failure of both rounds. If the first yields VFW_E_TYPE_NOT_ACCEPTED
  // and the second VFW_E_NO_ACCEPTABLE_TYPES, the former is returned; a later specific error
  // replaces an earlier one.
  HRESULT best = VFW_E_NO_ACCEPTABLE_TYPES;
  for (int attempt = 0; attempt < 2; ++attempt) {
    // Selects whose list is tried. With m_bTryMyTypesFirst true, attempt 0 gives true and attempt
    // 1 false, so this pin's types come first; with it false, the peer's do.
    const bool mine = (attempt == 0) == m_bTryMyTypesFirst;
    IEnumMediaTypes* types = nullptr;
    const HRESULT hrEnum = mine ? EnumMediaTypes(&types) : pReceivePin->EnumMediaTypes(&types);
    if (FAILED(hrEnum) || !types)
      continue;
    const HRESULT hr = TryMediaTypes(pReceivePin, pmt, types);
    types->Release();
    if (SUCCEEDED(hr))
      return S_OK;
    // A specific failure (other than "nothing acceptable") says more than the default.
    if (hr != E_FAIL && hr != VFW_E_NO_ACCEPTABLE_TYPES && hr != E_INVALIDARG && hr != VFW_E_TYPE_NOT_ACCEPTED)
      best = hr;
    else if (best == VFW_E_NO_ACCEPTABLE_TYPES && hr == VFW_E_TYPE_NOT_ACCEPTED)
      best = hr;
  }
  return best;
}

// Attempts each type from the enumerator that fits the partial type pmt, or each one when pmt is
// null, until a connection succeeds. Otherwise the last attempt's error is returned; types skipped
// by the filter do not affect it.
HRESULT CBasePin::TryMediaTypes(IPin* pReceivePin, const CMediaType* pmt, IEnumMediaTypes* pEnum)
{
  HRESULT result = VFW_E_NO_ACCEPTABLE_TYPES;
  for (;;) {
    AM_MEDIA_TYPE* next = nullptr;
    ULONG fetched = 0;
    if (pEnum->Next(1, &next, &fetched) != S_OK || fetched != 1 || !next)
      break;
    HRESULT hrCopy = S_OK;
    CMediaType candidate(*next, &hrCopy);
    // The candidate has its own copy, so the enumerator's structure is freed before any of the
    // exits below.
    DeleteMediaType(next);
    if (FAILED(hrCopy))
      return hrCopy;
    if (pmt && !candidate.MatchesPartial(pmt))
      continue;
    const HRESULT hr = AttemptConnection(pReceivePin, &candidate);
    if (SUCCEEDED(hr))
      return S_OK;
    result = hr;
  }
  return result;
}

HRESULT CBasePin::AttemptConnection(IPin* pReceivePin, const CMediaType* pmt)
{
  HRESULT hr = CheckConnect(pReceivePin);
  if (FAILED(hr)) {
    BreakConnect();
    return hr;
  }
  hr = CheckMediaType(pmt);
  if (hr == S_OK) {
    // The peer and the type are recorded before ReceiveConnection, so this pin can already answer
    // ConnectedTo and ConnectionMediaType if the peer asks during that call.
    m_Connected = pReceivePin;
    m_Connected->AddRef();
    hr = SetMediaType(pmt);
    if (SUCCEEDED(hr)) {
      hr = pReceivePin->ReceiveConnection(static_cast<IPin*>(this), pmt);
      if (SUCCEEDED(hr)) {
        hr = CompleteConnect(pReceivePin);
        if (SUCCEEDED(hr))
          return hr;
        // ReceiveConnection has already connected the peer, so its half must be undone as well.
        pReceivePin->Disconnect();
      }
    }
  } else {
    hr = RefusalCode(hr);
  }
  if (m_Connected) {
    m_Connected->Release();
    m_Connected = nullptr;
  }
  // Releases what CheckConnect or CompleteConnect acquired, such as the IMemInputPin pointer of an
  // output pin.
  BreakConnect();
  return hr;
}

// The peer's half of AttemptConnection, run on the pin that is being connected to. It makes its
// own checks and takes its own reference to the connector. On failure it undoes only its own side,
// and the connector cleans up after itself.
STDMETHODIMP CBasePin::ReceiveConnection(IPin* pConnector, const AM_MEDIA_TYPE* pmt)
{
  if (!pConnector || !pmt)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  if (m_Connected)
    return VFW_E_ALREADY_CONNECTED;
  if (!IsStopped() && !m_bCanReconnectWhenActive)
    return VFW_E_NOT_STOPPED;
  HRESULT hr = CheckConnect(pConnector);
  if (FAILED(hr)) {
    BreakConnect();
    return hr;
  }
  CMediaType type(*pmt, &hr);
  if (FAILED(hr)) {
    BreakConnect();
    return hr;
  }
  hr = CheckMediaType(&type);
  if (hr != S_OK) {
    BreakConnect();
    return RefusalCode(hr);
  }
  m_Connected = pConnector;
  m_Connected->AddRef();
  hr = SetMediaType(&type);
  if (SUCCEEDED(hr)) {
    hr = CompleteConnect(pConnector);
    if (SUCCEEDED(hr))
      return S_OK;
  }
  m_Connected->Release();
  m_Connected = nullptr;
  BreakConnect();
  return hr;
}

STDMETHODIMP CBasePin::Disconnect()
{
  CAutoLock lock(m_pLock);
  if (!IsStopped())
    return VFW_E_NOT_STOPPED;
  return DisconnectInternal();
}

// Undoes this side only; the peer keeps its reference until its own Disconnect is called. A
// failing BreakConnect leaves the pin connected, and S_FALSE reports that there was nothing to
// disconnect.
HRESULT CBasePin::DisconnectInternal()
{
  if (!m_Connected)
    return S_FALSE;
  const HRESULT hr = BreakConnect();
  if (FAILED(hr))
    return hr;
  m_Connected->Release();
  m_Connected = nullptr;
  return S_OK;
}

STDMETHODIMP CBasePin::ConnectedTo(IPin** pPin)
{
  if (!pPin)
    return E_POINTER;
  IPin* connected = m_Connected;
  *pPin = connected;
  if (!connected)
    return VFW_E_NOT_CONNECTED;
  connected->AddRef();
  return S_OK;
}

STDMETHODIMP CBasePin::ConnectionMediaType(AM_MEDIA_TYPE* pmt)
{
  if (!pmt)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  if (!m_Connected) {
    // A zeroed type has no format block, so the caller can free it in the usual way even after
    // this error.
    std::memset(pmt, 0, sizeof *pmt);
    return VFW_E_NOT_CONNECTED;
  }
  return CopyMediaType(pmt, &m_mt);
}

STDMETHODIMP CBasePin::QueryPinInfo(PIN_INFO* pInfo)
{
  if (!pInfo)
    return E_POINTER;
  pInfo->pFilter = m_pFilter;
  // The caller owns this reference and must release pInfo->pFilter.
  if (m_pFilter)
    m_pFilter->AddRef();
  std::memset(pInfo->achName, 0, sizeof pInfo->achName);
  const SIZE_T n = WideTextLength(m_pName);
  // Leaves room for the terminator: a name of MAX_PIN_NAME characters is cut by one.
  const SIZE_T copy = n < MAX_PIN_NAME - 1 ? n : MAX_PIN_NAME - 1;
  std::memcpy(pInfo->achName, m_pName, copy * sizeof(WCHAR));
  pInfo->dir = m_dir;
  return S_OK;
}

STDMETHODIMP CBasePin::QueryDirection(PIN_DIRECTION* pPinDir)
{
  if (!pPinDir)
    return E_POINTER;
  *pPinDir = m_dir;
  return S_OK;
}

STDMETHODIMP CBasePin::QueryId(LPWSTR* Id)
{
  if (!Id)
    return E_POINTER;
  // The extra character is the terminator, so a five-character name takes six. The caller frees
  // the block with CoTaskMemFree.
  const SIZE_T n = WideTextLength(m_pName) + 1;
  *Id = static_cast<LPWSTR>(CoTaskMemAlloc(n * sizeof(WCHAR)));
  if (!*Id)
    return E_OUTOFMEMORY;
  std::memcpy(*Id, m_pName, n * sizeof(WCHAR));
  return S_OK;
}

STDMETHODIMP CBasePin::QueryAccept(const AM_MEDIA_TYPE* pmt)
{
  if (!pmt)
    return E_POINTER;
  HRESULT hr = S_OK;
  CMediaType type(*pmt, &hr);
  if (FAILED(hr))
    return hr;
  hr = CheckMediaType(&type);
  // A refusal of any kind is reported as S_FALSE, since the question itself was answered.
  return hr == S_OK ? S_OK : S_FALSE;
}

STDMETHODIMP CBasePin::EnumMediaTypes(IEnumMediaTypes** ppEnum)
{
  if (!ppEnum)
    return E_POINTER;
  *ppEnum = new CEnumMediaTypes(this, nullptr);
  return S_OK;
}

STDMETHODIMP CBasePin::QueryInternalConnections(IPin** /*apPin*/, ULONG* /*nPin*/) { return E_NOTIMPL; }

STDMETHODIMP CBasePin::EndOfStream() { return S_OK; }

STDMETHODIMP CBasePin::NewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate)
{
  m_tStart = tStart;
  m_tStop = tStop;
  m_dRate = dRate;
  return S_OK;
}

HRESULT CBasePin::SetMediaType(const CMediaType* pmt)
{
  if (!pmt)
    return E_POINTER;
  return m_mt.Set(*pmt);
}

HRESULT CBasePin::CheckConnect(IPin* pPin)
{
  PIN_DIRECTION dir;
  const HRESULT hr = pPin->QueryDirection(&dir);
  if (FAILED(hr))
    return hr;
  // Data flows from an output to an input, so two pins of the same direction cannot connect.
  if (dir == m_dir)
    return VFW_E_INVALID_DIRECTION;
  return S_OK;
}

HRESULT CBasePin::BreakConnect() { return S_OK; }

HRESULT CBasePin::CompleteConnect(IPin* /*pReceivePin*/) { return S_OK; }

HRESULT CBasePin::GetMediaType(int iPosition, CMediaType* /*pMediaType*/)
{
  // The base pin offers no types of its own. VFW_S_NO_MORE_ITEMS is a success code, so callers
  // must test for S_OK to notice the end.
  return iPosition < 0 ? E_INVALIDARG : VFW_S_NO_MORE_ITEMS;
}

HRESULT CBasePin::Active() { return S_OK; }

HRESULT CBasePin::Inactive()
{
  m_bRunTimeError = false;
  return S_OK;
}

HRESULT CBasePin::Run(REFERENCE_TIME /*tStart*/) { return S_OK; }
