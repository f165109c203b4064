// Loads the X libraries when the presenter first opens a display.
#define PLATFORM_X11_LOADER
#include "X11Library.h"

#include "../LibraryEntry.h"
#include "win32/Debug.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <string>

namespace platform {

X11Functions x11 = {};

namespace {

// The installed run-time names of Xlib, its MIT-SHM extension and Xcursor.
char const* const kX11File = "libX11.so.6";
char const* const kExtFile = "libXext.so.6";
char const* const kCursorFile = "libXcursor.so.1";

std::mutex loadMutex;
bool loaded = false;  // guarded by loadMutex

// Goes by the prefix: XShmAttach is looked up in libXext, XcursorImageCreate in libXcursor, and
// the rest, such as XFlush or XkbSetDetectableAutoRepeat, in libX11.
void* LibraryOf(char const* name, void* xlib, void* ext, void* cursor)
{
  if (std::strncmp(name, "XShm", 4) == 0)
    return ext;
  if (std::strncmp(name, "Xcursor", 7) == 0)
    return cursor;
  return xlib;
}

template <typename F>
bool Resolve(F& entry, void* library, char const* name, std::string& error)
{
  return ResolveEntry(entry, library, name, "X libraries", error);
}

}  // namespace

bool LoadX11()
{
  // Held for the whole load, so a second caller waits and then finds the work done.
  std::lock_guard<std::mutex> lock(loadMutex);
  if (loaded)
    return true;
  std::string error;
  void* libraries[3] = {nullptr, nullptr, nullptr};
  char const* const files[3] = {kX11File, kExtFile, kCursorFile};
  for (int i = 0; i < 3; ++i) {
    libraries[i] = dlopen(files[i], RTLD_NOW | RTLD_LOCAL);
    if (libraries[i] == nullptr) {
      char const* reason = dlerror();
      error = reason != nullptr ? reason : files[i];
      break;
    }
  }
  X11Functions table = {};
  bool complete = error.empty();
// The && stops the lookups at the first failure, so error keeps the first reason; when a library
// did not open, complete starts false and nothing is looked up.
#define PLATFORM_X11_RESOLVE(name)                                                                                     \
  complete = complete && Resolve(table.name, LibraryOf(#name, libraries[0], libraries[1], libraries[2]), #name, error);
  PLATFORM_X11_FUNCTIONS(PLATFORM_X11_RESOLVE)
#undef PLATFORM_X11_RESOLVE
  if (!complete) {
    OutputDebugStringA(("The X display is not used: " + error).c_str());
    return false;
  }
  // The shared table is written only from a complete local one. After a failure it stays null and
  // loaded stays false, so a later call tries again.
  x11 = table;
  loaded = true;
  return true;
}

}  // namespace platform
