/*
 * Checks how a plug-in instance writes its state and reads it back: key order, defaults for
 * missing entries, older versions, values out of range and refused parameter lists. Most tests
 * change some inputs through internals, read a state given as XML text or as an in-memory object,
 * and then compare the values. The state's version decides whether stored strings and curves are
 * used at all, and a missing list is treated differently from a missing entry in a list. Messages
 * are checked through a log attached for the length of a test, which has to be detached before it
 * goes out of scope.
 */
#include "InternalsFixture.h"

#include "Orchid/CoreUtilities/MemMessageLog.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/XmlDataObject.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

using Serialization::CMemDataObject;
using Serialization::CXmlDataObject;

// Records the top-level keys in writing order.
class KeyRecorder : public Serialization::IWriteDataStream
{
public:
  bool WriteObject(const char* name, const Serialization::ISerialize& object) override
  {
    // The key is noted before the object writes itself into a throwaway store, so nested keys stay
    // out of the list while the object's own result is still passed on.
    keys.push_back(name);
    CMemDataObject nested;
    return object.SerializeTo(nested);
  }
  bool WriteData(const char* name, const unsigned char*, int) override { return Add(name); }
  bool WriteString(const char* name, const char*) override { return Add(name); }
  bool WriteDouble(const char* name, const double&) override { return Add(name); }
  bool WriteFloat(const char* name, const float&) override { return Add(name); }
  bool WriteInt(const char* name, const int&) override { return Add(name); }
  bool WriteBool(const char* name, const bool&) override { return Add(name); }

  std::vector<std::string> keys;

private:
  bool Add(const char* name)
  {
    keys.push_back(name);
    return true;
  }
};

class StateTest : public ::testing::Test, public plugin_test::InternalsFixture
{
protected:
  // The instance exists before each test body runs, with three inputs, one string and one curve at
  // their defaults.
  StateTest() { Create(); }

  // False means either that the text could not be loaded or that the instance refused the state. A
  // test that expects a refusal therefore needs well-formed XML.
  bool ReadXml(std::string const& xml)
  {
    CXmlDataObject data("Preset");
    if (!data.LoadFromMemory(xml.c_str(), static_cast<int>(xml.size())))
      return false;
    return internals->DeSerializeState(data);
  }

  std::string StringValue()
  {
    // CreateValue hands over an array that the caller frees. A null result reads as an empty
    // string.
    std::unique_ptr<char[]> text(internals->GetInputStrings().GetAt(0)->CreateValue());
    return text ? text.get() : "";
  }
  // One sample is enough to tell the curves apart: the default gives 0.25 at 0.5, while a constant
  // curve gives its own constant, such as 0.8.
  double CurveAtHalf()
  {
    std::unique_ptr<Math::IFunction> curve(internals->GetInputCurves().GetAt(0)->CreateValue());
    return curve->Evaluate(0.5);
  }
};

TEST_F(StateTest, WritingOrderAndKeys)
{
  KeyRecorder recorder;
  EXPECT_TRUE(internals->SerializeState(recorder));
  // Both MIDI flags are on at first, and then no settings objects are written: the flags stand
  // next to each other at positions 2 and 3.
  const std::vector<std::string> expected = {
      "version",      "progName",    "MIDIInputDefault", "MIDIOutputDefault",     "inputParams",
      "inputStrings", "inputCurves", "inputSurfaces",    "inputCustomProperties", "model"};
  EXPECT_EQ(expected, recorder.keys);

  // A flag that is off is followed directly by its settings object. The input flag at 2 puts its
  // settings at 3, which moves the output flag to 4 and its settings to 5.
  internals->GetMIDIInputDefault().SetValue(false);
  internals->GetMIDIOutputDefault().SetValue(false);
  KeyRecorder own;
  internals->SerializeState(own);
  // Stops the test here if the list is too short, since index 5 is read below.
  ASSERT_GE(own.keys.size(), 6u);
  EXPECT_EQ("MIDIInputSettings", own.keys[3]);
  EXPECT_EQ("MIDIOutputSettings", own.keys[5]);
}

