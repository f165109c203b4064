// The filter's two pins: what they accept and propose, and how they hand samples, flushes and
// the end of the stream to the filter.
#include "OrchidExt/DXPlugin/DXPlug.h"

#include "dshow/MediaType.h"
#include "dshow/PosPassThru.h"

#include <algorithm>

namespace OrchidExt {
namespace DXPlugin {

// ---- input pin ----

CDXPlugInputPin::CDXPlugInputPin(CDXPlug* filter, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin(NAME("DXPlug input pin"), filter, lock, phr, u"Input"), m_owner(filter)
{
}

// The flag stops recursion: the lock lets the same thread in again, so a check that leads back to
// this pin is answered S_OK at once and the outer call decides. Every path after the flag is set
// must clear it, or later checks would accept any type.
HRESULT CDXPlugInputPin::CheckMediaType(const CMediaType* pmt)
{
  CAutoLock lock(m_pLock);
  if (m_checking)
    return S_OK;
  m_checking = true;
  HRESULT hr = m_owner->CheckAudioMediaType(pmt, CDXPlug::ESide::Input);
  // With the output already connected, a new input type must also fit the output's current type.
  // The comparison with S_OK turns every other answer, success codes included, into a refusal.
  if (SUCCEEDED(hr) && m_owner->OutputPin().IsConnected() &&
      m_owner->CheckMediaTypePair(pmt, &m_owner->OutputPin().CurrentMediaType()) != S_OK)
    hr = VFW_E_TYPE_NOT_ACCEPTED;
  m_checking = false;
  return FAILED(hr) ? hr : S_OK;
}

HRESULT CDXPlugInputPin::SetMediaType(const CMediaType* pmt)
{
  CBasePin::SetMediaType(pmt);
  return m_owner->StoreMediaFormat(CDXPlug::ESide::Input, pmt);
}

// An input may be reconnected while the output still carries the type of an earlier connection. If
// the two no longer fit, for example one channel in and two out, the graph is asked to reconnect
// the output so that its type is negotiated anew. Without a graph nobody can do that, and the
// connection fails.
HRESULT CDXPlugInputPin::CompleteConnect(IPin* pReceivePin)
{
  const HRESULT hr = CBaseInputPin::CompleteConnect(pReceivePin);
  if (FAILED(hr))
    return hr;
  CDXPlugOutputPin& output = m_owner->OutputPin();
  if (!output.IsConnected())
    return S_OK;
  if (m_owner->CheckMediaTypePair(&CurrentMediaType(), &output.CurrentMediaType()) == S_OK)
    return S_OK;
  IFilterGraph* graph = m_owner->GetFilterGraph();
  if (!graph)
    return VFW_E_NOT_IN_GRAPH;
  return graph->Reconnect(&output);
}

// In DirectShow this answer means that every input pin feeds every output pin, which is right for
// one of each.
STDMETHODIMP CDXPlugInputPin::QueryInternalConnections(IPin**, ULONG*) { return E_NOTIMPL; }

// The flush goes downstream before the base class puts this pin into the flushing state. If
// downstream fails, the error is returned and the pin's own state stays as it was.
STDMETHODIMP CDXPlugInputPin::BeginFlush()
{
  CAutoLock lock(m_pLock);
  if (m_owner->OutputPin().IsConnected()) {
    const HRESULT hr = m_owner->OutputPin().DeliverBeginFlush();
    if (FAILED(hr))
      return hr;
  }
  return CBaseInputPin::BeginFlush();
}

STDMETHODIMP CDXPlugInputPin::EndFlush()
{
  CAutoLock lock(m_pLock);
  if (m_owner->OutputPin().IsConnected()) {
    const HRESULT hr = m_owner->OutputPin().DeliverEndFlush();
    if (FAILED(hr))
      return hr;
  }
  // The data after a flush does not continue what went before, so the stream start is marked
  // before the base class lets samples in again.
  m_owner->MarkStreamStart();
  return CBaseInputPin::EndFlush();
}

STDMETHODIMP CDXPlugInputPin::NewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate)
{
  CAutoLock lock(m_pLock);
  if (m_owner->OutputPin().IsConnected()) {
    const HRESULT hr = m_owner->OutputPin().DeliverNewSegment(tStart, tStop, dRate);
    if (FAILED(hr))
      return hr;
  }
  return CBaseInputPin::NewSegment(tStart, tStop, dRate);
}

STDMETHODIMP CDXPlugInputPin::EndOfStream() { return m_owner->DrainTail(); }

STDMETHODIMP CDXPlugInputPin::Receive(IMediaSample* pSample)
{
  // The base class answers S_FALSE while the pin is flushing, so everything but S_OK ends here and
  // the sample never reaches the DSP.
  const HRESULT hr = CBaseInputPin::Receive(pSample);
  if (hr != S_OK)
    return hr;
  return m_owner->Receive(pSample);
}

// ---- output pin ----

CDXPlugOutputPin::CDXPlugOutputPin(CDXPlug* filter, CCritSec* lock, HRESULT* phr)
    : CBaseOutputPin(NAME("DXPlug output pin"), filter, lock, phr, u"Output"), m_owner(filter)
{
}

CDXPlugOutputPin::~CDXPlugOutputPin()
{
  if (m_position)
    m_position->Release();
}

// Position and seeking requests are served by a pass-through object that forwards them upstream
// through the input pin. It is made at the first request, under the lock so that two threads
// cannot make two, and is kept until the pin is destroyed.
STDMETHODIMP CDXPlugOutputPin::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
  if (riid == IID_IMediaPosition || riid == IID_IMediaSeeking) {
    if (!ppv)
      return E_POINTER;
    CAutoLock lock(m_pLock);
    if (!m_position) {
      const HRESULT hr = CreatePosPassThru(GetOwner(), FALSE, &m_owner->InputPin(), &m_position);
      if (FAILED(hr))
        return hr;
    }
    return m_position->QueryInterface(riid, ppv);
  }
  return CBaseOutputPin::NonDelegatingQueryInterface(riid, ppv);
}

// The output type is judged against the input type, so the input has to be connected first. The
// flag answers nested calls in the same way as on the input pin.
HRESULT CDXPlugOutputPin::CheckMediaType(const CMediaType* pmt)
{
  CAutoLock lock(m_pLock);
  if (m_checking)
    return S_OK;
  m_checking = true;
  HRESULT hr = m_owner->CheckAudioMediaType(pmt, CDXPlug::ESide::Output);
  if (SUCCEEDED(hr)) {
    CDXPlugInputPin& input = m_owner->InputPin();
    if (!input.IsConnected())
      hr = VFW_E_NOT_CONNECTED;
    else if (m_owner->CheckMediaTypePair(&input.CurrentMediaType(), pmt) != S_OK)
      hr = VFW_E_TYPE_NOT_ACCEPTED;
    else
      hr = S_OK;
  }
  m_checking = false;
  return hr;
}

HRESULT CDXPlugOutputPin::SetMediaType(const CMediaType* pmt)
{
  if (!m_owner->InputPin().IsConnected())
    return VFW_E_NOT_CONNECTED;
  const HRESULT hr = CBasePin::SetMediaType(pmt);
  if (FAILED(hr))
    return hr;
  return m_owner->StoreMediaFormat(CDXPlug::ESide::Output, pmt);
}

// There is a single proposal, at position 0. Without a connected input there is nothing to derive
// it from, and the list counts as empty whatever the position.
HRESULT CDXPlugOutputPin::GetMediaType(int iPosition, CMediaType* pMediaType)
{
  CDXPlugInputPin& input = m_owner->InputPin();
  if (!input.IsConnected())
    return VFW_S_NO_MORE_ITEMS;
  if (iPosition < 0)
    return E_INVALIDARG;
  if (iPosition > 0)
    return VFW_S_NO_MORE_ITEMS;
  if (!pMediaType)
    return E_POINTER;
  // The proposal is the input's type with the channel count the DSP produces.
  const CMediaType& in = input.CurrentMediaType();
  // The copied format block is written to as a WAVEFORMATEX below, so a shorter block is refused
  // before the copy.
  if (!in.Format() || in.FormatLength() < sizeof(WAVEFORMATEX))
    return E_FAIL;
  const HRESULT hr = pMediaType->Set(in);
  if (FAILED(hr))
    return hr;
  return m_owner->CompleteOutputFormat(reinterpret_cast<WAVEFORMATEX*>(pMediaType->Format()));
}

// Enumeration shows the types of the pin upstream of the filter, not the proposal of GetMediaType.
STDMETHODIMP CDXPlugOutputPin::EnumMediaTypes(IEnumMediaTypes** ppEnum)
{
  CAutoLock lock(m_pLock);
  IPin* upstream = m_owner->InputPin().GetConnected();
  if (!upstream)
    return VFW_E_NOT_CONNECTED;
  return upstream->EnumMediaTypes(ppEnum);
}

HRESULT CDXPlugOutputPin::DecideBufferSize(IMemAllocator* pAlloc, ALLOCATOR_PROPERTIES* pRequest)
{
  if (!pAlloc || !pRequest)
    return E_POINTER;
  CAutoLock lock(m_pLock);
  CDXPlugInputPin& input = m_owner->InputPin();
  if (input.IsConnected() && input.PeekAllocator()) {
    ALLOCATOR_PROPERTIES upstream{};
    if (SUCCEEDED(input.PeekAllocator()->GetProperties(&upstream)) && upstream.cbBuffer > 0) {
      *pRequest = upstream;
      // Output buffers hold as many frames as input buffers, in the output's own format.
      const WORD inAlign = m_owner->GetInputFormat()->nBlockAlign;
      const WORD outAlign = m_owner->GetOutputFormat()->nBlockAlign;
      // A zero block align on either side would mean a division by zero or an empty buffer, so the
      // upstream size is then kept.
      if (inAlign > 0 && outAlign > 0) {
        // Rounded up so that a partial frame still gets room. With 4410 bytes at 4 bytes per input
        // frame this is 4413 / 4 = 1103 frames, and at 8 bytes per output frame the request
        // becomes 8824 bytes. The arithmetic is done in 64 bits because the sum could exceed a
        // LONG.
        const LONGLONG frames = (static_cast<LONGLONG>(upstream.cbBuffer) + inAlign - 1) / inAlign;
        pRequest->cbBuffer = static_cast<LONG>(frames * outAlign);
      }
    }
  }
  // These minimums matter mostly when no upstream allocator gave its properties; cbBuffer then
  // stays as the caller passed it.
  if (pRequest->cBuffers < 1)
    pRequest->cBuffers = 1;
  if (pRequest->cbAlign < 1)
    pRequest->cbAlign = 1;
  ALLOCATOR_PROPERTIES actual{};
  const HRESULT hr = pAlloc->SetProperties(pRequest, &actual);
  if (SUCCEEDED(hr)) {
    // The allocator may grant other values than requested, so the caller gets back what was really
    // agreed.
    pRequest->cBuffers = actual.cBuffers;
    pRequest->cbBuffer = actual.cbBuffer;
    pRequest->cbAlign = actual.cbAlign;
  }
  return hr;
}

}  // namespace DXPlugin
}  // namespace OrchidExt
