// The soft-synth side of the filter: the host's services (MIDI output target, time converters),
// the conversion between host time and sample positions across starts and loops, controller
// events waiting for their block, their dispatch at block starts, and MIDI output of the
// plug-in's output parameters. Every operation runs under the filter lock.
#pragma once

#include "Orchid/Audio/MIDI/MIDIEvent.h"
#include "Orchid/Audio/Plugin/MIDIController.h"
#include "dxmedia/Mfx.h"

#include <cstdint>
#include <vector>

namespace OrchidExt {
namespace DXPlugin {

// What the MIDI road uses of the plug-in core.
class IDXMIDICore
{
public:
  // Applies one event through the MIDI mapping; true when a parameter changed.
  virtual bool ProcessMIDIInputEvent(Orchid::Audio::Plugin::IMIDICCMessage& message,
                                     Orchid::Audio::MIDI::IConstMIDIEvent const& event) = 0;
  // Makes the message the core's last received one (MIDI learn listens there).
  virtual void SetLastMIDIMessage(Orchid::Audio::Plugin::IConstMIDICCMessage const& message) = 0;
  // Fills a control change for output `index` when it is to be sent.
  virtual bool BuildOutputCCMessage(Orchid::Audio::MIDI::IMIDIEvent& event, std::int32_t index) = 0;
  virtual ~IDXMIDICore() = default;
};

// A controller event waiting for its block.
struct PendingControllerEvent
{
  LONG hostTime;
  BYTE status;  // 0xB0 | channel
  BYTE controller;
  BYTE value;
  BYTE reserved;
};
static_assert(sizeof(PendingControllerEvent) == 8, "a pending event is 8 bytes");

// The records of one dispatch; not reference counted.
class CMfxDataQueue : public IMfxDataQueue
{
public:
  STDMETHOD(QueryInterface)(REFIID, void** ppv) override;
  STDMETHOD_(ULONG, AddRef)() override { return 0; }
  STDMETHOD_(ULONG, Release)() override { return 0; }
  STDMETHOD(Add)(const MIDIDataRecord& record) override;
  STDMETHOD(GetCount)(int* pnCount) override;
  STDMETHOD(GetAt)(int nIndex, MIDIDataRecord* pRecord) override;

  void Clear() { m_records.clear(); }
  void Reserve(std::size_t n) { m_records.reserve(n); }

private:
  std::vector<MIDIDataRecord> m_records;
};

class CDXMIDIPort
{
public:
  CDXMIDIPort();
  ~CDXMIDIPort();
  CDXMIDIPort(CDXMIDIPort const&) = delete;
  CDXMIDIPort& operator=(CDXMIDIPort const&) = delete;

  // The input sample rate the conversions use (frames per second).
  void SetSampleRate(std::uint32_t rate) { m_rate = rate; }

  // IMfxSoftSynth's host connection.
  HRESULT Connect(IUnknown* context);
  HRESULT Disconnect();
  HRESULT StartPlayback(LONG hostTime);
  HRESULT LoopPlayback(LONG restart, LONG stop);
  // Queues the controller events of the host's queue.
  HRESULT OnInput(IMfxEventQueue* queue);
  // Applies MIDI data at once.
  HRESULT OnEvents(IMfxDataQueue* queue, IDXMIDICore& core);

  // IMfxInputPort.
  HRESULT SetOutputTarget(IMfxOutputPort* target);
  HRESULT GetOutputTarget(IMfxOutputPort** target);

  // Before a block of `frames`: applies the pending events that fall in the block's window.
  void ProcessPendingCCEvents(std::int32_t frames, IDXMIDICore& core);
  // After a block of `frames`.
  void AdvanceBlock(std::int32_t frames) { m_blockCounter += frames; }
  // Sends output `index` as a control change to the output target, from `sender`.
  void SendOutputParamAsMIDI(std::int32_t index, IMfxInputPort* sender, IDXMIDICore& core);

  std::int64_t HostTimeToSamples(LONG hostTime) const;
  LONG SamplesToHostTime(std::int64_t samples) const;
  bool HasTimeConverter() const { return m_converter || m_oldConverter; }

  std::int64_t GetStartOffset() const { return m_startOffset; }
  std::int64_t GetLoopOffset() const { return m_loopOffset; }
  std::int64_t GetBlockCounter() const { return m_blockCounter; }
  std::size_t GetPendingCount() const { return m_pending.size(); }

private:
  void ReleaseServices();

  IMfxOutputPort* m_target = nullptr;
  IMfxTimeConverter* m_oldConverter = nullptr;
  IMfxTimeConverter2* m_converter = nullptr;
  std::uint32_t m_rate = 0;
  std::int64_t m_startOffset = 0;
  std::int64_t m_loopOffset = 0;
  std::int64_t m_blockCounter = 0;
  std::vector<PendingControllerEvent> m_pending;
  // Sized on the host's thread so that a dispatch on the streaming thread allocates nothing.
  CMfxDataQueue m_due;
  Orchid::Audio::MIDI::CMIDIEvent m_event;
  Orchid::Audio::MIDI::CMIDIEvent m_outEvent;
  Orchid::Audio::Plugin::CMIDICCMessage m_message;
};

}  // namespace DXPlugin
}  // namespace OrchidExt
