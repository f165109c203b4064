/*
 * Checks the function objects that wrap single library functions as template arguments, each
 * carrying its own class id. The tests call the objects directly, send one through an in-memory
 * stream and back, and ask the runtime registry for others by class id. The fixture registers the
 * factories first, because rebuilding an object from a stored id depends on them. Shared instances
 * are compared by address and stay undeleted here, while clones and registry results are held in
 * unique_ptr.
 */
#include "Orchid/Math/Function.h"

#include "MathTestSupport.h"
#include "Orchid/Runtime/ObjectsFactory.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;
namespace S = Orchid::Serialization;
namespace R = Orchid::Runtime;

namespace {

class FunctionTest : public ::testing::Test
{
protected:
  // Runs before each test of the fixture, so the registration has to tolerate being repeated
  // within one process.
  void SetUp() override { MathTest::RegisterMathFactories(); }
};

TEST_F(FunctionTest, ObjectsEvaluateTheirLibraryFunction)
{
  // Exact comparison is right here: the object must forward to the same library function, so both
  // sides go through the same arithmetic. With arguments 1 and 3, Difference gives -2 and would
  // give 2 if they were swapped.
  EXPECT_EQ(FL::Sin(0.3), M::TFunction<&FL::Sin>().Evaluate(0.3));
  EXPECT_EQ(3.0, M::TFunction<&FL::Round>().Evaluate(2.5));
  EXPECT_EQ(-2.0, M::TBinaryFunction<&FL::Difference>().Evaluate(1.0, 3.0));
  EXPECT_EQ(1.0, M::TBinaryFunction<&FL::X>().Evaluate(1.0, 3.0));
  EXPECT_EQ(3.0, M::TBinaryFunction<&FL::Y>().Evaluate(1.0, 3.0));
}

TEST_F(FunctionTest, LibraryObjectStoresOnlyItsType)
{
  const M::TFunction<&FL::Sin> sine;
  S::CMemDataObject stream;
  ASSERT_TRUE(S::CTypeSerializer::Serialize(stream, "curve", &sine));

  // Read the member level back by hand: "isNull" false, the class id, an empty "content".
  struct CLevel : S::IDeSerialize
  {
    // The starting values are the opposite of what the test expects (true, empty, -1), so a member
    // that was never read cannot pass by accident.
    bool isNull = true;
    std::string type;
    int contentEntries = -1;
    bool DeSerializeFrom(const S::IReadDataStream& s) override
    {
      // ReadString hands back an array that the reader must release with delete[], so the text is
      // copied into a std::string first.
      char* text = nullptr;
      if (!s.ReadBool("isNull", isNull) || !s.ReadString("type", text))
        return false;
      type = text;
      delete[] text;
      struct CCount : S::IDeSerialize
      {
        // A local class cannot reach the members of the enclosing object by itself, so the count
        // is passed out through this pointer. It must be set before ReadObject runs.
        int* count;
        // The entry count belongs to the in-memory stream, not to the read interface. The cast to
        // a reference throws std::bad_cast if the nested level is another kind of stream.
        bool DeSerializeFrom(const S::IReadDataStream& c) override
        {
          *count = dynamic_cast<const S::CMemDataObject&>(c).GetEntryCount();
          return true;
        }
      } counter;
      counter.count = &contentEntries;
      return s.ReadObject("content", counter);
    }
  } level;
  ASSERT_TRUE(stream.ReadObject("curve", level));
  EXPECT_FALSE(level.isNull);
  EXPECT_EQ(M::TFunction<&FL::Sin>::kClassId, level.type);
  EXPECT_EQ(0, level.contentEntries);

  // The deserializer picks the concrete class from the stored id and returns a raw pointer. The
  // unique_ptr takes it over at once, so a later failed ASSERT does not leak it.
  M::IFunction* read = nullptr;
  ASSERT_TRUE(S::TRuntimeDeSerializer<M::IFunction>::DeSerialize(stream, "curve", read));
  std::unique_ptr<M::IFunction> owned(read);
  ASSERT_NE(nullptr, dynamic_cast<M::TFunction<&FL::Sin>*>(owned.get()));
  EXPECT_EQ(FL::Sin(1.0), owned->Evaluate(1.0));
}

TEST_F(FunctionTest, SharedInstancesAreBuiltOnce)
{
  EXPECT_EQ(M::GetSharedIdentityFunction(), M::GetSharedIdentityFunction());
  EXPECT_EQ(M::GetSharedIdentityFunction(), M::TFunction<&FL::Identity>::GetSharedInstance());
  EXPECT_EQ(M::GetSharedAverageFunction(), M::TBinaryFunction<&FL::Average>::GetSharedInstance());
  // A clone of a shared instance is a separate object that the caller deletes. The shared pointer
  // itself must not go into a unique_ptr.
  std::unique_ptr<M::IFunction> clone(M::GetSharedIdentityFunction()->Clone());
  EXPECT_NE(M::GetSharedIdentityFunction(), clone.get());
  EXPECT_EQ(-4.0, clone->Evaluate(-4.0));
}

// Expands the pack into one class id per function. The set merges equal ids, so two functions with
// the same id make the result smaller than the pack.
template <double (*... F)(double)>
std::set<std::string> UnaryIds()
{
  return {M::TFunction<F>::kClassId...};
}

template <double (*... F)(double, double)>
std::set<std::string> BinaryIds()
{
  return {M::TBinaryFunction<F>::kClassId...};
}

TEST_F(FunctionTest, EveryLibraryObjectHasItsOwnClassId)
{
  const std::set<std::string> unary =
      UnaryIds<&FL::Abs, &FL::Ceil, &FL::Cos, &FL::Cosh, &FL::Exp, &FL::Floor, &FL::FromdB, &FL::Identity, &FL::Log,
               &FL::Negate, &FL::NormExp, &FL::NormExp1, &FL::NormExp2, &FL::NormExp3, &FL::NormLog, &FL::NormLog1,
               &FL::NormLog2, &FL::NormLog3, &FL::Not, &FL::Round, &FL::Sin, &FL::Sinh, &FL::Square, &FL::SquareRoot,
               &FL::Tan, &FL::Tanh, &FL::TodB>();
  const std::set<std::string> binary =
      BinaryIds<&FL::And, &FL::Average, &FL::Difference, &FL::Distance, &FL::Division, &FL::Equality, &FL::GreaterThan,
                &FL::GreaterThanEqual, &FL::LowerThan, &FL::LowerThanEqual, &FL::Max, &FL::Min, &FL::Module,
                &FL::NotEqual, &FL::Or, &FL::Power, &FL::Product, &FL::Sum, &FL::X, &FL::Y>();
  // 27 unary and 20 binary functions are listed above, so these sizes mean no duplicates within
  // either group. The merged size of 27 + 20 = 47 also rules out an id shared between the groups.
  // Adding a function to a list means raising its count and the total.
  EXPECT_EQ(27u, unary.size());
  EXPECT_EQ(20u, binary.size());
  std::set<std::string> all(unary);
  all.insert(binary.begin(), binary.end());
  EXPECT_EQ(47u, all.size());
}

TEST_F(FunctionTest, RegistryMakesLibraryObjectsOnlyAsTheirInterface)
{
  R::CObjectsFactory& registry = R::CObjectsFactory::GetInstance();
  std::unique_ptr<M::IBinaryFunction> power(
      R::CreateObject<M::IBinaryFunction>(M::TBinaryFunction<&FL::Power>::kClassId));
  ASSERT_TRUE(power);
  EXPECT_EQ(8.0, power->Evaluate(2.0, 3.0));
  // A known class id is not enough: the requested interface must match too. A binary function
  // asked for as a unary one gives null, and so does the reverse.
  EXPECT_EQ(nullptr, registry.Create(M::TBinaryFunction<&FL::Power>::kClassId, M::IFunction::kInterfaceId));
  EXPECT_EQ(nullptr, registry.Create(M::TFunction<&FL::Exp>::kClassId, M::IBinaryFunction::kInterfaceId));
}

}  // namespace
