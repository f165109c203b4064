/*
 * Runs Win32-style threads on top of pthreads. CreateThread makes a reference-counted Thread,
 * enters it in the registry and launches it; Run then executes the start routine, records the exit
 * code, wakes the waiters and drops the running thread's reference. The registry mutex guards the
 * id set, the id map and the final release, while a Thread's own mutex guards its finish and join
 * state. An id stays live until the thread-local Identity is destroyed, which comes after the
 * thread is marked finished.
 */
#include "KernelObject.h"
#include "win32/Threads.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <unordered_set>

namespace platform {
namespace {

class Thread;

// Ids of live threads and the thread objects that can still be opened by id. Never destroyed:
// threads may still end while the process runs its exit destructors.
struct Registry
{
  std::mutex mutex;
  DWORD nextId = 1000;
  std::unordered_set<DWORD> live;
  std::unordered_map<DWORD, Thread*> threads;
};

Registry& TheRegistry()
{
  static Registry* registry = new Registry;
  return *registry;
}

DWORD RegisterNewId()
{
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.mutex);
  DWORD id = registry.nextId++;
  // Id 0 means that no id was given yet, so it is skipped when the counter wraps: after 4294967295
  // the next id is 1.
  if (id == 0)
    id = registry.nextId++;
  registry.live.insert(id);
  return id;
}

void UnregisterId(DWORD id)
{
  {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.mutex);
    registry.live.erase(id);
  }
  // Called after the registry lock is dropped, so it can take that lock itself without deadlock.
  ForgetThreadQueue(id);
}

// The calling thread's id, given on first use (or by CreateThread) and released at its end.
struct Identity
{
  DWORD id = 0;
  ~Identity()
  {
    if (id != 0)
      UnregisterId(id);
  }
};
thread_local Identity currentIdentity;

class Thread final : public KernelObject
{
public:
  Thread(LPTHREAD_START_ROUTINE start, LPVOID argument) : start_(start), argument_(argument) {}

  // A started thread must be joined or detached exactly once, or its pthread resources leak. This
  // may run on the thread itself, from the Release at the end of Run.
  ~Thread() override
  {
    if (started_ && !joined_)
      pthread_detach(thread_);
  }

  bool Launch(DWORD id)
  {
    id_ = id;
    // Counted before pthread_create, since the new thread may reach its own Release before that
    // call returns.
    references_.fetch_add(1, std::memory_order_relaxed);  // held by the running thread
    if (pthread_create(&thread_, nullptr, &Thread::Run, this) != 0) {
      references_.fetch_sub(1, std::memory_order_relaxed);
      return false;
    }
    started_ = true;
    return true;
  }

  DWORD Wait(DWORD milliseconds) override
  {
    // A timeout of 0 polls. The timeout covers the wait for finished_ and not the join after it.
    std::unique_lock<std::mutex> lock(mutex_);
    auto isFinished = [this] { return finished_; };
    if (milliseconds == INFINITE) {
      changed_.wait(lock, isFinished);
    } else if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), isFinished)) {
      return WAIT_TIMEOUT;
    }
    // The first waiter joins, so the thread has fully ended (its thread-locals too) when any
    // wait returns.
    if (!joined_) {
      if (!joining_) {
        joining_ = true;
        // The join runs unlocked so that ExitCode and other waiters are not blocked on mutex_
        // meanwhile; joining_ keeps them from joining a second time, which pthreads does not
        // allow.
        lock.unlock();
        pthread_join(thread_, nullptr);
        lock.lock();
        joined_ = true;
        changed_.notify_all();
      } else {
        changed_.wait(lock, [this] { return joined_; });
      }
    }
    return WAIT_OBJECT_0;
  }

  void Release() override
  {
    Registry& registry = TheRegistry();
    bool last = false;
    {
      // The count falls under the registry lock, so OpenThread cannot find this object and add a
      // reference after the count has reached zero.
      std::lock_guard<std::mutex> guard(registry.mutex);
      if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        last = true;
        auto found = registry.threads.find(id_);
        if (found != registry.threads.end() && found->second == this)
          registry.threads.erase(found);
      }
    }
    if (last)
      delete this;
  }

  DWORD Id() const { return id_; }

  DWORD ExitCode()
  {
    std::lock_guard<std::mutex> guard(mutex_);
    return exitCode_;
  }

