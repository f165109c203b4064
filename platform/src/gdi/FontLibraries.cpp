// Loads FreeType and fontconfig when text first needs a face.
#define PLATFORM_FONT_LOADER
#include "FontLibraries.h"

#include "../LibraryEntry.h"
#include "win32/Debug.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <string>

namespace platform {
namespace gdi {

// Constant-initialised to null entries, then assigned as a whole once, at the end of a successful
// load.
FontFunctions fontFunctions = {};

namespace {

// The installed run-time names.
char const* const kFreeTypeFile = "libfreetype.so.6";
char const* const kFontconfigFile = "libfontconfig.so.1";

std::mutex loadMutex;
bool loaded = false;  // guarded by loadMutex

template <typename F>
bool Resolve(F& entry, void* library, char const* name, std::string& error)
{
  return ResolveEntry(entry, library, name, "font libraries", error);
}

}  // namespace

bool LoadFontLibraries()
{
  std::lock_guard<std::mutex> lock(loadMutex);
  if (loaded)
    return true;
  std::string error;
  void* freetype = dlopen(kFreeTypeFile, RTLD_NOW | RTLD_LOCAL);
  // fontconfig is tried only after FreeType has opened, so a null here stands for either failure
  // and dlerror tells which.
  void* fontconfig = freetype != nullptr ? dlopen(kFontconfigFile, RTLD_NOW | RTLD_LOCAL) : nullptr;
  if (fontconfig == nullptr) {
    // dlerror may return null, which std::string must not be built from.
    char const* reason = dlerror();
    error = reason != nullptr ? reason : "cannot load FreeType and fontconfig";
  }
  FontFunctions table = {};
  bool complete = error.empty();
// The name's prefix picks the library: FT_Done_Face is looked up in freetype, FcInit in
// fontconfig. After the first failure the && skips the remaining lookups.
#define PLATFORM_FONT_RESOLVE(name)                                                                                    \
  complete = complete && Resolve(table.name, std::strncmp(#name, "FT_", 3) == 0 ? freetype : fontconfig, #name, error);
  PLATFORM_FONT_FUNCTIONS(PLATFORM_FONT_RESOLVE)
#undef PLATFORM_FONT_RESOLVE
  if (!complete) {
    OutputDebugStringA(("Text is drawn without fonts: " + error).c_str());
    return false;
  }
  // Published only when complete, so a failed attempt leaves the null entries and a later call
  // tries again.
  fontFunctions = table;
  loaded = true;
  return true;
}

}  // namespace gdi
}  // namespace platform
