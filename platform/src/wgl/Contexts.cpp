// Pixel formats and rendering contexts over OSMesa. A context renders into a 32-bit bottom-up
// DIB section, which is what OSMesa's BGRA, y-up buffer looks like; SwapBuffers blits it.
// OSMesa and GLU are loaded when the first context is made, and fill the GL entry points.
#define PLATFORM_OPENGL_LOADER
#include "../LibraryEntry.h"
#include "win32/Debug.h"
#include "win32/Errors.h"
#include "win32/OpenGL.h"
#include "win32/Windows.h"

#include <GL/osmesa.h>
#include <dlfcn.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

// GCC says it builds with AddressSanitizer by a macro, clang by a feature test.
#if defined(__SANITIZE_ADDRESS__)
#define PLATFORM_WGL_LEAK_CHECKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in its own nested #if because a compiler without __has_feature could not
// parse the call if it were joined to the #elif above.
#define PLATFORM_WGL_LEAK_CHECKS 1
#endif
#endif
#if defined(PLATFORM_WGL_LEAK_CHECKS)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// What a GL call does before the renderer is loaded: nothing, answering zero.
template <typename F>
struct NoCall;
// Takes a function pointer type apart so that the stub gets exactly the same signature. R() is
// also valid for void, so one template serves calls that return nothing, a number or a pointer.
template <typename R, typename... A>
struct NoCall<R (*)(A...)>
{
  static R Call(A...) { return R(); }
};

}  // namespace

// Starts out full of stubs, so a GL call made before any context exists returns zero instead of
// jumping through a null pointer. LoadRenderer later replaces the whole table.
PlatformOpenGLFunctions platformOpenGL = {
#define PLATFORM_OPENGL_NO_CALL(name) &NoCall<decltype(&::name)>::Call,
    PLATFORM_OPENGL_FUNCTIONS(PLATFORM_OPENGL_NO_CALL)
#undef PLATFORM_OPENGL_NO_CALL
};

