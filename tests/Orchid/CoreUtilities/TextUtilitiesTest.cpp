/*
 * Checks text helpers for wildcard matching, searching, number parsing and integer formatting,
 * mostly through tables. ParseDouble and ParseInteger return how many characters they consumed and
 * store the number in an out parameter, while ParseNumber returns whether it recognised the text.
 * For null text the searches give -1, the length is 0 and the parsers leave the out value alone.
 */
#include "Orchid/CoreUtilities/TextUtilities.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <string>

using namespace Orchid::CoreUtilities;

namespace {

std::string Show(char const* text) { return text == nullptr ? std::string("(null)") : "\"" + std::string(text) + "\""; }

}  // namespace

TEST(MatchWildcard, Table)
{
  // An asterisk stands for any run of characters, the empty one included. Matching aaab against
  // *aab needs a retry: from index 0 the letters aa fit and the third a fails against b, and only
  // the start at index 1 reaches the end.
  struct Case
  {
    char const* text;
    char const* pattern;
    bool matches;
  } const cases[] = {
      {"abc", "a*", true},
      {"abc", "*c", true},
      {"abc", "a*c", true},
      {"abc", "b*", false},
      {"aaab", "*aab", true},  // needs a second start after a partial match
      {"abc", "abc", true},
      {"abc", "ab", false},  // the whole text must match
      {"ab", "abc", false},
      {"", "*", true},
      {"", "", true},
      {"", "a", false},
      {"abc", "", false},
      {"abc", "**c", true},
      {"abc", "a*b*c", true},
      {"ab", "a*b*c", false},
      {"abcbc", "a*bc", true},
      {"mississippi", "m*iss*ppi", true},
      {"mississippi", "m*iss*x", false},
      {"ABC", "abc", false},  // case-sensitive
      {"a*b", "a*", true},    // an asterisk in the text is an ordinary character
      {"knob_big", "knob_*", true},
      {"slider", "knob_*", false},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(Show(c.text) + " ~ " + Show(c.pattern));
    EXPECT_EQ(MatchWildcard(c.text, c.pattern), c.matches);
  }
  // Null doesn't match even a lone asterisk, although an empty text does.
  EXPECT_FALSE(MatchWildcard(nullptr, "*"));
  EXPECT_FALSE(MatchWildcard("a", nullptr));
}

TEST(TextSearch, WildcardEqualityLengthAndCharacterSearches)
{
  EXPECT_TRUE(HasWildcard("a*"));
  EXPECT_FALSE(HasWildcard("abc"));
  EXPECT_FALSE(HasWildcard(nullptr));

  EXPECT_TRUE(StringsEqual(nullptr, nullptr));
  EXPECT_FALSE(StringsEqual(nullptr, ""));
  EXPECT_FALSE(StringsEqual("", nullptr));
  EXPECT_TRUE(StringsEqual("ab", "ab"));
  EXPECT_FALSE(StringsEqual("ab", "aB"));

  EXPECT_EQ(StringLength(nullptr), 0);
  EXPECT_EQ(StringLength("abc"), 3);

  // The terminator can be found too, at the index equal to the length.
  EXPECT_EQ(FindChar("abc", '\0'), 3);
  EXPECT_EQ(FindChar("abcb", 'b'), 1);
  EXPECT_EQ(FindChar("abc", 'z'), -1);
  EXPECT_EQ(FindChar(nullptr, 'a'), -1);

  EXPECT_EQ(FindLastPercent("a%b%"), 3);
  EXPECT_EQ(FindLastPercent("50"), -1);
  EXPECT_EQ(FindLastPercent(nullptr), -1);

  // Text without any number character gives its length, and -1 is kept for null or empty text. So
  // abc gives 3 just as abc12 does, and only a comparison with the length tells them apart.
  EXPECT_EQ(FindFirstNumberChar(nullptr), -1);
  EXPECT_EQ(FindFirstNumberChar(""), -1);
  EXPECT_EQ(FindFirstNumberChar("abc12"), 3);
  EXPECT_EQ(FindFirstNumberChar("12"), 0);
  EXPECT_EQ(FindFirstNumberChar("x-1"), 1);
  EXPECT_EQ(FindFirstNumberChar("abc"), 3);
}

