/*
 * Implements the sending end of a memory-based connection. CheckConnect obtains the peer's
 * IMemInputPin, CompleteConnect negotiates an allocator with it, and Active commits that allocator
 * so that GetDeliveryBuffer can supply samples for Deliver. Samples travel through m_pInputPin,
 * while end of stream, flushes and segments go to the same peer through m_Connected.
 */
#include "dshow/BaseOutputPin.h"

#include "dshow/BaseFilter.h"
#include "dshow/MemAllocator.h"

#include <cstring>

CBaseOutputPin::CBaseOutputPin(LPCTSTR objectName, CBaseFilter* filter, CCritSec* lock, HRESULT* phr, LPCWSTR pinName)
    : CBasePin(objectName, filter, lock, phr, pinName, PINDIR_OUTPUT)
{
}

CBaseOutputPin::~CBaseOutputPin()
{
  if (m_pAllocator)
    m_pAllocator->Release();
  if (m_pInputPin)
    m_pInputPin->Release();
}

// CheckConnect has already stored the peer's memory interface, so the pin argument is not needed.
HRESULT CBaseOutputPin::CompleteConnect(IPin* /*pReceivePin*/) { return DecideAllocator(m_pInputPin, &m_pAllocator); }

HRESULT CBaseOutputPin::CheckConnect(IPin* pPin)
{
  HRESULT hr = CBasePin::CheckConnect(pPin);
  if (FAILED(hr))
    return hr;
  IMemInputPin* input = nullptr;
  hr = pPin->QueryInterface(IID_IMemInputPin, reinterpret_cast<void**>(&input));
  if (FAILED(hr) || !input)
    return E_NOINTERFACE;
  // QueryInterface returned a counted pointer, which m_pInputPin takes over. Any pointer held from
  // before is released first, and BreakConnect gives up the new one.
  if (m_pInputPin)
    m_pInputPin->Release();
  m_pInputPin = input;
  return S_OK;
}

HRESULT CBaseOutputPin::BreakConnect()
{
  if (m_pAllocator) {
    m_pAllocator->Decommit();
    m_pAllocator->Release();
    m_pAllocator = nullptr;
  }
  if (m_pInputPin) {
    m_pInputPin->Release();
    m_pInputPin = nullptr;
  }
  return S_OK;
}

HRESULT CBaseOutputPin::Active()
{
  if (!m_pAllocator)
    return VFW_E_NO_ALLOCATOR;
  // An allocator hands out buffers only while committed; Inactive and BreakConnect decommit it
  // again.
  return m_pAllocator->Commit();
}

HRESULT CBaseOutputPin::Inactive()
{
  m_bRunTimeError = false;
  if (!m_pAllocator)
    return VFW_E_NO_ALLOCATOR;
  return m_pAllocator->Decommit();
}

// Tries the peer's allocator first and one from InitAllocator second. Each must pass
// DecideBufferSize and be accepted by NotifyAllocator. On success *ppAlloc holds a reference; on
// failure it is null and the error comes from the second round.
HRESULT CBaseOutputPin::DecideAllocator(IMemInputPin* pPin, IMemAllocator** ppAlloc)
{
  if (!pPin || !ppAlloc)
    return E_POINTER;
  if (*ppAlloc) {
    (*ppAlloc)->Release();
    *ppAlloc = nullptr;
  }
  ALLOCATOR_PROPERTIES props;
  // The result of GetAllocatorRequirements is ignored because a peer may have no wishes:
  // CBaseInputPin returns E_NOTIMPL and leaves the structure alone. Zeroing gives defined values
  // in that case, and an alignment of 0 becomes 1, meaning no constraint.
  std::memset(&props, 0, sizeof props);
  pPin->GetAllocatorRequirements(&props);
  if (props.cbAlign == 0)
    props.cbAlign = 1;

  HRESULT hr = pPin->GetAllocator(ppAlloc);
  if (SUCCEEDED(hr) && *ppAlloc) {
    hr = DecideBufferSize(*ppAlloc, &props);
    if (SUCCEEDED(hr)) {
      hr = pPin->NotifyAllocator(*ppAlloc, FALSE);
      if (SUCCEEDED(hr))
        return S_OK;
    }
  }
  // The rejected allocator is released before InitAllocator overwrites the pointer.
  if (*ppAlloc) {
    (*ppAlloc)->Release();
    *ppAlloc = nullptr;
  }

  hr = InitAllocator(ppAlloc);
  if (SUCCEEDED(hr)) {
    hr = DecideBufferSize(*ppAlloc, &props);
    if (SUCCEEDED(hr)) {
      hr = pPin->NotifyAllocator(*ppAlloc, FALSE);
      if (SUCCEEDED(hr))
        return S_OK;
    }
  }
  if (*ppAlloc) {
    (*ppAlloc)->Release();
    *ppAlloc = nullptr;
  }
  return hr;
}

HRESULT CBaseOutputPin::InitAllocator(IMemAllocator** ppAlloc) { return CMemAllocator::CreateInstance(ppAlloc); }

HRESULT CBaseOutputPin::GetDeliveryBuffer(IMediaSample** ppSample, REFERENCE_TIME* pStartTime, REFERENCE_TIME* pEndTime,
                                          DWORD dwFlags)
{
  if (!ppSample)
    return E_POINTER;
  *ppSample = nullptr;
  if (!m_pAllocator)
    return E_NOINTERFACE;
  return m_pAllocator->GetBuffer(ppSample, pStartTime, pEndTime, dwFlags);
}

HRESULT CBaseOutputPin::Deliver(IMediaSample* pSample)
{
  if (!m_pInputPin)
    return VFW_E_NOT_CONNECTED;
  // The peer's answer is passed on unchanged, so S_FALSE during its flush reaches the sender,
  // which should look for S_OK and not merely for success.
  return m_pInputPin->Receive(pSample);
}

HRESULT CBaseOutputPin::DeliverEndOfStream()
{
  if (!m_Connected)
    return VFW_E_NOT_CONNECTED;
  return m_Connected->EndOfStream();
}

HRESULT CBaseOutputPin::DeliverBeginFlush()
{
  if (!m_Connected)
    return VFW_E_NOT_CONNECTED;
  return m_Connected->BeginFlush();
}

HRESULT CBaseOutputPin::DeliverEndFlush()
{
  if (!m_Connected)
    return VFW_E_NOT_CONNECTED;
  return m_Connected->EndFlush();
}

HRESULT CBaseOutputPin::DeliverNewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate)
{
  if (!m_Connected)
    return VFW_E_NOT_CONNECTED;
  return m_Connected->NewSegment(tStart, tStop, dRate);
}

// Stream notices flow from output to input, so this one and the two flush calls below are refused
// when they arrive at an output pin.
STDMETHODIMP CBaseOutputPin::EndOfStream() { return E_UNEXPECTED; }

STDMETHODIMP CBaseOutputPin::BeginFlush() { return E_UNEXPECTED; }

STDMETHODIMP CBaseOutputPin::EndFlush() { return E_UNEXPECTED; }
