/*
 * Turns a number into text and back, using a template with placeholders around a printf-style
 * number format. Writing goes from ValueToText through ExpandTemplate to AppendToken, which
 * derived classes extend, and then to AppendNumber, which rounds, scales to an SI prefix and
 * formats. Reading collects the literal text that template and format put around the number and
 * leaves the parsing to ParseValueText. The setters for template, format, prefix, digits and
 * chosen settings notify listeners only when the stored setting changes.
 */
#include "Orchid/DataModel/Objects/ParamValueToText.h"

#include "Orchid/CoreUtilities/TextUtilities.h"
#include "Orchid/DataModel/Objects/NumberFormat.h"
#include "Orchid/DataModel/Objects/ParamKind.h"
#include "Orchid/DataModel/Objects/ValueTextParser.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace Orchid {
namespace DataModel {
namespace Objects {

namespace {

// 10^exponent by repeated squaring; a negative exponent gives the reciprocal.
double PowerOfTen(int exponent)
{
  bool const negative = exponent < 0;
  // Negating in unsigned arithmetic is defined for the lowest int too.
  unsigned int e = negative ? 0u - static_cast<unsigned int>(exponent) : static_cast<unsigned int>(exponent);
  double result = 1.0;
  double base = 10.0;
  // Each set bit of e multiplies in the matching power: for 5, binary 101, the result takes 10 and
  // then 10^4, giving 10^5.
  while (e != 0) {
    if ((e & 1u) != 0)
      result *= base;
    base *= base;
    e >>= 1;
  }
  return negative ? 1.0 / result : result;
}

// One prefix for a power of 1000: group 1 stands for 10^3, group -2 for 10^-6.
struct SIPrefix
{
  int group;
  char const* text;
};

// Groups of three decades; the micro sign is UTF-8.
SIPrefix const kSIPrefixes[] = {
    {-3, "n"}, {-2, "\xC2\xB5"}, {-1, "m"}, {1, "k"}, {2, "M"}, {3, "G"}, {4, "T"},
};

// Gives the prefix for x and its group, or null and group 0 when x is zero, negative, not finite
// or outside the table. Both divisions truncate towards zero: 1500 has 3 decades and group 1, "k",
// while 0.02 has -1 decades and group 0, so it stays unscaled.
char const* FindSIPrefix(double x, int& group)
{
  group = 0;
  if (!(x > 0) || !std::isfinite(x))
    return nullptr;
  // log10 of a positive finite double lies within [-324, 309], so the casts are exact.
  int const decades = static_cast<int>(std::log10(x));
  group = decades / 3;
  for (SIPrefix const& prefix : kSIPrefixes)
    if (prefix.group == group)
      return prefix.text;
  group = 0;
  return nullptr;
}

bool TextEquals(Core::CCharString const& stored, char const* text)
{
  // Null counts as empty text, so setting null over an empty text is no change.
  return std::strcmp(stored.CStr(), text != nullptr ? text : "") == 0;
}

int FindChar(char const* text, int length, int from, char c)
{
  for (int i = from; i < length; ++i)
    if (text[i] == c)
      return i;
  return -1;
}

// Literal format text with "%%" read as "%".
std::string FormatLiteral(char const* text, std::size_t length)
{
  std::string out;
  for (std::size_t i = 0; i < length; ++i) {
    out += text[i];
    // Skips the second sign of a pair, so "100%%" reads as "100%".
    if (text[i] == '%' && i + 1 < length && text[i + 1] == '%')
      ++i;
  }
  return out;
}

// Digits before the point of |x| (at least 1).
int IntegerDigits(double x)
{
  x = std::fabs(x);
  return x >= 1.0 && std::isfinite(x) ? static_cast<int>(std::log10(x)) + 1 : 1;
}

// `format` with the precision of its 'f' conversion replaced (brought to 0 .. 99, as a valid
// format has it), written into `buffer`; the format itself when it has no such conversion or does
// not fit.
char const* WithPrecision(char const* format, int precision, char* buffer, std::size_t size)
{
  std::size_t begin = 0, end = 0;
  // begin is the index of the '%' and end the index just past the conversion letter, so format[end
  // - 1] is that letter.
  if (!FindNumberConversion(format, begin, end) || (format[end - 1] != 'f' && format[end - 1] != 'F'))
    return format;
  if (precision < 0)
    precision = 0;
  if (precision > 99)
    precision = 99;
  std::size_t stop = begin + 1;  // flags and width
  while (stop < end - 1 && format[stop] != '.')
    ++stop;
  // Keeps what comes before the old precision and what starts at the letter: "%6.2f Hz" with
  // precision 1 has stop 2 and becomes "%6.1f Hz".
  const int written =
      std::snprintf(buffer, size, "%.*s.%d%s", static_cast<int>(stop), format, precision, format + end - 1);
  // snprintf returns the full length needed, so a result of size or more means the text was cut
  // and the original format is used.
  return written > 0 && static_cast<std::size_t>(written) < size ? buffer : format;
}

}  // namespace

double RoundSignificant(int n, double x)
{
  // Mirroring negatives makes halves round away from zero on both sides.
  if (x < 0)
    return -RoundSignificant(n, -x);
  if (x == 0 || !std::isfinite(x))
    return x;
  // t counts the digits before the point for x of 1 or more. With n = 3 and x = 1234.5, t is 4 and
  // p is 0.1, so 123.45 rounds to 123 and the result is 1230.
  int const t = static_cast<int>(std::log10(x) + 1);
  double const p = PowerOfTen(n - t);
  return std::floor(x * p + 0.5) / p;
}

// The digit count of -1 means no rounding, as ScaleForPrefix rounds only for counts above 0.
CParamValueToText::CParamValueToText(char const* numberFormat, char const* textTemplate)
    : m_textTemplate(textTemplate), m_numberFormat(numberFormat), m_siPrefix(false), m_significantDigits(-1),
      m_fallbackKind(Real)
{
}

// The change events are left out on purpose of the list: the copy starts with its own provider and
// no listeners.
CParamValueToText::CParamValueToText(CParamValueToText const& other)
    : IParamValueToText(), m_textTemplate(other.m_textTemplate), m_numberFormat(other.m_numberFormat),
      m_siPrefix(other.m_siPrefix), m_significantDigits(other.m_significantDigits),
      m_fallbackKind(other.m_fallbackKind), m_chosenSettings(other.m_chosenSettings)
{
}

// The caller owns the returned text and frees it with delete[], as CParamDataToText does.
void CParamValueToText::ValueToText(double value, char*& text) const
{
  Core::CCharString out;
  ExpandTemplate(out, value);
  text = out.Duplicate();
}

bool CParamValueToText::TextToValue(char const* text, double& value) const
{
  // What the template and the format write before and after the number.
  std::string lead, unit;
  char const* t = m_textTemplate.CStr();
  if (char const* token = std::strstr(t, "{value}")) {
    const std::string before(t, token), after(token + 7);
    // Text that holds another placeholder is not literal output, so it is not used for matching.
    if (before.find('{') == std::string::npos)
      lead = before;
    if (after.find('{') == std::string::npos)
      unit = after;
  }
  std::size_t begin = 0, end = 0;
  char const* format = m_numberFormat.CStr();
  if (FindNumberConversion(format, begin, end)) {
    // The pieces are joined in the order they are written: template text outside, format text next
    // to the number. Template "{value} dB" with format "%.1f" gives an empty lead and the unit "
    // dB".
    lead += FormatLiteral(format, begin);
    unit = FormatLiteral(format + end, std::strlen(format + end)) + unit;
  }
  return ParseValueText(text, lead.c_str(), unit.c_str(), value);
}

IParamValueToText* CParamValueToText::Clone() const { return new CParamValueToText(*this); }

void CParamValueToText::SetTextTemplate(char const* textTemplate)
{
  if (TextEquals(m_textTemplate, textTemplate))
    return;
  m_textTemplate.AssignString(textTemplate, true);
  NotifyChanged();
}

void CParamValueToText::SetNumberFormat(char const* numberFormat)
{
  if (TextEquals(m_numberFormat, numberFormat))
    return;
  m_numberFormat.AssignString(numberFormat, true);
  NotifyChanged();
}

void CParamValueToText::SetSIPrefix(bool siPrefix)
{
  if (m_siPrefix == siPrefix)
    return;
  m_siPrefix = siPrefix;
  NotifyChanged();
}

void CParamValueToText::SetSignificantDigits(int digits)
{
  if (m_significantDigits == digits)
    return;
  m_significantDigits = digits;
  NotifyChanged();
}

void CParamValueToText::SetChosenNumberSettings(int chosen)
{
  if (m_chosenSettings == chosen)
    return;
  m_chosenSettings = chosen;
  NotifyChanged();
}

// Sends no event, unlike the other setters; a caller whose output depends on it has to notify.
void CParamValueToText::SetFallbackKind(int kind) { m_fallbackKind = kind; }

Core::IEventProvider* CParamValueToText::GetChangedEvents() const { return &m_changedEvents; }

void CParamValueToText::NotifyChanged() const { m_changedEvents.Notify(); }

char const* CParamValueToText::ScaleForPrefix(double& x) const
{
  // Rounding comes before the choice of prefix, since it can reach the next group: 999.6 at three
  // digits becomes 1000 and is then written with "k".
  if (m_significantDigits > 0)
    x = RoundSignificant(m_significantDigits, x);
  // An empty format prints no number, so there is no prefix to report for the unit either.
  if (!m_siPrefix || m_numberFormat.CStr()[0] == '\0')
    return nullptr;
  int group = 0;
  char const* prefix = FindSIPrefix(x, group);
  if (prefix != nullptr)
    x *= static_cast<float>(PowerOfTen(-3 * group));
  return prefix;
}

// Works on its own copy of the value and shares ScaleForPrefix with AppendNumber, so it names the
// same prefix that the written number got.
char const* CParamValueToText::PrefixFor(double value) const { return ScaleForPrefix(value); }

void CParamValueToText::AppendNumber(Core::CCharString& out, double value) const
{
  char const* format = m_numberFormat.CStr();
  if (format[0] == '\0')
    return;  // an empty format prints nothing
  // The format is checked before it is used for printing; one that fails is replaced for this call
  // only and stays stored.
  if (!IsValidNumberFormat(format))
    format = DefaultNumberFormat(m_fallbackKind);

  double x = value;
  char const* prefix = ScaleForPrefix(x);
  // A scaled number shows the significant digits asked for, whatever the format's precision.
  char fitted[64];
  // With three digits, 1234 is scaled to 1.23 and gets precision 3 - 1 = 2, while 12345 is scaled
  // to 12.3 and gets precision 1.
  if (prefix != nullptr && m_significantDigits > 0)
    format = WithPrecision(format, m_significantDigits - IntegerDigits(x), fitted, sizeof fitted);
  char buffer[512];
  FormatNumber(buffer, sizeof(buffer), format, x, prefix);
  out.AppendString(buffer, false);
}

// A placeholder that is not known here is copied with its braces, so it stays visible in the
// output.
void CParamValueToText::AppendToken(Core::CCharString& out, char const* token, int length, double value) const
{
  if (length == 7 && std::strncmp(token, "{value}", 7) == 0)
    AppendNumber(out, value);
  else
    out.AppendChars(token, length);
}

void CParamValueToText::ExpandTemplate(Core::CCharString& out, double value) const
{
  char const* t = m_textTemplate.CStr();
  int const length = static_cast<int>(std::strlen(t));
  int const last = length - 1;
  int start = 0;
  int pos = FindChar(t, length, 0, '{');
  while (pos >= 0 && pos <= last) {
    if (pos > 0 && start <= pos - 1) {
      out.AppendChars(t + start, pos - start);
      // Text before an unmatched brace is copied once, with the brace, at the end.
      start = pos;
    }
    // A doubled brace writes one: "{{{value}" gives "{" followed by the number.
    if (pos < last && t[pos + 1] == '{') {
      out.AppendChars("{", 1);
      start = pos + 2;
      pos = FindChar(t, length, pos + 2, '{');
      continue;
    }
    int const close = FindChar(t, length, pos, '}');
    // Without a closing brace start stays put, so the final append copies the rest: "a {b" comes
    // out unchanged.
    if (close >= 0) {
      AppendToken(out, t + pos, close - pos + 1, value);
      start = close + 1;
    }
    pos = FindChar(t, length, pos + 1, '{');
  }
  if (start <= last)
    out.AppendChars(t + start, length - start);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
