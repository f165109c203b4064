/*
 * Looks up windows by handle, walks their parent links and works out where a window and its client
 * area lie. Handles, not pointers, link the tree, so each step goes through Find and copes with a
 * handle that no longer resolves. Positions are computed on request by recursion: a child asks for
 * its parent's client origin, which in turn needs the parent's own position. The helpers that read
 * the shared state take no lock themselves, so the caller must hold it.
 */
#include "Desktop.h"

#include "../present/Presenter.h"

#include "win32/Errors.h"
#include "win32/Threads.h"
#include "win32/Time.h"

#include <algorithm>

namespace platform {
namespace user {

Desktop& TheDesktop()
{
  static Desktop* desktop = new Desktop;  // lives until exit, after every static user
  return *desktop;
}

// The map keeps ownership. The pointer is good only while the lock is held and the window stays in
// the map, so look the handle up again after sending a message.
Window* Find(HWND window)
{
  if (window == nullptr)
    return nullptr;
  Desktop& desktop = TheDesktop();
  auto found = desktop.windows.find(window);
  return found == desktop.windows.end() ? nullptr : found->second.get();
}

Window* FindOwn(HWND window)
{
  Window* found = Find(window);
  if (found == nullptr || found->thread != GetCurrentThreadId()) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return found;
}

// Indexing creates a default state on a thread's first use, so there is no failure to check for.
ThreadState& StateOf(DWORD thread) { return TheDesktop().threads[thread]; }
ThreadState& OwnState() { return StateOf(GetCurrentThreadId()); }

std::vector<HWND>& SiblingsOf(const Window& window)
{
  // A child whose parent no longer resolves falls back to the top-level list. The result is the
  // live list, and changing it changes the z-order.
  if (window.parent != nullptr) {
    if (Window* parent = Find(window.parent))
      return parent->children;
  }
  return TheDesktop().topLevels;
}

Window* RootOf(Window* window)
{
  // Ends with null, not the last window reached, when a parent handle no longer resolves.
  while (window != nullptr && window->parent != nullptr)
    window = Find(window->parent);
  return window;
}

RECT FrameInsets(DWORD style, DWORD exStyle)
{
  LONG frame = 0;
  // WS_CAPTION combines two bits, WS_BORDER and WS_DLGFRAME, so one of them alone does not make a
  // caption.
  const bool captioned = (style & WS_CAPTION) == WS_CAPTION;
  RECT drawn{};
  // A captioned top-level window has the frame the display's window manager draws, once it told.
  if (captioned && !(style & WS_CHILD) && platform::present::ManagerFrame(style, exStyle, &drawn)) {
    const LONG edge = (exStyle & WS_EX_CLIENTEDGE) ? 2 : 0;
    RECT insets{drawn.left + edge, drawn.top + edge, drawn.right + edge, drawn.bottom + edge};
    if (style & WS_VSCROLL)
      insets.right += 17;
    if (style & WS_HSCROLL)
      insets.bottom += 17;
    return insets;
  }
  if (style & WS_THICKFRAME)
    frame = 4;
  else if (style & (WS_BORDER | WS_DLGFRAME))
    frame = 1;
  if (exStyle & WS_EX_CLIENTEDGE)
    frame += 2;
  // For example, a caption with WS_THICKFRAME gives 4 on each side and 4 + 20 = 24 at the top;
  // WS_VSCROLL then makes the right side 21.
  RECT insets{frame, frame, frame, frame};
  if (captioned)
    insets.top += (exStyle & WS_EX_TOOLWINDOW) ? 18 : 20;
  if (style & WS_VSCROLL)
    insets.right += 17;
  if (style & WS_HSCROLL)
    insets.bottom += 17;
  return insets;
}

RECT ScreenRect(const Window& window)
{
  RECT rect = window.rect;
  if (window.parent != nullptr) {
    // With a parent at (100, 100) and insets of 4 left and 24 top, a child at (10, 10) lands at
    // (114, 134).
    if (Window* parent = Find(window.parent)) {
      const POINT origin = ClientScreenOrigin(*parent);
      rect.left += origin.x;
      rect.right += origin.x;
      rect.top += origin.y;
      rect.bottom += origin.y;
    }
  }
  return rect;
}

POINT ClientScreenOrigin(const Window& window)
{
  const RECT rect = ScreenRect(window);
  const RECT insets = FrameInsets(window.style, window.exStyle);
  return POINT{rect.left + insets.left, rect.top + insets.top};
}

POINT SurfaceOrigin(const Window& window)
{
  // The surface starts at the top-level window's own corner, so its screen position plays no part.
  if (window.parent == nullptr)
    return POINT{0, 0};
  Window* parent = Find(window.parent);
  if (parent == nullptr)
    return POINT{0, 0};
  const POINT origin = ClientSurfaceOrigin(*parent);
  return POINT{origin.x + window.rect.left, origin.y + window.rect.top};
}

POINT ClientSurfaceOrigin(const Window& window)
{
  const POINT origin = SurfaceOrigin(window);
  const RECT insets = FrameInsets(window.style, window.exStyle);
  return POINT{origin.x + insets.left, origin.y + insets.top};
}

LONG ClientWidth(const Window& window)
{
  const RECT insets = FrameInsets(window.style, window.exStyle);
  // A window narrower than its frame gets 0 instead of a negative width: 6 - 4 - 4 = -2 becomes 0.
  return std::max<LONG>(0, window.rect.right - window.rect.left - insets.left - insets.right);
}

LONG ClientHeight(const Window& window)
{
  const RECT insets = FrameInsets(window.style, window.exStyle);
  return std::max<LONG>(0, window.rect.bottom - window.rect.top - insets.top - insets.bottom);
}

bool VisibleChain(const Window& window)
{
  for (const Window* w = &window; w != nullptr; w = w->parent ? Find(w->parent) : nullptr)
    if (!(w->style & WS_VISIBLE))
      return false;
  return true;
}

bool EnabledChain(const Window& window)
{
  for (const Window* w = &window; w != nullptr; w = w->parent ? Find(w->parent) : nullptr)
    if (w->style & WS_DISABLED)
      return false;
  return true;
}

ULONGLONG Now() { return GetTickCount64(); }

gdi::RectList Offset(const gdi::RectList& rects, LONG dx, LONG dy)
{
  gdi::RectList moved = rects;
  for (RECT& r : moved) {
    r.left += dx;
    r.right += dx;
    r.top += dy;
    r.bottom += dy;
  }
  return moved;
}

}  // namespace user
}  // namespace platform
