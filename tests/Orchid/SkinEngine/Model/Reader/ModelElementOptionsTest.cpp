/*
 * Tests the helpers that turn an element's attributes into settings of links, parameter
 * descriptions and value formats. They are called directly with hand-made attributes, and the
 * tests then read the target object and the collected messages; two tests parse real elements
 * instead. An unknown keyword or number leaves a default and still counts as success. Options that
 * something needs are also published as model parameters named after the id, and these write back
 * into the object, so a test with a local object disconnects the model before that object goes.
 */
#include "Orchid/Containers/NamedAttributes.h"
#include "Orchid/DataModel/Objects/CaptureParamLink.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"
#include "Orchid/SkinEngine/Model/Reader/ModelElementOptions.h"
#include "tests/Orchid/SkinEngine/Model/Reader/ModelReaderFixture.h"

#include <gmock/gmock.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

using model_reader_testing::ModelReaderTest;
using Orchid::Containers::CNamedAttributes;
using namespace Orchid::SkinEngine;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Stands in for a parsed element, so that a helper can be called without any skin text.
CNamedAttributes Attributes(std::initializer_list<std::pair<char const*, char const*>> pairs)
{
  CNamedAttributes attributes;
  for (auto const& pair : pairs)
    attributes.SetAttribute(pair.first, pair.second);
  return attributes;
}

// ValueToText hands over an array that the caller must release with delete[]. It is copied into a
// string first; a null result becomes an empty text.
std::string Text(Orchid::DataModel::Objects::IParamValueToText const& converter, double value)
{
  char* text = nullptr;
  converter.ValueToText(value, text);
  std::string result = text ? text : "";
  delete[] text;
  return result;
}

}  // namespace

TEST(ModelKeywords, ParamTypesAndResponseCurves)
{
  // Each text goes to both parsers, so a type name also serves as an unknown curve name and the
  // other way round. Unknown texts give type 2 and curve 6. Case counts: 'Boolean' is not
  // 'boolean', and 'LOG' gives 6 where 'log' gives 5.
  static const struct
  {
    char const* text;
    int type;
    int curve;
  } kCases[] = {{"boolean", 0, 6}, {"integer", 1, 6}, {"enumeration", 1, 6}, {"Boolean", 2, 6},
                {"log3", 2, 0},    {"log2", 2, 1},    {"log1", 2, 2},        {"square_root", 2, 4},
                {"log", 2, 5},     {"exp", 2, 7},     {"square", 2, 8},      {"exp1", 2, 10},
                {"exp2", 2, 11},   {"exp3", 2, 12},   {"LOG", 2, 6},         {"", 2, 6}};
  for (auto const& c : kCases) {
    EXPECT_EQ(ParseParamType(c.text), c.type) << c.text;
    EXPECT_EQ(ParseResponseCurveName(c.text), c.curve) << c.text;
  }
  // Null gives the same fallbacks as an empty text.
  EXPECT_EQ(ParseParamType(nullptr), 2);
  EXPECT_EQ(ParseResponseCurveName(nullptr), 6);
}

TEST(ModelKeywords, CurveCombinationsAndQuotedLiterals)
{
  for (char const* known : {"+", "-", "/", "*"}) {
    // The caller owns the returned operation, hence the unique_ptr.
    std::unique_ptr<Orchid::Math::TNFunctionsAggregate<Orchid::Math::IFunction>> operation(
        ParseCurveMuxFunction(Attributes({{"mux_function", known}})));
    EXPECT_NE(operation, nullptr) << known;
  }
  // An unknown operation and a missing attribute both give null, so a caller cannot tell them
  // apart from the result.
  EXPECT_EQ(ParseCurveMuxFunction(Attributes({{"mux_function", "<"}})), nullptr);
  EXPECT_EQ(ParseCurveMuxFunction(Attributes({})), nullptr);

  EXPECT_TRUE(IsQuotedLiteral("''"));
  EXPECT_TRUE(IsQuotedLiteral("'a'b'"));
  // One quote is both the first and the last character, yet it is no literal: two separate quotes
  // are needed. Quotes between them are allowed, as in 'a'b'.
  EXPECT_FALSE(IsQuotedLiteral("'"));
  EXPECT_FALSE(IsQuotedLiteral("'a"));
  EXPECT_FALSE(IsQuotedLiteral(nullptr));
}

