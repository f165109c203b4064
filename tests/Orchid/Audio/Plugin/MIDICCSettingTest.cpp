/*
 * Pins down how a MIDI controller setting announces changes, is copied, is stored and read back,
 * and maps between controller values 0 to 127 and parameter values. Listeners are attached through
 * a small guard that counts notifications, so the tests can tell one merged notification from one
 * per field. Serialization runs through an in-memory data object, with hand-written entries
 * standing for older layouts. The mapping tests pair a parameter's own range with the setting's
 * min, max and curve, and check both directions against worked numbers.
 */
#include "Orchid/Audio/Plugin/MIDICCSetting.h"

#include "Orchid/Core/Command.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/ParamNormalizedMapping.h"
#include "Orchid/Serialization/MemDataObject.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

using DataModel::Objects::CParamInfo;
using Serialization::CMemDataObject;

struct CountingCommand : Core::ICommand
{
  void Execute() override { ++count; }
  int count = 0;
};

// Counts a setting's change notifications for as long as it lives. The setting keeps a pointer to
// the member listener, so the destructor has to remove it, and the setting must be declared first
// to outlive this object.
struct ListenedSetting
{
  explicit ListenedSetting(CMIDICCSetting& setting) : setting(setting)
  {
    setting.GetChangedEvents()->AddListener(&listener);
  }
  ~ListenedSetting() { setting.GetChangedEvents()->RemoveListener(&listener); }
  CMIDICCSetting& setting;
  CountingCommand listener;
};

// The parameter's default equals its minimum; the mapping tests depend on the range alone.
CParamInfo LinearParam(double min, double max)
{
  return CParamInfo(DataModel::Objects::Real, "p", "", "", min, max, min);
}

TEST(MIDICCSettingTest, StartingValues)
{
  CMIDICCSetting output;
  CInputMIDICCSetting input;
  EXPECT_EQ(0, output.GetChannel());
  EXPECT_EQ(0, output.GetNumber());
  EXPECT_FALSE(output.IsMIDIEnabled());
  EXPECT_FALSE(output.IsAutomationEnabled());
  EXPECT_TRUE(input.IsAutomationEnabled());
  EXPECT_TRUE(input.GetDefaultAutomationEnabled());
  EXPECT_EQ(6, output.GetCurve());
  EXPECT_EQ(kMIDIControlTypeCC, output.GetType());
  EXPECT_EQ(0.0, output.GetMin());
  EXPECT_EQ(0.0, output.GetMax());
}

// The first three calls write the values a new setting already holds (channel 0, min 0.0, curve 6)
// and must stay silent. The next eight each change one field, which gives exactly eight
// notifications.
TEST(MIDICCSettingTest, SettersNotifyOnlyOnChange)
{
  CMIDICCSetting setting;
  ListenedSetting listened(setting);
  setting.SetChannel(0);
  setting.SetMin(0.0);
  setting.SetCurve(6);
  EXPECT_EQ(0, listened.listener.count);
  setting.SetChannel(4);
  setting.SetNumber(7);
  setting.SetMIDIEnabled(true);
  setting.SetAutomationEnabled(true);
  setting.SetCurve(2);
  setting.SetType(1);
  setting.SetMin(-1.0);
  setting.SetMax(3.0);
  EXPECT_EQ(8, listened.listener.count);
}

// The source is an input setting and the target a plain one, so this also covers copying across
// the two classes. Assignment overwrites the target's fields without telling the target's own
// listener.
TEST(MIDICCSettingTest, CopyAndAssignmentCarryFieldsButNoListeners)
{
  CInputMIDICCSetting source;
  source.SetChannel(3);
  source.SetNumber(9);
  source.SetMIDIEnabled(true);
  source.SetCurve(11);
  source.SetMin(1.5);
  source.SetMax(-2.5);
  source.SetType(2);
  CMIDICCSetting target;
  ListenedSetting listened(target);
  target = source;
  EXPECT_EQ(0, listened.listener.count);
  EXPECT_TRUE(target == source);
  // The default for automation travels with the other fields: a plain setting takes on the input
  // class's true.
  EXPECT_TRUE(target.GetDefaultAutomationEnabled());
  CMIDICCSetting copy(source);
  EXPECT_TRUE(copy == source);
  source.SetChannel(5);
  EXPECT_FALSE(copy == source);
}

