/*
 * Gives each thread its own queue of posted messages and of messages sent by other threads, found
 * through one table keyed by thread id. Posting appends a message and signals the owner. Retrieval
 * runs the sent messages, then looks for a posted one, then pumps display input, and last asks the
 * window manager for a paint or timer message. A sender sleeps on its own queue rather than on the
 * target's, so it can still answer messages sent to it. No function here holds the table lock
 * together with a queue lock, or two queue locks at once; keep it so, or threads sending to each
 * other can deadlock.
 */
#include "MessageQueue.h"

#include "KernelObject.h"
#include "present/Presenter.h"
#include "user/Desktop.h"
#include "win32/Errors.h"
#include "win32/Threads.h"
#include "win32/Time.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <unordered_map>

namespace platform {
namespace {

struct Queue;

// A message sent from another thread: the sender waits on its own queue until done.
struct SentMessage
{
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  // The result and the done flag are guarded by the mutex of the sender's queue, not by that of
  // the queue the message waits in.
  LRESULT result = 0;
  bool done = false;
  // Keeps the sender's queue alive, so Reply can lock and notify it even after the table has
  // dropped it.
  std::shared_ptr<Queue> sender;
};

// The mutex guards every field here, and also the result and done flag of messages this thread has
// sent. Queues are shared so that one taken from the table stays valid after ForgetThreadQueue
// erases it.
struct Queue
{
  std::mutex mutex;
  std::condition_variable arrived;
  std::deque<MSG> messages;
  std::deque<std::shared_ptr<SentMessage>> sent;
  unsigned wakeups = 0;  // bumped by WakeThread
};

struct Queues
{
  std::mutex mutex;
  std::unordered_map<DWORD, std::shared_ptr<Queue>> byThread;
};

Queues& TheQueues()
{
  // Allocated once and never freed, so threads still running while static objects are destroyed
  // can go on using it.
  static Queues* queues = new Queues;
  return *queues;
}

// A depth rather than a flag: a handler that sends a message of its own may deliver others while
// it waits, and the outer delivery must still count when the inner one ends.
thread_local int sentDepth = 0;

// The queue of a thread, made on first use; null for a thread that is not alive (checked under
// the table lock, so a queue is never made for a thread that has already ended).
std::shared_ptr<Queue> QueueOf(DWORD threadId)
{
  Queues& queues = TheQueues();
  std::lock_guard<std::mutex> guard(queues.mutex);
  auto found = queues.byThread.find(threadId);
  if (found != queues.byThread.end())
    return found->second;
  if (!IsLiveThread(threadId))
    return nullptr;
  std::shared_ptr<Queue>& queue = queues.byThread[threadId];
  if (!queue)
    queue = std::make_shared<Queue>();
  return queue;
}

// WM_QUIT passes whatever the filters say. A window filter shuts out thread messages, whose window
// is null. The range includes both ends: with 10 and 20, message 20 passes and 21 does not, while
// 0 and 0 let every number through.
bool Matches(const MSG& message, HWND window, UINT filterMin, UINT filterMax)
{
  if (message.message == WM_QUIT)
    return true;
  if (window && message.hwnd != window)
    return false;
  if (filterMin == 0 && filterMax == 0)
    return true;
  return message.message >= filterMin && message.message <= filterMax;
}

// Finds the first matching message; removes it when asked.
bool Take(Queue& queue, LPMSG out, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
  // The caller holds the queue's mutex. The message is copied out before the erase, which
  // invalidates the iterator, so the loop must end there.
  for (auto it = queue.messages.begin(); it != queue.messages.end(); ++it) {
    if (!Matches(*it, window, filterMin, filterMax))
      continue;
    if (out)
      *out = *it;
    if (remove)
      queue.messages.erase(it);
    return true;
  }
  return false;
}

void Reply(const std::shared_ptr<SentMessage>& sent, LRESULT result)
{
  // Setting the flag under the sender's lock means the sender cannot check it, find it unset and
  // then sleep through the notification.
  std::lock_guard<std::mutex> guard(sent->sender->mutex);
  sent->result = result;
  sent->done = true;
  sent->sender->arrived.notify_all();
}

// Answers how many messages were delivered.
int DeliverAll(Queue& queue)
{
  for (int delivered = 0;; ++delivered) {
    std::shared_ptr<SentMessage> next;
    {
      // The lock covers just the pop. The handler runs unlocked because it may post or send to
      // this same queue, and whatever it adds to the sent list is picked up by a later turn of the
      // loop.
      std::lock_guard<std::mutex> guard(queue.mutex);
      if (queue.sent.empty())
        return delivered;
      next = queue.sent.front();
      queue.sent.pop_front();
    }
    ++sentDepth;
    const LRESULT result = user::DeliverSentMessage(next->window, next->message, next->wParam, next->lParam);
    --sentDepth;
    Reply(next, result);
  }
}

// Posted messages first, then painting, timers and hovering. Sent messages are delivered on
// the way.
// Input from the display comes after the posted messages: its events become messages one at a
// time, when nothing posted matches. What was drawn goes to the display whenever the answer is
// not a window to paint, so that a frame's paint messages are shown together.
bool Retrieve(Queue& queue, LPMSG message, HWND window, UINT filterMin, UINT filterMax, bool remove)
{
  DeliverAll(queue);
  MSG taken{};
  bool found = false;
  for (;;) {
    {
      std::lock_guard<std::mutex> guard(queue.mutex);
      found = Take(queue, &taken, window, filterMin, filterMax, remove);
    }
    // Each pumped event may have queued a match, so the search is repeated until something fits or
    // the display has no more to give.
    if (found || !present::PumpOne())
      break;
    DeliverAll(queue);
  }
  if (found) {
    present::Present();
    // A message that was merely peeked at stays queued and will come through here again, so it is
    // reported at its removal.
    if (remove)
      user::KeyboardMessageRetrieved(taken);
    if (message)
      *message = taken;
    return true;
  }
  MSG made{};
  if (!user::SynthesizeMessage(GetCurrentThreadId(), &made, window, filterMin, filterMax, remove)) {
    present::Present();
    return false;
  }
  if (made.message != WM_PAINT)
    present::Present();
  if (message)
    *message = made;
  return true;
}

// Waits for something new: a posted or sent message, a wake-up, or the next deadline. Time is
// polled in short steps while timers exist, since the clock may be a test's.
void WaitForActivity(Queue& queue, DWORD limit)
{
  const DWORD deadline = user::NextDeadline(GetCurrentThreadId());
  // With no deadline the caller's limit stands. With an infinite limit, a deadline 200 ms away
  // gives a wait of 5 and one 3 ms away gives 3. Returning therefore does not mean that anything
  // arrived, and callers must look again.
  DWORD wait = std::min(limit, deadline == INFINITE ? INFINITE : std::min<DWORD>(deadline, 5));
  std::unique_lock<std::mutex> lock(queue.mutex);
  // Taken under the lock, so that a wake-up counted after this point ends the wait.
  const unsigned wakeups = queue.wakeups;
  auto ready = [&] {
    return !queue.messages.empty() || !queue.sent.empty() || queue.wakeups != wakeups || present::InputWaiting();
  };
  if (wait == INFINITE)
    queue.arrived.wait(lock, ready);
  else
    queue.arrived.wait_for(lock, std::chrono::milliseconds(wait), ready);
}

}  // namespace

// IsLiveThread must already answer false for the thread when this runs, since QueueOf would
// otherwise make it a new queue after the erase.
void ForgetThreadQueue(DWORD threadId)
{
  user::ForgetThreadWindows(threadId);
  std::shared_ptr<Queue> queue;
  {
    Queues& queues = TheQueues();
    std::lock_guard<std::mutex> guard(queues.mutex);
    auto found = queues.byThread.find(threadId);
    if (found == queues.byThread.end())
      return;
    queue = found->second;
    queues.byThread.erase(found);
  }
  // Senders still waiting for this thread get 0.
  std::deque<std::shared_ptr<SentMessage>> pending;
  {
    // The waiting messages are moved out first because Reply locks each sender's queue, which must
    // not happen while this one is locked.
    std::lock_guard<std::mutex> guard(queue->mutex);
    pending.swap(queue->sent);
  }
  for (const auto& sent : pending)
    Reply(sent, 0);
}

LRESULT SendToThread(DWORD threadId, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  // The target may be the calling thread itself: the wait below then finds the message in its own
  // sent list at once, and DeliverAll answers it.
  std::shared_ptr<Queue> target = QueueOf(threadId);
  std::shared_ptr<Queue> own = QueueOf(GetCurrentThreadId());
  if (!target || !own)
    return 0;
  auto sent = std::make_shared<SentMessage>();
  sent->window = window;
  sent->message = message;
  sent->wParam = wParam;
  sent->lParam = lParam;
  sent->sender = own;
  {
    std::lock_guard<std::mutex> guard(target->mutex);
    target->sent.push_back(sent);
  }
  target->arrived.notify_all();
  // The target may have ended between the look-up and the push: its queue is then forgotten.
  if (!QueueOf(threadId) || QueueOf(threadId) != target) {
    // If the message is still listed, nobody will deliver it, so it is withdrawn. If it is gone,
    // it was either delivered or taken by ForgetThreadQueue, and a reply comes in both cases, so
    // waiting is right.
    std::lock_guard<std::mutex> guard(target->mutex);
    auto it = std::find(target->sent.begin(), target->sent.end(), sent);
    if (it != target->sent.end()) {
      target->sent.erase(it);
      return 0;
    }
  }
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(own->mutex);
      // Incoming sent messages end the sleep too. When threads A and B send to each other at the
      // same moment, each wakes to handle the other's message, and both get their replies.
      own->arrived.wait(lock, [&] { return sent->done || !own->sent.empty(); });
      if (sent->done)
        return sent->result;
    }
    DeliverAll(*own);
  }
}

