// How the host streams audio: the sums of its level meter on every road and in their stated
// order, and an output file written in large pieces.
#include "LevelSums.h"
#include "OutputFile.h"
#include "WavFile.h"
#include "platform/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

namespace {

using namespace HalyardHost;
namespace fs = std::filesystem;

// Every road of the level sums the processor runs gives the same bits, and the sums of a plain
// loop in long double, for one and two channels over any number of frames from tiny to large
// values; a sample that is not finite makes the fast roads give up with nothing changed and the
// checked one count it.
TEST(LevelSums, EveryRoadSumsAsAPlainLoopDoes)
{
  std::vector<float> samples(2 * 4099);
  std::uint32_t state = 12345;
  for (float& v : samples) {
    state = state * 1664525u + 1013904223u;
    const int exponent = static_cast<int>(state >> 27) - 20;  // 2^-20 to 2^11
    v = std::ldexp(static_cast<float>(state & 0xFFFFu) / 65536.0f - 0.5f, exponent);
  }
  for (ELevelRoad road : {ELevelRoad::kPortable, ELevelRoad::kSse2, ELevelRoad::kAvx2}) {
    if (!CanRunLevelRoad(road))
      continue;
    SCOPED_TRACE(static_cast<int>(road));
    for (std::size_t channels : {1u, 2u}) {
      for (std::size_t count : {0u, 1u, 3u, 7u, 8u, 9u, 15u, 16u, 17u, 1000u, 4099u}) {
        if (count * channels > samples.size())
          continue;
        long double reference[2] = {};
        for (std::size_t i = 0; i < count * channels; ++i)
          reference[i % channels] += static_cast<long double>(samples[i]) * samples[i];
        double sums[2] = {}, checked[2] = {};
        std::int64_t bad[2] = {};
        SumSquaresChecked(samples.data(), channels, count, checked, bad);
        EXPECT_EQ(bad[0] + bad[1], 0);
        if (!SumSquaresFinite(road, samples.data(), channels, count, sums)) {
          EXPECT_EQ(road, ELevelRoad::kPortable);
          std::copy(checked, checked + 2, sums);
        }
        for (std::size_t ch = 0; ch < channels; ++ch) {
          EXPECT_EQ(sums[ch], checked[ch]) << channels << " channels, " << count << " frames, channel " << ch;
          EXPECT_NEAR(sums[ch], static_cast<double>(reference[ch]), 1e-13 * static_cast<double>(reference[ch]))
              << channels << " channels, " << count << " frames, channel " << ch;
        }
      }
    }
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
      std::vector<float> spoilt(samples.begin(), samples.begin() + 2 * 100);
      spoilt[2 * 37 + 1] = bad;
      double sums[2] = {1.0, 2.0};
      EXPECT_FALSE(SumSquaresFinite(road, spoilt.data(), 2, 100, sums));
      EXPECT_EQ(sums[0], 1.0);
      EXPECT_EQ(sums[1], 2.0);
      std::int64_t counted[2] = {};
      SumSquaresChecked(spoilt.data(), 2, 100, sums, counted);
      EXPECT_EQ(counted[0], 0);
      EXPECT_EQ(counted[1], 1);
      EXPECT_TRUE(std::isfinite(sums[1]));
    }
  }
}

