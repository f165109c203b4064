/*
 * Builds small filter graphs and checks how pins connect, agree on types, size buffers, stream,
 * flush and stop. A pass-through filter sits between a test source and a test sink: its input pin
 * copies a sample into a buffer from its output pin and delivers it in the same call, under the
 * filter's lock. The output pin takes its type from the input, so the input has to be connected
 * first. The last test makes the same filter through a class factory and runs it in a CHostGraph.
 * Tests compare the count of live objects before and after to catch a lost reference.
 */
#include "com/ComPtr.h"
#include "dshow/BaseFilter.h"
#include "dshow/BaseInputPin.h"
#include "dshow/BaseOutputPin.h"
#include "dshow/HostGraph.h"
#include "dshow/PosPassThru.h"
#include "dshow/TestGraph.h"
#include "dshow/WaveFormat.h"
#include "dxmedia/Mfx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

ORCHID_GUID(CLSID_PassThrough, 0x4C7A1E92, 0x3B06, 0x4D5F, 0x8E, 0x2A, 0x91, 0x0D, 0x6C, 0xB3, 0x47, 0xF8);

// Derives the block size and byte rate from the other values: 2 channels of 16 bits give 4-byte
// blocks, and at 44100 Hz 176400 bytes a second. The sample size is the block size.
CMediaType WaveType(WORD tag, WORD channels, DWORD rate, WORD bits)
{
  WAVEFORMATEX wfx{};
  wfx.wFormatTag = tag;
  wfx.nChannels = channels;
  wfx.nSamplesPerSec = rate;
  wfx.wBitsPerSample = bits;
  wfx.nBlockAlign = static_cast<WORD>(channels * bits / 8);
  wfx.nAvgBytesPerSec = rate * wfx.nBlockAlign;
  CMediaType mt(&MEDIATYPE_Audio);
  mt.SetSubtype(tag == WAVE_FORMAT_IEEE_FLOAT ? &MEDIASUBTYPE_IEEE_FLOAT : &MEDIASUBTYPE_PCM);
  mt.SetFormatType(&FORMAT_WaveFormatEx);
  mt.SetFormat(reinterpret_cast<const BYTE*>(&wfx), sizeof wfx);
  mt.SetSampleSize(wfx.nBlockAlign);
  return mt;
}

// The pins point at the filter and the filter holds the pins by value, so pin bodies that use the
// filter have to follow its definition.
class CPassThrough;

// The receiving end of the filter. Stream calls arriving here are passed on through the owner's
// output pin in the same call, with the filter's lock held, so samples and flushes keep their
// order.
class CPassInput : public CBaseInputPin
{
public:
  CPassInput(CPassThrough* filter, CCritSec* lock);
  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT CompleteConnect(IPin* pReceivePin) override;
  STDMETHOD(Receive)(IMediaSample* pSample) override;
  STDMETHOD(EndOfStream)() override;
  STDMETHOD(BeginFlush)() override;
  STDMETHOD(EndFlush)() override;
  STDMETHOD(NewSegment)(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate) override;

private:
  // Not counted: the pin is a member of the filter and cannot outlive it. A counted reference
  // would form a cycle that keeps the filter alive.
  CPassThrough* m_owner;
};

class CPassOutput : public CBaseOutputPin
{
public:
  CPassOutput(CPassThrough* filter, CCritSec* lock);
  // Drops the reference that CreatePosPassThru handed over, if seeking was ever asked for.
  ~CPassOutput() override
  {
    if (m_position)
      m_position->Release();
  }
  STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv) override;
  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT GetMediaType(int iPosition, CMediaType* pMediaType) override;
  HRESULT DecideBufferSize(IMemAllocator* pAlloc, ALLOCATOR_PROPERTIES* pRequest) override;

private:
  CPassThrough* m_owner;
  // The seeking helper, null until the first query for a seeking interface and then kept for the
  // pin's lifetime.
  IUnknown* m_position = nullptr;
};

// Copies every input sample into a delivery buffer of its output pin: a transform filter in
// its simplest form, built the way the plug-in's filter is.
class CPassThrough : public CBaseFilter
{
public:
  // Returns the filter with one reference owned by the caller, who gives it up with Release.
  static CPassThrough* Create()
  {
    CPassThrough* filter = new CPassThrough();
    filter->NonDelegatingAddRef();
    return filter;
  }
  int GetPinCount() override { return 2; }
  // Pin 0 is the input and pin 1 the output; other numbers give null. The cast gives both branches
  // a common pointer type.
  CBasePin* GetPin(int n) override { return n == 0 ? static_cast<CBasePin*>(&m_input) : n == 1 ? &m_output : nullptr; }

  // Declared before the pins so that it is destroyed after them, since both use it.
  CCritSec m_lock;
  CPassInput m_input;
  CPassOutput m_output;

private:
  // The base class and the pins receive addresses of members that are not constructed yet, which
  // is fine only as long as they merely store them. The constructor is private so that Create
  // supplies the first reference.
  CPassThrough()
      : CBaseFilter(NAME("pass through"), nullptr, &m_lock, CLSID_PassThrough), m_input(this, &m_lock),
        m_output(this, &m_lock)
  {
  }
};

CPassInput::CPassInput(CPassThrough* filter, CCritSec* lock)
    : CBaseInputPin(NAME("pass input"), filter, lock, nullptr, u"Input"), m_owner(filter)
{
}

