// The roads the equaliser's static kernels are compiled for, and which one runs. The library is
// built for plain x86-64; where the processor has AVX2 and FMA, the road that takes them is
// chosen when the library is loaded, never per block. Roads without fused multiply-adds give the
// same bits (BiquadSum); the fused road rounds each sum once (BiquadSumFused).
#pragma once

#include <atomic>
#include <cstdint>

// The AVX2 road is compiled where GCC compiles for x86 (EqualiserStaticAvx2.cpp).
#if defined(__GNUC__) && !defined(__clang__) && defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__))
#define ORCHID_EQUALISER_AVX2_ROAD 1
#else
#define ORCHID_EQUALISER_AVX2_ROAD 0
#endif

namespace Orchid {
namespace Audio {
namespace DSP {
namespace Filters {

struct CEqualiserChain;
struct CStridedSamples;
struct CPackedChainPair;
struct CPreparedPairBlend;

// The outputs of one frame of a pair.
struct CPairFrame
{
  float first;
  float second;
};

enum class EEqualiserRoad : std::uint8_t
{
  // Plain C++, one channel at a time.
  kPortable,
  // Two channels in the lanes of SSE2 registers.
  kSse2,
  // The same in the VEX encoding with fused multiply-adds.
  kAvx2,
};
constexpr int kEqualiserRoadCount = 3;

char const* EqualiserRoadName(EEqualiserRoad road);
// Whether this build and this processor can run the road.
bool IsEqualiserRoadAvailable(EEqualiserRoad road);
// Whether the road sums with fused multiply-adds.
constexpr bool IsFusedRoad(EEqualiserRoad road) { return road == EEqualiserRoad::kAvx2; }
// The fastest road the processor can run.
EEqualiserRoad BestEqualiserRoad();
EEqualiserRoad GetEqualiserRoad();
// Takes `road` where it is available and returns the road before; for tests and benchmarks.
EEqualiserRoad SetEqualiserRoad(EEqualiserRoad road);

// One road's kernels (EqualiserStaticKernels.h), as EqualiserChain.h calls them.
struct CEqualiserRoadKernels
{
  void (*chain)(CEqualiserChain const& chain, CStridedSamples const& samples, std::int32_t n);
  void (*pair)(CEqualiserChain const& first, CStridedSamples const& firstSamples, CEqualiserChain const& second,
               CStridedSamples const& secondSamples, std::int32_t n, CPreparedPairBlend const* blend);
  void (*packedPair)(CPackedChainPair& packed, CStridedSamples const& firstSamples,
                     CStridedSamples const& secondSamples, std::int32_t n, CPreparedPairBlend const* blend);
  // A block of one frame, its samples in registers: the same bits as a block of one.
  float (*chainFrame)(CEqualiserChain const& chain, float input);
  CPairFrame (*packedPairFrame)(CPackedChainPair& packed, float first, float second, CPreparedPairBlend const& blend);
};

namespace Detail {
extern CEqualiserRoadKernels const* const gEqualiserRoadKernels[kEqualiserRoadCount];
extern std::atomic<std::uint8_t> gEqualiserRoad;
}  // namespace Detail

// The kernels of the road that runs.
inline CEqualiserRoadKernels const& EqualiserKernels()
{
  return *Detail::gEqualiserRoadKernels[Detail::gEqualiserRoad.load(std::memory_order_relaxed)];
}

}  // namespace Filters
}  // namespace DSP
}  // namespace Audio
}  // namespace Orchid
