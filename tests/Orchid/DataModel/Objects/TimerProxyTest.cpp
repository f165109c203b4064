/*
 * Drives timer proxies by hand through a fake timer provider, where one TickAll stands for one
 * elapsed period. A source, either a capture parameter or a lock-guarded factory of curves or
 * strings, changes first; the proxy notes it and tells its own listeners at the next tick, however
 * many changes came before. Writing through a writable proxy is the exception: it reaches the
 * source and the listeners at once, and the source's answering event must not be published again.
 * Sources, timers and locks are declared before the proxies that use them, so they outlive them.
 */
#include "Orchid/DataModel/Objects/CaptureObjectTimerProxy.h"
#include "Orchid/DataModel/Objects/CaptureParam.h"
#include "Orchid/DataModel/Objects/CaptureParamTimerProxy.h"
#include "Orchid/DataModel/Objects/CurveInfo.h"
#include "Orchid/DataModel/Objects/StringInfo.h"
#include "Orchid/Math/Constant.h"
#include "Orchid/System/CriticalSection.h"

#include "CountingListener.h"
#include "RawParamDouble.h"
#include "ThreadSafeFactoryDouble.h"
#include "Orchid/System/ThreadInvoker.h"
#include "tests/Orchid/System/FakeTimerProvider.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace Orchid::DataModel;
using namespace Orchid::DataModel::Objects;
using DataModelTest::CCountingListener;
using Orchid::Math::CConstantFunction;
using Orchid::Math::IFunction;
using testing_support::CFakeTimerProvider;

