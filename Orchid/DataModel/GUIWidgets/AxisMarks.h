// Marks at chosen values of an axis, for the grids and rulers: either a list of values (the
// 20, 50, 100 Hz of a frequency axis) or every multiple of a step away from the axis's default
// value (the dB lines of a gain axis). Only the marks that fall inside the visible part of the
// axis are given, so that no line or label stands beyond the graph. GUI thread only.
#pragma once

#include "Orchid/Core/EventProvider.h"
#include "Orchid/DataModel/Controls/ParamViewerConfig.h"

#include <vector>

namespace Orchid {
namespace DataModel {
namespace GUIWidgets {

class CAxisMarks
{
public:
  // A list longer than this is cut; a step gives at most this many marks.
  static constexpr int kMaxMarks = 256;

  struct SMark
  {
    double value;
    double position;  // visible position, 0 to 1
  };

  CAxisMarks() = default;
  CAxisMarks(CAxisMarks const&) = delete;
  CAxisMarks& operator=(CAxisMarks const&) = delete;

  // Values separated by ";" (or ","); what does not read as a finite number is skipped. An empty
  // text clears the list.
  void SetValues(char const* text);
  // Marks at the default value plus and minus whole steps; 0 (or anything not above 0) none.
  void SetStep(double step);
  double GetStep() const { return m_step; }

  // Whether marks replace the evenly spaced lines or labels of the axis.
  bool IsActive() const { return !m_values.empty() || m_step > 0.0; }

  // The marks inside the visible part of axis, the listed ones in the list's order, the stepped
  // ones from the lowest value up. A list wins over a step.
  void Compute(Controls::IParamViewerConfig const& axis, std::vector<SMark>& out) const;

  // The visible positions of count values in equal steps between each two neighbouring marks
  // (listed values in ascending order; for a step, the intervals that cross the ends too), at
  // most limit of them, in no particular order.
  void ComputeBetween(Controls::IParamViewerConfig const& axis, int count, int limit, std::vector<double>& out) const;

  // Fired when the list or the step changes.
  Core::IEventProvider& GetChangedEvents() { return m_changedEvents; }

private:
  // The origin and the lowest and highest whole steps from it that reach the visible part;
  // false without a step or when the steps cannot be placed.
  bool StepRange(Controls::IParamViewerConfig const& axis, double& origin, double& low, double& high) const;

  std::vector<double> m_values;
  double m_step = 0.0;
  Core::CEventProvider m_changedEvents;
};

}  // namespace GUIWidgets
}  // namespace DataModel
}  // namespace Orchid
