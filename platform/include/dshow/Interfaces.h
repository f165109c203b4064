// The streaming interfaces: filters with pins, media types, samples, allocators, seeking and
// the graph that holds the filters. Times are REFERENCE_TIME, 100 ns units.
#pragma once

#include "com/Dispatch.h"
#include "com/Persist.h"
#include "com/Unknown.h"
#include "dshow/Errors.h"

typedef LONGLONG REFERENCE_TIME;
typedef double REFTIME;  // seconds
// Ticks in one second: 1.5 s is 15,000,000. The LL suffix keeps products in 64 bits; a 32-bit tick
// count would overflow after about 214 s.
#define UNITS 10000000LL
#define MILLISECONDS 10000LL

// Plain assignment copies the pbFormat and pUnk pointers, leaving two structures that would both
// free them. CopyMediaType gives the copy its own format block.
struct AM_MEDIA_TYPE
{
  GUID majortype;
  GUID subtype;
  BOOL bFixedSizeSamples;
  BOOL bTemporalCompression;
  // For audio types from CreateAudioMediaType this is nBlockAlign, so 16-bit stereo gives 4.
  ULONG lSampleSize;
  GUID formattype;
  IUnknown* pUnk;
  // Byte length of pbFormat. An audio record takes 18 plus cbSize bytes: a cbSize of 22 gives 40.
  ULONG cbFormat;
  BYTE* pbFormat;  // task memory
};

enum PIN_DIRECTION
{
  PINDIR_INPUT = 0,
  PINDIR_OUTPUT = 1
};
enum FILTER_STATE
{
  State_Stopped = 0,
  State_Paused = 1,
  State_Running = 2
};

#define MAX_PIN_NAME 128
#define MAX_FILTER_NAME 128

struct IBaseFilter;
struct IFilterGraph;
struct IMediaSample;

struct PIN_INFO
{
  IBaseFilter* pFilter;  // one reference, released by the caller
  PIN_DIRECTION dir;
  WCHAR achName[MAX_PIN_NAME];
};

struct FILTER_INFO
{
  WCHAR achName[MAX_FILTER_NAME];
  IFilterGraph* pGraph;  // one reference when not null, released by the caller
};

struct ALLOCATOR_PROPERTIES
{
  LONG cBuffers;
  // Usable bytes per buffer; the prefix comes on top of this.
  LONG cbBuffer;
  // Must be a power of two: CBaseAllocator answers VFW_E_BADALIGN to other values.
  LONG cbAlign;
  LONG cbPrefix;
};

struct IEnumMediaTypes : public IUnknown
{
  // Each type is allocated with CreateMediaType; the caller frees it with DeleteMediaType.
  STDMETHOD(Next)(ULONG cMediaTypes, AM_MEDIA_TYPE** ppMediaTypes, ULONG* pcFetched) = 0;
  STDMETHOD(Skip)(ULONG cMediaTypes) = 0;
  STDMETHOD(Reset)() = 0;
  STDMETHOD(Clone)(IEnumMediaTypes** ppEnum) = 0;
};

struct IPin : public IUnknown
{
  // Called on the output pin, which settles the type and then calls ReceiveConnection on the input
  // pin. A null pmt leaves the choice of type to the pins.
  STDMETHOD(Connect)(IPin* pReceivePin, const AM_MEDIA_TYPE* pmt) = 0;
  STDMETHOD(ReceiveConnection)(IPin* pConnector, const AM_MEDIA_TYPE* pmt) = 0;
  // Breaks this end only; the peer still believes it is connected until its own Disconnect is
  // called.
  STDMETHOD(Disconnect)() = 0;
  STDMETHOD(ConnectedTo)(IPin** pPin) = 0;
  // Fills the caller's structure with a copy. Release its contents with FreeMediaType;
  // DeleteMediaType would also free the structure itself.
  STDMETHOD(ConnectionMediaType)(AM_MEDIA_TYPE* pmt) = 0;
  STDMETHOD(QueryPinInfo)(PIN_INFO* pInfo) = 0;
  STDMETHOD(QueryDirection)(PIN_DIRECTION* pPinDir) = 0;
  STDMETHOD(QueryId)(LPWSTR* Id) = 0;
  // Refusal is S_FALSE, which SUCCEEDED lets through, so compare with S_OK.
  STDMETHOD(QueryAccept)(const AM_MEDIA_TYPE* pmt) = 0;
  STDMETHOD(EnumMediaTypes)(IEnumMediaTypes** ppEnum) = 0;
  STDMETHOD(QueryInternalConnections)(IPin** apPin, ULONG* nPin) = 0;
  STDMETHOD(EndOfStream)() = 0;
  // Must get through while a streaming thread is blocked in Receive or GetBuffer, so it cannot
  // wait for a lock that thread holds. Samples are refused from here until EndFlush.
  STDMETHOD(BeginFlush)() = 0;
  STDMETHOD(EndFlush)() = 0;
  // Times of the samples that follow count from tStart. After a seek to 5 s, tStart is 50,000,000
  // and the first sample starts near 0.
  STDMETHOD(NewSegment)(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate) = 0;
};

