// The portable and SSE2 roads of the static kernels, and the choice of the road that runs.
#include "Orchid/Audio/DSP/Filters/EqualiserRoads.h"
#include "Orchid/Audio/DSP/Filters/EqualiserStaticKernels.h"

#include <cmath>

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

#if ORCHID_EQUALISER_AVX2_ROAD
namespace Detail {
// A const at namespace scope is local to its file unless declared extern, so this declaration is
// what lets the table below take the address of kernels defined elsewhere.
extern const CEqualiserRoadKernels gAvx2EqualiserKernels;
}  // namespace Detail
#endif

namespace {

// Every product and sum rounded on its own, in plain C++.
struct CPortableArithmetic
{
  static double Mul(double a, double b) { return a * b; }
  static double MulAdd(double a, double b, double c) { return a * b + c; }
  // The comparison is strict and works on the magnitude, so a value exactly at the bound survives.
  // A NaN compares false and passes through unchanged.
  static double Flush(double y) { return std::fabs(y) < kFloatNormalRoundingBound ? 0.0 : y; }
};

const CEqualiserRoadKernels kPortableKernels = {
    StaticKernels::RunChain<CPortableArithmetic>, StaticKernels::RunPairScalar<CPortableArithmetic>,
    StaticKernels::RunPackedPairScalar<CPortableArithmetic>, StaticKernels::RunChainFrame<CPortableArithmetic>,
    StaticKernels::RunPackedPairFrameScalar<CPortableArithmetic>};

#if defined(__SSE2__)

// The same operations, the flush without a branch, two channels in the lanes of a register.
struct CSse2Arithmetic
{
  static double Mul(double a, double b) { return a * b; }
  static double MulAdd(double a, double b, double c) { return a * b + c; }
  // The upper lane is set to zero and stays zero, so the scalar result follows exactly the rule of
  // the vector form.
  static double Flush(double y) { return _mm_cvtsd_f64(Flush(_mm_set_sd(y))); }
  static __m128d Mul(__m128d a, __m128d b) { return _mm_mul_pd(a, b); }
  static __m128d MulAdd(__m128d a, __m128d b, __m128d c) { return _mm_add_pd(_mm_mul_pd(a, b), c); }
  static __m128d Flush(__m128d y)
  {
    // The mask clears only the sign bit of each lane, which gives the absolute value.
    const __m128d magnitude = _mm_and_pd(y, _mm_castsi128_pd(_mm_set1_epi64x(0x7FFFFFFFFFFFFFFFLL)));
    // The comparison yields all ones in a lane below the bound, and andnot then clears that lane
    // to +0.0, even for a small negative y. NaN lanes compare false and are kept.
    return _mm_andnot_pd(_mm_cmplt_pd(magnitude, _mm_set1_pd(kFloatNormalRoundingBound)), y);
  }
};

const CEqualiserRoadKernels kSse2Kernels = {
    StaticKernels::RunChain<CSse2Arithmetic>, StaticKernels::RunPair<CSse2Arithmetic>,
    StaticKernels::RunPackedPair<CSse2Arithmetic>, StaticKernels::RunChainFrame<CSse2Arithmetic>,
    StaticKernels::RunPackedPairFrame<CSse2Arithmetic>};

#endif

bool ProcessorHasAvx2()
{
#if ORCHID_EQUALISER_AVX2_ROAD
  __builtin_cpu_init();
  // FMA is reported separately from AVX2, so both must be present.
  return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma");
#else
  return false;
#endif
}

// Must stay above gRoadChosen: variables of one file are initialised in order of definition, and
// the choice would otherwise read this flag while it is still false.
const bool gHasAvx2 = ProcessorHasAvx2();

constexpr EEqualiserRoad kBaseRoad =
#if defined(__SSE2__)
    EEqualiserRoad::kSse2;
#else
    EEqualiserRoad::kPortable;
#endif

}  // namespace

namespace Detail {

// Null marks a road that was not built in. A non-null AVX2 entry does not prove that the processor
// can run it, so IsEqualiserRoadAvailable decides, not this table.
CEqualiserRoadKernels const* const gEqualiserRoadKernels[kEqualiserRoadCount] = {
    &kPortableKernels,
#if defined(__SSE2__)
    &kSse2Kernels,
#else
    nullptr,
#endif
#if ORCHID_EQUALISER_AVX2_ROAD
    &gAvx2EqualiserKernels,
#else
    nullptr,
#endif
};

// The base road until the library's initialisation has looked at the processor.
std::atomic<std::uint8_t> gEqualiserRoad{static_cast<std::uint8_t>(kBaseRoad)};

}  // namespace Detail

namespace {
// The comma expression runs the setter for its effect during static initialisation. It replaces
// any road chosen earlier by another file's initialisers.
const bool gRoadChosen = (SetEqualiserRoad(BestEqualiserRoad()), true);
}  // namespace

char const* EqualiserRoadName(EEqualiserRoad road)
{
  switch (road) {
  case EEqualiserRoad::kPortable: return "portable";
  case EEqualiserRoad::kSse2: return "sse2";
  case EEqualiserRoad::kAvx2: return "avx2";
  }
  return "?";
}

bool IsEqualiserRoadAvailable(EEqualiserRoad road)
{
  switch (road) {
  case EEqualiserRoad::kPortable: return true;
#if defined(__SSE2__)
  case EEqualiserRoad::kSse2: return true;
#endif
  case EEqualiserRoad::kAvx2: return gHasAvx2;
  default: break;
  }
  return false;
}

EEqualiserRoad BestEqualiserRoad()
{
  return IsEqualiserRoadAvailable(EEqualiserRoad::kAvx2) ? EEqualiserRoad::kAvx2 : kBaseRoad;
}

EEqualiserRoad GetEqualiserRoad()
{
  return static_cast<EEqualiserRoad>(Detail::gEqualiserRoad.load(std::memory_order_relaxed));
}

// Returns the road in use before the call, which can be passed back later to restore it. An
// unavailable road leaves the setting alone, and the return value does not show the refusal.
EEqualiserRoad SetEqualiserRoad(EEqualiserRoad road)
{
  const EEqualiserRoad previous = GetEqualiserRoad();
  if (IsEqualiserRoadAvailable(road))
    Detail::gEqualiserRoad.store(static_cast<std::uint8_t>(road), std::memory_order_relaxed);
  return previous;
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
