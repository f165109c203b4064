/*
 * Tests the cross-fade between two inputs, whose value runs from 0 (all A) to 1 (all B): SetSilent
 * picks the target and Process moves the value one step a sample. With A at 1.0 and B silent, an
 * output sample equals 1 minus the value, so the buffer shows the fade directly. The fader keeps
 * its value between blocks, while Reset and Setup settle it on the target at once.
 */
#include "Orchid/Audio/DSP/CrossFader.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Orchid::Audio::DSP;

namespace {

// One-channel A = 1.0 everywhere, B = silence, output buffer of n samples.
struct Fixture
{
  // The output starts at -5.0, which no mix of 1 and 0 gives, so a sample left unwritten shows.
  explicit Fixture(std::int32_t n) : a(std::size_t(n), 1.0f), out(std::size_t(n), -5.0f)
  {
    aStream[0].Set(a.data(), 0, n, 1);
    outStream[0].Set(out.data(), 0, n, 1);
  }
  void Run(CCrossFader& fader)
  {
    CAudioStreams aStreams(aStream, 1), outStreams(outStream, 1);
    CEmptyStreams silence(1, std::int32_t(out.size()));
    fader.Process(aStreams, silence, outStreams, std::int32_t(out.size()));
  }
  std::vector<float> a, out;
  CAudioStream aStream[1], outStream[1];
};

TEST(CrossFader, EndPointsCopyTheTargetInput)
{
  CCrossFader fader;
  fader.Setup(44100.0);
  EXPECT_FALSE(fader.IsFading());
  EXPECT_EQ(fader.GetValue(), 0.0f);
  Fixture f(8);
  f.Run(fader);
  EXPECT_EQ(f.out, f.a);

  fader.SetSilent(true);
  fader.Reset();
  EXPECT_FALSE(fader.IsFading());
  EXPECT_EQ(fader.GetValue(), 1.0f);
  f.Run(fader);
  EXPECT_EQ(f.out, std::vector<float>(8, 0.0f));
  // Setup keeps the target and settles on it.
  fader.Setup(48000.0);
  EXPECT_EQ(fader.GetValue(), 1.0f);
  EXPECT_GT(fader.GetStep(), 0.0f);
}

TEST(CrossFader, FadeTakesTenMilliseconds)
{
  CCrossFader fader;
  fader.Setup(44100.0);
  fader.SetSilent(true);
  Fixture f(100);
  f.Run(fader);
  EXPECT_TRUE(fader.IsFading());
  EXPECT_NEAR(fader.GetValue(), 100.0f / 441.0f, 1e-5f);
  // The first sample uses the value from before the block.
  EXPECT_EQ(f.out[0], 1.0f);
  EXPECT_NEAR(f.out[99], 1.0f - 99.0f / 441.0f, 1e-5f);

  // The same request again neither restarts nor reverses the fade.
  fader.SetSilent(true);
  EXPECT_GT(fader.GetStep(), 0.0f);
  int samples = 100;
  Fixture one(1);
  // Single samples find the exact end of the fade, 10 ms at 44100 Hz = 441 samples; the limit of
  // 1000 keeps an endless fade from hanging the test.
  while (fader.IsFading() && samples < 1000) {
    one.Run(fader);
    ++samples;
  }
  EXPECT_EQ(samples, 441);
  EXPECT_EQ(fader.GetValue(), 1.0f);
  one.Run(fader);
  EXPECT_EQ(one.out[0], 0.0f);
}

TEST(CrossFader, ReversalHeadsBackFromTheCurrentValue)
{
  CCrossFader fader;
  fader.Setup(44100.0);
  fader.SetSilent(true);
  Fixture f(200);
  f.Run(fader);
  const float reached = fader.GetValue();
  fader.SetSilent(false);
  EXPECT_LT(fader.GetStep(), 0.0f);
  Fixture g(100);
  g.Run(fader);
  // 200 samples up and 100 down leave 200/441 - 100/441, about 0.227; a restart from an end point
  // would miss it.
  EXPECT_NEAR(fader.GetValue(), reached - 100.0f / 441.0f, 1e-5f);

  // Processing in place: A is the output.
  CCrossFader copy(fader);
  std::vector<float> buffer(4, 1.0f);
  CAudioStream stream[1];
  stream[0].Set(buffer.data(), 0, 4, 1);
  CAudioStreams inPlace(stream, 1);
  CEmptyStreams silence(1, 4);
  const float before = copy.GetValue();
  copy.Process(inPlace, silence, inPlace, 4);
  EXPECT_FLOAT_EQ(buffer[0], 1.0f - before);
}

TEST(CrossFader, NoSampleRateSwitchesAtTheNextBlock)
{
  CCrossFader fader;
  fader.Setup(0.0);
  EXPECT_EQ(fader.GetStep(), 0.0f);
  fader.SetSilent(true);
  Fixture f(4);
  f.Run(fader);
  // A step of 0 cannot move the value, so the first block has to end the fade itself; the second
  // is then all B.
  EXPECT_FALSE(fader.IsFading());
  f.Run(fader);
  EXPECT_EQ(f.out, std::vector<float>(4, 0.0f));
}

}  // namespace