struct IEnumPins : public IUnknown
{
  STDMETHOD(Next)(ULONG cPins, IPin** ppPins, ULONG* pcFetched) = 0;
  STDMETHOD(Skip)(ULONG cPins) = 0;
  STDMETHOD(Reset)() = 0;
  STDMETHOD(Clone)(IEnumPins** ppEnum) = 0;
};

typedef DWORD_PTR HEVENT;
typedef DWORD_PTR HSEMAPHORE;

struct IReferenceClock : public IUnknown
{
  STDMETHOD(GetTime)(REFERENCE_TIME* pTime) = 0;
  // Signals the event once, when the clock reaches baseTime + streamTime: 200,000,000 and
  // 5,000,000 fall due at 205,000,000.
  STDMETHOD(AdviseTime)
  (REFERENCE_TIME baseTime, REFERENCE_TIME streamTime, HEVENT hEvent, DWORD_PTR* pdwAdviseCookie) = 0;
  // Uses a semaphore because it counts: ticks that pass while the waiter is busy are not lost.
  // Runs until Unadvise is called with the cookie.
  STDMETHOD(AdvisePeriodic)
  (REFERENCE_TIME startTime, REFERENCE_TIME periodTime, HSEMAPHORE hSemaphore, DWORD_PTR* pdwAdviseCookie) = 0;
  STDMETHOD(Unadvise)(DWORD_PTR dwAdviseCookie) = 0;
};

struct IMediaFilter : public IPersist
{
  STDMETHOD(Stop)() = 0;
  STDMETHOD(Pause)() = 0;
  // tStart is the clock reading at stream time zero, so a sample stamped t is due at tStart + t.
  STDMETHOD(Run)(REFERENCE_TIME tStart) = 0;
  STDMETHOD(GetState)(DWORD dwMilliSecsTimeout, FILTER_STATE* State) = 0;
  // Null takes the clock away, and the filter then runs without timing its samples.
  STDMETHOD(SetSyncSource)(IReferenceClock* pClock) = 0;
  STDMETHOD(GetSyncSource)(IReferenceClock** pClock) = 0;
};

struct IBaseFilter : public IMediaFilter
{
  STDMETHOD(EnumPins)(IEnumPins** ppEnum) = 0;
  STDMETHOD(FindPin)(LPCWSTR Id, IPin** ppPin) = 0;
  STDMETHOD(QueryFilterInfo)(FILTER_INFO* pInfo) = 0;
  // The graph pointer is not reference counted: the graph outlives its filters.
  STDMETHOD(JoinFilterGraph)(IFilterGraph* pGraph, LPCWSTR pName) = 0;
  STDMETHOD(QueryVendorInfo)(LPWSTR* pVendorInfo) = 0;
};

struct IEnumFilters : public IUnknown
{
  STDMETHOD(Next)(ULONG cFilters, IBaseFilter** ppFilter, ULONG* pcFetched) = 0;
  STDMETHOD(Skip)(ULONG cFilters) = 0;
  STDMETHOD(Reset)() = 0;
  STDMETHOD(Clone)(IEnumFilters** ppEnum) = 0;
};

struct IFilterGraph : public IUnknown
{
  STDMETHOD(AddFilter)(IBaseFilter* pFilter, LPCWSTR pName) = 0;
  STDMETHOD(RemoveFilter)(IBaseFilter* pFilter) = 0;
  STDMETHOD(EnumFilters)(IEnumFilters** ppEnum) = 0;
  STDMETHOD(FindFilterByName)(LPCWSTR pName, IBaseFilter** ppFilter) = 0;
  STDMETHOD(ConnectDirect)(IPin* ppinOut, IPin* ppinIn, const AM_MEDIA_TYPE* pmt) = 0;
  // Breaks the pin's connection and makes it again with the same two pins.
  STDMETHOD(Reconnect)(IPin* ppin) = 0;
  STDMETHOD(Disconnect)(IPin* ppin) = 0;
  STDMETHOD(SetDefaultSyncSource)() = 0;
};

