/*
 * Follows incoming control changes from raw bytes to parameter captures, and parameter values back
 * out to MIDI bytes. The fixture joins a controller with three inputs and two outputs to matching
 * parameter descriptions, captures and a last-message object, and Receive sends one event through
 * all of them. Further tests take the message object alone, then the timer proxy that thins out
 * its notifications, the learner that copies its channel and number into a setting, and the
 * builder that sends an output value only when its MIDI value differs from the last one.
 */
#include "Orchid/Audio/Plugin/MIDIController.h"

#include "PluginTestSupport.h"

#include "Orchid/DataModel/Objects/ParamInfo.h"

#include <gtest/gtest.h>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

using DataModel::Objects::CParamInfo;
using DataModel::Objects::IConstParamInfo;
using plugin_test::ScopedCounter;

// GetAt returns addresses inside the vector, which growth would invalidate, so the list is filled
// once in the constructor. The range 0 to 127 lets a controller value equal the parameter value.
class ParamInfos : public Containers::IConstVector<IConstParamInfo>
{
public:
  explicit ParamInfos(int n)
  {
    for (int i = 0; i < n; ++i)
      infos.emplace_back(DataModel::Objects::Real, "p", "", "", 0.0, 127.0, 0.0);
  }
  std::int32_t GetCount() const override { return static_cast<std::int32_t>(infos.size()); }
  IConstParamInfo const* GetAt(std::int32_t i) const override { return &infos[static_cast<std::size_t>(i)]; }
  std::vector<CParamInfo> infos;
};

// Builds a three-byte message. The high half of the status byte is the kind and the low half the
// channel counted from 0, so 0xB4 is a control change on channel 5.
MIDI::CMIDIEvent Event(unsigned char status, unsigned char number, unsigned char value)
{
  MIDI::CMIDIEvent event;
  // The buffer needs its three bytes before they can be written below.
  event.SetSize(3);
  unsigned char* bytes = static_cast<Core::IBuffer&>(event).GetData();
  bytes[0] = status;
  bytes[1] = number;
  bytes[2] = value;
  return event;
}

class MIDIControllerTest : public ::testing::Test
{
protected:
  MIDIControllerTest() : controller(3, 2), infos(3), captures(infos)
  {
    for (int i = 0; i < 3; ++i) {
      IMIDICCSetting& setting = *controller.GetInputSettings().GetAt(i);
      // A new setting has min and max 0.0, which would map everything to 0. With 0 to 127 and the
      // linear starting curve, controller value 100 arrives as 100.0.
      setting.SetMin(0.0);
      setting.SetMax(127.0);
    }
  }

  bool Receive(unsigned char status, unsigned char number, unsigned char value)
  {
    const MIDI::CMIDIEvent event = Event(status, number, value);
    return ProcessMIDIInputEvent(message, event, controller.GetInputSettings(), infos, &captures);
  }

  IMIDICCSetting& Input(int i) { return *controller.GetInputSettings().GetAt(i); }

  CMIDIController controller;
  // Declared before captures, which is constructed from it.
  ParamInfos infos;
  plugin_test::TestCaptures captures;
  CMIDICCMessage message;
};

TEST_F(MIDIControllerTest, ListsHaveTheirClassesStartingValues)
{
  EXPECT_EQ(3, controller.GetInputSettings().GetCount());
  EXPECT_EQ(2, controller.GetOutputSettings().GetCount());
  EXPECT_TRUE(Input(0).IsAutomationEnabled());
  EXPECT_FALSE(controller.GetOutputSettings().GetAt(0)->IsAutomationEnabled());
  EXPECT_EQ(0, controller.GetLastMessage().GetChannel());
}

// Channel 0 in a setting means any channel, 1 to 16 mean that one, and 17 matches nothing. The
// type must be control change and MIDI must be enabled as well.
TEST_F(MIDIControllerTest, ChannelAndNumberMatching)
{
  struct Case
  {
    const char* name;
    int settingChannel;
    int settingType;
    bool midiEnabled;
    unsigned char status;
    unsigned char number;
    bool expectApplied;
  };
  const Case cases[] = {
      {"any channel, channel 1", 0, 0, true, 0xB0, 7, true},
      {"any channel, channel 16", 0, 0, true, 0xBF, 7, true},
      {"channel 5 on 0xB4", 5, 0, true, 0xB4, 7, true},
      {"channel 5 on 0xB3", 5, 0, true, 0xB3, 7, false},
      {"other number", 0, 0, true, 0xB0, 8, false},
      {"MIDI disabled", 0, 0, false, 0xB0, 7, false},
      {"note type", 0, 1, true, 0xB0, 7, false},
      {"channel out of range", 17, 0, true, 0xB0, 7, false},
  };
  for (const Case& c : cases) {
    // The rows share one fixture, so the value left by an earlier match has to be cleared.
    captures[1].SetValue(0.0);
    Input(1).SetChannel(c.settingChannel);
    Input(1).SetNumber(7);
    Input(1).SetType(c.settingType);
    Input(1).SetMIDIEnabled(c.midiEnabled);
    // True in the rows without a match too: the result says that a control change was handled, not
    // that a parameter took it.
    EXPECT_TRUE(Receive(c.status, c.number, 100)) << c.name;
    EXPECT_EQ(c.expectApplied ? 100.0 : 0.0, captures[1].GetValue()) << c.name;
  }
}

