/*
 * Drives a two-channel peak follower with short sequences and compares the envelope after each
 * frame. The envelope jumps up to a higher magnitude at once, stays there for the hold count, then
 * closes in on the current magnitude by a constant factor per sample. The second class adds a
 * maximum that outlives Reset until ResetMemory is called, much as the clip flag outlives it.
 */
#include "Orchid/Audio/DSP/Algorithm/PeakEnvelopeFollower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace Orchid::Audio::DSP::Algorithm;

namespace {

// Feeds the same value to both channels, recording channel 0's envelope after each frame.
std::vector<float> Envelopes(TPeakEnvelopeFollower<float>& f, std::vector<float> const& samples)
{
  std::vector<float> out;
  for (float s : samples) {
    const float frame[2] = {s, s};
    f.Process(frame);
    out.push_back(f.GetEnvelope(0));
  }
  return out;
}

TEST(PeakEnvelopeFollower, AttackHoldRelease)
{
  struct Case
  {
    char const* name;
    std::int32_t hold;
    double release;
    std::vector<float> input;
    std::vector<float> expected;
  };
  // The factor is 10^(-1/4), about 0.562, so four steps multiply the distance by 0.1, which is -20
  // dB.
  const float r = float(std::exp(-std::log(10.0) / 4.0));  // release over 4 samples
  // A falling step is (envelope - magnitude) * r + magnitude: from 1.0 towards 0.5 this gives
  // about 0.78. In the equal-sample case the second 0.5 uses up the hold of 1, so the final zero
  // falls at once. Had it restarted the hold, the last value would still be 0.5.
  const Case cases[] = {
      {"instant rise to a new peak", 0, 4.0, {0.2f, 0.6f}, {0.2f, 0.6f}},
      {"negative samples count by magnitude", 0, 4.0, {-0.5f}, {0.5f}},
      {"no hold: falls from the next sample", 0, 4.0, {1.0f, 0.0f}, {1.0f, r}},
      {"hold of 2: two samples at the peak, then the fall", 2, 4.0, {1.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f, r}},
      {"an equal sample is no rise and advances the hold",
       1,
       4.0,
       {0.5f, 0.5f, 0.5f, 0.0f},
       {0.5f, 0.5f, 0.5f, 0.5f * r}},
      {"falls towards the current magnitude", 0, 4.0, {1.0f, 0.5f}, {1.0f, (1.0f - 0.5f) * r + 0.5f}},
      {"no release tracks the magnitude", 0, 0.0, {1.0f, 0.25f, 0.0f}, {1.0f, 0.25f, 0.0f}},
  };
  for (Case const& c : cases) {
    TPeakEnvelopeFollower<float> f;
    f.Setup(c.hold, c.release);
    EXPECT_EQ(Envelopes(f, c.input), c.expected) << c.name;
  }
}

TEST(PeakEnvelopeFollower, FallsTwentyDecibelsOverTheReleaseTime)
{
  TPeakEnvelopeFollower<float> f;
  f.Setup(0, 1000.0);
  EXPECT_EQ(f.GetReleaseSamples(), 1000);
  // One sample for the rise and 1000 for the fall, which ends at a tenth of the peak.
  std::vector<float> input(1001, 0.0f);
  input[0] = 1.0f;
  EXPECT_NEAR(Envelopes(f, input).back(), 0.1f, 1e-4f);

  // Long decays end at exactly zero instead of lingering in denormals.
  f.Setup(0, 10.0);
  // With a release of 10, 2000 zeros mean 200 factors of ten, far more than a float can represent.
  const std::vector<float> tail = Envelopes(f, std::vector<float>(2000, 0.0f));
  EXPECT_EQ(tail.back(), 0.0f);
}

TEST(PeakEnvelopeFollower, ClipFlagSurvivesReset)
{
  TPeakEnvelopeFollower<float> f;
  const float full[2] = {1.0f, -1.0f};
  f.Process(full);
  EXPECT_FALSE(f.IsClipped(0));
  EXPECT_FALSE(f.IsClipped(1));
  // Only a magnitude above 1.0 counts as clipping, exactly full scale does not. The flag is kept
  // per channel, so channel 0 stays clear.
  const float over[2] = {0.0f, -1.0001f};
  f.Process(over);
  EXPECT_FALSE(f.IsClipped(0));
  EXPECT_TRUE(f.IsClipped(1));
  f.Reset();
  EXPECT_EQ(f.GetEnvelope(1), 0.0f);
  EXPECT_TRUE(f.IsClipped(1));
}

TEST(MemPeakEnvelopeFollower, MemoryHoldsTheMaximumUntilCleared)
{
  TMemPeakEnvelopeFollower<float> f;
  // No hold and no release make the envelope follow the input directly, so the memory is the only
  // thing that can still show 0.8.
  f.Setup(0, 0.0);
  const float frames[][2] = {{0.3f, 0.1f}, {0.8f, 0.2f}, {0.1f, 0.05f}};
  for (auto const& frame : frames)
    f.Process(frame);
  EXPECT_EQ(f.GetEnvelope(0), 0.1f);
  EXPECT_EQ(f.GetMemory(0), 0.8f);
  EXPECT_EQ(f.GetMemory(1), 0.2f);
  f.Reset();
  EXPECT_EQ(f.GetMemory(0), 0.8f);

  TMemPeakEnvelopeFollower<float> copy(f);
  f.ResetMemory();
  EXPECT_EQ(f.GetMemory(0), 0.0f);
  EXPECT_EQ(copy.GetMemory(0), 0.8f);
}

}  // namespace
