// The filter a host instantiates: one audio input pin "Input", one audio output pin "Output",
// media parameters, and the streaming road from Receive to the delivery of each buffer.
#pragma once

#include "Orchid/Core/Command.h"
#include "OrchidExt/DXPlugin/DXCustomData.h"
#include "OrchidExt/DXPlugin/DXParamValues.h"
#include "OrchidExt/DXPlugin/DXPlugHostLink.h"
#include "OrchidExt/DXPlugin/DXPlugProcessor.h"
#include "dshow/BaseFilter.h"
#include "dshow/BaseInputPin.h"
#include "dshow/BaseOutputPin.h"
#include "com/PropertyPages.h"

#include <cstdint>
#include <vector>

namespace OrchidExt {
namespace DXPlugin {

class CDXPlug;

// What differs between editions of the filter.
struct DXPlugDefinition
{
  CLSID const* classId;
  AMOVIESETUP_FILTER const* setup;
  // The property page that shows the editor (GetPages); null offers none.
  CLSID const* pageClassId = nullptr;
};

class CDXPlugInputPin : public CBaseInputPin
{
public:
  CDXPlugInputPin(CDXPlug* filter, CCritSec* lock, HRESULT* phr);

  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT SetMediaType(const CMediaType* pmt) override;
  HRESULT CompleteConnect(IPin* pReceivePin) override;
  STDMETHOD(QueryInternalConnections)(IPin** apPin, ULONG* nPin) override;
  STDMETHOD(BeginFlush)() override;
  STDMETHOD(EndFlush)() override;
  STDMETHOD(NewSegment)(REFERENCE_TIME tStart, REFERENCE_TIME tStop, double dRate) override;
  STDMETHOD(EndOfStream)() override;
  STDMETHOD(Receive)(IMediaSample* pSample) override;

private:
  CDXPlug* m_owner;
  bool m_checking = false;
};

class CDXPlugOutputPin : public CBaseOutputPin
{
public:
  CDXPlugOutputPin(CDXPlug* filter, CCritSec* lock, HRESULT* phr);
  ~CDXPlugOutputPin() override;

  STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv) override;
  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT SetMediaType(const CMediaType* pmt) override;
  HRESULT GetMediaType(int iPosition, CMediaType* pMediaType) override;
  STDMETHOD(EnumMediaTypes)(IEnumMediaTypes** ppEnum) override;
  HRESULT DecideBufferSize(IMemAllocator* pAlloc, ALLOCATOR_PROPERTIES* pRequest) override;

private:
  CDXPlug* m_owner;
  bool m_checking = false;
  IUnknown* m_position = nullptr;
};

class CDXPlug final : public CDXPlugProcessor,
                      public CBaseFilter,
                      public IDXParamValues,
                      public IDXParamTexts,
                      public CDXPlugHostLink,
                      public ISpecifyPropertyPages,
                      public IDXCustomData
{
public:
  enum class ESide
  {
    Input,
    Output
  };

  // Takes ownership of the core. *phr reports the construction.
  CDXPlug(LPUNKNOWN outer, HRESULT* phr, IDXPluginCore* core, DXPlugDefinition const& definition);
  ~CDXPlug() override;

  DECLARE_IUNKNOWN
  STDMETHOD(NonDelegatingQueryInterface)(REFIID riid, void** ppv) override;

  // IDXParamValues: from any thread, without a lock; they read descriptions and mappings only.
  STDMETHOD(GetFilterName)(WCHAR* name, int capacity) override;
  STDMETHOD(GetPlainInfo)(DWORD index, DXPlainParamInfo* info) override;
  STDMETHOD(PlainToNormalized)(DWORD index, double plain, float* normalized) override;
  STDMETHOD(NormalizedToPlain)(DWORD index, float normalized, double* plain) override;
  // IDXParamTexts, the same way.
  STDMETHOD(GetParamKind)(DWORD index, int* kind) override;
  STDMETHOD(GetValueText)(DWORD index, double plain, char* text, int capacity) override;

  // ISpecifyPropertyPages: the one page of the filter, in task memory the caller frees.
  STDMETHOD(GetPages)(CAUUID* pages) override;
  // IDXCustomData, from the host's GUI thread.
  STDMETHOD_(IDXPluginCore*, GetPluginCore)() override { return &GetCore(); }
  STDMETHOD_(Orchid::Audio::Plugin::IPluginGUI*, GetPluginGUI)() override { return GetCore().GetEditor(); }

  int GetPinCount() override { return 2; }
  CBasePin* GetPin(int n) override;
  LPAMOVIESETUP_FILTER GetSetupData() override { return m_definition.setup; }

  STDMETHOD(GetClassID)(CLSID* pClsID) override;
  // State changes, from a host thread under the filter lock (the processor's own critical section,
  // also the pins' lock), which Receive holds for a whole buffer: they never run inside a block.
  // Stop and Pause clear the started flag, so that edits reach the DSP again while idle.
  STDMETHOD(Stop)() override;
  STDMETHOD(Pause)() override;
  STDMETHOD(Run)(REFERENCE_TIME tStart) override;

  void SendOutputParamAsMIDI(std::int32_t index, double value) override;

  // Shared by both pins, from the host's thread while connecting; storing takes the filter lock.
  HRESULT CheckAudioMediaType(const CMediaType* pmt, ESide side);
  HRESULT CheckMediaTypePair(const CMediaType* input, const CMediaType* output);
  HRESULT StoreMediaFormat(ESide side, const CMediaType* pmt);

  // The streaming road of the input pin, on the host's streaming thread under the filter lock
  // that Stop and Pause share.
  HRESULT Receive(IMediaSample* sample);
  HRESULT DrainTail();

  CDXPlugInputPin& InputPin() { return m_input; }
  CDXPlugOutputPin& OutputPin() { return m_output; }
  std::int64_t GetStreamPosition() const { return m_position; }

protected:
  void RefreshAfterLoad() override { RefreshIfIdle(); }

private:
  CDXParamAdapter* AdapterAt(DWORD index);
  HRESULT ObtainDeliveryBuffer(SampleBlock* block, REFERENCE_TIME const* start, bool sync, bool discontinuity,
                               bool preroll);
  HRESULT DeliverBlock(SampleBlock* block, HRESULT last, bool release);
  // The steps of Receive. At a discontinuity, a start time moves the stream position there.
  bool ReadStreamStart(IMediaSample* sample, REFERENCE_TIME* start);
  SampleBlock InputBlockOf(IMediaSample* sample, std::int32_t frames);
  // Processes the block piece by piece between the change points, the envelopes evaluated at
  // the start of each piece; `last` gets the result of the last Process. A failed evaluation
  // is returned at once.
  // `automation` evaluates the envelopes at each piece; null when no envelope holds segments.
  HRESULT ProcessPieces(SampleBlock& input, SampleBlock& output, std::int32_t frames, CMediaParams* automation,
                        HRESULT* last);

  // Frames in one buffer of the input pin's allocator, or -1 when none is agreed.
  std::int32_t InputAllocatorFrames();

  DXPlugDefinition m_definition;
  CDXPlugInputPin m_input;
  CDXPlugOutputPin m_output;
  std::int64_t m_position = 0;
  // Reserved before streaming; Receive fills it within its capacity.
  std::vector<std::int64_t> m_changePoints;
  Orchid::Core::TCommand<CDXPlugProcessor> m_refreshCommand;
};

// The filter's non-delegating IUnknown, or null (with *phr set) when it cannot be made.
CUnknown* CreateDXPlug(LPUNKNOWN outer, HRESULT* phr, IDXPluginCore* core, DXPlugDefinition const& definition);

}  // namespace DXPlugin
}  // namespace OrchidExt
