/*
 * Brings what the calling thread's windows have drawn to the display. Present lists the thread's
 * mapped windows, and PresentWindow takes each one's damage, copies those pixels from the surface
 * into an image of the X window's size and puts them. The image lives in shared memory when both
 * ProbeSharedMemory and the later attaches allow it, else in private memory. One sync or flush at
 * the end of Present serves all the windows, and a shared image must not be written again before
 * that sync.
 */
#include "Presenter.h"

#include "../user/Desktop.h"
#include "DisplayErrors.h"

#include "win32/Threads.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

#include <sys/ipc.h>
#include <sys/shm.h>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Images.h"

namespace platform {
namespace present {
namespace {

// Whether the server takes shared memory from us: a segment is attached once and let go.
bool TrySharedMemory(Connection& c)
{
  // The extension can be present on a server that cannot reach our memory, such as a remote one,
  // so only a real attach settles the question.
  if (!XShmQueryExtension(c.display))
    return false;
  XShmSegmentInfo info{};
  XImage* image = XShmCreateImage(c.display, c.visual, static_cast<unsigned>(c.depth), ZPixmap, nullptr, &info, 1, 1);
  if (image == nullptr)
    return false;
  info.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
  bool ok = false;
  if (info.shmid >= 0) {
    info.shmaddr = image->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
    if (info.shmaddr != reinterpret_cast<char*>(-1)) {
      info.readOnly = False;
      // XShmAttach only queues a request. The sync makes a refusal arrive while the probe is still
      // listening.
      BeginErrorProbe();
      XShmAttach(c.display, &info);
      XSync(c.display, False);
      ok = !EndErrorProbe();
      if (ok)
        XShmDetach(c.display, &info);
      XSync(c.display, False);
      shmdt(info.shmaddr);
    }
    shmctl(info.shmid, IPC_RMID, nullptr);
  }
  // The pixels belonged to the segment, not to the image, so the image drops the pointer before it
  // is destroyed.
  image->data = nullptr;
  XDestroyImage(image);
  return ok;
}

// An image of the window's size: in shared memory when allowed, else in our own memory.
bool EnsureImage(Connection& c, Shown& shown)
{
  // An image is reused only if its size and its kind of memory still fit. After one refusal clears
  // shmAllowed, the other windows' shared images fail this test too and are replaced by private
  // ones when next presented.
  const bool wantShm = c.shmAllowed && c.useShm;
  if (shown.image != nullptr && shown.image->width == shown.width && shown.image->height == shown.height &&
      shown.shmAttached == wantShm)
    return true;
  FreeImage(c, shown);
  // A new image holds none of the window's pixels, so damage alone would not fill it.
  shown.full = true;
  const unsigned width = static_cast<unsigned>(std::max(shown.width, 1));
  const unsigned height = static_cast<unsigned>(std::max(shown.height, 1));
  if (wantShm) {
    // The image keeps the address of this structure for later puts, so the Shown must not move
    // while the image lives.
    shown.shm = XShmSegmentInfo{};
    XImage* image = XShmCreateImage(c.display, shown.visual, static_cast<unsigned>(shown.depth), ZPixmap, nullptr,
                                    &shown.shm, width, height);
    if (image != nullptr) {
      shown.shm.shmid =
          shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
      if (shown.shm.shmid >= 0) {
        shown.shm.shmaddr = static_cast<char*>(shmat(shown.shm.shmid, nullptr, 0));
        if (shown.shm.shmaddr != reinterpret_cast<char*>(-1)) {
          image->data = shown.shm.shmaddr;
          shown.shm.readOnly = False;
          BeginErrorProbe();
          XShmAttach(c.display, &shown.shm);
          XSync(c.display, False);
          if (!EndErrorProbe()) {
            // Marked for removal only once both sides are attached: the memory stays until the
            // last of them detaches, and does not outlive the program if it ends abruptly.
            shmctl(shown.shm.shmid, IPC_RMID, nullptr);
            shown.image = image;
            shown.shmAttached = true;
            return true;
          }
          shmdt(shown.shm.shmaddr);
        }
        shmctl(shown.shm.shmid, IPC_RMID, nullptr);
      }
      image->data = nullptr;
      XDestroyImage(image);
    }
    // Refused: the connection goes on without shared memory.
    c.shmAllowed = false;
  }
  XImage* image = XCreateImage(c.display, shown.visual, static_cast<unsigned>(shown.depth), ZPixmap, 0, nullptr, width,
                               height, 32, 0);
  if (image == nullptr)
    return false;
  // Allocated with calloc because XDestroyImage releases the pixels of a private image with free.
  image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line), image->height));
  if (image->data == nullptr) {
    XDestroyImage(image);
    return false;
  }
  shown.image = image;
  return true;
}

