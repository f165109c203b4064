// Locks, events, threads and queues of the platform layer across real threads.
#include "win32/Kernel.h"
#include "win32/Messages.h"

#include <gtest/gtest.h>

#include <atomic>

namespace {

// Carries the section into a helper thread and the result back out. The creating thread reads
// entered only after waiting for the helper to end, so the field needs no lock of its own.
struct SectionProbe
{
  CRITICAL_SECTION* section;
  HANDLE done;
  BOOL entered;
};

DWORD WINAPI TryEnterFromOtherThread(LPVOID argument)
{
  auto* probe = static_cast<SectionProbe*>(argument);
  probe->entered = TryEnterCriticalSection(probe->section);
  // A successful try counts as an entry and must be left by this same thread, otherwise the
  // section would still be owned when the test deletes it.
  if (probe->entered)
    LeaveCriticalSection(probe->section);
  return 0;
}

TEST(KernelSectionTest, TryEnterFailsOnlyForAnotherThreadsSection)
{
  CRITICAL_SECTION section;
  InitializeCriticalSection(&section);
  EnterCriticalSection(&section);
  // The second entry raises the owner's count to two, so the leave below brings it back to one and
  // the section stays held for the first helper thread.
  EXPECT_TRUE(TryEnterCriticalSection(&section));  // re-entrant for the owner
  LeaveCriticalSection(&section);

  // The field entered starts as TRUE, so the FALSE expected later can only have been written by
  // the helper.
  SectionProbe probe{&section, nullptr, TRUE};
  HANDLE thread = CreateThread(nullptr, 0, &TryEnterFromOtherThread, &probe, 0, nullptr);
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
  CloseHandle(thread);
  EXPECT_FALSE(probe.entered);

  // Balances the first entry and frees the section; the same probe run again must now get in.
  LeaveCriticalSection(&section);
  thread = CreateThread(nullptr, 0, &TryEnterFromOtherThread, &probe, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  EXPECT_TRUE(probe.entered);
  DeleteCriticalSection(&section);
}

// Both waiters share the event and the counter, but each has its own ready event. The counter is
// atomic because two threads may add to it.
struct Waiter
{
  HANDLE event;
  HANDLE ready;
  std::atomic<int>* released;
};

DWORD WINAPI WaitOnEvent(LPVOID argument)
{
  auto* waiter = static_cast<Waiter*>(argument);
  // Signals that the thread has reached this point, not that it already blocks below. The test
  // doesn't depend on the difference: an auto-reset event that is set early stays signalled until
  // one wait consumes it.
  SetEvent(waiter->ready);
  if (WaitForSingleObject(waiter->event, INFINITE) == WAIT_OBJECT_0)
    waiter->released->fetch_add(1);
  return 0;
}

TEST(KernelEventTest, AutoResetEventReleasesOneWaiterPerSet)
{
  std::atomic<int> released{0};
  HANDLE event = CreateEventA(nullptr, FALSE, FALSE, nullptr);
  // The ready events are manual-reset and the shared one is auto-reset, which is the behaviour
  // under test.
  HANDLE ready[2] = {CreateEventA(nullptr, TRUE, FALSE, nullptr), CreateEventA(nullptr, TRUE, FALSE, nullptr)};
  Waiter waiters[2] = {{event, ready[0], &released}, {event, ready[1], &released}};
  HANDLE threads[2];
  for (int i = 0; i < 2; ++i)
    threads[i] = CreateThread(nullptr, 0, &WaitOnEvent, &waiters[i], 0, nullptr);
  for (HANDLE r : ready)
    WaitForSingleObject(r, INFINITE);

  SetEvent(event);
  // Exactly one of the two threads ends; the other still waits.
  HANDLE first = nullptr;
  // Either thread may win the signal, so the loop polls both in turn with waits of 1 ms until one
  // has ended.
  while (!first) {
    for (HANDLE t : threads)
      if (WaitForSingleObject(t, 1) == WAIT_OBJECT_0)
        first = t;
  }
  HANDLE second = first == threads[0] ? threads[1] : threads[0];
  // The winner adds to the counter before it returns, so its increment is certain to be visible
  // once the wait on its thread has succeeded.
  EXPECT_EQ(released.load(), 1);
  EXPECT_EQ(WaitForSingleObject(second, 0), WAIT_TIMEOUT);
  SetEvent(event);
  EXPECT_EQ(WaitForSingleObject(second, INFINITE), WAIT_OBJECT_0);
  EXPECT_EQ(released.load(), 2);
  for (HANDLE h : threads)
    CloseHandle(h);
  for (HANDLE h : ready)
    CloseHandle(h);
  CloseHandle(event);
}

TEST(KernelEventTest, ManualResetEventStaysSignalledUntilReset)
{
  HANDLE event = CreateEventA(nullptr, TRUE, FALSE, nullptr);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_TIMEOUT);
  SetEvent(event);
  EXPECT_EQ(WaitForSingleObject(event, 0), WAIT_OBJECT_0);
  // A second wait succeeds because the first did not consume the signal; with an auto-reset event
  // this line would block forever.
  EXPECT_EQ(WaitForSingleObject(event, INFINITE), WAIT_OBJECT_0);
  ResetEvent(event);
  EXPECT_EQ(WaitForSingleObject(event, 5), WAIT_TIMEOUT);
  CloseHandle(event);
  EXPECT_EQ(WaitForSingleObject(nullptr, 0), WAIT_FAILED);
  EXPECT_FALSE(SetEvent(nullptr));
}

struct Gate
{
  HANDLE open;
  DWORD code;
};

// Blocks until the test opens the gate, which lets the test look at the thread while it is
// certainly still running.
DWORD WINAPI WaitThenReturn(LPVOID argument)
{
  auto* gate = static_cast<Gate*>(argument);
  WaitForSingleObject(gate->open, INFINITE);
  return gate->code;
}

TEST(KernelThreadTest, ThreadIsWaitedForByIdAndReportsItsExitCode)
{
  Gate gate{CreateEventA(nullptr, TRUE, FALSE, nullptr), 7};
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, &WaitThenReturn, &gate, 0, &id);
  ASSERT_NE(thread, nullptr);
  EXPECT_NE(id, 0u);
  EXPECT_EQ(GetThreadId(thread), id);
  EXPECT_NE(id, GetCurrentThreadId());
  DWORD code = 0;
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  // The gate has not been set yet, so the thread can't have ended and this check doesn't depend on
  // timing.
  EXPECT_EQ(code, STILL_ACTIVE);

