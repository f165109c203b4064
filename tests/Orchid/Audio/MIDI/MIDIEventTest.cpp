/*
 * Checks the free functions that read and write the fields of a raw MIDI event, together with the
 * event's own buffer handling. Fill writes three raw bytes, the readers decode them, and the
 * writers change single fields in place. Missing bytes are covered too: readers answer -1 and
 * writers do nothing when the event is too short for the field.
 */
#include "Orchid/Audio/MIDI/MIDIEvent.h"

#include <gtest/gtest.h>

namespace Orchid {
namespace Audio {
namespace MIDI {
namespace {

void Fill(CMIDIEvent& event, unsigned char status, unsigned char data1, unsigned char data2)
{
  event.SetSize(3);
  // The size has to be set first, because an empty event has a null data pointer. The cast selects
  // the buffer interface, through which the bytes are writable.
  unsigned char* bytes = static_cast<Core::IBuffer&>(event).GetData();
  bytes[0] = status;
  bytes[1] = data1;
  bytes[2] = data2;
}

TEST(MIDIEventTest, EmptyEventReadsAsNothingAndIgnoresWrites)
{
  CMIDIEvent event;
  EXPECT_EQ(kMIDIOther, GetKind(event));
  EXPECT_EQ(-1, GetChannel(event));
  EXPECT_EQ(-1, GetData1(event));
  EXPECT_EQ(-1, GetData2(event));
  SetChannel(event, 3);
  SetControlChange(event);
  SetData1(event, 7);
  SetData2(event, 9);
  EXPECT_EQ(nullptr, event.GetData());
  EXPECT_EQ(0, event.GetSize());
  EXPECT_EQ(0, event.GetTime());
}

TEST(MIDIEventTest, ControlChangeFields)
{
  CMIDIEvent event;
  Fill(event, 0xB3, 0x07, 0x64);
  EXPECT_EQ(kMIDIControlChange, GetKind(event));
  EXPECT_EQ(3, GetChannel(event));
  EXPECT_EQ(7, GetData1(event));
  EXPECT_EQ(100, GetData2(event));
}

TEST(MIDIEventTest, KindOfEveryStatus)
{
  struct Case
  {
    unsigned char status;
    int kind;
  };
  // The upper four bits of the status select the kind, so 0xBF is a control change on the last
  // channel. A first byte below 0x80, such as 0x45, is no status at all and reads as other.
  const Case cases[] = {{0x93, kMIDINoteOn},        {0x83, kMIDINoteOff}, {0xC0, kMIDIProgramChange},
                        {0xBF, kMIDIControlChange}, {0xA0, kMIDIOther},   {0xD0, kMIDIOther},
                        {0xE0, kMIDIOther},         {0xF8, kMIDIOther},   {0x45, kMIDIOther}};
  for (const Case& c : cases) {
    CMIDIEvent event;
    Fill(event, c.status, 0x3C, 0x7F);
    EXPECT_EQ(c.kind, GetKind(event)) << std::hex << int(c.status);
  }
}

TEST(MIDIEventTest, WritersMaskTheirFields)
{
  CMIDIEvent event;
  Fill(event, 0x90, 0, 0);
  // Values are masked, not clamped: 17 keeps its low four bits and gives channel 1, 200 keeps
  // seven bits and gives 72, and 0x85 gives 5.
  SetChannel(event, 17);
  SetData2(event, 200);
  SetData1(event, 0x85);
  EXPECT_EQ(0x91, event.GetData()[0]);
  EXPECT_EQ(72, GetData2(event));
  EXPECT_EQ(5, GetData1(event));
  // Only the upper half of the status byte is replaced, so channel 1 survives and 0x91 becomes
  // 0xB1.
  SetControlChange(event);
  EXPECT_EQ(0xB1, event.GetData()[0]);
}

TEST(MIDIEventTest, ShortEventsReportMissingDataBytes)
{
  CMIDIEvent event;
  Fill(event, 0xB2, 10, 20);
  event.SetSize(2);
  EXPECT_EQ(0xB2, event.GetData()[0]);
  EXPECT_EQ(10, GetData1(event));
  EXPECT_EQ(-1, GetData2(event));
  SetData2(event, 5);
  EXPECT_EQ(-1, GetData2(event));
  // Growing again keeps the first two bytes. The third is not checked, since nothing here fixes
  // its value.
  event.SetSize(3);
  EXPECT_EQ(0xB2, event.GetData()[0]);
  EXPECT_EQ(10, GetData1(event));
}

TEST(MIDIEventTest, AssignWithoutSourceGivesZeroedBlock)
{
  CMIDIEvent event;
  event.Assign(nullptr, 3);
  ASSERT_EQ(3, event.GetSize());
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(0, event.GetData()[i]);
}

TEST(MIDIEventTest, BorrowedBlockIsNotFreed)
{
  unsigned char bytes[3] = {0xB0, 1, 2};
  {
    CMIDIEvent event;
    // Passing false leaves ownership with the caller, which a stack array requires. The event
    // works directly on the block, so the write of 99 is still visible after the event is gone.
    EXPECT_EQ(3, event.Attach(bytes, 3, false));
    event.SetTime(42);
    EXPECT_EQ(42, event.GetTime());
    SetData2(event, 99);
  }
  EXPECT_EQ(99, bytes[2]);
}

}  // namespace
}  // namespace MIDI
}  // namespace Audio
}  // namespace Orchid
