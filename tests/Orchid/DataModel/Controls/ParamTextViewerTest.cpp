/*
 * Tests the text side of a parameter: a viewer that shows the parameter's value as text, and a
 * control that also parses typed text and writes the result back. The tests bind one of them to a
 * parameter, act on one side and check the text, value, capture state or notifications on the
 * other. Locals are declared as parameter, then viewer or control, then listener, so they are
 * destroyed in reverse and nothing outlives what it is attached to.
 */
#include "Orchid/DataModel/Controls/ParamTextViewer.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/EnumToText.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"

#include "tests/Orchid/DataModel/Objects/CountingListener.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::DataModel::Controls::CParamTextControl;
using Orchid::DataModel::Controls::CParamTextViewer;

namespace {

// A continuous level from 0 to 100 dB at 3.5; its own converter writes two decimals.
struct CLevel : CCaptureParam
{
  // The minimum is left at its default, which the clamping cases below expect to be 0.
  explicit CLevel(int type = Real)
  {
    info.SetType(type);
    info.SetUnit("dB");
    info.SetMaxValue(100.0);
    SetValue(3.5);
  }
};

TEST(ParamTextViewer, NumberFormatFollowsTheKindAtConstruction)
{
  // Discrete kinds get no decimals and the continuous kind gets one. This is the viewer's own
  // formatter, not the parameter's converter that writes "3.50".
  const struct
  {
    int type;
    char const* format;
  } cases[] = {{Boolean, "%.0f"}, {Integer, "%.0f"}, {Trigger, "%.0f"}, {Real, "%.1f"}};
  for (auto const& c : cases) {
    CLevel param(c.type);
    CParamTextViewer viewer(param);
    EXPECT_STREQ(c.format, viewer.GetFormatter().GetNumberFormat()) << c.type;
  }
}

TEST(ParamTextViewer, TextFollowsValueDescriptionAndFormatter)
{
  CLevel param;
  CParamTextViewer viewer(param);
  EXPECT_STREQ("3.50 dB", viewer.GetValue());
  CCountingListener changed(viewer.GetValueChangedEvents());

  param.SetValue(12.0);
  EXPECT_STREQ("12.00 dB", viewer.GetValue());
  param.info.SetUnit("Hz");  // no value change
  EXPECT_STREQ("12.00 Hz", viewer.GetValue());
  // Until here the text came from the parameter's converter, with two decimals. A template
  // switches to the viewer's formatter and its "%.1f", so 12 reads "12.0", and the unit goes
  // because the template does not ask for it.
  viewer.GetFormatter().SetTextTemplate("{value} of {max}");
  EXPECT_STREQ("12.0 of 100.0", viewer.GetValue());
  // One event each for the value, the unit and the template; reading the text raises none.
  EXPECT_EQ(3, changed.count);

  param.info.SetComment("same text");  // a description change that leaves the text alone
  EXPECT_EQ(3, changed.count);
}

TEST(ParamTextViewer, EmptyTextIsNeverNull)
{
  CLevel param;
  CParamTextViewer viewer(param);
  viewer.GetFormatter().SetTextTemplate("");
  // Callers may hand the result to C string functions, so even an empty text must be a valid
  // pointer.
  ASSERT_NE(nullptr, viewer.GetValue());
  EXPECT_STREQ("", viewer.GetValue());
}

TEST(ParamTextViewer, RelaysTheParameterCapture)
{
  CLevel param;
  CParamTextViewer viewer(param);
  // The listeners sit on the viewer while the gesture is made on the parameter, so a count of 1
  // shows it was passed on once.
  CCountingListener begun(viewer.GetBeginCaptureEvents());
  CCountingListener ended(viewer.GetEndCaptureEvents());
  param.BeginCapture();
  EXPECT_TRUE(viewer.IsCaptured());
  param.EndCapture();
  EXPECT_FALSE(viewer.IsCaptured());
  EXPECT_EQ(1, begun.count);
  EXPECT_EQ(1, ended.count);
}

TEST(ParamTextViewer, ConnectFollowsTheNewParameter)
{
  CLevel first;
  CLevel second;
  second.info.SetUnit("ms");
  second.SetValue(7.0);
  CParamTextViewer viewer(first);
  viewer.Connect(&second);
  EXPECT_EQ(&second, viewer.GetParam());
  EXPECT_STREQ("7.00 ms", viewer.GetValue());
  // Attached after Connect, so an event from the switch itself cannot blur the 0 expected for
  // changes to the old parameter.
  CCountingListener changed(viewer.GetValueChangedEvents());
  first.SetValue(50.0);
  first.info.SetUnit("s");
  EXPECT_EQ(0, changed.count);
  second.SetValue(8.0);
  EXPECT_EQ(1, changed.count);
}

// The value is what the parameter must hold afterwards. 3.5 is the starting level, so it marks a
// text that was rejected.
struct TypedCase
{
  char const* what;
  char const* text;
  double value;
};

TEST(ParamTextControl, TypedTextIsParsedClampedAndWritten)
{
  // A finite number out of range is clamped, as 1e3 becomes 100, but a non-finite one is rejected.
  // 1e999 overflows to infinity, so it leaves 3.5 instead of giving the maximum.
  const TypedCase cases[] = {
      {"number with unit", "42.25 dB", 42.25},
      {"exponent above the maximum", "1e3", 100.0},
      {"below the minimum", "-20", 0.0},
      {"leading blanks", "   7", 7.0},
      {"letters", "abc", 3.5},
      {"empty", "", 3.5},
      {"null", nullptr, 3.5},
      {"not a number", "nan", 3.5},
      {"infinity", "inf", 3.5},
      {"minus infinity", "-inf", 3.5},
      {"infinity spelt out", "infinity", 3.5},
      {"overflowing exponent", "1e999", 3.5},
  };
  for (auto const& c : cases) {
    CLevel param;
    CParamTextControl control(&param);
    std::vector<std::string> seen;
    // The callback holds a reference to seen, so seen must be declared before the listener. Each
    // entry is the text readable at the moment of the event.
    CCountingListener changed(control.GetValueChangedEvents(), [&] { seen.push_back(control.GetValue()); });
    control.SetValue(c.text);
    EXPECT_DOUBLE_EQ(c.value, param.GetValue()) << c.what;
    // Rejected text must notify too. The assertion ends the test on failure because back() on an
    // empty vector is undefined.
    ASSERT_FALSE(seen.empty()) << c.what;
    EXPECT_EQ(std::string(control.GetValue()), seen.back()) << c.what;
    // The converter allocates the buffer and the caller frees it with delete[]. It writes the
    // number alone, so the unit is added for the comparison: "42.25" plus " dB".
    char* expected = nullptr;
    param.info.GetValueToText()->ValueToText(param.GetValue(), expected);
    EXPECT_EQ(std::string(expected) + " dB", control.GetValue()) << c.what;
    delete[] expected;
  }
}

// Values typed into a parameter's box, with or without the unit and with a unit prefix: a
// frequency of 20 Hz to 22 kHz, a gain in dB and a width in octaves, each shown through its own
// "{value}" converter, as the equaliser's are. A text that reads as no value leaves the value.
TEST(ParamTextControl, TypedValuesTakeUnitPrefixesAndTheUnit)
{
  struct Case
  {
    char const* unit;
    char const* text;
    // Each case starts at 1000, so 1000 beside "abc" or a foreign unit means the text was
    // rejected. "500 m" reads as 0.5, which octaves keep and Hz raises to its minimum of 20.
    double value;
  } const cases[] = {
      {"Hz", "2k", 2000},    {"Hz", "1.5 kHz", 1500},   {"Hz", "2 kHz", 2000},     {"Hz", "2khz", 2000},
      {"Hz", "2 KHZ", 2000}, {"Hz", "5.95 kHz", 5950},  {"Hz", "22.0 kHz", 22000}, {"Hz", "650 Hz", 650},
      {"Hz", "650", 650},    {"Hz", "500 m", 20},       {"Hz", "abc", 1000},       {"Hz", "3.5 dB", 1000},
      {"dB", "3.5 dB", 3.5}, {"dB", "-14.0 dB", -14},   {"dB", "+6", 6},           {"dB", "2 kHz", 1000},
      {"Oct", "500 m", 0.5}, {"Oct", "0.25 oct", 0.25},
  };
  for (Case const& c : cases) {
    CCaptureParam param;
    param.info.SetUnit(c.unit);
    param.info.SetMinValue(std::string(c.unit) == "Hz" ? 20.0 : -40.0);
    param.info.SetMaxValue(22000.0);
    param.info.SetValueToText(new CParamValueToText("%.0f", "{value}"), true);
    param.SetValue(1000.0);
    CParamTextControl control(&param);
    control.SetValue(c.text);
    EXPECT_DOUBLE_EQ(param.GetValue(), c.value) << c.unit << ": " << c.text;
  }
}

TEST(ParamTextControl, RejectedTextShowsItselfThenTheRestoredText)
{
  CLevel param;
  CParamTextControl control(&param);
  std::vector<std::string> seen;
  CCountingListener changed(control.GetValueChangedEvents(), [&] { seen.push_back(control.GetValue()); });
  // One call gives two events: the typed text is readable during the first, and the text of the
  // unchanged value during the second.
  control.SetValue("abc");
  EXPECT_EQ((std::vector<std::string>{"abc", "3.50 dB"}), seen);
}

TEST(ParamTextControl, EnumerationAcceptsItemNames)
{
  CCaptureParam param;
  param.info.SetType(Integer);
  param.info.SetMaxValue(2.0);
  param.info.SetValueToText(new CEnumToText("Low;Mid;High"), true);
  CParamTextControl control(&param);
  // Items count from 0, so the third name gives 2. The displayed text ends in a blank that the
  // typed name does not need.
  control.SetValue("High");
  EXPECT_EQ(2.0, param.GetValue());
  EXPECT_STREQ("High ", control.GetValue());
  control.SetValue("1");
  EXPECT_EQ(1.0, param.GetValue());
}

TEST(ParamTextControl, GestureIsTheParameters)
{
  CLevel param;
  CParamTextControl control(&param);
  control.BeginCapture();
  EXPECT_TRUE(param.IsCaptured());
  EXPECT_TRUE(control.IsCaptured());
  control.SetValue("9");
  control.EndCapture();
  EXPECT_FALSE(param.IsCaptured());
  EXPECT_EQ(9.0, param.GetValue());
}

TEST(ParamTextControl, AGestureOpensOnceAndEndsOnTheParameterItBeganOn)
{
  CLevel first;
  CLevel second;
  CParamTextControl control(&first);
  control.EndCapture();  // none open: nothing reaches the parameter
  control.BeginCapture();
  // A repeated begin must not nest: the single close made by Connect has to release the parameter.
  control.BeginCapture();
  // Connecting ends the open gesture on the old parameter and does not carry it over to the new
  // one.
  control.Connect(&second);
  EXPECT_FALSE(first.IsCaptured()) << "the old parameter is not left touched";
  EXPECT_FALSE(second.IsCaptured());
  control.EndCapture();
  EXPECT_FALSE(second.IsCaptured());
  control.BeginCapture();
  EXPECT_TRUE(second.IsCaptured());
  control.EndCapture();
  EXPECT_FALSE(second.IsCaptured());
}

TEST(ParamTextControl, ConnectWritesToTheNewParameter)
{
  CLevel first;
  CLevel second;
  CParamTextControl control(&first);
  control.Connect(&second);
  control.SetValue("60");
  EXPECT_EQ(&second, control.GetWritableParam());
  EXPECT_EQ(60.0, second.GetValue());
  EXPECT_EQ(3.5, first.GetValue());
}

}  // namespace
