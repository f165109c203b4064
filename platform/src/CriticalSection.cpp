/*
 * Maps the Win32 critical section calls onto a heap-allocated pthread mutex kept in section->impl,
 * so a section must be initialized before it is entered and deleted only once no thread uses it.
 */
#include "win32/Sync.h"

#include <pthread.h>

namespace {

pthread_mutex_t* MutexOf(LPCRITICAL_SECTION section) { return static_cast<pthread_mutex_t*>(section->impl); }

}  // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section)
{
  auto* mutex = new pthread_mutex_t;
  pthread_mutexattr_t attributes;
  pthread_mutexattr_init(&attributes);
  // Recursive, so the owning thread may enter again without deadlock; it must leave once per
  // entry.
  pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
  pthread_mutex_init(mutex, &attributes);
  pthread_mutexattr_destroy(&attributes);
  section->impl = mutex;
}

void DeleteCriticalSection(LPCRITICAL_SECTION section)
{
  if (!section->impl)
    return;
  pthread_mutex_destroy(MutexOf(section));
  delete MutexOf(section);
  // Makes a second delete a no-op.
  section->impl = nullptr;
}

void EnterCriticalSection(LPCRITICAL_SECTION section) { pthread_mutex_lock(MutexOf(section)); }

void LeaveCriticalSection(LPCRITICAL_SECTION section) { pthread_mutex_unlock(MutexOf(section)); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section)
{
  return pthread_mutex_trylock(MutexOf(section)) == 0 ? TRUE : FALSE;
}
