// Timer serializer, thread-synchronised timer, command adapter, batched invoker and stopwatch,
// driven by a fake provider and a manual invoker.
#include "Orchid/System/PreciseCPUWatch.h"
#include "Orchid/System/ThreadInvokerSerializer.h"
#include "Orchid/System/TimerCommandAdapter.h"
#include "Orchid/System/TimerSerializer.h"
#include "Orchid/System/TimerWithThreadSynchronization.h"

#include "Orchid/System/FakeTimerProvider.h"

#include "win32/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace {

using namespace Orchid::System;
using testing_support::CCountingCommand;
using testing_support::CFakeTimerProvider;
using testing_support::CManualInvoker;

// Time moves only when a test calls TickAll or Execute, and commands posted to the manual invoker
// wait in its queue until RunAll, so run counts are exact without real threads or sleeping. A test
// builds the provider first and then the timer object that uses it, which means the provider is
// destroyed last. What the object registered is read back through PeriodOf, where -1 stands for no
// registration, or straight from the periods map. The stopwatch test replaces the platform clock
// instead.
TEST(TimerSerializerTest, PeriodsRoundUpToTensOfMilliseconds)
{
  // Zero and negative periods end at the smallest step, 10. Multiples of ten stay as they are, and
  // anything between goes up, so 1001 becomes 1010.
  struct Case
  {
    int period;
    int rounded;
  } cases[] = {{-5, 10}, {0, 10}, {9, 10}, {10, 10}, {11, 20}, {25, 30}, {40, 40}, {1001, 1010}};
  for (const Case& c : cases) {
    CFakeTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CCountingCommand command;
    serializer.AddTimer(c.period, &command);
    EXPECT_EQ(serializer.GetBasePeriod(), c.rounded) << c.period;
    EXPECT_EQ(provider.PeriodOf(&serializer), c.rounded) << c.period;
  }
}

TEST(TimerSerializerTest, BaseTickIsTheCommonDivisorAndEntriesRunOnTheirTicks)
{
  CFakeTimerProvider provider;
  CTimerSerializer serializer(&provider);
  CCountingCommand first, second, third;
  serializer.AddTimer(25, &first);   // 30
  serializer.AddTimer(40, &second);  // 40
  EXPECT_EQ(provider.PeriodOf(&serializer), 10);
  serializer.AddTimer(5, &third);  // 10: the base stays
  EXPECT_EQ(provider.PeriodOf(&serializer), 10);
  // Twelve ticks of 10 ms make 120 ms, the first time at which periods 30, 40 and 10 all end
  // together: 120/30 = 4 runs, 120/40 = 3 and 120/10 = 12.
  for (int tick = 0; tick < 12; ++tick)
    serializer.Execute();
  EXPECT_EQ(first.runs, 4);
  EXPECT_EQ(second.runs, 3);
  EXPECT_EQ(third.runs, 12);

  Orchid::Core::ICommand* pointer = &third;
  serializer.RemoveTimer(pointer, false);
  pointer = &first;
  serializer.RemoveTimer(pointer, false);
  // With the 10 and 30 entries gone only 40 is left, so the base tick grows again instead of
  // staying at 10.
  EXPECT_EQ(provider.PeriodOf(&serializer), 40);
  pointer = &second;
  serializer.RemoveTimer(pointer, false);
  EXPECT_EQ(provider.PeriodOf(&serializer), -1);  // unregistered with the last entry
  EXPECT_EQ(serializer.GetBasePeriod(), -1);
  serializer.AddTimer(20, &first);
  EXPECT_EQ(provider.PeriodOf(&serializer), 20);
}

TEST(TimerSerializerTest, SameCommandTwiceMakesTwoEntries)
{
  CFakeTimerProvider provider;
  CTimerSerializer serializer(&provider);
  CCountingCommand command;
  serializer.AddTimer(10, &command);
  serializer.AddTimer(10, &command);
  serializer.Execute();
  EXPECT_EQ(command.runs, 2);
  Orchid::Core::ICommand* pointer = &command;
  // Removal takes out one entry, not both: two runs came from the first tick, and the second tick
  // adds one, giving 3.
  serializer.RemoveTimer(pointer, false);
  serializer.Execute();
  EXPECT_EQ(command.runs, 3);
  EXPECT_EQ(provider.PeriodOf(&serializer), 10);
}

