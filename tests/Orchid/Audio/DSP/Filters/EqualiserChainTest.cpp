#include "Orchid/Audio/DSP/Filters/EqualiserChain.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

using namespace Orchid::Audio::DSP::Filters;

namespace {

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
      x = BiquadStep(state.c[s], state.h[s], x);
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

TEST(EqualiserChain, OneChannelIsBitIdenticalToStageByStage)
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

TEST(EqualiserChain, TwoChannelsOverAnInterleavedBufferAreBitIdentical)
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

TEST(EqualiserChain, OneChannelInBlocksOfEverySizeIsBitIdentical)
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

TEST(EqualiserChain, PackedPairInBlocksOfEverySizeIsBitIdentical)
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
    PackChainPair(packedA.View(), packedB.View(), packed);
    int start = 0;
    for (int count : kMixedBlocks) {
      float* base = actual.data() + 2 * start;
      CStridedSamples pa{base, 2, base, 2};
      CStridedSamples pb{base + 1, 2, base + 1, 2};
      ProcessPackedChainPair(packed, pa, pb, count, blend);
      start += count;
    }
    ASSERT_EQ(start, n);
    for (int i = 0; i < 2 * n; ++i)
      ASSERT_TRUE(SameBits(actual[i], expected[i])) << (blend != nullptr) << " " << i;
    UnpackChainPairHistory(packed, packedA.View(), packedB.View());
    for (int s = 0; s < kEqualiserSections; ++s) {
      EXPECT_EQ(std::memcmp(&packedA.h[s], &plainA.h[s], sizeof(CBiquadHistory)), 0);
      EXPECT_EQ(std::memcmp(&packedB.h[s], &plainB.h[s], sizeof(CBiquadHistory)), 0);
    }
  }
}

}  // namespace