// Uses values that differ from a new input setting, such as automation switched off, so a field
// lost on the way would show. Min 20.0 above max 0.25 must survive too, since a reversed range is
// legal.
TEST(MIDICCSettingTest, RoundTripOfVersion3)
{
  CInputMIDICCSetting source;
  source.SetChannel(16);
  source.SetNumber(127);
  source.SetMIDIEnabled(true);
  source.SetAutomationEnabled(false);
  source.SetCurve(4);
  source.SetMin(20.0);
  source.SetMax(0.25);
  source.SetType(1);
  CMemDataObject data;
  ASSERT_TRUE(source.SerializeTo(data));
  int version = 0;
  ASSERT_TRUE(data.ReadInt("version", version));
  EXPECT_EQ(3, version);
  // The curve is stored by name, not by index: curve 4 is written as "Square Root". ReadString
  // hands over an array that the caller deletes.
  char* curve = nullptr;
  ASSERT_TRUE(data.ReadString("curve", curve));
  EXPECT_STREQ("Square Root", curve);
  delete[] curve;

  CInputMIDICCSetting target;
  ListenedSetting listened(target);
  EXPECT_TRUE(target.DeSerializeFrom(data));
  EXPECT_TRUE(target == source);
  // Eight fields are read, yet listeners hear of it once, after the whole setting has been taken
  // over.
  EXPECT_EQ(1, listened.listener.count);
  EXPECT_TRUE(target.DeSerializeFrom(data));
  EXPECT_EQ(1, listened.listener.count) << "reading the same values notifies nothing";
}

// Curves 0 to 12 and types 0 to 2 have names; 13 and 3 lie just past the end. A value without a
// name makes SerializeTo return false and leaves its own entry out, but the entries after it are
// still written, as "type" shows.
TEST(MIDICCSettingTest, WritingOutOfTableValuesFails)
{
  CMIDICCSetting badCurve;
  badCurve.SetCurve(13);
  CMemDataObject curveData;
  EXPECT_FALSE(badCurve.SerializeTo(curveData));
  EXPECT_FALSE(curveData.HasEntry("curve"));
  EXPECT_TRUE(curveData.HasEntry("type"));

  CMIDICCSetting badType;
  badType.SetType(3);
  CMemDataObject typeData;
  EXPECT_FALSE(badType.SerializeTo(typeData));
  EXPECT_FALSE(typeData.HasEntry("type"));
}

