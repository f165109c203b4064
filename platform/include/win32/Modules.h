// Loading a module file (program or shared library) by path and finding its exported functions.
#pragma once

#include "win32/Types.h"

typedef void (*FARPROC)();

// Null when the file cannot be loaded; the reason is then available from GetModuleLoadError.
HMODULE LoadLibraryA(LPCSTR path);
// Null when the module exports no such name.
FARPROC GetProcAddress(HMODULE module, LPCSTR name);
BOOL FreeLibrary(HMODULE module);
// The loader's text for the last failed LoadLibraryA of this thread ("" when none).
LPCSTR GetModuleLoadError();
