// The plug-in's objects in a skin model: the names, what an exposure list selects, the paused
// parameters, the listeners and the MIDI fields; and the plug-in's preprocessor variables.
#include "Orchid/Audio/Plugin/GUI/PluginObjectsExposure.h"
#include "Orchid/Audio/Plugin/GUI/PluginSkinVariables.h"

#include "Orchid/SkinEngine/Model/SkinModel.h"
#include "Orchid/SkinEngine/Model/SkinModelExposure.h"
#include "Orchid/SkinEngine/Model/SkinModelLookups.h"
#include "tests/Orchid/Audio/Plugin/InternalsFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace Orchid::SkinEngine;
using Orchid::Audio::Plugin::CGUIConnections;
using Orchid::Audio::Plugin::ExposePluginObjectsToSkin;
using Orchid::Audio::Plugin::PublishPluginSkinVariables;
using Orchid::DataModel::Objects::CParamInfo;
using plugin_test::CountingCommand;

// A plug-in core over the test DSP (inputs "Bypass", "Gain", "Freq"; an input string and curve;
// output "Level", an output string and curve) and a skin model ticked by hand.
class PluginObjectsExposureTest : public ::testing::Test, public plugin_test::InternalsFixture
{
protected:
  PluginObjectsExposureTest()
  {
    // The instance must exist first, because Connections() reads from it.
    Create();
    model = std::make_unique<CSkinModel>(&timers, nullptr, nullptr);
  }
  // The listeners a to d are declared after the model and would be destroyed before it; the
  // explicit reset ends the model while they still exist.
  ~PluginObjectsExposureTest() override { model.reset(); }

  CGUIConnections Connections()
  {
    // A copy, so a test can clear single connections without touching those of the instance.
    CGUIConnections copy;
    copy.CopyFrom(&internals->GetConnections());
    return copy;
  }
  // Publishes with an exposure list of these names (none: no list).
  void Expose(std::vector<char const*> const& names, bool useList = true)
  {
    CSkinModelExposure exposure;
    for (char const* name : names)
      exposure.AddExposedName(name);
    const CGUIConnections connections = Connections();
    // An empty list is not the same as none: with useList false a null pointer is passed and
    // everything is published. The list and the connections end with this call, while the model is
    // used afterwards.
    ExposePluginObjectsToSkin(connections, *model, useList ? &exposure : nullptr, &a, &b, &c, &d);
  }
  bool Has(char const* id) { return model->GetObjects()->FindObject(id) != nullptr; }
  // Null for an unknown id and also for an object that cannot be written, such as the sample rate,
  // so it doubles as a test for read only.
  ParamObject* Param(char const* id) { return GetSkinInterface<ParamObject>(model->GetObjects()->FindObject(id)); }
  ConstParamObject* ConstParam(char const* id)
  {
    // Finds writable parameters as well as read-only ones; the MIDI range test reads both kinds
    // through it.
    return GetSkinInterface<ConstParamObject>(model->GetObjects()->FindObject(id));
  }

  plugin_test::ManualTimerProvider timers;
  std::unique_ptr<CSkinModel> model;
  CountingCommand a, b, c, d;
};

TEST_F(PluginObjectsExposureTest, WithoutAListEveryObjectIsPublishedWithRegisterInfoAndDefault)
{
  Expose({}, false);
  // Indices count from 0. Three inputs make dsp.input2 the last one, and the single output leaves
  // midi.output1 without fields. The min and max fields belong to the MIDI settings, not to the
  // DSP inputs.
  struct Row
  {
    char const* id;
    bool present;
  } const rows[] = {
      {"dsp.input0", true},
      {"dsp.input2", true},
      {"dsp.input2.info", true},
      {"dsp.input2.default", true},
      {"dsp.input2.min", false},
      {"dsp.input2.max", false},
      {"dsp.input2.paused", true},
      {"dsp.input3", false},
      {"dsp.output0", true},
      {"dsp.output0.paused", true},
      {"dsp.input_curve0", true},
      {"dsp.input_curve0.paused", true},
      {"dsp.output_curve0", true},
      {"dsp.output_curve0.y_info", true},
      {"dsp.input_string0", true},
      {"dsp.output_string0", true},
      {"dsp.output_string0.paused", true},
      {"dsp.sample_rate", true},
      {"midi.last_message", true},
      {"midi.last_message.channel", true},
      {"midi.last_message.cc", true},
      {"midi.input0.channel", true},
      {"midi.input2.max", true},
      {"midi.output0.enabled", true},
      {"midi.output1.cc", false},
  };
  for (Row const& row : rows)
    EXPECT_EQ(Has(row.id), row.present) << row.id;
  ASSERT_NE(Param("dsp.input1"), nullptr);
  EXPECT_STREQ(Param("dsp.input1")->GetInfo()->GetName(), "Gain");
  EXPECT_EQ(Param("dsp.input_curve0"), nullptr) << "a curve is not a parameter";
}