TEST_F(StateTest, RoundTripThroughTheXmlText)
{
  // Turned off so that the instance's own input settings, not the global ones, are what the state
  // has to carry.
  internals->GetMIDIInputDefault().SetValue(false);
  internals->GetMIDIController().GetInputSettings().GetAt(2)->SetNumber(66);
  internals->GetMIDIController().GetInputSettings().GetAt(2)->SetMIDIEnabled(true);
  (*inputs)[0].SetValue(1.0);
  (*inputs)[1].SetValue(-6.5);
  (*inputs)[2].SetValue(250.0);
  internals->GetInputStrings().GetAt(0)->SetValue("stored");
  Math::CConstantFunction curve(0.8);
  internals->GetInputCurves().GetAt(0)->SetValue(curve);
  // Saving names the program after the file without its extension, and the state written below
  // carries that name.
  ASSERT_TRUE(internals->SavePresetFile(Path("My Sound.preset").c_str()));
  EXPECT_EQ("My Sound", ProgramName());

  CXmlDataObject saved("Preset");
  ASSERT_TRUE(internals->SerializeState(saved));
  // SaveToString allocates the text and leaves it to the caller, so it is copied into xml and
  // freed with delete[].
  char* text = nullptr;
  ASSERT_TRUE(saved.SaveToString(text));
  std::string xml(text);
  delete[] text;
  // The version and the program name must be the first attributes of the root element, in this
  // order.
  EXPECT_NE(std::string::npos, xml.find("<Preset version=\"3\" progName=\"My Sound\"")) << xml;

  // Change everything, then read the text back.
  internals->GetMIDIInputDefault().SetValue(true);
  // Changed away from 66 so that the check after the read shows the number coming from the text.
  internals->GetMIDIController().GetInputSettings().GetAt(2)->SetNumber(1);
  (*inputs)[0].SetValue(0.0);
  (*inputs)[1].SetValue(3.0);
  internals->GetInputStrings().GetAt(0)->SetValue("other");
  Math::CConstantFunction other(0.1);
  internals->GetInputCurves().GetAt(0)->SetValue(other);

  ASSERT_TRUE(ReadXml(xml));
  EXPECT_EQ("My Sound", ProgramName());
  EXPECT_FALSE(internals->GetMIDIInputDefault().GetValue());
  // The flag comes back as off, so the controller shows the stored number 66 instead of the global
  // one.
  EXPECT_EQ(66, internals->GetMIDIController().GetInputSettings().GetAt(2)->GetNumber());
  EXPECT_TRUE(internals->GetMIDIController().GetInputSettings().GetAt(2)->IsMIDIEnabled());
  EXPECT_EQ(1.0, (*inputs)[0].GetValue()) << "p0 switches the bypass on";
  EXPECT_EQ(-6.5, (*inputs)[1].GetValue());
  EXPECT_EQ(250.0, (*inputs)[2].GetValue());
  EXPECT_EQ("stored", StringValue());
  EXPECT_DOUBLE_EQ(0.8, CurveAtHalf());
}

