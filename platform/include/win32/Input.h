// Keyboard and mouse state: virtual keys, capture, mouse tracking, the cursor position, and
// the functions through which tests feed input the way a desktop would.
#pragma once

#include "win32/Windows.h"

#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_XBUTTON1 0x05
#define VK_XBUTTON2 0x06
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE

// Mouse message wParam flags.
#define MK_LBUTTON 0x0001u
#define MK_RBUTTON 0x0002u
#define MK_SHIFT 0x0004u
#define MK_CONTROL 0x0008u
#define MK_MBUTTON 0x0010u
#define MK_XBUTTON1 0x0020u
#define MK_XBUTTON2 0x0040u
#define XBUTTON1 0x0001u
#define XBUTTON2 0x0002u
#define WHEEL_DELTA 120

#define GET_X_LPARAM(lp) ((int)(short)LOWORD(lp))
#define GET_Y_LPARAM(lp) ((int)(short)HIWORD(lp))
#define GET_WHEEL_DELTA_WPARAM(wp) ((short)HIWORD(wp))
#define GET_KEYSTATE_WPARAM(wp) (LOWORD(wp))
#define MAKELPARAM(l, h) ((LPARAM)(DWORD)MAKELONG(l, h))
#define MAKEWPARAM(l, h) ((WPARAM)(DWORD)MAKELONG(l, h))
#define MAKELRESULT(l, h) ((LRESULT)(DWORD)MAKELONG(l, h))

// TrackMouseEvent.
#define TME_HOVER 0x00000001u
#define TME_LEAVE 0x00000002u
#define TME_NONCLIENT 0x00000010u
#define TME_QUERY 0x40000000u
#define TME_CANCEL 0x80000000u
#define HOVER_DEFAULT 0xFFFFFFFFu

struct TRACKMOUSEEVENT
{
  DWORD cbSize;
  DWORD dwFlags;
  HWND hwndTrack;
  DWORD dwHoverTime;  // milliseconds; HOVER_DEFAULT is 400
};
typedef TRACKMOUSEEVENT* LPTRACKMOUSEEVENT;

// High bit: the key is down; low bit: toggled (caps lock style) by each press. GetKeyState
// follows the keyboard messages as they are taken from the queue (keys pressed while no
// window has the keyboard count at once); GetAsyncKeyState follows the input as it arrives.
SHORT GetKeyState(int virtualKey);
SHORT GetAsyncKeyState(int virtualKey);

// Mouse capture of the calling thread: every mouse message goes to the capture window.
HWND SetCapture(HWND window);
BOOL ReleaseCapture();
HWND GetCapture();

// WM_MOUSELEAVE when the mouse leaves the window, WM_MOUSEHOVER once it has rested in it for
// the hover time (measured on the monotonic clock); each request is answered once.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT track);

// Screen coordinates of the (virtual) mouse.
BOOL GetCursorPos(LPPOINT point);
BOOL SetCursorPos(int x, int y);

// For tests, on the thread that owns the windows: input as a desktop would deliver it. The
// mouse goes to the capture window, or else to the deepest visible window under the point that
// does not answer WM_NCHITTEST with HTTRANSPARENT, after WM_SETCURSOR (all a disabled window or
// one in a disabled parent gets); a press activates its top-level window (not one with
// WS_EX_NOACTIVATE), a left press on a scroll bar comes as WM_NCLBUTTONDOWN, and a second press
// within the double-click time and distance becomes WM_xBUTTONDBLCLK for CS_DBLCLKS classes.
// Keys go to the focus window, else to the active window (WM_SYSKEYDOWN and WM_SYSKEYUP while
// Alt is down); with neither, only the key state changes. Messages are posted; the caller pumps
// them (PlatformProcessMessages).
enum PlatformButton
{
  PlatformLeftButton = 0,
  PlatformRightButton = 1,
  PlatformMiddleButton = 2
};
void PlatformMouseMove(int screenX, int screenY);
void PlatformMouseButton(PlatformButton button, bool down, int screenX, int screenY);
// Presses and releases the button at the point.
void PlatformMouseClick(PlatformButton button, int screenX, int screenY);
// WM_MOUSEWHEEL (delta in WHEEL_DELTA units, screen coordinates) to the capture window or the
// window under the point; the default processing passes it on to the parent.
void PlatformMouseWheel(int delta, int screenX, int screenY);
void PlatformKeyDown(int virtualKey);
void PlatformKeyUp(int virtualKey);
// Key down and up; TranslateMessage turns the down into WM_CHAR.
void PlatformKeyPress(int virtualKey);
// Posts WM_CHAR for one character code to the keyboard target.
void PlatformTypeCharacter(WORD character);
// Dispatches every waiting message of the calling thread (painting and due timers included,
// with TranslateMessage) until the queue is empty or WM_QUIT comes (which is taken, not
// dispatched); answers how many were dispatched.
int PlatformProcessMessages();
// Forgets the state of every key and button, and the calling thread's mouse tracking, double
// click and capture (between tests).
void PlatformResetInput();
