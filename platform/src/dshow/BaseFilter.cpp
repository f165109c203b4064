/*
 * Implements the media-independent part of a DirectShow filter: the stopped, paused and running
 * states, the reference clock, the link to the graph and the lookup of pins. A state change walks
 * the pins through GetPinCount and GetPin and calls Inactive, Active or Run on the connected ones,
 * so the streaming work happens in the pins. Changes of state, clock and graph are made under
 * m_pLock, which the filter is given and does not own.
 */
#include "dshow/BaseFilter.h"

#include "com/TaskMemory.h"
#include "com/TextConversion.h"
#include "dshow/BasePin.h"
#include "dshow/EnumPins.h"

#include <cstring>

CBaseFilter::CBaseFilter(LPCTSTR name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid)
    : CUnknown(name, outer), m_clsid(clsid), m_pLock(lock)
{
}

CBaseFilter::CBaseFilter(LPCTSTR name, LPUNKNOWN outer, CCritSec* lock, REFCLSID clsid, HRESULT* /*phr*/)
    : CBaseFilter(name, outer, lock, clsid)
{
}

// m_pGraph is not released here because JoinFilterGraph takes no reference on it.
CBaseFilter::~CBaseFilter()
{
  delete[] m_pName;
  if (m_pClock)
    m_pClock->Release();
}

STDMETHODIMP CBaseFilter::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IBaseFilter)
    return GetInterface(static_cast<IBaseFilter*>(this), ppv);
  if (riid == IID_IMediaFilter)
    return GetInterface(static_cast<IMediaFilter*>(this), ppv);
  if (riid == IID_IPersist)
    return GetInterface(static_cast<IPersist*>(this), ppv);
  if (riid == IID_IAMovieSetup)
    return GetInterface(static_cast<IAMovieSetup*>(this), ppv);
  return CUnknown::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBaseFilter::GetClassID(CLSID* pClsID)
{
  if (!pClsID)
    return E_POINTER;
  *pClsID = m_clsid;
  return S_OK;
}

// A pin failure does not end the walk: the remaining connected pins are still told to stop, and
// the first error is returned. With results S_OK, VFW_E_NO_ALLOCATOR and E_FAIL, the caller gets
// VFW_E_NO_ALLOCATOR and the filter still ends up stopped.
STDMETHODIMP CBaseFilter::Stop()
{
  CAutoLock lock(m_pLock);
  HRESULT result = S_OK;
  if (m_State != State_Stopped) {
    const int count = GetPinCount();
    for (int i = 0; i < count; ++i) {
      CBasePin* pin = GetPin(i);
      if (pin && pin->IsConnected()) {
        const HRESULT hr = pin->Inactive();
        if (FAILED(hr) && SUCCEEDED(result))
          result = hr;
      }
    }
  }
  // Set after the walk, so a pin that calls IsStopped from its Inactive still sees the old state.
  m_State = State_Stopped;
  return result;
}

STDMETHODIMP CBaseFilter::Pause()
{
  CAutoLock lock(m_pLock);
  // Pins are activated only when coming from the stopped state; going from running to paused
  // changes m_State alone.
  if (m_State == State_Stopped) {
    const int count = GetPinCount();
    for (int i = 0; i < count; ++i) {
      CBasePin* pin = GetPin(i);
      if (pin && pin->IsConnected()) {
        const HRESULT hr = pin->Active();
        // The early return leaves m_State at State_Stopped, so the next Pause starts again at the
        // first pin.
        if (FAILED(hr))
          return hr;
      }
    }
  }
  m_State = State_Paused;
  return S_OK;
}

STDMETHODIMP CBaseFilter::Run(REFERENCE_TIME tStart)
{
  CAutoLock lock(m_pLock);
  m_tStart = tStart;
  if (m_State == State_Stopped) {
    // Going through Pause gives each connected pin its Active call before its Run call. Pause
    // takes m_pLock again on the same thread, so the lock must be recursive.
    const HRESULT hr = Pause();
    if (FAILED(hr))
      return hr;
  }
  if (m_State != State_Running) {
    const int count = GetPinCount();
    for (int i = 0; i < count; ++i) {
      CBasePin* pin = GetPin(i);
      if (pin && pin->IsConnected()) {
        const HRESULT hr = pin->Run(tStart);
        if (FAILED(hr))
          return hr;
      }
    }
  }
  m_State = State_Running;
  return S_OK;
}

