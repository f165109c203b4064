// A stream that starts bypassed leaves every sample as it is from its first frame: nothing was
// heard before it, so there is nothing to fade from. A change while streaming still fades.
#include "FilterFixture.h"
#include "ParamsFixture.h"

#include "PluginsFilters/HalyardEQ.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

namespace {

using namespace DXPluginTest;

// Each case connects a fresh filter, raises the pre-gain to 30 so that processed output differs
// plainly from the input, starts the graph and pushes a sine through Deliver, which hands back
// what the sink received. Parameter 0 is the bypass, with 1.0 for on and 0.0 for off. The first
// test reaches a bypassed start in five ways and compares the output bit for bit. The second
// switches the bypass on after one block and looks for the fade, then for the exact input.
constexpr int kFrames = 2048;
constexpr int kFadeFrames = 441;  // 10 ms at 44100 Hz

struct CEdition
{
  const char* name;
  WORD channels;
  // The index depends on the layout: 2 for the two-channel filter, 1 for mono.
  DWORD gainIndex;  // the first equaliser's pre-gain
};

const CEdition kEditions[] = {{"dual", 2, 2}, {"mono", 1, 1}};

Orchid::Audio::DSP::IFilter* MakeDSP(CEdition const& e)
{
  if (e.channels == 1)
    return new PluginsFilters::CHalyardEQ();
  return nullptr;  // the fixture's two-channel equaliser
}

std::vector<float> Signal(int channels)
{
  std::vector<float> samples(static_cast<std::size_t>(kFrames * channels));
  // The phase advances per sample, not per frame, so in the interleaved two-channel signal left
  // and right differ and swapped channels would show.
  for (std::size_t i = 0; i < samples.size(); ++i)
    samples[i] = static_cast<float>(0.4 * std::sin(0.037 * static_cast<double>(i)));
  return samples;
}

// Delivers `samples` from frame `from` on in blocks of `block` frames, the first one marked as a
// discontinuity when `discontinuity`; returns what the sink received from this call.
std::vector<float> Deliver(CFilterFixture& f, std::vector<float> const& samples, int channels, int block,
                           bool discontinuity = true)
{
  // Without this the result would also hold the output of earlier calls.
  f.sink->ClearRecord();
  const int frames = static_cast<int>(samples.size()) / channels;
  for (int start = 0; start < frames; start += block) {
    const int n = std::min(block, frames - start);
    // Times are in units of 100 ns and begin at 0 in every call: frame 441 gives 441 * 10000000 /
    // 44100 = 100000, which is 10 ms. The product needs 64 bits.
    REFERENCE_TIME t = static_cast<REFERENCE_TIME>(start) * UNITS / 44100;
    EXPECT_EQ(f.source->Deliver(samples.data() + channels * start, n * channels * 4, &t, nullptr,
                                discontinuity && start == 0),
              S_OK);
  }
  return f.ReceivedFloats();
}

bool SameBits(std::vector<float> const& a, std::vector<float> const& b)
{
  // Compares bits rather than values, so even a zero with a changed sign counts as a difference.
  // The size is checked first to keep memcmp within both buffers.
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(float)) == 0;
}

void SetPlain(CFilterFixture& f, DWORD index, double plain)
{
  IDXParamValues* values = f.filter;
  float normalized = 0;
  // A failed assertion leaves just this helper, so callers wrap it in ASSERT_NO_FATAL_FAILURE to
  // stop as well.
  ASSERT_EQ(values->PlainToNormalized(index, plain, &normalized), S_OK);
  ASSERT_EQ(f.filter->GetMediaParams()->SetParam(index, normalized), S_OK);
}

