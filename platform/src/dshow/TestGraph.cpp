/*
 * Provides a source filter, a sink filter and a small filter graph for driving DirectShow streams
 * under program control. The source wraps or copies the caller's data into a sample and pushes it
 * through its output pin; the sink's input pin copies what arrives into records that can be read
 * back later. Pin classes read their settings from the owning filter, so format, allocator and
 * refusal choices belong before connecting. The sink's records and counters are shared between the
 * streaming and the inspecting thread under one mutex. The graph holds a reference on each filter
 * it contains and changes state from the downstream end upwards.
 */
#include "dshow/TestGraph.h"

#include "com/TextConversion.h"
#include "dxmedia/Mfx.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <new>

namespace {

ORCHID_GUID(CLSID_TestSource, 0x5E0C9B6A, 0x2D47, 0x4C1B, 0x9F, 0x3E, 0x71, 0xA8, 0x0B, 0x56, 0xC2, 0x19);
ORCHID_GUID(CLSID_TestSink, 0x8B41F2D3, 0x6A90, 0x4E57, 0xB1, 0x0C, 0x3D, 0xE4, 0x97, 0x2F, 0x68, 0xA5);

// A memory sample that also offers the host's sample flags.
class CFlaggedSample : public CMediaSample, public IHostSampleFlags
{
public:
  CFlaggedSample(CBaseAllocator* allocator, BYTE* buffer, LONG length, DWORD initialFlags)
      : CMediaSample(NAME("flagged sample"), allocator, nullptr, buffer, length), m_flags(initialFlags)
  {
  }

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
  {
    if (!ppv)
      return E_POINTER;
    // Answered here because the base class does not derive from this interface; other ids go on to
    // the base.
    if (riid == IID_IHostSampleFlags) {
      *ppv = static_cast<IHostSampleFlags*>(this);
      // Counts on the base sample, so both interfaces share one lifetime.
      CMediaSample::AddRef();
      return S_OK;
    }
    return CMediaSample::QueryInterface(riid, ppv);
  }
  // Forwarding lets a call through either base interface reach the same reference count.
  STDMETHOD_(ULONG, AddRef)() override { return CMediaSample::AddRef(); }
  STDMETHOD_(ULONG, Release)() override { return CMediaSample::Release(); }
  STDMETHOD_(DWORD, GetFlags)() override { return m_flags; }
  STDMETHOD_(void, SetFlags)(DWORD dwFlags) override { m_flags = dwFlags; }

private:
  // Starts with the allocator's initial value and changes only through SetFlags.
  DWORD m_flags;
};

// Supplies flagged samples by overriding the hook through which the base allocator creates its
// samples.
class CFlaggedAllocator : public CMemAllocator
{
public:
  explicit CFlaggedAllocator(DWORD initialFlags)
      : CMemAllocator(NAME("flagged allocator"), nullptr, nullptr), m_initialFlags(initialFlags)
  {
  }

protected:
  CMediaSample* NewSample(BYTE* buffer, LONG length) override
  {
    return new (std::nothrow) CFlaggedSample(this, buffer, length, m_initialFlags);
  }

private:
  DWORD m_initialFlags;
};

// A memory sample whose buffer DeliverBuffer points at the caller's memory for one delivery;
// back in its allocator it has its own buffer again.
class CCallerBufferSample : public CMediaSample
{
public:
  CCallerBufferSample(CBaseAllocator* allocator, BYTE* buffer, LONG length)
      : CMediaSample(NAME("caller buffer sample"), allocator, nullptr, buffer, length), m_own(buffer),
        m_ownLength(length)
  {
  }
  // Undoes the SetPointer call made by DeliverBuffer, bringing back both address and length.
  void RestoreOwnBuffer() { SetPointer(m_own, m_ownLength); }

private:
  // The buffer and length received at construction, kept because SetPointer overwrites the base
  // class's copy.
  BYTE* m_own;
  LONG m_ownLength;
};

// Pairs with CCallerBufferSample: it creates those samples and gives them their own buffers back
// when they return.
class CCallerBufferAllocator : public CMemAllocator
{
public:
  CCallerBufferAllocator() : CMemAllocator(NAME("caller buffer allocator"), nullptr, nullptr) {}

