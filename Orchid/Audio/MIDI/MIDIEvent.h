// One MIDI channel message (status byte, then its data bytes) with a time stamp, and the helpers
// that read and write its fields.
#pragma once

#include "Orchid/CoreUtilities/Buffer.h"

#include <cstdint>

namespace Orchid {
namespace Audio {
namespace MIDI {

class IConstMIDIEvent : public virtual Core::IConstBuffer
{
public:
  virtual std::int32_t GetTime() const = 0;
};

class IMIDIEvent : public virtual IConstMIDIEvent, public virtual Core::IBuffer
{
public:
  virtual void SetTime(std::int32_t time) = 0;
};

// Empty (no block, size 0, time 0) until its user sizes it.
class CMIDIEvent : public virtual IMIDIEvent, public virtual IConstMIDIEvent, public Core::CBuffer
{
public:
  CMIDIEvent() = default;

  std::int32_t GetTime() const override { return m_time; }
  void SetTime(std::int32_t time) override { m_time = time; }

private:
  std::int32_t m_time = 0;
};

enum EMIDIEventKind
{
  kMIDINoteOff = 0,
  kMIDINoteOn = 1,
  kMIDIControlChange = 2,
  kMIDIProgramChange = 3,
  kMIDIOther = 4
};

// Byte 0 is the status (kind in the high nibble, channel 0..15 in the low one), bytes 1 and 2
// the data bytes. Readers of a field the event is too short for give -1 (kMIDIOther for the
// kind); writers of such a field do nothing.
int GetKind(IConstMIDIEvent const& event);
int GetChannel(IConstMIDIEvent const& event);
void SetChannel(IMIDIEvent& event, int channel);
void SetControlChange(IMIDIEvent& event);
int GetData1(IConstMIDIEvent const& event);
void SetData1(IMIDIEvent& event, int value);
int GetData2(IConstMIDIEvent const& event);
void SetData2(IMIDIEvent& event, int value);

}  // namespace MIDI
}  // namespace Audio
}  // namespace Orchid
