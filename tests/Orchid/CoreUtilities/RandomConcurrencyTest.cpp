/*
 * Starts four threads that draw from the process-wide generator together, and counts values
 * outside 0 to kRandomMaximum.
 */
#include "Orchid/CoreUtilities/Random.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Orchid::Math;

// Several threads draw from the process-wide generator at once.
TEST(RandomGeneratorConcurrency, SharedDrawsStayInRange)
{
  constexpr int kThreads = 4;
  constexpr int kDraws = 20000;
  // Each thread changes only its own element, so the counters need no lock; they are read once the
  // threads have joined.
  std::vector<int> outOfRange(kThreads, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t, &outOfRange] {
      for (int i = 0; i < kDraws; ++i) {
        int const value = RandomNumber();
        if (value < 0 || value > kRandomMaximum) {
          ++outOfRange[t];
        }
      }
    });
  }
  for (std::thread& thread : threads) {
    thread.join();
  }
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(outOfRange[t], 0);
  }
}