  STDMETHOD(ReleaseBuffer)(IMediaSample* pBuffer) override
  {
    // The cast relies on the samples of this allocator coming from NewSample below. Restoring must
    // precede the base call, which makes the sample available to the next taker; afterwards it
    // could reset a sample already in use.
    if (pBuffer)
      static_cast<CCallerBufferSample*>(pBuffer)->RestoreOwnBuffer();
    return CMemAllocator::ReleaseBuffer(pBuffer);
  }

protected:
  CMediaSample* NewSample(BYTE* buffer, LONG length) override
  {
    return new (std::nothrow) CCallerBufferSample(this, buffer, length);
  }
};

// Returns the filter that owns the pin, or null for a null pin or a failed query. The reference
// that QueryPinInfo puts into the info passes to the caller, who must release it.
IBaseFilter* OwnerOf(IPin* pin)
{
  PIN_INFO info;
  if (!pin || FAILED(pin->QueryPinInfo(&info)))
    return nullptr;
  return info.pFilter;  // one reference
}

}  // namespace

// --- source --------------------------------------------------------------------------------

CTestSourcePin::CTestSourcePin(CTestSourceFilter* filter, CCritSec* lock, HRESULT* phr)
    : CBaseOutputPin(NAME("test source pin"), filter, lock, phr, u"Output"), m_pSource(filter)
{
}

