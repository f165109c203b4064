#include "Orchid/Audio/DSP/ChannelBlendFrames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace Orchid::Audio::DSP;

namespace {

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Where a pair of streams lies: one interleaved buffer, two buffers of their own at strides 1 or
// 3, or the outputs over the inputs.
enum class ELayout
{
  kInterleaved,
  kApart,
  kStrided,
  kInPlace,
};

struct CPair
{
  std::vector<float> memory;
  float* first;
  float* second;
  std::ptrdiff_t stride;

  CPair(ELayout layout, int n) : memory(static_cast<size_t>(8 * n + 8), 0.0f)
  {
    switch (layout) {
    case ELayout::kInterleaved:
      first = memory.data();
      second = first + 1;
      stride = 2;
      break;
    case ELayout::kStrided:
      first = memory.data();
      second = first + 3 * n + 1;
      stride = 3;
      break;
    default:
      first = memory.data();
      second = first + n + 3;
      stride = 1;
      break;
    }
  }
};

// Samples with infinities, NaNs, overflows and zeros among them, and factors of every sign.
float Sample(int i, int channel)
{
  if (i % 7 == 3 && channel == 0)
    return std::numeric_limits<float>::infinity();
  if (i % 11 == 5)
    return std::numeric_limits<float>::quiet_NaN();
  if (i % 13 == 8)
    return 3e38f;
  if (i % 5 == 0)
    return -0.0f;
  return std::sin(0.37f * i + channel) * 2.5f;
}

float Factor(int i) { return i % 9 == 4 ? 0.0f : std::cos(0.21f * i) * 0.9f; }

}  // namespace

// Four frames at a time give the bits of Blend::ForwardOfFinite and Blend::InverseChecked frame
// by frame, whatever the streams' layout, the factors one per frame or one for all, and the
// forward pass tells whether every input was finite.
TEST(ChannelBlendFrames, FramesGiveTheBitsOfOneFrameAtATime)
{
  const ELayout layouts[] = {ELayout::kInterleaved, ELayout::kApart, ELayout::kStrided, ELayout::kInPlace};
  for (ELayout inLayout : layouts) {
    for (ELayout outLayout : layouts) {
      if ((inLayout == ELayout::kInPlace) != (outLayout == ELayout::kInPlace))
        continue;
      for (int n : {0, 1, 3, 4, 5, 8, 13, 37}) {
        for (bool steady : {false, true}) {
          for (bool finiteOnly : {false, true}) {
            SCOPED_TRACE("layouts " + std::to_string(static_cast<int>(inLayout)) + "/" +
                         std::to_string(static_cast<int>(outLayout)) + ", n " + std::to_string(n) +
                         (steady ? ", steady" : ", ramped") + (finiteOnly ? ", finite" : ""));
            std::vector<float> m(static_cast<size_t>(n + 1));
            for (int i = 0; i <= n; ++i)
              m[i] = Factor(i);
            CPair in(inLayout, n);
            CPair forward(outLayout, n);
            CPair inverse(outLayout, n);
            bool finite = true;
            for (int i = 0; i < n; ++i)
              for (int c = 0; c < 2; ++c) {
                const float v = finiteOnly ? std::sin(0.5f * i + c) : Sample(i, c);
                (c == 0 ? in.first : in.second)[i * in.stride] = v;
                finite = finite && std::isfinite(v);
              }
            CPair& fwdOut = inLayout == ELayout::kInPlace ? in : forward;
            std::vector<float> expectedForward(2 * static_cast<size_t>(n)), expectedInverse(2 * static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
              const float f = steady ? m[0] : m[i];
              const float a = in.first[i * in.stride], b = in.second[i * in.stride];
              Blend::ForwardOfFinite(1.0f + f, 1.0f - f, a, b, expectedForward[2 * i], expectedForward[2 * i + 1]);
              Blend::InverseChecked(1.0f + f, 1.0f - f, 1.0f / (f * f + 1.0f), a, b, expectedInverse[2 * i],
                                    expectedInverse[2 * i + 1]);
            }
            // The inverse first (it reads the inputs where they are), into its own pair unless in place.
            CPair copy = in;
            copy.first = copy.memory.data() + (in.first - in.memory.data());
            copy.second = copy.memory.data() + (in.second - in.memory.data());
            CPair& invOut = inLayout == ELayout::kInPlace ? copy : inverse;
            if (steady)
              Blend::InverseCheckedFrames<true>(m.data(), copy.first, copy.second, invOut.first, invOut.second,
                                                copy.stride, copy.stride, invOut.stride, invOut.stride, n);
            else
              Blend::InverseCheckedFrames<false>(m.data(), copy.first, copy.second, invOut.first, invOut.second,
                                                 copy.stride, copy.stride, invOut.stride, invOut.stride, n);
            const bool reported =
                steady ? Blend::ForwardOfFiniteFrames<true>(m.data(), in.first, in.second, fwdOut.first, fwdOut.second,
                                                            in.stride, in.stride, fwdOut.stride, fwdOut.stride, n)
                       : Blend::ForwardOfFiniteFrames<false>(m.data(), in.first, in.second, fwdOut.first, fwdOut.second,
                                                             in.stride, in.stride, fwdOut.stride, fwdOut.stride, n);
            EXPECT_EQ(reported, finite);
            for (int i = 0; i < n; ++i) {
              ASSERT_TRUE(SameBits(fwdOut.first[i * fwdOut.stride], expectedForward[2 * i])) << "forward " << i;
              ASSERT_TRUE(SameBits(fwdOut.second[i * fwdOut.stride], expectedForward[2 * i + 1])) << "forward " << i;
              ASSERT_TRUE(SameBits(invOut.first[i * invOut.stride], expectedInverse[2 * i])) << "inverse " << i;
              ASSERT_TRUE(SameBits(invOut.second[i * invOut.stride], expectedInverse[2 * i + 1])) << "inverse " << i;
            }
          }
        }
      }
    }
  }
}

// Outputs that lie over other frames' inputs run frame by frame, as the formulas do.
TEST(ChannelBlendFrames, OutputsOverOtherFramesInputsRunFrameByFrame)
{
  const int n = 12;
  std::vector<float> grouped(2 * n + 2), single(2 * n + 2);
  for (int i = 0; i < 2 * n + 2; ++i)
    grouped[i] = single[i] = std::sin(0.7f * i);
  const float m = 0.3f;
  // The outputs one frame on from the inputs, in one interleaved buffer.
  Blend::ForwardOfFiniteFrames<true>(&m, grouped.data(), grouped.data() + 1, grouped.data() + 2, grouped.data() + 3, 2,
                                     2, 2, 2, n);
  for (int i = 0; i < n; ++i)
    Blend::ForwardOfFinite(1.0f + m, 1.0f - m, single[2 * i], single[2 * i + 1], single[2 * i + 2], single[2 * i + 3]);
  for (int i = 0; i < 2 * n + 2; ++i)
    ASSERT_TRUE(SameBits(grouped[i], single[i])) << i;
}
