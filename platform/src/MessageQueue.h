// Queue services for the window manager: messages sent across threads and waking a thread.
#pragma once

#include "win32/Messages.h"

namespace platform {

// Hands the message to the thread that owns the window and waits for its result, handling
// messages sent to the calling thread meanwhile; 0 when that thread has ended.
LRESULT SendToThread(DWORD threadId, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Delivers every message other threads have sent to the calling thread.
void ProcessSentMessages();
// TRUE while the calling thread delivers a message sent from another thread.
bool InSentMessage();
// Wakes the thread if it waits for messages (its windows need painting, a timer changed).
void WakeThread(DWORD threadId);
// Queues a message ahead of every posted one (the characters TranslateMessage makes come next).
BOOL PostAhead(DWORD threadId, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Removes posted messages for a window that no longer exists.
void DropWindowMessages(DWORD threadId, HWND window);

}  // namespace platform
