/*
 * Loads a plug-in module, makes its filter, reads and sets its parameters, and streams audio
 * through it into a sink of the host. The parameter functions work from a table of rows read off
 * the filter, which lookup, parsing and messages share. ProcessAudio applies the settings,
 * connects source, filter and sink, and pumps blocks through one memory that the plug-in may work
 * in, the sink writing results out before that memory is read into again. CLiveStream feeds a
 * similar graph at playing speed from its own thread and drops the output; its owner may touch the
 * graph again only after Stop has joined that thread.
 */
#include "PluginHost.h"

#include "com/TextConversion.h"
#include "crt/ClassicLocale.h"
#include "dshow/BaseFilter.h"
#include "dshow/BaseInputPin.h"
#include "dshow/HostGraph.h"
#include "dshow/MediaType.h"
#include "dshow/TestGraph.h"
#include "dshow/WaveFormat.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>

namespace HalyardHost {

namespace {

std::string Narrow(WCHAR const* text)
{
  char buffer[512];
  // The length -1 takes the terminator along, so the buffer can be used as a string. A text
  // needing more than 512 bytes makes the call return 0 and gives an empty string.
  const int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr);
  return n > 0 ? std::string(buffer) : std::string();
}

std::string HResultText(HRESULT hr)
{
  char text[16];
  // Failure codes are negative as HRESULT; the cast prints them in the usual form, E_FAIL as
  // 0x80004005.
  std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
  return text;
}

// Derives the sizes from one another: 16-bit stereo at 44100 Hz gives 2 * 2 = 4 bytes a frame and
// 4 * 44100 = 176400 bytes a second. The sink and the block arithmetic count in this nBlockAlign.
WAVEFORMATEX WaveFormat(ESampleFormat format, int channels, int sampleRate)
{
  WAVEFORMATEX wfx{};
  wfx.wFormatTag = format == ESampleFormat::Float ? WAVE_FORMAT_IEEE_FLOAT : WAVE_FORMAT_PCM;
  wfx.nChannels = static_cast<WORD>(channels);
  wfx.nSamplesPerSec = static_cast<DWORD>(sampleRate);
  wfx.wBitsPerSample = static_cast<WORD>(8 * BytesPerSample(format));
  wfx.nBlockAlign = static_cast<WORD>(channels * BytesPerSample(format));
  wfx.nAvgBytesPerSec = wfx.nBlockAlign * wfx.nSamplesPerSec;
  return wfx;
}

template <class I>
TComPtr<I> Query(IUnknown* object, REFIID iid)
{
  return QueryInterfaceOf<I>(object, iid);
}

TComPtr<IPin> FindPin(IBaseFilter* filter, LPCWSTR name)
{
  TComPtr<IPin> pin;
  if (FAILED(filter->FindPin(name, pin.Receive())))
    pin.Reset();
  return pin;
}

// A list with more positions than this is not named position by position.
constexpr double kMaxNamedPositions = 64;

// Whether the row is a switch or a list, and the names of its positions when its description
// has names (texts that are not merely the number).
void ReadValueTexts(IDXParamTexts* texts, MP_PARAMINFO const& record, CParamRow* row)
{
  // The media type gives the starting value, and it stands when the filter has no texts interface.
  // The 2 is a kind that the test for whole positions below does not take.
  int kind = record.mpType == MPT_BOOL || record.mpType == MPT_ENUM ? 0 : 2;
  if (texts)
    texts->GetParamKind(row->index, &kind);
  // Switches, whole steps and triggers (the discrete kinds of the plug-in's descriptions).
  row->whole = kind == 0 || kind == 1 || kind == 3;
  // The comparisons are negated so that a NaN bound returns as well. The minimum must be whole
  // because positions are counted from it in steps of 1: 0 to 63 is named (64 positions), 0 to 64
  // is not.
  if (!row->whole || !texts || !(row->minValue == std::floor(row->minValue)) ||
      !(row->maxValue - row->minValue < kMaxNamedPositions) || row->maxValue < row->minValue)
    return;
  // Gathered aside so that a failure halfway leaves the row without names, not with some of them.
  // Name i therefore belongs to the value minValue + i, which ParseSettingValue and ValueTextsList
  // rely on.
  std::vector<std::string> names;
  bool named = false;
  for (double v = row->minValue; v <= row->maxValue; v += 1.0) {
    char text[64] = {};
    if (FAILED(texts->GetValueText(row->index, v, text, sizeof text)))
      return;
    // One real name is enough to keep the whole list. If position 3 reads "3" and the others are
    // alike, the list tells nothing beyond the numbers and is dropped.
    named = named || (text[0] != 0 && std::string(text) != NumberText(v));
    names.push_back(text);
  }
  if (named)
    row->valueTexts = std::move(names);
}

// How many frames the input is read in at a time, rounded down to whole blocks, and how many
// such reads the memory they go into holds: each read stays in the processor's cache while its
// blocks are processed, and the output is written from that memory once it is full, in few
// system calls.
constexpr int kFramesPerRead = 16384;
constexpr int kReadsPerMemory = 8;

std::string ChannelsText(int channels) { return std::to_string(channels) + (channels == 1 ? " channel" : " channels"); }

}  // namespace