// Older stored versions: one "enabled" flag; "type" from version 2 on.
TEST(MIDICCSettingTest, ReadsEveryStoredVersion)
{
  struct Case
  {
    // Names the row in failure messages, since all rows share the same assertions.
    const char* name;
    int version;  // -1: no version entry
    bool input;
    // Without a version entry the call reports failure, yet the fields are still read as in the
    // old layouts, so the checks below hold for that row too.
    bool expectOk;
    bool expectAutomation;
    int expectType;
  };
  const Case cases[] = {
      {"no version", -1, true, false, true, 0},    {"version 0", 0, false, true, false, 0},
      {"version 1 input", 1, true, true, true, 0}, {"version 1 output", 1, false, true, false, 0},
      {"version 2", 2, false, true, false, 2},
  };
  for (const Case& c : cases) {
    CMemDataObject data;
    if (c.version >= 0)
      data.WriteInt("version", c.version);
    data.WriteInt("channel", 2);
    data.WriteInt("number", 11);
    data.WriteBool("enabled", true);
    // Written as the opposite of what is expected, so a reader that wrongly took this entry from
    // an old version would fail. The old layouts leave automation at the class's start: true for
    // input, false for output.
    data.WriteBool("automationEnabled", !c.expectAutomation);
    data.WriteString("curve", "Exp2");
    data.WriteDouble("min", 1.0);
    data.WriteDouble("max", 2.0);
    // Present in all rows, but only the version 2 row may turn it into type 2; the others must
    // stay at 0.
    data.WriteString("type", "Note");
    CInputMIDICCSetting inputSetting;
    CMIDICCSetting outputSetting;
    CMIDICCSetting& setting = c.input ? static_cast<CMIDICCSetting&>(inputSetting) : outputSetting;
    EXPECT_EQ(c.expectOk, setting.DeSerializeFrom(data)) << c.name;
    EXPECT_TRUE(setting.IsMIDIEnabled()) << c.name;
    EXPECT_EQ(c.expectAutomation, setting.IsAutomationEnabled()) << c.name;
    EXPECT_EQ(c.expectType, setting.GetType()) << c.name;
    EXPECT_EQ(2, setting.GetChannel()) << c.name;
    EXPECT_EQ(11, setting.GetNumber()) << c.name;
    EXPECT_EQ(11, setting.GetCurve()) << c.name;
    EXPECT_EQ(2.0, setting.GetMax()) << c.name;
  }
}

TEST(MIDICCSettingTest, UnknownNamesAndMissingEntries)
{
  CMemDataObject data;
  data.WriteInt("version", 3);
  data.WriteInt("channel", 5);
  data.WriteString("curve", "linear");
  data.WriteString("type", "cc");
  CMIDICCSetting setting;
  // Curve and type start away from their defaults of 6 and 0. That way a curve reset to Linear and
  // a type left alone can both be told from a setting nobody touched.
  setting.SetCurve(2);
  setting.SetType(1);
  setting.SetNumber(44);
  EXPECT_FALSE(setting.DeSerializeFrom(data));
  EXPECT_EQ(6, setting.GetCurve()) << "an unknown curve becomes Linear";
  EXPECT_EQ(1, setting.GetType()) << "an unknown type is left";
  EXPECT_EQ(5, setting.GetChannel()) << "what was read stays";
  EXPECT_EQ(44, setting.GetNumber()) << "a missing entry keeps its field";
}

// A curve has two names: the stored one and the one for display, so curve 12 is "Exp3" in data and
// "Slow 5" on screen. An index outside 0 to 12 yields null on either side, which callers must
// check.
TEST(MIDICCSettingTest, CurveNames)
{
  EXPECT_STREQ("Log3", CMIDICCSetting::GetCurveName(0));
  EXPECT_STREQ("Exp3", CMIDICCSetting::GetCurveName(12));
  EXPECT_STREQ("Fast 1", CMIDICCSetting::GetCurveDisplayName(4));
  EXPECT_STREQ("Slow 5", CMIDICCSetting::GetCurveDisplayName(12));
  EXPECT_EQ(nullptr, CMIDICCSetting::GetCurveName(13));
  EXPECT_EQ(nullptr, CMIDICCSetting::GetCurveName(-1));
  EXPECT_STREQ("NoteOnOff", CMIDICCSetting::GetTypeName(1));
}