// Accepts plain PCM audio alone. The length test comes before the copy because the format block
// may be shorter than a WAVEFORMATEX.
HRESULT CPassInput::CheckMediaType(const CMediaType* pmt)
{
  if (!IsEqualGUID(*pmt->Type(), MEDIATYPE_Audio) || !IsEqualGUID(*pmt->FormatType(), FORMAT_WaveFormatEx) ||
      pmt->FormatLength() < sizeof(WAVEFORMATEX))
    return VFW_E_TYPE_NOT_ACCEPTED;
  WAVEFORMATEX wfx;
  // Copied out rather than cast, so the byte block needs no particular alignment.
  std::memcpy(&wfx, pmt->Format(), sizeof wfx);
  if (wfx.wFormatTag != WAVE_FORMAT_PCM)
    return VFW_E_TYPE_NOT_ACCEPTED;
  return S_OK;
}

// Keeps both sides of the filter on one format. If the output is already connected with a type
// other than the one just agreed in m_mt, the graph is asked to reconnect it, and the new
// negotiation picks up the input's type through CPassOutput::GetMediaType and CheckMediaType.
HRESULT CPassInput::CompleteConnect(IPin* /*pReceivePin*/)
{
  if (m_owner->m_output.IsConnected() && !(m_owner->m_output.CurrentMediaType() == m_mt)) {
    IFilterGraph* graph = m_owner->GetFilterGraph();
    // Only a graph can reconnect a pin, so without one the input connection fails instead of
    // leaving two different formats.
    if (!graph)
      return VFW_E_NOT_IN_GRAPH;
    return graph->Reconnect(&m_owner->m_output);
  }
  return S_OK;
}

// Copies one sample into an output buffer and delivers it before returning, so nothing is queued
// in the filter.
STDMETHODIMP CPassInput::Receive(IMediaSample* pSample)
{
  CAutoLock lock(&m_owner->m_lock);
  HRESULT hr = CBaseInputPin::Receive(pSample);
  // Compared with S_OK rather than tested with FAILED: a flushing pin answers S_FALSE, a success
  // code, and that sample must not go on.
  if (hr != S_OK)
    return hr;
  IMediaSample* out = nullptr;
  hr = m_owner->m_output.GetDeliveryBuffer(&out, nullptr, nullptr, 0);
  if (FAILED(hr))
    return hr;
  const LONG length = pSample->GetActualDataLength();
  // The two allocators can differ in buffer size. From here on the output sample is ours, so this
  // exit has to release it or the allocator would lose a buffer.
  if (length > out->GetSize()) {
    out->Release();
    return VFW_E_BUFFER_OVERFLOW;
  }
  BYTE* from = nullptr;
  BYTE* to = nullptr;
  pSample->GetPointer(&from);
  out->GetPointer(&to);
  // An empty sample is still delivered, with its times and flags; there is just nothing to copy.
  if (length)
    std::memcpy(to, from, static_cast<std::size_t>(length));
  // Buffers are reused, so the length has to be set even when it is zero.
  out->SetActualDataLength(length);
  REFERENCE_TIME start = 0, stop = 0;
  // GetTime has three outcomes to carry over: both times, a start without a stop, or no times, in
  // which case the output sample is left untimed.
  const HRESULT times = pSample->GetTime(&start, &stop);
  if (times == S_OK)
    out->SetTime(&start, &stop);
  else if (times == VFW_S_NO_STOP_TIME)
    out->SetTime(&start, nullptr);
  // The getters answer S_OK or S_FALSE, both success codes, so the comparison turns them into a
  // plain yes or no.
  out->SetDiscontinuity(pSample->IsDiscontinuity() == S_OK);
  out->SetSyncPoint(pSample->IsSyncPoint() == S_OK);
  // A receiver that wants to keep the sample takes its own reference; ours ends here whatever the
  // result.
  hr = m_owner->m_output.Deliver(out);
  out->Release();
  return hr;
}

// Can be passed on at once: Receive has already delivered whatever came before, so the end cannot
// overtake data.
STDMETHODIMP CPassInput::EndOfStream()
{
  CAutoLock lock(&m_owner->m_lock);
  return m_owner->m_output.DeliverEndOfStream();
}

// Downstream starts flushing first, then this pin begins to refuse samples. If downstream fails,
// this pin does not enter the flushing state.
STDMETHODIMP CPassInput::BeginFlush()
{
  CAutoLock lock(&m_owner->m_lock);
  const HRESULT hr = m_owner->m_output.DeliverBeginFlush();
  if (FAILED(hr))
    return hr;
  return CBaseInputPin::BeginFlush();
}

// Downstream leaves the flush before this pin does, so samples are accepted here only once the
// next filter can take them.
STDMETHODIMP CPassInput::EndFlush()
{
  CAutoLock lock(&m_owner->m_lock);
  const HRESULT hr = m_owner->m_output.DeliverEndFlush();
  if (FAILED(hr))
    return hr;
  return CBaseInputPin::EndFlush();
}

// The segment goes downstream first and is recorded on this pin only if that succeeded.
STDMETHODIMP CPassInput::NewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate)
{
  CAutoLock lock(&m_owner->m_lock);
  const HRESULT hr = m_owner->m_output.DeliverNewSegment(tStart, tStop, dRate);
  if (FAILED(hr))
    return hr;
  return CBaseInputPin::NewSegment(tStart, tStop, dRate);
}

CPassOutput::CPassOutput(CPassThrough* filter, CCritSec* lock)
    : CBaseOutputPin(NAME("pass output"), filter, lock, nullptr, u"Output"), m_owner(filter)
{
}