TEST(BypassAtStreamStart, EveryRoadLeavesTheInputAsItIsFromTheFirstFrame)
{
  enum class ERoad
  {
    Set,
    Preset,
    AutomationAtZero,
    StopAndRunAgain,
    FlushAndStartAgain
  };
  const struct
  {
    const char* what;
    ERoad road;
  } roads[] = {
      {"set before the run", ERoad::Set},
      {"from a preset file", ERoad::Preset},
      {"automation on from time 0", ERoad::AutomationAtZero},
      {"stopped and run again", ERoad::StopAndRunAgain},
      {"flushed and delivered again", ERoad::FlushAndStartAgain},
  };
  for (CEdition const& e : kEditions) {
    for (auto const& road : roads) {
      for (int block : {1, 64, 512}) {
        SCOPED_TRACE(std::string(e.name) + ", " + road.what + ", block " + std::to_string(block));
        CFilterFixture f(MakeDSP(e));
        // The buffer holds 512 frames of 4-byte samples, the largest block used here.
        ASSERT_EQ(f.Connect(Wave(WAVE_FORMAT_IEEE_FLOAT, e.channels, 44100, 32), nullptr, 512 * 4 * e.channels), S_OK);
        ASSERT_NO_FATAL_FAILURE(SetPlain(f, e.gainIndex, 30.0));
        if (road.road == ERoad::AutomationAtZero) {
          // A constant 1.0 for one second, well past the 2048 frames (about 46 ms) delivered. On
          // this road the bypass parameter is not set directly.
          MP_ENVELOPE_SEGMENT on = Segment(0, UNITS, 1.0f, 1.0f, MP_CURVE_JUMP);
          ASSERT_EQ(f.filter->GetMediaParams()->AddEnvelope(0, 1, &on), S_OK);
        } else {
          ASSERT_NO_FATAL_FAILURE(SetPlain(f, 0, 1.0));
        }
        if (road.road == ERoad::Preset) {
          Orchid::Audio::Plugin::CAudioPluginInternalsBase& internals =
              static_cast<CDXInternalsCore&>(f.filter->GetCore()).GetInternals();
          const std::string path = f.folder.Path() + "/user/Loud Bypass.preset";
          ASSERT_TRUE(internals.SavePresetFile(path.c_str()));
          // Switched off after saving, so that only loading the file can turn it on again.
          ASSERT_NO_FATAL_FAILURE(SetPlain(f, 0, 0.0));
          ASSERT_TRUE(internals.LoadPresetFile(path.c_str()));
          MP_DATA bypass = 0;
          ASSERT_EQ(f.filter->GetMediaParams()->GetParam(0, &bypass), S_OK);
          ASSERT_EQ(bypass, 1.0f) << "the preset brings the bypass back";
        }
        ASSERT_EQ(f.Start(), S_OK);
        const std::vector<float> input = Signal(e.channels);
        // For the first three roads this is the output under test; the last two replace it below.
        std::vector<float> out = Deliver(f, input, e.channels, block);
        if (road.road == ERoad::StopAndRunAgain) {
          // The first run went out active; the second starts bypassed.
          ASSERT_NO_FATAL_FAILURE(SetPlain(f, 0, 0.0));
          // This pass runs with the bypass off, so the filter has processed sound behind it that a
          // wrong fade could start from.
          Deliver(f, input, e.channels, block);
          ASSERT_EQ(f.graph->Stop(), S_OK);
          ASSERT_NO_FATAL_FAILURE(SetPlain(f, 0, 1.0));
          ASSERT_EQ(f.Start(), S_OK);
          out = Deliver(f, input, e.channels, block);
        } else if (road.road == ERoad::FlushAndStartAgain) {
          ASSERT_NO_FATAL_FAILURE(SetPlain(f, 0, 0.0));
          Deliver(f, input, e.channels, block);
          ASSERT_EQ(f.source->DeliverBeginFlush(), S_OK);
          ASSERT_EQ(f.source->DeliverEndFlush(), S_OK);
          ASSERT_NO_FATAL_FAILURE(SetPlain(f, 0, 1.0));
          // Delivered without a discontinuity mark, so the flush alone has to make this count as a
          // new start.
          out = Deliver(f, input, e.channels, block, false);
        }
        EXPECT_TRUE(SameBits(out, input));
      }
    }
  }
}

TEST(BypassAtStreamStart, AChangeWhileStreamingStillFades)
{
  for (CEdition const& e : kEditions) {
    SCOPED_TRACE(e.name);
    CFilterFixture f(MakeDSP(e));
    ASSERT_EQ(f.Connect(Wave(WAVE_FORMAT_IEEE_FLOAT, e.channels, 44100, 32), nullptr, 512 * 4 * e.channels), S_OK);
    ASSERT_NO_FATAL_FAILURE(SetPlain(f, e.gainIndex, 30.0));
    ASSERT_EQ(f.Start(), S_OK);
    const std::vector<float> input = Signal(e.channels);
    // One block of 64 frames goes out active, which leaves 1984 frames for the bypassed part.
    std::vector<float> first(input.begin(), input.begin() + 64 * e.channels);
    const std::vector<float> wet = Deliver(f, first, e.channels, 64);
    ASSERT_FALSE(SameBits(wet, first)) << "the first block runs the equaliser";
    // Bypassed from the second block on, as a host would switch it while playing.
    ASSERT_NO_FATAL_FAILURE(SetPlain(f, 0, 1.0));
    std::vector<float> rest(input.begin() + 64 * e.channels, input.end());
    const std::vector<float> out = Deliver(f, rest, e.channels, 64, false);
    ASSERT_EQ(out.size(), rest.size());
    // The fade's first samples are still boosted, its last ones near the input; after it, the input.
    const std::size_t c = e.channels;
    // Frame 10 is about 2% into the fade, so the boosted signal still dominates. In mono the input
    // there is about 0.157, so the output must exceed about 0.315. The small constant keeps the
    // check meaningful for an input near zero.
    EXPECT_GT(std::fabs(out[c * 10]), 2.0f * std::fabs(rest[c * 10]) + 1e-3f);
    // Starts one frame after the 441 of the fade, at frame 442, and from there demands identical
    // bits.
    for (std::size_t i = c * (kFadeFrames + 1); i < out.size(); ++i)
      ASSERT_EQ(std::memcmp(&out[i], &rest[i], sizeof(float)), 0) << i;
  }
}

}  // namespace
