// Automation with many segments: one evaluation per block and the change points of the block,
// against the number of segments stored (the cost grows with its logarithm).
#include "OrchidExt/DXPlugin/ParamEnvelope.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using OrchidExt::DXPlugin::CParamEnvelope;

constexpr double kRate = 44100.0;
constexpr REFERENCE_TIME kSegment = 10000;  // 1 ms

void BM_EvaluateAmongSegments(benchmark::State& state)
{
  const std::int64_t count = state.range(0);
  std::vector<MP_ENVELOPE_SEGMENT> segments(static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    MP_ENVELOPE_SEGMENT& s = segments[static_cast<std::size_t>(i)];
    s.rtStart = i * kSegment;
    s.rtEnd = (i + 1) * kSegment;
    s.valStart = static_cast<float>(i % 7) / 7.0f;
    s.valEnd = static_cast<float>((i + 1) % 7) / 7.0f;
    s.iCurve = MP_CURVE_LINEAR;
  }
  CParamEnvelope envelope;
  envelope.AddSegments(static_cast<DWORD>(count), segments.data(), kRate * 1e-7);
  // Blocks of 512 frames, walked through the whole envelope over and over.
  const REFERENCE_TIME block = 512 * 10000000LL / 44100;
  const REFERENCE_TIME length = count * kSegment;
  REFERENCE_TIME t = 0;
  for (auto _ : state) {
    envelope.EvaluateAt(t, kRate);
    benchmark::DoNotOptimize(envelope.GetEnvelopeValue());
    t += block;
    if (t >= length)
      t = 0;
  }
  state.SetComplexityN(count);
}
BENCHMARK(BM_EvaluateAmongSegments)->RangeMultiplier(10)->Range(1000, 1000000)->Complexity(benchmark::oLogN);

}  // namespace