namespace {

// The curve is passed by reference and the tests hand in temporaries that die with the statement,
// so later reads depend on a copy having been made.
typedef DataModelTest::TThreadSafeFactoryDouble<IFunction const&, IConstCurveInfo, CCurveInfo> CCurveFactory;
typedef DataModelTest::TThreadSafeFactoryDouble<char const*, IConstStringInfo, CStringInfo> CStringFactory;

// Records the order of the proxy's events.
struct EventLog
{
  // The callbacks capture this, so a log has to stay where it was built; a copy's listeners would
  // write to the original.
  explicit EventLog(TIConstCaptureObject<double, IConstParamInfo>& proxy)
      : begin(proxy.GetBeginCaptureEvents(), [this] { events.push_back("begin"); }),
        value(proxy.GetValueChangedEvents(), [this] { events.push_back("value"); }),
        end(proxy.GetEndCaptureEvents(), [this] { events.push_back("end"); })
  {
  }
  // Declared ahead of the listeners, so it exists before the first callback can run and is
  // destroyed after the last listener is gone.
  std::vector<std::string> events;
  CCountingListener begin, value, end;
};

struct ParamTimerProxyTest : ::testing::Test
{
  // Widens the range so that values such as 100 lie inside it.
  ParamTimerProxyTest() { param.info.SetMaxValue(1000.0); }
  CFakeTimerProvider timers;
  CCaptureParam param;
};

TEST_F(ParamTimerProxyTest, AHundredChangesGiveOneNotificationPerTick)
{
  CConstCaptureParamTimerProxy proxy(param, &timers);
  CCountingListener changed(proxy.GetValueChangedEvents());
  for (int i = 1; i <= 100; ++i)
    param.SetValue(i);
  // Nothing is published on the source's own notification, only on the tick.
  EXPECT_EQ(changed.count, 0);
  timers.TickAll();
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(proxy.GetValue(), 100.0);
  // The first tick used up the pending change, so a tick without a new one stays silent.
  timers.TickAll();
  EXPECT_EQ(changed.count, 1);
}

TEST_F(ParamTimerProxyTest, BeginComesBeforeTheValueOfTheSameTickAndEndAfterIt)
{
  CConstCaptureParamTimerProxy proxy(param, &timers);
  EventLog log(proxy);
  param.BeginCapture();
  param.SetValue(3.0);
  timers.TickAll();
  param.SetValue(4.0);
  param.EndCapture();
  timers.TickAll();
  // Within one tick the order is begin, value, end. A listener that brackets a gesture thus gets
  // the final 4.0 while the gesture is still open.
  EXPECT_EQ(log.events, (std::vector<std::string>{"begin", "value", "value", "end"}));
  EXPECT_FALSE(proxy.IsCaptured());
}

TEST_F(ParamTimerProxyTest, AGestureWithinOnePeriodFiresNoCaptureEvent)
{
  CConstCaptureParamTimerProxy proxy(param, &timers);
  EventLog log(proxy);
  // Both calls fall before the same tick, so the captured state at the tick equals the one last
  // published and there is nothing to report.
  param.BeginCapture();
  param.EndCapture();
  timers.TickAll();
  EXPECT_TRUE(log.events.empty());
}

TEST_F(ParamTimerProxyTest, APausedProxyPublishesOnceAfterResuming)
{
  CConstCaptureParamTimerProxy proxy(param, &timers);
  CCountingListener changed(proxy.GetValueChangedEvents());
  CCountingListener begun(proxy.GetBeginCaptureEvents());
  proxy.SetPaused(true);
  EXPECT_TRUE(proxy.IsPaused());
  // A gesture and two changes are collected during the pause. They are held back, not dropped, and
  // come out as one begin and one value notification.
  param.BeginCapture();
  param.SetValue(1.0);
  param.SetValue(2.0);
  timers.TickAll();
  EXPECT_EQ(changed.count, 0);
  EXPECT_EQ(begun.count, 0);
  proxy.SetPaused(false);
  timers.TickAll();
  // The second tick shows that the backlog is delivered once and not repeated.
  timers.TickAll();
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(begun.count, 1);
}

TEST_F(ParamTimerProxyTest, SetRefreshTimeReplacesTheTimerAndRaisesShortPeriods)
{
  CConstCaptureParamTimerProxy proxy(param, &timers);
  // The map has one entry per registered timer. Its size staying at 1 after each period change
  // below shows that the old timer was removed and not left running beside the new one.
  ASSERT_EQ(timers.periods.size(), 1u);
  EXPECT_EQ(timers.periods.begin()->second, 50);
  EXPECT_EQ(proxy.GetRefreshTime(), 50);

  struct Case
  {
    int requested;
    int registered;
  } const cases[] = {{200, 200}, {0, 10}, {-5, 10}, {9, 10}, {10, 10}};
  for (Case const& c : cases) {
    proxy.SetRefreshTime(c.requested);
    ASSERT_EQ(timers.periods.size(), 1u) << c.requested;
    EXPECT_EQ(timers.periods.begin()->second, c.registered) << c.requested;
    EXPECT_EQ(proxy.GetRefreshTime(), c.registered) << c.requested;
  }
}

TEST_F(ParamTimerProxyTest, WritesGoStraightToTheSource)
{
  CCaptureParamTimerProxy proxy(param, &timers);
  CCountingListener changed(proxy.GetValueChangedEvents());
  // Leaves a change pending in the proxy. The equal write that follows publishes it immediately
  // and clears it, so the tick after that adds nothing.
  param.SetValue(5.0);
  proxy.SetValue(5.0);
  EXPECT_EQ(changed.count, 1) << "an equal value still publishes a pending change";
  timers.TickAll();
  EXPECT_EQ(changed.count, 1);

  proxy.SetValue(5.0);
  EXPECT_EQ(changed.count, 1) << "same value, nothing pending";
  proxy.SetValue(7.0);
  EXPECT_EQ(changed.count, 2);
  EXPECT_EQ(param.GetValue(), 7.0);
  timers.TickAll();
  EXPECT_EQ(changed.count, 2) << "the source's echo was absorbed";

  CCountingListener begun(proxy.GetBeginCaptureEvents());
  // The capture reaches the source at once, but the proxy's begin event still waits for the tick.
  proxy.BeginCapture();
  EXPECT_TRUE(param.IsCaptured());
  timers.TickAll();
  EXPECT_EQ(begun.count, 1);
  proxy.EndCapture();
  EXPECT_FALSE(param.IsCaptured());
}

// A skin's write (a link, a formula) reaches a source that keeps what it is given only within the
// source's range; a value that is no number does not reach it.
TEST_F(ParamTimerProxyTest, WritesReachTheSourceWithinItsRange)
{
  DataModelTest::CRawParamDouble source(20.0, 22000.0, 650.0);
  CCaptureParamTimerProxy proxy(source, &timers);
  const struct
  {
    double written;
    double kept;
  } cases[] = {{1000.0, 1000.0}, {100000.0, 22000.0}, {0.5, 20.0}, {-1e300, 20.0}, {22000.0, 22000.0}};
  for (auto const& c : cases) {
    // For example 100000 is cut to the maximum 22000 and 0.5 raised to the minimum 20 before the
    // source sees it. The clamping has to happen in the proxy, since this source would store the
    // raw number.
    proxy.SetValue(c.written);
    EXPECT_EQ(source.writes.back(), c.kept) << c.written;
    EXPECT_EQ(proxy.GetValue(), c.kept) << c.written;
  }
  // NaN cannot be clamped into a range, so the write is dropped: the number of writes stays the
  // same and the last row's 22000 remains.
  const std::size_t before = source.writes.size();
  proxy.SetValue(std::nan(""));
  EXPECT_EQ(source.writes.size(), before);
  EXPECT_EQ(proxy.GetValue(), 22000.0);
}

TEST_F(ParamTimerProxyTest, DestructionUnregistersEverything)
{
  {
    // The inner scope ends the proxy's life while its source and timer provider live on.
    CCaptureParamTimerProxy proxy(param, &timers);
  }
  EXPECT_TRUE(timers.periods.empty());
  param.SetValue(2.0);  // would reach a freed listener
  param.BeginCapture();
}

struct ObjectTimerProxyTest : ::testing::Test
{
  CFakeTimerProvider timers;
  // The factories borrow this lock without owning it; as a fixture member it outlives those local
  // to the tests.
  Orchid::System::CCriticalSection lock;
};

TEST_F(ObjectTimerProxyTest, CurveProxyCopiesOncePerTick)
{
  CCurveFactory factory(&lock);
  factory.SetValue(CConstantFunction(1.0));
  CConstCurveTimerProxy proxy(factory, &timers);
  CCountingListener changed(proxy.GetValueChangedEvents());
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(0.0), 1.0);
  // Baseline that leaves out the copies made up to here, so that only those caused by the changes
  // and the tick are counted.
  const int copiesAtStart = factory.copies;

