// The presenter over Xlib: one connection for the process, a reader thread that hands each
// event to the thread owning its window, MIT-SHM images for updates where the server allows
// them, and Xcursor for cursors.
#include "Presenter.h"

#include "../MessageQueue.h"
#include "../cursors/CursorImages.h"
#include "../user/Desktop.h"
#include "KeyCodes.h"
#include "X11Screens.h"

#include "win32/Cursors.h"
#include "win32/Input.h"
#include "win32/Presenter.h"
#include "win32/Threads.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include <sys/ipc.h>
#include <sys/shm.h>

// Xlib last: its macros (None, Bool, Status...) would otherwise reach the platform's headers.
#include "X11Library.h"

namespace platform {
namespace present {
namespace {

using XWindow = ::Window;

// One top-level window shown on the display.
struct Shown
{
  HWND handle = nullptr;
  DWORD thread = 0;
  XWindow xid = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Colormap colormap = 0;  // made for a 32-bit visual; 0 for the default one
  GC gc = nullptr;
  XIC ic = nullptr;
  bool decorated = false;  // managed, with the window manager's frame: the X window is the client area
  bool overrideRedirect = false;
  bool argb = false;  // 32-bit visual with alpha (layered windows)
  bool mapped = false;
  bool viewable = false;
  bool reparented = false;
  // Where the X window is (root coordinates), as last asked for or reported.
  int x = 0, y = 0, width = 0, height = 0;
  std::string title;
  XWindow transientFor = 0;
  HCURSOR cursor = nullptr;
  bool cursorSet = false;
  // The image updates are put from, of the X window's size.
  XImage* image = nullptr;
  XShmSegmentInfo shm{};
  bool shmAttached = false;
  bool full = true;           // the whole window must be put
  std::vector<RECT> exposed;  // X window coordinates
};

struct Presenter
{
  Display* display = nullptr;
  int screen = 0;
  XWindow root = 0;
  Visual* visual = nullptr;
  int depth = 0;
  Visual* argbVisual = nullptr;
  bool shmAllowed = false;  // cleared, under the lock, once the server refuses a segment
  std::atomic<bool> useShm{true};
  XIM im = nullptr;
  XWindow sentinel = 0;  // receives the presenter's own client messages
  Atom wmProtocols = 0, wmDelete = 0, netWmPing = 0, netWmName = 0, utf8String = 0, netWmType = 0;
  Atom typeNormal = 0, typeDialog = 0, typeUtility = 0, typeMenu = 0, typeTooltip = 0, typeCombo = 0;
  Atom netWmState = 0, stateModal = 0;
  Atom syncAtom = 0;

