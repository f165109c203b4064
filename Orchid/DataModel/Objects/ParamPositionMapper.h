// Conversion between a parameter value and a normalised control position (0..1 over the range).
#pragma once

namespace Orchid {
namespace DataModel {
namespace Objects {

class IParamPositionMapper
{
public:
  virtual double ValueToPosition(double value) const = 0;
  virtual double PositionToValue(double position) const = 0;
  // A new mapper with the same settings, owned by the caller.
  virtual IParamPositionMapper* Clone() const = 0;
  virtual ~IParamPositionMapper() = default;
};

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
