/*
 * Moves, sizes and restacks windows, converts points between client and screen coordinates and
 * finds the window under a point. SetWindowPos carries the changes: the window procedure may first
 * adjust the proposal, then rectangle, z-order and visibility change under the lock, and
 * repainting, the presenter, WM_WINDOWPOSCHANGED and activation follow without it. The conversions
 * all rest on ClientScreenOrigin, so they agree with each other. Hit testing sends messages too,
 * and so works on copies of the window lists.
 */
#include "../present/Presenter.h"
#include "Desktop.h"

#include "win32/Errors.h"
#include "win32/Threads.h"

#include <algorithm>

using namespace platform::user;

namespace {

// Moves the window within its siblings; true when the order changed.
bool Reorder(Window& window, HWND insertAfter)
{
  std::vector<HWND>& siblings = SiblingsOf(window);
  // Kept for the comparison at the end: a window put back where it was reports no change and
  // causes no repaint.
  const std::vector<HWND> before = siblings;
  // The style bit must be settled before the ordering below, which reads it to decide whether the
  // window has to stay under the topmost ones.
  if (insertAfter == HWND_TOPMOST)
    window.exStyle |= WS_EX_TOPMOST;
  if (insertAfter == HWND_NOTOPMOST)
    window.exStyle &= ~WS_EX_TOPMOST;
  // Taken out first, so the place is found in the list without it. In A, B, C, moving A after B
  // leaves B, C and inserts before C, giving B, A, C.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), window.handle), siblings.end());
  auto at = siblings.begin();
  if (insertAfter == HWND_BOTTOM) {
    at = siblings.end();
  } else if (insertAfter != HWND_TOP && insertAfter != HWND_TOPMOST && insertAfter != HWND_NOTOPMOST) {
    auto found = std::find(siblings.begin(), siblings.end(), insertAfter);
    // An insertAfter that is not a sibling puts the window at the top.
    at = found == siblings.end() ? siblings.begin() : found + 1;
  }
  if (window.parent == nullptr && !(window.exStyle & WS_EX_TOPMOST)) {
    // Ordinary top-level windows stay below the topmost ones.
    auto firstOrdinary = std::find_if(siblings.begin(), siblings.end(), [](HWND h) {
      Window* w = Find(h);
      return w == nullptr || !(w->exStyle & WS_EX_TOPMOST);
    });
    // With T topmost above A and B, raising B to HWND_TOP asks for index 0, but the first ordinary
    // window is at 1, so the result is T, B, A.
    if (at < firstOrdinary)
      at = firstOrdinary;
  }
  siblings.insert(at, window.handle);
  return siblings != before;
}

}  // namespace

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
  WINDOWPOS position{handle, insertAfter, x, y, width, height, flags};
  {
    Guard guard = Lock();
    Window* window = FindOwn(handle);
    if (window == nullptr)
      return FALSE;
    // The ignored arguments are replaced by the current values, so the message shows a full
    // rectangle and the code below need not test these flags again.
    if (flags & SWP_NOMOVE) {
      position.x = window->rect.left;
      position.y = window->rect.top;
    }
    if (flags & SWP_NOSIZE) {
      position.cx = window->rect.right - window->rect.left;
      position.cy = window->rect.bottom - window->rect.top;
    }
  }
  // The procedure gets a pointer to position and may rewrite it, so the new rectangle is built
  // from the struct, not from the arguments.
  if (!(flags & SWP_NOSENDCHANGING))
    SendMessageA(handle, WM_WINDOWPOSCHANGING, 0, reinterpret_cast<LPARAM>(&position));
  RECT oldRect{};
  bool wasVisible = false, changed = false, topLevel = false;
  {
    Guard guard = Lock();
    // Looked up afresh, as the message may have destroyed the window.
    Window* window = Find(handle);
    if (window == nullptr)
      return FALSE;
    // The old place and visibility must be read before anything changes; the repaint needs them to
    // know what was uncovered.
    oldRect = ScreenRect(*window);
    wasVisible = VisibleChain(*window);
    topLevel = window->parent == nullptr;
    // Negative sizes become 0, so right and bottom do not fall below left and top.
    const RECT rect{position.x, position.y, position.x + std::max(position.cx, 0),
                    position.y + std::max(position.cy, 0)};
    const bool moved = rect.left != window->rect.left || rect.top != window->rect.top;
    const bool sized = rect.right - rect.left != window->rect.right - window->rect.left ||
                       rect.bottom - rect.top != window->rect.bottom - window->rect.top;
    // WM_WINDOWPOSCHANGED reports what really happened: a move to the current place is marked
    // SWP_NOMOVE. A real move also ends the default placement, so the display no longer picks the
    // position.
    if (!moved)
      position.flags |= SWP_NOMOVE;
    else
      window->defaultPosition = false;
    if (!sized)
      position.flags |= SWP_NOSIZE;
    window->rect = rect;
    // The surface is window-sized and has to follow the new size before anything is painted.
    if (sized && window->surface != nullptr)
      EnsureSurface(*window);
    if (!(flags & SWP_NOZORDER))
      changed = Reorder(*window, insertAfter);
    if (flags & SWP_SHOWWINDOW)
      window->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
      window->style &= ~WS_VISIBLE;
    // SWP_FRAMECHANGED counts as a change even when the rectangle stays the same, since the frame
    // has to be redrawn.
    changed = changed || moved || sized || (flags & (SWP_SHOWWINDOW | SWP_HIDEWINDOW | SWP_FRAMECHANGED)) ||
              wasVisible != VisibleChain(*window);
  }
  // Runs after WS_VISIBLE is cleared and without the lock, because giving up focus, capture and
  // activation sends messages.
  if (flags & SWP_HIDEWINDOW)
    ReleaseInputState(handle, Leaving::Hidden);
  if (changed && !(flags & SWP_NOREDRAW))
    RepaintAfterChange(handle, oldRect, wasVisible);
  if (topLevel)
    platform::present::WindowChanged(handle);
  SendMessageA(handle, WM_WINDOWPOSCHANGED, 0, reinterpret_cast<LPARAM>(&position));
  // Activation comes last, when the window already has its final place. Children and hidden
  // windows are not activated here.
  if (topLevel && !(flags & SWP_NOACTIVATE) && IsWindowVisible(handle))
    Activate(handle, false);
  return TRUE;
}