  for (int i = 0; i < 100; ++i)
    factory.SetValue(CConstantFunction(i));
  // Between ticks the proxy answers from its own copy, so it still shows 1.0 after a hundred
  // changes at the source.
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(0.0), 1.0);
  timers.TickAll();
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(factory.copies - copiesAtStart, 1);
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(0.0), 99.0);
}

TEST_F(ObjectTimerProxyTest, AFactoryWithoutACurveYetReadsAsZero)
{
  CCurveFactory factory(&lock);
  CConstCurveTimerProxy proxy(factory, &timers);
  // With no curve set, GetValue still has to return a reference to something, and what it returns
  // evaluates to 0.
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(3.0), 0.0);
  factory.SetValue(CConstantFunction(2.0));
  timers.TickAll();
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(3.0), 2.0);
}

TEST_F(ObjectTimerProxyTest, ACaptureEndingWithAPendingValueFiresValueThenEnd)
{
  CCurveFactory factory(&lock);
  factory.SetValue(CConstantFunction(0.0));
  factory.BeginCapture();
  CConstCurveTimerProxy proxy(factory, &timers);
  // The capture began before the proxy was built, so the proxy starts out captured and no begin
  // event is due.
  EXPECT_TRUE(proxy.IsCaptured());
  std::vector<std::string> events;
  CCountingListener begin(proxy.GetBeginCaptureEvents(), [&] { events.push_back("begin"); });
  CCountingListener value(proxy.GetValueChangedEvents(), [&] { events.push_back("value"); });
  CCountingListener end(proxy.GetEndCaptureEvents(), [&] { events.push_back("end"); });
  factory.SetValue(CConstantFunction(2.0));
  factory.EndCapture();
  timers.TickAll();
  EXPECT_EQ(events, (std::vector<std::string>{"value", "end"}));
}

TEST_F(ObjectTimerProxyTest, CurveSetValueNotifiesOnceAndAbsorbsTheEcho)
{
  CCurveFactory factory(&lock);
  factory.SetValue(CConstantFunction(0.0));
  CCurveTimerProxy proxy(factory, &timers);
  CCountingListener changed(proxy.GetValueChangedEvents());
  proxy.SetValue(CConstantFunction(4.0));
  // The factory notifies the proxy from within this write. That echo must neither add a second
  // notification now nor leave one pending for the tick.
  EXPECT_EQ(changed.count, 1);
  EXPECT_DOUBLE_EQ(proxy.GetValue().Evaluate(0.0), 4.0);
  timers.TickAll();
  EXPECT_EQ(changed.count, 1);
}

TEST_F(ObjectTimerProxyTest, AStringThatFiredWithoutChangingStillNotifiesTheProxysListeners)
{
  CStringFactory factory(&lock);
  factory.SetValue("abc");
  CStringTimerProxy proxy(factory, &timers);
  CCountingListener changed(proxy.GetValueChangedEvents());
  // Value events follow every published source notification; cache events fire only when the
  // copied text differs. "abc" announced again raises the first but not the second, while "def"
  // raises both.
  CCountingListener cacheChanged(proxy.GetCacheChangedEvents());
  factory.NotifyChanged();
  timers.TickAll();
  EXPECT_EQ(changed.count, 1);
  EXPECT_EQ(cacheChanged.count, 0);
  EXPECT_STREQ(proxy.GetValue(), "abc");

  factory.SetValue("def");
  timers.TickAll();
  EXPECT_EQ(cacheChanged.count, 1);
  EXPECT_STREQ(proxy.GetValue(), "def");
}

TEST_F(ObjectTimerProxyTest, PausedObjectProxiesPublishNothing)
{
  CStringFactory factory(&lock);
  CConstStringTimerProxy proxy(factory, &timers);
  // A factory without a string reads as an empty text, not as null.
  EXPECT_STREQ(proxy.GetValue(), "");
  CCountingListener changed(proxy.GetValueChangedEvents());
  proxy.SetPaused(true);
  factory.SetValue("x");
  timers.TickAll();
  EXPECT_EQ(changed.count, 0);
  // A pause freezes the copy as well as the events, so readers and listeners stay in step.
  EXPECT_STREQ(proxy.GetValue(), "");
  proxy.SetPaused(false);
  timers.TickAll();
  EXPECT_EQ(changed.count, 1);
  EXPECT_STREQ(proxy.GetValue(), "x");
  // Object proxies share the minimum of 10 ms with the parameter proxies.
  proxy.SetRefreshTime(-1);
  EXPECT_EQ(proxy.GetRefreshTime(), 10);
}

}  // namespace