// Accepts exactly the format given to the filter at creation, so a connection cannot settle on
// another type.
HRESULT CTestSourcePin::CheckMediaType(const CMediaType* pmt)
{
  if (!pmt)
    return E_POINTER;
  return *pmt == m_pSource->m_format ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

// Offers one type at position 0. Negative positions are an error, later ones the end of the list.
HRESULT CTestSourcePin::GetMediaType(int iPosition, CMediaType* pMediaType)
{
  if (iPosition < 0)
    return E_INVALIDARG;
  if (iPosition > 0)
    return VFW_S_NO_MORE_ITEMS;
  return pMediaType->Set(m_pSource->m_format);
}

// With flagged or caller buffer samples, the pin insists on its own allocator and does not ask the
// input pin for one, because another allocator would create samples of a different class. Without
// either mode the base class negotiates as usual.
HRESULT CTestSourcePin::DecideAllocator(IMemInputPin* pPin, IMemAllocator** ppAlloc)
{
  if (!m_pSource->m_flaggedSamples && !m_pSource->m_callerBuffers)
    return CBaseOutputPin::DecideAllocator(pPin, ppAlloc);
  if (!pPin || !ppAlloc)
    return E_POINTER;
  // Drops an allocator left in the output pointer before InitAllocator overwrites it, which would
  // otherwise leak a reference.
  if (*ppAlloc) {
    (*ppAlloc)->Release();
    *ppAlloc = nullptr;
  }
  // With all fields zero, the maximums in DecideBufferSize come out as the source's own count and
  // size.
  ALLOCATOR_PROPERTIES props{};
  HRESULT hr = InitAllocator(ppAlloc);
  if (SUCCEEDED(hr))
    hr = DecideBufferSize(*ppAlloc, &props);
  if (SUCCEEDED(hr))
    hr = pPin->NotifyAllocator(*ppAlloc, FALSE);
  // On failure the caller gets null and no reference, even if the allocator had already been
  // created.
  if (FAILED(hr) && *ppAlloc) {
    (*ppAlloc)->Release();
    *ppAlloc = nullptr;
  }
  return hr;
}

// Raises the request to the source's minimums without lowering it. A request for 4 buffers of 1000
// bytes, with 2 buffers of 4096 configured, becomes 4 buffers of 4096.
HRESULT CTestSourcePin::DecideBufferSize(IMemAllocator* pAlloc, ALLOCATOR_PROPERTIES* pRequest)
{
  if (!pAlloc || !pRequest)
    return E_POINTER;
  ALLOCATOR_PROPERTIES request = *pRequest;
  request.cBuffers = std::max(request.cBuffers, m_pSource->m_bufferCount);
  request.cbBuffer = std::max(request.cbBuffer, m_pSource->m_bufferSize);
  // An alignment of zero is not a usable request; 1 means no restriction.
  if (request.cbAlign <= 0)
    request.cbAlign = 1;
  ALLOCATOR_PROPERTIES actual{};
  const HRESULT hr = pAlloc->SetProperties(&request, &actual);
  if (FAILED(hr))
    return hr;
  // An allocator may grant something other than what was asked, so the actual values decide. Fewer
  // buffers than requested are tolerated as long as there is one and its size suffices.
  return actual.cbBuffer >= m_pSource->m_bufferSize && actual.cBuffers >= 1 ? S_OK : E_FAIL;
}

// Creates the allocator for the selected mode; when both modes are set, caller buffers win.
HRESULT CTestSourcePin::InitAllocator(IMemAllocator** ppAlloc)
{
  // Cleared first so that a later connection in another mode, or a failed attempt, does not leave
  // the old allocator marked as current.
  m_callerBufferAllocator = nullptr;
  if (!m_pSource->m_flaggedSamples && !m_pSource->m_callerBuffers)
    return CBaseOutputPin::InitAllocator(ppAlloc);
  CMemAllocator* allocator = nullptr;
  if (m_pSource->m_callerBuffers)
    allocator = new (std::nothrow) CCallerBufferAllocator();
  else
    allocator = new (std::nothrow) CFlaggedAllocator(m_pSource->m_initialFlags);
  if (!allocator)
    return E_OUTOFMEMORY;
  // Holds the new object during the query. On success the query's own reference goes to the
  // caller; on failure the release below is the last one and destroys the allocator.
  allocator->NonDelegatingAddRef();
  const HRESULT hr = allocator->NonDelegatingQueryInterface(IID_IMemAllocator, reinterpret_cast<void**>(ppAlloc));
  allocator->NonDelegatingRelease();
  // Kept so that UsesCallerBuffers can tell whether this allocator is the one in use.
  if (SUCCEEDED(hr) && m_pSource->m_callerBuffers)
    m_callerBufferAllocator = *ppAlloc;
  return hr;
}

// Compares the allocators instead of reading the mode flag, since the flag can be set after the
// connection was made. DeliverBuffer depends on this answer for its cast to CMediaSample.
bool CTestSourcePin::UsesCallerBuffers() const
{
  return m_callerBufferAllocator && m_pAllocator == m_callerBufferAllocator;
}

CTestSourceFilter::CTestSourceFilter(const AM_MEDIA_TYPE& format, LONG bufferSize, LONG bufferCount)
    : CBaseFilter(NAME("test source"), nullptr, &m_lock, CLSID_TestSource), m_format(format), m_bufferSize(bufferSize),
      m_bufferCount(bufferCount), m_pin(this, &m_lock, nullptr)
{
}

// Returns a filter carrying one reference that belongs to the caller. Sizes or counts of zero or
// below, and lack of memory, give null.
CTestSourceFilter* CTestSourceFilter::Create(const AM_MEDIA_TYPE& format, LONG bufferSize, LONG bufferCount)
{
  if (bufferSize <= 0 || bufferCount <= 0)
    return nullptr;
  CTestSourceFilter* filter = new (std::nothrow) CTestSourceFilter(format, bufferSize, bufferCount);
  if (filter)
    filter->NonDelegatingAddRef();
  return filter;
}

CBasePin* CTestSourceFilter::GetPin(int n) { return n == 0 ? &m_pin : nullptr; }

// Takes effect when the pin next chooses its allocator, so it must come before connecting; samples
// that already exist keep their class and flags.
void CTestSourceFilter::UseFlaggedSamples(DWORD initialFlags)
{
  m_flaggedSamples = true;
  m_initialFlags = initialFlags;
}

// Also read when the allocator is chosen. A call after connecting leaves DeliverBuffer on its
// copying path.
void CTestSourceFilter::UseCallerBuffers() { m_callerBuffers = true; }

// Copies the data into a buffer of the connection's allocator and sends it. The caller may reuse
// its memory as soon as the call returns.
HRESULT CTestSourceFilter::Deliver(const void* data, LONG size, const REFERENCE_TIME* start, const REFERENCE_TIME* stop,
                                   bool discontinuity, bool syncPoint, bool preroll)
{
  if (size < 0 || (size > 0 && !data))
    return E_INVALIDARG;
  IMediaSample* sample = nullptr;
  HRESULT hr = m_pin.GetDeliveryBuffer(&sample, nullptr, nullptr, 0);
  if (FAILED(hr))
    return hr;
  // The sample was already obtained, so it has to go back before the error return or the allocator
  // would be one buffer short.
  if (size > sample->GetSize()) {
    sample->Release();
    return E_INVALIDARG;
  }
  BYTE* buffer = nullptr;
  sample->GetPointer(&buffer);
  // Skipped for size 0, where data may be null.
  if (size)
    std::memcpy(buffer, data, static_cast<std::size_t>(size));
  return SendSample(sample, size, start, stop, discontinuity, syncPoint, preroll, nullptr);
}

// Sends the caller's memory itself instead of a copy when the pin's caller buffer allocator is in
// use. If kept comes back true, something downstream still refers to the sample, and the memory
// must stay valid until that reference is gone.
HRESULT CTestSourceFilter::DeliverBuffer(void* data, LONG size, const REFERENCE_TIME* start, bool discontinuity,
                                         bool* kept)
{
  if (kept)
    *kept = false;
  // The copying path leaves kept false, which is correct because nothing downstream then points at
  // the caller's memory.
  if (!m_pin.UsesCallerBuffers())
    return Deliver(data, size, start, nullptr, discontinuity);
  if (size < 0 || (size > 0 && !data))
    return E_INVALIDARG;
  IMediaSample* sample = nullptr;
  const HRESULT hr = m_pin.GetDeliveryBuffer(&sample, nullptr, nullptr, 0);
  if (FAILED(hr))
    return hr;
  // The allocator is the pin's own: its samples are caller buffer samples.
  static_cast<CMediaSample*>(sample)->SetPointer(static_cast<BYTE*>(data), size);
  // Once the last reference is dropped, ReleaseBuffer gives the sample its own buffer back.
  return SendSample(sample, size, start, nullptr, discontinuity, true, false, kept);
}

// Fills in the sample's properties, delivers it and uses up the caller's reference, whether or not
// delivery succeeds. The properties are set on each call because samples are reused and would
// otherwise carry values from an earlier delivery.
HRESULT CTestSourceFilter::SendSample(IMediaSample* sample, LONG size, const REFERENCE_TIME* start,
                                      const REFERENCE_TIME* stop, bool discontinuity, bool syncPoint, bool preroll,
                                      bool* kept)
{
  sample->SetActualDataLength(size);
  REFERENCE_TIME startTime = start ? *start : 0;
  REFERENCE_TIME stopTime = stop ? *stop : 0;
  // A stop time counts only together with a start time; without a start the sample carries no time
  // at all.
  sample->SetTime(start ? &startTime : nullptr, start && stop ? &stopTime : nullptr);
  sample->SetDiscontinuity(discontinuity);
  sample->SetSyncPoint(syncPoint);
  sample->SetPreroll(preroll);
  const HRESULT hr = m_pin.Deliver(sample);
  // Zero means the sample went back to its allocator. If the sink holds samples, its extra
  // reference leaves 1 and kept becomes true.
  const ULONG left = sample->Release();
  if (kept)
    *kept = left != 0;
  return hr;
}

// --- sink ----------------------------------------------------------------------------------

CTestSinkPin::CTestSinkPin(CTestSinkFilter* filter, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin(NAME("test sink pin"), filter, lock, phr, u"Input"), m_pSink(filter)
{
}

// Applies the sink's settings in order: a refusal code beats everything, then the single accepted
// type, and without either any audio type passes.
HRESULT CTestSinkPin::CheckMediaType(const CMediaType* pmt)
{
  if (!pmt)
    return E_POINTER;
  if (FAILED(m_pSink->m_refusal))
    return m_pSink->m_refusal;
  if (m_pSink->m_acceptOnly)
    return *pmt == m_pSink->m_accepted ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
  return IsEqualGUID(pmt->majortype, MEDIATYPE_Audio) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

// Lists the proposals first, then the accepted type if one is set. With two proposals and an
// accepted type, positions 0 and 1 give the proposals, 2 the accepted type, and 3 ends the list.
HRESULT CTestSinkPin::GetMediaType(int iPosition, CMediaType* pMediaType)
{
  if (iPosition < 0)
    return E_INVALIDARG;
  const std::size_t position = static_cast<std::size_t>(iPosition);
  if (position < m_pSink->m_proposed.size())
    return pMediaType->Set(*m_pSink->m_proposed[position]);
  if (m_pSink->m_acceptOnly && position == m_pSink->m_proposed.size())
    return pMediaType->Set(m_pSink->m_accepted);
  return VFW_S_NO_MORE_ITEMS;
}

STDMETHODIMP CTestSinkPin::GetAllocatorRequirements(ALLOCATOR_PROPERTIES* pProps)
{
  if (!pProps)
    return E_POINTER;
  // Without configured requirements the pin reports that it has no preference.
  if (!m_pSink->m_hasRequirements)
    return E_NOTIMPL;
  *pProps = m_pSink->m_requirements;
  return S_OK;
}

// Records one sample. The base class check comes first and runs outside the mutex; anything other
// than S_OK from it, including success codes, counts as a refusal and leaves no record.
STDMETHODIMP CTestSinkPin::Receive(IMediaSample* pSample)
{
  const HRESULT check = CBaseInputPin::Receive(pSample);
  std::lock_guard<std::mutex> guard(m_pSink->m_recordMutex);
  if (check != S_OK) {
    ++m_pSink->m_refused;
    return check;
  }
  // Records are kept across ClearRecord and refilled in place, so that a steady stream allocates
  // nothing here once the record has held as many samples as it does between clears.
  std::vector<TestReceivedSample>& records = m_pSink->m_received;
  // After ten samples and a clear, the next ten refill entries 0 to 9, and the eleventh appends a
  // new one.
  if (m_pSink->m_receivedCount == records.size())
    records.emplace_back();
  // Taken after the possible append, which could move the entries and invalidate an earlier
  // reference.
  TestReceivedSample& record = records[m_pSink->m_receivedCount++];
  BYTE* buffer = nullptr;
  pSample->GetPointer(&buffer);
  const LONG length = pSample->GetActualDataLength();
  // assign reuses the capacity that the vector already has from an earlier sample.
  if (buffer && length > 0)
    record.data.assign(buffer, buffer + length);
  else
    record.data.clear();
  // Zeroed first because the entry may be reused and GetTime need not fill both values; timeResult
  // tells which of them count.
  record.start = record.stop = 0;
  record.timeResult = pSample->GetTime(&record.start, &record.stop);
  record.discontinuity = pSample->IsDiscontinuity() == S_OK;
  record.syncPoint = pSample->IsSyncPoint() == S_OK;
  record.preroll = pSample->IsPreroll() == S_OK;
  // Reset for reused entries, since the query below changes these fields only if the sample offers
  // the interface.
  record.hasHostFlags = false;
  record.hostFlags = 0;
  IHostSampleFlags* flags = nullptr;
  if (SUCCEEDED(pSample->QueryInterface(IID_IHostSampleFlags, reinterpret_cast<void**>(&flags))) && flags) {
    record.hasHostFlags = true;
    record.hostFlags = flags->GetFlags();
    flags->Release();
  }
  record.sample = pSample;
  // The extra reference keeps the sample away from its allocator until ReleaseHeldSamples, so
  // holding many samples can use up the source's buffers.
  if (m_pSink->m_hold) {
    pSample->AddRef();
    m_pSink->m_held.push_back(pSample);
  }
  // The configured result comes after recording, so a sample answered with an error code is still
  // in the record.
  return m_pSink->m_receiveResult;
}

STDMETHODIMP CTestSinkPin::EndOfStream()
{
  std::lock_guard<std::mutex> guard(m_pSink->m_recordMutex);
  ++m_pSink->m_endOfStream;
  return S_OK;
}

// The inner scope ends the lock before the base class runs, so the record mutex is not held while
// base class locks are taken. EndFlush and NewSegment follow the same pattern.
STDMETHODIMP CTestSinkPin::BeginFlush()
{
  {
    std::lock_guard<std::mutex> guard(m_pSink->m_recordMutex);
    ++m_pSink->m_beginFlush;
  }
  return CBaseInputPin::BeginFlush();
}

STDMETHODIMP CTestSinkPin::EndFlush()
{
  {
    std::lock_guard<std::mutex> guard(m_pSink->m_recordMutex);
    ++m_pSink->m_endFlush;
  }
  return CBaseInputPin::EndFlush();
}

STDMETHODIMP CTestSinkPin::NewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate)
{
  {
    std::lock_guard<std::mutex> guard(m_pSink->m_recordMutex);
    ++m_pSink->m_newSegment;
  }
  return CBaseInputPin::NewSegment(tStart, tStop, dRate);
}

CTestSinkFilter::CTestSinkFilter()
    : CBaseFilter(NAME("test sink"), nullptr, &m_lock, CLSID_TestSink), m_pin(this, &m_lock, nullptr)
{
}

// Held samples go back while the filter's members still exist; the proposed types were allocated
// by Propose and are owned here.
CTestSinkFilter::~CTestSinkFilter()
{
  ReleaseHeldSamples();
  for (CMediaType* type : m_proposed)
    delete type;
}

CTestSinkFilter* CTestSinkFilter::Create()
{
  CTestSinkFilter* filter = new (std::nothrow) CTestSinkFilter();
  if (filter)
    filter->NonDelegatingAddRef();
  return filter;
}

CBasePin* CTestSinkFilter::GetPin(int n) { return n == 0 ? &m_pin : nullptr; }

// Limits the pin to this exact type and also makes it offer the type after any proposals.
void CTestSinkFilter::AcceptOnly(const AM_MEDIA_TYPE& type)
{
  m_acceptOnly = true;
  m_accepted = type;
}

// A success code lifts an earlier refusal, because CheckMediaType tests for failure codes.
void CTestSinkFilter::RefuseTypes(HRESULT code) { m_refusal = code; }

// Stores a heap copy, so the caller's type need not outlive the call.
void CTestSinkFilter::Propose(const AM_MEDIA_TYPE& type) { m_proposed.push_back(new CMediaType(type)); }

void CTestSinkFilter::SetAllocatorRequirements(const ALLOCATOR_PROPERTIES& props)
{
  m_hasRequirements = true;
  m_requirements = props;
}

// Locked because Receive reads the value on the streaming thread.
void CTestSinkFilter::SetReceiveResult(HRESULT code)
{
  std::lock_guard<std::mutex> guard(m_recordMutex);
  m_receiveResult = code;
}

// Turning holding off affects later samples; those already held stay until ReleaseHeldSamples.
void CTestSinkFilter::HoldSamples(bool hold)
{
  std::lock_guard<std::mutex> guard(m_recordMutex);
  m_hold = hold;
}

// Moves the list out under the lock and releases afterwards, because a final Release runs
// allocator code that should not execute under the record mutex.
void CTestSinkFilter::ReleaseHeldSamples()
{
  std::vector<IMediaSample*> held;
  {
    std::lock_guard<std::mutex> guard(m_recordMutex);
    held.swap(m_held);
  }
  for (IMediaSample* sample : held)
    sample->Release();
}

std::vector<TestReceivedSample> CTestSinkFilter::Received() const
{
  std::lock_guard<std::mutex> guard(m_recordMutex);
  // Entries beyond the count are leftovers from before a clear, so only the first m_receivedCount
  // are copied.
  return std::vector<TestReceivedSample>(m_received.begin(),
                                         m_received.begin() + static_cast<std::ptrdiff_t>(m_receivedCount));
}

// Joins the payloads in arrival order, so the result does not depend on how the stream was cut
// into samples.
std::vector<BYTE> CTestSinkFilter::ReceivedData() const
{
  std::lock_guard<std::mutex> guard(m_recordMutex);
  std::vector<BYTE> all;
  for (std::size_t i = 0; i < m_receivedCount; ++i)
    all.insert(all.end(), m_received[i].data.begin(), m_received[i].data.end());
  return all;
}

// The counters are written on the streaming thread, so each getter reads its value under the same
// mutex.
int CTestSinkFilter::EndOfStreamCount() const
{
  std::lock_guard<std::mutex> guard(m_recordMutex);
  return m_endOfStream;
}

int CTestSinkFilter::BeginFlushCount() const
{
  std::lock_guard<std::mutex> guard(m_recordMutex);
  return m_beginFlush;
}

int CTestSinkFilter::EndFlushCount() const
{
  std::lock_guard<std::mutex> guard(m_recordMutex);
  return m_endFlush;
}

int CTestSinkFilter::NewSegmentCount() const
{
  std::lock_guard<std::mutex> guard(m_recordMutex);
  return m_newSegment;
}

int CTestSinkFilter::RefusedCount() const
{
  std::lock_guard<std::mutex> guard(m_recordMutex);
  return m_refused;
}

// Resets the count but keeps the entries for reuse by Receive. Held samples and the sink's
// settings are untouched.
void CTestSinkFilter::ClearRecord()
{
  std::lock_guard<std::mutex> guard(m_recordMutex);
  m_receivedCount = 0;
  m_endOfStream = m_beginFlush = m_endFlush = m_newSegment = m_refused = 0;
}

// --- graph ---------------------------------------------------------------------------------

CTestFilterGraph* CTestFilterGraph::Create() { return new (std::nothrow) CTestFilterGraph(); }

// Streaming must end before pins come apart, and the filters leave the graph before their
// references are dropped, so none keeps pointing at a destroyed graph.
CTestFilterGraph::~CTestFilterGraph()
{
  Stop();
  DisconnectAll();
  for (IBaseFilter* filter : m_filters) {
    filter->JoinFilterGraph(nullptr, nullptr);
    filter->Release();
  }
}

STDMETHODIMP CTestFilterGraph::QueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  if (riid == IID_IUnknown || riid == IID_IFilterGraph) {
    *ppv = static_cast<IFilterGraph*>(this);
    AddRef();
    return S_OK;
  }
  *ppv = nullptr;
  return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) CTestFilterGraph::AddRef() { return static_cast<ULONG>(++m_cRef); }

STDMETHODIMP_(ULONG) CTestFilterGraph::Release()
{
  // The new count is kept in a local because members must not be read after the delete.
  const LONG left = --m_cRef;
  if (left == 0)
    delete this;
  return static_cast<ULONG>(left > 0 ? left : 0);
}

// Joins first and takes the reference afterwards, so a filter that refuses to join leaves the
// graph's list unchanged. Adding the same filter twice is an error.
STDMETHODIMP CTestFilterGraph::AddFilter(IBaseFilter* pFilter, LPCWSTR pName)
{
  if (!pFilter)
    return E_POINTER;
  if (std::find(m_filters.begin(), m_filters.end(), pFilter) != m_filters.end())
    return E_INVALIDARG;
  const HRESULT hr = pFilter->JoinFilterGraph(this, pName);
  if (FAILED(hr))
    return hr;
  pFilter->AddRef();
  m_filters.push_back(pFilter);
  return S_OK;
}

// Disconnects the filter's pins, detaches it and drops the graph's reference, which may be the
// last one. A null pointer is reported as not found, since AddFilter lets none into the list.
STDMETHODIMP CTestFilterGraph::RemoveFilter(IBaseFilter* pFilter)
{
  auto it = std::find(m_filters.begin(), m_filters.end(), pFilter);
  if (it == m_filters.end())
    return VFW_E_NOT_FOUND;
  IEnumPins* pins = nullptr;
  if (SUCCEEDED(pFilter->EnumPins(&pins))) {
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
      IPin* peer = nullptr;
      // The peer has to be looked up before this pin disconnects. Both sides are told, because
      // Disconnect on a pin clears that pin's side only.
      if (SUCCEEDED(pin->ConnectedTo(&peer)) && peer) {
        peer->Disconnect();
        peer->Release();
      }
      pin->Disconnect();
      pin->Release();
    }
    pins->Release();
  }
  pFilter->JoinFilterGraph(nullptr, nullptr);
  m_filters.erase(it);
  pFilter->Release();
  return S_OK;
}

