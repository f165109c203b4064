/*
 * Checks the conversion between parameter values and text in both directions. A plain converter
 * turns the number into digits with a printf-style format, optionally rounded and given an SI
 * prefix, and puts them into a template; a second one also draws on a parameter description for
 * name, unit, limits and text; a third maps values to a list of names. Reading undoes what writing
 * produced and leaves the caller's value alone when the text is refused. Many tests are tables
 * whose rows spell out one rule each, and the last one checks that the process locale has no
 * influence.
 */
#include "Orchid/DataModel/Objects/EnumToText.h"
#include "Orchid/DataModel/Objects/NumberFormat.h"
#include "Orchid/DataModel/Objects/ParamDataToText.h"
#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/DataModel/Objects/ParamValueToText.h"

#include "CountingListener.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;

namespace {

// Fetches the text as a string. The converter hands over an array made with new[], which the
// caller must release, so the content is copied before delete[]. A null result becomes "<null>",
// because building a std::string from null is undefined.
std::string Text(IParamValueToText const& converter, double value)
{
  char* text = nullptr;
  converter.ValueToText(value, text);
  std::string result = text != nullptr ? text : "<null>";
  delete[] text;
  return result;
}

struct TemplateCase
{
  char const* what;
  char const* format;
  char const* textTemplate;
  double value;
  char const* expected;
};

// In "{a{value}" the token runs to the first closing brace, is unknown and is copied whole;
// scanning then resumes at the inner brace, which expands, giving "{a{value}5". An empty format is
// a case of its own: it prints nothing instead of falling back to a default.
TemplateCase const kTemplateCases[] = {
    {"value and unit", "%.1f", "{value} Hz", 12.34, "12.3 Hz"},
    {"doubled brace is a literal brace", "%.1f", "{{value}", 12.34, "{value}"},
    {"unknown placeholder is copied", "%.1f", "{nothing} {value}", 1, "{nothing} 1.0"},
    {"unmatched brace is copied once", "%.1f", "ab{value", 1, "ab{value"},
    {"two unmatched braces", "%.1f", "a{b{c", 1, "a{b{c"},
    {"text around the value", "%.0f", "x={value};", 3, "x=3;"},
    {"value twice", "%.0f", "{value}/{value}", 7, "7/7"},
    {"brace inside a token is visited again", "%.0f", "{a{value}", 5, "{a{value}5"},
    {"empty template", "%.2f", "", 1, ""},
    {"placeholders are case-sensitive", "%.2f", "{Value}", 1, "{Value}"},
    {"empty format prints nothing", "", "[{value}]", 1, "[]"},
    {"literal text and percent in the format", "%+.1f%%", "{value}", 2.5, "+2.5%"},
    {"percent before the conversion", "%%%.1f", "{value}", 2.5, "%2.5"},
    {"width and flags", "%06.2f", "{value}", 3.14159, "003.14"},
    {"scientific", "%.2e", "{value}", 1500, "1.50e+03"},
    {"general upper case", "%G", "{value}", 0.0000123, "1.23E-05"},
};

TEST(ParamValueToText, ExpandsTemplates)
{
  for (TemplateCase const& c : kTemplateCases) {
    CParamValueToText converter(c.format, c.textTemplate);
    EXPECT_EQ(Text(converter, c.value), c.expected) << c.what;
  }
}

struct PrefixCase
{
  double value;
  char const* expected;
};

// The prefix comes from the decimal logarithm, truncated and then divided by three. 1500 gives
// 3.17, so 3, so group 1: "1.50k". 0.0005 gives -3.3, so -3, so group -1: "0.50m". 0.0000025 gives
// -5.6, so -5, which still falls in group -1 and prints 0.0025 as "0.00m".
PrefixCase const kPrefixCases[] = {
    {1500, "1.50k"},
    {999, "999.00"},
    {0.05, "0.05"},
    {0.0005, "0.50m"},
    // The decade count is truncated toward zero before it is grouped by three.
    {0.0000025, "0.00m"},
    {2.5e-7, "0.25\xC2\xB5"},  // micro, UTF-8
    {4.7e-10, "0.47n"},
    {2.2e6, "2.20M"},
    {4.7e9, "4.70G"},
    {1.0e12, "1.00T"},
    {5.0e15, "5000000000000000.00"},  // beyond the table: no prefix
    {0, "0.00"},
    {-1500, "-1500.00"},  // the logarithm of a negative value is undefined: no prefix
};

TEST(ParamValueToText, AddsSIPrefixes)
{
  CParamValueToText converter("%.2f", "{value}");
  converter.SetSIPrefix(true);
  for (PrefixCase const& c : kPrefixCases)
    EXPECT_EQ(Text(converter, c.value), c.expected) << c.value;
}

TEST(ParamValueToText, PrefixFollowsTheDigitsBeforeFormatText)
{
  // The " Hz" belongs to the number format here, not to the template, so the prefix has to be
  // inserted in the middle of the formatted text, right behind the digits.
  CParamValueToText converter("%.1f Hz", "{value}");
  converter.SetSIPrefix(true);
  EXPECT_EQ(Text(converter, 2500), "2.5k Hz");
}

TEST(ParamValueToText, RoundsToSignificantDigits)
{
  struct Case
  {
    // Zero and negative counts switch the rounding off, so 1.23456 is shortened by the format
    // alone. Otherwise the value is rounded first and then printed: 1234.5 with two digits becomes
    // 1200, and the format adds its three decimals.
    int digits;
    double value;
    char const* expected;
  } const cases[] = {
      {2, 1234.5, "1200.000"}, {3, 0.012345, "0.012"}, {3, -98765, "-98800.000"},
      {1, 0, "0.000"},         {0, 1.23456, "1.235"},  {-1, 1.23456, "1.235"},
  };
  CParamValueToText converter("%.3f", "{value}");
  for (auto const& c : cases) {
    converter.SetSignificantDigits(c.digits);
    EXPECT_EQ(Text(converter, c.value), c.expected) << c.digits << " " << c.value;
  }
  // Neither has a usable decimal magnitude to round at, so both come back as they are.
  EXPECT_TRUE(std::isnan(RoundSignificant(3, std::numeric_limits<double>::quiet_NaN())));
  EXPECT_TRUE(std::isinf(RoundSignificant(3, std::numeric_limits<double>::infinity())));
}

struct FormatCase
{
  char const* format;
  bool valid;
};

// A valid format has exactly one floating-point conversion, with flags, width and precision of at
// most two digits; "%%" may appear beside it. The number is the one argument supplied, so
// conversions expecting a pointer, an integer or a further argument through "*" would read
// something that was never passed. Length modifiers, positional arguments and grouping are refused
// too.
FormatCase const kFormatCases[] = {
    {"%.2f", true},
    {"%+.0f", true},
    {"%f", true},
    {"%F", true},
    {"%e", true},
    {"%E", true},
    {"%g", true},
    {"%G", true},
    {"%-8.3f", true},
    {"% #012.4e", true},
    {"gain %.1f dB", true},
    {"%.1f%%", true},
    {"%%%.1f", true},
    {"%s", false},
    {"%n", false},
    {"%*d", false},
    {"%*.*f", false},
    {"%.*f", false},
    {"%d", false},
    {"%x", false},
    {"%p", false},
    {"%c", false},
    {"%.1f%s", false},
    {"%.1f%.1f", false},
    {"%lf", false},
    {"%Lf", false},
    {"%1$f", false},
    {"%'.2f", false},
    {"%999f", false},
    {"%.100f", false},
    {"%", false},
    {"abc%", false},
    {"no conversion", false},
    {"%%", false},
    {"", false},
    {nullptr, false},
};

TEST(NumberFormat, ValidatesFormats)
{
  for (FormatCase const& c : kFormatCases)
    EXPECT_EQ(IsValidNumberFormat(c.format), c.valid) << (c.format ? c.format : "null");
}

TEST(ParamValueToText, HostileFormatsFallBackToTheKindDefault)
{
  char const* const hostile[] = {"%s", "%n", "%*d", "%.1f%s", "%d", "%99999f", "abc"};
  for (char const* format : hostile) {
    // A refused format is replaced and the template is still applied. The default kind prints two
    // decimals, so 3.14159 gives "<3.14>".
    CParamValueToText converter(format, "<{value}>");
    EXPECT_EQ(Text(converter, 3.14159), "<3.14>") << format;
    // The kind can be changed after the format was refused, and the replacement follows it:
    // Integer prints no decimals, so 3.6 gives "<4>".
    converter.SetFallbackKind(Integer);
    EXPECT_EQ(Text(converter, 3.6), "<4>") << format;
  }
}

TEST(ParamValueToText, DefaultConverterOfADescriptionFallsBackByItsKind)
{
  CParamInfo info(Integer, "n");
  // The description made this converter itself and keeps it, so the test does not delete it. It is
  // expected to carry the description's kind, which is why the refused format prints 3.7 as "4".
  CParamValueToText* converter = dynamic_cast<CParamValueToText*>(info.GetValueToText());
  ASSERT_NE(converter, nullptr);
  converter->SetNumberFormat("%s%s%s");
  EXPECT_EQ(Text(*converter, 3.7), "4");
}

TEST(NumberFormat, PrintsBoundedAndTerminated)
{
  // Room for five characters and the terminator. The full text "1234.568" is cut there, and the
  // result is the number of characters written, not the length the full text would have had, as
  // snprintf reports.
  char small[6];
  int written = FormatNumber(small, sizeof(small), "%.3f", 1234.5678, nullptr);
  EXPECT_EQ(written, 5);
  EXPECT_STREQ(small, "1234.");

  char buffer[64];
  // A refused format still leaves a terminated, empty buffer, so a caller that ignores the result
  // reads no stale bytes.
  EXPECT_EQ(FormatNumber(buffer, sizeof(buffer), "%s", 1.0, nullptr), 0);
  EXPECT_STREQ(buffer, "");

  // The widest conversion still fits one 512-character number.
  char big[600];
  // A sign, 309 integer digits, the point and 99 decimals make 410 characters, more than the
  // requested width of 99.
  FormatNumber(big, sizeof(big), "%99.99f", -1.0e308, nullptr);
  EXPECT_LT(std::string(big).size(), 512u);
  EXPECT_EQ(std::string(big).find(','), std::string::npos);
}

// Reading takes back what writing gives: the number with a unit prefix or none, and the text
// the template and the format write around it, the unit in either case.
TEST(ParamValueToText, ReadsNumbersWithUnitPrefixesAndUnits)
{
  struct Case
  {
    char const* format;
    char const* textTemplate;
    char const* text;
    bool read;
    double value;
  } const cases[] = {
      {"%.2f", "{value} Hz", "12.5 kHz", true, 12500},
      {"%.2f", "{value} Hz", "  -3e2", true, -300},
      {"%.2f", "{value} Hz", "2k", true, 2000},
      {"%.2f", "{value} Hz", "1.5 kHz", true, 1500},
      {"%.2f", "{value} Hz", "2khz", true, 2000},
      {"%.2f", "{value} Hz", "2 KHZ", true, 2000},
      {"%.2f", "{value} Hz", "1.50k Hz", true, 1500},  // as the prefix switch writes it
      {"%.2f", "{value} Hz", "3 MHz", true, 3e6},
      {"%.2f", "{value} Hz", "500 m", true, 0.5},
      {"%.2f", "{value} Hz", "500 mHz", true, 0.5},
      {"%.2f", "{value} Hz", "2 \xC2\xB5Hz", true, 2e-6},
      {"%.2f", "{value} Hz", "2 uHz", true, 2e-6},
      {"%.2f", "{value} Hz", "12 Hz ", true, 12},
      {"%.2f", "{value} Hz", "12 dB", false, 0},
      {"%.2f", "{value} Hz", "12abc", false, 0},
      {"%.2f", "{value} Hz", "Hz", false, 0},
      {"%.2f", "{value} Hz", nullptr, false, 0},
      {"%.1f", "{value} ms", "5 ms", true, 5},  // a unit that begins with a prefix letter
      {"%.1f", "{value} ms", "5 mms", true, 0.005},
      {"%.1f", "{value} ms", "5 s", false, 0},
      {"%.0f", "\xC2\xB1{value} dB",
       "\xC2\xB1"
       "24 dB",
       true, 24},
      {"%.0f", "\xC2\xB1{value} dB", "-3.5 dB", true, -3.5},
      {"%+.1f%%", "{value}", "+2.5%", true, 2.5},
      {"%.1f Hz", "{value}", "2.5k Hz", true, 2500},
  };
  // The template's own unit is tried before a prefix: with "ms", "5 ms" is 5 and "5 mms" is 0.005.
  // Kilo is read in either case, but "m" and "M" stay apart: "500 m" is 0.5 and "3 MHz" is
  // 3000000. Text in front of the number, such as the plus-minus sign, may be missing, and so may
  // the unit.
  for (Case const& c : cases) {
    CParamValueToText converter(c.format, c.textTemplate);
    // No row expects -1, so finding it afterwards shows that the variable was not touched.
    double value = -1;
    EXPECT_EQ(converter.TextToValue(c.text, value), c.read) << (c.text ? c.text : "null");
    if (c.read)
      EXPECT_DOUBLE_EQ(value, c.value) << c.text;
    else
      EXPECT_EQ(value, -1) << "a refused text leaves the value";
  }
  // What the converter writes with its prefix switch on reads back.
  CParamValueToText prefixed("%.2f", "{value} Hz");
  prefixed.SetSIPrefix(true);
  for (double v : {0.0005, 2.5e-7, 1500.0, 2.2e6}) {
    double read = 0;
    EXPECT_TRUE(prefixed.TextToValue(Text(prefixed, v).c_str(), read)) << v;
    // The written text keeps two decimals of the scaled number, so the comparison allows for that
    // rounding.
    EXPECT_NEAR(read, v, v * 0.01) << Text(prefixed, v);
  }
}

TEST(ParamValueToText, SettersNotifyOnlyOnChange)
{
  CParamValueToText converter("%.2f", "{value}");
  CCountingListener listener(converter.GetChangedEvents());
  // These four repeat the values a new converter already has: prefix off and -1 for no rounding to
  // significant digits.
  converter.SetTextTemplate("{value}");
  converter.SetNumberFormat("%.2f");
  converter.SetSIPrefix(false);
  converter.SetSignificantDigits(-1);
  EXPECT_EQ(listener.count, 0);
  converter.SetTextTemplate("{value} dB");
  converter.SetNumberFormat("%.1f");
  converter.SetSIPrefix(true);
  converter.SetSignificantDigits(3);
  EXPECT_EQ(listener.count, 4);
  // Replacing " dB" text by null is a change, but null is kept as an empty template, so setting ""
  // afterwards is not.
  converter.SetTextTemplate(nullptr);
  EXPECT_EQ(listener.count, 5);
  converter.SetTextTemplate("");
  EXPECT_EQ(listener.count, 5);
}

TEST(ParamValueToText, CloneCopiesFormattingButNotListeners)
{
  CParamValueToText converter("%.1f", "{value} dB");
  converter.SetSIPrefix(true);
  converter.SetSignificantDigits(2);
  std::unique_ptr<IParamValueToText> clone(converter.Clone());
  CCountingListener listener(converter.GetChangedEvents());
  converter.SetNumberFormat("%.3f");
  // The clone still has "%.1f" although the original has moved on. 1234 is rounded to two digits,
  // 1200, and shown as "1.2k".
  EXPECT_EQ(Text(*clone, 1234), "1.2k dB");
  auto* typed = dynamic_cast<CParamValueToText*>(clone.get());
  ASSERT_NE(typed, nullptr);
  CCountingListener cloneListener(typed->GetChangedEvents());
  typed->SetNumberFormat("%.0f");
  // The single count comes from the original's own change above; the clone's change did not reach
  // this listener.
  EXPECT_EQ(listener.count, 1);
  EXPECT_EQ(cloneListener.count, 1);
}

TEST(ParamDataToText, ExpandsEveryPlaceholder)
{
  CParamInfo info(Real, "Gain", "dB", "Pre-gain", -12, 12, 0);
  CParamDataToText converter;
  converter.SetParamInfo(info);
  // The default template writes the description's text followed by its unit.
  EXPECT_EQ(Text(converter, 3), "3.00 dB");
  converter.SetTextTemplate("{name}|{comment}|{unit}|{min}|{max}|{default}|{value}|{text_value}");
  // {text_value} is printed by the description's converter with two decimals, while {value} and
  // the limits use this converter's own format with one. 3.25 is exact in binary and a tie,
  // rounded to the even digit, hence "3.2".
  EXPECT_EQ(Text(converter, 3.25), "Gain|Pre-gain|dB|-12.0|12.0|0.0|3.2|3.25");
}

// A number written with a unit prefix shows the significant digits asked for, and a unit that
// follows it takes the prefix: the description's own text or the converter's number.
TEST(ParamDataToText, APrefixedNumberKeepsItsDigitsAndItsUnitTakesThePrefix)
{
  // With a prefix, the significant digits set the decimals and override "%.0f": three digits make
  // 5951 "5.95k" and 22000 "22.0k". Without a prefix the format stands, so 650 has no decimals.
  CParamValueToText* own = new CParamValueToText("%.0f", "{value}");
  own->SetSIPrefix(true);
  own->SetSignificantDigits(3);
  CParamInfo info(Real, "Frequency", "Hz", nullptr, 20, 22000, 650, own, nullptr);
  CParamDataToText described;
  described.SetParamInfo(info);
  CParamDataToText prefixed;
  prefixed.SetParamInfo(info);
  prefixed.SetTextTemplate("{value} {unit}");
  prefixed.SetNumberFormat("%.2f");
  prefixed.SetSIPrefix(true);
  const struct
  {
    // 999.6 separates the two converters. Rounded to three digits it becomes 1000 and crosses into
    // kilo, "1.00 kHz"; the other converter does not round first and stays at "999.60 Hz".
    double value;
    char const* described;  // "{text_value} {unit}" over the description's converter
    char const* prefixed;   // "{value} {unit}", "%.2f", the prefix switch on
  } cases[] = {
      {20, "20 Hz", "20.00 Hz"},      {650, "650 Hz", "650.00 Hz"},     {999.6, "1.00 kHz", "999.60 Hz"},
      {5951, "5.95 kHz", "5.95 kHz"}, {22000, "22.0 kHz", "22.00 kHz"}, {1500, "1.50 kHz", "1.50 kHz"},
  };
  for (auto const& c : cases) {
    EXPECT_EQ(Text(described, c.value), c.described) << c.value;
    EXPECT_EQ(Text(prefixed, c.value), c.prefixed) << c.value;
  }
  // Without a unit the prefix stays after the digits; with literal text between, too.
  CParamInfo bare(Real, "Frequency", "", nullptr, 20, 22000, 650, own->Clone(), nullptr);
  described.SetParamInfo(bare);
  // The trailing blank is the template's separator in front of the empty unit.
  EXPECT_EQ(Text(described, 5951), "5.95k ");
  described.SetParamInfo(info);
  described.SetTextTemplate("{text_value} at {unit}");
  // The prefix moves over to the unit only when nothing but blank space lies between them; here "
  // at " keeps it at the digits.
  EXPECT_EQ(Text(described, 5951), "5.95k at Hz");
  // More significant digits than a format may ask for still write the number.
  CParamValueToText many("%.0f", "{value}");
  many.SetSIPrefix(true);
  many.SetSignificantDigits(200);
  // Just the start is compared, since the number of decimals after so large a request is limited
  // by what a format may ask for.
  EXPECT_EQ(Text(many, 1500).substr(0, 6), "1.5000");
  // Significant digits without a prefix keep the format's precision.
  CParamValueToText plain("%.3f", "{value}");
  plain.SetSignificantDigits(2);
  EXPECT_EQ(Text(plain, 1234.5), "1200.000");
}

TEST(ParamDataToText, NullTextsAppendNothing)
{
  CParamInfo info(Integer);
  CParamDataToText converter;
  converter.SetParamInfo(info);
  converter.SetTextTemplate("[{name}{unit}{comment}]{text_value}");
  // The description was given a kind only. Its missing texts expand to nothing, and Integer prints
  // 2.4 as "2".
  EXPECT_EQ(Text(converter, 2.4), "[]2");
}

TEST(ParamDataToText, SetParamInfoNotifiesOnce)
{
  CParamInfo info(Real, "f", "Hz");
  CParamDataToText converter;
  CCountingListener listener(converter.GetChangedEvents());
  converter.SetParamInfo(info);
  EXPECT_EQ(listener.count, 1);
}

TEST(ParamDataToText, CloneStartsWithAnEmptyDescription)
{
  CParamInfo info(Real, "f", "Hz");
  CParamDataToText converter;
  converter.SetParamInfo(info);
  std::unique_ptr<IParamValueToText> clone(converter.Clone());
  EXPECT_EQ(Text(converter, 1), "1.00 Hz");
  // The clone keeps the template, so the blank is there, but no unit follows. Whoever clones must
  // call SetParamInfo on the copy.
  EXPECT_EQ(Text(*clone, 1), "1.00 ");
}

TEST(ParamDataToText, ReadsTextByTheDescriptionKind)
{
  CParamDataToText converter;
  double value = 0;
  EXPECT_TRUE(converter.TextToValue("2.5", value));
  EXPECT_DOUBLE_EQ(value, 2.5);
  CParamInfo info(Boolean);
  converter.SetParamInfo(info);
  // A word is accepted because the description is now Boolean; before that, the text was read as a
  // plain number.
  EXPECT_TRUE(converter.TextToValue("yes", value));
  EXPECT_DOUBLE_EQ(value, 1);
}

struct EnumCase
{
  double value;
  char const* expected;
};

TEST(EnumToText, NamesValues)
{
  // The results match adding 0.5 and truncating toward zero: 0.6 gives 1.1 and item 1, while -0.6
  // gives -0.1 and still item 0. -1.5 gives -1, outside the list. NaN and 1e300 must be caught
  // before the conversion to an integer, which is undefined for them.
  EnumCase const cases[] = {
      {0, "Off"},
      {0.6, "On"},
      {1.4, "On"},
      {2, "Out Of Bounds"},
      {-0.6, "Off"},
      {-1.5, "Out Of Bounds"},
      {std::numeric_limits<double>::quiet_NaN(), "Out Of Bounds"},
      {1e300, "Out Of Bounds"},
      {-1e300, "Out Of Bounds"},
  };
  CEnumToText converter("Off;On", 0);
  for (EnumCase const& c : cases)
    EXPECT_EQ(Text(converter, c.value), c.expected) << c.value;
}

TEST(EnumToText, FirstValueShiftsTheItems)
{
  // The first value is subtracted to find the item: 3 - 1 is index 2, "Three", and 0 falls before
  // the list. Reading adds it back, so "Two" at index 1 yields 2.
  CEnumToText converter("One;Two;Three", 1);
  EXPECT_EQ(Text(converter, 1), "One");
  EXPECT_EQ(Text(converter, 3), "Three");
  EXPECT_EQ(Text(converter, 0), "Out Of Bounds");
  double value = 0;
  EXPECT_TRUE(converter.TextToValue("Two", value));
  EXPECT_DOUBLE_EQ(value, 2);
}

TEST(EnumToText, ReadsNamesThenIntegers)
{
  CEnumToText converter("Off;On", 0);
  double value = -1;
  EXPECT_TRUE(converter.TextToValue("On", value));
  EXPECT_DOUBLE_EQ(value, 1);
  value = -1;
  // Names are matched with their case, unlike units, and "on" is no integer either, so both
  // attempts fail.
  EXPECT_FALSE(converter.TextToValue("on", value));
  EXPECT_TRUE(converter.TextToValue("1", value));
  EXPECT_DOUBLE_EQ(value, 1);
  EXPECT_FALSE(converter.TextToValue(nullptr, value));
}

TEST(EnumToText, SplitsAtEverySeparator)
{
  struct Case
  {
    char const* items;
    int count;
  } const cases[] = {{"", 0}, {"a", 1}, {"a;;b", 3}, {";a", 2}, {"a;", 2}};
  // The count is the number of separators plus one, so leading, trailing and doubled separators
  // each give an item with an empty name. Empty text is the exception and has no items.
  for (auto const& c : cases) {
    CEnumToText converter(c.items, 0);
    EXPECT_EQ(converter.GetItemCount(), c.count) << c.items;
  }
  CEnumToText converter("a;;b", 0);
  // An empty name is still within the list, so it prints as nothing and not as "Out Of Bounds".
  EXPECT_EQ(Text(converter, 1), "");
  EXPECT_EQ(Text(converter, 2), "b");
}

TEST(EnumToText, SetItemsAndCloneAreIndependent)
{
  CEnumToText converter("Stereo;Mid-Side", 0);
  std::unique_ptr<IParamValueToText> clone(converter.Clone());
  converter.SetItems("A;B;C", 5);
  // The new first value applies with the new items: 7 - 5 is index 2, "C". The clone keeps both
  // the old names and the old start at 0.
  EXPECT_EQ(Text(converter, 7), "C");
  EXPECT_EQ(Text(*clone, 1), "Mid-Side");
}

}  // namespace

namespace {

TEST(ParamValueToText, NumbersUseTheCRulesWhateverTheLocale)
{
  char const* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
  // Copied into a string because a later setlocale call may overwrite the text the pointer refers
  // to.
  std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  bool switched = false;
  for (char const* name : candidates)
    if (std::setlocale(LC_NUMERIC, name)) {
      switched = true;
      break;
    }
  // Without a comma locale the checks would pass even if the converter followed the locale, so the
  // test is skipped.
  if (!switched)
    GTEST_SKIP() << "no locale with a decimal comma installed";

  CParamValueToText converter("%.2f", "{value} dB");
  std::string const text = Text(converter, 1.5);
  double value = 0;
  // A reader that followed the locale would stop at the dot and return 2.
  bool const parsed = converter.TextToValue("2.25", value);
  // The locale belongs to the whole process, so it is restored before the checks; the results were
  // gathered while it was switched.
  std::setlocale(LC_NUMERIC, previous.c_str());

  EXPECT_EQ(text, "1.50 dB");
  EXPECT_TRUE(parsed);
  EXPECT_EQ(value, 2.25);
}

}  // namespace