  std::mutex mutex;  // everything below; never held while the window manager's lock is taken
  std::condition_variable synced;
  long sentSync = 0, seenSync = 0;
  std::unordered_map<HWND, std::unique_ptr<Shown>> byHandle;
  std::unordered_map<XWindow, HWND> byXid;
  std::unordered_map<DWORD, std::deque<XEvent>> pending;
  std::unordered_map<HCURSOR, ::Cursor> cursors;
  ::Cursor blank = 0;
  XWindow grabbed = 0;
};

std::atomic<bool> g_running{false};
std::atomic<int> g_lastError{0};

Presenter& ThePresenter()
{
  static Presenter* presenter = new Presenter;  // lives until exit, with its reader thread
  return *presenter;
}

int OnError(Display*, XErrorEvent* error)
{
  // Requests on windows the server has already dropped, focus on unmapped windows and refused
  // shared memory are expected; none of them ends the process.
  g_lastError.store(error->error_code, std::memory_order_relaxed);
  return 0;
}

bool Headless()
{
  const char* headless = std::getenv("ORCHID_HEADLESS");
  if (headless != nullptr && headless[0] != '\0' && std::strcmp(headless, "0") != 0)
    return true;
  const char* display = std::getenv("DISPLAY");
  return display == nullptr || display[0] == '\0';
}

// Whether the server takes shared memory from us: a segment is attached once and let go.
bool TrySharedMemory(Presenter& p)
{
  if (!XShmQueryExtension(p.display))
    return false;
  XShmSegmentInfo info{};
  XImage* image = XShmCreateImage(p.display, p.visual, static_cast<unsigned>(p.depth), ZPixmap, nullptr, &info, 1, 1);
  if (image == nullptr)
    return false;
  info.shmid = shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
  bool ok = false;
  if (info.shmid >= 0) {
    info.shmaddr = image->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
    if (info.shmaddr != reinterpret_cast<char*>(-1)) {
      info.readOnly = False;
      g_lastError = 0;
      XShmAttach(p.display, &info);
      XSync(p.display, False);
      ok = g_lastError == 0;
      if (ok)
        XShmDetach(p.display, &info);
      XSync(p.display, False);
      shmdt(info.shmaddr);
    }
    shmctl(info.shmid, IPC_RMID, nullptr);
  }
  image->data = nullptr;
  XDestroyImage(image);
  return ok;
}

void ReaderLoop(Presenter& p);

bool Start()
{
  if (Headless() || !LoadX11())
    return false;
  XInitThreads();
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr)
    return false;
  XSetErrorHandler(&OnError);
  Presenter& p = ThePresenter();
  p.display = display;
  p.screen = DefaultScreen(display);
  p.root = RootWindow(display, p.screen);
  p.visual = DefaultVisual(display, p.screen);
  p.depth = DefaultDepth(display, p.screen);
  XVisualInfo info{};
  if (XMatchVisualInfo(display, p.screen, 32, TrueColor, &info))
    p.argbVisual = info.visual;
  p.shmAllowed = TrySharedMemory(p);
  const char* noShm = std::getenv("ORCHID_X11_NO_SHM");
  if (noShm != nullptr && noShm[0] != '\0' && std::strcmp(noShm, "0") != 0)
    p.useShm = false;
  // Keys held down repeat as presses only, so a repeat is no release.
  XkbSetDetectableAutoRepeat(display, True, nullptr);
  XSetLocaleModifiers("");
  p.im = XOpenIM(display, nullptr, nullptr, nullptr);
  auto atom = [&](const char* name) { return XInternAtom(display, name, False); };
  p.wmProtocols = atom("WM_PROTOCOLS");
  p.wmDelete = atom("WM_DELETE_WINDOW");
  p.netWmPing = atom("_NET_WM_PING");
  p.netWmName = atom("_NET_WM_NAME");
  p.utf8String = atom("UTF8_STRING");
  p.netWmType = atom("_NET_WM_WINDOW_TYPE");
  p.typeNormal = atom("_NET_WM_WINDOW_TYPE_NORMAL");
  p.typeDialog = atom("_NET_WM_WINDOW_TYPE_DIALOG");
  p.typeUtility = atom("_NET_WM_WINDOW_TYPE_UTILITY");
  p.typeMenu = atom("_NET_WM_WINDOW_TYPE_POPUP_MENU");
  p.typeTooltip = atom("_NET_WM_WINDOW_TYPE_TOOLTIP");
  p.typeCombo = atom("_NET_WM_WINDOW_TYPE_COMBO");
  p.netWmState = atom("_NET_WM_STATE");
  p.stateModal = atom("_NET_WM_STATE_MODAL");
  p.syncAtom = atom("_ORCHID_PRESENTER_SYNC");
  XSetWindowAttributes attributes{};
  attributes.override_redirect = True;
  p.sentinel =
      XCreateWindow(display, p.root, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWOverrideRedirect, &attributes);
  // An invisible cursor for SetCursor(nullptr).
  char nothing[8] = {};
  Pixmap empty = XCreateBitmapFromData(display, p.root, nothing, 8, 8);
  XColor black{};
  p.blank = XCreatePixmapCursor(display, empty, empty, &black, &black, 0, 0);
  XFreePixmap(display, empty);
  XSync(display, False);
  std::thread(ReaderLoop, std::ref(p)).detach();
  g_running = true;
  return true;
}

// Hands each event to the thread of its window and wakes that thread. The input method's
// events, keyboard mapping changes and the answers to PlatformPresenterSync end here.
void ReaderLoop(Presenter& p)
{
  for (;;) {
    XEvent event;
    XNextEvent(p.display, &event);
    if (XFilterEvent(&event, 0))
      continue;  // the input method's
    if (event.type == MappingNotify) {
      XRefreshKeyboardMapping(&event.xmapping);
      continue;
    }
    DWORD thread = 0;
    {
      std::lock_guard<std::mutex> guard(p.mutex);
      if (event.type == ClientMessage && event.xclient.window == p.sentinel &&
          event.xclient.message_type == p.syncAtom) {
        p.seenSync = std::max(p.seenSync, event.xclient.data.l[0]);
        p.synced.notify_all();
        continue;
      }
      auto found = p.byXid.find(event.xany.window);
      if (found == p.byXid.end())
        continue;
      auto shown = p.byHandle.find(found->second);
      if (shown == p.byHandle.end())
        continue;
      thread = shown->second->thread;
      p.pending[thread].push_back(event);
    }
    WakeThread(thread);
  }
}

Shown* FindShown(Presenter& p, HWND window)
{
  auto found = p.byHandle.find(window);
  return found == p.byHandle.end() ? nullptr : found->second.get();
}

void FreeImage(Presenter& p, Shown& shown)
{
  if (shown.image == nullptr)
    return;
  if (shown.shmAttached) {
    XShmDetach(p.display, &shown.shm);
    XSync(p.display, False);
    shmdt(shown.shm.shmaddr);
    shown.image->data = nullptr;
    shown.shmAttached = false;
  }
  XDestroyImage(shown.image);
  shown.image = nullptr;
}

// An image of the window's size: in shared memory when allowed, else in our own memory.
bool EnsureImage(Presenter& p, Shown& shown)
{
  const bool wantShm = p.shmAllowed && p.useShm;
  if (shown.image != nullptr && shown.image->width == shown.width && shown.image->height == shown.height &&
      shown.shmAttached == wantShm)
    return true;
  FreeImage(p, shown);
  shown.full = true;
  const unsigned width = static_cast<unsigned>(std::max(shown.width, 1));
  const unsigned height = static_cast<unsigned>(std::max(shown.height, 1));
  if (wantShm) {
    shown.shm = XShmSegmentInfo{};
    XImage* image = XShmCreateImage(p.display, shown.visual, static_cast<unsigned>(shown.depth), ZPixmap, nullptr,
                                    &shown.shm, width, height);
    if (image != nullptr) {
      shown.shm.shmid =
          shmget(IPC_PRIVATE, static_cast<std::size_t>(image->bytes_per_line) * image->height, IPC_CREAT | 0600);
      if (shown.shm.shmid >= 0) {
        shown.shm.shmaddr = static_cast<char*>(shmat(shown.shm.shmid, nullptr, 0));
        if (shown.shm.shmaddr != reinterpret_cast<char*>(-1)) {
          image->data = shown.shm.shmaddr;
          shown.shm.readOnly = False;
          g_lastError = 0;
          XShmAttach(p.display, &shown.shm);
          XSync(p.display, False);
          if (g_lastError == 0) {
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
    p.shmAllowed = false;
  }
  XImage* image = XCreateImage(p.display, shown.visual, static_cast<unsigned>(shown.depth), ZPixmap, 0, nullptr, width,
                               height, 32, 0);
  if (image == nullptr)
    return false;
  image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line), image->height));
  if (image->data == nullptr) {
    XDestroyImage(image);
    return false;
  }
  shown.image = image;
  return true;
}

void DestroyShown(Presenter& p, Shown& shown)
{
  if (p.grabbed == shown.xid) {
    XUngrabPointer(p.display, CurrentTime);
    p.grabbed = 0;
  }
  FreeImage(p, shown);
  if (shown.ic != nullptr)
    XDestroyIC(shown.ic);
  if (shown.gc != nullptr)
    XFreeGC(p.display, shown.gc);
  XDestroyWindow(p.display, shown.xid);
  if (shown.colormap != 0)
    XFreeColormap(p.display, shown.colormap);
  XFlush(p.display);
  p.byXid.erase(shown.xid);
  auto queue = p.pending.find(shown.thread);
  if (queue != p.pending.end()) {
    const XWindow xid = shown.xid;
    queue->second.erase(std::remove_if(queue->second.begin(), queue->second.end(),
                                       [xid](const XEvent& e) { return e.xany.window == xid; }),
                        queue->second.end());
  }
}

// What the window manager knows of a top-level window.
struct WindowState
{
  bool exists = false;
  bool topLevel = false;
  bool visible = false;
  DWORD thread = 0;
  DWORD style = 0;
  DWORD exStyle = 0;
  RECT rect{};
  RECT insets{};
  HWND owner = nullptr;
  std::string text;
  std::string className;
};

WindowState StateOf(HWND handle)
{
  WindowState state;
  user::Guard guard = user::Lock();
  user::Window* window = user::Find(handle);
  if (window == nullptr)
    return state;
  state.exists = true;
  state.topLevel = window->parent == nullptr;
  state.visible = (window->style & WS_VISIBLE) != 0 && !window->destroying;
  state.thread = window->thread;
  state.style = window->style;
  state.exStyle = window->exStyle;
  state.rect = window->rect;
  state.insets = user::FrameInsets(window->style, window->exStyle);
  state.owner = window->owner;
  state.text = window->text;
  state.className = window->windowClass->name;
  return state;
}

bool IsDecorated(DWORD style) { return (style & WS_CAPTION) == WS_CAPTION; }

// The X geometry that shows the window: the client area of a decorated window, else all of it.
RECT DisplayRect(const WindowState& state)
{
  RECT r = state.rect;
  if (IsDecorated(state.style)) {
    r.left += state.insets.left;
    r.top += state.insets.top;
    r.right -= state.insets.right;
    r.bottom -= state.insets.bottom;
  }
  r.right = std::max(r.right, r.left);
  r.bottom = std::max(r.bottom, r.top);
  return r;
}

void SetTitle(Presenter& p, Shown& shown, const std::string& text)
{
  shown.title = text;
  XChangeProperty(p.display, shown.xid, p.netWmName, p.utf8String, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(text.data()), static_cast<int>(text.size()));
  XTextProperty property{};
  char* name = const_cast<char*>(text.c_str());
  if (Xutf8TextListToTextProperty(p.display, &name, 1, XStdICCTextStyle, &property) >= 0) {
    XSetWMName(p.display, shown.xid, &property);
    XFree(property.value);
  }
}

void SetSizeHints(Presenter& p, Shown& shown, const WindowState& state)
{
  XSizeHints* hints = XAllocSizeHints();
  if (hints == nullptr)
    return;
  hints->flags = PPosition | USPosition | PSize;
  hints->x = shown.x;
  hints->y = shown.y;
  hints->width = shown.width;
  hints->height = shown.height;
  if (!(state.style & WS_THICKFRAME)) {
    hints->flags |= PMinSize | PMaxSize;
    hints->min_width = hints->max_width = shown.width;
    hints->min_height = hints->max_height = shown.height;
  }
  XSetWMNormalHints(p.display, shown.xid, hints);
  XFree(hints);
}

std::unique_ptr<Shown> MakeShown(Presenter& p, HWND handle, const WindowState& state, const RECT& area)
{
  auto shown = std::make_unique<Shown>();
  shown->handle = handle;
  shown->thread = state.thread;
  shown->decorated = IsDecorated(state.style);
  shown->overrideRedirect = !shown->decorated && (state.style & WS_POPUP) != 0;
  shown->argb = (state.exStyle & WS_EX_LAYERED) != 0 && p.argbVisual != nullptr;
  shown->visual = shown->argb ? p.argbVisual : p.visual;
  shown->depth = shown->argb ? 32 : p.depth;
  shown->x = area.left;
  shown->y = area.top;
  shown->width = std::max<int>(1, area.right - area.left);
  shown->height = std::max<int>(1, area.bottom - area.top);

  XSetWindowAttributes attributes{};
  unsigned long mask = CWBackPixmap | CWBorderPixel | CWEventMask | CWOverrideRedirect | CWBitGravity;
  attributes.background_pixmap = 0;  // nothing: the surface is put right after
  attributes.border_pixel = 0;
  attributes.bit_gravity = NorthWestGravity;
  attributes.override_redirect = shown->overrideRedirect ? True : False;
  attributes.event_mask = ExposureMask | StructureNotifyMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                          EnterWindowMask | LeaveWindowMask | KeyPressMask | KeyReleaseMask | FocusChangeMask;
  if (shown->argb) {
    shown->colormap = XCreateColormap(p.display, p.root, shown->visual, AllocNone);
    attributes.colormap = shown->colormap;
    mask |= CWColormap;
  }
  shown->xid = XCreateWindow(p.display, p.root, shown->x, shown->y, static_cast<unsigned>(shown->width),
                             static_cast<unsigned>(shown->height), 0, shown->depth, InputOutput, shown->visual, mask,
                             &attributes);
  shown->gc = XCreateGC(p.display, shown->xid, 0, nullptr);

  Atom protocols[2] = {p.wmDelete, p.netWmPing};
  XSetWMProtocols(p.display, shown->xid, protocols, 2);
  XClassHint* classHint = XAllocClassHint();
  if (classHint != nullptr) {
    std::string name = state.className.empty() ? std::string("orchid") : state.className;
    classHint->res_name = const_cast<char*>(name.c_str());
    classHint->res_class = const_cast<char*>("Orchid");
    XSetClassHint(p.display, shown->xid, classHint);
    XFree(classHint);
  }
  XWMHints* wmHints = XAllocWMHints();
  if (wmHints != nullptr) {
    wmHints->flags = InputHint | StateHint;
    wmHints->input = (state.exStyle & WS_EX_NOACTIVATE) ? False : True;
    wmHints->initial_state = NormalState;
    XSetWMHints(p.display, shown->xid, wmHints);
    XFree(wmHints);
  }
  Atom type = p.typeNormal;
  if (shown->overrideRedirect) {
    if (state.className == "tooltips_class32" || state.className == "TOOLTIPS_CLASS32")
      type = p.typeTooltip;
    else if (state.className == "ComboLBox")
      type = p.typeCombo;
    else
      type = p.typeMenu;
  } else if (state.exStyle & WS_EX_TOOLWINDOW) {
    type = p.typeUtility;
  } else if (state.owner != nullptr || (state.exStyle & WS_EX_DLGMODALFRAME)) {
    type = p.typeDialog;
  }
  XChangeProperty(p.display, shown->xid, p.netWmType, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
  // A dialog with a modal frame (message boxes, file dialogs), owned or not, is marked modal; an
  // owned one is transient for its owner (ApplyOwner), the window it is modal to.
  if (type == p.typeDialog && (state.exStyle & WS_EX_DLGMODALFRAME))
    XChangeProperty(p.display, shown->xid, p.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&p.stateModal), 1);
  SetTitle(p, *shown, state.text);
  SetSizeHints(p, *shown, state);
  if (p.im != nullptr) {
    shown->ic = XCreateIC(p.im, XNInputStyle, XIMPreeditNothing | XIMStatusNothing, XNClientWindow, shown->xid,
                          XNFocusWindow, shown->xid, nullptr);
    if (shown->ic != nullptr) {
      long filter = 0;
      if (XGetICValues(shown->ic, XNFilterEvents, &filter, nullptr) == nullptr && filter != 0)
        XSelectInput(p.display, shown->xid, attributes.event_mask | filter);
    }
  }
  return shown;
}

void ApplyOwner(Presenter& p, Shown& shown, HWND owner)
{
  XWindow transient = 0;
  if (Shown* ownerShown = FindShown(p, owner))
    transient = ownerShown->xid;
  if (transient == shown.transientFor)
    return;
  shown.transientFor = transient;
  if (transient != 0)
    XSetTransientForHint(p.display, shown.xid, transient);
  else
    XDeleteProperty(p.display, shown.xid, XA_WM_TRANSIENT_FOR);
}

// Premultiplied 0xAARRGGBB of a surface pixel for a 32-bit visual.
std::uint32_t LayeredPixel(std::uint32_t pixel, bool keyed, std::uint32_t key, std::uint32_t alpha)
{
  const std::uint32_t rgb = pixel & 0x00FFFFFFu;
  if (keyed && rgb == key)
    return 0;
  if (alpha == 255)
    return 0xFF000000u | rgb;
  const std::uint32_t r = ((rgb >> 16) & 0xFF) * alpha / 255, g = ((rgb >> 8) & 0xFF) * alpha / 255,
                      b = (rgb & 0xFF) * alpha / 255;
  return (alpha << 24) | (r << 16) | (g << 8) | b;
}

bool DirectFormat(const XImage& image)
{
  return image.bits_per_pixel == 32 && image.byte_order == LSBFirst && image.red_mask == 0xFF0000 &&
         image.green_mask == 0xFF00 && image.blue_mask == 0xFF;
}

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
  return RECT{std::max<LONG>(r.left, 0), std::max<LONG>(r.top, 0), std::min<LONG>(r.right, width),
              std::min<LONG>(r.bottom, height)};
}

bool Empty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Puts one window's damage; answers whether shared memory was used (the caller syncs).
bool PresentWindow(Presenter& p, HWND handle, bool* putAny)
{
  // The surface and its geometry, as the window manager has them.
  gdi::Bitmap* surface = nullptr;
  WindowState state;
  Layering layering;
  {
    user::Guard guard = user::Lock();
    user::Window* window = user::Find(handle);
    if (window == nullptr || window->surface == nullptr)
      return false;
    surface = window->surface;
    state.style = window->style;
    state.exStyle = window->exStyle;
    state.rect = window->rect;
    state.insets = user::FrameInsets(window->style, window->exStyle);
    if ((window->exStyle & WS_EX_LAYERED) && window->layeredFlags != 0) {
      layering.layered = true;
      layering.keyed = (window->layeredFlags & LWA_COLORKEY) != 0;
      const COLORREF key = window->layeredKey;
      layering.key = ((key & 0xFF) << 16) | (key & 0xFF00) | ((key >> 16) & 0xFF);
      layering.alpha = (window->layeredFlags & LWA_ALPHA) ? window->layeredAlpha : 255;
    }
  }
  surface->SetPresented(true);
  std::vector<RECT> drawn = surface->TakeDrawn();

  std::lock_guard<std::mutex> guard(p.mutex);
  Shown* shown = FindShown(p, handle);
  if (shown == nullptr || !shown->mapped)
    return false;
  if (!EnsureImage(p, *shown))
    return false;
  const bool decorated = shown->decorated;
  const int ox = decorated ? state.insets.left : 0, oy = decorated ? state.insets.top : 0;
  // The X window shows the client area of a decorated window and the whole of an undecorated one,
  // whose border and scroll bars the platform draws into the surface.
  std::vector<RECT> rects;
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
      XShmPutImage(p.display, shown->xid, shown->gc, shown->image, r.left, r.top, r.left, r.top, w, h, False);
      used = true;
    } else {
      XPutImage(p.display, shown->xid, shown->gc, shown->image, r.left, r.top, r.left, r.top, w, h);
    }
    *putAny = true;
  }
  return used;
}