// Applies the settings in the order given and stops at the first that is unknown or does not
// parse; those before it stay set. When a parameter is named twice, the later value wins.
bool ApplySettings(IBaseFilter* filter, std::vector<CParamSetting> const& settings, std::string* error)
{
  std::vector<CParamRow> rows;
  if (!ReadParamTable(filter, &rows, error))
    return false;
  TComPtr<IMediaParams> params = Query<IMediaParams>(filter, IID_IMediaParams);
  TComPtr<IDXParamValues> values = Query<IDXParamValues>(filter, IID_IDXParamValues);
  for (CParamSetting const& setting : settings) {
    const long index = FindParam(rows, setting.name);
    if (index < 0) {
      *error = "unknown parameter '" + setting.name + "' (see 'halyard-host info')";
      return false;
    }
    CParamRow const& row = rows[static_cast<std::size_t>(index)];
    double value = 0;
    if (!ParseSettingValue(row, setting.value, &value, error))
      return false;
    // Without IDXParamValues the value goes to the filter as it was parsed, which fits the table:
    // ReadParamTable then keeps the record's own range.
    float normalized = static_cast<float>(value);
    if (values)
      values->PlainToNormalized(static_cast<DWORD>(index), value, &normalized);
    params->SetParam(static_cast<DWORD>(index), normalized);
  }
  return true;
}

// Tells the filter's own interface callback which parameters were set, with the values the filter
// now holds instead of the text that was given. It does what it can: a missing interface or an
// unknown name is passed over without a message.
void NotifySettingsChanged(IBaseFilter* filter, std::vector<CParamSetting> const& settings)
{
  std::vector<CParamRow> rows;
  std::string ignored;
  TComPtr<IMediaParams> params = Query<IMediaParams>(filter, IID_IMediaParams);
  TComPtr<IMediaParamsUICallback> callback = Query<IMediaParamsUICallback>(filter, IID_IMediaParamsUICallback);
  if (!params || !callback || !ReadParamTable(filter, &rows, &ignored))
    return;
  for (CParamSetting const& setting : settings) {
    const long index = FindParam(rows, setting.name);
    MP_DATA value = 0;
    DWORD at = static_cast<DWORD>(index);
    // The index is tested first because -1 turned into a DWORD would be a very large parameter
    // number.
    if (index >= 0 && SUCCEEDED(params->GetParam(at, &value)))
      callback->ParamsChanged(&at, 1, &value);
  }
}

namespace {

// Source → filter → sink, with buffers of `blockFrames` frames; with `callerBuffers` the
// source can hand on the host's own memory.
bool ConnectGraph(CHostGraph& graph, ESampleFormat format, WAVEFORMATEX const& wfx, int blockFrames, IBaseFilter* sink,
                  IPin* sinkInput, std::string* error, bool callerBuffers = false)
{
  CMediaType type;
  CreateAudioMediaType(&wfx, &type, TRUE);
  // The buffer size is passed in bytes: 512 frames of 16-bit stereo make 512 * 4 = 2048.
  if (FAILED(graph.ConnectInput(type, static_cast<LONG>(blockFrames) * wfx.nBlockAlign, callerBuffers))) {
    *error = std::string("the plug-in refuses ") + FormatName(format) + " audio with " + ChannelsText(wfx.nChannels) +
             " at " + std::to_string(wfx.nSamplesPerSec) + " Hz";
    return false;
  }
  const HRESULT hr = graph.ConnectOutput(sink, sinkInput);
  if (FAILED(hr)) {
    *error = "the plug-in's output could not be connected (" + HResultText(hr) + ")";
    return false;
  }
  return true;
}

class CStreamSink;

// The sink's one input. It passes what the filter delivers to CStreamSink::Take, which counts in
// the frame size the sink was created with.
class CStreamSinkPin : public CBaseInputPin
{
public:
  CStreamSinkPin(CStreamSink* sink, CCritSec* lock);
  HRESULT CheckMediaType(const CMediaType* pmt) override;
  HRESULT GetMediaType(int iPosition, CMediaType* pMediaType) override;
  STDMETHOD(Receive)(IMediaSample* pSample) override;

private:
  CStreamSink* m_sink;
};

// The end of the host's graph: hands each buffer that reaches it, up to the frames wanted, to
// the output as it arrives, and measures it; keeps nothing itself. Frames that lie in the memory
// the host reads the input into (which a plug-in working in place hands on) are written from
// there when that memory is next read into, in one piece where they follow each other.
class CStreamSink : public CBaseFilter
{
public:
  // Created with one reference.
  static CStreamSink* Create(IAudioSink& output, CLevelMeter* meter, ESampleFormat format, WAVEFORMATEX const& wfx,
                             std::int64_t wanted)
  {
    CStreamSink* sink = new CStreamSink(output, meter, format, wfx, wanted);
    // This is the reference that the caller's Adopt takes over; without it the first release would
    // not be matched.
    sink->NonDelegatingAddRef();
    return sink;
  }
  int GetPinCount() override { return 1; }
  CBasePin* GetPin(int n) override { return n == 0 ? &m_pin : nullptr; }
  IPin* InputPin() { return &m_pin; }