// Answers the two seeking interfaces through a helper made on first request, and the rest through
// the base class. The helper is given this pin's owner as its outer object, so asking it for
// IID_IPin leads back to this pin. It is also given the input pin, through which seeking calls
// travel upstream.
STDMETHODIMP CPassOutput::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
  if (riid == IID_IMediaSeeking || riid == IID_IMediaPosition) {
    if (!m_position) {
      const HRESULT hr = CreatePosPassThru(GetOwner(), FALSE, &m_owner->m_input, &m_position);
      if (FAILED(hr))
        return hr;
    }
    return m_position->QueryInterface(riid, ppv);
  }
  return CBaseOutputPin::NonDelegatingQueryInterface(riid, ppv);
}

// Only the exact type agreed on the input will do, because Receive copies bytes without converting
// them.
HRESULT CPassOutput::CheckMediaType(const CMediaType* pmt)
{
  if (!m_owner->m_input.IsConnected())
    return VFW_E_NOT_CONNECTED;
  return *pmt == m_owner->m_input.CurrentMediaType() ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

// Offers a single type, the input's, at position 0; position 1 ends the list. An unconnected input
// gives an empty list, checked before the position, so even a negative one ends the list then.
// VFW_S_NO_MORE_ITEMS is a success code, so callers cannot rely on FAILED to see the end.
HRESULT CPassOutput::GetMediaType(int iPosition, CMediaType* pMediaType)
{
  if (!m_owner->m_input.IsConnected())
    return VFW_S_NO_MORE_ITEMS;
  if (iPosition < 0)
    return E_INVALIDARG;
  if (iPosition > 0)
    return VFW_S_NO_MORE_ITEMS;
  return pMediaType->Set(m_owner->m_input.CurrentMediaType());
}

HRESULT CPassOutput::DecideBufferSize(IMemAllocator* pAlloc, ALLOCATOR_PROPERTIES* pRequest)
{
  // The input's sizes when they are known; while the input is still being connected (a
  // reconnection from its CompleteConnect) they are not, and a default serves.
  IMemAllocator* upstream = m_owner->m_input.PeekAllocator();
  ALLOCATOR_PROPERTIES input{};
  // A buffer size of 0 means the allocator exists but has not been sized, which counts as unknown.
  // The default is two buffers of 4096 bytes with alignment 1 and no prefix.
  if (upstream && SUCCEEDED(upstream->GetProperties(&input)) && input.cbBuffer > 0)
    *pRequest = input;
  else
    *pRequest = {2, 4096, 1, 0};
  // The allocator may grant something other than what was asked, so the granted values are handed
  // back to the caller.
  ALLOCATOR_PROPERTIES actual{};
  const HRESULT hr = pAlloc->SetProperties(pRequest, &actual);
  if (SUCCEEDED(hr))
    *pRequest = actual;
  return hr;
}

// A source, the pass-through and a sink in one graph; releases everything at the end.
class FilterGraphTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // Has to come before the first Create, or the comparison in TearDown would miss objects.
    m_objectsBefore = CBaseObject::ObjectsActive();
    m_format = WaveType(WAVE_FORMAT_PCM, 2, 44100, 16);
    m_graph = CTestFilterGraph::Create();
    m_source = CTestSourceFilter::Create(m_format, 4096, 3);
    m_pass = CPassThrough::Create();
    m_sink = CTestSinkFilter::Create();
    ASSERT_EQ(m_graph->AddFilter(m_source, u"source"), S_OK);
    ASSERT_EQ(m_graph->AddFilter(m_pass, u"pass"), S_OK);
    ASSERT_EQ(m_graph->AddFilter(m_sink, u"sink"), S_OK);
  }
  void TearDown() override
  {
    // Releases the graph and its hold on the filters first, then the references the test got from
    // Create.
    m_graph->Release();
    m_source->Release();
    m_pass->Release();
    m_sink->Release();
    EXPECT_EQ(CBaseObject::ObjectsActive(), m_objectsBefore) << "every filter, pin helper and allocator is freed";
  }
  // The order matters: the output pin has no type to offer until the input is connected. A failed
  // ASSERT leaves just this helper, not the test that called it.
  void ConnectAll()
  {
    ASSERT_EQ(m_graph->ConnectDirect(m_source->OutputPin(), &m_pass->m_input, nullptr), S_OK);
    ASSERT_EQ(m_graph->ConnectDirect(&m_pass->m_output, m_sink->InputPin(), nullptr), S_OK);
  }

  LONG m_objectsBefore = 0;
  CMediaType m_format;
  CTestFilterGraph* m_graph = nullptr;
  CTestSourceFilter* m_source = nullptr;
  CPassThrough* m_pass = nullptr;
  CTestSinkFilter* m_sink = nullptr;
};