// The levels come out as the sums of squares taken in the order the meter states (per pass: for
// one or two channels sixteen partial sums over the interleaved samples in turn, added as four
// lanes, the lanes of each channel, then the last samples one by one; for more, per channel four
// partial sums over the frames in turn, the last frames into the first), to the bit, whatever
// the channel count, the pieces the frames come in and where samples are not finite; the encoded
// entry point reads passes of 4096 samples.
TEST(LevelMeter, SumsAreTakenInTheirStatedOrderWithNonFiniteSamplesLeftOut)
{
  struct CReference
  {
    explicit CReference(int channels) : sums(channels, 0.0), bad(channels, 0) {}
    void Add(float const* x, std::size_t channels, std::size_t frames)
    {
      count += static_cast<std::int64_t>(frames);
      if (channels <= 2) {
        const std::size_t n = frames * channels, whole = n / 16 * 16;
        double partial[16] = {};
        double total[2] = {};
        for (std::size_t i = 0; i < n; ++i) {
          const float v = x[i];
          if (!std::isfinite(v))
            ++bad[i % channels];
          else if (i < whole)
            partial[i % 16] += static_cast<double>(v) * v;
        }
        double lanes[4];
        for (int l = 0; l < 4; ++l)
          lanes[l] = (partial[l] + partial[4 + l]) + (partial[8 + l] + partial[12 + l]);
        total[0] = lanes[0] + lanes[2];
        total[1] = lanes[1] + lanes[3];
        if (channels == 1)
          total[0] += total[1];
        for (std::size_t i = whole; i < n; ++i)
          if (std::isfinite(x[i]))
            total[i % channels] += static_cast<double>(x[i]) * x[i];
        for (std::size_t c = 0; c < channels; ++c)
          sums[c] += total[c];
        return;
      }
      for (std::size_t c = 0; c < channels; ++c) {
        double partial[4] = {0, 0, 0, 0};
        for (std::size_t f = 0; f < frames; ++f) {
          const float v = x[f * channels + c];
          if (!std::isfinite(v))
            ++bad[c];
          else
            partial[f < frames / 4 * 4 ? f % 4 : 0] += static_cast<double>(v) * v;
        }
        sums[c] += (partial[0] + partial[1]) + (partial[2] + partial[3]);
      }
    }
    double LevelDb(std::size_t c) const
    {
      const double finite = static_cast<double>(count - bad[c]);
      return 20 * std::log10(std::sqrt(sums[c] / finite));
    }
    std::vector<double> sums;
    std::vector<std::int64_t> bad;
    std::int64_t count = 0;
  };
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (int channels = 1; channels <= 3; ++channels) {
    for (int trial = 0; trial < 12; ++trial) {
      const std::size_t frames = 4001 + static_cast<std::size_t>(trial) * 777;
      std::vector<float> x(frames * static_cast<std::size_t>(channels));
      for (std::size_t i = 0; i < x.size(); ++i)
        x[i] = static_cast<float>(std::sin(0.37 * static_cast<double>(i) + trial) * (trial % 3 == 2 ? 1e18 : 0.4));
      if (trial % 2 == 1) {
        x[static_cast<std::size_t>(trial) * 13 % x.size()] = nan;
        x[x.size() - 1 - static_cast<std::size_t>(trial) % 3] = inf;
        x[x.size() / 2] = -inf;
      }
      SCOPED_TRACE("channels " + std::to_string(channels) + ", trial " + std::to_string(trial));
      // In pieces of varying length.
      CLevelMeter meter(channels);
      CReference reference(channels);
      for (std::size_t done = 0, piece = 1; done < frames; piece = piece * 7 % 3001 + 1) {
        const std::size_t n = std::min(piece, frames - done);
        meter.Add(x.data() + done * static_cast<std::size_t>(channels), static_cast<std::int64_t>(n));
        reference.Add(x.data() + done * static_cast<std::size_t>(channels), static_cast<std::size_t>(channels), n);
        done += n;
      }
      // As the bytes of float samples, in one call.
      CLevelMeter encoded(channels);
      encoded.AddEncoded(reinterpret_cast<std::uint8_t const*>(x.data()), static_cast<std::int64_t>(frames),
                         ESampleFormat::Float);
      CReference passes(channels);
      const std::size_t perPass = 4096 / static_cast<std::size_t>(channels);
      for (std::size_t done = 0; done < frames; done += perPass)
        passes.Add(x.data() + done * static_cast<std::size_t>(channels), static_cast<std::size_t>(channels),
                   std::min(perPass, frames - done));
      EXPECT_EQ(meter.Frames(), static_cast<std::int64_t>(frames));
      EXPECT_EQ(encoded.Frames(), static_cast<std::int64_t>(frames));
      for (int c = 0; c < channels; ++c) {
        const std::size_t k = static_cast<std::size_t>(c);
        EXPECT_EQ(meter.NonFinite(c), reference.bad[k]) << "channel " << c;
        EXPECT_EQ(meter.LevelDb(c), reference.LevelDb(k)) << "channel " << c;
        EXPECT_EQ(encoded.NonFinite(c), passes.bad[k]) << "channel " << c;
        EXPECT_EQ(encoded.LevelDb(c), passes.LevelDb(k)) << "channel " << c;
      }
    }
  }
}

// A regular output file is written in pieces of 256 KB, not one system call per block of audio:
// what was written stays in the buffer until 256 KB have come, and all of it reaches the file. A
// piece of 64 KB or more goes to the file at once, after what the buffer held.
TEST(OutputFile, IsWrittenInLargePieces)
{
  testing_support::TempFolder folder;
  auto Path = [&](std::string const& name) { return folder.Path() + "/" + name; };
  std::string error;
  COutputFile file;
  ASSERT_TRUE(file.Open(Path("big.wav"), &error)) << error;
  const std::string partial = Path("big.wav") + ".partial";
  std::vector<char> block(4096);
  std::size_t written = 0;
  for (int i = 0; i < 63; ++i) {
    std::fill(block.begin(), block.end(), static_cast<char>(i));
    ASSERT_TRUE(file.Write(block.data(), block.size(), &error)) << error;
    written += block.size();
  }
  EXPECT_EQ(fs::file_size(partial), 0u) << "252 KB still in the buffer";
  for (int i = 63; i < 100; ++i) {
    std::fill(block.begin(), block.end(), static_cast<char>(i));
    ASSERT_TRUE(file.Write(block.data(), block.size(), &error)) << error;
    written += block.size();
  }
  EXPECT_EQ(fs::file_size(partial), 256u << 10);
  std::vector<char> large(16 * 4096);
  for (std::size_t k = 0; k < 16; ++k)
    std::fill(large.begin() + static_cast<std::ptrdiff_t>(k * 4096),
              large.begin() + static_cast<std::ptrdiff_t>((k + 1) * 4096), static_cast<char>(100 + k));
  ASSERT_TRUE(file.Write(large.data(), large.size(), &error)) << error;
  written += large.size();
  EXPECT_EQ(fs::file_size(partial), written) << "the buffer's 144 KB, then the 64 KB piece";
  std::fill(block.begin(), block.end(), static_cast<char>(116));
  ASSERT_TRUE(file.Write(block.data(), block.size(), &error)) << error;
  written += block.size();
  ASSERT_TRUE(file.Commit(&error)) << error;
  std::ifstream in(Path("big.wav"), std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_EQ(content.size(), written);
  for (std::size_t i = 0; i < content.size(); i += 4096)
    EXPECT_EQ(content[i], static_cast<char>(i / 4096)) << "block " << i / 4096;
}

}  // namespace
