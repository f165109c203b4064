/*
 * Drives the core of a plugin instance without a host, using a fake filter that records what it is
 * given. Input values travel from the parameter cells through change collection to the filter, and
 * filter results travel back through publication to the output cells and their listeners. The
 * tests also follow global defaults into an instance and MIDI controllers in both directions.
 * Create builds the instance from the fixture and has to come first; passing false leaves the GUI
 * connection to the test.
 */
#include "InternalsFixture.h"

#include "Orchid/Math/Constant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

using plugin_test::ScopedCounter;

class InternalsTest : public ::testing::Test, public plugin_test::InternalsFixture
{};

TEST_F(InternalsTest, FreshInstance)
{
  Create();
  EXPECT_EQ("Default Settings", ProgramName());
  EXPECT_EQ(-1, internals->GetProgramIndex());
  EXPECT_TRUE(internals->GetMIDIInputDefault().GetValue());
  EXPECT_TRUE(internals->GetMIDIOutputDefault().GetValue());
  EXPECT_EQ(-1, internals->GetLastOutputCC(0));
  // Bypass is placed ahead of the filter's own two parameters, which therefore start at index 1 in
  // this list.
  ASSERT_EQ(3, internals->GetInputParamsInfo().GetCount());
  auto const& bypass = *internals->GetInputParamsInfo().GetAt(0);
  EXPECT_STREQ("Bypass", bypass.GetName());
  EXPECT_EQ(0.0, bypass.GetMinValue());
  EXPECT_EQ(1.0, bypass.GetMaxValue());
  EXPECT_STREQ("Gain", internals->GetInputParamsInfo().GetAt(1)->GetName());
  EXPECT_EQ(3, internals->GetMIDIController().GetInputSettings().GetCount());
  EXPECT_EQ(1, internals->GetMIDIController().GetOutputSettings().GetCount());
  EXPECT_EQ(2, internals->GetConnections().GetInputParams() == inputs.get() ? 2 : 0);
  EXPECT_EQ(0, filter->propertiesCalls) << "no preset is loaded";
}

TEST_F(InternalsTest, BypassThreshold)
{
  // The threshold itself counts as bypassed. A NaN does not, so an invalid value leaves processing
  // switched on.
  EXPECT_TRUE(CAudioPluginInternalsBase::IsBypassValue(0.5));
  EXPECT_TRUE(CAudioPluginInternalsBase::IsBypassValue(1.0));
  EXPECT_FALSE(CAudioPluginInternalsBase::IsBypassValue(0.4999));
  EXPECT_FALSE(CAudioPluginInternalsBase::IsBypassValue(std::numeric_limits<double>::quiet_NaN()));
}

TEST_F(InternalsTest, SetupPushesEveryInputThenOnlyChanges)
{
  Create();
  // Setup hands the filter a complete set of inputs although nothing has been changed yet. The
  // filter's array leaves out Bypass, so input 2 arrives as lastParams[1].
  internals->SetupProcessing(48000.0, {false, -1, 2});
  EXPECT_EQ(1, filter->setupCalls);
  EXPECT_EQ(48000.0, filter->sampleRate);
  EXPECT_EQ(1, filter->propertiesCalls);
  EXPECT_EQ(0.0, filter->lastParams[0]);
  EXPECT_EQ(1000.0, filter->lastParams[1]);
  EXPECT_EQ("none", filter->lastString);
  EXPECT_DOUBLE_EQ(0.25, filter->lastCurveAtHalf);

  // A null result means there is nothing to send. Each collection made directly is closed with
  // EndBlock before the next one begins.
  EXPECT_EQ(nullptr, internals->CollectInputChanges());
  internals->GetVariations().EndBlock();
  (*inputs)[0].SetValue(1.0);
  EXPECT_EQ(nullptr, internals->CollectInputChanges()) << "Bypass is not a DSP parameter";
  internals->GetVariations().EndBlock();

  (*inputs)[2].SetValue(440.0);
  internals->GetInputStrings().GetAt(0)->SetValue("hello");
  // The parameter and the string change together but reach the filter in a single call, taking the
  // count from 1 to 2. The changes are then used up, as the next collection shows.
  internals->ApplyInputChanges();
  EXPECT_EQ(2, filter->propertiesCalls);
  EXPECT_EQ(440.0, filter->lastParams[1]);
  EXPECT_EQ("hello", filter->lastString);
  EXPECT_EQ(nullptr, internals->CollectInputChanges());
}

TEST_F(InternalsTest, FirstApplyOfAFreshInstancePushesEverything)
{
  Create();
  // No setup has run here, so the first application has to deliver the initial values by itself.
  internals->ApplyInputChanges();
  EXPECT_EQ(1, filter->propertiesCalls);
  EXPECT_EQ(1000.0, filter->lastParams[1]);
}

TEST_F(InternalsTest, PublicationNotifiesChangedOutputsOnly)
{
  Create();
  auto& status = *internals->GetOutputStrings().GetAt(0);
  auto& response = *internals->GetOutputCurves().GetAt(0);
  ScopedCounter statusEvents(status.GetValueChangedEvents());
  ScopedCounter responseEvents(response.GetValueChangedEvents());
  // The counters are attached before this first publication, which notifies even without a change.
  // Later publications notify only for outputs the filter has marked dirty, and doing so clears
  // the mark.
  EXPECT_TRUE(internals->PublishOutputObjects(false));
  EXPECT_EQ(1, statusEvents.Count()) << "every cell is new at the first publication";
  EXPECT_EQ(1, responseEvents.Count());
  EXPECT_TRUE(internals->PublishOutputObjects(false));
  EXPECT_EQ(1, statusEvents.Count()) << "nothing dirty, nothing notified";

  filter->ChangeOutputs("busy");
  EXPECT_TRUE(internals->PublishOutputObjects(false));
  EXPECT_EQ(2, statusEvents.Count());
  EXPECT_FALSE(filter->IsStringDirty());
  // CreateValue returns a separate object that the caller owns, so it stays valid whatever is
  // published later.
  std::unique_ptr<char[]> copy(status.CreateValue());
  EXPECT_STREQ("busy", copy.get());
  std::unique_ptr<Math::IFunction> curve(response.CreateValue());
  EXPECT_DOUBLE_EQ(0.5, curve->Evaluate(3.0));
}

