/*
 * Pins down which classes the static registration puts into the objects factory, and in what
 * order. ExpectedClasses() builds a table of class and interface ids; the first test walks it in
 * step with the list from RegisterStaticFactories(), and the second uses it to create objects
 * through the factory. A class added to the registration needs a row at the same place here and
 * new totals in the first test.
 */
#include "Orchid/Audio/Plugin/StaticRegistration.h"

#include "Orchid/Audio/DSP/Algorithm/BiquadFrequencyResponse.h"
#include "Orchid/Audio/DSP/Algorithm/FilterCascadeGainResponse.h"
#include "Orchid/Audio/DSP/Algorithm/TodBFunction.h"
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

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

namespace M = Math;
namespace FL = Math::FunctionsLibrary;
namespace A = DSP::Algorithm;

struct Expected
{
  char const* classId;
  char const* interfaceId;  // null: registered under its own id only
};

// Takes both ids from the types themselves, so no id is spelled out in the table.
template <class T, class I>
Expected Row()
{
  return {Runtime::TClassId<T>::Get(), Runtime::TInterfaceId<I>::Get()};
}

// Each function passed as a template argument gives a class of its own, with its own id. The fold
// runs from left to right, so the rows keep the order of the argument list.
template <double (*... F)(double)>
void Unary(std::vector<Expected>& rows)
{
  (rows.push_back(Row<M::TFunction<F>, M::IFunction>()), ...);
}

// The same for functions of two arguments, registered under the binary function interface.
template <double (*... F)(double, double)>
void Binary(std::vector<Expected>& rows)
{
  (rows.push_back(Row<M::TBinaryFunction<F>, M::IBinaryFunction>()), ...);
}

// The classes in load order, one row per class.
std::vector<Expected> ExpectedClasses()
{
  // The order of the rows is part of the check: swapping two of them makes the first test fail.
  std::vector<Expected> rows;
  rows.push_back(Row<DataModel::Objects::CDefaultDynamicPropertyValue, DataModel::Objects::IDynamicPropertyValue>());
  Unary<&FL::Identity, &FL::Negate, &FL::Square, &FL::SquareRoot, &FL::Exp, &FL::Log, &FL::NormExp, &FL::NormLog,
        &FL::NormExp1, &FL::NormLog1, &FL::NormExp2, &FL::NormLog2, &FL::NormExp3, &FL::NormLog3, &FL::TodB,
        &FL::FromdB, &FL::Not, &FL::Cos, &FL::Sin, &FL::Tan, &FL::Cosh, &FL::Sinh, &FL::Tanh, &FL::Floor, &FL::Ceil,
        &FL::Round, &FL::Abs>(rows);
  rows.push_back(Row<M::CFunctionsComposition, M::IFunction>());
  rows.push_back(Row<M::CFunctionsProduct, M::IFunction>());
  rows.push_back(Row<M::CConstantFunction, M::IFunction>());
  rows.push_back(Row<M::CFunctionsDifference, M::IFunction>());
  rows.push_back(Row<M::CFunctionsSum, M::IFunction>());
  rows.push_back(Row<A::CFilterCascadeGainResponse, M::IFunction>());
  rows.push_back(Row<A::CBiquadGain, M::IFunction>());
  rows.push_back(Row<A::CBiquadPhaseShift, M::IFunction>());
  rows.push_back(Row<A::CTodBFunction, M::IFunction>());
  rows.push_back(Row<M::CConstantBinaryFunction, M::IBinaryFunction>());
  rows.push_back(Row<A::CMonoQuadGain, M::IFunction>());
  rows.push_back(Row<A::CMonoQuadPhaseShift, M::IFunction>());
  rows.push_back(Row<M::CFloatNearestLUTFunction, M::IFunction>());
  rows.push_back(Row<M::CFloatLinearLUTFunction, M::IFunction>());
  rows.push_back(Row<M::CFloatSplineLUTFunction, M::IFunction>());
  rows.push_back(Row<M::CFloatCircularLUTFunction, M::IFunction>());
  rows.push_back(Row<M::CDeprecatedCircularLUTFunction, M::IFunction>());
  rows.push_back(Row<M::CDoubleNearestLUTFunction, M::IFunction>());
  rows.push_back(Row<M::CDoubleLinearLUTFunction, M::IFunction>());
  rows.push_back(Row<M::CDoubleSplineLUTFunction, M::IFunction>());
  rows.push_back(Row<M::CDoubleCircularLUTFunction, M::IFunction>());
  // The only row without an interface, so it stands for one registration where the others stand
  // for two.
  rows.push_back({Runtime::TClassId<Serialization::CDataBuffer>::Get(), nullptr});
  Binary<&FL::Average, &FL::Max, &FL::Min, &FL::Sum, &FL::Difference, &FL::Product, &FL::Power, &FL::Division,
         &FL::Module, &FL::Distance, &FL::Equality, &FL::NotEqual, &FL::LowerThan, &FL::LowerThanEqual,
         &FL::GreaterThan, &FL::GreaterThanEqual, &FL::And, &FL::Or, &FL::X, &FL::Y>(rows);
  rows.push_back(Row<M::CFunctionsDivision, M::IFunction>());
  rows.push_back(Row<M::CFunctionsCombination, M::IFunction>());
  rows.push_back(Row<M::CBinaryFunctionComposition, M::IBinaryFunction>());
  rows.push_back(Row<M::CConstant, M::IConstant>());
  rows.push_back(Row<M::CBinaryFunctionProxy, M::IBinaryFunction>());
  rows.push_back(Row<M::CFunctionProxy, M::IFunction>());
  rows.push_back(Row<M::CBinaryFunctionsCombination, M::IBinaryFunction>());
  rows.push_back(Row<M::CConstantsCombination, M::IConstant>());
  rows.push_back(Row<M::CConstantComposition, M::IConstant>());
  rows.push_back(Row<M::CSweptValues, M::IFunction>());
  rows.push_back(Row<M::CSweptCurvesFunction, M::IBinaryFunction>());
  return rows;
}

