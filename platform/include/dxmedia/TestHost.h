// Host-side services of a soft-synth host, for filter tests and the command-line host: event and
// data queues, an output port that records what it receives, time converters, a host context
// that offers them, a media-parameter UI callback and a property-page site that record calls.
// All are reference counted and created with one reference.
#pragma once

#include "com/PropertyPages.h"
#include "dxmedia/MediaParams.h"
#include "dxmedia/Mfx.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

// Common reference counting of the objects below.
template <typename Interface>
class TTestHostObject : public Interface
{
public:
  STDMETHOD_(ULONG, AddRef)() override { return static_cast<ULONG>(++m_cRef); }
  STDMETHOD_(ULONG, Release)() override
  {
    const LONG left = --m_cRef;
    if (left == 0)
      delete this;
    return static_cast<ULONG>(left > 0 ? left : 0);
  }
  virtual ~TTestHostObject() = default;

protected:
  HRESULT Answer(REFIID riid, REFIID own, void** ppv)
  {
    if (!ppv)
      return E_POINTER;
    if (riid == IID_IUnknown || riid == own) {
      *ppv = static_cast<Interface*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }

private:
  std::atomic<LONG> m_cRef{1};
};

class CTestEventQueue : public TTestHostObject<IMfxEventQueue>
{
public:
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override { return Answer(riid, IID_IMfxEventQueue, ppv); }
  STDMETHOD(Add)(const ControllerEventRecord& event) override;
  STDMETHOD(GetCount)(int* pnCount) override;
  // E_INVALIDARG outside 0..count - 1.
  STDMETHOD(GetAt)(int nIndex, ControllerEventRecord* pEvent) override;

  // A controller event: channel 0..15, type MFX_EVENT_CONTROLLER.
  void AddController(LONG time, BYTE channel, BYTE number, BYTE value);

private:
  std::vector<ControllerEventRecord> m_events;
};

class CTestDataQueue : public TTestHostObject<IMfxDataQueue>
{
public:
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override { return Answer(riid, IID_IMfxDataQueue, ppv); }
  STDMETHOD(Add)(const MIDIDataRecord& record) override;
  STDMETHOD(GetCount)(int* pnCount) override;
  STDMETHOD(GetAt)(int nIndex, MIDIDataRecord* pRecord) override;

private:
  std::vector<MIDIDataRecord> m_records;
};

class CTestOutputPort : public TTestHostObject<IMfxOutputPort>
{
public:
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override { return Answer(riid, IID_IMfxOutputPort, ppv); }
  STDMETHOD(OnEvent)(IMfxInputPort* pFrom, const ControllerEventRecord& event) override;

  std::vector<ControllerEventRecord> Events() const;
  IMfxInputPort* LastSender() const;

private:
  mutable std::mutex m_mutex;
  std::vector<ControllerEventRecord> m_events;
  IMfxInputPort* m_lastSender = nullptr;
};

// Host ticks at `ticksPerSecond`, samples at `sampleRate`; both converter interfaces.
class CTestTimeConverter : public IMfxTimeConverter, public IMfxTimeConverter2
{
public:
  CTestTimeConverter(LONG ticksPerSecond, LONG sampleRate);

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override;
  STDMETHOD_(ULONG, Release)() override;
  STDMETHOD_(LONG, TicksToMsecs)(LONG lTicks) override;
  STDMETHOD_(LONG, MsecsToTicks)(LONG lMsecs) override;
  // Between milliseconds, samples and ticks; E_INVALIDARG for other formats.
  STDMETHOD(ConvertMfxTime)(MfxTime* pTime, LONG targetFormat) override;

private:
  virtual ~CTestTimeConverter() = default;
  std::atomic<LONG> m_cRef{1};
  LONG m_ticksPerSecond;
  LONG m_sampleRate;
};

// The context handed to IMfxSoftSynth::Connect: answers for the services it was given (each
// may be null, and the converter may be offered under either interface or both).
class CTestHostContext : public TTestHostObject<IUnknown>
{
public:
  CTestHostContext(IMfxOutputPort* outputPort, CTestTimeConverter* converter, bool offerOld, bool offerNew);
  ~CTestHostContext() override;
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override;

private:
  IMfxOutputPort* m_outputPort;
  CTestTimeConverter* m_converter;
  bool m_offerOld;
  bool m_offerNew;
};

// Records the capture and change calls a filter makes to its host.
class CTestUICallback : public TTestHostObject<IMediaParamsUICallback>
{
public:
  struct Call
  {
    enum Kind
    {
      BeginCapture,
      Changed,
      EndCapture
    } kind;
    std::vector<DWORD> indices;
    std::vector<MP_DATA> values;  // Changed only
  };

  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override { return Answer(riid, IID_IMediaParamsUICallback, ppv); }
  STDMETHOD(ParamsBeginCapture)(DWORD* aIndex, DWORD cPoints) override;
  STDMETHOD(ParamsChanged)(DWORD* aIndex, DWORD cPoints, MP_DATA* paramValues) override;
  STDMETHOD(ParamsEndCapture)(DWORD* aIndex, DWORD cPoints) override;

  std::vector<Call> Calls() const;
  void Clear();

private:
  mutable std::mutex m_mutex;
  std::vector<Call> m_calls;
};

// Records the status flags a property page reports and hands each to the host's listener, when
// one is set, on the thread that reported it.
class CTestPropertyPageSite : public TTestHostObject<IPropertyPageSite>
{
public:
  STDMETHOD(QueryInterface)(REFIID riid, void** ppv) override { return Answer(riid, IID_IPropertyPageSite, ppv); }
  STDMETHOD(OnStatusChange)(DWORD dwFlags) override;
  STDMETHOD(GetLocaleID)(LCID* pLocaleID) override;
  STDMETHOD(GetPageContainer)(IUnknown** ppUnk) override;
  STDMETHOD(TranslateAccelerator)(MSG* pMsg) override;

  std::vector<DWORD> StatusChanges() const;
  void SetStatusListener(std::function<void(DWORD)> listener);

private:
  mutable std::mutex m_mutex;
  std::vector<DWORD> m_status;
  std::function<void(DWORD)> m_listener;
};