TEST_F(FilterGraphTest, StreamsOddBlocksThroughAPassThroughFilter)
{
  ConnectAll();
  // The call fills this with its own format block, which FreeMediaType has to free; the CMediaType
  // made for the comparison is a separate copy.
  AM_MEDIA_TYPE connected;
  ASSERT_EQ(m_sink->InputPin()->ConnectionMediaType(&connected), S_OK);
  EXPECT_TRUE(CMediaType(connected) == m_format);
  FreeMediaType(connected);

  // The pass-through's output took the sizes its input was given.
  ALLOCATOR_PROPERTIES in{}, out{};
  ASSERT_NE(m_pass->m_input.PeekAllocator(), nullptr);
  ASSERT_NE(m_pass->m_output.PeekAllocator(), nullptr);
  m_pass->m_input.PeekAllocator()->GetProperties(&in);
  m_pass->m_output.PeekAllocator()->GetProperties(&out);
  EXPECT_EQ(in.cbBuffer, 4096);
  EXPECT_EQ(out.cbBuffer, in.cbBuffer);
  EXPECT_EQ(out.cBuffers, in.cBuffers);

  // Pausing commits the allocators, without which no buffer could be fetched.
  ASSERT_EQ(m_graph->Pause(), S_OK);
  ASSERT_EQ(m_graph->Run(0), S_OK);
  std::vector<BYTE> sent;
  // Whole 4-byte blocks from a single one to a full 4096-byte buffer, with an empty sample in
  // between.
  const LONG sizes[] = {4, 1000, 4096, 12, 0, 4092};
  REFERENCE_TIME time = 0;
  for (std::size_t i = 0; i < sizeof sizes / sizeof sizes[0]; ++i) {
    std::vector<BYTE> block(static_cast<std::size_t>(sizes[i]));
    // The start value shifts by 31 from block to block, so swapped or repeated blocks would show
    // in the comparison.
    for (std::size_t k = 0; k < block.size(); ++k)
      block[k] = static_cast<BYTE>(i * 31 + k);
    // Bytes to frames to 100 ns units, multiplying before dividing: 1000 bytes are 250 frames, or
    // 56689 units.
    const REFERENCE_TIME stop = time + sizes[i] / 4 * UNITS / 44100;
    ASSERT_EQ(m_source->Deliver(block.data(), sizes[i], &time, &stop, i == 0), S_OK) << "block " << i;
    sent.insert(sent.end(), block.begin(), block.end());
    time = stop;
  }
  // The data sent so far is 9204 bytes long, so the refusal concerns the 4096-byte buffer and not
  // a lack of data.
  EXPECT_EQ(m_source->Deliver(sent.data(), 4097), E_INVALIDARG) << "larger than a buffer";
  EXPECT_EQ(m_sink->ReceivedData(), sent);
  const std::vector<TestReceivedSample> received = m_sink->Received();
  ASSERT_EQ(received.size(), 6u);
  EXPECT_TRUE(received[0].discontinuity);
  EXPECT_FALSE(received[1].discontinuity);
  EXPECT_EQ(received[1].timeResult, S_OK);
  // The first block was one frame long, so the second starts at 10000000 / 44100, cut to 226.
  EXPECT_EQ(received[1].start, 0 + 1 * UNITS / 44100);
  EXPECT_EQ(received[2].stop, received[3].start);

  // While flushing, samples are refused without being recorded.
  ASSERT_EQ(m_source->DeliverBeginFlush(), S_OK);
  // The refusal is the S_FALSE that CPassInput::Receive returns early, so the count of received
  // samples stays at 6.
  EXPECT_EQ(m_source->Deliver(sent.data(), 16), S_FALSE);
  ASSERT_EQ(m_source->DeliverEndFlush(), S_OK);
  EXPECT_EQ(m_sink->BeginFlushCount(), 1);
  EXPECT_EQ(m_sink->EndFlushCount(), 1);
  EXPECT_EQ(m_sink->Received().size(), 6u);
  ASSERT_EQ(m_source->DeliverNewSegment(0, UNITS, 1.0), S_OK);
  EXPECT_EQ(m_sink->NewSegmentCount(), 1);
  ASSERT_EQ(m_source->Deliver(sent.data(), 16), S_OK);
  EXPECT_EQ(m_sink->Received().size(), 7u);

  ASSERT_EQ(m_source->DeliverEndOfStream(), S_OK);
  EXPECT_EQ(m_sink->EndOfStreamCount(), 1);
  ASSERT_EQ(m_graph->Stop(), S_OK);
  EXPECT_EQ(m_source->Deliver(sent.data(), 16), VFW_E_NOT_COMMITTED) << "allocators are decommitted on stop";
  // Stopping sends no end of stream of its own.
  EXPECT_EQ(m_sink->EndOfStreamCount(), 1);
}

TEST_F(FilterGraphTest, StoppedFiltersRefuseSamples)
{
  ConnectAll();
  ASSERT_EQ(m_graph->Pause(), S_OK);
  IMediaSample* sample = nullptr;
  // Fetched while paused, since the allocator hands out nothing before it is committed.
  ASSERT_EQ(m_source->SourcePin()->GetDeliveryBuffer(&sample, nullptr, nullptr, 0), S_OK);
  // Stopping decommits the allocators; a sample already out reaches a stopped filter.
  ASSERT_EQ(m_graph->Stop(), S_OK);
  // The sample gets as far as the pass-through's input, whose base class refuses it. The later
  // Deliver fails earlier, when it asks for a new buffer, hence the different code.
  EXPECT_EQ(m_source->SourcePin()->Deliver(sample), VFW_E_WRONG_STATE);
  // A sample still out stays valid after the decommit and has to be given back, or its allocator
  // would not be freed.
  sample->Release();
  const BYTE data[4] = {};
  EXPECT_EQ(m_source->Deliver(data, 4), VFW_E_NOT_COMMITTED);
}