// Premultiplied 0xAARRGGBB of a surface pixel for a 32-bit visual.
std::uint32_t LayeredPixel(std::uint32_t pixel, bool keyed, std::uint32_t key, std::uint32_t alpha)
{
  // The surface's top byte is ignored, both for the key comparison and for the result.
  const std::uint32_t rgb = pixel & 0x00FFFFFFu;
  if (keyed && rgb == key)
    return 0;
  if (alpha == 255)
    return 0xFF000000u | rgb;
  // Colours are scaled by alpha, rounding down: 0xFF8000 at alpha 128 gives red 128, green 64,
  // blue 0, hence 0x80804000.
  const std::uint32_t r = ((rgb >> 16) & 0xFF) * alpha / 255, g = ((rgb >> 8) & 0xFF) * alpha / 255,
                      b = (rgb & 0xFF) * alpha / 255;
  return (alpha << 24) | (r << 16) | (g << 8) | b;
}

bool DirectFormat(const XImage& image)
{
  // With this layout a pixel can be stored as one 0x00RRGGBB word; for any other, CopyRect lets
  // XPutPixel convert it.
  return image.bits_per_pixel == 32 && image.byte_order == LSBFirst && image.red_mask == 0xFF0000 &&
         image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

// A copy of the window's layered settings, taken under the platform's lock so that the pixels can
// be converted after it is released.
struct Layering
{
  bool layered = false;
  bool keyed = false;
  std::uint32_t key = 0;  // 0x00RRGGBB
  std::uint32_t alpha = 255;
};

// Copies the rectangle (X window coordinates) from the surface, whose pixel (ox, oy) lies at
// the X window's corner.
void CopyRect(Shown& shown, gdi::Bitmap& surface, int ox, int oy, const RECT& r, const Layering& layering)
{
  XImage& image = *shown.image;
  const bool direct = DirectFormat(image);
  for (int y = r.top; y < r.bottom; ++y) {
    const int sy = y + oy;
    const bool rowInSurface = sy >= 0 && sy < surface.height();
    const std::uint32_t* in = rowInSurface ? reinterpret_cast<const std::uint32_t*>(surface.Row(sy)) : nullptr;
    std::uint32_t* out =
        reinterpret_cast<std::uint32_t*>(image.data + static_cast<std::size_t>(y) * image.bytes_per_line);
    // Needs the whole run to lie inside the surface, and a visual without alpha, since the top
    // byte is copied unchanged.
    if (direct && !shown.argb && in != nullptr && r.left + ox >= 0 && r.right + ox <= surface.width()) {
      // The common case: a run of surface pixels as they are.
      std::memcpy(out + r.left, in + r.left + ox, static_cast<std::size_t>(r.right - r.left) * 4);
      continue;
    }
    for (int x = r.left; x < r.right; ++x) {
      const int sx = x + ox;
      std::uint32_t pixel = 0;
      if (in != nullptr && sx >= 0 && sx < surface.width())
        pixel = in[sx];
      // Pixels beyond the surface are 0 and go through here too: opaque black in a window that is
      // not layered, but transparent in a layered one whose key is black.
      if (shown.argb)
        pixel = layering.layered ? LayeredPixel(pixel, layering.keyed, layering.key, layering.alpha)
                                 : (0xFF000000u | pixel);
      if (direct)
        out[x] = pixel;
      else
        XPutPixel(&image, x, y, pixel & (shown.argb ? 0xFFFFFFFFu : 0x00FFFFFFu));
    }
  }
}

RECT Clip(const RECT& r, int width, int height)
{
  // CopyRect does not check its rectangle against the image, so each one must pass through here
  // first. A rectangle wholly outside comes out inverted, such as 250 to 300 in a width of 200
  // giving left 250 and right 200, which Empty catches.
  return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
              std::min<LONG>(r.bottom, height)};
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Puts one window's damage; answers whether shared memory was used (the caller syncs).
bool PresentWindow(Connection& c, HWND handle, bool* putAny)
{
  // The surface and its geometry, as the window manager has them.
  gdi::Bitmap* surface = nullptr;
  RECT insets{};
  Layering layering;
  {
    // This lock is released before the connection's is taken; the two are not held together here.
    user::Guard guard = user::Lock();
    user::Window* window = user::Find(handle);
    if (window == nullptr || window->surface == nullptr)
      return false;
    surface = window->surface;
    insets = user::FrameInsets(window->style, window->exStyle);
    if ((window->exStyle & WS_EX_LAYERED) && window->layeredFlags != 0) {
      layering.layered = true;
      layering.keyed = (window->layeredFlags & LWA_COLORKEY) != 0;
      const COLORREF key = window->layeredKey;
      // A COLORREF has red in its low byte and the surface has blue there: 0x00112233 becomes
      // 0x00332211.
      layering.key = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
      layering.alpha = (window->layeredFlags & LWA_ALPHA) ? window->layeredAlpha : 255;
    }
  }
  surface->SetPresented(true);
  std::vector<RECT> drawn = surface->TakeDrawn();

  std::lock_guard<std::mutex> guard(c.mutex);
  // Looked up again because the connection's lock was free since Present made its list, and the
  // window may have been unmapped meanwhile.
  Shown* shown = FindShown(c, handle);
  if (shown == nullptr || !shown->mapped)
    return false;
  if (!EnsureImage(c, *shown))
    return false;
  const bool decorated = shown->decorated;
  // With insets of 8 and 30, surface pixel (8, 30) lies at the X window's corner, and damage from
  // (10, 40) to (20, 50) becomes (2, 10) to (12, 20).
  const int ox = decorated ? insets.left : 0, oy = decorated ? insets.top : 0;
  // The X window shows the client area of a decorated window and the whole of an undecorated one,
  // whose border and scroll bars the platform draws into the surface.
  std::vector<RECT> rects;
  // Read after EnsureImage, which sets it for a new image. The exposed rectangles are already in X
  // window coordinates, so only the drawn ones are shifted.
  if (shown->full) {
    rects.push_back(RECT{0, 0, shown->width, shown->height});
  } else {
    for (RECT r : drawn) {
      OffsetRect(&r, -ox, -oy);
      rects.push_back(r);
    }
    rects.insert(rects.end(), shown->exposed.begin(), shown->exposed.end());
  }
  shown->full = false;
  shown->exposed.clear();
  bool used = false;
  for (const RECT& raw : rects) {
    const RECT r = Clip(raw, shown->width, shown->height);
    if (Empty(r))
      continue;
    CopyRect(*shown, *surface, ox, oy, r, layering);
    const unsigned w = static_cast<unsigned>(r.right - r.left), h = static_cast<unsigned>(r.bottom - r.top);
    if (shown->shmAttached) {
      // The last argument asks for no completion event, so the caller's sync is what tells that
      // the server has read the image.
      XShmPutImage(c.display, shown->xid, shown->gc, shown->image, r.left, r.top, r.left, r.top, w, h, False);
      used = true;
    } else {
      XPutImage(c.display, shown->xid, shown->gc, shown->image, r.left, r.top, r.left, r.top, w, h);
    }
    *putAny = true;
  }
  return used;
}

}  // namespace

