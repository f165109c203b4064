// Timer proxies whose source fires on another thread (the audio thread in the system) while the
// test thread ticks the timer.
#include "Orchid/DataModel/Objects/CaptureObjectTimerProxy.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureParamTimerProxy.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/System/CriticalSection.h"

#include "CountingListener.h"
#include "ThreadSafeFactoryDouble.h"
#include "Orchid/System/ThreadInvoker.h"
#include "tests/Orchid/System/FakeTimerProvider.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Orchid::DataModel;
using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::Math::CConstantFunction;
using Orchid::Math::IFunction;
using testing_support::CFakeTimerProvider;

namespace {

typedef DataModelTest::TThreadSafeFactoryDouble<IFunction const&, IConstCurveInfo, CCurveInfo> CCurveFactory;

TEST(TimerProxyConcurrencyTest, ChangesFromAnotherThreadArePublishedOnTheTimersThread)
{
  CFakeTimerProvider timers;
  Orchid::System::CCriticalSection lock;
  CCurveFactory factory(&lock);
  // Set before the proxy exists, so the proxy has a curve to copy from the start.
  factory.SetValue(CConstantFunction(0.0));
  CConstCurveTimerProxy proxy(factory, &timers);
  CCountingListener changed(proxy.GetValueChangedEvents());

  // Atomic because the audio thread writes it while the test thread polls it.
  std::atomic<bool> done{false};
  std::thread audio([&] {
    for (int i = 1; i <= 2000; ++i) {
      factory.SetValue(CConstantFunction(i));
      // Captures begin at multiples of 10 and end at 5, 15, 25 and so on. The last index, 2000,
      // begins one that nothing ends, which is the state checked below.
      if (i % 10 == 0)
        factory.BeginCapture();
      if (i % 10 == 5)
        factory.EndCapture();
    }
    // Raised after the last change, so once the loop sees it no further change can arrive.
    done = true;
  });
  int ticks = 0;
  while (!done) {
    timers.TickAll();
    ++ticks;
  }
  audio.join();
  // The last change may have come after the loop's final tick, so one more tick is needed to
  // publish it. That tick is the "+ 1" in the bound below.
  timers.TickAll();
  EXPECT_LE(changed.count, ticks + 1) << "at most one notification per tick";
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(0.0), 2000.0) << "the last change is never lost";
  EXPECT_TRUE(proxy.IsCaptured()) << "the source ended captured (2000 began one)";
}

TEST(TimerProxyConcurrencyTest, ParameterProxyFlagsRaisedDuringATickAreKeptForTheNext)
{
  CFakeTimerProvider timers;
  CCaptureParam param;
  param.info.SetMaxValue(1.0);
  CConstCaptureParamTimerProxy proxy(param, &timers);
  CCountingListener changed(proxy.GetValueChangedEvents());
  // The source changes from inside the proxy's own notification, as a second thread could
  // between clearing the flag and notifying.
  CCountingListener reentrant(proxy.GetValueChangedEvents(), [&] {
    // The condition holds only once "changed" has counted the first notification, and it fails on
    // the second, so the source is written once and the two do not feed each other forever.
    if (changed.count == 1)
      param.SetValue(1.0);
  });
  param.SetValue(0.5);
  timers.TickAll();
  // The nested change must not be published within the tick that is still running; it must survive
  // as pending until the next one.
  EXPECT_EQ(changed.count, 1);
  timers.TickAll();
  EXPECT_EQ(changed.count, 2);
}

}  // namespace
