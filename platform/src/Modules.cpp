#include "win32/Modules.h"

#include <dlfcn.h>

#include <string>

namespace {

thread_local std::string t_loadError;

}  // namespace

HMODULE LoadLibraryA(LPCSTR path)
{
  t_loadError.clear();
  if (!path)
    return nullptr;
  // A module's dependencies bind their functions when first called, as a program's libraries do;
  // a module that must have all its own imports at load links them so itself (-z now).
  void* handle = dlopen(path, RTLD_LAZY | RTLD_LOCAL);
  if (!handle) {
    const char* reason = dlerror();
    t_loadError = reason ? reason : "cannot load module";
  }
  return reinterpret_cast<HMODULE>(handle);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name)
{
  if (!module || !name)
    return nullptr;
  return reinterpret_cast<FARPROC>(dlsym(reinterpret_cast<void*>(module), name));
}

BOOL FreeLibrary(HMODULE module) { return module && dlclose(reinterpret_cast<void*>(module)) == 0 ? TRUE : FALSE; }

LPCSTR GetModuleLoadError() { return t_loadError.c_str(); }
