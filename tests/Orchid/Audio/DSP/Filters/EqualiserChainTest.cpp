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

}  // namespace