STDMETHODIMP CTestFilterGraph::EnumFilters(IEnumFilters** ppEnum)
{
  if (ppEnum)
    *ppEnum = nullptr;
  return E_NOTIMPL;
}

// Returns the first match in the order of adding, with a reference for the caller.
STDMETHODIMP CTestFilterGraph::FindFilterByName(LPCWSTR pName, IBaseFilter** ppFilter)
{
  if (!pName || !ppFilter)
    return E_POINTER;
  *ppFilter = nullptr;
  for (IBaseFilter* filter : m_filters) {
    FILTER_INFO info;
    if (FAILED(filter->QueryFilterInfo(&info)))
      continue;
    // QueryFilterInfo adds a reference to the graph it reports; without this release each lookup
    // would leak one.
    if (info.pGraph)
      info.pGraph->Release();
    if (SameWideText(info.achName, pName)) {
      *ppFilter = filter;
      filter->AddRef();
      return S_OK;
    }
  }
  return VFW_E_NOT_FOUND;
}

// Checks the directions before calling Connect, which must start at the output pin.
STDMETHODIMP CTestFilterGraph::ConnectDirect(IPin* ppinOut, IPin* ppinIn, const AM_MEDIA_TYPE* pmt)
{
  if (!ppinOut || !ppinIn)
    return E_POINTER;
  PIN_DIRECTION out, in;
  if (FAILED(ppinOut->QueryDirection(&out)) || FAILED(ppinIn->QueryDirection(&in)))
    return E_FAIL;
  if (out != PINDIR_OUTPUT || in != PINDIR_INPUT)
    return VFW_E_INVALID_DIRECTION;
  return ppinOut->Connect(ppinIn, pmt);
}

