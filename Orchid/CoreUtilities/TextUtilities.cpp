/*
 * Compares, searches and parses C strings. Number reading runs in layers: blanks and one sign are
 * skipped first, then std::from_chars or a digit loop reads the unsigned rest, and the parser by
 * kind chooses between the integer and the real reader. Since from_chars reports a range error
 * without telling the direction, a digit count decides between infinity and zero. The wildcard
 * matcher uses no recursion and goes back only to the last asterisk.
 */
#include "Orchid/CoreUtilities/TextUtilities.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Orchid {
namespace CoreUtilities {

namespace {

// A fixed set, unlike std::isspace, whose answer follows the process locale.
bool IsCSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool IsDecimalDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDecimalDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// For a numeral that from_chars found out of range: true when it overflows (its magnitude is
// large), false when it underflows.
bool OverflowsRange(char const* begin, char const* end, bool hexadecimal)
{
  char const exponentMark = hexadecimal ? 'p' : 'e';
  // Estimates the order of magnitude: the digits before the point from the first non-zero one on,
  // or minus the places after the point up to that digit. "123" gives 3 and "0.001" gives -3. Only
  // the sign of the final sum matters, and out-of-range numerals lie far from zero.
  long magnitude = 0;
  bool significantSeen = false;
  bool afterPoint = false;
  char const* p = begin;
  for (; p < end; ++p) {
    char const c = *p;
    if (c == '.') {
      afterPoint = true;
      continue;
    }
    // Setting bit 0x20 folds upper case to lower. In hexadecimal text 'e' is a digit, so there
    // only 'p' ends the digits.
    if ((c | 0x20) == exponentMark) {
      break;
    }
    bool const zero = c == '0';
    if (!significantSeen) {
      if (zero) {
        if (afterPoint) {
          --magnitude;
        }
        continue;
      }
      significantSeen = true;
      if (afterPoint) {
        --magnitude;
        continue;
      }
    }
    if (!afterPoint && magnitude < 100000) {
      ++magnitude;
    }
  }
  if (hexadecimal) {
    // A hexadecimal digit is worth four binary places, and the 'p' exponent counts powers of two,
    // so both parts now have the same unit.
    magnitude *= 4;
  }
  if (p < end) {
    ++p;
    bool negative = false;
    if (p < end && (*p == '+' || *p == '-')) {
      negative = *p == '-';
      ++p;
    }
    long exponent = 0;
    for (; p < end && IsDecimalDigit(*p); ++p) {
      // Further digits are ignored once the limit is reached, which keeps the exponent at or below
      // 999999999 and within a 32-bit long.
      if (exponent < 100000000) {
        exponent = exponent * 10 + (*p - '0');
      }
    }
    magnitude += negative ? -exponent : exponent;
  }
  return magnitude > 0;
}

// Parses an unsigned numeral (no sign) starting at text; returns the end of what was read,
// or text when nothing was.
char const* ParseUnsignedDouble(char const* text, double& value)
{
  char const* const end = text + std::strlen(text);
  // The caller has already taken one sign, and from_chars would accept a minus of its own, so
  // "--5" must be refused here.
  if (*text == '+' || *text == '-') {
    return text;
  }
  // from_chars takes no "0x" prefix, so it is skipped by hand, but only when a digit follows.
  // "0xg" falls through to the decimal branch, which reads just the "0".
  if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X') &&
      (IsHexDigit(text[2]) || (text[2] == '.' && IsHexDigit(text[3])))) {
    char const* digits = text + 2;
    auto const result = std::from_chars(digits, end, value, std::chars_format::hex);
    // from_chars leaves the value untouched on a range error, so it is set here; the end of the
    // numeral is still reported.
    if (result.ec == std::errc::result_out_of_range) {
      value = OverflowsRange(digits, result.ptr, true) ? HUGE_VAL : 0.0;
    }
    return result.ptr;
  }
  auto const result = std::from_chars(text, end, value, std::chars_format::general);
  if (result.ec == std::errc::invalid_argument) {
    return text;
  }
  if (result.ec == std::errc::result_out_of_range) {
    value = OverflowsRange(text, result.ptr, false) ? HUGE_VAL : 0.0;
  }
  return result.ptr;
}

// Skips leading C-locale white space and one optional sign; returns where the digits start.
char const* SkipSpaceAndSign(char const* text, bool& negative)
{
  while (IsCSpace(*text)) {
    ++text;
  }
  negative = false;
  if (*text == '+' || *text == '-') {
    negative = *text == '-';
    ++text;
  }
  return text;
}

}  // namespace

bool HasWildcard(char const* text) { return text != nullptr && std::strchr(text, '*') != nullptr; }

