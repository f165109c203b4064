/*
 * Puts a filter from a loaded module between a pushing source and a recording sink, and makes and
 * decodes the audio that passes through. Connect turns a sample format into a media type and joins
 * the input, then the output; after Start, Deliver pushes blocks in, and the sink pin appends what
 * comes out to a buffer sized beforehand. Noise and Decode share the sample layouts that
 * WaveFormat describes, so a change to one format has to reach all of them.
 */
#include "ValidationHarness.h"

#include "com/InterfaceIds.h"
#include "com/MemoryStream.h"
#include "com/Persist.h"
#include "dshow/WaveFormat.h"

#include <cmath>
#include <cstring>
#include <new>

namespace validation {

const std::vector<CEdition>& Editions()
{
  static const std::vector<CEdition> editions = {{"Dual", HALYARD_DUAL_PLUGIN}, {"Mono", HALYARD_MONO_PLUGIN}};
  return editions;
}

CReservedSinkPin::CReservedSinkPin(CReservedSink* sink, CCritSec* lock, HRESULT* phr)
    : CBaseInputPin(NAME("reserved sink pin"), sink, lock, phr, u"Input"), m_sink(sink)
{
}

// Checks only the major type, so the sink takes audio of whatever subtype, rate or channel count
// the filter proposes.
HRESULT CReservedSinkPin::CheckMediaType(const CMediaType* pmt)
{
  if (!pmt)
    return E_POINTER;
  return IsEqualGUID(pmt->majortype, MEDIATYPE_Audio) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

// The sink proposes no types of its own; the type has to come from the other side of the
// connection.
HRESULT CReservedSinkPin::GetMediaType(int iPosition, CMediaType*)
{
  return iPosition < 0 ? E_INVALIDARG : VFW_S_NO_MORE_ITEMS;
}

STDMETHODIMP CReservedSinkPin::Receive(IMediaSample* pSample)
{
  const HRESULT check = CBaseInputPin::Receive(pSample);
  // Results other than S_OK, S_FALSE included, leave before the bytes are stored.
  if (check != S_OK)
    return check;
  BYTE* buffer = nullptr;
  pSample->GetPointer(&buffer);
  const LONG length = pSample->GetActualDataLength();
  if (buffer == nullptr || length <= 0)
    return S_OK;
  const std::size_t n = static_cast<std::size_t>(length);
  // A sample that does not fit is dropped whole, with no partial copy. With capacity 100 and 90
  // bytes held, 20 more set the flag and leave the size at 90, while 10 would still fit. S_OK
  // keeps the stream running, so the loss shows only in Overflowed().
  if (m_sink->m_size + n > m_sink->m_data.size()) {
    m_sink->m_overflow = true;
    return S_OK;
  }
  std::memcpy(m_sink->m_data.data() + m_sink->m_size, buffer, n);
  m_sink->m_size += n;
  return S_OK;
}

CReservedSink::CReservedSink(std::size_t capacity)
    : CBaseFilter(NAME("reserved sink"), nullptr, &m_lock, GUID_NULL), m_data(capacity), m_pin(this, &m_lock, nullptr)
{
}

// The returned sink already carries one reference, which the caller must take over, as ConnectType
// does with Adopt.
CReservedSink* CReservedSink::Create(std::size_t capacity)
{
  CReservedSink* sink = new (std::nothrow) CReservedSink(capacity);
  if (sink)
    sink->NonDelegatingAddRef();
  return sink;
}

int SampleBytes(ESampleFormat format)
{
  return format == ESampleFormat::Pcm8 ? 1 : format == ESampleFormat::Pcm16 ? 2 : 4;
}

const char* FormatText(ESampleFormat format)
{
  return format == ESampleFormat::Pcm8 ? "8-bit" : format == ESampleFormat::Pcm16 ? "16-bit" : "float";
}

// For 16-bit stereo at 48000 Hz the block is 4 bytes and the rate 192000 bytes per second.
WAVEFORMATEX WaveFormat(ESampleFormat format, int channels, int sampleRate)
{
  WAVEFORMATEX wfx{};
  wfx.wFormatTag = format == ESampleFormat::Float ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM;
  wfx.nChannels = static_cast<WORD>(channels);
  wfx.nSamplesPerSec = static_cast<DWORD>(sampleRate);
  wfx.wBitsPerSample = static_cast<WORD>(8 * SampleBytes(format));
  wfx.nBlockAlign = static_cast<WORD>(channels * SampleBytes(format));
  wfx.nAvgBytesPerSec = wfx.nBlockAlign * wfx.nSamplesPerSec;
  return wfx;
}

// A zero state would stay zero for good under these shifts, which is why the constructor replaces
// a zero seed.
std::uint64_t CRandom::Next()
{
  m_state ^= m_state >> 12;
  m_state ^= m_state << 25;
  m_state ^= m_state >> 27;
  return m_state * 0x2545F4914F6CDD1Dull;
}

std::vector<BYTE> Noise(std::uint64_t seed, std::size_t samples, ESampleFormat format, double amplitude)
{
  CRandom random(seed);
  std::vector<BYTE> out(samples * static_cast<std::size_t>(SampleBytes(format)));
  for (std::size_t i = 0; i < samples; ++i) {
    const double v = (2.0 * random.Uniform() - 1.0) * amplitude;
    if (format == ESampleFormat::Pcm8) {
      // 8-bit audio is unsigned around 128: 0.5 becomes 192, and 1.0 is clamped to 127 before the
      // offset and becomes 255. Without the clamp it would wrap to 0.
      out[i] = static_cast<BYTE>(std::lround(128.0 + std::fmax(-128.0, std::fmin(127.0, v * 128.0))));
    } else if (format == ESampleFormat::Pcm16) {
      // The positive side has one step less than the negative, so 1.0 gives 32767 and -1.0 gives
      // -32768.
      const auto s = static_cast<std::int16_t>(std::lround(std::fmax(-32768.0, std::fmin(32767.0, v * 32768.0))));
      std::memcpy(&out[2 * i], &s, 2);
    } else {
      const float f = static_cast<float>(v);
      std::memcpy(&out[4 * i], &f, 4);
    }
  }
  return out;
}

std::vector<double> Decode(const BYTE* data, std::size_t bytes, ESampleFormat format)
{
  const std::size_t size = static_cast<std::size_t>(SampleBytes(format));
  // A trailing partial sample is ignored: 7 bytes of 16-bit data give 3 values.
  std::vector<double> out(bytes / size);
  for (std::size_t i = 0; i < out.size(); ++i) {
    if (format == ESampleFormat::Pcm8) {
      out[i] = (static_cast<double>(data[i]) - 128.0) / 128.0;
    } else if (format == ESampleFormat::Pcm16) {
      std::int16_t s;
      std::memcpy(&s, data + 2 * i, 2);
      out[i] = s / 32768.0;
    } else {
      float f;
      std::memcpy(&f, data + 4 * i, 4);
      out[i] = f;
    }
  }
  return out;
}

// When loading or creation fails, the graph stays null, Created() is false and the later calls
// have no filter to work on.
CHostedFilter::CHostedFilter(const CEdition& edition)
{
  TComPtr<IBaseFilter> filter;
  CLSID classId{};
  if (!m_module.Load(edition.path, &m_error) || !m_module.CreateFilter(&filter, &classId, &m_error))
    return;
  // The interfaces are fetched before the filter is moved into the graph, since the local pointer
  // gives it up there.
  m_params = QueryInterfaceOf<IMediaParams>(filter.Get(), IID_IMediaParams);
  if (TComPtr<IMediaParamInfo> info = QueryInterfaceOf<IMediaParamInfo>(filter.Get(), IID_IMediaParamInfo))
    info->GetParamCount(&m_paramCount);
  m_graph = std::make_unique<CHostGraph>(std::move(filter));
}

// The filter's interfaces are released here in the body, while m_module, the first member and so
// the last destroyed, still exists.
CHostedFilter::~CHostedFilter()
{
  Disconnect();
  m_params.Reset();
  m_graph.reset();
}

HRESULT CHostedFilter::Connect(ESampleFormat format, int channels, int sampleRate, int blockFrames,
                               std::size_t outputCapacity)
{
  const WAVEFORMATEX wfx = WaveFormat(format, channels, sampleRate);
  CMediaType type;
  CreateAudioMediaType(&wfx, &type, TRUE);
  // Deliver divides by this rate to make time stamps, and ConnectType does not set it.
  m_sampleRate = sampleRate;
  return ConnectType(type, static_cast<LONG>(blockFrames) * wfx.nBlockAlign, outputCapacity);
}

// Starts from a disconnected graph and a new, empty sink, so output of an earlier connection is
// gone. A refused input type returns before the output is tried.
HRESULT CHostedFilter::ConnectType(const CMediaType& type, LONG bufferBytes, std::size_t outputCapacity)
{
  Disconnect();
  if (!m_graph || !m_graph->FilterInput() || !m_graph->FilterOutput())
    return E_FAIL;
  m_sink = TComPtr<CReservedSink>::Adopt(CReservedSink::Create(outputCapacity));
  const HRESULT hr = m_graph->ConnectInput(type, bufferBytes);
  if (FAILED(hr))
    return hr;
  return m_graph->ConnectOutput(m_sink.Get(), m_sink->InputPin());
}

HRESULT CHostedFilter::Start() { return m_graph ? m_graph->Start() : E_FAIL; }

HRESULT CHostedFilter::Deliver(const BYTE* data, std::size_t bytes, std::int64_t startFrame, bool discontinuity)
{
  // Multiplying before dividing keeps the fraction: at 44100 Hz, frame 22050 starts at 5000000
  // units of 100 ns, and frame 1 at 226, rounded down.
  return m_graph ? m_graph->Deliver(data, static_cast<LONG>(bytes), startFrame * UNITS / m_sampleRate, discontinuity)
                 : E_FAIL;
}

void CHostedFilter::Stop()
{
  if (m_graph)
    m_graph->Stop();
}

void CHostedFilter::Disconnect()
{
  if (m_graph)
    m_graph->Disconnect();
}

std::vector<BYTE> CHostedFilter::SaveState()
{
  std::vector<BYTE> bytes;
  TComPtr<IPersistStream> persist = QueryInterfaceOf<IPersistStream>(Filter(), IID_IPersistStream);
  TComPtr<CMemoryStream> stream = TComPtr<CMemoryStream>::Adopt(CMemoryStream::Create());
  // TRUE asks the filter to clear its changed flag after the save.
  if (persist && stream && SUCCEEDED(persist->Save(stream.Get(), TRUE)))
    bytes = stream->Data();
  return bytes;
}

HRESULT CHostedFilter::LoadState(const std::vector<BYTE>& bytes)
{
  TComPtr<IPersistStream> persist = QueryInterfaceOf<IPersistStream>(Filter(), IID_IPersistStream);
  if (!persist)
    return E_NOINTERFACE;
  TComPtr<CMemoryStream> stream = TComPtr<CMemoryStream>::Adopt(CMemoryStream::Create(bytes.data(), bytes.size()));
  return stream ? persist->Load(stream.Get()) : E_OUTOFMEMORY;
}

}  // namespace validation
