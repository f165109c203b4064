/*
 * Reads typed text from left to right: spaces, an optional lead, a number, then whatever follows
 * the number. That remainder is tried as the unit, then as a prefix with the unit, then as a
 * prefix alone, and the first reading that fits wins. ParseParamValueText instead leaves the
 * reading to the parameter's own converter and only helps by cutting the unit off for a second
 * try.
 */
#include "Orchid/DataModel/Objects/ValueTextParser.h"

#include "Orchid/CoreUtilities/TextUtilities.h"

#include <cstring>
#include <string>

namespace Orchid {
namespace DataModel {
namespace Objects {

namespace {

struct SPrefix
{
  char const* text;
  double factor;
};

// What the converters write (NumberFormat's table), with the plain spellings people type.
SPrefix const kPrefixes[] = {
    {"n", 1e-9}, {"\xC2\xB5", 1e-6}, {"\xCE\xBC", 1e-6}, {"u", 1e-6}, {"m", 1e-3},
    {"k", 1e3},  {"K", 1e3},         {"M", 1e6},         {"G", 1e9},  {"T", 1e12},
};

char const* SkipSpaces(char const* p)
{
  while (*p == ' ' || *p == '\t')
    ++p;
  return p;
}

// `text` up to its trailing spaces equals `word` (case-insensitive ASCII); an empty word matches
// only nothing.
bool IsWordThenEnd(char const* text, std::string const& word)
{
  // Text shorter than the word meets its NUL inside the loop and fails there, so text + n below
  // never points past the terminator.
  const std::size_t n = word.size();
  for (std::size_t i = 0; i < n; ++i) {
    char a = text[i], b = word[i];
    if (a == '\0')
      return false;
    if (a >= 'A' && a <= 'Z')
      a = static_cast<char>(a - 'A' + 'a');
    if (b >= 'A' && b <= 'Z')
      b = static_cast<char>(b - 'A' + 'a');
    if (a != b)
      return false;
  }
  return *SkipSpaces(text + n) == '\0';
}

std::string Trimmed(char const* text)
{
  std::string s = text != nullptr ? text : "";
  const std::size_t first = s.find_first_not_of(" \t");
  if (first == std::string::npos)
    return std::string();
  const std::size_t last = s.find_last_not_of(" \t");
  return s.substr(first, last - first + 1);
}

}  // namespace

bool ParseValueText(char const* text, char const* lead, char const* unit, double& value)
{
  if (text == nullptr)
    return false;
  char const* p = SkipSpaces(text);
  const std::string leading = Trimmed(lead);
  // The lead is optional and compared byte for byte, case included; when it is absent, p stays at
  // the number.
  if (!leading.empty() && std::strncmp(p, leading.c_str(), leading.size()) == 0)
    p = SkipSpaces(p + leading.size());
  double number = 0.0;
  const int used = CoreUtilities::ParseDouble(p, number);
  if (used <= 0)
    return false;
  p = SkipSpaces(p + used);
  const std::string word = Trimmed(unit);
  // With unit "ms", "5 ms" ends here as 5; with unit "s" the same text fails this test and the
  // loop below gives 0.005.
  if (*p == '\0' || IsWordThenEnd(p, word)) {
    value = number;
    return true;
  }
  for (SPrefix const& prefix : kPrefixes) {
    const std::size_t length = std::strlen(prefix.text);
    // For "1.5 kHz" with unit "Hz", "k" matches, "Hz" is left over and the result is 1.5 * 1000 =
    // 1500. With an empty unit this test already accepts a bare prefix, so the second loop is
    // needed only for a non-empty one.
    if (std::strncmp(p, prefix.text, length) == 0 && IsWordThenEnd(SkipSpaces(p + length), word)) {
      value = number * prefix.factor;
      return true;
    }
  }
  // A prefix alone also reads when the unit is left out ("2k" for "2 kHz").
  if (!word.empty())
    for (SPrefix const& prefix : kPrefixes) {
      const std::size_t length = std::strlen(prefix.text);
      if (std::strncmp(p, prefix.text, length) == 0 && *SkipSpaces(p + length) == '\0') {
        value = number * prefix.factor;
        return true;
      }
    }
  return false;
}

bool ParseParamValueText(IConstParamInfo const& info, char const* text, double& value)
{
  if (text == nullptr)
    return false;
  IParamValueToText const* converter = info.GetValueToText();
  if (converter == nullptr)
    return false;
  if (converter->TextToValue(text, value))
    return true;
  const std::string unit = Trimmed(info.GetUnit());
  std::string typed = Trimmed(text);
  // Text no longer than the unit has no room for a number before it.
  if (unit.empty() || typed.size() <= unit.size())
    return false;
  // Both strings are trimmed, so the unit must fill the last bytes: "2 kHz" has 5 bytes and "Hz"
  // 2, so at is 3 and "2 k" remains.
  const std::size_t at = typed.size() - unit.size();
  if (!IsWordThenEnd(typed.c_str() + at, unit))
    return false;
  typed.erase(at);
  return converter->TextToValue(typed.c_str(), value);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