void ProcessSentMessages()
{
  std::shared_ptr<Queue> queue = QueueOf(GetCurrentThreadId());
  if (queue)
    DeliverAll(*queue);
}

bool InSentMessage() { return sentDepth > 0; }

// Searches the table directly instead of calling QueueOf, so waking a thread that has no queue
// does not create one.
void WakeThread(DWORD threadId)
{
  std::shared_ptr<Queue> queue;
  {
    Queues& queues = TheQueues();
    std::lock_guard<std::mutex> guard(queues.mutex);
    auto found = queues.byThread.find(threadId);
    if (found == queues.byThread.end())
      return;
    queue = found->second;
  }
  {
    std::lock_guard<std::mutex> guard(queue->mutex);
    ++queue->wakeups;
  }
  queue->arrived.notify_all();
}

// Two calls in a row come out in reverse: putting "a" ahead and then "b" yields "b" first, so a
// caller with several messages must queue the last one first.
BOOL PostAhead(DWORD threadId, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  std::shared_ptr<Queue> queue = QueueOf(threadId);
  if (!queue)
    return FALSE;
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  MSG entry{window, message, wParam, lParam, GetTickCount(), cursor};
  {
    std::lock_guard<std::mutex> guard(queue->mutex);
    queue->messages.push_front(entry);
  }
  queue->arrived.notify_all();
  return TRUE;
}

