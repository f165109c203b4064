/*
 * Logs each call before or after handing it to the base parameter, then answers questions about
 * gestures by replaying the text log. The checks depend on the exact words written here, so a
 * changed entry must be changed in them too.
 */
#include "tests/Support/GUI/RecordingParam.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

namespace Orchid {
namespace GUI {
namespace Testing {

CRecordingParam::CRecordingParam(double min, double max, double defaultValue, double value)
{
  info.SetType(DataModel::Objects::Real);
  info.SetMinValue(min);
  info.SetMaxValue(max);
  info.SetDefaultValue(defaultValue);
  // The qualified call skips the override, which keeps the start value out of both logs.
  CCaptureParam::SetValue(value);
}

void CRecordingParam::BeginCapture()
{
  m_log.push_back("begin");
  CCaptureParam::BeginCapture();
}

void CRecordingParam::EndCapture()
{
  m_log.push_back("end");
  CCaptureParam::EndCapture();
}

void CRecordingParam::SetValue(double value)
{
  if (std::isnan(value)) {
    m_log.push_back("ignored nan");
    return;
  }
  // Stored first, so the log and the value list take what the base kept, not what was asked for.
  CCaptureParam::SetValue(value);
  std::ostringstream text;
  // Keeps a decimal point whatever the global locale is.
  text.imbue(std::locale::classic());
  text << "value " << GetValue();
  m_log.push_back(text.str());
  m_values.push_back(GetValue());
}

std::string CRecordingParam::Joined() const
{
  std::string joined;
  for (std::string const& entry : m_log)
    joined += (joined.empty() ? "" : ", ") + entry;
  return joined;
}

bool CRecordingParam::IsBalanced() const
{
  int open = 0;
  for (std::string const& entry : m_log) {
    // Order matters as well as the totals: "end, begin" fails at its first entry.
    if (entry == "begin")
      ++open;
    else if (entry == "end" && --open < 0)
      return false;
  }
  return open == 0 && !IsCaptured();
}

// "value 1, begin, value 2, end, value 3" gives 2; ignored NaN writes are not counted.
int CRecordingParam::WritesOutsideGestures() const
{
  int open = 0, outside = 0;
  for (std::string const& entry : m_log) {
    if (entry == "begin")
      ++open;
    else if (entry == "end")
      --open;
    else if (entry.rfind("value ", 0) == 0 && open <= 0)
      ++outside;
  }
  return outside;
}

int CRecordingParam::Count(char const* entry) const
{
  return static_cast<int>(std::count(m_log.begin(), m_log.end(), entry));
}

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
