// A small host side for filters: a source that pushes samples of a chosen format, a sink that
// records what reaches it, and a filter graph that connects pins and changes states the way a
// host does. Used by filter tests and by the command-line host.
#pragma once

#include "dshow/BaseFilter.h"
#include "dshow/BaseInputPin.h"
#include "dshow/BaseOutputPin.h"
#include "dshow/MemAllocator.h"

#include <mutex>
#include <string>
#include <vector>

class CTestSourceFilter;
class CTestSinkFilter;

class CTestSourcePin : public CBaseOutputPin
{
public:
  CTestSourcePin(CTestSourceFilter* filter, CCritSec* lock, HRESULT* phr);

  // Accepts the source's format only; proposes it as its one type.
  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT GetMediaType(int iPosition, CMediaType* pMediaType) override;
  HRESULT DecideAllocator(IMemInputPin* pPin, IMemAllocator** ppAlloc) override;
  HRESULT DecideBufferSize(IMemAllocator* pAlloc, ALLOCATOR_PROPERTIES* pRequest) override;
  HRESULT InitAllocator(IMemAllocator** ppAlloc) override;
  // Whether the agreed allocator is the source's own of caller buffers.
  bool UsesCallerBuffers() const;

private:
  CTestSourceFilter* m_pSource;
  IMemAllocator* m_callerBufferAllocator = nullptr;  // made by InitAllocator; not held
};

// A source with one output pin "Output" that delivers what the test (or host) hands it.
class CTestSourceFilter : public CBaseFilter
{
public:
  // Created with one reference. `format` is the only type the pin offers and accepts;
  // buffers are `bufferSize` bytes, `bufferCount` of them.
  static CTestSourceFilter* Create(const AM_MEDIA_TYPE& format, LONG bufferSize, LONG bufferCount);

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override;
  IPin* OutputPin() { return &m_pin; }
  CTestSourcePin* SourcePin() { return &m_pin; }
  const CMediaType& Format() const { return m_format; }

  // Use an allocator of the source's own (instead of the downstream pin's) whose samples
  // offer IHostSampleFlags with `initialFlags`. Takes effect at the next connection.
  void UseFlaggedSamples(DWORD initialFlags);
  // Use an allocator of the source's own whose samples DeliverBuffer can point at the caller's
  // memory. Takes effect at the next connection.
  void UseCallerBuffers();

  // One sample of `size` bytes (E_INVALIDARG when larger than a buffer). `start` without
  // `stop` gives a sample with a start time only; no `start` gives one without times.
  HRESULT Deliver(const void* data, LONG size, const REFERENCE_TIME* start = nullptr,
                  const REFERENCE_TIME* stop = nullptr, bool discontinuity = false, bool syncPoint = true,
                  bool preroll = false);
  // The same with the caller's memory itself as the sample's buffer, where the source uses caller
  // buffers (else a copy as Deliver makes): a filter working in place writes into it. `kept`,
  // when given, is set when a filter downstream still holds the sample after the delivery, so
  // that the memory must stay as it is until the graph stops.
  HRESULT DeliverBuffer(void* data, LONG size, const REFERENCE_TIME* start, bool discontinuity, bool* kept = nullptr);
  HRESULT DeliverEndOfStream() { return m_pin.DeliverEndOfStream(); }
  HRESULT DeliverBeginFlush() { return m_pin.DeliverBeginFlush(); }
  HRESULT DeliverEndFlush() { return m_pin.DeliverEndFlush(); }
  HRESULT DeliverNewSegment(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate)
  {
    return m_pin.DeliverNewSegment(tStart, tStop, dRate);
  }

private:
  friend class CTestSourcePin;
  CTestSourceFilter(const AM_MEDIA_TYPE& format, LONG bufferSize, LONG bufferCount);
  // The sample with its times and flags set, handed on; `kept` as for DeliverBuffer.
  HRESULT SendSample(IMediaSample* sample, LONG size, const REFERENCE_TIME* start, const REFERENCE_TIME* stop,
                     bool discontinuity, bool syncPoint, bool preroll, bool* kept);

  CCritSec m_lock;
  CMediaType m_format;
  LONG m_bufferSize;
  LONG m_bufferCount;
  bool m_flaggedSamples = false;
  bool m_callerBuffers = false;
  DWORD m_initialFlags = 0;
  CTestSourcePin m_pin;
};

// What the sink saw of one sample.
struct TestReceivedSample
{
  std::vector<BYTE> data;     // the actual data
  HRESULT timeResult = S_OK;  // GetTime's answer
  REFERENCE_TIME start = 0;
  REFERENCE_TIME stop = 0;
  bool discontinuity = false;
  bool syncPoint = false;
  bool preroll = false;
  bool hasHostFlags = false;
  DWORD hostFlags = 0;
  const IMediaSample* sample = nullptr;  // identity only; not held unless HoldSamples
};