TEST_F(InternalsTest, GlobalInputSettingsFlowOnlyIntoInstancesThatUseThem)
{
  Create();
  CAudioPluginDefaultSettings& defaults = config.GetDefaultSettings();
  CInputMIDICCSettings changed(3);
  // The list is filled with the current defaults first, so handing it back alters controller 1 and
  // nothing else.
  defaults.GetInputCCSettings(changed);
  changed.GetAt(1)->SetNumber(90);
  defaults.SetInputCCSettings(changed);
  EXPECT_EQ(90, internals->GetMIDIController().GetInputSettings().GetAt(1)->GetNumber());

  // Once the instance stops following the defaults it keeps the last values it received: 90 stays
  // when the global number becomes 91.
  internals->GetMIDIInputDefault().SetValue(false);
  changed.GetAt(1)->SetNumber(91);
  defaults.SetInputCCSettings(changed);
  EXPECT_EQ(90, internals->GetMIDIController().GetInputSettings().GetAt(1)->GetNumber());
}

TEST_F(InternalsTest, GlobalRefreshRateReachesTheOutputSync)
{
  Create();
  EXPECT_EQ(50.0, internals->GetOwnOutputSync().GetRefreshRate());
  config.GetDefaultSettings().SetOutputRefreshRate(20.0);
  EXPECT_EQ(20.0, internals->GetOwnOutputSync().GetRefreshRate());
}

MIDI::CMIDIEvent ControlChange(unsigned char status, unsigned char number, unsigned char value)
{
  MIDI::CMIDIEvent event;
  event.SetSize(3);
  unsigned char* bytes = static_cast<Core::IBuffer&>(event).GetData();
  bytes[0] = status;
  bytes[1] = number;
  bytes[2] = value;
  return event;
}

TEST_F(InternalsTest, MIDIInputReachesParametersOnlyAfterConnection)
{
  Create(false);
  // MIDI is off in the default assignment, so it is enabled here. The first event is then refused
  // only because no parameters are connected.
  IMIDICCSetting& gain = *internals->GetMIDIController().GetInputSettings().GetAt(1);
  gain.SetMIDIEnabled(true);
  CMIDICCMessage message;
  EXPECT_FALSE(internals->ProcessMIDIInputEvent(message, ControlChange(0xB0, 1, 127)));

  internals->ConnectGUI(inputs.get(), outputView.get(), nullptr);
  EXPECT_TRUE(internals->ProcessMIDIInputEvent(message, ControlChange(0xB0, 1, 127)));
  // The highest controller value, 127, maps to the top of the gain range, 12.0.
  EXPECT_DOUBLE_EQ(12.0, (*inputs)[1].GetValue()) << "default assignment: parameter i on controller i";
  // Message channels count from 1, while the status byte 0xB0 carries channel 0 in its low bits.
  EXPECT_EQ(1, message.GetChannel());
}

TEST_F(InternalsTest, OutputCCIsBuiltOnChangeOnly)
{
  Create();
  internals->GetMIDIController().GetOutputSettings().GetAt(0)->SetMIDIEnabled(true);
  filter->outputLevel = 1.0;
  filter->UpdateOutputParams();
  MIDI::CMIDIEvent event;
  // The event needs room for three bytes beforehand, because the field writers ignore an event
  // that is too short.
  event.SetSize(3);
  EXPECT_TRUE(internals->BuildOutputCCMessage(event, 0));
  EXPECT_EQ(127, MIDI::GetData2(event));
  EXPECT_EQ(1, MIDI::GetData1(event));
  // The level has not moved since the previous message, so nothing is built. This keeps a steady
  // output from repeating the same controller value.
  EXPECT_FALSE(internals->BuildOutputCCMessage(event, 0));
  EXPECT_FALSE(internals->BuildOutputCCMessage(event, 5)) << "no such output";
  // Setting up again forgets the last value sent, so -1 is reported as on a new instance.
  internals->SetupProcessing(44100.0, {false, -1, 2});
  EXPECT_EQ(-1, internals->GetLastOutputCC(0));
}

TEST_F(InternalsTest, RefreshListenerFollowsEveryInputCell)
{
  Create(false);
  plugin_test::CountingCommand refresh;
  internals->ConnectGUI(inputs.get(), outputView.get(), &refresh);
  internals->GetInputStrings().GetAt(0)->SetValue("x");
  Math::CConstantFunction curve(0.75);
  internals->GetInputCurves().GetAt(0)->SetValue(curve);
  // One notification comes from the string and one from the curve.
  EXPECT_EQ(2, refresh.count);
  // The command is local to this test while the internals belong to the fixture and outlive it, so
  // the connection must be dropped before the test returns.
  internals->DisconnectGUI();
  internals->GetInputStrings().GetAt(0)->SetValue("y");
  EXPECT_EQ(2, refresh.count);
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