STDMETHODIMP CBaseFilter::GetState(DWORD /*dwMilliSecsTimeout*/, FILTER_STATE* State)
{
  if (!State)
    return E_POINTER;
  *State = m_State;
  return S_OK;
}

STDMETHODIMP CBaseFilter::SetSyncSource(IReferenceClock* pClock)
{
  CAutoLock lock(m_pLock);
  // The new clock is referenced before the old one is released, so setting the same clock again
  // cannot destroy it in between.
  if (pClock)
    pClock->AddRef();
  if (m_pClock)
    m_pClock->Release();
  m_pClock = pClock;
  return S_OK;
}

STDMETHODIMP CBaseFilter::GetSyncSource(IReferenceClock** pClock)
{
  if (!pClock)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  *pClock = m_pClock;
  // The caller receives its own reference. Having no clock is not an error: the result is a null
  // pointer with S_OK.
  if (m_pClock)
    m_pClock->AddRef();
  return S_OK;
}

STDMETHODIMP CBaseFilter::EnumPins(IEnumPins** ppEnum)
{
  if (!ppEnum)
    return E_POINTER;
  *ppEnum = new CEnumPins(this, nullptr);
  return S_OK;
}

STDMETHODIMP CBaseFilter::FindPin(LPCWSTR Id, IPin** ppPin)
{
  if (!Id || !ppPin)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  const int count = GetPinCount();
  for (int i = 0; i < count; ++i) {
    CBasePin* pin = GetPin(i);
    // A pin's identifier is its name, the same text that CBasePin::QueryId hands out.
    if (pin && SameWideText(pin->Name(), Id)) {
      *ppPin = pin;
      pin->AddRef();
      return S_OK;
    }
  }
  *ppPin = nullptr;
  return VFW_E_NOT_FOUND;
}

STDMETHODIMP CBaseFilter::QueryFilterInfo(FILTER_INFO* pInfo)
{
  if (!pInfo)
    return E_POINTER;
  std::memset(pInfo->achName, 0, sizeof pInfo->achName);
  if (m_pName) {
    const SIZE_T n = WideTextLength(m_pName);
    // Names that are too long are cut. A name of MAX_FILTER_NAME characters loses its last one,
    // and the zeroed array supplies the terminator.
    const SIZE_T copy = n < MAX_FILTER_NAME - 1 ? n : MAX_FILTER_NAME - 1;
    std::memcpy(pInfo->achName, m_pName, copy * sizeof(WCHAR));
  }
  pInfo->pGraph = m_pGraph;
  if (m_pGraph)
    m_pGraph->AddRef();
  return S_OK;
}

STDMETHODIMP CBaseFilter::JoinFilterGraph(IFilterGraph* pGraph, LPCWSTR pName)
{
  CAutoLock lock(m_pLock);
  // The graph holds references to its filters, so a counted pointer back would form a cycle that
  // keeps both alive. A null pGraph clears the link.
  m_pGraph = pGraph;
  delete[] m_pName;
  m_pName = pName ? DuplicateWideText(pName) : nullptr;
  return S_OK;
}

STDMETHODIMP CBaseFilter::QueryVendorInfo(LPWSTR* pVendorInfo)
{
  if (pVendorInfo)
    *pVendorInfo = nullptr;
  return E_NOTIMPL;
}

STDMETHODIMP CBaseFilter::Register()
{
  const AMOVIESETUP_FILTER* setup = GetSetupData();
  return setup ? RegisterFilterSetup(setup, TRUE) : E_FAIL;
}

STDMETHODIMP CBaseFilter::Unregister()
{
  const AMOVIESETUP_FILTER* setup = GetSetupData();
  return setup ? RegisterFilterSetup(setup, FALSE) : E_FAIL;
}