// A matched event opens and closes a gesture of its own around the new value. If the parameter is
// already captured, the value is still set, but the gesture is left open for whoever began it.
TEST_F(MIDIControllerTest, MatchIsOneGestureAndKeepsAGestureInProgress)
{
  Input(2).SetMIDIEnabled(true);
  Input(2).SetNumber(10);
  ScopedCounter begins(captures[2].GetBeginCaptureEvents());
  ScopedCounter ends(captures[2].GetEndCaptureEvents());
  Receive(0xB0, 10, 64);
  EXPECT_EQ(1, begins.Count());
  EXPECT_EQ(1, ends.Count());
  EXPECT_FALSE(captures[2].IsCaptured());

  captures[2].BeginCapture();
  Receive(0xB0, 10, 65);
  EXPECT_TRUE(captures[2].IsCaptured()) << "the user's own gesture goes on";
  EXPECT_EQ(65.0, captures[2].GetValue());
}

TEST_F(MIDIControllerTest, OneControllerDrivesSeveralParameters)
{
  for (int i : {0, 2}) {
    Input(i).SetMIDIEnabled(true);
    Input(i).SetNumber(1);
  }
  // The second parameter runs backwards: 27 leaves the first at 27.0 and gives the second 127 - 27
  // = 100.
  Input(2).SetMin(127.0);
  Input(2).SetMax(0.0);
  Receive(0xB0, 1, 27);
  EXPECT_EQ(27.0, captures[0].GetValue());
  EXPECT_DOUBLE_EQ(100.0, captures[2].GetValue());
}

// No setting has MIDI enabled here, yet the message must record the controller, as learning
// depends on seeing controllers that are not assigned yet. Status 0xB2 becomes channel 3, counted
// from 1.
TEST_F(MIDIControllerTest, UnmatchedControlChangeStillFillsTheMessage)
{
  plugin_test::ScopedCounter changed(message.GetChangedEvents());
  EXPECT_TRUE(Receive(0xB2, 74, 3));
  EXPECT_EQ(3, message.GetChannel());
  EXPECT_EQ(74, message.GetNumber());
  EXPECT_EQ(3, message.GetValue());
  EXPECT_EQ(0, changed.Count()) << "filling notifies nothing";
}

// Both a note-on (0x92) and a null capture list return false before the message is touched, so its
// number stays 0.
TEST_F(MIDIControllerTest, OtherMessagesAndMissingCapturesAreIgnored)
{
  EXPECT_FALSE(Receive(0x92, 74, 3));
  EXPECT_EQ(0, message.GetNumber());
  const MIDI::CMIDIEvent event = Event(0xB0, 1, 1);
  EXPECT_FALSE(ProcessMIDIInputEvent(message, event, controller.GetInputSettings(), infos, nullptr));
  EXPECT_EQ(0, message.GetNumber());
}

// Two events with different rules: updated fires on each set or copy, even of the held value,
// while changed needs a difference or a forced copy.
TEST(MIDICCMessageTest, SettersAndForcedCopies)
{
  CMIDICCMessage message;
  ScopedCounter changed(message.GetChangedEvents());
  ScopedCounter updated(message.GetUpdatedEvents());
  message.SetValue(0);
  EXPECT_EQ(0, changed.Count());
  EXPECT_EQ(1, updated.Count());
  message.SetNumber(10);
  EXPECT_EQ(1, changed.Count());

  // A batch with controllers 7 then 10 leaves controller 10, one forced change.
  CMIDICCMessage batch;
  batch.Fill(1, 7, 0);
  batch.Fill(1, 10, 0);
  message.CopyFrom(batch, true);
  EXPECT_EQ(2, changed.Count()) << "forced even though the values were held already";
  // Without the force flag an identical copy raises updated alone. The total of four updates comes
  // from SetValue, SetNumber and the two copies.
  message.CopyFrom(batch, false);
  EXPECT_EQ(2, changed.Count());
  EXPECT_EQ(4, updated.Count());
  EXPECT_EQ(10, message.GetNumber());
  EXPECT_EQ(1, message.GetChannel());
}