  std::int64_t Frames() const { return m_frames; }
  // What went wrong with the output, if anything.
  std::string const& Error() const { return m_error; }

  // Frames from [begin, end) may be written later, by Flush (which must come before that memory
  // changes); frames elsewhere are written as they come.
  void WriteLaterFrom(std::uint8_t const* begin, std::uint8_t const* end)
  {
    // Leaves a pending run untouched, so the caller flushes before the old memory changes. With
    // both ends null no address lies in the range, and frames are written as they come.
    m_laterBegin = begin;
    m_laterEnd = end;
  }
  // Writes what was left for later; false when the output failed (Error says why).
  bool Flush()
  {
    // After an earlier error the pending frames are dropped unwritten, so the output never
    // continues past a gap. A write's failure is read from m_error, which therefore has to be
    // filled by the output.
    if (m_pendingFrames > 0 && m_error.empty())
      m_output.WriteEncoded(m_pending, m_pendingFrames, &m_error);
    m_pending = nullptr;
    m_pendingFrames = 0;
    return m_error.empty();
  }

private:
  friend class CStreamSinkPin;
  CStreamSink(IAudioSink& output, CLevelMeter* meter, ESampleFormat format, WAVEFORMATEX const& wfx,
              std::int64_t wanted)
      : CBaseFilter(NAME("host stream sink"), nullptr, &m_lock, GUID_NULL), m_output(output), m_meter(meter),
        m_format(format), m_frameBytes(wfx.nBlockAlign), m_wanted(wanted), m_pin(this, &m_lock)
  {
  }

  // Counts, measures and either writes or postpones one delivered buffer. Postponed frames form a
  // single run, kept as a pointer and a length, so the memory behind it must stay unchanged until
  // Flush.
  HRESULT Take(BYTE const* data, LONG bytes)
  {
    // The first output error is final: the failure goes back to the filter, and StreamBlocks
    // reports the sink's text in preference to the delivery's code.
    if (!m_error.empty())
      return E_FAIL;
    // The filter's tail after the end of the input is not kept.
    const std::int64_t frames = std::min<std::int64_t>(bytes / m_frameBytes, m_wanted - m_frames);
    // Surplus frames are accepted, since an error here would look like a broken stream. With 1000
    // wanted and 990 taken, a buffer of 64 frames gives 10, and the next one gives none.
    if (frames <= 0)
      return S_OK;
    if (m_meter)
      m_meter->AddEncoded(data, frames, m_format);
    m_frames += frames;
    const std::size_t size = static_cast<std::size_t>(frames) * static_cast<std::size_t>(m_frameBytes);
    // The size is compared with the room left after `data`, so a buffer that starts inside the
    // range but runs past its end is written at once.
    if (data >= m_laterBegin && data < m_laterEnd && size <= static_cast<std::size_t>(m_laterEnd - data)) {
      // A run of 512 frames of 4 bytes starting at offset 0 ends at 2048; a buffer that starts
      // exactly there makes it 1024 frames, still one write.
      if (m_pending && m_pending + static_cast<std::size_t>(m_pendingFrames) * m_frameBytes == data) {
        m_pendingFrames += frames;
        return S_OK;
      }
      // This buffer does not follow the run, so the run goes out first to keep the frames in
      // order.
      if (!Flush())
        return E_FAIL;
      m_pending = data;
      m_pendingFrames = frames;
      return S_OK;
    }
    // What is pending came earlier and must reach the output before this buffer.
    return Flush() && m_output.WriteEncoded(data, frames, &m_error) ? S_OK : E_FAIL;
  }

