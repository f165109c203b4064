#include "OrchidExt/DXPlugin/DXMIDIPort.h"

#include "dxmedia/TestHost.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace OrchidExt::DXPlugin;
namespace MIDI = Orchid::Audio::MIDI;

// Records every event it is given; a control change "changes a parameter".
class CRecordingCore : public IDXMIDICore
{
public:
  struct Applied
  {
    int status;
    int data1;
    int data2;
  };

  bool ProcessMIDIInputEvent(Orchid::Audio::Plugin::IMIDICCMessage& message,
                             MIDI::IConstMIDIEvent const& event) override
  {
    applied.push_back({event.GetData()[0], MIDI::GetData1(event), MIDI::GetData2(event)});
    message.SetChannel(MIDI::GetChannel(event) + 1);
    message.SetNumber(MIDI::GetData1(event));
    message.SetValue(MIDI::GetData2(event));
    return MIDI::GetKind(event) == MIDI::kMIDIControlChange;
  }
  void SetLastMIDIMessage(Orchid::Audio::Plugin::IConstMIDICCMessage const& message) override
  {
    lastNumbers.push_back(message.GetNumber());
  }
  bool BuildOutputCCMessage(MIDI::IMIDIEvent& event, std::int32_t index) override
  {
    if (index != sendIndex)
      return false;
    event.GetData()[0] = static_cast<unsigned char>(outStatus);
    event.GetData()[1] = 20;
    event.GetData()[2] = 99;
    return true;
  }

  std::vector<Applied> applied;
  std::vector<int> lastNumbers;
  int sendIndex = 1;
  int outStatus = 0xB3;
};

// A host at 1000 ticks per second (a tick is a millisecond) and 44100 Hz.
class DXMIDIPortTest : public ::testing::Test
{
protected:
  void SetUp() override
  {
    port.SetSampleRate(44100);
    converter = new CTestTimeConverter(1000, 44100);
    output = new CTestOutputPort();
  }
  void TearDown() override
  {
    port.Disconnect();
    converter->Release();
    output->Release();
  }
  void Connect(bool offerOld, bool offerNew)
  {
    CTestHostContext* context = new CTestHostContext(output, converter, offerOld, offerNew);
    ASSERT_EQ(port.Connect(context), S_OK);
    context->Release();
  }
  void Queue(std::vector<std::pair<LONG, BYTE>> const& timesAndControllers, BYTE channel = 0)
  {
    CTestEventQueue* queue = new CTestEventQueue();
    for (auto const& event : timesAndControllers)
      queue->AddController(event.first, channel, event.second, 64);
    ASSERT_EQ(port.OnInput(queue), S_OK);
    queue->Release();
  }
  std::vector<int> AppliedControllers() const
  {
    std::vector<int> numbers;
    for (auto const& a : core.applied)
      numbers.push_back(a.data1);
    return numbers;
  }
  // One block of `frames`: events first, then the block counts.
  void Block(std::int32_t frames)
  {
    port.ProcessPendingCCEvents(frames, core);
    port.AdvanceBlock(frames);
  }

  CDXMIDIPort port;
  CRecordingCore core;
  CTestTimeConverter* converter = nullptr;
  CTestOutputPort* output = nullptr;
};

TEST_F(DXMIDIPortTest, EventsAreAppliedAtTheStartOfTheBlockThatHoldsThem)
{
  Connect(false, true);
  // 5 ms is sample 220, inside the first block of 512; 20 ms is sample 882, in the second.
  Queue({{5, 7}, {20, 10}}, 3);
  Block(512);
  ASSERT_EQ(AppliedControllers(), std::vector<int>({7}));
  EXPECT_EQ(core.applied[0].status, 0xB3);
  EXPECT_EQ(core.lastNumbers, std::vector<int>({7}));
  EXPECT_EQ(port.GetPendingCount(), 1u);
  Block(512);
  EXPECT_EQ(AppliedControllers(), std::vector<int>({7, 10}));
  EXPECT_EQ(port.GetPendingCount(), 0u);
}

TEST_F(DXMIDIPortTest, LateEventsAreDroppedAndAFarEventHoldsBackLaterOnes)
{
  Connect(false, true);
  Block(1024);
  Queue({{1, 1}, {10000, 2}, {30, 3}});
  // Event 1 lies before the window and is dropped; event 2 is far ahead and keeps event 3
  // (sample 1323, due now) waiting behind it.
  Block(512);
  EXPECT_TRUE(core.applied.empty());
  EXPECT_EQ(port.GetPendingCount(), 2u);
}

