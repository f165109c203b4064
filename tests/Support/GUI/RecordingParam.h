// A parameter for widget tests that logs every call a control makes on it: "begin" and "end" of
// each gesture and "value V" (V as stored after clamping) for every write, in call order, so a
// test can check both the values written and that every gesture is balanced. A NaN write is
// logged as "ignored nan" and leaves the value.
#pragma once

#include "Orchid/DataModel/Objects/CaptureParam.h"

#include <string>
#include <vector>

namespace Orchid {
namespace GUI {
namespace Testing {

class CRecordingParam : public DataModel::Objects::CCaptureParam
{
public:
  // A real parameter over [min, max] with the given default and start value; the start value is
  // not logged.
  explicit CRecordingParam(double min = 0.0, double max = 1.0, double defaultValue = 0.0, double value = 0.0);

  void BeginCapture() override;
  void EndCapture() override;
  void SetValue(double value) override;

  // "begin", "value 0.25", "end" … since construction or the last Clear.
  std::vector<std::string> const& Log() const { return m_log; }
  // The log as one line, entries separated by ", ".
  std::string Joined() const;
  void Clear()
  {
    m_log.clear();
    m_values.clear();
  }

  int Begins() const { return Count("begin"); }
  int Ends() const { return Count("end"); }
  // The values written, in order.
  std::vector<double> Values() const { return m_values; }
  // As many ends as begins, never an end before its begin, and no gesture open now.
  bool IsBalanced() const;
  // The writes logged while no gesture was open: what a host would record outside automation.
  int WritesOutsideGestures() const;

private:
  int Count(char const* entry) const;

  std::vector<std::string> m_log;
  std::vector<double> m_values;
};

}  // namespace Testing
}  // namespace GUI
}  // namespace Orchid
