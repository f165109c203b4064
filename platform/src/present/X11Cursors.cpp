/*
 * Turns platform cursors into X cursors and sets them on the calling thread's shown windows. The X
 * cursors are made on first use and cached by handle in the connection, shared by all threads and
 * guarded by its mutex. CursorChanged fills the cache and CursorDestroyed empties the entry again;
 * the blank cursor is kept apart from it and stands for a null handle.
 */
#include "Presenter.h"

#include "../cursors/CursorImages.h"

#include "win32/Cursors.h"
#include "win32/Threads.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Cursors.h"

namespace platform {
namespace present {
namespace {

::Cursor SystemCursor(Connection& c, WORD id)
{
  struct Known
  {
    WORD id;
    const char* name;
    unsigned shape;
  };
  static const Known known[] = {
      {32512, "left_ptr", XC_left_ptr},
      {32513, "xterm", XC_xterm},
      {32514, "watch", XC_watch},
      {32515, "crosshair", XC_crosshair},
      {32516, "center_ptr", XC_center_ptr},
      {32642, "bottom_right_corner", XC_bottom_right_corner},
      {32643, "bottom_left_corner", XC_bottom_left_corner},
      {32644, "sb_h_double_arrow", XC_sb_h_double_arrow},
      {32645, "sb_v_double_arrow", XC_sb_v_double_arrow},
      {32646, "fleur", XC_fleur},
      {32648, "circle", XC_circle},
      {32649, "hand2", XC_hand2},
      {32650, "left_ptr_watch", XC_watch},
  };
  for (const Known& k : known) {
    if (k.id != id)
      continue;
    // The desktop's cursor theme first, the core cursor font otherwise.
    ::Cursor themed = XcursorLibraryLoadCursor(c.display, k.name);
    return themed != 0 ? themed : XCreateFontCursor(c.display, k.shape);
  }
  // An id outside the table shows the plain arrow.
  return XCreateFontCursor(c.display, XC_left_ptr);
}

::Cursor ImageCursor(Connection& c, const cursors::CursorImage& image)
{
  XcursorImage* made = XcursorImageCreate(image.width, image.height);
  if (made == nullptr)
    return 0;
  // The hotspot must lie inside the image: with a width of 32, a hotspot of 40 becomes 31.
  made->xhot = static_cast<XcursorDim>(std::min(image.xHotspot, image.width - 1));
  made->yhot = static_cast<XcursorDim>(std::min(image.yHotspot, image.height - 1));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    std::uint32_t pixel = image.pixels[i];
    // Inverting pixels cannot be had with an alpha cursor: they show black.
    if (pixel == 0x00FFFFFFu)
      pixel = 0xFF000000u;
    // Xcursor expects colours already multiplied by alpha: at alpha 128 a red of 100 becomes 100 *
    // 128 / 255 = 50. This is also why the inverting pixel is replaced first, as its alpha of 0
    // would turn it fully transparent.
    const std::uint32_t a = pixel >> 24;
    const std::uint32_t r = ((pixel >> 16) & 0xFF) * a / 255, g = ((pixel >> 8) & 0xFF) * a / 255,
                        b = (pixel & 0xFF) * a / 255;
    made->pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  ::Cursor cursor = XcursorImageLoadCursor(c.display, made);
  // The server has its own copy by now, so the client's image can go.
  XcursorImageDestroy(made);
  return cursor;
}

// The X cursor of a platform cursor, made on first use from its image; 0 when it is not made
// yet and no image is given. Under the connection's lock.
::Cursor XCursorOf(Connection& c, HCURSOR cursor, const cursors::CursorImage* image)
{
  // Not entered in the map, so CursorDestroyed cannot free the cursor that every hidden pointer
  // shares.
  if (cursor == nullptr)
    return c.blank;
  auto found = c.cursors.find(cursor);
  if (found != c.cursors.end())
    return found->second;
  if (image == nullptr)
    return 0;
  ::Cursor made = image->systemId != 0 ? SystemCursor(c, image->systemId) : ImageCursor(c, *image);
  c.cursors[cursor] = made;
  return made;
}

}  // namespace

void MakeBlankCursor(Connection& c)
{
  char nothing[8] = {};
  // One 8 by 8 bitmap of zeros serves as both source and mask; a zero mask bit leaves the screen
  // visible, so nothing is drawn.
  Pixmap empty = XCreateBitmapFromData(c.display, c.root, nothing, 8, 8);
  XColor black{};
  c.blank = XCreatePixmapCursor(c.display, empty, empty, &black, &black, 0, 0);
  XFreePixmap(c.display, empty);
}

void CursorChanged(HCURSOR cursor)
{
  if (!Running())
    return;
  Connection& c = TheConnection();
  const DWORD me = GetCurrentThreadId();
  cursors::CursorImage image;
  bool described = false;
  {
    // The first of two locked passes only finds out whether there is work. A thread with no shown
    // window, or whose windows all have this cursor, returns without making anything.
    std::lock_guard<std::mutex> guard(c.mutex);
    bool change = false;
    for (auto& entry : c.byHandle)
      if (entry.second->thread == me && (!entry.second->cursorSet || entry.second->cursor != cursor))
        change = true;
    if (!change)
      return;
    // An image is needed only for a handle that is not in the cache.
    described = cursor != nullptr && c.cursors.find(cursor) == c.cursors.end();
  }
  // Read without the connection's lock: the cursors keep a lock of their own.
  if (described && !cursors::Describe(cursor, &image))
    return;
  // The tables may have changed between the locks, so XCursorOf looks in the cache again and uses
  // a cursor that another thread has made meanwhile.
  std::lock_guard<std::mutex> guard(c.mutex);
  const ::Cursor shape = XCursorOf(c, cursor, described ? &image : nullptr);
  // No X cursor could be had, for one because a cached cursor was destroyed between the two locks;
  // the windows keep what they show.
  if (shape == 0 && cursor != nullptr)
    return;
  for (auto& entry : c.byHandle) {
    Shown& shown = *entry.second;
    if (shown.thread != me || (shown.cursorSet && shown.cursor == cursor))
      continue;
    XDefineCursor(c.display, shown.xid, shape);
    shown.cursor = cursor;
    // The flag is needed beside the handle because null is a real choice, the hidden pointer, and
    // not the same as nothing chosen yet.
    shown.cursorSet = true;
  }
  XFlush(c.display);
}

void CursorDestroyed(HCURSOR cursor)
{
  if (!Running())
    return;
  Connection& c = TheConnection();
  std::lock_guard<std::mutex> guard(c.mutex);
  auto found = c.cursors.find(cursor);
  if (found == c.cursors.end())
    return;
  // Covers the windows of every thread, since the cached cursor is shared.
  for (auto& entry : c.byHandle) {
    if (entry.second->cursor == cursor) {
      XUndefineCursor(c.display, entry.second->xid);
      // Clearing the flag makes the next CursorChanged set the cursor even if a new one has the
      // same handle value as the old.
      entry.second->cursorSet = false;
    }
  }
  XFreeCursor(c.display, found->second);
  // Without this a later cursor with the same handle value would get the freed X cursor.
  c.cursors.erase(found);
  XFlush(c.display);
}

}  // namespace present
}  // namespace platform
