/*
 * Sends a command from a worker thread and checks that it runs on the thread that owns the window.
 * The main thread has to keep dispatching meanwhile, because the worker's send completes only when
 * the window handles it.
 */
#include "Orchid/GUI/Win32ThreadInvoker.h"
#include "win32/Threads.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Orchid::GUI;

namespace {

class CThreadRecordingCommand : public Orchid::Core::ICommand
{
public:
  void Execute() override { m_thread.store(GetCurrentThreadId()); }
  // Thread identifiers are not 0, so 0 means that the command has not run.
  std::atomic<DWORD> m_thread{0};
};

struct SSender
{
  CWin32ThreadInvoker* invoker;
  CThreadRecordingCommand* command;
  DWORD receiver;
  std::atomic<bool> sent{false};
};

const UINT kDone = WM_APP + 9;

DWORD WINAPI SendFromWorker(LPVOID argument)
{
  SSender* sender = static_cast<SSender*>(argument);
  sender->sent.store(sender->invoker->SendCommand(sender->command, false));
  // Posted after the result is stored, so it ends the loop only once the send has returned.
  PostThreadMessageA(sender->receiver, kDone, 0, 0);
  return 0;
}

TEST(Win32ThreadInvokerConcurrencyTest, ACommandSentFromAnotherThreadRunsOnTheWindowsThread)
{
  LRESULT (*plain)(HWND, UINT, WPARAM, LPARAM) = &DefWindowProcA;
  WNDCLASSA windowClass{0, plain, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "InvokerOwner"};
  RegisterClassA(&windowClass);
  HWND owner = CreateWindowExA(0, "InvokerOwner", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  CThreadRecordingCommand command;
  {
    CWin32ThreadInvoker invoker(owner);
    SSender sender{&invoker, &command, GetCurrentThreadId()};
    HANDLE worker = CreateThread(nullptr, 0, &SendFromWorker, &sender, 0, nullptr);
    ASSERT_NE(worker, nullptr);
    MSG message{};
    while (GetMessageA(&message, nullptr, 0, 0) > 0 && message.message != kDone)
      DispatchMessageA(&message);
    // The sender is a local here, so the worker must be finished before it goes.
    WaitForSingleObject(worker, INFINITE);
    CloseHandle(worker);
    EXPECT_TRUE(sender.sent.load());
  }
  EXPECT_EQ(command.m_thread.load(), GetCurrentThreadId());
  DestroyWindow(owner);
  UnregisterClassA("InvokerOwner", nullptr);
}

}  // namespace
