/*
 * Checks functions built from other functions: compositions that feed one member's result into
 * another, and proxies that forward to a target. The tests evaluate them directly, after a round
 * trip through CMemDataObject, and after reads in which a member is unusable. Such a read returns
 * false but leaves a working object, with the bad member replaced by its default: zero for a
 * constant, identity for a curve, average for a surface. The shared default functions belong to no
 * single object, so the last tests also watch which targets get deleted or copied.
 */
#include "Orchid/Math/BinaryFunctionComposition.h"
#include "Orchid/Math/ConstantComposition.h"
#include "Orchid/Math/FunctionProxy.h"

#include "CountedFunction.h"
#include "MathTestSupport.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/TypeSerializer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;
namespace S = Orchid::Serialization;
using MathTest::CCountedFunction;

namespace {

class CompositionTest : public ::testing::Test
{
protected:
  // Reading a member creates an object from its stored type, which needs the factories registered
  // first.
  void SetUp() override { MathTest::RegisterMathFactories(); }
};

TEST_F(CompositionTest, ValuesAndDefaults)
{
  // The defaults combine to identity(0) = 0.
  EXPECT_EQ(0.0, M::CConstantComposition().GetValue());
  M::CConstantComposition exp(new M::TFunction<&FL::Exp>(), new M::CConstant(1.0));
  EXPECT_EQ(FL::Exp(1.0), exp.GetValue());

  // The default is identity(average(1, 3)) = 2.
  EXPECT_EQ(2.0, M::CBinaryFunctionComposition().Evaluate(1.0, 3.0));
  M::CBinaryFunctionComposition sqrtOfProduct(new M::TFunction<&FL::SquareRoot>(),
                                              new M::TBinaryFunction<&FL::Product>(), 1);
  // The inner surface runs first: sqrt(4 * 9) = 6.
  EXPECT_EQ(6.0, sqrtOfProduct.Evaluate(4.0, 9.0));

  EXPECT_EQ(-3.0, M::CFunctionProxy().Evaluate(-3.0));
  EXPECT_EQ(2.0, M::CBinaryFunctionProxy().Evaluate(1.0, 3.0));
}

TEST_F(CompositionTest, RoundTripsReadOwnedMembers)
{
  M::CConstantComposition constant(new M::TFunction<&FL::Square>(), new M::CConstant(3.0));
  M::CBinaryFunctionComposition surface(new M::TFunction<&FL::Negate>(), new M::TBinaryFunction<&FL::Sum>(), 1);
  M::CFunctionProxy proxy;
  // True hands the new function over to the proxy, which then deletes it.
  proxy.SetValue(new M::CConstantFunction(4.0), true);
  M::CBinaryFunctionProxy surfaceProxy;
  surfaceProxy.SetValue(new M::TBinaryFunction<&FL::Power>(), true);

  S::CMemDataObject a, b, c, d;
  ASSERT_TRUE(constant.SerializeTo(a));
  ASSERT_TRUE(surface.SerializeTo(b));
  ASSERT_TRUE(proxy.SerializeTo(c));
  ASSERT_TRUE(surfaceProxy.SerializeTo(d));

  // The targets start with defaults that would give 0, 2.5, 100 and 2.5 below, so the expected
  // values can only come from the streams.
  M::CConstantComposition constantRead;
  M::CBinaryFunctionComposition surfaceRead;
  M::CFunctionProxy proxyRead;
  M::CBinaryFunctionProxy surfaceProxyRead;
  ASSERT_TRUE(constantRead.DeSerializeFrom(a));
  ASSERT_TRUE(surfaceRead.DeSerializeFrom(b));
  ASSERT_TRUE(proxyRead.DeSerializeFrom(c));
  ASSERT_TRUE(surfaceProxyRead.DeSerializeFrom(d));
  EXPECT_EQ(9.0, constantRead.GetValue());
  // The result is -(2 + 3) = -5.
  EXPECT_EQ(-5.0, surfaceRead.Evaluate(2.0, 3.0));
  EXPECT_EQ(4.0, proxyRead.Evaluate(100.0));
  EXPECT_EQ(8.0, surfaceProxyRead.Evaluate(2.0, 3.0));
}

// Every way a required member can be unusable; each takes the member's default.
struct UnusableMember
{
  // Shown in failure messages, and compared as text by tests that treat "wrong interface"
  // differently, so renaming a row means changing those too.
  const char* what;
  // Writes the unusable member under the given name; a plain function pointer suffices because the
  // lambdas capture nothing.
  bool (*write)(S::IWriteDataStream&, const char*);
};

const UnusableMember kUnusable[] = {
    {"missing", [](S::IWriteDataStream&, const char*) { return true; }},
    {"unknown type", MathTest::WriteUnknownMember},
    {"stored as null", MathTest::WriteNullMember},
    {"wrong interface",
     [](S::IWriteDataStream& s, const char* name) {
       // A valid, creatable object, but a surface, so it fails where a constant or a curve is
       // wanted.
       const M::CConstantBinaryFunction surface(1.0);
       return S::CTypeSerializer::Serialize(s, name, &surface);
     }},
};

TEST_F(CompositionTest, ConstantCompositionDefaultsAfterFailedReads)
{
  for (const UnusableMember& row : kUnusable) {
    S::CMemDataObject stream;
    const M::TFunction<&FL::Exp> exp;
    S::CTypeSerializer::Serialize(stream, "function", &exp);
    row.write(stream, "constFunction");
    // The old members would give 25, so a result of 1 shows that neither survived the read.
    M::CConstantComposition target(new M::TFunction<&FL::Square>(), new M::CConstant(5.0));
    EXPECT_FALSE(target.DeSerializeFrom(stream)) << row.what;
    EXPECT_EQ(1.0, target.GetValue()) << row.what;  // exp(0)
    std::unique_ptr<M::IConstant> clone(target.Clone());
    EXPECT_EQ(1.0, clone->GetValue()) << row.what;

    S::CMemDataObject other;
    const M::CConstant two(2.0);
    row.write(other, "function");
    S::CTypeSerializer::Serialize(other, "constFunction", &two);
    // The same target is read again on purpose: had exp stayed from the first read, the value
    // would be exp(2) instead of 2.
    EXPECT_FALSE(target.DeSerializeFrom(other)) << row.what;
    EXPECT_EQ(2.0, target.GetValue()) << row.what;  // identity(2)
    // Comparing pointers shows that the default is the shared instance, not a copy of it.
    EXPECT_EQ(M::GetSharedIdentityFunction(), target.GetFunction()) << row.what;
  }
}

TEST_F(CompositionTest, BinaryFunctionCompositionDefaultsAfterFailedReads)
{
  for (const UnusableMember& row : kUnusable) {
    S::CMemDataObject stream;
    row.write(stream, "function");
    // The table's surface would be a correct "binaryFunction", so this row needs a curve to be
    // wrong here.
    if (std::string(row.what) == "wrong interface") {
      const M::CConstantFunction curve(1.0);
      S::CTypeSerializer::Serialize(stream, "binaryFunction", &curve);
    } else {
      row.write(stream, "binaryFunction");
    }
    // The old members would give -(1 + 3) = -4, clearly apart from the default 2.
    M::CBinaryFunctionComposition target(new M::TFunction<&FL::Negate>(), new M::TBinaryFunction<&FL::Sum>(), 1);
    EXPECT_FALSE(target.DeSerializeFrom(stream)) << row.what;
    EXPECT_EQ(2.0, target.Evaluate(1.0, 3.0)) << row.what;
    EXPECT_EQ(M::GetSharedAverageFunction(), target.GetBinaryFunction()) << row.what;
    std::unique_ptr<M::IBinaryFunction> clone(target.Clone());
    EXPECT_EQ(2.0, clone->Evaluate(1.0, 3.0)) << row.what;
  }
}

TEST_F(CompositionTest, ProxiesDefaultAfterFailedReads)
{
  for (const UnusableMember& row : kUnusable) {
    S::CMemDataObject stream;
    row.write(stream, "value");
    M::CFunctionProxy proxy;
    proxy.SetValue(new M::CConstantFunction(4.0), true);
    EXPECT_FALSE(proxy.DeSerializeFrom(stream)) << row.what;
    // Identity returns the argument; the former target would have given 4.
    EXPECT_EQ(-7.0, proxy.Evaluate(-7.0)) << row.what;
    M::CBinaryFunctionProxy surface;
    // A surface stored in "value" is the right interface for this one.
    const bool ok = surface.DeSerializeFrom(stream);
    if (std::string(row.what) == "wrong interface") {
      EXPECT_TRUE(ok);
      EXPECT_EQ(1.0, surface.Evaluate(5.0, 9.0));
    } else {
      EXPECT_FALSE(ok) << row.what;
      // The average default gives (5 + 9) / 2 = 7.
      EXPECT_EQ(7.0, surface.Evaluate(5.0, 9.0)) << row.what;
    }
  }
}

TEST_F(CompositionTest, ProxyRebindingDeletesOnlyOwnedTargets)
{
  // The functions hold a reference to this counter, so it is declared first and destroyed last.
  int live = 0;
  CCountedFunction borrowed(1.0, live);
  M::CFunctionProxy proxy;
  proxy.SetValue(&borrowed, false);
  EXPECT_EQ(1.0, proxy.Evaluate(0));
  proxy.SetValue(new CCountedFunction(2.0, live), true);
  EXPECT_EQ(2, live);  // the borrowed one is alive
  proxy.SetValue(new CCountedFunction(3.0, live), true);
  EXPECT_EQ(2, live);  // the owned 2.0 was deleted
  // Null deletes the owned 3.0 and puts the proxy back on its identity default; only borrowed is
  // left.
  proxy.SetValue(nullptr, false);
  EXPECT_EQ(1, live);
  EXPECT_EQ(5.0, proxy.Evaluate(5.0));
}

TEST_F(CompositionTest, CloneOfBorrowingProxyOwnsASeparateTarget)
{
  M::CFunctionProxy proxy;
  std::unique_ptr<M::IFunction> clone(proxy.Clone());
  auto* copy = dynamic_cast<M::CFunctionProxy*>(clone.get());
  ASSERT_NE(nullptr, copy);
  // The clone gets a target of its own instead of pointing at the shared default.
  EXPECT_NE(M::GetSharedIdentityFunction(), copy->GetValue());
  EXPECT_EQ(4.0, copy->Evaluate(4.0));
}

TEST_F(CompositionTest, DestroyingAReadCompositionLeavesSharedDefaultsAlive)
{
  {
    // The inner block ends the lives of both compositions before the shared functions are used
    // again below.
    S::CMemDataObject empty;
    M::CBinaryFunctionComposition composition;
    EXPECT_FALSE(composition.DeSerializeFrom(empty));
    M::CConstantComposition constant;
    EXPECT_FALSE(constant.DeSerializeFrom(empty));
  }
  // Had a destructor deleted its default member, these calls would use a dead object.
  EXPECT_EQ(3.0, M::GetSharedIdentityFunction()->Evaluate(3.0));
  EXPECT_EQ(2.0, M::GetSharedAverageFunction()->Evaluate(1.0, 3.0));
}

}  // namespace
