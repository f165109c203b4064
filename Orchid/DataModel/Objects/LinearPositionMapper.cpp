/*
 * Converts between a parameter value and a position along a straight line, snapping the value in
 * both directions. The factor 1 / (max - min) is kept ready and recomputed when either bound is
 * set.
 */
#include "Orchid/DataModel/Objects/LinearPositionMapper.h"

#include "Orchid/DataModel/Objects/ParamKind.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

CLinearPositionMapper::CLinearPositionMapper(int type, double min, double max)
    : m_type(type), m_min(min), m_max(max), m_reciprocal(1.0)
{
  UpdateReciprocal();
}

void CLinearPositionMapper::UpdateReciprocal()
{
  double const range = m_max - m_min;
  // An empty range would divide by zero; the factor 1 avoids that.
  m_reciprocal = range == 0 ? 1.0 : 1.0 / range;
}

void CLinearPositionMapper::SetMin(double min)
{
  m_min = min;
  UpdateReciprocal();
}

void CLinearPositionMapper::SetMax(double max)
{
  m_max = max;
  UpdateReciprocal();
}

double CLinearPositionMapper::ValueToPosition(double value) const
{
  // For a range of 10 to 20 the factor is 0.1, so a snapped 15 gives 0.5.
  return (SnapParamValue(m_type, value, m_min, m_max) - m_min) * m_reciprocal;
}

double CLinearPositionMapper::PositionToValue(double position) const
{
  return SnapParamValue(m_type, m_min + (m_max - m_min) * position, m_min, m_max);
}

IParamPositionMapper* CLinearPositionMapper::Clone() const { return new CLinearPositionMapper(*this); }

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