class CTestSinkPin : public CBaseInputPin
{
public:
  CTestSinkPin(CTestSinkFilter* filter, CCritSec* lock, HRESULT* phr);

  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT GetMediaType(int iPosition, CMediaType* pMediaType) override;
  STDMETHOD(GetAllocatorRequirements)(ALLOCATOR_PROPERTIES* pProps) override;
  STDMETHOD(Receive)(IMediaSample* pSample) override;
  STDMETHOD(EndOfStream)() override;
  STDMETHOD(BeginFlush)() override;
  STDMETHOD(EndFlush)() override;
  STDMETHOD(NewSegment)(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate) override;

private:
  CTestSinkFilter* m_pSink;
};

// A sink with one input pin "Input" that records samples and stream events.
class CTestSinkFilter : public CBaseFilter
{
public:
  // Created with one reference; accepts every audio type until told otherwise.
  static CTestSinkFilter* Create();

  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override;
  IPin* InputPin() { return &m_pin; }
  CTestSinkPin* SinkPin() { return &m_pin; }

  // Accept only this type (compared as CMediaType ==), and propose it.
  void AcceptOnly(const AM_MEDIA_TYPE& type);
  // Refuse every type with `code`.
  void RefuseTypes(HRESULT code);
  // Types proposed in order by the pin (before any accepted-only type).
  void Propose(const AM_MEDIA_TYPE& type);
  void SetAllocatorRequirements(const ALLOCATOR_PROPERTIES& props);
  // Receive answers `code` after recording (S_OK by default).
  void SetReceiveResult(HRESULT code);
  // Keep one reference on every received sample until ReleaseHeldSamples.
  void HoldSamples(bool hold);
  void ReleaseHeldSamples();

  std::vector<TestReceivedSample> Received() const;
  // All received data bytes joined in order.
  std::vector<BYTE> ReceivedData() const;
  int EndOfStreamCount() const;
  int BeginFlushCount() const;
  int EndFlushCount() const;
  int NewSegmentCount() const;
  // Receive calls refused by the base checks (flushing, stopped) and not recorded.
  int RefusedCount() const;
  void ClearRecord();

private:
  friend class CTestSinkPin;
  CTestSinkFilter();
  ~CTestSinkFilter() override;

  CCritSec m_lock;
  mutable std::mutex m_recordMutex;
  bool m_acceptOnly = false;
  CMediaType m_accepted;
  HRESULT m_refusal = S_OK;
  std::vector<CMediaType*> m_proposed;
  bool m_hasRequirements = false;
  ALLOCATOR_PROPERTIES m_requirements{};
  HRESULT m_receiveResult = S_OK;
  bool m_hold = false;
  std::vector<IMediaSample*> m_held;
  // The first m_receivedCount records are the ones received since the last ClearRecord.
  std::vector<TestReceivedSample> m_received;
  std::size_t m_receivedCount = 0;
  int m_endOfStream = 0;
  int m_beginFlush = 0;
  int m_endFlush = 0;
  int m_newSegment = 0;
  int m_refused = 0;
  CTestSinkPin m_pin;
};

// A filter graph that holds filters, connects pins directly, reconnects on request and runs
// state changes downstream first, as a host's graph does.
class CTestFilterGraph : public IFilterGraph
{
public:
  // Created with one reference.
  static CTestFilterGraph* Create();

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  // At 0: stops, disconnects every pin and releases the filters.
  STDMETHOD_(ULONG, Release)() override;

  STDMETHOD(AddFilter)(IBaseFilter* pFilter, LPCWSTR pName) override;
  STDMETHOD(RemoveFilter)(IBaseFilter* pFilter) override;
  STDMETHOD(EnumFilters)(IEnumFilters** ppEnum) override;
  STDMETHOD(FindFilterByName)(LPCWSTR pName, IBaseFilter** ppFilter) override;
  // The output pin's Connect with the input pin.
  STDMETHOD(ConnectDirect)(IPin* ppinOut, IPin* ppinIn, const AM_MEDIA_TYPE* pmt) override;
  // Disconnects both ends and connects them again without a type constraint.
  STDMETHOD(Reconnect)(IPin* ppin) override;
  STDMETHOD(Disconnect)(IPin* ppin) override;
  STDMETHOD(SetDefaultSyncSource)() override;

  HRESULT Pause();
  HRESULT Run(REFERENCE_TIME tStart = 0);
  HRESULT Stop();
  // Disconnects every pin of every filter (the graph must be stopped).
  HRESULT DisconnectAll();
  FILTER_STATE State() const { return m_state; }
  int ReconnectCount() const { return m_reconnects; }

private:
  CTestFilterGraph() = default;
  virtual ~CTestFilterGraph();

  // The filters, those nearest the end of the stream first.
  std::vector<IBaseFilter*> DownstreamFirst() const;

  std::atomic<LONG> m_cRef{1};
  std::vector<IBaseFilter*> m_filters;
  FILTER_STATE m_state = State_Stopped;
  int m_reconnects = 0;
};