private:
  static void* Run(void* self)
  {
    auto* thread = static_cast<Thread*>(self);
    // Set before the start routine so GetCurrentThreadId returns the id CreateThread handed out
    // instead of registering another.
    currentIdentity.id = thread->id_;
    DWORD code = thread->start_ ? thread->start_(thread->argument_) : 0;
    // Its windows and queue go before the thread counts as finished, so a waiter never sees
    // windows of an ended thread.
    ForgetThreadQueue(thread->id_);
    {
      std::lock_guard<std::mutex> guard(thread->mutex_);
      thread->exitCode_ = code;
      thread->finished_ = true;
      thread->changed_.notify_all();
    }
    thread->Release();
    return nullptr;
  }

  LPTHREAD_START_ROUTINE start_;
  LPVOID argument_;
  pthread_t thread_{};
  DWORD id_ = 0;
  bool started_ = false;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool finished_ = false;
  bool joining_ = false;
  bool joined_ = false;
  DWORD exitCode_ = STILL_ACTIVE;
};

Thread* ThreadFromHandle(HANDLE handle) { return dynamic_cast<Thread*>(FromHandle(handle)); }

}  // namespace

bool IsLiveThread(DWORD threadId)
{
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.mutex);
  return registry.live.count(threadId) != 0;
}

}  // namespace platform

HANDLE CreateThread(LPSECURITY_ATTRIBUTES, SIZE_T, LPTHREAD_START_ROUTINE start, LPVOID argument, DWORD flags,
                    LPDWORD threadId)
{
  using namespace platform;
  if (flags & CREATE_SUSPENDED) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return nullptr;
  }
  auto* thread = new Thread(start, argument);
  DWORD id = RegisterNewId();
  {
    Registry& registry = TheRegistry();
    std::lock_guard<std::mutex> guard(registry.mutex);
    // Entered before the launch, so the new thread can already open itself by id.
    registry.threads[id] = thread;
  }
  // The id is stored before the thread starts, so the new thread may read it without a race.
  if (threadId)
    *threadId = id;
  if (!thread->Launch(id)) {
    if (threadId)
      *threadId = 0;
    UnregisterId(id);
    // Launch took back the reference meant for the running thread; this drops the creator's.
    thread->Release();
    SetLastError(ERROR_NOT_ENOUGH_MEMORY);
    return nullptr;
  }
  return ToHandle(thread);
}

HANDLE OpenThread(DWORD, BOOL, DWORD threadId)
{
  using namespace platform;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> guard(registry.mutex);
  // Finds threads made by CreateThread, even ended ones, as long as some reference remains.
  auto found = registry.threads.find(threadId);
  if (found == registry.threads.end()) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
  }
  found->second->AddReference();
  return ToHandle(found->second);
}

DWORD GetCurrentThreadId()
{
  using namespace platform;
  // A thread not started by CreateThread is registered here; it becomes live but gets no map
  // entry, so OpenThread fails for it.
  if (currentIdentity.id == 0)
    currentIdentity.id = RegisterNewId();
  return currentIdentity.id;
}

DWORD GetThreadId(HANDLE handle)
{
  platform::Thread* thread = platform::ThreadFromHandle(handle);
  return thread ? thread->Id() : 0;
}

BOOL GetExitCodeThread(HANDLE handle, LPDWORD exitCode)
{
  platform::Thread* thread = platform::ThreadFromHandle(handle);
  if (!thread || !exitCode) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  *exitCode = thread->ExitCode();
  return TRUE;
}

BOOL TerminateThread(HANDLE, DWORD)
{
  SetLastError(ERROR_NOT_SUPPORTED);
  return FALSE;
}

void Sleep(DWORD milliseconds)
{
  if (milliseconds == 0) {
    std::this_thread::yield();
    return;
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}
