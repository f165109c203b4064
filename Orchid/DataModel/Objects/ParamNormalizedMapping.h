// Conversion between a parameter's own value and a normalised outside position 0..1 (a MIDI
// controller, host automation) through a response curve and a sub-range [min, max] of the
// parameter, both in the parameter's own units; min > max inverts the mapping.
#pragma once

#include "Orchid/DataModel/Objects/ParamInfo.h"
#include "Orchid/Math/MappingFunctions.h"

namespace Orchid {
namespace DataModel {
namespace Objects {

// The response curves, 0..12 (6 linear); any other value maps through the identity.
using Math::EParamValueCurve;

// The value at outside position x: the curve's forward function bends x, the result is placed
// between the positions of min and max under the parameter's position mapper. Not clamped.
double ParamNormalizedToValue(IConstParamInfo const& info, int curve, double min, double max, double x);

// The outside position of a value: its mapper position relative to those of min and max,
// clamped to [0, 1] (a NaN gives 0), then through the curve's inverse function.
double ParamValueToNormalized(IConstParamInfo const& info, int curve, double min, double max, double value);

// The same with the curve and range of a controller setting (anything with GetCurve, GetMin
// and GetMax, such as a MIDI CC setting).
template <class TSetting>
double ParamNormalizedToValue(IConstParamInfo const& info, TSetting&& setting, double x)
{
  return ParamNormalizedToValue(info, setting.GetCurve(), setting.GetMin(), setting.GetMax(), x);
}

template <class TSetting>
double ParamValueToNormalized(IConstParamInfo const& info, TSetting&& setting, double value)
{
  return ParamValueToNormalized(info, setting.GetCurve(), setting.GetMin(), setting.GetMax(), value);
}

}  // namespace Objects
}  // namespace DataModel
}  // namespace Orchid
