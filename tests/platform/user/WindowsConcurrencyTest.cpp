/*
 * Two tests check how windows are tied to the thread that made them. In the first, a worker sends
 * a message to a window of the test thread, whose message loop lets the procedure run there, and
 * then posts a message that ends the loop. In the second, a worker creates a window and returns,
 * and the test checks that the window went with it.
 */
#include "WindowTestSupport.h"

#include "win32/Threads.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace WindowTest;

namespace {

LRESULT CALLBACK AnswerOnOwnThread(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  if (message == WM_USER) {
    // The reply carries the thread that ran the procedure.
    return static_cast<LRESULT>(GetCurrentThreadId()) * 1000 + static_cast<LRESULT>(wParam);
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

struct Sending
{
  HWND window;
  DWORD receiver;
  std::atomic<LRESULT> result{0};
};

const UINT kSent = WM_APP + 5;

DWORD WINAPI SendFromOtherThread(LPVOID argument)
{
  Sending* sending = static_cast<Sending*>(argument);
  // The send blocks until the window's thread has answered, so kSent cannot overtake the result.
  sending->result.store(SendMessageA(sending->window, WM_USER, 7, 0));
  PostThreadMessageA(sending->receiver, kSent, 0, 0);
  return 0;
}

TEST(WindowsConcurrencyTest, MessagesSentFromAnotherThreadRunOnTheWindowsThread)
{
  WNDCLASSA answering{0, AnswerOnOwnThread, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "AnswerOnOwnThread"};
  RegisterClassA(&answering);
  HWND window = CreateWindowExA(0, "AnswerOnOwnThread", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  Sending sending;
  sending.window = window;
  sending.receiver = GetCurrentThreadId();
  DWORD id = 0;
  HANDLE thread = CreateThread(nullptr, 0, &SendFromOtherThread, &sending, 0, &id);
  ASSERT_NE(thread, nullptr);
  // The sender waits until this thread looks at its queue; then it posts kSent.
  MSG message{};
  // The body is empty because the sent message is handled inside GetMessageA, and kSent belongs to
  // no window.
  while (GetMessageA(&message, nullptr, 0, 0) > 0 && message.message != kSent) {
  }
  // The worker uses the Sending on this stack, so it must end before the test returns.
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  EXPECT_EQ(sending.result.load(), static_cast<LRESULT>(GetCurrentThreadId()) * 1000 + 7);
  DestroyWindow(window);
  UnregisterClassA("AnswerOnOwnThread", nullptr);
}

DWORD WINAPI OwnWindowThenEnd(LPVOID argument)
{
  HWND* window = static_cast<HWND*>(argument);
  *window = CreateWindowExA(0, "AnswerOnOwnThread", "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  return 0;
}

TEST(WindowsConcurrencyTest, WindowsOfAnEndedThreadAreGone)
{
  WNDCLASSA answering{0, AnswerOnOwnThread, 0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, "AnswerOnOwnThread"};
  RegisterClassA(&answering);
  HWND window = nullptr;
  HANDLE thread = CreateThread(nullptr, 0, &OwnWindowThenEnd, &window, 0, nullptr);
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
  // A handle shows that creation worked, so the window was there and is now gone.
  ASSERT_NE(window, nullptr);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(SendMessageA(window, WM_USER, 1, 0), 0);
  EXPECT_TRUE(UnregisterClassA("AnswerOnOwnThread", nullptr));
}

}  // namespace