// An empty state is a valid one: the read succeeds and does not leave the old values standing.
TEST_F(StateTest, EmptyStateGivesTheDefaultOfEveryKey)
{
  internals->GetMIDIInputDefault().SetValue(false);
  internals->GetMIDIOutputDefault().SetValue(false);
  // An own number that has to disappear: once the flag is back to its default, on, the controller
  // shows the global number 1 again.
  internals->GetMIDIController().GetInputSettings().GetAt(1)->SetNumber(77);
  (*inputs)[1].SetValue(5.0);
  internals->GetInputStrings().GetAt(0)->SetValue("changed");
  Math::CConstantFunction curve(0.9);
  internals->GetInputCurves().GetAt(0)->SetValue(curve);

  // Counting starts only after the changes above. The read must then announce the program change
  // exactly once, however many values it resets.
  plugin_test::ScopedCounter programEvents(internals->GetProgramEvents());
  CMemDataObject empty;
  EXPECT_TRUE(internals->DeSerializeState(empty));
  EXPECT_EQ("Default", ProgramName());
  EXPECT_EQ(1, programEvents.Count());
  EXPECT_TRUE(internals->GetMIDIInputDefault().GetValue());
  EXPECT_TRUE(internals->GetMIDIOutputDefault().GetValue());
  EXPECT_EQ(1, internals->GetMIDIController().GetInputSettings().GetAt(1)->GetNumber()) << "global settings";
  EXPECT_EQ(0.0, (*inputs)[1].GetValue());
  EXPECT_EQ(1000.0, (*inputs)[2].GetValue());
  EXPECT_EQ("none", StringValue()) << "version 0 resets the objects";
  EXPECT_DOUBLE_EQ(0.25, CurveAtHalf());
}

// In a version 2 state the string s0 is present but not used, and the string goes to its default.
// The program name is still taken from the same state.
TEST_F(StateTest, OlderVersionsResetObjectsEvenWhenListed)
{
  internals->GetInputStrings().GetAt(0)->SetValue("kept?");
  ASSERT_TRUE(ReadXml("<Preset version=\"2\" progName=\"Old\"><inputStrings count=\"1\" s0=\"stored\"/></Preset>"));
  EXPECT_EQ("none", StringValue());
  EXPECT_EQ("Old", ProgramName());
}

TEST_F(StateTest, ListsKeepTheirLengthAndMissingEntriesTakeDefaults)
{
  (*inputs)[2].SetValue(300.0);
  internals->GetInputStrings().GetAt(0)->SetValue("x");
  // The count of 5 does not lengthen the list of three: p3 and p4 have no input to go to. p1 is
  // read as 4, and the missing p2 turns 300 into the default 1000.
  ASSERT_TRUE(ReadXml("<Preset version=\"3\"><inputParams count=\"5\" p0=\"0\" p1=\"4\" p3=\"9\" p4=\"9\"/>"
                      "<inputStrings count=\"1\"/></Preset>"));
  EXPECT_EQ(4.0, (*inputs)[1].GetValue());
  EXPECT_EQ(1000.0, (*inputs)[2].GetValue()) << "missing p2 gives the default";
  EXPECT_EQ("none", StringValue()) << "missing s0 gives the default";
}

// With version 3, a state without the inputStrings object leaves the string alone. An object that
// is there but lacks s0 resets it, as the test before shows.
TEST_F(StateTest, MissingListObjectLeavesThatKindUnchanged)
{
  internals->GetInputStrings().GetAt(0)->SetValue("kept");
  ASSERT_TRUE(ReadXml("<Preset version=\"3\"/>"));
  EXPECT_EQ("kept", StringValue());
}

// Counts and indexes in a state come from outside and must not size or address anything: the list
// of settings keeps its three entries with a stated count of two billion, and a negative count
// does not make the read fail.
TEST_F(StateTest, CraftedEntriesCannotBreakTheInstance)
{
  Math::CConstantFunction curve(0.9);
  internals->GetInputCurves().GetAt(0)->SetValue(curve);
  ASSERT_TRUE(
      ReadXml("<Preset version=\"3\" MIDIInputDefault=\"0\">"
              "<MIDIInputSettings settingCount=\"2000000000\"><setting999999 channel=\"1\"/></MIDIInputSettings>"
              "<inputParams count=\"-7\"/>"
              "<inputCurves count=\"1000000000\"><obj0 isNull=\"0\" "
              "type=\"{00000000-0000-0000-0000-000000000000}\"><content/></obj0></inputCurves>"
              "</Preset>"));
  EXPECT_EQ(3, internals->GetMIDIController().GetInputSettings().GetCount());
  EXPECT_DOUBLE_EQ(0.25, CurveAtHalf()) << "an unknown type falls back to the default";

  // Here the entry exists but says that it holds no object. That is handled like an entry that
  // cannot be read, so the curve takes its default.
  ASSERT_TRUE(ReadXml("<Preset version=\"3\"><inputCurves count=\"1\"><obj0 isNull=\"1\"/></inputCurves></Preset>"));
  EXPECT_DOUBLE_EQ(0.25, CurveAtHalf()) << "a stored null counts as unreadable";
}