TEST_F(PluginObjectsExposureTest, AListPublishesOnlyWhatItNames)
{
  // The list names parts without their owners, to show that a part does not bring its owner along.
  // The info objects of a curve do come together: naming y_info publishes x_info too.
  Expose({"dsp.input1.paused", "dsp.output_curve0.y_info", "dsp.output_string0", "dsp.input_surface0.x_info"});
  struct Row
  {
    char const* id;
    bool present;
  } const rows[] = {
      {"dsp.input1", false},  // only its paused parameter is referred to
      {"dsp.input1.paused", true},
      {"dsp.input2", false},
      {"dsp.output_curve0", false},  // flags 2: the info objects only
      {"dsp.output_curve0.y_info", true},
      {"dsp.output_curve0.x_info", true},
      {"dsp.output_string0", true},
      {"dsp.output_string0.info", false},
      {"dsp.sample_rate", false},
      {"dsp.input_surface0", false},
      {"midi.last_message", true},  // whatever the list says
      {"midi.input0.cc", false},
  };
  for (Row const& row : rows)
    EXPECT_EQ(Has(row.id), row.present) << row.id;

  // The paused parameter is bound to a live proxy even though the proxy has no name.
  ParamObject* paused = Param("dsp.input1.paused");
  ASSERT_NE(paused, nullptr);
  EXPECT_DOUBLE_EQ(paused->GetValue(), 0.0) << "a new proxy refreshes";
  // Reading the 1 back shows that the write reached a proxy, although dsp.input1 itself is not
  // published.
  paused->SetValue(1.0);
  EXPECT_DOUBLE_EQ(paused->GetValue(), 1.0);
  EXPECT_STREQ(paused->GetInfo()->GetName(), "dsp.input1.paused");
  EXPECT_EQ(paused->GetInfo()->GetType(), 0);
}

TEST_F(PluginObjectsExposureTest, PausingAnOutputFreezesWhatTheSkinSeesUntilResumed)
{
  Expose({"dsp.output0", "dsp.output0.paused"});
  ConstParamObject* level = ConstParam("dsp.output0");
  ParamObject* paused = Param("dsp.output0.paused");
  ASSERT_NE(level, nullptr);
  ASSERT_NE(paused, nullptr);
  // Counts from here on, so whatever was published while exposing does not enter the numbers
  // below.
  plugin_test::ScopedCounter changes(level->GetValueChangedEvents());

  Orchid::Audio::Plugin::IConstParamCapture const* source = outputs->GetAt(0);
  (*outputs)[0].SetValue(0.5);
  // A new output value reaches the skin on a timer tick, not at the moment it is set.
  timers.Tick();
  EXPECT_EQ(changes.Count(), 1);
  paused->SetValue(1.0);
  (*outputs)[0].SetValue(0.75);
  // Two ticks, so that a publication merely delayed by one would show up as well.
  timers.Tick();
  timers.Tick();
  EXPECT_EQ(changes.Count(), 1) << "paused: no publication";
  paused->SetValue(0.0);
  timers.Tick();
  EXPECT_EQ(changes.Count(), 2) << "resumed: the latest state once";
  // The value set during the pause is not lost: the skin's object agrees with its source again
  // after one event, however many ticks were skipped.
  EXPECT_DOUBLE_EQ(level->GetValue(), source->GetValue());
}

