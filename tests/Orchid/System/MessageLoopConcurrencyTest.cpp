// The message loop on its real worker thread: sending, posting, timers with an injected clock,
// removal while a timer runs, the shared loop thread and the threaded timer.
#include "Orchid/Core/Command.h"
#include "Orchid/System/CriticalSection.h"
#include "Orchid/System/Event.h"
#include "Orchid/System/MessageLoop.h"
#include "Orchid/System/MessageLoopThread.h"
#include "Orchid/System/SingletonInstance.h"
#include "Orchid/System/ThreadedTimer.h"
#include "Orchid/System/TimerSerializer.h"

#include "win32/Threads.h"
#include "win32/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace {

using namespace Orchid::System;
using Orchid::Core::ICommand;

class CFunctionCommand : public ICommand
{
public:
  explicit CFunctionCommand(std::function<void()> body) : m_body(std::move(body)) {}
  void Execute() override { m_body(); }

private:
  std::function<void()> m_body;
};

std::atomic<LONGLONG> fakeNow{0};
LONGLONG FakeClock() { return fakeNow.load(); }

LONGLONG Frequency()
{
  LARGE_INTEGER frequency;
  QueryPerformanceFrequency(&frequency);
  return frequency.QuadPart;
}

// Freezes the clock for the test; the loop then sees time pass only when the test moves it.
class ScopedFakeClock
{
public:
  ScopedFakeClock()
  {
    fakeNow = 1000000;
    PlatformSetClockSource(&FakeClock);
  }
  ~ScopedFakeClock() { PlatformSetClockSource(nullptr); }
  void AdvanceMilliseconds(LONGLONG ms) { fakeNow += Frequency() * ms / 1000; }
};

// Returns after the loop has run the timers due at the call and rescheduled: each sent command
// is followed by a schedule before its sender is released, and the due timers it finds run
// before the next command.
void Settle(CMessageLoop& loop)
{
  CFunctionCommand nothing([] {});
  for (int i = 0; i < 3; ++i)
    loop.SendCommand(&nothing, false);
}

TEST(MessageLoopConcurrencyTest, SendFromTheLoopThreadRunsInline)
{
  CMessageLoop loop;
  loop.Start();
  std::string trace;
  CFunctionCommand inner([&] { trace += "inner;"; });
  CFunctionCommand outer([&] {
    trace += "outer-start;";
    EXPECT_TRUE(loop.IsLoopThread());
    loop.SendCommand(&inner, false);
    trace += "outer-end;";
  });
  EXPECT_FALSE(loop.IsLoopThread());
  EXPECT_TRUE(loop.SendCommand(&outer, false));
  EXPECT_EQ(trace, "outer-start;inner;outer-end;");
  loop.Stop();
  EXPECT_FALSE(loop.IsInLoop());
}

TEST(MessageLoopConcurrencyTest, PostedCommandsRunInOrderAndOwnedOnesAreDeleted)
{
  CMessageLoop loop;
  std::string order;
  std::atomic<int> deleted{0};
  struct Owned : ICommand
  {
    std::string* order;
    char c;
    std::atomic<int>* deleted;
    void Execute() override { *order += c; }
    ~Owned() override { ++*deleted; }
  };
  // Posted while stopped: they stay queued and run after the start.
  for (char c : std::string("abcdef")) {
    auto* command = new Owned;
    command->order = &order;
    command->c = c;
    command->deleted = &deleted;
    loop.PostCommand(command, true);
  }
  loop.Start();
  Settle(loop);
  EXPECT_EQ(order, "abcdef");
  EXPECT_EQ(deleted.load(), 6);
  EXPECT_EQ(loop.GetTimeout(), -1);  // no timer: it sleeps until the next command
}

TEST(MessageLoopConcurrencyTest, ZeroMillisecondTimerRunsAtEveryScan)
{
  CMessageLoop loop;
  loop.Start();
  CEvent reachedTen;
  std::atomic<int> runs{0};
  CFunctionCommand timer([&] {
    if (++runs == 10)
      reachedTen.Set();
  });
  loop.AddTimer(0, &timer);
  EXPECT_TRUE(reachedTen.Wait());
  ICommand* pointer = &timer;
  loop.RemoveTimer(pointer, false);
  const int after = runs.load();
  Settle(loop);
  EXPECT_EQ(runs.load(), after);
  EXPECT_EQ(loop.GetTimeout(), -1);
}

