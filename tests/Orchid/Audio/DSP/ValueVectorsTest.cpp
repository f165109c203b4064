/*
 * Exercises the small value containers and notifiers of the DSP layer on their own: parameter and
 * string vectors, channel descriptions, output refresh timing, legacy presets and product
 * information. Each test builds its objects locally, changes them through setters and reads them
 * back, so the tests share no state and can run in any order. Copies and muxes get particular
 * attention, since they differ in whether later changes to a source show through.
 */
#include "Orchid/Audio/DSP/FilterProductInfo.h"
#include "Orchid/Audio/DSP/LegacyPresets.h"
#include "Orchid/Audio/DSP/OutputDataSync.h"
#include "Orchid/Audio/DSP/ParamsValues.h"
#include "Orchid/Audio/DSP/ProcessInfo.h"
#include "Orchid/Core/Command.h"

#include "TestFilter.h"

#include <gtest/gtest.h>

using namespace Orchid::Audio::DSP;

namespace {

TEST(ParamsValues, FixedCountGuardsItsIndex)
{
  // Valid indices for a count of 3 are 0 to 2: the writes at 5 and -1 are dropped, and reads
  // outside the range give 0.0.
  CParamsValues values(3);
  values.SetAt(1, 2.5);
  values.SetAt(5, 9.0);
  values.SetAt(-1, 9.0);
  EXPECT_EQ(values.GetAt(1), 2.5);
  EXPECT_EQ(values.GetAt(3), 0.0);
  EXPECT_EQ(values.GetAt(-1), 0.0);
  CParamsValues copy(values);
  EXPECT_EQ(copy.GetCount(), 3);
  EXPECT_EQ(copy.GetAt(1), 2.5);
  CParamsValues empty(CParamsValues(0));
  EXPECT_EQ(empty.GetCount(), 0);
  EXPECT_EQ(empty.GetAt(0), 0.0);
}

TEST(ParamsValues, StringsAndMux)
{
  CDynamicStringsValues texts;
  texts.SetSize(2, false);
  EXPECT_STREQ(texts.GetAt(0), "");
  texts.SetAt(1, "Hz");
  EXPECT_STREQ(texts.GetAt(1), "Hz");

  CDynamicParamsValues first, second;
  first.SetSize(2, false);
  first.SetAt(0, 1.0);
  first.SetAt(1, 2.0);
  second.SetSize(1, false);
  second.SetAt(0, 3.0);
  // The mux refers to both sources rather than copying them. When first grows from 2 to 3 entries,
  // index 2 moves from second's 3.0 to first's new 7.0.
  CConstParamsValuesMux mux(&first, &second);
  ASSERT_EQ(mux.GetCount(), 3);
  EXPECT_EQ(mux.GetAt(2), 3.0);
  first.SetSize(3, false);
  first.SetAt(2, 7.0);
  EXPECT_EQ(mux.GetCount(), 4);
  EXPECT_EQ(mux.GetAt(2), 7.0);
}

TEST(ProcessInfo, NamesCountsAndCopies)
{
  CProcessInfo none(0, 0);
  EXPECT_EQ(GetInputChannelCount(none), 0);
  CProcessInfo info(2, 2);
  EXPECT_STREQ(info.GetInputsInfo().GetAt(1)->GetName(), "In");
  EXPECT_STREQ(info.GetOutputsInfo().GetAt(0)->GetName(), "Out");
  EXPECT_STREQ(info.GetOutputsInfo().GetAt(0)->GetComment(), "");
  EXPECT_EQ(info.GetOutputInfo(2), nullptr);
  static_cast<CInputInfo&>(*info.GetInputsInfo().GetAt(0)).SetName("Left");
  CProcessInfo copy(info);
  EXPECT_STREQ(copy.GetInputsInfo().GetAt(0)->GetName(), "Left");
}

TEST(OutputDataSync, ThresholdsAndDueChecks)
{
  COutputDataSync sync;
  EXPECT_TRUE(sync.IsDue());
  sync.SetRefreshRate(50.0);
  sync.SetSampleRate(44100.0);
  EXPECT_TRUE(sync.IsDue());
  // Until Restart begins a count, the sync reports due even with both rates set.
  sync.Restart();
  // 44100 / 50 is 882 samples per refresh. Three blocks give 768 and are too few; the fourth gives
  // 1024 and passes the threshold.
  for (int block = 1; block <= 4; ++block) {
    sync.AddSamples(256);
    EXPECT_EQ(sync.IsDue(), block == 4) << block;
  }
  sync.SetRefreshRate(0.0);
  sync.Restart();
  EXPECT_TRUE(sync.IsDue());
  COutputDataSync odd;
  // 48000 / 7 is about 6857.14, and the sync is due at 6857, so the fraction does not add a
  // sample.
  odd.SetRefreshRate(7.0);
  odd.SetSampleRate(48000.0);
  odd.Restart();
  odd.AddSamples(6856);
  EXPECT_FALSE(odd.IsDue());
  odd.AddSamples(1);
  EXPECT_TRUE(odd.IsDue());
}

TEST(OutputDataSync, MuxWithoutSyncsIsNeverDue)
{
  OrchidTest::CDoublingFilter a, b;
  COutputDataSyncMux mux(&a, &b);
  EXPECT_FALSE(mux.IsDue());
  EXPECT_EQ(mux.GetRefreshRate(), 0.0);
  EXPECT_EQ(mux.GetSync(), nullptr);
}

TEST(LegacyPresets, EmptyListAndCopies)
{
  EXPECT_EQ(CLegacyPresets::GetEmpty().GetCount(), 0);
  EXPECT_EQ(&CLegacyPresets::GetEmpty(), &CLegacyPresets::GetEmpty());
  CParamsValues values(2);
  values.SetAt(0, 4.0);
  auto source = std::make_unique<CLegacyPreset>(0, "Warm", nullptr, values);
  CLegacyPreset copy(*source);
  // Destroying the source first shows that the copy holds its own name and values.
  source.reset();
  EXPECT_STREQ(copy.GetName(), "Warm");
  EXPECT_EQ(copy.GetText(), nullptr);
  EXPECT_EQ(copy.GetValues().GetAt(0), 4.0);
}

class CCounter
{
public:
  void Count() { ++count; }
  int count = 0;
};

TEST(FilterProductInfo, DisplayNameAndNotifications)
{
  CFilterProductInfo info("Peak Filter", "1.0", nullptr, nullptr, 7, nullptr);
  EXPECT_STREQ(info.GetDisplayName(), "Peak Filter");
  CFilterProductInfo blank(nullptr, nullptr, nullptr, nullptr, 0, nullptr);
  EXPECT_STREQ(blank.GetDisplayName(), "");
  CCounter counter;
  Orchid::Core::TCommand<CCounter> listener(&counter, &CCounter::Count);
  info.GetChangedEvents()->AddListener(&listener);
  info.SetVersion("1.0");
  EXPECT_EQ(counter.count, 0);
  CFilterProductInfo same("Peak Filter", "1.0", nullptr, nullptr, 7, nullptr);
  // Assignment notifies once even though both objects hold equal contents, unlike SetVersion with
  // an unchanged string.
  info = same;
  EXPECT_EQ(counter.count, 1);
  // The listener is destroyed before info, so it has to be removed while both exist.
  info.GetChangedEvents()->RemoveListener(&listener);
}

}  // namespace
