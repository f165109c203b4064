/*
 * Prepares an already created filter for a run and collects what it produced besides audio. State
 * files pass through an in-memory stream to the filter's IPersistStream, presets and automation go
 * through optional interfaces asked of the same filter, and MIDI controllers travel as JSON on
 * disk and as queued events in the session. A missing interface is an ordinary failure: the
 * functions return false and put a readable message in the error string. A MIDI session runs from
 * Start, through the caller's audio run, to Finish, which empties the output port and lets the
 * synth go.
 */
#include "HostSession.h"

#include "AutomationFile.h"
#include "OutputFile.h"
#include "PluginHost.h"

#include "OrchidExt/DXPlugin/DXParamValues.h"
#include "com/MemoryStream.h"
#include "com/TextConversion.h"
#include "dxmedia/MediaParams.h"
#include "dxmedia/StaticFilterPreset.h"
#include "dxmedia/TestHost.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

namespace HalyardHost {

namespace {

// Files read here are small; anything larger is refused before it is read.
constexpr std::streamoff kMaxFileBytes = 64 << 20;
// Scales seconds to host ticks on the way in and ticks to seconds on the way out; the time
// converter gets the same value, so all three must agree.
constexpr LONG kTicksPerSecond = 1000;

// The callers test the result for null, which they take to mean that the object lacks the
// interface.
template <class I>
TComPtr<I> Query(IUnknown* object, REFIID iid)
{
  return QueryInterfaceOf<I>(object, iid);
}

// Opening at the end makes tellg give the size, so the limit is checked before any memory is
// taken. A file of exactly 67108864 bytes still passes, one byte more does not. An empty file
// succeeds with an empty string.
bool ReadFile(std::string const& path, std::string* bytes, std::string* error)
{
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) {
    *error = "cannot open " + path;
    return false;
  }
  const std::streamoff size = in.tellg();
  if (size < 0 || size > kMaxFileBytes) {
    *error = path + " is too large";
    return false;
  }
  bytes->resize(static_cast<std::size_t>(size));
  in.seekg(0);
  if (size > 0 && !in.read(&(*bytes)[0], size)) {
    *error = "cannot read " + path;
    return false;
  }
  return true;
}

bool ParseJson(std::string const& path, nlohmann::json* document, std::string* error)
{
  std::string text;
  if (!ReadFile(path, &text, error))
    return false;
  *document = nlohmann::json::parse(text, nullptr, false);
  // With exceptions turned off in the parse call, bad input shows up only as a discarded value. An
  // empty file ends here too, since no text is not a JSON document.
  if (document->is_discarded()) {
    *error = path + " is not valid JSON";
    return false;
  }
  return true;
}

// The length of -1 makes the conversion include the terminator, so the buffer can be returned as a
// C string. Text that needs more than 512 bytes in UTF-8, terminator included, gives an empty
// string.
std::string Narrow(WCHAR const* text)
{
  char buffer[512];
  if (WideCharToMultiByte(CP_UTF8, 0, text, -1, buffer, sizeof buffer, nullptr, nullptr) <= 0)
    return std::string();
  return buffer;
}

// False covers a missing key, a value that is not a number and one that is not finite. Strings
// holding digits are not converted.
bool Number(nlohmann::json const& object, char const* key, double* value)
{
  auto found = object.find(key);
  if (found == object.end() || !found->is_number())
    return false;
  *value = found->get<double>();
  return std::isfinite(*value);
}

}  // namespace

bool LoadStateFile(IBaseFilter* filter, std::string const& path, std::string* error)
{
  std::string bytes;
  if (!ReadFile(path, &bytes, error))
    return false;
  TComPtr<IPersistStream> persist = Query<IPersistStream>(filter, IID_IPersistStream);
  if (!persist) {
    *error = "the plug-in does not keep its state";
    return false;
  }
  // The plug-in reads from a memory copy of the file, and a stream that could not be created is
  // reported through the same failure path as a refused state.
  TComPtr<CMemoryStream> stream = TComPtr<CMemoryStream>::Adopt(CMemoryStream::Create(bytes.data(), bytes.size()));
  const HRESULT hr = stream ? persist->Load(stream.Get()) : E_OUTOFMEMORY;
  if (FAILED(hr)) {
    *error = "the plug-in refused the state in " + path;
    return false;
  }
  return true;
}

bool SaveStateFile(IBaseFilter* filter, std::string const& path, std::string* error)
{
  TComPtr<IPersistStream> persist = Query<IPersistStream>(filter, IID_IPersistStream);
  if (!persist) {
    *error = "the plug-in does not keep its state";
    return false;
  }
  TComPtr<CMemoryStream> stream = TComPtr<CMemoryStream>::Adopt(CMemoryStream::Create());
  // TRUE asks the plug-in to clear its dirty flag. The state is complete in memory before the file
  // is written, so a plug-in that fails to save leaves an existing file untouched.
  if (!stream || FAILED(persist->Save(stream.Get(), TRUE))) {
    *error = "the plug-in could not save its state";
    return false;
  }
  return WriteWholeFile(path, stream->Data().data(), stream->Data().size(), error);
}