TEST(TimerSerializerTest, RegisteredExactlyWhileEnabledWithEntries)
{
  CFakeTimerProvider provider;
  CTimerSerializer serializer(&provider);
  int changes = 0;
  CCountingCommand command;
  struct Counter : Orchid::Core::ICommand
  {
    int* count;
    void Execute() override { ++*count; }
  } listener;
  listener.count = &changes;
  serializer.GetEnableChangedEvents()->AddListener(&listener);

  // The first of the two counted changes; enabling below is the second. An entry added in between
  // is kept but not registered until then.
  serializer.SetEnabled(false);
  serializer.AddTimer(30, &command);
  EXPECT_EQ(provider.PeriodOf(&serializer), -1);
  serializer.SetEnabled(true);
  EXPECT_EQ(provider.PeriodOf(&serializer), 30);
  serializer.SetEnabled(true);  // no change, no notification
  EXPECT_EQ(changes, 2);

  CFakeTimerProvider other;
  // Changing the provider moves the registration with its period of 30 and leaves the serializer
  // enabled.
  serializer.SetTimerProvider(&other);
  EXPECT_EQ(provider.PeriodOf(&serializer), -1);
  EXPECT_EQ(other.PeriodOf(&serializer), 30);
  EXPECT_TRUE(serializer.IsEnabled());
  // The second provider and the listener are declared after the serializer and so are destroyed
  // before it. Disabling and removing the listener detach both while they still exist.
  serializer.SetEnabled(false);
  serializer.GetEnableChangedEvents()->RemoveListener(&listener);
}

TEST(TimerCommandAdapterTest, ManyRequestsWithinOnePeriodRunOnce)
{
  CFakeTimerProvider provider;
  auto* command = new CCountingCommand;
  {
    CTimerCommandAdapter adapter(&provider, command);
    ASSERT_EQ(provider.periods.size(), 1u);
    EXPECT_EQ(provider.periods.begin()->second, 50);
    EXPECT_EQ(adapter.GetRefreshTime(), 50);
    // A tick with no request before it runs nothing.
    provider.TickAll();
    EXPECT_EQ(command->runs, 0);
    for (int i = 0; i < 100; ++i)
      adapter.Execute();
    // The first tick uses up all 100 requests in one run, and the second finds none left.
    provider.TickAll();
    provider.TickAll();
    EXPECT_EQ(command->runs, 1);

    adapter.SetRefreshTime(20);
    ASSERT_EQ(provider.periods.size(), 1u);
    EXPECT_EQ(provider.periods.begin()->second, 20);
    // A request made before the adapter is deactivated is not lost: the tick while inactive skips
    // it, and the first tick after reactivation runs it.
    adapter.Execute();
    adapter.SetActive(false);
    provider.TickAll();
    EXPECT_EQ(command->runs, 1);
    adapter.SetActive(true);
    provider.TickAll();
    EXPECT_EQ(command->runs, 2);
  }
  EXPECT_TRUE(provider.periods.empty());
}

TEST(TimerWithThreadSynchronizationTest, OneQueuedRunPerTimerAndARepostAfterSixteenDroppedTicks)
{
  CFakeTimerProvider provider;
  CManualInvoker target;
  CTimerWithThreadSynchronization timer(&provider, &target);
  CCountingCommand command;
  timer.AddTimer(10, &command);
  ASSERT_EQ(provider.periods.size(), 1u);
  EXPECT_EQ(provider.periods.begin()->second, 10);

  // The target thread is blocked for 20 ticks: the first tick posts, 16 are dropped, the
  // 18th posts again, and the rest are dropped.
  for (int tick = 0; tick < 20; ++tick)
    provider.TickAll();
  EXPECT_EQ(target.queue.size(), 2u);
  // Both queued runs execute, and emptying the queue also ends the dropping: the very next tick
  // posts again, without waiting for 16 more.
  target.RunAll();
  EXPECT_EQ(command.runs, 2);
  provider.TickAll();
  EXPECT_EQ(target.queue.size(), 1u);

  // A run still queued when the timer is removed does nothing.
  Orchid::Core::ICommand* pointer = &command;
  timer.RemoveTimer(pointer, false);
  EXPECT_TRUE(provider.periods.empty());
  target.RunAll();
  EXPECT_EQ(command.runs, 2);

  timer.AddTimer(10, &command);
  timer.AddTimer(30, &command);  // the existing adapter takes the new period
  ASSERT_EQ(provider.periods.size(), 1u);
  EXPECT_EQ(provider.periods.begin()->second, 30);
}

