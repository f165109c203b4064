// The foundation's hot paths: appending to a string one piece at a time, and notifying the
// listeners of an event provider.
#include "Orchid/Core/CharString.h"
#include "Orchid/Core/EventProvider.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Orchid::Core;

namespace {

void AppendOneCharacterAtATime(benchmark::State& state)
{
  // An int copy keeps the loop bound and the item count below on the same number.
  const int length = int(state.range(0));
  for (auto _ : state) {
    // A new string each time, so growth from empty and the release at the end are both timed.
    CCharString s;
    for (int i = 0; i < length; ++i)
      s.AppendString("a");
    benchmark::DoNotOptimize(s.CStr());
  }
  // Items are characters, so the rates for 16 and 1024 compare the cost of one append at each
  // length.
  state.SetItemsProcessed(state.iterations() * length);
}
BENCHMARK(AppendOneCharacterAtATime)->Arg(16)->Arg(1024);

void FormatIntoReservedString(benchmark::State& state)
{
  CCharString s;
  // Reserved once outside the loop: the iterations all format into this one string.
  s.Reserve(50, true);
  int line = 0;
  for (auto _ : state) {
    s.Format("line %d: ", ++line);
    benchmark::DoNotOptimize(s.CStr());
  }
}
BENCHMARK(FormatIntoReservedString);

class CCounter : public ICommand
{
public:
  void Execute() override { benchmark::DoNotOptimize(++count); }
  int count = 0;
};

void NotifyListeners(benchmark::State& state)
{
  CEventProvider provider;
  // The provider gets raw pointers while this vector owns the counters. When the vector grows it
  // moves only the unique_ptrs, so the registered addresses stay valid.
  std::vector<std::unique_ptr<CCounter>> listeners;
  for (int i = 0; i < state.range(0); ++i) {
    listeners.push_back(std::make_unique<CCounter>());
    provider.AddListener(listeners.back().get());
  }
  for (auto _ : state)
    provider.Notify();
  // One item is one listener called: 16 listeners count 16 per notification.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(NotifyListeners)->Arg(1)->Arg(16);

}  // namespace