namespace {

// Read once per wglCreateContext. Relaxed order is enough, as no other data is published through
// this flag.
std::atomic<bool> rendererAvailable{true};

// OSMesa keeps a few framebuffer records per visual that it never frees; the leak checker is
// told to look away while OSMesa allocates.
class MesaAllocations
{
public:
#if defined(PLATFORM_WGL_LEAK_CHECKS)
  // Held as a scope guard, so leak checking comes back on at every exit from the scope, early
  // returns included.
  MesaAllocations() { __lsan_disable(); }
  ~MesaAllocations() { __lsan_enable(); }
#else
  MesaAllocations() {}
#endif
  // A copy would run the destructor a second time and enable checking once more than it was
  // disabled.
  MesaAllocations(MesaAllocations const&) = delete;
  MesaAllocations& operator=(MesaAllocations const&) = delete;
};

// The renderer's own calls, loaded with it.
struct Renderer
{
  decltype(&::OSMesaCreateContextExt) createContext = nullptr;
  decltype(&::OSMesaMakeCurrent) makeCurrent = nullptr;
  decltype(&::OSMesaDestroyContext) destroyContext = nullptr;
};

// The installed run-time names first, then the development links.
char const* const kRendererFiles[] = {"libOSMesa.so.8", "libOSMesa.so"};
char const* const kGluFiles[] = {"libGLU.so.1", "libGLU.so"};

std::mutex loadMutex;
// Guarded by loadMutex; read without it only by calls on a context, which exists after loading.
Renderer renderer;
// Set last, once both tables are filled. The two library handles can be set while this is still
// false: a load that fails keeps what it opened, and the next attempt opens just what is lacking.
bool loaded = false;
void* rendererLibrary = nullptr;
void* gluLibrary = nullptr;
std::string rendererFileChosen;
std::string gluFileChosen;

// A chosen file is tried alone, with no fallback to the list. Otherwise the first name that opens
// wins, and error keeps the message of the latest failure; it may therefore be set even when a
// library is returned, so callers must test the handle.
template <std::size_t N>
void* Open(std::string const& chosen, char const* const (&files)[N], int mode, std::string& error)
{
  if (!chosen.empty()) {
    void* library = dlopen(chosen.c_str(), mode);
    if (library == nullptr)
      error = dlerror();
    return library;
  }
  for (char const* file : files) {
    void* library = dlopen(file, mode);
    if (library != nullptr)
      return library;
    error = dlerror();
  }
  return nullptr;
}

template <typename F>
bool Resolve(F& entry, void* library, char const* name, std::string& error)
{
  return platform::ResolveEntry(entry, library, name, "OpenGL libraries", error);
}

// Loads OSMesa and GLU once, under loadMutex; false (and a line of debug output) when they cannot
// be loaded whole, leaving every entry point as it was.
bool LoadRenderer()
{
  if (loaded)
    return true;
  MesaAllocations allocations;
  std::string error;
  // OSMesa provides the GL functions, and comes first and global so that GLU's own GL calls
  // reach it rather than the GL dispatch library GLU links.
  if (rendererLibrary == nullptr)
    rendererLibrary = Open(rendererFileChosen, kRendererFiles, RTLD_NOW | RTLD_GLOBAL, error);
  if (rendererLibrary != nullptr && gluLibrary == nullptr)
    gluLibrary = Open(gluFileChosen, kGluFiles, RTLD_NOW | RTLD_LOCAL, error);
  bool complete = rendererLibrary != nullptr && gluLibrary != nullptr;
  // Both tables are filled as local copies and published together at the end, so a symbol missing
  // halfway through cannot leave a mix of stubs and real entries.
  Renderer r;
  PlatformOpenGLFunctions table = platformOpenGL;
  if (complete) {
    complete = Resolve(r.createContext, rendererLibrary, "OSMesaCreateContextExt", error) &&
               Resolve(r.makeCurrent, rendererLibrary, "OSMesaMakeCurrent", error) &&
               Resolve(r.destroyContext, rendererLibrary, "OSMesaDestroyContext", error);
// Names starting with "glu" are looked up in GLU, the rest in OSMesa: gluPerspective would go to
// the first, glClear to the second. The && stops all lookups after the first failure, so the
// message still names that one.
#define PLATFORM_OPENGL_RESOLVE(name)                                                                                  \
  complete = complete &&                                                                                               \
             Resolve(table.name, std::strncmp(#name, "glu", 3) == 0 ? gluLibrary : rendererLibrary, #name, error);
    PLATFORM_OPENGL_FUNCTIONS(PLATFORM_OPENGL_RESOLVE)
#undef PLATFORM_OPENGL_RESOLVE
  }
  // loaded stays false, so the next wglCreateContext tries again.
  if (!complete) {
    OutputDebugStringA(("OpenGL is not available: " + error).c_str());
    return false;
  }
  renderer = r;
  platformOpenGL = table;
  loaded = true;
  return true;
}

// One row of the pixel format table. Callers number formats from 1, so format n is row n - 1, and
// 0 is left free to mean "no format".
struct Format
{
  DWORD flags;
  BYTE alphaBits;
  BYTE depthBits;
  BYTE stencilBits;
};

constexpr DWORD kWindowGL = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL;
// Every format has 32 colour bits, 8 per channel.
constexpr Format kFormats[] = {
    {kWindowGL | PFD_DOUBLEBUFFER, 8, 24, 8},
    {kWindowGL | PFD_DOUBLEBUFFER, 8, 16, 0},
    {kWindowGL | PFD_DOUBLEBUFFER, 8, 32, 0},
    {kWindowGL, 8, 24, 8},
};
constexpr int kFormatCount = static_cast<int>(sizeof(kFormats) / sizeof(kFormats[0]));
// The chosen format is kept as a property of the window, not of the DC, so each DC of the same
// window reports the same format.
constexpr char kFormatProperty[] = "::_platform_wgl_PixelFormat_";

// What an HGLRC points to. The memory at bits belongs to bitmap and goes away with it; width and
// height are those of the buffer, which can lag behind the window's client area until the next
// wglMakeCurrent.
struct Context
{
  OSMesaContext mesa = nullptr;
  int format = 0;
  HDC memoryDC = nullptr;
  HBITMAP bitmap = nullptr;
  HGDIOBJ previousBitmap = nullptr;
  void* bits = nullptr;
  int width = 0;
  int height = 0;
};

// Each thread has its own current context and DC. Both are set together in wglMakeCurrent and
// cleared together in ReleaseCurrent.
thread_local Context* t_current = nullptr;
thread_local HDC t_currentDC = nullptr;

// Expects an index already checked to lie in 1..kFormatCount. The shifts describe a pixel as
// 0xAARRGGBB, which on a little-endian machine is B, G, R, A in memory, the order contexts ask
// OSMesa for.
void Describe(int index, PIXELFORMATDESCRIPTOR& d)
{
  Format const& f = kFormats[index - 1];
  std::memset(&d, 0, sizeof(d));
  d.nSize = sizeof(d);
  d.nVersion = 1;
  d.dwFlags = f.flags;
  d.iPixelType = PFD_TYPE_RGBA;
  d.cColorBits = 32;
  d.cRedBits = d.cGreenBits = d.cBlueBits = 8;
  d.cRedShift = 16;
  d.cGreenShift = 8;
  d.cBlueShift = 0;
  d.cAlphaBits = f.alphaBits;
  d.cAlphaShift = 24;
  d.cDepthBits = f.depthBits;
  d.cStencilBits = f.stencilBits;
  d.iLayerType = PFD_MAIN_PLANE;
}

// The property's handle value is the format number itself, not a pointer. A window without the
// property gives null and so 0.
int WindowFormat(HWND window)
{
  if (window == nullptr)
    return 0;
  return static_cast<int>(reinterpret_cast<std::intptr_t>(GetPropA(window, kFormatProperty)));
}

// The old bitmap is selected back first, because GDI does not delete a bitmap that is still
// selected into a DC. All fields are reset, so a second call does nothing.
void FreeBuffer(Context& c)
{
  if (c.memoryDC != nullptr) {
    SelectObject(c.memoryDC, c.previousBitmap);
    DeleteDC(c.memoryDC);
  }
  if (c.bitmap != nullptr)
    DeleteObject(c.bitmap);
  c.memoryDC = nullptr;
  c.bitmap = nullptr;
  c.previousBitmap = nullptr;
  c.bits = nullptr;
  c.width = c.height = 0;
}

// Makes the buffer width x height (at least 1 x 1).
bool SizeBuffer(Context& c, HDC reference, int width, int height)
{
  if (width < 1)
    width = 1;
  if (height < 1)
    height = 1;
  if (c.bits != nullptr && c.width == width && c.height == height)
    return true;
  // The old buffer goes before the new one is made. If creation then fails, bits stays null and
  // the size test above cannot take the context for one with a buffer.
  FreeBuffer(c);
  BITMAPINFO info;
  std::memset(&info, 0, sizeof(info));
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  // A positive height puts the bottom row first; a negative one would turn the picture upside
  // down. At 32 bits a row needs no padding: 3 pixels take 12 bytes, already a multiple of 4.
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr)
      DeleteObject(bitmap);
    return false;
  }
  HDC memoryDC = CreateCompatibleDC(reference);
  if (memoryDC == nullptr) {
    DeleteObject(bitmap);
    return false;
  }
  // The context is written to once nothing more can fail.
  c.previousBitmap = SelectObject(memoryDC, bitmap);
  c.memoryDC = memoryDC;
  c.bitmap = bitmap;
  c.bits = bits;
  c.width = width;
  c.height = height;
  return true;
}

// Drawing is finished while the buffer is still attached, then OSMesa is detached from it. A
// non-null t_current implies that the renderer is loaded, so its entry points can be called here
// without the lock.
void ReleaseCurrent()
{
  if (t_current != nullptr) {
    platformOpenGL.glFinish();
    MesaAllocations mesa;
    renderer.makeCurrent(nullptr, nullptr, 0, 0, 0);
  }
  t_current = nullptr;
  t_currentDC = nullptr;
}

}  // namespace