TEST_F(FilterGraphTest, ConnectionRefusals)
{
  // The output refuses every type while its input is unconnected.
  m_sink->Propose(m_format);
  // The sink's proposal supplies a type to try, as the output lists none.
  // CPassOutput::CheckMediaType then answers with this code.
  EXPECT_EQ(m_graph->ConnectDirect(&m_pass->m_output, m_sink->InputPin(), nullptr), VFW_E_NOT_CONNECTED);
  EXPECT_FALSE(m_pass->m_output.IsConnected());
  EXPECT_EQ(m_graph->ConnectDirect(m_sink->InputPin(), &m_pass->m_output, nullptr), VFW_E_INVALID_DIRECTION);
  EXPECT_EQ(m_source->OutputPin()->Connect(&m_pass->m_output, nullptr), VFW_E_INVALID_DIRECTION);

  // A fully specified type the source does not offer.
  CMediaType mono = WaveType(WAVE_FORMAT_PCM, 1, 44100, 16);
  // The pass-through itself would accept mono PCM, so the refusal comes from the source.
  EXPECT_EQ(m_graph->ConnectDirect(m_source->OutputPin(), &m_pass->m_input, &mono), VFW_E_TYPE_NOT_ACCEPTED);

  ASSERT_EQ(m_graph->ConnectDirect(m_source->OutputPin(), &m_pass->m_input, nullptr), S_OK);
  EXPECT_EQ(m_graph->ConnectDirect(m_source->OutputPin(), &m_pass->m_input, nullptr), VFW_E_ALREADY_CONNECTED);

  // The sink's own refusal code reaches the caller.
  m_sink->RefuseTypes(VFW_E_INVALIDMEDIATYPE);
  EXPECT_EQ(m_graph->ConnectDirect(&m_pass->m_output, m_sink->InputPin(), nullptr), VFW_E_INVALIDMEDIATYPE);
  EXPECT_EQ(m_pass->m_output.PeekAllocator(), nullptr) << "a failed connection keeps no allocator";
  // S_OK switches the refusal off, and the same two pins then connect, so the failed attempt left
  // nothing behind.
  m_sink->RefuseTypes(S_OK);
  ASSERT_EQ(m_graph->ConnectDirect(&m_pass->m_output, m_sink->InputPin(), nullptr), S_OK);

  ASSERT_EQ(m_graph->Pause(), S_OK);
  // A pin can be disconnected only while its filter is stopped.
  EXPECT_EQ(m_pass->m_output.Disconnect(), VFW_E_NOT_STOPPED);
  ASSERT_EQ(m_graph->Stop(), S_OK);
}

TEST_F(FilterGraphTest, FloatInputIsRefusedByThePassThrough)
{
  CTestSourceFilter* floats = CTestSourceFilter::Create(WaveType(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), 4096, 2);
  ASSERT_EQ(m_graph->AddFilter(floats, u"floats"), S_OK);
  // The source offers just its float type and CPassInput takes only PCM, so no type is left to
  // agree on.
  EXPECT_EQ(m_graph->ConnectDirect(floats->OutputPin(), &m_pass->m_input, nullptr), VFW_E_TYPE_NOT_ACCEPTED);
  // Gives up the test's reference; the graph holds its own until TearDown.
  floats->Release();
}

TEST_F(FilterGraphTest, NewInputFormatReconnectsTheOutput)
{
  ConnectAll();
  CMediaType mono = WaveType(WAVE_FORMAT_PCM, 1, 48000, 16);
  CTestSourceFilter* second = CTestSourceFilter::Create(mono, 2048, 2);
  ASSERT_EQ(m_graph->AddFilter(second, u"second"), S_OK);
  // Both ends are disconnected one by one, while the pass-through's output stays connected with
  // the stereo format.
  ASSERT_EQ(m_graph->Disconnect(m_source->OutputPin()), S_OK);
  ASSERT_EQ(m_graph->Disconnect(&m_pass->m_input), S_OK);
  // The mono type differs from the output's, so CPassInput::CompleteConnect asks for the one
  // reconnection counted below.
  ASSERT_EQ(m_graph->ConnectDirect(second->OutputPin(), &m_pass->m_input, nullptr), S_OK);
  EXPECT_EQ(m_graph->ReconnectCount(), 1);
  AM_MEDIA_TYPE connected;
  ASSERT_EQ(m_sink->InputPin()->ConnectionMediaType(&connected), S_OK);
  EXPECT_TRUE(CMediaType(connected) == mono) << "the output follows the new input format";
  FreeMediaType(connected);

  ASSERT_EQ(m_graph->Pause(), S_OK);
  // Three mono frames of 2 bytes, which would not be whole blocks in the old stereo format.
  const BYTE data[6] = {1, 2, 3, 4, 5, 6};
  ASSERT_EQ(second->Deliver(data, 6), S_OK);
  EXPECT_EQ(m_sink->ReceivedData(), std::vector<BYTE>(data, data + 6));
  ASSERT_EQ(m_graph->Stop(), S_OK);
  second->Release();
}