  CCritSec m_lock;
  IAudioSink& m_output;
  CLevelMeter* m_meter;
  ESampleFormat m_format;
  LONG m_frameBytes;
  std::int64_t m_wanted;
  std::int64_t m_frames = 0;
  std::string m_error;
  std::uint8_t const* m_laterBegin = nullptr;
  std::uint8_t const* m_laterEnd = nullptr;
  std::uint8_t const* m_pending = nullptr;  // frames left for Flush
  std::int64_t m_pendingFrames = 0;
  // Declared last, so it is destroyed first, while the lock it was given still exists.
  CStreamSinkPin m_pin;
};

CStreamSinkPin::CStreamSinkPin(CStreamSink* sink, CCritSec* lock)
    : CBaseInputPin(NAME("host stream sink pin"), sink, lock, nullptr, u"Input"), m_sink(sink)
{
}

HRESULT CStreamSinkPin::CheckMediaType(const CMediaType* pmt)
{
  if (!pmt)
    return E_POINTER;
  // Only the major type is looked at; the sample format is settled between the source and the
  // filter.
  return IsEqualGUID(pmt->majortype, MEDIATYPE_Audio) ? S_OK : VFW_E_TYPE_NOT_ACCEPTED;
}

HRESULT CStreamSinkPin::GetMediaType(int iPosition, CMediaType*)
{
  // Offers no type of its own, so the type of a connection has to come from the filter's output
  // pin.
  return iPosition < 0 ? E_INVALIDARG : VFW_S_NO_MORE_ITEMS;
}

STDMETHODIMP CStreamSinkPin::Receive(IMediaSample* pSample)
{
  const HRESULT check = CBaseInputPin::Receive(pSample);
  // S_FALSE is a success code too, but it means that the pin takes no data now; the buffer is then
  // left alone and the code handed back.
  if (check != S_OK)
    return check;
  BYTE* buffer = nullptr;
  pSample->GetPointer(&buffer);
  const LONG length = pSample->GetActualDataLength();
  // An empty buffer is accepted without reaching the sink.
  return buffer && length > 0 ? m_sink->Take(buffer, length) : S_OK;
}

// Pause and Run, then block by block: read from the input, measure, deliver; the end of the
// stream, Stop. The sink writes what comes out as it comes.
bool StreamBlocks(CHostGraph& graph, IAudioSource& input, ESampleFormat format, WAVEFORMATEX const& wfx,
                  int blockFrames, CStreamSink& sink, CLevelMeter* before, std::string* error)
{
  if (FAILED(graph.Start())) {
    *error = "the plug-in could not start streaming";
    return false;
  }
  // The file is read some blocks at a time, which spares system calls, into memory that each
  // block goes to the plug-in from (which works in it in place): nothing is copied but what the
  // system calls copy. Should the plug-in keep a buffer after its delivery, the memory it lies in
  // is set aside until the end, and the blocks from then on are copied into the source's own
  // buffers as any host's are.
  const std::int64_t perRead = static_cast<std::int64_t>(blockFrames) * std::max(1, kFramesPerRead / blockFrames);
  // Blocks of 512 frames give reads of 512 * 32 = 16384, blocks of 1000 give 16 * 1000 = 16000,
  // and a block above 16384 is a read by itself. For 16-bit stereo a read of 16384 frames is 65536
  // bytes and the memory 524288.
  const std::size_t readBytes = static_cast<std::size_t>(perRead) * wfx.nBlockAlign;
  // Not cleared first: only what is read into it is ever touched.
  const std::size_t memoryBytes = readBytes * kReadsPerMemory;
  std::unique_ptr<std::uint8_t[]> memory(new std::uint8_t[memoryBytes]);
  std::unique_ptr<std::uint8_t[]> setAside;
  bool copying = false;
  std::int64_t frame = 0;
  // `at` steps through the eight reads and wraps to 0, so the sink's postponed frames go out about
  // once per eight reads.
  for (std::size_t at = 0;; at = (at + readBytes) % memoryBytes) {
    // What the sink left for later in this memory goes out before it is read into again.
    if (at == 0) {
      if (!sink.Flush()) {
        *error = sink.Error();
        graph.Stop();
        return false;
      }
      // Given again on each wrap because the memory may have been replaced since the last one.
      sink.WriteLaterFrom(memory.get(), memory.get() + memoryBytes);
    }
    std::uint8_t* chunk = memory.get() + at;
    const std::int64_t read = input.ReadEncoded(format, chunk, perRead, before);
    // The end of the input and a failed read look alike here; the comparison with input.Frames()
    // after the loop tells them apart.
    if (read <= 0)
      break;
    if (before)
      before->NoteDelivered(chunk, read, format);
    // Remembers how this read began, so that the switch to copying is handled once, after the
    // remaining blocks of the read have been delivered from the old memory.
    const bool copied = copying;
    for (std::int64_t done = 0; done < read; done += blockFrames) {
      // The last block of the input may be shorter than the others.
      const std::int64_t n = std::min<std::int64_t>(blockFrames, read - done);
      std::uint8_t* bytes = chunk + done * wfx.nBlockAlign;
      const LONG size = static_cast<LONG>(n * wfx.nBlockAlign);
      // Worked out from the running total, so rounding does not add up. In units of 100 ns, frame
      // 512 at 44100 Hz is 5120000000 / 44100 = 116099, rounded down.
      const REFERENCE_TIME start = frame * UNITS / wfx.nSamplesPerSec;
      bool keeps = false;
      const HRESULT hr = copying ? graph.Deliver(bytes, size, start, frame == 0)
                                 : graph.DeliverBuffer(bytes, size, start, frame == 0, &keeps);
      // Once a buffer has been kept, this stays true for the rest of the stream.
      copying = copying || keeps;
      // A full disk shows up here as a refused buffer, because the sink's failure travels back
      // through the plug-in; its own message says more than the code.
      if (FAILED(hr)) {
        *error = !sink.Error().empty() ? sink.Error() : "the plug-in refused a buffer (" + HResultText(hr) + ")";
        graph.Stop();
        return false;
      }
      frame += n;
    }
    if (copying && !copied) {
      // Written from where it lies, then left alone.
      if (!sink.Flush()) {
        *error = sink.Error();
        graph.Stop();
        return false;
      }
      // Held until the function returns, which is after graph.Stop, because the plug-in may still
      // read the buffer it kept. This happens at most once, as `copying` never goes back to false.
      setAside = std::move(memory);
      memory.reset(new std::uint8_t[memoryBytes]);
      sink.WriteLaterFrom(nullptr, nullptr);
    }
  }
  graph.EndOfStream();
  graph.Stop();
  // The last run still points into the memory, so it is written before the function returns and
  // frees it. A failure is kept in the sink and picked up below.
  sink.Flush();
  if (frame < input.Frames()) {
    *error = "the input ended after " + std::to_string(frame) + " of its " + std::to_string(input.Frames()) + " frames";
    return false;
  }
  if (!sink.Error().empty()) {
    *error = sink.Error();
    return false;
  }
  // The sink stops counting at the frames wanted, so a surplus cannot show here, only a shortage.
  if (sink.Frames() < frame) {
    *error = "the plug-in delivered less audio than it received";
    return false;
  }
  return true;
}

}  // namespace