void ProbeSharedMemory(Connection& c)
{
  c.shmAllowed = TrySharedMemory(c);
  const char* noShm = std::getenv("ORCHID_X11_NO_SHM");
  // Unset, empty or "0" leaves shared memory on; any other value, even "no", turns it off.
  if (noShm != nullptr && noShm[0] != '\0' && std::strcmp(noShm, "0") != 0)
    c.useShm = false;
}

void FreeImage(Connection& c, Shown& shown)
{
  if (shown.image == nullptr)
    return;
  if (shown.shmAttached) {
    XShmDetach(c.display, &shown.shm);
    // The server must have handled the earlier puts and the detach before the memory goes away on
    // our side.
    XSync(c.display, False);
    shmdt(shown.shm.shmaddr);
    shown.image->data = nullptr;
    shown.shmAttached = false;
  }
  // Also frees the pixels of a private image; those of a shared one were unmapped above and the
  // pointer cleared.
  XDestroyImage(shown.image);
  shown.image = nullptr;
}

void Present()
{
  if (!Running())
    return;
  Connection& c = TheConnection();
  const DWORD me = GetCurrentThreadId();
  std::vector<HWND> windows;
  {
    // Only the handles are gathered under the lock: PresentWindow takes the same mutex, which is
    // not recursive, so holding it across the calls would deadlock.
    std::lock_guard<std::mutex> guard(c.mutex);
    for (auto& entry : c.byHandle)
      if (entry.second->thread == me && entry.second->mapped)
        windows.push_back(entry.first);
  }
  bool shared = false, putAny = false;
  // The call stands on the left of || so that it runs for every window; on the right it would be
  // skipped once one window had used shared memory.
  for (HWND h : windows)
    shared = PresentWindow(c, h, &putAny) || shared;
  if (!putAny)
    return;
  // Shared images are written again next time: the server must have read them by then.
  std::lock_guard<std::mutex> guard(c.mutex);
  if (shared)
    XSync(c.display, False);
  else
    XFlush(c.display);
}

}  // namespace present
}  // namespace platform
