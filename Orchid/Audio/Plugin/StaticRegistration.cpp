/*
 * Builds the list of factory registrations once and hands out the same list from then on.
 * RegisterStaticFactories keeps it in a function-local static, so the first call runs RegisterAll
 * and later calls return the stored result. RegisterAll goes through a fixed sequence of classes,
 * and the small templates above it turn each class into one or two entries appended to that list.
 * Entries therefore stand in call order, and moving a line in RegisterAll moves its entries too.
 */
#include "Orchid/Audio/Plugin/StaticRegistration.h"

#include "Orchid/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"
#include "Orchid/Audio/DSP/Algorithm/FilterCascadeGainResponse.h"
#include "Orchid/Audio/DSP/Algorithm/TodBFunction.h"
#include "Orchid/Audio/Plugin/AudioPluginModel.h"
#include "Orchid/DataModel/Objects/DefaultDynamicPropertyValue.h"
#include "Orchid/Math/BinaryFunctionComposition.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/ConstantComposition.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/FunctionProxy.h"
#include "Orchid/Math/FunctionsCombination.h"
#include "Orchid/Math/FunctionsComposition.h"
#include "Orchid/Math/FunctionsOperation.h"
#include "Orchid/Math/LUTFunction.h"
#include "Orchid/Math/SweptCurvesFunction.h"
#include "Orchid/Math/SweptValues.h"
#include "Orchid/Runtime/ObjectsFactory.h"
#include "Orchid/Serialization/DataBuffer.h"

namespace Orchid {
namespace Audio {
namespace Plugin {

namespace {

namespace M = Math;
namespace FL = Math::FunctionsLibrary;
namespace A = DSP::Algorithm;
using Registrations = std::vector<CFactoryRegistration>;

// Appends whatever Register returned, false included, so the list has an entry for each attempt
// and not just for the successes. The entry keeps bare pointers to the two id texts, which must
// live as long as the list.
template <class T, class I>
void RegisterAs(Registrations& list)
{
  const bool registered = Runtime::TStaticFactory<T, I>::Register();
  list.push_back({Runtime::TClassId<T>::Get(), Runtime::FactoryInterfaceId<T, I>(), registered});
}

// The class under its own id, then under the interface it serves.
template <class T, class I>
void Register(Registrations& list)
{
  RegisterAs<T, T>(list);
  RegisterAs<T, I>(list);
}

// The fold over the comma operator runs its calls from left to right, so entries follow the order
// of the template arguments. Each function address makes a distinct TFunction class with two
// entries: the 27 functions passed below give 54.
template <double (*... F)(double)>
void RegisterUnary(Registrations& list)
{
  (Register<M::TFunction<F>, M::IFunction>(list), ...);
}

template <double (*... F)(double, double)>
void RegisterBinary(Registrations& list)
{
  (Register<M::TBinaryFunction<F>, M::IBinaryFunction>(list), ...);
}

Registrations RegisterAll()
{
  Registrations list;
  // The exact total, so the list never reallocates while it fills: 80 classes with two entries
  // each, plus one for CDataBuffer, make 161. Another Register line adds 2. A value that is too
  // small costs a reallocation, not an entry.
  list.reserve(161);
  Register<DataModel::Objects::CDefaultDynamicPropertyValue, DataModel::Objects::IDynamicPropertyValue>(list);
  RegisterUnary<&FL::Identity, &FL::Negate, &FL::Square, &FL::SquareRoot, &FL::Exp, &FL::Log, &FL::NormExp,
                &FL::NormLog, &FL::NormExp1, &FL::NormLog1, &FL::NormExp2, &FL::NormLog2, &FL::NormExp3, &FL::NormLog3,
                &FL::TodB, &FL::FromdB, &FL::Not, &FL::Cos, &FL::Sin, &FL::Tan, &FL::Cosh, &FL::Sinh, &FL::Tanh,
                &FL::Floor, &FL::Ceil, &FL::Round, &FL::Abs>(list);
  Register<M::CFunctionsComposition, M::IFunction>(list);
  Register<M::CFunctionsProduct, M::IFunction>(list);
  Register<M::CConstantFunction, M::IFunction>(list);
  Register<M::CFunctionsDifference, M::IFunction>(list);
  Register<M::CFunctionsSum, M::IFunction>(list);
  Register<A::CFilterCascadeGainResponse, M::IFunction>(list);
  Register<A::CBiquadGain, M::IFunction>(list);
  Register<A::CBiquadPhaseShift, M::IFunction>(list);
  Register<A::CTodBFunction, M::IFunction>(list);
  Register<M::CConstantBinaryFunction, M::IBinaryFunction>(list);
  Register<A::CMonoQuadGain, M::IFunction>(list);
  Register<A::CMonoQuadPhaseShift, M::IFunction>(list);
  Register<M::CFloatNearestLUTFunction, M::IFunction>(list);
  Register<M::CFloatLinearLUTFunction, M::IFunction>(list);
  Register<M::CFloatSplineLUTFunction, M::IFunction>(list);
  Register<M::CFloatCircularLUTFunction, M::IFunction>(list);
  Register<M::CDeprecatedCircularLUTFunction, M::IFunction>(list);
  Register<M::CDoubleNearestLUTFunction, M::IFunction>(list);
  Register<M::CDoubleLinearLUTFunction, M::IFunction>(list);
  Register<M::CDoubleSplineLUTFunction, M::IFunction>(list);
  Register<M::CDoubleCircularLUTFunction, M::IFunction>(list);
  // Adds no entry to the list; it is called for its effect at this point of the sequence.
  CreateSharedModelRegistry();
  // Class and interface are the same here, so Register would add the same pair twice.
  RegisterAs<Serialization::CDataBuffer, Serialization::CDataBuffer>(list);
  // The registry of live widget adapters of the GUI toolkit is created here once that
  // toolkit is part of the deliverable.
  RegisterBinary<&FL::Average, &FL::Max, &FL::Min, &FL::Sum, &FL::Difference, &FL::Product, &FL::Power, &FL::Division,
                 &FL::Module, &FL::Distance, &FL::Equality, &FL::NotEqual, &FL::LowerThan, &FL::LowerThanEqual,
                 &FL::GreaterThan, &FL::GreaterThanEqual, &FL::And, &FL::Or, &FL::X, &FL::Y>(list);
  Register<M::CFunctionsDivision, M::IFunction>(list);
  Register<M::CFunctionsCombination, M::IFunction>(list);
  Register<M::CBinaryFunctionComposition, M::IBinaryFunction>(list);
  Register<M::CConstant, M::IConstant>(list);
  Register<M::CBinaryFunctionProxy, M::IBinaryFunction>(list);
  Register<M::CFunctionProxy, M::IFunction>(list);
  Register<M::CBinaryFunctionsCombination, M::IBinaryFunction>(list);
  Register<M::CConstantsCombination, M::IConstant>(list);
  Register<M::CConstantComposition, M::IConstant>(list);
  Register<M::CSweptValues, M::IFunction>(list);
  Register<M::CSweptCurvesFunction, M::IBinaryFunction>(list);
  return list;
}

}  // namespace

std::vector<CFactoryRegistration> const& RegisterStaticFactories()
{
  // The language runs this initialisation once even if several threads arrive together; the others
  // wait for it. If RegisterAll throws, the next call starts it again from the beginning.
  static const Registrations registrations = RegisterAll();
  return registrations;
}

}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