// Stored parameter values are brought into their ranges; what changed is said in the log.
TEST_F(StateTest, StoredValuesAreBroughtIntoRangeWithAWarning)
{
  CoreUtilities::CMemMessageLog log;
  internals->SetMessageLog(&log);
  // Values are kept as text because they are pasted into the XML; this allows entries that no
  // double could hold.
  struct Case
  {
    char const* what;
    char const* gain;  // "Gain", -12 to 12 dB, default 0
    char const* freq;  // "Freq", 20 to 20000 Hz, default 1000
    double gainRead, freqRead;
    // One warning for each parameter whose stored value could not be used as it stands; the two
    // ends of a range count as inside.
    int warnings;
  } const cases[] = {
      {"in range", "4", "250", 4.0, 250.0, 0},        {"at the ends", "-12", "20000", -12.0, 20000.0, 0},
      {"above and below", "400", "1", 12.0, 20.0, 2}, {"far below", "-1e300", "1e300", -12.0, 20000.0, 2},
      {"not numbers", "nan", "inf", 0.0, 1000.0, 2},  {"beyond a double", "-1e999", "300", 0.0, 300.0, 1},
      {"text", "loud", "", 0.0, 1000.0, 2},
  };
  // A finite number is moved to the nearest end, while one that cannot be read as a finite number
  // gives the default. So -1e300 becomes -12, but -1e999, too large for a double, becomes 0.
  for (Case const& c : cases) {
    // The log is emptied and both inputs are set to 7, a value that no case expects, so nothing
    // left from the case before can satisfy the checks.
    log.Clear();
    (*inputs)[1].SetValue(7.0);
    (*inputs)[2].SetValue(7.0);
    ASSERT_TRUE(ReadXml(std::string("<Preset version=\"3\"><inputParams count=\"3\" p0=\"0\" p1=\"") + c.gain +
                        "\" p2=\"" + c.freq + "\"/></Preset>"))
        << c.what;
    EXPECT_EQ(c.gainRead, (*inputs)[1].GetValue()) << c.what;
    EXPECT_EQ(c.freqRead, (*inputs)[2].GetValue()) << c.what;
    EXPECT_EQ(c.warnings, log.CountMessages(Core::IMessageLog::kWarning)) << c.what;
  }
  // Streams other than XML text hold infinities and NaNs themselves.
  struct NonFinite : Serialization::ISerialize
  {
    // p0 is left out on purpose: a missing entry takes its default without a warning, so the two
    // warnings expected below belong to p1 and p2.
    bool SerializeTo(Serialization::IWriteDataStream& stream) const override
    {
      return stream.WriteInt("count", 3) && stream.WriteDouble("p1", std::numeric_limits<double>::infinity()) &&
             stream.WriteDouble("p2", std::numeric_limits<double>::quiet_NaN());
    }
  };
  CMemDataObject binary;
  // The version has to be written as well, as a state without one counts as version 0.
  ASSERT_TRUE(binary.WriteInt("version", 3) && binary.WriteObject("inputParams", NonFinite()));
  log.Clear();
  ASSERT_TRUE(internals->DeSerializeState(binary));
  EXPECT_EQ(0.0, (*inputs)[1].GetValue());
  EXPECT_EQ(1000.0, (*inputs)[2].GetValue());
  EXPECT_EQ(2, log.CountMessages(Core::IMessageLog::kWarning));

  log.Clear();
  ASSERT_TRUE(ReadXml("<Preset version=\"3\"><inputParams count=\"3\" p0=\"5\" p1=\"400\"/></Preset>"));
  EXPECT_EQ(1.0, (*inputs)[0].GetValue()) << "the bypass is a parameter like the others";
  // p0 goes from 5 to 1 and p1 from 400 to 12, one entry each. The missing p2 adds none, so the
  // message about "Gain" is the second entry, at index 1.
  ASSERT_EQ(2, log.GetEntryCount());
  EXPECT_STREQ("parameter 1 \"Gain\": stored value 400 lies outside -12 to 12 dB; using 12",
               log.GetEntry(1).text.CStr());
  // The log lives on this function's stack while internals belongs to the fixture and outlives it.
  internals->SetMessageLog(nullptr);
}