TEST_F(FilterGraphTest, SeekingPassesUpstreamAndEnumeratorsWalkPinsAndTypes)
{
  ConnectAll();
  IMediaSeeking* seeking = nullptr;
  // This first query creates the helper; its reference is separate from the one the pin keeps.
  ASSERT_EQ(m_pass->m_output.QueryInterface(IID_IMediaSeeking, reinterpret_cast<void**>(&seeking)), S_OK);
  LONGLONG duration = 0;
  EXPECT_EQ(seeking->GetDuration(&duration), E_NOTIMPL) << "the test source cannot seek";
  IMediaPosition* position = nullptr;
  ASSERT_EQ(seeking->QueryInterface(IID_IMediaPosition, reinterpret_cast<void**>(&position)), S_OK);
  position->Release();
  IPin* owner = nullptr;
  ASSERT_EQ(seeking->QueryInterface(IID_IPin, reinterpret_cast<void**>(&owner)), S_OK)
      << "the pass-through object answers for the pin it belongs to";
  EXPECT_EQ(owner, static_cast<IPin*>(&m_pass->m_output));
  owner->Release();
  seeking->Release();

  IEnumPins* pins = nullptr;
  ASSERT_EQ(m_pass->EnumPins(&pins), S_OK);
  IPin* two[3] = {};
  ULONG fetched = 0;
  // Asking for three of two pins yields S_FALSE together with the two that exist, so the count has
  // to be read as well as the result.
  EXPECT_EQ(pins->Next(3, two, &fetched), S_FALSE);
  EXPECT_EQ(fetched, 2u);
  EXPECT_EQ(two[0], static_cast<IPin*>(&m_pass->m_input));
  // The enumerator hands out referenced pins, which the caller releases.
  two[0]->Release();
  two[1]->Release();
  // A new pin version makes existing enumerators stale, so the walk stops with an error rather
  // than returning outdated pins.
  m_pass->IncrementPinVersion();
  EXPECT_EQ(pins->Next(1, two, nullptr), VFW_E_ENUM_OUT_OF_SYNC);
  pins->Release();

  IPin* found = nullptr;
  ASSERT_EQ(m_pass->FindPin(u"Output", &found), S_OK);
  EXPECT_EQ(found, static_cast<IPin*>(&m_pass->m_output));
  found->Release();
  EXPECT_EQ(m_pass->FindPin(u"Missing", &found), VFW_E_NOT_FOUND);

  IEnumMediaTypes* types = nullptr;
  ASSERT_EQ(m_source->OutputPin()->EnumMediaTypes(&types), S_OK);
  AM_MEDIA_TYPE* type = nullptr;
  ASSERT_EQ(types->Next(1, &type, nullptr), S_OK);
  EXPECT_TRUE(CMediaType(*type) == m_format);
  // Frees the structure as well as its format block, unlike FreeMediaType, because the enumerator
  // allocated both.
  DeleteMediaType(type);
  EXPECT_EQ(types->Next(1, &type, nullptr), S_FALSE);
  types->Release();
}

TEST(TestGraph, FlaggedSamplesCarryTheHostFlags)
{
  const LONG before = CBaseObject::ObjectsActive();
  CTestFilterGraph* graph = CTestFilterGraph::Create();
  // One buffer only, which the holding step further down depends on.
  CTestSourceFilter* source = CTestSourceFilter::Create(WaveType(WAVE_FORMAT_PCM, 1, 8000, 8), 64, 1);
  CTestSinkFilter* sink = CTestSinkFilter::Create();
  source->UseFlaggedSamples(HOST_SAMPLE_FLAG_UNWRITTEN);
  graph->AddFilter(source, u"source");
  graph->AddFilter(sink, u"sink");
  ASSERT_EQ(graph->ConnectDirect(source->OutputPin(), sink->InputPin(), nullptr), S_OK);
  ASSERT_EQ(graph->Run(0), S_OK) << "running from stopped pauses first";
  EXPECT_EQ(sink->State(), State_Running);
  const BYTE data[3] = {7, 8, 9};
  ASSERT_EQ(source->Deliver(data, 3), S_OK);
  const std::vector<TestReceivedSample> received = sink->Received();
  ASSERT_EQ(received.size(), 1u);
  EXPECT_TRUE(received[0].hasHostFlags);
  EXPECT_EQ(received[0].hostFlags, HOST_SAMPLE_FLAG_UNWRITTEN);
  EXPECT_EQ(received[0].timeResult, VFW_E_SAMPLE_TIME_NOT_SET);

  // A sink that holds its sample keeps the only buffer: the next one is not handed out.
  sink->HoldSamples(true);
  ASSERT_EQ(source->Deliver(data, 3), S_OK);
  IMediaSample* sample = nullptr;
  // Without AM_GBF_NOWAIT the call would wait for a buffer that this same thread has yet to
  // release.
  EXPECT_EQ(source->SourcePin()->GetDeliveryBuffer(&sample, nullptr, nullptr, AM_GBF_NOWAIT), VFW_E_TIMEOUT);
  sink->ReleaseHeldSamples();
  ASSERT_EQ(source->SourcePin()->GetDeliveryBuffer(&sample, nullptr, nullptr, AM_GBF_NOWAIT), S_OK);
  sample->Release();

  graph->Release();
  source->Release();
  sink->Release();
  EXPECT_EQ(CBaseObject::ObjectsActive(), before);
}

