// The streaming thread runs while a second thread changes parameters and saves the state, as
// a host's editor and project saves do; run under ThreadSanitizer by the concurrency pass.
#include "ValidationHarness.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <thread>

namespace validation {
namespace {

class StreamingConcurrencyTest : public ::testing::TestWithParam<CEdition>
{};

TEST_P(StreamingConcurrencyTest, ParameterChangesAndStateSavesRaceNothingWhileStreaming)
{
  CHostedFilter host(GetParam());
  ASSERT_TRUE(host.Created()) << host.Error();
  int channels = 0;
  for (int c : {2, 1})
    if (channels == 0 && SUCCEEDED(host.Connect(ESampleFormat::Float, c, 48000, 64, 1024))) {
      channels = c;
      host.Disconnect();
    }
  ASSERT_GT(channels, 0);
  const int block = 64;
  const int blocks = 600;
  const std::size_t frameBytes = static_cast<std::size_t>(channels) * 4;
  const std::vector<BYTE> input =
      Noise(5, static_cast<std::size_t>(block * blocks * channels), ESampleFormat::Float, 1.0);
  ASSERT_TRUE(SUCCEEDED(host.Connect(ESampleFormat::Float, channels, 48000, block, input.size())));
  ASSERT_TRUE(SUCCEEDED(host.Start()));

  // The editor thread works until the streaming thread has delivered every block, and the
  // streaming thread does not start before the editor thread has made its first change.
  std::atomic<bool> started{false};
  std::atomic<bool> done{false};
  int saves = 0;
  int emptySaves = 0;
  std::thread editor([&] {
    CRandom random(11);
    IMediaParams* params = host.Params();
    const DWORD count = host.ParamCount();
    while (!done.load()) {
      params->SetParam(static_cast<DWORD>(random.Below(static_cast<int>(count))),
                       static_cast<MP_DATA>(random.Uniform()));
      started.store(true);
      if (random.Below(8) == 0) {
        ++saves;
        if (host.SaveState().empty())
          ++emptySaves;
      }
    }
  });
  while (!started.load())
    std::this_thread::yield();
  bool delivered = true;
  for (int b = 0; b < blocks && delivered; ++b)
    delivered = SUCCEEDED(host.Deliver(input.data() + static_cast<std::size_t>(b * block) * frameBytes,
                                       static_cast<std::size_t>(block) * frameBytes, b * block, b == 0));
  done.store(true);
  editor.join();
  host.Stop();
  EXPECT_TRUE(delivered);
  EXPECT_EQ(emptySaves, 0) << "of " << saves << " saves";
  ASSERT_EQ(host.Sink()->Size(), input.size());
  const BYTE* out = host.Sink()->Data();
  for (std::size_t i = 0; i < input.size() / 4; ++i) {
    float f;
    std::memcpy(&f, out + 4 * i, 4);
    ASSERT_TRUE(std::isfinite(f)) << "sample " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Editions, StreamingConcurrencyTest, ::testing::ValuesIn(Editions()),
                         [](const ::testing::TestParamInfo<CEdition>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace validation
