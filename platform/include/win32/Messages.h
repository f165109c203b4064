// One message queue per thread: post, get, peek and the quit message.
#pragma once

#include "win32/Geometry.h"
#include "win32/Types.h"

ORCHID_DECLARE_HANDLE(HWND);

struct MSG
{
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;  // the cursor's screen position when the message was queued (or made)
};
typedef MSG* LPMSG;

#define WM_NULL 0x0000u
#define WM_QUIT 0x0012u
#define WM_TIMER 0x0113u
#define WM_USER 0x0400u
#define WM_APP 0x8000u

#define PM_NOREMOVE 0x0000u
#define PM_REMOVE 0x0001u

// Posts to the queue of a live thread; FALSE with ERROR_INVALID_THREAD_ID for an unknown one.
BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostThreadMessageW(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam);
// Posts a message for a window to the queue of the thread that owns the window (the window
// code knows that thread); the message keeps its window in MSG::hwnd.
BOOL PlatformPostQueueMessage(DWORD threadId, HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Waits for the next message of the calling thread's queue whose window matches (null: any)
// and whose number lies in [filterMin, filterMax] (both 0: any). Returns 0 for WM_QUIT, -1 on
// error, else non-zero.
BOOL GetMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax);
BOOL GetMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax);
// The same without waiting: FALSE when nothing matches; PM_REMOVE takes the message off.
BOOL PeekMessageA(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL PeekMessageW(LPMSG message, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
// Queues WM_QUIT with the exit code in wParam for the calling thread.
void PostQuitMessage(int exitCode);
// Blocks until the calling thread's queue holds a message or the time-out (ms, INFINITE) ends;
// TRUE when a message is there.
BOOL PlatformWaitForQueueMessage(DWORD milliseconds);