// GetBuffer flags.
#define AM_GBF_PREVFRAMESKIPPED 1u
#define AM_GBF_NOTASYNCPOINT 2u
#define AM_GBF_NOWAIT 4u

struct IMemAllocator : public IUnknown
{
  // The allocator may settle on other values than requested, so the caller must check pActual
  // before relying on a size. Call it before Commit.
  STDMETHOD(SetProperties)(ALLOCATOR_PROPERTIES* pRequest, ALLOCATOR_PROPERTIES* pActual) = 0;
  STDMETHOD(GetProperties)(ALLOCATOR_PROPERTIES* pProps) = 0;
  STDMETHOD(Commit)() = 0;
  // Samples still out stay usable; their memory is freed only when the last one returns.
  STDMETHOD(Decommit)() = 0;
  STDMETHOD(GetBuffer)
  (IMediaSample** ppBuffer, REFERENCE_TIME* pStartTime, REFERENCE_TIME* pEndTime, DWORD dwFlags) = 0;
  // Reached through the sample's last Release; a filter releases the sample and does not call this
  // itself.
  STDMETHOD(ReleaseBuffer)(IMediaSample* pBuffer) = 0;
};

struct IMediaSample : public IUnknown
{
  STDMETHOD(GetPointer)(BYTE** ppBuffer) = 0;
  STDMETHOD_(LONG, GetSize)() = 0;
  // S_OK with both times, VFW_S_NO_STOP_TIME with the start only, VFW_E_SAMPLE_TIME_NOT_SET.
  STDMETHOD(GetTime)(REFERENCE_TIME* pTimeStart, REFERENCE_TIME* pTimeEnd) = 0;
  // A null start clears the times; a null end sets the start only.
  STDMETHOD(SetTime)(REFERENCE_TIME* pTimeStart, REFERENCE_TIME* pTimeEnd) = 0;
  // Answers S_OK or S_FALSE, not a BOOL. S_OK is 0, so a plain truth test would read it backwards.
  STDMETHOD(IsSyncPoint)() = 0;
  STDMETHOD(SetSyncPoint)(BOOL bIsSyncPoint) = 0;
  STDMETHOD(IsPreroll)() = 0;
  STDMETHOD(SetPreroll)(BOOL bIsPreroll) = 0;
  STDMETHOD_(LONG, GetActualDataLength)() = 0;
  STDMETHOD(SetActualDataLength)(LONG length) = 0;
  // S_FALSE and null when the type did not change; otherwise a type from CreateMediaType.
  STDMETHOD(GetMediaType)(AM_MEDIA_TYPE** ppMediaType) = 0;
  STDMETHOD(SetMediaType)(AM_MEDIA_TYPE* pMediaType) = 0;
  STDMETHOD(IsDiscontinuity)() = 0;
  STDMETHOD(SetDiscontinuity)(BOOL bDiscontinuity) = 0;
  STDMETHOD(GetMediaTime)(LONGLONG* pTimeStart, LONGLONG* pTimeEnd) = 0;
  STDMETHOD(SetMediaTime)(LONGLONG* pTimeStart, LONGLONG* pTimeEnd) = 0;
};

struct IMemInputPin : public IUnknown
{
  STDMETHOD(GetAllocator)(IMemAllocator** ppAllocator) = 0;
  // Tells the input pin which allocator was agreed on, which need not be the one from
  // GetAllocator. With bReadOnly the pin must not change the samples in place.
  STDMETHOD(NotifyAllocator)(IMemAllocator* pAllocator, BOOL bReadOnly) = 0;
  STDMETHOD(GetAllocatorRequirements)(ALLOCATOR_PROPERTIES* pProps) = 0;
  // The caller keeps its own reference, so a pin that needs the sample after returning must AddRef
  // it. S_FALSE tells the sender to stop sending.
  STDMETHOD(Receive)(IMediaSample* pSample) = 0;
  STDMETHOD(ReceiveMultiple)(IMediaSample** pSamples, LONG nSamples, LONG* nSamplesProcessed) = 0;
  STDMETHOD(ReceiveCanBlock)() = 0;
};