::Cursor SystemCursor(Presenter& p, WORD id)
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
    ::Cursor themed = XcursorLibraryLoadCursor(p.display, k.name);
    return themed != 0 ? themed : XCreateFontCursor(p.display, k.shape);
  }
  return XCreateFontCursor(p.display, XC_left_ptr);
}

::Cursor ImageCursor(Presenter& p, const cursors::CursorImage& image)
{
  XcursorImage* made = XcursorImageCreate(image.width, image.height);
  if (made == nullptr)
    return 0;
  made->xhot = static_cast<XcursorDim>(std::min(image.xHotspot, image.width - 1));
  made->yhot = static_cast<XcursorDim>(std::min(image.yHotspot, image.height - 1));
  for (std::size_t i = 0; i < image.pixels.size(); ++i) {
    std::uint32_t pixel = image.pixels[i];
    // Inverting pixels cannot be had with an alpha cursor: they show black.
    if (pixel == 0x00FFFFFFu)
      pixel = 0xFF000000u;
    const std::uint32_t a = pixel >> 24;
    const std::uint32_t r = ((pixel >> 16) & 0xFF) * a / 255, g = ((pixel >> 8) & 0xFF) * a / 255,
                        b = (pixel & 0xFF) * a / 255;
    made->pixels[i] = (a << 24) | (r << 16) | (g << 8) | b;
  }
  ::Cursor cursor = XcursorImageLoadCursor(p.display, made);
  XcursorImageDestroy(made);
  return cursor;
}

