// Logarithmic mapping of the audible frequency range 20 Hz .. 22 kHz onto [0, 1].
#pragma once

#include "Orchid/DataModel/Objects/ParamPositionMapper.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

class CLogPositionMapper : public virtual IParamPositionMapper
{
public:
  // Real kind, 20 .. 22000.
  CLogPositionMapper();
  // The range must be positive (min > 0, max > 0); min 0 maps only max to position 1.
  CLogPositionMapper(int type, double min, double max);

  double ValueToPosition(double value) const override;
  double PositionToValue(double position) const override;
  IParamPositionMapper* Clone() const override;

  int GetType() const { return m_type; }
  double GetMin() const { return m_min; }
  double GetMax() const { return m_max; }

private:
  int m_type;
  double m_min;
  double m_max;
  double m_reciprocal;  // 1 / ln(max / min)
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