// Folds only A to Z, whatever the locale. Bytes outside ASCII must match exactly, so accented
// letters in UTF-8 differ by case.
bool EqualIgnoringCase(std::string const& a, std::string const& b)
{
  if (a.size() != b.size())
    return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    const auto lower = [](unsigned char c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    if (lower(x) != lower(y))
      return false;
  }
  return true;
}

// Tries an exact label, then a decimal index, then a label in any case, and gives -1 when none
// fits. The order matters: a parameter labelled "2" is found by that label before "2" is taken as
// an index.
long FindParam(std::vector<CParamRow> const& rows, std::string const& name)
{
  for (CParamRow const& row : rows)
    if (row.label == name)
      return static_cast<long>(row.index);
  char* end = nullptr;
  const long index = std::strtol(name.c_str(), &end, 10);
  // The whole text must be the number, so "3dB" is no index. A number too large for long comes
  // back as the largest long and fails the upper bound.
  if (!name.empty() && end && *end == 0 && index >= 0 && index < static_cast<long>(rows.size()))
    return index;
  long found = -1;
  for (CParamRow const& row : rows)
    if (EqualIgnoringCase(row.label, name)) {
      // With labels "Gain" and "GAIN", "gain" finds neither, while either exact spelling was
      // already found above.
      if (found >= 0)
        return -1;  // two labels differ only in case: neither is meant more than the other
      found = static_cast<long>(row.index);
    }
  return found;
}

std::string ValueTextsList(CParamRow const& row)
{
  std::string list;
  // Names "Off" and "On" from a minimum of 0 give "Off (0), On (1)"; a row without names gives an
  // empty text.
  for (std::size_t i = 0; i < row.valueTexts.size(); ++i)
    list += (i == 0 ? "" : ", ") + row.valueTexts[i] + " (" + NumberText(row.minValue + static_cast<double>(i)) + ")";
  return list;
}

// Turns a setting's text into a plain value within the row's range. `value` is written only on
// success; otherwise `error` says what the parameter takes.
bool ParseSettingValue(CParamRow const& row, std::string const& text, double* value, std::string* error)
{
  // The "C" rules whatever the locale; the whole text must be the number.
  double number = 0;
  bool isNumber = false;
  {
    // Limited to the strtod call, so the rest of the function runs under the caller's locale.
    Platform::CClassicLocaleScope classic;
    char* end = nullptr;
    number = std::strtod(text.c_str(), &end);
    // The finite test refuses "inf" and "nan", and also "1e999", which overflows to infinity.
    isNumber = !text.empty() && end && *end == 0 && std::isfinite(number);
  }
  if (row.whole) {
    // An exact name goes before the number: if the position at 2 is called "10", the text "10"
    // means 2.
    long found = -1;
    for (std::size_t i = 0; i < row.valueTexts.size() && found < 0; ++i)
      if (row.valueTexts[i] == text)
        found = static_cast<long>(i);
    // Case is ignored only for a text that is no number, so a number is never taken for a similar
    // name.
    for (std::size_t i = 0; i < row.valueTexts.size() && found < 0 && !isNumber; ++i)
      if (EqualIgnoringCase(row.valueTexts[i], text))
        found = static_cast<long>(i);
    if (found >= 0) {
      *value = row.minValue + static_cast<double>(found);
      return true;
    }
    const std::string names = ValueTextsList(row);
    const std::string takes = "'" + row.label + "' takes the whole positions " + NumberText(row.minValue) + " to " +
                              NumberText(row.maxValue) + (names.empty() ? "" : ", or one of " + names);
    // A whole number passes on to the range check below even when the row has names, so "1" works
    // as well as the name of position 1.
    if (!isNumber || number != std::floor(number)) {
      *error = takes + ", not '" + text + "'";
      return false;
    }
  } else if (!isNumber) {
    *error =
        "'" + row.label + "' takes a number" + (row.unit.empty() ? "" : " in " + row.unit) + ", not '" + text + "'";
    return false;
  }
  if (!InRange(row, number)) {
    *error = RangeMessage(row, number);
    return false;
  }
  *value = number;
  return true;
}

// The bounds may come in either order: a row from 0 to -60 takes -20. NaN is never in range.
bool InRange(CParamRow const& row, double value)
{
  return value >= std::fmin(row.minValue, row.maxValue) && value <= std::fmax(row.minValue, row.maxValue);
}

