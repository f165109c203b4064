#include "KernelObject.h"
#include "win32/Errors.h"
#include "win32/Messages.h"
#include "win32/Threads.h"
#include "win32/Time.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Queue {
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<MSG> messages;
};

struct Queues {
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<Queue>> byThread;
};

Queues& TheQueues() {
  static Queues* queues = new Queues;
  return *queues;
}

// The queue of a thread, made on first use; null for a thread that is not alive (checked under
// the table lock, so a queue is never made for a thread that has already ended).
std::shared_ptr<Queue> QueueOf(DWORD threadId) {
  Queues& queues = TheQueues();
  std::lock_guard<std::mutex> guard(queues.mutex);
  auto found = queues.byThread.find(threadId);
  if (found != queues.byThread.end()) return found->second;
  if (!IsLiveThread(threadId)) return nullptr;
  std::shared_ptr<Queue>& queue = queues.byThread[threadId];
  if (!queue) queue = std::make_shared<Queue>();
  return queue;
}

bool Matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax) {
  if (message.message == WM_QUIT) return true;
  if (window && message.hwnd != window) return false;
  if (filterMin == 0 && filterMax == 0) return true;
  return message.message >= filterMin && message.message <= filterMax;
}

// Finds the first matching message; removes it when asked.
bool Take(Queue& queue, LPMSG out, HWND window, UINT filterMin, UINT filterMax, bool remove) {
  for (auto it = queue.messages.begin(); it != queue.messages.end(); ++it) {
    if (!Matches(*it, window, filterMin, filterMax)) continue;
    if (out) *out = *it;
    if (remove) queue.messages.erase(it);
    return true;
  }
  return false;
}

}  // namespace

void ForgetThreadQueue(DWORD threadId) {
  Queues& queues = TheQueues();
  std::lock_guard<std::mutex> guard(queues.mutex);
  queues.byThread.erase(threadId);
}

}  // namespace platform

BOOL PlatformPostQueueMessage(DWORD threadId, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::shared_ptr<platform::Queue> queue = platform::QueueOf(threadId);
  if (!queue) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  MSG entry{window, message, wParam, lParam, GetTickCount(), POINT{0, 0}};
  {
    std::lock_guard<std::mutex> guard(queue->mutex);
    queue->messages.push_back(entry);
  }
  queue->arrived.notify_all();
  return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  return PlatformPostQueueMessage(threadId, nullptr, message, wParam, lParam);
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
  return PlatformPostQueueMessage(threadId, nullptr, message, wParam, lParam);
}

BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  if (!message) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  std::shared_ptr<platform::Queue> queue = platform::QueueOf(GetCurrentThreadId());
  if (!queue) return -1;
  std::unique_lock<std::mutex> lock(queue->mutex);
  queue->arrived.wait(lock, [&] { return platform::Take(*queue, message, window, filterMin, filterMax, true); });
  return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax) {
  return GetMessageA(message, window, filterMin, filterMax);
}

BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  std::shared_ptr<platform::Queue> queue = platform::QueueOf(GetCurrentThreadId());
  if (!queue) return FALSE;
  std::lock_guard<std::mutex> guard(queue->mutex);
  return platform::Take(*queue, message, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
  return PeekMessageA(message, window, filterMin, filterMax, removeFlags);
}

void PostQuitMessage(int exitCode) {
  PlatformPostQueueMessage(GetCurrentThreadId(), nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

BOOL PlatformWaitForQueueMessage(DWORD milliseconds) {
  std::shared_ptr<platform::Queue> queue = platform::QueueOf(GetCurrentThreadId());
  if (!queue) return FALSE;
  std::unique_lock<std::mutex> lock(queue->mutex);
  auto hasMessage = [&] { return !queue->messages.empty(); };
  if (milliseconds == INFINITE) {
    queue->arrived.wait(lock, hasMessage);
    return TRUE;
  }
  return queue->arrived.wait_for(lock, std::chrono::milliseconds(milliseconds), hasMessage) ? TRUE : FALSE;
}
