// A plug-in module driven as a host drives it: class factory, filter graph with a source and a
// sink, media-type negotiation, Pause/Run, one Receive per buffer, media-parameter calls, Stop.
#pragma once

#include "WavFile.h"
#include "OrchidExt/DXPlugin/DXParamValues.h"
#include "com/ComPtr.h"
#include "dshow/HostGraph.h"
#include "dshow/Interfaces.h"
#include "dxmedia/MediaParams.h"
#include "win32/Modules.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace HalyardHost {

struct CParamSetting
{
  std::string name;   // a label or an index
  std::string value;  // a number in the parameter's own unit, or a value text of a switch or list
};

struct CParamRow
{
  DWORD index = 0;
  std::string label;
  std::string unit;
  double minValue = 0, maxValue = 0, neutral = 0;  // own units (normalised when the filter has no converter)
  bool whole = false;                              // a switch or a list: whole positions from minValue to maxValue
  std::vector<std::string> valueTexts;             // of a switch or list that names its positions, from minValue
};

class CPluginModule
{
public:
  CPluginModule() = default;
  CPluginModule(CPluginModule const&) = delete;
  CPluginModule& operator=(CPluginModule const&) = delete;
  ~CPluginModule();

  bool Load(std::string const& path, std::string* error);
  // The module's file name up to its first dot: the edition ("HalyardDual").
  std::string Name() const;
  // Calls DllRegisterServer (true) or DllUnregisterServer (false).
  HRESULT Register(bool registering);
  // A new instance of the first filter class the module serves.
  bool CreateFilter(TComPtr<IBaseFilter>* filter, CLSID* classId, std::string* error);
  // A new instance of any class the module serves, through its class factory.
  HRESULT CreateInstance(REFCLSID classId, REFIID iid, void** object);

private:
  HMODULE m_module = nullptr;
  std::string m_path;
};

// Parameter table of a filter, in own units where the filter tells them.
bool ReadParamTable(IBaseFilter* filter, std::vector<CParamRow>* rows, std::string* error);
// Index of a parameter given by label (exact), by number, or by the one label that matches
// without regard to case; -1 when none.
long FindParam(std::vector<CParamRow> const& rows, std::string const& name);
// Whether two texts are equal without regard to (ASCII) case.
bool EqualIgnoringCase(std::string const& a, std::string const& b);
// The value a setting's text gives for the parameter: a number in its own unit, and for a switch
// or list a whole position or one of its value texts (exact, else without regard to case).
// False with a message when the text gives none or the value lies outside the range.
bool ParseSettingValue(CParamRow const& row, std::string const& text, double* value, std::string* error);
// "Off (0), On (1)" for a row with value texts, else empty.
std::string ValueTextsList(CParamRow const& row);
// Whether `value` lies in the parameter's range, and what to say when it does not:
// "value 99 out of range for 'Low (1)' (-40 to 40 dB)".
bool InRange(CParamRow const& row, double value);
std::string RangeMessage(CParamRow const& row, double value);
// A number as "%g" writes it, in the "C" locale's spelling.
std::string NumberText(double value);
std::string FilterName(IBaseFilter* filter);
// Each setting through the filter's own mapping from its unit; false on an unknown name or a
// value that the parameter does not take (ParseSettingValue).
bool ApplySettings(IBaseFilter* filter, std::vector<CParamSetting> const& settings, std::string* error);
// Tells the plug-in, as a host's own controls do, that the settings changed, so that a plug-in
// that is not streaming brings what it shows (its response curves) up to date.
void NotifySettingsChanged(IBaseFilter* filter, std::vector<CParamSetting> const& settings);
// The formats the input pin accepts, as text lines ("PCM 16-bit, 2 channels" ...).
std::vector<std::string> AcceptedFormats(IBaseFilter* filter, int sampleRate);
// The sample rates the input pin accepts, tried from 1 Hz to 768 kHz, as text: "at any sample
// rate (every rate tried, 1 to 768000 Hz)", or the list of the rates taken.
std::string AcceptedRates(IBaseFilter* filter);

// Runs the frames of `input` through the filter connected with `format` and buffers of
// `blockFrames` frames into `output`, block by block: read, deliver, collect, write, with the
// levels of the input (at its own resolution, noting what `format` made silent) and of what the
// plug-in gave measured as the blocks pass (either meter may be null). The output has the
// input's length. False with a message when the plug-in refuses.
bool ProcessAudio(IBaseFilter* filter, IAudioSource& input, ESampleFormat format, int blockFrames,
                  std::vector<CParamSetting> const& settings, IAudioSink& output, CLevelMeter* before,
                  CLevelMeter* after, std::string* error);

// Plays a sound file through the filter over and over, in real time, on a thread of its own, as
// a host does while the plug-in's editor is open; what comes out is dropped.
class CLiveStream
{
public:
  CLiveStream() = default;
  ~CLiveStream();
  CLiveStream(CLiveStream const&) = delete;
  CLiveStream& operator=(CLiveStream const&) = delete;

  // Connects the filter with `format` and buffers of `blockFrames` frames and starts the
  // thread. False with a message when the file cannot be read or the plug-in refuses it.
  bool Start(IBaseFilter* filter, std::string const& path, ESampleFormat format, int blockFrames, std::string* error);
  // Ends the thread and takes the filter out of the stream's graph, so that it can be connected
  // again. False with a message when streaming stopped early on an error. Idempotent.
  bool Stop(std::string* error);
  // Frames handed to the plug-in so far.
  std::int64_t Frames() const { return m_frames.load(std::memory_order_relaxed); }
  // Times the file was played from its start.
  int Rounds() const { return m_rounds.load(std::memory_order_relaxed); }

private:
  void Run();

  std::unique_ptr<CHostGraph> m_graph;
  std::unique_ptr<CWavReader> m_reader;
  std::string m_path;
  ESampleFormat m_format = ESampleFormat::Float;
  int m_blockFrames = 512;
  int m_frameBytes = 0;
  std::thread m_thread;
  std::atomic<bool> m_stop{false};
  std::atomic<std::int64_t> m_frames{0};
  std::atomic<int> m_rounds{0};
  std::string m_error;  // written by the thread, read after it ended
};

// Connects the filter at `rate` (float audio in two channels, or one when it takes no more) and
// starts it without delivering anything, as a host does before it streams, so that the plug-in
// sets itself up at that rate. The graph holds the connection; null with a message when the
// plug-in refuses.
std::unique_ptr<CHostGraph> StartAtRate(IBaseFilter* filter, int rate, std::string* error);

}  // namespace HalyardHost
