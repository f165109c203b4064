/*
 * Covers views on float buffers, the vectors that group them into channels, and the copy, clear,
 * silence and cross-fade operations on them. A view owns no samples: it combines a buffer, an
 * offset and a stride, and a reader steps through the data by that stride. AsAudioStreams
 * recognises the record-based vector behind a general interface and gives null for other kinds.
 */
#include "Orchid/Audio/DSP/AudioStream.h"
#include "Orchid/Audio/DSP/StreamOperations.h"

#include <gtest/gtest.h>

using namespace Orchid::Audio::DSP;

namespace {

TEST(AudioStream, InterleavedViewReadsItsChannel)
{
  float buffer[6] = {0, 1, 2, 3, 4, 5};
  // Offset 1 and stride 2 over six floats select the values 1, 3 and 5, hence a length of 3. The
  // data pointer already includes the offset, so sample 2 lies 2 * 2 floats further on.
  CAudioStream right(buffer, 1, 6, 2);
  EXPECT_EQ(right.GetLength(), 3);
  EXPECT_EQ(right.GetConstData()[0], 1.0f);
  EXPECT_EQ(right.GetConstData()[2 * right.GetStride()], 5.0f);
  // A stride of 0 repeats one sample, and the length is then the given count, without a division
  // by the stride.
  CAudioStream constant(buffer, 0, 6, 0);
  EXPECT_EQ(constant.GetLength(), 6);
}

TEST(AudioStream, VectorsCountAndIndex)
{
  // A null array makes the count 0 even if a larger one is passed.
  CAudioStreams none(nullptr, 4);
  EXPECT_EQ(none.GetCount(), 0);
  CAudioStreamToStreams empty(nullptr);
  EXPECT_EQ(empty.GetCount(), 0);
  CAudioStream stream;
  CAudioStreamToStreams one(&stream);
  EXPECT_EQ(one.GetCount(), 1);
  EXPECT_EQ(one.GetAt(0), &stream);
  // A vector around a single stream ignores the index.
  EXPECT_EQ(one.GetAt(5), &stream);
  CEmptyStreams silence(2, 64);
  EXPECT_EQ(silence.GetCount(), 2);
  // The silent channels share one stream. It offers no writable data, only zeros to read, so
  // sharing is harmless.
  EXPECT_EQ(silence.GetAt(0), silence.GetAt(1));
  EXPECT_EQ(silence.GetAt(1)->GetLength(), 64);
  EXPECT_EQ(silence.GetAt(0)->GetData(), nullptr);
  EXPECT_EQ(silence.GetAt(0)->GetConstData()[0], 0.0f);
}

TEST(AudioStream, RecordsAreToldFromOtherVectors)
{
  CAudioStream streams[2];
  CAudioStreams records(streams, 2);
  Orchid::Containers::IVector<IAudioStream>* writable = &records;
  Orchid::Containers::IConstVector<IAudioStream> const* readable = &records;
  EXPECT_EQ(AsAudioStreams(writable), &records);
  EXPECT_EQ(AsAudioStreams(readable), &records);
  EXPECT_EQ(&AsAudioStreams(writable)->Stream(1), &streams[1]);
  EXPECT_EQ(AsAudioStreams(writable)->Count(), 2);

  CAudioStreamToStreams one(&streams[0]);
  CEmptyStreams silence(2, 8);
  Orchid::Containers::IVector<IAudioStream>* others[] = {&one, &silence, nullptr};
  for (auto* other : others) {
    EXPECT_EQ(AsAudioStreams(other), nullptr);
    // The cast selects the overload for constant vectors, which must reject the same kinds and
    // also accept null.
    EXPECT_EQ(AsAudioStreams(static_cast<Orchid::Containers::IConstVector<IAudioStream> const*>(other)), nullptr);
  }
}

TEST(StreamOperations, CopyClearAndSilence)
{
  float buffer[4] = {1, 2, 3, 4};
  CAudioStream out(buffer, 0, 4, 1);
  CopyStream(CEmptyStream(4), out, 4);
  for (float v : buffer)
    EXPECT_EQ(v, 0.0f);
  float data[3] = {0.01f, -0.01f, 0.0f};
  // A magnitude of exactly 0.01 still counts as silent, while 0.0101 does not.
  CAudioStream quiet(data, 0, 3, 1);
  EXPECT_TRUE(IsStreamSilent(quiet));
  data[2] = 0.0101f;
  EXPECT_FALSE(IsStreamSilent(quiet));
  // Source and destination may be the same stream, and the samples stay as they are.
  CopyStream(quiet, quiet, 3);
  EXPECT_EQ(data[2], 0.0101f);
  ClearStream(quiet);
  EXPECT_EQ(data[2], 0.0f);
}

struct CrossFadeCase
{
  const char* what;
  float gain;
  float step;
  float expected[4];
  // The gain meant for the next block, one step past the last sample's gain unless it was clamped.
  float storedGain;
  bool running;
};

TEST(StreamOperations, CrossFadeMovesAndClampsTheGain)
{
  const CrossFadeCase cases[] = {
      {"rising to the end", 0.95f, 0.1f, {0.95f, 1.0f, 1.0f, 1.0f}, 1.0f, false},
      {"falling", 0.95f, -0.1f, {0.95f, 0.85f, 0.75f, 0.65f}, 0.55f, true},
  };
  for (CrossFadeCase const& c : cases) {
    float one[4] = {1, 1, 1, 1};
    float out[4] = {};
    CAudioStream wetStream(one, 0, 4, 1);
    CAudioStream outStream(out, 0, 4, 1);
    CAudioStreamToStreams wet(&wetStream);
    CAudioStreamToStreams output(&outStream);
    float gain = c.gain;
    // Fading from silence to a constant 1 makes each output sample equal to the gain used for it.
    // Rising from 0.95 by 0.1 would reach 1.05, so it stops at 1 and the fade reports that it is
    // done. Falling gets to 0.55 after four samples, so it is still running.
    EXPECT_EQ(CrossFadeStreams(CEmptyStreams(1, 4), wet, output, 4, gain, c.step), c.running) << c.what;
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(out[i], c.expected[i], 1e-6f) << c.what << " " << i;
    EXPECT_NEAR(gain, c.storedGain, 1e-6f) << c.what;
  }
}

}  // namespace