int ChoosePixelFormat(HDC dc, PIXELFORMATDESCRIPTOR const* descriptor)
{
  if (dc == nullptr || descriptor == nullptr || descriptor->nSize != sizeof(PIXELFORMATDESCRIPTOR)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  DWORD const wanted = descriptor->dwFlags;
  if (descriptor->iPixelType != PFD_TYPE_RGBA || (wanted & (PFD_STEREO | PFD_DRAW_TO_BITMAP)) != 0) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return 0;
  }
  // Required: every drawing flag asked for. Then the buffering asked for, then enough depth
  // and stencil, then the fewest surplus bits.
  int best = 0;
  long bestScore = 0;
  for (int i = 1; i <= kFormatCount; ++i) {
    Format const& f = kFormats[i - 1];
    // PFD_SUPPORT_GDI is in the mask although no format has it, so a request for it matches
    // nothing and the result is 0.
    DWORD const needed = wanted & (kWindowGL | PFD_SUPPORT_GDI);
    if ((f.flags & needed) != needed)
      continue;
    // The weights keep the criteria in order. Asked for double buffering, 24 depth, 8 stencil and
    // no alpha bits, format 1 scores 1111100, format 3 1110092 (8 surplus depth bits, no stencil),
    // format 2 1100116 and format 4 1011100 (single buffered).
    long score = 1000000;
    if (((f.flags ^ wanted) & PFD_DOUBLEBUFFER) == 0)
      score += 100000;
    if (f.depthBits >= descriptor->cDepthBits)
      score += 10000 - (f.depthBits - descriptor->cDepthBits);
    else
      score += f.depthBits;
    if (f.stencilBits >= descriptor->cStencilBits)
      score += 1000 - (f.stencilBits - descriptor->cStencilBits);
    if (f.alphaBits >= descriptor->cAlphaBits)
      score += 100;
    // The strict comparison lets the lower index win a tie.
    if (score > bestScore) {
      bestScore = score;
      best = i;
    }
  }
  if (best == 0)
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
  return best;
}

