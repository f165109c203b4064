/*
 * Implements the receiving end of a memory-based connection. The connected output pin first
 * settles an allocator through GetAllocator and NotifyAllocator, then sends samples to Receive,
 * which lets them pass only while CheckStreaming returns S_OK. Flushing and a run-time error both
 * block samples, and EndFlush or Inactive clears both conditions.
 */
#include "dshow/BaseInputPin.h"

#include "dshow/BaseFilter.h"
#include "dshow/MemAllocator.h"

CBaseInputPin::CBaseInputPin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName)
    : CBasePin(objectName, filter, lock, phr, pinName, PINDIR_INPUT)
{
}

CBaseInputPin::~CBaseInputPin()
{
  if (m_pAllocator)
    m_pAllocator->Release();
}

STDMETHODIMP CBaseInputPin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IMemInputPin)
    return GetInterface(static_cast<IMemInputPin*>(this), ppv);
  return CBasePin::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CBaseInputPin::GetAllocator(IMemAllocator** ppAllocator)
{
  if (!ppAllocator)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  // The allocator is created on the first request. m_pAllocator keeps one reference and the caller
  // gets another.
  if (!m_pAllocator) {
    const HRESULT hr = CMemAllocator::CreateInstance(&m_pAllocator);
    if (FAILED(hr)) {
      *ppAllocator = nullptr;
      return hr;
    }
  }
  *ppAllocator = m_pAllocator;
  m_pAllocator->AddRef();
  return S_OK;
}

STDMETHODIMP CBaseInputPin::NotifyAllocator(IMemAllocator* pAllocator, BOOL bReadOnly)
{
  if (!pAllocator)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  // The peer may hand back the very allocator that GetAllocator gave it, so the new reference is
  // taken before the old one is dropped.
  pAllocator->AddRef();
  if (m_pAllocator)
    m_pAllocator->Release();
  m_pAllocator = pAllocator;
  m_bReadOnly = bReadOnly;
  return S_OK;
}

STDMETHODIMP CBaseInputPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* /*pProps*/) { return E_NOTIMPL; }

HRESULT CBaseInputPin::CheckStreaming()
{
  if (!IsConnected())
    return VFW_E_NOT_CONNECTED;
  if (IsStopped())
    return VFW_E_WRONG_STATE;
  // S_FALSE is a success code, yet the sample must not be processed. Callers therefore compare
  // with S_OK instead of using FAILED.
  if (m_bFlushing)
    return S_FALSE;
  if (m_bRunTimeError)
    return VFW_E_RUNTIME_ERROR;
  return S_OK;
}

STDMETHODIMP CBaseInputPin::Receive(IMediaSample* pSample)
{
  if (!pSample)
    return E_POINTER;
  const HRESULT hr = CheckStreaming();
  if (hr != S_OK)
    return hr;
  AM_MEDIA_TYPE* changed = nullptr;
  // A sample carries a media type only when the format changes. The returned structure belongs to
  // the receiver, so it is freed as soon as its copy exists.
  if (pSample->GetMediaType(&changed) == S_OK && changed) {
    HRESULT hrCopy = S_OK;
    CMediaType type(*changed, &hrCopy);
    DeleteMediaType(changed);
    if (FAILED(hrCopy) || CheckMediaType(&type) != S_OK) {
      // The stream cannot go on in a type this pin refuses.
      m_bRunTimeError = true;
      return VFW_E_INVALIDMEDIATYPE;
    }
  }
  return S_OK;
}

STDMETHODIMP CBaseInputPin::ReceiveMultiple(IMediaSample** pSamples, LONG nSamples, LONG* nSamplesProcessed)
{
  if (!pSamples || !nSamplesProcessed)
    return E_POINTER;
  HRESULT hr = S_OK;
  *nSamplesProcessed = 0;
  // The count doubles as the index of the next sample. If the second of three samples gets
  // S_FALSE, the count is 1 and S_FALSE is returned.
  while (nSamples-- > 0) {
    hr = Receive(pSamples[*nSamplesProcessed]);
    if (hr != S_OK)
      break;
    ++*nSamplesProcessed;
  }
  return hr;
}

STDMETHODIMP CBaseInputPin::ReceiveCanBlock() { return S_OK; }

STDMETHODIMP CBaseInputPin::BeginFlush()
{
  CAutoLock lock(m_pLock);
  m_bFlushing = TRUE;
  return S_OK;
}

STDMETHODIMP CBaseInputPin::EndFlush()
{
  CAutoLock lock(m_pLock);
  m_bFlushing = FALSE;
  m_bRunTimeError = false;
  return S_OK;
}

HRESULT CBaseInputPin::BreakConnect()
{
  if (m_pAllocator) {
    // The peer may hold its own reference, so Release alone might not retire the buffers; Decommit
    // does so first.
    m_pAllocator->Decommit();
    m_pAllocator->Release();
    m_pAllocator = nullptr;
  }
  return S_OK;
}

HRESULT CBaseInputPin::Inactive()
{
  m_bRunTimeError = false;
  m_bFlushing = FALSE;
  // The flags are already reset at this point, even when the missing allocator makes the call
  // fail.
  if (!m_pAllocator)
    return VFW_E_NO_ALLOCATOR;
  return m_pAllocator->Decommit();
}