// A product with a fixed parameter list refuses a state of another list and stays as it was.
TEST_F(StateTest, AStateOfAnotherParameterListIsRefusedWhenTheListIsFixed)
{
  CoreUtilities::CMemMessageLog log;
  internals->SetMessageLog(&log);
  // Off unless set: the tests above read lists with other counts without a refusal.
  internals->SetRefuseOtherParamLists(true);
  (*inputs)[1].SetValue(3.0);
  internals->GetInputStrings().GetAt(0)->SetValue("kept");
  const std::string before = ProgramName();
  // One count below and two above the three inputs of this instance. Any difference is refused,
  // not only a list that is too short.
  for (char const* count : {"2", "5", "14"}) {
    log.Clear();
    EXPECT_FALSE(ReadXml(std::string("<Preset version=\"3\" progName=\"Other\"><inputParams count=\"") + count +
                         "\" p0=\"0\" p1=\"9\" p2=\"50\"/><inputStrings count=\"1\" s0=\"read\"/></Preset>"))
        << count;
    EXPECT_EQ(3.0, (*inputs)[1].GetValue()) << count;
    EXPECT_EQ("kept", StringValue()) << count;
    // The name stands before the parameters in a written state, yet it must not change either. The
    // count therefore has to be checked before anything is applied.
    EXPECT_EQ(before, ProgramName()) << count;
    EXPECT_EQ(1, log.CountMessages(Core::IMessageLog::kError)) << count;
  }
  EXPECT_TRUE(ReadXml("<Preset version=\"3\"><inputParams count=\"3\" p1=\"9\"/></Preset>"));
  EXPECT_EQ(9.0, (*inputs)[1].GetValue());
  // Without a count there is nothing to compare, so the state is accepted and p1 is applied.
  EXPECT_TRUE(ReadXml("<Preset version=\"3\"><inputParams p1=\"8\"/></Preset>")) << "no count: read what fits";
  EXPECT_EQ(8.0, (*inputs)[1].GetValue());
  // Detached before the local log is destroyed, as internals lives on.
  internals->SetMessageLog(nullptr);
}

TEST_F(StateTest, MIDIDefaultFlagMakesTheControllerFollowTheGlobalSettings)
{
  // An own number of 55 that the flag in the state must override: with MIDIInputDefault on, the
  // controller shows the global number 1.
  internals->GetMIDIController().GetInputSettings().GetAt(1)->SetNumber(55);
  ASSERT_TRUE(ReadXml("<Preset version=\"3\" MIDIInputDefault=\"1\"/>"));
  EXPECT_EQ(1, internals->GetMIDIController().GetInputSettings().GetAt(1)->GetNumber());
}

TEST_F(StateTest, UndoHistoryRecordsTheState)
{
  auto& history = internals->GetHistory();
  (*inputs)[1].SetValue(1.0);
  // The state is recorded after each change. With 1.0 and 2.0 in the history, one undo goes back
  // from the newest record to the one before it.
  history.RecordState();
  (*inputs)[1].SetValue(2.0);
  history.RecordState();
  ASSERT_TRUE(history.CanUndo());
  history.Undo();
  EXPECT_EQ(1.0, (*inputs)[1].GetValue());
  EXPECT_EQ(128, history.GetMaximum());
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
