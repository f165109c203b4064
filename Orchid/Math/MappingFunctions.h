// Response curves: pairs of shared mapping functions that bend a normalised 0..1 position.
#pragma once

#include "Orchid/Math/IFunction.h"

namespace Orchid {
namespace Math {

// Value v and value 12 - v are mirror types; 3, 6 and 9 are linear.
enum EParamValueCurve
{
  eParamValueCurveLog3 = 0,
  eParamValueCurveLog2 = 1,
  eParamValueCurveLog1 = 2,
  eParamValueCurveLog0 = 3,
  eParamValueCurveSquareRoot = 4,
  eParamValueCurveLog = 5,
  eParamValueCurveLinear = 6,
  eParamValueCurveExp = 7,
  eParamValueCurveSquare = 8,
  eParamValueCurveExp0 = 9,
  eParamValueCurveExp1 = 10,
  eParamValueCurveExp2 = 11,
  eParamValueCurveExp3 = 12,
};

// Stores the shared `curve` (outside position to own position) and its `inverse`. Neither is
// null; both stay valid until the program ends and must not be deleted. Any type above 12
// (a negative one taken as unsigned included) gives the identity for both.
void GetMappingFunctions(unsigned int curveType, IFunction*& curve, IFunction*& inverse);

}  // namespace Math
}  // namespace Orchid
