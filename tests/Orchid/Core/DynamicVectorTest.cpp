/*
 * Checks a growable array whose template arguments set how its capacity grows and how elements
 * reach a new array. TNCDynamicVector is the base and drops its elements when it reallocates,
 * while TDynamicVector derives from it and keeps them. SetSize takes the new count and a flag that
 * allows the capacity to shrink, so the tests compare count, capacity and surviving elements after
 * such calls.
 */
#include "Orchid/Core/DynamicVector.h"

#include <gtest/gtest.h>

#include <string>

using Orchid::Core::CExpGrowthStrategy;
using Orchid::Core::CStepGrowthStrategy;
using Orchid::Core::TDynamicVector;
using Orchid::Core::TEqualOperatorCopier;
using Orchid::Core::TMemoryCopier;
using Orchid::Core::TNCDynamicVector;

namespace {

// Gives each slot a value that follows from its index, so a kept element can be told from a fresh
// one.
template <class V>
void Fill(V& v)
{
  for (int i = 0; i < v.GetCount(); ++i)
    v[i] = 100 + i;
}

TEST(DynamicVector, DefaultHasNoArray)
{
  TDynamicVector<int> v;
  EXPECT_EQ(v.GetCount(), 0);
  EXPECT_EQ(v.GetCapacity(), 0);
  EXPECT_EQ(v.GetData(), nullptr);
}

TEST(DynamicVector, SizedConstructorFitsExactlyAndDefaultConstructsClasses)
{
  TDynamicVector<std::string> v(3);
  EXPECT_EQ(v.GetCount(), 3);
  EXPECT_EQ(v.GetCapacity(), 3);
  EXPECT_TRUE(v[2].empty());

  char const* names[] = {"a", "b"};
  TDynamicVector<char const*> pointers(2, names);
  EXPECT_STREQ(pointers[1], "b");
}

TEST(DynamicVector, GrowingKeepsElementsNonCopyingDropsThem)
{
  TDynamicVector<int, CStepGrowthStrategy, TMemoryCopier> kept(3);
  TNCDynamicVector<std::string> dropped(3);
  Fill(kept);
  for (int i = 0; i < 3; ++i)
    dropped[i] = "x";

  // Both vectors outgrow their capacity of 3 and need a new array, which shows what each does with
  // its old elements.
  kept.SetSize(5, false);
  dropped.SetSize(5, false);

  EXPECT_EQ(kept.GetCapacity(), 5);
  EXPECT_EQ(kept[0], 100);
  EXPECT_EQ(kept[2], 102);
  EXPECT_EQ(dropped.GetCapacity(), 5);
  EXPECT_TRUE(dropped[0].empty());
}

TEST(DynamicVector, StepShrinkNeedsPermissionAndMoreThanOneStep)
{
  struct Case
  {
    char const* what;
    int count;
    bool allowShrink;
    int capacity;
  };
  // Capacity drops only when shrinking is allowed and at least two slots would be spare: 9 of 10
  // keeps 10, while 8 of 10 goes down to 8.
  const Case cases[] = {
      {"one below without shrink", 9, false, 10},
      {"one below with shrink keeps a spare", 9, true, 10},
      {"equal", 10, true, 10},
      {"two below without shrink", 8, false, 10},
      {"two below with shrink", 8, true, 8},
  };
  for (auto const& c : cases) {
    TDynamicVector<double> v(10);
    Fill(v);
    v.SetSize(c.count, c.allowShrink);
    EXPECT_EQ(v.GetCount(), c.count) << c.what;
    EXPECT_EQ(v.GetCapacity(), c.capacity) << c.what;
    EXPECT_EQ(v[c.count - 1], 100 + c.count - 1) << c.what;
  }
}

TEST(DynamicVector, AppendGrowsOneAtATime)
{
  // The default strategy adds just the slot that is needed. CExpGrowthStrategy below leaves spare
  // room, 8 slots for five elements, so not every append has to reallocate.
  TDynamicVector<int> v;
  for (int i = 0; i < 5; ++i)
    v.Append(i * 3);
  EXPECT_EQ(v.GetCount(), 5);
  EXPECT_EQ(v.GetCapacity(), 5);
  EXPECT_EQ(v[4], 12);

  TDynamicVector<int, CExpGrowthStrategy> e;
  for (int i = 0; i < 5; ++i)
    e.Append(i);
  EXPECT_EQ(e.GetCapacity(), 8);
  EXPECT_EQ(e[4], 4);
}

TEST(DynamicVector, CopyFitsTheSourceCountAndIsIndependent)
{
  // A std::string can't be copied as raw bytes, so its elements need a copier that assigns them
  // one by one.
  TDynamicVector<std::string, CStepGrowthStrategy, TEqualOperatorCopier> source(4);
  source[0] = "zero";
  source[1] = "one";
  source.SetSize(2, false);  // capacity stays 4

  // The copy sizes itself by the source's count of 2 and not by its capacity of 4.
  TDynamicVector<std::string, CStepGrowthStrategy, TEqualOperatorCopier> copy(source);
  EXPECT_EQ(copy.GetCount(), 2);
  EXPECT_EQ(copy.GetCapacity(), 2);
  EXPECT_EQ(copy[1], "one");
  copy[1] = "changed";
  EXPECT_EQ(source[1], "one");

  TDynamicVector<std::string, CStepGrowthStrategy, TEqualOperatorCopier> assigned(7);
  assigned = source;
  EXPECT_EQ(assigned.GetCount(), 2);
  EXPECT_EQ(assigned[0], "zero");
}

TEST(DynamicVector, NegativeCountIsEmptyAndZeroFrees)
{
  TDynamicVector<int> v(5);
  // A count of -3 is taken as 0, and with shrinking allowed that releases the array, so GetData
  // returns null.
  v.SetSize(-3, true);
  EXPECT_EQ(v.GetCount(), 0);
  EXPECT_EQ(v.GetCapacity(), 0);
  EXPECT_EQ(v.GetData(), nullptr);
}

TEST(DynamicVector, SetSizeIsVirtual)
{
  TDynamicVector<int> v(2);
  Fill(v);
  TNCDynamicVector<int>& base = v;
  // Without virtual dispatch this call would run the base version, which drops the elements on
  // growth, and v[1] would no longer be 101.
  base.SetSize(6, false);
  EXPECT_EQ(v[1], 101);
}

}  // namespace
