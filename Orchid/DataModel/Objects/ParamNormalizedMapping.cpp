/*
 * Maps between an outside position and a parameter value by working in the position mapper's
 * space, where the limits min and max become a and b. The curve bends the outside position on the
 * way in and its inverse undoes that on the way out.
 */
#include "Orchid/DataModel/Objects/ParamNormalizedMapping.h"

#include "Orchid/Math/MappingFunctions.h"

#include <cmath>

namespace Orchid {
namespace DataModel {
namespace Objects {

double ParamNormalizedToValue(IConstParamInfo const& info, int curve, double min, double max, double x)
{
  Math::IFunction* forward = nullptr;
  Math::IFunction* inverse = nullptr;
  Math::GetMappingFunctions(static_cast<unsigned int>(curve), forward, inverse);
  IParamPositionMapper const* mapper = info.GetPositionMapper();
  double const a = mapper->ValueToPosition(min);
  double const b = mapper->ValueToPosition(max);
  // With a linear mapper over 0..10, limits 2 and 4 and an identity curve, x = 0.5 gives position
  // 0.3 and value 3.
  return mapper->PositionToValue(a + forward->Evaluate(x) * (b - a));
}

double ParamValueToNormalized(IConstParamInfo const& info, int curve, double min, double max, double value)
{
  Math::IFunction* forward = nullptr;
  Math::IFunction* inverse = nullptr;
  Math::GetMappingFunctions(static_cast<unsigned int>(curve), forward, inverse);
  IParamPositionMapper const* mapper = info.GetPositionMapper();
  double const a = mapper->ValueToPosition(min);
  double const b = mapper->ValueToPosition(max);
  double const p = mapper->ValueToPosition(value);
  double t = p - a;
  // Equal limits would divide by zero, so the plain difference is kept for them.
  if (a != b)
    t = (p - a) / (b - a);
  if (t > 1)
    t = 1;
  if (t < 0)
    t = 0;
  // A NaN passes both comparisons above unchanged.
  if (std::isnan(t))
    t = 0;
  return inverse->Evaluate(t);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