  // A second, independent handle to the same thread. SYNCHRONIZE is the right needed for waiting,
  // and the handle is closed separately from the first.
  HANDLE byId = OpenThread(SYNCHRONIZE, FALSE, id);
  ASSERT_NE(byId, nullptr);
  EXPECT_EQ(WaitForSingleObject(byId, 0), WAIT_TIMEOUT);
  SetEvent(gate.open);
  EXPECT_EQ(WaitForSingleObject(byId, INFINITE), WAIT_OBJECT_0);
  CloseHandle(byId);
  EXPECT_TRUE(GetExitCodeThread(thread, &code));
  EXPECT_EQ(code, 7u);
  CloseHandle(thread);
  // The thread has ended and both handles are closed, so its identifier no longer leads to a
  // thread.
  EXPECT_EQ(OpenThread(SYNCHRONIZE, FALSE, id), nullptr);
  EXPECT_FALSE(TerminateThread(nullptr, 0));
  CloseHandle(gate.open);
}

// Adds up the wParam of each message until WM_QUIT, for which GetMessageA returns 0. The quit
// message is still copied out, so its wParam becomes the exit code.
DWORD WINAPI EchoMessages(LPVOID argument)
{
  auto* reply = static_cast<DWORD*>(argument);
  MSG message;
  // In Win32 a thread gets its queue with its first message call. PM_NOREMOVE leaves messages that
  // were already posted for the loop below.
  PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
  while (GetMessageA(&message, nullptr, 0, 0) > 0)
    *reply += static_cast<DWORD>(message.wParam);
  return static_cast<DWORD>(message.wParam);
}

TEST(KernelQueueTest, PostedMessagesArriveInOrderAndQuitEndsTheLoop)
{
  MSG message;
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_USER + 1, 1, 0));
  EXPECT_TRUE(PostThreadMessageA(GetCurrentThreadId(), WM_USER + 2, 2, 0));
  // The filter looks past the first message, and PM_NOREMOVE leaves the second in place, so the
  // two reads that follow still see both in posting order.
  EXPECT_TRUE(PeekMessageA(&message, nullptr, WM_USER + 2, WM_USER + 2, PM_NOREMOVE));
  EXPECT_EQ(message.wParam, 2u);
  ASSERT_TRUE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.message, WM_USER + 1);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_USER + 2);
  PostQuitMessage(3);
  EXPECT_FALSE(GetMessageA(&message, nullptr, 0, 0));
  EXPECT_EQ(message.wParam, 3u);
  EXPECT_FALSE(PostThreadMessageA(0, WM_USER, 0, 0));

  DWORD sum = 0;
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, &EchoMessages, &sum, 0, &id);
  // The thread sums 1 + 2 + 3 + 4 = 10. The 9 sent with WM_QUIT ends the loop before it could be
  // added, and comes back as the exit code.
  for (WPARAM i = 1; i <= 4; ++i)
    EXPECT_TRUE(PostThreadMessageA(id, WM_APP, i, 0));
  EXPECT_TRUE(PostThreadMessageA(id, WM_QUIT, 9, 0));
  WaitForSingleObject(thread, INFINITE);
  DWORD code = 0;
  GetExitCodeThread(thread, &code);
  CloseHandle(thread);
  EXPECT_EQ(sum, 10u);
  EXPECT_EQ(code, 9u);
  EXPECT_FALSE(PostThreadMessageA(id, WM_APP, 0, 0));
}

TEST(KernelInterlockedTest, CountsAcrossThreads)
{
  // Static storage lets the lambda use the counter without a capture; only a lambda without
  // captures converts to the function pointer that CreateThread takes.
  static LONG volatile counter = 0;
  auto body = [](LPVOID) -> DWORD {
    for (int i = 0; i < 1000; ++i)
      InterlockedIncrement(&counter);
    return 0;
  };
  HANDLE threads[4];
  for (HANDLE& t : threads)
    t = CreateThread(nullptr, 0, body, nullptr, 0, nullptr);
  for (HANDLE t : threads) {
    WaitForSingleObject(t, INFINITE);
    CloseHandle(t);
  }
  // Four threads add 1000 each, giving 4000. The decrement returns the new value, 3999, while the
  // two exchanges return the old ones, 3999 and then 5. The last one leaves 0, so a repeated run
  // in the same process starts afresh.
  EXPECT_EQ(InterlockedDecrement(&counter), 3999);
  EXPECT_EQ(InterlockedCompareExchange(&counter, 5, 3999), 3999);
  EXPECT_EQ(InterlockedExchange(&counter, 0), 5);
}

}  // namespace