// The sample rate the DSP object runs at: read only, 0 until a set-up of processing tells it,
// then each rate a set-up gives, on the next tick; what is no rate is not taken.
TEST_F(PluginObjectsExposureTest, TheSampleRateFollowsEachSetUpOfProcessing)
{
  Expose({"dsp.sample_rate"});
  ConstParamObject* rate = ConstParam("dsp.sample_rate");
  ASSERT_NE(rate, nullptr);
  EXPECT_EQ(Param("dsp.sample_rate"), nullptr) << "read only";
  EXPECT_STREQ(rate->GetInfo()->GetName(), "Sample Rate");
  EXPECT_STREQ(rate->GetInfo()->GetUnit(), "Hz");
  EXPECT_DOUBLE_EQ(rate->GetValue(), 0.0);
  // Attached after the first reading, so the initial 0 is not counted as a change.
  plugin_test::ScopedCounter changes(rate->GetValueChangedEvents());
  // The changes column is a running total. 8000 gives 1 and its repeat adds nothing, 96000 gives
  // 2; zero, a negative rate, NaN and 1e9 leave both the rate and the total alone; 44100 gives 3.
  struct Row
  {
    double rate;
    bool setUp;  // through a set-up of processing, else told to the rate alone
    double shown;
    int changes;
  } const rows[] = {
      {8000.0, true, 8000.0, 1},         {8000.0, true, 8000.0, 1},  // the same rate again: no change
      {96000.0, true, 96000.0, 2},       {0.0, false, 96000.0, 2},  {-44100.0, false, 96000.0, 2},
      {std::nan(""), false, 96000.0, 2}, {1e9, false, 96000.0, 2},  {44100.0, true, 44100.0, 3},
  };
  Orchid::Audio::DSP::CProcessingSetup setup;
  setup.applyDefaultValues = false;
  for (Row const& row : rows) {
    SCOPED_TRACE(row.rate);
    if (row.setUp)
      internals->SetupProcessing(row.rate, setup);
    else
      internals->GetSampleRate().Set(row.rate);
    timers.Tick();
    EXPECT_DOUBLE_EQ(rate->GetValue(), row.shown);
    EXPECT_EQ(changes.Count(), row.changes);
  }
}

TEST_F(PluginObjectsExposureTest, ListenersGoToWritableObjectsOnly)
{
  Expose({}, false);
  // One write to Gain must reach A and B once each; the counts below build on this first step, so
  // the order of the steps matters.
  Param("dsp.input1")->SetValue(3.0);
  EXPECT_EQ(a.count, 1);
  EXPECT_EQ(b.count, 1);
  (*outputs)[0].SetValue(0.9);
  // The tick lets the output change be published; without it the unchanged count would prove
  // nothing.
  timers.Tick();
  EXPECT_EQ(a.count, 1) << "outputs get no listeners";
  // The MIDI settings are numbered like the parameters they belong to, so input1 is the setting
  // for Gain. This write raises A from 1 to 2 and C from 0 to 1.
  Param("midi.input1.cc")->SetValue(12.0);
  EXPECT_EQ(a.count, 2);
  EXPECT_EQ(c.count, 1) << "input settings: A, B and C";
  EXPECT_EQ(d.count, 0);
  // The counterpart for outputs: D rises to 1 while C stays where the input setting left it.
  Param("midi.output0.channel")->SetValue(3.0);
  EXPECT_EQ(d.count, 1) << "output settings: A, B and D";
  EXPECT_EQ(c.count, 1);
  // Reads the controller rather than the skin object, at the same index 1, to show that the 12
  // arrived there.
  EXPECT_EQ(internals->GetMIDIController().GetInputSettings().GetAt(1)->GetNumber(), 12)
      << "the skin writes the setting itself";
}

TEST_F(PluginObjectsExposureTest, TriggerParameterGetsListenerAButNotB)
{
  plugin_test::TestCaptures triggers;
  triggers.Add(CParamInfo(Orchid::DataModel::Objects::Trigger, "Go", nullptr, nullptr, 0.0, 1.0, 0.0));
  // Only the input parameters are connected. The function has to cope with the rest being absent,
  // and with null for the two listeners of the MIDI settings.
  CGUIConnections connections;
  connections.inputParams = &triggers;
  ExposePluginObjectsToSkin(connections, *model, nullptr, &a, &b, nullptr, nullptr);
  ASSERT_NE(Param("dsp.input0"), nullptr);
  Param("dsp.input0")->SetValue(1.0);
  EXPECT_EQ(a.count, 1);
  // The same kind of write to Gain, an ordinary parameter, raises both counts in the test above;
  // here the type Trigger makes the difference.
  EXPECT_EQ(b.count, 0);
  EXPECT_FALSE(Has("midi.last_message")) << "no MIDI controller, no MIDI names";
  // The captures are local and would end at the closing brace, while the model is a member and
  // lives on until the fixture is destroyed.
  model.reset();  // before the captures it reads
}

