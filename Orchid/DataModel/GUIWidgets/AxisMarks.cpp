#include "Orchid/DataModel/GUIWidgets/AxisMarks.h"

#include "Orchid/CoreUtilities/TextUtilities.h"

#include <algorithm>
#include <cmath>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

namespace {

// A mark this close outside the axis still stands on its end (rounding of the mapping).
constexpr double kEndTolerance = 1e-9;

bool IsVisible(double position) { return position >= -kEndTolerance && position <= 1.0 + kEndTolerance; }

double Clamped(double position) { return std::min(1.0, std::max(0.0, position)); }

}  // namespace

void CAxisMarks::SetValues(char const* text)
{
  std::vector<double> values;
  for (char const* at = text != nullptr ? text : ""; *at != '\0' && static_cast<int>(values.size()) < kMaxMarks;) {
    double value = 0.0;
    const int used = CoreUtilities::ParseDouble(at, value);
    if (used > 0 && std::isfinite(value))
      values.push_back(value);
    at += used;
    // On to the next item, past what did not read as a number.
    while (*at != '\0' && *at != ';' && *at != ',')
      ++at;
    if (*at != '\0')
      ++at;
  }
  if (values == m_values)
    return;
  m_values.swap(values);
  m_changedEvents.Notify();
}

void CAxisMarks::SetStep(double step)
{
  if (!(step > 0.0) || !std::isfinite(step))
    step = 0.0;
  if (step == m_step)
    return;
  m_step = step;
  m_changedEvents.Notify();
}

bool CAxisMarks::StepRange(Controls::IParamViewerConfig const& axis, double& origin, double& low, double& high) const
{
  if (!(m_step > 0.0))
    return false;
  origin = axis.GetParamInfo()->GetDefaultValue();
  const double a = axis.PositionToValue(0.0), b = axis.PositionToValue(1.0);
  if (!std::isfinite(origin) || !std::isfinite(a) || !std::isfinite(b))
    return false;
  // The whole steps from the origin that reach the visible values, found arithmetically so
  // that an origin far away costs nothing; one more on each side for the rounding.
  low = std::floor((std::min(a, b) - origin) / m_step) - 1.0;
  high = std::ceil((std::max(a, b) - origin) / m_step) + 1.0;
  return high >= low && high - low <= 4.0 * kMaxMarks;
}

void CAxisMarks::Compute(Controls::IParamViewerConfig const& axis, std::vector<SMark>& out) const
{
  out.clear();
  if (!m_values.empty()) {
    for (double value : m_values) {
      const double position = axis.ValueToPosition(value, false);
      if (IsVisible(position))
        out.push_back({value, Clamped(position)});
    }
    return;
  }
  double origin = 0.0, low = 0.0, high = 0.0;
  if (!StepRange(axis, origin, low, high))
    return;
  for (double k = low; k <= high && static_cast<int>(out.size()) < kMaxMarks; k += 1.0) {
    const double value = origin + k * m_step;
    const double position = axis.ValueToPosition(value, false);
    if (IsVisible(position))
      out.push_back({value, Clamped(position)});
  }
}

void CAxisMarks::ComputeBetween(Controls::IParamViewerConfig const& axis, int count, int limit,
                                std::vector<double>& out) const
{
  out.clear();
  if (count < 1)
    return;
  // Between v0 and v1 when that interval reaches the visible part of the axis.
  auto interval = [&](double v0, double v1) {
    const double p0 = axis.ValueToPosition(v0, false), p1 = axis.ValueToPosition(v1, false);
    if (!(std::max(p0, p1) >= 0.0 && std::min(p0, p1) <= 1.0))
      return;
    for (int k = 1; k <= count && static_cast<int>(out.size()) < limit; ++k) {
      const double position = axis.ValueToPosition(v0 + (v1 - v0) * k / (count + 1), false);
      if (position >= 0.0 && position <= 1.0)
        out.push_back(position);
    }
  };
  if (!m_values.empty()) {
    std::vector<double> sorted(m_values);
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 1; i < sorted.size(); ++i)
      if (sorted[i] > sorted[i - 1])
        interval(sorted[i - 1], sorted[i]);
    return;
  }
  double origin = 0.0, low = 0.0, high = 0.0;
  if (!StepRange(axis, origin, low, high))
    return;
  for (double k = low; k < high; k += 1.0)
    interval(origin + k * m_step, origin + (k + 1.0) * m_step);
}

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
