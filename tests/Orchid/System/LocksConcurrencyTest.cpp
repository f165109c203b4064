// Critical sections, events, threads and the thread-safe event provider across real threads.
#include "Orchid/Core/Command.h"
#include "Orchid/System/CommandThread.h"
#include "Orchid/System/CriticalSection.h"
#include "Orchid/System/Event.h"
#include "Orchid/System/MTEventProvider.h"
#include "Orchid/System/Thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>

namespace {

using namespace Orchid::System;
using Orchid::Core::ICommand;

// Wraps a function as a command. If a counter is given, the destructor raises it, so a test can
// tell when and how often a command was deleted. Null means no counting.
class CFunctionCommand : public ICommand
{
public:
  explicit CFunctionCommand(std::function<void()> body, std::atomic<int>* deleted = nullptr)
      : m_body(std::move(body)), m_deleted(deleted)
  {
  }
  ~CFunctionCommand() override
  {
    if (m_deleted)
      ++*m_deleted;
  }
  void Execute() override { m_body(); }

private:
  std::function<void()> m_body;
  std::atomic<int>* m_deleted;
};

bool ReturnArgument(void* argument) { return *static_cast<bool*>(argument); }

TEST(ThreadTest, ExitCodeFollowsTheEntryAndIdsBelongToTheStartedThread)
{
  // Never started, so it has no id, waiting on it fails at once, and Terminate at the end returns
  // false.
  CThread never(&ReturnArgument, nullptr);
  EXPECT_FALSE(never.IsCurrentThread());
  EXPECT_EQ(never.GetThreadId(), 0u);
  EXPECT_EQ(never.Wait(0), WAIT_FAILED);

  struct Case
  {
    CThread::TEntry entry;
    bool result;
    DWORD code;
  } cases[] = {{&ReturnArgument, true, 1}, {&ReturnArgument, false, 0}, {nullptr, true, 0}};
  // A true result becomes exit code 1 and false becomes 0. Without an entry function the code is
  // 0, although the argument holds true.
  for (const Case& c : cases) {
    // The thread gets the address of this copy, which stays alive because the wait below ends
    // before the iteration does.
    bool result = c.result;
    CThread thread(c.entry, &result);
    ASSERT_NE(thread.Start(), nullptr);
    EXPECT_NE(thread.GetThreadId(), 0u);
    EXPECT_FALSE(thread.IsCurrentThread());
    EXPECT_EQ(thread.Wait(-1), WAIT_OBJECT_0);
    // Starts at a value no case expects, so a code that was not written cannot pass for a result.
    DWORD code = 99;
    EXPECT_TRUE(GetExitCodeThread(thread.GetHandle(), &code));
    EXPECT_EQ(code, c.code);
  }
  EXPECT_FALSE(never.Terminate());
}

TEST(ThreadTest, CommandThreadRunsItsCommandOnItsOwnThreadAndDeletesIt)
{
  std::atomic<int> deleted{0};
  std::atomic<bool> onItsThread{false};
  CCommandThread* self = nullptr;
  auto* command = new CFunctionCommand([&] { onItsThread = self->IsCurrentThread(); }, &deleted);
  {
    CCommandThread thread(command);
    // Set before Start, because the command reads this pointer on the new thread.
    self = &thread;
    thread.Start();
    WaitForThreadExit(thread.GetThreadId());
    EXPECT_TRUE(onItsThread.load());
    // Running does not delete the command, which is why the thread can be started again below. It
    // is deleted once, together with the thread object.
    EXPECT_EQ(deleted.load(), 0);
    DWORD code = 99;
    GetExitCodeThread(thread.GetHandle(), &code);
    EXPECT_EQ(code, 0u);
    thread.Start();  // a second run after the first ended
    EXPECT_EQ(thread.Wait(-1), WAIT_OBJECT_0);
  }
  EXPECT_EQ(deleted.load(), 1);
  WaitForThreadExit(0);  // unknown ids return at once
}

TEST(CriticalSectionTest, TryEnterFailsAtOnceOnlyWhenAnotherThreadHoldsIt)
{
  CCriticalSection section;
  section.Lock();
  // The holding thread may enter again, but each entry needs its own Unlock. Two entries here mean
  // that the section is free only after the second Unlock.
  EXPECT_TRUE(section.TryEnter());
  section.Unlock();
  bool other = true;
  // Tried from another thread, because on this one the attempt would succeed as a repeated entry.
  std::thread([&] { other = section.TryEnter(); }).join();
  EXPECT_FALSE(other);
  section.Unlock();
  std::thread([&] {
    other = section.TryEnter();
    if (other)
      section.Unlock();
  }).join();
  EXPECT_TRUE(other);

  CLockableBool flag;
  {
    CAutoLock lock(&flag);
    EXPECT_FALSE(flag.m_value);
    flag.m_value = true;
  }
}

TEST(EventTest, AutoResetReleasesOneWaiterAndManualResetStays)
{
  CWaitableEvent event;
  CEvent firstReady, secondReady;
  std::atomic<int> released{0};
  auto wait = [&](CEvent& ready) {
    // Tells the test that the thread is running, not that it already waits. That is enough, since
    // an early Set stays in force until a waiter takes it.
    ready.Set();
    if (event.Wait())
      ++released;
  };
  std::thread first(wait, std::ref(firstReady));
  std::thread second(wait, std::ref(secondReady));
  firstReady.Wait();
  secondReady.Wait();
  EXPECT_TRUE(event.Set());
  while (released.load() == 0)
    std::this_thread::yield();
  EXPECT_FALSE(event.Wait(0));  // the set was consumed by the one waiter
  EXPECT_EQ(released.load(), 1);
  // The second Set frees the thread still waiting. Without it the joins below would not return.
  event.Set();
  first.join();
  second.join();
  EXPECT_EQ(released.load(), 2);

  // Unlike the event above, this one stays set through two waits and is cleared only by Reset.
  CEvent manual;
  EXPECT_FALSE(manual.Wait(0));
  EXPECT_TRUE(manual.Set());
  EXPECT_TRUE(manual.Wait(0));
  EXPECT_TRUE(manual.Wait());
  EXPECT_TRUE(manual.Reset());
  EXPECT_FALSE(manual.Wait(1));
}

TEST(MTEventProviderTest, ListenersMayBeAddedFromInsideNotifyAndFromOtherThreads)
{
  CMTEventProvider provider;
  std::atomic<int> lateRuns{0};
  CFunctionCommand late([&] { ++lateRuns; });
  bool added = false;
  CFunctionCommand adder([&] {
    if (!added) {
      added = true;
      provider.AddListener(&late);  // same thread, section already held
    }
  });
  provider.AddListener(&adder);
  provider.Notify();
  // Whether a listener added during a notification already runs in it is left open, so the count
  // is saved as a base. The next notification has to add exactly 1.
  const int firstNotification = lateRuns.load();
  provider.Notify();
  EXPECT_EQ(lateRuns.load(), firstNotification + 1);

  std::atomic<int> counted{0};
  CFunctionCommand counter([&] { ++counted; });
  std::thread notifier([&] {
    for (int i = 0; i < 200; ++i)
      provider.Notify();
  });
  for (int i = 0; i < 50; ++i) {
    // The listener comes and goes while the other thread notifies. How often it runs depends on
    // timing, so its count is not checked.
    provider.AddListener(&counter);
    provider.RemoveListener(&counter);
  }
  notifier.join();
  provider.RemoveListener(&late);
  provider.RemoveListener(&adder);
  provider.Notify();
  // The base plus 1 from the second notification and 200 from the thread gives 201. The last
  // Notify adds nothing because the listener was removed before it.
  EXPECT_EQ(lateRuns.load(), firstNotification + 201);
}

}  // namespace
