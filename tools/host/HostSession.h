// What a host does around the audio run: restores and saves the plug-in's state, picks a
// built-in preset, records automation envelopes, and plays MIDI controllers into the plug-in
// through the soft-synth interfaces while collecting the controllers it sends back. CHostSession
// holds all of it for one command: the module, its filter, the setup and the run.
#pragma once

#include "PluginHost.h"
#include "WavFile.h"

#include "com/ComPtr.h"
#include "dshow/Interfaces.h"
#include "dxmedia/TestHost.h"
#include "dxmedia/Mfx.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace HalyardHost {

bool LoadStateFile(IBaseFilter* filter, std::string const& path, std::string* error);
bool SaveStateFile(IBaseFilter* filter, std::string const& path, std::string* error);

// The built-in presets' names, in order; false when the plug-in offers none.
bool ListPresets(IBaseFilter* filter, std::vector<std::string>* names, std::string* error);
// By exact name, by index, or by the one name that matches without regard to case.
bool ApplyPreset(IBaseFilter* filter, std::string const& nameOrIndex, std::string* error);

// Hands the envelopes of an automation file (AutomationFile.h) to the plug-in; values must lie
// within their parameters' ranges, as --set wants them.
bool ApplyAutomationFile(IBaseFilter* filter, std::string const& path, std::string* error);

struct CMIDIControllerEvent
{
  double time;  // seconds
  int channel;  // 1..16
  int controller;
  int value;
};

// A JSON list of {"time": seconds, "channel": 1..16, "controller": n, "value": v}.
bool ReadMIDIFile(std::string const& path, std::vector<CMIDIControllerEvent>* events, std::string* error);
bool WriteMIDIFile(std::string const& path, std::vector<CMIDIControllerEvent> const& events, std::string* error);

// The host side of a soft-synth connection, with host ticks of one millisecond.
class CMIDISession
{
public:
  CMIDISession() = default;
  CMIDISession(CMIDISession const&) = delete;
  CMIDISession& operator=(CMIDISession const&) = delete;
  ~CMIDISession();

  // Connects the host's services and queues the events; says so when the plug-in is not
  // registered as a soft synth.
  bool Start(IBaseFilter* filter, int sampleRate, std::vector<CMIDIControllerEvent> const& events, std::string* error);
  // The controller messages the plug-in sent, after the run.
  std::vector<CMIDIControllerEvent> Finish();

private:
  TComPtr<IMfxSoftSynth> m_synth;
  TComPtr<CTestOutputPort> m_output;
};

// What is given to a new filter before a command uses it, in this order; an empty part is
// skipped, and the first part that fails ends the setup with its message.
struct CSessionSetup
{
  std::string stateIn;     // a state file (LoadStateFile)
  std::string preset;      // a built-in preset (ApplyPreset)
  std::string midi;        // controllers played into the run (ReadMIDIFile, CMIDISession)
  int sampleRate = 44100;  // of that run
  std::string automation;  // envelopes (ApplyAutomationFile)
  // ApplySettings, when given; even an empty list needs a filter with media parameters.
  std::optional<std::vector<CParamSetting>> settings;
};

// One command's plug-in: the module, a filter of it, the setup given to the filter, its MIDI
// connection and the output of its audio run; let go in the reverse order, the module last.
class CHostSession
{
public:
  CHostSession() = default;
  CHostSession(CHostSession const&) = delete;
  CHostSession& operator=(CHostSession const&) = delete;

  // Loads the module and makes a filter of the first class it serves (CPluginModule::CreateFilter).
  bool Open(std::string const& plugin, std::string* error);
  CPluginModule& Module() { return m_module; }
  IBaseFilter* Filter() const { return m_filter.Get(); }
  CLSID const& ClassId() const { return m_classId; }
  // Lets the filter go; the module stays loaded.
  void ReleaseFilter() { m_filter.Reset(); }

  // Gives the filter the parts of `setup`, in their order.
  bool Prepare(CSessionSetup const& setup, std::string* error);
  bool SaveState(std::string const& path, std::string* error) const;

  // Runs `input` through the filter (ProcessAudio, `settings` applied as it starts) into the WAV
  // file `outPath`, measuring the levels before and after. The file is kept only by Commit.
  bool Run(IAudioSource& input, std::string const& outPath, ESampleFormat format, int blockFrames,
           std::vector<CParamSetting> const& settings, std::string* error);
  // Ends the MIDI connection of the setup and gives the controllers the plug-in sent (none
  // without one).
  std::vector<CMIDIControllerEvent> FinishMIDI() { return m_midi.Finish(); }
  // Keeps the output of the run and prints what was written and the levels before and after.
  bool Commit(std::string* error);

private:
  CPluginModule m_module;
  TComPtr<IBaseFilter> m_filter;
  CLSID m_classId{};
  CMIDISession m_midi;
  CWavWriter m_output;
  std::string m_outPath;
  ESampleFormat m_format = ESampleFormat::Float;
  int m_channels = 0;
  int m_sampleRate = 0;
  std::int64_t m_frames = 0;
  CLevelMeter m_before{0};
  CLevelMeter m_after{0};
};

// "1 channel", "2 channels".
std::string CountText(long long n, char const* noun);

}  // namespace HalyardHost
