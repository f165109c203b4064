/*
 * Checks that shared function objects stay unique when several threads request them at once. Eight
 * threads meet at a counter, fetch the same three objects and evaluate them; after joining, the
 * main thread compares every result with that of thread 0.
 */
#include "Orchid/Math/Function.h"
#include "Orchid/Math/MappingFunctions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;

namespace {

// Threads released together ask for shared objects that nothing has asked for before.
TEST(SharedFunctionsConcurrency, FirstRequestsFromManyThreadsBuildOneObject)
{
  constexpr int kThreads = 8;
  std::atomic<int> waiting{kThreads};
  std::vector<M::IFunction*> tanh(kThreads, nullptr);
  std::vector<M::IBinaryFunction*> module(kThreads, nullptr);
  std::vector<M::IFunction*> curve(kThreads, nullptr);
  std::vector<double> values(kThreads, 0.0);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // The index t is captured by value because the loop changes it. Each thread writes only its
    // own vector elements, so the results need no lock.
    threads.emplace_back([&, t] {
      waiting.fetch_sub(1);
      // Holds every thread until the last has counted down, so that the requests overlap.
      while (waiting.load() > 0)
        std::this_thread::yield();
      tanh[t] = M::TFunction<&FL::Tanh>::GetSharedInstance();
      module[t] = M::TBinaryFunction<&FL::Module>::GetSharedInstance();
      M::IFunction* inverse = nullptr;
      M::GetMappingFunctions(11, curve[t], inverse);
      values[t] = tanh[t]->Evaluate(0.5) + module[t]->Evaluate(3.0, 4.0) + curve[t]->Evaluate(0.5);
    });
  }
  for (std::thread& thread : threads)
    thread.join();
  for (int t = 1; t < kThreads; ++t) {
    EXPECT_EQ(tanh[0], tanh[t]);
    EXPECT_EQ(module[0], module[t]);
    EXPECT_EQ(curve[0], curve[t]);
    EXPECT_EQ(values[0], values[t]);
  }
  // The 5.0 is the Module result for 3 and 4, the root of 9 + 16.
  EXPECT_NEAR(FL::Tanh(0.5) + 5.0 + FL::NormExp2(0.5), values[0], 1e-15);
}

}  // namespace