// Messages in the sent list are left alone, as their senders are waiting for a reply. A null
// window would match thread messages, WM_QUIT included.
void DropWindowMessages(DWORD threadId, HWND window)
{
  std::shared_ptr<Queue> queue;
  {
    Queues& queues = TheQueues();
    std::lock_guard<std::mutex> guard(queues.mutex);
    auto found = queues.byThread.find(threadId);
    if (found == queues.byThread.end())
      return;
    queue = found->second;
  }
  std::lock_guard<std::mutex> guard(queue->mutex);
  queue->messages.erase(
      std::remove_if(queue->messages.begin(), queue->messages.end(), [&](const MSG& m) { return m.hwnd == window; }),
      queue->messages.end());
}

}  // namespace platform

// The queue is made on demand, so a live thread can be posted to before it has ever asked for a
// message.
BOOL PlatformPostQueueMessage(DWORD threadId, HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
  std::shared_ptr<platform::Queue> queue = platform::QueueOf(threadId);
  if (!queue) {
    SetLastError(ERROR_INVALID_THREAD_ID);
    return FALSE;
  }
  POINT cursor{0, 0};
  GetCursorPos(&cursor);
  // Time and cursor position are recorded at posting, not at retrieval, and before the queue is
  // locked.
  MSG entry{window, message, wParam, lParam, GetTickCount(), cursor};
  {
    std::lock_guard<std::mutex> guard(queue->mutex);
    queue->messages.push_back(entry);
  }
  queue->arrived.notify_all();
  return TRUE;
}

BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
  return PlatformPostQueueMessage(threadId, nullptr, message, wParam, lParam);
}

BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam)
{
  return PlatformPostQueueMessage(threadId, nullptr, message, wParam, lParam);
}

BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax)
{
  if (!message) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return -1;
  }
  std::shared_ptr<platform::Queue> queue = platform::QueueOf(GetCurrentThreadId());
  if (!queue)
    return -1;
  // Being woken does not promise a message that fits the filters, so retrieval is tried again
  // after each wait.
  while (!platform::Retrieve(*queue, message, window, filterMin, filterMax, true))
    platform::WaitForActivity(*queue, INFINITE);
  return message->message == WM_QUIT ? FALSE : TRUE;
}

BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax)
{
  return GetMessageA(message, window, filterMin, filterMax);
}

// Never waits for a message, but it does run the handlers of sent messages on the way. A null
// message pointer is accepted and just tests whether something is there.
BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
  std::shared_ptr<platform::Queue> queue = platform::QueueOf(GetCurrentThreadId());
  if (!queue)
    return FALSE;
  return platform::Retrieve(*queue, message, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE
                                                                                                           : FALSE;
}

BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags)
{
  return PeekMessageA(message, window, filterMin, filterMax, removeFlags);
}

void PostQuitMessage(int exitCode)
{
  // Goes to the back of the queue, so an unfiltered loop sees everything posted earlier first. The
  // exit code travels in wParam.
  PlatformPostQueueMessage(GetCurrentThreadId(), nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0);
}

BOOL PlatformWaitForQueueMessage(DWORD milliseconds)
{
  std::shared_ptr<platform::Queue> queue = platform::QueueOf(GetCurrentThreadId());
  if (!queue)
    return FALSE;
  // Fixed once, so that wake-ups without a message do not stretch the total wait. It is not used
  // when the wait is infinite.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
  for (;;) {
    // Display input becomes posted messages; a wake-up without a message waits again.
    while (platform::present::PumpOne()) {
      std::lock_guard<std::mutex> guard(queue->mutex);
      if (!queue->messages.empty())
        return TRUE;
    }
    platform::DeliverAll(*queue);
    std::unique_lock<std::mutex> lock(queue->mutex);
    const unsigned wakeups = queue->wakeups;
    auto ready = [&] {
      return !queue->messages.empty() || queue->wakeups != wakeups || platform::present::InputWaiting();
    };
    if (milliseconds == INFINITE)
      queue->arrived.wait(lock, ready);
    else if (!queue->arrived.wait_until(lock, deadline, ready))
      return queue->messages.empty() ? FALSE : TRUE;
    if (!queue->messages.empty())
      return TRUE;
  }
}

BOOL WaitMessage()
{
  std::shared_ptr<platform::Queue> queue = platform::QueueOf(GetCurrentThreadId());
  if (!queue)
    return FALSE;
  for (;;) {
    // Handling a message sent from another thread ends the wait as well, and so does input.
    if (platform::DeliverAll(*queue) > 0 || platform::present::InputWaiting())
      return TRUE;
    {
      std::lock_guard<std::mutex> guard(queue->mutex);
      if (!queue->messages.empty())
        return TRUE;
    }
    // With no output and no removal this just asks whether a paint or timer message is due,
    // leaving it for the next retrieval.
    if (platform::user::SynthesizeMessage(GetCurrentThreadId(), nullptr, nullptr, 0, 0, false))
      return TRUE;
    platform::WaitForActivity(*queue, INFINITE);
  }
}

BOOL InSendMessage() { return platform::InSentMessage() ? TRUE : FALSE; }