// Breaks an existing connection and makes it again between the same two pins. The given pin may be
// either end, so the roles are sorted out first.
STDMETHODIMP CTestFilterGraph::Reconnect(IPin* ppin)
{
  if (!ppin)
    return E_POINTER;
  IPin* peer = nullptr;
  HRESULT hr = ppin->ConnectedTo(&peer);
  if (FAILED(hr) || !peer)
    return VFW_E_NOT_CONNECTED;
  PIN_DIRECTION dir;
  ppin->QueryDirection(&dir);
  IPin* out = dir == PINDIR_OUTPUT ? ppin : peer;
  IPin* in = dir == PINDIR_OUTPUT ? peer : ppin;
  // Counts attempts, including those where the new connection fails.
  ++m_reconnects;
  out->Disconnect();
  in->Disconnect();
  // A null type leaves the two pins to negotiate afresh, so the format may differ from the one
  // before.
  hr = out->Connect(in, nullptr);
  peer->Release();
  return hr;
}

// Clears the given pin's side only; the peer needs a call of its own.
STDMETHODIMP CTestFilterGraph::Disconnect(IPin* ppin)
{
  if (!ppin)
    return E_POINTER;
  return ppin->Disconnect();
}

STDMETHODIMP CTestFilterGraph::SetDefaultSyncSource() { return S_OK; }