TEST(TimerWithThreadSynchronizationTest, RunsQueuedAfterTheTimerIsGoneDoNothing)
{
  CFakeTimerProvider provider;
  CManualInvoker target;
  // Declared outside the block so that its count can still be read once the timer is destroyed.
  CCountingCommand command;
  {
    CTimerWithThreadSynchronization timer(&provider, &target);
    timer.AddTimer(10, &command);
    provider.TickAll();
    // Empties the fake's map by hand, so that just the run already queued is left to outlive the
    // timer.
    provider.periods.clear();
  }
  target.RunAll();
  EXPECT_EQ(command.runs, 0);
}

TEST(ThreadInvokerSerializerTest, PostedCommandsRunInOrderOnTheTick)
{
  CFakeTimerProvider provider;
  CManualInvoker target;
  CThreadInvokerSerializer serializer(&target, &provider);
  std::string order;
  struct Append : Orchid::Core::ICommand
  {
    std::string* text;
    char c;
    void Execute() override { *text += c; }
  };
  auto make = [&](char c) {
    auto* command = new Append;
    command->text = &order;
    command->c = c;
    return command;
  };
  serializer.PostCommand(make('a'), true);
  serializer.PostCommand(make('b'), true);
  EXPECT_EQ(order, "");
  // The early call leaves the two commands queued rather than discarding them; they still come out
  // as "ab" after registration.
  serializer.Execute();  // not registered: nothing runs
  EXPECT_EQ(order, "");
  serializer.Register();
  EXPECT_EQ(provider.PeriodOf(&serializer), 50);
  provider.TickAll();
  EXPECT_EQ(order, "ab");

  serializer.SetRefreshTime(20);
  EXPECT_EQ(provider.PeriodOf(&serializer), 20);
  Append sent;
  sent.text = &order;
  sent.c = 's';
  // Sending does not wait for a tick, so the 's' is there at once. The command lives on the stack,
  // hence false for deletion.
  serializer.SendCommand(&sent, false);
  EXPECT_EQ(order, "abs");
  serializer.PostCommand(make('c'), true);
  // Drops the waiting 'c' without running it, so the next tick adds nothing to the text.
  serializer.DeleteCommands();
  provider.TickAll();
  EXPECT_EQ(order, "abs");
  serializer.PostCommand(make('d'), true);  // deleted unrun with the serializer
  serializer.Unregister();
  EXPECT_EQ(provider.PeriodOf(&serializer), -1);
}

std::atomic<LONGLONG> fakeNow{0};
LONGLONG FakeClock() { return fakeNow.load(); }

TEST(PreciseCPUWatchTest, MeasuresTicksOfTheCounter)
{
  // The clock source is global to the process, so it is put back at the end of the test.
  PlatformSetClockSource(&FakeClock);
  fakeNow = 1000;
  CPreciseCPUWatch watch;
  EXPECT_EQ(watch.Elapsed(), 0);
  watch.Start();
  // A quarter of the counter's frequency is a quarter of a second, 250 ms, whatever the frequency
  // is.
  fakeNow = 1000 + watch.GetFrequency() / 4;
  EXPECT_EQ(watch.Elapsed(), watch.GetFrequency() / 4);
  EXPECT_DOUBLE_EQ(watch.ElapsedMilliseconds(), 250.0);
  watch.ResetAndHold();
  // While the watch is held, the counter moving on by 5000 does not show in the elapsed time.
  fakeNow += 5000;
  EXPECT_EQ(watch.Elapsed(), 0);
  watch.Start();
  fakeNow -= 10;  // a counter that went back never gives a negative time
  EXPECT_EQ(watch.Elapsed(), 0);
  PlatformSetClockSource(nullptr);
}

}  // namespace