// The proxy registers one timer entry and holds notifications back until it fires, so ten source
// changes become one changed and one updated. A tick with nothing new is silent.
TEST(MIDICCMessageTimerProxyTest, MergesNotificationsUntilTheTick)
{
  CMIDICCMessage source;
  plugin_test::ManualTimerProvider timers;
  {
    CConstMIDICCMessageTimerProxy proxy(source, timers);
    ASSERT_EQ(1u, timers.entries.size());
    EXPECT_EQ(50, timers.entries[0].period);
    ScopedCounter changed(proxy.GetChangedEvents());
    ScopedCounter updated(proxy.GetUpdatedEvents());
    for (int i = 1; i <= 10; ++i)
      source.SetValue(i);
    EXPECT_EQ(0, changed.Count());
    EXPECT_EQ(10, proxy.GetValue()) << "reads go to the source";
    timers.Tick();
    EXPECT_EQ(1, changed.Count());
    EXPECT_EQ(1, updated.Count());
    timers.Tick();
    EXPECT_EQ(1, changed.Count());

    // A new period must replace the timer entry rather than add a second one, or each change could
    // be published on two schedules.
    proxy.SetRefreshTime(100);
    ASSERT_EQ(1u, timers.entries.size());
    EXPECT_EQ(100, timers.entries[0].period);
    EXPECT_EQ(100, proxy.GetRefreshTime());
    source.SetValue(3);
    timers.Tick();
    EXPECT_EQ(2, updated.Count());
  }
  // The proxy takes its timer entry with it; a leftover entry would call into a destroyed object.
  EXPECT_TRUE(timers.entries.empty());
  source.SetValue(4);  // the proxy's listeners are gone
}

// The learner stays enabled after a message, so a later controller overwrites the earlier one: 74
// on channel 3, then 20 on channel 1.
TEST(MIDILearnerTest, LearnsEveryMessageWhileEnabled)
{
  CMIDICCMessage source;
  CInputMIDICCSetting target;
  CMIDILearner learner(source, target);
  source.SetNumber(5);
  EXPECT_EQ(0, target.GetNumber()) << "starts disabled";

  ScopedCounter enabled(learner.GetEnableChangedEvents());
  learner.SetEnabled(true);
  learner.SetEnabled(true);
  EXPECT_EQ(1, enabled.Count());

  CMIDICCMessage received;
  // Fill is silent, so the learner hears of the controller through the CopyFrom that follows.
  received.Fill(3, 74, 0);
  source.CopyFrom(received, true);
  EXPECT_EQ(74, target.GetNumber());
  EXPECT_EQ(3, target.GetChannel());
  received.Fill(1, 20, 0);
  source.CopyFrom(received, true);
  EXPECT_EQ(20, target.GetNumber());
  EXPECT_EQ(1, target.GetChannel());
}

TEST(OutputCCMessageTest, SentOnlyOnChange)
{
  const CParamInfo info(DataModel::Objects::Real, "out", "", "", 0.0, 1.0, 0.0);
  CMIDICCSetting setting;
  setting.SetMax(1.0);
  setting.SetChannel(16);
  setting.SetNumber(130);
  // -1 is no MIDI value, so the first message cannot be mistaken for a repeat.
  std::atomic<std::int32_t> last{-1};
  MIDI::CMIDIEvent event;
  event.SetSize(3);
  EXPECT_FALSE(BuildOutputCCMessage(event, setting, info, 0.5, last)) << "MIDI disabled";

  setting.SetMIDIEnabled(true);
  // This also shows that the disabled call left last alone: had it stored 64, this one would count
  // as a repeat.
  ASSERT_TRUE(BuildOutputCCMessage(event, setting, info, 0.5, last));
  EXPECT_EQ(0xBF, event.GetData()[0]);
  // The controller number is cut to seven bits: 130 - 128 = 2.
  EXPECT_EQ(2, MIDI::GetData1(event));
  EXPECT_EQ(64, MIDI::GetData2(event));
  EXPECT_EQ(64, last.load());
  // 0.501 * 127 + 0.5 is about 64.1, which truncates to the 64 already sent.
  EXPECT_FALSE(BuildOutputCCMessage(event, setting, info, 0.501, last)) << "same MIDI value";

  setting.SetChannel(1);
  MIDI::CMIDIEvent second;
  second.SetSize(3);
  ASSERT_TRUE(BuildOutputCCMessage(second, setting, info, 1.0, last));
  EXPECT_EQ(0xB0, second.GetData()[0]);
  EXPECT_EQ(127, MIDI::GetData2(second));
  EXPECT_EQ(0, second.GetTime());
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
