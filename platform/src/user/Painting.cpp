/*
 * Keeps a list of rectangles waiting to be painted for each window and hands out device contexts
 * that draw into one surface shared by a top-level window and its descendants. Invalidating and
 * validating go through RedrawWindow to Add and Remove, which walk down the window tree;
 * WindowToPaint and UpdateWindow then look for windows with something pending, and BeginPaint
 * takes the pending area as the limit of its context. Window data is read and changed under the
 * lock, and the lock is let go before a message is sent, so the handler may call back in here. The
 * helpers in the unnamed namespace take no lock and rely on their caller for it.
 */
#include "../MessageQueue.h"
#include "Desktop.h"
#include "NonClient.h"
#include "WindowContexts.h"

#include "win32/Errors.h"
#include "win32/Threads.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace platform;
using namespace platform::user;

namespace {

// How far down the tree a change of the update area goes. ByStyle asks the style of the window at
// each level, while All and None ignore it.
enum class Children
{
  ByStyle,
  All,
  None
};

// With ByStyle a window that has WS_CLIPCHILDREN stops the walk: its descendants keep their own
// update area as it was.
bool PassesToChildren(const Window& window, Children children)
{
  if (children == Children::All)
    return true;
  if (children == Children::None)
    return false;
  return !(window.style & WS_CLIPCHILDREN);
}

gdi::RectList ClientRects(const Window& window)
{
  return gdi::RectsFromRect(RECT{0, 0, ClientWidth(window), ClientHeight(window)});
}

// The part of the rectangles (in the parent's client coordinates) that falls into the child's
// client area, in the child's client coordinates.
gdi::RectList IntoChild(const Window& child, const gdi::RectList& rects)
{
  // A child's rectangle counts from its parent's client corner, so adding its own insets gives its
  // client corner there. With rect.left 10 and a left inset of 2, x 15 in the parent becomes 3 in
  // the child.
  const RECT insets = FrameInsets(child.style, child.exStyle);
  const LONG dx = child.rect.left + insets.left, dy = child.rect.top + insets.top;
  return gdi::CombineRects(Offset(rects, -dx, -dy), ClientRects(child), RGN_AND);
}

// Grows the update area of the window and of the descendants the mode reaches. Nothing here asks
// for visibility: a hidden window collects its area too, and FirstToPaint passes it over until it
// is shown.
void Add(Window& window, const gdi::RectList& rects, bool erase, Children children)
{
  const gdi::RectList inside = gdi::CombineRects(rects, ClientRects(window), RGN_AND);
  // Children are clipped to the parent's client area, so when nothing falls inside it nothing can
  // reach them either.
  if (inside.empty())
    return;
  window.update = gdi::CombineRects(window.update, inside, RGN_OR);
  // The flag is only ever raised here, so a later call without erase does not cancel an erase
  // still waiting.
  if (erase)
    window.erase = true;
  if (!PassesToChildren(window, children))
    return;
  // All carries on to every depth; ByStyle is decided anew by each child's own style. None has
  // already returned above.
  const Children next = children == Children::All ? Children::All : Children::ByStyle;
  for (HWND handle : window.children)
    if (Window* child = Find(handle))
      Add(*child, IntoChild(*child, inside), erase, next);
}

// The counterpart of Add. The rectangles need no clipping to the client area first, since taking
// away what was never pending changes nothing.
void Remove(Window& window, const gdi::RectList& rects, Children children)
{
  window.update = gdi::CombineRects(window.update, rects, RGN_DIFF);
  // A partly validated window still has to erase what remains, so the flag falls only with the
  // last rectangle.
  if (window.update.empty())
    window.erase = false;
  if (!PassesToChildren(window, children))
    return;
  const Children next = children == Children::All ? Children::All : Children::ByStyle;
  for (HWND handle : window.children)
    if (Window* child = Find(handle))
      Remove(*child, IntoChild(*child, rects), next);
}

// Searches depth first and returns a parent before its children, so that children are painted over
// their parent's background. A hidden window ends the search for its whole branch. With a filter
// only that very window counts, not its descendants, though its ancestors are still walked
// through.
HWND FirstToPaint(Window& window, HWND filter)
{
  if (!(window.style & WS_VISIBLE))
    return nullptr;
  if (!window.update.empty() && (filter == nullptr || filter == window.handle))
    return window.handle;
  for (HWND handle : window.children)
    if (Window* child = Find(handle))
      if (HWND found = FirstToPaint(*child, filter))
        return found;
  return nullptr;
}

// The window's place on the surface of its tree: the full rectangle with its frame when `whole` is
// set, otherwise the client area alone.
RECT SurfaceRectOf(const Window& window, bool whole)
{
  if (whole) {
    const POINT origin = SurfaceOrigin(window);
    return RECT{origin.x, origin.y, origin.x + (window.rect.right - window.rect.left),
                origin.y + (window.rect.bottom - window.rect.top)};
  }
  const POINT origin = ClientSurfaceOrigin(window);
  return RECT{origin.x, origin.y, origin.x + ClientWidth(window), origin.y + ClientHeight(window)};
}

// The part of the surface the window may draw on.
gdi::RectList VisibleRects(const Window& window, bool whole, bool clipChildren)
{
  if (!VisibleChain(window))
    return {};
  gdi::RectList rects = gdi::RectsFromRect(SurfaceRectOf(window, whole));
  // Each ancestor shows a descendant only inside its client area, so even a whole-window context
  // is cut by the parents' client rectangles.
  for (const Window* a = Find(window.parent); a != nullptr; a = Find(a->parent))
    rects = gdi::CombineRects(rects, gdi::RectsFromRect(SurfaceRectOf(*a, false)), RGN_AND);
  if (clipChildren) {
    // Children are cut out with their frames, hence the whole rectangle. Hidden ones leave the
    // parent's pixels free to draw on.
    for (HWND handle : window.children) {
      const Window* child = Find(handle);
      if (child != nullptr && (child->style & WS_VISIBLE))
        rects = gdi::CombineRects(rects, gdi::RectsFromRect(SurfaceRectOf(*child, true)), RGN_DIFF);
    }
  }
  // Siblings are cut out at every level up to the top, since a window in front of an ancestor also
  // covers what lies inside that ancestor.
  for (const Window* w = &window; w->parent != nullptr; w = Find(w->parent)) {
    if (w->style & WS_CLIPSIBLINGS) {
      const Window* parent = Find(w->parent);
      for (HWND handle : parent->children) {
        // Only siblings listed before the window cover it: the children list runs from front to
        // back, and the walk stops at the window itself.
        if (handle == w->handle)
          break;
        const Window* sibling = Find(handle);
        if (sibling != nullptr && (sibling->style & WS_VISIBLE))
          rects = gdi::CombineRects(rects, gdi::RectsFromRect(SurfaceRectOf(*sibling, true)), RGN_DIFF);
      }
    }
    if (Find(w->parent) == nullptr)
      break;
  }
  return rects;
}

// Points the context at the window: device origin, visible part and the surface of its tree.
void Aim(gdi::DC& dc, Window& window, bool whole, const gdi::RectList& visible)
{
  Window* root = RootOf(&window);
  EnsureSurface(*root);
  const RECT rect = SurfaceRectOf(window, whole);
  const POINT device{rect.left, rect.top};
  // How far the window has moved on the surface since the context was last aimed. If its left edge
  // went from 10 to 30, dx is 20, and the origin and the clip below shift by 20 so that the
  // caller's logical coordinates still hit the same spot in the window.
  const LONG dx = device.x - dc.device.x, dy = device.y - dc.device.y;
  // A kept context moves its caller's origin and clip region along with the window.
  dc.state.origin.x += dx;
  dc.state.origin.y += dy;
  dc.state.clip = Offset(dc.state.clip, dx, dy);
  // The saved states hold surface positions as well; left alone, restoring one would bring back
  // the window's old place.
  for (gdi::DCState& s : dc.saved) {
    s.origin.x += dx;
    s.origin.y += dy;
    s.clip = Offset(s.clip, dx, dy);
  }
  dc.device = device;
  dc.hasVisible = true;
  dc.visible = visible;
  // The use count follows the selection: the old bitmap is given up and the surface taken only
  // when they differ, so aiming a kept context again does not count twice.
  if (dc.state.bitmap != root->surface) {
    if (dc.state.bitmap != nullptr)
      dc.state.bitmap->Unuse();
    root->surface->Use();
    dc.state.bitmap = root->surface;
  }
}

// Gives a CS_OWNDC window its one lasting client context, made on first demand and aimed again on
// each request. Other requests, including whole-window ones for such a class, get a fresh context
// that is listed in the window so that ReleaseWindowContext or FreeContexts can free it.
HDC MakeContext(Window& window, bool whole, const gdi::RectList& visible)
{
  Window* root = RootOf(&window);
  EnsureSurface(*root);
  if ((window.windowClass->info.style & CS_OWNDC) && !whole) {
    if (window.ownDC == nullptr)
      window.ownDC = static_cast<HDC>(static_cast<void*>(gdi::NewWindowDC(window.handle, root->surface)));
    Aim(*gdi::LookupDC(window.ownDC), window, whole, visible);
    return window.ownDC;
  }
  gdi::DC* dc = gdi::NewWindowDC(window.handle, root->surface);
  Aim(*dc, window, whole, visible);
  HDC handle = static_cast<HDC>(static_cast<void*>(dc));
  window.contexts.push_back(handle);
  return handle;
}

gdi::RectList ToSurface(const Window& window, const gdi::RectList& client)
{
  const POINT origin = ClientSurfaceOrigin(window);
  return Offset(client, origin.x, origin.y);
}

// No rectangle stands for the whole client area. Reversed edges are put in order, so {50, 10, 20,
// 40} counts as {20, 10, 50, 40}.
gdi::RectList RectsOrClient(const Window& window, const RECT* rect)
{
  if (rect == nullptr)
    return ClientRects(window);
  RECT r = *rect;
  if (r.right < r.left)
    std::swap(r.left, r.right);
  if (r.bottom < r.top)
    std::swap(r.top, r.bottom);
  return gdi::RectsFromRect(r);
}

}  // namespace

