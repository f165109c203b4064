/*
 * Rounds a value to what its parameter kind can hold and picks the kind's printf format.
 */
#include "Orchid/DataModel/Objects/ParamKind.h"

#include <cmath>

namespace Orchid {
namespace DataModel {
namespace Objects {

double SnapParamValue(int kind, double value, double min, double max)
{
  switch (kind) {
  case Boolean:
  case Trigger:
    // Exactly halfway gives min.
    return (value - min) > (max - min) * 0.5 ? max : min;
  case Integer:
    // Negative values are mirrored, so 2.5 gives 3 and -2.5 gives -3.
    if (value > 0)
      return std::floor(value + 0.5);
    if (value < 0)
      return -std::floor(-value + 0.5);
    // Turns -0.0 into 0.0; a NaN fails the comparisons and comes back as it is.
    return value == 0 ? 0.0 : value;
  default: return value;
  }
}

char const* DefaultNumberFormat(int kind) { return (kind < Real || kind == Trigger) ? "%.0f" : "%.2f"; }

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
