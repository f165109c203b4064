/*
 * Follows commands through the thread invokers and timers through their provider, counting runs
 * and deletions to show who disposes of a command and when. A posted command waits as a pending
 * record, the message carries that record's address, and the window procedure passes it to
 * RunRecord. An owned command is deleted once, whether it ran, was refused or was dropped with its
 * window. The timer test moves a manual clock, so its intervals are exact.
 */
#include "tests/Support/GUI/Counters.h"
#include "tests/Support/GUI/ManualClock.h"

#include "Orchid/GUI/GUIWin32TimerProvider.h"
#include "Orchid/GUI/Win32ThreadInvoker.h"
#include "win32/Input.h"

#include <gtest/gtest.h>

using namespace Orchid::GUI;
using namespace Orchid::GUI::Testing;

namespace {

// A window that hands WM_APP + 1 to its invoker the way widgets do, and answers 1 for
// messages that reach its normal processing.
struct SInvokerWindow
{
  CWin32WindowThreadInvoker invoker;
  int normalProcessing = 0;
  HWND handle = nullptr;

  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
  {
    // Messages sent before WM_CREATE find no property and fall through to the default procedure.
    if (message == WM_CREATE)
      SetPropA(window, "test", reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
    auto* self = static_cast<SInvokerWindow*>(GetPropA(window, "test"));
    if (self != nullptr && message == kInvokerMessage) {
      // The check value is compared first, so a foreign message with the same number does not
      // reach RunRecord. An unknown record falls through as well and is counted as normal
      // processing.
      if (lParam == static_cast<LPARAM>(CWin32ThreadInvokerBase::kCheckValue) && self->invoker.RunRecord(wParam))
        return 0;
      ++self->normalProcessing;
      return 1;
    }
    if (self != nullptr && message == WM_NCDESTROY) {
      // Drops the pending records while the object is still reachable, then detaches the handle so
      // that later commands are refused.
      self->invoker.Clear();
      self->invoker.SetWindowHandle(nullptr);
    }
    return DefWindowProcA(window, message, wParam, lParam);
  }

  SInvokerWindow()
  {
    WNDCLASSA windowClass{0, &Procedure, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "InvokerWindow"};
    // Fails when an earlier test has registered the class already. The first registration stays in
    // use, and nothing here depends on the result.
    RegisterClassA(&windowClass);
    handle = CreateWindowExA(0, "InvokerWindow", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, this);
    invoker.SetWindowHandle(handle);
  }
  ~SInvokerWindow()
  {
    // A test may have destroyed the window itself.
    if (IsWindow(handle))
      DestroyWindow(handle);
  }
};

TEST(Win32ThreadInvokerTest, WithoutAWindowOwnedCommandsAreDeletedUnrun)
{
  CCommandCounts counts;
  CWin32WindowThreadInvoker invoker;
  // Ownership passes with the call even when it fails, so the caller must not delete the command
  // after a false.
  EXPECT_FALSE(invoker.PostCommand(new CCountedCommand(counts), true));
  EXPECT_FALSE(invoker.SendCommand(new CCountedCommand(counts), true));
  EXPECT_EQ(counts.runs, 0);
  EXPECT_EQ(counts.deletions, 2);
  CCountedCommand borrowed(counts);
  EXPECT_FALSE(invoker.PostCommand(&borrowed, false));
  EXPECT_EQ(counts.deletions, 2);
}

TEST(Win32ThreadInvokerTest, SendingOnTheWindowsThreadRunsAtOnce)
{
  CCommandCounts counts;
  SInvokerWindow window;
  EXPECT_TRUE(window.invoker.SendCommand(new CCountedCommand(counts), true));
  EXPECT_EQ(counts.runs, 1);
  EXPECT_EQ(counts.deletions, 1);
  // The record has to be gone as soon as the send returns.
  EXPECT_EQ(window.invoker.GetPendingCount(), 0);
}

TEST(Win32ThreadInvokerTest, PostedCommandsRunWhenTheMessageIsHandled)
{
  CCommandCounts counts;
  SInvokerWindow window;
  CCountedCommand borrowed(counts);
  EXPECT_TRUE(window.invoker.PostCommand(&borrowed, false));
  EXPECT_EQ(counts.runs, 0);
  EXPECT_EQ(window.invoker.GetPendingCount(), 1);
  PlatformProcessMessages();
  EXPECT_EQ(counts.runs, 1);
  EXPECT_EQ(counts.deletions, 0);  // borrowed
  EXPECT_EQ(window.normalProcessing, 0);
}

TEST(Win32ThreadInvokerTest, AMessageWithoutTheCheckValueGoesToNormalProcessing)
{
  CCommandCounts counts;
  SInvokerWindow window;
  ASSERT_TRUE(window.invoker.PostCommand(new CCountedCommand(counts), true));
  MSG message{};
  // Takes the message out without dispatching it, so the test holds the record's address and
  // decides when to use it.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, kInvokerMessage, kInvokerMessage, PM_REMOVE));
  // The right record with a wrong check value is answered with 1 and stays pending, as the later
  // RunRecord proves.
  EXPECT_EQ(SendMessageA(window.handle, kInvokerMessage, message.wParam, 12345), 1);
  EXPECT_EQ(window.normalProcessing, 1);
  EXPECT_EQ(counts.runs, 0);
  // An address that is not a pending record is never read.
  EXPECT_FALSE(window.invoker.RunRecord(reinterpret_cast<WPARAM>(&counts)));
  EXPECT_TRUE(window.invoker.RunRecord(message.wParam));
  EXPECT_EQ(counts.runs, 1);
  // A record is used up by its first run, so a repeated message cannot run the command twice.
  EXPECT_FALSE(window.invoker.RunRecord(message.wParam));
}

TEST(Win32ThreadInvokerTest, DestroyingTheWindowBeforeThePostArrivesDeletesTheCommandUnrun)
{
  CCommandCounts counts;
  SInvokerWindow window;
  ASSERT_TRUE(window.invoker.PostCommand(new CCountedCommand(counts), true));
  MSG message{};
  // Leaves the message in place and only copies it, to learn the record's address before the
  // window goes.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, kInvokerMessage, kInvokerMessage, PM_NOREMOVE));
  // WM_NCDESTROY reaches Clear, which deletes the owned command within this call.
  DestroyWindow(window.handle);
  EXPECT_EQ(counts.deletions, 1);
  EXPECT_EQ(counts.runs, 0);
  // The late message finds no record.
  EXPECT_FALSE(window.invoker.RunRecord(message.wParam));
  PlatformProcessMessages();
  EXPECT_EQ(counts.runs, 0);
}

LRESULT CALLBACK Ignoring(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  return DefWindowProcA(window, message, wParam, lParam);
}

TEST(Win32ThreadInvokerTest, SendingToAWindowThatIgnoresTheRecordIsNoSuccess)
{
  WNDCLASSA windowClass{0, &Ignoring, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "IgnoringWindow"};
  RegisterClassA(&windowClass);
  HWND window = CreateWindowExA(0, "IgnoringWindow", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  CCommandCounts counts;
  CWin32WindowThreadInvoker invoker;
  invoker.SetWindowHandle(window);
  // DefWindowProcA answers 0, just as the handling procedure above does after a run, so that
  // answer alone cannot prove success. The record left unused has to count as a failure and be
  // removed.
  EXPECT_FALSE(invoker.SendCommand(new CCountedCommand(counts), true));
  EXPECT_EQ(counts.runs, 0);
  EXPECT_EQ(counts.deletions, 1);
  EXPECT_EQ(invoker.GetPendingCount(), 0);
  DestroyWindow(window);
  UnregisterClassA("IgnoringWindow", nullptr);
}

TEST(Win32ThreadInvokerTest, TheHiddenWindowRunsRecordsAndGoesWithTheInvoker)
{
  SInvokerWindow owner;
  CCommandCounts counts;
  HWND hidden = nullptr;
  {
    CWin32ThreadInvoker invoker(owner.handle);
    hidden = invoker.GetWindowHandle();
    ASSERT_TRUE(IsWindow(hidden));
    EXPECT_EQ(GetWindow(hidden, GW_OWNER), owner.handle);
    EXPECT_FALSE(IsWindowVisible(hidden));
    EXPECT_TRUE(invoker.SendCommand(new CCountedCommand(counts), true));
    EXPECT_TRUE(invoker.PostCommand(new CCountedCommand(counts), true));
    PlatformProcessMessages();
    EXPECT_EQ(counts.runs, 2);
    // Left pending on purpose. The invoker's destructor deletes it unrun, which makes three
    // deletions but two runs.
    EXPECT_TRUE(invoker.PostCommand(new CCountedCommand(counts), true));
  }
  EXPECT_FALSE(IsWindow(hidden));
  EXPECT_EQ(counts.runs, 2);
  EXPECT_EQ(counts.deletions, 3);
}

// A timer owner: what the provider needs of a widget or window.
struct SOwner
{
  HWND handle = nullptr;
  HWND GetHandle() const { return handle; }
};

TEST(GUIWin32TimerProviderTest, TimersWaitForTheWindowAndRunByCommandAddress)
{
  CManualClock clock;
  SInvokerWindow window;
  SOwner owner;
  TGUIWin32TimerProvider<SOwner> timers(owner);
  CCommandCounts counts;
  Orchid::Core::ICommand* command = new CCountedCommand(counts);
  // The owner has no handle yet, so the timer is only remembered, and the 60 ms that pass next do
  // not count.
  timers.AddTimer(50, command);
  EXPECT_TRUE(timers.HasTimer(command));
  MSG message{};
  clock.AdvanceMs(60);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));

