/*
 * Checks, mostly with tables of request, current capacity and expected result, when the two growth
 * strategies enlarge, keep or shrink a capacity. The strategies only compute a number; no memory
 * is allocated here.
 */
#include "Orchid/Core/GrowthStrategy.h"

#include <gtest/gtest.h>

using Orchid::Core::CExpGrowthStrategy;
using Orchid::Core::CStepGrowthStrategy;

namespace {

struct CapacityCase
{
  char const* what;
  int requested;
  int capacity;
  int expected;
};

// A request above the capacity gives the larger of the request and 1.5 times the capacity, rounded
// up to a multiple of 4. A request of at least two thirds keeps the capacity unrounded, so 7 stays
// 7; a smaller one is itself rounded up, as 10 of 32 gives 12.
TEST(ExpGrowthStrategy, ProposesCapacities)
{
  const CapacityCase cases[] = {
      {"first character", 1, 0, 4},
      {"grows by half, rounded to 4", 5, 4, 8},
      {"1.5 x 12 = 18 rounds to 20", 13, 12, 20},
      {"request above 1.5 x wins", 40, 8, 40},
      {"request above 1.5 x is rounded", 41, 8, 44},
      {"at two thirds keeps", 8, 12, 12},
      {"equal keeps", 12, 12, 12},
      {"keeps a capacity that is no multiple of 4", 5, 7, 7},
      {"below two thirds shrinks to a multiple of 4", 10, 32, 12},
      {"shrink to nothing", 0, 4, 0},
      {"nothing stays nothing", 0, 0, 0},
      {"one below two thirds of 1 keeps", 0, 1, 1},
  };
  CExpGrowthStrategy growth;
  for (auto const& c : cases)
    EXPECT_EQ(growth.GetNewCapacity(c.requested, c.capacity), c.expected) << c.what;
}

TEST(ExpGrowthStrategy, HugeRequestsDoNotOverflow)
{
  CExpGrowthStrategy growth;
  // Half as much again would be 2250000000, which does not fit in an int.
  const int proposed = growth.GetNewCapacity(INT32_MAX - 1, 1500000000);
  EXPECT_GE(proposed, 1500000000);
  EXPECT_EQ(proposed % 4, 0);
}

TEST(StepGrowthStrategy, ProposesCapacities)
{
  const CapacityCase cases[] = {
      {"grows by one step", 11, 10, 11}, {"a larger request wins", 20, 10, 20},  {"from nothing", 1, 0, 1},
      {"equal keeps", 10, 10, 10},       {"one below keeps a spare", 9, 10, 10}, {"two below fits", 8, 10, 8},
      {"to nothing", 0, 10, 0},
  };
  CStepGrowthStrategy growth;
  EXPECT_EQ(growth.step, 1);
  for (auto const& c : cases)
    EXPECT_EQ(growth.GetNewCapacity(c.requested, c.capacity), c.expected) << c.what;
}

TEST(StepGrowthStrategy, LargerStep)
{
  // With step 4, 11 gives 10 + 4 = 14; 6 is within one step of 10 and keeps it, while 5 is not and
  // is taken exactly.
  CStepGrowthStrategy growth(4);
  EXPECT_EQ(growth.GetNewCapacity(11, 10), 14);
  EXPECT_EQ(growth.GetNewCapacity(6, 10), 10);
  EXPECT_EQ(growth.GetNewCapacity(5, 10), 5);
}

}  // namespace
