// Top-level windows on a real display.
//
// Where a display exists (DISPLAY) and the process has not asked for headless mode (the
// environment variable ORCHID_HEADLESS set to anything but "0" or empty), each visible top-level
// window is shown as an X window: frame windows and dialogs (WS_CAPTION) as managed windows whose
// client area is the X window, other pop-up windows (menus, drop-down lists, tooltips) as
// override-redirect windows of their whole size. Child windows stay inside their top-level
// window's surface. What is drawn is put on the display, damaged parts only, when the window's
// thread next asks for a message; input arrives as the thread's own messages. Everywhere else
// the platform is headless.
#pragma once

#include "win32/Windows.h"

// TRUE when windows are shown on a display.
BOOL PlatformPresenterActive();
// The X window (an XID) showing the top-level window; 0 when it has none.
unsigned long PlatformGetDisplayWindow(HWND window);
// The names a window manager's rules match a top-level window by (WM_CLASS): the kind of window
// (its instance name) and the program it belongs to (its class). Null or empty leaves the
// presenter's own choice: the kind follows the window's type ("window", "dialog", "tool",
// "menu", "dropdown", "tooltip"), the program is the module that registered the window's class
// (its file name without the extension), else the owner's program, else the process's name. Set it
// before the window is first shown: window managers read it when they take a window on. The
// window's role (WM_WINDOW_ROLE) is its window class, without a module address before "::".
void PlatformSetWindowClassHint(HWND window, LPCSTR kind, LPCSTR program);
// Waits, at most the time-out, until every event the display sent before this call has been
// handed to the thread it is for; a thread's events become its messages as it asks for messages
// (input after posted messages, before painting and timers). FALSE on time-out or without a
// display.
BOOL PlatformPresenterSync(DWORD milliseconds);
// Puts what was drawn on the calling thread's windows on the display now, and waits until the
// server has it.
void PlatformPresentNow();
// Whether window updates travel through shared memory (MIT-SHM). Turning it on takes effect only
// where the server allows it.
BOOL PlatformPresenterSharedMemory();
void PlatformSetPresenterSharedMemory(BOOL use);
