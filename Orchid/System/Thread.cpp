/*
 * Starts a system thread on the static Run, which gets the object back from its argument and calls
 * the stored entry. The object keeps the handle of its latest run only; closing it, on a new start
 * or on destruction, does not end the thread.
 */
#include "Orchid/System/Thread.h"

namespace Orchid {
namespace System {

CThread::CThread(TEntry entry, void* argument) : m_handle(nullptr), m_argument(argument), m_entry(entry), m_threadId(0)
{
}

CThread::~CThread() { CloseThreadHandle(); }

void CThread::CloseThreadHandle()
{
  if (m_handle)
    CloseHandle(m_handle);
  m_handle = nullptr;
}

DWORD WINAPI CThread::Run(LPVOID self)
{
  CThread* thread = static_cast<CThread*>(self);
  if (!thread->m_entry)
    return 0;
  return thread->m_entry(thread->m_argument) ? 1 : 0;
}

HANDLE CThread::Start()
{
  CloseThreadHandle();
  m_threadId = 0;
  m_handle = CreateThread(nullptr, 0, &CThread::Run, this, 0, &m_threadId);
  return m_handle;
}

bool CThread::Terminate() { return m_handle && TerminateThread(m_handle, 0) != FALSE; }

DWORD CThread::Wait(int milliseconds)
{
  if (!m_handle)
    return WAIT_FAILED;
  return WaitForSingleObject(m_handle, milliseconds < 0 ? INFINITE : static_cast<DWORD>(milliseconds));
}

DWORD CThread::GetThreadId() const { return m_threadId; }

// The id is 0 until a thread was created, so no thread matches before that.
bool CThread::IsCurrentThread() const { return m_threadId != 0 && m_threadId == GetCurrentThreadId(); }

void WaitForThreadExit(DWORD threadId)
{
  // Opens a handle of its own, with just the right to wait, so it does not depend on the one a
  // CThread holds.
  HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, threadId);
  if (!thread)
    return;
  WaitForSingleObject(thread, INFINITE);
  CloseHandle(thread);
}

}  // namespace System
}  // namespace Orchid
