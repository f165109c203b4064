/*
 * Picks a response curve and its inverse by number in a single switch, handing out pointers to
 * shared function objects, so that both references are assigned on every path and the caller has
 * nothing to free.
 */
#include "Orchid/Math/MappingFunctions.h"

#include "Orchid/Math/Function.h"

namespace Orchid {
namespace Math {

void GetMappingFunctions(unsigned int curveType, IFunction*& curve, IFunction*& inverse)
{
  namespace FL = FunctionsLibrary;
  // The case for v and the case for 12 - v hold the same two functions swapped: 0 gives NormLog3
  // with inverse NormExp3, 12 gives NormExp3 with inverse NormLog3. A change to one must be made
  // to the other as well.
  switch (curveType) {
  case eParamValueCurveLog3:
    curve = TFunction<&FL::NormLog3>::GetSharedInstance();
    inverse = TFunction<&FL::NormExp3>::GetSharedInstance();
    return;
  case eParamValueCurveLog2:
    curve = TFunction<&FL::NormLog2>::GetSharedInstance();
    inverse = TFunction<&FL::NormExp2>::GetSharedInstance();
    return;
  case eParamValueCurveLog1:
    curve = TFunction<&FL::NormLog1>::GetSharedInstance();
    inverse = TFunction<&FL::NormExp1>::GetSharedInstance();
    return;
  case eParamValueCurveSquareRoot:
    curve = TFunction<&FL::SquareRoot>::GetSharedInstance();
    inverse = TFunction<&FL::Square>::GetSharedInstance();
    return;
  case eParamValueCurveLog:
    curve = TFunction<&FL::NormLog>::GetSharedInstance();
    inverse = TFunction<&FL::NormExp>::GetSharedInstance();
    return;
  case eParamValueCurveExp:
    curve = TFunction<&FL::NormExp>::GetSharedInstance();
    inverse = TFunction<&FL::NormLog>::GetSharedInstance();
    return;
  case eParamValueCurveSquare:
    curve = TFunction<&FL::Square>::GetSharedInstance();
    inverse = TFunction<&FL::SquareRoot>::GetSharedInstance();
    return;
  case eParamValueCurveExp1:
    curve = TFunction<&FL::NormExp1>::GetSharedInstance();
    inverse = TFunction<&FL::NormLog1>::GetSharedInstance();
    return;
  case eParamValueCurveExp2:
    curve = TFunction<&FL::NormExp2>::GetSharedInstance();
    inverse = TFunction<&FL::NormLog2>::GetSharedInstance();
    return;
  case eParamValueCurveExp3:
    curve = TFunction<&FL::NormExp3>::GetSharedInstance();
    inverse = TFunction<&FL::NormLog3>::GetSharedInstance();
    return;
  // Types 3, 6 and 9 have no case of their own and arrive here along with out-of-range numbers.
  // The identity undoes itself, so it serves as both curve and inverse.
  default:
    curve = GetSharedIdentityFunction();
    inverse = GetSharedIdentityFunction();
    return;
  }
}

}  // namespace Math
}  // namespace Orchid
