// Tests, searches and number parsing on C strings; a null text is accepted everywhere.
// Numbers are read and written with "C" rules whatever the process locale is.
#pragma once

#include "Orchid/Core/CharString.h"

namespace Orchid {
namespace CoreUtilities {

// True when the text contains an asterisk.
bool HasWildcard(char const* text);

// True when the whole text matches the pattern, in which an asterisk stands for any run of
// characters (possibly empty); every other character matches itself, case-sensitively.
bool MatchWildcard(char const* text, char const* pattern);

// Byte-wise equality; a null text equals only another null text.
bool StringsEqual(char const* a, char const* b);

int StringLength(char const* text);

// Index of the first occurrence in 0..length (so NUL is found at the length), or -1.
int FindChar(char const* text, char character);

// Index of the last '%', or -1.
int FindLastPercent(char const* text);

// The number of leading characters that cannot start a number (none of ".+- 0123456789"),
// or -1 for a null or empty text.
int FindFirstNumberChar(char const* text);

// Reads a floating-point number as strtod does in the "C" locale (leading blanks, sign,
// decimal or hexadecimal form, inf, nan). Always stores the result (0 when nothing was read)
// and returns the number of characters consumed; 0 for a null text.
int ParseDouble(char const* text, double& out);

// Reads a base-10 integer as strtol does (leading blanks, sign); a value outside the int
// range saturates. Always stores the result and returns the number of characters consumed.
int ParseInteger(char const* text, int& out);

// Reads a value of a parameter kind: 1 integer, 2 real (also any unknown kind), 0 boolean and
// 3 trigger (an integer, or exactly "true"/"yes" for 1 and "false"/"no" for 0). Returns true
// when a value was recognised; out is left unchanged otherwise.
bool ParseNumber(int kind, char const* text, double& out);

// The integer as decimal text.
Core::CCharString IntToText(int value);

}  // namespace CoreUtilities
}  // namespace Orchid