// With caller buffers a sample is the caller's memory itself for its delivery, and its own
// buffer again once back; a sample still held after its delivery is told; Deliver still copies,
// and a source without caller buffers copies for DeliverBuffer too.
TEST(TestGraph, CallerBuffersAreDeliveredThemselvesAndAKeptOneIsTold)
{
  const LONG before = CBaseObject::ObjectsActive();
  for (const bool callerBuffers : {true, false}) {
    SCOPED_TRACE(callerBuffers ? "caller buffers" : "own buffers");
    CTestFilterGraph* graph = CTestFilterGraph::Create();
    CTestSourceFilter* source = CTestSourceFilter::Create(WaveType(WAVE_FORMAT_PCM, 1, 8000, 8), 64, 2);
    CTestSinkFilter* sink = CTestSinkFilter::Create();
    if (callerBuffers)
      source->UseCallerBuffers();
    graph->AddFilter(source, u"source");
    graph->AddFilter(sink, u"sink");
    ASSERT_EQ(graph->ConnectDirect(source->OutputPin(), sink->InputPin(), nullptr), S_OK);
    ASSERT_EQ(graph->Run(0), S_OK);
    // One byte more than a buffer holds, so the 65-byte Deliver below has real memory behind it.
    BYTE memory[65] = {1, 2, 3, 4, 5, 6};
    const REFERENCE_TIME start = 40;
    // Starts as true so that the first delivery has to write false.
    bool kept = true;
    ASSERT_EQ(source->DeliverBuffer(memory, 6, &start, true, &kept), S_OK);
    EXPECT_FALSE(kept);
    sink->HoldSamples(true);
    // Three bytes from offset 2, so the expected data is 3, 4, 5 and the address differs from the
    // start of the array.
    ASSERT_EQ(source->DeliverBuffer(memory + 2, 3, &start, false, &kept), S_OK);
    EXPECT_EQ(kept, callerBuffers) << "the sink holds it, over the caller's memory or a copy";
    std::vector<TestReceivedSample> received = sink->Received();
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].data, (std::vector<BYTE>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(received[1].data, (std::vector<BYTE>{3, 4, 5}));
    EXPECT_TRUE(received[0].discontinuity);
    EXPECT_EQ(received[1].start, 40);
    // The record stores a bare pointer, usable here because the sink still holds the sample.
    IMediaSample* held = const_cast<IMediaSample*>(received[1].sample);
    BYTE* pointer = nullptr;
    held->GetPointer(&pointer);
    EXPECT_EQ(pointer == memory + 2, callerBuffers) << "the caller's memory itself";
    // Over caller memory the size is that of the delivered range; an own buffer keeps its full 64
    // bytes.
    EXPECT_EQ(held->GetSize(), callerBuffers ? 3 : 64);
    sink->ReleaseHeldSamples();
    sink->HoldSamples(false);
    // 64 bytes would not fit the 3-byte range of the last delivery, so success shows that the
    // sample is back on its own buffer.
    ASSERT_EQ(source->Deliver(memory, 64), S_OK) << "a sample back in its allocator has its own buffer again";
    EXPECT_EQ(source->Deliver(memory, 65), E_INVALIDARG);
    received = sink->Received();
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[2].data.size(), 64u);
    EXPECT_EQ(std::memcmp(received[2].data.data(), memory, 6), 0);
    ASSERT_EQ(graph->Stop(), S_OK);
    EXPECT_EQ(source->DeliverBuffer(memory, 6, &start, false, &kept), VFW_E_NOT_COMMITTED);
    graph->Release();
    source->Release();
    sink->Release();
  }
  EXPECT_EQ(CBaseObject::ObjectsActive(), before);
}

// The sink keeps its records' storage across ClearRecord and refills it: nothing of an earlier
// sample shows in a later, different one.
TEST(TestGraph, RecordsRefilledAfterClearingKeepNothingOfEarlierSamples)
{
  const LONG before = CBaseObject::ObjectsActive();
  CTestFilterGraph* graph = CTestFilterGraph::Create();
  const CMediaType type = WaveType(WAVE_FORMAT_PCM, 1, 8000, 8);
  // Two sources of one type take turns on the sink: the first leaves rich records, the second
  // sends bare samples that must not inherit from them.
  CTestSourceFilter* flagged = CTestSourceFilter::Create(type, 64, 1);
  CTestSourceFilter* plain = CTestSourceFilter::Create(type, 64, 1);
  CTestSinkFilter* sink = CTestSinkFilter::Create();
  flagged->UseFlaggedSamples(HOST_SAMPLE_FLAG_UNWRITTEN);
  graph->AddFilter(flagged, u"flagged");
  graph->AddFilter(plain, u"plain");
  graph->AddFilter(sink, u"sink");
  ASSERT_EQ(graph->ConnectDirect(flagged->OutputPin(), sink->InputPin(), nullptr), S_OK);
  ASSERT_EQ(graph->Run(0), S_OK);
  const BYTE data[5] = {1, 2, 3, 4, 5};
  REFERENCE_TIME start = 100, stop = 200;
  // Fills three records with times and host flags that the loop below expects to be absent.
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(flagged->Deliver(data, 5, &start, &stop, true, false, true), S_OK);
  ASSERT_EQ(sink->Received().size(), 3u);
  ASSERT_EQ(graph->Stop(), S_OK);
  // The sink's pin is freed while the graph is stopped, so that the other source can take it.
  ASSERT_EQ(graph->Disconnect(flagged->OutputPin()), S_OK);
  ASSERT_EQ(graph->Disconnect(sink->InputPin()), S_OK);
  ASSERT_EQ(graph->ConnectDirect(plain->OutputPin(), sink->InputPin(), nullptr), S_OK);
  ASSERT_EQ(graph->Run(0), S_OK);
  sink->ClearRecord();
  EXPECT_TRUE(sink->Received().empty());
  EXPECT_TRUE(sink->ReceivedData().empty());

  // Shorter than the earlier five bytes, so leftover data would lengthen the record. The empty
  // sample after it still gets a record.
  ASSERT_EQ(plain->Deliver(data + 3, 2), S_OK);
  ASSERT_EQ(plain->Deliver(data, 0), S_OK);
  const std::vector<TestReceivedSample> received = sink->Received();
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[0].data, (std::vector<BYTE>{4, 5}));
  EXPECT_TRUE(received[1].data.empty());
  for (TestReceivedSample const& r : received) {
    EXPECT_EQ(r.timeResult, VFW_E_SAMPLE_TIME_NOT_SET);
    EXPECT_EQ(r.start, 0);
    EXPECT_EQ(r.stop, 0);
    EXPECT_FALSE(r.discontinuity);
    EXPECT_TRUE(r.syncPoint);
    EXPECT_FALSE(r.preroll);
    EXPECT_FALSE(r.hasHostFlags);
    EXPECT_EQ(r.hostFlags, 0u);
  }
  EXPECT_EQ(sink->ReceivedData(), (std::vector<BYTE>{4, 5}));

  graph->Release();
  flagged->Release();
  plain->Release();
  sink->Release();
  EXPECT_EQ(CBaseObject::ObjectsActive(), before);
}

