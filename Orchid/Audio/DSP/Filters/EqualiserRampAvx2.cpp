// The ramped road's run on the AVX2 road: the kernels of EqualiserRampKernels.h in the VEX
// encoding, four lanes in one register, the step's sums and the carry's products and sums fused.
// Only this file's own functions are compiled for AVX2 and FMA: the headers it shares with the
// rest of the library come before the target options.
// The kernels' vectors pass through their templates by value; they are always inlined, so the
// note that such arguments changed their calling convention long ago does not concern them.
#if defined(__GNUC__)
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"
#include "Orchid/Audio/DSP/Filters/EqualiserRampPlanning.h"
#include "Orchid/Audio/DSP/Filters/EqualiserRoads.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <type_traits>

#if ORCHID_EQUALISER_AVX2_ROAD

#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2,fma")

#include "Orchid/Audio/DSP/Filters/EqualiserRampKernels.h"

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

namespace {

using RampKernels::TBits2;
using RampKernels::TBits4;
using RampKernels::TDoubles2;
using RampKernels::TDoubles4;

struct CFused2 : RampKernels::TRampLanes<TDoubles2>
{
  static TDoubles2 MulAdd(TDoubles2 a, TDoubles2 b, TDoubles2 c) { return _mm_fmadd_pd(a, b, c); }
  static TDoubles2 NegMulAdd(TDoubles2 a, TDoubles2 b, TDoubles2 c) { return _mm_fnmadd_pd(a, b, c); }
  static TDoubles2 MulSub(TDoubles2 a, TDoubles2 b, TDoubles2 c) { return _mm_fmsub_pd(a, b, c); }
  static TDoubles2 Sqrt(TDoubles2 a) { return _mm_sqrt_pd(a); }
  static TDoubles2 Select(TBits2 m, TDoubles2 a, TDoubles2 b)
  {
    return _mm_blendv_pd(b, a, reinterpret_cast<__m128d>(m));
  }
};

struct CFused4 : RampKernels::TRampLanes<TDoubles4>
{
  static TDoubles4 MulAdd(TDoubles4 a, TDoubles4 b, TDoubles4 c) { return _mm256_fmadd_pd(a, b, c); }
  static TDoubles4 NegMulAdd(TDoubles4 a, TDoubles4 b, TDoubles4 c) { return _mm256_fnmadd_pd(a, b, c); }
  static TDoubles4 MulSub(TDoubles4 a, TDoubles4 b, TDoubles4 c) { return _mm256_fmsub_pd(a, b, c); }
  static TDoubles4 Sqrt(TDoubles4 a) { return _mm256_sqrt_pd(a); }
  static TDoubles4 Select(TBits4 m, TDoubles4 a, TDoubles4 b)
  {
    return _mm256_blendv_pd(b, a, reinterpret_cast<__m256d>(m));
  }
};

}  // namespace

namespace Detail {

void RunRampedChainAvx2(CRampedChain const& chain, CRampPlan const& plan, CStridedSamples const& samples,
                        std::int32_t count, CRampPlanning const* planning);
void RunRampedChainPairAvx2(CRampedChain const& first, CStridedSamples const& firstSamples, CRampedChain const& second,
                            CStridedSamples const& secondSamples, CRampPlan const& plan, std::int32_t count,
                            CRampPlanning const* planning);

void RunRampedChainAvx2(CRampedChain const& chain, CRampPlan const& plan, CStridedSamples const& samples,
                        std::int32_t count, CRampPlanning const* planning)
{
  RampKernels::RunOne<CFused4>(chain, plan, samples, count, planning);
}

void RunRampedChainPairAvx2(CRampedChain const& first, CStridedSamples const& firstSamples, CRampedChain const& second,
                            CStridedSamples const& secondSamples, CRampPlan const& plan, std::int32_t count,
                            CRampPlanning const* /*planning*/)
{
  RampKernels::RunPairSkewed<CFused4, CFused2>(first, firstSamples, second, secondSamples, plan, count);
}

}  // namespace Detail

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid

#pragma GCC pop_options

#endif