TEST_F(DXMIDIPortTest, StartAndLoopMoveTheTimeline)
{
  Connect(true, false);  // the older converter, through milliseconds
  ASSERT_EQ(port.StartPlayback(1000), S_OK);
  EXPECT_EQ(port.GetStartOffset(), 44100);
  EXPECT_EQ(port.GetBlockCounter(), 0);
  ASSERT_EQ(port.LoopPlayback(1000, 3000), S_OK);
  EXPECT_EQ(port.GetLoopOffset(), 88200);
  // After the loop, host time 1000 is sample 88200 of the run.
  Queue({{1000, 4}});
  Block(88200);
  EXPECT_TRUE(core.applied.empty());
  Block(512);
  EXPECT_EQ(AppliedControllers(), std::vector<int>({4}));
  ASSERT_EQ(port.StartPlayback(0), S_OK);
  EXPECT_EQ(port.GetLoopOffset(), 0);
  EXPECT_EQ(port.GetBlockCounter(), 0);
}

TEST_F(DXMIDIPortTest, WithoutAConverterEveryEventIsDueInTheNextBlock)
{
  Block(512);
  Block(512);
  Queue({{5000, 1}, {1, 2}});
  Block(256);
  EXPECT_EQ(AppliedControllers(), std::vector<int>({1, 2}));
  EXPECT_EQ(port.GetPendingCount(), 0u);
  EXPECT_EQ(port.HostTimeToSamples(5000), 0);
}

TEST_F(DXMIDIPortTest, OnlyControllerRecordsAreQueued)
{
  CTestEventQueue* queue = new CTestEventQueue();
  queue->AddController(0, 0x1F, 7, 1);  // channel keeps its low four bits
  ControllerEventRecord note{};
  note.eType = MFX_EVENT_NOTE;
  note.byNumber = 60;
  queue->Add(note);
  ASSERT_EQ(port.OnInput(queue), S_OK);
  queue->Release();
  EXPECT_EQ(port.OnInput(nullptr), E_POINTER);
  Block(16);
  ASSERT_EQ(core.applied.size(), 1u);
  EXPECT_EQ(core.applied[0].status, 0xBF);
}

TEST_F(DXMIDIPortTest, DataQueuesApplyAtOnceAndReportChangesOnce)
{
  CTestDataQueue* data = new CTestDataQueue();
  data->Add({0, 0xB0, 1, 2, 0});
  data->Add({0, 0x90, 60, 100, 0});
  data->Add({0, 0xB1, 11, 5, 0});
  ASSERT_EQ(port.OnEvents(data, core), S_OK);
  data->Release();
  EXPECT_EQ(AppliedControllers(), std::vector<int>({1, 60, 11}));
  // The message holds the last controller of the queue.
  EXPECT_EQ(core.lastNumbers, std::vector<int>({11}));
  EXPECT_EQ(port.OnEvents(nullptr, core), E_POINTER);
}

TEST_F(DXMIDIPortTest, OutputParametersGoToTheTargetAsControlChanges)
{
  port.SendOutputParamAsMIDI(1, nullptr, core);  // no target: nothing
  Connect(false, true);
  ASSERT_EQ(port.StartPlayback(500), S_OK);
  Block(441);
  IMfxInputPort* sender = reinterpret_cast<IMfxInputPort*>(this);
  port.SendOutputParamAsMIDI(0, sender, core);  // nothing to send for output 0
  port.SendOutputParamAsMIDI(1, sender, core);
  core.outStatus = 0x93;  // a note is not sent
  port.SendOutputParamAsMIDI(1, sender, core);
  auto events = output->Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].lTime, 510);  // 441 samples after a start at 500 ms
  EXPECT_EQ(events[0].byChannel, 3);
  const DWORD type = events[0].eType;  // unaligned in the packed record
  EXPECT_EQ(type, MFX_EVENT_CONTROLLER);
  EXPECT_EQ(events[0].byNumber, 20);
  EXPECT_EQ(events[0].byValue, 99);
  EXPECT_EQ(output->LastSender(), sender);
}

TEST_F(DXMIDIPortTest, OutputTargetIsCountedAndDisconnectReleasesIt)
{
  IMfxOutputPort* answer = reinterpret_cast<IMfxOutputPort*>(this);
  EXPECT_EQ(port.GetOutputTarget(nullptr), E_POINTER);
  EXPECT_EQ(port.GetOutputTarget(&answer), S_FALSE);
  EXPECT_EQ(answer, nullptr);
  ASSERT_EQ(port.SetOutputTarget(output), S_OK);
  ASSERT_EQ(port.GetOutputTarget(&answer), S_OK);
  EXPECT_EQ(answer, output);
  answer->Release();
  // The port holds one reference of its own besides the test's.
  EXPECT_EQ(output->AddRef(), 3u);
  output->Release();
  port.Disconnect();
  EXPECT_EQ(output->AddRef(), 2u);
  output->Release();
}

}  // namespace
