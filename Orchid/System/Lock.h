// The lock interface every guarded object in the framework takes, and its scoped holder.
#pragma once

namespace Orchid {
namespace System {

class ILock
{
public:
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
  virtual ~ILock() {}
};

// Locks in the constructor and unlocks in the destructor; the lock is not owned.
class CAutoLock
{
public:
  explicit CAutoLock(ILock* lock) : m_lock(lock) { m_lock->Lock(); }
  ~CAutoLock() { m_lock->Unlock(); }
  CAutoLock(const CAutoLock&) = delete;
  CAutoLock& operator=(const CAutoLock&) = delete;

private:
  ILock* m_lock;
};

}  // namespace System
}  // namespace Orchid