TEST(ModelLists, AppendListItemSeparatesOnlyBetweenItems)
{
  Orchid::Core::CCharString list;
  // The first item goes into an empty list and must not leave a separator in front.
  AppendListItem(list, "a");
  AppendListItem(list, "b");
  EXPECT_STREQ(list.CStr(), "a;b");
}

TEST_F(ModelReaderTest, ValueFormatAcceptsFlagsWidthAndPrecisionOnly)
{
  // The attribute supplies only what stands between % and f, so '.2' becomes %.2f and the
  // conversion always fits a double. Whatever brings its own letter or %, a second dot or nothing
  // at all is refused and %.1f stays. Width and precision may reach 99: '#99.99' passes, '100.2'
  // and '1.100' do not.
  static const struct
  {
    char const* format;
    char const* expected;
  } kCases[] = {{".2", "%.2f"},         {"+08.3", "%+08.3f"}, {"5", "%5f"},      {"", "%.1f"},
                {"ab", "%.1f"},         {".2f", "%.1f"},      {"1.2.3", "%.1f"}, {"%d", "%.1f"},
                {"#99.99", "%#99.99f"}, {"100.2", "%.1f"},    {"1.100", "%.1f"}, {"%s%n", "%.1f"}};
  for (auto const& c : kCases) {
    Orchid::DataModel::Objects::CParamValueToText converter("%.1f", "{value}");
    // A refused format is no failure: the call still returns true, and only a warning tells of it.
    EXPECT_TRUE(ParseValueFormat(*factory, converter, Attributes({{"value_format", c.format}})));
    EXPECT_STREQ(converter.GetNumberFormat(), c.expected) << c.format;
  }
  // Eight of the twelve formats are refused, with one warning each. The empty one comes first.
  EXPECT_EQ(Warnings().size(), 8u);
  EXPECT_EQ(Warnings()[0], ", '' : Invalid value format. Using default.");

  Orchid::DataModel::Objects::CParamValueToText converter("%.1f", "{value}");
  ParseValueFormat(*factory, converter,
                   Attributes({{"content", "{value} Hz"}, {"value_suffix", "true"}, {"significant_digits", "3"}}));
  EXPECT_STREQ(converter.GetTextTemplate(), "{value} Hz");
  EXPECT_TRUE(converter.GetSIPrefix());
  EXPECT_EQ(converter.GetSignificantDigits(), 3);
}

TEST_F(ModelReaderTest, SwitchesTakeOnlyTheExactKeywords)
{
  Orchid::DataModel::Objects::CCaptureParamLink link;
  // An inexact keyword is no error: the call succeeds and the link keeps its state.
  EXPECT_TRUE(SetupReverseOption(Attributes({{"reverse", "TRUE"}}), *factory, link, ""));
  EXPECT_FALSE(link.IsReverse());
  // The last argument is put before the attribute name, so 'x_' makes the helper read x_reverse.
  EXPECT_TRUE(SetupReverseOption(Attributes({{"x_reverse", "true"}}), *factory, link, "x_"));
  EXPECT_TRUE(link.IsReverse());
  // 'no' is not the keyword 'false', so the link stays enabled.
  EXPECT_TRUE(ParseEnabledAttribute(link, *factory, Attributes({{"enabled", "no"}}), ""));
  EXPECT_TRUE(link.IsEnabled());
  EXPECT_TRUE(ParseEnabledAttribute(link, *factory, Attributes({{"enabled", "false"}}), ""));
  EXPECT_FALSE(link.IsEnabled());
  // Nobody needs the options: nothing is published.
  EXPECT_FALSE(Has(".reverse"));
}