namespace platform {
namespace user {

// Without `children` the window's style still decides about its descendants; they are not simply
// left out.
void AddUpdate(Window& window, const gdi::RectList& rects, bool erase, bool children)
{
  Add(window, rects, erase, children ? Children::All : Children::ByStyle);
}

void RemoveUpdate(Window& window, const gdi::RectList& rects, bool children)
{
  Remove(window, rects, children ? Children::All : Children::ByStyle);
}

// Looks through this thread's top-level windows in the desktop's order and returns null when
// nothing is pending. It takes no lock itself, so the caller has to hold it while the lists are
// walked.
HWND WindowToPaint(DWORD thread, HWND filter)
{
  for (HWND handle : TheDesktop().topLevels) {
    Window* root = Find(handle);
    if (root == nullptr || root->thread != thread)
      continue;
    if (HWND found = FirstToPaint(*root, filter))
      return found;
  }
  return nullptr;
}

// Gives the top-level window a surface of its current size, at least 1 by 1 so that an empty
// window still has something to select into a context.
void EnsureSurface(Window& root)
{
  const int width = std::max<LONG>(1, root.rect.right - root.rect.left);
  const int height = std::max<LONG>(1, root.rect.bottom - root.rect.top);
  if (root.surface == nullptr) {
    auto made = std::make_unique<gdi::Bitmap>();
    // When the full size cannot be had, a single pixel stands in for it, because callers use the
    // surface without asking for null.
    if (!made->Allocate(width, height, 32, false, false))
      made->Allocate(1, 1, 32, false, false);
    root.surface = made.get();
    gdi::Register(std::move(made));
    return;
  }
  gdi::Bitmap& surface = *root.surface;
  if (surface.width() == width && surface.height() == height)
    return;
  // Resized in place, so that live contexts keep their bitmap; what fits is kept.
  const int oldWidth = surface.width(), oldHeight = surface.height(), oldStride = surface.stride();
  // Copied out first, because the allocation below replaces the memory the pixels are in.
  std::vector<std::uint8_t> old(surface.memory(), surface.memory() + surface.byteCount());
  if (!surface.Allocate(width, height, 32, false, false))
    return;
  const int rows = std::min(oldHeight, height);
  // Four bytes for each 32-bit pixel. Going from 200x100 to 300x80 keeps 80 rows of 800 bytes.
  const std::size_t bytes = static_cast<std::size_t>(std::min(oldWidth, width)) * 4;
  // Row by row, since the stride changes with the width and one block copy would slant the
  // picture.
  for (int y = 0; y < rows; ++y)
    std::memcpy(surface.Row(y), old.data() + static_cast<std::size_t>(y) * oldStride, bytes);
}

// Frees both the listed contexts and the lasting one, skipping handles that no longer resolve. The
// list and ownDC are reset so that no stale handle stays behind.
void FreeContexts(Window& window)
{
  for (HDC dc : window.contexts)
    if (gdi::DC* found = gdi::LookupDC(dc))
      gdi::FreeDC(found);
  window.contexts.clear();
  if (window.ownDC != nullptr)
    if (gdi::DC* found = gdi::LookupDC(window.ownDC))
      gdi::FreeDC(found);
  window.ownDC = nullptr;
}

HDC GetWindowContext(HWND handle, bool wholeWindow)
{
  Guard guard = Lock();
  Window* window = Find(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return MakeContext(*window, wholeWindow, VisibleRects(*window, wholeWindow, (window->style & WS_CLIPCHILDREN) != 0));
}

// Returns 1 only for a context that belongs to a living window. A null window handle accepts
// whichever window the context names; any other must match it.
int ReleaseWindowContext(HWND handle, HDC dc)
{
  Guard guard = Lock();
  gdi::DC* context = gdi::LookupDC(dc);
  if (context == nullptr || context->window == nullptr)
    return 0;
  Window* window = Find(context->window);
  if (window == nullptr || (handle != nullptr && handle != context->window))
    return 0;
  // A class's own context outlives its release: it keeps its drawing state for the next request
  // and goes only with FreeContexts.
  if (dc == window->ownDC)
    return 1;
  auto it = std::find(window->contexts.begin(), window->contexts.end(), dc);
  if (it == window->contexts.end())
    return 0;
  // Taken off the list before it is freed, so that FreeContexts cannot meet it again.
  window->contexts.erase(it);
  gdi::FreeDC(context);
  return 1;
}

// For a window that was moved, sized, shown or hidden: the window is repainted in full where it is
// now, and its parent where it was before.
void RepaintAfterChange(HWND handle, const RECT& oldScreenRect, bool wasVisible)
{
  DWORD thread = 0;
  {
    Guard guard = Lock();
    Window* window = Find(handle);
    if (window == nullptr)
      return;
    thread = window->thread;
    // All descendants are included whatever the styles say, since their pixels have to be drawn at
    // the new place too.
    if (VisibleChain(*window) && !window->destroying)
      Add(*window, ClientRects(*window), true, Children::All);
    Window* parent = Find(window->parent);
    if (wasVisible && parent != nullptr) {
      // The old rectangle is in screen coordinates and the parent's update area in client ones.
      // With the parent's client corner at screen x 100, an old left edge of 130 becomes 30. A
      // top-level window has no parent here and skips this.
      const POINT origin = ClientScreenOrigin(*parent);
      RECT old = oldScreenRect;
      OffsetRect(&old, -origin.x, -origin.y);
      Add(*parent, gdi::RectsFromRect(old), true, Children::ByStyle);
    }
  }
  platform::WakeThread(thread);
}

}  // namespace user
}  // namespace platform

HDC GetWindowDC(HWND window) { return GetWindowContext(window, true); }

HDC GetDCEx(HWND handle, HRGN clip, DWORD flags)
{
  Guard guard = Lock();
  Window* window = Find(handle);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  const bool whole = (flags & DCX_WINDOW) != 0;
  gdi::RectList visible = VisibleRects(*window, whole, (flags & DCX_CLIPCHILDREN) || (window->style & WS_CLIPCHILDREN));
  // The region counts from the corner of the window or of its client area, depending on
  // DCX_WINDOW, and is moved onto the surface before it is combined. Without DCX_INTERSECTRGN or
  // DCX_EXCLUDERGN it has no effect.
  if (gdi::Region* region = gdi::LookupRegion(clip)) {
    const RECT rect = SurfaceRectOf(*window, whole);
    const gdi::RectList moved = Offset(region->rects, rect.left, rect.top);
    if (flags & DCX_INTERSECTRGN)
      visible = gdi::CombineRects(visible, moved, RGN_AND);
    if (flags & DCX_EXCLUDERGN)
      visible = gdi::CombineRects(visible, moved, RGN_DIFF);
  }
  return MakeContext(*window, whole, visible);
}

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase)
{
  // No window means all top-level windows with all their descendants. The handles are copied so
  // that the lock is free again while each one is redrawn.
  if (handle == nullptr) {
    std::vector<HWND> roots;
    {
      Guard guard = Lock();
      roots = TheDesktop().topLevels;
    }
    for (HWND root : roots)
      RedrawWindow(root, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | (erase ? RDW_ERASE : 0));
    return TRUE;
  }
  return RedrawWindow(handle, rect, nullptr, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

BOOL InvalidateRgn(HWND handle, HRGN region, BOOL erase)
{
  if (region == nullptr)
    return InvalidateRect(handle, nullptr, erase);
  return RedrawWindow(handle, nullptr, region, RDW_INVALIDATE | (erase ? RDW_ERASE : 0));
}

// Children are left out, so what is pending in them stays and they still get their own WM_PAINT.
BOOL ValidateRect(HWND handle, const RECT* rect)
{
  return RedrawWindow(handle, rect, nullptr, RDW_VALIDATE | RDW_NOCHILDREN);
}

BOOL ValidateRgn(HWND handle, HRGN region)
{
  return RedrawWindow(handle, nullptr, region, RDW_VALIDATE | RDW_NOCHILDREN);
}

// Copies the update area without validating it; only the erase flag is used up, and only when the
// caller asks for erasing.
int GetUpdateRgn(HWND handle, HRGN region, BOOL erase)
{
  gdi::RectList update;
  bool needsErase = false;
  {
    Guard guard = Lock();
    Window* window = Find(handle);
    gdi::Region* target = gdi::LookupRegion(region);
    if (window == nullptr || target == nullptr)
      return ERROR;
    target->rects = window->update;
    update = window->update;
    needsErase = window->erase;
    // Lowered under the lock before the message goes out, so a BeginPaint that follows does not
    // erase a second time.
    if (erase)
      window->erase = false;
  }
  if (erase && needsErase && !update.empty()) {
    HDC dc = GetDCEx(handle, nullptr, 0);
    SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(handle, dc);
  }
  // Judged from the copy taken under the lock, so whatever the erase handler invalidates does not
  // alter the answer.
  return gdi::ComplexityOf(update);
}

// Goes through a temporary region and returns its bounding box. With nothing pending or a bad
// handle the rectangle is all zeros and the result FALSE.
BOOL GetUpdateRect(HWND handle, LPRECT rect, BOOL erase)
{
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  const int kind = GetUpdateRgn(handle, region, erase);
  RECT box{0, 0, 0, 0};
  if (kind != ERROR && kind != NULLREGION)
    GetRgnBox(region, &box);
  DeleteObject(region);
  if (rect != nullptr)
    *rect = box;
  return kind != ERROR && kind != NULLREGION ? TRUE : FALSE;
}

// The common way in for invalidating and validating. A valid region wins over the rectangle, and
// with neither the whole client area is meant.
BOOL RedrawWindow(HWND handle, const RECT* update, HRGN region, UINT flags)
{
  DWORD thread = 0;
  {
    Guard guard = Lock();
    Window* window = Find(handle);
    if (window == nullptr) {
      SetLastError(ERROR_INVALID_WINDOW_HANDLE);
      return FALSE;
    }
    thread = window->thread;
    gdi::RectList rects;
    if (gdi::Region* source = gdi::LookupRegion(region))
      rects = source->rects;
    else
      rects = RectsOrClient(*window, update);
    // RDW_ALLCHILDREN wins when both child flags are given.
    const Children children =
        (flags & RDW_ALLCHILDREN) ? Children::All : ((flags & RDW_NOCHILDREN) ? Children::None : Children::ByStyle);
    if (flags & RDW_INVALIDATE)
      Add(*window, rects, (flags & RDW_ERASE) != 0, children);
    // Comes after the invalidation, so with both flags set the rectangles end up validated.
    if (flags & RDW_VALIDATE)
      Remove(*window, rects, children);
    // Concerns this window alone; descendants that were just marked for erasing stay marked.
    if (flags & RDW_NOERASE)
      window->erase = false;
  }
  // The area may belong to another thread, which could be asleep in its message loop and has to
  // look for paint work again.
  platform::WakeThread(thread);
  // Only the window's own thread paints at once; for a window of another thread the wake above is
  // all that happens. RDW_ERASENOW takes the same road and so leads to a full WM_PAINT.
  if ((flags & (RDW_UPDATENOW | RDW_ERASENOW)) && thread == GetCurrentThreadId())
    UpdateWindow(handle);
  return TRUE;
}

// Sends WM_PAINT straight to the window and then to its descendants, skipping those with nothing
// pending. A window that is not visible counts as success with nothing sent.
BOOL UpdateWindow(HWND handle)
{
  std::vector<HWND> children;
  bool paint = false;
  {
    Guard guard = Lock();
    Window* window = FindOwn(handle);
    if (window == nullptr)
      return FALSE;
    if (!VisibleChain(*window))
      return TRUE;
    paint = !window->update.empty();
    // A copy, because the paint handler may create or destroy children. A handle that has died
    // meanwhile simply fails its own lookup in the recursive call.
    children = window->children;
  }
  if (paint)
    SendMessageA(handle, WM_PAINT, 0, 0);
  for (HWND child : children)
    UpdateWindow(child);
  return TRUE;
}

// Takes over the pending area and returns a context limited to it. The order matters: the area is
// emptied first, then the frame is drawn, then the background is erased.
HDC BeginPaint(HWND handle, LPPAINTSTRUCT paint)
{
  if (paint == nullptr)
    return nullptr;
  std::memset(paint, 0, sizeof *paint);
  HDC dc = nullptr;
  bool erase = false;
  {
    Guard guard = Lock();
    Window* window = FindOwn(handle);
    if (window == nullptr)
      return nullptr;
    const gdi::RectList update = window->update;
    erase = window->erase;
    // Emptied before any drawing, so that what gets invalidated during the painting stays pending
    // for another WM_PAINT instead of being lost.
    window->update.clear();
    window->erase = false;
    // The update area is in client coordinates and is moved to the surface to meet the visible
    // part. Drawing outside it has no effect, even if the handler paints its whole client area.
    const gdi::RectList visible = gdi::CombineRects(
        VisibleRects(*window, false, (window->style & WS_CLIPCHILDREN) != 0), ToSurface(*window, update), RGN_AND);
    dc = MakeContext(*window, false, visible);
    paint->rcPaint = update.empty() ? RECT{0, 0, 0, 0} : gdi::BoundsOf(update);
  }
  paint->hdc = dc;
  // Must stay outside the block above, since it takes the lock itself.
  PaintNonClient(handle);
  // fErase tells the caller to erase on its own: TRUE only when an erase was pending and the
  // handler returned 0 for it.
  paint->fErase = erase ? (SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE) : FALSE;
  return dc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint)
{
  if (paint == nullptr)
    return FALSE;
  ReleaseDC(handle, paint->hdc);
  return TRUE;
}

// Moves the pixels and the pending update area, then the children, and last reports or invalidates
// what was uncovered. With a client area 100 high, fully shown, and dy -20, rows 20 to 99 land on
// 0 to 79 and rows 80 to 99 are exposed.
int ScrollWindowEx(HWND handle, int dx, int dy, const RECT* rect, const RECT* clip, HRGN update, LPRECT updateRect,
                   UINT flags)
{
  std::vector<HWND> children;
  gdi::RectList exposed;
  {
    Guard guard = Lock();
    Window* window = FindOwn(handle);
    if (window == nullptr)
      return ERROR;
    const gdi::RectList client = ClientRects(*window);
    const gdi::RectList area = gdi::CombineRects(RectsOrClient(*window, rect), client, RGN_AND);
    const gdi::RectList limit = clip ? gdi::CombineRects(RectsOrClient(*window, clip), client, RGN_AND) : client;
    // Pixels move only where the window shows on its surface.
    Window* root = RootOf(window);
    EnsureSurface(*root);
    const POINT co = ClientSurfaceOrigin(*window);
    // Children are not cut out here, so their pixels travel with the parent's.
    const gdi::RectList shown = Offset(VisibleRects(*window, false, false), -co.x, -co.y);
    const gdi::RectList source = gdi::CombineRects(area, shown, RGN_AND);
    // The target is clipped as well: pixels shifted beyond the limit or under a covering window
    // are dropped.
    const gdi::RectList moved =
        gdi::CombineRects(Offset(source, dx, dy), gdi::CombineRects(limit, shown, RGN_AND), RGN_AND);
    gdi::Bitmap& surface = *root->surface;
    // Everything is read before anything is written, since source and target overlap.
    std::vector<std::uint32_t> copy;
    for (const RECT& r : moved)
      for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
          copy.push_back(surface.Read(co.x + x - dx, co.y + y - dy));
    std::size_t i = 0;
    for (const RECT& r : moved) {
      for (LONG y = r.top; y < r.bottom; ++y)
        for (LONG x = r.left; x < r.right; ++x)
          surface.Write(co.x + x, co.y + y, copy[i++]);
      surface.NoteDrawn(RECT{co.x + r.left, co.y + r.top, co.x + r.right, co.y + r.bottom});
    }
    // Whatever in the scrolled area got no pixels is exposed. That includes places whose source
    // was covered by another window, not just the strip at the edge.
    exposed = gdi::CombineRects(gdi::CombineRects(area, limit, RGN_AND), moved, RGN_DIFF);
    // What was waiting to be painted in the area moves along.
    const gdi::RectList pending = gdi::CombineRects(window->update, area, RGN_AND);
    if (!pending.empty()) {
      // Removed at the old place before it is added at the new one; otherwise already moved pixels
      // would be painted again there. With dy -20, pending rows 50 to 59 become 30 to 39.
      window->update = gdi::CombineRects(window->update, pending, RGN_DIFF);
      window->update =
          gdi::CombineRects(window->update, gdi::CombineRects(Offset(pending, dx, dy), limit, RGN_AND), RGN_OR);
    }
    // Scrolling only a part leaves the children where they are unless SW_SCROLLCHILDREN asks for
    // them. They are moved after the lock is released.
    if (rect == nullptr || (flags & SW_SCROLLCHILDREN))
      children = window->children;
  }
  for (HWND child : children) {
    RECT r{};
    GetWindowRect(child, &r);
    POINT corner{r.left, r.top};
    ScreenToClient(handle, &corner);
    // SWP_NOREDRAW, because the children's pixels have already been moved on the shared surface.
    SetWindowPos(child, nullptr, corner.x + dx, corner.y + dy, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
  }
  if (gdi::Region* target = gdi::LookupRegion(update))
    target->rects = exposed;
  if (updateRect != nullptr)
    *updateRect = exposed.empty() ? RECT{0, 0, 0, 0} : gdi::BoundsOf(exposed);
  // Without SW_INVALIDATE the caller only learns the exposed area and has to repaint it.
  if (flags & SW_INVALIDATE) {
    Guard guard = Lock();
    // Looked up again, since the lock was let go while the children moved and the window may be
    // gone.
    if (Window* window = Find(handle))
      Add(*window, exposed, (flags & SW_ERASE) != 0, Children::ByStyle);
  }
  return exposed.empty() ? NULLREGION : gdi::ComplexityOf(exposed);
}

BOOL ScrollWindow(HWND handle, int dx, int dy, const RECT* rect, const RECT* clip)
{
  return ScrollWindowEx(handle, dx, dy, rect, clip, nullptr, nullptr, SW_INVALIDATE | SW_ERASE) != ERROR ? TRUE : FALSE;
}

// Stores all three values whatever the flags say; the flags are kept beside them for the reader to
// judge which ones count.
BOOL SetLayeredWindowAttributes(HWND handle, COLORREF key, BYTE alpha, DWORD flags)
{
  Guard guard = Lock();
  Window* window = Find(handle);
  if (window == nullptr || !(window->exStyle & WS_EX_LAYERED)) {
    // Tells a handle without a window from a window that lacks WS_EX_LAYERED.
    SetLastError(window == nullptr ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  window->layeredKey = key;
  window->layeredAlpha = alpha;
  window->layeredFlags = flags;
  return TRUE;
}

BOOL GetLayeredWindowAttributes(HWND handle, COLORREF* key, BYTE* alpha, DWORD* flags)
{
  Guard guard = Lock();
  Window* window = Find(handle);
  if (window == nullptr || !(window->exStyle & WS_EX_LAYERED))
    return FALSE;
  // Each output is optional, and on failure none of them is touched.
  if (key)
    *key = window->layeredKey;
  if (alpha)
    *alpha = window->layeredAlpha;
  if (flags)
    *flags = window->layeredFlags;
  return TRUE;
}

// Reads a pixel of the tree's surface at client coordinates. The limit is the surface and not the
// client area, so slightly negative coordinates can reach the frame; outside the surface the
// result is 0.
DWORD PlatformGetWindowPixel(HWND handle, int x, int y)
{
  Guard guard = Lock();
  Window* window = Find(handle);
  if (window == nullptr)
    return 0;
  Window* root = RootOf(window);
  EnsureSurface(*root);
  const POINT origin = ClientSurfaceOrigin(*window);
  // Summed in 64 bits, so an extreme x or y cannot overflow and wrap back into the valid range.
  const std::int64_t sx = std::int64_t(origin.x) + x, sy = std::int64_t(origin.y) + y;
  if (sx < 0 || sy < 0 || sx >= root->surface->width() || sy >= root->surface->height())
    return 0;
  return root->surface->Read(static_cast<int>(sx), static_cast<int>(sy));
}
