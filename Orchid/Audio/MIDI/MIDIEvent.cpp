/*
 * Reads and writes the fields of a channel message directly in its bytes. Each accessor asks
 * ByteAt for its byte and masks the bits it owns, so the length check sits in one place and a
 * change to one field leaves the others intact. The accessors don't look at the message kind;
 * callers check GetKind first where it matters.
 */
#include "Orchid/Audio/MIDI/MIDIEvent.h"

namespace Orchid {
namespace Audio {
namespace MIDI {

namespace {

// The byte at index, or null when the event is too short for it. An attached block of size 0
// is not read, whatever its pointer.
unsigned char const* ByteAt(IConstMIDIEvent const& event, int index)
{
  unsigned char const* data = event.GetData();
  if (data == nullptr || event.GetSize() <= index)
    return nullptr;
  return data + index;
}

unsigned char* ByteAt(IMIDIEvent& event, int index)
{
  // The cast selects the base class whose GetData gives a writable pointer.
  unsigned char* data = static_cast<Core::IBuffer&>(event).GetData();
  if (data == nullptr || event.GetSize() <= index)
    return nullptr;
  return data + index;
}

}  // namespace

int GetKind(IConstMIDIEvent const& event)
{
  unsigned char const* status = ByteAt(event, 0);
  if (status == nullptr)
    return kMIDIOther;
  // The channel nibble is masked off first, so 0x93 and 0x90 are both note-on; a note-on with
  // velocity 0 is still reported as note-on.
  switch (*status & 0xF0) {
  case 0x80: return kMIDINoteOff;
  case 0x90: return kMIDINoteOn;
  case 0xB0: return kMIDIControlChange;
  case 0xC0: return kMIDIProgramChange;
  default: return kMIDIOther;
  }
}

int GetChannel(IConstMIDIEvent const& event)
{
  unsigned char const* status = ByteAt(event, 0);
  return status != nullptr ? (*status & 0x0F) : -1;
}

void SetChannel(IMIDIEvent& event, int channel)
{
  // Out-of-range channels wrap: 16 becomes 0, and the -1 of a failed GetChannel would become 15.
  if (unsigned char* status = ByteAt(event, 0))
    *status = static_cast<unsigned char>((*status & 0xF0) | (channel & 0x0F));
}

void SetControlChange(IMIDIEvent& event)
{
  if (unsigned char* status = ByteAt(event, 0))
    *status = static_cast<unsigned char>((*status & 0x0F) | 0xB0);
}

int GetData1(IConstMIDIEvent const& event)
{
  unsigned char const* byte = ByteAt(event, 1);
  // With the top bit masked off the result is 0..127, so -1 can only mean a missing byte.
  return byte != nullptr ? (*byte & 0x7F) : -1;
}

void SetData1(IMIDIEvent& event, int value)
{
  if (unsigned char* byte = ByteAt(event, 1))
    *byte = static_cast<unsigned char>(value & 0x7F);
}

int GetData2(IConstMIDIEvent const& event)
{
  unsigned char const* byte = ByteAt(event, 2);
  return byte != nullptr ? (*byte & 0x7F) : -1;
}

void SetData2(IMIDIEvent& event, int value)
{
  // Values wrap instead of being clamped: 200 is stored as 72.
  if (unsigned char* byte = ByteAt(event, 2))
    *byte = static_cast<unsigned char>(value & 0x7F);
}

}  // namespace MIDI
}  // namespace Audio
}  // namespace Orchid
