/*
 * Checks the constant number, the flat curve and the flat surface, which hold one double and
 * return it whatever the arguments. The tests follow that value through evaluation, cloning,
 * storage under the entry "value" and creation by class id. Creation and typed reading also have
 * to respect the requested interface and yield nothing when the class does not implement it.
 */
#include "Orchid/Math/Constant.h"

#include "MathTestSupport.h"
#include "Orchid/Runtime/ObjectsFactory.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/RuntimeDeSerializer.h"
#include "Orchid/Serialization/TypeSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace M = Orchid::Math;
namespace S = Orchid::Serialization;
namespace R = Orchid::Runtime;

namespace {

const double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

class ConstantTest : public ::testing::Test
{
protected:
  // The tests that create objects by class id or stored type depend on this registration.
  void SetUp() override { MathTest::RegisterMathFactories(); }
};

TEST_F(ConstantTest, FlatCurveAndSurfaceIgnoreTheirArguments)
{
  const M::CConstantFunction curve(3.5);
  const M::CConstantBinaryFunction surface(3.5);
  // Infinities and NaN would expose a formula that uses its arguments: 0 * x + 3.5 is NaN for
  // them.
  const double xs[] = {0.0, -1.0, 1e300, kInf, -kInf, kNaN};
  for (double x : xs) {
    EXPECT_EQ(3.5, curve.Evaluate(x)) << x;
    for (double y : xs)
      EXPECT_EQ(3.5, surface.Evaluate(x, y)) << x << "," << y;
  }
  EXPECT_EQ(3.5, M::CConstant(3.5).GetValue());
}

TEST_F(ConstantTest, StoredFormIsExactlyOneValueEntry)
{
  S::CMemDataObject stream;
  ASSERT_TRUE(M::CConstant(-2.25).SerializeTo(stream));
  // SerializeTo writes the number alone, with no type entry beside it; the name "value" is part of
  // the stored format.
  EXPECT_EQ(1, stream.GetEntryCount());
  double value = 0.0;
  ASSERT_TRUE(stream.ReadDouble("value", value));
  EXPECT_EQ(-2.25, value);

  M::CConstant fresh;
  ASSERT_TRUE(fresh.DeSerializeFrom(stream));
  EXPECT_EQ(-2.25, fresh.GetValue());
}

// Unlike a composition, which falls back to a default, a constant that cannot be read keeps its
// old value and only reports false.
TEST_F(ConstantTest, MissingValueFailsAndKeepsThePreviousValue)
{
  S::CMemDataObject empty;
  M::CConstant number(1.5);
  M::CConstantFunction curve(2.5);
  M::CConstantBinaryFunction surface(3.5);
  EXPECT_FALSE(number.DeSerializeFrom(empty));
  EXPECT_FALSE(curve.DeSerializeFrom(empty));
  EXPECT_FALSE(surface.DeSerializeFrom(empty));
  EXPECT_EQ(1.5, number.GetValue());
  EXPECT_EQ(2.5, curve.Evaluate(0));
  EXPECT_EQ(3.5, surface.Evaluate(0, 0));
}

TEST_F(ConstantTest, CloneIsIndependentOfLaterReads)
{
  M::CConstantFunction source(1.0);
  std::unique_ptr<M::IFunction> clone(source.Clone());
  S::CMemDataObject stream;
  stream.WriteDouble("value", 9.0);
  // The read changes source after the clone was made, so a clone sharing its value would show 9 as
  // well.
  ASSERT_TRUE(source.DeSerializeFrom(stream));
  EXPECT_EQ(9.0, source.Evaluate(0));
  EXPECT_EQ(1.0, clone->Evaluate(0));
  EXPECT_STREQ(M::CConstantFunction::kClassId, clone->GetTypeId());
}

TEST_F(ConstantTest, RegistryMakesZeroValuedConstantsOnlyUnderTheirOwnInterface)
{
  // CreateObject hands over ownership, hence the unique_ptr.
  std::unique_ptr<M::IConstant> number(R::CreateObject<M::IConstant>(M::CConstant::kClassId));
  std::unique_ptr<M::IFunction> curve(R::CreateObject<M::IFunction>(M::CConstantFunction::kClassId));
  std::unique_ptr<M::IBinaryFunction> surface(
      R::CreateObject<M::IBinaryFunction>(M::CConstantBinaryFunction::kClassId));
  ASSERT_TRUE(number && curve && surface);
  EXPECT_EQ(0.0, number->GetValue());
  EXPECT_EQ(0.0, curve->Evaluate(5.0));
  EXPECT_EQ(0.0, surface->Evaluate(5.0, 6.0));

  R::CObjectsFactory& registry = R::CObjectsFactory::GetInstance();
  // The class is registered, but asking for an interface it lacks gives null instead of a pointer
  // of the wrong type.
  EXPECT_EQ(nullptr, registry.Create(M::CConstantFunction::kClassId, M::IBinaryFunction::kInterfaceId));
  EXPECT_EQ(nullptr, registry.Create(M::CConstant::kClassId, M::IFunction::kInterfaceId));
  void* self = registry.CreateByName(M::CConstantFunction::kClassId);
  ASSERT_NE(nullptr, self);
  // CreateByName returns an untyped pointer, so it must be cast to the exact class; deleting a
  // void pointer is undefined.
  delete static_cast<M::CConstantFunction*>(self);
}

TEST_F(ConstantTest, RuntimeTypedMemberRoundTrip)
{
  const M::CConstantBinaryFunction source(7.25);
  S::CMemDataObject stream;
  // Serialize stores the type along with the value, so the reader can build the right class
  // knowing only the interface.
  ASSERT_TRUE(S::CTypeSerializer::Serialize(stream, "member", &source));
  M::IBinaryFunction* read = nullptr;
  ASSERT_TRUE(S::TRuntimeDeSerializer<M::IBinaryFunction>::DeSerialize(stream, "member", read));
  // The reader allocates the object and leaves it to the caller to delete.
  std::unique_ptr<M::IBinaryFunction> owned(read);
  ASSERT_TRUE(owned);
  EXPECT_EQ(7.25, owned->Evaluate(1, 2));

  // Asked as the wrong interface the reader creates nothing.
  M::IFunction* wrong = nullptr;
  EXPECT_FALSE(S::TRuntimeDeSerializer<M::IFunction>::DeSerialize(stream, "member", wrong));
  EXPECT_EQ(nullptr, wrong);
}

}  // namespace
