// Every function object of the library created by its class id through the registry,
// evaluated, cloned, written and read back through the in-memory data object.
#include "MathTestSupport.h"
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
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;
namespace S = Orchid::Serialization;
namespace R = Orchid::Runtime;

namespace {

// NaN is unequal to itself, so a function that is undefined at a sample point would fail a plain
// comparison with its own copy. Other values must match exactly, with no tolerance, since a clone
// or a stored copy should compute the same result.
bool SameValue(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

// Covers a negative input, zero, a fraction and a value above 1, so that functions with special
// cases around these show a difference if a copy goes wrong.
const double kPoints[] = {-1.5, 0.0, 0.3, 2.0};

// Samples an object at fixed points so that two objects can be compared by behaviour. The
// overloads let CheckClass handle the three interfaces with the same code.
std::vector<double> Values(const M::IFunction& f)
{
  std::vector<double> v;
  for (double x : kPoints)
    v.push_back(f.Evaluate(x));
  return v;
}

// Takes all 16 ordered pairs, with x in the outer loop, so swapped arguments show up too. Index 6
// in a failure message means x = 0.0 and y = 0.3, from 6 = 1 * 4 + 2.
std::vector<double> Values(const M::IBinaryFunction& f)
{
  std::vector<double> v;
  for (double x : kPoints)
    for (double y : kPoints)
      v.push_back(f.Evaluate(x, y));
  return v;
}

std::vector<double> Values(const M::IConstant& c) { return {c.GetValue()}; }

// The size check guards the indexing below. A failed ASSERT leaves only this helper, so the caller
// carries on with its next step.
void ExpectSame(const std::vector<double>& a, const std::vector<double>& b, const std::string& what)
{
  ASSERT_EQ(a.size(), b.size()) << what;
  for (std::size_t i = 0; i < a.size(); ++i)
    EXPECT_TRUE(SameValue(a[i], b[i])) << what << " at " << i << ": " << a[i] << " vs " << b[i];
}

// Gives the classes whose empty state does not survive storage (tables without samples and
// histories without a ring read back as failures) some content.
template <class TLut>
bool FillTable(M::IFunction& f)
{
  // The cast gives null for any other class; the false result then lets the caller try the next
  // table type.
  auto* lut = dynamic_cast<TLut*>(&f);
  if (!lut)
    return false;
  using T = typename std::remove_reference_t<decltype(lut->GetTable())>::ValueType;
  // The samples use the table's own value type, float or double, and rise and fall so that
  // neighbouring entries differ.
  const T samples[] = {1, 4, 2, 8};
  // Classes that implement ICount get their size before the samples are copied in. For the others
  // this call is discarded at compile time, so they need not have a SetCount.
  if constexpr (std::is_base_of<Orchid::Containers::ICount, TLut>::value)
    lut->SetCount(4);
  lut->GetTable().SetValues(samples, 4);
  // With limits of -1 and 2, kPoints has one point below the range, two inside it and one exactly
  // on the upper limit.
  lut->GetTable().SetMin(-1);
  lut->GetTable().SetMax(2);
  return true;
}

// The chain stops at the first table type that matches. Classes matched by neither the chain nor
// the cast below stay as the registry created them.
void Prepare(M::IFunction& f)
{
  FillTable<M::CFloatNearestLUTFunction>(f) || FillTable<M::CFloatLinearLUTFunction>(f) ||
      FillTable<M::CFloatSplineLUTFunction>(f) || FillTable<M::CDoubleNearestLUTFunction>(f) ||
      FillTable<M::CDoubleLinearLUTFunction>(f) || FillTable<M::CDoubleSplineLUTFunction>(f) ||
      FillTable<M::CFloatCircularLUTFunction>(f) || FillTable<M::CDoubleCircularLUTFunction>(f);
  if (auto* swept = dynamic_cast<M::CSweptValues*>(&f)) {
    // The capacity comes first, as the history needs a ring to put values in. Three values in four
    // slots also leave one slot unused, so a partly filled ring is stored and read.
    swept->SetCapacity(4);
    swept->AddValue(-1.0, 5.0);
    swept->AddValue(0.0, 7.0);
    swept->AddValue(2.0, 1.0);
  }
}

void Prepare(M::IBinaryFunction& f)
{
  // Two curves fill both slots. They can be temporaries because the swept function keeps clones of
  // them.
  if (auto* swept = dynamic_cast<M::CSweptCurvesFunction*>(&f)) {
    swept->SetCapacity(2);
    swept->AddCurve(M::TFunction<&FL::Square>(), 1.0);
    swept->AddCurve(M::TFunction<&FL::Negate>(), 2.0);
  }
}

// Constants need no content, but CheckClass calls Prepare for every interface, so this overload
// has to exist.
void Prepare(M::IConstant&) {}

// Takes one class through its whole life: creation by id, cloning, writing and reading back. Each
// copy must report the same class id and give the same values as the original. The ASSERT lines
// end the check for this class only, and the loop in the calling test goes on with the next row.
template <class I>
void CheckClass(const char* name, const char* classId, const char* otherInterfaceId)
{
  const std::string what = std::string(name) + " " + classId;
  R::CObjectsFactory& registry = R::CObjectsFactory::GetInstance();
  std::unique_ptr<I> object(R::CreateObject<I>(classId));
  ASSERT_TRUE(object) << what;
  EXPECT_STREQ(classId, object->GetTypeId()) << what;
  // A class must not be available under an interface it wasn't registered for; the registry
  // answers such a request with null.
  EXPECT_EQ(nullptr, registry.Create(classId, otherInterfaceId)) << what;

  Prepare(*object);
  // Sampled after Prepare and before any copying, so these values are the reference for both the
  // clone and the object read back.
  const std::vector<double> values = Values(*object);
  std::unique_ptr<I> clone(object->Clone());
  ASSERT_TRUE(clone) << what;
  EXPECT_STREQ(classId, clone->GetTypeId()) << what;
  ExpectSame(values, Values(*clone), what + " clone");

  S::CMemDataObject stream;
  ASSERT_TRUE(S::CTypeSerializer::Serialize(stream, "member", object.get())) << what;
  // The reader creates the object itself from the stored type and hands it over through this
  // pointer, which owned then takes charge of.
  I* read = nullptr;
  ASSERT_TRUE(S::TRuntimeDeSerializer<I>::DeSerialize(stream, "member", read)) << what;
  std::unique_ptr<I> owned(read);
  ASSERT_TRUE(owned) << what;
  EXPECT_STREQ(classId, owned->GetTypeId()) << what;
  ExpectSame(values, Values(*owned), what + " read back");
}

// The name only labels failure messages; the class id selects the class. Both are borrowed
// pointers, so the strings must outlive the row.
struct ClassRow
{
  const char* name;
  const char* classId;
};

// The expansion makes one row per function in F. All of them share the same name, so it is the
// class id in the message that tells them apart.
template <double (*... F)(double)>
std::vector<ClassRow> UnaryRows()
{
  return {{"TFunction", M::TFunction<F>::kClassId}...};
}

template <double (*... F)(double, double)>
std::vector<ClassRow> BinaryRows()
{
  return {{"TBinaryFunction", M::TBinaryFunction<F>::kClassId}...};
}

// Joins 27 wrapped unary functions with 18 other classes, which gives the 45 rows the test
// expects. A class added here must also be registered in RegisterMathFactories, or its creation
// fails.
std::vector<ClassRow> FunctionClasses()
{
  std::vector<ClassRow> rows =
      UnaryRows<&FL::Identity, &FL::Negate, &FL::Square, &FL::SquareRoot, &FL::Exp, &FL::Log, &FL::NormExp,
                &FL::NormLog, &FL::NormExp1, &FL::NormLog1, &FL::NormExp2, &FL::NormLog2, &FL::NormExp3, &FL::NormLog3,
                &FL::TodB, &FL::FromdB, &FL::Not, &FL::Cos, &FL::Sin, &FL::Tan, &FL::Cosh, &FL::Sinh, &FL::Tanh,
                &FL::Floor, &FL::Ceil, &FL::Round, &FL::Abs>();
  const std::vector<ClassRow> others = {
      {"CFunctionsComposition", M::CFunctionsComposition::kClassId},
      {"Product", M::CFunctionsProduct::kClassId},
      {"CConstantFunction", M::CConstantFunction::kClassId},
      {"Difference", M::CFunctionsDifference::kClassId},
      {"Sum", M::CFunctionsSum::kClassId},
      {"float nearest", M::CFloatNearestLUTFunction::kClassId},
      {"float linear", M::CFloatLinearLUTFunction::kClassId},
      {"float spline", M::CFloatSplineLUTFunction::kClassId},
      {"float circular", M::CFloatCircularLUTFunction::kClassId},
      {"deprecated circular", M::CDeprecatedCircularLUTFunction::kClassId},
      {"double nearest", M::CDoubleNearestLUTFunction::kClassId},
      {"double linear", M::CDoubleLinearLUTFunction::kClassId},
      {"double spline", M::CDoubleSplineLUTFunction::kClassId},
      {"double circular", M::CDoubleCircularLUTFunction::kClassId},
      {"Division", M::CFunctionsDivision::kClassId},
      {"CFunctionsCombination", M::CFunctionsCombination::kClassId},
      {"CFunctionProxy", M::CFunctionProxy::kClassId},
      {"CSweptValues", M::CSweptValues::kClassId},
  };
  rows.insert(rows.end(), others.begin(), others.end());
  return rows;
}

// Joins 20 wrapped binary functions with 5 other classes, 25 rows in all.
std::vector<ClassRow> BinaryFunctionClasses()
{
  std::vector<ClassRow> rows =
      BinaryRows<&FL::Average, &FL::Max, &FL::Min, &FL::Sum, &FL::Difference, &FL::Product, &FL::Power, &FL::Division,
                 &FL::Module, &FL::Distance, &FL::Equality, &FL::NotEqual, &FL::LowerThan, &FL::LowerThanEqual,
                 &FL::GreaterThan, &FL::GreaterThanEqual, &FL::And, &FL::Or, &FL::X, &FL::Y>();
  const std::vector<ClassRow> others = {
      {"CConstantBinaryFunction", M::CConstantBinaryFunction::kClassId},
      {"CBinaryFunctionComposition", M::CBinaryFunctionComposition::kClassId},
      {"CBinaryFunctionProxy", M::CBinaryFunctionProxy::kClassId},
      {"CBinaryFunctionsCombination", M::CBinaryFunctionsCombination::kClassId},
      {"CSweptCurvesFunction", M::CSweptCurvesFunction::kClassId},
  };
  rows.insert(rows.end(), others.begin(), others.end());
  return rows;
}

std::vector<ClassRow> ConstantClasses()
{
  return {{"CConstant", M::CConstant::kClassId},
          {"CConstantsCombination", M::CConstantsCombination::kClassId},
          {"CConstantComposition", M::CConstantComposition::kClassId}};
}

class RegistryRoundTrip : public ::testing::Test
{
protected:
  void SetUp() override { MathTest::RegisterMathFactories(); }
};

TEST_F(RegistryRoundTrip, EveryFunctionClass)
{
  const std::vector<ClassRow> rows = FunctionClasses();
  // Guards against a row being dropped unnoticed, which would leave its class unchecked; adding a
  // class means raising this number.
  EXPECT_EQ(45u, rows.size());
  for (const ClassRow& row : rows)
    CheckClass<M::IFunction>(row.name, row.classId, M::IBinaryFunction::kInterfaceId);
}

TEST_F(RegistryRoundTrip, EveryBinaryFunctionClass)
{
  const std::vector<ClassRow> rows = BinaryFunctionClasses();
  EXPECT_EQ(25u, rows.size());
  for (const ClassRow& row : rows)
    CheckClass<M::IBinaryFunction>(row.name, row.classId, M::IFunction::kInterfaceId);
}

TEST_F(RegistryRoundTrip, EveryConstantClass)
{
  for (const ClassRow& row : ConstantClasses())
    CheckClass<M::IConstant>(row.name, row.classId, M::IFunction::kInterfaceId);
}

TEST_F(RegistryRoundTrip, IdsAreDistinctGuidsInBraces)
{
  std::set<std::string> ids = {M::IFunction::kInterfaceId, M::IBinaryFunction::kInterfaceId,
                               M::IConstant::kInterfaceId};
  // Starts at 3 for the interface ids already in the set. With 45, 25 and 3 class rows the total
  // becomes 76.
  std::size_t count = 3;
  for (const auto& rows : {FunctionClasses(), BinaryFunctionClasses(), ConstantClasses()})
    for (const ClassRow& row : rows) {
      ids.insert(row.classId);
      ++count;
    }
  EXPECT_EQ(76u, count);
  // The set drops duplicates while count does not, so equal sizes prove that no two ids are the
  // same string.
  EXPECT_EQ(count, ids.size());
  for (const std::string& id : ids) {
    // Must hold before the loop below indexes up to position 36: 32 hex digits, 4 hyphens and 2
    // braces make 38 characters.
    ASSERT_EQ(38u, id.size()) << id;
    EXPECT_EQ('{', id.front()) << id;
    EXPECT_EQ('}', id.back()) << id;
    for (std::size_t i = 1; i < 37; ++i) {
      // Position 0 holds the opening brace, so digit groups of 8, 4, 4, 4 and 12 put the hyphens
      // at 9, 14, 19 and 24.
      const bool hyphen = i == 9 || i == 14 || i == 19 || i == 24;
      if (hyphen)
        EXPECT_EQ('-', id[i]) << id;
      else
        EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(id[i]))) << id;
    }
  }
}

}  // namespace
