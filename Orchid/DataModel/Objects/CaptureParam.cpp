#include "Orchid/DataModel/Objects/CaptureParam.h"

#include <cmath>

namespace Orchid {
namespace DataModel {
namespace Objects {

CCaptureParam::CCaptureParam() : m_value(0.0) {}

void CCaptureParam::SetValue(double value)
{
  // A NaN would pass both limits and count as a change on every call.
  if (std::isnan(value))
    return;
  double const lo = info.GetMinValue();
  if (lo > value)
    value = lo;
  double const hi = info.GetMaxValue();
  if (value > hi)
    value = hi;
  if (value != m_value) {
    m_value = value;
    m_valueChangedEvents.Notify();
  }
  m_setEvents.Notify();
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
