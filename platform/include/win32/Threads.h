// Kernel threads: creation, ids, exit codes and waiting by handle or by id.
#pragma once

#include "win32/Sync.h"
#include "win32/Types.h"

typedef DWORD(WINAPI* LPTHREAD_START_ROUTINE)(LPVOID argument);

#define STILL_ACTIVE 259u
#define CREATE_SUSPENDED 0x00000004u
#define THREAD_TERMINATE 0x0001u
#define THREAD_QUERY_INFORMATION 0x0040u
#define THREAD_ALL_ACCESS 0x001FFFFFu

// Starts a thread at once (CREATE_SUSPENDED is refused); *threadId is written before the
// thread runs. The handle is waitable and stays valid until closed; the id is never 0 and is
// not reused while the thread runs.
HANDLE CreateThread(LPSECURITY_ATTRIBUTES attributes, SIZE_T stackSize, LPTHREAD_START_ROUTINE start, LPVOID argument,
                    DWORD flags, LPDWORD threadId);
// A new handle to a running (or finished, not yet forgotten) thread; null for an unknown id.
HANDLE OpenThread(DWORD access, BOOL inheritHandle, DWORD threadId);
// Every thread has an id, also those not started through CreateThread.
DWORD GetCurrentThreadId();
DWORD GetThreadId(HANDLE thread);
BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode);
// Forcibly ending a thread cannot be done safely here: always FALSE with ERROR_NOT_SUPPORTED.
BOOL TerminateThread(HANDLE thread, DWORD exitCode);

void Sleep(DWORD milliseconds);
