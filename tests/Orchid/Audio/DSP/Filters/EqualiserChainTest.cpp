#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"
#include "Support/DSP/EqualiserRoads.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Orchid::Audio::DSP::Filters;
using testing_support::RoadBiquadStep;

namespace {

// Every kernel on every road gives the bits of its road's arithmetic, stage by stage.
class EqualiserChain : public testing_support::EqualiserRoadTest
{};
ORCHID_ON_EVERY_EQUALISER_ROAD(EqualiserChain);

struct CChainState
{
  float gain;
  CBiquadCoefficients c[kEqualiserSections];
  CBiquadHistory h[kEqualiserSections];

  CEqualiserChain View()
  {
    CEqualiserChain chain;
    chain.gain = gain;
    for (int s = 0; s < kEqualiserSections; ++s) {
      chain.coefficients[s] = &c[s];
      chain.history[s] = &h[s];
    }
    return chain;
  }
};

// Mid peak, low shelf and high shelf of an equaliser at 44100 Hz.
CChainState MakeChain(float gain, double frequency, double bandwidth, double low, double mid, double high)
{
  const double t = 1.0 / 44100.0;
  CChainState state{};
  state.gain = gain;
  ComputePeakCoefficients(frequency * t * kTwoPi, bandwidth * 0.5, std::pow(10.0, mid * 0.025), state.c[0]);
  ComputeLowShelfCoefficients(frequency * std::pow(2.0, -bandwidth / 2) * t * kTwoPi, std::pow(10.0, low * 0.0125),
                              state.c[1]);
  ComputeHighShelfCoefficients(frequency * std::pow(2.0, bandwidth / 2) * t * kTwoPi, std::pow(10.0, high * 0.0125),
                               state.c[2]);
  return state;
}

// The plain road: the gain over the whole block, then each section over the whole block.
void StageByStage(CChainState& state, std::vector<float>& samples)
{
  for (float& x : samples)
    x = x * state.gain;
  for (int s = 0; s < kEqualiserSections; ++s)
    for (float& x : samples)
      x = RoadBiquadStep(state.c[s], state.h[s], x);
}

std::vector<float> TestSignal(int n, unsigned seed)
{
  std::vector<float> v(n);
  unsigned r = seed;
  for (int i = 0; i < n; ++i) {
    r = r * 1664525u + 1013904223u;
    v[i] = (i < 2000) ? static_cast<float>(static_cast<int>(r >> 8) % 20001 - 10000) * 1e-4f : 0.0f;
  }
  v[2000] = 1.0f;  // an impulse whose tail decays into the flush region
  return v;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_P(EqualiserChain, OneChannelIsBitIdenticalToStageByStage)
{
  CChainState fused = MakeChain(1.5f, 650, 1, 6, -9, 12);
  CChainState plain = fused;
  std::vector<float> expected = TestSignal(20000, 7);
  std::vector<float> actual = expected;
  StageByStage(plain, expected);
  CStridedSamples io{actual.data(), 1, actual.data(), 1};
  ProcessEqualiserChain(fused.View(), io, static_cast<int>(actual.size()));
  for (size_t i = 0; i < actual.size(); ++i)
    ASSERT_TRUE(SameBits(actual[i], expected[i])) << i;
  for (int s = 0; s < kEqualiserSections; ++s)
    EXPECT_EQ(std::memcmp(&fused.h[s], &plain.h[s], sizeof(CBiquadHistory)), 0);
}

TEST_P(EqualiserChain, TwoChannelsOverAnInterleavedBufferAreBitIdentical)
{
  CChainState fusedA = MakeChain(1.0f, 200, 0.5, -12, 18, 3);
  CChainState fusedB = MakeChain(0.5f, 5000, 3, 40, -40, -6);
  CChainState plainA = fusedA;
  CChainState plainB = fusedB;
  const int n = 200000;
  std::vector<float> left = TestSignal(n, 1), right = TestSignal(n, 2);
  std::vector<float> interleaved(2 * n);
  for (int i = 0; i < n; ++i) {
    interleaved[2 * i] = left[i];
    interleaved[2 * i + 1] = right[i];
  }
  StageByStage(plainA, left);
  StageByStage(plainB, right);
  // In place, in two blocks, so that the state carries across calls.
  for (int start : {0, n / 3}) {
    const int count = start == 0 ? n / 3 : n - n / 3;
    float* base = interleaved.data() + 2 * start;
    CStridedSamples a{base, 2, base, 2};
    CStridedSamples b{base + 1, 2, base + 1, 2};
    ProcessEqualiserChainPair(fusedA.View(), a, fusedB.View(), b, count);
  }
  bool sawFlushedTail = false;
  for (int i = 0; i < n; ++i) {
    ASSERT_TRUE(SameBits(interleaved[2 * i], left[i])) << "left " << i;
    ASSERT_TRUE(SameBits(interleaved[2 * i + 1], right[i])) << "right " << i;
    ASSERT_NE(std::fpclassify(interleaved[2 * i]), FP_SUBNORMAL);
    sawFlushedTail = sawFlushedTail || (i > 2000 && interleaved[2 * i] == 0.0f && interleaved[2 * i + 1] == 0.0f);
  }
  EXPECT_TRUE(sawFlushedTail);
  for (int s = 0; s < kEqualiserSections; ++s) {
    EXPECT_EQ(std::memcmp(&fusedA.h[s], &plainA.h[s], sizeof(CBiquadHistory)), 0);
    EXPECT_EQ(std::memcmp(&fusedB.h[s], &plainB.h[s], sizeof(CBiquadHistory)), 0);
  }
}

// Blocks of every size from one sample up, the shortest running in place and the longer ones
// through registers, leave the same bits as one long block; the state carries across calls.
const std::vector<int> kMixedBlocks = {1, 1, 2, 3, 4, 5, 1, 8, 4, 64, 1, 3, 200, 2, 1, 1000, 1100};

// The pair packed into `packed` and run in place over interleaved samples in kMixedBlocks, which
// cover them all.
void PackedPairInBlocks(CChainState& a, CChainState& b, CPairBlend const* blend, std::vector<float>& interleaved,
                        CPackedChainPair& packed)
{
  PackChainPair(a.View(), b.View(), packed);
  int start = 0;
  for (int count : kMixedBlocks) {
    float* base = interleaved.data() + 2 * start;
    CStridedSamples pa{base, 2, base, 2};
    CStridedSamples pb{base + 1, 2, base + 1, 2};
    ProcessPackedChainPair(packed, pa, pb, count, blend);
    start += count;
  }
  ASSERT_EQ(2 * static_cast<std::size_t>(start), interleaved.size());
}

TEST_P(EqualiserChain, OneChannelInBlocksOfEverySizeIsBitIdentical)
{
  CChainState blocked = MakeChain(0.75f, 3000, 2, -9, 12, 6);
  CChainState plain = blocked;
  std::vector<float> expected = TestSignal(2400, 3);
  std::vector<float> actual = expected;
  StageByStage(plain, expected);
  int start = 0;
  for (int count : kMixedBlocks) {
    ASSERT_LE(start + count, static_cast<int>(actual.size()));
    CStridedSamples io{actual.data() + start, 1, actual.data() + start, 1};
    ProcessEqualiserChain(blocked.View(), io, count);
    start += count;
  }
  for (int i = 0; i < start; ++i)
    ASSERT_TRUE(SameBits(actual[i], expected[i])) << i;
  for (int s = 0; s < kEqualiserSections; ++s)
    EXPECT_EQ(std::memcmp(&blocked.h[s], &plain.h[s], sizeof(CBiquadHistory)), 0);
}

TEST_P(EqualiserChain, PackedPairInBlocksOfEverySizeIsBitIdentical)
{
  CPairBlend midSide;
  midSide.p = 1.5f;
  midSide.q = 0.5f;
  midSide.g = 1.0f / 1.25f;
  CPairBlend const* const blends[] = {nullptr, &midSide};
  for (CPairBlend const* blend : blends) {
    CChainState plainA = MakeChain(1.25f, 300, 1, 12, -6, -12);
    CChainState plainB = MakeChain(0.5f, 8000, 0.5, -3, 9, 15);
    CChainState packedA = plainA;
    CChainState packedB = plainB;
    const int n = 2400;
    std::vector<float> left = TestSignal(n, 4), right = TestSignal(n, 5);
    std::vector<float> expected(2 * n);
    for (int i = 0; i < n; ++i) {
      expected[2 * i] = left[i];
      expected[2 * i + 1] = right[i];
    }
    std::vector<float> actual = expected;
    CStridedSamples a{expected.data(), 2, expected.data(), 2};
    CStridedSamples b{expected.data() + 1, 2, expected.data() + 1, 2};
    ProcessEqualiserChainPair(plainA.View(), a, plainB.View(), b, n, blend);
    CPackedChainPair packed;
    ASSERT_NO_FATAL_FAILURE(PackedPairInBlocks(packedA, packedB, blend, actual, packed));
    for (int i = 0; i < 2 * n; ++i)
      ASSERT_TRUE(SameBits(actual[i], expected[i])) << (blend != nullptr) << " " << i;
    UnpackChainPairHistory(packed, packedA.View(), packedB.View());
    for (int s = 0; s < kEqualiserSections; ++s) {
      EXPECT_EQ(std::memcmp(&packedA.h[s], &plainA.h[s], sizeof(CBiquadHistory)), 0);
      EXPECT_EQ(std::memcmp(&packedB.h[s], &plainB.h[s], sizeof(CBiquadHistory)), 0);
    }
  }
}

// Samples that are finite, including the values where the zero of a product or an overflow
// decides the bits: signed zeros, subnormals, the largest floats.
std::vector<float> EdgeSamples()
{
  std::vector<float> v = {0.0f,
                          -0.0f,
                          1.0f,
                          -1.0f,
                          0.3f,
                          -0.7f,
                          std::numeric_limits<float>::denorm_min(),
                          -std::numeric_limits<float>::denorm_min(),
                          std::numeric_limits<float>::min(),
                          std::numeric_limits<float>::max(),
                          -std::numeric_limits<float>::max(),
                          1e30f,
                          -3e-30f};
  unsigned r = 5;
  for (int i = 0; i < 40; ++i) {
    r = r * 1664525u + 1013904223u;
    v.push_back(static_cast<float>(static_cast<int>(r >> 8) % 20001 - 10000) * 1e-4f);
  }
  return v;
}

// The mode factors the two-channel equaliser gives, m = -1 ("Stereo") to 0 ("Mid-Side") and
// beyond, with p = 1 + m, q = 1 - m, g = 1 / (m m + 1).
std::vector<CPairBlend> Blends()
{
  std::vector<CPairBlend> blends;
  for (float m : {-1.0f, 0.0f, -0.5f, -0.999f, -0.001f, 0.25f, 1.0f}) {
    CPairBlend b;
    b.p = 1.0f + m;
    b.q = 1.0f - m;
    b.g = 1.0f / (m * m + 1.0f);
    blends.push_back(b);
  }
  return blends;
}

// For every pair of finite samples and every mode the blend gives the bits of its plain formula,
// before and after the equalisers.
TEST(EqualiserBlend, BlendOfFiniteSamplesKeepsTheFormulasBits)
{
  const std::vector<float> samples = EdgeSamples();
  for (CPairBlend const& blend : Blends()) {
    const float p = blend.p, q = blend.q, g = blend.g;
    for (float v0 : samples) {
      for (float v1 : samples) {
        float a = v0, b = v1;
        blend.Forward(a, b);
        ASSERT_TRUE(SameBits(a, (p * v1 + q * v0) * 0.5f)) << p << " " << v0 << " " << v1;
        ASSERT_TRUE(SameBits(b, (q * v1 - p * v0) * 0.5f)) << p << " " << v0 << " " << v1;
        float out0 = v0, out1 = v1;
        blend.Inverse(out0, out1, 0.5f, -0.5f);
        ASSERT_TRUE(SameBits(out0, g * (q * v0 - p * v1))) << p << " " << v0 << " " << v1;
        ASSERT_TRUE(SameBits(out1, g * (p * v0 + q * v1))) << p << " " << v0 << " " << v1;
      }
    }
  }
}

// The scalar road of a pair in blocks, frame by frame: the blend, each chain's gain and sections,
// the inverse blend with the frame's inputs; a block whose last output of a chain is not finite
// ends with that chain's sections that are not finite starting again from silence.
void ScalarPair(CChainState& a, CChainState& b, CPairBlend const* blend, std::vector<int> const& blocks,
                std::vector<float>& interleaved)
{
  size_t i = 0;
  for (int count : blocks) {
    float lastA = 0.0f, lastB = 0.0f;
    for (int k = 0; k < count; ++k, i += 2) {
      const float in0 = interleaved[i];
      const float in1 = interleaved[i + 1];
      float x = in0, y = in1;
      if (blend != nullptr)
        blend->Forward(x, y);
      x = x * a.gain;
      y = y * b.gain;
      for (int s = 0; s < kEqualiserSections; ++s) {
        x = RoadBiquadStep(a.c[s], a.h[s], x);
        y = RoadBiquadStep(b.c[s], b.h[s], y);
      }
      lastA = x;
      lastB = y;
      if (blend != nullptr)
        blend->Inverse(x, y, in0, in1);
      interleaved[i] = x;
      interleaved[i + 1] = y;
    }
    if (!std::isfinite(lastA))
      RestartNonFiniteHistories(a.View());
    if (!std::isfinite(lastB))
      RestartNonFiniteHistories(b.View());
  }
}

bool SameOrBothNaN(float a, float b) { return SameBits(a, b) || (std::isnan(a) && std::isnan(b)); }

// In every mode, with NaNs, infinities and signed zeros in either channel, the pair's lanes
// (blocks of every size, packed or not) give the bits of the scalar blend and sections.
TEST_P(EqualiserChain, PairOfLanesTakesTheScalarBlendsArithmeticWithSamplesThatAreNotFinite)
{
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<CPairBlend> blends = Blends();
  for (size_t k = 0; k <= blends.size(); ++k) {
    CPairBlend const* blend = k < blends.size() ? &blends[k] : nullptr;
    SCOPED_TRACE(blend != nullptr ? "p " + std::to_string(blend->p) : std::string("no blend"));
    const int n = 2400;
    std::vector<float> left = TestSignal(n, 8), right = TestSignal(n, 9);
    std::vector<float> expected(2 * n);
    for (int i = 0; i < n; ++i) {
      expected[2 * i] = left[i];
      expected[2 * i + 1] = right[i];
    }
    // Bad samples in one channel, in the other, in both; signed zeros beside them.
    const std::vector<std::pair<int, float>> bad = {{201, nan},   {202, -0.0f}, {600, inf},   {1301, -inf}, {1302, nan},
                                                    {1303, 0.0f}, {2111, inf},  {2112, -inf}, {2113, -0.0f}};
    for (auto const& b : bad)
      expected[static_cast<size_t>(b.first)] = b.second;
    std::vector<float> packedRun = expected;
    std::vector<float> pairRun = expected;
    std::vector<float> expectedInBlocks = expected;
    CChainState scalarA = MakeChain(1.25f, 300, 1, 12, -6, -12);
    CChainState scalarB = MakeChain(0.5f, 8000, 0.5, -3, 9, 15);
    CChainState pairA = scalarA, pairB = scalarB, packedA = scalarA, packedB = scalarB;
    CChainState blocksA = scalarA, blocksB = scalarB;
    ScalarPair(scalarA, scalarB, blend, {n}, expected);
    ScalarPair(blocksA, blocksB, blend, kMixedBlocks, expectedInBlocks);
    CStridedSamples a{pairRun.data(), 2, pairRun.data(), 2};
    CStridedSamples b{pairRun.data() + 1, 2, pairRun.data() + 1, 2};
    ProcessEqualiserChainPair(pairA.View(), a, pairB.View(), b, n, blend);
    CPackedChainPair packed;
    ASSERT_NO_FATAL_FAILURE(PackedPairInBlocks(packedA, packedB, blend, packedRun, packed));
    for (int i = 0; i < 2 * n; ++i) {
      ASSERT_TRUE(SameOrBothNaN(pairRun[i], expected[i])) << i << ": " << pairRun[i] << " " << expected[i];
      ASSERT_TRUE(SameOrBothNaN(packedRun[i], expectedInBlocks[i]))
          << i << ": " << packedRun[i] << " " << expectedInBlocks[i];
    }
  }
}

// The kernels take their own road for interleaved channels and for blocks longer than the
// sections' skew: channels in buffers of their own, at strides of their own, and blocks of every
// length around those bounds give the bits of the scalar blend and sections too.
TEST_P(EqualiserChain, PairsOfEveryLayoutAndLengthGiveTheScalarBits)
{
  CPairBlend midSide;
  midSide.p = 1.5f;
  midSide.q = 0.5f;
  midSide.g = 1.0f / 1.25f;
  const std::vector<int> lengths = {1, 2, 3, 4, 5, 6, 8, 9, 15, 16, 17, 31, 64, 333};
  int total = 0;
  for (int n : lengths)
    total += n;
  std::vector<float> left = TestSignal(2400, 11), right = TestSignal(2400, 12);
  left.resize(static_cast<size_t>(total));
  right.resize(static_cast<size_t>(total));
  struct CLayout
  {
    char const* name;
    int strideA, strideB;
  };
  CPairBlend const* const blends[] = {nullptr, &midSide};
  for (CLayout const& layout : {CLayout{"planar", 1, 1}, CLayout{"strided", 3, 2}})
    for (CPairBlend const* blend : blends)
      for (bool packed : {false, true}) {
        SCOPED_TRACE(std::string(layout.name) + (blend ? ", mid/side" : "") + (packed ? ", packed" : ""));
        CChainState a = MakeChain(1.25f, 300, 1, 12, -6, -12), b = MakeChain(0.5f, 8000, 0.5, -3, 9, 15);
        CChainState scalarA = a, scalarB = b;
        std::vector<float> interleaved(2 * static_cast<size_t>(total));
        for (int i = 0; i < total; ++i) {
          interleaved[2 * i] = left[i];
          interleaved[2 * i + 1] = right[i];
        }
        std::vector<float> expected = interleaved;
        ScalarPair(scalarA, scalarB, blend, lengths, expected);
        std::vector<float> bufferA(static_cast<size_t>(layout.strideA * total)),
            bufferB(static_cast<size_t>(layout.strideB * total));
        for (int i = 0; i < total; ++i) {
          bufferA[static_cast<size_t>(i * layout.strideA)] = left[i];
          bufferB[static_cast<size_t>(i * layout.strideB)] = right[i];
        }
        CPackedChainPair lanes;
        PackChainPair(a.View(), b.View(), lanes);
        int start = 0;
        for (int n : lengths) {
          float* pa = bufferA.data() + start * layout.strideA;
          float* pb = bufferB.data() + start * layout.strideB;
          const CStridedSamples sa{pa, layout.strideA, pa, layout.strideA};
          const CStridedSamples sb{pb, layout.strideB, pb, layout.strideB};
          if (packed)
            ProcessPackedChainPair(lanes, sa, sb, n, blend);
          else
            ProcessEqualiserChainPair(a.View(), sa, b.View(), sb, n, blend);
          start += n;
        }
        if (packed)
          UnpackChainPairHistory(lanes, a.View(), b.View());
        for (int i = 0; i < total; ++i) {
          ASSERT_TRUE(SameBits(bufferA[static_cast<size_t>(i * layout.strideA)], expected[2 * i])) << "first " << i;
          ASSERT_TRUE(SameBits(bufferB[static_cast<size_t>(i * layout.strideB)], expected[2 * i + 1]))
              << "second " << i;
        }
        for (int s = 0; s < kEqualiserSections; ++s) {
          EXPECT_EQ(std::memcmp(&a.h[s], &scalarA.h[s], sizeof(CBiquadHistory)), 0) << s;
          EXPECT_EQ(std::memcmp(&b.h[s], &scalarB.h[s], sizeof(CBiquadHistory)), 0) << s;
        }
      }
}

// One channel in blocks of every length around the skew and the lanes' bounds, at a stride.
TEST_P(EqualiserChain, OneChannelOfEveryLengthAtAStrideGivesTheStagesBits)
{
  const std::vector<int> lengths = {1, 4, 5, 6, 8, 9, 15, 16, 17, 31, 64, 333};
  int total = 0;
  for (int n : lengths)
    total += n;
  CChainState chain = MakeChain(0.75f, 3000, 2, -9, 12, 6);
  CChainState plain = chain;
  std::vector<float> expected = TestSignal(2400, 13);
  expected.resize(static_cast<size_t>(total));
  std::vector<float> strided(3 * static_cast<size_t>(total));
  for (int i = 0; i < total; ++i)
    strided[3 * static_cast<size_t>(i)] = expected[i];
  StageByStage(plain, expected);
  int start = 0;
  for (int n : lengths) {
    float* p = strided.data() + 3 * start;
    ProcessEqualiserChain(chain.View(), CStridedSamples{p, 3, p, 3}, n);
    start += n;
  }
  for (int i = 0; i < total; ++i)
    ASSERT_TRUE(SameBits(strided[3 * static_cast<size_t>(i)], expected[i])) << i;
  for (int s = 0; s < kEqualiserSections; ++s)
    EXPECT_EQ(std::memcmp(&chain.h[s], &plain.h[s], sizeof(CBiquadHistory)), 0) << s;
}

// The road is one the processor runs: the best of them to begin with, and a road it cannot run
// is not taken.
TEST(EqualiserRoads, TheRoadThatRunsIsOneTheProcessorRuns)
{
  EXPECT_TRUE(IsEqualiserRoadAvailable(BestEqualiserRoad()));
  EXPECT_TRUE(IsEqualiserRoadAvailable(EEqualiserRoad::kPortable));
  const EEqualiserRoad before = GetEqualiserRoad();
  EXPECT_EQ(before, BestEqualiserRoad());
  for (EEqualiserRoad road : {EEqualiserRoad::kPortable, EEqualiserRoad::kSse2, EEqualiserRoad::kAvx2}) {
    const EEqualiserRoad previous = SetEqualiserRoad(road);
    EXPECT_EQ(GetEqualiserRoad(), IsEqualiserRoadAvailable(road) ? road : previous) << EqualiserRoadName(road);
    SetEqualiserRoad(before);
  }
  EXPECT_EQ(GetEqualiserRoad(), before);
}

// A block whose last output is not finite ends with every section whose history is not finite
// starting again from silence, on one chain, on a pair and on a packed pair, in blocks long and
// short; a chain or lane that stayed finite keeps its memory, bit for bit.
TEST_P(EqualiserChain, ABlockEndsWithItsSectionsThatAreNotFiniteStartingAgainFromSilence)
{
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const CBiquadHistory silence;
  std::vector<float> clean = TestSignal(2400, 4);
  clean.resize(64);
  for (int n : {64, 3}) {
    SCOPED_TRACE("blocks of " + std::to_string(n));
    const int at = n - 2;
    CChainState bad = MakeChain(1.0f, 650, 1, 6, -9, 12);
    std::vector<float> samples = clean;
    samples[at] = nan;
    CStridedSamples io{samples.data(), 1, samples.data(), 1};
    ProcessEqualiserChain(bad.View(), io, n);
    EXPECT_FALSE(std::isfinite(samples[at + 1]));
    for (int s = 0; s < kEqualiserSections; ++s)
      EXPECT_EQ(std::memcmp(&bad.h[s], &silence, sizeof silence), 0) << s;

    for (int lane = 0; lane < 2; ++lane) {
      for (bool packed : {false, true}) {
        SCOPED_TRACE(std::string(packed ? "packed pair, " : "pair, ") + "lane " + std::to_string(lane));
        CChainState pair[2] = {MakeChain(1.0f, 650, 1, 6, -9, 12), MakeChain(0.5f, 3000, 2, -3, 6, 9)};
        CChainState alone = pair[1 - lane];
        std::vector<float> interleaved(2 * n), single(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
          interleaved[2 * i] = interleaved[2 * i + 1] = single[i] = clean[i];
        }
        interleaved[2 * at + lane] = nan;
        CStridedSamples a{interleaved.data(), 2, interleaved.data(), 2};
        CStridedSamples b{interleaved.data() + 1, 2, interleaved.data() + 1, 2};
        CPackedChainPair lanes;
        if (packed) {
          PackChainPair(pair[0].View(), pair[1].View(), lanes);
          ProcessPackedChainPair(lanes, a, b, n);
          UnpackChainPairHistory(lanes, pair[0].View(), pair[1].View());
        } else {
          ProcessEqualiserChainPair(pair[0].View(), a, pair[1].View(), b, n);
        }
        CStridedSamples aloneIo{single.data(), 1, single.data(), 1};
        ProcessEqualiserChain(alone.View(), aloneIo, n);
        for (int s = 0; s < kEqualiserSections; ++s) {
          EXPECT_EQ(std::memcmp(&pair[lane].h[s], &silence, sizeof silence), 0) << s;
          EXPECT_EQ(std::memcmp(&pair[1 - lane].h[s], &alone.h[s], sizeof silence), 0) << s;
        }
      }
    }
  }

  // Only the last section's history is not finite: the first two keep their memory.
  CChainState last = MakeChain(1.0f, 650, 1, 6, -9, 12);
  std::vector<float> samples = clean;
  CStridedSamples io{samples.data(), 1, samples.data(), 1};
  ProcessEqualiserChain(last.View(), io, 64);
  const CChainState before = last;
  last.h[2].y1 = std::numeric_limits<double>::infinity();
  RestartNonFiniteHistories(last.View());
  EXPECT_EQ(std::memcmp(&last.h[0], &before.h[0], sizeof silence), 0);
  EXPECT_EQ(std::memcmp(&last.h[1], &before.h[1], sizeof silence), 0);
  EXPECT_EQ(std::memcmp(&last.h[2], &silence, sizeof silence), 0);
}

}  // namespace
