/*
 * Converts between value and position on a logarithmic scale, so that equal ratios of values take
 * equal distances.
 */
#include "Orchid/DataModel/Objects/LogPositionMapper.h"

#include "Orchid/DataModel/Objects/ParamKind.h"

#include <cmath>

namespace Orchid {
namespace DataModel {
namespace Objects {

CLogPositionMapper::CLogPositionMapper() : CLogPositionMapper(Real, 20.0, 22000.0) {}

CLogPositionMapper::CLogPositionMapper(int type, double min, double max)
    : m_type(type), m_min(min), m_max(max), m_reciprocal(1.0 / std::log(max / min))
{
}

double CLogPositionMapper::ValueToPosition(double value) const
{
  // Dividing by a zero minimum gives no usable logarithm, so this case is handled apart.
  if (m_min == 0)
    return value == m_max ? 1.0 : 0.0;
  // With 20 to 22000, a snapped 200 gives ln(10) / ln(1100), about 0.33.
  return std::log(SnapParamValue(m_type, value, m_min, m_max) / m_min) * m_reciprocal;
}

double CLogPositionMapper::PositionToValue(double position) const
{
  // The bounds are blended geometrically: position 0.5 gives sqrt(20 * 22000), about 663, before
  // snapping.
  return SnapParamValue(m_type, std::pow(m_min, 1.0 - position) * std::pow(m_max, position), m_min, m_max);
}

IParamPositionMapper* CLogPositionMapper::Clone() const { return new CLogPositionMapper(*this); }

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
