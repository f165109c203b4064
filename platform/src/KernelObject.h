// Reference-counted kernel objects behind HANDLE values (events, threads).
#pragma once

#include "win32/Types.h"

#include <atomic>

namespace platform {

class KernelObject
{
public:
  KernelObject() : references_(1) {}
  virtual ~KernelObject() = default;
  KernelObject(const KernelObject&) = delete;
  KernelObject& operator=(const KernelObject&) = delete;

  // WAIT_OBJECT_0, WAIT_TIMEOUT or WAIT_FAILED.
  virtual DWORD Wait(DWORD milliseconds) = 0;
  virtual void AddReference() { references_.fetch_add(1, std::memory_order_relaxed); }
  virtual void Release()
  {
    if (references_.fetch_sub(1, std::memory_order_acq_rel) == 1)
      delete this;
  }

protected:
  std::atomic<int> references_;
};

// Objects are only reached through handles made here; null and INVALID_HANDLE_VALUE give null.
KernelObject* FromHandle(HANDLE handle);
inline HANDLE ToHandle(KernelObject* object) { return static_cast<HANDLE>(object); }

// Thread registry hooks used by the message queues.
bool IsLiveThread(DWORD threadId);
void ForgetThreadQueue(DWORD threadId);

}  // namespace platform
