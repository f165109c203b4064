#include "InternalsFixture.h"

#include "Orchid/DataModel/Objects/CaptureParamTimerProxy.h"

#include <gtest/gtest.h>

#include <future>
#include <thread>

namespace Orchid {
namespace Audio {
namespace Plugin {
namespace {

class PublicationConcurrencyTest : public ::testing::Test, public plugin_test::InternalsFixture
{};

// The editor holds the output lock on its own thread; hand-offs make the order explicit.
TEST_F(PublicationConcurrencyTest, BusyLockCostsOneRetryAndLosesNothing)
{
  Create();
  ASSERT_TRUE(internals->PublishOutputObjects(false));
  auto& status = *internals->GetOutputStrings().GetAt(0);
  plugin_test::ScopedCounter events(status.GetValueChangedEvents());

  std::promise<void> locked;
  std::promise<void> release;
  std::thread editor([&] {
    System::CAutoLock hold(&internals->GetOutputObjectsLock());
    locked.set_value();
    release.get_future().wait();
  });
  locked.get_future().wait();

  filter->ChangeOutputs("first");
  EXPECT_FALSE(internals->PublishOutputObjects(false));
  internals->SetOutputsPending(true);
  filter->ChangeOutputs("second");
  EXPECT_FALSE(internals->PublishOutputObjects(false));
  EXPECT_EQ(1, filter->updateObjectsCalls) << "a busy lock touches nothing";
  EXPECT_EQ(0, events.Count());

  release.set_value();
  editor.join();
  ASSERT_TRUE(internals->IsOutputsPending());
  internals->SetOutputsPending(!internals->PublishOutputObjects(false));
  EXPECT_FALSE(internals->IsOutputsPending());
  EXPECT_EQ(1, events.Count());
  std::unique_ptr<char[]> copy(status.CreateValue());
  EXPECT_STREQ("second", copy.get());
}

TEST_F(PublicationConcurrencyTest, EditorReadsCopiesWhileTheStreamingThreadPublishes)
{
  Create();
  auto& status = *internals->GetOutputStrings().GetAt(0);
  std::thread editor([&] {
    for (int i = 0; i < 200; ++i) {
      std::unique_ptr<char[]> copy(status.CreateValue());
      ASSERT_NE(nullptr, copy.get());
    }
  });
  for (int i = 0; i < 200; ++i) {
    filter->ChangeOutputs(i % 2 ? "odd" : "even");
    internals->PublishOutputObjects(false);
  }
  editor.join();
}

// A host thread sets processing up at one rate after another while the editor's thread makes,
// ticks and drops proxies of the sample rate: each proxy registers with the rate and leaves it
// while the rate tells its listeners, and the last proxy reads the last rate.
TEST_F(PublicationConcurrencyTest, TheSampleRateReachesProxiesMadeAndDroppedMeanwhile)
{
  Create();
  CSampleRateCapture& rate = internals->GetSampleRate();
  rate.Set(44100.0);
  plugin_test::ManualTimerProvider timers;
  std::thread editor([&] {
    for (int i = 0; i < 200; ++i) {
      DataModel::Objects::CConstCaptureParamTimerProxy proxy(rate, &timers);
      timers.Tick();
      const double shown = proxy.GetValue();
      EXPECT_TRUE(shown == 44100.0 || shown == 48000.0 || shown == 96000.0) << shown;
    }
  });
  for (int i = 0; i < 400; ++i)
    rate.Set(i % 2 ? 48000.0 : 96000.0);
  editor.join();
  DataModel::Objects::CConstCaptureParamTimerProxy last(rate, &timers);
  EXPECT_DOUBLE_EQ(last.GetValue(), 48000.0);
}

}  // namespace
}  // namespace Plugin
}  // namespace Audio
}  // namespace Orchid
