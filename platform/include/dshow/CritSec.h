// A re-entrant lock object and its scoped holder, as the filter classes use them.
#pragma once

#include "win32/Types.h"

#include <mutex>

class CCritSec {
public:
  CCritSec() = default;
  CCritSec(const CCritSec&) = delete;
  CCritSec& operator=(const CCritSec&) = delete;
  virtual ~CCritSec() = default;

  void Lock() { m_mutex.lock(); }
  void Unlock() { m_mutex.unlock(); }
  bool TryLock() { return m_mutex.try_lock(); }

private:
  std::recursive_mutex m_mutex;
};

// Holds a CCritSec for the life of the holder; a null lock is allowed and does nothing.
class CAutoLock {
public:
  explicit CAutoLock(CCritSec* lock) : m_lock(lock)
  {
    if (m_lock)
      m_lock->Lock();
  }
  CAutoLock(const CAutoLock&) = delete;
  CAutoLock& operator=(const CAutoLock&) = delete;
  ~CAutoLock()
  {
    if (m_lock)
      m_lock->Unlock();
  }

private:
  CCritSec* m_lock;
};