// A module's class object that makes pass-through filters, and only those.
class CPassFactory : public IClassFactory
{
public:
  // Hands out a counted reference for the two interfaces the factory has and refuses others.
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override
  {
    if (riid != IID_IUnknown && riid != IID_IClassFactory)
      return E_NOINTERFACE;
    *ppv = static_cast<IClassFactory*>(this);
    AddRef();
    return S_OK;
  }
  // Plain counting without deletion, because the factory is a global object.
  STDMETHOD_(ULONG, AddRef)() override { return ++references; }
  STDMETHOD_(ULONG, Release)() override { return --references; }
  // The query adds the caller's reference and the release drops the one from Create. On success
  // the caller is the sole owner; on failure the release frees the filter.
  STDMETHOD(CreateInstance)(IUnknown*, REFIID riid, void** ppv) override
  {
    CPassThrough* filter = CPassThrough::Create();
    const HRESULT hr = filter->NonDelegatingQueryInterface(riid, ppv);
    filter->NonDelegatingRelease();
    return hr;
  }
  STDMETHOD(LockServer)(BOOL) override { return S_OK; }

  // Public so that the test can see that no reference is left.
  ULONG references = 0;
};

CPassFactory g_passFactory;

// The entry point a module would export: it checks the class id, then lets the factory answer for
// the interface.
HRESULT GetPassClassObject(REFCLSID id, REFIID riid, void** ppv)
{
  if (id != CLSID_PassThrough)
    return CLASS_E_CLASSNOTAVAILABLE;
  return g_passFactory.QueryInterface(riid, ppv);
}

TEST(HostGraphTest, MakesConnectsStreamsAndTakesApartAFilter)
{
  const LONG before = CBaseObject::ObjectsActive();
  {
    // Declared in an inner block, so the filter, the graph and the sink are gone before the
    // objects are counted.
    TComPtr<IBaseFilter> filter;
    // IID_IUnknown serves as a class id that GetPassClassObject does not know.
    EXPECT_EQ(CreateFilterInstance(&GetPassClassObject, IID_IUnknown, &filter), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_FALSE(filter);
    EXPECT_EQ(CreateFilterInstance(nullptr, CLSID_PassThrough, &filter), E_POINTER);
    ASSERT_EQ(CreateFilterInstance(&GetPassClassObject, CLSID_PassThrough, &filter), S_OK);
    ASSERT_TRUE(filter);
    EXPECT_EQ(g_passFactory.references, 0u) << "the factory is let go at once";

    CHostGraph graph(filter);
    ASSERT_NE(graph.FilterInput(), nullptr);
    ASSERT_NE(graph.FilterOutput(), nullptr);
    EXPECT_EQ(graph.ConnectInput(WaveType(WAVE_FORMAT_IEEE_FLOAT, 2, 44100, 32), 4096), VFW_E_TYPE_NOT_ACCEPTED)
        << "the filter's own answer";
    // Adopt takes over the reference from Create instead of adding one, which would never be
    // released.
    TComPtr<CTestSinkFilter> sink = TComPtr<CTestSinkFilter>::Adopt(CTestSinkFilter::Create());
    // The second round shows that a graph taken apart can be connected and run again with the same
    // filter and sink.
    for (int round = 0; round < 2; ++round) {
      ASSERT_EQ(graph.ConnectInput(WaveType(WAVE_FORMAT_PCM, 2, 44100, 16), 4096), S_OK) << round;
      ASSERT_EQ(graph.ConnectOutput(sink.Get(), sink->InputPin()), S_OK) << round;
      ASSERT_EQ(graph.Start(), S_OK);
      const BYTE data[8] = {1, 2, 3, 4, 5, 6, 7, 8};
      ASSERT_EQ(graph.Deliver(data, 8, 0, true), S_OK);
      ASSERT_EQ(graph.Deliver(data, 4, 20, false), S_OK);
      ASSERT_EQ(graph.EndOfStream(), S_OK);
      graph.Stop();
      EXPECT_EQ(sink->ReceivedData(), (std::vector<BYTE>{1, 2, 3, 4, 5, 6, 7, 8, 1, 2, 3, 4})) << round;
      EXPECT_EQ(sink->Received()[1].start, 20) << round;
      EXPECT_EQ(sink->EndOfStreamCount(), 1) << round;
      graph.Disconnect();
      EXPECT_EQ(graph.Source(), nullptr);
      // Resets the data and the end-of-stream count, so both rounds can expect the same values.
      sink->ClearRecord();
    }
    ASSERT_EQ(graph.ConnectInput(WaveType(WAVE_FORMAT_PCM, 1, 8000, 8), 64), S_OK);
    // The graph goes with everything in it, connected or not.
  }
  EXPECT_EQ(CBaseObject::ObjectsActive(), before) << "every filter, pin helper and allocator is freed";
}

}  // namespace