int DescribePixelFormat(HDC dc, int index, UINT bytes, LPPIXELFORMATDESCRIPTOR descriptor)
{
  if (dc == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
  }
  // A null descriptor is a query for the number of formats; the index is not looked at.
  if (descriptor == nullptr)
    return kFormatCount;
  if (index < 1 || index > kFormatCount || bytes < sizeof(PIXELFORMATDESCRIPTOR)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  Describe(index, *descriptor);
  return kFormatCount;
}

BOOL SetPixelFormat(HDC dc, int index, PIXELFORMATDESCRIPTOR const*)
{
  HWND window = WindowFromDC(dc);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (index < 1 || index > kFormatCount) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  // A window's format can be set once. Setting the same one again succeeds, a different one is
  // refused, so contexts made for the window keep matching it.
  int const current = WindowFormat(window);
  if (current != 0) {
    if (current == index)
      return TRUE;
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  return SetPropA(window, kFormatProperty, reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(index)));
}

int GetPixelFormat(HDC dc)
{
  int const format = WindowFormat(WindowFromDC(dc));
  if (format == 0)
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
  return format;
}

// Affects later wglCreateContext calls; contexts that already exist go on working.
void PlatformSetOpenGLRendererAvailable(BOOL available)
{
  rendererAvailable.store(available != FALSE, std::memory_order_relaxed);
}

// Null goes back to the built-in names. A name matters just for a library that is not open yet, so
// call this before the first context is made.
void PlatformSetOpenGLLibraries(LPCSTR rendererFile, LPCSTR gluFile)
{
  std::lock_guard<std::mutex> lock(loadMutex);
  rendererFileChosen = rendererFile != nullptr ? rendererFile : "";
  gluFileChosen = gluFile != nullptr ? gluFile : "";
}

// Needs a window whose pixel format is set. No buffer is made here: that waits for wglMakeCurrent,
// when the client size is read.
HGLRC wglCreateContext(HDC dc)
{
  HWND window = WindowFromDC(dc);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return nullptr;
  }
  int const format = WindowFormat(window);
  if (format == 0) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return nullptr;
  }
  if (!rendererAvailable.load(std::memory_order_relaxed)) {
    SetLastError(ERROR_INVALID_OPERATION);
    return nullptr;
  }
  {
    std::lock_guard<std::mutex> lock(loadMutex);
    if (!LoadRenderer()) {
      SetLastError(ERROR_INVALID_OPERATION);
      return nullptr;
    }
  }
  Format const& f = kFormats[format - 1];
  MesaAllocations allocations;
  // The last two arguments ask for no accumulation buffer and no sharing of objects with another
  // context.
  OSMesaContext mesa = renderer.createContext(OSMESA_BGRA, f.depthBits, f.stencilBits, 0, nullptr);
  if (mesa == nullptr) {
    SetLastError(ERROR_INVALID_OPERATION);
    return nullptr;
  }
  Context* c = new Context;
  c->mesa = mesa;
  c->format = format;
  return reinterpret_cast<HGLRC>(c);
}

