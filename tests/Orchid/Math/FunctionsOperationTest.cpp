/*
 * Tests aggregates that hold a list of functions and fold their values with a sum, difference,
 * product or division, and the composition that feeds each result into the next function. A slot
 * may be null, and the kind of operation decides what that means. The second constructor argument
 * is the ownership flag: 1 deletes members on shrinking, failed reads and destruction, 0 leaves
 * them to the caller. Stream tests build good and damaged lists to show that a failed read ends in
 * an empty but usable aggregate.
 */
#include "Orchid/Math/FunctionsOperation.h"

#include "CountedFunction.h"
#include "MathTestSupport.h"
#include "Orchid/Math/Function.h"
#include "Orchid/Math/FunctionsComposition.h"
#include "Orchid/Serialization/MemDataObject.h"
#include "Orchid/Serialization/TypeSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;
namespace S = Orchid::Serialization;
using MathTest::CCountedFunction;

namespace {

class FunctionsOperationTest : public ::testing::Test
{
protected:
  // Reading a list back creates its members from stored class ids, so the factories must be in
  // place before a test body runs.
  void SetUp() override { MathTest::RegisterMathFactories(); }
};

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Entries given as values; NaN stands for a null entry.
template <class TOperation>
double Fold(std::initializer_list<double> entries, double x = 0.0)
{
  // Ownership 1 makes the aggregate delete the constants created below when it goes out of scope.
  TOperation operation(static_cast<std::int32_t>(entries.size()), 1);
  std::int32_t i = 0;
  for (double v : entries) {
    // A slot that is not set stays null. The index still advances for it, so later entries keep
    // their positions.
    if (!std::isnan(v))
      operation.SetFunction(i, new M::CConstantFunction(v));
    ++i;
  }
  return operation.Evaluate(x);
}

TEST_F(FunctionsOperationTest, FoldsLeftToRightFromTheFirstEntry)
{
  // The results are computed while the table is being filled, so the loop below only compares and
  // reports.
  struct Row
  {
    const char* what;
    double result;
    double expected;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Grouping from the left gives 10 - 2 - 3 = 5 and 24 / 2 / 3 = 4; from the right they would be
  // 11 and 36. A null first entry starts the fold at 0, so {null, 4} gives 0 - 4 = -4 and a
  // product becomes 0. A later null is skipped, so {2, null, 4} gives 2 * 4 = 8. An empty list
  // gives 0, even for a product.
  const Row rows[] = {
      {"empty sum", Fold<M::CFunctionsSum>({}), 0.0},
      {"all-null product", Fold<M::CFunctionsProduct>({kNaN, kNaN}), 0.0},
      {"sum", Fold<M::CFunctionsSum>({1, 2, 3}), 6.0},
      {"difference", Fold<M::CFunctionsDifference>({10, 2, 3}), 5.0},
      {"difference {null, f1}", Fold<M::CFunctionsDifference>({kNaN, 4}), -4.0},
      {"product", Fold<M::CFunctionsProduct>({2, 3, 4}), 24.0},
      {"product with null first", Fold<M::CFunctionsProduct>({kNaN, 3, 4}), 0.0},
      {"product skips a later null", Fold<M::CFunctionsProduct>({2, kNaN, 4}), 8.0},
      {"division", Fold<M::CFunctionsDivision>({24, 2, 3}), 4.0},
      {"division by zero", Fold<M::CFunctionsDivision>({1, 0}), inf},
      {"negative by zero", Fold<M::CFunctionsDivision>({-1, 0}), -inf},
      {"single entry", Fold<M::CFunctionsDivision>({7}), 7.0},
  };
  for (const Row& row : rows)
    EXPECT_EQ(row.expected, row.result) << row.what;
  // Kept out of the table because EXPECT_EQ can never succeed with NaN.
  EXPECT_TRUE(std::isnan(Fold<M::CFunctionsDivision>({0, 0})));
}

TEST_F(FunctionsOperationTest, EvaluatesMembersAtX)
{
  // Ownership must be 0 here, since the members are shared instances that others keep using. At x
  // = 3 the sum is 3 + 9 = 12.
  M::CFunctionsSum sum(2, 0);
  sum.SetFunction(0, M::GetSharedIdentityFunction());
  sum.SetFunction(1, M::TFunction<&FL::Square>::GetSharedInstance());
  EXPECT_EQ(12.0, sum.Evaluate(3.0));
}

TEST_F(FunctionsOperationTest, SetCountDeletesOnlyOwnedMembersAndKeepsEntries)
{
  int live = 0;
  {
    M::CFunctionsSum owning(3, 1);
    for (std::int32_t i = 0; i < 3; ++i)
      owning.SetFunction(i, new CCountedFunction(i + 1.0, live));
    // Setting the current count again must not touch the members.
    owning.SetCount(3);
    EXPECT_EQ(3, live);
    // Shrinking deletes the members in slots 1 and 2 and keeps slot 0, whose value 1 is still
    // there after growing again. New slots start as null.
    owning.SetCount(1);
    EXPECT_EQ(1, live);
    owning.SetCount(4);
    EXPECT_EQ(4, owning.GetCount());
    EXPECT_EQ(nullptr, owning.GetFunction(3));
    EXPECT_EQ(1.0, owning.Evaluate(0));
    // The unique_ptr proves the point: had the aggregate stored the pointer, the object would be
    // deleted twice when the block ends.
    std::unique_ptr<CCountedFunction> ignored(new CCountedFunction(9.0, live));
    owning.SetFunction(4, ignored.get());  // index == count: ignored, stays the caller's
    EXPECT_EQ(1.0, owning.Evaluate(0));
  }
  EXPECT_EQ(0, live);

  CCountedFunction a(1.0, live), b(2.0, live);
  {
    M::CFunctionsSum borrowing(2, 0);
    borrowing.SetFunction(0, &a);
    borrowing.SetFunction(1, &b);
    // Shrinking only forgets the pointers. Deleting them would be undefined behaviour, as a and b
    // live on the stack.
    borrowing.SetCount(0);
    EXPECT_EQ(2, live);
  }
  EXPECT_EQ(2, live);
}

TEST_F(FunctionsOperationTest, CopyOfBorrowingAggregateOwnsClones)
{
  int live = 0;
  CCountedFunction a(1.0, live);
  // The same object sits in two slots, which is possible only while borrowing; an owner would
  // delete it twice. The copy gets a separate clone for each slot, giving 1 + 2 = 3 live objects,
  // and leaves the empty middle slot null.
  M::CFunctionsProduct borrowing(3, 0);
  borrowing.SetFunction(0, &a);
  borrowing.SetFunction(2, &a);
  {
    std::unique_ptr<M::IFunction> copy(borrowing.Clone());
    EXPECT_EQ(3, live);
    auto* product = dynamic_cast<M::CFunctionsProduct*>(copy.get());
    ASSERT_NE(nullptr, product);
    EXPECT_EQ(1, product->GetOwnership());
    EXPECT_EQ(nullptr, product->GetFunction(1));
  }
  EXPECT_EQ(1, live);
  // Making an owning copy does not change the ownership of the source.
  EXPECT_EQ(0, borrowing.GetOwnership());
}

TEST_F(FunctionsOperationTest, StoredFormKeepsNullEntries)
{
  // Slot 1 is left null on purpose. If it were dropped from the stored list, the count would come
  // back as 2 and the identity would move down a slot.
  M::CFunctionsDifference source(3, 1);
  source.SetFunction(0, new M::CConstantFunction(10.0));
  source.SetFunction(2, new M::TFunction<&FL::Identity>());
  S::CMemDataObject stream;
  ASSERT_TRUE(source.SerializeTo(stream));

  M::CFunctionsDifference read;
  ASSERT_TRUE(read.DeSerializeFrom(stream));
  EXPECT_EQ(3, read.GetCount());
  EXPECT_EQ(1, read.GetOwnership());
  EXPECT_EQ(nullptr, read.GetFunction(1));
  // 10 - 3 = 7: the stored null is skipped in the fold as before.
  EXPECT_EQ(7.0, read.Evaluate(3.0));
}

TEST_F(FunctionsOperationTest, FailedReadDeletesOldMembersAndEverythingItCreated)
{
  int live = 0;
  M::CFunctionsSum target(1, 1);
  // Gives the target something to lose, so the test can tell whether the old member is deleted
  // even though the read fails.
  target.SetFunction(0, new CCountedFunction(5.0, live));

  // item0 reads, item1 names an unknown class.
  S::CMemDataObject stream;
  // Writes the list level by hand, because an aggregate would not produce an entry with an unknown
  // class itself.
  stream.WriteObject("functions", MathTest::CSerializeWith([](S::IWriteDataStream& list) {
                       const M::CConstantFunction one(1.0);
                       list.WriteInt("itemCount", 2);
                       S::CTypeSerializer::Serialize(list, "item0", &one);
                       return MathTest::WriteUnknownMember(list, "item1");
                     }));
  EXPECT_FALSE(target.DeSerializeFrom(stream));
  EXPECT_EQ(0, live);
  // The failed read leaves neither the old list nor the part already read. The target still owns
  // what it is given later, and as an empty sum it evaluates to 0.
  EXPECT_EQ(0, target.GetCount());
  EXPECT_EQ(1, target.GetOwnership());
  EXPECT_EQ(0.0, target.Evaluate(1.0));
}

TEST_F(FunctionsOperationTest, UntrustedCountsAreRefused)
{
  // One count is negative and the other is 1073741824, far more than the stream holds. Both must
  // be refused, leaving no entries in the target.
  const int counts[] = {-1, 1 << 30};
  for (int count : counts) {
    S::CMemDataObject stream;
    stream.WriteObject("functions", MathTest::CSerializeWith([count](S::IWriteDataStream& list) {
                         return list.WriteInt("itemCount", count);
                       }));
    M::CFunctionsSum target;
    EXPECT_FALSE(target.DeSerializeFrom(stream)) << count;
    EXPECT_EQ(0, target.GetCount()) << count;
  }
  // A plausible count with fewer items than it says.
  S::CMemDataObject stream;
  stream.WriteObject("functions", MathTest::CSerializeWith([](S::IWriteDataStream& list) {
                       const M::CConstantFunction one(1.0);
                       // Claims 1000 items but stores only item0. The missing item1 makes the read
                       // fail, and the item already created must not remain in the target.
                       list.WriteInt("itemCount", 1000);
                       return S::CTypeSerializer::Serialize(list, "item0", &one);
                     }));
  M::CFunctionsSum target;
  EXPECT_FALSE(target.DeSerializeFrom(stream));
  EXPECT_EQ(0, target.GetCount());
}

TEST_F(FunctionsOperationTest, CompositionAppliesEntriesInnermostFirst)
{
  // Order matters: negating first gives exp(-2), while the reverse would give -exp(2).
  M::CFunctionsComposition composition(2, 1);
  composition.SetFunction(0, new M::TFunction<&FL::Negate>());  // g
  composition.SetFunction(1, new M::TFunction<&FL::Exp>());     // f
  EXPECT_EQ(FL::Exp(-2.0), composition.Evaluate(2.0));

  // A null entry passes the value through unchanged, so slot 1 still receives 3 and squares it to
  // 9. Without entries the composition returns x itself.
  M::CFunctionsComposition withNull(2, 1);
  withNull.SetFunction(1, new M::TFunction<&FL::Square>());
  EXPECT_EQ(9.0, withNull.Evaluate(3.0));
  EXPECT_EQ(3.0, M::CFunctionsComposition().Evaluate(3.0));

  S::CMemDataObject stream;
  ASSERT_TRUE(composition.SerializeTo(stream));
  M::CFunctionsComposition read;
  ASSERT_TRUE(read.DeSerializeFrom(stream));
  // The result also confirms that the stored order is kept, since exchanging the two entries would
  // change both sign and size.
  EXPECT_EQ(FL::Exp(-2.0), read.Evaluate(2.0));
}

}  // namespace
