/*
 * Fills the process-wide object registry with the math classes, so that tests can create them by
 * class id and read them back from streams. RegisterMathFactories is the entry point and runs
 * RegisterAll once; that function lists the classes, and the templates above it expand lists of
 * function pointers into one registration pair per wrapper class.
 */
#include "MathTestSupport.h"

#include "Orchid/Math/BinaryFunctionComposition.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/ConstantComposition.h"
#include "Orchid/Math/FunctionProxy.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/FunctionsCombination.h"
#include "Orchid/Math/FunctionsComposition.h"
#include "Orchid/Math/FunctionsOperation.h"
#include "Orchid/Math/LUTFunction.h"
#include "Orchid/Math/SweptCurvesFunction.h"
#include "Orchid/Math/SweptValues.h"
#include "Orchid/Runtime/ObjectsFactory.h"

namespace MathTest {

namespace {

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;

// Registers T twice, once under its own type and once under the interface I, so a request may name
// either one.
template <class T, class I>
void RegisterPair()
{
  Orchid::Runtime::TStaticFactory<T, T>::Register();
  Orchid::Runtime::TStaticFactory<T, I>::Register();
}

// The fold over the comma operator instantiates TFunction for each pointer in F and registers it
// as an IFunction. A function left out of the list has no factory from here.
template <double (*... F)(double)>
void RegisterUnary()
{
  (RegisterPair<M::TFunction<F>, M::IFunction>(), ...);
}

template <double (*... F)(double, double)>
void RegisterBinary()
{
  (RegisterPair<M::TBinaryFunction<F>, M::IBinaryFunction>(), ...);
}

// A new math class needs an entry here, paired with the interface it is requested by, before the
// registry tests can create it. The return value is constant and exists so that the call can
// initialise a static variable.
bool RegisterAll()
{
  RegisterPair<M::CConstant, M::IConstant>();
  RegisterPair<M::CConstantFunction, M::IFunction>();
  RegisterPair<M::CConstantBinaryFunction, M::IBinaryFunction>();
  RegisterUnary<&FL::Abs, &FL::Ceil, &FL::Cos, &FL::Cosh, &FL::Exp, &FL::Floor, &FL::FromdB, &FL::Identity, &FL::Log,
                &FL::Negate, &FL::NormExp, &FL::NormExp1, &FL::NormExp2, &FL::NormExp3, &FL::NormLog, &FL::NormLog1,
                &FL::NormLog2, &FL::NormLog3, &FL::Not, &FL::Round, &FL::Sin, &FL::Sinh, &FL::Square, &FL::SquareRoot,
                &FL::Tan, &FL::Tanh, &FL::TodB>();
  RegisterBinary<&FL::And, &FL::Average, &FL::Difference, &FL::Distance, &FL::Division, &FL::Equality, &FL::GreaterThan,
                 &FL::GreaterThanEqual, &FL::LowerThan, &FL::LowerThanEqual, &FL::Max, &FL::Min, &FL::Module,
                 &FL::NotEqual, &FL::Or, &FL::Power, &FL::Product, &FL::Sum, &FL::X, &FL::Y>();
  RegisterPair<M::CFunctionsCombination, M::IFunction>();
  RegisterPair<M::CBinaryFunctionsCombination, M::IBinaryFunction>();
  RegisterPair<M::CConstantsCombination, M::IConstant>();
  RegisterPair<M::CFunctionsComposition, M::IFunction>();
  RegisterPair<M::CFunctionsSum, M::IFunction>();
  RegisterPair<M::CFunctionsDifference, M::IFunction>();
  RegisterPair<M::CFunctionsProduct, M::IFunction>();
  RegisterPair<M::CFunctionsDivision, M::IFunction>();
  RegisterPair<M::CConstantComposition, M::IConstant>();
  RegisterPair<M::CBinaryFunctionComposition, M::IBinaryFunction>();
  RegisterPair<M::CFunctionProxy, M::IFunction>();
  RegisterPair<M::CBinaryFunctionProxy, M::IBinaryFunction>();
  RegisterPair<M::CFloatNearestLUTFunction, M::IFunction>();
  RegisterPair<M::CFloatLinearLUTFunction, M::IFunction>();
  RegisterPair<M::CFloatSplineLUTFunction, M::IFunction>();
  RegisterPair<M::CDoubleNearestLUTFunction, M::IFunction>();
  RegisterPair<M::CDoubleLinearLUTFunction, M::IFunction>();
  RegisterPair<M::CDoubleSplineLUTFunction, M::IFunction>();
  RegisterPair<M::CFloatCircularLUTFunction, M::IFunction>();
  RegisterPair<M::CDoubleCircularLUTFunction, M::IFunction>();
  RegisterPair<M::CDeprecatedCircularLUTFunction, M::IFunction>();
  RegisterPair<M::CSweptValues, M::IFunction>();
  RegisterPair<M::CSweptCurvesFunction, M::IBinaryFunction>();
  return true;
}

}  // namespace

void RegisterMathFactories()
{
  // A local static is initialised on the first call only, and the language makes concurrent first
  // calls wait for it. Every fixture can therefore call this before each test without registering
  // anything twice.
  static const bool registered = RegisterAll();
  (void)registered;
}

}  // namespace MathTest