TEST_F(ModelReaderTest, PublishedSwitchesReadAndWriteTheObject)
{
  // Makes the options of l needed before they are set up; without this they would not be
  // published, as the previous test shows.
  model->GetExposure()->AddExposedName("l.*");
  Orchid::DataModel::Objects::CCaptureParamLink link;
  ASSERT_TRUE(SetupReverseOption(Attributes({{"id", "l"}, {"reverse", "true"}}), *factory, link, ""));
  ASSERT_TRUE(ParseEnabledAttribute(link, *factory, Attributes({{"id", "l"}}), ""));
  ASSERT_NE(Param("l.reverse"), nullptr);
  EXPECT_EQ(Param("l.reverse")->GetValue(), 1.0);
  // The value read from the attribute also becomes the default of the published parameter.
  EXPECT_EQ(Param("l.reverse")->GetInfo()->GetDefaultValue(), 1.0);
  Param("l.reverse")->SetValue(0.0);
  EXPECT_FALSE(link.IsReverse());
  Param("l.enabled")->SetValue(0.0);
  EXPECT_FALSE(link.IsEnabled());
  // The published switch brings its own texts, so 0 reads as a word and not as a number.
  EXPECT_EQ(Text(*Param("l.enabled")->GetInfo()->GetValueToText(), 0.0), "disabled");

  // A second publication under the same name is refused by the model.
  EXPECT_FALSE(SetupReverseOption(Attributes({{"id", "l"}}), *factory, link, ""));
  // The published parameters write to link, a local that goes before the fixture's model, so the
  // model is disconnected first.
  model->Disconnect();
}

TEST_F(ModelReaderTest, RefreshTimeIsReadAndPublishedWithThePreviousPeriodAsDefault)
{
  // The smallest object with a period. It starts at 50, so both an unchanged period and the
  // remembered default can be recognised.
  struct CPeriod : Orchid::Core::IRefreshTime
  {
    void SetRefreshTime(int milliseconds) override { period = milliseconds; }
    int GetRefreshTime() const override { return period; }
    int period = 50;
  } object;
  // A text that is not a number is passed over: the call succeeds and the period stays 50.
  EXPECT_TRUE(SetupRefreshTime(Attributes({{"refresh_time_ms", "soon"}}), *factory, object));
  EXPECT_EQ(object.period, 50);
  model->GetExposure()->AddExposedName("t.refresh_time_ms");
  ASSERT_TRUE(SetupRefreshTime(Attributes({{"id", "t"}, {"refresh_time_ms", "20"}}), *factory, object));
  EXPECT_EQ(object.period, 20);
  ASSERT_NE(Param("t.refresh_time_ms"), nullptr);
  // The default is the period from before the attribute was applied, 50, while the current one is
  // already 20.
  EXPECT_EQ(Param("t.refresh_time_ms")->GetInfo()->GetDefaultValue(), 50.0);
  EXPECT_EQ(Param("t.refresh_time_ms")->GetInfo()->GetMaxValue(), 1000000.0);
  Param("t.refresh_time_ms")->SetValue(75.0);
  EXPECT_EQ(object.period, 75);
  model->Disconnect();
}

TEST_F(ModelReaderTest, ParamDescriptionReadsRangeTypeAndTexts)
{
  Orchid::DataModel::Objects::CParamInfo info;
  // The prefix 'x_' applies to every name read. The type boolean does not narrow the range, so
  // x_max='10' stands, and the unreadable x_default falls back to 0 without a warning.
  ASSERT_TRUE(ParseParamDescription(
      *factory, info,
      Attributes({{"x_type", "boolean"}, {"x_max", "10"}, {"x_unit", "dB"}, {"x_name", "Gain"}, {"x_default", "oops"}}),
      "x_"));
  EXPECT_EQ(info.GetType(), 0);
  EXPECT_EQ(info.GetMinValue(), 0.0);
  EXPECT_EQ(info.GetMaxValue(), 10.0);
  EXPECT_EQ(info.GetDefaultValue(), 0.0);
  EXPECT_STREQ(info.GetUnit(), "dB");
  EXPECT_STREQ(info.GetName(), "Gain");
  EXPECT_EQ(Text(*info.GetValueToText(), 2.0), "2.0");

  Orchid::DataModel::Objects::CParamInfo plain;
  // An enumeration without enum_values has no texts to show, so 1 reads as '1.0'. The text 'nan'
  // is not taken as a maximum, which stays 0.
  ASSERT_TRUE(ParseParamDescription(*factory, plain, Attributes({{"type", "enumeration"}, {"max", "nan"}}), ""));
  EXPECT_EQ(plain.GetType(), 1);
  EXPECT_EQ(plain.GetMaxValue(), 0.0);
  EXPECT_EQ(Text(*plain.GetValueToText(), 1.0), "1.0");
  EXPECT_THAT(Warnings(), IsEmpty());
}

