// Hot paths of the function objects: table lookups per policy, a product of curves, and the
// look-back of a swept history whose guess from the measured rate should need a step or two.
#include "Orchid/Math/Function.h"
#include "Orchid/Math/FunctionsLibrary.h"
#include "Orchid/Math/FunctionsOperation.h"
#include "Orchid/Math/LUTFunction.h"
#include "Orchid/Math/SweptValues.h"

#include <benchmark/benchmark.h>

namespace M = Orchid::Math;
namespace FL = Orchid::Math::FunctionsLibrary;

namespace {

template <class Table>
void BM_Lookup(benchmark::State& state)
{
  // Built outside the timed loop, so only lookups are measured. The range begins at 0.001, since a
  // logarithm has no finite value at 0.
  const Table table(2048, &FL::TodB, 0.001, 1.0);
  double x = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(table.Lookup(x));
    // About four lookups fall into each table interval (0.999 / 2047 is roughly 0.000488). The
    // first nine of a sweep, 0 to 0.000984, lie below the table's start and exercise out-of-range
    // input.
    x += 0.000123;
    if (x > 1.0)
      x = 0.0;
  }
}
BENCHMARK_TEMPLATE(BM_Lookup, M::TLookupTable<double, M::TNearestInterpolator<double, double>>);
BENCHMARK_TEMPLATE(BM_Lookup, M::TLookupTable<double, M::TLinearInterpolator<double, double>>);
BENCHMARK_TEMPLATE(BM_Lookup, M::TLookupTable<double, M::TConstrainedSplineInterpolator<double, double>>);
BENCHMARK_TEMPLATE(BM_Lookup, M::TLookupTable<float, M::TConstrainedSplineInterpolator<float, float>>);

void BM_ProductOfThreeCurves(benchmark::State& state)
{
  M::CFunctionsProduct product(3, 0);
  product.SetFunction(0, M::TFunction<&FL::Square>::GetSharedInstance());
  product.SetFunction(1, M::TFunction<&FL::NormLog2>::GetSharedInstance());
  product.SetFunction(2, M::TFunction<&FL::Cos>::GetSharedInstance());
  double x = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(product.Evaluate(x));
    // Not wrapped, so each iteration evaluates a new argument.
    x += 0.001;
  }
}
BENCHMARK(BM_ProductOfThreeCurves);

void BM_SweptLookBack(benchmark::State& state)
{
  M::CSweptValues swept;
  swept.SetCapacity(1024);
  // Adds four times the capacity, so old entries have been displaced before timing starts. The
  // newest 1024 lie 0.02 apart and span 1023 * 0.02 = 20.46.
  for (int i = 0; i < 4096; ++i)
    swept.AddValue(i * 0.02, i);
  double x = 0.0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(swept.Evaluate(-x));
    // Not a multiple of the 0.02 spacing, so most lookups land between stored values.
    x += 0.0137;
    // Stays inside the 20.46 still held in the history.
    if (x > 20.0)
      x = 0.0;
  }
}
BENCHMARK(BM_SweptLookBack);

}  // namespace