  owner.handle = window.handle;
  // Starts the full interval anew for the window: nothing is due after 49 ms, and the message
  // appears at 50.
  timers.RearmTimers();
  clock.AdvanceMs(49);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  clock.AdvanceMs(1);
  ASSERT_TRUE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(message.hwnd, window.handle);
  // The command's address serves as the timer identifier, which is how RunTimer finds the command
  // again.
  EXPECT_EQ(message.wParam, reinterpret_cast<UINT_PTR>(command));
  EXPECT_TRUE(timers.RunTimer(message.wParam));
  EXPECT_EQ(counts.runs, 1);

  // RemoveTimer can clear the pointer it is given, so a copy shows that it stays unchanged when
  // the command is not deleted.
  Orchid::Core::ICommand* kept = command;
  timers.RemoveTimer(kept, false);
  EXPECT_EQ(kept, command);
  EXPECT_FALSE(timers.RunTimer(message.wParam));  // removed while its message was queued
  clock.AdvanceMs(100);
  EXPECT_FALSE(PeekMessageA(&message, nullptr, WM_TIMER, WM_TIMER, PM_NOREMOVE));
  EXPECT_EQ(counts.deletions, 0);

  // The command can be added again because the first removal left it alive. The second removal
  // deletes it and sets the caller's pointer to null.
  timers.AddTimer(10, command);
  timers.RemoveTimer(command, true);
  EXPECT_EQ(command, nullptr);
  EXPECT_EQ(counts.deletions, 1);
  EXPECT_EQ(timers.GetTimerCount(), 0);
}

}  // namespace