// Seeking capabilities and positioning flags.
#define AM_SEEKING_CanSeekAbsolute 0x1u
#define AM_SEEKING_CanSeekForwards 0x2u
#define AM_SEEKING_CanSeekBackwards 0x4u
#define AM_SEEKING_CanGetCurrentPos 0x8u
#define AM_SEEKING_CanGetStopPos 0x10u
#define AM_SEEKING_CanGetDuration 0x20u
#define AM_SEEKING_NoPositioning 0x0u
#define AM_SEEKING_AbsolutePositioning 0x1u
#define AM_SEEKING_RelativePositioning 0x2u
// Both lower bits together, not a flag of its own: testing 0x3 against the relative bit 0x2 would
// also succeed. Mask first, then compare for equality.
#define AM_SEEKING_IncrementalPositioning 0x3u
#define AM_SEEKING_PositioningBitsMask 0x3u

struct IMediaSeeking : public IUnknown
{
  STDMETHOD(GetCapabilities)(DWORD* pCapabilities) = 0;
  // The caller passes in the wanted bits and gets back those available: S_OK for all, S_FALSE for
  // some.
  STDMETHOD(CheckCapabilities)(DWORD* pCapabilities) = 0;
  STDMETHOD(IsFormatSupported)(const GUID* pFormat) = 0;
  STDMETHOD(QueryPreferredFormat)(GUID* pFormat) = 0;
  STDMETHOD(GetTimeFormat)(GUID* pFormat) = 0;
  STDMETHOD(IsUsingTimeFormat)(const GUID* pFormat) = 0;
  STDMETHOD(SetTimeFormat)(const GUID* pFormat) = 0;
  STDMETHOD(GetDuration)(LONGLONG* pDuration) = 0;
  STDMETHOD(GetStopPosition)(LONGLONG* pStop) = 0;
  STDMETHOD(GetCurrentPosition)(LONGLONG* pCurrent) = 0;
  STDMETHOD(ConvertTimeFormat)
  (LONGLONG* pTarget, const GUID* pTargetFormat, LONGLONG Source, const GUID* pSourceFormat) = 0;
  // An incremental stop counts from the new current position: current 20,000,000 with an increment
  // of 5,000,000 stops at 25,000,000. With NoPositioning that value is left unchanged.
  STDMETHOD(SetPositions)(LONGLONG* pCurrent, DWORD dwCurrentFlags, LONGLONG* pStop, DWORD dwStopFlags) = 0;
  STDMETHOD(GetPositions)(LONGLONG* pCurrent, LONGLONG* pStop) = 0;
  STDMETHOD(GetAvailable)(LONGLONG* pEarliest, LONGLONG* pLatest) = 0;
  STDMETHOD(SetRate)(double dRate) = 0;
  STDMETHOD(GetRate)(double* pdRate) = 0;
  STDMETHOD(GetPreroll)(LONGLONG* pllPreroll) = 0;
};

struct IMediaPosition : public IDispatch
{
  STDMETHOD(get_Duration)(REFTIME* plength) = 0;
  STDMETHOD(put_CurrentPosition)(REFTIME llTime) = 0;
  STDMETHOD(get_CurrentPosition)(REFTIME* pllTime) = 0;
  STDMETHOD(get_StopTime)(REFTIME* pllTime) = 0;
  STDMETHOD(put_StopTime)(REFTIME llTime) = 0;
  STDMETHOD(get_PrerollTime)(REFTIME* pllTime) = 0;
  STDMETHOD(put_PrerollTime)(REFTIME llTime) = 0;
  STDMETHOD(put_Rate)(double dRate) = 0;
  STDMETHOD(get_Rate)(double* pdRate) = 0;
  // An automation boolean, where true is -1, so test for nonzero rather than for 1.
  STDMETHOD(CanSeekForward)(LONG* pCanSeekForward) = 0;
  STDMETHOD(CanSeekBackward)(LONG* pCanSeekBackward) = 0;
};

// Self-registration of a filter: writes or removes the filter's registration record.
struct IAMovieSetup : public IUnknown
{
  STDMETHOD(Register)() = 0;
  STDMETHOD(Unregister)() = 0;
};