// Orders filters by their longest path to a stream end. With source, transform and sink added in
// that order, round 0 gives 1, 1 and 0, round 1 raises the source to 2, and the result is sink,
// transform, source.
std::vector<IBaseFilter*> CTestFilterGraph::DownstreamFirst() const
{
  // Distance of each filter from the end of its stream: 0 for filters without connected
  // outputs. Bounded by the filter count, so a looped graph cannot recurse forever.
  std::map<IBaseFilter*, int> depth;
  const int limit = static_cast<int>(m_filters.size());
  for (int round = 0; round <= limit; ++round) {
    for (IBaseFilter* filter : m_filters) {
      int d = 0;
      IEnumPins* pins = nullptr;
      if (SUCCEEDED(filter->EnumPins(&pins))) {
        IPin* pin = nullptr;
        while (pins->Next(1, &pin, nullptr) == S_OK) {
          PIN_DIRECTION dir;
          IPin* peer = nullptr;
          if (SUCCEEDED(pin->QueryDirection(&dir)) && dir == PINDIR_OUTPUT && SUCCEEDED(pin->ConnectedTo(&peer)) &&
              peer) {
            IBaseFilter* next = OwnerOf(peer);
            if (next) {
              auto it = depth.find(next);
              // A filter without a depth yet counts as 0 and is corrected in a later round. The
              // cap keeps depths in a loop from growing past limit + 1.
              d = std::max(d, 1 + (it == depth.end() ? 0 : std::min(it->second, limit)));
              next->Release();
            }
            peer->Release();
          }
          pin->Release();
        }
        pins->Release();
      }
      depth[filter] = d;
    }
  }
  std::vector<IBaseFilter*> order(m_filters);
  // The stable sort keeps filters of equal depth in the order they were added.
  std::stable_sort(order.begin(), order.end(), [&](IBaseFilter* a, IBaseFilter* b) { return depth[a] < depth[b]; });
  return order;
}