TEST(MessageLoopConcurrencyTest, AddingATimerAgainChangesItsPeriodAndRestartsItsCount)
{
  ScopedFakeClock clock;
  CMessageLoop loop;
  loop.Start();
  std::atomic<int> runs{0};
  CFunctionCommand timer([&] { ++runs; });
  loop.AddTimer(100, &timer);
  Settle(loop);
  EXPECT_EQ(loop.GetTimeout(), 100);

  clock.AdvanceMilliseconds(80);
  loop.AddTimer(50, &timer);  // counts 50 from now
  Settle(loop);
  EXPECT_EQ(loop.GetTimeout(), 50);
  clock.AdvanceMilliseconds(30);  // 110 ms after the first add: the old period is gone
  Settle(loop);
  EXPECT_EQ(runs.load(), 0);
  EXPECT_EQ(loop.GetTimeout(), 20);

  clock.AdvanceMilliseconds(20);
  Settle(loop);
  EXPECT_EQ(runs.load(), 1);
  EXPECT_EQ(loop.GetTimeout(), 50);  // the next period counts from the run
  clock.AdvanceMilliseconds(49);
  Settle(loop);
  EXPECT_EQ(runs.load(), 1);
  clock.AdvanceMilliseconds(1);
  Settle(loop);
  EXPECT_EQ(runs.load(), 2);

  ICommand* pointer = &timer;
  loop.RemoveTimer(pointer, false);
}

TEST(MessageLoopConcurrencyTest, RemovingATimerWhileItRunsWaitsForItAndNeverDeadlocks)
{
  CMessageLoop loop;
  loop.Start();
  CEvent started, aboutToRemove;
  std::atomic<bool> removalReturned{false};
  std::atomic<bool> ranAfterRemoval{false};
  std::atomic<int> runs{0};
  CFunctionCommand other([] {});
  auto* timer = new CFunctionCommand([&] {
    if (removalReturned.load())
      ranAfterRemoval = true;
    if (++runs > 1)
      return;
    started.Set();
    // Let the other thread get into its removal, then add and remove timers while it waits.
    aboutToRemove.Wait();
    for (int i = 0; i < 1000; ++i)
      std::this_thread::yield();
    loop.AddTimer(1000, &other);
    ICommand* pointer = &other;
    loop.RemoveTimer(pointer, false);
    if (removalReturned.load())
      ranAfterRemoval = true;
  });
  loop.AddTimer(0, timer);
  ASSERT_TRUE(started.Wait());

  ICommand* pointer = timer;
  std::thread remover([&] {
    aboutToRemove.Set();
    loop.RemoveTimer(pointer, true);  // deletes the command once it has finished
    removalReturned = true;
  });
  remover.join();
  EXPECT_EQ(pointer, nullptr);
  const int after = runs.load();
  Settle(loop);
  EXPECT_EQ(runs.load(), after);
  EXPECT_FALSE(ranAfterRemoval.load());
}

TEST(MessageLoopConcurrencyTest, TimersRemovedAndDeletedFromAnotherThreadNeverRunAfterwards)
{
  CMessageLoop loop;
  loop.Start();
  std::atomic<int> runsAfterRemoval{0};
  for (int i = 0; i < 300; ++i) {
    std::atomic<bool> removed{false};
    CEvent ranOnce;
    auto* timer = new CFunctionCommand([&] {
      if (removed.load())
        ++runsAfterRemoval;
      ranOnce.Set();
    });
    loop.AddTimer(0, timer);
    if (i % 2 == 0)
      ranOnce.Wait();  // half of the removals hit a timer that is running or due
    ICommand* pointer = timer;
    loop.RemoveTimer(pointer, true);
    removed = true;
  }
  Settle(loop);
  EXPECT_EQ(runsAfterRemoval.load(), 0);
}

TEST(MessageLoopConcurrencyTest, TimerCommandMayRemoveItsOwnTimer)
{
  CMessageLoop loop;
  loop.Start();
  CEvent done;
  std::atomic<int> runs{0};
  ICommand* self = nullptr;
  CFunctionCommand timer([&] {
    ++runs;
    loop.RemoveTimer(self, false);  // on the loop thread: must not block
    done.Set();
  });
  self = &timer;
  loop.AddTimer(0, &timer);
  ASSERT_TRUE(done.Wait());
  Settle(loop);
  EXPECT_EQ(runs.load(), 1);
}

