/*
 * Checks the generator class on its own and the helpers that draw from the shared generator. The
 * shared state carries over between tests, so each helper test seeds it before drawing.
 */
#include "Orchid/CoreUtilities/Random.h"

#include <gtest/gtest.h>

#include <cstdint>

using namespace Orchid::Math;

namespace {

// A seed whose first value is the given one.
std::uint32_t SeedGiving(int first)
{
  // The loop ends only on a hit, so it relies on some seed giving the wanted first value.
  for (std::uint32_t seed = 0;; ++seed) {
    CRandomGenerator generator(seed);
    if (generator.Next() == first) {
      return seed;
    }
  }
}

}  // namespace

TEST(RandomGenerator, CoversExactlyZeroTo32767)
{
  CRandomGenerator generator(12345);
  // Each extreme starts at the opposite end, so it can only reach its own end through a value
  // really drawn.
  int lowest = kRandomMaximum;
  int highest = 0;
  for (int i = 0; i < 1000000; ++i) {
    int const value = generator.Next();
    ASSERT_GE(value, 0);
    ASSERT_LE(value, kRandomMaximum);
    lowest = value < lowest ? value : lowest;
    highest = value > highest ? value : highest;
  }
  EXPECT_EQ(lowest, 0);
  EXPECT_EQ(highest, kRandomMaximum);
}

TEST(RandomGenerator, SameSeedSameSequence)
{
  CRandomGenerator a(7);
  CRandomGenerator b(99);
  b.Seed(7);
  for (int i = 0; i < 100; ++i) {
    EXPECT_EQ(a.Next(), b.Next());
  }
}

TEST(RandomHelpers, BothEndsOfTheRangeAreReachable)
{
  GetRandomGenerator().Seed(SeedGiving(kRandomMaximum));
  EXPECT_EQ(RandomInRange(2.0, 4.0), 4.0);
  // Seeds again because the draw above moved the generator on, and RandomUnit needs the largest
  // value next to reach 1.
  GetRandomGenerator().Seed(SeedGiving(kRandomMaximum));
  EXPECT_EQ(RandomUnit(), 1.0f);
  GetRandomGenerator().Seed(SeedGiving(0));
  EXPECT_EQ(RandomInRange(2.0, 4.0), 2.0);
  GetRandomGenerator().Seed(SeedGiving(0));
  EXPECT_EQ(RandomUnit(), 0.0f);
}

TEST(RandomHelpers, SeededValuesStayInRange)
{
  SeedRandom();
  for (int i = 0; i < 1000; ++i) {
    double const value = RandomInRange(-1.0, 1.0);
    ASSERT_GE(value, -1.0);
    ASSERT_LE(value, 1.0);
    float const unit = RandomUnit();
    ASSERT_GE(unit, 0.0f);
    ASSERT_LE(unit, 1.0f);
  }
}