bool MatchWildcard(char const* text, char const* pattern)
{
  if (text == nullptr || pattern == nullptr) {
    return false;
  }
  char const* restartPattern = nullptr;  // just after the last asterisk met
  char const* restartText = nullptr;     // where the text run of that asterisk ends
  while (*text != '\0') {
    // Tested before the literal comparison, so an asterisk in the text cannot use up the one in
    // the pattern.
    if (*pattern == '*') {
      ++pattern;
      if (*pattern == '\0') {
        return true;
      }
      restartPattern = pattern;
      restartText = text;
    } else if (*pattern == *text) {
      ++pattern;
      ++text;
    } else if (restartPattern != nullptr) {
      // The last asterisk takes one more character and the pattern after it is tried again. With
      // "*ab" and "aab" the first try fails at the second 'a', and the retry from index 1 matches.
      // A pattern that ends before the text comes here too.
      pattern = restartPattern;
      text = ++restartText;
    } else {
      return false;
    }
  }
  // The text is used up, so what is left of the pattern may only be asterisks, each standing for
  // nothing.
  while (*pattern == '*') {
    ++pattern;
  }
  return *pattern == '\0';
}

bool StringsEqual(char const* a, char const* b)
{
  if (a == nullptr || b == nullptr) {
    return a == b;
  }
  return std::strcmp(a, b) == 0;
}

int StringLength(char const* text) { return text == nullptr ? 0 : static_cast<int>(std::strlen(text)); }

int FindChar(char const* text, char character)
{
  if (text == nullptr) {
    return -1;
  }
  for (int i = 0;; ++i) {
    // Compared before the end test, so a search for NUL finds the terminator.
    if (text[i] == character) {
      return i;
    }
    if (text[i] == '\0') {
      return -1;
    }
  }
}

int FindLastPercent(char const* text)
{
  if (text == nullptr) {
    return -1;
  }
  char const* found = std::strrchr(text, '%');
  return found == nullptr ? -1 : static_cast<int>(found - text);
}

int FindFirstNumberChar(char const* text)
{
  if (text == nullptr || *text == '\0') {
    return -1;
  }
  // "gain -6" gives 4, the index of the blank; a text with none of these characters gives its full
  // length.
  return static_cast<int>(std::strcspn(text, ".+- 0123456789"));
}

int ParseDouble(char const* text, double& out)
{
  if (text == nullptr) {
    return 0;
  }
  bool negative = false;
  char const* p = SkipSpaceAndSign(text, negative);
  double value = 0.0;
  char const* const end = ParseUnsignedDouble(p, value);
  // Blanks or a sign with no number after them count as nothing read.
  if (end == p) {
    out = 0.0;
    return 0;
  }
  out = negative ? -value : value;
  // Counted from the original text, so skipped blanks and the sign are included: " -2.5dB" gives
  // 5.
  return static_cast<int>(end - text);
}

int ParseInteger(char const* text, int& out)
{
  if (text == nullptr) {
    return 0;
  }
  bool negative = false;
  char const* p = SkipSpaceAndSign(text, negative);
  if (!IsDecimalDigit(*p)) {
    out = 0;
    return 0;
  }
  std::int64_t magnitude = 0;
  for (; IsDecimalDigit(*p); ++p) {
    // Growth stops once the magnitude is past 2147483648, so the 64-bit value cannot overflow, yet
    // the loop still consumes every digit: "99999999999" saturates and returns 11.
    if (magnitude <= std::int64_t(INT_MAX) + 1) {
      magnitude = magnitude * 10 + (*p - '0');
    }
  }
  std::int64_t const value = negative ? -magnitude : magnitude;
  if (value > INT_MAX) {
    out = INT_MAX;
  } else if (value < INT_MIN) {
    out = INT_MIN;
  } else {
    out = static_cast<int>(value);
  }
  return static_cast<int>(p - text);
}

bool ParseNumber(int kind, char const* text, double& out)
{
  if (kind == 1) {
    int value = 0;
    if (ParseInteger(text, value) > 0) {
      out = value;
      return true;
    }
    return false;
  }
  if (kind == 0 || kind == 3) {
    if (text == nullptr) {
      return false;
    }
    // The integer reader stores 0 even when it fails, so a local takes the result and out stays
    // unchanged.
    int value = 0;
    if (ParseInteger(text, value) > 0) {
      out = value;
      return true;
    }
    // The words must be the whole text, with no blanks around them. Integers were handled above
    // and are passed on as they are, so "2" gives 2.
    if (std::strcmp(text, "true") == 0 || std::strcmp(text, "yes") == 0) {
      out = 1.0;
      return true;
    }
    if (std::strcmp(text, "false") == 0 || std::strcmp(text, "no") == 0) {
      out = 0.0;
      return true;
    }
    return false;
  }
  double value = 0.0;
  if (ParseDouble(text, value) > 0) {
    out = value;
    return true;
  }
  return false;
}

Core::CCharString IntToText(int value)
{
  char buffer[16];
  // One byte is kept back for the terminator; the longest int, "-2147483648", needs 11 characters,
  // so the conversion cannot run out of room.
  auto const result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, value);
  *result.ptr = '\0';
  return Core::CCharString(buffer);
}

}  // namespace CoreUtilities
}  // namespace Orchid
