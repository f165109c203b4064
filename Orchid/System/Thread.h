// A thread running one entry function, and waiting for a thread known only by its id.
#pragma once

#include "win32/Threads.h"

namespace Orchid {
namespace System {

// Not synchronised: Start, Terminate and destruction come from the owner's thread. The object
// must outlive the thread, which reads the entry and argument from it.
class CThread
{
public:
  typedef bool (*TEntry)(void* argument);

  CThread(TEntry entry = nullptr, void* argument = nullptr);
  // Closes the handle; neither stops nor waits for the thread.
  virtual ~CThread();
  CThread(const CThread&) = delete;
  CThread& operator=(const CThread&) = delete;

  // Closes the handle of a previous run and starts a new thread, which ends with exit code 1
  // when the entry returned true and 0 otherwise (also without entry). Null on failure.
  virtual HANDLE Start();
  // Forcibly ending a thread is not available on this platform: returns false.
  virtual bool Terminate();
  // Milliseconds, -1 for no time-out; the wait result (WAIT_OBJECT_0, WAIT_TIMEOUT, WAIT_FAILED).
  virtual DWORD Wait(int milliseconds);
  virtual DWORD GetThreadId() const;
  virtual bool IsCurrentThread() const;

  HANDLE GetHandle() const { return m_handle; }

protected:
  void SetEntry(TEntry entry, void* argument)
  {
    m_entry = entry;
    m_argument = argument;
  }

private:
  static DWORD WINAPI Run(LPVOID self);
  void CloseThreadHandle();

  HANDLE m_handle;
  void* m_argument;
  TEntry m_entry;
  DWORD m_threadId;
};

// Opens the thread by id and waits without time-out until it has ended; returns at once for an
// id that is unknown (the thread ended and was forgotten).
void WaitForThreadExit(DWORD threadId);

}  // namespace System
}  // namespace Orchid