BOOL MoveWindow(HWND window, int x, int y, int width, int height, BOOL repaint)
{
  // The null insertAfter has no effect because of SWP_NOZORDER; the window keeps its place in the
  // z-order and is not activated.
  return SetWindowPos(window, nullptr, x, y, width, height,
                      SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

BOOL GetWindowRect(HWND window, LPRECT rect)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr || rect == nullptr) {
    SetLastError(found == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = ScreenRect(*found);
  return TRUE;
}

// The client rectangle starts at (0, 0), so right and bottom are the client width and height.
BOOL GetClientRect(HWND window, LPRECT rect)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr || rect == nullptr) {
    SetLastError(found == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *rect = RECT{0, 0, ClientWidth(*found), ClientHeight(*found)};
  return TRUE;
}

BOOL ClientToScreen(HWND window, LPPOINT point)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr || point == nullptr)
    return FALSE;
  const POINT origin = ClientScreenOrigin(*found);
  point->x += origin.x;
  point->y += origin.y;
  return TRUE;
}

BOOL ScreenToClient(HWND window, LPPOINT point)
{
  Guard guard = Lock();
  Window* found = Find(window);
  if (found == nullptr || point == nullptr)
    return FALSE;
  const POINT origin = ClientScreenOrigin(*found);
  point->x -= origin.x;
  point->y -= origin.y;
  return TRUE;
}

int MapWindowPoints(HWND from, HWND to, LPPOINT points, UINT count)
{
  Guard guard = Lock();
  // A null window stands for the screen, whose origin is (0, 0).
  POINT a{0, 0}, b{0, 0};
  if (from != nullptr) {
    Window* found = Find(from);
    if (found == nullptr)
      return 0;
    a = ClientScreenOrigin(*found);
  }
  if (to != nullptr) {
    Window* found = Find(to);
    if (found == nullptr)
      return 0;
    b = ClientScreenOrigin(*found);
  }
  // From a client origin of (104, 124) to one of (54, 64) the shift is (50, 60), so the point (10,
  // 10) becomes (60, 70).
  const LONG dx = a.x - b.x, dy = a.y - b.y;
  for (UINT i = 0; points != nullptr && i < count; ++i) {
    points[i].x += dx;
    points[i].y += dy;
  }
  // The shift is packed as two signed 16-bit halves: a dx of -5 is stored as 0xFFFB in the low
  // word. A result of 0 can mean an unknown window or simply no shift.
  return MAKELONG(static_cast<WORD>(static_cast<SHORT>(dx)), static_cast<WORD>(static_cast<SHORT>(dy)));
}