TEST(StaticRegistrationTest, OneHundredSixtyOneRegistrationsInOrder)
{
  auto const& list = RegisterStaticFactories();
  const std::vector<Expected> classes = ExpectedClasses();
  // 80 classes are registered twice, as themselves and under their interface, and the data buffer
  // once: 80 * 2 + 1 = 161. These checks stop the test on a mismatch, because the loop below
  // indexes the list without testing its end.
  ASSERT_EQ(81u, classes.size());
  ASSERT_EQ(161u, list.size());
  std::size_t at = 0;
  for (Expected const& row : classes) {
    // Stops at the first wrong class, since every later row would be shifted and fail as well.
    ASSERT_STREQ(row.classId, list[at].classId) << at;
    EXPECT_STREQ(row.classId, list[at].interfaceId) << "first as itself, " << at;
    EXPECT_TRUE(list[at].registered) << at;
    ++at;
    // The data buffer has no second entry, so the position must not advance again.
    if (row.interfaceId == nullptr)
      continue;
    EXPECT_STREQ(row.classId, list[at].classId) << at;
    EXPECT_STREQ(row.interfaceId, list[at].interfaceId) << at;
    EXPECT_TRUE(list[at].registered) << at;
    ++at;
  }
  // Every registration has been matched to a row, with none left over.
  EXPECT_EQ(161u, at);
  // Comparing addresses shows that a second call returns the same list, not an equal copy.
  EXPECT_EQ(&list, &RegisterStaticFactories()) << "later calls register nothing";
}

TEST(StaticRegistrationTest, EveryClassIsCreatableAsItselfAndAsItsInterfaceOnly)
{
  // Makes the test independent of the first one; if the classes are already registered, the call
  // changes nothing.
  RegisterStaticFactories();
  Runtime::CObjectsFactory& registry = Runtime::CObjectsFactory::GetInstance();
  // All interfaces used in the table. A new one must be added here and in the delete chain below.
  const std::vector<char const*> interfaces = {M::IFunction::kInterfaceId, M::IBinaryFunction::kInterfaceId,
                                               M::IConstant::kInterfaceId,
                                               DataModel::Objects::IDynamicPropertyValue::kInterfaceId};
  // Two rows with the same class id would make one class hide another in the factory, so the
  // insert must succeed for each row.
  std::set<std::string> seen;
  for (Expected const& row : ExpectedClasses()) {
    EXPECT_TRUE(seen.insert(row.classId).second) << "class ids are distinct";
    for (char const* interfaceId : interfaces) {
      // Tries every class with all four interfaces, 81 * 4 = 324 calls, of which 80 must give an
      // object. The caller owns what it gets.
      void* object = registry.Create(row.classId, interfaceId);
      const bool expected = row.interfaceId != nullptr && std::string(interfaceId) == row.interfaceId;
      EXPECT_EQ(expected, object != nullptr) << row.classId << " as " << interfaceId;
      if (object == nullptr)
        continue;
      // The void pointer has to be cast to the interface it was asked for, and the object is
      // deleted through that type. Comparing pointers is enough here, because interfaceId comes
      // from the list of these same constants.
      if (interfaceId == M::IFunction::kInterfaceId)
        delete static_cast<M::IFunction*>(object);
      else if (interfaceId == M::IBinaryFunction::kInterfaceId)
        delete static_cast<M::IBinaryFunction*>(object);
      else if (interfaceId == M::IConstant::kInterfaceId)
        delete static_cast<M::IConstant*>(object);
      else
        delete static_cast<DataModel::Objects::IDynamicPropertyValue*>(object);
    }
  }
  // The data buffer gave null for all four interfaces above, so it is created under its own id and
  // deleted as its own class.
  void* buffer = registry.CreateByName(Runtime::TClassId<Serialization::CDataBuffer>::Get());
  ASSERT_NE(nullptr, buffer);
  delete static_cast<Serialization::CDataBuffer*>(buffer);
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
