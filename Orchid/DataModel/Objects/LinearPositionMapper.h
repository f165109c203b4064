// Linear mapping of [min, max] onto [0, 1], with the value snapped to the parameter kind.
#pragma once

#include "Orchid/DataModel/Objects/ParamPositionMapper.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CLinearPositionMapper : public virtual IParamPositionMapper
{
public:
  CLinearPositionMapper(int type, double min, double max);

  // Not clamped: values outside the range give positions outside 0..1.
  double ValueToPosition(double value) const override;
  double PositionToValue(double position) const override;
  IParamPositionMapper* Clone() const override;

  int GetType() const { return m_type; }
  double GetMin() const { return m_min; }
  double GetMax() const { return m_max; }
  double GetReciprocal() const { return m_reciprocal; }

  // Used by the owning description to mirror its range; each keeps the reciprocal current.
  void SetType(int type) { m_type = type; }
  void SetMin(double min);
  void SetMax(double max);

private:
  void UpdateReciprocal();

  int m_type;
  double m_min;
  double m_max;
  double m_reciprocal;  // 1 / (max - min), 1 for an empty range
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