// False means the interface is missing. A plug-in that has it but reports a count of zero succeeds
// with an empty list.
bool ListPresets(IBaseFilter* filter, std::vector<std::string>* names, std::string* error)
{
  TComPtr<IStaticFilterPreset> presets = Query<IStaticFilterPreset>(filter, IID_IStaticFilterPreset);
  if (!presets) {
    *error = "the plug-in offers no built-in presets";
    return false;
  }
  LONG count = 0;
  presets->GetPresetCount(&count);
  names->clear();
  for (LONG i = 0; i < count; ++i) {
    WCHAR name[256] = {};
    if (SUCCEEDED(presets->GetPresetName(i, name, 256)))
      names->push_back(Narrow(name));
  }
  return true;
}

bool ApplyPreset(IBaseFilter* filter, std::string const& nameOrIndex, std::string* error)
{
  std::vector<std::string> names;
  if (!ListPresets(filter, &names, error))
    return false;
  // The three ways of matching run in a fixed order, each only while index is still negative. A
  // preset actually named "2" therefore wins over the preset at index 2.
  long index = -1;
  for (std::size_t i = 0; i < names.size() && index < 0; ++i)
    if (names[i] == nameOrIndex)
      index = static_cast<long>(i);
  if (index < 0) {
    char* end = nullptr;
    const long n = std::strtol(nameOrIndex.c_str(), &end, 10);
    // The whole text must be a number: "3x" stops at the x and is no index. The empty string needs
    // its own test because strtol returns 0 for it with end on the terminator.
    if (!nameOrIndex.empty() && *end == 0 && n >= 0 && n < static_cast<long>(names.size()))
      index = n;
  }
  // Else the one name that matches without regard to case.
  for (std::size_t i = 0; i < names.size() && index < 0; ++i)
    if (EqualIgnoringCase(names[i], nameOrIndex)) {
      // The rest of the list is searched before the match is accepted. With presets "Warm" and
      // "warm", asking for "WARM" is refused, while "warm" was already settled by the exact match.
      for (std::size_t j = i + 1; j < names.size(); ++j)
        if (EqualIgnoringCase(names[j], nameOrIndex)) {
          *error = "built-in presets '" + names[i] + "' and '" + names[j] + "' differ only in case: name one exactly";
          return false;
        }
      index = static_cast<long>(i);
    }
  if (index < 0) {
    *error = "no built-in preset '" + nameOrIndex + "' (see 'halyard-host presets')";
    return false;
  }
  TComPtr<IStaticFilterPreset> presets = Query<IStaticFilterPreset>(filter, IID_IStaticFilterPreset);
  if (!presets || FAILED(presets->SetPreset(index))) {
    *error = "the plug-in refused preset '" + nameOrIndex + "'";
    return false;
  }
  return true;
}

bool ApplyAutomationFile(IBaseFilter* filter, std::string const& path, std::string* error)
{
  std::vector<CParamRow> rows;
  std::vector<CAutomationTrack> tracks;
  // The parameter table comes first because the automation reader needs its rows to make the
  // tracks.
  if (!ReadParamTable(filter, &rows, error) || !ReadAutomationFile(path, rows, &tracks, error))
    return false;
  TComPtr<IMediaParams> params = Query<IMediaParams>(filter, IID_IMediaParams);
  TComPtr<IDXParamValues> values = Query<IDXParamValues>(filter, IID_IDXParamValues);
  if (!params) {
    *error = "the plug-in has no media parameters";
    return false;
  }
  for (CAutomationTrack& track : tracks) {
    const DWORD index = static_cast<DWORD>(track.index);
    // Envelope ends are turned from plain to normalized values when the plug-in offers
    // IDXParamValues; without it they are handed over as the file gave them.
    if (values)
      for (MP_ENVELOPE_SEGMENT& segment : track.segments) {
        float normalized = 0;
        values->PlainToNormalized(index, segment.valStart, &normalized);
        segment.valStart = normalized;
        values->PlainToNormalized(index, segment.valEnd, &normalized);
        segment.valEnd = normalized;
      }
    // A track without segments is passed over and does not reach the plug-in. Tracks are handed
    // over one by one, so a refusal stops the loop with the earlier envelopes already added.
    if (!track.segments.empty() &&
        FAILED(params->AddEnvelope(index, static_cast<DWORD>(track.segments.size()), track.segments.data()))) {
      *error = path + ": the plug-in refused the envelope of '" + track.name + "'";
      return false;
    }
  }
  return true;
}