// The X cursor of a platform cursor, made on first use from its image; 0 when it is not made
// yet and no image is given. Under the presenter's lock.
::Cursor XCursorOf(Presenter& p, HCURSOR cursor, const cursors::CursorImage* image)
{
  if (cursor == nullptr)
    return p.blank;
  auto found = p.cursors.find(cursor);
  if (found != p.cursors.end())
    return found->second;
  if (image == nullptr)
    return 0;
  ::Cursor made = image->systemId != 0 ? SystemCursor(p, image->systemId) : ImageCursor(p, *image);
  p.cursors[cursor] = made;
  return made;
}

// The screen point of a position in the X window of a top-level window.
POINT ScreenPoint(HWND handle, bool decorated, int x, int y)
{
  POINT origin{0, 0};
  if (decorated) {
    ClientToScreen(handle, &origin);
  } else {
    RECT rect{};
    GetWindowRect(handle, &rect);
    origin = POINT{rect.left, rect.top};
  }
  return POINT{origin.x + x, origin.y + y};
}

void SyncModifiers(unsigned state)
{
  user::SyncModifiers((state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0);
}

// The first code point of UTF-8 text; 0 when there is none or it is malformed.
std::uint32_t FirstCodePoint(const char* text, int length)
{
  if (length <= 0)
    return 0;
  const unsigned char* s = reinterpret_cast<const unsigned char*>(text);
  if (s[0] < 0x80)
    return s[0];
  int extra = 0;
  std::uint32_t code = 0;
  if ((s[0] & 0xE0) == 0xC0) {
    extra = 1;
    code = s[0] & 0x1F;
  } else if ((s[0] & 0xF0) == 0xE0) {
    extra = 2;
    code = s[0] & 0x0F;
  } else if ((s[0] & 0xF8) == 0xF0) {
    extra = 3;
    code = s[0] & 0x07;
  } else {
    return 0;
  }
  if (length < extra + 1)
    return 0;
  for (int i = 1; i <= extra; ++i) {
    if ((s[i] & 0xC0) != 0x80)
      return 0;
    code = (code << 6) | (s[i] & 0x3F);
  }
  return code;
}

// Every code point of UTF-8 text, malformed sequences and NULs left out.
std::vector<std::uint32_t> CodePoints(const char* text, int length)
{
  std::vector<std::uint32_t> codes;
  for (int i = 0; i < length;) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const int size = c < 0x80 ? 1 : ((c & 0xE0) == 0xC0 ? 2 : ((c & 0xF0) == 0xE0 ? 3 : 4));
    if (const std::uint32_t code = FirstCodePoint(text + i, std::min(size, length - i)))
      codes.push_back(code);
    i += size;
  }
  return codes;
}

