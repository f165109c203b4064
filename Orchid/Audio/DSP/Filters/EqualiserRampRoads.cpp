// The ramped road's run on the portable and SSE2 roads, and the choice of the road's run
// (EqualiserRampKernels.h; the AVX2 road's is EqualiserRampAvx2.cpp).
// The kernels' vectors pass through their templates by value; they are always inlined, so the
// note that such arguments changed their calling convention long ago does not concern them.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "Orchid/Audio/DSP/Filters/EqualiserRampKernels.h"
#include "Orchid/Audio/DSP/Filters/EqualiserRoads.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

#if ORCHID_EQUALISER_AVX2_ROAD
namespace Detail {
void RunRampedChainAvx2(CRampedChain const& chain, CRampPlan const& plan, CStridedSamples const& samples,
                        std::int32_t count, CRampPlanning const* planning);
void RunRampedChainPairAvx2(CRampedChain const& first, CStridedSamples const& firstSamples, CRampedChain const& second,
                            CStridedSamples const& secondSamples, CRampPlan const& plan, std::int32_t count,
                            CRampPlanning const* planning);
}  // namespace Detail
#endif

namespace {

#if defined(__SSE2__)

// Every product and sum rounded, the square roots of SSE2.
struct CSse2Ramp2 : RampKernels::TRampLanes<RampKernels::TDoubles2>
{
  static RampKernels::TDoubles2 Sqrt(RampKernels::TDoubles2 a) { return _mm_sqrt_pd(a); }
};

// Four lanes in two registers, the comparisons too: the compiler's own of four doubles would go
// lane by lane where a register holds two.
struct CSse2Ramp4 : RampKernels::TRampLanes<RampKernels::TDoubles4>
{
  typedef RampKernels::TDoubles4 V;
  typedef RampKernels::TBits4 M;
  template <class TOperation>
  static V Halves(V a, V b, TOperation operation)
  {
    __m128d x[2], y[2];
    std::memcpy(x, &a, sizeof x);
    std::memcpy(y, &b, sizeof y);
    x[0] = operation(x[0], y[0]);
    x[1] = operation(x[1], y[1]);
    std::memcpy(&a, x, sizeof x);
    return a;
  }
  static V Sqrt(V a)
  {
    return Halves(a, a, [](__m128d x, __m128d) { return _mm_sqrt_pd(x); });
  }
  static M Less(V a, V b)
  {
    return reinterpret_cast<M>(Halves(a, b, [](__m128d x, __m128d y) { return _mm_cmplt_pd(x, y); }));
  }
  static M Greater(V a, V b)
  {
    return reinterpret_cast<M>(Halves(a, b, [](__m128d x, __m128d y) { return _mm_cmpgt_pd(x, y); }));
  }
};

#endif

// One lane of a plan through the sections' own arithmetic (portable road).
void RunLane(CRampedChain const& chain, CRampPlan const& plan, std::int32_t lane, std::int32_t lanes, float input,
             float* output, std::int32_t k)
{
  float x = input * plan.gain[lane][k];
  for (int s = 0; s < kEqualiserSections; ++s) {
    CRampSectionPlan const& p = plan.sections[s];
    CBiquadHistory& h = *chain.history[s];
    const CBiquadCoefficients from = p.At(k * lanes + lane);
    x = BiquadStepOf<false>(from, h, x);
    if (plan.moving[s])
      CarryRampHistory<false>(from, p.At((k + 1) * lanes + lane), h);
  }
  *output = x;
}

}  // namespace

void RunRampedChain(CRampedChain const& chain, CRampPlan const& plan, CStridedSamples const& samples,
                    std::int32_t count, CRampPlanning const* planning)
{
  switch (GetEqualiserRoad()) {
#if ORCHID_EQUALISER_AVX2_ROAD
  case EEqualiserRoad::kAvx2: Detail::RunRampedChainAvx2(chain, plan, samples, count, planning); return;
#endif
#if defined(__SSE2__)
  case EEqualiserRoad::kSse2: RampKernels::RunOne<CSse2Ramp4>(chain, plan, samples, count, planning); return;
#endif
  default: break;
  }
  if (planning != nullptr)
    PlanRampCoefficients(*planning);
  for (std::int32_t k = 0; k < count; ++k)
    RunLane(chain, plan, 0, 1, samples.input[k * samples.inputStride], &samples.output[k * samples.outputStride], k);
  RampKernels::StoreCoefficients(chain, plan, 0, 1, count);
}

void RunRampedChainPair(CRampedChain const& first, CStridedSamples const& firstSamples, CRampedChain const& second,
                        CStridedSamples const& secondSamples, CRampPlan const& plan, std::int32_t count)
{
  CRampPlanning const* const planning = nullptr;
  switch (GetEqualiserRoad()) {
#if ORCHID_EQUALISER_AVX2_ROAD
  case EEqualiserRoad::kAvx2:
    Detail::RunRampedChainPairAvx2(first, firstSamples, second, secondSamples, plan, count, planning);
    return;
#endif
#if defined(__SSE2__)
  case EEqualiserRoad::kSse2:
    RampKernels::RunPair<CSse2Ramp2>(first, firstSamples, second, secondSamples, plan, count, planning);
    return;
#endif
  default: break;
  }
  for (std::int32_t k = 0; k < count; ++k) {
    const float a = firstSamples.input[k * firstSamples.inputStride];
    const float b = secondSamples.input[k * secondSamples.inputStride];
    RunLane(first, plan, 0, 2, a, &firstSamples.output[k * firstSamples.outputStride], k);
    RunLane(second, plan, 1, 2, b, &secondSamples.output[k * secondSamples.outputStride], k);
  }
  RampKernels::StoreCoefficients(first, plan, 0, 2, count);
  RampKernels::StoreCoefficients(second, plan, 1, 2, count);
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