TEST(ParseDouble, ReadsLikeStrtodInTheCLocale)
{
  // The consumed count includes leading blanks and the sign: two blanks and -1e3 make 6. Where a
  // longer form breaks off, the valid part before it is kept, so 0xg reads just the 0.
  struct Case
  {
    char const* text;
    int consumed;
    double value;
  } const cases[] = {
      {"2.5", 3, 2.5},
      {"  -1e3x", 6, -1000.0},
      {"+.5", 3, 0.5},
      {"5.", 2, 5.0},
      {"12abc", 2, 12.0},
      {"1e", 1, 1.0},   // an exponent mark without digits is not consumed
      {"1,5", 1, 1.0},  // the decimal mark is always the point
      {"0x1A", 4, 26.0},
      {"-0x1p3", 6, -8.0},
      {"0xg", 1, 0.0},
      {"abc", 0, 0.0},
      {"", 0, 0.0},
      {"-", 0, 0.0},
      {"+-5", 0, 0.0},
      {"1e400", 5, HUGE_VAL},
      {"-1e400", 6, -HUGE_VAL},
      {"1e-400", 6, 0.0},
      {"inf", 3, HUGE_VAL},
      {"-Infinity", 9, -HUGE_VAL},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(Show(c.text));
    // No row expects 99, so a parser that stored nothing for abc would be caught.
    double out = 99.0;
    EXPECT_EQ(ParseDouble(c.text, out), c.consumed);
    EXPECT_EQ(out, c.value);  // stored even when nothing was read
  }
  // NaN is unequal to itself, so it can't be a table row compared with EXPECT_EQ.
  double out = 99.0;
  EXPECT_EQ(ParseDouble("nan", out), 3);
  EXPECT_TRUE(std::isnan(out));
  // Null differs from unreadable text: it leaves out as it was, where abc stores 0.
  out = 99.0;
  EXPECT_EQ(ParseDouble(nullptr, out), 0);
  EXPECT_EQ(out, 99.0);
}

TEST(ParseInteger, ReadsBaseTenAndSaturates)
{
  // Numbers out of range stop at INT_MAX or INT_MIN, yet all their digits are consumed, 20 in the
  // longest row, so a caller can go on behind the number. The base is ten only: 0x10 reads the 0
  // and stops at x.
  struct Case
  {
    char const* text;
    int consumed;
    int value;
  } const cases[] = {
      {"12", 2, 12},
      {" -7z", 3, -7},
      {"+", 0, 0},
      {"x1", 0, 0},
      {"0x10", 1, 0},
      {"2.9", 1, 2},
      {"2147483647", 10, INT_MAX},
      {"99999999999999999999", 20, INT_MAX},
      {"-2147483648", 11, INT_MIN},
      {"-99999999999", 12, INT_MIN},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE(Show(c.text));
    int out = 99;
    EXPECT_EQ(ParseInteger(c.text, out), c.consumed);
    EXPECT_EQ(out, c.value);
  }
  int out = 99;
  EXPECT_EQ(ParseInteger(nullptr, out), 0);
  EXPECT_EQ(out, 99);
}

TEST(ParseNumber, ByParameterKind)
{
  // Unlike ParseDouble, ParseNumber must leave out alone when it recognises nothing. No row's text
  // reads as -123, so an unwanted store shows.
  double const kUnchanged = -123.0;
  // Kinds 0 and 3 take words as well as numbers, and kind 1 cuts to a whole number, so 3.7 gives
  // 3. Text may follow a number but not a word: 12abc gives 12, while yes with a blank behind it
  // is refused.
  struct Case
  {
    int kind;
    char const* text;
    bool recognised;
    double value;
  } const cases[] = {
      {0, "12", true, 12.0},
      {0, "yes", true, 1.0},
      {0, "no", true, 0.0},
      {0, "true", true, 1.0},
      {0, "false", true, 0.0},
      {0, "Yes", false, kUnchanged},  // words compare exactly
      {0, "yes ", false, kUnchanged},
      {0, "12abc", true, 12.0},
      {0, nullptr, false, kUnchanged},
      {3, "true", true, 1.0},
      {3, "2", true, 2.0},
      {1, "3.7", true, 3.0},
      {1, "x", false, kUnchanged},
      {1, "yes", false, kUnchanged},  // words only for boolean and trigger kinds
      {2, "3.75", true, 3.75},
      {2, "abc", false, kUnchanged},
      {7, "2.5e1", true, 25.0},  // an unknown kind reads as real
      {-1, "1.5", true, 1.5},
  };
  for (Case const& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " " + Show(c.text));
    double out = kUnchanged;
    EXPECT_EQ(ParseNumber(c.kind, c.text, out), c.recognised);
    EXPECT_EQ(out, c.value);
  }
}

TEST(IntToText, WritesDecimal)
{
  EXPECT_STREQ(IntToText(0).CStr(), "0");
  EXPECT_STREQ(IntToText(42).CStr(), "42");
  EXPECT_STREQ(IntToText(-7).CStr(), "-7");
  EXPECT_STREQ(IntToText(INT_MAX).CStr(), "2147483647");
  // INT_MIN has no positive counterpart in int, so a conversion that negates first would overflow
  // here.
  EXPECT_STREQ(IntToText(INT_MIN).CStr(), "-2147483648");
}
