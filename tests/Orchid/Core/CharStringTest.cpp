/*
 * Checks the text class: its buffer and growth rules, editing, searching, comparing, parsing,
 * formatting and the handing over of buffers. GetLength counts characters, GetCount includes the
 * terminating NUL, and GetCapacity is the size of the buffer, so "hello" has length 5 and count 6.
 * A string without a buffer has count 0 and still reads as "". Tests with many inputs keep them in
 * tables and stream a row's label or input into the expectation, to show which row failed.
 */
#include "Orchid/Core/CharString.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstring>
#include <string>

using Orchid::Core::CCharString;
using Orchid::Core::HashCharString;

namespace {

TEST(CharString, EmptyStringsShareOneText)
{
  CCharString none;
  EXPECT_EQ(none.GetCount(), 0);
  EXPECT_FALSE(none.HasBuffer());
  EXPECT_EQ(none.GetLength(), 0);

  CCharString assigned;
  assigned.AssignString("");
  EXPECT_EQ(assigned.GetCount(), 1);
  EXPECT_EQ(assigned.GetCapacity(), 4);
  EXPECT_EQ(assigned.GetLength(), 0);

  CCharString fromNull(nullptr);
  EXPECT_EQ(fromNull.GetCount(), 0);

  ASSERT_NE(none.CStr(), nullptr);
  EXPECT_STREQ(none.CStr(), "");
  // Equal addresses show that CStr returns the shared empty text for assigned too, although that
  // string has a capacity of 4.
  EXPECT_EQ(none.CStr(), assigned.CStr());
  EXPECT_EQ(none.CStr(), fromNull.GetCStr());
}

TEST(CharString, AppendingOneCharacterAtATimeGrowsByHalf)
{
  // The capacity has to hold the text and its NUL. The fourth call needs 5, and 4 plus half is 6,
  // rounded up to a multiple of 4, which is 8. Later 8 becomes 12, and 12 becomes 18, rounded up
  // to 20.
  const int expected[] = {4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 20};
  CCharString s;
  for (int i = 0; i < 12; ++i) {
    s.AppendString("a");
    EXPECT_EQ(s.GetCapacity(), expected[i]) << "after call " << i + 1;
    EXPECT_EQ(s.GetLength(), i + 1);
  }
  EXPECT_STREQ(s.CStr(), "aaaaaaaaaaaa");
}

TEST(CharString, ShrinkOnlyWhenAllowed)
{
  CCharString s;
  // Reserve takes a number of characters and adds room for the NUL, so 31 gives 32.
  s.Reserve(31, true);
  ASSERT_EQ(s.GetCapacity(), 32);
  s.AssignString("abcdef", false);
  ASSERT_EQ(s.GetCapacity(), 32);

  s.SetSize(2, false);
  EXPECT_EQ(s.GetCapacity(), 32);
  s.SetSize(2, true);
  EXPECT_EQ(s.GetCapacity(), 4);
  // A count of 2 covers just the two characters and no NUL, so the buffer is read by index and not
  // as a C string.
  EXPECT_EQ(s.GetBuffer()[0], 'a');
  EXPECT_EQ(s.GetBuffer()[1], 'b');
}

TEST(CharString, AssignAppendInsertTruncate)
{
  CCharString s("hello");
  EXPECT_EQ(s.GetCount(), 6);
  s.AppendString(" world");
  EXPECT_STREQ(s.CStr(), "hello world");
  s.AppendString(nullptr);
  s.AppendString("");
  EXPECT_STREQ(s.CStr(), "hello world");

  s.Insert(",", 5);
  EXPECT_STREQ(s.CStr(), "hello, world");
  s.Insert(">", 0);
  s.Insert("<", s.GetLength());
  EXPECT_STREQ(s.CStr(), ">hello, world<");
  // A position outside 0 to the length, or a null text, leaves the string as it is. The length
  // itself is valid and appends, as above.
  s.Insert("x", -1);
  s.Insert("x", 99);
  s.Insert(nullptr, 0);
  EXPECT_STREQ(s.CStr(), ">hello, world<");

  s.Truncate(6);
  EXPECT_STREQ(s.CStr(), ">hello");
  EXPECT_EQ(s.GetCount(), 7);
  // A length beyond the end changes nothing, and a negative one counts as 0.
  s.Truncate(100);
  EXPECT_STREQ(s.CStr(), ">hello");
  s.Truncate(-4);
  EXPECT_STREQ(s.CStr(), "");

  CCharString t("ab");
  t.AppendChars("cdef", 2);
  EXPECT_STREQ(t.CStr(), "abcd");
  t.Append(CCharString("!"));
  EXPECT_STREQ(t.CStr(), "abcd!");

  // Assigning null drops the buffer, whereas assigning "" leaves a count of 1.
  s.AssignString(nullptr);
  EXPECT_FALSE(s.HasBuffer());
}

// Each argument is the string itself or points into its buffer, which the call may overwrite or
// free while it works. The old text therefore has to stay readable until it has been copied.
TEST(CharString, OperationsOnItsOwnText)
{
  CCharString s("abc");
  s.AppendString(s.CStr());
  EXPECT_STREQ(s.CStr(), "abcabc");
  s.Append(s);
  EXPECT_STREQ(s.CStr(), "abcabcabcabc");
  // The text is 12 characters long here, so CStr() + 9 is its last "abc", which goes in front.
  s.Insert(s.CStr() + 9, 0);
  EXPECT_STREQ(s.CStr(), "abcabcabcabcabc");
  s.AssignString(s.CStr() + 12, true);
  EXPECT_STREQ(s.CStr(), "abc");
  s.SubString(s, 1, 1);
  EXPECT_STREQ(s.CStr(), "b");
  s.AppendChars(s.CStr(), 1);
  EXPECT_STREQ(s.CStr(), "bb");
  s.Format("%s-%s", s.CStr(), s.CStr());
  EXPECT_STREQ(s.CStr(), "bb-bb");
}

TEST(CharString, SubStringAndLeft)
{
  struct Case
  {
    char const* what;
    int start;
    int end;
    char const* expected;
  };
  // The end index is inclusive, so 1 to 3 gives three characters. A negative start is raised to 0
  // without moving the end: -2 to 1 gives indices 0 and 1.
  const Case cases[] = {
      {"inner range", 1, 3, "bcd"},      {"clamped end copies the tail", 1, 100, "bcdef"},
      {"start at the length", 6, 9, ""}, {"end before start", 3, 2, ""},
      {"single character", 0, 0, "a"},   {"negative start counts from 0", -2, 1, "ab"},
  };
  const CCharString source("abcdef");
  for (auto const& c : cases) {
    // Old text in the target shows that an empty result replaces it too.
    CCharString target("previous");
    source.SubString(target, c.start, c.end);
    EXPECT_STREQ(target.CStr(), c.expected) << c.what;
  }

  // Left takes a number of characters, not an index, so 0 and below give an empty text.
  const struct
  {
    int n;
    char const* expected;
  } lefts[] = {{3, "abc"}, {99, "abcdef"}, {0, ""}, {-1, ""}};
  for (auto const& c : lefts) {
    CCharString target("previous");
    source.Left(target, c.n);
    EXPECT_STREQ(target.CStr(), c.expected) << c.n;
  }
}

TEST(CharString, Searching)
{
  const CCharString abc("abc");
  const CCharString aba("aba");
  const CCharString empty;
  struct Case
  {
    char const* what;
    int got;
    int expected;
  };
  // FindString and FindLastChar take the position last, FindChar takes it first. FindChar also
  // finds the terminator, at index 3 in "abc". FindLastChar searches downwards, and a start
  // outside the string, such as 99 or -5, means the end.
  const Case cases[] = {
      {"FindString from beyond the length", abc.FindString("b", 5), -1},
      {"FindString found", abc.FindString("bc", 0), 1},
      {"FindString at from", aba.FindString("a", 1), 2},
      {"FindString missing", abc.FindString("x", 0), -1},
      {"FindString null", abc.FindString(nullptr, 0), -1},
      {"FindString on empty", empty.FindString("", 0), -1},
      {"FindChar NUL gives the length", abc.FindChar(0, '\0'), 3},
      {"FindChar from", aba.FindChar(1, 'a'), 2},
      {"FindChar past the end", abc.FindChar(4, 'a'), -1},
      {"FindChar NUL on empty", empty.FindChar(0, '\0'), 0},
      {"FindLastChar from outside starts at length", aba.FindLastChar('a', 99), 2},
      {"FindLastChar from 1", aba.FindLastChar('a', 1), 0},
      {"FindLastChar negative from", aba.FindLastChar('b', -5), 1},
      {"FindLastChar missing", aba.FindLastChar('z', 2), -1},
      {"CountOccurrences non-overlapping", CCharString("aaaa").CountOccurrences("aa"), 2},
      {"CountOccurrences empty pattern", abc.CountOccurrences(""), 0},
      {"CountOccurrences null", abc.CountOccurrences(nullptr), 0},
  };
  for (auto const& c : cases)
    EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(CharString, CharPointerBounds)
{
  CCharString s("abc");
  EXPECT_EQ(*s.GetCharPointer(1), 'b');
  // The terminator's index is still valid, while the one after it and negative ones give null.
  EXPECT_EQ(*s.GetCharPointer(3), '\0');
  EXPECT_EQ(s.GetCharPointer(4), nullptr);
  EXPECT_EQ(s.GetCharPointer(-1), nullptr);

  CCharString empty;
  char* terminator = empty.GetCharPointer(0);
  ASSERT_NE(terminator, nullptr);
  EXPECT_EQ(*terminator, '\0');
}

TEST(CharString, ReplaceAll)
{
  struct Case
  {
    char const* what;
    char const* text;
    char const* pattern;
    char const* replacement;
    int replaced;
    char const* expected;
  };
  // The search runs from left to right and goes on behind each match, so "aaa" holds "aa" once and
  // keeps its last letter, and the "a" inside an inserted "abc" isn't replaced again. A null
  // replacement removes the pattern, and an empty pattern matches nothing.
  const Case cases[] = {
      {"slashes to backslashes", "a/b//c", "/", "\\", 3, "a\\b\\\\c"},
      {"longer replacement", "xax", "a", "abc", 1, "xabcx"},
      {"shorter replacement", "abcabc", "bc", "", 2, "aa"},
      {"everything removed", "abab", "ab", nullptr, 2, ""},
      {"no match", "abc", "z", "y", 0, "abc"},
      {"empty pattern", "abc", "", "y", 0, "abc"},
      {"non-overlapping", "aaa", "aa", "b", 1, "ba"},
  };
  for (auto const& c : cases) {
    CCharString s(c.text);
    EXPECT_EQ(s.ReplaceAll(c.pattern, c.replacement), c.replaced) << c.what;
    EXPECT_STREQ(s.CStr(), c.expected) << c.what;
    // After a replacement the buffer fits the new text and its NUL exactly. Rows without a match
    // or with an empty result are left out, as this rule isn't checked for them.
    if (c.replaced > 0 && *c.expected) {
      EXPECT_EQ(s.GetCapacity(), s.GetCount()) << c.what;
    }
  }
}

TEST(CharString, Comparisons)
{
  CCharString abc("abc");
  CCharString empty;
  CCharString assignedEmpty("");
  EXPECT_TRUE(abc.EqualsString("abc"));
  EXPECT_FALSE(abc.EqualsString("ab"));
  EXPECT_TRUE(abc.NotEqualsString("abcd"));
  // Null, "" and a string without a buffer all compare as the same empty text.
  EXPECT_TRUE(empty.EqualsString(nullptr));
  EXPECT_TRUE(empty.EqualsString(""));
  EXPECT_FALSE(abc.EqualsString(nullptr));
  EXPECT_TRUE(empty == assignedEmpty);
  EXPECT_TRUE(abc == CCharString("abc"));
  EXPECT_TRUE(abc != empty);
}

TEST(CharString, ToLowerChangesOnlyAsciiLetters)
{
  // The two bytes above 0x7F have to come through unchanged, since altering one would break a
  // multi-byte UTF-8 character.
  CCharString s("AbC-\xC3\x84z9");
  s.ToLower();
  EXPECT_STREQ(s.CStr(), "abc-\xC3\x84z9");
}

TEST(CharString, ToDouble)
{
  struct Case
  {
    char const* text;
    bool ok;
    double value;
  };
  // Leading spaces are skipped and text after the number is ignored. On failure the output keeps
  // its earlier value, which the 7.0 makes visible.
  const Case cases[] = {
      {"12abc", true, 12.0}, {"  -2.5", true, -2.5}, {"1e3", true, 1000.0},
      {"abc", false, 7.0},   {"", false, 7.0},       {"   ", false, 7.0},
  };
  for (auto const& c : cases) {
    double value = 7.0;
    EXPECT_EQ(CCharString(c.text).ToDouble(value), c.ok) << c.text;
    EXPECT_EQ(value, c.value) << c.text;
  }
}

TEST(CharString, FormatIsBoundedAndGrows)
{
  CCharString s;
  s.Reserve(50, true);
  const int reserved = s.GetCapacity();
  s.Format("line %d: ", 12);
  EXPECT_STREQ(s.CStr(), "line 12: ");
  EXPECT_EQ(s.GetCapacity(), reserved);

  // Far beyond the reserved room: grows instead of overrunning.
  const std::string longText(1000, 'q');
  s.Format("%s|%d", longText.c_str(), 7);
  EXPECT_EQ(s.GetLength(), 1002);
  EXPECT_EQ(std::string(s.CStr()), longText + "|7");

  CCharString unreserved;
  unreserved.Format("%d", 123456);
  EXPECT_STREQ(unreserved.CStr(), "123456");

  unreserved.Format(nullptr);
  EXPECT_STREQ(unreserved.CStr(), "");
}

TEST(CharString, FormatAndToDoubleIgnoreTheLocale)
{
  // A locale with a decimal comma, when the system has one.
  char const* candidates[] = {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"};
  // A later setlocale call may overwrite the text behind the returned pointer, so the name is
  // copied into a std::string.
  std::string previous = std::setlocale(LC_NUMERIC, nullptr);
  bool switched = false;
  for (char const* name : candidates)
    if (std::setlocale(LC_NUMERIC, name)) {
      switched = true;
      break;
    }
  if (!switched)
    GTEST_SKIP() << "no locale with a decimal comma installed";

  CCharString s;
  s.Format("%.2f", 1.5);
  double value = 0.0;
  // A parser that followed the locale would stop at the point and give 2.
  const bool parsed = CCharString("2.25").ToDouble(value);
  // The locale belongs to the whole process, so it is restored before the checks and later tests
  // don't inherit the decimal comma.
  std::setlocale(LC_NUMERIC, previous.c_str());

  EXPECT_STREQ(s.CStr(), "1.50");
  EXPECT_TRUE(parsed);
  EXPECT_EQ(value, 2.25);
}

TEST(CharString, ReserveKeepsTheLength)
{
  CCharString s("abc");
  s.Reserve(50, true);
  EXPECT_EQ(s.GetLength(), 3);
  EXPECT_GE(s.GetCapacity(), 51);
  EXPECT_STREQ(s.CStr(), "abc");

  CCharString empty;
  // Reserving on an empty string creates a buffer with a terminator, hence the count of 1.
  empty.Reserve(10);
  EXPECT_EQ(empty.GetCount(), 1);
  EXPECT_GE(empty.GetCapacity(), 11);
  EXPECT_STREQ(empty.CStr(), "");
}

TEST(CharString, BufferOwnershipMovesInAndOut)
{
  CCharString s("abc");
  // Duplicate returns a new array that the caller has to release with delete[], even when the text
  // is empty.
  char* copy = s.Duplicate();
  EXPECT_STREQ(copy, "abc");
  EXPECT_NE(copy, s.CStr());

  char* heap = new char[8];
  std::strcpy(heap, "xyz");
  // The string takes over the array, which must come from new[] because it is released with
  // delete[] after Detach gives it back.
  s.AttachBuffer(heap);
  EXPECT_EQ(s.CStr(), heap);
  EXPECT_EQ(s.GetCount(), 4);
  // The capacity follows from the text, three characters and a NUL, and not from the 8 that were
  // allocated.
  EXPECT_EQ(s.GetCapacity(), 4);

  char* detached = s.Detach();
  EXPECT_EQ(detached, heap);
  EXPECT_FALSE(s.HasBuffer());
  EXPECT_STREQ(s.CStr(), "");
  delete[] detached;

  char* emptyCopy = s.Duplicate();
  EXPECT_STREQ(emptyCopy, "");
  delete[] emptyCopy;
  delete[] copy;

  s.AssignString("again");
  s.AttachBuffer(nullptr);
  EXPECT_FALSE(s.HasBuffer());
  s.AssignString("again");
  s.Clear();
  EXPECT_EQ(s.GetCapacity(), 0);
  EXPECT_FALSE(s.HasBuffer());
}

TEST(CharString, CopiesAreIndependent)
{
  CCharString a("one");
  CCharString b(a);
  CCharString c;
  c = a;
  a.AppendString("!");
  EXPECT_STREQ(b.CStr(), "one");
  EXPECT_STREQ(c.CStr(), "one");
  // AssignTo copies from a into its argument, the reverse direction of c = a.
  a.AssignTo(c);
  EXPECT_STREQ(c.CStr(), "one!");
  c = "plain";
  EXPECT_STREQ(c.CStr(), "plain");
}

TEST(CharString, MovingHandsTheBufferOver)
{
  CCharString source("moved");
  char const* buffer = source.CStr();
  CCharString target(std::move(source));
  // The same address shows that the buffer changed owner without a copy. The source is left
  // without a buffer and can still be read as "".
  EXPECT_EQ(target.CStr(), buffer);
  EXPECT_FALSE(source.HasBuffer());
  EXPECT_STREQ(source.CStr(), "");

  CCharString other("old");
  other = std::move(target);
  EXPECT_EQ(other.CStr(), buffer);
  EXPECT_EQ(other.GetCount(), 6);
}

TEST(CharString, Hash)
{
  EXPECT_EQ(HashCharString(CCharString()), 0u);
  // Each step multiplies the hash by 5 and adds the next character, so "ab" gives 5 * 97 + 98 =
  // 583.
  EXPECT_EQ(HashCharString(CCharString("ab")), 5u * 97u + 98u);
  // Characters count as signed bytes: 0xFF is -1.
  EXPECT_EQ(HashCharString(CCharString("\xFF")), 0xFFFFFFFFu);
  EXPECT_EQ(std::hash<CCharString>()(CCharString("ab")), 583u);
}

}  // namespace