// Downstream filters go first so that they are ready before a source starts to push. A failure
// does not stop the walk: the remaining filters are still paused, the first error is returned, and
// m_state stays as it was.
HRESULT CTestFilterGraph::Pause()
{
  HRESULT result = S_OK;
  for (IBaseFilter* filter : DownstreamFirst()) {
    const HRESULT hr = filter->Pause();
    if (FAILED(hr) && SUCCEEDED(result))
      result = hr;
  }
  if (SUCCEEDED(result))
    m_state = State_Paused;
  return result;
}

// Works like Pause, giving the same start time to each filter.
HRESULT CTestFilterGraph::Run(REFERENCE_TIME tStart)
{
  HRESULT result = S_OK;
  for (IBaseFilter* filter : DownstreamFirst()) {
    const HRESULT hr = filter->Run(tStart);
    if (FAILED(hr) && SUCCEEDED(result))
      result = hr;
  }
  if (SUCCEEDED(result))
    m_state = State_Running;
  return result;
}

HRESULT CTestFilterGraph::Stop()
{
  HRESULT result = S_OK;
  for (IBaseFilter* filter : DownstreamFirst()) {
    const HRESULT hr = filter->Stop();
    if (FAILED(hr) && SUCCEEDED(result))
      result = hr;
  }
  // Set even if a filter reported an error, unlike in Pause and Run.
  m_state = State_Stopped;
  return result;
}

// Visits the pins of each filter in the graph, so a connection between two of them is cleared from
// both sides. The first error is kept while the rest are still disconnected.
HRESULT CTestFilterGraph::DisconnectAll()
{
  HRESULT result = S_OK;
  for (IBaseFilter* filter : m_filters) {
    IEnumPins* pins = nullptr;
    if (FAILED(filter->EnumPins(&pins)))
      continue;
    IPin* pin = nullptr;
    while (pins->Next(1, &pin, nullptr) == S_OK) {
      const HRESULT hr = pin->Disconnect();
      if (FAILED(hr) && SUCCEEDED(result))
        result = hr;
      pin->Release();
    }
    pins->Release();
  }
  return result;
}