BOOL AdjustWindowRectEx(LPRECT rect, DWORD style, BOOL, DWORD exStyle)
{
  if (rect == nullptr)
    return FALSE;
  // Scroll bars are not counted, as the client area is asked for without them.
  const RECT insets = FrameInsets(style & ~(WS_VSCROLL | WS_HSCROLL), exStyle);
  // The reverse of taking the client area: with insets of 4, and 24 at the top, a client area of
  // (0, 0, 200, 100) grows to (-4, -24, 204, 104).
  rect->left -= insets.left;
  rect->top -= insets.top;
  rect->right += insets.right;
  rect->bottom += insets.bottom;
  return TRUE;
}

BOOL AdjustWindowRect(LPRECT rect, DWORD style, BOOL menu) { return AdjustWindowRectEx(rect, style, menu, 0); }

namespace {

// Right and bottom are exclusive, so windows that share an edge do not both claim a point on it,
// and an empty rectangle contains none.
bool Contains(const RECT& rect, POINT point)
{
  return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}

}  // namespace

namespace platform {
namespace user {

// The deepest visible window under the screen point among the given siblings, skipping
// windows of the calling thread that answer HTTRANSPARENT; *hit receives the hit-test code.
HWND WindowAt(const std::vector<HWND>& siblings, POINT point, LRESULT* hit)
{
  for (HWND handle : siblings) {
    // Copied under the lock, because the WM_NCHITTEST handlers run without it and may change the
    // tree.
    std::vector<HWND> children;
    bool inClient = false;
    bool own = false;
    {
      Guard guard = Lock();
      Window* window = Find(handle);
      if (window == nullptr || !(window->style & WS_VISIBLE) || !Contains(ScreenRect(*window), point))
        continue;
      const POINT origin = ClientScreenOrigin(*window);
      inClient =
          Contains(RECT{origin.x, origin.y, origin.x + ClientWidth(*window), origin.y + ClientHeight(*window)}, point);
      children = window->children;
      own = window->thread == GetCurrentThreadId();
    }
    // Children are searched only where the parent's client area shows them; a point on the frame
    // belongs to the parent. If no child takes the point, the parent itself is tried next.
    if (inClient) {
      if (HWND inner = WindowAt(children, point, hit))
        return inner;
    }
    // Only windows of the calling thread are asked; those of other threads count as HTCLIENT. A
    // transparent answer passes the point to the next sibling below.
    const LRESULT code = own ? SendMessageA(handle, WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) : HTCLIENT;
    if (code == HTTRANSPARENT)
      continue;
    if (hit != nullptr)
      *hit = code;
    return handle;
  }
  return nullptr;
}

}  // namespace user
}  // namespace platform

HWND WindowFromPoint(POINT point)
{
  std::vector<HWND> roots;
  {
    Guard guard = Lock();
    // Copied so the lock can be released before WindowAt sends messages.
    roots = TheDesktop().topLevels;
  }
  return WindowAt(roots, point, nullptr);
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
  Guard guard = Lock();
  Window* window = Find(parent);
  if (window == nullptr)
    return nullptr;
  POINT screen = point;
  const POINT origin = ClientScreenOrigin(*window);
  screen.x += origin.x;
  screen.y += origin.y;
  // Looks at direct children only and includes hidden ones. No message is sent, so the lock can
  // stay held.
  for (HWND handle : window->children) {
    Window* child = Find(handle);
    if (child != nullptr && Contains(ScreenRect(*child), screen))
      return handle;
  }
  const RECT client{0, 0, ClientWidth(*window), ClientHeight(*window)};
  // A point outside the client area gives null, even when it lies on the parent's frame.
  return Contains(client, point) ? parent : nullptr;
}