TEST_F(ModelReaderTest, EnumerationForcesTheRangeAndPublishesItsValues)
{
  model->GetExposure()->AddExposedName("*");
  // Three values are numbered 0 to 2, so the maximum becomes 2 in place of the given 5, and the
  // mismatch is reported as a warning, not as a failure.
  ASSERT_TRUE(ParseAll("<PARAM id='mode' type='enumeration' enum_values='Off;Slow;Fast' min='0' max='5'/>"));
  EXPECT_THAT(Warnings(), ElementsAre(AtLine1("the number of values in the enumeration list is different from "
                                              "specified min/max range")));
  ConstParamObject* mode = ConstParam("mode");
  ASSERT_NE(mode, nullptr);
  EXPECT_EQ(mode->GetInfo()->GetMaxValue(), 2.0);
  EXPECT_EQ(Text(*mode->GetInfo()->GetValueToText(), 1.0), "Slow");
  ASSERT_NE(String("mode.enum_values"), nullptr);
  // The published string feeds the converter that the parameter already uses: after the change,
  // value 2 reads as C.
  String("mode.enum_values")->SetValue("A;B;C");
  EXPECT_EQ(Text(*mode->GetInfo()->GetValueToText(), 2.0), "C");
}

TEST_F(ModelReaderTest, EnumerationWithoutAnIdGetsAConverterOfItsOwn)
{
  Orchid::DataModel::Objects::CParamInfo info;
  // With no id there is no name to publish the values under, but the texts must work all the same.
  // No min or max is given, so there is nothing to contradict and no warning.
  ASSERT_TRUE(ParseParamDescription(*factory, info, Attributes({{"type", "enumeration"}, {"enum_values", "a;b"}}), ""));
  EXPECT_EQ(info.GetMaxValue(), 1.0);
  EXPECT_EQ(Text(*info.GetValueToText(), 1.0), "b");
  EXPECT_THAT(Warnings(), IsEmpty());

  // 70000 separators stand for far more values than the list may hold. This is a failure with an
  // error, unlike the faulty values above that merely fall back.
  std::string many(70000, ';');
  EXPECT_FALSE(
      ParseParamDescription(*factory, info, Attributes({{"type", "enumeration"}, {"enum_values", many.c_str()}}), ""));
  EXPECT_THAT(Errors(), ElementsAre("the enumeration list holds too many values"));
}

TEST_F(ModelReaderTest, MissingLinkEndsAreReportedInBothPasses)
{
  EXPECT_FALSE(ParseAll("<PARAM_LINK/><PARAM_CONNECTION id2='b'/><CURVE_LINK to='c'/>"));
  // A faulty element does not stop the reading: the three errors come in text order from the first
  // pass and again from the second, and the fatal error closes the list. PARAM_LINK lacks both
  // ends but reports only to, which is thus checked before from.
  EXPECT_THAT(Errors(), ElementsAre(AtLine1("PARAM_LINK: invalid link, missing to attribute."),
                                    AtLine1("PARAM_CONNECTION: invalid connection, missing id1 attribute."),
                                    AtLine1("CURVE_LINK: invalid link, missing from attribute."),
                                    AtLine1("PARAM_LINK: invalid link, missing to attribute."),
                                    AtLine1("PARAM_CONNECTION: invalid connection, missing id1 attribute."),
                                    AtLine1("CURVE_LINK: invalid link, missing from attribute."),
                                    "Fatal error: model parsing failed"));
}