TEST_F(PluginObjectsExposureTest, MIDIFieldsHaveTheirRangesAndDefaults)
{
  Expose({}, false);
  // A setting's name is its parameter's name followed by the field. The min and max fields take
  // the range of the parameter itself: Freq max runs from 20 to 20000 and defaults to 1000, not to
  // the upper end. Channels start at 0 in the settings but at 1 in the last message.
  struct Row
  {
    char const* id;
    char const* name;
    double min, max, defaultValue;
  } const rows[] = {
      {"midi.input1.channel", "Gain Channel", 0, 16, 0},  {"midi.input1.cc", "Gain CC", 0, 127, 65},
      {"midi.input1.min", "Gain min", -12, 12, 0},        {"midi.input2.max", "Freq max", 20, 20000, 1000},
      {"midi.input1.enabled", "Gain Enabled", 0, 1, 0},   {"midi.output0.channel", "Level Channel", 0, 16, 0},
      {"midi.last_message.channel", "Channel", 1, 16, 1}, {"midi.last_message.cc", "CC", 0, 127, 0},
  };
  for (Row const& row : rows) {
    SCOPED_TRACE(row.id);
    // Looked up as read only, because the fields of the last message are checked in the same loop
    // as the writable settings.
    ConstParamObject* param = ConstParam(row.id);
    ASSERT_NE(param, nullptr);
    auto const* info = param->GetInfo();
    EXPECT_STREQ(info->GetName(), row.name);
    EXPECT_DOUBLE_EQ(info->GetMinValue(), row.min);
    EXPECT_DOUBLE_EQ(info->GetMaxValue(), row.max);
    EXPECT_DOUBLE_EQ(info->GetDefaultValue(), row.defaultValue);
  }
  // ValueToText stores a newly allocated array in the pointer passed by reference; the caller
  // frees it with delete[].
  char* text = nullptr;
  ConstParam("midi.input1.enabled")->GetInfo()->GetValueToText()->ValueToText(1.0, text);
  EXPECT_STREQ(text, "On");
  delete[] text;
}

// The model destroys what it took in order; a listener or proxy must not outlive its source
// in that order (AddressSanitizer sees it otherwise).
TEST_F(PluginObjectsExposureTest, ClearingTheModelReleasesEverythingInASafeOrder)
{
  Expose({}, false);
  // Sets A's count to 1, the value the last line expects to find unchanged.
  Param("dsp.input1")->SetValue(2.0);
  model->Clear();
  EXPECT_FALSE(Has("dsp.input1"));
  // A proxy left registered here would be called on a later tick after the model had destroyed it.
  EXPECT_TRUE(timers.entries.empty()) << "every proxy left the timer provider";
  (*inputs)[1].SetValue(4.0);
  // The input and the MIDI setting outlive the model's objects. Changing both now would call any
  // listener still attached to them, and A must not be counted again.
  internals->GetMIDIController().GetInputSettings().GetAt(1)->SetNumber(3);
  EXPECT_EQ(a.count, 1);
}

TEST_F(PluginObjectsExposureTest, VariablesDescribeThePlugin)
{
  Orchid::Containers::CNamedAttributes variables;
  // Not const, because the second half clears one of its connections.
  CGUIConnections connections = Connections();
  PublishPluginSkinVariables(variables, connections);
  EXPECT_STREQ(variables.GetAttribute("PLUGIN_AUDIO_INPUTS_COUNT"), "2");
  EXPECT_STREQ(variables.GetAttribute("PLUGIN_AUDIO_OUTPUTS_COUNT"), "2");
  EXPECT_STREQ(variables.GetAttribute("PLUGIN_INPUT_PARAMS_COUNT"), "3");
  EXPECT_STREQ(variables.GetAttribute("PLUGIN_OUTPUT_PARAMS_COUNT"), "1");
  // Checked for presence alone, as the name comes from the fixture's plug-in.
  ASSERT_NE(variables.GetAttribute("PLUGIN_NAME"), nullptr);

  // A fresh set, since values left from the first call would hide that the two audio counts are no
  // longer written.
  Orchid::Containers::CNamedAttributes partial;
  // Without the process information the audio counts are left out altogether rather than given as
  // 0; the parameter count has another source and stays 3.
  connections.processInfo = nullptr;
  PublishPluginSkinVariables(partial, connections);
  EXPECT_EQ(partial.GetAttribute("PLUGIN_AUDIO_INPUTS_COUNT"), nullptr);
  EXPECT_EQ(partial.GetAttribute("PLUGIN_AUDIO_OUTPUTS_COUNT"), nullptr);
  EXPECT_STREQ(partial.GetAttribute("PLUGIN_INPUT_PARAMS_COUNT"), "3");
}

}  // namespace
