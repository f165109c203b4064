// The plug-in's parameters as the host automates them: index 0 "Bypass", then the DSP's inputs,
// then its outputs ("OUT:" + name), all normalised to [0, 1], each with its envelope.
#pragma once

#include "OrchidExt/DXPlugin/DXParamAdapter.h"
#include "OrchidExt/DXPlugin/ParamEnvelope.h"
#include "dxmedia/MediaParams.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

namespace OrchidExt {
namespace DXPlugin {

// What the media parameters report to: the adapters that mirror their values and the
// processor that refreshes the DSP while the host is not streaming.
class IMediaParamsOwner
{
public:
  virtual CDXParamAdapters& GetInputAdapters() = 0;
  virtual CDXParamAdapters& GetOutputAdapters() = 0;
  virtual void RefreshIfIdle() = 0;
  virtual ~IMediaParamsOwner() = default;
};

class CMediaParams : public IMediaParams,
                     public IMediaParamInfo,
                     public IMediaParamsSetUICallback,
                     public IMediaParamsUICallback
{
public:
  // One record per adapter of the owner. The caller gets the owner's reference, dropped with
  // ReleaseOwn. `outer` answers every QueryInterface (the filter's identity).
  static HRESULT Create(IMediaParamsOwner* owner, IUnknown* outer, CMediaParams** result);

  // References handed out to the host also hold the outer object, so that an interface kept
  // after the filter was released never outlives the filter it reports to.
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  void ReleaseOwn();

  // IMediaParams
  STDMETHOD(GetParam)(DWORD dwParamIndex, MP_DATA* pValue) override;
  STDMETHOD(SetParam)(DWORD dwParamIndex, MP_DATA value) override;
  STDMETHOD(AddEnvelope)(DWORD dwParamIndex, DWORD cSegments, MP_ENVELOPE_SEGMENT* pEnvelopeSegments) override;
  STDMETHOD(FlushEnvelope)(DWORD dwParamIndex, REFERENCE_TIME refTimeStart, REFERENCE_TIME refTimeEnd) override;
  STDMETHOD(SetTimeFormat)(GUID guidTimeFormat, MP_TIMEDATA mpTimeData) override;

  // IMediaParamInfo
  STDMETHOD(GetParamCount)(DWORD* pdwParams) override;
  STDMETHOD(GetParamInfo)(DWORD dwParamIndex, MP_PARAMINFO* pInfo) override;
  STDMETHOD(GetParamText)(DWORD dwParamIndex, WCHAR** ppwchText) override;
  STDMETHOD(GetNumTimeFormats)(DWORD* pdwNumTimeFormats) override;
  STDMETHOD(GetSupportedTimeFormat)(DWORD dwFormatIndex, GUID* pguidTimeFormat) override;
  STDMETHOD(GetCurrentTimeFormat)(GUID* pguidTimeFormat, MP_TIMEDATA* pTimeData) override;

  // IMediaParamsSetUICallback
  STDMETHOD(SetUICallback)(IMediaParamsUICallback* pICallback) override;

  // IMediaParamsUICallback: the plug-in's own editor gestures, passed on to the host.
  STDMETHOD(ParamsBeginCapture)(DWORD* aIndex, DWORD cPoints) override;
  STDMETHOD(ParamsChanged)(DWORD* aIndex, DWORD cPoints, MP_DATA* paramValues) override;
  STDMETHOD(ParamsEndCapture)(DWORD* aIndex, DWORD cPoints) override;

  // Used by the processor and the filter.
  DWORD GetCount() const { return m_count; }
  void SetSampleRate(std::int32_t rate) { m_sampleRate.store(rate, std::memory_order_relaxed); }
  std::int32_t GetSampleRate() const { return m_sampleRate.load(std::memory_order_relaxed); }
  void NotifyParamChanged(DWORD index, MP_DATA value);
  HRESULT UpdateValuesAtSample(std::int64_t sample);
  // Sorted sample positions in [start, end) where a segment starts or ends, duplicates
  // included. `points` never grows past its capacity, so nothing is allocated: when it is full,
  // duplicates are dropped to make room, and then the latest positions. [start, end) holds at
  // most end - start distinct positions, so a capacity of at least that loses duplicates only.
  HRESULT CollectChangePoints(std::int64_t start, std::int64_t end, std::vector<std::int64_t>& points);
  void CopyCurrentToNeutral();
  // E_FAIL when the envelope has no polynomial form; 0 and 0 while held or captured.
  HRESULT GetEnvelopeCoefficients(DWORD index, double* first, double* second);
  CParamEnvelope& GetEnvelope(DWORD index) { return *m_envelopes[index]; }
  CParamEnvelope const& GetEnvelope(DWORD index) const { return *m_envelopes[index]; }
  // Moves, from any thread, after every change of an envelope's segment count or of its held or
  // captured flag: what a reader found of those is still so while the count stays the same.
  std::uint32_t GetEnvelopeChanges() const { return m_envelopeChanges.load(std::memory_order_acquire); }
  // Whether any envelope holds segments, looked at again only after an envelope changed; on the
  // streaming thread, as UpdateValuesAtSample and CollectChangePoints (which return at once
  // without segments).
  bool AnySegments();

private:
  CMediaParams(IMediaParamsOwner* owner, IUnknown* outer, DWORD count);
  virtual ~CMediaParams();
  HRESULT SetCapture(DWORD* aIndex, DWORD cPoints, bool captured);
  void InitParam(DWORD index, IConstParamInfo const& description, double neutral, char const* prefix, char const* name);

  IMediaParamsOwner* m_owner;
  IUnknown* m_outer;
  // The host's callback; swapped by the host while the editor's threads call it.
  IMediaParamsUICallback* AcquireCallback();
  CCritSec m_callbackLock;
  IMediaParamsUICallback* m_callback = nullptr;
  std::atomic<LONG> m_cRef{1};
  std::vector<std::unique_ptr<CParamEnvelope>> m_envelopes;
  std::atomic<std::uint32_t> m_envelopeChanges{0};
  bool m_segmentsKnown = false;
  bool m_anySegments = false;
  std::uint32_t m_segmentsSeenAt = 0;
  std::atomic<std::int32_t> m_sampleRate{44100};
  std::vector<ParamInfoRecord> m_infos;
  DWORD m_count;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
