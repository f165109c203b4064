// The window manager's state: classes, windows, per-thread focus and input state, and the
// helpers the window functions share. One recursive lock guards all of it; it is never held
// while a window procedure runs.
#pragma once

#include "../gdi/GdiObjects.h"
#include "win32/Input.h"
#include "win32/Windows.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace platform {
namespace user {

struct WindowClass
{
  std::string name;
  WNDCLASSA info{};  // lpszClassName points into name; lpszMenuName is not kept
  ATOM atom = 0;
  int windows = 0;
};

struct Timer
{
  UINT period = 0;
  ULONGLONG due = 0;
  TIMERPROC procedure = nullptr;
};

struct ScrollBar
{
  int minimum = 0;
  int maximum = 100;
  UINT page = 0;
  int position = 0;
  int trackPosition = 0;  // the thumb's while it is dragged (tracking)
  bool tracking = false;
};

struct Window
{
  HWND handle = nullptr;
  DWORD thread = 0;
  std::shared_ptr<WindowClass> windowClass;
  WNDPROC procedure = nullptr;
  DWORD style = 0;
  DWORD exStyle = 0;
  HWND parent = nullptr;       // WS_CHILD windows only
  HWND owner = nullptr;        // top-level windows only
  std::vector<HWND> children;  // z-order, top first
  RECT rect{};                 // children: in the parent's client coordinates; top-level: screen
  HINSTANCE instance = nullptr;
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  std::string text;
  // Top-level windows: the window in their tree that had the focus when they were last
  // deactivated (the default activation gives it back).
  HWND lastFocus = nullptr;
  // Top-level windows: what a window manager matches them by (PlatformSetWindowClassHint).
  std::string hintKind, hintProgram;
  std::map<std::string, HANDLE> properties;
  gdi::RectList update;  // client coordinates
  bool erase = false;
  bool destroying = false;
  // Top-level windows made at CW_USEDEFAULT and not moved since: the display may place them.
  bool defaultPosition = false;
  std::map<UINT_PTR, Timer> timers;
  ScrollBar bars[2];
  COLORREF layeredKey = 0;
  BYTE layeredAlpha = 255;
  DWORD layeredFlags = 0;
  // Top-level windows: the surface every window of the tree draws on (window-sized).
  gdi::Bitmap* surface = nullptr;
  HDC ownDC = nullptr;
  std::vector<HDC> contexts;  // every live context of this window
};

struct MouseTracking
{
  HWND window = nullptr;
  DWORD flags = 0;
  DWORD hoverTime = 400;
  ULONGLONG hoverStart = 0;
  POINT hoverPoint{0, 0};
};

struct ThreadState
{
  HWND focus = nullptr;
  HWND active = nullptr;
  HWND capture = nullptr;
  MouseTracking tracking;
  std::map<UINT_PTR, Timer> timers;  // timers without a window
  UINT_PTR nextTimerId = 1;
  // Last button press, for double clicks.
  HWND lastClickWindow = nullptr;
  UINT lastClickMessage = 0;
  ULONGLONG lastClickTime = 0;
  POINT lastClickPoint{0, 0};
};

struct Desktop
{
  std::recursive_mutex lock;
  std::vector<std::shared_ptr<WindowClass>> classes;
  ATOM nextAtom = 0xC000;
  std::unordered_map<HWND, std::unique_ptr<Window>> windows;
  std::vector<HWND> topLevels;  // z-order, top first
  std::uintptr_t nextHandle = 0x10000;
  std::unordered_map<DWORD, ThreadState> threads;
  POINT cursor{0, 0};
  BYTE keys[256] = {};      // as the input arrived: 0x80 down, 0x01 toggled
  BYTE syncKeys[256] = {};  // as of the keyboard messages retrieved so far (GetKeyState)
};

Desktop& TheDesktop();
typedef std::unique_lock<std::recursive_mutex> Guard;
inline Guard Lock() { return Guard(TheDesktop().lock); }

// Under the lock.
std::shared_ptr<WindowClass> ClassForCreation(const char* name, HINSTANCE instance);
Window* Find(HWND window);
// A window of the calling thread, else null with ERROR_INVALID_WINDOW_HANDLE.
Window* FindOwn(HWND window);
ThreadState& StateOf(DWORD thread);
ThreadState& OwnState();
std::vector<HWND>& SiblingsOf(const Window& window);
Window* RootOf(Window* window);

// Frame widths of a style: the client area lies this far inside the window rectangle. A captioned
// top-level window's are those of the window manager's frame when the display told them, else
// the platform's own.
RECT FrameInsets(DWORD style, DWORD exStyle);
// The window rectangle in screen coordinates and the client rectangle's screen corner.
RECT ScreenRect(const Window& window);
POINT ClientScreenOrigin(const Window& window);
// Where the window's corner lies on its top-level window's surface.
POINT SurfaceOrigin(const Window& window);
POINT ClientSurfaceOrigin(const Window& window);
LONG ClientWidth(const Window& window);
LONG ClientHeight(const Window& window);
bool VisibleChain(const Window& window);
bool EnabledChain(const Window& window);

// Painting (Painting.cpp).
void AddUpdate(Window& window, const gdi::RectList& rects, bool erase, bool children);
void RemoveUpdate(Window& window, const gdi::RectList& rects, bool children);
void EnsureSurface(Window& root);
void FreeContexts(Window& window);
// The first window of the thread that needs painting and matches the filter.
HWND WindowToPaint(DWORD thread, HWND filter);

// Messages (Messages.cpp): the next synthesised message (paint, timer, hover) of the thread.
bool SynthesizeMessage(DWORD thread, LPMSG message, HWND filter, UINT filterMin, UINT filterMax, bool remove);
// Brings the key state that GetKeyState reports up to a keyboard message being retrieved.
void KeyboardMessageRetrieved(const MSG& message);
// Milliseconds until the next timer or hover check of the thread; INFINITE when none.
DWORD NextDeadline(DWORD thread);
// Delivers a message sent from another thread; 0 when the window is gone.
LRESULT DeliverSentMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Drops the windows of a thread that ended, without calling their procedures.
void ForgetThreadWindows(DWORD thread);

// Calls the window's procedure on the calling thread (0 when the window is gone or belongs to
// another thread). Called without holding the lock.
LRESULT CallOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Focus, activation and capture (Focus.cpp), called without the lock: a window tree that is
// being destroyed, hidden or disabled gives up the focus, capture and mouse tracking; a
// destroyed or hidden top-level window also its activation.
enum class Leaving
{
  Destroyed,
  Hidden,
  Disabled
};
void ReleaseInputState(HWND window, Leaving how);
void Activate(HWND window, bool mouse);
// Where the default activation of a top-level window puts the focus: back on the window of its
// tree that had it when it was last deactivated, while that one is visible and enabled; else on
// the window itself.
HWND FocusOnActivation(HWND window);

// Geometry (Geometry.cpp): the deepest visible window under a screen point among the siblings
// (z-order), skipping the calling thread's windows that answer WM_NCHITTEST with HTTRANSPARENT.
HWND WindowAt(const std::vector<HWND>& siblings, POINT point, LRESULT* hit);
// Invalidation after a window moved, was resized or shown.
void RepaintAfterChange(HWND window, const RECT& oldScreenRect, bool wasVisible);

// Input from a display (Input.cpp): as PlatformMouse*, aimed at the windows of one top-level
// window of the calling thread (null: any of them); the capture window still comes first.
void MouseMoveIn(HWND root, POINT screen);
void MouseButtonIn(HWND root, PlatformButton button, bool down, POINT screen);
void MouseWheelIn(HWND root, int delta, bool horizontal, POINT screen);
// The pointer left the top-level window for no window of the thread: a window of it that
// tracks the mouse hears WM_MOUSELEAVE (unless a window captures the mouse).
void MouseLeftRoot(HWND root);
// Brings the shift, control and alt keys to the state the display reports, without messages.
void SyncModifiers(bool shift, bool control, bool alt);
// A key from the display. Its key-down message carries the character the display typed
// (kDisplayTextFlag and the code point in bits 32 to 52 of lParam; 0: none), which
// TranslateMessage posts instead of the one it would derive from the key.
static_assert(sizeof(LPARAM) == 8, "lParam has room above the 32 bits of key flags");
constexpr LPARAM kDisplayTextFlag = LPARAM(1) << 53;
void KeyFromDisplay(int virtualKey, bool down, std::uint32_t character);

ULONGLONG Now();
gdi::RectList Offset(const gdi::RectList& rects, LONG dx, LONG dy);

}  // namespace user
}  // namespace platform
