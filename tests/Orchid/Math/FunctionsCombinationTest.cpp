/*
 * Tests objects that evaluate two operands and join the results with a binary function, in
 * versions for functions of x, functions of x and y, and plain constants. The last constructor
 * argument selects ownership: 1 deletes the three members with the combination, 0 only borrows
 * them. Live-object counts show who deletes what, and streams with damaged entries show which
 * defaults take over. Copies and objects read from a stream own their members whatever the source
 * did.
 */
#include "Orchid/Math/FunctionsCombination.h"

#include "CountedFunction.h"
#include "MathTestSupport.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/TypeSerializer.h"

#include <gtest/gtest.h>

#include <memory>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;
namespace S = Orchid::Serialization;

namespace {

class FunctionsCombinationTest : public ::testing::Test
{
protected:
  void SetUp() override { MathTest::RegisterMathFactories(); }
};

using MathTest::CCountedFunction;

TEST_F(FunctionsCombinationTest, DefaultsEvaluateToXAndZero)
{
  // Result x is what two identity operands joined by the average give: (2.5 + 2.5) / 2 = 2.5.
  EXPECT_EQ(2.5, M::CFunctionsCombination().Evaluate(2.5));
  EXPECT_EQ(0.0, M::CConstantsCombination().GetValue());
  // (avg(x, y) + avg(x, y)) / 2 = avg(x, y)
  EXPECT_EQ(2.0, M::CBinaryFunctionsCombination().Evaluate(1.0, 3.0));
}

TEST_F(FunctionsCombinationTest, OperandsAreCombinedInOrder)
{
  // Difference is not symmetric, so it exposes swapped operands: 5 - 2 = 3, while the wrong order
  // gives -3. The identity is cloned because ownership 1 deletes it, and the shared instance must
  // survive.
  M::CFunctionsCombination difference(new M::CConstantFunction(5.0), M::GetSharedIdentityFunction()->Clone(),
                                      new M::TBinaryFunction<&FL::Difference>(), 1);
  EXPECT_EQ(3.0, difference.Evaluate(2.0));
  // Again the order matters: 2 to the power 10 is 1024, but 10 to the power 2 is 100.
  M::CConstantsCombination power(new M::CConstant(2.0), new M::CConstant(10.0), new M::TBinaryFunction<&FL::Power>(),
                                 1);
  EXPECT_EQ(1024.0, power.GetValue());
  M::CBinaryFunctionsCombination product(new M::TBinaryFunction<&FL::X>(), new M::TBinaryFunction<&FL::Y>(),
                                         new M::TBinaryFunction<&FL::Product>(), 1);
  EXPECT_EQ(6.0, product.Evaluate(2.0, 3.0));
}

TEST_F(FunctionsCombinationTest, BorrowingCombinationLeavesMembersAliveAndCopyOwnsClones)
{
  // Each CCountedFunction keeps this counter up to date, so it shows how many of them exist at a
  // given moment.
  int live = 0;
  CCountedFunction a(1.0, live), b(2.0, live);
  {
    M::CFunctionsCombination borrowing(&a, &b, M::GetSharedAverageFunction(), 0);
    std::unique_ptr<M::IFunction> copy(borrowing.Clone());
    // a and b plus one clone of each make 4. The copy owns its clones, so leaving the block brings
    // the count back to 2, whereas borrowing must not delete the two stack objects.
    EXPECT_EQ(4, live);
    EXPECT_EQ(1.5, copy->Evaluate(0));
  }
  EXPECT_EQ(2, live);
  {
    // The average is cloned for the same reason as the operands are allocated with new: ownership
    // 1 covers the combine function too, and deleting the shared instance would break later users.
    M::CFunctionsCombination owning(new CCountedFunction(1.0, live), new CCountedFunction(3.0, live),
                                    M::GetSharedAverageFunction()->Clone(), 1);
    EXPECT_EQ(4, live);
  }
  EXPECT_EQ(2, live);
}

TEST_F(FunctionsCombinationTest, RoundTripOwnsWhatItRead)
{
  M::CFunctionsCombination source(new M::CConstantFunction(4.0), new M::TFunction<&FL::Square>(),
                                  new M::TBinaryFunction<&FL::Sum>(), 1);
  S::CMemDataObject stream;
  ASSERT_TRUE(source.SerializeTo(stream));
  M::CFunctionsCombination read;
  ASSERT_TRUE(read.DeSerializeFrom(stream));
  // Members created while reading have no other owner, so the combination has to take ownership or
  // they would leak.
  EXPECT_EQ(1, read.GetOwnership());
  // 4 + 3 * 3 = 13, so both operands and the sum came back in place of the defaults.
  EXPECT_EQ(13.0, read.Evaluate(3.0));
}

TEST_F(FunctionsCombinationTest, MissingCombineFunctionFallsBackToAverage)
{
  M::CFunctionsCombination source(new M::CConstantFunction(4.0), new M::CConstantFunction(8.0),
                                  new M::TBinaryFunction<&FL::Sum>(), 1);
  S::CMemDataObject stream;
  ASSERT_TRUE(source.SerializeTo(stream));
  stream.RemoveEntry("combineFunction");
  M::CFunctionsCombination read;
  // The read reports failure but still leaves an object that can be evaluated. The average of 4
  // and 8 is 6; the original sum would have given 12.
  EXPECT_FALSE(read.DeSerializeFrom(stream));
  EXPECT_EQ(6.0, read.Evaluate(0.0));
}

TEST_F(FunctionsCombinationTest, UnusableOperandsTakeDefaults)
{
  struct Row
  {
    const char* what;
    // A plain function pointer is enough because the lambda in the table captures nothing and so
    // converts to it.
    bool (*writeFunc1)(S::IWriteDataStream&, const char*);
  };
  const Row rows[] = {
      {"stored as null", MathTest::WriteNullMember},
      {"unknown type", MathTest::WriteUnknownMember},
      {"missing", [](S::IWriteDataStream&, const char*) { return true; }},
  };
  for (const Row& row : rows) {
    S::CMemDataObject stream;
    row.writeFunc1(stream, "func1");
    const M::CConstantFunction seven(7.0);
    const M::TBinaryFunction<&FL::Sum> sum;
    S::CTypeSerializer::Serialize(stream, "func2", &seven);
    S::CTypeSerializer::Serialize(stream, "combineFunction", &sum);

    // The old members are chosen to be obvious if they survive: 100 * 100 = 10000 instead of the
    // expected 9.
    M::CFunctionsCombination curve(new M::CConstantFunction(100.0), new M::CConstantFunction(100.0),
                                   new M::TBinaryFunction<&FL::Product>(), 1);
    EXPECT_FALSE(curve.DeSerializeFrom(stream)) << row.what;
    // func1 becomes the identity: x + 7.
    EXPECT_EQ(9.0, curve.Evaluate(2.0)) << row.what;
    // The clone shows that the substituted identity is a real member that can be copied, not just
    // a special case inside Evaluate.
    std::unique_ptr<M::IFunction> clone(curve.Clone());
    EXPECT_EQ(9.0, clone->Evaluate(2.0)) << row.what;

    // The same stream is read again. Entries are found by name and the stream is const to the
    // reader, so the first read has not used anything up.
    M::CConstantsCombination number;
    EXPECT_FALSE(number.DeSerializeFrom(stream)) << row.what;  // func2 is no constant either
    EXPECT_EQ(0.0, number.GetValue()) << row.what;
  }
}

TEST_F(FunctionsCombinationTest, NullConstructorArgumentsAreReplaced)
{
  // Null arguments are accepted with either ownership value. The clone taken from the borrowing
  // object must also work, since it makes its own copies of the substitutes.
  M::CFunctionsCombination owning(nullptr, nullptr, nullptr, 1);
  EXPECT_EQ(3.0, owning.Evaluate(3.0));
  M::CFunctionsCombination borrowing(nullptr, nullptr, nullptr, 0);
  EXPECT_EQ(3.0, borrowing.Evaluate(3.0));
  std::unique_ptr<M::IFunction> clone(borrowing.Clone());
  EXPECT_EQ(3.0, clone->Evaluate(3.0));
}

}  // namespace
