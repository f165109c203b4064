/*
 * Writes a parameter value as text from a template whose placeholders are filled from a stored
 * parameter description, and reads such text back. The inherited template walk hands each
 * placeholder to AppendToken, which adds numbers, texts or the description's own wording to the
 * output. The unit step looks back at what the output already ends with, so the order of
 * placeholders matters. Until SetParamInfo supplies a description, an empty real one is used.
 */
#include "Orchid/DataModel/Objects/ParamDataToText.h"

#include "Orchid/CoreUtilities/TextUtilities.h"
#include "Orchid/DataModel/Objects/ValueTextParser.h"

#include <cstring>

namespace Orchid {
namespace DataModel {
namespace Objects {

namespace {

// The token points into the template and has no terminator of its own, so its length is compared
// as well as its characters.
bool IsToken(char const* token, int length, char const* name)
{
  return static_cast<std::size_t>(length) == std::strlen(name) &&
         std::strncmp(token, name, static_cast<std::size_t>(length)) == 0;
}

void AppendText(Core::CCharString& out, char const* text)
{
  // Description texts that were never given are null and add nothing.
  if (text != nullptr)
    out.AppendString(text, false);
}

// Takes `prefix` off the end of `out` when a number's digits end there, spaces after it kept;
// true when it did.
bool TakeTrailingPrefix(Core::CCharString& out, char const* prefix)
{
  if (prefix == nullptr || *prefix == '\0')
    return false;
  char const* text = out.CStr();
  std::int32_t end = out.GetLength();
  while (end > 0 && text[end - 1] == ' ')
    --end;
  const std::int32_t length = static_cast<std::int32_t>(std::strlen(prefix));
  const std::int32_t at = end - length;
  // A digit has to stand right before the prefix: "1.50k " with "k" becomes "1.50 ", while a word
  // that happens to end in "k" is left alone.
  if (at < 1 || std::strncmp(text + at, prefix, static_cast<std::size_t>(length)) != 0 || text[at - 1] < '0' ||
      text[at - 1] > '9')
    return false;
  // The spaces are copied before Truncate cuts them off the same string.
  const Core::CCharString spaces(text + end);
  out.Truncate(at);
  out.Append(spaces);
  return true;
}

}  // namespace

CParamDataToText::CParamDataToText() : CParamValueToText("%.1f", "{text_value} {unit}"), m_info(Real, "", "", "") {}

CParamDataToText::CParamDataToText(CParamDataToText const& other)
    : IParamValueToText(), CParamValueToText(other), m_info(Real, "", "", "")
{
}

IParamValueToText* CParamDataToText::Clone() const { return new CParamDataToText(*this); }

bool CParamDataToText::TextToValue(char const* text, double& value) const
{
  if (m_info.GetType() == Real)
    return ParseValueText(text, nullptr, m_info.GetUnit(), value);
  return CoreUtilities::ParseNumber(m_info.GetType(), text, value);
}

void CParamDataToText::SetParamInfo(IConstParamInfo const& info)
{
  m_info.SetFromInterface(info);
  // The kind picks the format used when this converter's own number format is not valid. Setting
  // it sends no event, so NotifyChanged has to come after it.
  SetFallbackKind(info.GetType());
  NotifyChanged();
}

void CParamDataToText::AppendToken(Core::CCharString& out, char const* token, int length, double value) const
{
  if (IsToken(token, length, "{value}"))
    AppendNumber(out, value);
  else if (IsToken(token, length, "{unit}")) {
    // A unit right after a number takes the number's prefix: "1.50 kHz", not "1.50k Hz".
    char const* unit = m_info.GetUnit();
    if (unit != nullptr && *unit != '\0') {
      CParamValueToText const* own = dynamic_cast<CParamValueToText const*>(m_info.GetValueToText());
      char const* prefix = PrefixFor(value);
      // This converter's prefix is tried first, for a number written by {value} or with chosen
      // settings, then that of the description's converter, for its own text. If neither ends the
      // output, the unit gets no prefix.
      if (!TakeTrailingPrefix(out, prefix)) {
        prefix = own != nullptr ? own->PrefixFor(value) : nullptr;
        if (!TakeTrailingPrefix(out, prefix))
          prefix = nullptr;
      }
      AppendText(out, prefix);
    }
    AppendText(out, unit);
  } else if (IsToken(token, length, "{min}"))
    AppendNumber(out, m_info.GetMinValue());
  else if (IsToken(token, length, "{max}"))
    AppendNumber(out, m_info.GetMaxValue());
  else if (IsToken(token, length, "{default}"))
    AppendNumber(out, m_info.GetDefaultValue());
  else if (IsToken(token, length, "{comment}"))
    AppendText(out, m_info.GetComment());
  else if (IsToken(token, length, "{name}"))
    AppendText(out, m_info.GetName());
  else if (IsToken(token, length, "{text_value}")) {
    IParamValueToText const* own = m_info.GetValueToText();
    auto const* number = dynamic_cast<CParamValueToText const*>(own);
    char* text = nullptr;
    const int settings = GetChosenNumberSettings();
    if (number && settings != 0) {
      // The chosen settings go on a copy, so the description's converter stays unchanged and its
      // listeners hear nothing.
      CParamValueToText chosen(*number);
      if (settings & kChosenFormat)
        chosen.SetNumberFormat(GetNumberFormat());
      if (settings & kChosenPrefix)
        chosen.SetSIPrefix(GetSIPrefix());
      if (settings & kChosenDigits)
        chosen.SetSignificantDigits(GetSignificantDigits());
      chosen.ValueToText(value, text);
    } else if (own) {
      own->ValueToText(value, text);
    }
    AppendText(out, text);
    delete[] text;
  } else
    out.AppendChars(token, length);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
