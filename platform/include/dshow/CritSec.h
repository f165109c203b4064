// A re-entrant lock object and its scoped holder, as the filter classes use them.
#pragma once

#include "win32/Sync.h"

class CCritSec
{
public:
  CCritSec() { InitializeCriticalSection(&m_section); }
  CCritSec(const CCritSec&) = delete;
  CCritSec& operator=(const CCritSec&) = delete;
  virtual ~CCritSec() { DeleteCriticalSection(&m_section); }

  void Lock() { EnterCriticalSection(&m_section); }
  void Unlock() { LeaveCriticalSection(&m_section); }
  // Never blocks.
  bool TryLock() { return TryEnterCriticalSection(&m_section) != FALSE; }

private:
  CRITICAL_SECTION m_section;
};

// Holds a CCritSec for the life of the holder; a null lock is allowed and does nothing.
class CAutoLock
{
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
