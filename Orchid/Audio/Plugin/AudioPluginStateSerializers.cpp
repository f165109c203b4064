/*
 * Brings one stored parameter value into the range its description gives and words a warning when
 * the value had to change. The parameter reader calls it between reading an entry and setting the
 * capture.
 */
#include "Orchid/Audio/Plugin/AudioPluginStateSerializers.h"

#include "crt/ClassicLocale.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

std::string NumberText(double value)
{
  if (std::isnan(value))
    return "nan";
  if (std::isinf(value))
    return value > 0 ? "inf" : "-inf";
  // %g takes its decimal separator from the C locale, so the scope has to be in place before the
  // call.
  Platform::CClassicLocaleScope classic;
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

}  // namespace

double LimitStoredParamValue(int index, DataModel::Objects::IConstParamInfo const& info, double value,
                             Core::IMessageLog* log)
{
  // The bounds may come in either order: a minimum of 10 and a maximum of 0 give the range 0 to
  // 10.
  const double lo = std::fmin(info.GetMinValue(), info.GetMaxValue());
  const double hi = std::fmax(info.GetMinValue(), info.GetMaxValue());
  double limited = value;
  // This test comes first because NaN fails both comparisons below and would pass through. With a
  // range of 0 to 1, 1.5 becomes 1, while -inf becomes the default rather than 0.
  if (!std::isfinite(value))
    limited = info.GetDefaultValue();
  else if (value < lo)
    limited = lo;
  else if (value > hi)
    limited = hi;
  // NaN compares unequal to everything, so its replacement is reported too.
  if (limited != value && log != nullptr) {
    char const* name = info.GetName() != nullptr ? info.GetName() : "";
    char const* unit = info.GetUnit() != nullptr ? info.GetUnit() : "";
    const std::string range = NumberText(lo) + " to " + NumberText(hi) + (*unit != 0 ? " " : "") + unit;
    char text[320];
    if (std::isfinite(value))
      std::snprintf(text, sizeof text, "parameter %d \"%s\": stored value %s lies outside %s; using %s", index, name,
                    NumberText(value).c_str(), range.c_str(), NumberText(limited).c_str());
    else
      std::snprintf(text, sizeof text, "parameter %d \"%s\": stored value is not a finite number; using its default %s",
                    index, name, NumberText(limited).c_str());
    log->AddMessage(Core::IMessageLog::kWarning, text, 0);
  }
  return limited;
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