BOOL wglDeleteContext(HGLRC context)
{
  if (context == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Context* c = reinterpret_cast<Context*>(context);
  // OSMesa must let go of the buffer before it is freed, so a context current on this thread is
  // released first, and the OSMesa context is destroyed ahead of the bitmap it drew into.
  if (c == t_current)
    ReleaseCurrent();
  {
    MesaAllocations allocations;
    renderer.destroyContext(c->mesa);
  }
  FreeBuffer(*c);
  delete c;
  return TRUE;
}

// A null context releases the current one and succeeds whatever the DC is. The checks on window
// and format fail without touching the context that is current.
BOOL wglMakeCurrent(HDC dc, HGLRC context)
{
  if (context == nullptr) {
    ReleaseCurrent();
    return TRUE;
  }
  Context* c = reinterpret_cast<Context*>(context);
  HWND window = WindowFromDC(dc);
  if (window == nullptr) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (WindowFormat(window) != c->format) {
    SetLastError(ERROR_INVALID_PIXEL_FORMAT);
    return FALSE;
  }
  RECT client = {0, 0, 0, 0};
  // The buffer takes the client size here and nowhere else, so after a window is resized the
  // context must be made current again to draw at the new size.
  GetClientRect(window, &client);
  if (t_current != nullptr && t_current != c)
    ReleaseCurrent();
  bool made = SizeBuffer(*c, dc, client.right - client.left, client.bottom - client.top);
  if (made) {
    MesaAllocations allocations;
    // Runs even if c is current already, since SizeBuffer may have moved the pixels to new memory.
    made = renderer.makeCurrent(c->mesa, c->bits, GL_UNSIGNED_BYTE, c->width, c->height);
  }
  if (!made) {
    ReleaseCurrent();
    SetLastError(ERROR_INVALID_OPERATION);
    return FALSE;
  }
  t_current = c;
  t_currentDC = dc;
  return TRUE;
}

HGLRC wglGetCurrentContext() { return reinterpret_cast<HGLRC>(t_current); }

HDC wglGetCurrentDC() { return t_currentDC; }

// Returns null for every name, so callers find no extension functions.
PROC wglGetProcAddress(LPCSTR) { return nullptr; }

BOOL SwapBuffers(HDC dc)
{
  HWND window = WindowFromDC(dc);
  // Compares windows rather than DCs, because a window may be drawn through a different DC from
  // the one the context was made current with.
  if (window == nullptr || t_current == nullptr || WindowFromDC(t_currentDC) != window) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  // Rendering must be complete before GDI reads the pixels. The blit then copies the buffer at its
  // own size and leaves its contents in place.
  platformOpenGL.glFinish();
  return BitBlt(dc, 0, 0, t_current->width, t_current->height, t_current->memoryDC, 0, 0, SRCCOPY);
}
