// Whether a value is of its attribute's kind, as the attribute readers take it.
#include "Orchid/SkinEngine/Parser/ElementHandler.h"

#include "crt/ClassicLocale.h"

#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Orchid {
namespace SkinEngine {

namespace {

// strtol leaves end at value when no digit converts, so "12px" passes and "px" does not, the same
// rule as in ReadIntAttribute.
bool StartsWithInteger(char const* value)
{
  char* end = nullptr;
  std::strtol(value, &end, 10);
  return end != value;
}

// The classic locale keeps '.' as the decimal point; under a comma locale "1.5" would stop after
// the 1. strtod also accepts "inf" and "nan", and "1e999" overflows to infinity, so the finite
// test is what turns these down.
bool StartsWithFiniteNumber(char const* value)
{
  char* end = nullptr;
  double number = 0.0;
  {
    Platform::CClassicLocaleScope classic;
    number = std::strtod(value, &end);
  }
  return end != value && std::isfinite(number);
}

// "#" and six or eight hexadecimal digits, blanks around allowed.
bool IsColour(char const* value)
{
  while (std::isspace(static_cast<unsigned char>(*value)))
    ++value;
  if (*value != '#')
    return false;
  ++value;
  int digits = 0;
  // The whole run of digits is counted before its length is judged, so "#1234567" fails with 7
  // instead of passing on its first six.
  while (std::isxdigit(static_cast<unsigned char>(value[digits])))
    ++digits;
  value += digits;
  while (std::isspace(static_cast<unsigned char>(*value)))
    ++value;
  return *value == '\0' && (digits == 6 || digits == 8);
}

std::string Listed(std::vector<std::string> const& words)
{
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i)
    text += (i == 0 ? "" : ", ") + words[i];
  return text;
}

}  // namespace

// An empty result means there is nothing to complain about. An absent or empty value is not
// judged, and neither are the kinds without a case here.
std::string WrongKindReason(SElementAttribute const& attribute, char const* value)
{
  if (value == nullptr || *value == '\0')
    return std::string();
  switch (attribute.kind) {
  case EAttributeKind::kInteger: return StartsWithInteger(value) ? std::string() : "is not an integer";
  case EAttributeKind::kNumber: return StartsWithFiniteNumber(value) ? std::string() : "is not a number";
  case EAttributeKind::kColour: return IsColour(value) ? std::string() : "is not a colour (\"#RRGGBB\")";
  case EAttributeKind::kWord:
    for (std::string const& word : attribute.words)
      if (word == value)
        return std::string();
    // A row without a word list accepts any word.
    return attribute.words.empty() ? std::string() : "is not one of " + Listed(attribute.words);
  default: return std::string();
  }
}

std::string WrongValueMessage(char const* element, SElementAttribute const& attribute, char const* value,
                              std::string const& why)
{
  // Counted in bytes: a value of 60 is shown whole, one of 61 is cut to 60 and gets "...".
  constexpr std::size_t kShown = 60;
  std::string shown = value != nullptr ? value : "";
  if (shown.size() > kShown)
    shown = shown.substr(0, kShown) + "...";
  const std::string otherwise = attribute.otherwise.empty() ? "it is taken as not given" : attribute.otherwise;
  // Reads for example "TEXT: size 'abc' is not an integer; it is taken as not given".
  return std::string(element != nullptr ? element : "") + ": " + attribute.name + " '" + shown + "' " + why + "; " +
         otherwise;
}

}  // namespace SkinEngine
}  // namespace Orchid
