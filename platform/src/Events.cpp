/*
 * Implements Win32 events with a flag, a mutex and a condition variable, plus the handle calls
 * that work on kernel objects in general. SetEvent and ResetEvent accept only event handles, while
 * WaitForSingleObject and CloseHandle go through KernelObject and so take other kinds too. Names
 * and security attributes are ignored, so each create call makes a new event.
 */
#include "KernelObject.h"
#include "win32/Sync.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace platform {
namespace {

class Event final : public KernelObject
{
public:
  Event(bool manualReset, bool signalled) : manualReset_(manualReset), signalled_(signalled) {}

  void Set()
  {
    std::lock_guard<std::mutex> guard(mutex_);
    signalled_ = true;
    // A manual-reset event stays set and frees every waiter; an auto-reset signal is consumed by
    // one waiter, so waking one is enough.
    if (manualReset_)
      changed_.notify_all();
    else
      changed_.notify_one();
  }

  void Reset()
  {
    std::lock_guard<std::mutex> guard(mutex_);
    signalled_ = false;
  }

  DWORD Wait(DWORD milliseconds) override
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // Guards against spurious wakeups and lets a wait on an already set event return at once; a
    // timeout of 0 just polls.
    auto isSignalled = [this] { return signalled_; };
    if (milliseconds == INFINITE) {
      changed_.wait(lock, isSignalled);
    } else if (!changed_.wait_for(lock, std::chrono::milliseconds(milliseconds), isSignalled)) {
      return WAIT_TIMEOUT;
    }
    // Cleared under the same lock, so no second waiter sees this signal. Two Sets before a wait
    // release one waiter, not two.
    if (!manualReset_)
      signalled_ = false;
    return WAIT_OBJECT_0;
  }

private:
  const bool manualReset_;
  bool signalled_;
  std::mutex mutex_;
  std::condition_variable changed_;
};

// Null for a null or invalid handle and for an object of another kind, such as a file search.
Event* EventFromHandle(HANDLE handle) { return dynamic_cast<Event*>(FromHandle(handle)); }

}  // namespace

KernelObject* FromHandle(HANDLE handle)
{
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE)
    return nullptr;
  return static_cast<KernelObject*>(handle);
}

}  // namespace platform

HANDLE CreateEventA(LPSECURITY_ATTRIBUTES, BOOL manualReset, BOOL initialState, LPCSTR)
{
  return platform::ToHandle(new platform::Event(manualReset != FALSE, initialState != FALSE));
}

HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR)
{
  return CreateEventA(attributes, manualReset, initialState, nullptr);
}

BOOL SetEvent(HANDLE event)
{
  platform::Event* object = platform::EventFromHandle(event);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object->Set();
  return TRUE;
}

BOOL ResetEvent(HANDLE event)
{
  platform::Event* object = platform::EventFromHandle(event);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object->Reset();
  return TRUE;
}

DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds)
{
  platform::KernelObject* object = platform::FromHandle(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return WAIT_FAILED;
  }
  return object->Wait(milliseconds);
}

BOOL CloseHandle(HANDLE handle)
{
  platform::KernelObject* object = platform::FromHandle(handle);
  if (!object) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  object->Release();
  return TRUE;
}
