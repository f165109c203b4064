/*
 * Tests how the base filter treats silent blocks, resets and its silent-sample count, through a
 * subclass whose overrides only count their calls. ProcessSilent adds each block's length to a
 * running count and lets the filter run while its tail lasts, then returns false and calls
 * OnSilence. The count stays in the filter between calls, so the expectations in a test depend on
 * the order of its steps.
 */
#include "Orchid/Audio/DSP/BaseCoreDSPFilter.h"

#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Audio/DSP/FilterRig.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Orchid::Audio::DSP;
using OrchidTest::CInterleaved;

namespace {

// Records which hooks ran.
class CHookFilter : public CBaseCoreDSPFilter
{
public:
  explicit CHookFilter(std::int32_t tail) { m_tailLength = tail; }
  IFilter* Clone() const override { return new CHookFilter(*this); }
  IConstFilterProductInfo const& GetProductInfo() const override { std::abort(); }
  IProcessInfo const& GetProcessInfo() const override
  {
    static const CProcessInfo info(1, 1);
    return info;
  }
  void SetCount(std::int64_t count) { SetSilentSampleCount(count); }

  int streams = 0;
  int blocks = 0;
  int silences = 0;
  int resets = 0;

protected:
  void OnSilence(std::int32_t) override { ++silences; }
  void ResetState() override { ++resets; }
  void ProcessBlock(CProcessingBlock const&) override { ++blocks; }
  void ProcessStreams(IConstVector<IAudioStream> const&, IVector<IAudioStream>&, std::int32_t,
                      IConstFilterPropertiesVariations const*) override
  {
    ++streams;
  }
};

TEST(BaseCoreDSPFilter, TailRunsThenTheFilterIsSkipped)
{
  CHookFilter filter(100);
  CInterleaved out(1, 64);
  CProcessingBlock block{nullptr, &out.vector, 64, nullptr, 0};
  struct Step
  {
    bool result;
    std::int64_t count;
    int silences;
  };
  // The tail is compared with the count from before the block: 0 and 64 are below 100, so two
  // blocks run; 128 is not, so the third returns false, though its 64 samples are still counted.
  const Step steps[] = {{true, 64, 0}, {true, 128, 0}, {false, 192, 1}};
  for (Step const& s : steps) {
    EXPECT_EQ(filter.ProcessSilent(block), s.result);
    EXPECT_EQ(filter.GetSilentSampleCount(), s.count);
    EXPECT_EQ(filter.silences, s.silences);
  }
  // A block without outputs returns false and leaves the count alone.
  CProcessingBlock none{nullptr, nullptr, 64, nullptr, 0};
  EXPECT_FALSE(filter.ProcessSilent(none));
  EXPECT_EQ(filter.GetSilentSampleCount(), 192);
  // Process restarts the count: the tail runs again.
  filter.Process(none);
  EXPECT_EQ(filter.GetSilentSampleCount(), 0);
  EXPECT_EQ(filter.streams, 2);
  EXPECT_EQ(filter.blocks, 3);
  EXPECT_TRUE(filter.ProcessSilent(block));
}

TEST(BaseCoreDSPFilter, SilentCountSaturatesBelowTheLargestValue)
{
  CHookFilter filter(0);
  CInterleaved out(1, 64);
  CProcessingBlock block{nullptr, &out.vector, 64, nullptr, 0};
  const std::int64_t top = std::numeric_limits<std::int64_t>::max();
  // The first block fits: top - 100 + 64 = top - 36. Another 64 would pass the top by 28, so the
  // count stays where it is instead of overflowing.
  filter.SetCount(top - 100);
  EXPECT_FALSE(filter.ProcessSilent(block));
  EXPECT_EQ(filter.GetSilentSampleCount(), top - 36);
  EXPECT_FALSE(filter.ProcessSilent(block));
  EXPECT_EQ(filter.GetSilentSampleCount(), top - 36);
  EXPECT_EQ(filter.silences, 2);
}

TEST(BaseCoreDSPFilter, SetupResetsStateWithOrWithoutDefaults)
{
  CHookFilter filter(0);
  filter.SetupProcessing(48000.0, CProcessingSetup{false, -1, 2});
  EXPECT_EQ(filter.resets, 1);
  EXPECT_EQ(filter.GetSampleRate(), 48000.0);
  filter.Reset();
  EXPECT_EQ(filter.resets, 2);
}

}  // namespace
