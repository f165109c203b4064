/*
 * Runs audio through the plug-in core as a DirectShow filter with one input and one output pin.
 * Formats are checked and stored while pins connect, Pause sizes the working buffers, and Receive
 * then takes each input sample through pending MIDI, automation and the DSP to the output pin.
 * DrainTail goes on without input until the DSP has nothing more to give. Stream position, formats
 * and MIDI state are shared by these steps, which run under the filter lock. The remaining methods
 * answer the host's questions about interfaces, parameters and property pages.
 */
#include "OrchidExt/DXPlugin/DXPlug.h"

#include "com/TaskMemory.h"
#include "dshow/MediaType.h"
#include "dshow/WaveFormat.h"
#include "dxmedia/Mfx.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>

namespace OrchidExt {
namespace DXPlugin {

namespace {

// The length is checked before the cast, so a format block too short for a WAVEFORMATEX counts as
// no format. The result points into the media type and is valid only as long as that is.
WAVEFORMATEX const* WaveFormatOf(const CMediaType* pmt)
{
  if (!pmt || !pmt->Format() || pmt->FormatLength() < sizeof(WAVEFORMATEX))
    return nullptr;
  return reinterpret_cast<WAVEFORMATEX const*>(pmt->Format());
}

// The host flags of a sample that offers them; false otherwise.
bool ReadHostFlags(IMediaSample* sample, DWORD* flags)
{
  IHostSampleFlags* hostFlags = nullptr;
  if (FAILED(sample->QueryInterface(IID_IHostSampleFlags, reinterpret_cast<void**>(&hostFlags))) || !hostFlags)
    return false;
  *flags = hostFlags->GetFlags();
  // QueryInterface added a reference, which has to be given back or the sample would never return
  // to its allocator.
  hostFlags->Release();
  return true;
}

// A sample without the host flags interface is left as it is; callers get no sign of it.
void WriteHostFlags(IMediaSample* sample, DWORD flags)
{
  IHostSampleFlags* hostFlags = nullptr;
  if (SUCCEEDED(sample->QueryInterface(IID_IHostSampleFlags, reinterpret_cast<void**>(&hostFlags))) && hostFlags) {
    hostFlags->SetFlags(flags);
    hostFlags->Release();
  }
}

// Tail blocks after the end of the input; a filter that never falls silent stops here.
constexpr int kMaxTailBlocks = 4096;

// Room for change points per block, at least and when the allocator's buffer size is unknown.
constexpr std::int32_t kMinChangePoints = 4096;

}  // namespace

// ---- filter ----

CDXPlug::CDXPlug(LPUNKNOWN outer, HRESULT* phr, IDXPluginCore* core, DXPlugDefinition const& definition)
    : CDXPlugProcessor(core),
      CBaseFilter(nullptr, outer, static_cast<CDXPlugProcessor*>(this), *definition.classId, phr),
      CDXPlugHostLink(static_cast<CDXPlugProcessor*>(this), core ? core->GetMIDICore() : nullptr,
                      core ? core->GetStateCore() : nullptr, core ? core->GetFactoryPresets() : nullptr, phr),
      m_definition(definition), m_input(this, static_cast<CDXPlugProcessor*>(this), phr),
      m_output(this, static_cast<CDXPlugProcessor*>(this), phr),
      m_refreshCommand(static_cast<CDXPlugProcessor*>(this), &CDXPlugProcessor::RefreshIfIdle)
{
  // The bases and pins may already have reported a failure through phr. The steps below then do
  // not run, and that failure is what the caller gets back.
  HRESULT hr = phr ? *phr : S_OK;
  m_changePoints.reserve(static_cast<std::size_t>(kMinChangePoints));
  if (SUCCEEDED(hr)) {
    // The media parameters come first, since setting the initial state below works on the
    // parameters. The GUI connection hands out pointers to the adapters and the refresh command,
    // which the destructor takes back.
    hr = CreateMediaParams(GetOwner());
    GetCore().ConnectGUI(&GetInputParamAdapters(), &GetOutputParamAdapters(), &m_refreshCommand);
    SetSoftSynth(IsRegisteredAsSoftSynth(*definition.classId));
  }
  if (SUCCEEDED(hr)) {
    InitializeState();
    MarkStateClean();
    // Folds any other success code into S_OK.
    hr = S_OK;
  }
  if (phr)
    *phr = hr;
}

// The destructor body runs before members and bases are destroyed, so the core lets go of the
// adapters and the refresh command while they still exist.
CDXPlug::~CDXPlug() { GetCore().DisconnectGUI(); }

// Interfaces of the filter itself are answered first, then those of the separate media-parameter
// object, and whatever is left goes to the base class. The MIDI interfaces depend on the
// soft-synth state set in the constructor, so an effect does not show them.
STDMETHODIMP CDXPlug::NonDelegatingQueryInterface(REFIID riid, void** ppv)
{
  if (!ppv)
    return E_POINTER;
  // No IDispatch is implemented, so none is handed out.
  if (riid == IID_IDispatch) {
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  if (riid == IID_IDXParamValues)
    return GetInterface(static_cast<IDXParamValues*>(this), ppv);
  if (riid == IID_IDXParamTexts)
    return GetInterface(static_cast<IDXParamTexts*>(this), ppv);
  if (riid == IID_IPersistStream)
    return GetInterface(static_cast<IPersistStream*>(this), ppv);
  if (riid == IID_IStaticFilterPreset)
    return GetInterface(static_cast<IStaticFilterPreset*>(this), ppv);
  // A page is offered only when there is an editor to show in it.
  if (riid == IID_ISpecifyPropertyPages && m_definition.pageClassId && GetCore().GetEditor())
    return GetInterface(static_cast<ISpecifyPropertyPages*>(this), ppv);
  if (riid == IID_IDXCustomData)
    return GetInterface(static_cast<IDXCustomData*>(this), ppv);
  if (IsSoftSynth() && riid == IID_IMfxInputPort)
    return GetInterface(static_cast<IMfxInputPort*>(this), ppv);
  if (IsSoftSynth() && riid == IID_IMfxSoftSynth)
    return GetInterface(static_cast<IMfxSoftSynth*>(this), ppv);
  CMediaParams* params = GetMediaParams();
  if (params) {
    void* answer = nullptr;
    if (riid == IID_IMediaParams)
      answer = static_cast<IMediaParams*>(params);
    else if (riid == IID_IMediaParamInfo)
      answer = static_cast<IMediaParamInfo*>(params);
    else if (riid == IID_IMediaParamsSetUICallback)
      answer = static_cast<IMediaParamsSetUICallback*>(params);
    else if (riid == IID_IMediaParamsUICallback)
      answer = static_cast<IMediaParamsUICallback*>(params);
    if (answer) {
      // These interfaces belong to another object than the filter, so the reference is taken on
      // that object. Each answer is cast to its own interface before it becomes a void pointer,
      // because the bases may lie at different addresses.
      params->AddRef();
      *ppv = answer;
      return S_OK;
    }
  }
  return CBaseFilter::NonDelegatingQueryInterface(riid, ppv);
}

STDMETHODIMP CDXPlug::GetPages(CAUUID* pages)
{
  if (!pages)
    return E_POINTER;
  // Cleared before anything can fail, so that a caller that frees the array after an error finds
  // it empty.
  pages->cElems = 0;
  pages->pElems = nullptr;
  if (!m_definition.pageClassId)
    return E_NOTIMPL;
  // The caller frees the array with CoTaskMemFree, so it has to come from the COM task allocator.
  auto* ids = static_cast<GUID*>(CoTaskMemAlloc(sizeof(GUID)));
  if (!ids)
    return E_OUTOFMEMORY;
  ids[0] = *m_definition.pageClassId;
  pages->cElems = 1;
  pages->pElems = ids;
  return S_OK;
}

// Maps a media-parameter index to its adapter, inputs first and outputs after them. With 5 inputs
// and 2 outputs, index 6 is output 1, while index 7 gives null.
CDXParamAdapter* CDXPlug::AdapterAt(DWORD index)
{
  const DWORD inputs = static_cast<DWORD>(GetInputParamAdapters().GetCount());
  if (index < inputs)
    return &GetInputParamAdapters().Get(static_cast<std::int32_t>(index));
  // The unsigned subtraction cannot wrap, since the index is at least the input count here.
  if (index - inputs < static_cast<DWORD>(GetOutputParamAdapters().GetCount()))
    return &GetOutputParamAdapters().Get(static_cast<std::int32_t>(index - inputs));
  return nullptr;
}

STDMETHODIMP CDXPlug::GetFilterName(WCHAR* name, int capacity)
{
  if (!name || capacity <= 0)
    return E_POINTER;
  WCHAR const* source = m_definition.setup && m_definition.setup->strName ? m_definition.setup->strName : u"";
  int i = 0;
  // One place is kept for the terminator: a capacity of 4 turns "Delay" into "Del", and a capacity
  // of 1 gives an empty text.
  for (; i < capacity - 1 && source[i]; ++i)
    name[i] = source[i];
  name[i] = 0;
  return S_OK;
}

STDMETHODIMP CDXPlug::GetPlainInfo(DWORD index, DXPlainParamInfo* info)
{
  CDXParamAdapter* adapter = AdapterAt(index);
  // The index is judged before the pointer, so a bad index together with a null pointer gives
  // E_INVALIDARG.
  if (!adapter)
    return E_INVALIDARG;
  if (!info)
    return E_POINTER;
  IConstParamInfo const* description = adapter->GetInfo();
  info->minValue = description->GetMinValue();
  info->maxValue = description->GetMaxValue();
  info->defaultValue = description->GetDefaultValue();
  std::snprintf(info->unit, sizeof info->unit, "%s", description->GetUnit() ? description->GetUnit() : "");
  return S_OK;
}

STDMETHODIMP CDXPlug::PlainToNormalized(DWORD index, double plain, float* normalized)
{
  CDXParamAdapter* adapter = AdapterAt(index);
  if (!adapter)
    return E_INVALIDARG;
  if (!normalized)
    return E_POINTER;
  *normalized = static_cast<float>(adapter->ParamValueToNormalized(plain));
  return S_OK;
}

STDMETHODIMP CDXPlug::NormalizedToPlain(DWORD index, float normalized, double* plain)
{
  CDXParamAdapter* adapter = AdapterAt(index);
  if (!adapter)
    return E_INVALIDARG;
  if (!plain)
    return E_POINTER;
  *plain = adapter->ParamNormalizedToValue(normalized);
  return S_OK;
}

STDMETHODIMP CDXPlug::GetParamKind(DWORD index, int* kind)
{
  CDXParamAdapter* adapter = AdapterAt(index);
  if (!adapter)
    return E_INVALIDARG;
  if (!kind)
    return E_POINTER;
  *kind = adapter->GetInfo()->GetType();
  return S_OK;
}

STDMETHODIMP CDXPlug::GetValueText(DWORD index, double plain, char* text, int capacity)
{
  CDXParamAdapter* adapter = AdapterAt(index);
  if (!adapter)
    return E_INVALIDARG;
  if (!text || capacity <= 0)
    return E_POINTER;
  char* made = nullptr;
  // The converter hands back an array through the reference, and this method must free it with
  // delete[]. If it leaves the pointer null, the caller gets an empty text.
  adapter->GetInfo()->GetValueToText()->ValueToText(plain, made);
  std::snprintf(text, static_cast<std::size_t>(capacity), "%s", made ? made : "");
  delete[] made;
  return S_OK;
}

CBasePin* CDXPlug::GetPin(int n)
{
  if (n == 0)
    return &m_input;
  if (n == 1)
    return &m_output;
  // Null tells whoever counts through the pins that there are no more.
  return nullptr;
}

STDMETHODIMP CDXPlug::GetClassID(CLSID* pClsID)
{
  if (!pClsID)
    return E_POINTER;
  *pClsID = *m_definition.classId;
  return S_OK;
}

STDMETHODIMP CDXPlug::Stop()
{
  CAutoLock lock(m_pLock);
  if (IsStopped())
    return S_OK;
  const HRESULT hr = CBaseFilter::Stop();
  // Resources go only once the base class has stopped; after a failed stop they are kept. The
  // started mark is cleared either way.
  if (SUCCEEDED(hr))
    FreeResources();
  ClearStarted();
  return hr;
}

// Gives the frames that fit in one input buffer, or -1 when there is no allocator, format or
// usable size. A buffer of 17640 bytes with 4-byte frames holds 4410.
std::int32_t CDXPlug::InputAllocatorFrames()
{
  IMemAllocator* allocator = m_input.PeekAllocator();
  ALLOCATOR_PROPERTIES properties{};
  const WAVEFORMATEX* format = GetInputFormat();
  if (!allocator || !format || format->nBlockAlign == 0 || FAILED(allocator->GetProperties(&properties)) ||
      properties.cbBuffer <= 0)
    return -1;
  return properties.cbBuffer / format->nBlockAlign;
}

STDMETHODIMP CDXPlug::Pause()
{
  CAutoLock lock(m_pLock);
  if (State() == State_Paused)
    return S_OK;
  const FILTER_STATE previous = State();
  // Positions count from zero again after each change to paused, also when coming from running,
  // until a discontinuous sample brings a start time.
  m_position = 0;
  const HRESULT hr = CBaseFilter::Pause();
  // With nothing connected upstream, no end of stream can arrive from there, so the pin is told of
  // it here.
  if (!m_input.IsConnected())
    m_input.EndOfStream();
  // Only the step from stopped prepares buffers; a pause from running keeps those in use. The
  // block size is set before PrepareStreaming. An unknown size of -1 still reserves 4096 change
  // points.
  if (previous == State_Stopped && SUCCEEDED(hr)) {
    const std::int32_t frames = InputAllocatorFrames();
    SetMaxBlockFrames(frames);
    PrepareStreaming();
    // A block holds at most one distinct change point per frame; Receive never grows this.
    m_changePoints.reserve(static_cast<std::size_t>(std::max(frames, kMinChangePoints)));
  }
  ClearStarted();
  return hr;
}

STDMETHODIMP CDXPlug::Run(REFERENCE_TIME tStart)
{
  CAutoLock lock(m_pLock);
  const HRESULT hr = CBaseFilter::Run(tStart);
  if (FAILED(hr))
    return hr;
  if (!m_input.IsConnected())
    m_input.EndOfStream();
  return S_OK;
}

// The value passed in is not used; the core builds the message from the index.
void CDXPlug::SendOutputParamAsMIDI(std::int32_t index, double) { SendOutputCC(index); }

// Accepts 8 or 16-bit PCM and 32-bit float, mono or stereo, then lets the check for the given side
// decide. For 16-bit stereo the block size must be 2 * 16 / 8 = 4 bytes.
HRESULT CDXPlug::CheckAudioMediaType(const CMediaType* pmt, ESide side)
{
  if (!pmt)
    return E_POINTER;
  if (*pmt->Type() != MEDIATYPE_Audio || pmt->IsTemporalCompressed())
    return VFW_E_TYPE_NOT_ACCEPTED;
  WAVEFORMATEX const* wfx = WaveFormatOf(pmt);
  if (!wfx)
    return VFW_E_TYPE_NOT_ACCEPTED;
  const WORD tag = wfx->wFormatTag;
  const WORD bits = wfx->wBitsPerSample;
  const bool pcm = (tag == WAVE_FORMAT_PCM || tag == WAVE_FORMAT_EXTENSIBLE) && (bits == 8 || bits == 16);
  const bool ieee = tag == WAVE_FORMAT_IEEE_FLOAT && bits == 32;
  if (!pcm && !ieee)
    return VFW_E_TYPE_NOT_ACCEPTED;
  if (wfx->nChannels != 1 && wfx->nChannels != 2)
    return VFW_E_TYPE_NOT_ACCEPTED;
  // Frame sizes and rates come from outside: a zero rate or a block that is not one sample per
  // channel would make every frame count and conversion wrong.
  if (wfx->nSamplesPerSec == 0 || wfx->nBlockAlign != wfx->nChannels * bits / 8)
    return VFW_E_TYPE_NOT_ACCEPTED;
  return side == ESide::Output ? CheckOutputFormat(wfx) : CheckInputFormat(wfx);
}

HRESULT CDXPlug::CheckMediaTypePair(const CMediaType* input, const CMediaType* output)
{
  if (!input || !output)
    return E_POINTER;
  HRESULT hr = CheckAudioMediaType(input, ESide::Input);
  if (FAILED(hr))
    return hr;
  hr = CheckAudioMediaType(output, ESide::Output);
  if (FAILED(hr))
    return hr;
  WAVEFORMATEX const* in = WaveFormatOf(input);
  WAVEFORMATEX const* out = WaveFormatOf(output);
  // Input and output share one position counted in frames, so their rates must be equal. Whether
  // their other properties go together is left to CheckTransform.
  if (in->nSamplesPerSec != out->nSamplesPerSec)
    return VFW_E_TYPE_NOT_ACCEPTED;
  return CheckTransform(in, out);
}

HRESULT CDXPlug::StoreMediaFormat(ESide side, const CMediaType* pmt)
{
  CAutoLock lock(m_pLock);
  const HRESULT hr = CheckAudioMediaType(pmt, side);
  // Any answer but S_OK, even another success code, leaves the stored format unchanged.
  if (hr != S_OK)
    return hr;
  WAVEFORMATEX const* wfx = WaveFormatOf(pmt);
  if (side == ESide::Input)
    SetInputFormat(*wfx);
  else
    SetOutputFormat(*wfx);
  if (GetMediaParams())
    GetMediaParams()->SetSampleRate(static_cast<std::int32_t>(GetInputFormat()->nSamplesPerSec));
  SetMIDISampleRate(GetInputFormat()->nSamplesPerSec);
  return S_OK;
}

// Gets an empty output buffer and marks it unwritten, in the block and in the host flags. On
// success the block holds the sample's reference, which DeliverBlock or the caller must release. A
// null start leaves the sample without a time.
HRESULT CDXPlug::ObtainDeliveryBuffer(SampleBlock* block, REFERENCE_TIME const* start, bool sync, bool discontinuity,
                                      bool preroll)
{
  if (!block)
    return E_POINTER;
  if (!m_output.IsConnected())
    return E_UNEXPECTED;
  IMediaSample* sample = nullptr;
  const HRESULT hr = m_output.GetDeliveryBuffer(&sample, nullptr, nullptr, 0);
  if (FAILED(hr))
    return hr;
  if (!sample)
    return E_POINTER;
  REFERENCE_TIME startTime = start ? *start : 0;
  sample->SetTime(start ? &startTime : nullptr, nullptr);
  sample->SetSyncPoint(sync);
  sample->SetDiscontinuity(discontinuity);
  sample->SetPreroll(preroll);
  // This is the full capacity of the buffer. DrainTail fills all of it, while Receive replaces the
  // count with that of its input.
  block->frames = OutputFramesIn(sample->GetSize());
  block->offset = 0;
  block->sample = sample;
  block->flags = SampleBlock::kUnwritten;
  WriteHostFlags(sample, HOST_SAMPLE_FLAG_UNWRITTEN);
  return S_OK;
}

// The DSP's last answer decides what goes downstream: S_OK sends the block, S_FALSE sends an end
// of stream instead, and a failure sends nothing. With release set, the buffer is given back in
// all of these cases, so callers also pass a failure just to drop a block.
inline HRESULT CDXPlug::DeliverBlock(SampleBlock* block, HRESULT last, bool release)
{
  if (!block || !block->sample)
    return E_POINTER;
  HRESULT hr = S_OK;
  if (!m_output.IsConnected()) {
    hr = E_UNEXPECTED;
  } else if (last == S_OK) {
    // A block still marked unwritten is cleared before it goes out.
    if (block->flags != 0)
      GetWritePointer(block);
    // The buffer may be larger than the block, so the used length is set: 512 frames of 4 bytes
    // make 2048 bytes.
    const LONG bytes = static_cast<LONG>(GetOutputFormat()->nBlockAlign) * block->frames;
    hr = block->sample->SetActualDataLength(bytes);
    if (SUCCEEDED(hr))
      hr = m_output.Deliver(block->sample);
  } else if (last == S_FALSE) {
    hr = m_output.DeliverEndOfStream();
  }
  if (release) {
    block->sample->Release();
    block->sample = nullptr;
  }
  return hr;
}

HRESULT CDXPlug::Receive(IMediaSample* sample)
{
  CAutoLock lock(m_pLock);
  const bool inPlace = IsInPlace();
  REFERENCE_TIME start = 0;
  const bool discontinuity = sample->IsDiscontinuity() == S_OK;
  // Start times are read only at a discontinuity. Between discontinuities the position advances by
  // the frames processed, so rounding in time stamps cannot make it drift.
  const bool hasStart = discontinuity && ReadStreamStart(sample, &start);
  if (discontinuity)
    MarkStreamStart();
  const std::int32_t frames = InputFramesIn(sample->GetActualDataLength());
  // Events are applied before any piece is processed, so a controller change holds for the whole
  // block.
  ProcessPendingCCEvents(frames);

  SampleBlock input = InputBlockOf(sample, frames);
  // Without segments there is nothing to split at or to evaluate in this block.
  CMediaParams* params = GetMediaParams();
  CMediaParams* automation = params && params->AnySegments() ? params : nullptr;
  // Clearing keeps the capacity reserved in Pause, so filling the list again needs no allocation
  // within that size.
  m_changePoints.clear();
  if (automation) {
    const HRESULT hr = automation->CollectChangePoints(m_position, m_position + frames, m_changePoints);
    if (FAILED(hr))
      return hr;
  }
  SampleBlock delivery;
  if (inPlace) {
    // The caller holds the sample for the length of the call: it goes on without a reference of
    // the filter's own.
    delivery = input;
  } else {
    const HRESULT hr = ObtainDeliveryBuffer(&delivery, hasStart ? &start : nullptr, sample->IsSyncPoint() == S_OK,
                                            discontinuity, sample->IsPreroll() == S_OK);
    if (FAILED(hr))
      return hr;
    delivery.frames = frames;
  }

  HRESULT last = S_OK;
  // In place, both arguments are the same object, which is how ProcessPieces recognises the case.
  // The delivery block is then a separate copy, untouched by the walk.
  const HRESULT hr = ProcessPieces(input, inPlace ? input : delivery, frames, automation, &last);
  if (FAILED(hr)) {
    // E_FAIL makes DeliverBlock send nothing and only release a buffer obtained above.
    DeliverBlock(&delivery, E_FAIL, !inPlace);
    return hr;
  }
  // The walk has moved the offset and left the frame count at the last piece's length, so both are
  // set back to the whole block.
  delivery.offset = 0;
  delivery.frames = frames;
  // In place, the copied flags date from before processing. Left non-zero, they would make
  // DeliverBlock treat the finished audio as unwritten and clear it.
  delivery.flags = inPlace ? 0 : delivery.flags;
  // S_FALSE would make DeliverBlock end the stream, so it is passed as a failure: the block is
  // dropped and the stream stays open.
  DeliverBlock(&delivery, last == S_FALSE ? E_FAIL : last, !inPlace);
  m_position += frames;
  AdvanceMIDIBlock(frames);
  PublishOutputParams();
  return S_OK;
}

// Besides returning the start time, this moves the stream position to it. At 44100 frames per
// second, a start of 5000000 units of 100 ns is half a second, or frame 22050. A missing stop time
// is accepted because only the start is used; without a start the position stays.
inline bool CDXPlug::ReadStreamStart(IMediaSample* sample, REFERENCE_TIME* start)
{
  REFERENCE_TIME stop = 0;
  const HRESULT timeResult = sample->GetTime(start, &stop);
  if (timeResult != S_OK && timeResult != VFW_S_NO_STOP_TIME)
    return false;
  m_position = *start * static_cast<std::int64_t>(GetInputFormat()->nSamplesPerSec) / UNITS;
  return true;
}

inline SampleBlock CDXPlug::InputBlockOf(IMediaSample* sample, std::int32_t frames)
{
  SampleBlock input;
  input.frames = frames;
  input.sample = sample;
  DWORD hostFlags = 0;
  if (ReadHostFlags(sample, &hostFlags)) {
    input.flags = static_cast<std::int32_t>(hostFlags);
    WriteHostFlags(sample, hostFlags);
  }
  return input;
}

// Splits the block at the change points and evaluates automation before each piece. From position
// 1000 with 512 frames and a change at 1200, it processes 200 frames with the values of 1000, then
// 312 with those of 1200. The points must ascend. An automation failure is returned, whereas the
// DSP's answer goes to last.
inline HRESULT CDXPlug::ProcessPieces(SampleBlock& input, SampleBlock& output, std::int32_t frames,
                                      CMediaParams* automation, HRESULT* last)
{
  // In place the output is the input block itself, whose offset advances once.
  const bool separate = &output != &input;
  const WORD inAlign = GetInputFormat()->nBlockAlign;
  const WORD outAlign = GetOutputFormat()->nBlockAlign;
  std::int64_t cursor = m_position;
  std::int32_t done = 0;
  auto evaluate = [&]() { return automation ? automation->UpdateValuesAtSample(cursor) : S_OK; };
  auto processPiece = [&](std::int32_t n) -> bool {
    input.frames = n;
    if (separate)
      output.frames = n;
    *last = Process(cursor, &input, &output);
    // A DSP failure ends the walk but is reported through last only. S_FALSE does not end it, and
    // a later piece overwrites it.
    if (FAILED(*last))
      return false;
    // Offsets count bytes, not frames, and the two sides may have different frame sizes.
    input.offset += n * inAlign;
    if (separate)
      output.offset += n * outAlign;
    done += n;
    return true;
  };
  bool walking = true;
  for (std::size_t i = 0; walking && i < m_changePoints.size(); ++i) {
    const std::int64_t c = m_changePoints[i];
    const HRESULT hr = evaluate();
    if (FAILED(hr))
      return hr;
    // A point at the cursor, such as the block start or a duplicate, would make an empty piece.
    if (c == cursor)
      continue;
    const std::int64_t n = std::min<std::int64_t>(frames - done, c - cursor);
    if (n > 0)
      walking = processPiece(static_cast<std::int32_t>(n));
    cursor = c;
  }
  // Processes what follows the last change point, or the whole block when there was none.
  if (walking && done < frames) {
    const HRESULT hr = evaluate();
    if (FAILED(hr))
      return hr;
    processPiece(frames - done);
  }
  return S_OK;
}

// Lets the DSP ring out after the input has ended. Blocks go out while Process answers S_OK;
// S_FALSE means the tail is over, and a failure is kept as the result. The number of blocks is
// bounded by kMaxTailBlocks.
HRESULT CDXPlug::DrainTail()
{
  CAutoLock lock(m_pLock);
  if (!m_output.IsConnected())
    return S_OK;
  HRESULT result = S_OK;
  for (int i = 0; i < kMaxTailBlocks; ++i) {
    // A fresh buffer for every tail block: the one delivered last may still be held downstream.
    SampleBlock block;
    HRESULT hr = ObtainDeliveryBuffer(&block, nullptr, false, false, false);
    if (FAILED(hr)) {
      result = hr;
      break;
    }
    const std::int32_t n = block.frames;
    ProcessPendingCCEvents(n);
    // The null input tells the core that only its tail is wanted.
    hr = Process(m_position, nullptr, &block);
    if (hr != S_OK) {
      // This buffer was never delivered, so its reference is released here rather than by
      // DeliverBlock.
      block.sample->Release();
      if (FAILED(hr))
        result = hr;
      break;
    }
    hr = DeliverBlock(&block, S_OK, true);
    if (FAILED(hr)) {
      result = hr;
      break;
    }
    m_position += n;
    AdvanceMIDIBlock(n);
  }
  // The end of stream goes out after failures too, so that downstream does not wait for more data.
  // An earlier failure takes precedence in the result.
  const HRESULT eos = m_output.DeliverEndOfStream();
  return FAILED(result) ? result : eos;
}

// Takes over the core: when no filter comes out, the core is deleted here, and the caller must not
// use it again.
CUnknown* CreateDXPlug(LPUNKNOWN outer, HRESULT* phr, IDXPluginCore* core, DXPlugDefinition const& definition)
{
  if (!core || !core->GetDSP()) {
    delete core;
    if (phr)
      *phr = E_POINTER;
    return nullptr;
  }
  HRESULT hr = S_OK;
  CDXPlug* filter = new (std::nothrow) CDXPlug(outer, &hr, core, definition);
  if (!filter) {
    delete core;
    if (phr)
      *phr = E_OUTOFMEMORY;
    return nullptr;
  }
  // A filter whose construction failed is still returned, so the caller has to look at the result
  // code as well as the pointer.
  if (phr)
    *phr = hr;
  return filter;
}

}  // namespace DXPlugin
}  // namespace OrchidExt