bool ReadMIDIFile(std::string const& path, std::vector<CMIDIControllerEvent>* events, std::string* error)
{
  nlohmann::json document;
  if (!ParseJson(path, &document, error))
    return false;
  if (!document.is_array()) {
    *error = path + ": MIDI input is a list of controller events";
    return false;
  }
  events->clear();
  for (nlohmann::json const& item : document) {
    double time = 0, channel = 0, controller = 0, value = 0;
    // Ranges are tested on the doubles, before the casts below drop any fraction: controller 7.9
    // becomes 7, but 127.5 is refused. The time limit of 1e6 seconds gives 1e9 ticks, which still
    // fits a LONG.
    if (!item.is_object() || !Number(item, "time", &time) || !Number(item, "channel", &channel) ||
        !Number(item, "controller", &controller) || !Number(item, "value", &value) || time < 0 || time > 1e6 ||
        channel < 1 || channel > 16 || controller < 0 || controller > 127 || value < 0 || value > 127) {
      *error = path + ": an event wants time >= 0 (seconds), channel 1-16, controller and value 0-127";
      return false;
    }
    events->push_back({time, static_cast<int>(channel), static_cast<int>(controller), static_cast<int>(value)});
  }
  return true;
}

bool WriteMIDIFile(std::string const& path, std::vector<CMIDIControllerEvent> const& events, std::string* error)
{
  // Starting from an explicit array makes an empty event list come out as [], which ReadMIDIFile
  // accepts; a default document would be null and be refused.
  nlohmann::json document = nlohmann::json::array();
  for (CMIDIControllerEvent const& event : events)
    document.push_back(
        {{"time", event.time}, {"channel", event.channel}, {"controller", event.controller}, {"value", event.value}});
  const std::string text = document.dump(2) + "\n";
  return WriteWholeFile(path, text.data(), text.size(), error);
}

// Ends a session the caller did not finish; the collected controllers are dropped.
CMIDISession::~CMIDISession() { Finish(); }

bool CMIDISession::Start(IBaseFilter* filter, int sampleRate, std::vector<CMIDIControllerEvent> const& events,
                         std::string* error)
{
  m_synth = Query<IMfxSoftSynth>(filter, IID_IMfxSoftSynth);
  if (!m_synth) {
    *error = "the plug-in is not registered as a soft synth, so it takes no MIDI; run 'halyard-host register' first";
    return false;
  }
  // The port is kept as a member because Finish reads the plug-in's output from it after the run.
  m_output = TComPtr<CTestOutputPort>::Adopt(new CTestOutputPort());
  auto converter = TComPtr<CTestTimeConverter>::Adopt(new CTestTimeConverter(kTicksPerSecond, sampleRate));
  auto context = TComPtr<CTestHostContext>::Adopt(new CTestHostContext(m_output.Get(), converter.Get(), true, true));
  auto queue = TComPtr<CTestEventQueue>::Adopt(new CTestEventQueue());
  // Files count channels from 1 and the queue from 0. An event at 1.5 seconds on channel 1 is
  // queued at tick 1500 on channel 0.
  for (CMIDIControllerEvent const& event : events)
    queue->AddController(static_cast<LONG>(std::llround(event.time * kTicksPerSecond)),
                         static_cast<BYTE>(event.channel - 1), static_cast<BYTE>(event.controller),
                         static_cast<BYTE>(event.value));
  // The calls stop at the first failure, so input is handed over only to a connected synth that
  // has started playback. After a failure the members stay set, and Finish or the destructor
  // cleans up.
  if (FAILED(m_synth->Connect(context.Get())) || FAILED(m_synth->StartPlayback(0)) ||
      FAILED(m_synth->OnInput(0, 0, 0, queue.Get()))) {
    *error = "the plug-in refused the MIDI connection";
    return false;
  }
  return true;
}

// Both pointers are reset at the end, so a second call, or the destructor after an explicit call,
// finds nothing to do and returns an empty list.
std::vector<CMIDIControllerEvent> CMIDISession::Finish()
{
  std::vector<CMIDIControllerEvent> sent;
  if (m_output) {
    for (ControllerEventRecord const& record : m_output->Events()) {
      const LONG time = record.lTime;
      // The reverse of the mapping in Start: the low four bits hold the channel, so 0 becomes
      // channel 1, and tick 1500 becomes 1.5 seconds.
      sent.push_back({static_cast<double>(time) / kTicksPerSecond, (record.byChannel & 0x0F) + 1, record.byNumber,
                      record.byValue});
    }
  }
  if (m_synth) {
    m_synth->StopPlayback(0);
    m_synth->Disconnect();
    m_synth.Reset();
  }
  m_output.Reset();
  return sent;
}

}  // namespace HalyardHost