// Each curve's forward function taken at x, and its inverse undoing it.
TEST(MIDICCSettingTest, CurveMappingTableAndInverse)
{
  struct Case
  {
    int curve;
    // The curve's output at x = 0.25. Curve 0 gives log(1 + 1000 * 0.25) / log(1001), about 0.80,
    // and curve 12 is its inverse, about 0.0046. Curves k and 12 - k undo each other in this way;
    // 3, 6 and 9 are straight lines, and so is 40, which is outside the table.
    double forwardAtQuarter;
  };
  const Case cases[] = {
      {0, std::log(251.0) / std::log(1001.0)},
      {1, std::log(26.0) / std::log(101.0)},
      {2, std::log(3.5) / std::log(11.0)},
      {3, 0.25},
      {4, 0.5},
      {5, std::log(1.25) / std::log(2.0)},
      {6, 0.25},
      {7, std::pow(2.0, 0.25) - 1.0},
      {8, 0.0625},
      {9, 0.25},
      {10, (std::pow(11.0, 0.25) - 1.0) * 0.1},
      {11, (std::pow(101.0, 0.25) - 1.0) * 0.01},
      {12, (std::pow(1001.0, 0.25) - 1.0) * 0.001},
      {40, 0.25},
  };
  // Parameter and setting both span 0 to 1, so the mapped value is the curve's output itself with
  // no scaling mixed in.
  const CParamInfo info = LinearParam(0.0, 1.0);
  for (const Case& c : cases) {
    CMIDICCSetting setting;
    setting.SetCurve(c.curve);
    setting.SetMin(0.0);
    setting.SetMax(1.0);
    const double value = DataModel::Objects::ParamNormalizedToValue(info, setting, 0.25);
    EXPECT_NEAR(c.forwardAtQuarter, value, 1e-12) << "curve " << c.curve;
    EXPECT_NEAR(0.25, DataModel::Objects::ParamValueToNormalized(info, setting, value), 1e-12) << "curve " << c.curve;
  }
}

TEST(MIDICCSettingTest, MIDIValueMapping)
{
  // The steps for value 5.0 are 5.0 / 10.0 = 0.5, then 0.5 * 127 = 63.5, then plus 0.5 and
  // truncated to 64. Values outside the range are clamped to 0 or 127.
  const CParamInfo info = LinearParam(0.0, 10.0);
  CMIDICCSetting setting;
  setting.SetMin(0.0);
  setting.SetMax(10.0);
  EXPECT_EQ(64, ParamValueToMIDIValue(info, setting, 5.0)) << "63.5 rounds half up";
  EXPECT_EQ(0, ParamValueToMIDIValue(info, setting, -3.0));
  EXPECT_EQ(127, ParamValueToMIDIValue(info, setting, 30.0));
  EXPECT_DOUBLE_EQ(10.0, MIDIValueToParamValue(info, setting, 127));

  // Curve 4 is the square root: 32 / 127 is about 0.252, its root about 0.502, hence 5.02.
  // Backwards, 0.5 is squared to 0.25 and 127 * 0.25 + 0.5 = 32.25 gives 32 again.
  setting.SetCurve(4);
  EXPECT_NEAR(5.02, MIDIValueToParamValue(info, setting, 32), 0.005);
  EXPECT_EQ(32, ParamValueToMIDIValue(info, setting, 5.0)) << "t = 0.25 after the inverse";

  // Compared exactly, not within a tolerance: these two curves must add no rounding error of their
  // own.
  for (int curve : {3, 9}) {
    CMIDICCSetting other;
    other.SetMin(0.0);
    other.SetMax(10.0);
    other.SetCurve(curve);
    for (int v : {0, 17, 64, 127})
      EXPECT_EQ(MIDIValueToParamValue(info, other, v), v * 10.0 / 127.0);
  }

  // A min above max turns the controller round, so 0 gives the high end and 127 the low end.
  CMIDICCSetting inverted;
  inverted.SetMin(10.0);
  inverted.SetMax(0.0);
  EXPECT_DOUBLE_EQ(10.0, MIDIValueToParamValue(info, inverted, 0));
  EXPECT_DOUBLE_EQ(0.0, MIDIValueToParamValue(info, inverted, 127));

  // With min equal to max the range has no width. Any controller value lands on 4.0, and the way
  // back must avoid dividing by max - min, which is zero.
  CMIDICCSetting point;
  point.SetMin(4.0);
  point.SetMax(4.0);
  EXPECT_DOUBLE_EQ(4.0, MIDIValueToParamValue(info, point, 100));
  // p(value) - p(min) = 0.05 without division, clamped: 127 * 0.05 + 0.5 = 6.85.
  EXPECT_EQ(6, ParamValueToMIDIValue(info, point, 4.5));
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
