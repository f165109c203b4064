/*
 * Checks conversion between floats and integer samples of 8 or 16 bits, where 1.0 corresponds to
 * 127 or 32767 steps and 8-bit samples are centred on 128.
 */
#include "OrchidExt/DXPlugin/SampleConversion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

namespace {

using namespace OrchidExt::DXPlugin;

// The lowest integer lies one step beyond -1 and is not clamped in this direction: -32768 / 32767
// is about -1.00003.
TEST(SampleConversion, IntegerToFloat)
{
  const std::int16_t pcm16[] = {32767, -32768, 0, 1, -1};
  float out16[5];
  ConvertToFloat(16, pcm16, 5, out16);
  EXPECT_EQ(out16[0], 1.0f);
  EXPECT_NEAR(out16[1], -1.00003f, 1e-5);
  EXPECT_EQ(out16[2], 0.0f);
  EXPECT_FLOAT_EQ(out16[3], 3.0518509e-05f);
  const std::uint8_t pcm8[] = {128, 255, 0, 129, 127};
  float out8[5];
  ConvertToFloat(8, pcm8, 5, out8);
  EXPECT_EQ(out8[0], 0.0f);
  EXPECT_FLOAT_EQ(out8[1], 1.0f);
  EXPECT_FLOAT_EQ(out8[2], -128.0f / 127.0f);
  EXPECT_FLOAT_EQ(out8[3], 0.007874016f);
}

// Cutting goes towards zero and comes before the 8-bit offset: -0.5 · 127 = -63.5 becomes -63,
// then 65. NaN becomes silence.
TEST(SampleConversion, FloatToIntegerClampsAndTruncates)
{
  struct Case
  {
    float in;
    std::int16_t pcm16;
    std::uint8_t pcm8;
    float clamped;
  };
  const Case cases[] = {
      {1.5f, 32767, 255, 1.0f}, {-1.5f, -32767, 1, -1.0f},  {0.0f, 0, 128, 0.0f},
      {0.5f, 16383, 191, 0.5f}, {-0.5f, -16383, 65, -0.5f}, {std::nanf(""), 0, 128, 0.0f},
  };
  for (Case const& c : cases) {
    // Each call gets its own copy, because the conversion writes to its input.
    float a = c.in, b = c.in;
    std::int16_t s;
    std::uint8_t u;
    ConvertFromFloat(16, &a, 1, &s);
    ConvertFromFloat(8, &b, 1, &u);
    EXPECT_EQ(s, c.pcm16) << c.in;
    EXPECT_EQ(u, c.pcm8) << c.in;
    EXPECT_EQ(a, c.clamped) << c.in << ": the clamped value is written back";
  }
  float x = 0.25f;
  std::int32_t untouched = 7;
  ConvertFromFloat(24, &x, 1, &untouched);
  EXPECT_EQ(untouched, 7);
}

}  // namespace
