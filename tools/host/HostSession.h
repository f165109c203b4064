// What a host does around the audio run: restores and saves the plug-in's state, picks a
// built-in preset, records automation envelopes, and plays MIDI controllers into the plug-in
// through the soft-synth interfaces while collecting the controllers it sends back.
#pragma once

#include "com/ComPtr.h"
#include "dshow/Interfaces.h"
#include "dxmedia/TestHost.h"
#include "dxmedia/Mfx.h"

#include <cstddef>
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

}  // namespace HalyardHost