// Six significant digits with a point in any locale: 0.5 gives "0.5" and 1234567 gives
// "1.23457e+06". ReadValueTexts compares the plug-in's texts with this form to tell names from
// numbers.
std::string NumberText(double value)
{
  Platform::CClassicLocaleScope classic;
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

std::string RangeMessage(CParamRow const& row, double value)
{
  return "value " + NumberText(value) + " out of range for '" + row.label + "' (" +
         NumberText(std::fmin(row.minValue, row.maxValue)) + " to " +
         NumberText(std::fmax(row.minValue, row.maxValue)) + (row.unit.empty() ? "" : " " + row.unit) + ")";
}

CPluginModule::~CPluginModule()
{
  // The module stays loaded until the process ends: objects it made may still be released
  // by static destructors.
}

bool CPluginModule::Load(std::string const& path, std::string* error)
{
  m_module = LoadLibraryA(path.c_str());
  if (!m_module) {
    *error = "cannot load plug-in " + path + ": " + GetModuleLoadError();
    return false;
  }
  m_path = path;
  return true;
}

std::string CPluginModule::Name() const
{
  // Without a slash rfind gives npos, and npos + 1 is 0, so the whole path is the name. The cut is
  // at the first dot: "a.b.so" gives "a".
  std::string name = m_path.substr(m_path.rfind('/') + 1);
  return name.substr(0, name.find('.'));
}

HRESULT CPluginModule::Register(bool registering)
{
  using Entry = HRESULT (*)();
  auto entry =
      reinterpret_cast<Entry>(GetProcAddress(m_module, registering ? "DllRegisterServer" : "DllUnregisterServer"));
  // A module without the entry point answers E_NOTIMPL, so the caller sees a failure code and not
  // a crash.
  return entry ? entry() : E_NOTIMPL;
}

bool CPluginModule::CreateFilter(TComPtr<IBaseFilter>* filter, CLSID* classId, std::string* error)
{
  auto get = reinterpret_cast<DllGetClassObjectFunction>(GetProcAddress(m_module, "DllGetClassObject"));
  if (!get) {
    *error = m_path + " is not a plug-in module (no DllGetClassObject)";
    return false;
  }
  // The filter class ids of the editions this host knows; the first one the module serves is used.
  char const* const kKnownClasses[] = {"{6E2B91D4-3A57-4C1E-B80F-52D97A14C63B}",
                                       "{3C81F6A2-9D04-4B7E-A15C-E82F4790B36D}"};
  for (char const* text : kKnownClasses) {
    CLSID id;
    if (!GUIDFromStringA(text, &id))
      continue;
    const HRESULT hr = CreateFilterInstance(get, id, filter);
    // Only this code moves on to the next class id. Any other failure means the module knows the
    // class but could not make it, and is reported at once.
    if (hr == CLASS_E_CLASSNOTAVAILABLE)
      continue;
    if (FAILED(hr)) {
      *error = "the plug-in could not create its filter (" + HResultText(hr) + ")";
      return false;
    }
    *classId = id;
    return true;
  }
  *error = m_path + " serves no filter class this host knows";
  return false;
}

// Makes an object of any class the module serves, as CPropertyPageHost does with its page. On
// failure past the first check `object` was set to null before the factory was asked.
HRESULT CPluginModule::CreateInstance(REFCLSID classId, REFIID iid, void** object)
{
  using GetClassObject = HRESULT (*)(REFCLSID, REFIID, void**);
  auto get = m_module ? reinterpret_cast<GetClassObject>(GetProcAddress(m_module, "DllGetClassObject")) : nullptr;
  if (!get || !object)
    return E_FAIL;
  *object = nullptr;
  TComPtr<IClassFactory> factory;
  HRESULT hr = get(classId, IID_IClassFactory, factory.ReceiveVoid());
  // A success code without a factory counts as a failure too, since the factory is used next.
  if (FAILED(hr) || !factory)
    return FAILED(hr) ? hr : E_FAIL;
  return factory->CreateInstance(nullptr, iid, object);
}

std::string FilterName(IBaseFilter* filter)
{
  TComPtr<IDXParamValues> values = Query<IDXParamValues>(filter, IID_IDXParamValues);
  if (!values)
    return "(unnamed filter)";
  WCHAR name[128];
  values->GetFilterName(name, 128);
  return Narrow(name);
}

// Builds one row per readable parameter, first from the standard record and then, where the filter
// offers them, from its plain values. Fails only when the filter has no parameter interface at
// all.
bool ReadParamTable(IBaseFilter* filter, std::vector<CParamRow>* rows, std::string* error)
{
  TComPtr<IMediaParamInfo> info = Query<IMediaParamInfo>(filter, IID_IMediaParamInfo);
  if (!info) {
    *error = "the filter has no media parameters";
    return false;
  }
  TComPtr<IDXParamValues> values = Query<IDXParamValues>(filter, IID_IDXParamValues);
  TComPtr<IDXParamTexts> texts = Query<IDXParamTexts>(filter, IID_IDXParamTexts);
  DWORD count = 0;
  info->GetParamCount(&count);
  rows->clear();
  for (DWORD i = 0; i < count; ++i) {
    MP_PARAMINFO record{};
    if (FAILED(info->GetParamInfo(i, &record)))
      continue;
    CParamRow row;
    row.index = i;
    row.label = Narrow(record.szLabel);
    row.unit = Narrow(record.szUnitText);
    row.minValue = record.mpdMinValue;
    row.maxValue = record.mpdMaxValue;
    row.neutral = record.mpdNeutralValue;
    DXPlainParamInfo plain{};
    // The plain range replaces the record's: a record of 0 to 1 may stand for -60 to 0 in the
    // parameter's unit. ApplySettings turns such values back with PlainToNormalized.
    if (values && SUCCEEDED(values->GetPlainInfo(i, &plain))) {
      row.unit = plain.unit;
      row.minValue = plain.minValue;
      row.maxValue = plain.maxValue;
      double neutral = 0;
      if (SUCCEEDED(values->NormalizedToPlain(i, record.mpdNeutralValue, &neutral)))
        row.neutral = neutral;
    }
    // Comes after the plain range is in place, because the positions are counted from the row's
    // minimum.
    ReadValueTexts(texts.Get(), record, &row);
    rows->push_back(row);
  }
  return true;
}

std::vector<std::string> AcceptedFormats(IBaseFilter* filter, int sampleRate)
{
  std::vector<std::string> lines;
  TComPtr<IPin> input = FindPin(filter, u"Input");
  if (!input)
    return lines;
  for (ESampleFormat format : {ESampleFormat::Pcm8, ESampleFormat::Pcm16, ESampleFormat::Float}) {
    for (int channels = 1; channels <= 2; ++channels) {
      WAVEFORMATEX wfx = WaveFormat(format, channels, sampleRate);
      CMediaType type;
      CreateAudioMediaType(&wfx, &type, TRUE);
      // Compared with S_OK because a refusal may be S_FALSE, which SUCCEEDED would count as a yes.
      // Asking connects nothing.
      if (input->QueryAccept(&type) == S_OK)
        lines.push_back(std::string(format == ESampleFormat::Float   ? "IEEE float 32-bit"
                                    : format == ESampleFormat::Pcm16 ? "PCM 16-bit"
                                                                     : "PCM 8-bit") +
                        ", " + ChannelsText(channels));
    }
  }
  return lines;
}

std::string AcceptedRates(IBaseFilter* filter)
{
  static const int kRates[] = {1,     1000,  4000,  8000,  11025,  16000,  22050,  32000,
                               44100, 48000, 88200, 96000, 176400, 192000, 384000, 768000};
  std::vector<int> taken;
  for (int rate : kRates) {
    // A rate counts as taken when at least one of the six combinations of format and channels is
    // accepted.
    if (!AcceptedFormats(filter, rate).empty())
      taken.push_back(rate);
  }
  // The texts use the first and last entries as the range tried, so the table has to stay in
  // ascending order.
  const std::size_t tried = sizeof kRates / sizeof kRates[0];
  if (taken.size() == tried)
    return "at any sample rate (every rate tried, " + std::to_string(kRates[0]) + " to " +
           std::to_string(kRates[tried - 1]) + " Hz)";
  if (taken.empty())
    return "at none of the sample rates tried (" + std::to_string(kRates[0]) + " to " +
           std::to_string(kRates[tried - 1]) + " Hz)";
  std::string text = "at";
  for (std::size_t i = 0; i < taken.size(); ++i)
    text += (i == 0 ? " " : ", ") + std::to_string(taken[i]);
  return text + " Hz (of the rates tried, " + std::to_string(kRates[0]) + " to " + std::to_string(kRates[tried - 1]) +
         " Hz)";
}

bool ProcessAudio(IBaseFilter* filter, IAudioSource& input, ESampleFormat format, int blockFrames,
                  std::vector<CParamSetting> const& settings, IAudioSink& output, CLevelMeter* before,
                  CLevelMeter* after, std::string* error)
{
  // Checked before anything is set up, since StreamBlocks divides by the block size.
  if (blockFrames <= 0) {
    *error = "the block size must be at least one frame";
    return false;
  }
  // The settings are in the filter before it is connected and started, so the first block is
  // already processed with them.
  if (!ApplySettings(filter, settings, error))
    return false;
  const WAVEFORMATEX wfx = WaveFormat(format, input.Channels(), input.SampleRate());
  TComPtr<CStreamSink> sink =
      TComPtr<CStreamSink>::Adopt(CStreamSink::Create(output, after, format, wfx, input.Frames()));
  // Declared after the sink, so it is destroyed first, while this function still holds the sink.
  CHostGraph graph(TComPtr<IBaseFilter>::Share(filter));
  return ConnectGraph(graph, format, wfx, blockFrames, sink.Get(), sink->InputPin(), error, true) &&
         StreamBlocks(graph, input, format, wfx, blockFrames, *sink, before, error);
}

namespace {

// Where the live stream's output goes.
class CDropSink : public IAudioSink
{
public:
  // Holds no state, so one object can serve several streams at once.
  bool WriteEncoded(std::uint8_t const*, std::int64_t, std::string*) override { return true; }
};

CDropSink g_dropSink;

}  // namespace

CLiveStream::~CLiveStream()
{
  std::string ignored;
  // A joinable thread must not be destroyed, so the stream is stopped here even if its owner did
  // not do it.
  Stop(&ignored);
}

bool CLiveStream::Start(IBaseFilter* filter, std::string const& path, ESampleFormat format, int blockFrames,
                        std::string* error)
{
  // A running stream ends first, as its thread uses the members replaced below. Its own outcome
  // does not decide this call's result.
  Stop(error);
  if (blockFrames <= 0) {
    *error = "the block size must be at least one frame";
    return false;
  }
  auto reader = std::make_unique<CWavReader>();
  if (!reader->Open(path, error))
    return false;
  if (reader->Frames() <= 0) {
    *error = path + " holds no audio to play";
    return false;
  }
  const WAVEFORMATEX wfx = WaveFormat(format, reader->Channels(), reader->SampleRate());
  // The limit is the largest count there is, because the file is played round after round.
  TComPtr<CStreamSink> sink = TComPtr<CStreamSink>::Adopt(
      CStreamSink::Create(g_dropSink, nullptr, format, wfx, std::numeric_limits<std::int64_t>::max()));
  auto graph = std::make_unique<CHostGraph>(TComPtr<IBaseFilter>::Share(filter));
  if (!ConnectGraph(*graph, format, wfx, blockFrames, sink.Get(), sink->InputPin(), error))
    return false;
  if (FAILED(graph->Start())) {
    *error = "the plug-in could not start streaming";
    return false;
  }
  // The members are filled only once everything has started, so a failed Start leaves a stopped
  // stream.
  m_graph = std::move(graph);
  m_reader = std::move(reader);
  m_path = path;
  m_format = format;
  m_blockFrames = blockFrames;
  m_frameBytes = wfx.nBlockAlign;
  m_error.clear();
  m_stop.store(false);
  m_frames.store(0);
  m_rounds.store(1);
  // Started last, when the members it reads are set. From here the reader and the error text
  // belong to the thread until Stop has joined it.
  m_thread = std::thread([this] { Run(); });
  return true;
}

void CLiveStream::Run()
{
  const int rate = m_reader->SampleRate();
  std::vector<std::uint8_t> block(static_cast<std::size_t>(m_blockFrames) * m_frameBytes);
  const auto start = std::chrono::steady_clock::now();
  std::int64_t frame = 0;
  while (!m_stop.load()) {
    std::int64_t read = m_reader->ReadEncoded(m_format, block.data(), m_blockFrames, nullptr);
    // The frame count is not reset for a new round, so the times run on without a jump and only
    // the very first buffer is marked as first. Going back to the loop's head also looks at m_stop
    // again.
    if (read <= 0) {
      // From the start again.
      auto again = std::make_unique<CWavReader>();
      if (!again->Open(m_path, &m_error))
        return;
      m_reader = std::move(again);
      m_rounds.fetch_add(1);
      continue;
    }
    const HRESULT hr =
        m_graph->Deliver(block.data(), static_cast<LONG>(read * m_frameBytes), frame * UNITS / rate, frame == 0);
    if (FAILED(hr)) {
      // The thread just ends; the text waits in m_error until Stop returns it.
      m_error = "the plug-in refused a buffer (" + HResultText(hr) + ")";
      return;
    }
    // The total sets the next due time from the start of the stream, so delays do not add up:
    // frame 22050 at 44100 Hz is due at 500000 microseconds. A late thread does not sleep until it
    // has caught up.
    frame += read;
    m_frames.store(frame);
    // The next block is due when this one has played.
    std::this_thread::sleep_until(start + std::chrono::microseconds(frame * 1000000 / rate));
  }
}

bool CLiveStream::Stop(std::string* error)
{
  // The graph marks a started stream, so a second Stop does nothing and returns true.
  if (!m_graph)
    return true;
  m_stop.store(true);
  // Must come before the graph is ended, as the thread delivers into it. The wait can last as long
  // as the block now playing.
  if (m_thread.joinable())
    m_thread.join();
  m_graph->EndOfStream();
  m_graph->Stop();
  m_graph.reset();
  m_reader.reset();
  if (!m_error.empty()) {
    *error = m_error;
    return false;
  }
  return true;
}

std::unique_ptr<CHostGraph> StartAtRate(IBaseFilter* filter, int rate, std::string* error)
{
  // Stereo is tried first and mono only when that is refused. `error` may then hold the stereo
  // refusal although a graph is returned, so the pointer is what tells success.
  for (int channels : {2, 1}) {
    const WAVEFORMATEX wfx = WaveFormat(ESampleFormat::Float, channels, rate);
    TComPtr<CStreamSink> sink = TComPtr<CStreamSink>::Adopt(
        CStreamSink::Create(g_dropSink, nullptr, ESampleFormat::Float, wfx, std::numeric_limits<std::int64_t>::max()));
    auto graph = std::make_unique<CHostGraph>(TComPtr<IBaseFilter>::Share(filter));
    if (!ConnectGraph(*graph, ESampleFormat::Float, wfx, 512, sink.Get(), sink->InputPin(), error))
      continue;
    // A graph that connects but does not start ends the attempt, without a try in mono.
    if (FAILED(graph->Start())) {
      *error = "the plug-in could not start streaming";
      return nullptr;
    }
    return graph;
  }
  return nullptr;
}

}  // namespace HalyardHost