TEST(MessageLoopConcurrencyTest, StopFromTheLoopThreadEndsAfterTheCommand)
{
  CMessageLoop loop;
  loop.Start();
  std::atomic<bool> after{false};
  CFunctionCommand stop([&] {
    loop.Stop();
    after = true;
  });
  loop.PostCommand(&stop, false);
  // The loop ends by itself; a restart runs commands again.
  while (loop.IsInLoop())
    std::this_thread::yield();
  EXPECT_TRUE(after.load());
  loop.Start();
  std::atomic<int> runs{0};
  CFunctionCommand count([&] { ++runs; });
  loop.SendCommand(&count, false);
  EXPECT_EQ(runs.load(), 1);
}

using CSharedLoop = TSingletonInstance<CMessageLoopThread, CCriticalSection>;

DWORD LoopThreadId(CMessageLoop& loop)
{
  DWORD id = 0;
  CFunctionCommand ask([&] { id = GetCurrentThreadId(); });
  loop.SendCommand(&ask, false);
  return id;
}

TEST(MessageLoopConcurrencyTest, SharedLoopLivesWhileAnyHolderHoldsIt)
{
  auto first = std::make_unique<CSharedLoop>();
  auto second = std::make_unique<CSharedLoop>();
  auto third = std::make_unique<CSharedLoop>();
  EXPECT_EQ(CSharedLoop::GetReferenceCount(), 0);
  CMessageLoopThread* loop = first->GetInstance();
  ASSERT_NE(loop, nullptr);
  EXPECT_TRUE(loop->IsInLoop());
  EXPECT_EQ(first->GetInstance(), loop);  // a holder acquires once
  EXPECT_EQ(second->GetInstance(), loop);
  EXPECT_EQ(third->GetInstance(), loop);
  EXPECT_EQ(CSharedLoop::GetReferenceCount(), 3);
  const DWORD threadId = LoopThreadId(*loop);

  first.reset();
  second.reset();
  EXPECT_EQ(CSharedLoop::GetReferenceCount(), 1);
  EXPECT_EQ(LoopThreadId(*third->GetInstance()), threadId);
  third.reset();
  EXPECT_EQ(CSharedLoop::GetReferenceCount(), 0);
  EXPECT_EQ(OpenThread(SYNCHRONIZE, FALSE, threadId), nullptr);  // the thread has ended

  CSharedLoop again;
  EXPECT_NE(LoopThreadId(*again.GetInstance()), threadId);
}

TEST(MessageLoopConcurrencyTest, SerializerMultiplexesTimersOnOneLoopTimer)
{
  CMessageLoop loop;
  loop.Start();
  CEvent done;
  std::atomic<int> fast{0}, slow{0};
  CFunctionCommand fastCommand([&] { ++fast; });
  CFunctionCommand slowCommand([&] {
    if (++slow == 2)
      done.Set();
  });
  // The serializer is used on the loop thread only.
  CFunctionCommand setUp([&] {
    loop.GetTimerSerializer().AddTimer(10, &fastCommand);
    loop.GetTimerSerializer().AddTimer(30, &slowCommand);
  });
  loop.SendCommand(&setUp, false);
  ASSERT_TRUE(done.Wait());
  CFunctionCommand tearDown([&] {
    ICommand* pointer = &fastCommand;
    loop.GetTimerSerializer().RemoveTimer(pointer, false);
    pointer = &slowCommand;
    loop.GetTimerSerializer().RemoveTimer(pointer, false);
  });
  loop.SendCommand(&tearDown, false);
  EXPECT_GE(fast.load(), 2 * 3);
}

TEST(ThreadedTimerConcurrencyTest, TicksOnItsThreadAndRunsOnTheTarget)
{
  CMessageLoop target;
  target.Start();
  const DWORD targetThread = LoopThreadId(target);
  CEvent ran;
  std::atomic<DWORD> ranOn{0};
  std::atomic<int> runs{0};
  CFunctionCommand command([&] {
    ranOn = GetCurrentThreadId();
    if (++runs == 3)
      ran.Set();
  });
  {
    CThreadedTimer timer(&target);
    EXPECT_FALSE(timer.IsEnabled());
    CFunctionCommand add([&] { timer.AddTimer(0, &command); });
    target.SendCommand(&add, false);
    timer.SetEnabled(true);
    ASSERT_TRUE(ran.Wait());
    EXPECT_EQ(ranOn.load(), targetThread);
    timer.SetEnabled(false);
    CFunctionCommand remove([&] {
      ICommand* pointer = &command;
      timer.RemoveTimer(pointer, false);
    });
    target.SendCommand(&remove, false);
  }
  const int after = runs.load();
  Settle(target);
  EXPECT_EQ(runs.load(), after);
}

}  // namespace