void PostCharacters(const std::vector<std::uint32_t>& codes)
{
  for (std::uint32_t code : codes) {
    if (code < 0x10000) {
      PlatformTypeCharacter(static_cast<WORD>(code));
    } else if (code <= 0x10FFFF) {
      PlatformTypeCharacter(static_cast<WORD>(0xD800 + ((code - 0x10000) >> 10)));
      PlatformTypeCharacter(static_cast<WORD>(0xDC00 + ((code - 0x10000) & 0x3FF)));
    }
  }
}

void ConvertKey(Presenter& p, XKeyEvent& key, XIC ic)
{
  const bool down = key.type == KeyPress;
  char text[64] = {};
  int length = 0;
  KeySym typed = 0;
  if (down && ic != nullptr) {
    Status status = 0;
    length = Xutf8LookupString(ic, &key, text, sizeof text - 1, &typed, &status);
    if (status != XLookupChars && status != XLookupBoth)
      length = 0;
    if (status == XLookupChars)
      typed = 0;
  } else {
    length = XLookupString(&key, text, sizeof text - 1, &typed, nullptr);
    // XLookupString gives Latin-1 bytes: the keysym says the character better.
    std::uint32_t code = KeysymToUnicode(typed);
    if (code != 0 && (key.state & ControlMask))
      code = ((code | 0x20) >= 'a' && (code | 0x20) <= 'z') ? ((code | 0x20) - 'a' + 1) : 0;
    length = 0;
    if (code != 0 && code < 0x80) {
      text[length++] = static_cast<char>(code);
    } else if (code != 0 && code < 0x800) {
      text[length++] = static_cast<char>(0xC0 | (code >> 6));
      text[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code != 0 && code < 0x10000) {
      text[length++] = static_cast<char>(0xE0 | (code >> 12));
      text[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text[length++] = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code != 0) {
      text[length++] = static_cast<char>(0xF0 | (code >> 18));
      text[length++] = static_cast<char>(0x80 | ((code >> 12) & 0x3F));
      text[length++] = static_cast<char>(0x80 | ((code >> 6) & 0x3F));
      text[length++] = static_cast<char>(0x80 | (code & 0x3F));
    }
  }
  (void)p;
  // The key is named by its unshifted symbol, the way the keyboard's legend reads.
  const KeySym base = key.keycode != 0 ? XLookupKeysym(&key, 0) : 0;
  int virtualKey = VirtualKeyOf(base);
  if (virtualKey == 0)
    virtualKey = VirtualKeyOf(typed);
  if (virtualKey == 0) {
    // A key without a virtual key (or text the input method composed) types its text only.
    if (down)
      PostCharacters(CodePoints(text, length));
    return;
  }
  std::uint32_t character = length > 0 ? FirstCodePoint(text, length) : 0;
  const std::vector<std::uint32_t> codes = CodePoints(text, length);
  if (codes.size() > 1)
    character = 0;
  user::KeyFromDisplay(virtualKey, down, character);
  if (down && codes.size() > 1)
    PostCharacters(codes);
}

// What the calling thread needs to know of a shown window to convert its events.
struct Target
{
  HWND handle = nullptr;
  bool decorated = false;
  bool reparented = false;
  XIC ic = nullptr;
  XWindow xid = 0;
};

void ApplyConfigure(Presenter& p, const Target& target, const XConfigureEvent& configure)
{
  int x = configure.x, y = configure.y;
  if (!configure.send_event && target.reparented) {
    XWindow child = 0;
    XTranslateCoordinates(p.display, target.xid, p.root, 0, 0, &x, &y, &child);
  }
  {
    std::lock_guard<std::mutex> guard(p.mutex);
    Shown* shown = FindShown(p, target.handle);
    if (shown == nullptr)
      return;
    if (shown->width != configure.width || shown->height != configure.height)
      shown->full = true;
    shown->x = x;
    shown->y = y;
    shown->width = configure.width;
    shown->height = configure.height;
  }
  const WindowState state = StateOf(target.handle);
  if (!state.exists)
    return;
  RECT wanted{x, y, x + configure.width, y + configure.height};
  if (target.decorated) {
    wanted.left -= state.insets.left;
    wanted.top -= state.insets.top;
    wanted.right += state.insets.right;
    wanted.bottom += state.insets.bottom;
  }
  if (EqualRect(&wanted, &state.rect))
    return;
  SetWindowPos(target.handle, nullptr, wanted.left, wanted.top, wanted.right - wanted.left, wanted.bottom - wanted.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void FocusArrived(HWND handle)
{
  if (GetActiveWindow() == handle)
    return;
  if (IsWindowEnabled(handle)) {
    SetActiveWindow(handle);
    return;
  }
  // A disabled window (under a modal dialog) passes the activation to its visible owned window.
  HWND owned = nullptr;
  {
    user::Guard guard = user::Lock();
    for (HWND h : user::TheDesktop().topLevels) {
      user::Window* w = user::Find(h);
      if (w != nullptr && w->owner == handle && (w->style & WS_VISIBLE) && !(w->style & WS_DISABLED) &&
          w->thread == GetCurrentThreadId()) {
        owned = h;
        break;
      }
    }
  }
  if (owned != nullptr)
    SetActiveWindow(owned);
}

// The display's focus left `handle`: when it went to another program's window (or to none), the
// window is deactivated as a window of a program that loses the foreground is. A move to another
// of our windows is left to the FocusIn that follows.
void FocusLeft(Presenter& p, HWND handle)
{
  if (GetActiveWindow() != handle)
    return;
  XWindow focus = 0;
  int revert = 0;
  XGetInputFocus(p.display, &focus, &revert);
  {
    std::lock_guard<std::mutex> guard(p.mutex);
    if (p.byXid.count(focus) != 0)
      return;
  }
  SetActiveWindow(nullptr);
}

void Convert(Presenter& p, XEvent& event)
{
  Target target;
  {
    std::lock_guard<std::mutex> guard(p.mutex);
    auto found = p.byXid.find(event.xany.window);
    if (found == p.byXid.end())
      return;
    Shown* shown = FindShown(p, found->second);
    if (shown == nullptr)
      return;
    target.handle = shown->handle;
    target.decorated = shown->decorated;
    target.reparented = shown->reparented;
    target.ic = shown->ic;
    target.xid = shown->xid;
    switch (event.type) {
    case Expose:
      shown->exposed.push_back(RECT{event.xexpose.x, event.xexpose.y, event.xexpose.x + event.xexpose.width,
                                    event.xexpose.y + event.xexpose.height});
      return;
    case MapNotify: shown->viewable = true; break;
    case UnmapNotify: shown->viewable = false; return;
    case ReparentNotify: shown->reparented = event.xreparent.parent != p.root; return;
    default: break;
    }
  }
  const HWND h = target.handle;
  switch (event.type) {
  case MapNotify:
    if (GetActiveWindow() == h)
      WindowActivated(h);
    return;
  case ConfigureNotify: ApplyConfigure(p, target, event.xconfigure); return;
  case ButtonPress:
  case ButtonRelease:
  {
    const XButtonEvent& b = event.xbutton;
    SyncModifiers(b.state);
    const POINT point = ScreenPoint(h, target.decorated, b.x, b.y);
    const bool down = event.type == ButtonPress;
    switch (b.button) {
    case Button1: user::MouseButtonIn(h, PlatformLeftButton, down, point); break;
    case Button2: user::MouseButtonIn(h, PlatformMiddleButton, down, point); break;
    case Button3: user::MouseButtonIn(h, PlatformRightButton, down, point); break;
    case Button4:
    case Button5:
      if (down)
        user::MouseWheelIn(h, b.button == Button4 ? WHEEL_DELTA : -WHEEL_DELTA, false, point);
      break;
    case 6:
    case 7:
      if (down)
        user::MouseWheelIn(h, b.button == 7 ? WHEEL_DELTA : -WHEEL_DELTA, true, point);
      break;
    default: break;
    }
    return;
  }
  case MotionNotify:
    SyncModifiers(event.xmotion.state);
    user::MouseMoveIn(h, ScreenPoint(h, target.decorated, event.xmotion.x, event.xmotion.y));
    return;
  case EnterNotify:
    if (event.xcrossing.mode == NotifyNormal)
      user::MouseMoveIn(h, ScreenPoint(h, target.decorated, event.xcrossing.x, event.xcrossing.y));
    return;
  case LeaveNotify:
    if (event.xcrossing.mode == NotifyNormal && event.xcrossing.detail != NotifyInferior)
      user::MouseLeftRoot(h);
    return;
  case KeyPress:
  case KeyRelease: ConvertKey(p, event.xkey, target.ic); return;
  case FocusIn:
    if (target.ic != nullptr)
      XSetICFocus(target.ic);
    if (event.xfocus.mode != NotifyGrab && event.xfocus.mode != NotifyUngrab && event.xfocus.detail != NotifyPointer)
      FocusArrived(h);
    return;
  case FocusOut:
    if (target.ic != nullptr)
      XUnsetICFocus(target.ic);
    if (event.xfocus.mode == NotifyNormal && event.xfocus.detail != NotifyInferior &&
        event.xfocus.detail != NotifyPointer)
      FocusLeft(p, h);
    return;
  case ClientMessage:
    if (event.xclient.message_type != p.wmProtocols)
      return;
    if (static_cast<Atom>(event.xclient.data.l[0]) == p.wmDelete) {
      PostMessageA(h, WM_CLOSE, 0, 0);
    } else if (static_cast<Atom>(event.xclient.data.l[0]) == p.netWmPing) {
      XEvent reply = event;
      reply.xclient.window = p.root;
      XSendEvent(p.display, p.root, False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
      XFlush(p.display);
    }
    return;
  default: return;
  }
}

}  // namespace

bool Active()
{
  static std::once_flag once;
  static bool active = false;
  std::call_once(once, [] { active = Start(); });
  return active;
}

void WindowChanged(HWND handle)
{
  if (!g_running && !Active())
    return;
  if (!g_running)
    return;
  Presenter& p = ThePresenter();
  const WindowState state = StateOf(handle);
  const RECT area = DisplayRect(state);
  const bool wanted =
      state.exists && state.topLevel && state.visible && area.right > area.left && area.bottom > area.top;
  std::lock_guard<std::mutex> guard(p.mutex);
  Shown* shown = FindShown(p, handle);
  if (!wanted) {
    if (shown == nullptr)
      return;
    if (state.exists && state.topLevel) {
      if (shown->mapped) {
        if (shown->overrideRedirect)
          XUnmapWindow(p.display, shown->xid);
        else
          XWithdrawWindow(p.display, shown->xid, p.screen);
        shown->mapped = false;
        shown->viewable = false;
        XFlush(p.display);
      }
      return;
    }
    DestroyShown(p, *shown);
    p.byHandle.erase(handle);
    return;
  }
  if (shown == nullptr) {
    std::unique_ptr<Shown> made = MakeShown(p, handle, state, area);
    shown = made.get();
    p.byXid[made->xid] = handle;
    p.byHandle[handle] = std::move(made);
  }
  ApplyOwner(p, *shown, state.owner);
  if (shown->title != state.text)
    SetTitle(p, *shown, state.text);
  const int width = area.right - area.left, height = area.bottom - area.top;
  if (shown->x != area.left || shown->y != area.top || shown->width != width || shown->height != height) {
    if (shown->width != width || shown->height != height)
      shown->full = true;
    shown->x = area.left;
    shown->y = area.top;
    shown->width = width;
    shown->height = height;
    SetSizeHints(p, *shown, state);
    XMoveResizeWindow(p.display, shown->xid, shown->x, shown->y, static_cast<unsigned>(width),
                      static_cast<unsigned>(height));
  }
  if (!shown->mapped) {
    if (shown->overrideRedirect)
      XMapRaised(p.display, shown->xid);
    else
      XMapWindow(p.display, shown->xid);
    shown->mapped = true;
    shown->full = true;
    // Shown means shown: the server has had the map request when ShowWindow returns (a window
    // manager may still be framing a managed window).
    XSync(p.display, False);
  } else if (shown->overrideRedirect && (state.exStyle & WS_EX_TOPMOST)) {
    XRaiseWindow(p.display, shown->xid);
    XFlush(p.display);
  } else {
    XFlush(p.display);
  }
}

void WindowActivated(HWND handle)
{
  if (!g_running)
    return;
  Presenter& p = ThePresenter();
  std::lock_guard<std::mutex> guard(p.mutex);
  Shown* shown = FindShown(p, handle);
  if (shown == nullptr || !shown->mapped)
    return;
  XSetInputFocus(p.display, shown->xid, RevertToParent, CurrentTime);
  XFlush(p.display);
}

void CaptureChanged(HWND window)
{
  if (!g_running)
    return;
  HWND root = window != nullptr ? GetAncestor(window, GA_ROOT) : nullptr;
  Presenter& p = ThePresenter();
  std::lock_guard<std::mutex> guard(p.mutex);
  Shown* shown = root != nullptr ? FindShown(p, root) : nullptr;
  if (shown != nullptr && shown->mapped) {
    if (p.grabbed == shown->xid)
      return;
    const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
    if (XGrabPointer(p.display, shown->xid, True, mask, GrabModeAsync, GrabModeAsync, 0, 0, CurrentTime) == GrabSuccess)
      p.grabbed = shown->xid;
  } else if (p.grabbed != 0) {
    XUngrabPointer(p.display, CurrentTime);
    p.grabbed = 0;
  }
  XFlush(p.display);
}

void CursorChanged(HCURSOR cursor)
{
  if (!g_running)
    return;
  Presenter& p = ThePresenter();
  const DWORD me = GetCurrentThreadId();
  cursors::CursorImage image;
  bool described = false;
  {
    std::lock_guard<std::mutex> guard(p.mutex);
    bool change = false;
    for (auto& entry : p.byHandle)
      if (entry.second->thread == me && (!entry.second->cursorSet || entry.second->cursor != cursor))
        change = true;
    if (!change)
      return;
    described = cursor != nullptr && p.cursors.find(cursor) == p.cursors.end();
  }
  // Read without the presenter's lock: the cursors keep a lock of their own.
  if (described && !cursors::Describe(cursor, &image))
    return;
  std::lock_guard<std::mutex> guard(p.mutex);
  const ::Cursor shape = XCursorOf(p, cursor, described ? &image : nullptr);
  if (shape == 0 && cursor != nullptr)
    return;
  for (auto& entry : p.byHandle) {
    Shown& shown = *entry.second;
    if (shown.thread != me || (shown.cursorSet && shown.cursor == cursor))
      continue;
    XDefineCursor(p.display, shown.xid, shape);
    shown.cursor = cursor;
    shown.cursorSet = true;
  }
  XFlush(p.display);
}

void CursorDestroyed(HCURSOR cursor)
{
  if (!g_running)
    return;
  Presenter& p = ThePresenter();
  std::lock_guard<std::mutex> guard(p.mutex);
  auto found = p.cursors.find(cursor);
  if (found == p.cursors.end())
    return;
  for (auto& entry : p.byHandle) {
    if (entry.second->cursor == cursor) {
      XUndefineCursor(p.display, entry.second->xid);
      entry.second->cursorSet = false;
    }
  }
  XFreeCursor(p.display, found->second);
  p.cursors.erase(found);
  XFlush(p.display);
}

bool InputWaiting()
{
  if (!g_running)
    return false;
  Presenter& p = ThePresenter();
  std::lock_guard<std::mutex> guard(p.mutex);
  auto found = p.pending.find(GetCurrentThreadId());
  return found != p.pending.end() && !found->second.empty();
}

bool PumpOne()
{
  if (!g_running)
    return false;
  Presenter& p = ThePresenter();
  const DWORD me = GetCurrentThreadId();
  XEvent event;
  {
    std::lock_guard<std::mutex> guard(p.mutex);
    auto found = p.pending.find(me);
    if (found == p.pending.end() || found->second.empty())
      return false;
    std::deque<XEvent>& queue = found->second;
    // Of a run of motions over one window only the last one counts.
    while (queue.size() > 1 && queue[0].type == MotionNotify && queue[1].type == MotionNotify &&
           queue[0].xany.window == queue[1].xany.window)
      queue.pop_front();
    event = queue.front();
    queue.pop_front();
  }
  // Converting may call window procedures, which may pump again.
  Convert(p, event);
  return true;
}

void PumpInput()
{
  while (PumpOne()) {
  }
}

void Present()
{
  if (!g_running)
    return;
  Presenter& p = ThePresenter();
  const DWORD me = GetCurrentThreadId();
  std::vector<HWND> windows;
  {
    std::lock_guard<std::mutex> guard(p.mutex);
    for (auto& entry : p.byHandle)
      if (entry.second->thread == me && entry.second->mapped)
        windows.push_back(entry.first);
  }
  bool shared = false, putAny = false;
  for (HWND h : windows)
    shared = PresentWindow(p, h, &putAny) || shared;
  if (!putAny)
    return;
  // Shared images are written again next time: the server must have read them by then.
  std::lock_guard<std::mutex> guard(p.mutex);
  if (shared)
    XSync(p.display, False);
  else
    XFlush(p.display);
}

bool ScreenAreas(std::vector<ScreenArea>* areas)
{
  if (!Active())
    return false;
  Presenter& p = ThePresenter();
  std::lock_guard<std::mutex> guard(p.mutex);
  ReadScreenAreas(p.display, p.screen, areas);
  return true;
}

}  // namespace present
}  // namespace platform

using namespace platform::present;

BOOL PlatformPresenterActive() { return Active() ? TRUE : FALSE; }

unsigned long PlatformGetDisplayWindow(HWND window)
{
  if (!g_running)
    return 0;
  Presenter& p = ThePresenter();
  std::lock_guard<std::mutex> guard(p.mutex);
  Shown* shown = FindShown(p, window);
  return shown != nullptr ? shown->xid : 0;
}

BOOL PlatformPresenterSync(DWORD milliseconds)
{
  if (!Active())
    return FALSE;
  Presenter& p = ThePresenter();
  long number = 0;
  {
    std::lock_guard<std::mutex> guard(p.mutex);
    number = ++p.sentSync;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = p.sentinel;
    event.xclient.message_type = p.syncAtom;
    event.xclient.format = 32;
    event.xclient.data.l[0] = number;
    XSendEvent(p.display, p.sentinel, False, 0, &event);
    XFlush(p.display);
  }
  std::unique_lock<std::mutex> lock(p.mutex);
  return p.synced.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return p.seenSync >= number; }) ? TRUE
                                                                                                                : FALSE;
}

void PlatformPresentNow()
{
  if (!g_running)
    return;
  // Present syncs after shared-memory puts; otherwise the server is caught up here.
  Present();
  Presenter& p = ThePresenter();
  std::lock_guard<std::mutex> guard(p.mutex);
  if (!(p.shmAllowed && p.useShm))
    XSync(p.display, False);
}

BOOL PlatformPresenterSharedMemory()
{
  if (!Active())
    return FALSE;
  Presenter& p = ThePresenter();
  std::lock_guard<std::mutex> guard(p.mutex);
  return p.shmAllowed && p.useShm ? TRUE : FALSE;
}

void PlatformSetPresenterSharedMemory(BOOL use)
{
  if (!Active())
    return;
  Presenter& p = ThePresenter();
  std::lock_guard<std::mutex> guard(p.mutex);
  p.useShm = use != FALSE;
}
